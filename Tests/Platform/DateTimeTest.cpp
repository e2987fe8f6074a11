/*
 * Checks the lw date functions against fixed values, from encoding and calendar steps to
 * formatting, ISO 8601 text and locale parsing. At builds expected moments and Iso turns results
 * and expectations into text, so many comparisons are made to the millisecond and not on raw
 * doubles. The clock, the time zone and the default format settings are shared state, so a test
 * that depends on one holds a guard object that pins it for its scope.
 */
#include "Platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lw {
namespace {

// Adding the parts holds only from 1899-12-30 on. Earlier dates are negative with a fraction that
// still counts forward: 1899-12-29 06:00 is -1.25, but this sum would give -1 + 0.25 = -0.75.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

std::string Iso(TDateTime dt) { return DateToISO8601(dt, true); }

// Pins the clock to a moment and restores the system clock afterwards.
class FixedClock {
 public:
  explicit FixedClock(std::time_t t) {
    // t is captured by value because the clock function outlives the constructor. The 250 ms let a
    // test see that fractions of a second get through.
    SetClock([t] { return std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(250); });
  }
  ~FixedClock() { SetClock({}); }
};

// Runs with a time zone given as a POSIX rule, so no zone database is needed.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // flag tells an unset TZ from one set to an empty text.
    if (const char* old = std::getenv("TZ")) saved_ = old, hadValue_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadValue_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool hadValue_ = false;
};

TEST(DateTime, EncodingAndTheEpoch) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  // 1900 to 1999 hold 100 * 365 + 24 leap days = 36524 days, and 1900-01-01 is day 2, hence 36526.
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3);  // a Tuesday
  EXPECT_EQ(DayOfWeek(0), 7);                       // a Saturday

  int y, mo, d, h, mi, s, ms;
  // One millisecond before the midnight that ends a leap day: a fraction rounded up while decoding
  // would turn the date into 1 March.
  DecodeDate(At(2024, 2, 29, 23, 59, 59, 999), y, mo, d);
  DecodeTime(At(2024, 2, 29, 23, 59, 59, 999), h, mi, s, ms);
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, ms}), std::vector<int>({2024, 2, 29, 23, 59, 59, 999}));
}

TEST(DateTime, DatesBeforeTheEpochCountTheTimeForward) {
  // -1.25 is 1899-12-29 06:00.
  int y, mo, d, h, mi, s, ms;
  DecodeDate(-1.25, y, mo, d);
  DecodeTime(-1.25, h, mi, s, ms);
  EXPECT_EQ(std::vector<int>({y, mo, d, h}), std::vector<int>({1899, 12, 29, 6}));
  EXPECT_EQ(DateOf(-1.25), -1.0);
  EXPECT_DOUBLE_EQ(TimeOf(-1.25), 0.25);
  // 24 hours after 1899-12-29 06:00 is 1899-12-30 06:00, which is 0.25; adding 1 to the raw number
  // would give -0.25.
  EXPECT_DOUBLE_EQ(IncHour(-1.25, 24), 0.25);
  EXPECT_DOUBLE_EQ(IncHour(0.25, -24), -1.25);
  // 361 minutes back from 06:00 on day -1 is 23:59 on day -2: the whole part is -2, and the 1439
  // minutes are subtracted from it as a fraction.
  EXPECT_DOUBLE_EQ(IncMinute(-1.25, -6 * 60 - 1), -2 - (23 * 60 + 59) / 1440.0);
}

TEST(DateTime, IncMonthClampsToTheMonthEnd) {
  struct Case {
    TDateTime from;
    int months;
    TDateTime to;
  };
  // clang-format off
  const Case cases[] = {
      {At(2024, 1, 31), 1, At(2024, 2, 29)},
      {At(2023, 1, 31), 1, At(2023, 2, 28)},
      {At(2024, 3, 31), -1, At(2024, 2, 29)},
      {At(2023, 12, 31), 2, At(2024, 2, 29)},
      {At(2024, 5, 31), 1, At(2024, 6, 30)},
      {At(2024, 1, 15), -1, At(2023, 12, 15)},
      {At(2024, 2, 29), 12, At(2025, 2, 28)},
      {At(2024, 1, 31, 13, 30), 1, At(2024, 2, 29, 13, 30)},  // the time stays
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Iso(IncMonth(c.from, c.months)), Iso(c.to)) << Iso(c.from) << " " << c.months;
  EXPECT_EQ(Iso(IncYear(At(2024, 2, 29), 1)), Iso(At(2025, 2, 28)));
  EXPECT_EQ(Iso(IncSecond(At(2024, 12, 31, 23, 59, 59), 1)), Iso(At(2025, 1, 1)));
  EXPECT_EQ(Iso(IncDay(At(2024, 2, 28, 12), 2)), Iso(At(2024, 3, 1, 12)));
}

