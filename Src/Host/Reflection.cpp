/*
 * Gives objects properties that can be read and written by name, as values or as text, and finds
 * classes by persistence id or name. An object's accessors look the property up in its class info,
 * which searches from the class up through its parents and runs a class's pending definition the
 * first time its properties are needed. TPropInfo converts between text and value. The registry
 * shares one mutex-guarded set of tables, indexes new classes at look-up, and lets a handler
 * register a missing class before FindById gives up.
 */
#include "Host/Reflection.h"
#include "Host/OnDemandHooks.h"

#include "Platform/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace lw {

std::string ValueToText(const TValue& v) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(double d) const {
      char buf[64];
      // Fifteen significant digits print 0.1 as "0.1" and not with its binary rounding error.
      std::snprintf(buf, sizeof buf, "%.15g", d);
      return buf;
    }
    std::string operator()(const TStringVector& l) const { return JoinStrings(l, "\r\n"); }
  };
  return std::visit(Visitor{}, v);
}

std::string TPropInfo::ToText(const TValue& v) const {
  switch (kind) {
    case TPropKind::Enum: {
      // A value of another type counts as 0, the first name.
      int64_t i = std::get_if<int64_t>(&v) ? std::get<int64_t>(v) : 0;
      if (i >= 0 && static_cast<size_t>(i) < enumNames.size()) return enumNames[static_cast<size_t>(i)];
      // An index without a name is written as its number.
      return std::to_string(i);
    }
    case TPropKind::Set: {
      int64_t bits = std::get_if<int64_t>(&v) ? std::get<int64_t>(v) : 0;
      std::vector<std::string> names;
      // Bit i stands for the i-th name: with the names A, B and C, the value 5 has bits 0 and 2
      // set and gives "[A,C]".
      for (size_t i = 0; i < enumNames.size() && i < 63; ++i)
        if (bits & (int64_t{1} << i)) names.push_back(enumNames[i]);
      return "[" + JoinStrings(names, ",") + "]";
    }
    default: return ValueToText(v);
  }
}

TValue TPropInfo::FromText(const std::string& text) const {
  switch (kind) {
    case TPropKind::String:
    case TPropKind::VariableName: return text;
    case TPropKind::Integer:
    case TPropKind::Cardinal: {
      int64_t i;
      if (!TryStrToInt64(text, i)) throw std::invalid_argument("'" + text + "' is not a valid integer value");
      // Integers are 32-bit and Cardinals unsigned 32-bit: a value outside
      // would wrap in the setting's field.
      const bool cardinal = kind == TPropKind::Cardinal;
      // So "-1" is accepted for an Integer and refused for a Cardinal, while "4294967295" is
      // accepted only for a Cardinal.
      const int64_t low = cardinal ? 0 : INT32_MIN;
      const int64_t high = cardinal ? int64_t{UINT32_MAX} : INT32_MAX;
      if (i < low || i > high)
        throw std::invalid_argument("'" + Trim(text) + "' is outside the range " + std::to_string(low) + " to " +
                                    std::to_string(high));
      return i;
    }
    case TPropKind::Boolean:
      if (SameText(text, "True") || text == "1") return true;
      // Empty text reads as False, whereas the numeric kinds pass it to their parser.
      if (SameText(text, "False") || text == "0" || text.empty()) return false;
      throw std::invalid_argument("'" + text + "' is not a valid Boolean value");
    case TPropKind::Float:
    case TPropKind::DateTime: {
      double d;
      if (!TryStrToFloat(text, d)) throw std::invalid_argument("'" + text + "' is not a valid floating point value");
      return d;
    }
    case TPropKind::Enum: {
      std::string t = Trim(text);
      // Names are tried before numbers, so an element whose name is made of digits is found by its
      // name.
      for (size_t i = 0; i < enumNames.size(); ++i)
        if (SameText(enumNames[i], t)) return static_cast<int64_t>(i);
      int64_t i;
      if (TryStrToInt64(t, i) && i >= 0 && static_cast<size_t>(i) < enumNames.size()) return i;
      throw std::invalid_argument("'" + text + "' is not a value of " + name);
    }
    case TPropKind::Set: {
      std::string t = Trim(text);
      // The brackets are optional and empty parts are skipped: with the names A, B and C, both
      // "[A, C]" and "a,c" give 1 + 4 = 5, and "[]" gives 0.
      if (!t.empty() && t.front() == '[') t.erase(t.begin());
      if (!t.empty() && t.back() == ']') t.pop_back();
      int64_t bits = 0;
      for (const auto& part : SplitString(t, ",")) {
        std::string n = Trim(part);
        if (n.empty()) continue;
        bool found = false;
        for (size_t i = 0; i < enumNames.size(); ++i)
          if (SameText(enumNames[i], n)) {
            bits |= int64_t{1} << i;
            found = true;
          }
        if (!found) throw std::invalid_argument("'" + n + "' is not an element of " + name);
      }
      return bits;
    }
    case TPropKind::StringList: {
      TStringVector lines;
      // Returned before the split, so empty text gives a list without lines.
      if (text.empty()) return lines;
      // Accepts both line endings, including the "\r\n" that ValueToText writes between lines.
      std::string t = ReplaceAll(text, "\r\n", "\n");
      lines = SplitString(t, "\n");
      return lines;
    }
  }
  return text;
}

