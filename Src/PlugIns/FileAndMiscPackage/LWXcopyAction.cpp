/*
 * Turns the settings of a copy job into an xcopy command line and leaves the run itself to the
 * base class. GetCommandLine expands source and destination, adds the switches and lets
 * AddExcludeList write the exclude entries to a temporary file that is named on the command line.
 * These steps share excludeFileName_: the file has to outlast xcopy, so it is removed once the
 * exit code is known, while the guard in Execute and the destructor cover the other ways out.
 * ClassInfo publishes the settings as named properties.
 */
#include "PlugIns/FileAndMiscPackage/LWXcopyAction.h"

#include "Host/HostSetup.h"
#include "Host/ToolArguments.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Platform/Encoding.h"
#include "Platform/FileInfo.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

#include <fstream>

namespace lw {

namespace {

// US-ASCII: what xcopy reads its exclude files in.
constexpr int kAsciiCodePage = 20127;

// Indexed by TLWXCopyMode, so the order must follow the enum values 0 to 3. FormatMode needs two
// %s in each text, source first.
const char* const kModeTexts[] = {"Copy %s to %s", "Recursive copy %s to %s", "Test copy %s to %s",
                                  "Create dir structure of %s in %s"};

std::string FormatMode(TLWXCopyMode mode, const std::string& source, const std::string& destination) {
  // A mode outside 0 to 3 falls back to the mdNormal text instead of indexing past the table.
  std::string text = kModeTexts[mode >= mdNormal && mode <= mdDirStructure ? mode : mdNormal];
  size_t at = text.find("%s");
  text.replace(at, 2, source);
  // The search resumes behind the inserted source, so a %s inside the source is left alone: with
  // mdNormal and source "a%s" the first marker is at 5 and the search goes on from 8.
  at = text.find("%s", at + source.size());
  text.replace(at, 2, destination);
  return text;
}

// "m-d-yyyy": month and day without leading zeros.
std::string XCopyDate(TDateTime date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  return std::to_string(month) + "-" + std::to_string(day) + "-" + std::to_string(year);
}

// Writes the lines into the file that GetTemporaryFileName created for us
// (kept in place, so it keeps its private mode), in ASCII, CR LF after each.
void WriteExcludeFile(const std::string& path, const TStringVector& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  std::string bytes = EncodeText(text, TEncoding::FromCodePage(kAsciiCodePage));
  // Binary mode keeps the CR LF pairs exactly as built above.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes the buffer, so a failed open, write or flush ends in the
  // exception that AddExcludeList catches.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string WithTrailingDelimiter(const std::string& path) {
  // A path that already ends in a delimiter comes back unchanged, so repeated calls add nothing.
  if (path.empty() || IsPathDelimiter(path.back())) return path;
  return path + (path.find('\\') != std::string::npos || HasDriveLetter(path) ? "\\" : "/");
}

TLWXCopyAction::TLWXCopyAction() { ChangedAfterDate = DateOf(Now()); }

// Covers a command line that was built without going through Execute, whose guard would otherwise
// remove the file.
TLWXCopyAction::~TLWXCopyAction() { RemoveExcludeFile(); }

const TClassInfo& TLWXCopyAction::ClassInfo() {
  using T = TLWXCopyAction;
  static const TClassInfo info =
      DefineClass<T>("TLWXCopyAction", "action.xcopy", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("Source", &T::Source);
        c.String("Destination", &T::Destination);
        c.List("ExcludeFiles", &T::GetExcludeFiles, &T::SetExcludeFiles);
        // The names stand in the order of the enum values, 0 to 3; a new mode also needs an entry
        // in kModeTexts and in the main page's radio arrays.
        c.Enum("XCopyMode", &T::XCopyMode, {"mdNormal", "mdRecursive", "mdTest", "mdDirStructure"}, mdNormal);
        c.Enum("XCopyLogMode", &T::XCopyLogMode, {"logNormal", "logQuiet", "logVerbose"}, logNormal);
        c.Boolean("OnlyArchiveFiles", &T::OnlyArchiveFiles);
        c.Boolean("TurnOffArchiveBit", &T::TurnOffArchiveBit);
        c.Boolean("CopyHiddenAndSys", &T::CopyHiddenAndSys);
        c.Boolean("OverwriteReadOnly", &T::OverwriteReadOnly);
        c.Boolean("CopyAttributes", &T::CopyAttributes);
        c.Boolean("OnlyFilesThatAlreadyExist", &T::OnlyFilesThatAlreadyExist);
        c.Boolean("CopyUsingShortNames", &T::CopyUsingShortNames);
        c.Boolean("CopyNetworkedFiles", &T::CopyNetworkedFiles);
        c.Boolean("CopyNewerFiles", &T::CopyNewerFiles);
        c.Boolean("CopyFilesChnagedAfter", &T::CopyFilesChnagedAfter);
        c.Boolean("Verify", &T::Verify);
        c.Boolean("IgnoreErrors", &T::IgnoreErrors);
        // Today's date is the default, so the date is always stored.
        TPropInfo& date = c.Float("ChangedAfterDate", &T::ChangedAfterDate);
        date.kind = TPropKind::DateTime;
        date.defaultValue = TValue();
        c.Boolean("CopyOwnershipAndACL", &T::CopyOwnershipAndACL);
        c.Boolean("CopyFileAuditSettings", &T::CopyFileAuditSettings);
        c.Boolean("CopyEncryptedIfNotSupportedInDest", &T::CopyEncryptedIfNotSupportedInDest);
        c.Boolean("CopyEmptyDirectories", &T::CopyEmptyDirectories);
      });
  return info;
}

std::string TLWXCopyAction::GetFormattedDescription() {
  return GetActionName() + " [ " + FormatMode(XCopyMode, Source, Destination) + " ]";
}

// Tests the raw settings and reports both gaps in one pass. An expression that expands to nothing
// passes here, as expansion happens later in GetCommandLine.
bool TLWXCopyAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  if (Source.empty()) {
    errors.AddError("Source", "A source must be specified");
    ok = false;
  }
  if (Destination.empty()) {
    errors.AddError("Destination", "A destination must be specified");
    ok = false;
  }
  return ok;
}

