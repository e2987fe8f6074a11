/*
 * Takes a lock file or a named global mutex and keeps it after Execute returns, so that the
 * action's children run under it. Acquire waits in short steps until the lock is had, time runs
 * out or a stop is seen, then registers a notifier for release messages. Release gives the lock
 * up; it is reached from GetNextActionSource, from a matching message or from the destructor.
 * Because it may come from another thread, lock_ guards the two owners and the notifier fields.
 */
#include "PlugIns/FileAndMiscPackage/LWMutexAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/Errors.h"

#include <algorithm>
#include <climits>

namespace lw {

TLWMutexAction::TLWMutexAction() { SetCanTerminate(true); }

// Release also takes the notifier off the service, whose callback captures this and must not
// outlive the object.
TLWMutexAction::~TLWMutexAction() { Release(); }

const TClassInfo& TLWMutexAction::ClassInfo() {
  using T = TLWMutexAction;
  static const TClassInfo info =
      DefineClass<T>("TLWMutexAction", "action.mutex", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.Enum("Mode", &T::Mode, {"mmFileLock", "mmGlobalMutex"}, mmFileLock);
        c.String("FileName", &T::FileName);
        c.String("MutexName", &T::MutexName);
        c.Boolean("CreateNewFile", &T::CreateNewFile, true);
        c.Boolean("DeleteOnUnlock", &T::DeleteOnUnlock);
        c.Boolean("CreateNewMutex", &T::CreateNewMutex, true);
        c.Cardinal("TimeoutLength", &T::TimeoutLength);
        c.Boolean("EnableTimeout", &T::EnableTimeout);
      });
  return info;
}

std::string TLWMutexAction::GetFormattedDescription() {
  if (Mode == mmFileLock && !FileName.empty()) return "Lock File [ " + FileName + " ]";
  if (Mode == mmGlobalMutex && !MutexName.empty()) return "Acquire Mutex [ " + MutexName + " ]";
  return TLWAction::GetFormattedDescription();
}

// Minutes to milliseconds, held to what an int can carry: 35791 minutes give 2147460000, while
// 35792 would pass INT_MAX and so give INT_MAX.
int TLWMutexAction::GetTimeoutLength() { return static_cast<int>(std::min<int64_t>(TimeoutMs(), INT_MAX)); }
void TLWMutexAction::SetTimeoutLength(int milliseconds) {
  // Rounds up to whole minutes, so a short time-out does not turn into zero: 1 ms gives 60000 /
  // 60000 = 1, and 90000 ms give 149999 / 60000 = 2.
  TimeoutLength = milliseconds <= 0 ? 0 : (static_cast<int64_t>(milliseconds) + 59999) / 60000;
}

bool TLWMutexAction::Holding() const {
  std::lock_guard<std::mutex> guard(lock_);
  return file_ || mutex_;
}

bool TLWMutexAction::GetTimedOut() const {
  if (!EnableTimeout) return false;
  // Counted from the start of Execute. With 1 minute set, 60000 ms is still in time and 60001 ms
  // is not.
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
  return elapsed.count() > TimeoutMs();
}

bool TLWMutexAction::Execute() {
  start_ = std::chrono::steady_clock::now();
  SendMessage("Mutex action running...");
  if (Holding())
    throw EFailAction(
        "An internal error has occurred. This action is already holding the mutex value. Please report this "
        "error to the Loomwright developers with the project that shows it.");
  Acquire();
  bool childToRun = false;
  for (const auto& child : Children())
    if (child->GetEnabled()) childToRun = true;
  // With no enabled child there is nothing to guard, so the lock goes back at once.
  if (!childToRun) Release();
  return true;
}

void TLWMutexAction::Acquire() {
  if (Mode == mmFileLock) {
    std::string path;
    if (!TryExpandExpression("File Path", FileName, path, true)) throw EFailAction("Failed to expand file path.");
    SendMessage("Using file : " + path);
    AcquireFile(path);
  } else {
    AcquireMutex();
  }
  // Both waits can come back without a lock, after a stop as well as a time-out.
  if (!Holding()) throw EFailAction("Action Timed out.");
  StartNotify();
}

void TLWMutexAction::AcquireFile(const std::string& path) {
  std::unique_ptr<TLockFile> file;
  while (!file && !GetTimedOut() && !StopEvent().IsSet() && !GetStopSignalled()) {
    if (!Sleep(50)) break;
    // The breaks below leave the switch, not the loop. After Locked the loop ends because file is
    // set; after Busy or Failed it goes round again.
    switch (TLockFile::TryLock(path, CreateNewFile, file)) {
      case TLockFileResult::Locked: break;
      case TLockFileResult::NotFound: throw EFailAction("File not found and \"Create New File\" not enabled.");
      case TLockFileResult::Busy: break;
      case TLockFileResult::Failed: break;  // tried again, as a sharing violation would be
    }
  }
  if (file) {
    std::lock_guard<std::mutex> guard(lock_);
    file_ = std::move(file);
  } else if (DeleteOnUnlock) {
    // Removes a lock file that nobody holds; never one that is held.
    TLockFile::DeleteIfFree(path);
  }
}

