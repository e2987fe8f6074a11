/*
 * Gives build actions their services during a run: log output, text expansion, variables,
 * interruptible waits, script events and the loop of iterators. These go through Host(), which
 * answers the action's own host or else the process-wide current one. BeginRun and EndRun must
 * bracket a run, because they connect the action's stop event to the host and disconnect it again.
 * File set and property set actions share one path that acquires the named object, operates on it
 * and releases it.
 */
#include "Host/Action.h"

#include "Host/Host.h"
#include "Platform/StrUtils.h"

#include <optional>
#include <thread>

namespace lw {

bool TSystemClock::Sleep(std::chrono::milliseconds duration, const TEvent* stop) {
  // WaitFor answers whether the event was set, so its result is negated: true here means the full
  // time passed.
  if (stop) return !stop->WaitFor(duration);
  std::this_thread::sleep_for(duration);
  return true;
}

void TScriptParams::Add(const std::string& name, TScriptParamType type, bool inOut) {
  // A name declared again, in whatever case, takes the new type and direction but keeps its value
  // and object.
  if (TScriptParam* p = Find(name)) {
    p->type = type;
    p->inOut = inOut;
    return;
  }
  TScriptParam p;
  p.name = name;
  p.type = type;
  p.inOut = inOut;
  // The starting value has the declared type, so code that asks for that type finds it before a
  // script has set anything. None and Object start as an empty string like String.
  switch (type) {
    case TScriptParamType::Integer: p.value = int64_t{0}; break;
    case TScriptParamType::Boolean: p.value = false; break;
    case TScriptParamType::StringList: p.value = TStringVector{}; break;
    default: p.value = std::string(); break;
  }
  params_.push_back(std::move(p));
}

// The pointer leads into params_, so an Add of a new name may invalidate it.
TScriptParam* TScriptParams::Find(const std::string& name) {
  for (auto& p : params_)
    if (SameText(p.name, name)) return &p;
  return nullptr;
}

void TScriptParams::Set(const std::string& name, TValue value) {
  TScriptParam* p = Find(name);
  if (!p) throw std::out_of_range("Script parameter " + name + " is not declared");
  p->value = std::move(value);
}

// Stores the bare pointer; the object stays the caller's and must live as long as the parameter is
// used.
void TScriptParams::SetObject(const std::string& name, TSerializableObject* object) {
  TScriptParam* p = Find(name);
  if (!p) throw std::out_of_range("Script parameter " + name + " is not declared");
  p->object = object;
}

TValue TScriptParams::Get(const std::string& name) const {
  for (const auto& p : params_)
    if (SameText(p.name, name)) return p.value;
  throw std::out_of_range("Script parameter " + name + " is not declared");
}

namespace {
// One pointer shared by all threads. The atomic covers the exchange of the pointer, not the
// lifetime of the host behind it.
std::atomic<IActionHost*> g_current_host{nullptr};
}

IActionHost* CurrentHost() {
  IActionHost* host = g_current_host.load();
  if (host) return host;
  // Actions made outside a run (design time, tests) get a host of their own
  // that keeps the log in memory.
  static THost design_host(THost::Mode::DesignTime);
  return &design_host;
}

// Takes no ownership; nullptr brings back the design-time host of CurrentHost.
void SetCurrentHost(IActionHost* host) { g_current_host.store(host); }

TLWOptionsObject* CurrentHostOptions(const std::string& category, const std::string& name) {
  IActionHost* host = CurrentHost();
  if (!host) return nullptr;
  return host->Options().FindOptions(category, name);
}

// ---------------------------------------------------------------- TLWAction

const TClassInfo& TLWAction::ClassInfo() {
  static const TClassInfo info("TLWAction", "", nullptr, nullptr);
  return info;
}

TLWAction::TLWAction() = default;
TLWAction::~TLWAction() = default;

// Resolved on each call, so an action without a host of its own follows every SetCurrentHost.
IActionHost& TLWAction::Host() const { return host_ ? *host_ : *CurrentHost(); }

bool TLWAction::Validate(ILWActionValidationError&) { return true; }

// Only sets the event: Execute ends when the action itself, or something waiting on StopEvent,
// notices it.
void TLWAction::TerminateAction() { stopEvent_.Set(); }

bool TLWAction::StopSignalled() { return stopEvent_.IsSet() || Host().StopRequest().IsSet(); }

void TLWAction::SendMessage(const std::string& text, TStatusTag tag) {
  Host().Log().Message(GetActionName(), text, tag);
}

void TLWAction::SendLogMessage(const std::string& text, TStatusTag tag) {
  Host().Log().Message(GetActionName(), text, tag, TLogEntry::Channel::Build);
}

void TLWAction::StartMessageGroup(const std::string& title, int, TStatusTag tag) {
  Host().Log().StartGroup(GetActionName(), title, tag);
}

void TLWAction::EndMessageGroup(TStatusTag tag) { Host().Log().EndGroup(GetActionName(), tag); }

void TLWAction::SendProgress(const std::string& text, int percent) {
  Host().Log().Progress(GetActionName(), text, percent);
}

void TLWAction::SendMetricInt(const std::string& category, const std::string& name, int64_t value, bool) {
  Host().Log().Metric(GetActionName(), category, name, std::to_string(value), true);
}

void TLWAction::SendMetricString(const std::string& category, const std::string& name, const std::string& value, bool) {
  Host().Log().Metric(GetActionName(), category, name, value, false);
}

namespace {

// The name of the action's secret setting (a published property stored
// encrypted) that is named caption or holds text, or nothing. A failed
// expansion of a secret is reported by name alone: the expander's reason
// quotes the text or the names of its variables, which are part of the
// secret.
std::optional<std::string> SecretSettingName(const TLWAction& action, const std::string& caption,
                                             const std::string& text) {
  for (const TPropInfo* p : action.GetClassInfo().Properties()) {
    if (!p->encrypted) continue;
    // A caption match needs no value, so it is tried before the getter is called.
    if (!caption.empty() && SameText(p->name, caption)) return p->name;
    // An empty text would equal every unset secret, so values are not compared then; later
    // properties can still match by caption.
    if (p->kind != TPropKind::String || p->IsWriteOnly() || text.empty()) continue;
    try {
      if (p->ToText(p->get(action)) == text) return p->name;
    } catch (const std::exception&) {
      // A getter that cannot answer holds no text to compare.
    }
  }
  return std::nullopt;
}

}  // namespace

// Raises or returns the text unchanged on failure, as raiseOnError says; a partly expanded result
// is never handed out.
std::string TLWAction::ExpandExpression(const std::string& text, bool raiseOnError, const TExpandOptions& options) {
  TVariableStore& vars = Host().Variables();
  TExpander expander(
      [&vars](const std::string& name) -> std::optional<std::string> {
        auto v = vars.Find(name);
        if (!v) return std::nullopt;
        return v->value;
      },
      [this](const std::string& name, std::string& value) { return ExpandActionMacro(name, value); });
  std::string out, error;
  if (!expander.Expand(text, options, out, error)) {
    if (!raiseOnError) return text;
    // No caption is known here, so a secret is recognised by its unexpanded value alone.
    if (auto secret = SecretSettingName(*this, "", text)) throw EFailAction("Error expanding " + *secret);
    throw EFailAction(error);
  }
  return out;
}

// Works by letting ExpandExpression throw and turning the exception into a log line. After a
// failed expansion expanded keeps its old content; after the "is empty" failure it already holds
// the blank text.
bool TLWAction::TryExpandExpression(const std::string& caption, const std::string& text, std::string& expanded,
                                    bool required) {
  try {
    expanded = ExpandExpression(text, true);
  } catch (const std::exception& e) {
    if (SecretSettingName(*this, caption, text)) SendMessage("Error expanding " + caption, stError);
    else SendMessage("Error expanding " + caption + " : " + e.what(), stError);
    return false;
  }
  if (required && Trim(expanded).empty()) {
    SendMessage(caption + " is empty", stError);
    return false;
  }
  return true;
}

// Failure is logged and answered as false, unlike the getters below, which throw EFailAction for
// an undefined name.
bool TLWAction::SetVariable(const std::string& name, const std::string& value) {
  std::string error;
  if (!Host().Variables().Set(name, value, &error)) {
    SendMessage("Error setting variable " + name + " : " + error, stError);
    return false;
  }
  return true;
}

std::string TLWAction::GetVariableAsString(const std::string& name) {
  auto v = Host().Variables().Find(name);
  if (!v) throw EFailAction("Variable " + name + " is not defined");
  return v->value;
}

TValue TLWAction::GetVariableValue(const std::string& name) {
  auto v = Host().Variables().Find(name);
  if (!v) throw EFailAction("Variable " + name + " is not defined");
  // The store keeps values as text, so they are converted by declared type: an Integer "abc" gives
  // 0, a Boolean "true" gives true in any case, and a Boolean "1" gives false.
  switch (v->type) {
    case TVariableType::Integer: return StrToInt64Def(v->value, 0);
    case TVariableType::Boolean: return SameText(v->value, "True");
    case TVariableType::Float: {
      double d = 0;
      TryStrToFloat(v->value, d);
      return d;
    }
    default: return v->value;
  }
}

TVariableType TLWAction::GetVariableType(const std::string& name) {
  auto v = Host().Variables().Find(name);
  if (!v) throw EFailAction("Variable " + name + " is not defined");
  return v->type;
}

bool TLWAction::IsVariableDefined(const std::string& name) { return Host().Variables().IsDefined(name); }

bool TLWAction::Sleep(int milliseconds) {
  // Nothing to wait for, but a pending stop is still reported.
  if (milliseconds <= 0) return !GetStopSignalled();
  // Wait in slices so a stop request, which sets the host's event, and the
  // action's own stop event both end the wait.
  IClock& clock = Host().Clock();
  auto left = std::chrono::milliseconds(milliseconds);
  const auto slice = std::chrono::milliseconds(50);
  while (left.count() > 0) {
    if (GetStopSignalled()) return false;
    // 120 ms is waited as 50, 50 and 20. The host's request interrupts a slice, while the action's
    // own event is noticed between slices, so after at most about 50 ms.
    auto step = std::min(left, slice);
    if (!clock.Sleep(step, &Host().StopRequest())) return false;
    left -= step;
  }
  return !GetStopSignalled();
}

bool TLWAction::GetStopSignalled() { return StopSignalled(); }

// Declaring an event twice has no effect; the first spelling stays.
void TLWAction::AddScript(const std::string& event) {
  for (const auto& e : scriptEvents_)
    if (SameText(e, event)) return;
  scriptEvents_.push_back(event);
}

// The pointer leads into scripts_, so do not keep it across a SetScript call.
const std::string* TLWAction::GetScriptByName(const std::string& event) const {
  for (const auto& [name, text] : scripts_)
    if (SameText(name, event)) return Trim(text).empty() ? nullptr : &text;
  return nullptr;
}

void TLWAction::SetScript(const std::string& event, const std::string& text) {
  for (auto& [name, existing] : scripts_)
    if (SameText(name, event)) {
      existing = text;
      return;
    }
  scripts_.emplace_back(event, text);
}

// Later calls return the same object, including values left by an earlier run of the event. The
// unique_ptr keeps the returned reference valid when scriptParams_ grows.
TScriptParams& TLWAction::ScriptParams(const std::string& event) {
  for (auto& [name, params] : scriptParams_)
    if (SameText(name, event)) return *params;
  auto params = std::make_unique<TScriptParams>();
  InitialiseScriptParams(event, *params);
  scriptParams_.emplace_back(event, std::move(params));
  return *scriptParams_.back().second;
}

// An event without a script succeeds and leaves result alone, so the caller must preset result to
// its default.
bool TLWAction::ExecuteScript(const std::string& event, bool& result) {
  const std::string* script = GetScriptByName(event);
  if (!script) return true;
  IScriptRunner* runner = Host().ScriptRunner();
  if (!runner) {
    SendMessage("Script event " + event + " cannot run: no script engine is available", stError);
    return false;
  }
  TScriptParams& params = ScriptParams(event);
  std::string error;
  if (!runner->Run(*this, event, *script, params, error)) {
    SendMessage("Error running script " + event + " : " + error, stError);
    return false;
  }
  // Only a value held as bool is taken; a "Result" holding the text "True" leaves result as it
  // was.
  if (TScriptParam* r = params.Find("Result")) {
    if (auto b = std::get_if<bool>(&r->value)) result = *b;
  }
  return true;
}

// child must not be null. The parent shares ownership of it, while parent_ is a plain back pointer
// that keeps nothing alive.
void TLWAction::AddChildAction(std::shared_ptr<TLWAction> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void TLWAction::BeginRun() {
  // Reset comes before registration; the other way round it could wipe out a stop that arrived in
  // between.
  stopEvent_.Reset();
  Host().AddStopListener(&stopEvent_);
}

// The host was given the address of stopEvent_, so every BeginRun needs this call before the
// action is destroyed.
void TLWAction::EndRun() {
  Host().RemoveStopListener(&stopEvent_);
  if (IScriptRunner* runner = Host().ScriptRunner()) runner->Forget(*this);
}

// ---------------------------------------------------------- TLWBaseIterator

const TClassInfo& TLWBaseIterator::ClassInfo() {
  // The parent is passed as a function, not an object, so no order of static initialisation is
  // needed between the classes.
  static const TClassInfo info = DefineClass<TLWBaseIterator>(
      "TLWBaseIterator", "", &TLWAction::ClassInfo(),
      [](TClassBuilder<TLWBaseIterator>& c) { c.Variable("LWVariable", &TLWBaseIterator::lwVariable_); });
  return info;
}

// Leaves iterationCount_ alone; RunLoop clears that itself.
void TLWBaseIterator::Reset() {
  currentIteration_ = 0;
  exitLoop_ = false;
}

bool TLWBaseIterator::RunLoop(const ChildRunner& runChildren) {
  Reset();
  // The count must be set from BeforeFirstIteration: an earlier one is discarded here, and a count
  // left at 0 gives a successful loop without iterations. If preparation fails, AfterLastIteration
  // is not called.
  iterationCount_ = 0;
  try {
    if (!BeforeFirstIteration()) return false;
  } catch (const EIteratorException& e) {
    SendMessage(e.what(), stError);
    return false;
  }
  bool ok = true;
  // Both conditions are read afresh on each pass. With a count of 3 and ExitLoop called by a child
  // in pass 2, that pass still finishes with AfterEachIteration, pass 3 is not run, and the loop
  // succeeds.
  for (int i = 1; i <= iterationCount_ && !exitLoop_; ++i) {
    if (GetStopSignalled()) {
      SendMessage("Iteration stopped", stWarning);
      ok = false;
      break;
    }
    currentIteration_ = i;
    std::string value = GetCurrentValue();
    if (!skipLoopVariable_ && !lwVariable_.empty() && !SetVariable(lwVariable_, value)) {
      ok = false;
      break;
    }
    // A failed child skips AfterEachIteration for this pass but still reaches AfterLastIteration.
    if (!runChildren()) {
      ok = false;
      break;
    }
    AfterEachIteration();
  }
  AfterLastIteration();
  return ok;
}

// --------------------------------------------------------- file/property sets

const TClassInfo& TFileSetBaseAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TFileSetBaseAction>(
      "TFileSetBaseAction", "", &TLWAction::ClassInfo(),
      [](TClassBuilder<TFileSetBaseAction>& c) { c.String("FileSetName", &TFileSetBaseAction::FileSetName); });
  return info;
}

namespace {

// Looks up the project object a base action names, hands it to the
// operation and gives it back afterwards, also when the operation raises.
template <class I, class Operation>
bool WithProjectObject(TLWAction& action, const std::string& name, const char* kind, const std::string& what,
                       Operation operation) {
  if (Trim(name).empty()) {
    action.SendMessage("Error - " + what + " name is blank", stError);
    return false;
  }
  IProjectObjectService& service = action.GetProjectObjectService();
  auto object = service.AcquireProjectObject(name, kind);
  // Declared after object, so it is destroyed first and still finds the pointer alive. It also
  // runs on the "Could not find" return.
  struct Release {
    IProjectObjectService& s;
    std::shared_ptr<ILWProjectObject>& o;
    ~Release() { s.ReleaseProjectObject(o); }
  } release{service, object};
  // A null object and one of another type both give null here, so they share one message.
  auto* typed = dynamic_cast<I*>(object.get());
  if (!typed) {
    action.SendMessage("Could not find " + what + ": " + name, stError);
    return false;
  }
  return operation(*typed);
}

}  // namespace

// The derived class supplies only DoFileSetOperation, whose answer becomes the action's result; it
// is not called for a blank or unknown name.
bool TFileSetBaseAction::Execute() {
  return WithProjectObject<ILWFileSet>(*this, FileSetName, kFileSetObject, "FileSet",
                                       [this](ILWFileSet& set) { return DoFileSetOperation(set); });
}

const TClassInfo& TPropertySetBaseAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TPropertySetBaseAction>(
      "TPropertySetBaseAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TPropertySetBaseAction>& c) {
        c.String("PropertySetName", &TPropertySetBaseAction::PropertySetName);
      });
  return info;
}

// Same path as the file set action; the set is released once the operation returns, so a derived
// class must not keep the reference.
bool TPropertySetBaseAction::Execute() {
  return WithProjectObject<ILWPropertySet>(*this, PropertySetName, kPropertySetObject, "PropertySet",
                                           [this](ILWPropertySet& set) { return DoPropertySetOperation(set); });
}

}  // namespace lw
