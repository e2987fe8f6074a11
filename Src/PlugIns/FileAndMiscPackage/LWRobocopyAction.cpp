/*
 * Turns the settings of the Robocopy actions into a command line and judges the exit code of the
 * run. GetCommandLine is chained through the class levels: each override calls its parent first
 * and stops when that returns false, then appends its own switches. The line therefore starts with
 * source, destination and file names, goes on with the common and filter switches, and ends with
 * what makes the action a copy, move, mirror or job run. AddFilesParameter is the one hook called
 * in the middle, because file names must follow the two directories. User text is expanded on the
 * way, and a failed expansion abandons the whole command.
 */
#include "PlugIns/FileAndMiscPackage/LWRobocopyAction.h"

#include "Host/ToolArguments.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyOptions.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"

#include <cstdio>

namespace lw {

namespace {

// In the order of the flag ordinals, like kCopyFlagLetters: cfSecurity stands at position 3 in
// both, and its letter is S.
const std::vector<std::string> kCopyFlagNames = {"cfData",     "cfAttrib",    "cfTimestamps",
                                                 "cfSecurity", "cfOwnership", "cfAuditing"};
const std::vector<std::string> kAttribNames = {"aReadOnly",   "aSystem",  "aNotContentIndexed",
                                               "aArchive",    "aHidden",  "aTemporary",
                                               "aCompressed", "aOffline", "aEncrypted"};
// The first part of the list, up to and including aTemporary. The copy action uses it for the
// attributes it sets or clears on copied files, and its loops stop at the same member.
const std::vector<std::string> kAttribRangeNames(kAttribNames.begin(), kAttribNames.begin() + aTemporary + 1);
// Robocopy's letter of each attribute and copy flag, by ordinal.
constexpr const char kAttribLetters[] = "RSNAHTCOE";
// Indexed directly by flag value, so reordering the flags without these letters would silently
// request other file data.
constexpr const char kCopyFlagLetters[] = "DATSOU";

// A set is stored as an integer with one bit per member, where the ordinal of the member picks the
// bit.
bool Has(int64_t set, int member) { return (set & SetBit(member)) != 0; }

// "YYYYMMDD".
std::string RobocopyDate(TDateTime date) {
  // Month and day are padded with zeros, so 5 March 2024 becomes "20240305"; without the padding
  // it would shrink to "202435". The buffer has room for the eight digits and the terminator.
  int year, month, day;
  DecodeDate(date, year, month, day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

// Each member's switch + letter, in the letters' order.
void AddAttribSwitches(ICommandLineBuilder& builder, const char* switchText, int64_t set, int count) {
  // Each member gets an argument of its own: with "/XA:" and a set of aReadOnly and aHidden the
  // result is /XA:R and /XA:H. The count limits how many of the letters may be used and must not
  // exceed their number.
  for (int member = 0; member < count; ++member)
    if (Has(set, member)) builder.AddArgument(switchText + std::string(1, kAttribLetters[member]), "");
}

// A path for robocopy: a path with a blank loses its trailing delimiter
// (robocopy reads "\"" at the end of a quoted path as a quote).
std::string RobocopyDir(const std::string& path) {
  if (path.find(' ') == std::string::npos) return path;
  // "C:\My Files\" becomes "C:\My Files", so the closing quote added later does not follow a
  // backslash.
  return ExcludeTrailingPathDelimiter(path);
}

// The number switch with its value when the setting is on and the number set.
void AddNumber(ICommandLineBuilder& builder, bool on, const char* switchText, uint32_t value) {
  // Zero means no limit here, so a ticked box with the value 0 adds nothing. With 5000 and "/MAX:"
  // the argument is /MAX:5000.
  if (on && value != 0) builder.AddArgument(switchText + std::to_string(value), "");
}

// Adds an age limit either as a number of days, such as /MAXAGE:7, or as a date, such as
// /MAXAGE:20240305. The same switch takes both forms, so useDays alone decides which field counts.
// Unlike AddNumber, a value of 0 days is still passed on.
void AddAge(ICommandLineBuilder& builder, bool on, const char* switchText, bool useDays, uint32_t days,
            TDateTime date) {
  if (!on) return;
  builder.AddArgument(switchText + (useDays ? std::to_string(days) : RobocopyDate(date)), "");
}

// The names as separate arguments after an optional switch: the builder
// quotes each one, so no name can add switches of its own.
void AddNames(ICommandLineBuilder& builder, const char* switchText, const TStringVector& names) {
  // An empty list must not leave a bare /XF or /XD behind, as such a switch expects names after
  // it.
  if (names.empty()) return;
  // No switch is given for the files to include, which Robocopy recognizes by their position.
  if (switchText) builder.AddArgument(switchText, "");
  for (const auto& name : names) builder.AddArgument("", name, kArgPath);
}

}  // namespace

// ------------------------------------------------------------ TLWRobocopyAction

TLWRobocopyAction::TLWRobocopyAction() {
  // Sets up the inherited capture of the tool's output, with its error stream included, for every
  // Robocopy action.
  CaptureOutput = true;
  LiveCapture = true;
  RedirectStdErr = true;
}

const TClassInfo& TLWRobocopyAction::ClassInfo() {
  using T = TLWRobocopyAction;
  static const TClassInfo info =
      DefineClass<T>("TLWRobocopyAction", "", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("SourceDir", &T::SourceDir);
        c.String("DestDir", &T::DestDir);
        c.Integer("Retries", &T::Retries, 10);
        c.Integer("RetryWaitSec", &T::RetryWaitSec, 30);
        c.List("ExtraCmdLine", &T::GetExtraCmdLine, &T::SetExtraCmdLine);
        // On unless the project says otherwise, like the retry values above, which also carry
        // explicit defaults.
        c.Boolean("HideWindow", &T::HideWindow, true);
        c.Boolean("ReportExtraFiles", &T::ReportExtraFiles);
        c.Boolean("VerboseOutput", &T::VerboseOutput);
        c.Boolean("DisplayFileTimestamps", &T::DisplayFileTimestamps);
        c.Boolean("DisplayFullPathnames", &T::DisplayFullPathnames);
        c.Boolean("SuppressFileClasses", &T::SuppressFileClasses);
        c.Boolean("SuppressFileDirSizes", &T::SuppressFileDirSizes);
        c.Boolean("DisableLoggingDirNames", &T::DisableLoggingDirNames);
        c.Boolean("DisableLoggingFileNames", &T::DisableLoggingFileNames);
        c.Boolean("DisableLoggingJobHeader", &T::DisableLoggingJobHeader);
        c.Boolean("DisableLoggingJobSummary", &T::DisableLoggingJobSummary);
        c.String("LogFile", &T::LogFile);
        c.Boolean("AppendToLogFile", &T::AppendToLogFile);
      });
  return info;
}

std::string TLWRobocopyAction::GetFormattedDescription() {
  return GetActionName() + " [ " + GetVerb() + " " + SourceDir + " to " + DestDir + " ]";
}

// Collects all missing settings in one pass instead of stopping at the first. It looks at the
// unexpanded texts, so a variable that turns out empty is only noticed while the command line is
// built.
bool TLWRobocopyAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  // The options object may be absent. It is tested before use, and the error then carries a null
  // pointer in place of the options it would refer to.
  ILWRobocopyOptions* options = RobocopyOptions(Host().Options());
  if (!options || options->GetRobocopyPath().empty()) {
    errors.AddError("Robocopy Options", "The Robocopy.exe file path has not been specified",
                    options ? options->GetImplementation() : nullptr);
    ok = false;
  }
  if (SourceDir.empty()) {
    errors.AddError("Source Directory", "The source directory must be specified");
    ok = false;
  }
  if (DestDir.empty()) {
    errors.AddError("Destination Directory", "The destination directory must be specified");
    ok = false;
  }
  return ok;
}

// Expands each line and appends the results to expanded, which is not cleared first. On a failure
// it returns false with the list possibly half filled, so callers give up at once and do not use
// it.
bool TLWRobocopyAction::ExpandNames(const TStringVector& names, const std::string& caption, bool stripDelimiter,
                                    TStringVector& expanded) {
  for (const auto& line : names) {
    // The caption contains the line itself, so a message about a failed expansion can say which
    // entry caused it.
    std::string name, lineCaption = caption + line;
    if (!ExpandToolArgument(*this, {"", lineCaption}, line, name)) return false;
    // A name the user quoted is that name; the builder quotes it again.
    while (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = StripQuotes(name);
    // Used for directories: "C:\Temp\" becomes "C:\Temp", which keeps a backslash from standing
    // before the closing quote.
    if (stripDelimiter) name = ExcludeTrailingPathDelimiter(name);
    // A line that expands to nothing is dropped, as an empty quoted argument would count as a
    // name.
    if (!name.empty()) expanded.push_back(name);
  }
  return true;
}

// Builds the part common to all Robocopy actions. The order at the start matters, because source,
// destination and file names are recognized by position; the switches follow them.
bool TLWRobocopyAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Switch and value must touch: with an empty separator "/R:" and 10 become /R:10 and not two
  // words.
  builder.SetSeparator("");
  std::string source, destination;
  // Marked as required, because with an empty source the destination would move into its place on
  // the command line.
  if (!ExpandToolArgument(*this, {"", "Source Dir", TArgumentUse::Required}, SourceDir, source)) return false;
  builder.AddArgument("", RobocopyDir(source), kArgPath);
  if (!ExpandToolArgument(*this, {"", "Destination Dir", TArgumentUse::Required}, DestDir, destination)) return false;
  builder.AddArgument("", RobocopyDir(destination), kArgPath);
  // Derived classes put their file names in here. Adding them after this method returns would
  // place them behind the switches.
  if (!AddFilesParameter(builder)) return false;

  // Turns off the running percentage of each file, which would otherwise fill the captured output.
  builder.AddArgument("/NP", "");
  builder.AddArgument("/R:", std::to_string(Retries), kArgRaw);
  builder.AddArgument("/W:", std::to_string(RetryWaitSec), kArgRaw);
  // The user's own switches, passed as typed.
  for (size_t i = 0; i < ExtraCmdLine.size(); ++i) {
    std::string caption = "Extra Command Line line " + std::to_string(i);
    // Raw means that no quotes are added, so one line may hold several switches, and a path with
    // blanks needs quotes typed by the user.
    if (!AddToolArgument(*this, builder, {"", caption, TArgumentUse::Optional, kArgRaw}, ExtraCmdLine[i])) return false;
  }
  // Each pair adds its switch only when the setting is on, so the defaults leave the line short.
  AddToolFlags(builder, {{SuppressFileDirSizes, "/NS"},
                         {DisableLoggingJobHeader, "/NJH"},
                         {DisableLoggingFileNames, "/NFL"},
                         {DisableLoggingDirNames, "/NDL"},
                         {DisableLoggingJobSummary, "/NJS"},
                         {DisplayFileTimestamps, "/TS"},
                         {SuppressFileClasses, "/NC"},
                         {VerboseOutput, "/V"},
                         {DisplayFullPathnames, "/FP"},
                         {ReportExtraFiles, "/X"}});

  std::string logFile;
  if (!ExpandToolArgument(*this, {"", "Log file"}, LogFile, logFile)) return false;
  if (!logFile.empty()) {
    // The plus sign makes Robocopy append to an existing log; without it the file is overwritten.
    builder.AddArgument(AppendToLogFile ? "/LOG+:" : "/LOG:", logFile, kArgPath);
    // With a log file Robocopy stops writing to the console, which is where the output is
    // captured. This switch sends the output to both.
    builder.AddArgument("/TEE", "");
  }
  return true;
}

// Logs the complete line after the inherited preparation, so the message shows what that step may
// have added.
void TLWRobocopyAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWExecuteAbstractAction::BeforeExecute(builder);
  SendMessage("Calling Robocopy with command line: " + builder.GetCommandText(), stInfo);
}

