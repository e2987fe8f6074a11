// How the time of a piece of work grows with its input, measured within
// one test run: a reader that is linear takes about four times as long for
// four times the input, one that is quadratic sixteen times.
#pragma once

#include <algorithm>
#include <chrono>

namespace lwtest {

// How many times as long the larger work takes as the smaller: each is run
// nine times, the two in turn so that both meet the machine in the same
// state, and the fastest run of each counts, so that a run slowed by the
// machine's other load does not.
template <class SmallWork, class LargeWork>
double GrowthRatio(SmallWork small, LargeWork large) {
  auto seconds = [](auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double bestSmall = 1e9, bestLarge = 1e9;
  for (int run = 0; run < 9; ++run) {
    bestSmall = std::min(bestSmall, seconds(small));
    bestLarge = std::min(bestLarge, seconds(large));
  }
  return bestLarge / bestSmall;
}

// The bound a linear reader keeps for four times the input: well above the
// four times it takes, well below the sixteen times of a quadratic one.
inline constexpr double kLinearBoundForFourTimes = 8.0;

}  // namespace lwtest
