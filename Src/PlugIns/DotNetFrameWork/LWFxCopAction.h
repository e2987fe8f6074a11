// The "FxCop" action: runs FxCopCmd.exe over target assemblies or an FxCop
// project with rule assemblies, decodes FxCop's exit code, one error text
// per bit, and sends the number of analysis messages as a metric. It runs
// the process itself and logs the output afterwards, always when the run
// failed and otherwise when CaptureOutput is set.
#pragma once

#include "Host/Action.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class TLWFxCopAction : public TLWAction {
 public:
  TLWFxCopAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "FxCop"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + ProjectFile + " ]"; }
  int GetHelpTopicID() override { return 3820; }
  std::string GetQuickHelpFilename() override { return "Plugins\\FxCop.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;
  // "$(FxCopDir)" stays as it is while a setting is expanded; each path
  // then has it replaced by FxCop's folder.
  bool ExpandActionMacro(const std::string& name, std::string& value) override;

  // The parameter text for FxCopCmd.exe; false when a setting could not be
  // expanded (the failure is logged). Also works out the start folder.
  bool GetParams(std::string& params);
  // Logs the error texts of the exit code's bits; true exactly for 0.
  bool SendErrorMessage(uint32_t exitCode);
  bool ExecuteValidate(ILWActionValidationError& errors);
  // The folder the last GetParams chose to start FxCop in (the project
  // file's), empty when no project file is set.
  const std::string& StartingDir() const { return startingDir_; }

  // The texts of the exit code's bits, in bit order.
  static std::vector<std::string> ExitCodeErrors(uint32_t exitCode);
  // The count of a "Messages  : 42 ..." line of FxCop's summary: the text
  // after the prefix up to a blank or the end of the line; 0 when it is no
  // number. False for a line that is not such a line.
  static bool ReadMessageCount(const std::string& line, int64_t& count);

  std::string ProjectFile;
  std::string Targets;  // comma text
  std::string Rules;
  std::string Directories;
  std::string OutputFilename;
  std::string ImportReports;
  std::string PlatformFolder;
  std::string AnalyzeTypes;
  std::string TransformationXSL;
  std::string OutXSL;
  bool IgnoreGenerated = false;
  std::string Culture;
  bool CaptureOutput = true;
  bool SummaryReport = false;
  bool VerboseReport = false;
  bool UpdateProjectFile = false;
  bool ApplyXSLToReport = false;
  std::string AdditionalCommandLineArgs;
  std::string ExludeRules;
  bool SearchGac = false;

 private:
  // x with "$(FxCopDir)" replaced, expanded and double-quoted.
  bool Quoted(const std::string& caption, const std::string& text, std::string& quoted);
  // Each item of a comma-text setting, expanded as a whole first, as switch
  // + Quoted(item).
  bool AddListItems(std::string& params, const std::string& caption, const std::string& value,
                    const std::string& switchText);

  std::string startingDir_;
};

}  // namespace lw
