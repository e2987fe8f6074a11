/*
 * Converts date-time values between the TDateTime number, calendar fields, text and time_t. A
 * TDateTime counts days from 1899-12-30 with the time as a fraction, and before that day the
 * fraction runs away from zero, so most work first splits it with ToStamp into a day number and
 * milliseconds and puts it back with FromStamp. Formatting walks a format string over fields
 * decoded once; parsing moves a Scanner over the text and hands the numbers to the TryEncode
 * functions for range checks. The replaceable clock is the only mutable shared state, guarded by a
 * mutex.
 */
#include "Platform/DateTime.h"

#include "Platform/StrUtils.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace lw {
namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// 0001-01-01 and 9999-12-31 in TDateTime days.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958466.0;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February are counted with the year before, so the year starts in March and the
  // leap day falls at its very end, where it shifts no other month.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are moved down first to get the 400-year block
  // below them.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from 1 March: the term gives 0 for March, 31 for April and 306 for
  // January, matching the 31 and 30 day pattern without a table.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year block has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 the block is 4 and the day within it 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based year and 400-year blocks.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The leap days are taken out before dividing by 365. On the last day of a block, 146096, this
  // gives 145999 / 365 = 399; without the last term it would be 400, a year that is not in the
  // block.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the year before, so one year is added back for them.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Comes to -25569. Adding it to a TDateTime day number gives days since 1970, subtracting it goes
// the other way.
const int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

// A TDateTime split into its day number and the milliseconds of that day.
struct Stamp {
  // Negative before 1899-12-30.
  int64_t days;
  // From 0 to 86399999 after ToStamp, for negative days too: it counts forward from midnight.
  int64_t ms;
};

// Rounds to the nearest millisecond, which removes the small errors of a binary fraction; every
// reader of a date goes through here and so sees the same rounding.
Stamp ToStamp(TDateTime dt) {
  // The lower limit is moved by one day because times before day 0 go downward: -693593.75 is
  // 18:00 on the first day and must pass. NaN and infinity are refused first, as they could not be
  // converted to an integer.
  if (!std::isfinite(dt) || dt < kMinDateTime - 1 || dt > kMaxDateTime) {
    throw EConvertError("Invalid floating point date/time value " + std::to_string(dt));
  }
  const double whole = std::trunc(dt);
  // The fraction is taken without its sign, since -1.25 means day -1 at 06:00 and not 18:00 of the
  // day before.
  Stamp s{static_cast<int64_t>(whole), std::llround(std::fabs(dt - whole) * kMSecsPerDay)};
  // The day goes up by one for negative numbers too, because the milliseconds run forward on both
  // sides of day 0.
  if (s.ms >= kMSecsPerDay) {  // rounded up to the next midnight
    s.ms -= kMSecsPerDay;
    s.days += 1;
  }
  return s;
}

