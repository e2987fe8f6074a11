/*
 * Keeps the folders of the installed EurekaLog versions and works out compiler paths from them.
 * FindEurekaLogInstallations fills a shared, mutex-guarded table from registry and disk; until it
 * has run, ELPath returns empty strings and ELExists false. ELCompiler starts from that table,
 * tries package folders by release and personality, and in some cases falls back to the bin folder
 * of the IDE, which it looks up in the registry on each call.
 */
#include "PlugIns/DelphiPackage/LWEurekaLogPaths.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWDelphiFolders.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <array>
#include <mutex>

namespace lw {

namespace {

// A folder's index is its version minus 6, and an empty string means not installed. The mutex has
// to be held for reading as well as writing.
struct TInstallations {
  std::mutex mutex;
  std::array<std::string, 3> folders;  // EurekaLog 6, 7 and 8
};

// A local static is built on first use, so the table is ready even if another static initializer
// asks for it.
TInstallations& Installations() {
  static TInstallations installations;
  return installations;
}

// Checks the upper bound alone; ELPath deals with versions below 6 itself.
void CheckVersion(int version) {
  if (version > 8) throw EEurekaLogPathsError("Unknown EurekaLog version (" + std::to_string(version) + ")");
}

// The value "AppDir" of the version's key: the user's when the key there
// holds it, otherwise the machine's; empty on any failure.
std::string AppDir(int version) {
  const std::string key =
      version == 6 ? "\\Software\\EurekaLog" : "\\Software\\EurekaLab\\EurekaLog\\" + std::to_string(version) + ".0";
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    try {
      TRegistry registry(KEY_READ);
      registry.SetRootKey(root);
      // A value that exists but is empty also ends the search, so the machine's key is then not
      // consulted.
      if (registry.OpenKeyReadOnly(key) && registry.ValueExists("AppDir")) return registry.ReadString("AppDir");
    } catch (const std::exception&) {
      return "";
    }
  }
  return "";
}

// Adds a delimiter in the folder's own style.
std::string WithDelimiter(const std::string& folder) {
  // An empty folder stays empty, because a lone delimiter would turn "not found" into a root path.
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
  return JoinInFolderStyle(folder, "");
}

std::string Join(const std::string& folder, const std::string& relative) { return JoinInFolderStyle(folder, relative); }

// The registry version of a BDS release given its EurekaLog number: the
// release table's, so releases whose numbers do not follow the old rule
// (Delphi 13 is 37 with registry version 37.0) are found too; numbers not
// in the table follow the rule.
std::string BDSVersion(int ideVersion) {
  if (ideVersion <= 7)
    throw EEurekaLogPathsError("DelphiVerToBDSVer: invalid Ver (" + std::to_string(ideVersion) + ")");
  for (const auto& row : CompilerVersionTable())
    if (!IsCBuilder(row.version) && row.version >= TCompilerVersion::Delphi2005 && row.eurekaLogNumber == ideVersion)
      return row.registryVersion;
  // The rule steps over 13.0: number 19 gives 12.0 and number 20 gives 14.0.
  const int n = ideVersion >= 13 && ideVersion <= 19 ? ideVersion - 7 : ideVersion - 6;
  return std::to_string(n) + ".0";
}

// The IDE's bin folder with a trailing delimiter; empty when the IDE's
// "RootDir" is not found.
std::string IDEBinFolder(int ideVersion, TIDEPersonality personality) {
  std::string product, number;
  // Delphi moves to the shared BDS key from 9 on, C++Builder from 10 on. Earlier releases use a
  // product key with their own number, so Delphi 7 reads "Delphi\7.0".
  const bool bds = personality == TIDEPersonality::ipDelphi ? ideVersion >= 9 : ideVersion >= 10;
  if (bds) {
    product = "BDS";
    number = BDSVersion(ideVersion);
  } else {
    product = personality == TIDEPersonality::ipDelphi ? "Delphi" : "C++Builder";
    number = std::to_string(ideVersion) + ".0";
  }
  const std::string company = ideVersion < 12 ? "Borland" : ideVersion <= 14 ? "CodeGear" : "Embarcadero";
  const std::string key = "\\Software\\" + company + "\\" + product + "\\" + number;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    try {
      TRegistry registry(KEY_READ);
      registry.SetRootKey(root);
      if (registry.OpenKeyReadOnly(key) && registry.ValueExists("RootDir")) {
        const std::string rootDir = registry.ReadString("RootDir");
        // A found but empty root must not reach Join, which would otherwise build a bin path
        // without its root.
        if (rootDir.empty()) return "";
        return WithDelimiter(Join(WithDelimiter(rootDir), "bin"));
      }
    } catch (const std::exception&) {
      return "";
    }
  }
  return "";
}

