/*
 * Stores the variables of a build in three maps (local, project, system) under one mutex, and
 * expands references to variables in text. Look-ups go from the narrowest map to the widest and
 * end at the process environment. The system variables can be filled in late: a function
 * registered with SetSystemVariableCompletion runs at the first look-up that neither the local nor
 * the project map can answer. The expander knows nothing of the store; it asks the two functions
 * it was constructed with.
 */
#include "Host/Variables.h"

#include "Host/OnDemandHooks.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>

namespace lw {

const char* VariableTypeName(TVariableType t) {
  switch (t) {
    case TVariableType::String: return "String";
    case TVariableType::Integer: return "Integer";
    case TVariableType::Boolean: return "Boolean";
    case TVariableType::Float: return "Float";
    case TVariableType::DateTime: return "DateTime";
  }
  return "String";
}

// t is left as it was when no type name matches.
bool ParseVariableType(const std::string& name, TVariableType& t) {
  for (auto c : {TVariableType::String, TVariableType::Integer, TVariableType::Boolean, TVariableType::Float,
                 TVariableType::DateTime})
    if (SameText(name, VariableTypeName(c))) {
      t = c;
      return true;
    }
  return false;
}

bool FitsVariableType(TVariableType type, const std::string& value, std::string& normalised) {
  // Set before any check, so the caller gets the raw text back even when the result is false. Only
  // Integer and Boolean rewrite it: "yes" is stored as "True", while a Float keeps its spelling.
  normalised = value;
  switch (type) {
    case TVariableType::String: return true;
    case TVariableType::Integer: {
      int64_t i;
      if (!TryStrToInt64(value, i)) return false;
      normalised = std::to_string(i);
      return true;
    }
    case TVariableType::Boolean:
      if (SameText(Trim(value), "True") || Trim(value) == "1" || SameText(Trim(value), "Yes")) {
        normalised = "True";
        return true;
      }
      if (SameText(Trim(value), "False") || Trim(value) == "0" || SameText(Trim(value), "No")) {
        normalised = "False";
        return true;
      }
      return false;
    case TVariableType::Float:
    case TVariableType::DateTime: {
      // Date-time variables may hold a formatted date as well as a number.
      if (type == TVariableType::DateTime) return true;
      double d;
      return TryStrToFloat(value, d);
    }
  }
  return true;
}

std::string TVariableStore::LocalKey(const std::string& name) {
  // 6 is the length of "Local.": "Local.Path" gives "Path", and a name without the prefix is
  // returned whole.
  if (StartsText("Local.", name)) return name.substr(6);
  return name;
}

void TVariableStore::Define(const std::string& name, TVariableType type, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A redefined variable keeps its old place; adding it again would list it twice in
  // UpdatableNames and ProjectVariables.
  if (project_.find(name) == project_.end()) order_.push_back(name);
  project_[name] = TVariable{name, type, value, false, ""};
}

void TVariableStore::DefineSystem(const std::string& name, const std::string& value, const std::string& description) {
  std::lock_guard<std::mutex> lock(mutex_);
  system_[name] = TVariable{name, TVariableType::String, value, true, description};
}

void TVariableStore::DefineLocal(const std::string& name, TVariableType type, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string key = LocalKey(name);
  local_[key] = TVariable{key, type, value, false, ""};
}

void TVariableStore::ClearLocals() {
  std::lock_guard<std::mutex> lock(mutex_);
  local_.clear();
}

namespace {

// The completion of the system variables (SetSystemVariableCompletion).
// pending stays set while it runs, so a look-up on another thread waits for
// it on the mutex; the completing thread's own look-ups pass (the mutex is
// recursive and the function already taken).
std::recursive_mutex g_completionMutex;
std::function<void()> g_completeSystem;
std::atomic<bool> g_completionPending{false};

// Runs the completion if it is pending; lock holds the store's mutex on
// entry and again on return.
void CompleteSystemVariables(std::unique_lock<std::mutex>& lock) {
  if (!g_completionPending.load(std::memory_order_acquire)) return;
  lock.unlock();
  {
    std::lock_guard<std::recursive_mutex> completion(g_completionMutex);
    std::function<void()> complete;
    // Taking the function out makes it run once. A look-up made from inside the completion finds
    // it empty and goes on instead of starting it again, and so does a thread that waited on the
    // mutex.
    complete.swap(g_completeSystem);
    if (complete) {
      complete();
      // Cleared only after the completion has returned; clearing it earlier would let other
      // threads pass before the system variables are there.
      g_completionPending.store(false, std::memory_order_release);
    }
  }
  lock.lock();
}

}  // namespace

void SetSystemVariableCompletion(std::function<void()> complete) {
  std::lock_guard<std::recursive_mutex> completion(g_completionMutex);
  g_completeSystem = std::move(complete);
  // An empty function clears the flag, so look-ups then skip the completion.
  g_completionPending.store(static_cast<bool>(g_completeSystem), std::memory_order_release);
}

bool TVariableStore::Set(const std::string& name, const std::string& value, std::string* error) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto set = [&](TVariable& v) {
    std::string normalised;
    if (!FitsVariableType(v.type, value, normalised)) {
      if (error)
        *error = "'" + value + "' is not a valid " + VariableTypeName(v.type) + " value for variable " + v.name;
      return false;
    }
    v.value = normalised;
    return true;
  };
  // A name with the prefix stays in the local map: it is updated or created there and never
  // reaches a project variable of the same name.
  if (StartsText("Local.", name)) {
    auto it = local_.find(LocalKey(name));
    if (it != local_.end()) return set(it->second);
    std::string key = LocalKey(name);
    local_[key] = TVariable{key, TVariableType::String, value, false, ""};
    return true;
  }
  // A local hides a project variable of the same name, for writing as in Find.
  if (auto it = local_.find(name); it != local_.end()) return set(it->second);
  if (auto it = project_.find(name); it != project_.end()) return set(it->second);
  CompleteSystemVariables(lock);
  // The completion may have run on another thread meanwhile.
  if (auto it = project_.find(name); it != project_.end()) return set(it->second);
  // Only the system map blocks a write. A name known just from the environment becomes a project
  // variable, which Find then returns ahead of the environment.
  if (system_.count(name)) {
    if (error) *error = "Variable " + name + " is read-only";
    return false;
  }
  order_.push_back(name);
  project_[name] = TVariable{name, TVariableType::String, value, false, ""};
  return true;
}

