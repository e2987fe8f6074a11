#include "Platform/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Platform/AtomicFile.h"
#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileCopy.h"
#include "Platform/FileDescriptor.h"
#include "Platform/FileErrors.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

namespace lw {
namespace {

constexpr size_t kCopyChunk = 1 << 20;

bool Fail(int err, const std::string& native) {
  SetFileError(err, native);
  return false;
}

bool FailWith(uint32_t code) {
  SetLastError(code);
  return false;
}

bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string StripTrailingDelimiters(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The canonical folder plus the name: two paths naming the same directory
// entry give the same text.
std::string EntryIdentity(const std::string& native) {
  std::string folder = ExtractFileDir(native);
  if (folder.empty()) folder = ".";
  char buf[PATH_MAX];
  if (!::realpath(folder.c_str(), buf)) return native;
  return std::string(buf) + "/" + ExtractFileName(native);
}

// The file a copy finally replaces: the target of a link, else the path.
// found tells whether it exists, with its status in st. held (when given)
// receives a descriptor of the file found under the name itself, opened
// only to keep it: the last reference to a replaced file frees its blocks
// (a slow discard on some volumes), and a held one is freed when the
// descriptor closes instead of in the rename.
std::string ResolveCopyTarget(const std::string& native, struct stat& st, bool& found, TFd* held) {
  if (held) {
    TFd fd(::open(native.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    found = fd.Valid() && ::fstat(fd.Get(), &st) == 0;
    if (found && S_ISREG(st.st_mode)) *held = std::move(fd);
  } else {
    found = ::lstat(native.c_str(), &st) == 0;
  }
  if (!found || !S_ISLNK(st.st_mode)) return native;
  char buf[PATH_MAX];
  if (!::realpath(native.c_str(), buf)) {
    // A dangling link is replaced like a file.
    found = false;
    return native;
  }
  found = ::stat(buf, &st) == 0;
  return buf;
}

// The process's umask as the kernel reports it (read once: lwrun never
// changes it); nullopt where /proc does not tell. Reading it with umask()
// would change it for a moment under other threads' feet.
std::optional<mode_t> ProcessUmask() {
  static const std::optional<mode_t> mask = []() -> std::optional<mode_t> {
    FILE* status = std::fopen("/proc/self/status", "re");
    if (!status) return std::nullopt;
    char line[256];
    std::optional<mode_t> found;
    while (std::fgets(line, sizeof line, status))
      if (std::strncmp(line, "Umask:", 6) == 0) found = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
    std::fclose(status);
    return found;
  }();
  return mask;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse by itself; the caller checked already.
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Copies the data from in to out, reporting progress; errno-style result
// (0, an errno value, or ECANCELED).
int CopyData(int in, int out, uint64_t total, const TCopyProgress& progress, const std::atomic<bool>* cancel) {
  if (progress && progress(total, 0) == TCopyProgressResult::Cancel) return ECANCELED;
  uint64_t transferred = 0;
  bool use_copy_range = true;
  std::vector<char> buf;
  for (;;) {
    if (cancel && cancel->load()) return ECANCELED;
    ssize_t n = -1;
    if (use_copy_range) {
      n = ::copy_file_range(in, nullptr, out, nullptr, kCopyChunk, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)) {
        use_copy_range = false;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
    } else {
      if (buf.empty()) buf.resize(kCopyChunk);
      n = ::read(in, buf.data(), buf.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      for (ssize_t done = 0; done < n;) {
        ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        done += w;
      }
    }
    if (n == 0) return 0;
    transferred += static_cast<uint64_t>(n);
    if (progress && progress(total, transferred) == TCopyProgressResult::Cancel) return ECANCELED;
    // The copy is of the size the file had when opened; only a file that
    // reported none (a pipe, a kernel file) is read until its end.
    if (total > 0 && transferred >= total) return 0;
  }
}

// Moves a link to another file system by making the same link there.
bool MoveLinkAcross(const std::string& src, const std::string& dst, bool replace) {
  std::vector<char> target(PATH_MAX + 1);
  ssize_t n = ::readlink(src.c_str(), target.data(), PATH_MAX);
  if (n < 0) return Fail(errno, src);
  target[static_cast<size_t>(n)] = '\0';
  if (replace) ::unlink(dst.c_str());
  if (::symlink(target.data(), dst.c_str()) != 0) return Fail(errno, dst);
  if (::unlink(src.c_str()) != 0) return Fail(errno, src);
  return true;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(NativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) throw std::invalid_argument("Cannot create directory: the name is empty");
  std::string native = StripTrailingDelimiters(NativePath(path));
  if (DirectoryExists(native)) return true;
  std::string parent = ExtractFileDir(native);
  if (!parent.empty() && parent != native && !ForceDirectories(parent)) return false;
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  if (errno == EEXIST && DirectoryExists(native)) return true;
  return Fail(errno, native);
}

bool CreateDir(const std::string& path) {
  std::string native = StripTrailingDelimiters(NativePath(path));
  if (native.empty()) return FailWith(kErrorPathNotFound);
  if (::mkdir(native.c_str(), 0777) == 0) return true;
  return Fail(errno, native);
}

bool DeleteFile(const std::string& path) {
  std::string native = NativePath(path);
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0) return Fail(errno, native);
  if (S_ISDIR(st.st_mode)) return FailWith(kErrorAccessDenied);
  if (!S_ISLNK(st.st_mode) && IsReadOnly(st)) return FailWith(kErrorAccessDenied);
  if (::unlink(native.c_str()) != 0) return Fail(errno, native);
  return true;
}

bool RemoveDir(const std::string& path) {
  std::string native = StripTrailingDelimiters(NativePath(path));
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0) return Fail(errno, native);
  if (S_ISLNK(st.st_mode)) {
    // A link to a folder is removed like a folder; its target stays.
    struct stat target {};
    if (::stat(native.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return FailWith(kErrorDirectory);
    if (::unlink(native.c_str()) != 0) return Fail(errno, native);
    return true;
  }
  if (!S_ISDIR(st.st_mode)) return FailWith(kErrorDirectory);
  if (IsReadOnly(st)) return FailWith(kErrorAccessDenied);
  if (::rmdir(native.c_str()) == 0) return true;
  if (errno == ENOTEMPTY || errno == EEXIST) return FailWith(kErrorDirNotEmpty);
  return Fail(errno, native);
}

bool RenameFile(const std::string& oldName, const std::string& newName) { return MoveFile(oldName, newName, 0); }

bool PrepareFileCopy(const std::string& source, const std::string& target, bool failIfExists, TPreparedCopy& copy,
                     TCopyTarget kind, const TCopyProgress& progress, const std::atomic<bool>* cancel) {
  return PrepareNativeFileCopy(NativePath(source), NativePath(target), failIfExists, copy, kind, false, progress,
                               cancel);
}

bool PrepareNativeFileCopy(const std::string& src, const std::string& target, bool failIfExists, TPreparedCopy& copy,
                           TCopyTarget kind, bool holdReplaced, const TCopyProgress& progress,
                           const std::atomic<bool>* cancel) {
  copy.file.Discard();
  copy.replaced.Close();
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(errno, src);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    int err = errno;
    ::close(in);
    return Fail(err, src);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(in);
    return FailWith(kErrorAccessDenied);
  }
  copy.size = static_cast<uint64_t>(st.st_size);
  struct stat existing {};
  bool exists = false;
  std::string dst = kind == TCopyTarget::New
                        ? target
                        : ResolveCopyTarget(target, existing, exists, holdReplaced ? &copy.replaced : nullptr);
  if (exists) {
    uint32_t refusal = failIfExists                ? kErrorFileExists
                       : SameInode(st, existing)   ? kErrorSharingViolation
                       : S_ISDIR(existing.st_mode) ? kErrorAccessDenied
                       : IsReadOnly(existing)      ? kErrorAccessDenied
                                                   : kErrorSuccess;
    if (refusal != kErrorSuccess) {
      ::close(in);
      copy.replaced.Close();
      return FailWith(refusal);
    }
  }

  // The copy is written nameless beside the target and gets its name only
  // when complete, so a failed, cancelled or killed copy leaves nothing.
  // A writable mode is given when the file is made (the stored flags need
  // a writable file, so a read-only one gets its mode at the end), and set
  // again only where the process's umask took bits away.
  const mode_t mode = st.st_mode & 07777;
  const bool writable = (mode & S_IWUSR) != 0;
  const std::optional<mode_t> umask = ProcessUmask();
  const bool setMode = !writable || !umask || (mode & ~*umask) != mode;
  TPendingFile& out = copy.file;
  if (!out.Create(ExtractFileDir(dst), writable ? mode : 0600)) {
    int err = errno;
    ::close(in);
    copy.replaced.Close();
    return Fail(err, dst);
  }
  int err = CopyData(in, out.Fd(), static_cast<uint64_t>(st.st_size), progress, cancel);
  if (err == 0) {
    // The stored flags go first: a read-only mode would refuse them.
    char attrs[64];
    ssize_t n = ::fgetxattr(in, kDosAttribXattr, attrs, sizeof(attrs));
    if (n > 0) ::fsetxattr(out.Fd(), kDosAttribXattr, attrs, static_cast<size_t>(n), 0);
    if (setMode && ::fchmod(out.Fd(), mode) != 0) err = errno;
  }
  if (err == 0) {
    timespec times[2] = {{0, UTIME_NOW}, st.st_mtim};
    if (::futimens(out.Fd(), times) != 0) err = errno;
  }
  ::close(in);
  if (err == 0) {
    copy.target = std::move(dst);
    copy.replace = kind == TCopyTarget::MayExist && !failIfExists;
    copy.targetExists = exists;
    return true;
  }
  out.Discard();
  copy.replaced.Close();
  if (err == ECANCELED) return FailWith(kErrorRequestAborted);
  return Fail(err, dst);
}

bool CommitFileCopy(TPreparedCopy& copy) {
  if (copy.file.Commit(copy.target, copy.replace, copy.targetExists)) return true;
  const int err = errno;
  if (err == EEXIST && !copy.replace) return FailWith(kErrorFileExists);  // it appeared meanwhile
  return Fail(err, copy.target);
}

bool CopyFile(const std::string& source, const std::string& target, bool failIfExists, const TCopyProgress& progress,
              const std::atomic<bool>* cancel) {
  TPreparedCopy copy;
  return PrepareFileCopy(source, target, failIfExists, copy, TCopyTarget::MayExist, progress, cancel) &&
         CommitFileCopy(copy);
}

bool MoveFile(const std::string& source, const std::string& target, uint32_t flags, const TCopyProgress& progress,
              const std::atomic<bool>* cancel) {
  std::string src = StripTrailingDelimiters(NativePath(source));
  std::string dst = StripTrailingDelimiters(NativePath(target));
  bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  struct stat src_st {};
  if (::lstat(src.c_str(), &src_st) != 0) return Fail(errno, src);

  struct stat dst_st {};
  bool dst_exists = ::lstat(dst.c_str(), &dst_st) == 0;
  if (dst_exists) {
    if (SameInode(src_st, dst_st) && EntryIdentity(src) == EntryIdentity(dst)) return true;
    if (!replace) return FailWith(kErrorAlreadyExists);
    if (S_ISDIR(dst_st.st_mode) || S_ISDIR(src_st.st_mode)) return FailWith(kErrorAccessDenied);
    if (!S_ISLNK(dst_st.st_mode) && IsReadOnly(dst_st)) return FailWith(kErrorAccessDenied);
    if (SameInode(src_st, dst_st)) {
      // Another name of the same file: rename would keep both names.
      if (::unlink(src.c_str()) != 0) return Fail(errno, src);
      return true;
    }
  }

  bool renamed = replace ? ::rename(src.c_str(), dst.c_str()) == 0 : RenameNoReplace(src, dst);
  if (renamed) return true;
  int err = errno;
  if (err == EEXIST) return FailWith(kErrorAlreadyExists);
  if (err != EXDEV) return Fail(err, src);
  if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(src_st.st_mode)) return FailWith(kErrorNotSameDevice);
  if (S_ISLNK(src_st.st_mode)) return MoveLinkAcross(src, dst, replace);
  if (!CopyFile(src, dst, !replace, progress, cancel)) return false;
  // The source goes even when it is read-only, as a Windows move removes it.
  if (::unlink(src.c_str()) != 0) return Fail(errno, src);
  return true;
}

bool GetFileSize(const std::string& path, uint64_t& size) {
  std::string native = NativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return Fail(errno, native);
  size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  return true;
}

bool GetDiskFreeSpaceEx(const std::string& path, uint64_t* freeBytesToCaller, uint64_t* totalBytes,
                        uint64_t* totalFreeBytes) {
  std::string native = NativePath(path);
  struct statvfs vfs {};
  if (::statvfs(native.c_str(), &vfs) != 0) {
    if (errno == ENOENT) return FailWith(kErrorPathNotFound);
    return Fail(errno, native);
  }
  uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  if (freeBytesToCaller) *freeBytesToCaller = static_cast<uint64_t>(vfs.f_bavail) * unit;
  if (totalBytes) *totalBytes = static_cast<uint64_t>(vfs.f_blocks) * unit;
  if (totalFreeBytes) *totalFreeBytes = static_cast<uint64_t>(vfs.f_bfree) * unit;
  return true;
}

}  // namespace lw
