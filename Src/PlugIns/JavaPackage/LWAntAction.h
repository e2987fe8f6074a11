// The "Ant Project " action: runs an Ant build file through a generated
// wrapper script whose exit code is Ant's.
#pragma once

#include "Host/ExecuteAction.h"

#include <atomic>
#include <string>
#include <vector>

namespace lw {

enum TAntLogLevel { llQuiet, llNormal, llVerbose };

// A word for the POSIX shell that stands for text exactly: in single
// quotes, an inner quote written as '\''.
std::string ShellSingleQuote(const std::string& text);

// The words of an argument list as the shell should pass them: a switch and
// its value (blank separator) as two words, raw text split on blanks.
std::vector<std::string> ShellWords(const ICommandLineBuilder& builder);

class TAntAction : public TLWExecuteAbstractAction {
 public:
  TAntAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Ant Project "; }
  int GetHelpTopicID() override { return 2580; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Ant.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;
  // Writes the wrapper script; adds nothing to the builder the host runs.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetExecutable() override { return wrapperPath_; }
  std::string GetStartingDir(const std::string& defaultDir) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  void OnStdErrData(IProcess& process, const std::string& line) override;
  bool InterpretResult(uint32_t exitCode) override;
  void OnFailure(uint32_t exitCode) override;

  // The Ant arguments; false (reported) when a setting cannot be used.
  bool BuildAntArguments(ICommandLineBuilder& builder);
  // The wrapper script's text for an Ant command.
  static std::string WrapperScript(const std::string& antCommand);

  std::string BuildFile;
  TStringVector Properties;
  std::string PropFile;
  TAntLogLevel LogLevel = llNormal;
  bool EmacsFlag = false;
  bool OutputToLog = false;
  std::string LogFile;
  std::string Targets;
  bool CustomLogger = false;
  std::string LoggerClass;
  bool FailOnWarnings = true;

 private:
  std::string wrapperPath_;
  std::atomic<bool> stdErrSeen_{false};
};

}  // namespace lw
