// Exclusive lock files shared between processes and machines: a file held
// open with an exclusive open-file-description lock (F_OFD_SETLK), the
// POSIX stand-in for a file opened without sharing.
//
// Deleting a lock file that someone holds would let the next process lock a
// fresh file of the same name while the holder still believes it excludes
// everyone. So a lock file is deleted only by its holder, while it still
// holds the lock (Release with deleteFile), or through DeleteIfFree, which
// takes the lock first. After locking, TryLock checks that the path still
// names the locked file, so a file unlinked by its previous holder between
// open and lock is never taken.
#pragma once

#include <memory>
#include <string>

namespace lw {

enum class TLockFileResult {
  Locked,    // the lock is ours
  Busy,      // another holder has it
  NotFound,  // the file does not exist and create was not asked for
  Failed,    // it cannot be opened or locked (GetLastError tells why)
};

class TLockFile {
 public:
  ~TLockFile();
  TLockFile(const TLockFile&) = delete;
  TLockFile& operator=(const TLockFile&) = delete;

  // One try; with create a missing file is created.
  static TLockFileResult TryLock(const std::string& path, bool create, std::unique_ptr<TLockFile>& lock);
  // Deletes the file only when nobody holds it; false otherwise.
  static bool DeleteIfFree(const std::string& path);

  // Gives up the lock, first unlinking the file when asked (the file is
  // still locked then, so no other process can have locked it).
  void Release(bool deleteFile);
  const std::string& Path() const { return path_; }

 private:
  TLockFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_ = -1;
};

}  // namespace lw
