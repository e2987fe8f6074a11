/*
 * Changes file attributes, checks whether files or folders exist, and sets file times. Each action
 * takes its input from either an expanded file spec or a named file set, and the attribute and
 * touch actions can also repeat a spec's mask through subfolders. Those two keep per-run state in
 * members, so Execute resets it before walking. Both can log into a message group, which is closed
 * before an error is reported. The existence check maps one found-or-not result to a status tag,
 * an optional variable and the action's outcome.
 */
#include "PlugIns/FileAndMiscPackage/LWFileAttribActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/LWProjectFileSet.h"

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/FileTimes.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

bool HasWildcard(const std::string& path) { return ExtractFileName(path).find_first_of("*?") != std::string::npos; }

// Closes a search when it goes.
struct TSearchCloser {
  // Holds a reference, so it must be declared after the record it closes. It is created only once
  // FindFirst has returned 0, which means there is always an open search to close.
  TSearchRec& rec;
  ~TSearchCloser() { FindClose(rec); }
};

// The names of the subfolders of folder ("." and ".." left out).
std::vector<std::string> SubFolders(const std::string& folder) {
  // The folder must end with a path delimiter, because "*" is appended directly. The names are
  // collected first and the search is closed on return, so a recursive caller does not hold a
  // search open per level.
  std::vector<std::string> names;
  TSearchRec rec;
  if (FindFirst(folder + "*", faAnyFile, rec) != 0) return names;
  TSearchCloser closer{rec};
  do {
    // Leaving out "." and ".." keeps the recursive walks from entering the same folder again
    // without end.
    if ((rec.Attr & faDirectory) && rec.Name != "." && rec.Name != "..") names.push_back(rec.Name);
  } while (FindNext(rec) == 0);
  return names;
}

const std::vector<std::string> kAttributeNames = {"asNone", "asSet", "asClear"};

}  // namespace

// Works out the new attributes without touching the file; bits that no setting covers pass
// through. With read-only and archive set, clearing ReadOnly and setting Hidden gives archive plus
// hidden.
uint32_t ApplyAttributeSettings(uint32_t current, TAttributeSetting readOnly, TAttributeSetting archive,
                                TAttributeSetting system, TAttributeSetting hidden) {
  auto apply = [](uint32_t attr, TAttributeSetting setting, uint32_t bit) {
    if (setting == asSet) return attr | bit;
    if (setting == asClear) return attr & ~bit;
    return attr;
  };
  // On Windows the normal attribute is valid only on its own, so it is removed before other bits
  // may be added. The result can be 0 when nothing else is set.
  uint32_t attr = current & ~faNormal;
  attr = apply(attr, readOnly, faReadOnly);
  attr = apply(attr, archive, faArchive);
  attr = apply(attr, system, faSysFile);
  attr = apply(attr, hidden, faHidden);
  return attr;
}

// ---------------------------------------------------------------- Set File Attributes

const TClassInfo& TCustomSetFileAttributesAction::ClassInfo() {
  // The properties are declared on this custom class; TSetFileAttributesAction names it as parent
  // and adds none of its own, only its own class name and action identifier.
  static const TClassInfo info =
      DefineClass<TCustomSetFileAttributesAction>("TCustomSetFileAttributesAction", "", &TLWAction::ClassInfo(),
                                                  [](TClassBuilder<TCustomSetFileAttributesAction>& c) {
                                                    using A = TCustomSetFileAttributesAction;
                                                    c.String("FileSpec", &A::FileSpec);
                                                    c.String("FileSetName", &A::FileSetName);
                                                    c.Boolean("Recurse", &A::Recurse);
                                                    c.Enum("ReadOnly", &A::ReadOnly, kAttributeNames, asNone);
                                                    c.Enum("Archive", &A::Archive, kAttributeNames, asNone);
                                                    c.Enum("SystemFile", &A::SystemFile, kAttributeNames, asNone);
                                                    c.Enum("Hidden", &A::Hidden, kAttributeNames, asNone);
                                                    c.Boolean("LogAllFiles", &A::LogAllFiles);
                                                    c.Boolean("FailIfFileNotFound", &A::FailIfFileNotFound, true);
                                                    c.Boolean("UseFileSet", &A::UseFileSet);
                                                  });
  return info;
}

