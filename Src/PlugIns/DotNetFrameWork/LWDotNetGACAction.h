// The global assembly cache actions: install assemblies into the cache,
// uninstall them, and list or delete the download cache, each with the
// SDK's gacutil.exe.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

// The family base: gacutil.exe from the SDK folder, every setting of the
// family, and the force and traced-reference switches that install and
// uninstall share. A new action starts on the default version.
class TLWGACAction : public TLWDotNetAction {
 public:
  TLWGACAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "GAC Util"; }
  std::string GetDotNetTool() const override { return "gacutil.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::SDK; }
  // "/f" and the traced reference "/r" with its scheme, id and description.
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string AssemblyName;
  std::string AssemblyPath;
  std::string AssemblyListFile;
  bool UseListFile = false;
  bool Force = false;
  bool ReferenceCount = false;
  std::string RefScheme;
  std::string RefID;
  std::string RefDescription;
};

class TGACInstallAction : public TLWGACAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "GAC Install"; }
  int GetHelpTopicID() override { return 2630; }
  std::string GetQuickHelpFilename() override { return "Plugins\\GACInstall.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
};

class TGACUninstallAction : public TLWGACAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "GAC Uninstall"; }
  int GetHelpTopicID() override { return 2640; }
  std::string GetQuickHelpFilename() override { return "Plugins\\GACUninstall.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  bool UseAssemblyPath = false;  // uninstall by file path instead of by name
};

class TGACListAction : public TLWGACAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "GAC Download Cache"; }
  int GetHelpTopicID() override { return 2650; }
  std::string GetQuickHelpFilename() override { return "Plugins\\GACList.html"; }
  // The one flag, whatever the shared settings hold.
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  bool DeleteDownloadCache = false;  // delete the download cache instead of listing it
};

}  // namespace lw