// The path is expanded for each run, so it may contain variables. An empty result is returned
// after the message and not raised as an exception.
std::string TLWRobocopyAction::GetExecutable() {
  ILWRobocopyOptions* options = RobocopyOptions(Host().Options());
  std::string path = options ? ExpandExpression(options->GetRobocopyPath(), true) : std::string();
  if (path.empty()) SendMessage("The Robocopy.exe file path has not been specified in the Robocopy options", stError);
  return path;
}

// Robocopy combines its exit code from bits: 1 for files copied, 2 for extra files, and 4 and
// above for mismatches and failures. Codes below 4 therefore succeed, including 3, which is 1 and
// 2 together. The verdict and the raw code then go to the script hook, whose answer is returned.
bool TLWRobocopyAction::InterpretResult(uint32_t exitCode) {
  struct Line {
    uint32_t code;
    const char* text;
    TStatusTag tag;
  };
  static const Line kLines[] = {{0, "Done - No changes", stSuccess},  {1, "Done - Copy successful", stSuccess},
                                {2, "Done - Extra files", stSuccess}, {4, "Done - Mismatches", stError},
                                {8, "Done - Failed Copies", stError}, {16, "Done - Fatal Error", stError}};
  // Compares whole codes and not single bits, so at most one message is sent and a combined code
  // such as 3 brings none.
  for (const auto& line : kLines)
    if (line.code == exitCode) SendMessage(line.text, line.tag);
  return OnInterpretResultScript(exitCode < 4, exitCode);
}

