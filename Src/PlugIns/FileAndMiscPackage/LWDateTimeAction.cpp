/*
 * Implements the actions that put a date/time or the free space of a drive into a variable, with
 * the helpers they need. The date action checks its target and format, picks a starting moment,
 * shifts it by an optional amount and stores it in a form that depends on the variable's type. The
 * disk action settles on one drive letter, checks that it is mapped to a folder and asks
 * TAboutDisk for the free bytes. Both return false at the first problem, and set the variable only
 * after the checks have passed.
 */
#include "PlugIns/FileAndMiscPackage/LWDateTimeAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"
#include "Platform/Utf16Text.h"

#include <cctype>
#include <cstdio>
#include <sys/statvfs.h>

namespace lw {

// ---------------------------------------------------------------- helpers

TDateTime ShiftDateTime(TDateTime dt, TManipulationUnit unit, int64_t n) {
  // A negative n moves the date back, which is how Execute subtracts.
  switch (unit) {
    case Seconds: return IncSecond(dt, n);
    case Minutes: return IncMinute(dt, n);
    case Hours: return IncHour(dt, n);
    case Days: return IncDay(dt, n);
    case Weeks: return IncWeek(dt, n);
    // Months and years have their own functions because their length in days varies, so they
    // cannot be turned into a fixed number of days as weeks can.
    case Months: return IncMonth(dt, static_cast<int>(n));
    case Years: return IncYear(dt, static_cast<int>(n));
  }
  // Reached only with a value outside the enum; the date then comes back unchanged.
  return dt;
}

namespace {

// Every `sep` standing in quotes becomes bare, then every bare one is put in
// double quotes, so each is copied as it stands.
std::string QuoteSeparator(const std::string& format, char sep) {
  const std::string bare(1, sep);
  // Removing the quotes first keeps a separator from being quoted twice: hh':'nn and hh:nn both
  // end up as hh":"nn. Left bare, the character would stand for the regional separator.
  std::string s = ReplaceAll(format, "\"" + bare + "\"", bare);
  s = ReplaceAll(s, "'" + bare + "'", bare);
  return ReplaceAll(s, bare, "\"" + bare + "\"");
}

// The table is indexed by the enum value, so its order must follow TManipulationUnit.
const char* UnitWord(TManipulationUnit unit) {
  static const char* const words[] = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
  return words[unit];
}

}  // namespace

std::string ForceFormatSeparators(const std::string& format) {
  // Each pass handles one character and leaves the other alone, so dd/mm hh:nn becomes dd"/"mm
  // hh":"nn.
  return QuoteSeparator(QuoteSeparator(format, ':'), '/');
}

// Takes the first reading that succeeds; text that fits none of them throws, and Execute reports
// it.
TDateTime VariableTextToDateTime(const std::string& text) {
  std::string t = Trim(text);
  double d;
  // The number is tried first and is used as the day count itself. Text made only of digits, such
  // as 20240131, is therefore a number of days and not a calendar date.
  if (TryStrToFloat(t, d)) return d;
  if (TryISO8601ToDate(t, d, false)) return d;
  if (TryStrToDateTime(t, d)) return d;
  throw std::invalid_argument("'" + text + "' is not a valid date and time");
}

// The T is quoted so that it is copied and not read as a format character. In these formats nn
// means minutes, as mm is the month. The milliseconds are kept.
std::string DateTimeToVariableText(TDateTime dt) { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz", dt); }

// ---------------------------------------------------------------- Get DateTime

TDateTimeAction::TDateTimeAction() : TheDate(Now()) {}

const TClassInfo& TDateTimeAction::ClassInfo() {
  // Built on the first call and shared by later ones, so the property definitions run once.
  static const TClassInfo info = DefineClass<TDateTimeAction>(
      "TDateTimeAction", "action.datetime.get", &TLWAction::ClassInfo(), [](TClassBuilder<TDateTimeAction>& c) {
        c.String("DateFormat", &TDateTimeAction::DateFormat, "ddMMyyyy");
        c.Enum("DateSource", &TDateTimeAction::DateSource, {"UseCurrent", "UseSpecified", "UseInputVariable", "UseUTC"},
               UseCurrent);
        c.Float("TheDate", &TDateTimeAction::TheDate).kind = TPropKind::DateTime;
        // UseNow goes through accessors instead of a field and is marked hidden and not stored, so
        // it remains a property by name but is not saved with the action.
        TPropInfo& useNow = c.Boolean("UseNow", &TDateTimeAction::GetUseNow, &TDateTimeAction::SetUseNow, true);
        useNow.hidden = true;
        useNow.stored = false;
        c.Variable("LWVariable", &TDateTimeAction::LWVariable);
        c.Boolean("ForceSeparators", &TDateTimeAction::ForceSeparators);
        c.Variable("InputVariable", &TDateTimeAction::InputVariable);
        c.Enum("ManipulationType", &TDateTimeAction::ManipulationType, {"Add", "Subtract"}, Add);
        c.Enum("ManipulationUnit", &TDateTimeAction::ManipulationUnit,
               {"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years"}, Seconds);
        c.String("ManipulationValue", &TDateTimeAction::ManipulationValue);
      });
  return info;
}

std::string TDateTimeAction::GetFormattedDescription() {
  std::string source;
  switch (DateSource) {
    case UseCurrent: source = "current"; break;
    case UseSpecified: source = "specified"; break;
    case UseInputVariable: source = "input variable " + InputVariable; break;
    case UseUTC: source = "utc"; break;
  }
  std::string shift;
  if (!ManipulationValue.empty()) {
    // Each unit text begins with a blank and the shift ends with one: 2 and Days give "(+ 2 days)
    // ". With no amount the shift is empty and leaves no double blank. The amount appears as
    // entered, without expansion.
    static const char* const units[] = {" sec", " min", " hrs", " days", " weeks", " months", " years"};
    shift = std::string(ManipulationType == Add ? "(+ " : "(- ") + ManipulationValue + units[ManipulationUnit] + ") ";
  }
  return "Put " + source + " date/time " + shift + "into variable " + LWVariable;
}

void TDateTimeAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[DateTime]");
  lines.push_back("DateFormat=Date Format");
  lines.push_back("TheDate=The Date");
  lines.push_back("UseNow=Use Now");
  lines.push_back("LWVariable=Output Variable");
  lines.push_back("ForceSeparators=ForceSeparators");
  lines.push_back("InputVariable=Input Variable");
  lines.push_back("ManipulationType=Manipulation Type");
  lines.push_back("ManipulationUnit=Manipulation Unit");
  lines.push_back("ManipulationValue=Manipulation Value");
}

void TDateTimeAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("DateFormat=Date Format - eg. dd/mm/yyyy, d mmm yy, etc.");
  lines.push_back("TheDate=The Date to use");
  lines.push_back("UseNow=Uses the current datetime instead of \"The Date\"");
  lines.push_back("LWVariable=Variable to set");
  lines.push_back(
      "ForceSeparators=Ignore regional settings for the separators and literally use the separators "
      "specified in Date Format");
  lines.push_back("ManipulationType=Add or Subtract a value to/from the date/time");
  lines.push_back("ManipulationUnit=The date/time unit to add or subtract from the date/time");
  lines.push_back("ManipulationValue=The amount of units to add or subtract from the date/time");
}

