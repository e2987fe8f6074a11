// Published properties: the settings of action, options and settings classes
// as a table per class that the host lists, reads and writes by name.
//
// A class describes itself once, in declaration order, through
// TClassBuilder; loading calls the setters in that order, because setters
// have side effects that other settings rely on.
#pragma once

#include "Host/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

class TSerializableObject;

enum class TPropKind { String, Integer, Cardinal, Boolean, Float, DateTime, Enum, Set, StringList, VariableName };

struct TPropInfo {
  std::string name;
  TPropKind kind = TPropKind::String;
  TValue defaultValue;
  bool stored = true;                  // written to the project file
  bool hidden = false;                 // not shown in the property inspector
  bool readOnly = false;               // shown, not editable
  bool encrypted = false;              // stored encrypted in the project file
  std::vector<std::string> enumNames;  // names of an enumeration, or the elements of a set
  // Empty getter: a legacy property that is only read from old projects.
  std::function<TValue(const TSerializableObject&)> get;
  std::function<void(TSerializableObject&, const TValue&)> set;

  bool IsWriteOnly() const { return !get; }
  // Property value <-> the text stored in project files: enumerations by
  // name, sets as "[a,b]", Booleans "True"/"False", lists one item per line.
  std::string ToText(const TValue& v) const;
  TValue FromText(const std::string& text) const;  // throws std::invalid_argument
};

class TClassInfo {
 public:
  using Factory = std::function<std::shared_ptr<TSerializableObject>()>;
  // Adds the class's own properties. It runs once, when the properties are
  // first asked for: a start registers every class of every package, and
  // most of them are never loaded or shown.
  using Definition = std::function<void(TClassInfo&)>;

  TClassInfo(std::string className, std::string persistenceId, const TClassInfo* parent, Factory factory,
             Definition definition = nullptr);

  const std::string& ClassName() const { return className_; }
  // The id stored in project files ("action.directory.clean").
  const std::string& PersistenceId() const { return persistenceId_; }
  const TClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const TClassInfo& other) const;
  std::shared_ptr<TSerializableObject> Create() const;
  bool CanCreate() const { return static_cast<bool>(factory_); }

  // All properties, the parent's first, in declaration order.
  std::vector<const TPropInfo*> Properties() const;
  // Found without regard to case; nullptr when there is none.
  const TPropInfo* FindProperty(const std::string& name) const;

  // Appends a property. Outside the definition, the definition runs first,
  // so properties keep their declaration order.
  TPropInfo& Add(TPropInfo info);

 private:
  struct TPendingDefinition {
    std::once_flag once;
    Definition define;
    bool running = false;
  };
  void Define() const;

  std::string className_;
  std::string persistenceId_;
  const TClassInfo* parent_;
  Factory factory_;
  mutable std::unique_ptr<TPendingDefinition> definition_;
  mutable std::vector<std::unique_ptr<TPropInfo>> props_;
};

// Base of every persisted object: actions, options objects and settings
// sub-objects.
class TSerializableObject : public std::enable_shared_from_this<TSerializableObject> {
 public:
  virtual ~TSerializableObject() = default;
  virtual const TClassInfo& GetClassInfo() const = 0;

  // Settings sub-objects handed to the serializer, and received back when a
  // project loads (returns false when the object is not one of ours).
  virtual std::vector<std::shared_ptr<TSerializableObject>> GetChildren() { return {}; }
  virtual bool AddChildObject(std::shared_ptr<TSerializableObject> /*child*/) { return false; }
  // Called once every property of a loaded object has been set.
  virtual void Loaded() {}

  TValue GetPropertyValue(const std::string& name) const;           // throws std::out_of_range
  void SetPropertyValue(const std::string& name, const TValue& v);  // throws std::out_of_range
  std::string GetPropertyText(const std::string& name) const;
  void SetPropertyText(const std::string& name, const std::string& text);
};

// Every persisted class a package offers, by persistence id and class name.
class TSerializationRegistry {
 public:
  static void RegisterClass(const TClassInfo& info);
  static const TClassInfo* FindById(const std::string& persistenceId);
  static const TClassInfo* FindByName(const std::string& className);
  static std::vector<const TClassInfo*> Classes();  // in registration order
};