const TClassInfo& TSetFileAttributesAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TSetFileAttributesAction>(
      "TSetFileAttributesAction", "action.file.setattributes", &TCustomSetFileAttributesAction::ClassInfo(),
      [](TClassBuilder<TSetFileAttributesAction>&) {});
  return info;
}

std::string TCustomSetFileAttributesAction::GetFormattedDescription() {
  // Each part brings its own leading space and is empty for asNone, so untouched attributes leave
  // no gap: "[*.txt - ReadOnly:Set Hidden:Clear]".
  auto part = [](TAttributeSetting s, const char* word) -> std::string {
    if (s == asSet) return std::string(" ") + word + ":Set";
    if (s == asClear) return std::string(" ") + word + ":Clear";
    return "";
  };
  return GetActionName() +
         Format(" [%s -%s%s%s%s]", {UseFileSet ? FileSetName : FileSpec, part(ReadOnly, "ReadOnly"),
                                    part(Archive, "Archive"), part(SystemFile, "System"), part(Hidden, "Hidden")});
}

// Only the input in use is checked: a blank FileSpec is accepted while UseFileSet is on, and the
// other way round.
bool TCustomSetFileAttributesAction::Validate(ILWActionValidationError& errors) {
  if (!UseFileSet && FileSpec.empty()) errors.AddError("File Spec", "The file spec has not been set");
  if (UseFileSet && FileSetName.empty()) errors.AddError("File Set", "The file set has not been set");
  return true;
}

void TCustomSetFileAttributesAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"[Attributes]", "ReadOnly=Read Only", "SystemFile=System File", "Archive=Archive",
                             "Hidden=Hidden File", "Recurse=Recurse Directories", "FileSpec=File Specification",
                             "FailIfFileNotFound=Fail if file not found", "[Logging]", "LogAllFiles=Log All Files"});
}

void TCustomSetFileAttributesAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"ReadOnly=Determines what to do to the Read Only flag",
                "SystemFile=Determines what to do to the System File flag",
                "Archive=Determines what to do to the Archive flag", "Hidden=Determines what to do to the Hidden flag",
                "Recurse=Recurse Sub Directories", "LogAllFiles=Log All Files processed to the output panel.",
                "FileSpec=The file specification of the files to process. Wildcards (*, ?) may be used",
                "FailIfFileNotFound=If no files are found specified by the file spec then the action will fail"});
}

// Changes one file from the attributes its search returned. A failure is thrown, not returned,
// which ends the whole walk at once; ChangeInGroup turns it into a logged error.
void TCustomSetFileAttributesAction::ProcessFile(const std::string& path, uint32_t attributes) {
  // Set before the change is tried, so it records that something matched, not that the change
  // succeeded.
  found_ = true;
  uint32_t wanted = ApplyAttributeSettings(attributes, ReadOnly, Archive, SystemFile, Hidden);
  if (!SetFileAttributes(path, wanted))
    throw EFileAttributeException("Error Processing File " + path + ": " + SysErrorMessage(GetLastError()));
  if (LogAllFiles) SendMessage("Processed File : " + path, stInfo);
}

void TCustomSetFileAttributesAction::Walk(const std::string& path, bool recurse) {
  const std::string folder = ExtractFilePath(path);
  const std::string mask = ExtractFileName(path);
  TSearchRec rec;
  if (FindFirst(path, faAnyFile, rec) == 0) {
    TSearchCloser closer{rec};
    // Without a wildcard the loop stops after the first match, as the path names a single entry.
    const bool wildcard = HasWildcard(path);
    do {
      // Folders that match the mask are passed over, so the walk changes attributes of files only.
      if (!(rec.Attr & faDirectory)) ProcessFile(folder + rec.Name, rec.Attr);
    } while (wildcard && FindNext(rec) == 0);
  }
  if (recurse)
    for (const std::string& sub : SubFolders(folder)) Walk(folder + sub + "/" + mask, true);
}