bool TDateTimeAction::Execute() {
  std::string name;
  try {
    // The name may contain an expression, so it is expanded and trimmed before it is tested; an
    // empty result is caught below.
    name = Trim(ExpandExpression(LWVariable, true));
  } catch (const std::exception& e) {
    SendMessage(std::string("Error Expanding String property (Variable) : ") + e.what(), stError);
    return false;
  }
  if (name.empty()) {
    SendMessage("Variable name must be specified!", stError);
    return false;
  }
  // The target is checked before the date is worked out, so a wrong name fails before messages
  // about a shift are sent.
  if (!IsVariableDefined(name)) {
    SendMessage("Variable : " + name + " - does not exist!", stError);
    return false;
  }
  std::string format;
  try {
    format = ExpandExpression(DateFormat, true);
  } catch (const std::exception& e) {
    SendMessage(std::string("Error Expanding String property (DateFormat) : ") + e.what(), stError);
    return false;
  }
  // Required whatever the target is, even for a DateTime variable, whose value does not pass
  // through the format.
  if (Trim(format).empty()) {
    SendMessage("A Date Format must be specified!", stError);
    return false;
  }
  // Done after the expansion, so that separators which come out of a variable are quoted too.
  if (ForceSeparators) format = ForceFormatSeparators(format);

  TDateTime value = 0;
  switch (DateSource) {
    case UseCurrent: value = Now(); break;
    case UseSpecified: value = TheDate; break;
    case UseUTC: value = NowUTC(); break;
    // Unlike the other sources, this one depends on text that may be no date, so a failure here
    // ends the action.
    case UseInputVariable: try { value = VariableTextToDateTime(GetVariableAsString(InputVariable));
      } catch (const std::exception& e) {
        SendMessage(std::string("Error getting datetime from input variable : ") + e.what(), stError);
        return false;
      }
      break;
  }

  std::string amount;
  if (!TryExpandExpression("Manipulation Value", ManipulationValue, amount, false)) return false;
  // No amount means no shift. The test follows the expansion, so a variable that turns out to be
  // empty also leaves the date as it is.
  if (!amount.empty()) {
    int64_t n;
    try {
      // Throws so that text which is no whole number and a shift that fails end in the same
      // message.
      if (!TryStrToInt64(Trim(amount), n)) throw std::invalid_argument(amount);
      // Subtracting is adding the negated amount: 3 days to subtract becomes a shift of -3.
      if (ManipulationType == Subtract) n = -n;
      value = ShiftDateTime(value, ManipulationUnit, n);
    } catch (const std::exception&) {
      SendMessage("Error converting manipulation value to integer: " + amount, stError);
      return false;
    }
    // n was negated above, so its sign is dropped again for the message: an amount of 3 reads
    // "Subtracted 3 days", not -3.
    if (ManipulationType == Subtract)
      SendMessage("Subtracted " + IntToStr(n < 0 ? -n : n) + " " + UnitWord(ManipulationUnit), stInfo);
    else SendMessage("Added " + IntToStr(n) + " " + UnitWord(ManipulationUnit), stInfo);
  }

  std::string stored;
  const TVariableType type = GetVariableType(name);
  if (type == TVariableType::DateTime) {
    try {
      // Uses the fixed form instead of the format. A refusal is thrown to share the message below,
      // and the value is then read back so that the success line shows what the variable holds.
      if (!SetVariable(name, DateTimeToVariableText(value))) throw std::runtime_error("the value was refused");
      stored = GetVariableAsString(name);
    } catch (const std::exception& e) {
      SendMessage(Format("Error setting date time to variable [%s]. Reported error [%s].", {name, e.what()}), stError);
      return false;
    }
  } else if (type == TVariableType::String || type == TVariableType::Integer || type == TVariableType::Float) {
    std::string text;
    try {
      // A format consisting only of the letter o, in either case, asks for ISO 8601. The flag
      // tells the conversion whether the value is already in UTC, which holds only for the UTC
      // source.
      text = SameText(Trim(format), "o") ? DateToISO8601(value, DateSource == UseUTC) : FormatDateTime(format, value);
    } catch (const std::exception& e) {
      SendMessage(std::string("Error formating datetime : ") + e.what(), stError);
      return false;
    }
    std::string error;
    // The text must suit the variable's type: 31012024 is a number that an Integer could take,
    // while 31/01/2024 is not. A refusal is reported together with the text.
    if (!Host().Variables().Set(name, text, &error)) {
      SendMessage(Format("Error converting date time formatted string [%s] to variable [%s]. Reported error [%s].",
                         {text, name, error}),
                  stError);
      return false;
    }
    stored = text;
  } else {
    // A variable of a type that holds no date or text gets nothing, rather
    // than a value that means something else.
    SendMessage("Variable : " + name + " - is of type " + VariableTypeName(type) + ", which cannot hold a date/time",
                stError);
    return false;
  }
  SendMessage("Set Variable \"" + name + "\" to \"" + stored + "\"", stSuccess);
  return true;
}

