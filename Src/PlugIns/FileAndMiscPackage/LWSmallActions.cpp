/*
 * Carries out four actions: opening a file with its registered command, drawing a random number,
 * emptying a folder and measuring the time between two dates. Each Execute checks its input, does
 * the work, reports through messages and returns whether it succeeded. Opening a file takes its
 * argument list from ShellCommandFor. Cleaning recurses through EmptyFolder, which signals failure
 * by throwing, and the date action reads its inputs with ReadDateTime and leaves the wording to
 * FormatTimeSpan.
 */
#include "PlugIns/FileAndMiscPackage/LWSmallActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/CommandLine.h"
#include "Platform/DateTime.h"
#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

namespace lw {

// ---------------------------------------------------------------- Shell Execute

std::vector<std::string> ShellCommandFor(const std::string& file, const std::string& verb,
                                         const std::string& parameters) {
  // The lookup goes from the extension to the program id to the command of the verb: .txt may name
  // txtfile, whose txtfile\shell\open\command key holds the command line. A missing step gives an
  // empty list, which Execute reports as no registered command.
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  const std::string ext = ExtractFileExt(file);
  if (ext.empty() || !registry.OpenKeyReadOnly("\\" + ext)) return {};
  const std::string progId = Trim(registry.ReadString(""));
  if (progId.empty() ||
      !registry.OpenKeyReadOnly("\\" + progId + "\\shell\\" + (verb.empty() ? "open" : verb) + "\\command"))
    return {};
  // The command is split before the file name is put in, so a path with spaces stays one argument.
  std::vector<std::string> command = SplitCommandLine(registry.ReadString(""));
  if (command.empty()) return {};
  const std::vector<std::string> params = SplitCommandLine(parameters);
  std::vector<std::string> argv;
  bool placedFile = false, placedParams = false;
  for (const std::string& arg : command) {
    // "%*" is replaced by as many arguments as there are parameters, possibly none.
    if (arg == "%*") {
      argv.insert(argv.end(), params.begin(), params.end());
      placedParams = true;
      continue;
    }
    // With the command prog.exe /p %1 and the file C:\a b.txt the list becomes prog.exe, /p and
    // C:\a b.txt.
    std::string replaced = ReplaceAll(ReplaceAll(arg, "%1", file), "%L", file);
    if (replaced != arg) placedFile = true;
    argv.push_back(replaced);
  }
  // A command without a placeholder still gets the file, and then the parameters, at its end.
  if (!placedFile) argv.push_back(file);
  if (!placedParams) argv.insert(argv.end(), params.begin(), params.end());
  return argv;
}

const TClassInfo& TLWShellExecute::ClassInfo() {
  using T = TLWShellExecute;
  static const TClassInfo info =
      DefineClass<T>("TLWShellExecute", "action.shell.execute", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("FileSpec", &T::GetFileSpec, &T::SetFileSpec);
        c.String("Action", &T::GetAction, &T::SetAction, "print");
        c.String("Parameters", &T::GetParameters, &T::SetParameters);
        c.String("WorkingDir", &T::GetWorkingDir, &T::SetWorkingDir);
        c.Boolean("WaitForCompletion", &T::WaitForCompletion);
      });
  return info;
}

void TLWShellExecute::SetFileSpec(const std::string& value) {
  if (value == fileSpec_) return;
  // Wherever the value comes from (the page, a project file, a script) the
  // box is shown and the old value stays; unattended, the box is logged.
  if (value.find_first_of("*?") != std::string::npos) {
    MessageDlg("Wildcards are not allowed.  Use with the FileIterator action to perform action on multiple files.",
               mtError, mbOK);
    return;
  }
  fileSpec_ = value;
}

bool TLWShellExecute::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (fileSpec_.empty()) {
    errors.AddError("Filename", "A filename has not been specified");
    ok = false;
  }
  return ok;
}

