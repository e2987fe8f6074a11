// The C# compiler: its own settings and response-file lines, the error and
// warning count of its output, and the "Microsoft C# Compiler" action that
// publishes them. The C# project compilers build on the same logic class.
#pragma once

#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"

namespace lw {

enum class TCSharpFileAlign { faDefault, fa512, fa1024, fa2048, fa4096, fa8192 };
const std::vector<std::string>& CSharpFileAlignNames();

class TLWCustomCSharpCompilerAction : public TLWManagedCompilerAction {
 public:
  TLWCustomCSharpCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  TCSharpFileAlign FileAlign = TCSharpFileAlign::faDefault;
  std::string DocFile;
  bool NoSTDLib = false;
  bool Checked = false;
  bool FullPaths = false;
  bool Incremental = false;
  bool NoConfig = false;
  bool CompileUnsafe = false;
  TDotNetWarningLevels WarningLevel = TDotNetWarningLevels::WarnLevel4;

  bool GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder) override;
  void ResetOptions() override;
  bool Validate(ILWActionValidationError& errors) override { return ValidateProjectDirAndFiles(errors, true); }
  std::string GetActionName() override { return "Microsoft C# Compiler"; }
  int GetHelpTopicID() override { return 2510; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CSharpCompiler.html"; }
  std::string GetDotNetTool() const override { return "csc.exe"; }

 private:
  void ResetCSharpOptions();
};

// "Microsoft C# Compiler" (action.donet.csharp).
class TLWCSharpCompilerAction : public TLWCustomCSharpCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
