/*
 * Keeps the process-wide settings folder and implements the host object through which actions
 * reach their services. A stop request sets the host's own event and then the registered
 * listeners, while runner messages go to a copied list of notifiers. Each of these two lists has
 * its own mutex.
 */
#include "Host/Host.h"

#include "Host/Registration.h"

#include <algorithm>
#include <cstdlib>

namespace lw {

namespace {
// The default is worked out on first use, so later changes to the environment have no effect; only
// SetSettingsFolder replaces it.
std::string& SettingsFolderStorage() {
  static std::string folder = DefaultSettingsFolder();
  return folder;
}
}  // namespace

std::string DefaultSettingsFolder() {
  // A variable that is set but empty counts as unset. With neither variable usable the result is
  // /tmp/.config/loomwright.
  if (const char* home = std::getenv("LOOMWRIGHT_HOME"); home && *home) return home;
  const char* user = std::getenv("HOME");
  return std::string(user && *user ? user : "/tmp") + "/.config/loomwright";
}

void SetSettingsFolder(const std::string& folder) { SettingsFolderStorage() = folder; }
const std::string& SettingsFolder() { return SettingsFolderStorage(); }
std::string OptionsFileName() { return SettingsFolder() + "/Options.ini"; }

// ----------------------------------------------------------- runner messages

int TRunnerMessageService::AddNotifier(Notifier notifier) {
  std::lock_guard<std::mutex> lock(mutex_);
  int id = nextId_++;
  notifiers_[id] = std::move(notifier);
  return id;
}

void TRunnerMessageService::RemoveNotifier(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  notifiers_.erase(id);
}

void TRunnerMessageService::PostMessage(const std::string& project, uint32_t message) {
  // Notifiers are copied and called without the lock, so one may add or remove notifiers without
  // deadlock. One removed meanwhile can still get this message.
  std::vector<Notifier> targets;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, n] : notifiers_) targets.push_back(n);
  }
  for (auto& n : targets) n(project, message);
}

// ---------------------------------------------------------------------- host

THost::THost(Mode mode) : mode_(mode), log_(&memoryLog_), clock_(&systemClock_) {
  for (const auto& v : TRegistrations::Instance().systemVariables)
    variables_.DefineSystem(v.name, v.value, v.description);
}

THost::~THost() {
  // Only the current host clears the pointer, so destroying another host leaves it alone.
  if (CurrentHost() == this) SetCurrentHost(nullptr);
}

void THost::AddStopListener(TEvent* event) {
  std::lock_guard<std::mutex> lock(listenersMutex_);
  stopListeners_.push_back(event);
  // A listener added after the stop is signalled at once; sharing the lock with RequestStop leaves
  // no gap between the two.
  if (stop_.IsSet()) event->Set();
}

void THost::RemoveStopListener(TEvent* event) {
  std::lock_guard<std::mutex> lock(listenersMutex_);
  std::erase(stopListeners_, event);
}

void THost::RequestStop() {
  std::lock_guard<std::mutex> lock(listenersMutex_);
  stop_.Set();
  for (auto* e : stopListeners_) e->Set();
}

void THost::SetProject(TProject* project) {
  project_ = project;
  objects_.SetProject(project);
}

}  // namespace lw
