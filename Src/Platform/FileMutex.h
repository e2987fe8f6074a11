// Locks shared between processes of the host.
//
// Both kinds are open-file-description locks (F_OFD_SETLK): they belong to
// the object that took them, so two objects exclude each other also within
// one process, and the kernel drops them when the owning process dies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lw {

// The host's lock around a shared settings file: an exclusive advisory lock
// on "<file>.lock" beside the file (the lock file is created when missing
// and never removed, so that every process locks the same inode). The
// file's folder must exist.
class TFileMutex {
 public:
  TFileMutex() = default;
  ~TFileMutex();
  TFileMutex(const TFileMutex&) = delete;
  TFileMutex& operator=(const TFileMutex&) = delete;

  // Waits until the lock on the file (a native or Windows-style path) is
  // ours. Raises std::runtime_error when the lock file cannot be opened or
  // locked; acquiring while already held releases the old lock first.
  void Acquire(const std::string& fileName);
  // Takes the lock only when it is free at once; false otherwise.
  bool TryAcquire(const std::string& fileName);
  void Release();
  bool Held() const { return fd_ >= 0; }

  static std::string LockFileName(const std::string& fileName);

 private:
  bool Lock(const std::string& fileName, bool wait);
  int fd_ = -1;
};

// Holds a TFileMutex for a scope.
class TFileMutexGuard {
 public:
  TFileMutexGuard(TFileMutex& mutex, const std::string& fileName) : mutex_(mutex) { mutex_.Acquire(fileName); }
  ~TFileMutexGuard() { mutex_.Release(); }
  TFileMutexGuard(const TFileMutexGuard&) = delete;
  TFileMutexGuard& operator=(const TFileMutexGuard&) = delete;

 private:
  TFileMutex& mutex_;
};

enum class MutexWaitResult {
  Signaled,   // the mutex is now owned by this object
  Timeout,    // another owner kept it for the whole time
  Abandoned,  // owned now; its previous owner process died holding it
  Failed,     // the lock file could not be used (GetLastError tells why)
};

// A named mutex in a lock folder, one file per name. A name that starts
// with "Global\" is shared by every user and service of the machine and
// lives in the machine-wide folder; a "Local\" or bare name is the user's
// own and lives in the user's folder ("Local\X" and "X" name one mutex).
// The rest of the name is percent-encoded (anything outside A-Z a-z 0-9 .
// _ -, and leading dots) so it cannot leave the folder. The mutex "exists"
// while some NamedMutex object of any process has it open, as a Windows
// mutex exists while a handle is open. Ownership is per object and
// recursive for that object.
class NamedMutex {
 public:
  static constexpr int64_t kInfinite = -1;

  // The user's folder of mutex files; by default $XDG_RUNTIME_DIR/
  // loomwright/mutex, else <temp>/loomwright-<uid>/mutex. Created (mode
  // 0700) on use.
  static void SetLockFolder(const std::string& folder);
  static std::string LockFolder();
  // The machine-wide folder of "Global\" mutexes; by default
  // /run/lock/loomwright (/tmp/loomwright-global where there is no
  // /run/lock). Created on use with the mode of /tmp (1777: anyone may add
  // a file, only its owner may remove it); its mutex files are readable
  // and writable by all (0666), so any user can take any lock. An existing
  // folder that others could empty (writable by all without the sticky
  // bit, or a symbolic link) is refused.
  static void SetGlobalLockFolder(const std::string& folder);
  static std::string GlobalLockFolder();
  // The file a name maps to; empty (last error set) for a name that is not
  // usable: empty after its prefix, or too long.
  static std::string FileForName(const std::string& name);

  // Opens the mutex, creating it when nobody has it open. AlreadyExisted()
  // tells which; with initialOwner the object also waits to own it (as the
  // Windows call does when it creates the mutex; not when it existed).
  // Null with the last error set when the file cannot be used.
  static std::unique_ptr<NamedMutex> Create(const std::string& name, bool initialOwner = false);
  // Opens an existing mutex; null with last error 2 when nobody has it open.
  static std::unique_ptr<NamedMutex> Open(const std::string& name);

  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  bool AlreadyExisted() const { return alreadyExisted_; }
  const std::string& Name() const { return name_; }
  // Waits up to timeoutMs (kInfinite: no limit; 0: a single try).
  MutexWaitResult WaitFor(int64_t timeoutMs);
  // Gives up one level of ownership; false with last error 288 when this
  // object does not own the mutex.
  bool Release();
  bool Owned() const { return ownCount_ > 0; }

 private:
  NamedMutex(std::string name, int fd, bool alreadyExisted)
      : name_(std::move(name)), fd_(fd), alreadyExisted_(alreadyExisted) {}
  static std::unique_ptr<NamedMutex> OpenFile(const std::string& name, bool create);
  // 0 when owned now, EAGAIN when another owner has it, else an errno.
  int TryOwn(bool& abandoned);
  void Disown();

  std::string name_;
  int fd_ = -1;
  bool alreadyExisted_ = false;
  int ownCount_ = 0;
};

}  // namespace lw