bool TLWXCopyAction::Execute() {
  // The destructor runs after the base call has returned or thrown. As a local class of a member
  // function, the guard may call the private RemoveExcludeFile.
  struct ExcludeFileGuard {
    TLWXCopyAction& action;
    ~ExcludeFileGuard() { action.RemoveExcludeFile(); }
  } guard{*this};
  return TLWExecuteAbstractAction::Execute();
}

std::string TLWXCopyAction::GetExecutable() { return WithTrailingDelimiter(SystemFolder()) + "xcopy.exe"; }

std::string TLWXCopyAction::GetStartingDir(const std::string& /*defaultDir*/) {
  std::string source;
  // The default directory is ignored: the start folder comes from the expanded source, and is
  // empty if the expansion fails.
  if (!TryExpandExpression("Source", Source, source, false)) return "";
  return ExtractFilePath(source);
}

bool TLWXCopyAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator("");
  std::string source, destination;
  if (!ExpandToolArgument(*this, {"", "Source", TArgumentUse::Required}, Source, source)) return false;
  builder.AddArgument("", source, kArgValue);
  if (!ExpandToolArgument(*this, {"", "Destination", TArgumentUse::Required}, Destination, destination)) return false;
  // The trailing delimiter marks the destination as a directory. Together with /I it keeps xcopy
  // from asking whether a file or a directory is meant, and /Y keeps it from asking before
  // overwriting.
  builder.AddArgument("", WithTrailingDelimiter(destination), kArgValue);
  AddToolFlags(builder, {{true, "/Y"}, {true, "/I"}});
  if (!AddExcludeList(builder)) return false;

  // Some settings count only in combination. TurnOffArchiveBit alone adds nothing; with
  // OnlyArchiveFiles it selects /M in place of /A. /E would make xcopy descend into subfolders, so
  // it is held back in normal and test mode.
  AddToolFlags(builder, {{XCopyLogMode == logQuiet, "/Q"},
                         {XCopyLogMode == logVerbose, "/F"},
                         {XCopyMode == mdRecursive, "/S"},
                         {XCopyMode == mdTest, "/L"},
                         {XCopyMode == mdDirStructure, "/T"},
                         {CopyEmptyDirectories && (XCopyMode == mdRecursive || XCopyMode == mdDirStructure), "/E"},
                         {OnlyArchiveFiles && TurnOffArchiveBit, "/M"},
                         {OnlyArchiveFiles && !TurnOffArchiveBit, "/A"},
                         {CopyHiddenAndSys, "/H"},
                         {OverwriteReadOnly, "/R"},
                         {CopyAttributes, "/K"},
                         {OnlyFilesThatAlreadyExist, "/U"},
                         {CopyNetworkedFiles, "/Z"},
                         {Verify, "/V"},
                         {IgnoreErrors, "/C"},
                         {CopyNewerFiles, "/D"}});
  // For 5 March 2024 this gives /D:3-5-2024, month first as xcopy expects.
  if (CopyFilesChnagedAfter) builder.AddArgument("/D:", XCopyDate(ChangedAfterDate), kArgRaw);
  AddToolFlags(builder, {{CopyUsingShortNames, "/N"},
                         {CopyFileAuditSettings, "/X"},
                         {CopyEncryptedIfNotSupportedInDest, "/G"},
                         {CopyOwnershipAndACL, "/O"}});

  SendMessage("Using command line: xcopy " + builder.GetCommandText(), stInfo);
  return true;
}