bool TLWShellExecute::Execute() {
  const std::string file = ExpandExpression(fileSpec_, true);
  const std::string parameters = ExpandExpression(parameters_, true);
  const std::string folder = ExpandExpression(workingDir_, true);
  if (!FileExists(file)) {
    SendMessage("File does not exist: " + fileSpec_, stError);
    return false;
  }
  const std::vector<std::string> argv = ShellCommandFor(file, action_, parameters);
  if (argv.empty()) {
    SendMessage("ShellExecute Failed with error: " + SysErrorMessage(1155) + " (no \"" + action_ +
                    "\" command is registered for " + ExtractFileExt(file) + " files)",
                stError);
    return false;
  }
  auto process = TProcess::NewProcess();
  process->SetExecutable(argv.front());
  process->SetArguments(std::vector<std::string>(argv.begin() + 1, argv.end()));
  if (!folder.empty()) process->SetStartingDir(folder);
  // Without waiting, Execute reports success once the program has started; timeout and abort are
  // judged only after a wait.
  process->SetWaitForExit(WaitForCompletion);
  process->SetTimeout(kWaitMs);
  process->SetTimeoutEnabled(true);
  process->SetAbortEvent(&StopEvent());
  try {
    process->Execute();
  } catch (const EProcessStartError& e) {
    SendMessage("ShellExecute Failed with error: " + SysErrorMessage(e.Code()) + " (" + e.what() + ")", stError);
    return false;
  }
  if (WaitForCompletion && process->GetTimedOut()) {
    SendMessage("Timed Out waiting to " + action_ + " " + file, stError);
    return false;
  }
  if (WaitForCompletion && process->GetAborted()) {
    // A wait that did not end with the program is a failure.
    SendMessage("Waiting to " + action_ + " " + file + " failed: the build was stopped", stError);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- Random

const TClassInfo& TLWRandomNumberAction::ClassInfo() {
  using T = TLWRandomNumberAction;
  static const TClassInfo info = DefineClass<T>("TLWRandomNumberAction", "action.randomnumber.generate",
                                                &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.Variable("Variable", &T::Variable);
                                                  c.Boolean("RandInt", &T::RandInt, true);
                                                  c.Integer("LowerRange", &T::LowerRange);
                                                  c.Integer("Range", &T::Range, 100);
                                                });
  return info;
}

std::string TLWRandomNumberAction::GetFormattedDescription() {
  std::string range = RandInt ? std::to_string(LowerRange) + " to " + std::to_string(Range) : "0.0 to 1.0";
  return GetActionName() + " [ " + range + " -> " + Variable + " ]";
}

bool TLWRandomNumberAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (Variable.empty()) {
    errors.AddError("Variable", "Variable has not been specified");
    ok = false;
  }
  return ok;
}

bool TLWRandomNumberAction::Execute() {
  if (Variable.empty()) {
    SendMessage("Variable has not been set", stError);
    return false;
  }
  // One generator per thread, seeded once: the system's entropy source is
  // slow to open, and numbers of one run must not repeat.
  thread_local std::mt19937_64 generator(
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
      std::random_device{}());
  std::string text;
  if (!RandInt) {
    double value = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // with a point whatever the locale. It adds no terminating zero, so the end comes from
    // result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(buffer, result.ptr);
  } else {
    // The bounds count only for integers, so a reversed pair does not stop a real number.
    if (Range < LowerRange) {
      SendMessage("Lower range cannot be greater than Upper range", stError);
      return false;
    }
    // The distribution includes both of its ends, so Range - 1 keeps Range itself out: 0 and 100
    // give 0 to 99. Equal bounds skip the draw, as the upper end would fall below the lower one,
    // and give that bound.
    int64_t value = LowerRange;
    if (Range > LowerRange)
      value = std::uniform_int_distribution<int64_t>(LowerRange, static_cast<int64_t>(Range) - 1)(generator);
    text = std::to_string(value);
  }
  if (!SetVariable(Variable, text)) return false;
  SendMessage(Variable + " set to " + text, stSuccess);
  return true;
}

// ---------------------------------------------------------------- Clean Directory

const TClassInfo& TCleanDirectoryAction::ClassInfo() {
  using T = TCleanDirectoryAction;
  static const TClassInfo info = DefineClass<T>("TCleanDirectoryAction", "action.directory.clean",
                                                &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("Directory", &T::Directory);
                                                  c.Boolean("FailIfNoDirectory", &T::FailIfNoDirectory, true);
                                                  c.Boolean("EnableDelay", &T::EnableDelay);
                                                });
  return info;
}

