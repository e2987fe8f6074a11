// Ties the process groups of started programs to the life of this process.
//
// A program runs in a process group of its own, which a stop or a time-out
// ends as a whole. When this process dies without that chance (kill -9, a
// crash), a guard process ends the groups still registered: it is forked on
// the first registration, holds one end of a socket pair whose other end
// only this process holds, and when that end closes it sends SIGTERM to
// every registered group and SIGKILL after a grace period.
#pragma once

#include <sys/types.h>

namespace lw {

class TChildGuard {
 public:
  // Registers a running group (by its leader's pid, which is its id) and
  // takes it off again once its leader is ended, before the leader is
  // reaped, so the guard never signals a reused id. Both are thread-safe;
  // when the guard cannot be started, programs run unguarded as before.
  // Starts the guard ahead of the first program, so that registering one
  // right after its start is quick.
  static void Start();
  static void Watch(pid_t group);
  static void Forget(pid_t group);
};

}  // namespace lw
