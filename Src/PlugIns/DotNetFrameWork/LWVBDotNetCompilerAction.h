// The VB.NET compiler: its own settings and response-file lines, the error
// and warning count of its output, and the "Microsoft VB.NET Compiler"
// action that publishes them. The VB.NET project compiler builds on the same
// logic class.
#pragma once

#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"

namespace lw {

enum class TVBDotNetOptionCompare { OptCompareBinary, OptCompareText };
const std::vector<std::string>& VBDotNetOptionCompareNames();

class TLWCustomVBDotNetCompilerAction : public TLWManagedCompilerAction {
 public:
  TLWCustomVBDotNetCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Verbose = false;
  bool TargetCF = false;
  std::string Imports;
  bool RemoveIntChecks = false;
  bool Quiet = false;
  bool OptionExplicit = false;
  bool OptionStrict = false;
  TVBDotNetOptionCompare OptionCompare = TVBDotNetOptionCompare::OptCompareBinary;
  bool DelaySign = false;
  std::string KeyContainer;
  std::string KeyFile;

  bool GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder) override;
  void ResetOptions() override;
  bool Validate(ILWActionValidationError& errors) override { return ValidateProjectDirAndFiles(errors, false); }
  std::string GetActionName() override { return "Microsoft VB.NET Compiler"; }
  std::string GetActionKeywords() override { return "Visual Basic"; }
  int GetHelpTopicID() override { return 2530; }
  std::string GetQuickHelpFilename() override { return "Plugins\\VBDotNetCompiler.html"; }
  std::string GetDotNetTool() const override { return "vbc.exe"; }

 protected:
  TCompilerMessageMarkers MessageMarkers() const override { return {") : error ", ") : warning "}; }

 private:
  void ResetVBOptions();
};

// "Microsoft VB.NET Compiler" (action.vb.net).
class TLWVBDotNetCompilerAction : public TLWCustomVBDotNetCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
