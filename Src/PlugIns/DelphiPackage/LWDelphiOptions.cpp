/*
 * Holds the global Delphi options, publishes them as properties and loads and saves them. Library
 * paths live in one table indexed by platform and release, filled from the registry on first use
 * and overlaid with stored values when the registry switch is off. LibraryPathPropertyName and
 * IsPersistedLibraryPath decide which pairs exist and which are stored, and loading, saving and
 * the property list all follow them. RegisterOptions hooks the class and its pages into the host,
 * then reads the environment switches straight from the options file into a separate global array.
 * The free functions at the end answer for the host's current options object and have fallbacks
 * for when there is none.
 */
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"

#include "Host/Action.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "PlugIns/DelphiPackage/LWDelphiOptionPages.h"
#include "Platform/Encoding.h"
#include "Platform/FileMutex.h"
#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWDelphiRegistryPaths.h"

#include <stdexcept>

namespace lw {

// One flag per release, indexed by its ordinal and shared by all callers through the reference.
// The flags are false until GetSomeOptions fills them, and later changes to an options object do
// not reach them.
std::array<bool, kCompilerVersionCount>& ReadDelphiEnvVars() {
  static std::array<bool, kCompilerVersionCount> flags{};
  return flags;
}

namespace {

using V = TCompilerVersion;
using P = TPlatform;

// The locale of a newly constructed object, $0409. LoadOptions has its own fallback for a missing
// key, so this value lasts only until options are loaded.
constexpr int kEnglishUnitedStates = 1033;

// The one tool location: the Microsoft resource compiler.
const TToolLocation kToolLocations[] = {{.Name = "ResCompiler"}};

// The release part of the property and switch names.
const char* const kStems[kCompilerVersionCount] = {
    "D3",    "D4",         "D5",        "D6",       "D7",     "BCB3",      "BCB4", "BCB5", "BCB6", "BCB7", "D2005",
    "D2006", "D2007",      "D2009",     "D2010",    "DXE",    "DXE2",      "DXE3", "DXE4", "DXE5", "DXE6", "DXE7",
    "DXE8",  "D10Seattle", "D10Berlin", "D10Tokyo", "D10Rio", "D10Sydney", "D11",  "D12",  "D13"};

// These endings become part of property names and stored keys, so changing a spelling, such as the
// mixed case of "OSXArm64", would leave saved paths unread. The final return covers values outside
// the enumeration.
const char* PropertySuffix(P platform) {
  switch (platform) {
    case P::Win32: return "Win32";
    case P::Win64: return "Win64";
    case P::Win64x: return "Win64x";
    case P::OSX32: return "OSX32";
    case P::Linux64: return "Linux64";
    case P::OSX64: return "OSX64";
    case P::OSXARM64: return "OSXArm64";
  }
  return "";
}

// The first release that has a library path of the platform.
V FirstReleaseOf(P platform) {
  // Callers compare the result with "<", so the enumeration must keep its releases in this order.
  // Win32 starts at the first release, which means that no valid release is refused for it.
  switch (platform) {
    case P::Win32: return V::Delphi3;
    case P::Win64:
    case P::OSX32: return V::DelphiXE2;
    case P::Linux64: return V::Delphi10Tokyo;
    case P::OSX64: return V::Delphi10_3;
    case P::OSXARM64: return V::Delphi11;
    case P::Win64x: return V::Delphi12;
  }
  return V::Delphi3;
}

// The ordinals are checked before anything else because the callers use them as array indexes.
// Then the release must be new enough: Linux64 with XE8 raises, while with 10.2 it passes. This is
// wider than the set of named properties; C++Builder 7 with Win32 passes although it has no
// property.
void CheckPlatformPath(V version, P platform) {
  if (!IsValidCompilerVersion(Ordinal(version)) || Ordinal(platform) < 0 || Ordinal(platform) >= kPlatformCount)
    throw std::out_of_range("Invalid compiler version for library path");
  if (version < FirstReleaseOf(platform))
    throw std::out_of_range(std::string("Invalid compiler version for ") + PropertySuffix(platform) + " library path");
}

// Casts each number from 0 up to the count, which works because the release ordinals have no gaps;
// the arrays indexed by Ordinal need the same.
std::vector<V> AllVersions() {
  std::vector<V> versions;
  for (int i = 0; i < kCompilerVersionCount; ++i) versions.push_back(static_cast<V>(i));
  return versions;
}

std::vector<P> AllPlatforms() {
  std::vector<P> platforms;
  for (int i = 0; i < kPlatformCount; ++i) platforms.push_back(static_cast<P>(i));
  return platforms;
}

}  // namespace

// The name serves both as property name and as key in the options file. Delphi 7 with Win32 gives
// "D7LibraryPath", XE2 with Win32 gives "DXE2LibraryPathWin32", and XE2 with Linux64 gives an
// empty string, which callers take as "no such path". The release is validated before it indexes
// kStems.
std::string LibraryPathPropertyName(TCompilerVersion version, TPlatform platform) {
  if (!IsValidCompilerVersion(Ordinal(version)) || version == V::BCB7) return "";
  if (version < FirstReleaseOf(platform)) return "";
  const std::string stem = std::string(kStems[Ordinal(version)]) + "LibraryPath";
  // Releases before XE2 have one path and no platform in its name.
  if (version < V::DelphiXE2) return platform == P::Win32 ? stem : "";
  // OSX32 ended with 11, though 12 and 13 still have the property.
  return stem + PropertySuffix(platform);
}

// Narrower than having a name: OSX32 for 12 and 13 can be read and set as a property, but is
// neither filled from the registry nor loaded or saved.
bool IsPersistedLibraryPath(TCompilerVersion version, TPlatform platform) {
  if (LibraryPathPropertyName(version, platform).empty()) return false;
  return !(platform == P::OSX32 && version >= V::Delphi12);
}

std::string ReadEnvironmentKey(TCompilerVersion version) {
  // C++Builder 6, Delphi 6 and 7, and every release from Delphi 2005 on.
  if (!IsValidCompilerVersion(Ordinal(version))) return "";
  // Delphi 2005 does not follow the stem pattern: its key says D9, while Delphi 2006 gives
  // "ReadD2006EnvVars". The special case must come before the general rule, which would build a
  // different key and miss the stored switch.
  if (version == V::Delphi2005) return "ReadD9EnvVars";
  const bool hasSwitch =
      version == V::BCB6 || version == V::Delphi6 || version == V::Delphi7 || version >= V::Delphi2005;
  return hasSwitch ? std::string("Read") + kStems[Ordinal(version)] + "EnvVars" : "";
}

// Tries the Visual Studio releases from 10.0 down to 6.0 and returns the first compiler that is
// really on disk, or an empty string. A folder value of "C:\VS\Common7" with the first entry is
// tested as "C:\VS\Common7\Tools\Bin\RC.exe". The last entry has its own value name and subfolder.
std::string FindMicrosoftResourceCompiler() {
  struct TCandidate {
    const char* key;
    const char* value;
    const char* file;
  };
  static const TCandidate candidates[] = {
      {"SOFTWARE\\Microsoft\\VisualStudio\\10.0\\Setup\\VS", "VS7CommonDir", "Tools\\Bin\\RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\9.0\\Setup\\VS", "VS7CommonDir", "Tools\\Bin\\RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\8.0\\Setup\\VS", "VS7CommonDir", "Tools\\Bin\\RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\7.1\\Setup\\VS", "VS7CommonDir", "Tools\\Bin\\RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\7.0\\Setup\\VS", "VS7CommonDir", "Tools\\Bin\\RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup", "VSCommonDir", "MSDev98\\Bin\\RC.exe"},
  };
  for (const auto& c : candidates) {
    // The try block sits inside the loop, so a failure with one release moves on to the next
    // instead of ending the search.
    try {
      TRegistry registry(KEY_READ);
      registry.SetRootKey(HKEY_LOCAL_MACHINE);
      if (!registry.OpenKeyReadOnly(c.key) || !registry.ValueExists(c.value)) continue;
      const std::string folder = registry.ReadString(c.value);
      if (folder.empty()) continue;
      const std::string candidate = IncludeTrailingPathDelimiter(folder) + c.file;
      // A registry entry can outlive an uninstalled product, so the file itself has to exist
      // before the path is accepted.
      if (FileExists(candidate)) return candidate;
    } catch (const std::exception&) {
      // An unreadable store or a value of another type finds nothing here.
    }
  }
  return "";
}

// Sets the start values without touching the registry: the code page is the system's ANSI code
// page, and the library paths wait for the first call of LibraryPaths.
TLWDelphiOptions::TLWDelphiOptions()
    : TLWToolLocationOptions(kToolLocations),
      defaultLocale_(kEnglishUnitedStates),
      defaultCodePage_(TEncoding::AnsiCodePage()) {}

TLWDelphiOptions::TLibraryPaths& TLWDelphiOptions::LibraryPaths() const {
  // About fifty registry values: read once, by whichever thread asks first.
  std::call_once(libraryPathsRead_, [this] {
    for (V version : AllVersions())
      for (P platform : AllPlatforms())
        if (IsPersistedLibraryPath(version, platform))
          libraryPaths_[Ordinal(platform)][Ordinal(version)] = GetLibraryPathFromRegistry(version, platform);
  });
  return libraryPaths_;
}

const TClassInfo& TLWDelphiOptions::ClassInfo() {
  // The description is built once, on the first call, and shared by all objects of the class.
  static const TClassInfo info = DefineClass<TLWDelphiOptions>(
      "TLWDelphiOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWDelphiOptions>& c) {
        c.Boolean("UseRegForLibraryPath", &TLWDelphiOptions::GetUseReg, &TLWDelphiOptions::SetUseReg, true);
        c.Integer("DefaultCodePage", &TLWDelphiOptions::GetDefaultCodePage, &TLWDelphiOptions::SetDefaultCodePage);
        c.Integer("DefaultLocale", &TLWDelphiOptions::GetDefaultLocale, &TLWDelphiOptions::SetDefaultLocale);
        std::vector<std::string> names;
        for (const auto& row : CompilerVersionTable()) names.push_back(row.memberName);
        c.Enum("DefaultCompilerVersion", &TLWDelphiOptions::GetDefaultCompilerVersion,
               &TLWDelphiOptions::SetDefaultCompilerVersion, names, V::Delphi10_3);
        c.String("ResourceCompilerLocation", &TLWDelphiOptions::GetResourceCompilerLocation,
                 &TLWDelphiOptions::SetResourceCompilerLocation);
        // The library paths: one property per release and platform, an
        // indexed view of the path table.
        for (V version : AllVersions())
          for (P platform : AllPlatforms()) {
            const std::string name = LibraryPathPropertyName(version, platform);
            // Pairs without a name get no property. Those that remain also satisfy
            // CheckPlatformPath, so the getter and setter below do not raise for their release or
            // platform.
            if (name.empty()) continue;
            TPropInfo p;
            p.name = name;
            p.kind = TPropKind::String;
            p.defaultValue = std::string();
            // Release and platform are captured by value because the functions outlive the loop.
            // The cast is unchecked and relies on this description being used with
            // TLWDelphiOptions objects.
            p.get = [version, platform](const TSerializableObject& o) {
              return TValue(static_cast<const TLWDelphiOptions&>(o).GetLibraryPath(version, platform));
            };
            p.set = [version, platform](TSerializableObject& o, const TValue& v) {
              static_cast<TLWDelphiOptions&>(o).SetLibraryPath(
                  version, platform, TClassBuilder<TLWDelphiOptions>::FromValue<std::string>(v));
            };
            c.Info().Add(std::move(p));
          }
      });
  return info;
}

