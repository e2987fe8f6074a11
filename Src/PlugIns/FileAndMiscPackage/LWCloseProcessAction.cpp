/*
 * Asks a process to end by sending it SIGTERM and, if a timeout is set, waits for it and kills it
 * when it stays. Execute expands the ID text, ParseProcessID turns it into a number or
 * kInvalidProcessID, and a pidfd then holds the process for the signals and the polling. Working
 * through the descriptor keeps every signal on the process first opened, even if its ID is reused
 * meanwhile.
 */
#include "PlugIns/FileAndMiscPackage/LWCloseProcessAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/StrUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <poll.h>

namespace lw {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// True when /proc shows the process as a zombie: it has ended and waits for
// its parent, so there is nothing left to close.
bool IsZombie(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  // The process name stands in parentheses and may itself contain spaces or parentheses, so the
  // last one is sought. In "1234 (my (app)) Z" it is at index 14 and the state letter at 16.
  size_t paren = text.rfind(')');
  return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] == 'Z';
}

// A running process held by a pidfd.
class TProcessHandle {
 public:
  TProcessHandle() = default;
  ~TProcessHandle() { Close(); }
  // A copy would close the same descriptor twice.
  TProcessHandle(const TProcessHandle&) = delete;
  TProcessHandle& operator=(const TProcessHandle&) = delete;

  // False with errno set when there is no such process.
  bool Open(int pid) {
    fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    return fd_ >= 0;
  }
  // False with errno set when the signal could not be sent.
  bool Signal(int signal) { return syscall(SYS_pidfd_send_signal, fd_, signal, nullptr, 0) == 0; }
  // True once the process has ended (or can no longer be watched).
  bool Ended() {
    // A pidfd becomes readable when its process ends. The zero timeout makes this a check that
    // returns at once.
    pollfd p{fd_, POLLIN, 0};
    int n = poll(&p, 1, 0);
    return n != 0;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    // Lets the destructor run after an explicit Close without closing the number again.
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace

const TClassInfo& TLWCloseProcessAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TLWCloseProcessAction>("TLWCloseProcessAction", "action.process.close", &TLWAction::ClassInfo(),
                                         [](TClassBuilder<TLWCloseProcessAction>& c) {
                                           using T = TLWCloseProcessAction;
                                           c.String("ProcessID", &T::GetProcessID, &T::SetProcessID);
                                           // A read-only number derived from ProcessID, so it is
                                           // neither stored nor shown.
                                           TPropInfo& parsed = c.Cardinal("ProcessIDInt", &T::GetProcessIDInt, nullptr);
                                           parsed.stored = false;
                                           parsed.hidden = true;
                                           c.Boolean("Timeout", &T::GetTimeout, &T::SetTimeout, false);
                                           c.Integer("TimeoutLimit", &T::GetTimeoutLimit, &T::SetTimeoutLimit, 3);
                                           c.Boolean("SendWMClose", &T::GetSendWMClose, &T::SetSendWMClose, false);
                                         });
  return info;
}

void TLWCloseProcessAction::ParseProcessID(const std::string& text) {
  int64_t id;
  // Set first, so every rejected text leaves the invalid mark and not an earlier ID. "1234" gives
  // 1234; "abc", "-5" and "3000000000", which is above INT_MAX, stay invalid.
  processIDInt_ = kInvalidProcessID;
  if (!TryStrToInt64(text, id)) return;
  // 0 and negative numbers would signal process groups, and the host itself
  // is not to be closed by its own build.
  if (id <= 0 || id > INT_MAX || id == kInvalidProcessID || id == getpid()) return;
  processIDInt_ = static_cast<uint32_t>(id);
}

bool TLWCloseProcessAction::Execute() {
  std::string text;
  if (!TryExpandExpression("ProcessID", processID_, text, true)) return false;
  // Parsed again on each run, because the expanded text may differ from the last one.
  ParseProcessID(text);
  if (processIDInt_ == kInvalidProcessID) {
    SendMessage("Invalid Process ID : " + text, stError);
    return false;
  }
  const int pid = static_cast<int>(processIDInt_);
  SendMessage("Closing Process with ID " + std::to_string(pid), stInfo);

  TProcessHandle process;
  const bool opened = process.Open(pid);
  // Saved at once, before later calls can change errno.
  const int openError = opened ? 0 : errno;
  // A zombie can still be opened, so it needs its own test. It leaves openError at 0 and gets only
  // the second message, as does ESRCH, meaning no such process.
  if (!opened || IsZombie(pid)) {
    if (openError != 0 && openError != ESRCH)
      SendMessage("Unable to open process " + std::to_string(pid) + " : " + ErrnoText(openError), stError);
    SendMessage("A window handle for the desired process ID could not be found.", stError);
    return false;
  }

  // Selects the wording only; SIGTERM is sent in both cases.
  const char* message = sendWMClose_ ? "WM_CLOSE" : "WM_QUIT";
  SendMessage(std::string("Sending main window a ") + message + " message", stInfo);
  if (!process.Signal(SIGTERM)) {
    SendMessage("Unable to send the " + std::string(message) + " message to process " + std::to_string(pid) + " : " +
                    ErrnoText(errno),
                stError);
    return false;
  }

  // Without a timeout, success means that the signal was sent, not that the process has ended.
  if (timeout_) {
    // Ten polls per second of the limit plus one: a limit of 3 gives 31 polls, 100 ms apart. Zero
    // or a negative limit still gives one.
    const int polls = std::max(0, timeoutLimit_) * 10 + 1;
    bool ended = false;
    for (int i = 0; i < polls && !ended; ++i) {
      ended = process.Ended();
      // A false from Sleep ends the wait without killing the process; the destructor closes the
      // descriptor.
      if (!ended && !Sleep(100)) {
        SendMessage("Stopped while waiting for process " + std::to_string(pid) + " to close", stError);
        return false;
      }
    }
    // The loop ends with a pause, so the process is checked once more before it is killed.
    if (!ended && !process.Ended()) {
      SendMessage("Timed out waiting for process to close. Terminating process.", stInfo);
      // ESRCH means the process ended just before the kill, which counts as success.
      if (!process.Signal(SIGKILL) && errno != ESRCH) {
        SendMessage("Unable to terminate process " + std::to_string(pid) + " : " + ErrnoText(errno), stError);
        return false;
      }
    }
  }
  process.Close();
  SendMessage("Success", stSuccess);
  return true;
}

// Shows the parsed number, not the ID text, so a rejected text appears as the value of
// kInvalidProcessID.
std::string TLWCloseProcessAction::GetFormattedDescription() {
  return std::string(sendWMClose_ ? "Close Process [ PID:" : "Quit Process [ PID:") + std::to_string(processIDInt_) +
         " ]";
}

void TLWCloseProcessAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[Close Process]", "ProcessID=Process ID", "Timeout=Timeout", "TimeoutLimit=Timeout Limit",
                             "SendWMClose=Send Close"});
}

void TLWCloseProcessAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(lines.end(), {"ProcessID=The Windows Process ID of the process to send the close process message to",
                             "Timeout=Set to true to close the process if it doesn't quit in a resonable time",
                             "TimeoutLimit=The time to wait before closing the process",
                             "SendWMClose=Set this to send a WM_Close message, otherwise a WM_Quit will be sent"});
}

void TLWCloseProcessAction::GetHiddenProperties(TStringVector& names) {
  TLWAction::GetHiddenProperties(names);
  names.push_back("ProcessIDInt");
}

}  // namespace lw
