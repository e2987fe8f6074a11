// The host: the services a running build (or the designer) gives its
// actions, and the settings folder they live in.
#pragma once

#include "Host/Action.h"
#include "Host/Log.h"
#include "Host/Options.h"
#include "Host/Project.h"

#include <map>
#include <memory>
#include <string>

namespace lw {

// The host's settings folder: Options.ini, the key file, the registry files.
// lwrun --home, else $LOOMWRIGHT_HOME, else ~/.config/loomwright.
std::string DefaultSettingsFolder();
void SetSettingsFolder(const std::string& folder);
const std::string& SettingsFolder();
std::string OptionsFileName();  // <settings folder>/Options.ini

// The options objects registered by packages, loaded from and saved to
// Options.ini (one section per option key).
class TOptionsService : public IOptionsService {
 public:
  TLWOptionsObject* FindOptions(const std::string& category, const std::string& name) override;
  std::vector<TLWOptionsObject*> AllOptions() override;
  void SaveModified() override;
  // Loads every registered options object from the store.
  void LoadAll();
  void Save(TLWOptionsObject& options);
  void Load(TLWOptionsObject& options);
};

class TRunnerMessageService : public IProjectRunnerMessageService {
 public:
  int AddNotifier(Notifier notifier) override;
  void RemoveNotifier(int id) override;
  void PostMessage(const std::string& project, uint32_t message) override;

 private:
  std::mutex mutex_;
  int nextId_ = 1;
  std::map<int, Notifier> notifiers_;
};

class THost : public IActionHost {
 public:
  enum class Mode { Run, DesignTime };
  explicit THost(Mode mode = Mode::Run);
  ~THost() override;

  TBuildLog& Log() override { return log_; }
  TVariableStore& Variables() override { return variables_; }
  IProjectObjectService& ProjectObjects() override { return objects_; }
  IOptionsService& Options() override { return options_; }
  IScriptRunner* ScriptRunner() override { return scripts_; }
  IClock& Clock() override { return *clock_; }
  const TEvent& StopRequest() override { return stop_; }
  IProjectRunnerMessageService& RunnerMessages() override { return messages_; }
  bool IsDesignTime() const override { return mode_ == Mode::DesignTime; }
  std::string ProjectFileName() const override { return project_ ? project_->fileName : ""; }

  void SetLogSink(ILogSink* sink) { log_.SetSink(sink); }
  // The memory log used when no sink is set.
  TMemoryLog& MemoryLog() { return memoryLog_; }
  void SetProject(TProject* project);
  void SetScriptRunner(IScriptRunner* runner) { scripts_ = runner; }
  void SetClock(IClock* clock) { clock_ = clock ? clock : &systemClock_; }
  void AddStopListener(TEvent* event) override;
  void RemoveStopListener(TEvent* event) override;
  void RequestStop();
  void ClearStop() { stop_.Reset(); }
  TProjectObjectService& ProjectObjectService() { return objects_; }
  TOptionsService& OptionsService() { return options_; }

 private:
  Mode mode_;
  TMemoryLog memoryLog_;
  TBuildLog log_;
  TVariableStore variables_;
  TProjectObjectService objects_;
  TOptionsService options_;
  IScriptRunner* scripts_ = nullptr;
  TSystemClock systemClock_;
  IClock* clock_;
  TEvent stop_;
  TRunnerMessageService messages_;
  TProject* project_ = nullptr;
  std::mutex listenersMutex_;
  std::vector<TEvent*> stopListeners_;
};

}  // namespace lw
