// Tool arguments as table rows. A tool action's command line is mostly
// "each setting expanded under its caption, required or optional, then
// added with its switch", plus switches that stand for Boolean settings.
// A row says that once; the functions here expand it by the host's failure
// protocol (TLWAction::TryExpandExpression) and add it to the builder.
//
// The rule for empty values lives here, not in the builder: an optional
// setting that expands to nothing adds no argument at all, while the builder
// keeps whatever it is given (a switch with an empty value included). A
// required setting that expands to nothing fails under its caption.
#pragma once

#include "Host/Action.h"
#include "Platform/CommandLine.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace lw {

enum class TArgumentUse { Optional, Required };

// One tool argument: the switch ("" for a bare value), the caption that
// names the setting in error lines, whether it must have a value, the
// builder's argument kind, and whether the value is a secret.
struct TToolArgument {
  std::string_view Switch{};
  std::string_view Caption{};
  TArgumentUse Use = TArgumentUse::Optional;
  int Kind = kArgValue;
  bool Password = false;

  bool Required() const { return Use == TArgumentUse::Required; }
};

// A switch that stands for a Boolean setting: added alone when On.
struct TToolFlag {
  bool On;
  std::string_view Switch;
};

// Expands text for the row under its caption; false (with the error line
// logged) when the expansion fails or a required value is empty.
bool ExpandToolArgument(TLWAction& action, const TToolArgument& row, const std::string& text, std::string& value);

// Adds an already expanded value with the row's switch, kind and password
// flag; an empty value of an optional row adds nothing.
void AddExpandedToolArgument(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value);

// Expands text and adds it: ExpandToolArgument, then AddExpandedToolArgument.
bool AddToolArgument(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                     const std::string& text);

// Adds the switch of every flag that is on, in the order given.
void AddToolFlags(ICommandLineBuilder& builder, std::initializer_list<TToolFlag> flags);
void AddToolFlags(ICommandLineBuilder& builder, std::span<const TToolFlag> flags);

// A row bound to the string setting of an action class, for tables of the
// arguments of one tool.
template <class T>
struct TToolArgumentRow {
  TToolArgument Argument;
  std::string T::*Setting;
};

// Adds every row of the table in order; stops at the first row that fails.
template <class T>
bool AddToolArguments(T& action, ICommandLineBuilder& builder, std::span<const TToolArgumentRow<T>> rows) {
  for (const TToolArgumentRow<T>& row : rows)
    if (!AddToolArgument(action, builder, row.Argument, action.*row.Setting)) return false;
  return true;
}

}  // namespace lw
