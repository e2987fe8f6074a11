#include "Platform/FileMutex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Platform/Errors.h"
#include "Platform/PathMapping.h"

namespace lw {

namespace {

// Byte ranges of a mutex file: the owner record at the start; the lock
// bytes far behind it, so that writing the record never touches them.
constexpr off_t kOwnerByte = 1 << 20;
constexpr off_t kPresenceByte = kOwnerByte + 1;
constexpr size_t kRecordSize = 32;

// 0, EAGAIN when another description holds a conflicting lock, else errno.
int OfdLock(int fd, short type, off_t start, off_t length, bool wait) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    return (errno == EACCES || errno == EAGAIN) ? EAGAIN : errno;
  }
  return 0;
}

// Whether another open description holds any lock on the byte.
bool OthersHoldByte(int fd, off_t start) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

bool MakeFolders(const std::string& folder, mode_t mode = 0700) {
  if (folder.empty()) return false;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode)) return false;
  if (::mkdir(folder.c_str(), mode) != 0) return errno == EEXIST;
  return mode == 0700 || ::chmod(folder.c_str(), mode) == 0;  // whatever the umask
}

std::mutex& FolderMutex() {
  static std::mutex m;
  return m;
}
std::string& FolderSetting() {
  static std::string folder;
  return folder;
}
std::string& GlobalFolderSetting() {
  static std::string folder;
  return folder;
}

constexpr const char* kGlobalPrefix = "Global\\";
constexpr const char* kLocalPrefix = "Local\\";

bool HasPrefix(const std::string& name, const char* prefix) {
  return name.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string DefaultGlobalLockFolder() {
  struct stat st {};
  if (::stat("/run/lock", &st) == 0 && S_ISDIR(st.st_mode)) return "/run/lock/loomwright";
  return "/tmp/loomwright-global";
}

// The machine-wide folder, made or checked so that every user may add a
// lock file and none may remove another's. False with errno set.
bool MakeSharedFolder(const std::string& folder) {
  const size_t slash = folder.find_last_of('/');
  // Missing parents must let every user through to the folder.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), 0755)) return false;
  if (::mkdir(folder.c_str(), 0700) == 0) {
    // mkdir applies the umask; the mode is set in full afterwards.
    if (::chmod(folder.c_str(), 01777) != 0) return false;
    return true;
  }
  if (errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  const mode_t shared = S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX;
  if ((st.st_mode & shared) == shared) return true;
  // Another process of ours may be between its mkdir and its chmod, and
  // an owner may mend its own folder; anyone else's folder that lacks the
  // sticky bit would let its users remove others' locks.
  if (st.st_uid == ::geteuid()) return ::chmod(folder.c_str(), 01777) == 0;
  if (!(st.st_mode & S_IWOTH) || !(st.st_mode & S_ISVTX)) {
    errno = EACCES;
    return false;
  }
  return true;
}

// Opens a mutex file of the machine-wide folder. A file of another user is
// opened without O_CREAT (the kernel's protection of sticky folders may
// refuse O_CREAT on it); a new file is made readable and writable by all.
int OpenSharedFile(const std::string& path, bool create) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 || errno != ENOENT || !create) return fd;
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      if (::fchmod(fd, 0666) != 0) {
        // The file still works for its owner; others then get "access denied".
      }
      return fd;
    }
    if (errno != EEXIST) return -1;  // made by another process just now: open it
  }
  return -1;
}

std::string DefaultLockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    return std::string(runtime) + "/loomwright/mutex";
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp) ? tmp : "/tmp";
  return base + "/loomwright-" + std::to_string(::getuid()) + "/mutex";
}

std::string EncodeName(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  bool leading = true;
  for (unsigned char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                 (c == '.' && !leading);
    leading = leading && c == '.';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

// ------------------------------------------------------------------ TFileMutex

TFileMutex::~TFileMutex() { Release(); }

std::string TFileMutex::LockFileName(const std::string& fileName) { return NativePath(fileName) + ".lock"; }

bool TFileMutex::Lock(const std::string& fileName, bool wait) {
  Release();
  std::string path = LockFileName(fileName);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("Cannot open lock file " + path + ": " + std::strerror(errno));
  int rc = OfdLock(fd, F_WRLCK, 0, 0, wait);
  if (rc == 0) {
    fd_ = fd;
    return true;
  }
  ::close(fd);
  if (rc == EAGAIN && !wait) return false;
  throw std::runtime_error("Cannot lock " + path + ": " + std::strerror(rc));
}

void TFileMutex::Acquire(const std::string& fileName) { Lock(fileName, true); }
bool TFileMutex::TryAcquire(const std::string& fileName) { return Lock(fileName, false); }

void TFileMutex::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the description unlocks it
  fd_ = -1;
}

// ------------------------------------------------------------------ NamedMutex

void NamedMutex::SetLockFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(FolderMutex());
  FolderSetting() = folder;
}

std::string NamedMutex::LockFolder() {
  std::lock_guard<std::mutex> lock(FolderMutex());
  return FolderSetting().empty() ? DefaultLockFolder() : FolderSetting();
}

void NamedMutex::SetGlobalLockFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(FolderMutex());
  GlobalFolderSetting() = folder;
}

std::string NamedMutex::GlobalLockFolder() {
  std::lock_guard<std::mutex> lock(FolderMutex());
  return GlobalFolderSetting().empty() ? DefaultGlobalLockFolder() : GlobalFolderSetting();
}