// Describes the properties of class T, whose direct base is Base.
// Getters and setters are member functions, or a member variable for both.
template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& info) : info_(info) {}

  // The class being described, for properties added without the builder.
  TClassInfo& Info() { return info_; }

  TPropInfo& String(std::string name, std::string T::*field, std::string def = "") {
    return Field(std::move(name), TPropKind::String, field, std::move(def));
  }
  TPropInfo& Boolean(std::string name, bool T::*field, bool def = false) {
    return Field(std::move(name), TPropKind::Boolean, field, def);
  }
  TPropInfo& Integer(std::string name, int T::*field, int def = 0) {
    return Field(std::move(name), TPropKind::Integer, field, def);
  }
  // A Cardinal: an unsigned 32-bit whole number, kept in a uint32_t or, for
  // values that also pass through 64-bit arithmetic, in an int64_t.
  TPropInfo& Cardinal(std::string name, uint32_t T::*field, uint32_t def = 0) {
    return Field(std::move(name), TPropKind::Cardinal, field, def);
  }
  TPropInfo& Cardinal(std::string name, int64_t T::*field, int64_t def = 0) {
    return Field(std::move(name), TPropKind::Cardinal, field, def);
  }
  TPropInfo& Float(std::string name, double T::*field, double def = 0) {
    return Field(std::move(name), TPropKind::Float, field, def);
  }
  TPropInfo& List(std::string name, TStringVector T::*field) {
    return Field(std::move(name), TPropKind::StringList, field, TStringVector{});
  }
  TPropInfo& Variable(std::string name, std::string T::*field) {
    return Field(std::move(name), TPropKind::VariableName, field, std::string());
  }
  // A set: bit i of the value stands for element names[i].
  TPropInfo& Set(std::string name, int64_t T::*field, std::vector<std::string> names, int64_t def = 0) {
    TPropInfo& p = Field(std::move(name), TPropKind::Set, field, def);
    p.enumNames = std::move(names);
    return p;
  }
  template <class E>
  TPropInfo& Enum(std::string name, E T::*field, std::vector<std::string> names, E def) {
    TPropInfo& p = Field(std::move(name), TPropKind::Enum, field, def);
    p.enumNames = std::move(names);
    return p;
  }

  // Accessor-based forms, for setters with side effects.
  TPropInfo& String(std::string name, std::string (T::*get)() const, void (T::*set)(const std::string&),
                    std::string def = "") {
    return Accessor<std::string>(std::move(name), TPropKind::String, get, set, std::move(def));
  }
  TPropInfo& Boolean(std::string name, bool (T::*get)() const, void (T::*set)(bool), bool def = false) {
    return Accessor<bool>(std::move(name), TPropKind::Boolean, get, set, def);
  }
  TPropInfo& Integer(std::string name, int (T::*get)() const, void (T::*set)(int), int def = 0) {
    return Accessor<int>(std::move(name), TPropKind::Integer, get, set, def);
  }
  // A setter of nullptr makes the property read only.
  TPropInfo& Cardinal(std::string name, uint32_t (T::*get)() const, void (T::*set)(uint32_t), uint32_t def = 0) {
    return Accessor<uint32_t>(std::move(name), TPropKind::Cardinal, get, set, def);
  }
  TPropInfo& List(std::string name, TStringVector (T::*get)() const, void (T::*set)(const TStringVector&)) {
    return Accessor<TStringVector>(std::move(name), TPropKind::StringList, get, set, TStringVector{});
  }
  template <class E>
  TPropInfo& Enum(std::string name, E (T::*get)() const, void (T::*set)(E), std::vector<std::string> names, E def) {
    TPropInfo& p = Accessor<E>(std::move(name), TPropKind::Enum, get, set, def);
    p.enumNames = std::move(names);
    return p;
  }

  // A property old projects may hold; it is read and never written.
  template <class V>
  TPropInfo& Legacy(std::string name, TPropKind kind, void (T::*set)(V)) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = kind;
    p.stored = false;
    p.hidden = true;
    p.set = [set](TSerializableObject& o, const TValue& v) {
      (static_cast<T&>(o).*set)(FromValue<std::decay_t<V>>(v));
    };
    return info_.Add(std::move(p));
  }

  template <class V>
  static TValue ToValue(const V& v) {
    if constexpr (std::is_same_v<V, bool>) return TValue(v);
    else if constexpr (std::is_enum_v<V>) return TValue(static_cast<int64_t>(v));
    else if constexpr (std::is_integral_v<V>) return TValue(static_cast<int64_t>(v));
    else if constexpr (std::is_floating_point_v<V>) return TValue(static_cast<double>(v));
    else return TValue(v);
  }
  template <class V>
  static V FromValue(const TValue& v) {
    if constexpr (std::is_same_v<V, bool>) {
      if (auto b = std::get_if<bool>(&v)) return *b;
      if (auto i = std::get_if<int64_t>(&v)) return *i != 0;
      throw std::invalid_argument("a Boolean value is expected");
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
      if (auto i = std::get_if<int64_t>(&v)) return static_cast<V>(*i);
      if (auto b = std::get_if<bool>(&v)) return static_cast<V>(*b ? 1 : 0);
      if (auto d = std::get_if<double>(&v)) return static_cast<V>(*d);
      throw std::invalid_argument("a whole number is expected");
    } else if constexpr (std::is_floating_point_v<V>) {
      if (auto d = std::get_if<double>(&v)) return static_cast<V>(*d);
      if (auto i = std::get_if<int64_t>(&v)) return static_cast<V>(*i);
      throw std::invalid_argument("a number is expected");
    } else if constexpr (std::is_same_v<V, TStringVector>) {
      if (auto l = std::get_if<TStringVector>(&v)) return *l;
      if (auto s = std::get_if<std::string>(&v)) return s->empty() ? TStringVector{} : TStringVector{*s};
      throw std::invalid_argument("a list of lines is expected");
    } else {
      if (auto s = std::get_if<std::string>(&v)) return *s;
      return ValueToText(v);
    }
  }

 private:
  template <class V>
  TPropInfo& Field(std::string name, TPropKind kind, V T::*field, V def) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = kind;
    p.defaultValue = ToValue(def);
    p.get = [field](const TSerializableObject& o) { return ToValue(static_cast<const T&>(o).*field); };
    p.set = [field](TSerializableObject& o, const TValue& v) { static_cast<T&>(o).*field = FromValue<V>(v); };
    return info_.Add(std::move(p));
  }
  template <class V, class G, class S>
  TPropInfo& Accessor(std::string name, TPropKind kind, G get, S set, V def) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = kind;
    p.defaultValue = ToValue(def);
    p.get = [get](const TSerializableObject& o) { return ToValue((static_cast<const T&>(o).*get)()); };
    if (set) p.set = [set](TSerializableObject& o, const TValue& v) { (static_cast<T&>(o).*set)(FromValue<V>(v)); };
    else p.readOnly = true;
    return info_.Add(std::move(p));
  }

  TClassInfo& info_;
};

// Defines the class information of T once: its class name, persistence id,
// base class and properties (the properties when first asked for). Used as
//   const TClassInfo& TMyAction::ClassInfo() {
//     static const TClassInfo info = DefineClass<TMyAction>("TMyAction", "action.my", &TLWAction::ClassInfo(),
//         [](TClassBuilder<TMyAction>& c) { c.String("FileName", &TMyAction::fileName_); });
//     return info;
//   }
template <class T, class Define>
TClassInfo DefineClass(std::string className, std::string persistenceId, const TClassInfo* parent, Define define) {
  TClassInfo::Factory factory;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    factory = [] { return std::static_pointer_cast<TSerializableObject>(std::make_shared<T>()); };
  }
  return TClassInfo(std::move(className), std::move(persistenceId), parent, std::move(factory),
                    [define](TClassInfo& info) {
                      TClassBuilder<T> builder(info);
                      define(builder);
                    });
}

}  // namespace lw
