#include "PlugIns/FileAndMiscPackage/LWCopyMove.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <sys/stat.h>

#include <cmath>
#include <vector>

namespace lw {
namespace {

// Files up to this size are copied in one piece, so their progress is 0
// and then 100 percent whichever thread copies them; larger ones are copied
// by the action's own thread with progress along the way.
constexpr int64_t kQueuedCopyMaxSize = 1 << 20;
// The most files queued before they are copied, so that a large folder
// still reports its progress as it goes.
constexpr size_t kQueuedCopyBatch = 1024;

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// True when both names reach one file (same device and inode): a copy onto
// itself would destroy it, a move onto itself has nothing to do.
// Whether the file the native path a names (links followed) is the one of
// status b.
bool IsSameNativeFile(const std::string& a, const struct stat& b) {
  struct stat sa {};
  return ::stat(a.c_str(), &sa) == 0 && sa.st_dev == b.st_dev && sa.st_ino == b.st_ino;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sb {};
  return ::stat(NativePath(b).c_str(), &sb) == 0 && IsSameNativeFile(NativePath(a), sb);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : ExcludeTrailingPathDelimiter(folder) + "/" + name;
}

// The properties copy and move publish, in their declaration order.
template <class T>
void PublishCopySettings(TClassBuilder<T>& c, bool withRecurse) {
  c.String("FileSpec", &T::GetFileSpec, &T::SetFileSpec);
  c.String("Target", &T::Target);
  c.Boolean("Force", &T::Force);
  c.Boolean("TargetIsDir", &T::GetTargetIsDir, &T::SetTargetIsDir);
  c.Boolean("FailIfExists", &T::FailIfExists);
  c.Boolean("Overwrite", &T::Overwrite, true);
  c.Boolean("OverwriteReadOnly", &T::OverwriteReadOnly);
  if (withRecurse) c.Boolean("Recurse", &T::GetRecurse, &T::SetRecurse);
  c.Boolean("ClearAttributes", &T::ClearAttributes);
  c.Boolean("FailIfZeroFiles", &T::FailIfZeroFiles, true);
  TPropInfo& affected = c.Integer("FilesAffected", &T::GetFilesAffected, &T::SetFilesAffected);
  affected.readOnly = true;
  affected.hidden = true;
  affected.stored = false;
  c.Boolean("LogFilesAffected", &T::LogFilesAffected, true);
}

}  // namespace

// ------------------------------------------------------------ TCustomCopyFilesAction

TCustomCopyFilesAction::TCustomCopyFilesAction() { SetCanTerminate(true); }

TCustomCopyFilesAction::~TCustomCopyFilesAction() = default;

const TClassInfo& TCustomCopyFilesAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TCustomCopyFilesAction>(
      "TCustomCopyFilesAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TCustomCopyFilesAction>&) {});
  return info;
}

void TCustomCopyFilesAction::SetFileSpec(const std::string& value) {
  if (value != fileSpec_ && HasWildcards(value)) targetIsDir_ = true;
  fileSpec_ = value;
}

void TCustomCopyFilesAction::SetTargetIsDir(bool value) {
  targetIsDir_ = value;
  if (!value) recurse_ = false;
}

void TCustomCopyFilesAction::SetRecurse(bool value) {
  recurse_ = value;
  if (value) targetIsDir_ = true;
}

bool TCustomCopyFilesAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  if (fileSpec_.empty()) {
    errors.AddError("File Spec", "The file spec has not been set");
    ok = false;
  }
  if (Target.empty()) {
    errors.AddError("Target", "The target file/directory has not been set");
    ok = false;
  }
  return ok;
}

std::string TCustomCopyFilesAction::GetFormattedDescription() {
  return GetActionName() + Format(" [ %s -> %s ]", {fileSpec_, Target});
}

void TCustomCopyFilesAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(
      lines.end(),
      {"[" + Verb() + " Files]", "Force=Force Directories", "FileSpec=File Specification", "Target=Destination",
       "TargetIsDir=Destination is a directory", "FailIfExists=Fail if file exists",
       "OverwriteReadOnly=Overwrite read only", "Recurse=Recurse subdirectories", "ClearAttributes=Clear attributes",
       "FailIfZeroFiles=Fail if zero files affected", "[Logging]", "LogFilesAffected=Log each file affected"});
}

void TCustomCopyFilesAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  const std::string verb = LowerCase(Verb());
  lines.insert(lines.end(),
               {"Force=Use force directories to create a directory and all parent directories that do not already "
                "exist.",
                "FileSpec=The file specification of the files to " + verb + ". Wildcards (*, ?) may be used",
                "Target=The destination file or directory", "TargetIsDir=Specifies that the destination is a directory",
                "FailIfExists=Fail if the target file exists", "OverwriteReadOnly=Overwrite read only files",
                "Recurse=" + verb + " files in subdirectories also",
                "ClearAttributes=Clear the files attribute flags after the " + verb,
                "LogFilesAffected=Logs the full name/path of the file before and after the " + verb});
}

void TCustomCopyFilesAction::GetHiddenProperties(TStringVector& names) {
  TLWAction::GetHiddenProperties(names);
  names.push_back("ErrorCount");
  names.push_back("FilesAffected");
}

void TCustomCopyFilesAction::CloseGroup() {
  if (!groupOpen_) return;
  EndMessageGroup();
  groupOpen_ = false;
}

void TCustomCopyFilesAction::LogFailure(const std::string& source, const std::string& destination,
                                        const std::string& reason) {
  CloseGroup();
  SendMessage("Failed to " + LowerCase(Verb()) + " File : " + source + " -> " + destination, stError);
  SendMessage(reason, stError);
}

bool TCustomCopyFilesAction::OnCopyProgress(uint64_t totalBytes, uint64_t transferred) {
  if (totalBytes > 0) {
    const int percent =
        static_cast<int>(std::lround(static_cast<double>(transferred) / static_cast<double>(totalBytes) * 100));
    if (percent != lastPercent_) {
      lastPercent_ = percent;
      SendProgress(progressText_, percent);
    }
  }
  return !GetStopSignalled();
}

bool TCustomCopyFilesAction::Execute() {
  filesAffected_ = 0;
  std::string source, target;
  if (!TryExpandExpression("Source File Spec", fileSpec_, source, true)) return false;
  if (!TryExpandExpression("Target File Spec", Target, target, true)) return false;
  source = Trim(source);
  target = Trim(target);
  topTargetFolder_ = targetIsDir_ ? ExcludeTrailingPathDelimiter(ExpandFileName(target)) : "";
  forcedFolder_.clear();

  SendMessage(VerbTrans() + " files: " + source + " -> " + target, stInfo);
  if (LogFilesAffected) {
    StartMessageGroup("Files " + VerbPast());
    groupOpen_ = true;
  }
  const std::string past = LowerCase(VerbPast());
  bool result = false;
  try {
    result = Walk(source, target, true) && FinishQueuedCopies();
    queued_.clear();
    copier_.reset();
  } catch (...) {
    queued_.clear();
    copier_.reset();
    CloseGroup();
    if (filesAffected_ > 0)
      SendMessage(std::to_string(filesAffected_) + " files " + past + " before error occurred", stError);
    throw;
  }
  CloseGroup();
  if (result && FailIfZeroFiles && filesAffected_ == 0) {
    SendMessage("Failing because zero files " + past, stError);
    result = false;
  }
  if (result) SendMessage(std::to_string(filesAffected_) + " files " + past, stSuccess);
  else if (filesAffected_ > 0)
    SendMessage(std::to_string(filesAffected_) + " files " + past + " before error occurred", stError);
  return result;
}

