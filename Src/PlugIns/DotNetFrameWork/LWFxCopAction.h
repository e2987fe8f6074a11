// The "FxCop" action: runs FxCopCmd.exe over target assemblies or an FxCop
// project with rule assemblies, decodes FxCop's exit code, one error text
// per bit, and sends the number of analysis messages as a metric. The
// output is collected and logged after the run, always when the run failed
// and otherwise when CaptureOutput is set.
#pragma once

#include "Host/ExecuteAction.h"
#include "Host/ToolArguments.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class TLWFxCopAction : public TLWExecuteAbstractAction {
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
  // "$(FxCopDir)" stays as it is while a setting is expanded; each path
  // then has it replaced by FxCop's folder.
  bool ExpandActionMacro(const std::string& name, std::string& value) override;

  // ---- the run ----
  // Expands FxCopCmd.exe's location; false (logged) when it is not set.
  bool BeforeGetCommandLine() override;
  // FxCopCmd.exe's parameters; false when a setting could not be expanded
  // (the failure is logged). Also works out the start folder.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Logs the command line in FxCop's own words.
  void BeforeExecute(ICommandLineBuilder& builder) override;
  bool GetLogProcessParameters() const override { return false; }
  std::string GetExecutable() override { return program_; }
  std::string GetStartingDir(const std::string& defaultDir) override;
  void OnProcessOutput(const std::vector<std::string>& lines) override { output_ = lines; }
  // The exit code's errors, then the output and the message count.
  bool InterpretResult(uint32_t exitCode) override;
  void OnFailure(uint32_t exitCode) override { (void)exitCode; }
  void OnExeNotFound(const std::string& executable) override;
  void OnStartError(const std::string& executable, const std::string& resolved,
                    const EProcessStartError& error) override;

  // Logs the error texts of the exit code's bits; true exactly for 0.
  bool SendErrorMessage(uint32_t exitCode);
  bool ExecuteValidate(ILWActionValidationError& errors);
  // The folder the last GetCommandLine chose to start FxCop in (the project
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
  // Whether a successful run's output reaches the log (it is always
  // collected; this one hides the execute base's capture setting).
  bool CaptureOutput = true;
  bool SummaryReport = false;
  bool VerboseReport = false;
  bool UpdateProjectFile = false;
  bool ApplyXSLToReport = false;
  std::string AdditionalCommandLineArgs;
  std::string ExludeRules;
  bool SearchGac = false;

 private:
  // A path setting with "$(FxCopDir)" replaced, expanded and added with the
  // row's switch, always in double quotes, also when it expands to nothing.
  bool AddPath(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& text);
  // Each item of a comma-text setting, expanded as a whole first, added as
  // AddPath adds a path.
  bool AddListItems(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value);

  std::string program_;
  std::string startingDir_;
  std::vector<std::string> output_;
};

}  // namespace lw
