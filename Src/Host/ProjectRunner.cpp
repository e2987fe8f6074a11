/*
 * Runs a project's action tree on the calling thread. Run hands the host to the top-level actions,
 * defines the project's variables and passes each action to RunAction, which calls itself through
 * RunChildren for nested ones. Iterators drive their children through a callback; other actions go
 * through ExecuteGuarded, which turns exceptions into logged failures. A false result travels up
 * through the callers and ends the run, and a stop request on the host is checked between actions.
 */
#include "Host/ProjectRunner.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace lw {
namespace {

// Actions with the same lock id never run at the same time in this process.
std::mutex& LockFor(const std::string& id) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<std::mutex>> locks;
  std::lock_guard<std::mutex> lock(guard);
  // Entries are never erased and each mutex has its own allocation, so the returned reference
  // stays valid after the guard is released.
  auto& m = locks[id];
  if (!m) m = std::make_unique<std::mutex>();
  return *m;
}

// Ends an action that runs past its own time-out: sets its stop event and
// asks it to terminate, as a stop request would.
class TimeoutWatch {
 public:
  TimeoutWatch(TLWAction& action, int milliseconds) {
    // Zero or less means no limit: no thread starts, and the destructor finds nothing to join.
    if (milliseconds <= 0) return;
    thread_ = std::thread([this, &action, milliseconds] {
      std::unique_lock<std::mutex> lock(mutex_);
      // False comes back only when the time has passed with done_ still unset, so a spurious
      // wake-up does not end the action.
      if (!cv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return done_; })) {
        action.SendMessage("Action timed out after " + std::to_string(milliseconds) + " ms", stError);
        action.TerminateAction();
      }
    });
  }
  ~TimeoutWatch() {
    if (!thread_.joinable()) return;
    {
      // Setting done_ under the mutex keeps the notification from falling between the thread's
      // check and its wait, which would delay the join until the time-out.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

bool TProjectRunner::Run() {
  host_.SetProject(&project_);
  for (const auto& v : project_.variables) host_.Variables().Define(v.name, v.type, v.value);
  for (auto& a : project_.actions) a->SetHost(&host_);
  bool ok = true;
  for (auto& action : project_.actions) {
    if (!RunAction(*action)) {
      ok = false;
      break;
    }
    if (host_.StopRequest().IsSet()) {
      host_.Log().Message("", "Build stopped", stError, TLogEntry::Channel::Build);
      ok = false;
      break;
    }
  }
  // Reached after a failure or a stop too.
  host_.OptionsService().SaveModified();
  return ok;
}

bool TProjectRunner::ExecuteGuarded(TLWAction& action) {
  action.SetHost(&host_);
  action.BeginRun();
  bool ok = false;
  try {
    // Declared inside the try block, so the watch thread is joined before EndRun on success and on
    // an exception alike.
    std::unique_ptr<TimeoutWatch> watch;
    if (auto* t = dynamic_cast<ILWTimeoutAction*>(&action); t && t->GetCanTimeout() && t->GetEnableTimeout())
      watch = std::make_unique<TimeoutWatch>(action, t->GetTimeoutLength());
    ok = action.Execute();
  } catch (const std::exception& e) {
    action.SendMessage(e.what(), stError);
    ok = false;
  } catch (...) {
    action.SendMessage("Unknown error in " + action.GetActionName(), stError);
    ok = false;
  }
  action.EndRun();
  return ok;
}

bool TProjectRunner::RunChildren(TLWAction& action) {
  for (const auto& child : action.Children()) {
    if (!RunAction(*child)) return false;
    if (host_.StopRequest().IsSet()) return false;
  }
  return true;
}

bool TProjectRunner::RunAction(TLWAction& action) {
  // A disabled action counts as a success and its children are skipped with it.
  if (!action.GetEnabled()) return true;
  if (host_.StopRequest().IsSet()) return false;
  action.SetHost(&host_);
  for (const auto& child : action.Children()) child->SetHost(&host_);

  std::string lockId = action.GetObjectLockID();
  // Held until this method returns, so the lock also covers the children.
  std::unique_lock<std::mutex> lock;
  if (!lockId.empty()) lock = std::unique_lock<std::mutex>(LockFor(lockId));

  host_.Log().StartGroup(action.GetActionName(), action.GetFormattedDescription(), stInfo);
  bool ok;
  if (auto* iterator = dynamic_cast<TLWBaseIterator*>(&action)) {
    iterator->BeginRun();
    try {
      ok = iterator->RunLoop([&] { return RunChildren(action); });
    } catch (const std::exception& e) {
      action.SendMessage(e.what(), stError);
      ok = false;
    }
    iterator->EndRun();
  } else {
    ok = ExecuteGuarded(action);
    if (ok) {
      // The default choice, which the action may change through the reference.
      TLWNextAction next = action.Children().empty() ? naNextAction : naChildren;
      try {
        action.GetNextActionSource(nsAfterExecute, next);
      } catch (const std::exception& e) {
        action.SendMessage(e.what(), stError);
        ok = false;
      }
      if (ok && next == naChildren) {
        ok = RunChildren(action);
        // The run now leaves the action's block.
        TLWNextAction after = naSkipChildren;
        try {
          // Asked even when a child failed; the answer in after is not used.
          action.GetNextActionSource(nsAfterChildren, after);
        } catch (const std::exception& e) {
          action.SendMessage(e.what(), stError);
          ok = false;
        }
      }
    }
  }
  host_.Log().EndGroup(action.GetActionName(), ok ? stSuccess : stError);
  return ok;
}

}  // namespace lw
