/*
 * Keeps a list of IDE variables for each compiler release and fills the lists from the registry.
 * InitSystemVariables loads the options, checks that some release family is present and then scans
 * the Delphi releases one by one; a scan registers paths with the host through the context and the
 * IDE's own names in the release's list. Build code can then look names up or expand "$(NAME)"
 * references against that list. One process-wide store holds the lists, with a shared lock for
 * readers and an exclusive one for writers.
 */
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"

#include "Host/Registration.h"
#include "Host/Variables.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphiFolders.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"

#include <algorithm>
#include <array>
#include <shared_mutex>

namespace lw {

namespace {

using V = TCompilerVersion;
using TVariableList = std::vector<std::pair<std::string, std::string>>;

// The index into lists is the release ordinal, and the one mutex guards all of them. Lists are
// vectors rather than maps so that registration order is kept, which ExpandVariables depends on.
struct TStore {
  std::shared_mutex mutex;
  std::array<TVariableList, kCompilerVersionCount> lists;
};

TStore& Store() {
  static TStore store;
  return store;
}

// Callers hold the store's mutex before calling and for as long as they use the returned
// reference. On a bad ordinal the exception releases their lock as it unwinds.
TVariableList& ListOf(TStore& store, TCompilerVersion version) {
  if (!IsValidCompilerVersion(Ordinal(version))) throw EDelphiVersionError("New compiler version not handled!");
  return store.lists[static_cast<size_t>(Ordinal(version))];
}

// The pointer leads into the list, so it is good only while the caller's lock is held; GetVariable
// copies the text before letting go.
const std::string* Find(const TVariableList& list, const std::string& name) {
  for (const auto& [n, v] : list)
    if (SameText(n, name)) return &v;
  return nullptr;
}

}  // namespace

void TDelphiVariables::RegisterOrSetVariable(TCompilerVersion version, const std::string& name,
                                             const std::string& value) {
  TStore& store = Store();
  std::unique_lock lock(store.mutex);
  TVariableList& list = ListOf(store, version);
  // A known name, compared without case, keeps its place and its first spelling and takes only the
  // new value. This lets ScanRelease register defaults first and override them later without
  // creating duplicates.
  for (auto& [n, v] : list)
    if (SameText(n, name)) {
      v = value;
      return;
    }
  list.emplace_back(name, value);
}

bool TDelphiVariables::IsVariableDefined(TCompilerVersion version, const std::string& name) {
  TStore& store = Store();
  std::shared_lock lock(store.mutex);
  return Find(ListOf(store, version), name) != nullptr;
}

std::string TDelphiVariables::GetVariable(TCompilerVersion version, const std::string& name) {
  TStore& store = Store();
  std::shared_lock lock(store.mutex);
  const std::string* value = Find(ListOf(store, version), name);
  // An undefined variable and one defined as empty both give "" here; IsVariableDefined tells them
  // apart.
  return value ? *value : std::string();
}

std::string TDelphiVariables::ExpandVariables(TCompilerVersion version, const std::string& text) {
  TStore& store = Store();
  std::shared_lock lock(store.mutex);
  std::string result = text;
  // A single pass in registration order: a reference brought in by a value is replaced only if its
  // variable comes later in the list. Names the release does not define stay in the text as
  // written, and a variable with an empty value removes its reference. The search for "$(" skips
  // the replacement work once no reference is left.
  for (const auto& [name, value] : ListOf(store, version))
    if (result.find("$(") != std::string::npos) result = ReplaceAllText(result, "$(" + name + ")", value);
  return result;
}

void TDelphiVariables::CollectVariableNames(TCompilerVersion version, std::vector<std::string>& list, bool typedForm,
                                            bool describedForm) {
  TStore& store = Store();
  std::shared_lock lock(store.mutex);
  for (const auto& entry : ListOf(store, version)) {
    if (typedForm) list.push_back(entry.first + "=btString");
    else if (describedForm) list.push_back(entry.first + "=Rad Studio Environment Variable");
    else list.push_back(entry.first);
  }
}

void TDelphiVariables::UpdateVariableNameSpace(TCompilerVersion version, TVariableStore& nameSpace) {
  // A copy, so the store's lock is not held while the namespace takes its own.
  for (const auto& [name, value] : Variables(version)) nameSpace.DefineLocal(name, TVariableType::String, value);
}

std::vector<std::pair<std::string, std::string>> TDelphiVariables::Variables(TCompilerVersion version) {
  TStore& store = Store();
  std::shared_lock lock(store.mutex);
  // The returned copy is made before the lock is released, so callers can iterate it freely.
  return ListOf(store, version);
}

void TDelphiVariables::Clear() {
  TStore& store = Store();
  std::unique_lock lock(store.mutex);
  for (auto& list : store.lists) list.clear();
}

namespace {

// The registry value of a key, or empty; the root key is left as it was.
std::string ReadValue(HKEY root, const std::string& key, const std::string& name) {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists(name)) return "";
    return registry.ReadString(name);
  } catch (const std::exception&) {
    return "";
  }
}