// Runs the changes inside the optional message group and closes the group on every way out.
// Returns false for an EFileAttributeException, which it logs; other exceptions go on to the
// caller.
bool TCustomSetFileAttributesAction::ChangeInGroup(const std::function<void()>& changes) {
  if (LogAllFiles) StartMessageGroup("Files changed");
  try {
    changes();
  } catch (const EFileAttributeException& e) {
    // Closed first so that the error line stands outside the group of changed files.
    if (LogAllFiles) EndMessageGroup();
    SendMessage(e.what(), stError);
    return false;
  } catch (...) {
    // The group has to be closed here too, or messages sent after the exception would still land
    // in it.
    if (LogAllFiles) EndMessageGroup();
    throw;
  }
  if (LogAllFiles) EndMessageGroup();
  return true;
}

bool TCustomSetFileAttributesAction::Execute() {
  if (ReadOnly == asNone && Archive == asNone && SystemFile == asNone && Hidden == asNone) {
    SendMessage("No attributes were specified to change.", stError);
    return false;
  }
  // Reset per run, since the same action object can be executed again and would otherwise remember
  // an earlier match.
  found_ = false;
  if (UseFileSet) {
    TAcquiredFileSet set(*this, FileSetName);
    // Thrown outside ChangeInGroup, so it leaves Execute as an exception and is not turned into a
    // false result.
    if (!set.Get()) throw EFileAttributeException("FileSet \"" + FileSetName + "\" not found.");
    SendMessage("Using FileSet: " + FileSetName, stInfo);
    std::vector<std::string> files = set.Files();
    const bool changed = ChangeInGroup([&] {
      for (const std::string& file : files) {
        TSearchRec rec;
        // The search supplies the current attributes, which ProcessFile needs. A file of the set
        // that is no longer on disk finds nothing and is skipped without a message.
        if (FindFirst(file, faAnyFile, rec) == 0) {
          TSearchCloser closer{rec};
          ProcessFile(file, rec.Attr);
        }
      }
    });
    if (!changed) return false;
    SendMessage("Attributes for files successfully changed", stSuccess);
    return true;
  }

  std::string spec;
  try {
    // Quotes are stripped after expansion, so quotes that come from a variable's value are removed
    // as well.
    spec = StripQuotes(ExpandExpression(FileSpec, true));
  } catch (const std::exception& e) {
    SendMessage(std::string("Error processing File Spec: ") + e.what(), stError);
    return false;
  }
  if (spec.empty()) {
    SendMessage("No file spec was specified.", stError);
    return false;
  }
  SendMessage("File spec: " + spec, stInfo);
  if (!ChangeInGroup([&] { Walk(spec, Recurse); })) return false;
  // A missing match is reported in either case; FailIfFileNotFound decides only whether it also
  // fails the action.
  if (!found_) {
    SendMessage("No files were found matching the file spec.", stError);
    if (FailIfFileNotFound) return false;
  }
  SendMessage("Attributes for files successfully changed", stSuccess);
  return true;
}

// ---------------------------------------------------------------- If File/Folder Exists

const TClassInfo& TFileExistsAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TFileExistsAction>(
      "TFileExistsAction", "action.file.exists", &TLWAction::ClassInfo(), [](TClassBuilder<TFileExistsAction>& c) {
        c.String("FileOrDirectory", &TFileExistsAction::FileOrDirectory);
        c.String("FileSet", &TFileExistsAction::FileSet);
        // The value of this property goes through SetFailIfExists, while ExistsMode is the member
        // the rest of the class reads.
        c.Legacy("FailIfExists", TPropKind::Boolean, &TFileExistsAction::SetFailIfExists);
        c.Enum("ExistsMode", &TFileExistsAction::ExistsMode, {"feFailIfExists", "feFailIfMissing", "feIgnore"},
               feFailIfMissing);
        c.Variable("Variable", &TFileExistsAction::Variable);
        c.Boolean("UseFileSpec", &TFileExistsAction::UseFileSpec, true);
      });
  return info;
}

// The subject opens the bracket and the last part closes it. A spec in the ignore or
// fail-if-missing mode gives "Check If [ C:/a.txt ] Exists".
std::string TFileExistsAction::GetFormattedDescription() {
  std::string subject = UseFileSpec ? "[ " + FileOrDirectory : "Any File in [ " + FileSet;
  return (ExistsMode == feFailIfExists ? "Fail If " : "Check If ") + subject + " ] Exists";
}