std::string NamedMutex::FileForName(const std::string& name) {
  const bool global = HasPrefix(name, kGlobalPrefix);
  std::string bare = name;
  if (global) bare = name.substr(std::strlen(kGlobalPrefix));
  else if (HasPrefix(name, kLocalPrefix)) bare = name.substr(std::strlen(kLocalPrefix));
  if (bare.empty()) {
    SetLastError(kErrorInvalidName);
    return {};
  }
  std::string encoded = EncodeName(bare);
  if (encoded.size() > 240) {
    SetLastError(kErrorFilenameExcedRange);
    return {};
  }
  return (global ? GlobalLockFolder() : LockFolder()) + "/" + encoded + ".mutex";
}

std::unique_ptr<NamedMutex> NamedMutex::OpenFile(const std::string& name, bool create) {
  std::string path = FileForName(name);
  if (path.empty()) return nullptr;
  std::string folder = path.substr(0, path.find_last_of('/'));
  const bool global = HasPrefix(name, kGlobalPrefix);
  if (create && !(global ? MakeSharedFolder(folder) : MakeFolders(folder))) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  int fd =
      global ? OpenSharedFile(path, create) : ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  bool existed = OthersHoldByte(fd, kPresenceByte);
  if (!create && !existed) {
    ::close(fd);
    SetLastError(kErrorFileNotFound);
    return nullptr;
  }
  if (int rc = OfdLock(fd, F_RDLCK, kPresenceByte, 1, true); rc != 0) {
    ::close(fd);
    SetLastErrorFromErrno(rc);
    return nullptr;
  }
  if (!existed && OfdLock(fd, F_WRLCK, kOwnerByte, 1, false) == 0) {
    // Nobody had the mutex open: an owner record left from before (a
    // crash, a reboot) belongs to a mutex that no longer exists.
    char zeros[kRecordSize] = {};
    if (::pwrite(fd, zeros, sizeof zeros, 0) < 0) {
      // The record is advisory; a failed reset only risks a false "abandoned".
    }
    OfdLock(fd, F_UNLCK, kOwnerByte, 1, false);
  }
  SetLastError(existed ? kErrorAlreadyExists : kErrorSuccess);
  return std::unique_ptr<NamedMutex>(new NamedMutex(name, fd, existed));
}

std::unique_ptr<NamedMutex> NamedMutex::Create(const std::string& name, bool initialOwner) {
  std::unique_ptr<NamedMutex> mutex = OpenFile(name, true);
  if (mutex && initialOwner && !mutex->alreadyExisted_) {
    if (mutex->WaitFor(kInfinite) == MutexWaitResult::Failed) return nullptr;
    SetLastError(kErrorSuccess);
  }
  return mutex;
}

std::unique_ptr<NamedMutex> NamedMutex::Open(const std::string& name) { return OpenFile(name, false); }

NamedMutex::~NamedMutex() {
  if (ownCount_ > 0) {
    ownCount_ = 1;
    Disown();
  }
  if (fd_ >= 0) ::close(fd_);
}

int NamedMutex::TryOwn(bool& abandoned) {
  int rc = OfdLock(fd_, F_WRLCK, kOwnerByte, 1, false);
  if (rc != 0) return rc;
  // An owner that released cleared the record; a set record means the
  // owner's process ended while it held the lock.
  char record[kRecordSize] = {};
  ssize_t n = ::pread(fd_, record, sizeof record, 0);
  abandoned = false;
  for (ssize_t i = 0; i < n; ++i) abandoned = abandoned || record[i] != 0;
  std::memset(record, 0, sizeof record);
  std::snprintf(record, sizeof record, "%ld\n", static_cast<long>(::getpid()));
  if (::pwrite(fd_, record, sizeof record, 0) != static_cast<ssize_t>(sizeof record)) {
    int err = errno;
    OfdLock(fd_, F_UNLCK, kOwnerByte, 1, false);
    return err;
  }
  return 0;
}

MutexWaitResult NamedMutex::WaitFor(int64_t timeoutMs) {
  if (ownCount_ > 0) {
    ++ownCount_;
    return MutexWaitResult::Signaled;
  }
  using Clock = std::chrono::steady_clock;
  const bool forever = timeoutMs < 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
  auto pause = std::chrono::milliseconds(1);
  while (true) {
    bool abandoned = false;
    int rc = TryOwn(abandoned);
    if (rc == 0) {
      ownCount_ = 1;
      return abandoned ? MutexWaitResult::Abandoned : MutexWaitResult::Signaled;
    }
    if (rc != EAGAIN) {
      SetLastErrorFromErrno(rc);
      return MutexWaitResult::Failed;
    }
    Clock::time_point now = Clock::now();
    if (!forever && now >= deadline) {
      SetLastError(kErrorWaitTimeout);
      return MutexWaitResult::Timeout;
    }
    auto step = pause;
    if (!forever) {
      step = std::min(
          step, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(step);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

void NamedMutex::Disown() {
  char zeros[kRecordSize] = {};
  if (::pwrite(fd_, zeros, sizeof zeros, 0) < 0) {
    // Left set, the next owner is told the mutex was abandoned: the safe error.
  }
  OfdLock(fd_, F_UNLCK, kOwnerByte, 1, false);
  ownCount_ = 0;
}

bool NamedMutex::Release() {
  if (ownCount_ <= 0) {
    SetLastError(kErrorNotOwner);
    return false;
  }
  if (--ownCount_ == 0) {
    ++ownCount_;
    Disown();
  }
  return true;
}

}  // namespace lw
