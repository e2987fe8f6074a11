// Delphi's TDateTime: days since 1899-12-30 as a double, the fraction being
// the time of day. For dates before the epoch the whole part counts the days
// back and the fraction still counts forward from midnight (-1.25 is
// 1899-12-29 06:00), as Delphi defines it.
#pragma once

#include "Platform/Format.h"
#include "Platform/Locale.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace lw {

using TDateTime = double;

// EConvertError "Invalid argument to date encode" / "... time encode" for a
// date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& millisecond);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 1 for Sunday up to 7 for Saturday.
int DayOfWeek(TDateTime dt);

// Adding months keeps the day of the month where the target month has it
// and takes its last day otherwise (Jan 31 + 1 month = Feb 28 or 29).
TDateTime IncMonth(TDateTime dt, int months = 1);
TDateTime IncYear(TDateTime dt, int years = 1);
// These add exact lengths, to the millisecond, on either side of the epoch.
TDateTime IncWeek(TDateTime dt, int64_t weeks = 1);
TDateTime IncDay(TDateTime dt, int64_t days = 1);
TDateTime IncHour(TDateTime dt, int64_t hours = 1);
TDateTime IncMinute(TDateTime dt, int64_t minutes = 1);
TDateTime IncSecond(TDateTime dt, int64_t seconds = 1);
TDateTime IncMilliSecond(TDateTime dt, int64_t milliseconds = 1);

// time_t seconds to and from local time.
TDateTime TimeTToDateTime(std::time_t t);
std::time_t DateTimeToTimeT(TDateTime dt);

// The clock that Now reads; tests set a fixed one. SetClock({}) restores the
// system clock.
using Clock = std::function<std::chrono::system_clock::time_point()>;
void SetClock(Clock clock);
// The current local time, and the current UTC time, to the millisecond.
TDateTime Now();
TDateTime NowUTC();

// The Delphi format tokens: c, d, dd, ddd, dddd, ddddd (short date),
// dddddd (long date), m, mm, mmm, mmmm (m right after an hour means
// minutes), yy, yyyy, h, hh, n, nn, s, ss, z, zzz, t, tt, am/pm, a/p, ampm,
// "/" and ":" for the locale's separators, text in '' or "" copied. Letters
// may be in either case. An empty format means "c".
std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& settings = FormatSettings());

// "yyyy-mm-ddThh:nn:ss.zzz" followed by "Z" when dt is UTC, else by the
// local offset of that moment ("+02:00"; "Z" when it is 0).
std::string DateToISO8601(TDateTime dt, bool inputIsUTC = true);
// Reads "yyyy-mm-dd", optionally "Thh:nn[:ss[.fff]]" and a zone "Z",
// "+hh:nn", "+hhmm" or "+hh" (the basic forms without "-" and ":" too).
// A value with a zone is turned into UTC, or into local time when
// returnUTC is false; a value without a zone is returned as written.
bool TryISO8601ToDate(std::string_view text, TDateTime& result, bool returnUTC = true);
// EConvertError "'<text>' is not a valid ISO 8601 date and time".
TDateTime ISO8601ToDate(std::string_view text, bool returnUTC = true);

// Dates in the order of ShortDateFormat with DateSeparator (a missing year
// is the current one, a two-digit year lies in the century window), times as
// h[:n[:s[.z]]] with an optional AM/PM marker.
bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& settings = FormatSettings());
bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& settings = FormatSettings());
// A date, a time, or a date followed by a time.
bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings = FormatSettings());
// EConvertError "'<text>' is not a valid date" / "time" / "date and time".
TDateTime StrToDate(std::string_view text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToTime(std::string_view text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings = FormatSettings());

}  // namespace lw