bool TFileExistsAction::Validate(ILWActionValidationError& errors) {
  if (UseFileSpec && FileOrDirectory.empty()) errors.AddError("File Spec", "A File Spec must be provided");
  if (!UseFileSpec && FileSet.empty()) errors.AddError("File Set", "A File Set must be provided");
  return true;
}

void TFileExistsAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(),
               {"[Check if File/Dir Exists]", "FileOrDirectory=File or Directory", "FileSet=FileSet",
                "ExistsMode=Behaviour if exists/missing.", "Variable=Variable", "UseFileSpec=Use FileSpec"});
}

void TFileExistsAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"FileOrDirectory=The File or Directory to check for", "FileSet=The name of your FileSet to check",
                "ExistsMode=The action can be set to fail if the file/dir exists, the file/dir is missing, or never "
                "fail",
                "Variable=Store the boolean result in a variable",
                "UseFileSpec=If Use FileSpec is false, then the action uses the FileSet"});
}

void TFileExistsAction::Found(const std::string& line) {
  // Indexed by ExistsMode, so the order must follow the mode values: finding something is an error
  // for feFailIfExists, a success for feFailIfMissing and plain information for feIgnore.
  static const TStatusTag tags[] = {stError, stSuccess, stInfo};
  SendMessage(line, tags[ExistsMode]);
}

void TFileExistsAction::NotFound(const std::string& line) {
  // The mirror image of the table in Found: the first two tags change places, and feIgnore stays
  // information.
  static const TStatusTag tags[] = {stSuccess, stError, stInfo};
  SendMessage(line, tags[ExistsMode]);
}

// Returns whether something was found, not whether the action succeeds; Execute applies the mode
// to that. The text is tried as a directory, then as a file, and last as a search mask.
bool TFileExistsAction::CheckFile() {
  std::string text;
  if (!TryExpandExpression("FileMask", FileOrDirectory, text, false)) {
    SendMessage("Error expanding file mask: " + FileOrDirectory, stError);
    return false;
  }
  if (DirectoryExists(text)) {
    SendMessage(Format("Treating [%s] as a directory.", {text}), stInfo);
    Found("Found directory \"" + text + "\"");
    return true;
  }
  SendMessage(Format("Treating [%s] as a file.", {text}), stInfo);
  if (FileExists(text)) {
    Found("Found file \"" + text + "\"");
    return true;
  }
  // A trailing delimiter is dropped so that the last path part can be matched as an entry name.
  std::string spec = ExcludeTrailingPathDelimiter(text);
  std::string last;
  TSearchRec rec;
  if (FindFirst(spec, faAnyFile, rec) == 0) {
    TSearchCloser closer{rec};
    do {
      if (rec.Name != "." && rec.Name != "..") last = rec.Name;
    } while (FindNext(rec) == 0);
  }
  if (!last.empty()) {
    Found("Found a match (" + last + ") for the File Spec (" + text + ")");
    return true;
  }
  NotFound("No match found for File Spec (" + text + ")");
  return false;
}

// One existing file is enough: the loop stops at the first and logs its name. The result for the
// set as a whole is then reported once, with the tag for the mode.
bool TFileExistsAction::CheckFileSet() {
  if (FileSet.empty()) {
    SendMessage("FileSet not specified.", stError);
    return false;
  }
  TAcquiredFileSet set(*this, FileSet);
  if (!set.Get()) {
    SendMessage("Could not find FileSet: " + FileSet, stError);
    return false;
  }
  bool found = false;
  for (const std::string& file : set.Files())
    if (FileExists(file)) {
      SendMessage("File Exists : " + file, stInfo);
      found = true;
      break;
    }
  if (found) Found("Found files from FileSet (" + FileSet + ")");
  else NotFound("No match found for files from the FileSet (" + FileSet + ")");
  return found;
}

bool TFileExistsAction::Execute() {
  try {
    const bool found = UseFileSpec ? CheckFile() : CheckFileSet();
    // The variable is written before the mode is applied, so it holds "True" or "False" even when
    // the result makes the action fail.
    if (!Variable.empty()) {
      std::string error;
      if (!Host().Variables().Set(Variable, found ? "True" : "False", &error)) throw EFailAction(error);
    }
    // A found file fails this mode and passes the next one; feIgnore succeeds with either result.
    if (ExistsMode == feFailIfExists) return !found;
    if (ExistsMode == feFailIfMissing) return found;
    return true;
  } catch (const std::exception&) {
    // A failed check only fails the action; it adds no line of its own.
    return false;
  }
}

