// The script engine library: one Duktape heap per running action, made
// through LWScriptBackEnd when lwhost's TScriptContext needs one.

#include "Host/Registration.h"
#include "Host/Script/ScriptBackEnd.h"
#include "Platform/StrUtils.h"
#include "Platform/Utf16Text.h"

// The engine is compiled with this configuration (DuktapeEngine.c); the
// calls into it see the same one.
#include "Host/Script/DuktapeConfig.h"
#include <duktape.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// Duktape reports errors with longjmp. Every Duktape call that can raise
// (calls into script code, property access that may reach a script
// accessor, compilation) runs inside duk_pcall or duk_safe_call from code
// that holds no C++ object with a destructor, and native functions convert
// C++ exceptions into script errors only after their C++ work has ended.

namespace lw {

// Every block of one heap is on a list, so the memory of a heap abandoned
// after a fatal engine error can still be returned.
class TScriptHeapMemory {
 public:
  TScriptHeapMemory() { head_.prev = head_.next = &head_; }
  ~TScriptHeapMemory() { FreeAll(); }
  TScriptHeapMemory(const TScriptHeapMemory&) = delete;
  TScriptHeapMemory& operator=(const TScriptHeapMemory&) = delete;

  void* Alloc(duk_size_t size) {
    auto* b = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!b) return nullptr;
    Link(b);
    return b + 1;
  }
  void* Realloc(void* ptr, duk_size_t size) {
    if (!ptr) return Alloc(size);
    if (size == 0) {
      Free(ptr);
      return nullptr;
    }
    Block* old = static_cast<Block*>(ptr) - 1;
    Unlink(old);
    auto* b = static_cast<Block*>(std::realloc(old, sizeof(Block) + size));
    if (!b) {
      Link(old);
      return nullptr;
    }
    Link(b);
    return b + 1;
  }
  static void Free(void* ptr) {
    if (!ptr) return;
    Block* b = static_cast<Block*>(ptr) - 1;
    Unlink(b);
    std::free(b);
  }
  void FreeAll() {
    while (head_.next != &head_) {
      Block* b = head_.next;
      Unlink(b);
      std::free(b);
    }
  }

 private:
  struct alignas(16) Block {
    Block* prev;
    Block* next;
  };
  void Link(Block* b) {
    b->prev = &head_;
    b->next = head_.next;
    head_.next->prev = b;
    head_.next = b;
  }
  static void Unlink(Block* b) {
    b->prev->next = b->next;
    b->next->prev = b->prev;
  }
  Block head_;
};

// What the engine's callbacks reach through the heap's user data: the
// heap's memory, and the action whose stop ends the heap's scripts (the
// executor's interrupt asks LWScriptStopRequested). Only an event's run is
// stopped: the heap's own set-up runs to its end, so a context made for an
// action already stopped is still made and its event ends with the stop.
struct TScriptHeapData {
  explicit TScriptHeapData(TLWAction& a) : action(a) {}
  TScriptHeapMemory memory;
  TLWAction& action;
  bool runningEvent = false;

  static void* Alloc(void* udata, duk_size_t size) { return static_cast<TScriptHeapData*>(udata)->memory.Alloc(size); }
  static void* Realloc(void* udata, void* ptr, duk_size_t size) {
    return static_cast<TScriptHeapData*>(udata)->memory.Realloc(ptr, size);
  }
  static void Free(void* /*udata*/, void* ptr) { TScriptHeapMemory::Free(ptr); }
};

// The heap of one action: its compiled script events, the wrapped action
// ("Action"), the registered constants, enumerations and global objects,
// and the host functions. Compiled events are kept under their folded
// name with the text they were compiled from.
class TDuktapeContext final : public IScriptEngine {
 public:
  explicit TDuktapeContext(TLWAction& action);
  ~TDuktapeContext() override;
  TDuktapeContext(const TDuktapeContext&) = delete;
  TDuktapeContext& operator=(const TDuktapeContext&) = delete;

  bool Run(const std::string& event, const std::string& script, TScriptParams& params, std::string& error) override;
  int Compilations() const override { return compilations_; }
  bool Usable() const override { return !broken_; }
  bool SimulateFatalError(std::string& error) override;

 private:
  class Natives;
  friend class Natives;

  void Setup();
  bool RunEvent(const std::string& event, const std::string& script, TScriptParams& params, std::string& error);
  bool Compile(const std::string& key, const std::string& event, const std::string& script, std::string& error);
  std::string TakeError();
  int AddObject(TSerializableObject* object);
  TSerializableObject& Object(int id) const;

  TLWAction& action_;
  std::unique_ptr<TScriptHeapData> heapData_;
  duk_context* ctx_ = nullptr;
  bool broken_ = false;
  std::atomic<int> compilations_{0};
  // Wrapped objects by the id their script wrappers carry; ids of event
  // parameters are removed when the call ends, so a wrapper a script kept
  // reports the object as gone instead of reaching freed memory.
  std::unordered_map<int, TSerializableObject*> objects_;
  int nextObjectId_ = 1;
  std::vector<int> callObjects_;  // ids of the running call's object parameters
  std::unordered_map<std::string, std::string> compiledText_;
};

