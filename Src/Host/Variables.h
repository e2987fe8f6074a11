// Project variables and the expansion of "%NAME%" and "$(NAME)" in settings.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/StrUtils.h"

namespace lw {

// The type of a property that holds the name of a project variable.
using TVariableName = std::string;

enum class TVariableType { String, Integer, Boolean, Float, DateTime };

const char* VariableTypeName(TVariableType t);  // "String", "Integer", ...
bool ParseVariableType(const std::string& name, TVariableType& t);
// True when value is one of type's values (a whole number for Integer,
// True/False/1/0/Yes/No for Boolean, a number for Float; a date-time may
// also be formatted text); normalised receives the value as it is stored.
bool FitsVariableType(TVariableType type, const std::string& value, std::string& normalised);

struct TVariable {
  std::string name;
  TVariableType type = TVariableType::String;
  std::string value;
  bool readOnly = false;  // host system variables
  std::string description;
};

// The variables a build sees, looked up without regard to case in this
// order: the running action's "Local" namespace ("Local.NAME" or a local
// name), the project's variables, the host's system variables, then the
// process environment (read only).
class TVariableStore {
 public:
  // Defines (or redefines) a project variable.
  void Define(const std::string& name, TVariableType type, const std::string& value);
  void DefineSystem(const std::string& name, const std::string& value, const std::string& description);
  void DefineLocal(const std::string& name, TVariableType type, const std::string& value);
  void ClearLocals();

  // Sets a variable's value, checked against its type. An undefined name
  // becomes a new String project variable. False with a message when the
  // value does not fit the type or the variable is read-only.
  bool Set(const std::string& name, const std::string& value, std::string* error = nullptr);

  std::optional<TVariable> Find(const std::string& name) const;
  bool IsDefined(const std::string& name) const { return Find(name).has_value(); }
  // Project variables that actions may update, in definition order.
  std::vector<std::string> UpdatableNames() const;
  std::vector<TVariable> ProjectVariables() const;

 private:
  using Map = std::map<std::string, TVariable, TextLess>;
  static std::string LocalKey(const std::string& name);

  mutable std::mutex mutex_;
  Map project_;
  std::vector<std::string> order_;
  Map system_;
  Map local_;
};

struct TExpandOptions {
  bool ignorePercent = false;  // leave "%...%" as it stands
  bool ignoreDollar = false;   // leave "$(...)" as it stands
};

// Expands a setting's text:
//   %NAME%  the variable NAME       %%   a literal "%"
//   $(NAME) asked of the action's own hook first, then the variables
//   $$(     a literal "$("
// An undefined name or an unclosed reference fails with a message.
class TExpander {
 public:
  using VariableLookup = std::function<std::optional<std::string>(const std::string&)>;
  using MacroHook = std::function<bool(const std::string& name, std::string& value)>;

  TExpander(VariableLookup variables, MacroHook macros)
      : variables_(std::move(variables)), macros_(std::move(macros)) {}
  bool Expand(const std::string& text, const TExpandOptions& options, std::string& out, std::string& error) const;

 private:
  VariableLookup variables_;
  MacroHook macros_;
};

}  // namespace lw
