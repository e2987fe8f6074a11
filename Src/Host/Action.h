// Actions: the steps of a build project. Every action type is a class
// derived from TLWAction whose published properties are its settings; the
// host creates it, sets the properties, and calls Execute.
#pragma once

#include "Host/Log.h"
#include "Host/ProjectObjects.h"
#include "Host/Reflection.h"
#include "Host/Variables.h"
#include "Platform/Event.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

class TLWAction;
class TLWOptionsObject;
class IOptionsService;
class TBuildLog;

// A failure an action raises; the host logs the message as an error line and
// fails the action.
class EFailAction : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The clock and the waits of the build; tests put in one that never waits.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::chrono::system_clock::time_point Now() = 0;
  // Waits; false when stop was set before the time was up.
  virtual bool Sleep(std::chrono::milliseconds duration, const TEvent* stop) = 0;
};

class TSystemClock : public IClock {
 public:
  std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
  bool Sleep(std::chrono::milliseconds duration, const TEvent* stop) override;
};

// Parameters of one script event: named, typed, in or in/out.
enum class TScriptParamType { None, Integer, String, Boolean, StringList, Object };

struct TScriptParam {
  std::string name;
  TScriptParamType type = TScriptParamType::String;
  bool inOut = false;
  TValue value;
  TSerializableObject* object = nullptr;  // for wrapped objects
};

class TScriptParams {
 public:
  void Add(const std::string& name, TScriptParamType type, bool inOut = false);
  void Set(const std::string& name, TValue value);  // throws std::out_of_range
  void SetObject(const std::string& name, TSerializableObject* object);
  TValue Get(const std::string& name) const;    // throws std::out_of_range
  TScriptParam* Find(const std::string& name);  // without regard to case
  std::vector<TScriptParam>& All() { return params_; }

 private:
  std::vector<TScriptParam> params_;
};

// Runs script events; supplied by the scripting service.
class IScriptRunner {
 public:
  virtual ~IScriptRunner() = default;
  // Runs script for action's event with params (changed in place). False,
  // with the engine's message and line in error, when the script failed.
  virtual bool Run(TLWAction& action, const std::string& event, const std::string& script, TScriptParams& params,
                   std::string& error) = 0;
  // Forgets compiled scripts of an action (called when its run ends).
  virtual void Forget(TLWAction& /*action*/) {}
};

// Messages the project runner posts to the actions of a project (0x502:
// release what you hold).
class IProjectRunnerMessageService {
 public:
  using Notifier = std::function<void(const std::string& project, uint32_t message)>;
  virtual ~IProjectRunnerMessageService() = default;
  virtual int AddNotifier(Notifier notifier) = 0;
  virtual void RemoveNotifier(int id) = 0;
  virtual void PostMessage(const std::string& project, uint32_t message) = 0;
};

// What the host gives a running (or design-time) action.
class IActionHost {
 public:
  virtual ~IActionHost() = default;
  virtual TBuildLog& Log() = 0;
  virtual TVariableStore& Variables() = 0;
  virtual IProjectObjectService& ProjectObjects() = 0;
  virtual IOptionsService& Options() = 0;
  virtual IScriptRunner* ScriptRunner() = 0;
  virtual IClock& Clock() = 0;
  // Set when the user asks the build to stop.
  virtual const TEvent& StopRequest() = 0;
  virtual IProjectRunnerMessageService& RunnerMessages() = 0;
  // Events set together with the stop request (the running actions' own).
  virtual void AddStopListener(TEvent* event) = 0;
  virtual void RemoveStopListener(TEvent* event) = 0;
  virtual bool IsDesignTime() const = 0;
  // The project file being run (empty for a project that is not saved).
  virtual std::string ProjectFileName() const = 0;
};

// The host of the thread: set by the runner (and by tests); actions created
// outside a run use it.
IActionHost* CurrentHost();
void SetCurrentHost(IActionHost* host);

// The options object the current host has registered under category and
// name, looked up afresh; nullptr when none is registered.
TLWOptionsObject* CurrentHostOptions(const std::string& category, const std::string& name);

// The sink Validate fills: one entry per problem.
class ILWActionValidationError {
 public:
  virtual ~ILWActionValidationError() = default;
  virtual void AddError(const std::string& name, const std::string& message,
                        const TLWOptionsObject* related = nullptr) = 0;
};

struct TValidationEntry {
  std::string name;
  std::string message;
  const TLWOptionsObject* related = nullptr;
};

class TValidationErrors : public ILWActionValidationError {
 public:
  void AddError(const std::string& name, const std::string& message, const TLWOptionsObject* related) override {
    entries.push_back({name, message, related});
  }
  std::vector<TValidationEntry> entries;
};