namespace {

// A fatal engine error: the heap can no longer be used.
struct EScriptFatal {
  std::string message;
};

// A value of the wrong type handed to the host by a script.
class EScriptTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void OnFatal(void* /*udata*/, const char* message) {
  throw EScriptFatal{message ? message : "unknown error"};
}

// What a script ends with when its action was stopped: the user's stop
// (the stop button, Ctrl-C) or the action's own (its time-out, a run that
// ends after a failed sibling), as other stopped actions report them.
std::string StopResult(TLWAction& action) {
  return action.Host().StopRequest().IsSet() ? "Terminated by user" : "Terminated.";
}

const char kObjectId[] = DUK_HIDDEN_SYMBOL("lwObjectId");
const char kSelf[] = "lwContext";
const char kHandler[] = "lwWrapperHandler";
const char kToList[] = "lwToList";
const char kEventPrefix[] = "lwEvent:";

// Turns an array (or array-like proxy) into a fresh array of strings, so
// the host reads it without reaching script code; other values pass.
const char kToListSource[] =
    "(function (isArray, S) {\n"
    "  return function (v) {\n"
    "    if (!isArray(v)) return v;\n"
    "    var r = [];\n"
    "    for (var i = 0; i < v.length; i++) r[i] = S(v[i]);\n"
    "    return r;\n"
    "  };\n"
    "})(Array.isArray, String)";

constexpr duk_ret_t kUseTarget = -1000;  // a trap's answer: ask the proxy target

bool WholeNumber(double d, double low, double high, int64_t& out) {
  if (!std::isfinite(d) || d != std::trunc(d) || d < low || d > high) return false;
  out = static_cast<int64_t>(d);
  return true;
}
constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64High = 9223372036854774784.0;  // the largest double below 2^63

std::string NumberText(double d) {
  int64_t i;
  if (WholeNumber(d, kInt64Low, kInt64High, i)) return std::to_string(i);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

// Strings cross into the engine as CESU-8, so that a script counts UTF-16
// code units (a character outside the BMP is two, as length, indexes and
// charCodeAt expect), and come back as UTF-8.
void PushText(duk_context* ctx, std::string_view text) {
  const std::string cesu8 = Utf8ToCesu8(text);
  duk_push_lstring(ctx, cesu8.data(), cesu8.size());
}

void PushValue(duk_context* ctx, const TValue& v) {
  if (auto s = std::get_if<std::string>(&v)) {
    PushText(ctx, *s);
  } else if (auto i = std::get_if<int64_t>(&v)) {
    duk_push_number(ctx, static_cast<double>(*i));
  } else if (auto b = std::get_if<bool>(&v)) {
    duk_push_boolean(ctx, *b);
  } else if (auto d = std::get_if<double>(&v)) {
    duk_push_number(ctx, *d);
  } else {
    const auto& list = std::get<TStringVector>(v);
    duk_idx_t arr = duk_push_array(ctx);
    for (size_t n = 0; n < list.size(); ++n) {
      PushText(ctx, list[n]);
      duk_put_prop_index(ctx, arr, static_cast<duk_uarridx_t>(n));
    }
  }
}

std::string StringAt(duk_context* ctx, duk_idx_t idx) {
  duk_size_t len = 0;
  const char* s = duk_get_lstring(ctx, idx, &len);
  return s ? Cesu8ToUtf8(std::string_view(s, len)) : std::string();
}

// Any value as text, as the engine's String() gives it, still in the
// engine's form; it stays valid while the value is on the stack. Host
// functions take it before their guarded body and convert it inside, so no
// C++ object lives where the engine may raise an error.
std::string_view SafeCesu8At(duk_context* ctx, duk_idx_t idx) {
  duk_size_t len = 0;
  const char* s = duk_safe_to_lstring(ctx, idx, &len);
  return s ? std::string_view(s, len) : std::string_view();
}

// Reads a fresh array of strings (see kToListSource).
TStringVector ListAt(duk_context* ctx, duk_idx_t idx) {
  TStringVector list;
  duk_size_t n = duk_get_length(ctx, idx);
  for (duk_size_t k = 0; k < n; ++k) {
    duk_get_prop_index(ctx, idx, static_cast<duk_uarridx_t>(k));
    list.push_back(StringAt(ctx, -1));
    duk_pop(ctx);
  }
  return list;
}

// Text of a string, number or Boolean; false for anything else.
bool PrimitiveText(duk_context* ctx, duk_idx_t idx, std::string& text) {
  if (duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx)) text = StringAt(ctx, idx);
  else if (duk_is_number(ctx, idx)) text = NumberText(duk_get_number(ctx, idx));
  else if (duk_is_boolean(ctx, idx)) text = duk_get_boolean(ctx, idx) ? "True" : "False";
  else return false;
  return true;
}

// Replaces the value at idx by a fresh array of strings when it is an
// array; may raise a script error, so it runs before any C++ work.
void NormalizeList(duk_context* ctx, duk_idx_t idx) {
  idx = duk_normalize_index(ctx, idx);
  if (!duk_is_object(ctx, idx) || duk_is_function(ctx, idx)) return;
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kToList);
  duk_dup(ctx, idx);
  duk_call(ctx, 1);
  duk_replace(ctx, idx);
  duk_pop(ctx);
}

