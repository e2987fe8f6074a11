// Mutex/Lock File Action: a block action that holds a lock file or a named
// global mutex while its children run.
#pragma once

#include "Host/Action.h"
#include "Platform/FileMutex.h"
#include "Platform/LockFile.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace lw {

enum TLWMutexMode { mmFileLock = 0, mmGlobalMutex = 1 };

class TLWMutexAction : public TLWAction, public ILWTimeoutAction {
 public:
  static constexpr uint32_t kReleaseMessage = 0x502;

  TLWMutexAction();
  ~TLWMutexAction() override;
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Mutex/Lock File Action"; }
  std::string GetActionKeywords() override { return "critical section"; }
  int GetHelpTopicID() override { return 1565; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Mutex.html"; }
  std::string GetFormattedDescription() override;
  bool Execute() override;
  void GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) override;
  bool StopSignalled() override;

  // ILWTimeoutAction: the host's view is in milliseconds, the setting in minutes.
  bool GetEnableTimeout() override { return EnableTimeout; }
  void SetEnableTimeout(bool value) override { EnableTimeout = value; }
  int GetTimeoutLength() override;
  void SetTimeoutLength(int milliseconds) override;
  bool GetCanTimeout() override { return true; }

  // Gives up what is held; nothing when nothing is. Any thread, any number of times.
  void Release();
  void Reset() { Release(); }
  bool Holding() const;

  TLWMutexMode Mode = mmFileLock;
  std::string FileName, MutexName;
  bool CreateNewFile = true;
  bool DeleteOnUnlock = false;
  bool CreateNewMutex = true;
  int64_t TimeoutLength = 0;  // minutes
  bool EnableTimeout = false;

 private:
  void Acquire();
  void AcquireFile(const std::string& path);
  void AcquireMutex();
  std::unique_ptr<NamedMutex> GetMutexObject();
  bool GetTimedOut() const;
  int64_t TimeoutMs() const { return TimeoutLength * 60000; }
  void StartNotify();
  void StopNotify();

  mutable std::mutex lock_;
  std::unique_ptr<TLockFile> file_;
  std::unique_ptr<NamedMutex> mutex_;
  std::chrono::steady_clock::time_point start_;
  IProjectRunnerMessageService* notifierService_ = nullptr;
  int notifierId_ = 0;
};

}  // namespace lw