// Every value of a key as name and text; empty when the key does not open.
std::vector<std::pair<std::string, std::string>> ReadValues(HKEY root, const std::string& key) {
  std::vector<std::pair<std::string, std::string>> values;
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(key)) return values;
    for (const auto& name : registry.GetValueNames()) {
      // The inner try confines a failed read to its own value, so the remaining names are still
      // read. If the key itself fails, the outer handler keeps what was gathered so far.
      try {
        values.emplace_back(name, registry.ReadString(name));
      } catch (const std::exception&) {
        // A value that is no text is no variable.
      }
    }
  } catch (const std::exception&) {
  }
  return values;
}

// The per-user key holding a release's IDE environment variables.
std::string EnvironmentKey(V version) {
  if (version == V::Delphi6) return "Software\\Borland\\Delphi\\6.0\\Environment Variables";
  if (version == V::Delphi7) return "Software\\Borland\\Delphi\\7.0\\Environment Variables";
  return CompilerVersionRegistryKey(version) + "\\Environment Variables";
}

// Limits are tested from the newest down, since a later release also satisfies the earlier ones:
// XE7 gets cgrc.exe, XE gets rc.exe and Delphi 2009 falls through to brcc32.exe.
std::string ResourceCompiler(V version) {
  if (version >= V::DelphiXE2) return "bin\\cgrc.exe";
  if (version >= V::Delphi2010) return "bin\\rc.exe";
  return "bin\\brcc32.exe";
}