bool TCustomCopyFilesAction::Walk(const std::string& path, const std::string& target, bool topLevel) {
  const bool wildcard = HasWildcards(path);
  const std::string folder = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
  const std::string mask = ExtractFileName(path);

  // The subfolders are listed before any file is copied, and the target
  // folder itself is left out, so a target inside the source tree is never
  // walked into. With recursion and a wildcard one listing of the folder
  // gives both the subfolders and the files.
  struct TListedFile {
    std::string name;
    int64_t size;
  };
  std::vector<std::string> subfolders;
  std::vector<TListedFile> files;
  auto addSubfolder = [&](const TSearchRec& entry) {
    // Links to folders are not followed, so a link loop cannot recurse forever.
    if (!(entry.Attr & faDirectory) || (entry.Attr & faSymLink) || entry.Name == "." || entry.Name == "..") return;
    const std::string sub = JoinPath(folder, entry.Name);
    if (!topTargetFolder_.empty() && ExcludeTrailingPathDelimiter(ExpandFileName(sub)) == topTargetFolder_) return;
    subfolders.push_back(entry.Name);
  };
  TSearchRec rec;
  if (recurse_ && wildcard) {
    for (int rc = FindFirst(JoinPath(folder, "*"), faAnyFile, rec, TStoredFlags::FoldersOnly); rc == 0;
         rc = FindNext(rec)) {
      if (!(rec.Attr & faDirectory)) {
        if (MatchesMask(rec.Name, mask)) files.push_back({rec.Name, rec.Size});
      } else if (!(rec.Attr & (faHidden | faSysFile))) {
        // Hidden and system folders are not walked.
        addSubfolder(rec);
      }
    }
    FindClose(rec);
  } else {
    if (recurse_) {
      for (int rc = FindFirst(JoinPath(folder, "*"), faDirectory, rec); rc == 0; rc = FindNext(rec)) addSubfolder(rec);
      FindClose(rec);
    }
    int rc = FindFirst(path, faAnyFile, rec, TStoredFlags::FoldersOnly);
    if (rc != 0 && topLevel && FailIfZeroFiles && !recurse_) {
      FindClose(rec);
      CloseGroup();
      SendMessage("File not found \"" + path + "\"", stError);
      return true;
    }
    for (; rc == 0; rc = wildcard ? FindNext(rec) : 18)
      if (!(rec.Attr & faDirectory)) files.push_back({rec.Name, rec.Size});
    FindClose(rec);
  }

  // A target folder made here holds none of this listing's names yet, so
  // its files are copied without testing for a file of the same name.
  bool madeTargetFolder = false;
  for (const TListedFile& file : files) {
    const std::string destination = targetIsDir_ ? JoinPath(target, file.name) : target;
    const std::string source = JoinPath(folder, file.name);
    const std::string destFolder = Force ? ExtractFileDir(destination) : std::string();
    if (Force && destFolder != forcedFolder_) {
      // The files queued so far are copied before the next folder is made,
      // so a failure leaves the target as a copy of one file after another
      // would have left it.
      if (!FinishQueuedCopies()) return false;
      std::string reason;
      bool made = false;
      try {
        const bool existed = destFolder.empty() || DirectoryExists(destFolder);
        made = existed || ForceDirectories(destFolder);
        madeTargetFolder = made && !existed && targetIsDir_;
        if (!made) reason = SysErrorMessage(GetLastError());
      } catch (const std::exception& e) {
        reason = e.what();
      }
      if (!made) {
        CloseGroup();
        SendMessage("Failed to create directory structure for directory \"" + destFolder + "\". " + reason, stError);
        return false;
      }
      forcedFolder_ = destFolder;
    }
    if (!ProcessFile(source, destination, madeTargetFolder, file.size)) return false;
  }

  for (const std::string& sub : subfolders) {
    if (!Walk(JoinPath(JoinPath(folder, sub), mask), JoinPath(target, sub), false)) return false;
  }
  return true;
}

bool TCustomCopyFilesAction::ProcessFile(const std::string& source, const std::string& destination,
                                         bool destinationIsNew, int64_t size) {
  if (destinationIsNew && QueuesSmallCopies() && size <= kQueuedCopyMaxSize) {
    TQueuedFileCopy& copy = queued_.emplace_back();
    copy.source = source;
    copy.target = destination;
    copy.failIfExists = FailIfExists;
    return queued_.size() < kQueuedCopyBatch || FinishQueuedCopies();
  }
  // The destination's status (links followed) tells at once whether it
  // exists as a file and whether it is read-only. Its path is mapped to
  // this machine's once, and a queued replacement is handed it so.
  struct stat existing {};
  std::string nativeDestination = destinationIsNew ? std::string() : NativePath(destination);
  const bool exists =
      !destinationIsNew && ::stat(nativeDestination.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode);
  if (exists && QueuesSmallCopies() && size <= kQueuedCopyMaxSize && Overwrite && !FailIfExists &&
      (existing.st_mode & S_IWUSR) != 0) {
    std::string nativeSource = NativePath(source);
    if (!(RefusesSameFile() && IsSameNativeFile(nativeSource, existing))) {
      // A writable file to be overwritten is replaced whole on the copier's
      // threads, in the order queued; a read-only one, a refusal or a skip
      // takes the way below, once the files queued before it are copied.
      TQueuedFileCopy& copy = queued_.emplace_back();
      copy.source = source;
      copy.target = destination;
      copy.nativeSource = std::move(nativeSource);
      copy.nativeTarget = std::move(nativeDestination);
      copy.replace = true;
      return queued_.size() < kQueuedCopyBatch || FinishQueuedCopies();
    }
  }
  if (!FinishQueuedCopies()) return false;
  if (exists) {
    if (RefusesSameFile() && IsSameFile(source, destination)) {
      LogFailure(source, destination, "Source and destination are the same file");
      return false;
    }
    if (FailIfExists) {
      LogFailure(source, destination, "File Already Exists!");
      return false;
    }
    if (!Overwrite) {
      SendMessage("Skipping existing file " + destination, stInfo);
      return true;
    }
    const uint32_t attributes = GetFileAttributes(destination);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & faReadOnly)) {
      if (!OverwriteReadOnly) {
        LogFailure(source, destination, "File Already Exists and is marked as Read Only");
        return false;
      }
      SetFileAttributes(destination, ClearAttributes ? faNormal : attributes & ~faReadOnly);
    }
  }

  lastPercent_ = 0;
  progressText_ = VerbTrans() + " File : " + source + " to : " + destination;
  SendProgress(progressText_, 0);
  if (!DoCopyMove(source, destination)) {
    const int error = GetLastError();
    LogFailure(source, destination, "Win32 Error : " + SysErrorMessage(error));
    return false;
  }
  FileDone(source, destination);
  return true;
}

