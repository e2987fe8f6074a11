/*
 * Runs one outside program per action and turns its exit code into success or failure. Execute
 * drives overridable steps in a fixed order: build the command line, resolve the program, set up a
 * process with the action's stop event and time-out, run it, hand over output, then judge the exit
 * code. Output lines go straight to the action's handlers in a live run, or into a list guarded by
 * a mutex and delivered once the process call returns. A script event can overrule the verdict
 * drawn from the exit code.
 */
#include "Host/ExecuteAction.h"

#include "Platform/Encoding.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

namespace lw {

namespace {
constexpr const char* kInterpretResultEvent = "OnInterpretResult";
}

// ------------------------------------------------------- TLWMultiExecAction

const TClassInfo& TLWMultiExecAction::ClassInfo() {
  static const TClassInfo info("TLWMultiExecAction", "", &TLWAction::ClassInfo(), nullptr);
  return info;
}

std::unique_ptr<IProcess> TLWMultiExecAction::NewActionProcess() {
  auto process = TProcess::NewProcess();
  process->SetAbortEvent(&StopEvent());
  // A length of zero or less means no time-out even when the setting is enabled. The same test
  // below keeps a negative length from the unsigned cast, where -1 would turn into 4294967295 ms.
  process->SetTimeoutEnabled(enableTimeout_ && timeoutLength_ > 0);
  if (timeoutLength_ > 0) process->SetTimeout(static_cast<uint32_t>(timeoutLength_));
  return process;
}

// The time-out is tested before the abort, so a process reporting both is described as timed out.
// The message is emptied on a clean exit so that no older text survives in the caller's string.
bool TLWMultiExecAction::CheckProcessCleanExit(IProcess& process, std::string& message) {
  if (process.GetTimedOut()) {
    message = "Process timed out after " + std::to_string(timeoutLength_) + " ms";
    return false;
  }
  if (process.GetAborted()) {
    message = "Process was stopped";
    return false;
  }
  message.clear();
  return true;
}

// ------------------------------------------------- TLWExecuteAbstractAction

TLWExecuteAbstractAction::TLWExecuteAbstractAction() { AddScript(kInterpretResultEvent); }

const TClassInfo& TLWExecuteAbstractAction::ClassInfo() {
  static const TClassInfo info("TLWExecuteAbstractAction", "", &TLWMultiExecAction::ClassInfo(), nullptr);
  return info;
}

// The names declared here must match the ones OnInterpretResultScript sets before it runs the
// event.
void TLWExecuteAbstractAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  if (SameText(event, kInterpretResultEvent)) {
    params.Add("ExitCode", TScriptParamType::Integer);
    params.Add("Result", TScriptParamType::Boolean, true);
  }
}

// Without a script the verdict passes through unchanged. With one, the result starts as ok, and a
// script that fails to run makes the action fail even for exit code 0.
bool TLWExecuteAbstractAction::OnInterpretResultScript(bool ok, uint32_t exitCode) {
  if (!GetScriptByName(kInterpretResultEvent)) return ok;
  TScriptParams& params = ScriptParams(kInterpretResultEvent);
  // Widening to 64 bits keeps large codes positive: 0xC0000005 reaches the script as 3221225477,
  // not as a negative number.
  params.Set("ExitCode", static_cast<int64_t>(exitCode));
  params.Set("Result", ok);
  bool result = ok;
  if (!ExecuteScript(kInterpretResultEvent, result)) return false;
  return result;
}

bool TLWExecuteAbstractAction::InterpretResult(uint32_t exitCode) {
  return OnInterpretResultScript(exitCode == 0, exitCode);
}

void TLWExecuteAbstractAction::OnFailure(uint32_t exitCode) {
  SendMessage(GetActionName() + " failed with exit code " + std::to_string(exitCode), stError);
}

void TLWExecuteAbstractAction::OnExeNotFound(const std::string& executable) {
  SendMessage("Error executing " + executable + " - file does not exist!", stError);
}

// The disk check uses the resolved path, while the messages show the program as the action named
// it.
void TLWExecuteAbstractAction::OnStartError(const std::string& executable, const std::string& resolved,
                                            const EProcessStartError& error) {
  // A program that exists but whose runtime is missing (a managed
  // assembly without mono) is reported with the start error itself.
  if (error.Code() == 2 && !FileExists(resolved)) {
    OnExeNotFound(executable);
    return;
  }
  SendMessage("Unable to start " + executable, stError);
  SendMessage(std::string("--> ") + error.what(), stError);
}

void TLWExecuteAbstractAction::OnProcessOutput(const std::vector<std::string>& lines) {
  for (const auto& l : lines) SendMessage(l, stInfo);
}

void TLWExecuteAbstractAction::OnStdOutData(IProcess&, const std::string& line) { SendMessage(line, stInfo); }

