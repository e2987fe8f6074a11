/*
 * Runs external programs and turns their output into lines. Control passes from the settings kept
 * on the process object through name resolution, the pipes and posix_spawn to one reader thread
 * per output stream, while the calling thread waits for the child's end, the abort event or the
 * time-out. The child is watched without being reaped, so its pid and group id stay valid for
 * signals until the run collects the status. The readers are then told to stop and are joined
 * before the exit code or a stored callback exception reaches the caller.
 */
#include "Platform/Process.h"

#include "Platform/FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "Platform/ChildGuard.h"
#include "Platform/CommandLine.h"
#include "Platform/Errors.h"
#include "Platform/ManagedAssembly.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"

extern "C" char** environ;

namespace lw {

namespace {

using Clock = std::chrono::steady_clock;

// A default-made pair holds no descriptors. Run uses this to tell whether standard error has a
// pipe of its own.
struct TPipe {
  TFd Read;
  TFd Write;
};

// Both ends are close-on-exec, so a program started meanwhile by another thread does not inherit
// the write end, which would keep the reader from seeing end of file.
TPipe MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    uint32_t code = SetLastErrorFromErrno(errno);
    throw EProcessStartError("Cannot create an output pipe: " + SysErrorMessage(code), code);
  }
  return {TFd(fds[0]), TFd(fds[1])};
}

// The text in what only completes the error message. errno is turned into the code first, before
// building the message could change it.
TFd OpenReadOnly(const std::string& path, const std::string& what) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    uint32_t code = SetLastErrorFromErrno(errno);
    throw EProcessStartError("Cannot open the " + what + " \"" + path + "\": " + SysErrorMessage(code), code);
  }
  return TFd(fd);
}

// 0 when path is an executable file, else the Windows error: 2 when it does
// not exist, 5 when it is a folder or not executable.
uint32_t CheckExecutableFile(const std::string& path) {
  struct stat st;
  // Every stat failure counts as "not found", also a folder on the way that may not be searched.
  // stat follows links, so a link to a regular file passes the next check.
  if (::stat(path.c_str(), &st) != 0) return kErrorFileNotFound;
  if (!S_ISREG(st.st_mode)) return kErrorAccessDenied;
  // A managed assembly runs through the runtime, so it needs no execute
  // bit of its own (assemblies copied from Windows have none).
  if (::access(path.c_str(), X_OK) != 0 && !IsManagedAssembly(path)) return kErrorAccessDenied;
  return kErrorSuccess;
}

// Only puts the current folder in front; "." and ".." parts stay, so "./tool" in /work gives
// "/work/./tool". The full path matters because the child changes to its start folder before the
// program is loaded, and a relative path would then be looked up from there. If getcwd fails, the
// path comes back unchanged.
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[PATH_MAX];
  if (::getcwd(buf, sizeof buf) == nullptr) return path;
  return std::string(buf) + "/" + path;
}

// One candidate name: a path when it holds "/", else searched on PATH.
std::string ResolveName(const std::string& name, uint32_t& code) {
  if (name.find('/') != std::string::npos) {
    std::string path = AbsolutePath(name);
    code = CheckExecutableFile(path);
    return code == kErrorSuccess ? path : std::string();
  }
  const char* pathVar = std::getenv("PATH");
  // The fallback applies only when PATH is unset, not when it is set but empty.
  std::string search = pathVar != nullptr ? pathVar : "/bin:/usr/bin";
  code = kErrorFileNotFound;
  for (const std::string& dir : SplitString(search, ":")) {
    // An empty PATH entry stands for the current folder, as in the shells.
    std::string candidate = AbsolutePath((dir.empty() ? std::string(".") : dir) + "/" + name);
    uint32_t candidateCode = CheckExecutableFile(candidate);
    if (candidateCode == kErrorSuccess) {
      code = kErrorSuccess;
      return candidate;
    }
    // A file that cannot be executed does not end the search, but it is remembered. With PATH
    // "/a:/b", a non-executable /a/tool and no /b/tool, the result is error 5 rather than 2.
    if (candidateCode == kErrorAccessDenied) code = kErrorAccessDenied;
  }
  return {};
}

// For example, exit(3) gives 3 and a death by SIGKILL (9) gives 137.
uint32_t ExitCodeFromStatus(int status) {
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
  return 1;
}