// --------------------------------------------------------- TLWRobocopyJobAction

const TClassInfo& TLWRobocopyJobAction::ClassInfo() {
  using T = TLWRobocopyJobAction;
  static const TClassInfo info =
      DefineClass<T>("TLWRobocopyJobAction", "action.robocopy.job.execute", &TLWRobocopyAction::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.List("JobFiles", &T::GetJobFiles, &T::SetJobFiles); });
  return info;
}

// Needs at least one job file, since without one it would be an ordinary copy. The check comes
// after the common part, so errors in the directories are reported first.
bool TLWRobocopyJobAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWRobocopyAction::GetCommandLine(builder)) return false;
  if (JobFiles.empty()) {
    SendMessage(
        "Error : No Robocopy jobs have been specified. To run Robocopy without jobs, use the \"Robocopy\" action.",
        stError);
    return false;
  }
  for (size_t i = 0; i < JobFiles.size(); ++i) {
    std::string caption = "Jobfile " + std::to_string(i);
    // Each file gets its own /JOB: switch, with the path joined to it and quoted if needed.
    if (!AddToolArgument(*this, builder, {"/JOB:", caption, TArgumentUse::Optional, kArgPath}, JobFiles[i]))
      return false;
  }
  return true;
}

// -------------------------------------------------------- TLWRobocopyMainAction

