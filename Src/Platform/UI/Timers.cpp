/*
 * Keeps timers registered with a clock by raw pointer and runs their handlers once the clock
 * reaches their due time. A timer joins and leaves a clock's list in SetClock, and whichever of
 * the two is destroyed first clears the link the other holds. Polling and advancing a test clock
 * both go through FireNext, one occurrence at a time.
 */
#include "Platform/UI/Timers.h"

#include "Platform/UI/Forms.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace lw {

TTimerClock::~TTimerClock() {
  for (TTimer* timer : timers_) {
    timer->clock_ = nullptr;
  }
}

// Scans the list afresh on each call, since a handler may add, remove or restart timers. Of equal
// due times the one registered first wins.
bool TTimerClock::FireNext(int64_t until) {
  TTimer* next = nullptr;
  for (TTimer* timer : timers_) {
    if (timer->Running() && timer->due_ <= until && (next == nullptr || timer->due_ < next->due_)) {
      next = timer;
    }
  }
  if (next == nullptr) {
    return false;
  }
  ReachTime(next->due_);
  // Counted from the old due time, so late polling loses no occurrence: due at 1000 with interval
  // 1000, polled at 3500, it fires for 1000, 2000 and 3000.
  next->due_ += next->interval_;
  // A copy: the handler may replace itself or destroy the timer.
  TNotifyEvent handler = next->on_timer_;
  handler();
  return true;
}

void TTimerClock::FireDueTimers() {
  while (FireNext(NowMs())) {
  }
}

int64_t TSystemTimerClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TTestClock::Advance(int64_t ms) {
  if (ms < 0) {
    throw EUIError("A test clock cannot go back in time (" + std::to_string(ms) + " ms)");
  }
  int64_t until = now_ + ms;
  while (FireNext(until)) {
  }
  now_ = until;
}

// Time stands at each occurrence while its handler runs.
void TTestClock::ReachTime(int64_t due) { now_ = std::max(now_, due); }

TTimer::TTimer() { SetClock(&Application().Clock()); }

TTimer::~TTimer() { SetClock(nullptr); }

void TTimer::SetClock(TTimerClock* clock) {
  if (clock_ != nullptr) {
    auto& timers = clock_->timers_;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  }
  clock_ = clock;
  if (clock_ != nullptr) {
    clock_->timers_.push_back(this);
  }
  Restart();
}

void TTimer::Restart() {
  if (clock_ != nullptr) {
    due_ = clock_->NowMs() + interval_;
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    Restart();
  }
}

void TTimer::SetInterval(int64_t ms) {
  if (ms != interval_) {
    interval_ = ms;
    Restart();
  }
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  on_timer_ = std::move(handler);
  Restart();
}

}  // namespace lw