// The inverse of ToStamp: day -1 with 21600000 ms gives -1.25, day 1 with the same time gives
// 1.25.
TDateTime FromStamp(int64_t days, int64_t ms) {
  const double time = static_cast<double>(ms) / kMSecsPerDay;
  return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

// Milliseconds since day 0 on an even scale, where plain addition works. The TDateTime number does
// not allow that before day 0: -1.25 is earlier than -1.75.
int64_t ToInstant(TDateTime dt) {
  const Stamp s = ToStamp(dt);
  return s.days * kMSecsPerDay + s.ms;
}

TDateTime FromInstant(int64_t instant) {
  int64_t days = instant / kMSecsPerDay;
  // Division rounds toward zero, so a negative remainder means the day below. For -64800000 the
  // quotient 0 becomes -1 and 21600000 ms remain, which is -1.25.
  if (instant % kMSecsPerDay < 0) --days;
  return FromStamp(days, instant - days * kMSecsPerDay);
}

// Guards gClock for both reading and replacing.
std::mutex gClockMutex;
Clock gClock;

std::chrono::system_clock::time_point CurrentTime() {
  std::lock_guard<std::mutex> lock(gClockMutex);
  // The clock runs while the mutex is held, so it must not itself call Now, NowUTC or SetClock,
  // which would lock the same mutex again. An empty clock means the system clock.
  return gClock ? gClock() : std::chrono::system_clock::now();
}

TDateTime FromTm(const std::tm& tm, int ms) {
  // std::tm counts years from 1900 and months from 0, so both are shifted before the date is
  // built.
  return FromStamp(DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) - kEpochDays,
                   ((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * 1000LL + ms);
}

// The current time split into whole seconds and milliseconds.
void NowParts(std::time_t& seconds, int& ms) {
  const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(CurrentTime().time_since_epoch()).count();
  int64_t secs = total / 1000;
  int64_t rest = total % 1000;
  // A time before 1970 leaves a negative rest; -1 ms becomes second -1 with 999 ms, so the
  // milliseconds stay between 0 and 999.
  if (rest < 0) {
    rest += 1000;
    --secs;
  }
  seconds = static_cast<std::time_t>(secs);
  ms = static_cast<int>(rest);
}

// ASCII only and independent of the C locale, so format letters read the same everywhere.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The length is tested first, so a word that would run past the end is simply no match.
bool MatchesAt(std::string_view s, size_t pos, std::string_view what) {
  return pos + what.size() <= s.size() && SameText(s.substr(pos, what.size()), what);
}

// A minimum width: 5 with 2 digits gives 05, while 12 with 1 digit stays 12.
std::string Padded(int value, int digits) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
  return s;
}

// Decodes the moment once and then writes it for a format string. It keeps a reference to the
// settings, which must outlive it.
class DateTimeFormatter {
 public:
  DateTimeFormatter(TDateTime dt, const TFormatSettings& fs) : fs_(fs) {
    const Stamp s = ToStamp(dt);
    CivilFromDays(s.days + kEpochDays, year_, month_, day_);
    dayOfWeek_ = DayOfWeek(dt);
    msOfDay_ = s.ms;
    hour_ = static_cast<int>(s.ms / 3600000);
    minute_ = static_cast<int>(s.ms / 60000 % 60);
    second_ = static_cast<int>(s.ms / 1000 % 60);
    ms_ = static_cast<int>(s.ms % 1000);
  }

  void Append(std::string& out, std::string_view f, int depth) const {
    if (depth > 2) return;  // a locale format that names itself stops here
    char lastToken = ' ';
    size_t i = 0;
    while (i < f.size()) {
      const char starter = f[i];
      char token = Upper(starter);
      if (token >= 'A' && token <= 'Z') {
        // An M after an hour means minutes, so hh:mm works. Signs such as ":" do not touch
        // lastToken, and because the token is stored as N, a further M means the month again.
        if (token == 'M' && lastToken == 'H') token = 'N';
        lastToken = token;
      }
      ++i;
      // Takes the rest of a run of the same letter and returns its length. It compares with the
      // starter and not with the token, because an M may have become N by now.
      auto count = [&] {
        int c = 1;
        while (i < f.size() && Upper(f[i]) == Upper(starter)) {
          ++c;
          ++i;
        }
        return c;
      };
      switch (token) {
        case 'Y': {
          const int c = count();
          // One or two letters give the last two digits, three or more give four.
          out += c <= 2 ? Padded(year_ % 100, 2) : Padded(year_, 4);
          break;
        }
        case 'M': {
          const int c = count();
          if (c <= 2) out += Padded(month_, c);
          else out += (c == 3 ? fs_.ShortMonthNames : fs_.LongMonthNames)[static_cast<size_t>(month_ - 1)];
          break;
        }
        case 'D': {
          const int c = count();
          if (c <= 2) out += Padded(day_, c);
          else if (c == 3) out += fs_.ShortDayNames[static_cast<size_t>(dayOfWeek_ - 1)];
          else if (c == 4) out += fs_.LongDayNames[static_cast<size_t>(dayOfWeek_ - 1)];
          else Append(out, c == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat, depth + 1);
          break;
        }
        case 'H': {
          const int c = count();
          int h = hour_;
          // The search starts after the hour letters. Midnight becomes 12, 12 stays 12 and 15
          // becomes 3.
          if (TwelveHourClock(f, i)) h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
          out += Padded(h, std::min(c, 2));
          break;
        }
        case 'N': out += Padded(minute_, std::min(count(), 2)); break;
        case 'S': out += Padded(second_, std::min(count(), 2)); break;
        case 'Z': out += Padded(ms_, std::min(count(), 3)); break;
        case 'T': Append(out, count() == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1); break;
        case 'C':
          count();
          Append(out, fs_.ShortDateFormat, depth + 1);
          // At exact midnight the time is left out, so a pure date shows as a date only.
          if (msOfDay_ != 0) {
            out += ' ';
            Append(out, fs_.LongTimeFormat, depth + 1);
          }
          break;
        case 'A': {
          // The loop has already stepped past the letter, so the marker starts one position back.
          const size_t at = i - 1;
          const bool pm = hour_ >= 12;
          if (MatchesAt(f, at, "am/pm")) {
            // The text is copied from the format, so its case is kept: "AM/PM" gives PM and
            // "am/pm" gives pm at 14:00.
            out += f.substr(pm ? at + 3 : at, 2);
            i = at + 5;
          } else if (MatchesAt(f, at, "a/p")) {
            out += f[pm ? at + 2 : at];
            i = at + 3;
          } else if (MatchesAt(f, at, "ampm")) {
            // This marker takes its text from the settings, unlike the two above.
            out += pm ? fs_.TimePMString : fs_.TimeAMString;
            i = at + 4;
          } else {
            out += starter;
          }
          break;
        }
        case '/': out += fs_.DateSeparator; break;
        case ':': out += fs_.TimeSeparator; break;
        case '\'':
        case '"': {
          // Only the same kind of quote closes the text, so "o'clock" in double quotes keeps its
          // apostrophe. Without a closing quote the rest of the format is literal.
          const size_t end = f.find(starter, i);
          out += f.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
          i = end == std::string_view::npos ? f.size() : end + 1;
          break;
        }
        default: out += starter;
      }
    }
  }

 private:
  // An hour is on the 12-hour clock when an am/pm marker follows it before
  // the next hour token (quoted text skipped), as Delphi decides it.
  static bool TwelveHourClock(std::string_view f, size_t from) {
    bool quoted = false;
    for (size_t p = from; p < f.size(); ++p) {
      const char c = f[p];
      if (c == '\'' || c == '"') {
        quoted = !quoted;
      } else if (!quoted && (c == 'a' || c == 'A')) {
        return MatchesAt(f, p, "am/pm") || MatchesAt(f, p, "a/p") || MatchesAt(f, p, "ampm");
      } else if (!quoted && (c == 'h' || c == 'H')) {
        return false;
      }
    }
    return false;
  }

  const TFormatSettings& fs_;
  int year_, month_, day_, dayOfWeek_;
  int64_t msOfDay_;
  int hour_, minute_, second_, ms_;
};

// A cursor over the text that the parsers read.
struct Scanner {
  std::string_view s;
  size_t pos = 0;

  void SkipBlanks() {
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
  bool AtEnd() const { return pos >= s.size(); }
  bool Char(std::string_view what) {
    // An empty separator or marker from the settings never matches, so it cannot count as read.
    if (what.empty() || s.substr(pos, what.size()) != what) return false;
    pos += what.size();
    return true;
  }
  bool Text(std::string_view what) {
    if (what.empty() || !MatchesAt(s, pos, what)) return false;
    pos += what.size();
    return true;
  }
  // Up to maxDigits decimal digits; digits receives how many were read.
  bool Number(int& value, int& digits, int maxDigits = 9) {
    value = 0;
    digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < maxDigits) {
      value = value * 10 + (s[pos] - '0');
      ++pos;
      ++digits;
    }
    return digits > 0;
  }
  // Exactly count digits are needed: fewer fail, and more are left for the next read.
  bool Digits(int count, int& value) {
    int digits = 0;
    return Number(value, digits, count) && digits == count;
  }
};

int CurrentYear() {
  std::time_t t;
  int ms;
  NowParts(t, ms);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_year + 1900;
}

// Reads a date written in the field order of the short date format and leaves sc after it and its
// blanks, ready for ScanTime or an end test.
bool ScanDate(Scanner& sc, TDateTime& result, const TFormatSettings& fs) {
  // The order of day, month and year as the short format has them.
  std::string order;
  // Quoted text in the format is passed over, so a letter in a literal word is not taken for a
  // field.
  char quote = 0;
  for (char c : fs.ShortDateFormat) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    const char u = Upper(c);
    if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == std::string::npos) order += u;
  }
  // A format without all three fields gives no usable order, so month, day, year is assumed.
  if (order.size() != 3) order = "MDY";

  sc.SkipBlanks();
  int n[3] = {0, 0, 0}, len[3] = {0, 0, 0};
  if (!sc.Number(n[0], len[0]) || !sc.Char(fs.DateSeparator) || !sc.Number(n[1], len[1])) return false;
  int year, month, day, yearDigits = 4;
  // The third part may be absent. Two numbers are then day and month in the format's order, with
  // the current year.
  if (sc.Char(fs.DateSeparator)) {
    if (!sc.Number(n[2], len[2])) return false;
    int* targets[3];
    for (size_t k = 0; k < 3; ++k) targets[k] = order[k] == 'D' ? &day : (order[k] == 'M' ? &month : &year);
    for (size_t k = 0; k < 3; ++k) *targets[k] = n[k];
    // The digits as typed decide about the century: 24 is completed below, 0024 stays the year 24.
    yearDigits = len[order.find('Y')];
  } else {
    year = CurrentYear();
    const bool monthFirst = order.find('M') < order.find('D');
    month = monthFirst ? n[0] : n[1];
    day = monthFirst ? n[1] : n[0];
  }
  if (yearDigits <= 2) {
    // With a window of 50 in the year 2024 the pivot is 1974: 75 becomes 1975, while 24 first
    // becomes 1924, lies below the pivot and ends as 2024. With a window of 0 the current century
    // is used unchanged.
    const int pivot = CurrentYear() - fs.TwoDigitYearCenturyWindow;
    year += pivot / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < pivot) year += 100;
  }
  sc.SkipBlanks();
  return TryEncodeDate(year, month, day, result);
}