// Returns a copy, so the result stays valid after the lock is gone and does not follow later
// changes.
std::optional<TVariable> TVariableStore::Find(const std::string& name) const {
  std::unique_lock<std::mutex> lock(mutex_);
  if (StartsText("Local.", name)) {
    auto it = local_.find(LocalKey(name));
    if (it != local_.end()) return it->second;
    return std::nullopt;
  }
  if (auto it = local_.find(name); it != local_.end()) return it->second;
  if (auto it = project_.find(name); it != project_.end()) return it->second;
  CompleteSystemVariables(lock);
  // Searched again because the lock was released during the completion, and a local or project
  // variable may have appeared.
  if (auto it = local_.find(name); it != local_.end()) return it->second;
  if (auto it = project_.find(name); it != project_.end()) return it->second;
  if (auto it = system_.find(name); it != system_.end()) return it->second;
  if (const char* env = std::getenv(name.c_str())) return TVariable{name, TVariableType::String, env, true, ""};
  return std::nullopt;
}

std::vector<std::string> TVariableStore::UpdatableNames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return order_;
}

std::vector<TVariable> TVariableStore::ProjectVariables() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<TVariable> out;
  // Walks order_ and not the map, which would give the variables sorted by name.
  for (const auto& n : order_)
    if (auto it = project_.find(n); it != project_.end()) out.push_back(it->second);
  return out;
}

// One pass from left to right. Values go straight to out and are not scanned again, so a reference
// inside a value stays as text. On failure out holds what was expanded up to that point.
bool TExpander::Expand(const std::string& text, const TExpandOptions& options, std::string& out,
                       std::string& error) const {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '%' && !options.ignorePercent) {
      if (i + 1 < text.size() && text[i + 1] == '%') {
        out += '%';
        i += 2;
        continue;
      }
      size_t close = text.find('%', i + 1);
      if (close == std::string::npos) {
        // Positions in messages count from 1: in "ab%c" the reference is at position 3.
        error = "Unterminated variable reference at position " + std::to_string(i + 1) + " in \"" + text + "\"";
        return false;
      }
      std::string name = text.substr(i + 1, close - i - 1);
      auto value = variables_ ? variables_(name) : std::nullopt;
      if (!value) {
        error = "Variable " + name + " is not defined";
        return false;
      }
      out += *value;
      i = close + 1;
      continue;
    }
    if (c == '$' && !options.ignoreDollar && i + 1 < text.size()) {
      // Tested before "$(" because otherwise the first "$" would be copied and the rest expanded.
      // "$$(A)" gives "$(A)", the "A)" being copied as plain text.
      if (text.compare(i, 3, "$$(") == 0) {
        out += "$(";
        i += 3;
        continue;
      }
      if (text[i + 1] == '(') {
        // The first ")" closes the reference, so they do not nest: "$(A(B))" asks for "A(B" and
        // leaves a ")" behind.
        size_t close = text.find(')', i + 2);
        if (close == std::string::npos) {
          error = "Unterminated expression at position " + std::to_string(i + 1) + " in \"" + text + "\"";
          return false;
        }
        std::string name = text.substr(i + 2, close - i - 2);
        std::string value;
        // The hook can override a variable of the same name by returning true; "%NAME%" never asks
        // it.
        if (macros_ && macros_(name, value)) {
          out += value;
        } else if (auto v = variables_ ? variables_(name) : std::nullopt) {
          out += *v;
        } else {
          error = "Variable " + name + " is not defined";
          return false;
        }
        i = close + 1;
        continue;
      }
    }
    // Reached by ordinary characters, by "%" or "$" when its option is set to ignore it, and by a
    // "$" that opens no reference.
    out += c;
    ++i;
  }
  return true;
}

}  // namespace lw