// Registers the variables of one release, or nothing when its RootDir value is missing or empty.
// The order matters for names set twice: computed defaults come first, then the user's IDE
// environment variables, then the translated library directory and the SDK entries, and the last
// value written wins in the release's list.
void ScanRelease(IPackageLoadContext& context, V version) {
  const TCompilerVersionInfo& row = CompilerVersionInfo(version);
  const std::string rootDir = ReadValue(HKEY_LOCAL_MACHINE, CompilerVersionRegistryKey(version), "RootDir");
  if (rootDir.empty()) return;
  const std::string root = ExcludeTrailingPathDelimiter(rootDir);
  const std::string p = row.variablePrefix;
  const std::string d = row.displayName;
  // An empty relative path stands for the root itself. For XE7, "DIR" gives DELPHIXE7DIR with the
  // install root, and an empty suffix gives DELPHIXE7 with the path of dcc32.exe below it.
  auto host = [&](const std::string& suffix, const std::string& relative, const std::string& description) {
    context.RegisterSystemVariable(p + suffix, relative.empty() ? root : JoinInFolderStyle(root, relative),
                                   description);
  };
  host("DIR", "", "The directory where " + d + " is installed");
  host("", "bin\\dcc32.exe", "The path to the " + d + " command line compiler");
  host("WIN32", "bin\\dcc32.exe", "The path to the " + d + " Win32 command line compiler");
  host("_BRCC32", ResourceCompiler(version), "The path to the " + d + " Resource compiler");
  if (version >= V::DelphiXE2) {
    host("WIN64", "bin\\dcc64.exe", "The path to the " + d + " Win64 command line compiler");
    host("OSX32", "bin\\dccosx.exe", "The path to the " + d + " OSX32 command line compiler");
  }
  if (version >= V::Delphi10Tokyo)
    host("LINUX64", "bin\\dcclinux64.exe", "The path to the " + d + " LINUX64 command line compiler");
  if (version >= V::Delphi10_3) {
    host("OSX64", "bin\\dccosx64.exe", "The path to the " + d + " OSX64 command line compiler");
    host("OSXARM64", "bin\\dccosxarm64.exe", "The path to the " + d + " OSX ARM 64 command line compiler");
  }
  if (version >= V::Delphi12) {
    host("WIN32_x64", "bin64\\dcc32.exe", "The path to the " + d + " Win32 command line compiler (x64 binary)");
    host("WIN64_x64", "bin64\\dcc64.exe", "The path to the " + d + " Win64 command line compiler(x64 binary)");
  }

  auto ide = [&](const std::string& name, const std::string& value) {
    TDelphiVariables::RegisterOrSetVariable(version, name, value);
  };
  // A reference to the host variable registered above, such as %DELPHIXE7DIR%, not the path
  // itself; BDS below takes the literal root instead.
  const std::string dir = "%" + p + "DIR%";
  const std::string registryVersion = row.registryVersion;
  ide("DELPHI", dir);
  if (version >= V::Delphi2005) ide("BDS", root);
  if (version >= V::DelphiXE) {
    ide("BCB", dir);
    ide("BDSLIB", dir + "\\lib");
    ide("BDSBIN", dir + "\\bin");
    ide("BDSINCLUDE", dir + "\\include");
    if (version == V::DelphiXE7) ide("CG_BOOST_ROOOT", dir + "\\include\\boost_1_55");
    else if (version < V::DelphiXE7) ide("CG_BOOST_ROOOT", dir + "\\include\\boost_1_39");
  }
  if (version >= V::DelphiXE2) {
    ide("DPMCompiler", CompilerVersionToDPMString(version));
    ide("DPMCache", "$(APPDATA)\\.dpm\\packages");
    ide("DPM", "$(DPMCache)\\$(DPMCompiler)\\$(Platform)");
    // Registered although empty, so that the name counts as defined and its reference expands to
    // nothing.
    ide("DPMSearch", "");
  }
  if (version >= V::Delphi2005) {
    // The names below are appended without a separator, so both folder texts have to end in one.
    const std::string docs = UserDocumentsFolder();
    const std::string common = CommonDocumentsFolder();
    if (version >= V::DelphiXE6) {
      ide("BDSPLATFORMSDKSDIR", GetPlatformSDKsDIR(version));
      ide("BDSUSERDIR", docs + "Embarcadero/Studio/" + registryVersion);
      ide("BDSPROJECTSDIR", docs + "Embarcadero/Studio/Projects");
      ide("BDSCOMMONDIR", common + "Embarcadero/Studio/" + registryVersion);
    } else {
      ide("BDSUSERDIR", docs + "Rad Studio/" + registryVersion);
      ide("BDSPROJECTSDIR", docs + "Rad Studio/Projects");
      ide("BDSCOMMONDIR", common + "Rad Studio/" + registryVersion);
    }
    if (version >= V::DelphiXE8) ide("BDSCatalogRepository", GetCatalogRepositoryPath(version));
    if (version >= V::Delphi10Tokyo) ide("BDSCatalogRepositoryAllUsers", GetCatalogRepositoryAllUsersPath(version));
    ide("LANGDIR", "");
    if (version >= V::Delphi12) ide("CC_SUFFIX", "");
  }

  // Runs after the defaults, so a user's value for a name such as BDSCOMMONDIR replaces the
  // computed one. The switches are indexed by release ordinal and have to be loaded beforehand,
  // which InitSystemVariables does.
  if (ReadDelphiEnvVars()[Ordinal(version)]) {
    for (const auto& [name, value] : ReadValues(HKEY_CURRENT_USER, EnvironmentKey(version))) {
      if (name.empty() || SameText(name, "Path")) continue;
      context.RegisterSystemVariable(name, value, d + " Environment variable: " + name);
      ide(name, value);
    }
  }
  if (version >= V::Delphi2010) {
    const std::string company = version == V::Delphi2010 ? "CodeGear" : "Embarcadero";
    const std::string lang =
        ReadValue(HKEY_CURRENT_USER, "Software\\" + company + "\\BDS\\" + registryVersion + "\\MUI",
                  "Translated Library Directory");
    // Replaces the empty LANGDIR default set above. The host name carries no release prefix, so
    // several installed releases register the same one, in table order.
    if (!lang.empty()) {
      context.RegisterSystemVariable("LANGDIR", lang, d + " RTL Language");
      ide("LANGDIR", lang);
    }
  }
  if (version >= V::DelphiXE5) {
    for (const auto& [name, value] :
         ReadValues(HKEY_CURRENT_USER, "Software\\Embarcadero\\BDS\\" + registryVersion + "\\PlatformSDKs"))
      if (!value.empty()) ide("SDK_" + name, value);
  }
}

// Whether the machine's registry has the key of any release's vendor and
// product ("Software\\Embarcadero\\BDS"): a release is installed only below
// one, so without any the releases' own keys need not be asked one by one.
// An unreadable store answers yes, and each release is asked as before.
bool AnyReleaseFamilyKeyExists() {
  std::vector<std::string> families;
  for (const auto& row : CompilerVersionTable()) {
    // C++Builder rows have an empty key, which would add an empty family name to the search.
    if (IsCBuilder(row.version)) continue;
    const std::string key = CompilerVersionRegistryKey(row.version);
    // Cuts the version off at the last backslash: Software\Embarcadero\BDS\15.0 becomes
    // Software\Embarcadero\BDS. Releases sharing a family are then asked about once.
    const std::string family = key.substr(0, key.rfind('\\'));
    if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
  }
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    return std::any_of(families.begin(), families.end(),
                       [&](const std::string& family) { return registry.KeyExists(family); });
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

// A repeated call updates the release lists in place, since the scan goes through
// RegisterOrSetVariable. It does not empty them first, so values of a release that is no longer
// found stay until Clear is called.
void InitSystemVariables(IPackageLoadContext& context) {
  // The start-up switches decide which releases' environment variables are
  // read; the C++Builder rows have no installation of their own.
  GetSomeOptions();
  if (!AnyReleaseFamilyKeyExists()) return;
  for (const auto& row : CompilerVersionTable())
    if (!IsCBuilder(row.version)) ScanRelease(context, row.version);
}

}  // namespace lw
