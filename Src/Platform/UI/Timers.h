// Timers on an injectable clock. A timer runs while it is enabled, has an
// interval above zero and an OnTimer handler; it is due an interval after
// it was (re)started and then every interval. Nothing fires by itself: the
// front end calls FireDueTimers from its loop, a test advances a TTestClock.
#pragma once

#include "Platform/UI/Controls.h"

#include <cstdint>
#include <vector>

namespace lw {

class TTimer;

class TTimerClock {
 public:
  TTimerClock() = default;
  virtual ~TTimerClock();
  TTimerClock(const TTimerClock&) = delete;
  TTimerClock& operator=(const TTimerClock&) = delete;

  virtual int64_t NowMs() const = 0;
  // Fires the timers that are due now, earliest first.
  void FireDueTimers();

 protected:
  // Fires the earliest timer due at or before the time; false when none is.
  bool FireNext(int64_t until);
  // Called with the due time of a timer about to fire.
  virtual void ReachTime(int64_t) {}

 private:
  friend class TTimer;
  std::vector<TTimer*> timers_;
};

// The steady clock of the machine.
class TSystemTimerClock : public TTimerClock {
 public:
  int64_t NowMs() const override;
};

// A clock that stands still until the test advances it.
class TTestClock : public TTimerClock {
 public:
  int64_t NowMs() const override { return now_; }
  // Moves time forward, firing every timer occurrence on the way in time
  // order (a timer due three times fires three times).
  void Advance(int64_t ms);

 protected:
  void ReachTime(int64_t due) override;

 private:
  int64_t now_ = 0;
};

class TTimer : public TComponent {
 public:
  // On the application's clock at the time of creation.
  TTimer();
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int64_t Interval() const { return interval_; }
  void SetInterval(int64_t ms);
  void SetOnTimer(TNotifyEvent handler);
  void SetClock(TTimerClock* clock);
  bool Running() const { return enabled_ && interval_ > 0 && static_cast<bool>(on_timer_) && clock_ != nullptr; }

 private:
  friend class TTimerClock;
  void Restart();
  bool enabled_ = true;
  int64_t interval_ = 1000;
  int64_t due_ = 0;
  TNotifyEvent on_timer_;
  TTimerClock* clock_ = nullptr;
};

}  // namespace lw
