// The J# compiler: its own settings and response-file lines (among them the
// package mappings, written to a second response file "jcpa.rsp"), the error
// and warning count of its output, and the "Microsoft J# Compiler" action
// that publishes them. The J# project compiler builds on the same logic class.
#pragma once

#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"

namespace lw {

constexpr const char* kJcpaFileName = "jcpa.rsp";

class TLWCustomJSharpCompilerAction : public TLWManagedCompilerAction {
 public:
  TLWCustomJSharpCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  TDotNetWarningLevels WarningLevel = TDotNetWarningLevels::WarnLevel4;
  bool SecureScoping = false;
  bool DisableLangExt = false;
  TStringVector JCPA;  // "package=namespace" lines

  bool GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder) override;
  void ResetOptions() override;
  bool Validate(ILWActionValidationError& errors) override { return ValidateProjectDirAndFiles(errors, false); }
  std::string GetActionName() override { return "Microsoft J# Compiler"; }
  int GetHelpTopicID() override { return 2550; }
  std::string GetQuickHelpFilename() override { return "Plugins\\JSharpCompiler.html"; }
  std::string GetDotNetTool() const override { return "vjc.exe"; }

 private:
  void ResetJSharpOptions();
};

// "Microsoft J# Compiler" (action.dotnet.jsharp).
class TLWJSharpCompilerAction : public TLWCustomJSharpCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
