// The host's unit-test results: the run's XML and what it sends to the log,
// the CI service line and its escaping, and telling a CI build.

#include "Host/Action.h"
#include "Host/Host.h"
#include "Host/Quaytrail.h"
#include "Host/UnitTestRun.h"
#include "Platform/DateTime.h"
#include "Platform/Xml.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lw {
namespace {

// Lays the tests end to end: the failed one starts where the passed one ends, at start + 250 ms,
// and ends at start + 1750 ms. The third gets a name and nothing else, so it counts as not run
// through the default of its executed field.
TLWArrayOfNUnitTestResult ResultsWithAFailure(TDateTime start) {
  TLWUnitTestResult passed;
  passed.name = "Tests.Parser.ReadsEmpty";
  passed.executed = passed.success = true;
  passed.durationMS = 250;
  passed.startTime = start;
  passed.endTime = IncMilliSecond(start, 250);
  TLWUnitTestResult failed;
  // Holds the characters XML has to escape in an attribute, so the name comes back whole only if
  // the writer escapes them.
  failed.name = "Tests.Parser.<Quotes> & \"more\"";
  failed.executed = true;
  failed.durationMS = 1500;
  // The last byte is a control character that XML 1.0 has no way to write. The XML test expects it
  // replaced, the log test expects it kept.
  failed.message = "Expected: 2\nBut was: 3\x01";
  failed.stackTrace = "at Parser.Read() in Parser.pas:12";
  failed.startTime = passed.endTime;
  failed.endTime = IncMilliSecond(passed.endTime, 1500);
  TLWUnitTestResult skipped;
  skipped.name = "Tests.Parser.Ignored";
  return {passed, failed, skipped};
}

TLWUnitTestRun RunWithAFailure(TDateTime start) {
  auto results = ResultsWithAFailure(start);
  TLWUnitTestCounts counts = CountUnitTestResults(results);
  TLWUnitTestRun run(results);
  run.SetName("DUnit [ ParserTests.exe ]");
  // The fourth number is the tests that ran, 1 + 1 = 2; the one not run stays out of it and has
  // its own count.
  run.SetCounts(counts.passed, counts.failed, counts.notRun, counts.passed + counts.failed);
  run.SetTotalTime(static_cast<double>(counts.timeMS));
  return run;
}

TEST(UnitTestRunTest, CountsExecutedTestsAndTheirTime) {
  TLWUnitTestCounts counts = CountUnitTestResults(ResultsWithAFailure(EncodeDate(2026, 3, 1)));
  EXPECT_EQ(counts.passed, 1);
  EXPECT_EQ(counts.failed, 1);
  EXPECT_EQ(counts.notRun, 1);
  // 250 + 1500: the test that was not run adds no time.
  EXPECT_EQ(counts.timeMS, 1750);
}

TEST(UnitTestRunTest, XmlHoldsTheRunAndEveryTestWithTheFailure) {
  TDateTime start = EncodeDate(2026, 3, 1) + EncodeTime(10, 0, 0, 0);
  TLWUnitTestRun run = RunWithAFailure(start);
  auto doc = NewXMLDocument();
  // Parsing the text back proves it is well formed and lets the checks below compare decoded
  // values instead of escaped text.
  ASSERT_TRUE(doc->LoadXML(run.AsXmlString())) << doc->ParseError().Reason << "\n" << run.AsXmlString();
  XmlNode root = doc->DocumentElement();
  EXPECT_EQ(root.NodeName(), "unit-test-run");
  EXPECT_EQ(root.GetAttribute("name"), "DUnit [ ParserTests.exe ]");
  EXPECT_EQ(root.GetAttribute("run"), "2");
  EXPECT_EQ(root.GetAttribute("passed"), "1");
  EXPECT_EQ(root.GetAttribute("failed"), "1");
  EXPECT_EQ(root.GetAttribute("not-run"), "1");
  EXPECT_EQ(root.GetAttribute("time-ms"), "1750");

  XmlNodeList tests = doc->SelectNodes("/unit-test-run/test");
  ASSERT_EQ(tests.size(), 3u);
  EXPECT_EQ(tests[0].GetAttribute("success"), "true");
  EXPECT_EQ(tests[0].GetAttribute("time-ms"), "250");
  // The expected text comes from the same formatter, so this checks which moment is written, not
  // how a date looks.
  EXPECT_EQ(tests[0].GetAttribute("start"), DateToISO8601(start, false));
  // A passed test has no message element at all, rather than an empty one.
  EXPECT_TRUE(tests[0].SelectSingleNode("message").IsNull());

  EXPECT_EQ(tests[1].GetAttribute("name"), "Tests.Parser.<Quotes> & \"more\"");
  EXPECT_EQ(tests[1].GetAttribute("executed"), "true");
  EXPECT_EQ(tests[1].GetAttribute("success"), "false");
  EXPECT_EQ(tests[1].GetAttribute("start"), DateToISO8601(IncMilliSecond(start, 250), false));
  EXPECT_EQ(tests[1].SelectSingleNode("message").Text(), "Expected: 2\nBut was: 3\xEF\xBF\xBD")
      << "a control character XML cannot hold becomes U+FFFD";
  EXPECT_EQ(tests[1].SelectSingleNode("stack-trace").Text(), "at Parser.Read() in Parser.pas:12");

  EXPECT_EQ(tests[2].GetAttribute("executed"), "false");
  EXPECT_FALSE(tests[2].GetAttribute("start").has_value()) << "a test not run has no times";
}

TEST(UnitTestRunTest, BrokenUtf8InANameStillGivesReadableXml) {
  TLWUnitTestResult r;
  r.name = "caf\xE9 \xC3\xA9";  // a Latin-1 byte, then a real é
  TLWUnitTestRun run({r});
  // FF cannot occur anywhere in valid UTF-8, so the run's name needs the same repair as a test's
  // name.
  run.SetName("run \xFF");
  auto doc = NewXMLDocument();
  ASSERT_TRUE(doc->LoadXML(run.AsXmlString()));
  // EF BF BD is U+FFFD in UTF-8. The lone E9 gives exactly one of them, and the valid pair C3 A9
  // after it passes through unchanged.
  EXPECT_EQ(doc->SelectSingleNode("//test").GetAttribute("name"), "caf\xEF\xBF\xBD \xC3\xA9");
  EXPECT_EQ(doc->DocumentElement().GetAttribute("name"), "run \xEF\xBF\xBD");
}

// Lends its name to the log entry and records nothing itself; the test reads the entries back from
// the host's memory log.
class RecordingAction : public TLWAction {
 public:
  std::string GetActionName() override { return "DUnit"; }
};

TEST(UnitTestRunTest, SendsTheMetricsThenTheRunToTheLog) {
  THost host;
  RecordingAction action;
  // Ties the action to the host before anything is sent, since the entries are looked for in this
  // host's log.
  action.SetHost(&host);
  TLWUnitTestRun run = RunWithAFailure(EncodeDate(2026, 3, 1));
  SendUnitTestRun(action, run);
  auto entries = host.MemoryLog().Entries();
  // Six metrics and then the run itself. Stopping here on a wrong count keeps the indexing below
  // within the vector.
  ASSERT_EQ(entries.size(), 7u);
  const std::vector<std::pair<std::string, std::string>> metrics = {{"Test_Results", run.AsXmlString()},
                                                                    {"Test_Run_Name", "DUnit [ ParserTests.exe ]"},
                                                                    {"Tests_Successful", "1"},
                                                                    {"Tests_Failed", "1"},
                                                                    {"Tests_Not_Run", "1"},
                                                                    {"Tests_Run_Time", "1750"}};
  for (size_t i = 0; i < metrics.size(); ++i) {
    EXPECT_EQ(entries[i].kind, TLogEntry::Kind::Metric);
    EXPECT_EQ(entries[i].category, "Unit_Tests");
    EXPECT_EQ(entries[i].metricName, metrics[i].first);
    EXPECT_EQ(entries[i].metricValue, metrics[i].second);
    // The XML and the run's name, at 0 and 1, are text metrics. The three counts and the time,
    // from index 2 on, are marked as integers although their values are compared as strings.
    EXPECT_EQ(entries[i].metricIsInt, i >= 2) << metrics[i].first;
  }
  ASSERT_EQ(entries[6].kind, TLogEntry::Kind::UnitTests);
  EXPECT_EQ(entries[6].actionName, "DUnit");
  ASSERT_TRUE(entries[6].unitTestRun);
  EXPECT_EQ(entries[6].unitTestRun->Failed(), 1);
  // The log entry carries the message as the test gave it; the control character is replaced in
  // the XML alone.
  EXPECT_EQ(entries[6].unitTestRun->Results().at(1).message, "Expected: 2\nBut was: 3\x01");
}

TEST(QuaytrailTest, ServiceLineEscapesEveryValue) {
  struct Case {
    std::string value, escaped;
  };
  // A bar goes before each quote, bracket and bar, while CR and LF become |r and |n; backslashes
  // stay as they are. Bars already in the value must not be mixed up with the added ones: ||''
  // gives |||| for its two bars and then |'|' for the quotes. The row with failIfTestFails in it
  // looks like the end of one service line and the start of another, and has to stay inside its
  // attribute.
  const Case cases[] = {
      {"C:\\results\\nunit.xml", "C:\\results\\nunit.xml"},
      {"it's", "it|'s"},
      {"[x]", "|[x|]"},
      {"a|b", "a||b"},
      {"line\nbreak", "line|nbreak"},
      {"cr\rlf\r\n", "cr|rlf|r|n"},
      {"' failIfTestFails='false']@@quaytrail[other", "|' failIfTestFails=|'false|'|]@@quaytrail|[other"},
      {"||''", "|||||'|'"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuaytrailEscape(c.value), c.escaped) << c.value;
    TQuaytrailImportUnitTestResults import;
    import.type = "nunit";
    import.filePatterns = c.value;
    // The four flags are left at their defaults and are still written out, each as 'false'.
    EXPECT_EQ(QuaytrailImportUnitTestResultsLine(import),
              "@@quaytrail[importUnitTestResults type='nunit' filePatterns='" + c.escaped +
                  "' failIfTestFails='false' failIfTestErrors='false' quiet='false' verbose='false']")
        << c.value;
  }
}

// The second and the fourth flag are set and the other two are not, so a flag written under a
// neighbour's name would show. The brackets in the type show that this attribute is escaped too,
// not just the patterns.
TEST(QuaytrailTest, ServiceLineWritesEachFlagInItsPlace) {
  TQuaytrailImportUnitTestResults import;
  import.type = "jun[it]";
  import.filePatterns = "/out/report.xml";
  import.failIfTestErrors = true;
  import.verbose = true;
  EXPECT_EQ(QuaytrailImportUnitTestResultsLine(import),
            "@@quaytrail[importUnitTestResults type='jun|[it|]' filePatterns='/out/report.xml' "
            "failIfTestFails='false' failIfTestErrors='true' quiet='false' verbose='true']");
}

TEST(QuaytrailTest, ABuildRunsUnderTheServerWhenItSaysSo) {
  const char* saved = std::getenv("QUAYTRAIL_CI");
  // Copied at once, because setenv and unsetenv below may change the storage the pointer refers
  // to. After this the pointer only tells whether the variable was set.
  std::string savedValue = saved ? saved : "";
  // The word true counts in either case, but 1 does not; the null row stands for a variable that
  // is not set.
  const std::pair<const char*, bool> cases[] = {{"true", true}, {"TRUE", true}, {"false", false},
                                                {"", false},    {"1", false},   {nullptr, false}};
  for (const auto& [value, expected] : cases) {
    if (value) ::setenv("QUAYTRAIL_CI", value, 1);
    else ::unsetenv("QUAYTRAIL_CI");
    EXPECT_EQ(QuaytrailContext::IsRunningUnderQuaytrail(), expected) << (value ? value : "unset");
  }
  // Puts the environment back for later tests in the same process, keeping a variable that was
  // unset apart from one that was empty.
  if (saved) ::setenv("QUAYTRAIL_CI", savedValue.c_str(), 1);
  else ::unsetenv("QUAYTRAIL_CI");
}

}  // namespace
}  // namespace lw
