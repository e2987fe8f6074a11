#include "PlugIns/FileAndMiscPackage/LWGetFileSizeAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWProjectFileSet.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Platform/FileSearch.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace lw {

namespace {

// Whether a folder found in a listing is walked: not hidden (a dot name or
// the stored flag) and not system.
bool IsWalkedFolder(const std::string& path, const std::string& name) {
  return !IsDotHiddenName(name) && !(ReadStoredDosAttributes(path) & (faHidden | faSysFile));
}

// One pass over one folder: adds its matching files to total and, with
// recurse, names the subfolders to walk. The listing's entry types save
// most calls: a subfolder costs only the read of its stored flags, a file
// one status of the entry itself; links and entries of unknown type are
// looked at as the files or folders they name (links to folders are not
// walked). The names match as the platform search matches them.
void SizeOfOneFolder(const std::string& prefix, const std::string& spec, bool recurse, TFolderSizeTotal& total,
                     std::vector<std::string>& subfolders) {
  const std::string folder = NativePath(prefix);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const bool matchesAll = spec == "*" || spec == "*.*";
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const bool matches = matchesAll || MatchesMask(name, spec);
    if (!matches && !recurse) continue;
    struct stat st {};
    if (entry->d_type == DT_DIR) {
      if (recurse && IsWalkedFolder(folder + name, name)) subfolders.push_back(prefix + name + "/");
      continue;
    }
    if (entry->d_type == DT_REG) {
      if (!matches) continue;
      if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        total.bytes += static_cast<int64_t>(st.st_size);
      ++total.files;  // one that vanished while listing counts with 0 bytes
      continue;
    }
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 &&
        ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (matches) ++total.files;  // vanished while listing: counts with 0 bytes
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      // Links to folders are not followed, so a link loop cannot recurse forever.
      struct stat link {};
      if (recurse && entry->d_type == DT_UNKNOWN &&
          ::fstatat(::dirfd(dir), entry->d_name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(link.st_mode) &&
          IsWalkedFolder(folder + name, name))
        subfolders.push_back(prefix + name + "/");
    } else if (matches) {
      total.bytes += static_cast<int64_t>(st.st_size);
      ++total.files;
    }
  }
  ::closedir(dir);
}

// A tree's folders walked by several threads at once, the caller among
// them: the calls for one entry wait on the file system far more than they
// compute, and a sum does not depend on the order the folders are taken in.
class TTreeSizeWalk {
 public:
  explicit TTreeSizeWalk(const std::string& spec) : spec_(spec) {}

  void Run(const std::string& root, TFolderSizeTotal& total) {
    pending_.push_back(root);
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::clamp(cores / 2, 1u, 4u) - 1;
    std::vector<std::thread> threads;
    std::vector<TFolderSizeTotal> totals(helpers + 1);
    try {
      for (unsigned i = 0; i < helpers; ++i) threads.emplace_back([this, &totals, i] { Walk(totals[i + 1]); });
    } catch (const std::system_error&) {
      // Fewer threads walk; the caller alone is enough.
    }
    Walk(totals[0]);
    for (std::thread& thread : threads) thread.join();
    for (const TFolderSizeTotal& part : totals) {
      total.bytes += part.bytes;
      total.files += part.files;
    }
  }

 private:
  void Walk(TFolderSizeTotal& total) {
    std::vector<std::string> found;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      more_.wait(lock, [&] { return !pending_.empty() || busy_ == 0; });
      if (pending_.empty()) return;  // nothing left and nobody can add more
      const std::string folder = std::move(pending_.back());
      pending_.pop_back();
      ++busy_;
      lock.unlock();
      found.clear();
      SizeOfOneFolder(folder, spec_, true, total, found);
      lock.lock();
      --busy_;
      for (std::string& sub : found) pending_.push_back(std::move(sub));
      if (!found.empty() || busy_ == 0) more_.notify_all();
    }
  }

  const std::string spec_;
  std::mutex mutex_;
  std::condition_variable more_;  // folders were added, or the walk is over
  std::vector<std::string> pending_;
  unsigned busy_ = 0;  // threads listing a folder
};

}  // namespace

void AddFolderSize(const std::string& prefix, const std::string& spec, bool recurse, TFolderSizeTotal& total) {
  if (recurse) {
    TTreeSizeWalk(spec).Run(prefix, total);
    return;
  }
  std::vector<std::string> unused;
  SizeOfOneFolder(prefix, spec, false, total, unused);
}

