// DUnit and DUnitX end to end: lwrun runs the recording tool stand-in as the
// test program, whose plan writes the report to the path it is given.

#include "PlugIns/DelphiPackage/LWDUnitActions.h"
#include "Platform/Xml.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::JsonLinesWith;
using lwtest::Properties;
using lwtest::TempDir;
using lwtest::ToolStandIn;

// One passed (0.25 s), one failed (1.5 s) and one test that did not run.
const char* const kReport = R"(<?xml version="1.0" encoding="UTF-8"?>
<test-results total="3">
  <test-suite name="Suite"><results>
    <test-case name="Suite.TestOne" executed="True" success="True" time="0.25"/>
    <test-case name="Suite.TestTwo" executed="true" success="FALSE" time="1.500">
      <failure><message> expected 1 but was 2 </message><stack-trace> at TestTwo </stack-trace></failure>
    </test-case>
    <test-case name="Suite.TestThree" executed="False"/>
  </results></test-suite>
</test-results>
)";

class DUnitLwrunTest : public ::testing::Test {
 protected:
  // Builds a test action that already has its program and report path. The properties are taken by
  // value, so the two entries can be put in front without changing the caller's list.
  std::string Test(const std::string& id, Properties properties) {
    properties.insert(properties.begin(), {"TestExecutable", program_.Path()});
    properties.insert(properties.begin() + 1, {"XMLReportFile", report_});
    return lwtest::Action(id, properties);
  }
  // The three variables are declared in every project, so an action can store into them by name.
  // The environment sets QUAYTRAIL_CI to false by default, so the outcome does not depend on
  // whether the tests themselves run under that server.
  lwtest::LwrunResult Run(const std::string& actions, const std::vector<std::string>& env = {"QUAYTRAIL_CI=false"}) {
    return lwtest::RunProject(dir_,
                              "<Project><Variables>" + lwtest::Var("PASSED") + lwtest::Var("FAILED") +
                                  lwtest::Var("TIME") + "</Variables><Actions>" + actions + "</Actions></Project>",
                              dir_ / "home", {"--log-json", dir_ / "log.json"}, env);
  }
  size_t LogLines(const std::vector<std::string>& fragments) {
    return JsonLinesWith(lwtest::ReadFile(dir_ / "log.json"), fragments).size();
  }
  std::string Log() { return lwtest::ReadFile(dir_ / "log.json"); }

  // Declared before program_ and report_, whose initializers build their paths from it.
  TempDir dir_;
  ToolStandIn program_{dir_ / "bin", "Tests.exe"};
  std::string report_ = dir_ / "out/report.xml";
};

