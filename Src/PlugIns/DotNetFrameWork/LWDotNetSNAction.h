// The strong-name tool actions: each runs the SDK's sn.exe for one job
// (generate a key pair, verify a strong name, install a key pair into a
// container, extract a public key, re-sign an assembly).
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

// The family base: sn.exe from the SDK folder. A new action starts on the
// default version, whatever the base chose.
class TSNBaseAction : public TLWDotNetAction {
 public:
  TSNBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetDotNetTool() const override { return "sn.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::SDK; }
};

class TSNGenerateKeyPair : public TSNBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Generate Key Pair"; }
  int GetHelpTopicID() override { return 2660; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetGenerateKeyPair.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string OutputFile;
};

class TSNVerifyAssembly : public TSNBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Verify Assembly Strong Name"; }
  int GetHelpTopicID() override { return 2670; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetVerifyAssembly.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // With FailIfValid the verdict is reversed: a valid strong name fails.
  bool InterpretResult(uint32_t exitCode) override;

  std::string Assembly;
  bool Force = false;
  bool FailIfValid = false;
};

class TSNInstallKeyPair : public TSNBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Install Key file"; }
  int GetHelpTopicID() override { return 2680; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetInstallKeyPair.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string KeyFile;
  std::string ContainerFile;
};

enum class TSNExtractFromType { extractFromKeyFile, extractFromAssembly, extractFromContainer };
enum class TSNExtractToType { extractToKeyFile, extractToCSV, extractToClipboard };

class TSNExtractPublicKey : public TSNBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Extract Public Key"; }
  int GetHelpTopicID() override { return 2690; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetExtractPublicKey.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  // The sn switch of the chosen source and destination, or nullptr when the
  // tool cannot do that pair.
  const char* ValidateOptions() const;

  std::string FromKeyFile;
  std::string FromAssembly;
  std::string FromContainer;
  std::string ToKeyFile;
  std::string ToCSV;
  TSNExtractFromType ExtractFromType = TSNExtractFromType::extractFromKeyFile;
  TSNExtractToType ExtractToType = TSNExtractToType::extractToKeyFile;
};

class TSNResignAssembly : public TSNBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Re-sign Assembly"; }
  int GetHelpTopicID() override { return 2700; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetResignAssembly.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string Assembly;
  std::string KeyFile;
  std::string Container;
  bool UseKeyFile = true;  // sign with KeyFile, else with Container
};

}  // namespace lw