std::string TLWDelphiOptions::GetLibraryPath(TCompilerVersion version, TPlatform platform) const {
  // Checked before the table is touched, so a wrong pair raises without starting the registry
  // read.
  CheckPlatformPath(version, platform);
  return LibraryPaths()[Ordinal(platform)][Ordinal(version)];
}

void TLWDelphiOptions::SetLibraryPath(TCompilerVersion version, TPlatform platform, const std::string& value) {
  CheckPlatformPath(version, platform);
  std::string& path = LibraryPaths()[Ordinal(platform)][Ordinal(version)];
  // The option pages write back every path they show, so an equal value must not mark the options
  // as modified. The other setters follow the same rule.
  if (path == value) return;
  path = value;
  SetModified();
}

// Changes the switch alone. The paths in the table stay as they are, so turning the registry off
// again brings back the same values.
void TLWDelphiOptions::SetUseReg(bool value) {
  if (useRegForLibraryPath_ == value) return;
  useRegForLibraryPath_ = value;
  SetModified();
}

void TLWDelphiOptions::SetDefaultCodePage(int value) {
  if (defaultCodePage_ == value) return;
  defaultCodePage_ = value;
  SetModified();
}

void TLWDelphiOptions::SetDefaultLocale(int value) {
  if (defaultLocale_ == value) return;
  defaultLocale_ = value;
  SetModified();
}