namespace {

// Turns the last system error into an exception that names the path. Nothing that may change that
// error can come between the failed call and this one.
[[noreturn]] void RaiseLastError(const std::string& path) {
  throw std::runtime_error(SysErrorMessage(GetLastError()) + " (" + path + ")");
}

}  // namespace

// Works depth first, because a folder must be empty before RemoveDir can take it. The folder
// passed in stays; only its entries are removed. The first entry that cannot be removed ends the
// work with an exception, and what was deleted before it stays deleted.
void TCleanDirectoryAction::EmptyFolder(const std::string& folder) {
  TSearchRec rec;
  // Names are gathered and the search is closed before anything is deleted, so the deletions do
  // not disturb the enumeration.
  std::vector<TSearchEntry> entries;
  if (FindFirst(IncludeTrailingPathDelimiter(folder) + "*", faAnyFile, rec) == 0) {
    do {
      if (rec.Name != "." && rec.Name != "..") entries.push_back({rec.Name, rec.Size, rec.Attr, rec.Time});
    } while (FindNext(rec) == 0);
    FindClose(rec);
  }
  for (const TSearchEntry& entry : entries) {
    const std::string path = IncludeTrailingPathDelimiter(folder) + entry.Name;
    // A linked folder is not entered, or the contents of its target would be deleted.
    const bool isLink = (entry.Attr & faSymLink) != 0;
    if ((entry.Attr & faDirectory) && !isLink) {
      EmptyFolder(path);
      if (EnableDelay) Sleep(100);
      // Clears attributes such as read-only, which can make the removal fail.
      SetFileAttributes(path, faNormal);
      if (!RemoveDir(path)) {
        SendLogMessage(SysErrorMessage(GetLastError()) + " : Retrying..", stWarning);
        // The pause covers a folder that something else holds for a moment; there is one retry.
        Sleep(1000);
        if (!RemoveDir(path)) {
          // Saved at once, because Sleep and DirectoryExists may change the last error. It is put
          // back before RaiseLastError reads it.
          uint32_t error = GetLastError();
          Sleep(100);
          // A folder that is gone by now counts as removed, as do errors 2 and 3, the codes for a
          // missing file and a missing path.
          if (DirectoryExists(path) && error != 2 && error != 3) {
            SetLastError(error);
            RaiseLastError(path);
          }
        }
      }
    } else {
      // A file, or a link of either kind: the link goes, its target stays.
      if (!isLink) SetFileAttributes(path, faNormal);
      // Error 2 means the file is already gone, which is the wanted result.
      if (!DeleteFile(path) && GetLastError() != 2) RaiseLastError(path);
    }
  }
}

bool TCleanDirectoryAction::Execute() {
  std::string folder;
  if (!TryExpandExpression("Directory", Directory, folder, true)) return false;
  if (!DirectoryExists(folder)) {
    // FailIfNoDirectory decides both how a missing folder is logged and whether the action fails.
    SendLogMessage("Directory not found : " + folder, FailIfNoDirectory ? stError : stInfo);
    return !FailIfNoDirectory;
  }
  SendLogMessage("Cleaning directory : " + folder);
  try {
    EmptyFolder(folder);
  } catch (const std::exception& e) {
    SendLogMessage("Unable to clean directory : " + folder, stError);
    SendLogMessage(e.what(), stError);
    return false;
  }
  SendLogMessage("Directory Cleaned", stSuccess);
  return true;
}

// ---------------------------------------------------------------- DateTime difference

namespace {

std::string Units(int64_t n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); }

struct TSpanParts {
  int64_t days, hours, minutes, seconds, ms, totalSeconds, wholeHours;
};

