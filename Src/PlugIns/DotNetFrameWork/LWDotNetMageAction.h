// The manifest tool action: runs the SDK's mage.exe to create an
// application or a deployment manifest, or to update one, optionally signed
// with a certificate. The tool can end with exit code 0 after rejecting an
// argument, so its output decides as well.
#pragma once

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>
#include <vector>

namespace lw {

enum class TLWDotNetManifestMode { mmApplication, mmDeployment, mmUpdate };

class TLWMageAction : public TLWDotNetAction {
 public:
  TLWMageAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Manifest Generation and Editing Tool [MAGE]"; }
  int GetHelpTopicID() override { return 6900; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetMage.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetDotNetTool() const override { return "mage.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::SDK; }
  // The arguments of the chosen manifest; the command text (the password
  // suppressed) is logged before the result is given.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  void OnProcessOutput(const std::vector<std::string>& lines) override;
  bool InterpretResult(uint32_t exitCode) override;

  // True when the last run's output told of an argument the tool rejected.
  bool RejectedArgument() const { return rejectedArgument_; }

  std::string ProjectPath;
  std::string ProjectName;
  std::string Version;
  TLWDotNetManifestMode ManifestType = TLWDotNetManifestMode::mmApplication;
  std::string ApplicationFilesPath;
  std::string AppToFile;
  std::string DeployToFile;
  std::string AppManifestPath;
  std::string ProviderUrl;
  bool InstallLocal = true;
  std::string UpdateTarget;
  std::string TargetProcessor = "msil";
  std::string TrustLevel = "Intranet";
  std::string Certificate;
  std::string CertPassword;  // stored encrypted
  bool SignManifest = false;

 private:
  bool SetGlobalArguments(ICommandLineBuilder& builder);
  bool SetApplicationArguments(ICommandLineBuilder& builder);
  bool SetDeploymentArguments(ICommandLineBuilder& builder);
  bool SetUpdateArguments(ICommandLineBuilder& builder);
  // An optional setting: a failed expansion only drops its argument.
  void AddOptional(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& text);

  bool rejectedArgument_ = false;
};

}  // namespace lw
