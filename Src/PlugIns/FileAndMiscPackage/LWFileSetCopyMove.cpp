/*
 * Runs the file set action: DoFileSetOperation builds the file list and works out a target path
 * for each entry, and ProcessFile checks the target and then copies or moves that one file. Byte
 * counters tie the steps together: total_ is set once per run, done_ grows after each finished
 * file, and Progress combines both with the bytes of the running file into one percentage.
 * Failures travel as ECopyMoveError from ProcessFile up to DoFileSetOperation, where they become
 * an error message and a false result.
 */
#include "PlugIns/FileAndMiscPackage/LWFileSetCopyMove.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <cmath>

namespace lw {

// The static is built on the first call and shared from then on. The property names given here are
// also the keys to the left of "=" in the alias and help lines, so a rename has to be made in all
// three places.
const TClassInfo& TLWFileSetCopyMoveAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWFileSetCopyMoveAction>(
      "TLWFileSetCopyMoveAction", "action.fileset.copymove", &TFileSetBaseAction::ClassInfo(),
      [](TClassBuilder<TLWFileSetCopyMoveAction>& c) {
        using A = TLWFileSetCopyMoveAction;
        c.String("DestinationFolder", &A::DestinationFolder);
        // The default of true matches the member's initializer in the header; change both
        // together.
        c.Boolean("RecreateHierarchy", &A::RecreateHierarchy, true);
        c.Boolean("Move", &A::Move);
        c.Boolean("FailIfFileNotFound", &A::FailIfFileNotFound);
        c.Boolean("RefreshBefore", &A::RefreshBefore);
        // The names stand in the order of the enum's values, 0 to 3, so a new mode needs its name
        // at the matching position.
        c.Enum("OverwriteMode", &A::OverwriteMode, {"owFail", "owOverwrite", "owReadOnly", "owIgnore"}, owFail);
        c.Boolean("ClearAttributes", &A::ClearAttributes);
      });
  return info;
}

// With the file set "Docs" and Move off this gives "FileSet Copy [ Docs ]"; without a file set
// name the base class supplies the text.
std::string TLWFileSetCopyMoveAction::GetFormattedDescription() {
  if (FileSetName.empty()) return TFileSetBaseAction::GetFormattedDescription();
  return std::string(Move ? "FileSet Move [ " : "FileSet Copy [ ") + FileSetName + " ]";
}

void TLWFileSetCopyMoveAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(),
               {"DestinationFolder=Destination Folder", "RecreateHierarchy=Recreate Hierarchy", "Move=Move Files",
                "FailIfFileNotFound=Fail if file not found", "RefreshBefore=Refresh before copy/move",
                "OverwriteMode=Overwrite mode", "ClearAttributes=Clear attributes", "FileSetName=FileSet name"});
}

void TLWFileSetCopyMoveAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(
      lines.end(),
      {"DestinationFolder=The new location to move or copy the files to",
       "RecreateHierarchy=If this option is not set, then all the files in the FileSet (regardless of their path) "
       "will be placed in the destination directory",
       "Move=Set this to Move files, otherwise a copy will be performed",
       "FailIfFileNotFound=The action will fail if any of the files in the FileSet are not found when performing the "
       "copy or move",
       "RefreshBefore=If this option is set the FileSet will be refreshed before this action runs.  This means it "
       "will be recreated by using the patterns/filters from the FileSet Define action.",
       "OverwriteMode=Select what you would like the action to do if files of the same name are found in the "
       "destination directory",
       "ClearAttributes=This option removes the following flags from the newly created files: ReadOnly, System, "
       "Hidden, Archive",
       "FileSetName=The name of the FileSet to use"});
}

// Called from the copy callback with the current file's size and the bytes moved so far. With
// total_ 1000, done_ 300 and transferred 200 the result is 50 percent. A message goes out only
// when the whole number changes, so many small chunks do not flood the log.
void TLWFileSetCopyMoveAction::Progress(uint64_t fileTotal, uint64_t transferred) {
  fileSize_ = fileTotal;
  // An empty or zero-byte set would divide by zero; fileSize_ is still updated before this exit.
  if (total_ == 0) return;
  int percent =
      static_cast<int>(std::lround(static_cast<double>(done_ + transferred) * 100.0 / static_cast<double>(total_)));
  if (percent != lastPercent_) {
    lastPercent_ = percent;
    SendProgress(progressText_, percent);
  }
}