const TClassInfo& TLWRobocopyMainAction::ClassInfo() {
  using T = TLWRobocopyMainAction;
  // The long property list of the filter settings, shared by copy, move and mirror. The empty
  // second argument marks a class that only serves as a parent, as in the base class above.
  static const TClassInfo info =
      DefineClass<T>("TLWRobocopyMainAction", "", &TLWRobocopyAction::ClassInfo(), [](TClassBuilder<T>& c) {
        // The copy action turns this on in its constructor: always stored,
        // so an unchecked box survives a save and a load.
        c.Boolean("IncludeSubDirs", &T::IncludeSubDirs).defaultValue = TValue();
        c.Boolean("IncludeEmptyDirs", &T::IncludeEmptyDirs);
        c.Boolean("DoIncludeUsingAttrib", &T::DoIncludeUsingAttrib);
        c.Set("IncludeFilesAttrib", &T::IncludeFilesAttrib, kAttribNames);
        c.Set("ExcludeFilesAttrib", &T::ExcludeFilesAttrib, kAttribNames);
        c.Boolean("OnlyArchiveFilesAndClearArchiveBit", &T::OnlyArchiveFilesAndClearArchiveBit);
        c.Boolean("ExcludeJunctionPoints", &T::ExcludeJunctionPoints);
        c.Boolean("ExcludeTaggedChanged", &T::ExcludeTaggedChanged);
        c.Boolean("ExcludeTaggedNewer", &T::ExcludeTaggedNewer);
        c.Boolean("ExcludeTaggedOlder", &T::ExcludeTaggedOlder);
        c.Boolean("ExcludeTaggedExtra", &T::ExcludeTaggedExtra);
        c.Boolean("ExcludeTaggedLonely", &T::ExcludeTaggedLonely);
        c.Boolean("ExcludeLargeFiles", &T::ExcludeLargeFiles);
        c.Cardinal("MaxFileSizeBytes", &T::MaxFileSizeBytes);
        c.Boolean("ExcludeSmallFiles", &T::ExcludeSmallFiles);
        c.Cardinal("MinFileSizeBytes", &T::MinFileSizeBytes);
        // The four age filters have the same four properties each, so a table of names and member
        // pointers feeds one loop. A row must list the names and the fields in the same order, or
        // a stored value would land in another field.
        const struct {
          const char *on, *useDays, *days, *date;
          bool T::*onField;
          bool T::*useDaysField;
          uint32_t T::*daysField;
          TDateTime T::*dateField;
        } ages[] = {
            {"ExcludeOldFiles", "UseMaxAgeDays", "MaxAgeDays", "MaxAgeDate", &T::ExcludeOldFiles, &T::UseMaxAgeDays,
             &T::MaxAgeDays, &T::MaxAgeDate},
            {"ExcludeNewFiles", "UseMinAgeDays", "MinAgeDays", "MinAgeDate", &T::ExcludeNewFiles, &T::UseMinAgeDays,
             &T::MinAgeDays, &T::MinAgeDate},
            {"ExcludeLADOldFiles", "UseMaxLADDays", "MaxLADDays", "MaxLADDate", &T::ExcludeLADOldFiles,
             &T::UseMaxLADDays, &T::MaxLADDays, &T::MaxLADDate},
            {"ExcludeLADNewFiles", "UseMinLADDays", "MinLADDays", "MinLADDate", &T::ExcludeLADNewFiles,
             &T::UseMinLADDays, &T::MinLADDays, &T::MinLADDate},
        };
        for (const auto& age : ages) {
          c.Boolean(age.on, age.onField);
          c.Boolean(age.useDays, age.useDaysField);
          c.Cardinal(age.days, age.daysField);
          // The date is held as a floating-point value; setting the kind afterwards marks the
          // property as a date and time.
          c.Float(age.date, age.dateField).kind = TPropKind::DateTime;
        }
        c.List("IncludeFiles", &T::GetIncludeFiles, &T::SetIncludeFiles);
        c.List("ExcludeFiles", &T::GetExcludeFiles, &T::SetExcludeFiles);
        c.List("ExcludeDirs", &T::GetExcludeDirs, &T::SetExcludeDirs);
        c.Boolean("IncludeTaggedSame", &T::IncludeTaggedSame);
        c.Boolean("IncludeTaggedTweaked", &T::IncludeTaggedTweaked);
        c.Boolean("OnlyListFiles", &T::OnlyListFiles);
        c.Boolean("WaitForSharesToBeDefined", &T::WaitForSharesToBeDefined);
        c.Cardinal("DelayToFreeUpBandwidth", &T::DelayToFreeUpBandwidth);
      });
  return info;
}

