// The results of one unit-test run, as the unit-test actions hand them to
// the host: one record per test, the run's counts and total time, written
// as XML for the "Test_Results" metric and reported to the build log as one
// entry, so a user or CI sees the results without opening another file.
#pragma once

#include "Platform/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class TLWAction;

// One test case. A test that was not executed keeps empty texts, a zero
// duration and no times.
struct TLWUnitTestResult {
  bool success = false;
  bool executed = false;
  std::string name;
  std::string message;     // failure message
  std::string stackTrace;  // failure stack trace
  int64_t durationMS = 0;
  TDateTime startTime = 0;
  TDateTime endTime = 0;
};

using TLWArrayOfNUnitTestResult = std::vector<TLWUnitTestResult>;

// What the results add up to: an executed test counts as passed or failed
// and adds its duration; any other counts as not run.
struct TLWUnitTestCounts {
  int passed = 0;
  int failed = 0;
  int notRun = 0;
  int64_t timeMS = 0;
};
TLWUnitTestCounts CountUnitTestResults(const TLWArrayOfNUnitTestResult& results);

class TLWUnitTestRun {
 public:
  explicit TLWUnitTestRun(TLWArrayOfNUnitTestResult results) : results_(std::move(results)) {}

  const TLWArrayOfNUnitTestResult& Results() const { return results_; }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // The counts are the action's: "run" is what the action calls run (passed
  // and failed, or every test of the report).
  void SetCounts(int passed, int failed, int notRun, int run) {
    passed_ = passed;
    failed_ = failed;
    notRun_ = notRun;
    run_ = run;
  }
  void SetTotalTime(double milliseconds) { totalTimeMS_ = milliseconds; }

  int Passed() const { return passed_; }
  int Failed() const { return failed_; }
  int NotRun() const { return notRun_; }
  int Run() const { return run_; }
  double TotalTimeMS() const { return totalTimeMS_; }
  // The total time to the nearest millisecond.
  int64_t TotalTimeRoundedMS() const;

  // <unit-test-run name= run= passed= failed= not-run= time-ms=> with one
  // <test name= executed= success= time-ms= start= end=> per result, in
  // order, holding <message> and <stack-trace> for a failed one.
  // Characters XML cannot hold (control characters, broken UTF-8) are
  // written as U+FFFD.
  std::string AsXmlString() const;

 private:
  TLWArrayOfNUnitTestResult results_;
  std::string name_;
  int passed_ = 0, failed_ = 0, notRun_ = 0, run_ = 0;
  double totalTimeMS_ = 0;
};

// Sends the run as a unit-test action reports it, under the category
// "Unit_Tests": the metrics "Test_Results" (AsXmlString), "Test_Run_Name",
// "Tests_Successful", "Tests_Failed", "Tests_Not_Run" and "Tests_Run_Time",
// then the run itself as one entry of the build log.
void SendUnitTestRun(TLWAction& action, const TLWUnitTestRun& run);

}  // namespace lw