void TLWDelphiOptions::SetDefaultCompilerVersion(TCompilerVersion value) {
  // An invalid release is refused before it is stored, since the ordinal is later used to look up
  // the name that SaveOptions writes.
  if (!IsValidCompilerVersion(Ordinal(value))) throw std::out_of_range("Invalid compiler version");
  if (defaultCompilerVersion_ == value) return;
  defaultCompilerVersion_ = value;
  SetModified();
}

// Any valid release is accepted, including those without a stored switch, for which the flag stays
// false unless it is set by code.
bool TLWDelphiOptions::GetReadEnvironmentVars(TCompilerVersion version) const {
  if (!IsValidCompilerVersion(Ordinal(version))) throw std::out_of_range("Invalid compiler version");
  return readEnvironmentVars_[Ordinal(version)];
}

void TLWDelphiOptions::SetReadEnvironmentVars(TCompilerVersion version, bool value) {
  if (!IsValidCompilerVersion(Ordinal(version))) throw std::out_of_range("Invalid compiler version");
  if (readEnvironmentVars_[Ordinal(version)] == value) return;
  readEnvironmentVars_[Ordinal(version)] = value;
  SetModified();
}

// The registry switch has to be read before the test further down, which decides whether stored
// paths are loaded. Releases without an environment key are skipped and keep their flag.
void TLWDelphiOptions::LoadOptions(ILWOptionsReader& reader) {
  SetDefaultCodePage(static_cast<int>(reader.ReadInteger("DefaultCodePage", 1252)));
  SetDefaultLocale(static_cast<int>(reader.ReadInteger("DefaultLocale", 3081)));
  SetUseReg(reader.ReadBool("UseRegForLibraryPath", true));
  for (V version : AllVersions()) {
    const std::string key = ReadEnvironmentKey(version);
    if (!key.empty()) SetReadEnvironmentVars(version, reader.ReadBool(key, false));
  }
  TLWToolLocationOptions::LoadOptions(reader);
  // A missing key and an empty value lead to different releases: no key gives Delphi10Tokyo, a key
  // with an empty value gives DelphiXE8.
  std::string stored = reader.ReadString("DefaultCompilerVersion", "Delphi10Tokyo");
  if (stored.empty()) stored = "DelphiXE8";
  // A name that is no release keeps the release the object has.
  if (const auto version = CompilerVersionFromName(stored)) SetDefaultCompilerVersion(*version);
  // With the registry in use the table keeps what it already holds. Otherwise each persisted path
  // is read under its property name, and a path with no stored key falls back to the IDE's
  // registry path instead of becoming empty.
  if (useRegForLibraryPath_) return;
  for (V version : AllVersions())
    for (P platform : AllPlatforms())
      if (IsPersistedLibraryPath(version, platform))
        SetLibraryPath(version, platform,
                       reader.ReadString(LibraryPathPropertyName(version, platform),
                                         GetLibraryPathFromRegistry(version, platform)));
}