// Text expansion offered to pages and editors; may raise.
class IStringExpand {
 public:
  virtual ~IStringExpand() = default;
  virtual std::string ExpandString(const std::string& text, bool flag) = 0;
};

// How the host holds an action; pages cast it back to the concrete class.
class ILWAction {
 public:
  virtual ~ILWAction() = default;
  virtual std::string GetActionName() = 0;
};

// Where the run goes after an action: into its children, or past them.
enum TLWNextAction : int {
  naChildren = 0,      // run the children (if any), then go on
  naNextAction = 1,    // go on with the next sibling
  naRepeat = 2,        // run the action again
  naSkipChildren = 3,  // leave the block: go on without the children
  naSkipBlock = 4,     // leave the block: the children are not run
};
enum TLWNextActionSourceState : int { nsAfterExecute = 0, nsAfterChildren = 1 };

class TLWAction : public TSerializableObject, public ILWAction, public IStringExpand {
 public:
  TLWAction();
  ~TLWAction() override;

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // ---- what packages override ----
  // One step of the build; true is success. Exceptions that escape are
  // caught by the runner and become an error line and a failure.
  virtual bool Execute() { return true; }
  virtual bool Validate(ILWActionValidationError& errors);
  std::string GetActionName() override { return GetClassInfo().ClassName(); }
  virtual std::string GetFormattedDescription() { return GetActionName(); }
  // Lines "Property=Caption" (captions in the inspector, grouped under
  // "[Section]" headings) and "Property=Help text".
  virtual void GetPropertyAlias(TStringVector& lines) { (void)lines; }
  virtual void GetPropertyHelp(TStringVector& lines) { (void)lines; }
  virtual void GetHiddenProperties(TStringVector& names) { (void)names; }
  virtual void GetReadOnlyProperties(TStringVector& names) { (void)names; }
  virtual int GetHelpTopicID() { return 0; }
  virtual std::string GetQuickHelpFilename() { return ""; }
  virtual std::string GetActionKeywords() { return ""; }
  virtual void InitialiseScriptParams(const std::string& event, TScriptParams& params) {
    (void)event;
    (void)params;
  }
  // Actions returning the same id never run at the same time.
  virtual std::string GetObjectLockID() { return ""; }
  virtual void TerminateAction();
  virtual bool StopSignalled();
  virtual void GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) {
    (void)state;
    (void)next;
  }
  virtual bool GetCanTimeout() { return false; }
  // The action's own answers to "$(NAME)" before the variables are asked.
  virtual bool ExpandActionMacro(const std::string& name, std::string& value) {
    (void)name;
    (void)value;
    return false;
  }
  // Called when the host resets the build status of the project.
  virtual void ResetBuildStatus() {}

  // ---- host services for the action ----
  IActionHost& Host() const;
  void SetHost(IActionHost* host) { host_ = host; }

  void SendMessage(const std::string& text, TStatusTag tag = stInfo);
  // A line of the build log itself (the CI server reads these).
  void SendLogMessage(const std::string& text, TStatusTag tag = stInfo);
  void StartMessageGroup(const std::string& title, int kind = 0, TStatusTag tag = stInfo);
  void EndMessageGroup(TStatusTag tag = stInfo);
  void SendProgress(const std::string& text, int percent);
  void SendMetricInt(const std::string& category, const std::string& name, int64_t value, bool flag = false);
  void SendMetricString(const std::string& category, const std::string& name, const std::string& value,
                        bool flag = false);

  // Expands text; on failure reports it under caption and returns false.
  // A required setting that expands to nothing is a failure too. The
  // failure of a secret (a setting stored encrypted, found by caption or by
  // its value) is reported by the caption alone, without the reason, which
  // would quote part of the value.
  bool TryExpandExpression(const std::string& caption, const std::string& text, std::string& expanded, bool required);
  // Expands text; with raiseOnError a failure throws EFailAction (naming
  // only the setting when text is a secret's value), without it the text
  // comes back as it stood.
  std::string ExpandExpression(const std::string& text, bool raiseOnError, const TExpandOptions& options = {});
  std::string ExpandString(const std::string& text, bool flag) override { return ExpandExpression(text, flag); }

  bool SetVariable(const std::string& name, const std::string& value);
  std::string GetVariableAsString(const std::string& name);
  TValue GetVariableValue(const std::string& name);
  TVariableType GetVariableType(const std::string& name);
  bool IsVariableDefined(const std::string& name);

  IProjectObjectService& GetProjectObjectService() { return Host().ProjectObjects(); }

  // Waits; a stop request ends the wait early (returns false then).
  bool Sleep(int milliseconds);
  bool GetStopSignalled();
  // The action's stop event: set by a stop request, a time-out or
  // TerminateAction; hand it to a process as its abort event.
  TEvent& StopEvent() { return stopEvent_; }
  void SetCanTerminate(bool value) { canTerminate_ = value; }
  bool GetCanTerminate() const { return canTerminate_; }

  // Script events: declared in the constructor, their text from the project.
  void AddScript(const std::string& event);
  const std::vector<std::string>& ScriptEvents() const { return scriptEvents_; }
  // The script text of an event, or nullptr when it has none (or only blanks).
  const std::string* GetScriptByName(const std::string& event) const;
  void SetScript(const std::string& event, const std::string& text);
  // The parameters of an event, set up by InitialiseScriptParams on first use.
  TScriptParams& ScriptParams(const std::string& event);
  // Runs the event's script with its parameters; false when it failed (the
  // failure is logged). result is the script's "Result" when it set one.
  bool ExecuteScript(const std::string& event, bool& result);

  // ---- the action tree ----
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  const std::vector<std::shared_ptr<TLWAction>>& Children() const { return children_; }
  void AddChildAction(std::shared_ptr<TLWAction> child);
  TLWAction* Parent() const { return parent_; }

  // Called by the runner around Execute.
  void BeginRun();
  void EndRun();

 private:
  IActionHost* host_ = nullptr;
  bool enabled_ = true;
  bool canTerminate_ = false;
  TEvent stopEvent_;
  std::vector<std::string> scriptEvents_;
  std::vector<std::pair<std::string, std::string>> scripts_;
  std::vector<std::pair<std::string, std::unique_ptr<TScriptParams>>> scriptParams_;
  std::vector<std::shared_ptr<TLWAction>> children_;
  TLWAction* parent_ = nullptr;
};