// ---------------------------------------------------------------- TAboutDisk

void TAboutDisk::SetDisk(char letter) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can have. A character outside A to Z returns before the reset and leaves the
  // previous drive's data in place.
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (up < 'A' || up > 'Z') return;
  // All fields are reset before the drive is looked at, so each early return below leaves
  // dtNoDrive and no data from a previous letter.
  disk_ = up;
  folder_.clear();
  serial_ = 0;
  label_.clear();
  fileSystem_.clear();
  driveType_ = dtNoDrive;
  // -1 stands for "not known"; TDiskInfoAction::Execute treats a negative count as a failure.
  size_ = free_ = -1;
  std::string folder;
  if (!DriveMap::Instance().Lookup(up, folder)) return;
  folder_ = folder;
  uint64_t freeToCaller = 0, total = 0;
  if (!GetDiskFreeSpaceEx(folder, &freeToCaller, &total, nullptr)) return;
  struct statvfs vfs {};
  // A failure here costs only the serial number, which stays 0; the sizes are already known.
  if (::statvfs(NativePath(folder).c_str(), &vfs) == 0) serial_ = static_cast<uint32_t>(vfs.f_fsid);
  // Set only after the space query has succeeded, so dtFixed also means that both sizes are filled
  // in.
  driveType_ = dtFixed;
  size_ = static_cast<int64_t>(total);
  // This is the space available to the caller, which can be less than what is free on the whole
  // volume, for example under a quota.
  free_ = static_cast<int64_t>(freeToCaller);
}