// ---------------------------------------------------------------- Touch File(s)

TCustomTouchFilesAction::TCustomTouchFilesAction() : DateTime(Now()) {}

const TClassInfo& TCustomTouchFilesAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TCustomTouchFilesAction>(
      "TCustomTouchFilesAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TCustomTouchFilesAction>& c) {
        using A = TCustomTouchFilesAction;
        // Declared as a float because the member is a date number, then marked as a date so that
        // it is treated as one.
        TPropInfo& dt = c.Float("DateTime", &A::DateTime);
        dt.kind = TPropKind::DateTime;
        dt.hidden = true;
        c.String("FileSpec", &A::GetFileSpec, &A::SetFileSpec);
        c.Boolean("TouchDate", &A::TouchDate, true);
        c.Boolean("TouchTime", &A::TouchTime, true);
        c.Boolean("TouchReadOnly", &A::TouchReadOnly);
        c.Boolean("Recurse", &A::Recurse);
        // Has no setter and is not stored: the count is a result of the last run, not a setting.
        TPropInfo& count = c.Integer("FileCount", &A::GetFileCount, nullptr);
        count.stored = false;
        count.hidden = true;
        c.Boolean("UseNow", &A::UseNow);
        // A text view of DateTime. It is not stored, since DateTime itself carries the value.
        TPropInfo& text = c.String("DateTimeAsString", &A::GetDateTimeAsString, &A::SetDateTimeAsString);
        text.stored = false;
        text.hidden = true;
        c.Boolean("LogFilesAffected", &A::LogFilesAffected);
        c.String("FileSetName", &A::FileSetName);
        c.Boolean("UseFileSet", &A::UseFileSet);
        c.Enum("TouchOperation", &A::TouchOperation, {"toFiles", "toDirs", "toFilesDirs"}, toFiles);
        c.Variable("VariableName", &A::VariableName);
      });
  return info;
}

const TClassInfo& TTouchFilesAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TTouchFilesAction>("TTouchFilesAction", "action.files.touch", &TCustomTouchFilesAction::ClassInfo(),
                                     [](TClassBuilder<TTouchFilesAction>&) {});
  return info;
}

std::string TCustomTouchFilesAction::GetDateTimeAsString() const { return FormatDateTime("c", DateTime); }

// Text that cannot be read as a date leaves DateTime as it was and raises nothing.
void TCustomTouchFilesAction::SetDateTimeAsString(const std::string& text) {
  double value;
  if (TryStrToDateTime(text, value)) DateTime = value;
}

std::string TCustomTouchFilesAction::GetFormattedDescription() {
  return Format("%s [%s]", {GetActionName(), UseFileSet ? FileSetName : fileSpec_});
}

bool TCustomTouchFilesAction::Validate(ILWActionValidationError& errors) {
  if (!UseFileSet && fileSpec_.empty()) errors.AddError("File Spec", "File spec has not been set");
  if (UseFileSet && FileSetName.empty()) errors.AddError("File Set", "File Set has not been set");
  return true;
}

void TCustomTouchFilesAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"[Touch]", "TouchDate=Touch Date", "TouchTime=Touch Time", "Recurse=Recurse Directories",
                             "TouchReadOnly=Touch Read Only", "DateTimeString=Date Time", "FileSpec=File Specification",
                             "UseNow=Use Now", "[Logging]", "LogFilesAffected=Log Files Affected"});
}

void TCustomTouchFilesAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"TouchDate=Touch File Date", "TouchTime=Touch File Time", "Recurse=Recurse Directories",
                "TouchReadOnly=Touch Read Only Files", "FileSpec=File Specification (wildcards may be used)",
                "DateTimeString=Date Time", "UseNow=Use Now for Date Time", "LogFilesAffected=Log each file touched"});
}