// The environment of this process with the overrides applied.
std::vector<std::string> BuildEnvironment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> env;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // An entry without "=" counts as a name as a whole, since substr accepts npos as the length.
    std::string name(text.substr(0, text.find('=')));
    // Overridden names are left out here and added below, so the child does not get two entries
    // for one of them.
    if (overrides.count(name) == 0) env.emplace_back(text);
  }
  for (const auto& [name, value] : overrides) env.push_back(name + "=" + value);
  return env;
}

// The pointers lead into the strings of texts, so texts must outlive the list and must not be
// changed or grown afterwards. The closing null is the end mark that posix_spawn expects for argv
// and envp.
std::vector<char*> PointerList(std::vector<std::string>& texts) {
  std::vector<char*> list;
  list.reserve(texts.size() + 1);
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// posix_spawn's attribute and file-action objects, destroyed on every path.
class TSpawnSetup {
 public:
  TSpawnSetup() {
    ::posix_spawnattr_init(&attr_);
    ::posix_spawn_file_actions_init(&actions_);
  }
  ~TSpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attr_);
  }
  // A copy would destroy the same attribute and action objects twice.
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;
  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
};

// Waits for the child's end without reaping it, so that its pid (and with
// it the process group id) stays reserved until we reap it.
class TChildWatch {
 public:
  // Where the kernel has no pidfd_open, the call gives -1, the descriptor is not valid and WaitFor
  // falls back to short sleeps.
  explicit TChildWatch(pid_t pid) : pid_(pid), pidfd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}

  bool HasExited() const {
    // Must start zeroed: with WNOHANG and a child still running, waitid returns 0 and si_pid stays
    // 0, which is how the two cases are told apart.
    siginfo_t info{};
    int rc;
    do {
      // WNOWAIT leaves the ended child waitable, so Reap can still fetch its status.
      rc = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    // A failing waitid, such as when there is no such child, counts as ended, so that callers do
    // not wait forever.
    return rc != 0 || info.si_pid == pid_;
  }

  // Waits up to timeoutMs (-1: without limit); true when the child ended.
  bool WaitFor(int timeoutMs) const {
    if (HasExited()) return true;
    if (pidfd_.Valid()) {
      // A pidfd becomes readable when its process ends.
      pollfd pfd{pidfd_.Get(), POLLIN, 0};
      ::poll(&pfd, 1, timeoutMs);
    } else {
      // Kernels without pidfd: look again every few milliseconds.
      int slice = timeoutMs < 0 ? 5 : std::min(timeoutMs, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
    // The wait may have been cut short by a signal or by the 5 ms slice, so the child is asked
    // again. False therefore does not mean that the whole time has passed; callers loop.
    return HasExited();
  }

  // Repeats WaitFor until the child ends or the deadline is reached. The time left is cut to whole
  // milliseconds, so less than 1 ms counts as none and leads to one last check.
  bool WaitUntil(Clock::time_point deadline) const {
    while (true) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return HasExited();
      if (WaitFor(static_cast<int>(std::min<long long>(left, INT_MAX)))) return true;
    }
  }

  // Afterwards the system may give the pid to another process, so signals to the group and the
  // guard's Forget must come before this call.
  int Reap() const {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

 private:
  pid_t pid_;
  TFd pidfd_;
};

// Reads one output pipe and hands its lines on.
class TLineReader {
 public:
  using TSink = std::function<void(std::string&&)>;

  // The reader owns fd but only borrows stopFd, which must stay open until Run has returned.
  TLineReader(TFd fd, int stopFd, TSink sink) : fd_(std::move(fd)), stopFd_(stopFd), sink_(std::move(sink)) {}

  // Reads until end of file; once stopFd is signalled (the program ended),
  // takes only what is already in the pipe, so a descendant that keeps the
  // pipe open cannot hold the run.
  void Run() {
    char buf[65536];
    bool draining = false;
    while (true) {
      if (!draining) {
        // The stop event is polled but never read, so it stays signalled and a single write wakes
        // both readers.
        pollfd fds[2] = {{fd_.Get(), POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
          if (errno == EINTR) continue;
          break;
        }
        if ((fds[1].revents & POLLIN) != 0) {
          // From here on the poll is skipped and read must not block: it takes what is left and
          // then fails with EAGAIN, which ends the loop.
          draining = true;
          ::fcntl(fd_.Get(), F_SETFL, ::fcntl(fd_.Get(), F_GETFL) | O_NONBLOCK);
        } else if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
          // Neither descriptor has news. A hang-up does count as news, because a pipe whose
          // writers are gone may report only POLLHUP, and the read then returns 0 for end of file.
          continue;
        }
      }
      ssize_t got = ::read(fd_.Get(), buf, sizeof buf);
      if (got > 0) {
        Feed(std::string_view(buf, static_cast<size_t>(got)));
        // The lines just read are logged; they go out now, so a log read
        // while the program runs shows what it printed.
        std::fflush(nullptr);
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      // Only while draining does EAGAIN mean that the work is done; before that the loop goes back
      // to polling.
      if (got < 0 && errno == EAGAIN && !draining) continue;
      break;
    }
    if (!pending_.empty()) Emit(std::move(pending_));
  }

 private:
  // Cuts the data at each LF and keeps the rest for the next read. With "x" pending, "ab\ncd"
  // emits "xab" and leaves "cd" pending.
  void Feed(std::string_view data) {
    size_t start = 0;
    while (true) {
      size_t lf = data.find('\n', start);
      if (lf == std::string_view::npos) {
        pending_.append(data.substr(start));
        return;
      }
      pending_.append(data.substr(start, lf - start));
      Emit(std::move(pending_));
      // The content of a moved-from string is unspecified, so it is emptied before the next line
      // is gathered.
      pending_.clear();
      start = lf + 1;
    }
  }

  void Emit(std::string&& line) {
    // The CR is tested on the complete line, so a CRLF split over two reads is handled too. Just
    // one CR is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    sink_(std::move(line));
  }

  TFd fd_;
  int stopFd_;
  TSink sink_;
  std::string pending_;
};

// Holds the settings and the results of the last run. The settings stay for further runs, while
// Run resets the results at its start. During a run the reader threads use this object too, so Run
// joins them before it returns or throws.
class TProcessImpl : public IProcess {
 public:
  void SetExecutable(std::string_view executable) override { executable_ = std::string(executable); }
  const std::string& GetExecutable() const override { return executable_; }

  // Dropping the argument list makes the latest setter win. SetArguments needs no such step, since
  // a list that is present takes precedence over the text.
  void SetParameters(std::string_view text) override {
    parameters_ = std::string(text);
    arguments_.reset();
  }
  void SetArguments(std::vector<std::string> arguments) override { arguments_ = std::move(arguments); }
  std::string GetParameters() const override { return arguments_ ? JoinCommandLine(*arguments_) : parameters_; }
  std::vector<std::string> GetArguments() const override {
    return arguments_ ? *arguments_ : SplitCommandLine(parameters_);
  }

  void SetStartingDir(std::string_view folder) override { startingDir_ = std::string(folder); }
  const std::string& GetStartingDir() const override { return startingDir_; }

  void SetEnvironmentVariable(std::string_view name, std::string_view value) override {
    environment_[std::string(name)] = std::string(value);
  }
  void SetInputFile(std::string_view path) override { inputFile_ = std::string(path); }
  void SetMergeStdErr(bool merge) override { mergeStdErr_ = merge; }
  void SetOutputCodePage(uint32_t codePage) override { codePage_ = codePage; }
  void SetOutputDecoder(TOutputDecoder decoder) override { decoder_ = std::move(decoder); }
  void SetWaitForExit(bool wait) override { waitForExit_ = wait; }
  void SetTimeout(uint32_t milliseconds) override { timeoutMs_ = milliseconds; }
  void SetTimeoutEnabled(bool enabled) override { timeoutEnabled_ = enabled; }
  void SetAbortEvent(TEvent* event) override { abortEvent_ = event; }
  void SetCallback(IStdIOCallback* callback) override { callback_ = callback; }

  uint32_t Execute() override { return Run(nullptr); }
  uint32_t ExecuteAndCapture(std::vector<std::string>& lines) override {
    // Cleared before the start, so a start that fails leaves no lines of an earlier run.
    lines.clear();
    return Run(&lines);
  }

  int GetProcessId() const override { return static_cast<int>(pid_); }
  uint32_t GetExitCode() const override { return exitCode_; }
  bool GetTimedOut() const override { return timedOut_; }
  bool GetAborted() const override { return aborted_; }
  const std::string& GetResolvedExecutable() const override { return resolved_; }

 private:
  // The text in what is either empty or ends with ": ", because the system's message follows it
  // directly.
  [[noreturn]] void StartFailed(const std::string& what, uint32_t code) {
    SetLastError(code);
    throw EProcessStartError("Cannot start \"" + executable_ + "\": " + what + SysErrorMessage(code), code);
  }

  // Checked ahead of the spawn, so a missing folder gets an error of its own instead of looking
  // like a missing program. An empty result means that the child does not change its folder.
  std::string CheckStartingDir() {
    if (startingDir_.empty()) return {};
    std::string folder = NativePath(startingDir_);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      StartFailed("start folder \"" + startingDir_ + "\": ", kErrorDirectory);
    }
    return folder;
  }

  // Runs on the reader threads: decodes the line, collects it, then calls the callback.
  // collectMutex_ guards the collected lines and the stored exception, and syncMutex_ lets one
  // callback run at a time.
  void DeliverLine(bool isStdErr, std::string&& line, std::vector<std::string>* collect) {
    // No lock is held here, so with separate streams the decoder can be called from two threads at
    // once.
    if (decoder_) line = decoder_(codePage_, line);
    if (collect != nullptr) {
      std::lock_guard<std::mutex> lock(collectMutex_);
      collect->push_back(line);
    }
    if (callback_ == nullptr) return;
    // The lock is taken only if the callback asks for it; otherwise calls for the two streams may
    // overlap.
    std::unique_lock<std::mutex> lock(syncMutex_, std::defer_lock);
    if (callback_->RequiresSync()) lock.lock();
    // An exception must not escape a reader thread: the first one is kept
    // and raised by Execute once the run is over.
    try {
      if (isStdErr) {
        callback_->OnStdErrData(*this, line);
      } else {
        callback_->OnStdOutData(*this, line);
      }
    } catch (...) {
      // This may be taken while syncMutex_ is held. The opposite order must not be introduced, as
      // two readers could then block each other.
      std::lock_guard<std::mutex> errorLock(collectMutex_);
      // Later lines still go to the callback after an exception, but only the first exception is
      // kept.
      if (!callbackError_) callbackError_ = std::current_exception();
    }
  }

  // Ends the process group: SIGTERM, then SIGKILL after the grace period.
  // The child is not reaped yet, so the group id cannot have been reused.
  void TerminateGroup(const TChildWatch& watch) {
    ::kill(-pid_, SIGTERM);
    // The wait looks at the child alone. SIGKILL follows even when the child ends early, to reach
    // members of its group that are still running.
    watch.WaitUntil(Clock::now() + std::chrono::milliseconds(TProcess::kTerminateGraceMs));
    ::kill(-pid_, SIGKILL);
  }

  // Waits for the program's end, the abort event or the time-out.
  // Returns true when the runner ended the program.
  bool WaitForEnd(const TChildWatch& watch) {
    std::optional<Clock::time_point> deadline;
    if (timeoutEnabled_ && timeoutMs_ > 0) deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    // The abort event cannot be polled with the child, so it is looked at
    // between short waits.
    constexpr int kAbortCheckMs = 20;
    while (true) {
      // Looked at before the deadline, so when both apply the run counts as aborted and not as
      // timed out.
      if (abortEvent_ != nullptr && abortEvent_->IsSet()) {
        // A program that has already ended by itself keeps its own exit code. The deadline branch
        // below checks the same.
        if (watch.HasExited()) return false;
        aborted_ = true;
        TerminateGroup(watch);
        return true;
      }
      int slice = -1;
      if (deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        if (left <= 0) {
          if (watch.HasExited()) return false;
          timedOut_ = true;
          TerminateGroup(watch);
          return true;
        }
        slice = static_cast<int>(std::min<long long>(left, INT_MAX));
      }
      // With an abort event, 1500 ms left become a wait of 20 ms and 5 ms left stay 5. Without an
      // event the wait lasts the full 1500 ms, or has no limit if there is no deadline either.
      if (abortEvent_ != nullptr) slice = slice < 0 ? kAbortCheckMs : std::min(slice, kAbortCheckMs);
      if (watch.WaitFor(slice)) return false;
    }
  }

  // Does one complete run on the calling thread. What can fail before the spawn throws
  // EProcessStartError, and the TFd objects close what was opened. Once a waited-for child exists,
  // each way out goes through Forget, Reap and joining the readers. A null collect means that
  // lines go to the callback only.
  uint32_t Run(std::vector<std::string>* collect) {
    pid_ = 0;
    exitCode_ = 0;
    timedOut_ = false;
    aborted_ = false;
    resolved_.clear();

    uint32_t code = kErrorSuccess;
    resolved_ = ResolveExecutable(executable_, code);
    if (resolved_.empty()) StartFailed("", code);
    std::string folder = CheckStartingDir();

    TFd input =
        inputFile_.empty() ? OpenReadOnly("/dev/null", "input") : OpenReadOnly(NativePath(inputFile_), "input file");
    // Both pipes stay empty when nobody waits, and err also stays empty when standard error is
    // merged.
    TPipe out;
    TPipe err;
    TFd devNull;
    if (waitForExit_) {
      out = MakePipe();
      if (!mergeStdErr_) err = MakePipe();
    } else {
      devNull = TFd(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    }
    int outFd = waitForExit_ ? out.Write.Get() : devNull.Get();
    // When merged, standard error shares the write end of standard output, so the lines of both
    // keep the order in which they were written to the pipe.
    int errFd = !waitForExit_ ? devNull.Get() : mergeStdErr_ ? out.Write.Get() : err.Write.Get();

    // The child performs the file actions in the order they are added. The three dup2 copies must
    // come before everything from descriptor 3 up is closed, as the originals are among those.
    TSpawnSetup setup;
    ::posix_spawn_file_actions_adddup2(&setup.actions_, input.Get(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&setup.actions_, outFd, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&setup.actions_, errFd, STDERR_FILENO);
    ::posix_spawn_file_actions_addclosefrom_np(&setup.actions_, 3);
    if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&setup.actions_, folder.c_str());
    // The child starts with no signal blocked and with default handling, since a blocked or
    // ignored signal would otherwise stay so in the new program. Process group 0 makes the child
    // lead a group whose id is its own pid, which the kill calls on -pid_ rely on.
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    ::posix_spawnattr_setflags(&setup.attr_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ::posix_spawnattr_setpgroup(&setup.attr_, 0);
    ::posix_spawnattr_setsigmask(&setup.attr_, &noSignals);
    ::posix_spawnattr_setsigdefault(&setup.attr_, &allSignals);

    // A managed assembly starts as "<runtime> <assembly> <arguments>"; the
    // resolved program stays the assembly, as callers and logs name it.
    std::string program = resolved_;
    std::vector<std::string> argvTexts = GetArguments();
    if (IsManagedAssembly(resolved_)) {
      const std::string runtime = ManagedRuntime();
      uint32_t runtimeCode = kErrorSuccess;
      program = ResolveExecutable(runtime, runtimeCode);
      if (program.empty()) StartFailed("the runtime of managed programs \"" + runtime + "\": ", runtimeCode);
      argvTexts.insert(argvTexts.begin(), resolved_);
    }
    // Goes in front last and becomes argv[0]. For the assembly /a/t.exe with argument x the list
    // is the runtime's path, "/a/t.exe", "x".
    argvTexts.insert(argvTexts.begin(), program);
    // The pointer lists are built only once the texts are final, as a later insert would leave
    // them pointing at moved strings.
    std::vector<char*> argv = PointerList(argvTexts);
    std::vector<std::string> envTexts = BuildEnvironment(environment_);
    std::vector<char*> envp = PointerList(envTexts);

    if (waitForExit_) TChildGuard::Start();
    // What the process has logged so far goes out first, so a log read
    // while the program runs is up to date.
    std::fflush(nullptr);
    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, program.c_str(), &setup.actions_, &setup.attr_, argv.data(), envp.data());
    // posix_spawn returns the error number itself, so rc is used and not errno.
    if (rc != 0) StartFailed("", WinErrorFromErrno(rc));
    // Set before the readers start, so a callback can already ask for the process id.
    pid_ = pid;
    // The child has its own copies. Were the write ends kept open here, the readers would not see
    // end of file when the program closes its output.
    input.Close();
    out.Write.Close();
    err.Write.Close();
    devNull.Close();

    if (!waitForExit_) {
      // Nobody waits for it, so reap it in the background: no zombie stays.
      std::thread([pid] {
        // The thread captures the pid by value and nothing of this object, which may be gone
        // before the program ends.
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
      exitCode_ = kExitCodeStillActive;
      return exitCode_;
    }

    // The program's group ends with this process, also when it is killed.
    TChildGuard::Watch(pid);
    TChildWatch watch(pid);
    // Tells the readers that the program has ended. It must stay open until they are joined.
    TFd stop(::eventfd(0, EFD_CLOEXEC));
    std::vector<std::thread> readers;
    try {
      if (!stop.Valid()) throw std::system_error(errno, std::generic_category(), "eventfd");
      // The thread takes over the read end, but uses this, stop and collect by reference or
      // pointer. That is why both the error path and the normal path join it.
      readers.emplace_back(&TProcessImpl::ReadStream, this, std::move(out.Read), stop.Get(), false, collect);
      if (err.Read.Valid()) {
        readers.emplace_back(&TProcessImpl::ReadStream, this, std::move(err.Read), stop.Get(), true, collect);
      }
    } catch (...) {
      // Reached when the event or a thread could not be created. The child is ended and reaped
      // first, then a reader that did start is woken and joined, because destroying a joinable
      // thread would end this process.
      TerminateGroup(watch);
      TChildGuard::Forget(pid);
      watch.Reap();
      if (stop.Valid()) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(stop.Get(), &one, sizeof one);
      }
      for (std::thread& reader : readers) reader.join();
      throw;
    }

    bool terminated = WaitForEnd(watch);
    // Forgotten before reaping, while the pid still surely belongs to this child.
    TChildGuard::Forget(pid);
    int status = watch.Reap();
    uint64_t one = 1;
    // Signalled only after the program's end, so everything it wrote is already in the pipes and
    // the draining readers still deliver it.
    [[maybe_unused]] ssize_t ignored = ::write(stop.Get(), &one, sizeof one);
    // After the joins no other thread touches the collected lines or callbackError_, so the error
    // can be read below without a lock.
    for (std::thread& reader : readers) reader.join();
    exitCode_ = terminated ? kExitCodeTerminated : ExitCodeFromStatus(status);
    // The exit code is stored first and stays available through GetExitCode after the exception.
    // The exchange empties the field, so a later run does not raise the same error again.
    if (callbackError_) std::rethrow_exception(std::exchange(callbackError_, nullptr));
    return exitCode_;
  }

  // The body of a reader thread. Binding isStdErr into the sink lets one reader class serve both
  // streams.
  void ReadStream(TFd fd, int stopFd, bool isStdErr, std::vector<std::string>* collect) {
    TLineReader reader(std::move(fd), stopFd, [this, isStdErr, collect](std::string&& line) {
      DeliverLine(isStdErr, std::move(line), collect);
    });
    reader.Run();
  }

  std::string executable_;
  std::string parameters_;
  // When present, it takes precedence over parameters_.
  std::optional<std::vector<std::string>> arguments_;
  std::string startingDir_;
  std::map<std::string, std::string> environment_;
  std::string inputFile_;
  bool mergeStdErr_ = false;
  uint32_t codePage_ = kCodePageUtf8;
  TOutputDecoder decoder_;
  bool waitForExit_ = true;
  uint32_t timeoutMs_ = 0;
  bool timeoutEnabled_ = false;
  TEvent* abortEvent_ = nullptr;
  IStdIOCallback* callback_ = nullptr;

  pid_t pid_ = 0;
  uint32_t exitCode_ = 0;
  bool timedOut_ = false;
  bool aborted_ = false;
  std::string resolved_;

  // Written by the reader threads under collectMutex_.
  std::exception_ptr callbackError_;
  std::mutex collectMutex_;
  std::mutex syncMutex_;
};

}  // namespace

std::unique_ptr<IProcess> TProcess::NewProcess() { return std::make_unique<TProcessImpl>(); }

// Tries the name as given, then without ".exe". If both fail, a "not executable" from either try
// wins over "not found".
std::string ResolveExecutable(std::string_view executable, uint32_t& code) {
  std::string name = NativePath(executable);
  if (name.empty()) {
    code = kErrorFileNotFound;
    return {};
  }
  std::string path = ResolveName(name, code);
  if (!path.empty()) return path;
  // The length test keeps the index valid, and the "/" test rejects names such as "dir/.exe", of
  // which only the folder "dir/" would be left.
  if (name.size() > 4 && EndsText(".exe", name) && name[name.size() - 5] != '/') {
    uint32_t strippedCode = kErrorSuccess;
    path = ResolveName(name.substr(0, name.size() - 4), strippedCode);
    if (!path.empty()) {
      code = kErrorSuccess;
      return path;
    }
    if (strippedCode == kErrorAccessDenied) code = kErrorAccessDenied;
  }
  return {};
}

// No time-out is enabled, so only stopEvent can cut the run short. That shows as 999, which cannot
// be confused with a program's own exit status of at most 255.
uint32_t RunProcess(std::string_view executable, std::string_view parameters, std::string_view startDir,
                    std::vector<std::string>& outputLines, TEvent* stopEvent) {
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(executable);
  process->SetParameters(parameters);
  process->SetStartingDir(startDir);
  process->SetMergeStdErr(true);
  process->SetAbortEvent(stopEvent);
  return process->ExecuteAndCapture(outputLines);
}

}  // namespace lw
