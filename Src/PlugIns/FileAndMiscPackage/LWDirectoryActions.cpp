/*
 * Creates, deletes, moves and renames folders, and renames single files; each action expands its
 * settings, makes the file system call and logs the outcome. Create and delete share the
 * FileOrDirectory setting through a common base, while move and rename stand on their own.
 * Deletion is the most involved: Execute clears attributes on the top folder, EmptyTree removes
 * the contents depth first, and a folder that cannot be removed is tried once more after a wait.
 * Failure texts come from the last system error, so they have to be fetched before another call
 * can replace it.
 */
#include "PlugIns/FileAndMiscPackage/LWDirectoryActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// Call this straight after the failed call, since any system call in between, even one made while
// logging, may replace the last error.
std::string LastErrorText() { return SysErrorMessage(GetLastError()); }

// Overwrites the first line for the name where it stands, or appends the new line when there is
// none. The "=" is part of the comparison, so "Force" does not match a line that starts with
// "ForceAll=".
void ReplaceOrAdd(TStringVector& lines, const std::string& name, const std::string& line) {
  for (std::string& existing : lines)
    if (StartsText(name + "=", existing)) {
      existing = line;
      return;
    }
  lines.push_back(line);
}

}  // namespace

// ---------------------------------------------------------------- base

const TClassInfo& TFileOrDirectoryAction::ClassInfo() {
  // The static is built on the first call and lasts until the program ends, so derived classes can
  // take its address as their parent info.
  static const TClassInfo info = DefineClass<TFileOrDirectoryAction>(
      "TFileOrDirectoryAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TFileOrDirectoryAction>& c) {
        c.String("FileOrDirectory", &TFileOrDirectoryAction::FileOrDirectory);
        c.Boolean("Force", &TFileOrDirectoryAction::Force);
      });
  return info;
}

void TFileOrDirectoryAction::GetPropertyAlias(TStringVector& lines) { lines.push_back("FileOrDirectory=Directory"); }

void TFileOrDirectoryAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back(
      "Force=Use Force Directories to create a directory and all parent directories that do not already exist.");
}

// ---------------------------------------------------------------- Create Directory

const TClassInfo& TCreateDirectoryAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TCreateDirectoryAction>(
      "TCreateDirectoryAction", "action.directory.create", &TFileOrDirectoryAction::ClassInfo(),
      [](TClassBuilder<TCreateDirectoryAction>&) {});
  return info;
}

bool TCreateDirectoryAction::Validate(ILWActionValidationError& errors) {
  if (FileOrDirectory.empty()) errors.AddError("Directory", "The name of the directory to create has not been set");
  return true;
}

void TCreateDirectoryAction::GetPropertyAlias(TStringVector& lines) {
  TFileOrDirectoryAction::GetPropertyAlias(lines);
  lines.push_back("[Create Directory]");
  // The base call has already added a line for this property, so that line is replaced; a plain
  // push_back would leave two.
  ReplaceOrAdd(lines, "FileOrDirectory", "FileOrDirectory=Directory");
  lines.push_back("Force=Force Directories");
}

void TCreateDirectoryAction::GetPropertyHelp(TStringVector& lines) {
  TFileOrDirectoryAction::GetPropertyHelp(lines);
  lines.push_back("FileOrDirectory=The name of the new directory to create.");
  lines.push_back(
      "Force=Force directories will create the directory and all parent directories that do not "
      "already exist.");
}