void TLWDelphiOptions::SaveOptions(ILWOptionsWriter& writer) {
  writer.WriteBool("UseRegForLibraryPath", useRegForLibraryPath_);
  for (V version : AllVersions()) {
    const std::string key = ReadEnvironmentKey(version);
    if (!key.empty()) writer.WriteBool(key, readEnvironmentVars_[Ordinal(version)]);
  }
  writer.WriteInteger("DefaultCodePage", defaultCodePage_);
  writer.WriteInteger("DefaultLocale", defaultLocale_);
  // The release is stored by name, not by ordinal, which is the form LoadOptions converts back
  // with CompilerVersionFromName.
  writer.WriteString("DefaultCompilerVersion", CompilerVersionMemberName(defaultCompilerVersion_));
  TLWToolLocationOptions::SaveOptions(writer);
  // While the registry is used the stored paths stay as they are: a save
  // writes into the section and leaves the keys it does not write.
  if (useRegForLibraryPath_) return;
  for (V version : AllVersions())
    for (P platform : AllPlatforms())
      if (IsPersistedLibraryPath(version, platform))
        writer.WriteString(LibraryPathPropertyName(version, platform),
                           LibraryPaths()[Ordinal(platform)][Ordinal(version)]);
}

// The index is ignored because kToolLocations has a single entry, the resource compiler.
std::string TLWDelphiOptions::FindLocation(size_t) const { return FindMicrosoftResourceCompiler(); }