std::string TAboutDisk::SerialNumberStr() const {
  char buffer[16];
  // Prints the upper and lower 16 bits as two groups of four hex digits: 0x1A2B3C4D gives
  // 1A2B-3C4D. Nine characters and the terminator fit the buffer.
  std::snprintf(buffer, sizeof buffer, "%04X-%04X", (serial_ >> 16) & 0xFFFFu, serial_ & 0xFFFFu);
  return buffer;
}

// ---------------------------------------------------------------- Get Disk Free Space

const TClassInfo& TDiskInfoAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TDiskInfoAction>(
      "TDiskInfoAction", "action.disk.getfreespace", &TLWAction::ClassInfo(), [](TClassBuilder<TDiskInfoAction>& c) {
        c.String("Drive", &TDiskInfoAction::Drive, "C");
        c.Variable("LWVariable", &TDiskInfoAction::LWVariable);
        c.Variable("DriveVariable", &TDiskInfoAction::DriveVariable);
        c.Boolean("DriveFromVariable", &TDiskInfoAction::DriveFromVariable);
      });
  return info;
}

std::string TDiskInfoAction::GetFormattedDescription() {
  if (DriveFromVariable) return GetActionName() + " [ Drive %" + DriveVariable + "% ]";
  return GetActionName() + " [ Drive " + Drive + ": ]";
}

bool TDiskInfoAction::Validate(ILWActionValidationError& errors) {
  // Problems are only added to errors; the return value is true even when there are some.
  if (Drive.empty()) errors.AddError("Drive Letter", "The Drive to check has not been set");
  if (LWVariable.empty()) errors.AddError("Variable", "The Variable to save the disk free space to has not been set");
  return true;
}

void TDiskInfoAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Drive]");
  lines.push_back("Drive=Drive Letter");
  lines.push_back("DriveVariable=Drive Variable");
  lines.push_back("DriveFromVariable=Get Drive From Variable");
  lines.push_back("[Variable]");
  lines.push_back("LWVariable=Variable To Set");
}

void TDiskInfoAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("Drive=The Drive Letter to query for disk free space (just the letter, without a colon)");
  lines.push_back("LWVariable=Name of the Variable to set with the value of the disk free space");
}

bool TDiskInfoAction::Execute() {
  std::string name;
  if (!TryExpandExpression("Variable name", LWVariable, name, true)) return false;
  std::string drive;
  if (DriveFromVariable) {
    if (!IsVariableDefined(DriveVariable)) {
      SendMessage("Drive variable not found : \"" + DriveVariable + "\"", stError);
      return false;
    }
    SendMessage("Reading drive letter from variable \"" + DriveVariable + "\"", stInfo);
    drive = GetVariableAsString(DriveVariable);
    // A variable may hold C or C: and both work. Something longer, such as C:\, keeps all its
    // characters and fails the length test below.
    if (Utf16Length(drive) == 2 && drive.back() == ':') drive.pop_back();
  } else {
    drive = Drive;
  }
  // Counts UTF-16 units and not bytes, so an accented letter that takes two bytes still passes as
  // one character and is turned down further on as not being a drive letter.
  if (Utf16Length(drive) != 1) {
    SendMessage("Drive letter must be a single character: " + drive, stError);
    return false;
  }
  // One character, which may take several bytes: only a plain letter is
  // upper-cased, and the line shows the character whole.
  const bool ascii = drive.size() == 1;
  // A character of several bytes becomes '\0' here, which the range test below rejects.
  const char letter = ascii ? static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))) : '\0';
  SendMessage("Getting free space on drive " + (ascii ? std::string(1, letter) : drive) + ":", stInfo);
  if (!IsVariableDefined(name)) {
    SendMessage("Variable :" + name + " - is not defined!", stError);
    return false;
  }
  // A letter that is no drive, or a drive this machine does not map, has
  // no free space to report (rather than another drive's).
  if (letter < 'A' || letter > 'Z') {
    SendMessage("Error getting drive info : \"" + drive + "\" is not a drive letter", stError);
    return false;
  }
  std::string folder;
  // SetDisk repeats this lookup, but a failure there shows only as a negative size. Asking first
  // allows a message that names the missing mapping.
  if (!DriveMap::Instance().Lookup(letter, folder)) {
    SendMessage("Error getting drive info : drive " + std::string(1, letter) +
                    ": is not mapped to a folder (see [Drives] in Options.ini)",
                stError);
    return false;
  }
  int64_t freeBytes;
  try {
    TAboutDisk disk;
    disk.SetDisk(letter);
    freeBytes = disk.DiskFree();
  } catch (const std::exception& e) {
    SendMessage(std::string("Error getting drive info : ") + e.what(), stError);
    return false;
  }
  // Still negative when the letter is mapped but the space of its folder could not be read.
  if (freeBytes < 0) {
    SendMessage("Error getting drive info : " + IntToStr(freeBytes), stError);
    return false;
  }
  std::string error;
  // Stored as a plain decimal count of bytes with no unit or separators, so 1 GiB gives
  // 1073741824. The variable may refuse the text, and its reason goes into the message.
  if (!Host().Variables().Set(name, IntToStr(freeBytes), &error)) {
    SendMessage("Error setting variable " + name + " : " + error, stError);
    return false;
  }
  SendMessage("Set Variable \"" + name + "\" to \"" + IntToStr(freeBytes) + "\"", stSuccess);
  return true;
}

}  // namespace lw
