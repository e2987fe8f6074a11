// The native image actions: install, uninstall and update native images
// with the ngen.exe of framework 2.0 or later.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

// The family base: ngen.exe from the framework folder, every setting of the
// family, and the parts of the command line the actions share.
class TLWNGen20BaseAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetMinimumSDKVersion() const override { return "v2.0"; }
  std::string GetDotNetTool() const override { return "ngen.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
  // The ngen command word ("install", "uninstall", "update").
  virtual std::string GetNGenCommand() = 0;

  // The command word, with ":" as the separator of what follows.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;

  bool UseAssemblyName = false;  // name the assembly by AssemblyName, not AssemblyPath
  std::string AssemblyName;      // display name, properties after commas
  std::string AssemblyPath;
  bool Debug = false;
  bool Profile = false;
  bool NoDep = false;
  bool UseExecConfig = false;
  std::string ExeConfigPath;
  bool UseAppBase = false;
  std::string AppBasePath;
  bool Queued = false;
  int QueuePriority = 0;  // 1 to 3, for a queued install
  bool Verbose = false;

 protected:
  // The steps of the install and uninstall actions. A setting that does not
  // expand raises an exception naming it, which fails the run.
  void AddAssemblyName(ICommandLineBuilder& builder);
  void AddScenarios(ICommandLineBuilder& builder);
  void AddConfig(ICommandLineBuilder& builder);
  // The folder of the assembly file; empty for an assembly named in the cache.
  std::string AssemblyFolder();
  std::string DescribeAssembly();
};

class TLWNGen20InstallAction : public TLWNGen20BaseAction {
 public:
  TLWNGen20InstallAction() { QueuePriority = 3; }
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "NGen 2.0 Install Native Image"; }
  int GetHelpTopicID() override { return 5120; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetNGenInstall.html"; }
  std::string GetFormattedDescription() override { return DescribeAssembly(); }
  std::string GetNGenCommand() override { return "install"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string&) override { return AssemblyFolder(); }
};

class TLWNGen20UninstallAction : public TLWNGen20BaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "NGen 2.0 Uninstall Native Image"; }
  int GetHelpTopicID() override { return 5130; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetNGenUninstall.html"; }
  std::string GetFormattedDescription() override { return DescribeAssembly(); }
  std::string GetNGenCommand() override { return "uninstall"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string&) override { return AssemblyFolder(); }
};

class TLWNGen20UpdateAction : public TLWNGen20BaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "NGen 2.0 Update Native Images"; }
  int GetHelpTopicID() override { return 5140; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetNGenUpdate.html"; }
  std::string GetNGenCommand() override { return "update"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string&) override { return ""; }
};

}  // namespace lw
