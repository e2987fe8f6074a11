// The NUnit results readers on fixtures of both formats: what each test
// case gives, how the tests are laid end to end in time, and the files and
// attributes that cannot be read.

#include "PlugIns/DotNetFrameWork/LWNUnitUtils.h"
#include "Platform/DateTime.h"
#include "Platform/Locale.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// The trailing slash lets the tests append a bare file name.
const std::string kData = std::string(LW_TEST_DATA_DIR) + "/NUnit/";

// The date matches the one recorded in results26.xml, which the test without a version compares
// against.
TDateTime At(int hour, int minute, int second, int ms = 0) {
  return EncodeDate(2024, 1, 5) + EncodeTime(hour, minute, second, ms);
}

// Compares with a tolerance because a TDateTime is a floating-point count of days. A difference of
// 1e-9 days is about 0.09 ms, so rounding passes while an error of a whole millisecond, about
// 1.2e-8 days, fails.
void ExpectSameMoment(TDateTime expected, TDateTime actual) {
  EXPECT_NEAR(expected, actual, 1e-9) << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", actual);
}

struct Fixture {
  const char* file;
  TNUnitVersion version;
};

// Runs the same checks for both formats, so the two fixtures must describe the same three tests
// and the two readers must agree on them.
class NUnitResultsFormatTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(NUnitResultsFormatTest, ReadsEveryTestCaseEndToEndFromTheStartTime) {
  const TDateTime start = At(10, 0, 0);
  TLWArrayOfNUnitTestResult results =
      TNUnitUtils::LoadNUnitResultsFile(GetParam().version, kData + GetParam().file, start);
  ASSERT_EQ(results.size(), 3u);

  EXPECT_TRUE(results[0].executed);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].durationMS, 500);
  ExpectSameMoment(start, results[0].startTime);
  // The results hold durations but no start per test, so the reader adds them up: 500 ms takes the
  // first test to 10:00:00.500, and the second one's 1250 ms runs from there to 10:00:01.750.
  ExpectSameMoment(At(10, 0, 0, 500), results[0].endTime);
  EXPECT_EQ(results[0].message, "");

  EXPECT_TRUE(results[1].executed);
  EXPECT_FALSE(results[1].success);
  EXPECT_EQ(results[1].durationMS, 1250);
  ExpectSameMoment(At(10, 0, 0, 500), results[1].startTime);
  ExpectSameMoment(At(10, 0, 1, 750), results[1].endTime);
  EXPECT_EQ(results[1].message, "two and two\n  Expected: 5\n  But was:  4");
  EXPECT_EQ(results[1].stackTrace, "at Sample.MathTests.FailsOnPurpose () [0x00000]");

  // Not run: a name and nothing else.
  EXPECT_FALSE(results[2].executed);
  EXPECT_FALSE(results[2].success);
  EXPECT_EQ(results[2].durationMS, 0);
  // A test that did not run gets a zero start time, not the running total, so it takes no place on
  // the time line.
  EXPECT_EQ(results[2].startTime, 0);
  EXPECT_EQ(results[2].message, "");

  const TLWUnitTestCounts counts = CountUnitTestResults(results);
  EXPECT_EQ(counts.passed, 1);
  EXPECT_EQ(counts.failed, 1);
  EXPECT_EQ(counts.notRun, 1);
  // 500 plus 1250, with nothing added for the test that did not run.
  EXPECT_EQ(counts.timeMS, 1750);
}

TEST_P(NUnitResultsFormatTest, DurationsReadWithAPointWhateverTheLocale) {
  TFormatSettings comma;
  // With a comma for decimals and a point for thousands, a reader that followed the locale would
  // misread or refuse a duration such as 1.25.
  comma.DecimalSeparator = ",";
  comma.ThousandSeparator = ".";
  // Has to stay in scope until the file is loaded, as it holds the changed settings in place for
  // its lifetime.
  ScopedFormatSettings pinned(comma);
  TLWArrayOfNUnitTestResult results = TNUnitUtils::LoadNUnitResultsFile(GetParam().version, kData + GetParam().file, 1);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].durationMS, 500);
  EXPECT_EQ(results[1].durationMS, 1250);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, NUnitResultsFormatTest,
                         ::testing::Values(Fixture{"results26.xml", Version26}, Fixture{"results30.xml", Version30}),
                         [](const auto& info) { return info.param.version == Version26 ? "V26" : "V30"; });

TEST(NUnitResultsTest, NamesComeFromTheNameAttribute) {
  auto v26 = TNUnitUtils::LoadNUnitResultsFile(Version26, kData + "results26.xml", 1);
  auto v30 = TNUnitUtils::LoadNUnitResultsFile(Version30, kData + "results30.xml", 1);
  ASSERT_EQ(v26.size(), 3u);
  ASSERT_EQ(v30.size(), 3u);
  // The two formats put different text in the same attribute: the 2.6 fixture has the full name
  // with namespace and class, the 3.0 fixture the bare method name. The reader passes either on
  // unchanged.
  EXPECT_EQ(v26[0].name, "Sample.MathTests.AddsTwoNumbers");
  EXPECT_EQ(v30[0].name, "AddsTwoNumbers");
}