TClassInfo::TClassInfo(std::string className, std::string persistenceId, const TClassInfo* parent, Factory factory,
                       Definition definition)
    : className_(std::move(className)),
      persistenceId_(std::move(persistenceId)),
      parent_(parent),
      factory_(std::move(factory)) {
  // Only stored here; Define runs it when the properties are first needed. A class without a
  // definition gets its properties through Add alone.
  if (definition) {
    definition_ = std::make_unique<TPendingDefinition>();
    definition_->define = std::move(definition);
  }
}

void TClassInfo::Define() const {
  if (!definition_) return;
  TPendingDefinition& pending = *definition_;
  // Threads asking at once wait for the one that defines; the properties
  // never change after that.
  std::call_once(pending.once, [&] {
    // While this flag is set, Add appends directly; calling Define from inside the definition
    // would enter the same call_once again. The destructor clears the flag also when the
    // definition throws, in which case call_once lets a later caller try again.
    struct TRunning {
      bool& flag;
      explicit TRunning(bool& f) : flag(f) { flag = true; }
      ~TRunning() { flag = false; }
    } running(pending.running);
    pending.define(const_cast<TClassInfo&>(*this));
  });
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // Compares addresses, so each class must have a single TClassInfo; a class counts as inheriting
  // from itself.
  for (const TClassInfo* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

std::shared_ptr<TSerializableObject> TClassInfo::Create() const {
  if (!factory_) throw std::logic_error("Class " + className_ + " cannot be created");
  return factory_();
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
  std::vector<const TPropInfo*> all;
  // Base properties come first, and a property published again keeps the position it had in the
  // base.
  if (parent_) all = parent_->Properties();
  Define();
  for (const auto& p : props_) {
    // A class may publish a property of its base again with other
    // attributes; the later declaration takes its place.
    bool replaced = false;
    for (auto& existing : all)
      if (SameText(existing->name, p->name)) {
        existing = p.get();
        replaced = true;
      }
    if (!replaced) all.push_back(p.get());
  }
  return all;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& name) const {
  // Goes from the most derived class upwards, so a property published again hides that of its
  // base, in agreement with Properties.
  for (const TClassInfo* c = this; c; c = c->parent_) {
    c->Define();
    for (const auto& p : c->props_)
      if (SameText(p->name, name)) return p.get();
  }
  return nullptr;
}

TPropInfo& TClassInfo::Add(TPropInfo info) {
  // An addition from outside first completes the pending definition, so the class's own
  // declarations come before it.
  if (definition_ && !definition_->running) Define();
  props_.push_back(std::make_unique<TPropInfo>(std::move(info)));
  // Each property has its own allocation, so the reference stays valid when props_ grows.
  return *props_.back();
}

namespace {
const TPropInfo& RequireProperty(const TClassInfo& info, const std::string& name) {
  const TPropInfo* p = info.FindProperty(name);
  if (!p) throw std::out_of_range(info.ClassName() + " has no property " + name);
  return *p;
}
}  // namespace

TValue TSerializableObject::GetPropertyValue(const std::string& name) const {
  const TPropInfo& p = RequireProperty(GetClassInfo(), name);
  if (p.IsWriteOnly())
    throw std::out_of_range("Property " + name + " of " + GetClassInfo().ClassName() + " cannot be read");
  return p.get(*this);
}

void TSerializableObject::SetPropertyValue(const std::string& name, const TValue& v) {
  const TPropInfo& p = RequireProperty(GetClassInfo(), name);
  if (!p.set) throw std::out_of_range("Property " + name + " of " + GetClassInfo().ClassName() + " is read-only");
  p.set(*this, v);
}

std::string TSerializableObject::GetPropertyText(const std::string& name) const {
  const TPropInfo& p = RequireProperty(GetClassInfo(), name);
  // GetPropertyValue also refuses a write-only property, so this throws for one as well.
  return p.ToText(GetPropertyValue(name));
}

void TSerializableObject::SetPropertyText(const std::string& name, const std::string& text) {
  const TPropInfo& p = RequireProperty(GetClassInfo(), name);
  // The text is converted first: if FromText throws, the setter is not called and the property
  // keeps its value.
  SetPropertyValue(name, p.FromText(text));
}

namespace {
// The mutex guards all of these fields. classes and sorted hold the same pointers, and indexed
// never exceeds the size of classes.
struct Registry {
  std::mutex mutex;
  std::vector<const TClassInfo*> classes;  // in registration order
  std::vector<const TClassInfo*> sorted;   // the same by address, to find one again quickly
  // The first class of each persistence id and class name, by the name's
  // case-folded form: filled on the first look-up (a start that loads no
  // project makes none) and extended by the classes registered since.
  std::unordered_map<std::string, const TClassInfo*> byId, byName;
  size_t indexed = 0;  // classes[0, indexed) are in the tables
  std::function<void(const std::string&)> missingClassHandler;
};
// True on a thread while it runs the missing-class handler.
thread_local bool t_inMissingClassHandler = false;
Registry& TheRegistry() {
  // Built on first use, so classes registered during static initialization find it ready whatever
  // the order of the source files.
  static Registry r;
  return r;
}

// Two names are the same for SameText exactly when their folded forms are
// equal, so a table keyed by the folded form answers as a scan would.
void IndexNewClasses(Registry& r) {
  for (; r.indexed < r.classes.size(); ++r.indexed) {
    const TClassInfo* c = r.classes[r.indexed];
    // try_emplace keeps the entry already there, so the class registered first wins an id or name;
    // a later one still appears in Classes.
    r.byId.try_emplace(FoldCase(c->PersistenceId()), c);
    r.byName.try_emplace(FoldCase(c->ClassName()), c);
  }
}

const TClassInfo* Lookup(const std::unordered_map<std::string, const TClassInfo*>& table, const std::string& name) {
  const auto found = table.find(FoldCase(name));
  return found == table.end() ? nullptr : found->second;
}
}  // namespace

void TSerializationRegistry::RegisterClass(const TClassInfo& info) {
  auto& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // std::less gives a total order even for pointers to unrelated objects, which the plain <
  // operator does not promise.
  const auto at = std::lower_bound(r.sorted.begin(), r.sorted.end(), &info, std::less<const TClassInfo*>());
  // Registering the same class info again changes nothing.
  if (at != r.sorted.end() && *at == &info) return;
  r.sorted.insert(at, &info);
  r.classes.push_back(&info);
}

const TClassInfo* TSerializationRegistry::FindById(const std::string& persistenceId) {
  auto& r = TheRegistry();
  std::unique_lock<std::mutex> lock(r.mutex);
  IndexNewClasses(r);
  if (const TClassInfo* found = Lookup(r.byId, persistenceId)) return found;
  // A handler that itself looks up an unknown id gets null here instead of being called again
  // without end. The flag is per thread, so other threads can still run the handler.
  if (!r.missingClassHandler || t_inMissingClassHandler) return nullptr;
  // The handler registers classes itself: it runs with the registry
  // unlocked.
  const auto handler = r.missingClassHandler;
  // The mutex is not recursive, so RegisterClass called from the handler would otherwise block on
  // it. The local copy of the handler stays usable if another thread replaces it meanwhile.
  lock.unlock();
  t_inMissingClassHandler = true;
  try {
    handler(persistenceId);
  } catch (...) {
    t_inMissingClassHandler = false;
    throw;
  }
  t_inMissingClassHandler = false;
  lock.lock();
  // Brings in what the handler registered; the result is still null if the id is not among it.
  IndexNewClasses(r);
  return Lookup(r.byId, persistenceId);
}

// Replaces the previous handler; an empty function turns the fallback off.
void SetMissingClassHandler(std::function<void(const std::string&)> handler) {
  auto& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.missingClassHandler = std::move(handler);
}

// Does not call the missing-class handler, unlike FindById.
const TClassInfo* TSerializationRegistry::FindByName(const std::string& className) {
  auto& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  IndexNewClasses(r);
  return Lookup(r.byName, className);
}

std::vector<const TClassInfo*> TSerializationRegistry::Classes() {
  auto& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Returns a copy made under the lock, so the caller can walk it while other threads register
  // classes.
  return r.classes;
}

}  // namespace lw