bool TLWXCopyAction::AddExcludeList(ICommandLineBuilder& builder) {
  // Drops the file of an earlier call, so building the command line twice does not leave one
  // behind.
  RemoveExcludeFile();
  TStringVector lines;
  for (size_t i = 0; i < ExcludeFiles.size(); ++i) {
    std::string expanded, caption = "Excluded file " + std::to_string(i);
    if (!ExpandToolArgument(*this, {"", caption}, ExcludeFiles[i], expanded)) return false;
    if (!expanded.empty()) lines.push_back(expanded);
  }
  // With no entries left after expansion, no file is created and /EXCLUDE is omitted.
  if (lines.empty()) return true;
  for (const auto& line : lines) {
    if (line.find_first_of("*?") != std::string::npos) {
      SendMessage(
          "Warning: Excluded file list contains wildcard characters. XCopy exclude list does not support "
          "wildcards, substring matching only.",
          stWarning);
      // One warning covers the whole list; the entries are still written unchanged.
      break;
    }
  }
  try {
    // The name is stored before writing, so the handler can delete a half-written file. If
    // creating the file throws, the name is still empty and the removal there does nothing.
    excludeFileName_ = TFileInfo::GetTemporaryFileName("xcp");
    WriteExcludeFile(excludeFileName_, lines);
  } catch (const std::exception& e) {
    SendMessage(std::string("Could not create temporary file for exclude list. ") + e.what(), stError);
    RemoveExcludeFile();
    return false;
  }
  // This platform has no short (8.3) names: a path with a blank is quoted
  // by the builder instead.
  builder.AddArgument("/EXCLUDE:", excludeFileName_, kArgPath);
  return true;
}

bool TLWXCopyAction::InterpretResult(uint32_t exitCode) {
  bool ok = TLWExecuteAbstractAction::InterpretResult(exitCode);
  RemoveExcludeFile();
  return ok;
}

// May be called repeatedly: clearing the name turns the next call into a no-op, which
// InterpretResult followed by the guard in Execute relies on.
void TLWXCopyAction::RemoveExcludeFile() {
  if (excludeFileName_.empty()) return;
  if (FileExists(excludeFileName_)) DeleteFile(excludeFileName_);
  excludeFileName_.clear();
}

}  // namespace lw
