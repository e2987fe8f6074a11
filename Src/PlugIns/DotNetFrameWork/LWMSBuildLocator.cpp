/*
 * Finds the MSBuild program for a version and architecture. Versions up to v4 are looked up
 * through the framework service, v12 and v14 in the registry, and later ones through an
 * environment variable and then the Visual Studio folders. Paths found, except those from the
 * environment, are kept in a cache shared by all callers under one mutex. LocateOrXBuild adds mono
 * as a last resort when that search comes back empty.
 */
#include "PlugIns/DotNetFrameWork/LWMSBuildLocator.h"

#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace lw {

namespace {

// One known version and what its search needs. Empty strings mark versions that are not searched
// for by environment variable or Visual Studio folder.
struct TVersionRow {
  TMSBuildVersion version;
  const char* name;
  const char* number;      // of the environment variable (v15 and later)
  const char* year;        // the Visual Studio folder
  const char* toolFolder;  // the MSBuild folder inside it
};

// clang-format off
constexpr TVersionRow kVersions[] = {
    {TMSBuildVersion::v2,  "v2.0",  "",   "",     ""},
    {TMSBuildVersion::v3,  "v3.0",  "",   "",     ""},
    {TMSBuildVersion::v35, "v3.5",  "",   "",     ""},
    {TMSBuildVersion::v4,  "v4.0",  "",   "",     ""},
    {TMSBuildVersion::v12, "v12.0", "",   "",     ""},
    {TMSBuildVersion::v14, "v14.0", "",   "",     ""},
    {TMSBuildVersion::v15, "v15.0", "15", "2017", "15.0"},
    {TMSBuildVersion::v16, "v16.0", "16", "2019", "Current"},
    {TMSBuildVersion::v17, "v17.0", "17", "2022", "Current"},
    {TMSBuildVersion::v18, "v18.0", "18", "18",   "Current"},
};
// clang-format on

constexpr const char* kEditions[] = {"Enterprise", "Professional", "Community", "BuildTools", "Preview", "Insiders"};
constexpr const char* kProgramFilesFolders[] = {"C:\\Program Files", "C:\\Program Files (x86)"};

// Returns null for a version without a row, such as vUnknown, so callers must check unless they
// know the version is listed.
const TVersionRow* Row(TMSBuildVersion version) {
  for (const TVersionRow& row : kVersions)
    if (row.version == version) return &row;
  return nullptr;
}

// The paths found, by version name and architecture ("v4.0_32").
std::mutex& CacheMutex() {
  // A local static is created on first use, so the mutex is ready even for calls made during
  // program start.
  static std::mutex mutex;
  return mutex;
}
// Hold CacheMutex for as long as the map or an iterator into it is in use.
std::map<std::string, std::string>& Cache() {
  static std::map<std::string, std::string> cache;
  return cache;
}

// An architecture other than 32 or 64 bit adds nothing after the underscore, so it has an entry of
// its own, such as "v4.0_".
std::string CacheKey(TLWDotNetArchitectureVer architecture, TMSBuildVersion version) {
  std::string key = TMSBuildLocator::GetMSBuildVersionName(version) + "_";
  if (architecture == TLWDotNetArchitectureVer::dnArch32) key += "32";
  else if (architecture == TLWDotNetArchitectureVer::dnArch64) key += "64";
  return key;
}

// The result of GetToolPath isn't tested; a path left empty is what tells the caller that nothing
// was found.
std::string FromFramework(TLWDotNetArchitectureVer architecture, const std::string& versionName) {
  TDotNetFrameworkPtr framework = DotNetFrameWorkInfoService().GetFramework(versionName);
  std::string path;
  if (framework) framework->GetToolPath("msbuild.exe", TLWDotNetToolType::Framework, path, architecture);
  return path;
}

// A missing key, a missing value and a registry exception all give an empty string, so the caller
// sees one kind of "not found".
std::string FromRegistry(TLWDotNetArchitectureVer architecture, const std::string& number) {
  try {
    uint32_t access = KEY_READ;
    // Asks for the 64-bit view explicitly, since a 32-bit process would otherwise be shown the
    // 32-bit one.
    if (architecture == TLWDotNetArchitectureVer::dnArch64) access |= KEY_WOW64_64KEY;
    TRegistry registry(access);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\MSBuild\\" + number)) return "";
    if (!registry.ValueExists("MSBuildOverrideTasksPath")) return "";
    std::string folder = registry.ReadString("MSBuildOverrideTasksPath");
    if (folder.empty() || !IsPathDelimiter(folder, folder.size() - 1)) folder += "\\";
    return folder + "msbuild.exe";
  } catch (const std::exception&) {
    return "";
  }
}

// For v17 the variable is MSBuild17Path, or MSBuild17Path64 for 64 bit. Its value may be the
// program itself or its folder: "D:\Tools" becomes "D:\Tools\MSBuild.exe".
std::string FromEnvironment(TLWDotNetArchitectureVer architecture, const TVersionRow* row) {
  if (row == nullptr || row->number[0] == '\0') return "";
  const std::string name =
      std::string("MSBuild") + row->number + (architecture == TLWDotNetArchitectureVer::dnArch64 ? "Path64" : "Path");
  const char* value = std::getenv(name.c_str());
  // Rejecting an empty value here also keeps path.size() - 1 below from wrapping round.
  if (value == nullptr || *value == '\0') return "";
  std::string path = value;
  if (EndsText("msbuild.exe", path)) return path;
  if (!IsPathDelimiter(path, path.size() - 1)) path += "\\";
  return path + "MSBuild.exe";
}

// The edition is the outer loop, so Enterprise in either program folder wins over Community. For
// v17 and 64 bit the first path tried is C:\Program Files\Microsoft Visual
// Studio\2022\Enterprise\MSBuild\Current\Bin\amd64\MSBuild.exe.
std::string FromVisualStudio(TLWDotNetArchitectureVer architecture, const TVersionRow* row) {
  const std::string year = row ? row->year : "";
  const std::string toolFolder = row ? row->toolFolder : "";
  const std::string bin =
      architecture == TLWDotNetArchitectureVer::dnArch64 ? "\\Bin\\amd64\\MSBuild.exe" : "\\Bin\\MSBuild.exe";
  for (const char* edition : kEditions) {
    for (const char* programFiles : kProgramFilesFolders) {
      const std::string path = std::string(programFiles) + "\\Microsoft Visual Studio\\" + year + "\\" + edition +
                               "\\MSBuild\\" + toolFolder + bin;
      if (FileExists(NativePath(path))) return path;
    }
  }
  return "";
}

}  // namespace

