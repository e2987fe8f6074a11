#include "Platform/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <random>

namespace lw {
namespace {

void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) *error = what + " " + path + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
  size_t p = path.rfind('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

// A hidden name that no other file of the folder is likely to have; the
// caller creates it exclusively and tries again on a clash.
std::string PendingName() {
  thread_local std::mt19937_64 engine{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(engine()));
  return std::string(kPendingFilePrefix) + text;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Whether an unnamed file can be linked by its descriptor: through
// AT_EMPTY_PATH (needs CAP_DAC_READ_SEARCH) or, for everyone else, through
// its /proc/self/fd entry. -1 until the first link tells.
std::atomic<int> emptyPathLinks{-1};

bool ProcFdAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

// Renames from to to unless to exists (EEXIST then).
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse by itself: a hard link refuses an
  // existing name just as well, then the old name goes.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// The file a replacement writes to: a symbolic link (or a chain of them) is
// followed to the file it names, so the new content lands in that file, in
// its own folder, and the link stays a link. A link to a missing file gives
// the missing file's path, which the replacement then creates. nullopt when
// the links loop.
std::optional<std::string> ResolveReplaceTarget(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
    if (n < 0 || static_cast<size_t>(n) >= sizeof buf) return target;
    std::string link(buf, static_cast<size_t>(n));
    target = link.front() == '/' ? link : FolderOf(target) + "/" + link;
  }
  return std::nullopt;
}

}  // namespace

bool IsPendingFileName(std::string_view name) { return name.starts_with(kPendingFilePrefix); }

bool TPendingFile::Create(const std::string& folder, mode_t mode) {
  Discard();
  folder_ = folder;
  const std::string dir = folder.empty() ? "." : folder;
  if (ProcFdAvailable() || emptyPathLinks.load() == 1) {
    fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0) return true;
    // Other errors (a missing folder, no access) hold for a named file too.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = InFolder(folder, PendingName());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      name_ = path;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TPendingFile::LinkUnnamed(const std::string& target) {
  if (emptyPathLinks.load() != 0) {
    if (::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) {
      emptyPathLinks.store(1);
      return true;
    }
    // Without the capability the call fails with ENOENT (or EPERM).
    if ((errno != ENOENT && errno != EPERM) || emptyPathLinks.load() == 1) return false;
    emptyPathLinks.store(0);
  }
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_);
  return ::linkat(AT_FDCWD, proc, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The file gets a hidden name first, which is then renamed over the
// target: rename replaces in one step, a link cannot.
bool TPendingFile::CommitUnnamedOver(const std::string& target) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = InFolder(folder_, PendingName());
    if (!LinkUnnamed(temp)) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (::rename(temp.c_str(), target.c_str()) == 0) return true;
    const int err = errno;
    ::unlink(temp.c_str());
    errno = err;
    return false;
  }
  errno = EEXIST;
  return false;
}

bool TPendingFile::CloseFile() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

bool TPendingFile::Commit(const std::string& target, bool replace, bool targetExists) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  int err = 0;
  if (name_.empty()) {
    // The rename replaces a target that has gone meanwhile just as well.
    const bool over = replace && targetExists;
    bool linked = over ? CommitUnnamedOver(target) : LinkUnnamed(target);
    if (!linked && !over && errno == EEXIST && replace) linked = CommitUnnamedOver(target);
    if (!linked) err = errno;
    // Once linked the file is complete under its name; closing cannot
    // fail on a file system that has unnamed files.
    ::close(fd_);
    fd_ = -1;
  } else {
    if (!CloseFile()) err = errno;
    if (err == 0) {
      const bool renamed = replace ? ::rename(name_.c_str(), target.c_str()) == 0 : RenameNoReplace(name_, target);
      if (!renamed) err = errno;
    }
    if (err == 0) name_.clear();
  }
  if (err == 0) return true;
  Discard();
  errno = err;
  return false;
}

void TPendingFile::Discard() {
  const int saved = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!name_.empty()) ::unlink(name_.c_str());
  name_.clear();
  errno = saved;
}

bool TFileReplacement::Open(const std::string& linkOrPath, std::string* error) {
  std::optional<std::string> resolved = ResolveReplaceTarget(linkOrPath);
  if (!resolved) {
    SetError(error, "Could not follow the links of", linkOrPath, ELOOP);
    return false;
  }
  const std::string& path = *resolved;
  path_ = path;
  struct stat st {};
  mode_ = ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
  const std::string folder = FolderOf(path);
  if (!file_.Create(folder, 0600)) {
    SetError(error, "Could not create a temporary file in", folder, errno);
    return false;
  }
  return true;
}

bool TFileReplacement::Write(std::string_view bytes, std::string* error) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(file_.Fd(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "Could not write", path_, errno);
      file_.Discard();
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool TFileReplacement::Commit(std::string* error) {
  if (::fchmod(file_.Fd(), mode_) != 0 || ::fsync(file_.Fd()) != 0) {
    SetError(error, "Could not write", path_, errno);
    file_.Discard();
    return false;
  }
  if (!file_.Commit(path_, true)) {
    SetError(error, "Could not replace", path_, errno);
    return false;
  }
  return true;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* error) {
  TFileReplacement file;
  return file.Open(path, error) && file.Write(bytes, error) && file.Commit(error);
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "Could not open", path, errno);
    return false;
  }
  bytes.clear();
  // The file's size, when it tells, gives the buffer at once, so a large
  // file is not copied while the buffer grows.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      SetError(error, "Could not read", path, err);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace lw