// Each part is the remainder within the next larger unit: 93784005 ms gives 1 day, 2 hours, 3
// minutes, 4 seconds and 5 ms. wholeHours folds the days in, 24 + 2 = 26, for the formats that
// show no days.
TSpanParts SplitSpan(int64_t span) {
  TSpanParts p{};
  p.days = span / 86400000;
  p.hours = (span / 3600000) % 24;
  p.minutes = (span / 60000) % 60;
  p.seconds = (span / 1000) % 60;
  p.ms = span % 1000;
  p.totalSeconds = span / 1000;
  p.wholeHours = p.hours + (p.days > 0 ? 24 * p.days : 0);
  return p;
}

}  // namespace

// 93784005 ms gives "1 day, 2 hours" as Default, "26h 3m" as ShortAbbreviated, "26:3:4.005" as
// ShortColon and "026:03:04.005" as ShortColonPadded.
std::string FormatTimeSpan(int64_t span, TTimeFormat format) {
  const TSpanParts p = SplitSpan(span);
  const std::string d = Units(p.days, "day"), h = Units(p.hours, "hour"), m = Units(p.minutes, "minute"),
                    s = Units(p.seconds, "second"), ms = Units(p.ms, "millisecond");
  switch (format) {
    case tfDefault:
      // Shows the largest unit above zero and the next one down, even when that is zero: 3600000
      // gives "1 hour, 0 minutes".
      if (p.days > 0) return d + ", " + h;
      if (p.hours > 0) return h + ", " + m;
      if (p.minutes > 0) return m + ", " + s;
      if (p.seconds > 0) return s + ", " + ms;
      return ms + " ";
    case tfFull:
      if (p.days > 0) return d + ", " + h + ", " + m + ", " + s + ", " + ms;
      if (p.hours > 0) return h + ", " + m + ", " + s + ", " + ms;
      if (p.minutes > 0) return m + ", " + s + ", " + ms;
      if (p.seconds > 0) return s + ", " + ms;
      return ms + " ";
    case tfShortAbbreviated:
    case tfShortColon:
    case tfShortColonPadded: {
      // Rows are the three styles, columns how far up the span reaches: milliseconds, seconds,
      // minutes, hours. The placeholders of each format must match the arguments passed below;
      // from minutes up the abbreviated row takes fewer than the colon rows.
      static const char* const formats[3][4] = {{"%dms", "%ds %dms", "%dm %ds", "%dh %dm"},
                                                {"0.%.3d", "%1d.%.3d", "%1d:%1d.%.3d", "%1d:%1d:%1d.%.3d"},
                                                {"0.%.3d", "%.2d.%.3d", "%.2d:%.2d.%.3d", "%.3d:%.2d:%.2d.%.3d"}};
      const int row = format == tfShortAbbreviated ? 0 : format == tfShortColon ? 1 : 2;
      const bool colon = row > 0;
      std::string text = colon ? "" : "0 ms";
      if (span <= 0) return text;
      // Starts with the shortest form, and each test that holds replaces the text: 65023 as
      // ShortColon goes from "0.023" through "5.023" to "1:5.023".
      text = Format(formats[row][0], {p.ms});
      if (p.totalSeconds > 0 && p.seconds > 0) text = Format(formats[row][1], {p.seconds, p.ms});
      if (p.minutes > 0)
        text = colon ? Format(formats[row][2], {p.minutes, p.seconds, p.ms})
                     : Format(formats[row][2], {p.minutes, p.seconds});
      if (p.wholeHours > 0)
        text = colon ? Format(formats[row][3], {p.wholeHours, p.minutes, p.seconds, p.ms})
                     : Format(formats[row][3], {p.wholeHours, p.minutes});
      return text;
    }
    case tfFullTimeAbbreviated:
      if (p.wholeHours > 0) return Format("%dh %dm %ds %dms", {p.wholeHours, p.minutes, p.seconds, p.ms});
      if (p.minutes > 0) return Format("%dm %ds %dms", {p.minutes, p.seconds, p.ms});
      if (p.seconds > 0) return Format("%ds %dms", {p.seconds, p.ms});
      return Format("%dms", {p.ms});
  }
  return "";
}