// An error raised by a host function; with no C source location given,
// its line is the script line that called the function.
void PushHostError(duk_context* ctx, duk_errcode_t code, const char* message) {
  duk_push_error_object_raw(ctx, code, nullptr, 0, "%s", message);
}

// Runs body, a native function's C++ work; a C++ exception becomes a
// script error, raised once the exception is gone.
template <class Body>
duk_ret_t Guarded(duk_context* ctx, Body body) {
  try {
    return body();
  } catch (const EScriptFatal&) {
    throw;
  } catch (const EScriptTypeError& e) {
    PushHostError(ctx, DUK_ERR_TYPE_ERROR, e.what());
  } catch (const std::exception& e) {
    PushHostError(ctx, DUK_ERR_ERROR, e.what());
  } catch (...) {
    PushHostError(ctx, DUK_ERR_ERROR, "unknown error in a host function");
  }
  return duk_throw(ctx);
}

const char* KindText(TScriptParamType type) {
  switch (type) {
    case TScriptParamType::Integer: return "a whole number";
    case TScriptParamType::String: return "a string";
    case TScriptParamType::Boolean: return "a Boolean";
    case TScriptParamType::StringList: return "an array of strings";
    default: return "a value";
  }
}

// The value of a property set from a script, checked against its kind.
TValue PropertyValueAt(duk_context* ctx, duk_idx_t idx, const TPropInfo& p, const std::string& owner) {
  auto fail = [&](const char* expected) -> EScriptTypeError {
    return EScriptTypeError("Property " + p.name + " of " + owner + " expects " + expected);
  };
  std::string text;
  int64_t i = 0;
  switch (p.kind) {
    case TPropKind::String:
    case TPropKind::VariableName:
      if (!PrimitiveText(ctx, idx, text)) throw fail("a string");
      return text;
    case TPropKind::Boolean:
      if (!duk_is_boolean(ctx, idx)) throw fail("a Boolean");
      return static_cast<bool>(duk_get_boolean(ctx, idx));
    case TPropKind::Float:
    case TPropKind::DateTime:
      if (!duk_is_number(ctx, idx)) throw fail("a number");
      return static_cast<double>(duk_get_number(ctx, idx));
    case TPropKind::Integer:
      if (!duk_is_number(ctx, idx) || !WholeNumber(duk_get_number(ctx, idx), -2147483648.0, 2147483647.0, i))
        throw fail("a whole number from -2147483648 to 2147483647");
      return i;
    case TPropKind::Cardinal:
      if (!duk_is_number(ctx, idx) || !WholeNumber(duk_get_number(ctx, idx), 0, 4294967295.0, i))
        throw fail("a whole number from 0 to 4294967295");
      return i;
    case TPropKind::Enum:
      if (duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx)) {
        try {
          return p.FromText(StringAt(ctx, idx));
        } catch (const std::invalid_argument& e) {
          throw EScriptTypeError(e.what());
        }
      }
      if (!duk_is_number(ctx, idx) ||
          !WholeNumber(duk_get_number(ctx, idx), 0, static_cast<double>(p.enumNames.size()) - 1, i))
        throw fail("one of its members, by number or name");
      return i;
    case TPropKind::Set:
      if (!duk_is_number(ctx, idx) || !WholeNumber(duk_get_number(ctx, idx), 0, kInt64High, i))
        throw fail("a set as a whole number of member bits");
      return i;
    case TPropKind::StringList:
      if (duk_is_array(ctx, idx)) return ListAt(ctx, idx);
      if (duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx)) return p.FromText(StringAt(ctx, idx));
      throw fail("an array of strings");
  }
  throw fail("a value");
}

// An argument of a registered method: numbers, strings, Booleans, arrays.
TValue ArgumentAt(duk_context* ctx, duk_idx_t idx, const std::string& method) {
  if (duk_is_number(ctx, idx)) {
    double d = duk_get_number(ctx, idx);
    int64_t i;
    if (WholeNumber(d, kInt64Low, kInt64High, i)) return i;
    return d;
  }
  if (duk_is_boolean(ctx, idx)) return static_cast<bool>(duk_get_boolean(ctx, idx));
  if (duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx)) return StringAt(ctx, idx);
  if (duk_is_array(ctx, idx)) return ListAt(ctx, idx);
  throw EScriptTypeError("Argument " + std::to_string(idx + 1) + " of " + method +
                         " must be a number, string, Boolean or array of strings");
}