// Reads a time with optional minutes and seconds; an am/pm marker may stand before or after it.
bool ScanTime(Scanner& sc, TDateTime& result, const TFormatSettings& fs) {
  auto scanMarker = [&](int& base) {
    if (sc.Text(fs.TimeAMString) || sc.Text("AM")) base = 0;
    else if (sc.Text(fs.TimePMString) || sc.Text("PM")) base = 12;
  };
  // -1 means no marker and a 24-hour time; otherwise it is the number of hours to add.
  int base = -1;
  sc.SkipBlanks();
  scanMarker(base);
  sc.SkipBlanks();
  int hour = 0, minute = 0, second = 0, ms = 0, digits = 0;
  if (!sc.Number(hour, digits)) return false;
  if (sc.Char(fs.TimeSeparator)) {
    if (!sc.Number(minute, digits)) return false;
    if (sc.Char(fs.TimeSeparator)) {
      if (!sc.Number(second, digits)) return false;
      if (sc.Char(fs.DecimalSeparator) && !sc.Number(ms, digits)) return false;
    }
  }
  sc.SkipBlanks();
  // A second marker is not read when one stood in front, so the caller's end test then refuses the
  // text.
  if (base < 0) scanMarker(base);
  if (base >= 0) {
    // With a marker only 1 to 12 are hours: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (hour == 0 || hour > 12) return false;
    hour = (hour == 12 ? 0 : hour) + base;
  }
  sc.SkipBlanks();
  return TryEncodeTime(hour, minute, second, ms, result);
}

