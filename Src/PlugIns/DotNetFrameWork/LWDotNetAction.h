// The base of every action that runs a tool of an installed .NET framework
// or SDK: the choice of the framework or SDK version and of 32-bit or
// 64-bit tools, the tool's program found through the host's framework
// service, and a run refused with an error line when the version is older
// than the action accepts or is not installed.
//
// A derived action answers three constants: GetDotNetToolType (where its
// tool is looked for), GetDotNetTool (the tool's file name, "sn.exe") and,
// when it needs a newer version than "v1.0", GetMinimumSDKVersion.
//
// The effective version (SDKVersion as read) is the stored one while
// OverrideSDKDefault is set, otherwise the host's default for the tool
// type; it is worked out afresh at every call, so a change of the host's
// default reaches every action that does not override it.
#pragma once

#include "Host/DotNetFrameworks.h"
#include "Host/ExecuteAction.h"

#include <string>

namespace lw {

// The host's default framework version, "None" when the service does not
// know it.
std::string GetDefaultFrameworkVersion();
// The host's default when that framework has an SDK, else the newest
// framework (the last listed) with an SDK, else "None". Only the 32-bit SDK
// folder counts.
std::string GetDefaultSDKVersion();

class TLWDotNetAction : public TLWExecuteAbstractAction {
 public:
  TLWDotNetAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // ---- what derived actions answer ----
  // The oldest version the action accepts.
  virtual std::string GetMinimumSDKVersion() const { return "v1.0"; }
  virtual TLWDotNetToolType GetDotNetToolType() const = 0;
  virtual std::string GetDotNetTool() const = 0;

  // ---- settings ----
  bool GetOverrideSDKDefault() const;
  void SetOverrideSDKDefault(bool value);
  TLWDotNetArchitectureVer GetArchitecture() const { return architecture_; }
  void SetArchitecture(TLWDotNetArchitectureVer value) { architecture_ = value; }
  // The effective version; setting it stores the name only while the
  // default is overridden.
  std::string GetSDKVersion() const;
  void SetSDKVersion(const std::string& value);

  // True when the version is not older than GetMinimumSDKVersion.
  bool IsValidSDKVersion(const std::string& version) const;
  // The framework (SDK) folder of the effective version and architecture;
  // empty when the service does not know the version.
  std::string GetFrameWorkPath() const;
  std::string GetSDKPath() const;
  // The host's default version for this action's tool type.
  std::string DefaultVersionForToolType() const;

  // ---- overrides of the execute base ----
  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override;
  // The tool's program: the bare name (type 0), the tool in the framework
  // or SDK folder (1, 2), the framework's copy or else the SDK's (3); empty
  // when the service does not know the effective version.
  std::string GetExecutable() override;
  // The folder of the program, with its trailing delimiter.
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool BeforeGetCommandLine() override;
  bool AfterGetCommandLine(ICommandLineBuilder& builder) override;

 private:
  // The defaults of a new action need the derived class's answers, so they
  // are set on first use of a version setting, before any value is read
  // or loaded.
  void EnsureVersionDefaults() const;
  TDotNetFrameworkPtr EffectiveFramework() const;

  mutable bool defaultsSet_ = false;
  mutable bool overrideSDKDefault_ = false;
  mutable std::string sdkVersion_;
  TLWDotNetArchitectureVer architecture_ = TLWDotNetArchitectureVer::dnArch32;
};

}  // namespace lw