bool TCreateDirectoryAction::Execute() {
  // Declared outside the try block so that the handler can name it; it is still empty there when
  // the expansion itself threw.
  std::string path;
  try {
    // Slashes are unified first, so the existence test, the creation and the messages all use the
    // same spelling.
    path = ReplaceAll(ExpandExpression(FileOrDirectory, true), "/", "\\");
    // A name that expands to nothing (an optional folder variable left
    // empty) asks for no folder: there is nothing to do.
    if (Trim(path).empty()) return true;
    if (DirectoryExists(path)) {
      SendMessage("Directory already exists: " + path, stSuccess);
      return true;
    }
    // When only C:\A exists and C:\A\B\C is asked for, ForceDirectories creates both B and C,
    // while CreateDir makes just the last level and fails because B is missing.
    bool created = Force ? ForceDirectories(path) : CreateDir(path);
    if (created) {
      SendMessage("Created directory: " + path, stSuccess);
      return true;
    }
    // Fetched before the first SendMessage, which could otherwise change the last error.
    std::string reason = Trim(LastErrorText());
    SendMessage("Unable to create directory: " + path, stError);
    if (!reason.empty()) SendMessage(reason, stError);
    return false;
  } catch (const std::exception& e) {
    SendMessage("Error creating directory: " + path, stError);
    SendMessage(e.what(), stError);
    return false;
  }
}

// ---------------------------------------------------------------- Delete Directory

const TClassInfo& TDeleteDirectoryAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TDeleteDirectoryAction>(
      "TDeleteDirectoryAction", "action.directory.delete", &TFileOrDirectoryAction::ClassInfo(),
      [](TClassBuilder<TDeleteDirectoryAction>& c) {
        // FileOrDirectory and Force are registered by the parent info, so only the settings
        // special to deletion are added here.
        c.Boolean("DeleteTree", &TDeleteDirectoryAction::DeleteTree);
        c.Boolean("DeleteReadOnly", &TDeleteDirectoryAction::DeleteReadOnly);
        c.Boolean("DeleteHidden", &TDeleteDirectoryAction::DeleteHidden);
        c.Boolean("LogDeletedFiles", &TDeleteDirectoryAction::LogDeletedFiles);
        c.Boolean("EnableDelay", &TDeleteDirectoryAction::EnableDelay);
        c.Boolean("FailIfNoDirectory", &TDeleteDirectoryAction::FailIfNoDirectory);
      });
  return info;
}

std::string TDeleteDirectoryAction::GetFormattedDescription() {
  return std::string(DeleteTree ? "Delete Tree [ " : "Delete Directory [ ") + FileOrDirectory + " ]";
}

bool TDeleteDirectoryAction::Validate(ILWActionValidationError& errors) {
  if (FileOrDirectory.empty()) errors.AddError("Directory", "The directory to delete has not been set");
  return true;
}

void TDeleteDirectoryAction::GetPropertyAlias(TStringVector& lines) {
  TFileOrDirectoryAction::GetPropertyAlias(lines);
  lines.push_back("[Delete Directory]");
  lines.push_back("DeleteTree=Delete Tree");
  lines.push_back("DeleteReadOnly=Delete read only directories");
  lines.push_back("DeleteHidden=Delete hidden directories");
  lines.push_back("LogDeletedFiles=Log Deleted Files");
}

void TDeleteDirectoryAction::GetPropertyHelp(TStringVector& lines) {
  TFileOrDirectoryAction::GetPropertyHelp(lines);
  lines.push_back("FileOrDirectory=The name of the directory to delete");
  lines.push_back(
      "DeleteTree=Set this if the directory is not empty and all files and subdirectories will also be "
      "deleted");
  lines.push_back("DeleteReadOnly=Delete Read Only Files, only has any affect when Delete Tree is True");
  lines.push_back(
      "DeleteHidden=Hidden directories will usually cause the action to fail, setting this will force "
      "hidden directories to be deleted");
  lines.push_back("LogDeletedFiles=Records the name of each file and subdirectory deleted");
}

// The waits in EmptyTree and Execute all go through this method.
void TDeleteDirectoryAction::Pause(int milliseconds) { Sleep(milliseconds); }