int ObjectIdAt(duk_context* ctx, duk_idx_t idx) {
  duk_get_prop_string(ctx, idx, kObjectId);
  int id = duk_is_number(ctx, -1) ? static_cast<int>(duk_get_number(ctx, -1)) : 0;
  duk_pop(ctx);
  return id;
}

struct TMethodMatch {
  const TRegistrations::ScriptMethodEntry* entry = nullptr;
  int index = -1;
};

// A method of an action's class, or an object method of another object's.
TMethodMatch FindMethod(TSerializableObject& object, const std::string& name) {
  const bool isAction = dynamic_cast<TLWAction*>(&object) != nullptr;
  const auto& methods = TRegistrations::Instance().methods;
  for (size_t n = 0; n < methods.size(); ++n)
    if ((isAction || methods[n].objectFunction) && SameText(methods[n].method, name) &&
        object.GetClassInfo().InheritsFrom(*methods[n].actionClass))
      return {&methods[n], static_cast<int>(n)};
  return {};
}

}  // namespace

// ------------------------------------------------------------ native functions

class TDuktapeContext::Natives {
 public:
  static TDuktapeContext& Self(duk_context* ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kSelf);
    auto* self = static_cast<TDuktapeContext*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return *self;
  }

  static void CheckStop(TDuktapeContext& self) {
    if (self.action_.StopSignalled()) throw std::runtime_error(StopResult(self.action_));
  }

  static void PushWrapper(duk_context* ctx, int id) {
    duk_push_object(ctx);
    duk_push_number(ctx, id);
    duk_put_prop_string(ctx, -2, kObjectId);
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kHandler);
    duk_remove(ctx, -2);
    duk_push_proxy(ctx, 0);
  }

  static bool IsNameKey(duk_context* ctx, duk_idx_t idx) { return duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx); }

  // get(target, key): a published property's value, or a registered method.
  static duk_ret_t Get(duk_context* ctx) {
    if (!IsNameKey(ctx, 1)) return UseTarget(ctx);
    duk_ret_t rc = Guarded(ctx, [&]() -> duk_ret_t {
      TDuktapeContext& self = Self(ctx);
      CheckStop(self);
      int id = ObjectIdAt(ctx, 0);
      TSerializableObject& object = self.Object(id);
      std::string key = StringAt(ctx, 1);
      if (const TPropInfo* p = object.GetClassInfo().FindProperty(key)) {
        if (p->IsWriteOnly())
          throw std::runtime_error("Property " + p->name + " of " + object.GetClassInfo().ClassName() +
                                   " cannot be read");
        PushValue(ctx, p->get(object));
        return 1;
      }
      TMethodMatch m = FindMethod(object, key);
      if (!m.entry) return kUseTarget;
      duk_push_c_function(ctx, &Natives::CallMethod, DUK_VARARGS);
      duk_set_magic(ctx, -1, m.index);
      duk_push_number(ctx, id);
      duk_put_prop_string(ctx, -2, kObjectId);
      return 1;
    });
    return rc == kUseTarget ? UseTarget(ctx) : rc;
  }

  static duk_ret_t UseTarget(duk_context* ctx) {
    duk_dup(ctx, 1);
    duk_get_prop(ctx, 0);
    return 1;
  }

  // set(target, key, value): through the property's setter.
  static duk_ret_t Set(duk_context* ctx) {
    NormalizeList(ctx, 2);
    return Guarded(ctx, [&]() -> duk_ret_t {
      TDuktapeContext& self = Self(ctx);
      CheckStop(self);
      TSerializableObject& object = self.Object(ObjectIdAt(ctx, 0));
      const std::string& owner = object.GetClassInfo().ClassName();
      std::string key = IsNameKey(ctx, 1) ? StringAt(ctx, 1) : std::string("(symbol)");
      const TPropInfo* p = object.GetClassInfo().FindProperty(key);
      if (!p) throw EScriptTypeError(owner + " has no property " + key);
      if (!p->set || p->readOnly) throw EScriptTypeError("Property " + p->name + " of " + owner + " is read-only");
      p->set(object, PropertyValueAt(ctx, 2, *p, owner));
      duk_push_true(ctx);
      return 1;
    });
  }

  // has(target, key)
  static duk_ret_t Has(duk_context* ctx) {
    if (!IsNameKey(ctx, 1)) {
      duk_push_boolean(ctx, duk_has_prop(ctx, 0));
      return 1;
    }
    return Guarded(ctx, [&]() -> duk_ret_t {
      TDuktapeContext& self = Self(ctx);
      TSerializableObject& object = self.Object(ObjectIdAt(ctx, 0));
      std::string key = StringAt(ctx, 1);
      duk_push_boolean(ctx, object.GetClassInfo().FindProperty(key) || FindMethod(object, key).entry);
      return 1;
    });
  }

  static duk_ret_t CallMethod(duk_context* ctx) {
    duk_idx_t argc = duk_get_top(ctx);
    for (duk_idx_t n = 0; n < argc; ++n) NormalizeList(ctx, n);
    duk_push_current_function(ctx);
    int id = ObjectIdAt(ctx, -1);
    duk_int_t index = duk_get_current_magic(ctx);
    duk_pop(ctx);
    return Guarded(ctx, [&]() -> duk_ret_t {
      TDuktapeContext& self = Self(ctx);
      CheckStop(self);
      TSerializableObject& object = self.Object(id);
      auto* action = dynamic_cast<TLWAction*>(&object);
      const auto& entry = TRegistrations::Instance().methods.at(static_cast<size_t>(index));
      if (!entry.objectFunction && !action) throw std::runtime_error("Method " + entry.method + " needs an action");
      std::vector<TValue> args;
      for (duk_idx_t n = 0; n < argc; ++n) args.push_back(ArgumentAt(ctx, n, entry.method));
      PushValue(ctx, entry.objectFunction ? entry.objectFunction(object, args) : entry.function(*action, args));
      return 1;
    });
  }

  // A registered global function; its index is the function's magic.
  static duk_ret_t CallFunction(duk_context* ctx) {
    duk_idx_t argc = duk_get_top(ctx);
    for (duk_idx_t n = 0; n < argc; ++n) NormalizeList(ctx, n);
    duk_int_t index = duk_get_current_magic(ctx);
    return Guarded(ctx, [&]() -> duk_ret_t {
      CheckStop(Self(ctx));
      const auto& entry = TRegistrations::Instance().functions.at(static_cast<size_t>(index));
      std::vector<TValue> args;
      for (duk_idx_t n = 0; n < argc; ++n) args.push_back(ArgumentAt(ctx, n, entry.name));
      PushValue(ctx, entry.function(args));
      return 1;
    });
  }

  template <TStatusTag tag>
  static duk_ret_t Log(duk_context* ctx) {
    const std::string_view raw = SafeCesu8At(ctx, 0);
    return Guarded(ctx, [&]() -> duk_ret_t {
      TDuktapeContext& self = Self(ctx);
      CheckStop(self);
      self.action_.SendMessage(Cesu8ToUtf8(raw), tag);
      return 0;
    });
  }

  static duk_ret_t GetVariable(duk_context* ctx) {
    const std::string_view raw = SafeCesu8At(ctx, 0);
    return Guarded(ctx, [&]() -> duk_ret_t {
      const std::string name = Cesu8ToUtf8(raw);
      TDuktapeContext& self = Self(ctx);
      CheckStop(self);
      PushValue(ctx, self.action_.GetVariableValue(name));
      return 1;
    });
  }

  static duk_ret_t SetVariable(duk_context* ctx) {
    const std::string_view raw = SafeCesu8At(ctx, 0);
    return Guarded(ctx, [&]() -> duk_ret_t {
      const std::string name = Cesu8ToUtf8(raw);
      TDuktapeContext& self = Self(ctx);
      CheckStop(self);
      std::string value, error;
      if (!PrimitiveText(ctx, 1, value))
        throw EScriptTypeError(std::string("SetVariable ") + name + ": the value must be a string, number or Boolean");
      if (!self.action_.Host().Variables().Set(name, value, &error))
        throw std::runtime_error(std::string("SetVariable ") + name + ": " + error);
      return 0;
    });
  }

  static duk_ret_t IsVariableDefined(duk_context* ctx) {
    const std::string_view raw = SafeCesu8At(ctx, 0);
    return Guarded(ctx, [&]() -> duk_ret_t {
      const std::string name = Cesu8ToUtf8(raw);
      TDuktapeContext& self = Self(ctx);
      duk_push_boolean(ctx, self.action_.IsVariableDefined(name));
      return 1;
    });
  }

  // ---- safe calls: code that may reach script code, without C++ objects

  struct SetupArgs {
    TDuktapeContext* self;
    const std::vector<int>* globalIds;
    int actionId;
  };

  static void DefineConstant(duk_context* ctx, const char* name, double value) {
    duk_push_string(ctx, name);
    duk_push_number(ctx, value);
    duk_def_prop(ctx, -3,
                 DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_SET_ENUMERABLE |
                     DUK_DEFPROP_SET_CONFIGURABLE);
  }

  static duk_ret_t Setup(duk_context* ctx, void* udata) {
    auto* args = static_cast<SetupArgs*>(udata);
    duk_push_global_stash(ctx);
    duk_push_pointer(ctx, args->self);
    duk_put_prop_string(ctx, -2, kSelf);
    duk_eval_string(ctx, kToListSource);
    duk_put_prop_string(ctx, -2, kToList);
    duk_push_object(ctx);
    duk_push_c_function(ctx, &Natives::Get, 3);
    duk_put_prop_string(ctx, -2, "get");
    duk_push_c_function(ctx, &Natives::Set, 4);
    duk_put_prop_string(ctx, -2, "set");
    duk_push_c_function(ctx, &Natives::Has, 2);
    duk_put_prop_string(ctx, -2, "has");
    duk_put_prop_string(ctx, -2, kHandler);
    duk_pop(ctx);

    duk_push_global_object(ctx);
    const TRegistrations& reg = TRegistrations::Instance();
    for (const auto& c : reg.constants) DefineConstant(ctx, c.name.c_str(), static_cast<double>(c.value));
    for (const auto& e : reg.enums) {
      duk_push_string(ctx, e.typeName.c_str());
      duk_push_object(ctx);
      for (const auto& [name, value] : e.members) {
        DefineConstant(ctx, name.c_str(), static_cast<double>(value));
        duk_push_global_object(ctx);
        DefineConstant(ctx, name.c_str(), static_cast<double>(value));
        duk_pop(ctx);
      }
      duk_freeze(ctx, -1);
      duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);
    }
    for (size_t n = 0; n < reg.globals.size(); ++n) {
      duk_push_string(ctx, reg.globals[n].name.c_str());
      PushWrapper(ctx, (*args->globalIds)[n]);
      duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);
    }
    duk_push_string(ctx, "Action");
    PushWrapper(ctx, args->actionId);
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);

    struct Function {
      const char* name;
      duk_c_function function;
      duk_idx_t nargs;
    };
    // clang-format off
    static const Function functions[] = {
        {"Log", &Natives::Log<stInfo>, 1},
        {"LogWarning", &Natives::Log<stWarning>, 1},
        {"LogError", &Natives::Log<stError>, 1},
        {"GetVariable", &Natives::GetVariable, 1},
        {"SetVariable", &Natives::SetVariable, 2},
        {"IsVariableDefined", &Natives::IsVariableDefined, 1},
    };
    // clang-format on
    for (const auto& f : functions) {
      duk_push_c_function(ctx, f.function, f.nargs);
      duk_put_prop_string(ctx, -2, f.name);
    }
    for (size_t n = 0; n < reg.functions.size(); ++n) {
      duk_push_c_function(ctx, &Natives::CallFunction, DUK_VARARGS);
      duk_set_magic(ctx, -1, static_cast<duk_int_t>(n));
      duk_put_prop_string(ctx, -2, reg.functions[n].name.c_str());
    }
    duk_pop(ctx);
    return 0;
  }

  struct ParamArgs {
    TScriptParams* params;
    const TSerializableObject* action;  // the running action
  };

  // A parameter "Action" that wraps the running action is the read-only
  // global "Action" already there.
  static bool IsActionGlobal(const TScriptParam& p, const ParamArgs& args) {
    return p.type == TScriptParamType::Object && p.object == args.action && SameText(p.name, "Action");
  }

  // [ values ] -> the parameters as globals.
  static duk_ret_t PutParams(duk_context* ctx, void* udata) {
    auto& all = static_cast<ParamArgs*>(udata)->params->All();
    auto& args = *static_cast<ParamArgs*>(udata);
    for (size_t n = 0; n < all.size(); ++n) {
      if (all[n].type == TScriptParamType::None || IsActionGlobal(all[n], args)) continue;
      duk_get_prop_index(ctx, 0, static_cast<duk_uarridx_t>(n));
      duk_put_global_string(ctx, all[n].name.c_str());
    }
    return 0;
  }

  // The in/out parameters' globals, checked and copied into a fresh array.
  static duk_ret_t TakeParams(duk_context* ctx, void* udata) {
    auto& all = static_cast<ParamArgs*>(udata)->params->All();
    duk_idx_t out = duk_push_array(ctx);
    for (size_t n = 0; n < all.size(); ++n) {
      const TScriptParam& p = all[n];
      if (!p.inOut || p.type == TScriptParamType::None || p.type == TScriptParamType::Object) continue;
      duk_get_global_string(ctx, p.name.c_str());
      bool ok = false;
      switch (p.type) {
        case TScriptParamType::Integer: {
          int64_t i;
          ok = duk_is_number(ctx, -1) && WholeNumber(duk_get_number(ctx, -1), kInt64Low, kInt64High, i);
          break;
        }
        case TScriptParamType::String:
          ok = (duk_is_string(ctx, -1) && !duk_is_symbol(ctx, -1)) || duk_is_number(ctx, -1) || duk_is_boolean(ctx, -1);
          if (ok && !duk_is_string(ctx, -1)) {
            if (duk_is_boolean(ctx, -1)) {
              bool b = duk_get_boolean(ctx, -1);
              duk_pop(ctx);
              duk_push_string(ctx, b ? "True" : "False");
            } else {
              duk_to_string(ctx, -1);
            }
          }
          break;
        case TScriptParamType::Boolean: ok = duk_is_boolean(ctx, -1); break;
        case TScriptParamType::StringList:
          NormalizeList(ctx, -1);
          ok = duk_is_array(ctx, -1);
          break;
        default: break;
      }
      if (!ok)
        return (duk_error_raw(ctx, DUK_ERR_TYPE_ERROR, nullptr, 0, "script parameter %s must be %s", p.name.c_str(),
                              KindText(p.type)),
                0);
      duk_put_prop_index(ctx, out, static_cast<duk_uarridx_t>(n));
    }
    return 1;
  }

  // [ error ] -> [ text, line ]
  static duk_ret_t DescribeError(duk_context* ctx, void* /*udata*/) {
    duk_dup(ctx, 0);
    duk_to_string(ctx, -1);
    if (duk_is_object(ctx, 0)) duk_get_prop_string(ctx, 0, "lineNumber");
    else duk_push_undefined(ctx);
    return 2;
  }

  static duk_ret_t RaiseFatal(duk_context* ctx, void* /*udata*/) {
    duk_fatal(ctx, "simulated fatal error");
    return 0;
  }
};