// Names the same three properties that ClassInfo marks as hidden, so the two places must be kept
// in step.
void TCustomTouchFilesAction::GetHiddenProperties(TStringVector& names) {
  names.insert(names.end(), {"DateTime", "FileCount", "DateTimeAsString"});
}

// Sets the last write time of one entry. False means the times could not be read or written; a
// read-only entry that is left alone because TouchReadOnly is off gives true and is not counted.
bool TCustomTouchFilesAction::TouchEntry(const std::string& path, uint32_t attributes) {
  const bool readOnly = (attributes & faReadOnly) != 0;
  if (readOnly && !TouchReadOnly) return true;
  // The read-only flag is lifted for the time of the write, and the Restore object below puts the
  // original attributes back.
  if (readOnly) SetFileAttributes(path, attributes & ~faReadOnly);
  struct Restore {
    bool on;
    const std::string& path;
    uint32_t attr;
    // Runs on every return after this point, the failing ones included, so the entry does not lose
    // its read-only flag. It does nothing for entries that were writable.
    ~Restore() {
      if (on) SetFileAttributes(path, attr);
    }
  } restore{readOnly, path, attributes};

  TFileTimes times;
  if (!GetFileTimes(path, times)) return false;
  TDateTime current = FileTimeToDateTime(times.LastWrite);
  // The part that is not touched comes from the entry's current time. With a stamp of 14:30:07 and
  // a file last written at 08:00:00, TouchDate alone gives the stamp's day at 08:00:00, and
  // TouchTime alone gives the file's own day at the stamp's time.
  TDateTime date = TouchDate ? DateOf(stamp_) : DateOf(current);
  TDateTime time = TouchTime ? TimeOf(stamp_) : TimeOf(current);
  // File dates keep even seconds.
  std::time_t seconds = DateTimeToTimeT(date + time);
  // An odd second goes down by one, so 14:30:07 is written as 14:30:06, and an even one stays.
  seconds -= seconds % 2;
  TFileTime written = std::chrono::system_clock::from_time_t(seconds);
  if (!SetFileTimes(path, nullptr, &written)) return false;
  // Reached only after a successful write, so the totals that EndTouching reports leave out
  // skipped and failed entries.
  ++fileCount_;
  return true;
}

// Touches the matches in one folder, then repeats the mask in the subfolders when Recurse is on.
// Unlike the attribute walk it reports failure through its result, and it catches exceptions
// itself, so a failing subfolder does not stop its siblings.
bool TCustomTouchFilesAction::Walk(const std::string& path) {
  const std::string folder = ExtractFilePath(path);
  const std::string mask = ExtractFileName(path);
  bool ok = true;
  try {
    TSearchRec rec;
    // Directories are left out of the search mask when only files are wanted; the tests inside the
    // loop still decide by each entry's own attributes.
    const uint32_t attrMask = TouchOperation == toFiles ? (faAnyFile & ~faDirectory) : faAnyFile;
    if (FindFirst(path, attrMask, rec) == 0) {
      TSearchCloser closer{rec};
      do {
        // These two stand for the folder itself and its parent, which a mask of "*" would
        // otherwise touch in the directory modes.
        if (rec.Name == "." || rec.Name == "..") continue;
        const bool isDir = (rec.Attr & faDirectory) != 0;
        if (TouchOperation == toFiles && isDir) continue;
        if (TouchOperation == toDirs && !isDir) continue;
        if (!TouchEntry(folder + rec.Name, rec.Attr)) {
          // The group is closed so that the error line stands outside it. Clearing groupOpen_
          // keeps EndTouching, or a later failure, from closing it a second time.
          if (groupOpen_) {
            EndMessageGroup();
            groupOpen_ = false;
          }
          SendMessage("Error touching file: " + folder + rec.Name, stError);
          ok = false;
          break;
        }
        if (LogFilesAffected) SendMessage("Touched: " + folder + rec.Name, stInfo);
      } while (FindNext(rec) == 0);
    }
    // A failure anywhere fails the walk: later subfolders are still
    // walked, but they cannot hide it.
    if (Recurse)
      for (const std::string& sub : SubFolders(folder))
        if (!Walk(folder + sub + "/" + mask)) ok = false;
  } catch (const std::exception& e) {
    // Closes the group under the same rule as above. The exception ends this folder and whatever
    // subfolders of it remain, while the caller's walk goes on with a false result.
    if (groupOpen_) {
      EndMessageGroup();
      groupOpen_ = false;
    }
    SendMessage(e.what(), stError);
    return false;
  }
  return ok;
}

