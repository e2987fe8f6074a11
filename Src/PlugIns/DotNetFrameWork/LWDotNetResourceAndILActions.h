// The actions that build from source text: the SDK's resource generator
// (resgen.exe) compiles resource files, optionally writing a strongly typed
// class; the framework's IL assembler (ilasm.exe) assembles IL sources.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

class TLWResGenAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Resource Compiler [ResGen]"; }
  int GetHelpTopicID() override { return 2890; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetResGen.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetDotNetTool() const override { return "resgen.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::SDK; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string& defaultDir) override;

  TStringVector InputFiles;  // one resource source per line
  std::string OutputFile;    // for a single input
  bool CreateClassFile = false;
  std::string ClassLanguage;  // "C#" or "VisualBasic"
  std::string Namespace;
  std::string StrongClassName;
  std::string ClassFileName;
  bool IsPublicClass = false;
  std::string TypeAssemblyFileName;
  std::string WorkingDirectory;
  std::string TypeFile;  // kept for old projects; nothing reads it

 private:
  bool AddClassArguments(ICommandLineBuilder& builder);
  bool AddInputFiles(ICommandLineBuilder& builder);
};

class TLWMSILAssemblerAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "MSIL Assembler [ILASM]"; }
  int GetHelpTopicID() override { return 6600; }
  std::string GetQuickHelpFilename() override { return "Plugins\\MSIL.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetDotNetTool() const override { return "ilasm.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;

  std::string SourceFile;  // IL sources, one per line
  std::string OutputFile;
  std::string ResourceFile;
  bool BuildDLL = false;
  bool Debug = false;
  bool Quiet = false;
  bool UseKey = false;
  std::string Key;  // a key file, or "@" and the name of a key source
  bool OverrideFileAlignment = false;
  int FileAlignment = 0;
  bool OverrideImageBase = false;
  int ImageBase = 0;
  bool OverrideImageSubsystem = false;
  int ImageSubsystem = 0;
  bool OverrideImageFlags = false;
  int ImageFlags = 0;
};

}  // namespace lw
