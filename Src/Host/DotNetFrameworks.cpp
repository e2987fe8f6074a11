/*
 * Keeps the list of .NET frameworks and the default version in one service, and works out tool
 * paths and comparable version numbers. ReadDotNetSettings builds a complete settings value from
 * an ini file without touching the service; it takes effect once passed to Configure. Until then
 * the service holds the mono default. Each service method that touches the settings takes the
 * mutex and hands out copies or shared pointers to constant objects, so a framework a caller holds
 * outlives a later Configure. TCLROptions has no state and forwards to the same service.
 */
#include "Host/DotNetFrameworks.h"

#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <cctype>

namespace lw {

namespace {

// Keys that differ only in case fall together, and the last in map order wins: "al.exe" sorts
// after "AL.exe" and replaces it.
std::map<std::string, std::string> LowerKeys(const std::map<std::string, std::string>& names) {
  std::map<std::string, std::string> lowered;
  for (const auto& [tool, program] : names) lowered[LowerCase(tool)] = program;
  return lowered;
}

// The program names mono gives the tools where its names differ.
std::map<std::string, std::string> MonoToolNames() { return {{"csc.exe", "mcs.exe"}, {"msbuild.exe", "xbuild.exe"}}; }

// Debian's mono as the one framework, when its profile folder exists.
TDotNetSettings MonoSettings(const std::map<std::string, std::string>& toolNames) {
  TDotNetSettings settings;
  if (DirectoryExists(kMonoProfileFolder)) {
    settings.Frameworks.push_back(std::make_shared<TDotNetFrameworkInfo>(kMonoFrameworkVersion, kMonoProfileFolder,
                                                                         kMonoProfileFolder, kMonoProfileFolder,
                                                                         kMonoProfileFolder, toolNames));
    settings.DefaultVersion = kMonoFrameworkVersion;
  }
  return settings;
}

}  // namespace

TDotNetFrameworkInfo::TDotNetFrameworkInfo(std::string versionName, std::string frameworkPath,
                                           std::string frameworkPath64, std::string sdkPath, std::string sdkPath64,
                                           std::map<std::string, std::string> toolNames)
    : versionName_(std::move(versionName)),
      frameworkPath_(std::move(frameworkPath)),
      frameworkPath64_(std::move(frameworkPath64)),
      sdkPath_(std::move(sdkPath)),
      sdkPath64_(std::move(sdkPath64)),
      toolNames_(LowerKeys(toolNames)) {}

// The lookup ignores case, so "CSC.exe" finds "mcs.exe" in the mono names. An unmapped tool comes
// back in the caller's own spelling.
std::string TDotNetFrameworkInfo::ProgramName(const std::string& tool) const {
  auto it = toolNames_.find(LowerCase(tool));
  return it == toolNames_.end() || it->second.empty() ? tool : it->second;
}

// Looks in one folder per call, so FrameworkThenSDK gives false just as BareName does, and a
// caller wanting both folders asks twice. With the mono settings, "csc.exe" as a Framework tool
// gives "/usr/lib/mono/4.5/mcs.exe".
bool TDotNetFrameworkInfo::GetToolPath(const std::string& tool, TLWDotNetToolType toolType, std::string& path,
                                       TLWDotNetArchitectureVer architecture) const {
  path.clear();
  const bool is64 = architecture == TLWDotNetArchitectureVer::dnArch64;
  if (!is64 && architecture != TLWDotNetArchitectureVer::dnArch32) return false;
  std::string folder;
  if (toolType == TLWDotNetToolType::Framework) folder = is64 ? frameworkPath64_ : frameworkPath_;
  else if (toolType == TLWDotNetToolType::SDK) folder = is64 ? sdkPath64_ : sdkPath_;
  else return false;
  if (folder.empty()) return false;
  path = IncludeTrailingPathDelimiter(folder) + ProgramName(tool);
  return true;
}

TDotNetSettings TDotNetFrameworkInfoService::DefaultDotNetSettings() { return MonoSettings(MonoToolNames()); }

int TDotNetFrameworkInfoService::GetFrameworkCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(settings_.Frameworks.size());
}

// The list may have been replaced since the caller asked for the count, as each call locks
// separately, so a loop over the indexes must expect nullptr.
TDotNetFrameworkPtr TDotNetFrameworkInfoService::GetFrameworkByIndex(int index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index < 0 || static_cast<size_t>(index) >= settings_.Frameworks.size()) return nullptr;
  return settings_.Frameworks[static_cast<size_t>(index)];
}

// When a name is listed twice, the first entry is the one found.
TDotNetFrameworkPtr TDotNetFrameworkInfoService::GetFramework(const std::string& versionName) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& framework : settings_.Frameworks)
    if (SameText(framework->VersionName(), versionName)) return framework;
  return nullptr;
}