TEST(DateTime, FormatDateTimeTokens) {
  ScopedFormatSettings pinned;
  const TDateTime dt = At(2024, 3, 5, 14, 7, 9, 45);
  struct Case {
    const char* format;
    const char* expected;
  };
  // m means minutes straight after an hour token and months otherwise, so hh:mm gives 14:07 but hh
  // dd/mm gives 14 05/03. An am/pm marker further on switches h to 12 hours, unless it is quoted.
  const Case cases[] = {
      {"c", "05/03/2024 14:07:09"},
      {"", "05/03/2024 14:07:09"},
      {"d dd ddd dddd", "5 05 Tue Tuesday"},
      {"ddddd", "05/03/2024"},
      {"dddddd", "Tuesday, 5 March 2024"},
      {"m mm mmm mmmm", "3 03 Mar March"},
      {"MMMM YYYY", "March 2024"},
      {"yy yyyy", "24 2024"},
      {"h hh n nn s ss z zzz", "14 14 7 07 9 09 45 045"},
      {"hh:mm", "14:07"},
      {"hh dd/mm", "14 05/03"},
      {"hh:nn am/pm", "02:07 pm"},
      {"h AM/PM", "2 PM"},
      {"h a/p", "2 p"},
      {"h ampm", "2 PM"},
      {"hh 'am/pm'", "14 am/pm"},
      {"t|tt", "14:07|14:07:09"},
      {"'d' \"mm\" d", "d mm 5"},
      {"yyyy-mm-dd\"T\"hh:nn", "2024-03-05T14:07"},
      {"x is d", "x i9 5"},  // unquoted letters are tokens
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, dt), c.expected) << c.format;

  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(FormatDateTime("h:nn am/pm", At(2024, 3, 5, 0, 30)), "12:30 am");
  EXPECT_EQ(FormatDateTime("h:nn AMPM", At(2024, 3, 5, 12, 0)), "12:00 PM");

  // A / in a date format stands for DateSeparator, so yyyy/mm/dd comes out as 2024-03-05.
  TFormatSettings other;
  other.DateSeparator = "-";
  other.TimeSeparator = ".";
  other.ShortDateFormat = "yyyy/mm/dd";
  EXPECT_EQ(FormatDateTime("c", dt, other), "2024-03-05 14.07.09");
}

TEST(DateTime, Iso8601RoundTripAndZones) {
  const TDateTime dt = At(2024, 3, 5, 14, 7, 9, 45);
  EXPECT_EQ(DateToISO8601(dt), "2024-03-05T14:07:09.045Z");
  EXPECT_DOUBLE_EQ(ISO8601ToDate(DateToISO8601(dt)), dt);

  struct Case {
    const char* text;
    TDateTime utc;
  };
  // The offset is subtracted to get UTC: 01:00 at +11 on 6 March is 14:00 on 5 March. Text without
  // a zone is taken as UTC, and digits after the milliseconds are cut, not rounded: .0456789 stays
  // 45 ms.
  const Case cases[] = {
      {"2024-03-05T14:07:09.045Z", dt},
      {"2024-03-05T16:07:09.045+02:00", dt},
      {"2024-03-05T09:37:09.045-0430", dt},
      {"20240305T140709.045Z", dt},
      {"2024-03-05T14:07", At(2024, 3, 5, 14, 7)},
      {"2024-03-05", At(2024, 3, 5)},
      {"2024-03-06T01:00:00+11", At(2024, 3, 5, 14)},
      {"2024-03-05T14:07:09.0456789Z", dt},
  };
  for (const auto& c : cases) EXPECT_EQ(Iso(ISO8601ToDate(c.text)), Iso(c.utc)) << c.text;

  const char* invalid[] = {
      "", "2024-13-01", "2024-02-30", "2024-03-05T25:00", "2024-03-05T14:07:09+2", "2024-03-05T14:07:09Zjunk", "hello"};
  for (const char* text : invalid) {
    TDateTime out = 0;
    EXPECT_FALSE(TryISO8601ToDate(text, out)) << text;
  }
  EXPECT_THROW(ISO8601ToDate("nope"), EConvertError);
}

