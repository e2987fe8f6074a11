// The "Pascal Analyzer" action: runs the static analyser's command-line
// program (palcmd.exe in the folder the options name) on a project or on
// source files, with the target compiler, parse scope, report format and
// folders of its settings. Exit code 99 is the tool's only failure.
#pragma once

#include "Host/ExecuteAction.h"
#include "PlugIns/DelphiPackage/LWPALConst.h"

#include <string>

namespace lw {

enum TPALParseOption { poAll = 0, poMain = 1, poUsed = 2 };
enum TPALReportFormat { Default = 0, Text = 1, HTML = 2, XML = 3 };

// The switches and the run.
class TLWPALBaseAction : public TLWExecuteAbstractAction {
 public:
  TLWPALBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  virtual std::string GetCommand() { return "palcmd"; }

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool BeforeGetCommandLine() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  bool GetLogProcessParameters() const override { return false; }
  bool InterpretResult(uint32_t exitCode) override { return exitCode != 99; }
  void OnSuccess() override;
  void OnFailure(uint32_t exitCode) override;
  void OnExeNotFound(const std::string& executable) override;

  std::string ProjectFile;
  TPALCompilerVersion Compiler = CD11W32;
  bool IncludeFormFiles = false;
  TPALParseOption ParseFiles = poAll;
  bool Quiet = false;
  TPALReportFormat ReportFormat = Default;
  std::string ReportRoot;
  std::string LimitsFile;
  std::string SearchFolders;
  std::string ExcludeFolders;
  std::string Conditionals;  // kept and edited; the tool is given none

 private:
  bool logCommandLine_ = false;
  std::string lastArguments_;
};

// The name, help and project check.
class TLWCustomPALAction : public TLWPALBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Pascal Analyzer"; }
  int GetHelpTopicID() override { return 3870; }
  std::string GetQuickHelpFilename() override { return "Plugins\\PAL.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
};

class TLWPALAction : public TLWCustomPALAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
