// Build Delphi: compiles one Delphi project (.dpr), package (.dpk) or unit
// (.pas) with the command-line compiler of a chosen release and platform.
// Around the compile it can take settings and version information from the
// project's settings file, generate and compile the project's resource
// script, compile its resource items and type library, rewrite a package's
// directives, write the compiler configuration file, count the compiler's
// warnings, hints and errors, and write the increased version back.
#pragma once

#include "Host/Action.h"
#include "Host/VersionInformation.h"
#include "Platform/CommandLine.h"
#include "Platform/Process.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiCompilerOutput.h"
#include "PlugIns/DelphiPackage/LWDelphiProjectServices.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKSupport.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace lw {

class TDelphiConfigFile;
class TPackageSourceRewrite;

class TCustomDelphiCompilerAction : public TLWAction,
                                    public ILWTimeoutAction,
                                    public IStdIOCallback,
                                    public ILWPlatformSDKSettings {
 public:
  static constexpr const char* kPersistenceId = "action.delphi.build";

  TCustomDelphiCompilerAction();
  ~TCustomDelphiCompilerAction() override;

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Build Delphi"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 650; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Delphi.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  bool ExpandActionMacro(const std::string& name, std::string& value) override;
  std::vector<std::shared_ptr<TSerializableObject>> GetChildren() override;
  bool AddChildObject(std::shared_ptr<TSerializableObject> child) override;
  void Loaded() override;
  bool Execute() override;

  // ILWTimeoutAction: the host's view is in milliseconds, the setting in
  // minutes.
  bool GetEnableTimeout() override { return enableTimeout_; }
  void SetEnableTimeout(bool value) override { enableTimeout_ = value; }
  int GetTimeoutLength() override;
  void SetTimeoutLength(int milliseconds) override;
  bool GetCanTimeout() override { return true; }
  // The whole time-out in milliseconds, without overflow for any setting.
  int64_t TimeoutMilliseconds() const { return static_cast<int64_t>(timeoutLength_) * 60000; }

  // IStdIOCallback: counts the lines (from the reader threads) and logs them.
  bool RequiresSync() const override { return false; }
  void OnStdOutData(IProcess& process, const std::string& text) override;
  void OnStdErrData(IProcess& process, const std::string& line) override;

  // Script methods.
  void SetVersionInfoKey(const std::string& name, const std::string& value);
  std::string GetVersionInfoKey(const std::string& name) const;
  void ReloadPackageList();

  // Settings.
  TCompilerVersion GetDelphiVersion() const { return delphiVersion_; }
  void SetDelphiVersion(TCompilerVersion value);
  int GetCompilerVersion() const { return Ordinal(delphiVersion_); }
  void SetCompilerVersion(int value);
  TPlatform GetPlatform() const { return platform_; }
  void SetPlatform(TPlatform value);
  std::string GetConfigName() const { return configName_; }
  void SetConfigName(const std::string& value);
  bool GetUpdateDofFile() const { return updateDofFile_; }
  void SetUpdateDofFile(bool value);
  bool GetUpdateVersionInfoKeys() const { return updateVersionInfoKeys_; }
  void SetUpdateVersionInfoKeys(bool value);
  TLWDelphiResourceCompiler GetResourceCompilerType() const { return resourceCompilerType_; }
  void SetResourceCompilerType(TLWDelphiResourceCompiler value);
  bool GetNoConfig() const { return noConfig_; }
  void SetNoConfig(bool value);
  std::string GetCustomVCLStyles() const { return options_->GetCustomVCLStyles(); }
  void SetCustomVCLStyles(const std::string& value) { options_->SetCustomVCLStyles(value); }
  int GetErrorCount() const { return output_.Errors(); }
  int GetWarningCount() const { return output_.Warnings(); }
  int GetHintCount() const { return output_.Hints(); }
  uint32_t GetTimeoutMinutes() const { return timeoutLength_; }
  void SetTimeoutMinutes(uint32_t value) { timeoutLength_ = value; }
  bool GetEnableTimeoutSetting() const { return enableTimeout_; }
  void SetEnableTimeoutSetting(bool value) { enableTimeout_ = value; }

  IDelphiCompilerOptions& Options() { return *options_; }
  const IDelphiCompilerOptions& Options() const { return *options_; }
  TVersionInfoContainer& VersionInfo() { return versionInfo_; }
  const TVersionInfoContainer& VersionInfo() const { return versionInfo_; }
  // "Win32" ... from XE2 on, "Win32" for XE, empty before.
  std::string GetPlatformName() const;

  std::string ProjectFile;
  std::string SettingsFile;
  bool BuildAll = true;
  std::string ExtraCommandline;
  std::string StartingDir;
  std::string IconFile;
  bool RegenerateResource = true;
  int64_t UseProjectSettings = 0;  // TLWUseProjectSettings
  bool UseVersionFromDOF = false;
  bool UsePropertySet = false;
  std::string VersionInfoPropertySetName;
  bool DebugVersionNumbers = false;
  bool IncludeManifest = false;
  std::string ManifestFile;
  std::string ResourceCompilerPath;
  std::string ResourceCompilerOptions;
  bool CompileProjectResources = false;
  bool CompileRIDL = true;
  bool RIDLOutputSameFolder = true;
  std::string GenTLBOptions;
  bool UpdatePackageSource = false;
  bool AllowImplicitImport = true;
  bool WarningsAsError = false;
  bool HintsAsError = false;
  bool KeepCFG = false;
  bool VerboseOutput = false;
  bool WorkAroundD5Bug = false;
  bool UseEurekaLogCompiler = false;
  bool EurekalogVerboseLogging = false;
  bool UseFastDCCCompiler = false;
  std::string FastDCCOptions;
  bool Use64bitCompiler = false;
  TFrameWorkType FrameWorkType = TFrameWorkType::VCL;
  TPlatformSDKType PlatformSDKType = TPlatformSDKType::ProjectSDK;
  std::string PlatformSDKFile;
  std::string PlatformSDKSysRoot;
  std::string PlatformSDKLibPath;
  std::string PlatformSDKFrameworkPath;
  // Where the configuration's platform SDK lines come from.
  TPlatformSDKType GetPlatformSDKType() const override { return PlatformSDKType; }
  std::string GetPlatformSDKFile() const override { return PlatformSDKFile; }
  std::string GetPlatformSDKSysRoot() const override { return PlatformSDKSysRoot; }
  std::string GetPlatformSDKLibPath() const override { return PlatformSDKLibPath; }
  std::string GetPlatformSDKFrameworkPath() const override { return PlatformSDKFrameworkPath; }

  // The run's steps, public so that the resource and type-library steps can
  // be tested one at a time.
  bool GenerateResource(const std::string& projectFile, const std::string& folder);
  bool CompileResource(const std::string& folder, const std::string& rcFile, const std::string& resFile);
  void GetBorlandResourceCompiler(std::string& exe, std::string& params, const std::string& rcFile,
                                  const std::string& resFile);
  void GetMicrosoftResourceCompiler(std::string& exe, std::string& params, const std::string& rcFile,
                                    const std::string& resFile);
  void GetOtherResourceCompiler(std::string& exe, std::string& params, const std::string& rcFile,
                                const std::string& resFile);
  bool DoCompileProjectResources(const std::string& folder, const std::string& settingsFile);
  bool DoTypeLibGen(const std::string& folder, const std::string& settingsFile);
  // The compiler of the release and platform: the host variable it names,
  // expanded and trimmed ("%DELPHIXE7WIN32%").
  std::string GetCompilerExe();
  std::string CompilerVariableName() const;

 private:
  // What the preparation of a build finds and the compile uses.
  struct TBuildInputs {
    std::string projectFile, settingsFile, config, extra, startingDir;
    std::string compilerExe, originalCompiler, fastDccOptions;
  };
  // The build in its phases, each false (with its error logged) when the
  // build cannot go on.
  bool Run();
  // The project and settings files, the configuration name, the extra
  // switches and the starting folder; what a killed run of the project
  // left set aside is put back first.
  bool ResolveProjectFiles(TBuildInputs& in);
  bool CheckOutputFolders();
  // Settings, package-manager variables and version information taken from
  // the project's settings file.
  bool LoadProjectSettings(const TBuildInputs& in);
  bool SelectCompiler(TBuildInputs& in);
  bool TakeVersionInfoFromPropertySet();
  bool RunSetVersionNumbersEvent();
  bool CompileProjectResourceScript(const TBuildInputs& in);
  // The configuration file and package source set up, the compile, and the
  // user's files put back whatever happened.
  bool RunFromConfiguration(const TBuildInputs& in);
  bool WriteConfigurationFile(TDelphiConfigFile& cfg, const TBuildInputs& in, const std::string& projectFile);
  bool RewritePackageSource(TPackageSourceRewrite& package, const std::string& projectFile);
  bool Compile(const TBuildInputs& in, const std::string& projectFile);
  uint32_t RunDelphi5SecondPass(const TBuildInputs& in, const std::string& projectFile);
  // Raises the build number and writes the version information back to the
  // settings file when the action says so.
  bool StoreVersionInfo(const TBuildInputs& in, const std::string& projectFile);
  // Runs an event's script with its parameters set by fill; false when the
  // script failed (it has logged why).
  bool RunScriptEvent(const std::string& event, const std::function<void(TScriptParams&)>& fill,
                      TScriptParams** params = nullptr);
  void OnGenerateResourceScript(std::string& fileVersion, std::string& productVersion, bool& skip);
  // A process set up as every process of the build: waits, starts in folder,
  // stops with the action, reports its lines here, and times out by the
  // action's rule (the time already spent is taken off unless full). The
  // stop event is never reset for a new process, so a stop request or a
  // time-out that came during an earlier step ends this one too.
  std::unique_ptr<IProcess> NewBuildProcess(const std::string& exe, const std::string& folder, bool fullTimeout);
  void ReportTimeout(const IProcess& process);
  TDelphiProjectTarget Target(const std::string& config) const;
  TDelphiExpandProc Expander();
  void UpdateVariableNameSpace();
  void BuildCommandLine(ICommandLineBuilder& builder, const std::string& projectFile, const std::string& extra,
                        const std::string& originalCompiler, const std::string& fastDccOptions) const;
  void SendCompilerMetrics();

  std::shared_ptr<TDelphiCompilerOptions> options_;
  TVersionInfoContainer versionInfo_;
  TCompilerVersion delphiVersion_;
  TPlatform platform_ = TPlatform::Win32;
  std::string configName_ = "Release";
  bool updateDofFile_ = false;
  bool updateVersionInfoKeys_ = false;
  TLWDelphiResourceCompiler resourceCompilerType_ = TLWDelphiResourceCompiler::rcBorland;
  bool noConfig_ = false;
  bool enableTimeout_ = false;
  uint32_t timeoutLength_ = 1;

  TDelphiCompilerOutput output_;
  std::chrono::steady_clock::time_point started_;
  bool updateSettingsFile_ = false;
  std::string runConfig_;  // the expanded configuration of the run
  bool loading_ = false;
  int macroDepth_ = 0;
};

// The class projects name ("action.delphi.build").
class TDelphiCompilerAction : public TCustomDelphiCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

// The property-set loader and script methods need the concrete class; the
// registration rows for the action's script methods.
TValue DelphiSetVersionInfoKeyMethod(TLWAction& action, const std::vector<TValue>& args);
TValue DelphiGetVersionInfoKeyMethod(TLWAction& action, const std::vector<TValue>& args);
TValue DelphiReloadPackageListMethod(TLWAction& action, const std::vector<TValue>& args);
TValue DelphiSetDelphiVariableMethod(TLWAction& action, const std::vector<TValue>& args);

}  // namespace lw
