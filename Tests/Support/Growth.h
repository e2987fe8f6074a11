// How the time of a piece of work grows with its input, measured within
// one test run: a reader that is linear takes about four times as long for
// four times the input, one that is quadratic sixteen times.
#pragma once

#include <algorithm>
#include <chrono>

namespace lwtest {

// The seconds of the fastest of five runs of work, so that a run slowed by
// the machine's other load does not count.
template <class Work>
double FastestSeconds(Work work) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// The bound a linear reader keeps for four times the input: well above the
// four times it takes, well below the sixteen times of a quadratic one.
inline constexpr double kLinearBoundForFourTimes = 8.0;

}  // namespace lwtest