// Gives null when the host has no such options or they are of another class, so callers must test
// the result.
TLWDelphiOptions* DelphiOptions() {
  return dynamic_cast<TLWDelphiOptions*>(CurrentHostOptions(TLWDelphiOptions::kCategory, TLWDelphiOptions::kName));
}

bool UseRegistryForLibraryPath() {
  const TLWDelphiOptions* options = DelphiOptions();
  // Without an options object the registry is used, the same default that LoadOptions applies to a
  // missing key.
  return options ? options->GetUseReg() : true;
}

// An empty result means that the options supply no path, which includes the case where the
// registry is in use. Delphi 7 asked for Win64 gets its one Win32 path, while Delphi 12 asked for
// OSX32 gets an empty string.
std::string GetDelphiLibraryPath(TCompilerVersion version, TPlatform platform) {
  if (UseRegistryForLibraryPath()) return "";
  const TLWDelphiOptions* options = DelphiOptions();
  if (!options || !IsValidCompilerVersion(Ordinal(version)) || version == V::BCB7) return "";
  // Releases before XE2 have one path, whatever platform is asked.
  if (version < V::DelphiXE2) return options->GetWin32LibraryPath(version);
  // Also keeps GetLibraryPath from raising: XE2 with Linux64 ends here with an empty string
  // instead of an out_of_range error.
  if (!IsPersistedLibraryPath(version, platform)) return "";
  return options->GetLibraryPath(version, platform);
}

void GetSomeOptions() {
  // The flags are cleared before the file is looked for, so a missing file leaves them all false,
  // and a second call keeps nothing from the first.
  ReadDelphiEnvVars().fill(false);
  const std::string fileName = OptionsFileName();
  if (!FileExists(fileName)) return;
  // The options file is shared with the host and other packages: read it
  // only under its lock.
  TFileMutex mutex;
  // The guard is declared after the mutex and before the ini object. Locals are destroyed in
  // reverse order, so the lock is held until the ini object is gone and is released before the
  // mutex itself goes.
  TFileMutexGuard guard(mutex, fileName);
  TMemIniFile ini(fileName);
  for (V version : AllVersions()) {
    const std::string key = ReadEnvironmentKey(version);
    // Uses the same keys and the same false default as LoadOptions, but reads the file directly
    // and so needs no options object.
    if (!key.empty()) ReadDelphiEnvVars()[Ordinal(version)] = ini.ReadBool(TLWDelphiOptions::kOptionKey, key, false);
  }
}

void RegisterOptions(IPackageLoadContext& context) {
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWDelphiOptions>(); }, "DELPHI");
  // Pages are registered at design time alone; otherwise the options can be loaded and used
  // without any of the page controls.
  if (context.IsDesignTime())
    context.OptionsRegistration().RegisterOptionPages(TLWDelphiOptions::ClassInfo().ClassName(), DelphiOptionPages());
  // Runs in both modes, because the environment switches are needed at start-up whether or not
  // there is a user interface.
  GetSomeOptions();
}

}  // namespace lw