// Joined through stamps because plain addition goes wrong before day 0: day -1 with 0.25 must give
// -1.25, not -0.75.
TDateTime Combine(TDateTime date, TDateTime time) { return FromStamp(ToStamp(date).days, ToStamp(time).ms); }

[[noreturn]] void ThrowInvalid(std::string_view text, const char* what) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
}

// Offset of local time from UTC, in seconds, at a local date and time.
long LocalOffsetSeconds(TDateTime local) {
  // Going to time_t and back lets the C library apply the zone rules valid on that date, daylight
  // saving included.
  const std::time_t t = DateTimeToTimeT(local);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 has no days, which also keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  // The result is written only on success, so a refused date leaves the caller's variable as it
  // was.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  result = static_cast<double>(DaysFromCivil(year, month, day) - kEpochDays);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime dt;
  if (!TryEncodeDate(year, month, day, dt)) throw EConvertError("Invalid argument to date encode");
  return dt;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return false;
  }
  // The time as a part of a day: 18:00 is 64800000 / 86400000 = 0.75.
  result = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000LL + millisecond) / kMSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime dt;
  if (!TryEncodeTime(hour, minute, second, millisecond, dt)) throw EConvertError("Invalid argument to time encode");
  return dt;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
  CivilFromDays(ToStamp(dt).days + kEpochDays, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& millisecond) {
  const int64_t ms = ToStamp(dt).ms;
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
}

