/*
 * Deletes folder trees and walks them, both depth first. Deletion holds an open descriptor for
 * each folder and names entries relative to it, going on past failures while TreeDeleter keeps the
 * first error for DeleteTree to report. Walking goes by full paths and follows links, so
 * TreeWalker keeps the device and inode of the folders it is currently inside to stop at loops.
 * The root must be entered there before the walk starts.
 */
#include "Platform/DirectoryTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileErrors.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {
namespace {

// Names equal but for case fall back to byte order, so "README" comes before "readme" whatever
// order the folder lists them in.
bool NameLess(const std::string& a, const std::string& b) {
  int c = CompareText(a, b);
  return c != 0 ? c < 0 : a < b;
}

// The names in an open folder, without "." and "..". Takes over fd.
bool ListNames(int fd, std::vector<std::string>& names) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  while (dirent* d = ::readdir(dir)) {
    std::string name = d->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  return true;
}

class TreeDeleter {
 public:
  // Deletes the contents of the folder open as fd (path is for errors).
  void DeleteContents(int fd, const std::string& path) {
    // ListNames closes the descriptor it gets, and fd is still needed to delete the entries, so it
    // works on a duplicate. The list is complete before the first deletion.
    int list_fd = ::dup(fd);
    std::vector<std::string> names;
    if (list_fd < 0 || !ListNames(list_fd, names)) {
      Record(SetFileError(errno, path));
      return;
    }
    for (const auto& name : names) DeleteEntry(fd, path + "/" + name, name);
  }

  // Deletes one entry of the folder open as parent.
  bool DeleteEntry(int parent, const std::string& path, const std::string& name) {
    struct stat st {};
    // Looks at a link itself, so a link to a folder fails the S_ISDIR test and is unlinked like a
    // file.
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Record(SetFileError(errno, path));
    if (S_ISDIR(st.st_mode)) {
      int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) return Record(SetFileError(errno, path));
      DeleteContents(fd, path);
      ::close(fd);
      // Tested after the contents were dealt with: a read-only folder stays, but what could be
      // deleted inside it is gone.
      if ((st.st_mode & S_IWUSR) == 0) return Record(kErrorAccessDenied);
      if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
        // A refusal inside has been recorded already.
        return errno == ENOTEMPTY ? false : Record(SetFileError(errno, path));
      }
      return true;
    }
    // On Unix, unlinking needs write permission on the folder, not the file, so the read-only
    // refusal has to be made here. A link's own mode says nothing about this.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return Record(kErrorAccessDenied);
    if (::unlinkat(parent, name.c_str(), 0) != 0) return Record(SetFileError(errno, path));
    return true;
  }

  bool Succeeded() const { return first_error_ == kErrorSuccess; }
  uint32_t FirstError() const { return first_error_; }

 private:
  // Always returns false, so that callers can record and fail in one statement.
  bool Record(uint32_t code) {
    if (first_error_ == kErrorSuccess) first_error_ = code;
    return false;
  }
  uint32_t first_error_ = kErrorSuccess;
};

class TreeWalker {
 public:
  explicit TreeWalker(const TTreeVisitor& visitor) : visitor_(visitor) {}

  // Walks the folder; false when the visitor stopped the walk.
  bool Walk(const std::string& folder, const std::string& relative, int depth) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<std::string> names;
    // An unreadable folder counts as walked, which lets its siblings follow.
    if (fd < 0 || !ListNames(fd, names)) return true;
    std::sort(names.begin(), names.end(), NameLess);
    for (const auto& name : names) {
      TTreeEntry entry;
      entry.Path = folder + "/" + name;
      entry.RelativePath = relative.empty() ? name : relative + "/" + name;
      entry.Name = name;
      entry.Depth = depth;
      entry.Attr = GetFileAttributes(entry.Path);
      if (entry.Attr == INVALID_FILE_ATTRIBUTES) continue;  // removed while walking
      struct stat st {};
      // stat follows links, so id names the target folder; for anything but a folder id is not
      // used.
      bool is_dir = (entry.Attr & faDirectory) && ::stat(entry.Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
      if (is_dir) entry.IsLoop = on_path_.count(id) != 0;
      const TWalkStep step = visitor_.Visit(entry);
      if (step == TWalkStep::Stop) return false;
      if (!is_dir || entry.IsLoop || step == TWalkStep::SkipFolder) continue;
      // Only the folders above the current entry are in the set. Taking the id out afterwards lets
      // two sibling links to one folder both be walked.
      on_path_.insert(id);
      bool go_on = Walk(entry.Path, entry.RelativePath, depth + 1);
      on_path_.erase(id);
      if (!go_on || (visitor_.Leave && !visitor_.Leave(entry))) return false;
    }
    return true;
  }

  // Walk adds only subfolders, so without this a link back to the root would be entered once.
  void Enter(dev_t dev, ino_t ino) { on_path_.insert({dev, ino}); }

 private:
  const TTreeVisitor& visitor_;
  std::set<std::pair<dev_t, ino_t>> on_path_;
};

}  // namespace

bool DeleteTree(const std::string& path) {
  std::string native = NativePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  std::string dir = ExtractFileDir(native);
  const std::string folder = dir.empty() ? std::string(".") : dir;
  std::string name = ExtractFileName(native);
  // These name no entry that could be removed from its parent folder.
  if (name.empty() || name == "." || name == "..") {
    SetLastError(kErrorInvalidName);
    return false;
  }
  int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    SetFileError(errno, native);
    return false;
  }
  TreeDeleter deleter;
  deleter.DeleteEntry(parent, native, name);
  ::close(parent);
  if (deleter.Succeeded()) return true;
  // Set last, because calls made after the first failure may have changed the last error.
  SetLastError(deleter.FirstError());
  return false;
}

bool WalkTree(const std::string& root, const std::function<bool(const TTreeEntry&)>& visit) {
  TTreeVisitor visitor;
  visitor.Visit = [&visit](const TTreeEntry& entry) { return visit(entry) ? TWalkStep::Continue : TWalkStep::Stop; };
  return WalkTree(root, visitor);
}

bool WalkTree(const std::string& root, const TTreeVisitor& visitor) {
  std::string native = NativePath(root);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) {
    SetFileError(errno, native);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(kErrorDirectory);
    return false;
  }
  // Walk passes over an unreadable folder in silence, so the root is tried here to report its
  // error.
  int probe = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (probe < 0) {
    SetFileError(errno, native);
    return false;
  }
  ::close(probe);
  TreeWalker walker(visitor);
  walker.Enter(st.st_dev, st.st_ino);
  // The result is dropped: a walk stopped by the visitor still succeeds.
  walker.Walk(native, std::string(), 0);
  return true;
}

}  // namespace lw
