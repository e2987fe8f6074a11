#include "Platform/LockFile.h"

#include "Platform/Errors.h"
#include "Platform/PathMapping.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {
namespace {

// 0 when locked, EAGAIN when another description holds it, else errno.
int LockExclusive(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
  return errno == EACCES ? EAGAIN : errno;
}

}  // namespace

TLockFile::~TLockFile() { Release(false); }

TLockFileResult TLockFile::TryLock(const std::string& path, bool create, std::unique_ptr<TLockFile>& lock) {
  const std::string native = NativePath(path);
  int fd = ::open(native.c_str(), O_WRONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (fd < 0) {
    int err = errno;
    SetLastErrorFromErrno(err);
    return err == ENOENT && !create ? TLockFileResult::NotFound : TLockFileResult::Failed;
  }
  int err = LockExclusive(fd);
  if (err != 0) {
    ::close(fd);
    if (err == EAGAIN) return TLockFileResult::Busy;
    SetLastErrorFromErrno(err);
    return TLockFileResult::Failed;
  }
  // The previous holder may have unlinked the file between our open and our
  // lock: then we hold a file nobody else will ever open.
  struct stat opened {
  }, named{};
  if (::fstat(fd, &opened) != 0 || ::stat(native.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
      opened.st_dev != named.st_dev) {
    ::close(fd);
    return create ? TLockFileResult::Busy : TLockFileResult::NotFound;
  }
  lock.reset(new TLockFile(native, fd));
  return TLockFileResult::Locked;
}

bool TLockFile::DeleteIfFree(const std::string& path) {
  std::unique_ptr<TLockFile> lock;
  if (TryLock(path, false, lock) != TLockFileResult::Locked) return false;
  lock->Release(true);
  return true;
}

void TLockFile::Release(bool deleteFile) {
  if (fd_ < 0) return;
  if (deleteFile) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace lw