// -------------------------------------------------------------- the context

TDuktapeContext::TDuktapeContext(TLWAction& action)
    : action_(action), heapData_(std::make_unique<TScriptHeapData>(action)) {
  ctx_ = duk_create_heap(&TScriptHeapData::Alloc, &TScriptHeapData::Realloc, &TScriptHeapData::Free, heapData_.get(),
                         &OnFatal);
  if (!ctx_) throw std::runtime_error("The script engine could not be started");
  try {
    Setup();
  } catch (const EScriptFatal& e) {
    // The heap is abandoned; the memory tracker returns its blocks.
    throw std::runtime_error("The script engine could not be set up: " + e.message);
  } catch (...) {
    duk_destroy_heap(ctx_);
    throw;
  }
}

TDuktapeContext::~TDuktapeContext() {
  // After a fatal error the heap must not be touched again; its blocks are
  // returned by the memory tracker instead.
  if (ctx_ && !broken_) duk_destroy_heap(ctx_);
  heapData_->memory.FreeAll();
}

int TDuktapeContext::AddObject(TSerializableObject* object) {
  int id = nextObjectId_++;
  objects_[id] = object;
  return id;
}

TSerializableObject& TDuktapeContext::Object(int id) const {
  auto it = objects_.find(id);
  if (it == objects_.end() || !it->second)
    throw std::runtime_error("The wrapped object is no longer available: it was a parameter of an earlier call");
  return *it->second;
}

