// The project compilers: Visual Studio 2002/2003 C#, VB.NET and J# projects
// and C#Builder projects, loaded into the language's compiler settings at
// every run and compiled through the response file as the file compilers do.
#pragma once

#include "PlugIns/DotNetFrameWork/LWCSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWJSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWVBDotNetCompilerAction.h"

namespace lw {

// "Microsoft C# Project Compiler" (action.dotnet.csproj): .csproj, and the
// device projects .csdproj.
class TLWCSProjCompilerAction : public TLWCustomCSharpCompilerAction {
 public:
  TLWCSProjCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Microsoft C# Project Compiler"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2520; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CSharpProjectCompiler.html"; }
  std::string GetProjectFilter() override;
  std::string GetCompilerTypeInProjectFile(const std::string& projectFile) override;
  bool IsCompactFramework() override;
  TDotNetVSVersion DetectVSVersion(const XmlNode& documentElement) override;
  void LoadSettingsFromProjFile(const XmlNode& settings) override;
  void LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) override;
  bool DetectNameSpace(const std::string& sourceFile, std::string& name) override;
};

// "Microsoft VB.Net Project Compiler" (action.vb.net.project): .vbproj, and
// the device projects .vbdproj.
class TLWVBProjCompilerAction : public TLWCustomVBDotNetCompilerAction {
 public:
  TLWVBProjCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Microsoft VB.Net Project Compiler"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2540; }
  std::string GetQuickHelpFilename() override { return "Plugins\\VBDotNetProjectCompiler.html"; }
  std::string GetProjectFilter() override;
  std::string GetCompilerTypeInProjectFile(const std::string& projectFile) override;
  bool IsCompactFramework() override;
  TDotNetVSVersion DetectVSVersion(const XmlNode& documentElement) override;
  void LoadSettingsFromProjFile(const XmlNode& settings) override;
  void LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) override;
  bool LoadCompilerOtherSettings(const XmlNode& documentElement) override;
  bool DetectNameSpace(const std::string& sourceFile, std::string& name) override;
};

// "Microsoft J# Project Compiler" (action.dotnet.jsharp.proj): .vjsproj.
class TLWJSProjCompilerAction : public TLWCustomJSharpCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // Read from the project; never stored.
  std::string AdditionalOptions;
  std::string JSharpRootNamespace;

  bool GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder) override;
  void ResetOptions() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Microsoft J# Project Compiler"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2560; }
  std::string GetQuickHelpFilename() override { return "Plugins\\JSharpProjectCompiler.html"; }
  std::string GetProjectFilter() override;
  std::string GetCompilerTypeInProjectFile(const std::string&) override { return "VISUALJSHARP"; }
  TDotNetVSVersion DetectVSVersion(const XmlNode& documentElement) override;
  void LoadSettingsFromProjFile(const XmlNode& settings) override;
  void LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) override;
  bool DetectNameSpace(const std::string& sourceFile, std::string& name) override;
};

// "Build C# Builder Project" (action.borland.csharp.project): .bdsproj.
class TLWBorlandCSBuilderProjCompilerAction : public TLWCustomCSharpCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Build C# Builder Project"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2570; }
  std::string GetQuickHelpFilename() override { return "Plugins\\BorlandCSBuilderProjCompiler.html"; }
  std::string GetProjectFilter() override;
  void LoadConfigCompilerOptionsFromProjFile(const XmlNode& optionSet) override;
  bool DetectNameSpace(const std::string& sourceFile, std::string& name) override;
};

// The output kind a project names ("Library", "Exe", "Module", "WinExe");
// another text leaves target as it is.
void ProjectOutputType(const std::string& text, TDotNetTarget& target);
// "1" to "4" give that warning level, anything else none.
TDotNetWarningLevels ProjectWarningLevel(const std::string& text);
// A VB.NET configuration's symbols with DEBUG and TRACE set to True when the
// configuration asks for them.
std::string VBDefinesWithDebugAndTrace(const std::string& defines, bool defineDebug, bool defineTrace);

}  // namespace lw