// Called from within the inherited GetCommandLine, right after the two directories. With no names
// nothing is added, and Robocopy then takes all files.
bool TLWRobocopyMainAction::AddFilesParameter(ICommandLineBuilder& builder) {
  TStringVector names;
  if (!ExpandNames(IncludeFiles, "Include file: ", false, names)) return false;
  AddNames(builder, nullptr, names);
  return true;
}

bool TLWRobocopyMainAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWRobocopyAction::GetCommandLine(builder)) return false;
  // Empty directories count only when subdirectories are included, so IncludeEmptyDirs alone adds
  // nothing. With both on the line carries /S and /E.
  AddToolFlags(builder, {{IncludeSubDirs, "/S"}, {IncludeSubDirs && IncludeEmptyDirs, "/E"}});
  // The include set has a switch of its own, so its selection can be kept while turned off. The
  // exclude set below has none and is simply left empty.
  if (DoIncludeUsingAttrib) AddAttribSwitches(builder, "/IA:", IncludeFilesAttrib, aEncrypted + 1);
  AddAttribSwitches(builder, "/XA:", ExcludeFilesAttrib, aEncrypted + 1);
  AddToolFlags(builder, {{OnlyArchiveFilesAndClearArchiveBit, "/M"},
                         {ExcludeJunctionPoints, "/XJ"},
                         {ExcludeTaggedChanged, "/XC"},
                         {ExcludeTaggedNewer, "/XN"},
                         {ExcludeTaggedOlder, "/XO"},
                         {ExcludeTaggedExtra, "/XX"},
                         {ExcludeTaggedLonely, "/XL"}});
  // The sizes are passed as plain bytes, and a limit of 0 is treated as not set.
  AddNumber(builder, ExcludeLargeFiles, "/MAX:", MaxFileSizeBytes);
  AddNumber(builder, ExcludeSmallFiles, "/MIN:", MinFileSizeBytes);
  // The days and the date are both stored, but the Use...Days setting decides which of them is
  // passed. The LAD pair applies the same rule to the last access date.
  AddAge(builder, ExcludeOldFiles, "/MAXAGE:", UseMaxAgeDays, MaxAgeDays, MaxAgeDate);
  AddAge(builder, ExcludeNewFiles, "/MINAGE:", UseMinAgeDays, MinAgeDays, MinAgeDate);
  AddAge(builder, ExcludeLADOldFiles, "/MAXLAD:", UseMaxLADDays, MaxLADDays, MaxLADDate);
  AddAge(builder, ExcludeLADNewFiles, "/MINLAD:", UseMinLADDays, MinLADDays, MinLADDate);

  TStringVector names;
  // File names keep a trailing delimiter, while the directories below lose it.
  if (!ExpandNames(ExcludeFiles, "Exclude file: ", false, names)) return false;
  AddNames(builder, "/XF", names);
  // ExpandNames appends, so without this the excluded files would be repeated as excluded
  // directories.
  names.clear();
  if (!ExpandNames(ExcludeDirs, "Exclude dir: ", true, names)) return false;
  AddNames(builder, "/XD", names);

  AddToolFlags(builder, {{IncludeTaggedSame, "/IS"},
                         {IncludeTaggedTweaked, "/IT"},
                         {OnlyListFiles, "/L"},
                         {WaitForSharesToBeDefined, "/TBD"}});
  // There is no check box for the delay, so the value 0 alone means off.
  AddNumber(builder, true, "/IPG:", DelayToFreeUpBandwidth);
  return true;
}

