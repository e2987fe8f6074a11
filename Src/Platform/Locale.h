// The locale that formatting and date parsing follow, as one object.
//
// FormatSettings() is the process-wide default; the host sets it at start-up
// and tests pin a known one with ScopedFormatSettings.
#pragma once

#include <array>
#include <string>

namespace lw {

struct TFormatSettings {
  std::string DateSeparator = "/";
  std::string TimeSeparator = ":";
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dddd, d mmmm yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  // A two-digit year is placed within this many years of the current one.
  int TwoDigitYearCenturyWindow = 50;
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  // Sunday first, as Delphi numbers the days.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
};

// The process-wide default. Change it only while no other thread formats.
TFormatSettings& FormatSettings();

// Replaces the default for its lifetime and restores the previous one.
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const TFormatSettings& pinned = TFormatSettings()) : saved_(FormatSettings()) {
    FormatSettings() = pinned;
  }
  ~ScopedFormatSettings() { FormatSettings() = saved_; }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  TFormatSettings saved_;
};

}  // namespace lw