// Removes everything inside the folder but not the folder itself, which is left to the caller: the
// recursive call is followed by RemoveDir on the subfolder, and Execute removes the top one. An
// entry that cannot be removed raises EFailAction, which ends the walk at every level; what was
// deleted before that stays deleted.
void TDeleteDirectoryAction::EmptyTree(const std::string& folder) {
  const std::string base = IncludeTrailingPathDelimiter(folder);
  if (DeleteReadOnly) {
    // Windows refuses to remove a read-only folder. Clearing the bit here covers each subfolder as
    // well, because EmptyTree runs on it before its RemoveDir.
    uint32_t attr = GetFileAttributes(folder);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & faReadOnly)) SetFileAttributes(folder, attr & ~faReadOnly);
  }
  TSearchRec rec;
  // A search that finds nothing or cannot start returns quietly; the caller's RemoveDir then shows
  // whether the folder was really empty. Closer is declared only after this point, so it closes
  // only a search that was opened.
  if (FindFirst(base + "*", faAnyFile, rec) != 0) return;
  // Closes the search on the normal way out and also when an exception passes through, once for
  // each level of recursion. An open search could keep the folder from being removed.
  struct Closer {
    TSearchRec& r;
    ~Closer() { FindClose(r); }
  } closer{rec};
  do {
    // These two entries name the folder itself and its parent; following them would recurse
    // without end or delete outside the tree.
    if (rec.Name == "." || rec.Name == "..") continue;
    const std::string path = base + rec.Name;
    // A linked folder is not entered, so the files in the place it points to are not deleted with
    // this tree.
    if ((rec.Attr & faDirectory) && !(rec.Attr & faSymLink)) {
      if (LogDeletedFiles) SendMessage("Recursing directory " + path + "\\*.*" + "...", stInfo);
      EmptyTree(path);
      if (LogDeletedFiles) SendMessage("Removing directory " + path, stInfo);
      if (EnableDelay) Pause(100);
      // Another process may hold a folder for a moment, so one failure is only a warning and a
      // second attempt follows after a second. A folder that stays locked takes at least 1100 ms
      // of waiting before the exception, or 1200 ms with EnableDelay.
      if (!RemoveDir(path)) {
        SendMessage(LastErrorText() + " : Retrying..", stWarning);
        Pause(1000);
        if (!RemoveDir(path)) {
          // The code is saved before Pause and DirectoryExists can change it. A folder that has
          // vanished in the meantime, or a "not found" code, counts as removed.
          uint32_t code = GetLastError();
          Pause(100);
          if (DirectoryExists(path) && code != kErrorFileNotFound && code != kErrorPathNotFound)
            throw EFailAction(Format("Error deleting directory : [%s] \r\n%s", {path, SysErrorMessage(code)}));
        }
      }
    } else {
      // This replaces all attributes of the entry, not just the read-only bit, unlike the masking
      // that Execute does for the top folder.
      if (DeleteReadOnly) SetFileAttributes(path, faNormal);
      if (LogDeletedFiles) SendMessage("Deleting " + path + "...", stInfo);
      // A file that someone else has already removed is no failure. Any other error ends the walk
      // at once; files get no second attempt as folders do.
      if (!DeleteFile(path) && GetLastError() != kErrorFileNotFound)
        throw EFailAction(Format("Error deleting file : [%s] \r\n%s", {path, LastErrorText()}));
    }
  } while (FindNext(rec) == 0);
}