// ------------------------------------------------------ copy, move and mirror

TLWRobocopyCopyAction::TLWRobocopyCopyAction() { IncludeSubDirs = true; }

const TClassInfo& TLWRobocopyCopyAction::ClassInfo() {
  using T = TLWRobocopyCopyAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWRobocopyCopyAction", "action.robocopy.copy", &TLWRobocopyMainAction::ClassInfo(), [](TClassBuilder<T>& c) {
        // Data, attributes and timestamps by default, which is the set Robocopy copies when it is
        // told nothing.
        c.Set("CopyFlags", &T::CopyFlags, kCopyFlagNames, SetBit(cfData) | SetBit(cfAttrib) | SetBit(cfTimestamps));
        // Offers only the attributes up to aTemporary, matching the count passed in GetCommandLine
        // below.
        c.Set("SetAttribInCopiedFiles", &T::SetAttribInCopiedFiles, kAttribRangeNames);
        c.Set("TurnOffAttribInCopiedFiles", &T::TurnOffAttribInCopiedFiles, kAttribRangeNames);
        c.Boolean("FATFileNames", &T::FATFileNames);
        c.Boolean("FATFileTimes", &T::FATFileTimes);
        c.Boolean("RestartableMode", &T::RestartableMode);
      });
  return info;
}

// Follows the filter switches with what to copy and how to alter the attributes of the copies.
bool TLWRobocopyCopyAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWRobocopyMainAction::GetCommandLine(builder)) return false;
  std::string letters;
  // Walks the flags in ordinal order, so the default set gives D, A and T, and the argument
  // becomes /COPY:DAT.
  for (int flag = cfData; flag <= cfAuditing; ++flag)
    if (Has(CopyFlags, flag)) letters += kCopyFlagLetters[flag];
  builder.AddArgument("/COPY:" + letters, "");
  // The count is that of kAttribRangeNames, so a later member is ignored even if its bit is set.
  AddAttribSwitches(builder, "/A+:", SetAttribInCopiedFiles, aTemporary + 1);
  AddAttribSwitches(builder, "/A-:", TurnOffAttribInCopiedFiles, aTemporary + 1);
  AddToolFlags(builder, {{FATFileTimes, "/FFT"}, {FATFileNames, "/FAT"}, {RestartableMode, "/Z"}});
  return true;
}

const TClassInfo& TLWRobocopyMoveAction::ClassInfo() {
  using T = TLWRobocopyMoveAction;
  static const TClassInfo info =
      DefineClass<T>("TLWRobocopyMoveAction", "action.robocopy.move", &TLWRobocopyMainAction::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.Boolean("PreserveSourceDirTree", &T::PreserveSourceDirTree); });
  return info;
}

bool TLWRobocopyMoveAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWRobocopyMainAction::GetCommandLine(builder)) return false;
  // /MOV deletes only the moved files from the source, so its directories remain; /MOVE deletes
  // the directories as well. One of the two is added in either case, as without it the action
  // would merely copy.
  builder.AddArgument(PreserveSourceDirTree ? "/MOV" : "/MOVE", "");
  return true;
}

const TClassInfo& TLWRobocopyMirrorAction::ClassInfo() {
  // Adds no properties: the mirror action differs from its parent only in the switch below.
  static const TClassInfo info = DefineClass<TLWRobocopyMirrorAction>(
      "TLWRobocopyMirrorAction", "action.robocopy.mirror", &TLWRobocopyMainAction::ClassInfo(),
      [](TClassBuilder<TLWRobocopyMirrorAction>&) {});
  return info;
}

bool TLWRobocopyMirrorAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWRobocopyMainAction::GetCommandLine(builder)) return false;
  // Mirroring covers the whole tree and also deletes files and directories in the destination that
  // the source no longer has, so an incorrect destination loses its content.
  builder.AddArgument("/MIR", "");
  return true;
}

}  // namespace lw