std::string FormatFileSize(int64_t totalBytes) {
  const auto t = static_cast<double>(totalBytes);
  if (totalBytes < 1024) return Format("%d bytes", {totalBytes});
  if (totalBytes < 1048576) return Format("%1.1n KB", {t / 1024});
  if (totalBytes < 1073741824) return Format("%1.1n MB", {t / 1048576});
  return Format("%1.2n GB", {t / 1073741824});
}

const TClassInfo& TLWGetFileSizeAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWGetFileSizeAction>(
      "TLWGetFileSizeAction", "action.file.getsize", &TLWAction::ClassInfo(),
      [](TClassBuilder<TLWGetFileSizeAction>& c) {
        c.String("FileName", &TLWGetFileSizeAction::FileName);
        c.String("FileSetName", &TLWGetFileSizeAction::FileSetName);
        c.Boolean("UseFileSet", &TLWGetFileSizeAction::UseFileSet);
        c.Variable("FormattedSizeVariable", &TLWGetFileSizeAction::FormattedSizeVariable);
        c.Variable("ValueInBytesVariable", &TLWGetFileSizeAction::ValueInBytesVariable);
      });
  return info;
}

bool TLWGetFileSizeAction::Validate(ILWActionValidationError& errors) {
  if (UseFileSet && FileSetName.empty()) {
    errors.AddError("FileSet", "FileSet name is blank");
    return false;
  }
  if (!UseFileSet && FileName.empty()) {
    errors.AddError("FileName", "File name is blank");
    return false;
  }
  return true;
}

std::string TLWGetFileSizeAction::GetFormattedDescription() {
  return GetActionName() + " [" + (UseFileSet ? "FileSet: " + FileSetName : FileName) + "]";
}

void TLWGetFileSizeAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(),
               {"[File Size]", "FileName=Filename", "FileSetName=FileSet Name", "UseFileSet=Use FileSet",
                "FormattedSizeVariable=Formatted Size Variable", "ValueInBytesVariable=Value In Bytes Variable"});
}

void TLWGetFileSizeAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(
      lines.end(),
      {"FileName=Name of the file or a file specification (eg. c:\\my files\\*.txt)",
       "FileSetName=The name of the FileSet if Use FileSet is selected", "UseFileSet=Indicates if using a FileSet",
       "FormattedSizeVariable=The name of the variable to save the human readable formatted size string to.",
       "ValueInBytesVariable=The name of the variable to save the total size value to"});
}

bool TLWGetFileSizeAction::SizeOfFileSet(TFolderSizeTotal& total) {
  std::vector<std::string> files;
  {
    TAcquiredFileSet fileSet(*this, FileSetName);
    if (!fileSet.Get()) {
      SendMessage("Could not find FileSet: " + FileSetName, stError);
      return false;
    }
    files = fileSet.Files();
  }
  for (const std::string& line : files) {
    TSearchRec rec;
    if (FindFirst(line, faAnyFile, rec) == 0) total.bytes += rec.Size;
    FindClose(rec);
    ++total.files;
  }
  SendMessage("Source : " + FileSetName, stInfo);
  return true;
}

bool TLWGetFileSizeAction::SizeOfFileName(TFolderSizeTotal& total) {
  std::string name;
  if (!TryExpandExpression("Filename", FileName, name, true)) return false;
  if (IsPathDelimiter(name, name.size() - 1)) {
    AddFolderSize(name, "*", true, total);
  } else {
    AddFolderSize(ExtractFilePath(name), ExtractFileName(name), false, total);
  }
  SendMessage("Source : " + name, stInfo);
  return true;
}

bool TLWGetFileSizeAction::Execute() {
  TFolderSizeTotal total;
  if (UseFileSet) {
    if (FileSetName.empty()) {
      SendMessage("Error - FileSet name is blank", stError);
      return false;
    }
    if (!SizeOfFileSet(total)) return false;
  } else {
    if (FileName.empty()) {
      SendMessage("Error - File name is blank", stError);
      return false;
    }
    if (!SizeOfFileName(total)) return false;
  }
  const std::string formatted = FormatFileSize(total.bytes);
  SendMessage("Total Files : " + std::to_string(total.files), stInfo);
  SendMessage("Total Size in Bytes : " + std::to_string(total.bytes), stInfo);
  SendMessage("Total formatted size : " + formatted, stInfo);
  if (!ValueInBytesVariable.empty() && !SetVariable(ValueInBytesVariable, std::to_string(total.bytes))) return false;
  if (!FormattedSizeVariable.empty() && !SetVariable(FormattedSizeVariable, formatted)) return false;
  SendMessage("Success", stSuccess);
  return true;
}

}  // namespace lw