// Prefers emake.exe for C++Builder when it exists. The ecc32.exe path is returned unchecked, so
// callers test it with FileExists.
std::string CompilerIn(const std::string& folder, TIDEPersonality personality) {
  if (personality == TIDEPersonality::ipCBuilder && FileExists(Join(folder, "emake.exe")))
    return Join(folder, "emake.exe");
  return Join(folder, "ecc32.exe");
}

// The compiler in the IDE's bin folder, or empty.
std::string CompilerInIDE(int ideVersion, TIDEPersonality personality) {
  const std::string bin = IDEBinFolder(ideVersion, personality);
  if (bin.empty()) return "";
  const std::string compiler = CompilerIn(bin, personality);
  return FileExists(compiler) ? compiler : "";
}

std::string ExistingFolder(const std::string& folder) { return DirectoryExists(folder) ? folder : ""; }

}  // namespace

void FindEurekaLogInstallations() {
  std::array<std::string, 3> found;
  for (int version = 6; version <= 8; ++version) {
    const std::string folder = ExcludeTrailingPathDelimiter(AppDir(version));
    if (folder.empty()) continue;
    // Version 6 has process.exe in its main folder, later ones in Bin. A registry entry counts
    // only when this file is really there.
    const std::string process = version == 6 ? "process.exe" : "Bin/process.exe";
    if (DirectoryExists(folder) && FileExists(Join(WithDelimiter(folder), process)))
      found[static_cast<size_t>(version - 6)] = WithDelimiter(folder);
  }
  TInstallations& installations = Installations();
  // Registry and disk are read before the lock is taken, so readers wait just for the assignment
  // and see either the old set or the new one. A version no longer found is cleared by it.
  std::lock_guard lock(installations.mutex);
  installations.folders = found;
}

void ClearEurekaLogInstallations() {
  TInstallations& installations = Installations();
  std::lock_guard lock(installations.mutex);
  installations.folders = {};
}

bool ELExists(int version) { return !ELPath(version).empty(); }

std::string ELPath(int version) {
  CheckVersion(version);
  // Has to come before the index is computed: version 5 would give -1, which as size_t lies far
  // outside the array.
  if (version < 6) return "";
  TInstallations& installations = Installations();
  std::lock_guard lock(installations.mutex);
  return installations.folders[static_cast<size_t>(version - 6)];
}

int GetHighestInstalledEurekalogVersion() {
  if (ELExists(8)) return 8;
  if (ELExists(7)) return 7;
  if (ELExists(6)) return 6;
  // The result alone does not prove an installation; ELExists tells whether 8 was really found.
  return 8;
}

std::string ELCompiler(int elVersion, int ideVersion, TIDEPersonality personality) {
  const std::string base = ELPath(elVersion);
  if (elVersion >= 7) {
    if (base.empty()) return "";
    const std::string packages = Join(base, "Packages\\");
    std::string folder;
    // From release 8 on a common Studio folder comes first. For C++Builder 20 the order is
    // Studio20, CBuilder20, Delphi20; for Delphi 20 it is Studio20, Delphi20.
    if (ideVersion >= 8) folder = ExistingFolder(Join(packages, "Studio" + std::to_string(ideVersion) + "\\"));
    if (folder.empty()) {
      const std::string delphi = Join(packages, "Delphi" + std::to_string(ideVersion) + "\\");
      if (personality == TIDEPersonality::ipCBuilder) {
        folder = ExistingFolder(Join(packages, "CBuilder" + std::to_string(ideVersion) + "\\"));
        if (folder.empty()) folder = ExistingFolder(delphi);
      } else {
        folder = ExistingFolder(delphi);
      }
    }
    // Without a package folder for the release the answer is empty, even for version 7; its IDE
    // fallback applies only when the folder exists but holds no compiler.
    if (folder.empty()) return "";
    const std::string compiler = CompilerIn(folder, personality);
    if (FileExists(compiler)) return compiler;
    return elVersion == 7 ? CompilerInIDE(ideVersion, personality) : "";
  }
  if (elVersion == 6 && !base.empty()) {
    std::string folder;
    if (personality == TIDEPersonality::ipCBuilder) folder = ExistingFolder(Join(base, "Cbuilder\\"));
    // Not checked for existence, because the FileExists test on the compiler covers a missing
    // folder too.
    if (folder.empty()) folder = Join(base, "Delphi\\");
    const std::string compiler = CompilerIn(folder, personality);
    if (FileExists(compiler)) return compiler;
  }
  // Reached by version 6 when it is missing or has no compiler, and by versions below 6, for which
  // ELPath gives an empty base.
  return CompilerInIDE(ideVersion, personality);
}

}  // namespace lw