void TDuktapeContext::Setup() {
  std::vector<int> globalIds;
  for (const auto& g : TRegistrations::Instance().globals) globalIds.push_back(AddObject(g.object.get()));
  Natives::SetupArgs args{this, &globalIds, AddObject(&action_)};
  if (duk_safe_call(ctx_, &Natives::Setup, &args, 0, 1) != DUK_EXEC_SUCCESS)
    throw std::runtime_error("The script engine could not be set up: " + TakeError());
  duk_pop(ctx_);
}

std::string TDuktapeContext::TakeError() {
  std::string text = "unknown script error";
  int64_t line = 0;
  if (duk_safe_call(ctx_, &Natives::DescribeError, nullptr, 1, 2) == DUK_EXEC_SUCCESS) {
    text = StringAt(ctx_, -2);
    if (duk_is_number(ctx_, -1)) WholeNumber(duk_get_number(ctx_, -1), 0, kInt64High, line);
  }
  duk_pop_2(ctx_);
  if (line > 0 && text.find("(line ") == std::string::npos) text += " (line " + std::to_string(line) + ")";
  return text;
}

bool TDuktapeContext::Compile(const std::string& key, const std::string& event, const std::string& script,
                              std::string& error) {
  duk_push_global_stash(ctx_);
  duk_push_lstring(ctx_, event.data(), event.size());
  // The source in the engine's form, so its literals count as its strings do.
  const std::string source = Utf8ToCesu8(script);
  if (duk_pcompile_lstring_filename(ctx_, 0, source.data(), source.size()) != 0) {
    duk_remove(ctx_, -2);
    error = TakeError();
    return false;
  }
  ++compilations_;
  duk_put_prop_lstring(ctx_, -2, key.data(), key.size());
  duk_pop(ctx_);
  compiledText_[key] = script;
  return true;
}