// Raised by an iterator's preparation; the base reports the message and
// fails the loop.
class EIteratorException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of loop actions: the runner calls BeforeFirstIteration, then per
// iteration GetCurrentValue (stored in the loop variable LWVariable), the
// children and AfterEachIteration, and at the end AfterLastIteration.
// BeforeFirstIteration answers false when preparation failed after its own
// report (a failed expansion); the loop then fails without iterating.
class TLWBaseIterator : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  virtual bool BeforeFirstIteration() { return true; }
  virtual std::string GetCurrentValue() { return ""; }
  virtual void AfterEachIteration() {}
  virtual void AfterLastIteration() {}

  int GetCurrentIteration() const { return currentIteration_; }  // 1-based
  int GetIterationCount() const { return iterationCount_; }
  void SetIterationCount(int count) { iterationCount_ = count; }
  void ExitLoop() { exitLoop_ = true; }
  bool LoopExited() const { return exitLoop_; }
  void Reset();

  const std::string& GetLWVariable() const { return lwVariable_; }
  void SetLWVariable(const std::string& name) { lwVariable_ = name; }
  // Off by default; an iterator that sets its own variables turns it on so
  // the loop variable is left alone.
  void SetSkipLoopVariable(bool value) { skipLoopVariable_ = value; }
  bool GetSkipLoopVariable() const { return skipLoopVariable_; }

  // The runner's loop: returns false when preparation or a child failed.
  using ChildRunner = std::function<bool()>;
  bool RunLoop(const ChildRunner& runChildren);

 protected:
  void SetCurrentIteration(int i) { currentIteration_ = i; }

 private:
  std::string lwVariable_;
  int currentIteration_ = 0;
  int iterationCount_ = 0;
  bool exitLoop_ = false;
  bool skipLoopVariable_ = false;
};

// Base of actions that work on a named project file set.
class TFileSetBaseAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  virtual bool DoFileSetOperation(ILWFileSet& fileSet) = 0;

  std::string FileSetName;
};

// Base of actions that work on a named project property set.
class TPropertySetBaseAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  virtual bool DoPropertySetOperation(ILWPropertySet& propertySet) = 0;

  std::string PropertySetName;
};

// Answered by actions with a time-out of their own.
class ILWTimeoutAction {
 public:
  virtual ~ILWTimeoutAction() = default;
  virtual bool GetEnableTimeout() = 0;
  virtual void SetEnableTimeout(bool value) = 0;
  virtual int GetTimeoutLength() = 0;  // milliseconds
  virtual void SetTimeoutLength(int value) = 0;
  virtual bool GetCanTimeout() = 0;
};

// Answered by actions that store variable names: renames holds
// "old=new" lines, compared without regard to case.
class IActionRenameVariableReferences {
 public:
  virtual ~IActionRenameVariableReferences() = default;
  virtual void RenameVariableReferences(const TStringVector& renames) = 0;
};

}  // namespace lw