TEST(DateTime, Iso8601InLocalTime) {
  // POSIX rules count offsets westwards, so CET-1 is one hour ahead of UTC. Summer time runs from
  // the last Sunday of March to the last Sunday of October.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const TDateTime summer = At(2024, 7, 1, 12, 0);
  EXPECT_EQ(DateToISO8601(summer, false), "2024-07-01T12:00:00.000+02:00");
  EXPECT_EQ(DateToISO8601(At(2024, 1, 1, 12, 0), false), "2024-01-01T12:00:00.000+01:00");
  EXPECT_EQ(Iso(ISO8601ToDate("2024-07-01T12:00:00.000+02:00", false)), Iso(summer));
  EXPECT_EQ(Iso(ISO8601ToDate("2024-07-01T10:00:00Z", false)), Iso(summer));

  const std::time_t t = DateTimeToTimeT(summer);
  EXPECT_EQ(t, 1719828000);
  EXPECT_EQ(Iso(TimeTToDateTime(t)), Iso(summer));
}

TEST(DateTime, NowReadsTheInjectedClock) {
  ScopedTimeZone zone("UTC0");
  FixedClock clock(1719828000);  // 2024-07-01 10:00:00 UTC, plus 250 ms
  EXPECT_EQ(Iso(Now()), "2024-07-01T10:00:00.250Z");
  EXPECT_EQ(Iso(NowUTC()), "2024-07-01T10:00:00.250Z");
}

TEST(DateTime, ParsingWithTheLocaleShortFormats) {
  ScopedFormatSettings pinned;
  // A date without a year takes it from the clock: 5/3 is 5 March 2024.
  FixedClock clock(1719828000);  // in 2024
  struct Case {
    const char* text;
    bool ok;
    TDateTime value;
  };
  const Case dates[] = {
      {"05/03/2024", true, At(2024, 3, 5)},
      {" 5/3/2024 ", true, At(2024, 3, 5)},
      {"5/3/24", true, At(2024, 3, 5)},
      {"5/3/80", true, At(1980, 3, 5)},
      {"5/3", true, At(2024, 3, 5)},
      {"31/02/2024", false, 0},
      {"2024-03-05", false, 0},
      {"05/03/2024 x", false, 0},
  };
  for (const auto& c : dates) {
    // -1 is none of the expected values, so a success that stores nothing is caught.
    TDateTime out = -1;
    EXPECT_EQ(TryStrToDate(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(Iso(out), Iso(c.value)) << c.text;
    }
  }
  const Case times[] = {
      {"14:07", true, EncodeTime(14, 7, 0, 0)},
      {"14:07:09.045", true, EncodeTime(14, 7, 9, 45)},
      {"2:07 PM", true, EncodeTime(14, 7, 0, 0)},
      {"12:00 am", true, 0},
      {"13:00 PM", false, 0},
      {"25:00", false, 0},
      {"14:", false, 0},
  };
  for (const auto& c : times) {
    TDateTime out = -1;
    EXPECT_EQ(TryStrToTime(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
  }
  EXPECT_EQ(Iso(StrToDateTime("05/03/2024 14:07:09")), Iso(At(2024, 3, 5, 14, 7, 9)));
  EXPECT_EQ(Iso(StrToDateTime("05/03/2024")), Iso(At(2024, 3, 5)));
  EXPECT_DOUBLE_EQ(StrToDateTime("10:30"), EncodeTime(10, 30, 0, 0));
  EXPECT_THROW(StrToDateTime("05/03/2024 later"), EConvertError);

  TFormatSettings us;
  us.ShortDateFormat = "mm/dd/yyyy";
  EXPECT_EQ(Iso(StrToDate("03/05/2024", us)), Iso(At(2024, 3, 5)));
  us.DateSeparator = "-";
  us.ShortDateFormat = "yyyy-mm-dd";
  EXPECT_EQ(Iso(StrToDate("2024-03-05", us)), Iso(At(2024, 3, 5)));
}

}  // namespace
}  // namespace lw