bool TDuktapeContext::RunEvent(const std::string& event, const std::string& script, TScriptParams& params,
                               std::string& error) {
  auto& all = params.All();
  // Staged in a fresh array, then made globals by a safe call: a script
  // may have turned a parameter's global into an accessor.
  duk_idx_t staged = duk_push_array(ctx_);
  for (size_t n = 0; n < all.size(); ++n) {
    const TScriptParam& p = all[n];
    switch (p.type) {
      case TScriptParamType::None: continue;
      case TScriptParamType::Integer:
        if (auto i = std::get_if<int64_t>(&p.value)) duk_push_number(ctx_, static_cast<double>(*i));
        else PushValue(ctx_, p.value);
        break;
      case TScriptParamType::String: {
        PushText(ctx_, ValueToText(p.value));
        break;
      }
      case TScriptParamType::Boolean:
        if (auto b = std::get_if<bool>(&p.value)) duk_push_boolean(ctx_, *b);
        else PushValue(ctx_, p.value);
        break;
      case TScriptParamType::StringList: PushValue(ctx_, p.value); break;
      case TScriptParamType::Object:
        if (p.object) {
          int id = AddObject(p.object);
          callObjects_.push_back(id);
          Natives::PushWrapper(ctx_, id);
        } else {
          duk_push_null(ctx_);
        }
        break;
    }
    duk_put_prop_index(ctx_, staged, static_cast<duk_uarridx_t>(n));
  }
  Natives::ParamArgs args{&params, &action_};
  if (duk_safe_call(ctx_, &Natives::PutParams, &args, 1, 1) != DUK_EXEC_SUCCESS) {
    error = TakeError();
    return false;
  }
  duk_pop(ctx_);

  std::string key = kEventPrefix + FoldCase(event);
  auto compiled = compiledText_.find(key);
  if (compiled == compiledText_.end() || compiled->second != script) {
    if (!Compile(key, event, script, error)) return false;
  }
  duk_push_global_stash(ctx_);
  duk_get_prop_lstring(ctx_, -1, key.data(), key.size());
  duk_remove(ctx_, -2);
  if (duk_pcall(ctx_, 0) != DUK_EXEC_SUCCESS) {
    error = TakeError();
    return false;
  }
  duk_pop(ctx_);

  if (duk_safe_call(ctx_, &Natives::TakeParams, &args, 0, 1) != DUK_EXEC_SUCCESS) {
    error = TakeError();
    return false;
  }
  for (size_t n = 0; n < all.size(); ++n) {
    TScriptParam& p = all[n];
    if (!p.inOut || p.type == TScriptParamType::None || p.type == TScriptParamType::Object) continue;
    duk_get_prop_index(ctx_, -1, static_cast<duk_uarridx_t>(n));
    switch (p.type) {
      case TScriptParamType::Integer: p.value = static_cast<int64_t>(duk_get_number(ctx_, -1)); break;
      case TScriptParamType::String: p.value = StringAt(ctx_, -1); break;
      case TScriptParamType::Boolean: p.value = static_cast<bool>(duk_get_boolean(ctx_, -1)); break;
      case TScriptParamType::StringList: p.value = ListAt(ctx_, -1); break;
      default: break;
    }
    duk_pop(ctx_);
  }
  duk_pop(ctx_);
  return true;
}

