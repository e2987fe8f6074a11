// Get DateTime and Get Disk Free Space: the date arithmetic and formats on
// a pinned locale, and both actions end to end through lwrun.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWDateTimeAction.h"

#include "Host/Host.h"
#include "Platform/Locale.h"
#include "Platform/PathMapping.h"

namespace {

using lwfiletest::Prop;
using lwfiletest::Var;

// Checks dates at three levels: the shift function by itself, the date action executed in this
// process on its own host, and the date and disk actions run through lwrun. The in-process tests
// share one action object per test, so a property set for one step stays set for the next until it
// is changed. Runs through lwrun pass their input as project variables and are judged by the log
// and the final variable values.
TEST(DateTimeShiftTest, MonthsAndYearsClampToTheMonthEnd) {
  struct Case {
    int startYear;  // from 31 January of this year
    lw::TManipulationUnit unit;
    int64_t n;
    int y, m, d;
  };
  // Starting on the 31st makes every shorter month clamp: one month on is 28 February in 2023 and
  // 29 February in 2024, and two months back is 30 November. Weeks and days are plain day counts
  // and never clamp, so a week on is 7 February.
  const Case cases[] = {
      {2023, lw::Months, 1, 2023, 2, 28}, {2024, lw::Months, 1, 2024, 2, 29}, {2023, lw::Months, -2, 2022, 11, 30},
      {2023, lw::Years, 1, 2024, 1, 31},  {2023, lw::Weeks, 1, 2023, 2, 7},   {2023, lw::Days, -31, 2022, 12, 31},
  };
  for (const Case& c : cases) {
    lw::TDateTime start = lw::EncodeDate(c.startYear, 1, 31) + lw::EncodeTime(10, 0, 0, 0);
    lw::TDateTime shifted = lw::ShiftDateTime(start, c.unit, c.n);
    int y, m, d;
    lw::DecodeDate(shifted, y, m, d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.y, c.m, c.d)) << c.unit << " " << c.n;
    // The shift may change only the date; the time of 10:00 has to survive.
    EXPECT_DOUBLE_EQ(lw::TimeOf(shifted), lw::EncodeTime(10, 0, 0, 0));
  }
}

// The separators differ from the / and : written in formats, so the output shows which of the two
// was used. The action is given the address of host_ and is declared after it, so it is destroyed
// first.
class DateTimeActionTest : public ::testing::Test {
 protected:
  DateTimeActionTest() {
    lw::TFormatSettings german;
    german.DateSeparator = ".";
    german.TimeSeparator = ",";
    pinned_ = std::make_unique<lw::ScopedFormatSettings>(german);
    host_.Variables().Define("Out", lw::TVariableType::String, "");
    action_.SetHost(&host_);
    action_.DateSource = lw::UseSpecified;
    action_.TheDate = lw::EncodeDate(2023, 1, 31) + lw::EncodeTime(13, 5, 9, 0);
    action_.LWVariable = "Out";
  }
  // Find's result is used without a test, so Out must be defined, as the constructor does.
  std::string Out() { return host_.Variables().Find("Out")->value; }

  std::unique_ptr<lw::ScopedFormatSettings> pinned_;
  lw::THost host_;
  lw::TDateTimeAction action_;
};

TEST_F(DateTimeActionTest, FormatsWithTheLocaleOrForcedSeparators) {
  struct Case {
    const char* format;
    bool force;
    const char* expected;
  };
  // Without force, / and : stand for the locale's separators; with it they are kept as written.
  // Quoted text is copied literally, single letters print without a leading zero (13:5), and MM
  // means the month just as mm does.
  const Case cases[] = {
      {"dd/mm/yyyy hh:nn:ss", false, "31.01.2023 13,05,09"},
      {"dd/mm/yyyy hh:nn:ss", true, "31/01/2023 13:05:09"},
      {"d mmm yy", false, "31 Jan 23"},
      {"dddd 'at' h:n", true, "Tuesday at 13:5"},
      {"ddMMyyyy", false, "31012023"},
  };
  for (const Case& c : cases) {
    action_.DateFormat = c.format;
    action_.ForceSeparators = c.force;
    ASSERT_TRUE(action_.Execute()) << c.format;
    EXPECT_EQ(Out(), c.expected) << c.format;
  }
  action_.DateFormat = "O";
  ASSERT_TRUE(action_.Execute());
  // Only the part down to the milliseconds, 23 characters, is compared; whatever follows it is
  // left open.
  EXPECT_EQ(Out().substr(0, 23), "2023-01-31T13:05:09.000");
}

