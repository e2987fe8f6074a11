// Starting tools: the process object the actions configure and run, the
// per-line output callback, and the run-to-end helper.
//
// A program is started directly with posix_spawn, never through a shell, in
// a process group of its own. Its standard input is /dev/null unless an
// input file is named; standard output and standard error are read on
// reader threads and delivered line by line (split at LF, the CR of a CRLF
// dropped, nothing trimmed; a last line without LF is delivered too).
// A stop request (the abort event) or the time-out ends the whole process
// group: SIGTERM, then SIGKILL after a short grace period.
//
// Exit codes: a program that exits gives its exit status; a program killed
// by a signal gives 128 + the signal number (as the shells report it); a
// run that the runner itself ended on a stop request or a time-out gives
// kExitCodeTerminated (999); a program started without waiting gives
// kExitCodeStillActive (259).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Event.h"

namespace lw {

class IProcess;

// Receives the output lines of a running process. The calls come from the
// process's reader threads; with RequiresSync true they are serialised (one
// call at a time, in order per stream).
class IStdIOCallback {
 public:
  virtual ~IStdIOCallback() = default;
  virtual bool RequiresSync() const = 0;
  virtual void OnStdOutData(IProcess& process, const std::string& line) = 0;
  virtual void OnStdErrData(IProcess& process, const std::string& line) = 0;
};

// Raised when a program cannot be started; Code() is the Windows error
// number (2: not found, 5: not executable, 267: start folder missing).
class EProcessStartError : public std::runtime_error {
 public:
  EProcessStartError(const std::string& message, uint32_t code) : std::runtime_error(message), code_(code) {}
  uint32_t Code() const { return code_; }

 private:
  uint32_t code_;
};

constexpr uint32_t kExitCodeStillActive = 259;
constexpr uint32_t kExitCodeTerminated = 999;
constexpr uint32_t kCodePageUtf8 = 65001;

// Turns one output line in the process's code page into UTF-8.
using TOutputDecoder = std::function<std::string(uint32_t codePage, std::string_view bytes)>;

class IProcess {
 public:
  virtual ~IProcess() = default;

  // The program: a path or a name searched on PATH (names without "/");
  // "\" and drive letters go through NativePath. When the name is not
  // found as given, the name without an ".exe" suffix is tried.
  virtual void SetExecutable(std::string_view executable) = 0;
  virtual const std::string& GetExecutable() const = 0;

  // The parameters as one Windows-style text, split by SplitCommandLine,
  // or as the argv list itself. GetParameters gives the text (for an argv
  // list, the list joined by JoinCommandLine).
  virtual void SetParameters(std::string_view text) = 0;
  virtual void SetArguments(std::vector<std::string> arguments) = 0;
  virtual std::string GetParameters() const = 0;
  virtual std::vector<std::string> GetArguments() const = 0;

  // The folder the program starts in; empty: the current folder.
  virtual void SetStartingDir(std::string_view folder) = 0;
  virtual const std::string& GetStartingDir() const = 0;

  // The program inherits this process's environment with these overrides.
  virtual void SetEnvironmentVariable(std::string_view name, std::string_view value) = 0;

  // Standard input from this file instead of /dev/null.
  virtual void SetInputFile(std::string_view path) = 0;

  // Delivers standard error as standard output lines, in one stream.
  virtual void SetMergeStdErr(bool merge) = 0;

  // The code page of the program's output. Lines are decoded through the
  // decoder when one is set; otherwise they are taken as UTF-8 as they are.
  virtual void SetOutputCodePage(uint32_t codePage) = 0;
  virtual void SetOutputDecoder(TOutputDecoder decoder) = 0;

  // Without waiting, Execute returns kExitCodeStillActive as soon as the
  // program runs; its output goes to /dev/null and it is reaped in the
  // background. Default: wait.
  virtual void SetWaitForExit(bool wait) = 0;

  // The time-out applies only while enabled; 0 ms counts as no time-out.
  virtual void SetTimeout(uint32_t milliseconds) = 0;
  virtual void SetTimeoutEnabled(bool enabled) = 0;

  // Setting the event ends the run; not owned, may be null.
  virtual void SetAbortEvent(TEvent* event) = 0;
  // Receives the output lines; not owned, may be null.
  virtual void SetCallback(IStdIOCallback* callback) = 0;

  // Runs the program and returns its exit code. Throws EProcessStartError
  // when it cannot be started (the last error is set to the same code).
  // An exception thrown by the callback is raised after the run ended.
  virtual uint32_t Execute() = 0;
  // Like Execute, and collects the output lines (both streams, in the order
  // they arrived) into lines, replacing what it held. The callback, when
  // set, is called as well.
  virtual uint32_t ExecuteAndCapture(std::vector<std::string>& lines) = 0;

  // Of the last run.
  virtual int GetProcessId() const = 0;
  virtual uint32_t GetExitCode() const = 0;
  virtual bool GetTimedOut() const = 0;
  virtual bool GetAborted() const = 0;
  // The full path of the program that was started.
  virtual const std::string& GetResolvedExecutable() const = 0;
};

class TProcess {
 public:
  static std::unique_ptr<IProcess> NewProcess();

  // How long a process group gets between SIGTERM and SIGKILL.
  static constexpr uint32_t kTerminateGraceMs = 1000;
};

// Finds the program Start would run: the name as given, then without an
// ".exe" suffix; names without "/" are searched on PATH. Returns the full
// path, or an empty text with code set to the Windows error (2 or 5).
std::string ResolveExecutable(std::string_view executable, uint32_t& code);

// Runs a program to its end, stderr merged into stdout; outputLines
// receives the output lines in place of what it held. Returns the exit
// code; throws EProcessStartError when the program cannot be started.
uint32_t RunProcess(std::string_view executable, std::string_view parameters, std::string_view startDir,
                    std::vector<std::string>& outputLines, TEvent* stopEvent);

}  // namespace lw
