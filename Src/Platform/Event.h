// A manual-reset event: set once, it stays set until reset. The host's stop
// event is one; waits that a stop request must end early wait on it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lw {

class TEvent {
 public:
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      set_.store(true);
    }
    cv_.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_.store(false);
  }
  // Without the lock: loops ask this once per step, and it is only read.
  bool IsSet() const { return set_.load(); }
  // True when the event was set within the time.
  bool WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return set_.load(); });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  std::atomic<bool> set_{false};  // written under the lock, so waiters miss no change
};

}  // namespace lw
