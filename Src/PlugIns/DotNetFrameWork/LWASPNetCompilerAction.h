// The ASP.NET precompiler action: runs the framework's aspnet_compiler.exe
// (framework 2.0 or later) on a web application named by its IIS virtual
// path, its metabase path, or a virtual path with a physical folder, in
// place or into a target folder, optionally strong-named.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

enum class TPathSpecifier { apVirtual, apMetabase, apVirtualPhysical };
enum class TStrongName { snNone, snKeyFile, snKeyContainer };

class TASPNetCompilerAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Precompile ASP.NET 2.0 Application"; }
  int GetHelpTopicID() override { return 4950; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetASPCompiler.html"; }
  std::string GetFormattedDescription() override;
  // Reports nothing: every setting has a usable value.
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetMinimumSDKVersion() const override { return "v2.0"; }
  std::string GetDotNetTool() const override { return "aspnet_compiler.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string& defaultDir) override;

  TPathSpecifier UsePathSpecifier = TPathSpecifier::apVirtual;
  std::string VirtualDirPath = "/";
  std::string FullMetabasePath;
  std::string PhysicalDirPath;
  bool UseTargetDir = false;
  std::string TargetDirPath;
  bool MakeUpdatable = false;
  bool Overwrite = false;
  bool Debug = false;
  bool FixedNames = false;
  bool FullRebuild = false;  // in-place compilation only
  bool ErrorStack = false;
  TStrongName UseStrongName = TStrongName::snNone;
  std::string KeyFilePath;
  std::string KeyContainerName;
  bool AllowPartiallyTrusted = false;  // key container only
  bool DelaySigning = false;           // key container only
  std::string StartingDirectory;

 private:
  bool AddApplication(ICommandLineBuilder& builder);
  bool AddTarget(ICommandLineBuilder& builder);
  bool AddStrongName(ICommandLineBuilder& builder);
};

}  // namespace lw
