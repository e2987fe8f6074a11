// How the cost of a piece of work grows with its input, measured within
// one test run: a reader that is linear does about four times the work for
// four times the input, one that is quadratic sixteen times.
#pragma once

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace lwtest {

// Counts the instructions this thread runs in user space. The count does
// not depend on what else the machine runs, so a growth measured with it
// holds on a loaded machine; where the kernel refuses the counter (a
// container without perf events) Count() gives nothing.
class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr attr{};
    attr.size = sizeof(attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  bool Available() const { return fd_ >= 0; }

  template <class Work>
  std::optional<uint64_t> Count(Work& work) {
    if (fd_ < 0) return std::nullopt;
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    work();
    ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    uint64_t count = 0;
    if (read(fd_, &count, sizeof(count)) != static_cast<ssize_t>(sizeof(count)) || count == 0) return std::nullopt;
    return count;
  }

 private:
  int fd_ = -1;
};

// The processor time this thread has used: unlike the clock on the wall it
// does not run on while the thread waits for a processor the machine's
// other work holds.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// How many times as much work the larger input takes as the smaller: each
// is run nine times, the two in turn so that both meet the machine in the
// same state, and the cheapest run of each counts. The cost is the
// instructions run where the kernel counts them (independent of the
// machine's other load), else the thread's processor time.
template <class SmallWork, class LargeWork>
double GrowthRatio(SmallWork small, LargeWork large) {
  InstructionCounter counter;
  const bool countInstructions = counter.Available() && counter.Count(small).has_value();
  auto cost = [&](auto& work) -> double {
    if (countInstructions) {
      const std::optional<uint64_t> instructions = counter.Count(work);
      return instructions ? static_cast<double>(*instructions) : 1e300;  // a failed read counts as no run
    }
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
  };
  double bestSmall = 1e300, bestLarge = 1e300;
  for (int run = 0; run < 9; ++run) {
    bestSmall = std::min(bestSmall, cost(small));
    bestLarge = std::min(bestLarge, cost(large));
  }
  return bestLarge / bestSmall;
}

// The bound a linear reader keeps for four times the input: well above the
// four times it takes, well below the sixteen times of a quadratic one.
inline constexpr double kLinearBoundForFourTimes = 8.0;

}  // namespace lwtest