// Gives -1 for -1.25, and TimeOf gives 0.25: the time of day is positive on both sides of day 0.
TDateTime DateOf(TDateTime dt) { return static_cast<double>(ToStamp(dt).days); }
TDateTime TimeOf(TDateTime dt) { return static_cast<double>(ToStamp(dt).ms) / kMSecsPerDay; }

int DayOfWeek(TDateTime dt) {
  // Day 0, 1899-12-30, was a Saturday (7).
  const int64_t d = ((ToStamp(dt).days % 7) + 7) % 7;
  // Sunday is 1. Day 0 gives 6 % 7 + 1 = 7, and day 1 gives 7 % 7 + 1 = 1.
  return static_cast<int>((d + 6) % 7 + 1);
}

TDateTime IncMonth(TDateTime dt, int months) {
  const Stamp s = ToStamp(dt);
  int year, month, day;
  CivilFromDays(s.days + kEpochDays, year, month, day);
  // Months counted from year 0, so carrying over a year end is a plain division. November 2023
  // plus 3 is 24289, which is year 2024 and, with the 1 added back, month 2.
  const int64_t total = static_cast<int64_t>(year) * 12 + (month - 1) + months;
  const int newYear = static_cast<int>(total / 12);
  const int newMonth = static_cast<int>(total % 12) + 1;
  // The day is cut to the length of the new month: 31 January plus one month is 28 or 29 February.
  // A year outside 1 to 9999 makes EncodeDate throw.
  const TDateTime date = EncodeDate(newYear, newMonth, std::min(day, DaysInMonth(newYear, newMonth)));
  return FromStamp(static_cast<int64_t>(date), s.ms);
}

// Through months, so 29 February plus one year is 28 February.
TDateTime IncYear(TDateTime dt, int years) { return IncMonth(dt, years * 12); }
TDateTime IncWeek(TDateTime dt, int64_t weeks) { return IncMilliSecond(dt, weeks * 7 * kMSecsPerDay); }
TDateTime IncDay(TDateTime dt, int64_t days) { return IncMilliSecond(dt, days * kMSecsPerDay); }
TDateTime IncHour(TDateTime dt, int64_t hours) { return IncMilliSecond(dt, hours * 3600000); }
TDateTime IncMinute(TDateTime dt, int64_t minutes) { return IncMilliSecond(dt, minutes * 60000); }
TDateTime IncSecond(TDateTime dt, int64_t seconds) { return IncMilliSecond(dt, seconds * 1000); }
// The addition is made on the even scale, so it may cross day 0: 0.25 less twelve hours is -1.75,
// 18:00 on the day before.
TDateTime IncMilliSecond(TDateTime dt, int64_t milliseconds) { return FromInstant(ToInstant(dt) + milliseconds); }

