// The three Sandcastle documentation actions, one per program:
// MRefBuilder reflects over assemblies (listed or taken from a project file
// set) into a reflection file, BuildAssembler builds topics from a manifest
// and a configuration, XslTransform applies transform files to an input
// file. Each succeeds exactly when its program exits with 0.
#pragma once

#include "Host/ExecuteAction.h"

#include <string>

namespace lw {

class TLWSandCastleMRefBuilderAction : public TLWExecuteAbstractAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "SandCastle - MRefBuilder"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 7520; }
  std::string GetQuickHelpFilename() override { return "Plugins\\SandCastle-MRefBuilder.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  bool UseInputFileSet = false;
  std::string InputFileSetName;
  TStringVector Assemblies;
  std::string OutputFile;
  TStringVector DependencyAssemblies;
  bool UseDependencyFileSet = false;
  std::string DependencyFileSetName;
  bool IncludeInternal = false;
  bool IncludeNamespace = true;  // edited on the options page; the tool takes no switch for it

 private:
  // The files of the set, or the lines expanded under caption (a line that
  // does not expand, or expands to nothing, is left out).
  std::vector<std::string> Inputs(bool useFileSet, const std::string& fileSet, const TStringVector& lines,
                                  const std::string& caption);
};

class TLWSandCastleBuildAssemblerAction : public TLWExecuteAbstractAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "SandCastle - BuildAssembler"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + ManifestFile + " ]"; }
  int GetHelpTopicID() override { return 7530; }
  std::string GetQuickHelpFilename() override { return "Plugins\\SandCastle-BuildAssembler.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string ManifestFile;
  std::string ConfigFile;
};

class TLWSandCastleXslTransformAction : public TLWExecuteAbstractAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "SandCastle - XslTransform"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + InputFile + " ]"; }
  int GetHelpTopicID() override { return 7510; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Sandcastle-XslTransform.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  TStringVector Arguments;  // name=value lines
  std::string InputFile;
  std::string OutputFile;
  TStringVector TransformFiles;
};

}  // namespace lw