// Standard error is logged as information too, because many programs write progress there; the
// verdict comes from the exit code, not from the stream used.
void TLWExecuteAbstractAction::OnStdErrData(IProcess&, const std::string& line) { SendMessage(line, stInfo); }

namespace {

// Hands the lines to the action as they arrive, or keeps them for
// OnProcessOutput, as the action's capture settings say.
class OutputRouter : public IStdIOCallback {
 public:
  // Holds references only, so the action, the list and the mutex must outlive the router.
  OutputRouter(TLWExecuteAbstractAction& action, bool live, std::vector<std::string>& collected, std::mutex& mutex)
      : action_(action), live_(live), collected_(collected), mutex_(mutex) {}
  bool RequiresSync() const override { return true; }
  void OnStdOutData(IProcess& p, const std::string& line) override {
    if (live_) action_.OnStdOutData(p, line);
    else Keep(line);
  }
  void OnStdErrData(IProcess& p, const std::string& line) override {
    if (live_) action_.OnStdErrData(p, line);
    else Keep(line);
  }

 private:
  void Keep(const std::string& line) {
    // Lines can arrive on reader threads, and Execute takes this same mutex when it empties the
    // list.
    std::lock_guard<std::mutex> lock(mutex_);
    collected_.push_back(line);
  }
  TLWExecuteAbstractAction& action_;
  bool live_;
  std::vector<std::string>& collected_;
  std::mutex& mutex_;
};

// Here 1 and 0 are selectors, not page numbers; other values go through as real code pages.
// Execute does not call this for 65001, whose bytes need no decoder.
TEncoding OutputEncoding(int codePage) {
  switch (codePage) {
    case 1: return TEncoding::Oem();
    case 0: return TEncoding::Ansi();
    default: return TEncoding::FromCodePage(codePage);
  }
}

}  // namespace

// A false from any of the three command line steps ends the run at once, without a log line from
// here and without OnFailure, so an override that refuses should report its own reason.
bool TLWExecuteAbstractAction::Execute() {
  if (!BeforeGetCommandLine()) return false;
  TCommandLine builder;
  if (!GetCommandLine(builder)) return false;
  if (!AfterGetCommandLine(builder)) return false;
  BeforeExecute(builder);

  std::string executable = GetExecutable();
  if (executable.empty()) return false;
  uint32_t code = 0;
  std::string resolved = ResolveExecutable(NativePath(executable), code);
  if (resolved.empty()) {
    OnExeNotFound(executable);
    return false;
  }
  std::string startDir = GetStartingDir(ExtractFileDir(resolved));
  // Stored even when logging is off, since LastCommandLine serves failure messages. It is separate
  // from the arguments given to the process, so masking never alters what the program receives.
  lastCommandLine_ = GetParametersStrToLog(builder);
  if (GetLogProcessParameters()) SendMessage("Executing : " + executable + " " + lastCommandLine_, stInfo);

  auto process = NewActionProcess();
  process->SetExecutable(resolved);
  process->SetArguments(builder.GetArguments());
  if (!startDir.empty()) process->SetStartingDir(NativePath(startDir));
  process->SetWaitForExit(WaitForCompletion);
  process->SetMergeStdErr(RedirectStdErr);
  if (!InputFile.empty()) process->SetInputFile(NativePath(InputFile));
  if (OutputCodePage != 65001) {
    TEncoding encoding = OutputEncoding(OutputCodePage);
    // The encoding is captured by value because the local variable is gone by the time the decoder
    // runs.
    process->SetOutputDecoder([encoding](uint32_t, std::string_view bytes) { return DecodeText(bytes, encoding); });
  }
  // Drops lines left by an earlier run that ended before they were handed over.
  collected_.clear();
  OutputRouter router(*this, LiveCapture, collected_, collectMutex_);
  if (CaptureOutput) process->SetCallback(&router);

  uint32_t exitCode;
  // Reset before the start, so a run that fails to start does not keep the time-out flag of the
  // previous one.
  lastRunTimedOut_ = false;
  try {
    exitCode = process->Execute();
  } catch (const EProcessStartError& e) {
    OnStartError(executable, resolved, e);
    return false;
  }
  ProcessID = static_cast<uint32_t>(process->GetProcessId());
  lastRunTimedOut_ = process->GetTimedOut();
  if (CaptureOutput && !LiveCapture) {
    std::vector<std::string> lines;
    {
      // Swapping under the lock and calling OnProcessOutput after it is released keeps an
      // override's work outside the mutex.
      std::lock_guard<std::mutex> lock(collectMutex_);
      lines.swap(collected_);
    }
    OnProcessOutput(lines);
  }
  std::string message;
  // This only logs the time-out or stop; the verdict below still comes from InterpretResult.
  if (WaitForCompletion && !CheckProcessCleanExit(*process, message)) SendMessage(message, stError);

  bool ok = InterpretResult(exitCode);
  if (ok) OnSuccess();
  else OnFailure(exitCode);
  return ok;
}

}  // namespace lw
