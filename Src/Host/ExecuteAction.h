// Bases of actions that run outside programs.
//
// TLWExecuteAbstractAction runs one program per Execute, in this order:
//   BeforeGetCommandLine, GetCommandLine(builder), AfterGetCommandLine,
//   BeforeExecute(builder), GetExecutable (missing program: OnExeNotFound),
//   GetStartingDir, the process (a start failure: OnStartError; each output line to OnStdOutData or
//   OnStdErrData; collected output to OnProcessOutput), InterpretResult(exit
//   code), then OnSuccess or OnFailure.
// The program is always started directly (never through a shell) with the
// arguments the builder's command text splits into by the Windows rules.
#pragma once

#include "Host/Action.h"
#include "Platform/CommandLine.h"
#include "Platform/Process.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lw {

// Actions that start processes themselves: time-out settings and processes
// that honour the action's stop event.
class TLWMultiExecAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // A process whose abort event is the action's stop event and whose time-out
  // is the action's time-out setting.
  std::unique_ptr<IProcess> NewActionProcess();
  // True when the process ran to its end by itself; otherwise false with a
  // message saying whether it timed out or was stopped.
  bool CheckProcessCleanExit(IProcess& process, std::string& message);

  bool GetEnableTimeout() const { return enableTimeout_; }
  void SetEnableTimeout(bool value) { enableTimeout_ = value; }
  int GetTimeoutLength() const { return timeoutLength_; }  // milliseconds
  void SetTimeoutLength(int value) { timeoutLength_ = value; }

 private:
  bool enableTimeout_ = false;
  int timeoutLength_ = 0;
};

class TLWExecuteAbstractAction : public TLWMultiExecAction, public IStdIOCallback {
 public:
  TLWExecuteAbstractAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;

  // ---- the run protocol ----
  virtual bool BeforeGetCommandLine() { return true; }
  virtual bool GetCommandLine(ICommandLineBuilder& builder) {
    (void)builder;
    return true;
  }
  virtual bool AfterGetCommandLine(ICommandLineBuilder& builder) {
    (void)builder;
    return true;
  }
  virtual void BeforeExecute(ICommandLineBuilder& builder) { (void)builder; }
  virtual std::string GetExecutable() = 0;
  // defaultDir is the folder of the program.
  virtual std::string GetStartingDir(const std::string& defaultDir) { return defaultDir; }
  // Success is exit code 0, then the "OnInterpretResult" script may change it.
  virtual bool InterpretResult(uint32_t exitCode);
  virtual void OnSuccess() {}
  virtual void OnFailure(uint32_t exitCode);
  virtual void OnExeNotFound(const std::string& executable);
  // A program that was found but could not be started. The inherited one
  // treats a missing runtime (the file itself gone) as OnExeNotFound and
  // logs "Unable to start" with the reason otherwise.
  virtual void OnStartError(const std::string& executable, const std::string& resolved,
                            const EProcessStartError& error);
  // The collected output of a run without live capture; logs each line.
  virtual void OnProcessOutput(const std::vector<std::string>& lines);
  // Each line as it arrives (live capture); the inherited ones log it as information.
  void OnStdOutData(IProcess& process, const std::string& line) override;
  void OnStdErrData(IProcess& process, const std::string& line) override;
  bool RequiresSync() const override { return true; }
  // The parameters as the log shows them (passwords masked).
  virtual std::string GetParametersStrToLog(const ICommandLineBuilder& builder) { return builder.GetCommandText(); }
  virtual bool LogWithGroups() { return false; }

  void SetLogProcessParameters(bool value) { logProcessParameters_ = value; }
  // Whether the command line is logged before the run; actions may log it
  // only in some modes.
  virtual bool GetLogProcessParameters() const { return logProcessParameters_; }

  // The interpret-result script event: ok and the exit code in, the verdict out.
  bool OnInterpretResultScript(bool ok, uint32_t exitCode);
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;

  // ---- run settings that derived classes publish ----
  bool WaitForCompletion = true;
  bool HideWindow = true;
  bool CaptureOutput = true;   // output reaches the log (live or after the run)
  bool LiveCapture = true;     // lines reach the log while the program runs
  bool RedirectStdErr = true;  // standard error joins standard output
  std::string InputFile;       // fed to standard input; empty: none
  // 1 the OEM page (the default), 0 the ANSI page, 65001 UTF-8, or a code page.
  int OutputCodePage = 1;
  uint32_t ProcessID = 0;

  // The last command line run, passwords masked (for failure messages).
  const std::string& LastCommandLine() const { return lastCommandLine_; }
  // True when the last run was ended by the time-out.
  bool LastRunTimedOut() const { return lastRunTimedOut_; }

 private:
  bool logProcessParameters_ = true;
  std::string lastCommandLine_;
  bool lastRunTimedOut_ = false;
  std::mutex collectMutex_;
  std::vector<std::string> collected_;
};

}  // namespace lw