TDateTime TimeTToDateTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromTm(tm, 0);
}

std::time_t DateTimeToTimeT(TDateTime dt) {
  const Stamp s = ToStamp(dt);
  std::tm tm{};
  int year, month, day;
  CivilFromDays(s.days + kEpochDays, year, month, day);
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = static_cast<int>(s.ms / 3600000);
  tm.tm_min = static_cast<int>(s.ms / 60000 % 60);
  tm.tm_sec = static_cast<int>(s.ms / 1000 % 60);
  // Lets mktime find out whether daylight saving applies; the input is local time without that
  // mark. The milliseconds are lost, as time_t here takes whole seconds.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Replaces the time source behind Now, NowUTC and the current year used in parsing; an empty clock
// brings the system clock back.
void SetClock(Clock clock) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gClock = std::move(clock);
}

TDateTime Now() {
  std::time_t t;
  int ms;
  NowParts(t, ms);
  std::tm tm{};
  localtime_r(&t, &tm);
  return FromTm(tm, ms);
}

TDateTime NowUTC() {
  std::time_t t;
  int ms;
  NowParts(t, ms);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return FromTm(tm, ms);
}

std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& settings) {
  std::string out;
  // An empty format stands for "c", the short date with the time unless it is midnight.
  DateTimeFormatter(dt, settings).Append(out, format.empty() ? std::string_view("c") : format, 0);
  return out;
}

std::string DateToISO8601(TDateTime dt, bool inputIsUTC) {
  int y, mo, d, h, mi, s, ms;
  DecodeDate(dt, y, mo, d);
  DecodeTime(dt, h, mi, s, ms);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
  std::string out(buf);
  // Local input is written as it stands with the offset valid at that moment; it is not converted
  // to UTC.
  const long offset = inputIsUTC ? 0 : LocalOffsetSeconds(dt);
  if (offset == 0) return out + "Z";
  // The sign is written apart, so the parts must be positive: -19800 seconds is 330 minutes and
  // gives -05:30.
  const long minutes = std::labs(offset) / 60;
  std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return out + buf;
}

