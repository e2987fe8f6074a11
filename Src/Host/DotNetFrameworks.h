// The host's knowledge of installed .NET frameworks and SDKs: the
// framework-information service (each framework's version name and its
// framework and SDK folders per architecture), the .NET options with the
// default framework version (CLROptions), and VersionToBigInt, which orders
// version names.
//
// The frameworks come from Options.ini:
//
//   [DotNet]
//   Frameworks=v2.0,v4.0        the frameworks, in this order
//   DefaultVersion=v4.0         empty: the last framework listed
//   [DotNet v4.0]               one section per framework
//   FrameworkPath=/opt/net/4.0
//   FrameworkPath64=/opt/net/4.0-64
//   SDKPath=/opt/net/sdk-4.0    empty: the framework has no SDK
//   SDKPath64=
//   [DotNetTools]               tool names mapped to the program that plays them
//   vbc.exe=vbnc.exe            csc.exe is mcs.exe and msbuild.exe xbuild.exe
//                               unless set; an empty value keeps the tool's
//                               own name
//
// With no framework listed, Debian's mono is the one framework "v4.0" when
// its 4.5 profile folder exists; that folder holds the framework tools and
// the SDK tools (sn.exe, al.exe, ilasm.exe, resgen.exe, gacutil.exe ...) for
// both architectures; csc.exe is mono's mcs.exe and msbuild.exe its xbuild.exe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lw {

class TCustomIniFile;

// Which tools of a framework an action runs (published as an enumeration).
enum class TLWDotNetArchitectureVer { dnArch32 = 0, dnArch64 = 1 };

// Where an action's tool is looked for.
enum class TLWDotNetToolType {
  BareName = 0,          // nowhere: the tool's file name is run as it stands
  Framework = 1,         // the framework folder
  SDK = 2,               // the SDK folder
  FrameworkThenSDK = 3,  // the framework folder; the SDK folder when the tool is not there
};

constexpr const char* kMonoProfileFolder = "/usr/lib/mono/4.5";
constexpr const char* kMonoFrameworkVersion = "v4.0";
constexpr const char* kNoDotNetVersion = "None";

class TDotNetFrameworkInfo {
 public:
  TDotNetFrameworkInfo(std::string versionName, std::string frameworkPath, std::string frameworkPath64,
                       std::string sdkPath, std::string sdkPath64, std::map<std::string, std::string> toolNames = {});

  const std::string& VersionName() const { return versionName_; }
  const std::string& FrameworkPath() const { return frameworkPath_; }
  const std::string& FrameworkPath64() const { return frameworkPath64_; }
  const std::string& SDKPath() const { return sdkPath_; }  // empty: no SDK
  const std::string& SDKPath64() const { return sdkPath64_; }

  // The full path of a tool in the framework folder (tool type 1) or the
  // SDK folder (type 2) of the architecture, under the program name the
  // tool maps to. False with an empty path when that folder is not known
  // (or for another tool type or architecture); the file need not exist.
  bool GetToolPath(const std::string& tool, TLWDotNetToolType toolType, std::string& path,
                   TLWDotNetArchitectureVer architecture) const;
  // The program that plays the tool: the mapped name, or tool itself.
  std::string ProgramName(const std::string& tool) const;

 private:
  std::string versionName_, frameworkPath_, frameworkPath64_, sdkPath_, sdkPath64_;
  std::map<std::string, std::string> toolNames_;  // keys in lower case
};

using TDotNetFrameworkPtr = std::shared_ptr<const TDotNetFrameworkInfo>;

// What the service knows: the frameworks in order and the default version.
struct TDotNetSettings {
  std::vector<TDotNetFrameworkPtr> Frameworks;
  std::string DefaultVersion;
};

class TDotNetFrameworkInfoService {
 public:
  int GetFrameworkCount() const;
  // nullptr for an index outside the list.
  TDotNetFrameworkPtr GetFrameworkByIndex(int index) const;
  // The framework of that version name (without regard to case), or nullptr.
  TDotNetFrameworkPtr GetFramework(const std::string& versionName) const;

  // Replaces what the service knows (tests, and the settings loader).
  void Configure(TDotNetSettings settings);
  TDotNetSettings Current() const;

  // The default version CLROptions answers: the one set, else the last
  // framework listed, else "None".
  std::string DefaultVersion() const;
  void SetDefaultVersion(const std::string& version);

  // Debian's mono when its profile folder exists, else no framework.
  static TDotNetSettings DefaultDotNetSettings();

 private:
  mutable std::mutex mutex_;
  TDotNetSettings settings_ = DefaultDotNetSettings();
};

TDotNetFrameworkInfoService& DotNetFrameWorkInfoService();

// The host's .NET options, kept with the framework service.
class TCLROptions {
 public:
  // The name of the default framework version: the one set, else the last
  // framework the service lists, else "None".
  std::string GetDefaultFrameworkVersion() const;
  void SetDefaultFrameworkVersion(const std::string& version);
};

TCLROptions& CLROptions();

// Orders version names: "v4.0" < "v4.5.1" < "v10.0". The leading "v" is
// optional; major, minor and build numbers (each cut to what fits its
// place) make one non-negative number; a name without a leading number
// ("None", "") gives 0.
int32_t VersionToBigInt(const std::string& versionName);

// The settings of the [DotNet] sections of the file (see above).
TDotNetSettings ReadDotNetSettings(const TCustomIniFile& ini);

}  // namespace lw