TEST_F(DateTimeActionTest, ShiftsLogsAndRefusesBadValuesAndTypes) {
  action_.DateFormat = "yyyy-mm-dd";
  action_.ManipulationUnit = lw::Months;
  // Subtracting -1 adds a month, and 31 January clamps to 28 February. The log keeps the word for
  // the chosen operation and shows the number without its sign.
  action_.ManipulationType = lw::Subtract;
  action_.ManipulationValue = "-1";
  ASSERT_TRUE(action_.Execute());
  EXPECT_EQ(Out(), "2023-02-28");
  EXPECT_TRUE(host_.MemoryLog().Contains("Subtracted 1 months"));

  action_.ManipulationValue = "two";
  EXPECT_FALSE(action_.Execute());
  EXPECT_TRUE(host_.MemoryLog().Contains("Error converting manipulation value to integer: two"));

  // Clearing the value removes the conversion error of the step before, so the failure below can
  // only come from the variable's type.
  action_.ManipulationValue = "";
  host_.Variables().Define("Flag", lw::TVariableType::Boolean, "False");
  action_.LWVariable = "Flag";
  EXPECT_FALSE(action_.Execute());
  EXPECT_TRUE(host_.MemoryLog().Contains("Variable : Flag - is of type Boolean, which cannot hold a date/time"));
  EXPECT_EQ(host_.Variables().Find("Flag")->value, "False");
}

class DateDiskRunTest : public lwfiletest::LWFileRunTest {};

TEST_F(DateDiskRunTest, DateVariablesRoundTripThroughInputAndOutput) {
  // The first action stores a shifted date in a DateTime variable, and the second reads it back
  // and formats it. 31 January 2024 plus one month gives 29 February, and the time of 08:00 has to
  // survive being stored as text.
  auto r = Run("<Action Id=\"action.datetime.get\">" + Prop("DateSource", "UseInputVariable") +
                   Prop("InputVariable", "In") + Prop("LWVariable", "When") + Prop("ManipulationUnit", "Months") +
                   Prop("ManipulationValue", "1") + "</Action><Action Id=\"action.datetime.get\">" +
                   Prop("DateSource", "UseInputVariable") + Prop("InputVariable", "When") + Prop("LWVariable", "Text") +
                   Prop("DateFormat", "yyyy-mm-dd hh:nn") + "</Action>",
               Var("In", "DateTime", "2024-01-31T08:00:00") + Var("When", "DateTime") + Var("Text"));
  ASSERT_EQ(r.exitCode, 0) << Log();
  EXPECT_TRUE(VarIs("Text", "2024-02-29 08:00")) << Vars();
  EXPECT_EQ(Tagged("info", "Added 1 months"), 1u);

  r = Run("<Action Id=\"action.datetime.get\">" + Prop("LWVariable", "Nope") + "</Action>", Var("Text"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Variable : Nope - does not exist!"), 1u);
}

TEST_F(DateDiskRunTest, DiskFreeSpaceReadsTheMappedDriveAndRefusesUnmappedOnes) {
  // Q leads to an existing folder, S to one that does not exist, and R is left out, which gives
  // the three outcomes tested below.
  dir_.Write("home/Options.ini", "[Drives]\r\nQ=" + dir_.Path() + "\r\nS=" + dir_ / "no disk" + "\r\n");
  auto r = Run("<Action Id=\"action.disk.getfreespace\">" + Prop("DriveFromVariable", "True") +
                   Prop("DriveVariable", "DriveText") + Prop("LWVariable", "Free") + "</Action>",
               Var("Free", "Integer", "0") + Var("DriveText", "String", "q:"));
  ASSERT_EQ(r.exitCode, 0) << Log();
  // The variable holds q: in lower case with a colon, and the action reports it as Q:.
  EXPECT_EQ(Tagged("info", "Getting free space on drive Q:"), 1u) << Log();
  EXPECT_EQ(Tagged("success", "Set Variable \\\"Free\\\" to \\\""), 1u) << Log();
  EXPECT_EQ(Vars().find("\"Free\": \"0\""), std::string::npos) << Vars();

  struct Case {
    const char* drive;
    const char* error;
  };
  const Case cases[] = {{"R", "drive R: is not mapped"},
                        {"RR", "Drive letter must be a single character: RR"},
                        {"1", "is not a drive letter"},
                        {"S", "Error getting drive info : -1"},
                        // one character of two bytes is one character, and no letter
                        {"\xC3\xA9", "Error getting drive info : \\\"\xC3\xA9\\\" is not a drive letter"},
                        {"\xC3\xA9\xC3\xA9", "Drive letter must be a single character: \xC3\xA9\xC3\xA9"}};
  for (const Case& c : cases) {
    // Free starts at 0 in every run, so finding 0 afterwards shows that the failed action did not
    // write to it.
    r = Run(
        "<Action Id=\"action.disk.getfreespace\">" + Prop("Drive", c.drive) + Prop("LWVariable", "Free") + "</Action>",
        Var("Free", "Integer", "0"));
    EXPECT_EQ(r.exitCode, 1) << c.drive;
    EXPECT_EQ(Tagged("error", c.error), 1u) << c.drive << Log();
    EXPECT_TRUE(VarIs("Free", "0"));
  }
}

}  // namespace
