// Platform SDKs of the macOS and Linux targets: the .sdk files the IDE
// keeps below the user's application-data folder (an MSBuild project whose
// "Profile_*" properties name the SDK, its system root and its library and
// framework folders), and the configuration lines that point the compiler
// at the SDK a build uses.
#pragma once

#include "Host/Reflection.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <memory>
#include <string>

namespace lw {

class TLWAction;

class IPlatformSDK {
 public:
  virtual ~IPlatformSDK() = default;
  virtual std::string GetName() const = 0;
  virtual std::string GetFrameworkPaths() const = 0;
  virtual std::string GetLibPaths() const = 0;
  virtual std::string GetSystemRoot() const = 0;
};

class TPlatformSDK : public IPlatformSDK {
 public:
  TPlatformSDK(std::string name, std::string systemRoot, std::string libPaths, std::string frameworkPaths);

  // Reads an .sdk file. Raises std::runtime_error "Error loading sdk file :
  // <reason>" when it does not parse, "Invalid sdk file - no name element"
  // or "Invalid sdk file - no sysroot element" when a required value is
  // missing; a missing library or framework path is empty.
  static std::shared_ptr<IPlatformSDK> LoadFromFile(const std::string& fileName);

  std::string GetName() const override { return name_; }
  std::string GetFrameworkPaths() const override { return frameworkPaths_; }
  std::string GetLibPaths() const override { return libPaths_; }
  std::string GetSystemRoot() const override { return systemRoot_; }

 private:
  const std::string name_;
  const std::string systemRoot_;
  const std::string libPaths_;
  const std::string frameworkPaths_;
};

// Where a build takes its SDK from; answered by the build action, whose
// Platform SDK page edits these settings.
class ILWPlatformSDKSettings {
 public:
  virtual ~ILWPlatformSDKSettings() = default;
  virtual TPlatformSDKType GetPlatformSDKType() const = 0;
  virtual std::string GetPlatformSDKFile() const = 0;
  virtual std::string GetPlatformSDKSysRoot() const = 0;
  virtual std::string GetPlatformSDKLibPath() const = 0;
  virtual std::string GetPlatformSDKFrameworkPath() const = 0;
};

// The .sdk file of a named SDK of a release:
// <application data>/Embarcadero/BDS/<registry version>/<name>. Raises
// std::runtime_error for a name that holds a path delimiter or "..", which
// would leave that folder.
std::string PlatformSDKFileName(TCompilerVersion version, const std::string& sdkName);

// Appends "--syslibroot:" and, for the macOS platforms "--frameworkpath:",
// for Linux64 "--libpath:" lines for XE5 and later on those platforms;
// true when it wrote them. The SDK comes from the action's settings
// (ILWPlatformSDKSettings; an action without them takes the project's
// SDK): the SDK the project names for the platform, else the IDE's default
// for it (nothing is written when neither names one), an .sdk file, or the
// folders given directly. Failures raise std::runtime_error.
bool GeneratePlatformSDKOptions(TLWAction& action, const std::string& projectFile, const std::string& settingsFile,
                                TStringVector& cfg, TCompilerVersion version, TPlatform platform,
                                const std::string& configName);

}  // namespace lw