const TClassInfo& TDateDiffAction::ClassInfo() {
  using T = TDateDiffAction;
  static const TClassInfo info =
      DefineClass<T>("TDateDiffAction", "action.datetime.diff", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("StartDateVariableName", &T::StartDateVariableName);
        c.Enum("EndDateSource", &T::EndDateSource, {"dsNow", "dsVariable"}, dsNow);
        c.String("EndDateVariableName", &T::EndDateVariableName);
        c.String("ResultVariableName", &T::ResultVariableName);
        c.Enum("ResultType", &T::ResultType,
               {"Formatted", "Years", "Months", "Days", "Hours", "Minutes", "Seconds", "MilliSeconds"}, Formatted);
        c.Enum("TimeFormat", &T::TimeFormat,
               {"Default", "Full", "ShortAbbreviated", "ShortColon", "ShortColonPadded", "FullTimeAbbreviated"},
               tfDefault);
      });
  return info;
}

// A plain number is tried first and taken as a date-time counted in days, then ISO 8601 text, and
// whatever is left goes to StrToDateTime.
double TDateDiffAction::ReadDateTime(const std::string& variable) {
  const std::string text = Trim(GetVariableAsString(variable));
  double value = 0;
  if (TryStrToFloat(text, value)) return value;
  if (TryISO8601ToDate(text, value, false)) return value;
  return StrToDateTime(text);  // raises for text that is no date-time
}

bool TDateDiffAction::Execute() {
  std::string startName, endName, resultName;
  if (!TryExpandExpression("StartDateVariableName", StartDateVariableName, startName, true)) return false;
  const double start = ReadDateTime(startName);
  double end = 0;
  if (EndDateSource == dsNow) {
    end = Now();
  } else {
    if (!TryExpandExpression("EndDateVariableName", EndDateVariableName, endName, false)) return false;
    // The type is checked before the value is read, so a variable of another type gives this
    // message and not a conversion exception.
    if (GetVariableType(endName) != TVariableType::DateTime) {
      SendLogMessage("Variable [" + endName + "] type is not DateTime", stError);
      return false;
    }
    end = ReadDateTime(endName);
  }
  if (!TryExpandExpression("ResultVariableName", ResultVariableName, resultName, true)) return false;

  constexpr double kMsPerDay = 86400000.0;
  // Date-times count days, so the factor turns half a day into 43200000 ms. The span is negative
  // when the end lies before the start.
  const int64_t span = static_cast<int64_t>(static_cast<double>(std::llround(end * kMsPerDay)) - start * kMsPerDay);
  // The target must suit the result before anything is stored: String for formatted text, Integer
  // for a count.
  const TVariableType resultType = GetVariableType(resultName);
  std::string text;
  if (ResultType == Formatted) {
    if (resultType != TVariableType::String) {
      SendLogMessage("Variable [" + resultName + "] type is not String or Variant", stError);
      return false;
    }
    try {
      text = FormatTimeSpan(span, TimeFormat);
    } catch (const std::exception& e) {
      SendLogMessage(e.what(), stError);
      return false;
    }
  } else {
    if (resultType != TVariableType::Integer) {
      SendLogMessage("Variable [" + resultName + "] type is not Integer or Variant", stError);
      return false;
    }
    // Counts are taken from the size of the span, so an end before the start gives no negative
    // number.
    const int64_t absMs = span < 0 ? -span : span;
    const double absDays = static_cast<double>(absMs) / kMsPerDay;
    int64_t count = 0;
    switch (ResultType) {
      // Years and months use average lengths, 365.25 days and a twelfth of that. 365 days give 0
      // years or 11 months, 366 days give 1 year or 12 months.
      case drYears: count = static_cast<int64_t>(std::floor(absDays / 365.25)); break;
      case drMonths: count = static_cast<int64_t>(std::floor(absDays / 30.4375)); break;
      case drDays: count = absMs / 86400000; break;
      case drHours: count = absMs / 3600000; break;
      case drMinutes: count = absMs / 60000; break;
      case drSeconds: count = absMs / 1000; break;
      case MilliSeconds: count = absMs; break;
      case Formatted: break;
    }
    text = std::to_string(count);
  }
  if (!SetVariable(resultName, text)) return false;
  SendLogMessage("Variable [" + resultName + "] set to [" + text + "].", stSuccess);
  return true;
}

}  // namespace lw