bool TDeleteDirectoryAction::Execute() {
  std::string path;
  try {
    path = ExpandExpression(FileOrDirectory, true);
    // A name that expands to nothing names no folder that exists.
    if (!DirectoryExists(path)) {
      SendMessage("Delete directory not necessary because directory does not exist: " + path, stSuccess);
      // The message is logged as a success either way; FailIfNoDirectory alone decides the result.
      return !FailIfNoDirectory;
    }
    if (DeleteReadOnly || DeleteHidden) {
      uint32_t attr = GetFileAttributes(path);
      if (attr != INVALID_FILE_ATTRIBUTES) {
        // Both bits are worked out first and written in one call, which is skipped when neither
        // was set.
        uint32_t wanted = attr;
        if (DeleteReadOnly) wanted &= ~faReadOnly;
        if (DeleteHidden) wanted &= ~faHidden;
        if (wanted != attr) SetFileAttributes(path, wanted);
      }
    }
    // RemoveDir takes only an empty folder, so without DeleteTree a folder that still has contents
    // fails both attempts below.
    if (DeleteTree) EmptyTree(path);
    if (EnableDelay) Pause(100);
    if (RemoveDir(path)) {
      SendMessage("Directory deleted: " + path, stSuccess);
      return true;
    }
    SendMessage(LastErrorText() + " : Retrying..", stWarning);
    Pause(1500);
    if (!RemoveDir(path)) {
      // Saved before DirectoryExists runs, because that check may itself change the last error.
      uint32_t code = GetLastError();
      // Only a folder that is really gone counts as deleted, whatever the
      // last error said.
      if (DirectoryExists(path)) throw EFailAction(Format("Error deleting directory : [%s] ", {SysErrorMessage(code)}));
      return true;
    }
    SendMessage("Directory deleted: " + path, stSuccess);
    return true;
  } catch (const std::exception& e) {
    // Failures thrown here and in EmptyTree end up in this handler, which logs the cause first and
    // then the top folder, not the entry that failed.
    SendMessage(e.what(), stError);
    SendMessage("Failed to delete directory : " + path, stError);
    return false;
  }
}

// ---------------------------------------------------------------- Move Directory

const TClassInfo& TLWMoveDirectoryAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWMoveDirectoryAction>(
      "TLWMoveDirectoryAction", "action.directory.move", &TLWAction::ClassInfo(),
      [](TClassBuilder<TLWMoveDirectoryAction>& c) {
        c.String("Directory", &TLWMoveDirectoryAction::Directory);
        c.String("DestinationDirectory", &TLWMoveDirectoryAction::DestinationDirectory);
      });
  return info;
}

bool TLWMoveDirectoryAction::Validate(ILWActionValidationError& errors) {
  if (Directory.empty()) errors.AddError("Source directory", "A source directory has not been specified");
  if (DestinationDirectory.empty())
    errors.AddError("Destination directory", "A destination directory has not been specified");
  return true;
}

void TLWMoveDirectoryAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Move Directory]");
  lines.push_back("Directory=Source Directory");
  lines.push_back("DestinationDirectory=Destination Directory");
}

void TLWMoveDirectoryAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("Directory=Source directory to move");
  lines.push_back("DestinationDirectory=New complete path for the directory");
}

bool TLWMoveDirectoryAction::Execute() {
  std::string source, dest;
  if (!TryExpandExpression("Directory", Directory, source, true)) return false;
  if (!TryExpandExpression("DestinationDirectory", DestinationDirectory, dest, true)) return false;
  // The destination is the full new path, not a parent to move into: moving C:\A\Old to C:\B\New
  // yields C:\B\New, not C:\B\New\Old. Flags of 0 ask for no replacement, so an existing
  // destination makes the move fail. Trailing separators are removed from both paths for the call,
  // while the messages show them as expanded.
  if (MoveFile(ExcludeTrailingPathDelimiter(source), ExcludeTrailingPathDelimiter(dest), 0)) {
    SendMessage("Directory : " + source + " moved to : " + dest, stSuccess);
    return true;
  }
  std::string reason = LastErrorText();
  SendMessage("Error moving Directory : " + source + " to : " + dest, stError);
  SendMessage("Error : " + reason, stError);
  return false;
}

// ---------------------------------------------------------------- Rename

bool IsPlainNewName(const std::string& name) {
  // Accepts a bare name only: "v1.0" passes, while "..", "sub\x" and "D:x" do not. Other
  // characters that a file system may forbid, such as "*", are not tested here and are left for
  // MoveFile to reject.
  if (name == "." || name == "..") return false;
  return name.find_first_of("/\\:") == std::string::npos;
}

const TClassInfo& TRenameDirAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TRenameDirAction>(
      "TRenameDirAction", "action.directory.rename", &TLWAction::ClassInfo(), [](TClassBuilder<TRenameDirAction>& c) {
        c.String("SourceDirectory", &TRenameDirAction::SourceDirectory);
        c.String("NewDirName", &TRenameDirAction::NewDirName);
        c.String("SourceFile", &TRenameDirAction::SourceFile);
        c.Boolean("RenameDir", &TRenameDirAction::RenameDir, true);
        c.Boolean("OverWriteExisting", &TRenameDirAction::OverWriteExisting);
      });
  return info;
}