bool TCustomTouchFilesAction::Execute() {
  if (!TouchDate && !TouchTime) {
    SendMessage("Both Touch Date and Touch Time are not set, nothing to do", stError);
    return false;
  }
  // The time for the run is a copy, so the stored DateTime is not altered. UseNow comes first,
  // then a defined variable of date type, then the stored date.
  stamp_ = DateTime;
  if (UseNow) {
    stamp_ = Now();
  } else if (!VariableName.empty() && IsVariableDefined(VariableName) &&
             GetVariableType(VariableName) == TVariableType::DateTime) {
    try {
      stamp_ = VariableTextToDateTime(GetVariableAsString(VariableName));
    } catch (const std::invalid_argument&) {
      // A variable without a readable date leaves the stored date in force.
    }
  }
  fileCount_ = 0;
  // Indexed by TouchOperation, so the texts must keep the order files, directories, both.
  static const char* const operations[] = {"Touching Files Only", "Touching Directories Only",
                                           "Touching Files and Directories"};
  SendMessage(operations[TouchOperation], stInfo);

  if (UseFileSet) {
    TAcquiredFileSet set(*this, FileSetName);
    if (!set.Get()) throw EFailAction("FileSet \"" + FileSetName + "\" not found.");
    SendMessage("Using FileSet: " + FileSetName, stInfo);
    StartTouchGroup("Files changed");
    bool ok = true;
    // The loop carries on after a failed file, and ok remembers the failure for the summary.
    for (const std::string& file : set.Files())
      if (!Walk(file)) ok = false;
    return EndTouching(ok);
  }

  std::string spec;
  try {
    spec = ExpandExpression(fileSpec_, true);
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
    return false;
  }
  if (spec.empty()) {
    SendMessage("File spec is blank", stError);
    return false;
  }
  SendMessage("Touching " + spec + " using Date/Time: " + FormatDateTime("c", stamp_), stInfo);
  StartTouchGroup("Files Touched");
  // The walk finishes before EndTouching runs, so the count in the summary is complete.
  return EndTouching(Walk(spec));
}

// Records whether a group was really opened. The walk and EndTouching go by this flag, not by
// LogFilesAffected, because the walk may close the group early.
void TCustomTouchFilesAction::StartTouchGroup(const char* caption) {
  groupOpen_ = LogFilesAffected;
  if (groupOpen_) StartMessageGroup(caption);
}

// Ends each run that got as far as touching. The group is closed first so that the summary stands
// outside it, and the result passed in chooses between the error line and the success line and is
// returned.
bool TCustomTouchFilesAction::EndTouching(bool ok) {
  if (groupOpen_) EndMessageGroup();
  groupOpen_ = false;
  if (!ok) {
    SendMessage("Processed " + IntToStr(fileCount_) + " file(s) before error occurred", stError);
    return false;
  }
  SendMessage("Processed " + IntToStr(fileCount_) + " file(s)", stSuccess);
  return true;
}

// ---------------------------------------------------------------- editors

void TFileAttributeEditor::GetValues(std::vector<std::string>& values) { values = {"Don't Touch", "Set", "Clear"}; }

// Gives the display text for the stored number. Any value other than asSet and asClear reads as
// "Don't Touch".
std::string TFileAttributeEditor::GetValue() {
  switch (GetOrdValue()) {
    case asSet: return "Set";
    case asClear: return "Clear";
    default: return "Don't Touch";
  }
}

// Ignores case and surrounding spaces, so " set " selects asSet. Any text it does not recognise,
// an empty one included, selects asNone without an error.
void TFileAttributeEditor::SetValue(const std::string& text) {
  if (SameText(Trim(text), "SET")) SetOrdValue(asSet);
  else if (SameText(Trim(text), "CLEAR")) SetOrdValue(asClear);
  else SetOrdValue(asNone);
}

std::unique_ptr<IPropertyEditor> NewTFileAttributeEditor() { return std::make_unique<TFileAttributeEditor>(); }

}  // namespace lw