TEST_F(DUnitLwrunTest, DUnitReadsTheReportIntoCountersVariablesMetricsAndTheResultsEntry) {
  // Writing a file there puts the out folder in place before the program is asked to create its
  // report in it.
  dir_.Write("out/.keep", "");
  // "{arg:1}" stands for the program's first argument, so the report lands at the path the action
  // passed and not at one the test assumed.
  program_.CreateFile("{arg:1}", kReport);
  // The report holds a failed test, so FailIfTestFailures has to be off for the run to end with 0.
  // The second action prints the variables and must come after the one that fills them.
  auto r = Run(Test("action.dunit.execute", {{"FailIfTestFailures", "False"},
                                             {"PassedVariableName", "PASSED"},
                                             {"FailedVariableName", "FAILED"},
                                             {"TestTimeVariable", "TIME"}}) +
               lwtest::Action("action.variables.logvalues", {{"LogAllVariables", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(program_.LastCall().args, (std::vector<std::string>{report_}));
  // The run time is in milliseconds: 0.25 s and 1.5 s give 250 + 1500 = 1750. The test that did
  // not run has no time and adds nothing.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"Tests_Successful", "1"}, {"Tests_Failed", "1"}, {"Tests_Not_Run", "1"}, {"Tests_Run_Time", "1750"}})
    EXPECT_NE(r.out.find("[metric] Unit_Tests." + name + " = " + value + "\n"), std::string::npos) << name << r.out;
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Test_Run_Name = DUnit [ Tests.exe ]\n"), std::string::npos) << r.out;
  // "run" counts executed tests only, one passed and one failed, so it is 2 although the report
  // lists three.
  EXPECT_EQ(LogLines({"\"type\":\"unittests\"", "\"run\":2", "\"passed\":1", "\"failed\":1", "\"notRun\":1",
                      "expected 1 but was 2"}),
            1u)
      << Log();
  EXPECT_NE(r.out.find("[info] PASSED = 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[info] FAILED = 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[info] TIME = 1750\n"), std::string::npos) << r.out;
}

TEST_F(DUnitLwrunTest, ATotalTimePast32BitsReachesTheVariableAndTheMetricWhole) {
  dir_.Write("out/.keep", "");
  // One test of 3,000,000 s: 3,000,000,000 ms, more than a 32-bit integer holds.
  program_.CreateFile("{arg:1}",
                      "<test-results><test-case name=\"Long\" executed=\"True\" success=\"True\" "
                      "time=\"3000000\"/></test-results>");
  auto r = Run(Test("action.dunit.execute", {{"TestTimeVariable", "TIME"}}) +
               lwtest::Action("action.variables.logvalues", {{"LogAllVariables", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // A signed 32-bit total ends at 2,147,483,647 and would wrap to -1,294,967,296 here. The metric,
  // the variable and the log entry are checked one by one, because each is a separate output that
  // could narrow the value.
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Tests_Run_Time = 3000000000\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[info] TIME = 3000000000\n"), std::string::npos) << r.out;
  EXPECT_EQ(LogLines({"\"type\":\"unittests\"", "\"timeMS\":3000000000"}), 1u) << Log();
}

TEST_F(DUnitLwrunTest, AFailedTestFailsTheActionAfterTheCountsAreStored) {
  dir_.Write("out/.keep", "");
  program_.CreateFile("{arg:1}", kReport);
  // FailIfTestFailures is not given, and the action fails all the same, so failing is the default.
  auto r = Run(Test("action.dunit.execute", {{"PassedVariableName", "PASSED"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Fail if Failures is set and 1 tests failed"}), 1u) << Log();
  // The metric is in the output of a failed run, so the counts are published before the action
  // gives up.
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Tests_Failed = 1\n"), std::string::npos) << r.out;
}

TEST_F(DUnitLwrunTest, ExitCodeOneFailsDUnitUnreadButDUnitXReadsItsReport) {
  dir_.Write("out/.keep", "");
  // The plan does both, writing a good report and ending with 1, so the difference between the two
  // actions lies in how they treat the exit code.
  program_.CreateFile("{arg:1}", kReport).ExitCode(1);
  auto r = Run(Test("action.dunit.execute", {}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Test executable returned non Zero [1]"}), 1u) << Log();
  // No metric at all shows that DUnit stopped at the exit code and did not evaluate the report,
  // although the file was there.
  EXPECT_EQ(r.out.find("[metric]"), std::string::npos) << r.out;

  // DUnitX passes the report path inside a switch, so the plan takes it from the value after
  // "--xml:" instead of the first argument.
  program_.ResetPlan().CreateFile("{value:--xml:}", kReport).ExitCode(1);
  r = Run(Test("action.dunitx.execute", {{"FailIfTestFailures", "False"}}));
  // For DUnitX exit code 1 does not stop the action: the report is read, and with
  // FailIfTestFailures off the run succeeds. Exit code 2, tried below, is an error.
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(program_.LastCall().args, (std::vector<std::string>{"--xml:" + report_}));
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Tests_Successful = 1\n"), std::string::npos) << r.out;

  program_.ResetPlan().ExitCode(2);
  r = Run(Test("action.dunitx.execute", {}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Test executable returned exit code [2]"}), 1u) << Log();
}

TEST_F(DUnitLwrunTest, AStaleReportIsDeletedSoAProgramThatWritesNoneIsReported) {
  dir_.Write("out/report.xml", kReport);
  auto r = Run(Test("action.dunit.execute", {}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Report File : [" + report_ + "] not found."}), 1u) << Log();
  EXPECT_FALSE(lwtest::PathExists(report_));
}

TEST_F(DUnitLwrunTest, MalformedReportsFailWithTheirReason) {
  dir_.Write("out/.keep", "");
  // The text breaks off inside a tag, so it is not XML and fails on loading.
  program_.CreateFile("{arg:1}", "<test-results><test-case name=\"A\"");
  auto r = Run(Test("action.dunit.execute", {}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Error loading report file : " + report_}), 1u) << Log();

  // This one loads, but "maybe" is neither true nor false in any spelling, so it fails one step
  // later, when the results are interpreted. The reason and the file name are logged as two error
  // lines.
  program_.ResetPlan().CreateFile("{arg:1}", "<r><test-case name=\"A\" executed=\"maybe\"/></r>");
  r = Run(Test("action.dunit.execute", {}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Could not interpret DUnit results: ", "maybe"}), 1u) << Log();
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "DUnit test results file: " + report_}), 1u) << Log();
}

TEST_F(DUnitLwrunTest, TheCiServiceLineOnlyUnderTheServerAndOnlyForAWrittenReport) {
  dir_.Write("out/.keep", "");
  program_.CreateFile("{arg:1}", kReport);
  // The three runs share this action; they differ in the environment and in whether the program
  // writes a report.
  const std::string action = Test("action.dunit.execute", {{"FailIfTestFailures", "False"},
                                                           {"QuaytrailRegisterResults", "True"},
                                                           {"QuaytrailVerbose", "True"},
                                                           {"XMLLoggerType", "NUnit"}});
  auto r = Run(action, {"QUAYTRAIL_CI=true"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The logger type appears in lower case in the line, "NUnit" as 'nunit'. The options the action
  // does not set are written out as 'false' and are not left away.
  EXPECT_NE(r.out.find("@@quaytrail[importUnitTestResults type='nunit' filePatterns='" + report_ +
                       "' failIfTestFails='false' failIfTestErrors='false' quiet='false' verbose='true']"),
            std::string::npos)
      << r.out;

  r = Run(action);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("@@quaytrail"), std::string::npos) << r.out;

  // The program now writes nothing. The report of the previous run was at the same path, so this
  // also relies on the old file being deleted before the start.
  program_.ResetPlan();
  r = Run(action, {"QUAYTRAIL_CI=true"});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(r.out.find("@@quaytrail"), std::string::npos) << r.out;
}

TEST_F(DUnitLwrunTest, AMissingProgramOrAnUnsetReportStartsNothing) {
  auto r = Run(
      lwtest::Action("action.dunit.execute", {{"TestExecutable", dir_ / "bin/None.exe"}, {"XMLReportFile", report_}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "File : [" + dir_ / "bin/None.exe" + "] - does not exist"}), 1u) << Log();

  // NOPE is not among the declared variables, so the report path cannot be expanded. The program
  // exists this time, which makes Ran() a real check that it was not started.
  r = Run(lwtest::Action("action.dunit.execute", {{"TestExecutable", program_.Path()}, {"XMLReportFile", "%NOPE%"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_FALSE(program_.Ran());
}

// Reports are written with "." as the decimal separator, whatever the
// machine's locale, so times are read that way.
TEST(DUnitReport, TimesAreSecondsWithAPointAndTheClockAdvancesByExecutedTests) {
  // The result is in whole milliseconds, so 0.0004 s, or 0.4 ms, becomes 0. That is a valid time,
  // unlike a decimal comma or an empty text, which give no value at all.
  EXPECT_EQ(lw::ReadDUnitSeconds("0.25"), 250);
  EXPECT_EQ(lw::ReadDUnitSeconds("1.5"), 1500);
  EXPECT_EQ(lw::ReadDUnitSeconds("0.0004"), 0);
  EXPECT_EQ(lw::ReadDUnitSeconds("0,25"), std::nullopt);
  EXPECT_EQ(lw::ReadDUnitSeconds(""), std::nullopt);

  auto document = lw::NewXMLDocument(true);
  ASSERT_TRUE(document->LoadXML(kReport));
  // A TDateTime counts days, so the .5 is noon, and a difference is multiplied by 86,400,000 to
  // get milliseconds.
  const lw::TDateTime start = 45000.5;
  const auto results = lw::ReadDUnitTestCases(*document, start);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].startTime, start);
  // Each executed test starts where the one before it ended, as the report gives durations and no
  // clock times.
  EXPECT_EQ(results[1].startTime, results[0].endTime);
  // The message and the stack trace have blanks around them in the report, and these are trimmed.
  EXPECT_EQ(results[1].message, "expected 1 but was 2");
  EXPECT_EQ(results[1].stackTrace, "at TestTwo");
  // Compared with a tolerance, because milliseconds expressed as fractions of a day are not exact
  // in floating point.
  EXPECT_NEAR((results[1].endTime - start) * 86400000.0, 1750.0, 0.01);
  // A test that did not run still gets an entry, but with no duration and a start time of 0
  // instead of a place on the clock.
  EXPECT_FALSE(results[2].executed);
  EXPECT_EQ(results[2].durationMS, 0);
  EXPECT_EQ(results[2].startTime, 0);
}

}  // namespace