std::string TRenameDirAction::GetFormattedDescription() {
  // Shows the settings as entered, before expansion, and picks the source that RenameDir makes
  // relevant.
  return "Rename [ " + (RenameDir ? SourceDirectory : SourceFile) + " ] to [ " + NewDirName + " ]";
}

bool TRenameDirAction::Validate(ILWActionValidationError& errors) {
  if (RenameDir && SourceDirectory.empty()) errors.AddError("Directory", "The existing directory has not been set");
  if (!RenameDir && SourceFile.empty()) errors.AddError("File", "The existing file name has not been set");
  if (NewDirName.empty()) errors.AddError("New name", "The new name of the directory or file has not been set");
  return true;
}

void TRenameDirAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Rename File or Directory]");
  lines.push_back("SourceDirectory=Source Directory");
  lines.push_back("NewDirName=New Name");
  lines.push_back("SourceFile=Source File");
  lines.push_back("RenameDir=Rename Directory");
}

void TRenameDirAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("SourceDirectory=The name of the source directory if renaming a directory");
  lines.push_back("NewDirName=The new name of the file or directory");
  lines.push_back("SourceFile=The name of the file if renaming a file");
  lines.push_back("RenameDir=Choose to rename a file or a directory");
}

bool TRenameDirAction::Execute() {
  const char* kind = RenameDir ? "Directory" : "File";
  std::string source;
  // RenameDir selects which of the two source settings is read; the other is ignored. Checking
  // that the source exists gives a clearer message than the system error from MoveFile would.
  if (RenameDir) {
    if (!TryExpandExpression("Directory Name", SourceDirectory, source, true)) return false;
    if (!DirectoryExists(source)) {
      SendMessage("Directory \"" + source + "\" doesn't exist", stError);
      return false;
    }
  } else {
    if (!TryExpandExpression("File Name", SourceFile, source, true)) return false;
    if (!FileExists(source)) {
      SendMessage("File \"" + source + "\" doesn't exist", stError);
      return false;
    }
  }
  std::string newName;
  if (!TryExpandExpression("New Name", NewDirName, newName, true)) return false;
  // A folder is renamed within its parent: a name with a path, a drive, or
  // "." or ".." would move it elsewhere. A file's new name may carry a
  // folder, and the file then moves there.
  if (RenameDir && !IsPlainNewName(newName)) {
    SendMessage("Error: New name contains illegal characters", stError);
    SendMessage("Make sure new name does not contain path or drive information", stError);
    return false;
  }
  std::string target;
  // A folder keeps its parent: C:\Work\Old with the name New becomes C:\Work\New. A file with a
  // bare new name stays in its folder, so C:\Work\a.txt with b.txt becomes C:\Work\b.txt, while a
  // name such as D:\Out\b.txt is used as it stands.
  if (RenameDir) target = IncludeTrailingPathDelimiter(TPathUtils::GetParentDir(source)) + newName;
  else if (ExtractFileDir(newName).empty()) target = CombinePath(ExtractFileDir(source), newName);
  else target = newName;
  // OverWriteExisting applies to files only, since Windows does not replace an existing folder
  // through this flag.
  uint32_t flags = (!RenameDir && OverWriteExisting) ? MOVEFILE_REPLACE_EXISTING : 0;
  // The trailing separator is dropped for a folder only; a file path is passed on unchanged.
  if (MoveFile(RenameDir ? ExcludeTrailingPathDelimiter(source) : source, target, flags)) {
    SendMessage(std::string(kind) + " \"" + source + "\" renamed to \"" + newName + "\"", stSuccess);
    return true;
  }
  std::string reason = LastErrorText();
  SendMessage(std::string("Unable to rename ") + kind + " \"" + source + "\" to \"" + newName + "\"", stError);
  SendMessage(reason, stError);
  return false;
}

}  // namespace lw