// List and default version change under one lock, so no reader sees the new list with the old
// default.
void TDotNetFrameworkInfoService::Configure(TDotNetSettings settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = std::move(settings);
}

// Works on settings_ directly, as calling another locking method here would lock the mutex twice.
// A version that was set is returned even if no listed framework bears it, so GetFramework may
// still give nullptr for it.
std::string TDotNetFrameworkInfoService::DefaultVersion() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!settings_.DefaultVersion.empty()) return settings_.DefaultVersion;
  if (!settings_.Frameworks.empty()) return settings_.Frameworks.back()->VersionName();
  return kNoDotNetVersion;
}

// An empty version clears the choice and brings back the last framework listed.
void TDotNetFrameworkInfoService::SetDefaultVersion(const std::string& version) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_.DefaultVersion = version;
}

TDotNetSettings TDotNetFrameworkInfoService::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

TDotNetFrameworkInfoService& DotNetFrameWorkInfoService() {
  static TDotNetFrameworkInfoService service;
  return service;
}

std::string TCLROptions::GetDefaultFrameworkVersion() const { return DotNetFrameWorkInfoService().DefaultVersion(); }

void TCLROptions::SetDefaultFrameworkVersion(const std::string& version) {
  DotNetFrameWorkInfoService().SetDefaultVersion(version);
}

TCLROptions& CLROptions() {
  static TCLROptions options;
  return options;
}

// "v4.5.1" becomes 4 * 2^24 + 5 * 2^16 + 1 = 67436545, and "v10.0" becomes 167772160, so 10 sorts
// above 4 where a text comparison would not.
int32_t VersionToBigInt(const std::string& versionName) {
  // Major in bits 24..30, minor in 16..23, build in 0..15: a signed 32-bit
  // number that never goes negative.
  static constexpr int64_t kLimits[] = {127, 255, 65535};
  static constexpr int kShifts[] = {24, 16, 0};
  size_t pos = 0;
  const std::string name = Trim(versionName);
  if (pos < name.size() && (name[pos] == 'v' || name[pos] == 'V')) ++pos;
  int64_t result = 0;
  for (int part = 0; part < 3; ++part) {
    if (pos >= name.size() || !std::isdigit(static_cast<unsigned char>(name[pos]))) break;
    int64_t number = 0;
    while (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos]))) {
      // Capping at every digit keeps a long run of digits from overflowing and a part from
      // spilling into the one above it: a minor number of 300 counts as 255.
      number = std::min<int64_t>(number * 10 + (name[pos] - '0'), kLimits[part]);
      ++pos;
    }
    result |= number << kShifts[part];
    // Reading ends at the first character that is neither digit nor dot, so "4.5-beta" equals
    // "4.5"; a fourth number is ignored.
    if (pos >= name.size() || name[pos] != '.') break;
    ++pos;
  }
  return static_cast<int32_t>(result);
}

TDotNetSettings ReadDotNetSettings(const TCustomIniFile& ini) {
  std::vector<std::string> names;
  for (const std::string& name : SplitString(ini.ReadString("DotNet", "Frameworks", ""), ","))
    if (!Trim(name).empty()) names.push_back(Trim(name));
  // The file's entries are laid over the mono names. Lower-case keys make "CSC.exe" replace the
  // "csc.exe" entry; as a separate key it would lose to the built-in one in LowerKeys.
  std::map<std::string, std::string> toolNames = MonoToolNames();
  for (const std::string& tool : ini.ReadSection("DotNetTools"))
    toolNames[LowerCase(tool)] = ini.ReadString("DotNetTools", tool, "");
  const std::string defaultVersion = ini.ReadString("DotNet", "DefaultVersion", "");
  if (names.empty()) {
    TDotNetSettings settings = MonoSettings(toolNames);
    // Applied even when the mono folder is absent, so a default version can stand beside an empty
    // list.
    if (!defaultVersion.empty()) settings.DefaultVersion = defaultVersion;
    return settings;
  }

  TDotNetSettings settings;
  for (const std::string& name : names) {
    // A listed name without a section still becomes a framework, with empty folders, for which
    // GetToolPath gives false.
    const std::string section = "DotNet " + name;
    settings.Frameworks.push_back(std::make_shared<TDotNetFrameworkInfo>(
        name, ini.ReadString(section, "FrameworkPath", ""), ini.ReadString(section, "FrameworkPath64", ""),
        ini.ReadString(section, "SDKPath", ""), ini.ReadString(section, "SDKPath64", ""), toolNames));
  }
  settings.DefaultVersion = defaultVersion;
  return settings;
}

}  // namespace lw
