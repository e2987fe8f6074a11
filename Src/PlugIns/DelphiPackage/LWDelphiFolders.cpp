/*
 * Works out the folders the IDEs use from environment variables, with a per-release registry value
 * taking precedence for the repositories and the SDK folder. The computed default is built first
 * and handed to EnvironmentOverride, which returns it when the registry has nothing to offer.
 * JoinInFolderStyle then lets callers extend a folder without mixing Windows and Unix separators.
 */
#include "PlugIns/DelphiPackage/LWDelphiFolders.h"

#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"

#include <cstdlib>

namespace lw {

namespace {

// The value of the release's "Environment Variables" key for the user, or
// def when the key or value is missing.
std::string EnvironmentOverride(TCompilerVersion version, const std::string& name, const std::string& def) {
  // A value that exists is returned as read, even when it is empty; only a missing one gives def.
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (registry.OpenKeyReadOnly("Software\\Embarcadero\\BDS\\" + CompilerVersionToBDSVersionString(version) +
                                 "\\Environment Variables") &&
        registry.ValueExists(name))
      return registry.ReadString(name);
  } catch (const std::exception&) {
    // An unreadable store leaves the computed folder.
  }
  return def;
}

// "C:/RAD" counts as Windows style through its drive letter, "/opt/rad" does not.
bool IsWindowsStyle(const std::string& folder) {
  return folder.find('\\') != std::string::npos || (folder.size() >= 2 && folder[1] == ':');
}

}  // namespace

std::string UserDocumentsFolder() {
  // A variable that is set but empty is treated as unset. Without HOME the result is
  // "/Documents/".
  if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg) return IncludeTrailingPathDelimiter(xdg);
  const char* home = std::getenv("HOME");
  return IncludeTrailingPathDelimiter(std::string(home && *home ? home : "") + "/Documents");
}

std::string UserAppDataFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return IncludeTrailingPathDelimiter(xdg);
  const char* home = std::getenv("HOME");
  return IncludeTrailingPathDelimiter(std::string(home && *home ? home : "") + "/.config");
}

std::string CommonDocumentsFolder() { return IncludeTrailingPathDelimiter(NativePath("C:\\Users\\Public\\Documents")); }

std::string GetCatalogRepositoryPath(TCompilerVersion version) {
  return EnvironmentOverride(version, "BDSCatalogRepository",
                             UserDocumentsFolder() + "Embarcadero/Studio/" +
                                 CompilerVersionToBDSVersionString(version) + "/CatalogRepository");
}

std::string GetCatalogRepositoryAllUsersPath(TCompilerVersion version) {
  return EnvironmentOverride(version, "BDSCatalogRepositoryAllUsers",
                             CommonDocumentsFolder() + "Embarcadero/Studio/" +
                                 CompilerVersionToBDSVersionString(version) + "/CatalogRepository");
}

std::string GetPlatformSDKsDIR(TCompilerVersion version) {
  // The default has no release in its path, so releases share it unless one has its own override.
  return EnvironmentOverride(version, "BDSPLATFORMSDKSDIR", UserDocumentsFolder() + "Embarcadero/Studio/SDKs");
}

std::string JoinInFolderStyle(const std::string& folder, const std::string& relative) {
  if (IsWindowsStyle(folder)) {
    // Either slash counts as an ending, so "C:/RAD/" gets no second delimiter.
    const bool delimited = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    return folder + (delimited ? "" : "\\") + relative;
  }
  // "/opt/rad/" and "lib\win32" give "/opt/rad/lib/win32". The folder's own delimiter is removed
  // first to avoid a double slash, and as the folder holds no backslash here, the loop changes
  // only the relative part.
  std::string path = ExcludeTrailingPathDelimiter(folder) + "/" + relative;
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace lw
