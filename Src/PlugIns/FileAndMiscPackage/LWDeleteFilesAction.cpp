/*
 * Deletes the files that one path or wildcard specification matches, without descending into
 * subfolders. Execute expands the specification, refuses one that has no usable folder part, and
 * otherwise leaves the work to DeleteMatches, which stops at the first failure. The two share
 * filesAffected_: Execute resets it, DeleteMatches counts deletions in it, and Execute then reads
 * it for the FailIfNoFile rule and the closing message.
 */
#include "PlugIns/FileAndMiscPackage/LWDeleteFilesAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

const TClassInfo& TCustomDeleteFilesAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TCustomDeleteFilesAction>(
      "TCustomDeleteFilesAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TCustomDeleteFilesAction>&) {});
  return info;
}

const TClassInfo& TDeleteFilesAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TDeleteFilesAction>("TDeleteFilesAction", "action.files.delete",
                                      &TCustomDeleteFilesAction::ClassInfo(), [](TClassBuilder<TDeleteFilesAction>& c) {
                                        c.String("FileSpec", &TDeleteFilesAction::FileSpec);
                                        c.Boolean("DeleteReadOnly", &TDeleteFilesAction::DeleteReadOnly);
                                        c.Boolean("DeleteHidden", &TDeleteFilesAction::DeleteHidden);
                                        c.Boolean("FailIfNoFile", &TDeleteFilesAction::FailIfNoFile, true);
                                      });
  return info;
}

bool TCustomDeleteFilesAction::Validate(ILWActionValidationError& errors) {
  if (FileSpec.empty()) {
    errors.AddError("File Spec", "The file spec has not been set");
    return false;
  }
  return true;
}

std::string TCustomDeleteFilesAction::GetFormattedDescription() {
  return GetActionName() + Format(" [ %s ]", {FileSpec});
}

void TCustomDeleteFilesAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[Delete Files]", "FileSpec=File specification", "DeleteReadOnly=Delete read only files",
                             "DeleteHidden=Delete hidden files", "FailIfNoFile=Fail if no file",
                             "LogFilesDeleted=Log deleted files"});
}

void TCustomDeleteFilesAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(lines.end(),
               {"FileSpec=Either specify the name/path of a file, or use a file specification that includes wild "
                "cards (* or ?)",
                "DeleteReadOnly=Force deletion of files marked as Read Only",
                "DeleteHidden=Force deletion of files marked as Hidden",
                "FailIfNoFile=Force the action to fail if no files are deleted",
                "LogFilesDeleted=Log each file that is actually deleted"});
}

// Deletes the matches of spec; false after the first failure.
bool TCustomDeleteFilesAction::DeleteMatches(const std::string& spec) {
  const std::string folder = ExtractFilePath(spec);
  SendMessage("Deleting files matching filespec: " + spec, stInfo);
  TSearchRec rec;
  bool ok = true;
  for (int rc = FindFirst(spec, faReadOnly | faHidden | faArchive | faNormal, rec); rc == 0; rc = FindNext(rec)) {
    // A folder whose name fits the pattern is passed over and not counted.
    if (rec.Attr & faDirectory) continue;
    const std::string path = folder + rec.Name;
    if (DeleteReadOnly || DeleteHidden) {
      // Only the chosen bits are cleared: with just DeleteReadOnly set, a read-only hidden file
      // stays hidden until it is deleted.
      uint32_t attributes = GetFileAttributes(path);
      if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (DeleteReadOnly) attributes &= ~faReadOnly;
        if (DeleteHidden) attributes &= ~faHidden;
        SetFileAttributes(path, attributes);
      }
    }
    if (DeleteFile(path)) {
      // On Windows a file can outlast a successful delete while another process holds it open, so
      // it is counted only once it is gone.
      if (FileExists(path)) {
        SendMessage("Error deleting file: " + path, stError);
        SendMessage("Error reason: " + SysErrorMessage(GetLastError()), stError);
        ok = false;
        break;
      }
      ++filesAffected_;
      if (LogFilesDeleted) SendMessage("Deleted file: " + path, stInfo);
    } else if (const int error = GetLastError(); error != 0) {
      SendMessage("Error deleting file : " + path, stError);
      SendMessage("Error Reason: " + SysErrorMessage(error), stError);
      ok = false;
      // Leaves by break, not return, so that FindClose below still runs; files deleted earlier
      // stay deleted and counted.
      break;
    }
  }
  FindClose(rec);
  return ok;
}

bool TCustomDeleteFilesAction::Execute() {
  // Starts from zero so that a repeated run of the same action does not carry over the previous
  // count.
  filesAffected_ = 0;
  std::string spec;
  try {
    spec = Trim(ExpandExpression(FileSpec, true));
  } catch (const std::exception& e) {
    SendMessage("Unable to delete file: " + FileSpec, stError);
    SendMessage(std::string("Error: ") + e.what(), stError);
    return false;
  }
  // A blank result is not an error in itself: FailIfNoFile alone decides, and nothing is logged.
  if (spec.empty()) return !FailIfNoFile;

  bool ok = true;
  const std::string folder = ExtractFilePath(spec);
  // Specifications such as *.tmp or \*.tmp would depend on the current folder or drive, so they
  // are refused.
  if (folder.empty() || folder == "\\" || folder == "/") {
    SendMessage("Unable to delete files: " + spec, stError);
    SendMessage("File spec must include a path", stError);
    ok = false;
  } else {
    ok = DeleteMatches(spec);
  }

  // This is reached after an error too. If two files went before a third failed, the count is 2,
  // this test is passed over, and ok still makes the action fail without the closing message.
  if (filesAffected_ == 0 && FailIfNoFile) {
    SendMessage("Failing because 0 files deleted.", stError);
    return false;
  }
  if (ok)
    SendMessage(filesAffected_ == 1 ? "1 file deleted." : std::to_string(filesAffected_) + " files deleted.",
                stSuccess);
  return ok;
}

}  // namespace lw