void TCustomCopyFilesAction::FileDone(const std::string& source, const std::string& destination) {
  ++filesAffected_;
  if (ClearAttributes) SetFileAttributes(destination, faNormal);
  if (LogFilesAffected) SendMessage(VerbPast() + " " + source + " to " + destination, stInfo);
}

bool TCustomCopyFilesAction::FinishQueuedCopies() {
  if (queued_.empty()) return true;
  if (!copier_) copier_ = std::make_unique<TParallelFileCopier>();
  copier_->CopyAll(queued_, [this] { return GetStopSignalled(); });
  std::vector<TQueuedFileCopy> batch;
  batch.swap(queued_);
  for (size_t i = 0; i < batch.size(); ++i) {
    const TQueuedFileCopy& copy = batch[i];
    progressText_ = VerbTrans() + " File : " + copy.source + " to : " + copy.target;
    SendProgress(progressText_, 0);
    if (!copy.copied) {
      LogFailure(copy.source, copy.target, "Win32 Error : " + SysErrorMessage(copy.error));
      RemoveCopiedTargets(batch, i + 1);
      return false;
    }
    if (copy.size > 0) SendProgress(progressText_, 100);
    FileDone(copy.source, copy.target);
  }
  return true;
}

// ------------------------------------------------------------ copy and move

const TClassInfo& TCopyFilesAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TCopyFilesAction>("TCopyFilesAction", "action.files.copy", &TCustomCopyFilesAction::ClassInfo(),
                                    [](TClassBuilder<TCopyFilesAction>& c) { PublishCopySettings(c, true); });
  return info;
}

bool TCopyFilesAction::DoCopyMove(const std::string& source, const std::string& destination) {
  return CopyFile(source, destination, FailIfExists, [this](uint64_t total, uint64_t done) {
    return OnCopyProgress(total, done) ? TCopyProgressResult::Continue : TCopyProgressResult::Cancel;
  });
}

const TClassInfo& TMoveFilesAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TMoveFilesAction>("TMoveFilesAction", "action.files.move", &TCustomCopyFilesAction::ClassInfo(),
                                    [](TClassBuilder<TMoveFilesAction>& c) { PublishCopySettings(c, false); });
  return info;
}

bool TMoveFilesAction::DoCopyMove(const std::string& source, const std::string& destination) {
  // A file moved onto itself (a wildcard move into the files' own folder)
  // is already where it should be: it counts as moved.
  if (IsSameFile(source, destination)) {
    SendMessage("Skipping same file " + source, stInfo);
    return true;
  }
  uint32_t flags = MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;
  if (Overwrite || OverwriteReadOnly) flags |= MOVEFILE_REPLACE_EXISTING;
  // A move runs to its end: the stop request is not passed to it.
  return MoveFile(source, destination, flags, [this](uint64_t total, uint64_t done) {
    OnCopyProgress(total, done);
    return TCopyProgressResult::Continue;
  });
}

}  // namespace lw