// Handles one file, in a fixed order: create the folder, settle what happens to an existing
// target, transfer, clear attributes, count the bytes. Any failure throws and so ends the whole
// run; files finished earlier stay where they were put.
void TLWFileSetCopyMoveAction::ProcessFile(const std::string& source, const std::string& target) {
  progressText_ = Verb() + " " + source + " to " + target + "...";
  SendMessage(progressText_, stInfo);
  // lastPercent_ is -1 until the first percentage has been sent, which is shown as 0 here.
  SendProgress(progressText_, lastPercent_ < 0 ? 0 : lastPercent_);

  const std::string folder = ExtractFileDir(target);
  if (!folder.empty() && !DirectoryExists(folder) && !ForceDirectories(folder))
    throw ECopyMoveError("Error : Unable to create directory " + folder + " - " + SysErrorMessage(GetLastError()));

  if (FileExists(target)) {
    if (OverwriteMode == owFail) throw ECopyMoveError("Error : Destination file " + target + " already exists.");
    // Skipping returns before the transfer, so in a move the source file stays in place.
    if (OverwriteMode == owIgnore) {
      SendMessage("(Destination file already exists. Skipping.)", stWarning);
      return;
    }
    SendMessage("Overwriting destination file " + target, stWarning);
    uint32_t attr = GetFileAttributes(target);
    // owOverwrite refuses a read-only target, while owReadOnly removes just that flag and leaves
    // the others, so that the file can be replaced.
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & faReadOnly)) {
      if (OverwriteMode == owOverwrite) throw ECopyMoveError("Error : Destination file " + target + " is read only.");
      if (!SetFileAttributes(target, attr & ~faReadOnly))
        throw ECopyMoveError("Error : Unable to write to destination file " + target + ". " +
                             SysErrorMessage(GetLastError()));
    }
  }

  fileSize_ = 0;
  uint64_t size = 0;
  // The size is read before the transfer because a moved source is gone afterwards. It also lets
  // done_ advance when the transfer reports no progress, as a plain rename may do.
  if (GetFileSize(source, size)) fileSize_ = size;
  // The stop request cancels a running copy between chunks.
  TCopyProgress progress = [this](uint64_t fileTotal, uint64_t transferred) {
    Progress(fileTotal, transferred);
    return GetStopSignalled() ? TCopyProgressResult::Cancel : TCopyProgressResult::Continue;
  };
  bool ok;
  if (Move) {
    uint32_t flags = MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
    // Without the replace flag, a target that appears after the check above makes the move fail
    // instead of being overwritten.
    if (OverwriteMode == owOverwrite || OverwriteMode == owReadOnly) flags |= MOVEFILE_REPLACE_EXISTING;
    ok = MoveFile(source, target, flags, progress);
  } else {
    ok = CopyFile(source, target, OverwriteMode == owFail, progress);
  }
  if (!ok) throw ECopyMoveError("Error : Unable to copy file. Received " + SysErrorMessage(GetLastError()));
  // faNormal replaces the whole attribute set. This runs after the transfer, so if it fails the
  // target file already exists and a moved source is gone.
  if (ClearAttributes && !SetFileAttributes(target, faNormal))
    throw ECopyMoveError("Error : Could not clear attributes on destination file. Received " +
                         SysErrorMessage(GetLastError()));
  done_ += fileSize_;
}

// Returns true only when the loop reached the end of the list; a stop, a failed expansion or an
// exception gives false.
bool TLWFileSetCopyMoveAction::DoFileSetOperation(ILWFileSet& fileSet) {
  // The counters are members, so they are reset here for an action that runs more than once. The
  // -1 makes the first percentage differ, so even 0 is sent.
  total_ = done_ = fileSize_ = 0;
  lastPercent_ = -1;
  progressText_.clear();
  bool groupOpen = false;
  try {
    // The refresh has to come before the total size and the file list are read, or both would
    // describe the old contents.
    if (RefreshBefore) {
      SendMessage("Refreshing file list...", stInfo);
      fileSet.RefreshFileSet(this);
    }
    total_ = fileSet.GetTotalSize();
    std::string dest;
    // The message group is not open yet, so this exit has nothing to close.
    if (!TryExpandExpression("Destination Folder", DestinationFolder, dest, true)) return false;
    dest = IncludeTrailingPathDelimiter(dest);
    // The trailing delimiter keeps a sibling folder from matching: /data/set/ is not found in
    // /data/set2/a.txt.
    const std::string base = IncludeTrailingPathDelimiter(NativePath(fileSet.GetBaseFolder()));
    std::vector<std::string> files;
    // Empty lines are dropped so that a closing line break neither adds a file nor raises the
    // count in the group title.
    for (const std::string& line : SplitString(fileSet.GetFileListText(2, "\r\n"), "\r\n"))
      if (!line.empty()) files.push_back(line);

    StartMessageGroup(Verb() + " " + IntToStr(static_cast<int64_t>(files.size())) + " files");
    // From here on the exception handlers must close the group; the flag tells them so.
    groupOpen = true;
    for (const std::string& file : files) {
      // Checked between files; a stop during a transfer is seen by the progress callback in
      // ProcessFile.
      if (GetStopSignalled()) {
        EndMessageGroup();
        return false;
      }
      if (!FileExists(file)) {
        if (FailIfFileNotFound) throw ECopyMoveError("File not found : " + file);
        SendMessage("Skipping file not found : " + file, stWarning);
        continue;
      }
      const bool inBase = file.find(base) != std::string::npos;
      if (RecreateHierarchy && !inBase)
        SendMessage("WARNING : File " + file +
                        " not contained within FileSet base directory. Cannot recreate hierarchy. File will be "
                        "copied to root of target directory.",
                    stWarning);
      std::string target;
      if (RecreateHierarchy && inBase) {
        // The base folder is cut out and the destination put in its place: with base /src/ and
        // destination /out/, /src/a/b.txt becomes /out/a/b.txt. The flat branch would give
        // /out/b.txt.
        size_t at = PosText(base, file);
        target = file.substr(0, at) + dest + file.substr(at + base.size());
      } else {
        target = dest + ExtractFileName(file);
      }
      ProcessFile(file, target);
    }
    EndMessageGroup();
    // Cleared at once, so an exception from the message below does not close the group a second
    // time.
    groupOpen = false;
    SendMessage("Finished " + Verb() + " files in FileSet " + FileSetName, stSuccess);
    return true;
  } catch (const ECopyMoveError& e) {
    // This handler must stand before the one for std::exception, its base class; its texts are
    // complete messages and get no prefix.
    if (groupOpen) EndMessageGroup();
    SendMessage(e.what(), stError);
  } catch (const std::exception& e) {
    if (groupOpen) EndMessageGroup();
    SendMessage(std::string("An error occurred : ") + e.what(), stError);
  }
  return false;
}

}  // namespace lw