TEST(NUnitResultsTest, SecondsToMilliseconds) {
  // Blanks around the number and an exponent are accepted, a decimal comma and empty text are not.
  // 0.0004 seconds is 0.4 ms and comes out as 0, still a success.
  struct Case {
    const char* text;
    bool ok;
    int64_t ms;
  } cases[] = {
      {"0.25", true, 250}, {" 0.5 ", true, 500}, {"2", true, 2000}, {"1e-3", true, 1},
      {"0.0004", true, 0}, {"0,5", false, 0},    {"", false, 0},    {"fast", false, 0},
  };
  for (const auto& c : cases) {
    int64_t ms = -1;
    EXPECT_EQ(NUnitSecondsToMilliseconds(c.text, ms), c.ok) << c.text;
    // After a failure the test makes no demand on what ms holds, so callers should go by the
    // returned flag.
    if (c.ok) {
      EXPECT_EQ(ms, c.ms) << c.text;
    }
  }
}

TEST(NUnitResultsTest, MissingOrBrokenFilesGiveNoResults) {
  lwtest::TempDir dir;
  EXPECT_TRUE(TNUnitUtils::LoadNUnitResultsFile(Version26, dir / "none.xml", 1).empty());
  // A runner that died before it wrote anything leaves an empty file.
  EXPECT_TRUE(TNUnitUtils::LoadNUnitResultsFile(Version26, dir.Write("empty.xml", ""), 1).empty());
  // XML cut off in the middle of a tag counts as no results rather than an error, unlike a
  // well-formed file with bad attributes, which raises.
  EXPECT_TRUE(TNUnitUtils::LoadNUnitResultsFile(Version30, dir.Write("cut.xml", "<test-run><test-case"), 1).empty());
}

TEST(NUnitResultsTest, ThreeZeroFileReadAsTwoSixRaisesOnTheMissingExecutedAttribute) {
  try {
    // The 3.0 test cases carry runstate and result instead of executed, so the wrong version is
    // reported at the first case rather than giving wrong results.
    TNUnitUtils::LoadNUnitResultsFile(Version26, kData + "results30.xml", 1);
    FAIL() << "no error";
  } catch (const ENUnitResultsError& e) {
    EXPECT_NE(std::string(e.what()).find("\"executed\""), std::string::npos) << e.what();
  }
}

TEST(NUnitResultsTest, AttributesThatAreNoBooleanRaise) {
  lwtest::TempDir dir;
  // Overwrites the same r.xml on each call, so a file has to be loaded before the next one is
  // written.
  const auto file = [&dir](const std::string& testCase) {
    return dir.Write("r.xml", "<test-results>" + testCase + "</test-results>");
  };
  EXPECT_THROW(TNUnitUtils::LoadNUnitResultsFile(Version26, file(R"(<test-case name="a" executed="yes"/>)"), 1),
               ENUnitResultsError);
  // The value True is a valid Boolean. What raises here is the missing success attribute, which a
  // test that ran must have.
  EXPECT_THROW(TNUnitUtils::LoadNUnitResultsFile(Version26, file(R"(<test-case name="a" executed="True"/>)"), 1),
               ENUnitResultsError);
  // The name is required even of a test that did not run.
  EXPECT_THROW(TNUnitUtils::LoadNUnitResultsFile(Version26, file(R"(<test-case executed="False"/>)"), 1),
               ENUnitResultsError);
  // Numbers and any letter case are Booleans; a missing time is no time.
  auto results = TNUnitUtils::LoadNUnitResultsFile(
      Version26, file(R"(<test-case name="a" executed="1" success="TRUE"/><test-case name="b" executed="0"/>)"), 1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].executed);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].durationMS, 0);
  // Test b has no success attribute and still loads, because that attribute is needed just for
  // tests that ran.
  EXPECT_FALSE(results[1].executed);
}

TEST(NUnitResultsTest, ThreeZeroCountsOnlyRunnableAsExecutedAndOnlyPassedAsSuccess) {
  lwtest::TempDir dir;
  auto results = TNUnitUtils::LoadNUnitResultsFile(Version30, dir.Write("r.xml", R"(<test-run>
        <test-case name="a" runstate="Runnable" result="Inconclusive" duration="0.1"/>
        <test-case name="b" runstate="NotRunnable" result="Failed" duration="0.1"/>
        <test-case name="c" runstate="runnable" result="Passed"/></test-run>)"),
                                                   1);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].executed);
  // An inconclusive test ran but did not pass, so it counts as a failure.
  EXPECT_FALSE(results[0].success);
  // The run state decides alone: the result and the duration given for this case do not make it
  // executed.
  EXPECT_FALSE(results[1].executed);
  EXPECT_FALSE(results[2].executed);  // the comparison is exact
}

TEST(NUnitResultsTest, WithoutAVersionTheRootElementChoosesTheFormatAndTheDocumentTheStart) {
  auto v26 = TNUnitUtils::LoadNUnitResultsFile(kData + "results26.xml");
  ASSERT_EQ(v26.size(), 3u);
  // No start time is passed, so the first test begins at the date and time written in the 2.6
  // document, and the next one 500 ms later.
  ExpectSameMoment(At(12, 34, 56), v26[0].startTime);
  ExpectSameMoment(At(12, 34, 56, 500), v26[1].startTime);
  EXPECT_EQ(TNUnitUtils::LoadNUnitResultsFile(kData + "results30.xml").size(), 3u);

  lwtest::TempDir dir;
  try {
    // Well-formed XML with an unknown root must raise, since returning an empty list would look
    // like a run without tests.
    TNUnitUtils::LoadNUnitResultsFile(dir.Write("r.xml", "<report><test-case name='a'/></report>"));
    FAIL() << "no error";
  } catch (const ENUnitResultsError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The root node in the NUnit file is not either \"test-result\" or \"test-run\" for NUnit version 2.6 "
              "or 3.0 respectively.");
  }
}

}  // namespace