bool TryISO8601ToDate(std::string_view text, TDateTime& result, bool returnUTC) {
  Scanner sc{text};
  int year, month, day;
  if (!sc.Digits(4, year)) return false;
  // The result is ignored because the hyphens and colons are optional: 2024-01-31 and 20240131
  // read alike.
  sc.Char("-");
  if (!sc.Digits(2, month)) return false;
  sc.Char("-");
  if (!sc.Digits(2, day)) return false;
  TDateTime date, time = 0;
  if (!TryEncodeDate(year, month, day, date)) return false;
  bool hasZone = false;
  int offsetMinutes = 0;
  if (sc.Char("T") || sc.Char("t") || sc.Char(" ")) {
    int hour, minute, second = 0, ms = 0;
    if (!sc.Digits(2, hour)) return false;
    sc.Char(":");
    if (!sc.Digits(2, minute)) return false;
    const bool colon = sc.Char(":");
    // Seconds may be absent, but after a colon they are required; without a colon a digit must
    // follow, as in 103015.
    if (colon || (!sc.AtEnd() && std::isdigit(static_cast<unsigned char>(text[sc.pos])))) {
      if (!sc.Digits(2, second)) return false;
      if (sc.Char(".") || sc.Char(",")) {
        int fraction = 0, digits = 0;
        if (!sc.Number(fraction, digits, 3)) return false;
        // A short fraction is scaled to milliseconds: .5 becomes 500 and .25 becomes 250. Digits
        // after the third are skipped without rounding.
        for (int k = digits; k < 3; ++k) fraction *= 10;
        ms = fraction;
        while (!sc.AtEnd() && std::isdigit(static_cast<unsigned char>(text[sc.pos]))) ++sc.pos;
      }
    }
    if (!TryEncodeTime(hour, minute, second, ms, time)) return false;
    if (sc.Char("Z") || sc.Char("z")) {
      hasZone = true;
    } else if (!sc.AtEnd() && (text[sc.pos] == '+' || text[sc.pos] == '-')) {
      const int sign = text[sc.pos] == '-' ? -1 : 1;
      ++sc.pos;
      int zh, zm = 0;
      if (!sc.Digits(2, zh)) return false;
      // Accepts +05:30, +0530 and +05; after a colon the minutes are required.
      if (sc.Char(":")) {
        if (!sc.Digits(2, zm)) return false;
      } else if (!sc.AtEnd() && !sc.Digits(2, zm)) {
        return false;
      }
      if (zh > 23 || zm > 59) return false;
      hasZone = true;
      offsetMinutes = sign * (zh * 60 + zm);
    }
  }
  if (!sc.AtEnd()) return false;
  TDateTime value = FromStamp(static_cast<int64_t>(date), ToStamp(time).ms);
  // A text without a zone is returned as written, whatever returnUTC says, since nothing tells how
  // it relates to UTC.
  if (hasZone) {
    // The offset is taken away to reach UTC: 12:00+02:00 is 10:00.
    value = IncMinute(value, -offsetMinutes);
    if (!returnUTC) {
      // UTC to local time: the time_t of the UTC moment, seen locally.
      int y, mo, d, h, mi, s, ms;
      DecodeDate(value, y, mo, d);
      DecodeTime(value, h, mi, s, ms);
      std::tm tm{};
      tm.tm_year = y - 1900;
      tm.tm_mon = mo - 1;
      tm.tm_mday = d;
      tm.tm_hour = h;
      tm.tm_min = mi;
      tm.tm_sec = s;
      // Reads the fields as UTC, where mktime would take them as local time. The milliseconds
      // travel separately in ms, since time_t carries whole seconds here.
      const std::time_t t = timegm(&tm);
      std::tm local{};
      localtime_r(&t, &local);
      value = FromTm(local, ms);
    }
  }
  result = value;
  return true;
}

TDateTime ISO8601ToDate(std::string_view text, bool returnUTC) {
  TDateTime dt;
  if (!TryISO8601ToDate(text, dt, returnUTC)) ThrowInvalid(text, "ISO 8601 date and time");
  return dt;
}

bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
  Scanner sc{text};
  TDateTime dt;
  // Text left over after the date is a failure, and result is set only when everything was read.
  if (!ScanDate(sc, dt, settings) || !sc.AtEnd()) return false;
  result = dt;
  return true;
}

bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
  Scanner sc{text};
  TDateTime dt;
  if (!ScanTime(sc, dt, settings) || !sc.AtEnd()) return false;
  result = dt;
  return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
  Scanner sc{text};
  TDateTime date;
  // Without a valid date the whole text is tried as a time, from its start again, because ScanDate
  // may have moved the scanner.
  if (!ScanDate(sc, date, settings)) return TryStrToTime(text, result, settings);
  // A date alone means midnight of that day.
  if (sc.AtEnd()) {
    result = date;
    return true;
  }
  TDateTime time;
  if (!ScanTime(sc, time, settings) || !sc.AtEnd()) return false;
  result = Combine(date, time);
  return true;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& settings) {
  TDateTime dt;
  if (!TryStrToDate(text, dt, settings)) ThrowInvalid(text, "date");
  return dt;
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& settings) {
  TDateTime dt;
  if (!TryStrToTime(text, dt, settings)) ThrowInvalid(text, "time");
  return dt;
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings) {
  TDateTime dt;
  if (!TryStrToDateTime(text, dt, settings)) ThrowInvalid(text, "date and time");
  return dt;
}

}  // namespace lw