std::unique_ptr<NamedMutex> TLWMutexAction::GetMutexObject() {
  std::string name;
  if (!TryExpandExpression("Mutex Name", MutexName, name, true)) throw EFailAction("Failed to expand mutex name.");
  const std::string fullName = "Global\\" + name;
  SendMessage("Accessing mutex " + fullName);
  // Opening first lets a missing mutex be told from other errors, which leaves creation to
  // CreateNewMutex. Having the object is not yet holding it; AcquireMutex still has to wait on it.
  if (auto existing = NamedMutex::Open(fullName)) return existing;
  // Read at once, before another call can change the thread's last error.
  uint32_t error = GetLastError();
  if (error != 2) throw EFailAction("Failed to open mutex object : " + SysErrorMessage(error));
  if (!CreateNewMutex) throw EFailAction("Mutex object not found. Create new mutex option is disabled.");
  auto created = NamedMutex::Create(fullName, false);
  if (!created) throw EFailAction("Failed to create new mutex object : " + SysErrorMessage(GetLastError()));
  return created;
}

void TLWMutexAction::AcquireMutex() {
  // Kept in a local until the wait succeeds, so a throw or a stop leaves mutex_ empty and Holding
  // false.
  std::unique_ptr<NamedMutex> mutex = GetMutexObject();
  SendMessage("Acquiring mutex lock...");
  // Wait for the mutex or the stop event, whichever comes first; the wait
  // is taken in slices so the stop event is seen within one slice. Every
  // slice tries the mutex before the time left is judged, so a zero time-out
  // takes a free mutex and fails only on a held one.
  const int64_t limit = EnableTimeout ? TimeoutMs() : NamedMutex::kInfinite;
  const auto begin = std::chrono::steady_clock::now();
  auto left = [&] {
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    return limit - waited.count();
  };
  uint32_t result = 0;
  for (;;) {
    if (StopEvent().IsSet() || GetStopSignalled()) {
      result = 1;
      break;
    }
    int64_t slice = 50;
    // Cuts the last slice to the time left: with a limit of 60000 ms and 59980 waited it is 20.
    if (limit != NamedMutex::kInfinite) slice = std::clamp<int64_t>(left(), 0, slice);
    MutexWaitResult wait = mutex->WaitFor(slice);
    if (wait == MutexWaitResult::Signaled) {
      result = 0;
      break;
    }
    if (wait == MutexWaitResult::Abandoned) {
      result = 0x80;
      break;
    }
    if (wait == MutexWaitResult::Failed) {
      result = 0xFFFFFFFFu;
      break;
    }
    if (limit != NamedMutex::kInfinite && left() <= 0) {
      result = 0x102;
      break;
    }
  }
  switch (result) {
    case 0: SendMessage("Mutex acquired..."); break;
    case 0x80: SendMessage("Mutex acquired...was abandoned by previous owner."); break;
    case 1: SendMessage("Stopped.", stError); return;  // Acquire fails with "Action Timed out."
    case 0x102: throw EFailAction("Timed out after " + std::to_string(TimeoutLength) + " minutes.");
    default: throw EFailAction("Unknown wait result code " + std::to_string(result));
  }
  std::lock_guard<std::mutex> guard(lock_);
  mutex_ = std::move(mutex);
}

void TLWMutexAction::StartNotify() {
  IProjectRunnerMessageService& service = Host().RunnerMessages();
  const std::string project = Host().ProjectFileName();
  int id = service.AddNotifier([this, project](const std::string& target, uint32_t message) {
    // Only this action's own project lets go of the lock.
    if (message == kReleaseMessage && target == project) Release();
  });
  std::lock_guard<std::mutex> guard(lock_);
  notifierService_ = &service;
  notifierId_ = id;
}

void TLWMutexAction::StopNotify() {
  IProjectRunnerMessageService* service = nullptr;
  int id = 0;
  {
    // Swapping under the lock keeps two callers from removing the same notifier twice. The service
    // is called after unlocking, as its callback can take lock_ through Release.
    std::lock_guard<std::mutex> guard(lock_);
    std::swap(service, notifierService_);
    std::swap(id, notifierId_);
  }
  if (service) service->RemoveNotifier(id);
}

void TLWMutexAction::Release() {
  std::unique_ptr<TLockFile> file;
  std::unique_ptr<NamedMutex> mutex;
  {
    // Moving both owners out makes a second call return early. The guard must end before
    // StopNotify, which locks the same non-recursive mutex and would otherwise deadlock.
    std::lock_guard<std::mutex> guard(lock_);
    if (!file_ && !mutex_) return;
    file = std::move(file_);
    mutex = std::move(mutex_);
  }
  StopNotify();
  if (file) file->Release(DeleteOnUnlock);  // unlinked while still locked
  if (mutex) mutex->Release();
}

void TLWMutexAction::GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) {
  TLWAction::GetNextActionSource(state, next);
  // The base class decides first; either skip answer means the children will not run next, so the
  // lock is no longer needed.
  if (next == naSkipChildren || next == naSkipBlock) Release();
}

bool TLWMutexAction::StopSignalled() {
  // A stop also sets the action's own event, which ends a wait at once.
  bool result = TLWAction::StopSignalled();
  if (result) StopEvent().Set();
  return result;
}

}  // namespace lw