std::string TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion version) {
  const TVersionRow* row = Row(version);
  return row ? row->name : "";
}

// The comparison is exact, including case. A name not in the table gives v4, never vUnknown.
TMSBuildVersion TMSBuildLocator::GetMSBuildVersionFromName(const std::string& name) {
  for (const TVersionRow& row : kVersions)
    if (name == row.name) return row.version;
  return TMSBuildVersion::v4;
}

// The lock covers only the cache accesses, not the search, so slow lookups don't block other
// threads. Two threads may therefore search for the same key at once.
std::string TMSBuildLocator::Locate(TLWDotNetArchitectureVer architecture, TMSBuildVersion version) {
  const std::string key = CacheKey(architecture, version);
  {
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
  }
  const TVersionRow* row = Row(version);
  std::string path;
  switch (version) {
    case TMSBuildVersion::v2:
    case TMSBuildVersion::v3:
    case TMSBuildVersion::v35:
    // The row can be used unchecked here because all four of these versions are in the table.
    case TMSBuildVersion::v4: path = FromFramework(architecture, row->name); break;
    case TMSBuildVersion::v12: path = FromRegistry(architecture, "12.0"); break;
    case TMSBuildVersion::v14: path = FromRegistry(architecture, "14.0"); break;
    default: {
      // Environment paths are read afresh at every call.
      std::string fromEnvironment = FromEnvironment(architecture, row);
      // Returns before the cache is filled, so a path from the environment is not stored.
      if (!fromEnvironment.empty()) return fromEnvironment;
      path = FromVisualStudio(architecture, row);
      break;
    }
  }
  // A failed search isn't stored, so a later call tries again. If another thread stored the key
  // meanwhile, emplace keeps that entry.
  if (!path.empty()) {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().emplace(key, path);
  }
  return path;
}

// With vUnknown there is no fallback, so a missing choice stays visible as an empty path.
// Otherwise the first framework of the default mono settings is asked, and its path counts only if
// the file exists.
std::string TMSBuildLocator::LocateOrXBuild(TLWDotNetArchitectureVer architecture, TMSBuildVersion version) {
  std::string path = Locate(architecture, version);
  if (!path.empty() || version == TMSBuildVersion::vUnknown) return path;
  const TDotNetSettings mono = TDotNetFrameworkInfoService::DefaultDotNetSettings();
  if (mono.Frameworks.empty()) return "";
  if (!mono.Frameworks.front()->GetToolPath("msbuild.exe", TLWDotNetToolType::Framework, path, architecture)) return "";
  return FileExists(NativePath(path)) ? path : "";
}

// Judges by the file name alone, ignoring case; an empty path is not xbuild.
bool TMSBuildLocator::IsXBuild(const std::string& program) { return SameText(ExtractFileName(program), "xbuild.exe"); }

// Makes the next Locate for each version search again instead of returning a remembered path.
void TMSBuildLocator::ForgetFoundPaths() {
  std::lock_guard<std::mutex> lock(CacheMutex());
  Cache().clear();
}

}  // namespace lw
