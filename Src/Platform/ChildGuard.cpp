#include "Platform/ChildGuard.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "Platform/Process.h"

namespace lw {
namespace {

// Messages to the guard: a positive value registers a group, a negative
// one takes it off.
using Message = int32_t;

constexpr size_t kMaxGroups = 4096;

// The guard's table lives outside the heap: the forked guard of a
// multi-threaded process may only make system calls.
pid_t guardedGroups[kMaxGroups];

void SleepMs(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

bool AnyAlive(size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (guardedGroups[i] > 0 && ::kill(-guardedGroups[i], 0) == 0) return true;
  return false;
}

// The guard process: collects the registered groups until the socket
// closes, then ends them.
[[noreturn]] void GuardMain(int socket) {
  // Out of the parent's group and deaf to the terminal's signals, so that
  // only the parent's end matters; nothing of the parent's stays open.
  ::setpgid(0, 0);
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) ::signal(sig, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (socket > 0) ::close_range(0, static_cast<unsigned>(socket) - 1, 0);
  ::close_range(static_cast<unsigned>(socket) + 1, ~0U, 0);

  size_t count = 0;
  while (true) {
    Message m = 0;
    ssize_t n = ::recv(socket, &m, sizeof m, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof m)) break;
    if (m > 0) {
      size_t free = count;
      for (size_t i = 0; i < count; ++i)
        if (guardedGroups[i] == 0) free = i;
      if (free < kMaxGroups) {
        guardedGroups[free] = m;
        if (free == count) ++count;
      }
    } else {
      for (size_t i = 0; i < count; ++i)
        if (guardedGroups[i] == -m) guardedGroups[i] = 0;
    }
  }
  for (size_t i = 0; i < count; ++i)
    if (guardedGroups[i] > 0) ::kill(-guardedGroups[i], SIGTERM);
  constexpr long kSliceMs = 20;
  for (long waited = 0; waited < static_cast<long>(TProcess::kTerminateGraceMs) && AnyAlive(count); waited += kSliceMs)
    SleepMs(kSliceMs);
  for (size_t i = 0; i < count; ++i)
    if (guardedGroups[i] > 0) ::kill(-guardedGroups[i], SIGKILL);
  ::_exit(0);
}

class TGuardLink {
 public:
  static TGuardLink& Instance() {
    static TGuardLink link;
    return link;
  }

  void EnsureStarted() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_) Start();
  }

  void Send(Message m) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_) Start();
    if (socket_ < 0) return;
    while (::send(socket_, &m, sizeof m, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
  }

 private:
  void Start() {
    started_ = true;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) return;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      GuardMain(fds[1]);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return;
    }
    socket_ = fds[0];
    // The guard is not waited for: it ends after this process does.
  }

  std::mutex mutex_;
  bool started_ = false;
  int socket_ = -1;
};

}  // namespace

void TChildGuard::Start() { TGuardLink::Instance().EnsureStarted(); }

void TChildGuard::Watch(pid_t group) {
  if (group > 0) TGuardLink::Instance().Send(static_cast<Message>(group));
}

void TChildGuard::Forget(pid_t group) {
  if (group > 0) TGuardLink::Instance().Send(-static_cast<Message>(group));
}

}  // namespace lw