bool TDuktapeContext::Run(const std::string& event, const std::string& script, TScriptParams& params,
                          std::string& error) {
  if (broken_ || !ctx_) {
    error = "The script engine of this action failed earlier and cannot run scripts";
    return false;
  }
  duk_idx_t base = duk_get_top(ctx_);
  bool ok = false;
  // A host call of the script may run another event of the action in this
  // heap; the outer event is still running when that one ends.
  const bool outerEvent = heapData_->runningEvent;
  heapData_->runningEvent = true;
  try {
    ok = RunEvent(event, script, params, error);
  } catch (const EScriptFatal& e) {
    broken_ = true;
    error = "Fatal script engine error: " + e.message;
  } catch (const std::exception& e) {
    error = e.what();
  }
  heapData_->runningEvent = outerEvent;
  // A script ended by its action's stop (at a host call, or by the
  // executor's interrupt, whose error no catch block keeps) ends with the
  // stop's result, whatever error it raised on its way out.
  if (!ok && !broken_ && action_.StopSignalled()) error = StopResult(action_);
  for (int id : callObjects_) objects_.erase(id);
  callObjects_.clear();
  if (!broken_) duk_set_top(ctx_, base);
  return ok;
}

bool TDuktapeContext::SimulateFatalError(std::string& error) {
  if (broken_) return false;
  try {
    duk_safe_call(ctx_, &Natives::RaiseFatal, nullptr, 0, 1);
  } catch (const EScriptFatal& e) {
    broken_ = true;
    error = "Fatal script engine error: " + e.message;
    return false;
  }
  duk_pop(ctx_);
  return true;
}

}  // namespace lw

// The executor's interrupt check (DuktapeConfig.h), asked every few hundred
// thousand bytecode instructions: "stop" while the heap's action is
// stopped. It must not throw into the engine; a failed check stops.
extern "C" duk_bool_t LWScriptStopRequested(void* udata) {
  try {
    const auto& data = *static_cast<lw::TScriptHeapData*>(udata);
    return data.runningEvent && data.action.StopSignalled() ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

namespace {

class TDuktapeBackEnd final : public lw::IScriptBackEnd {
 public:
  std::unique_ptr<lw::IScriptEngine> NewEngine(lw::TLWAction& action) const override {
    return std::make_unique<lw::TDuktapeContext>(action);
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const lw::IScriptBackEnd* LWScriptBackEnd() {
  static const TDuktapeBackEnd backEnd;
  return &backEnd;
}
