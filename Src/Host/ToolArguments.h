// Tool arguments as table rows. A tool action's command line is mostly
// "each setting expanded under its caption, required or optional, then
// added with its switch", plus switches that stand for Boolean settings.
// A row says that once; the functions here expand it by the host's failure
// protocol (TLWAction::TryExpandExpression) and add it to the builder.
//
// The rule for empty values lives here, not in the builder: an optional
// setting that expands to nothing adds no argument at all, while the builder
// keeps whatever it is given (a switch with an empty value included). A
// required setting that expands to nothing fails under its caption; one
// kept when empty passes its switch with the empty value (a property set to
// nothing).
#pragma once

#include "Host/Action.h"
#include "Platform/CommandLine.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

enum class TArgumentUse { Optional, Required, KeptWhenEmpty };

// How a failed expansion is reported: under the row's caption ("Error
// expanding <caption> : <reason>"), or by the expander's reason alone, for
// the settings whose error line has always been the reason itself.
enum class TExpansionReport { UnderCaption, ReasonAlone };

// One tool argument: the switch ("" for a bare value), the caption that
// names the setting in error lines, whether it must have a value, the
// builder's argument kind, whether the value is a secret, how a failed
// expansion is reported, and whether the switch is written inside the
// value's quotes: switch and value then are one text that the kind quotes
// as a whole ("/r:C:\a b\x.dll" in one pair of quotes), for tools that read
// the whole argument quoted.
struct TToolArgument {
  std::string_view Switch{};
  std::string_view Caption{};
  TArgumentUse Use = TArgumentUse::Optional;
  int Kind = kArgValue;
  bool Password = false;
  TExpansionReport Report = TExpansionReport::UnderCaption;
  bool SwitchInValue = false;

  bool Required() const { return Use == TArgumentUse::Required; }
};

// A row for a secret (a certificate password, a pass phrase): optional, its
// value added through the builder's AddPasswordArgument so that the logged
// command text shows "[suppressed]", and a failed expansion reported by the
// caption alone, since the expander's reason would quote part of the value.
constexpr TToolArgument PasswordArgument(std::string_view switchText, std::string_view caption, int kind = kArgValue) {
  return {switchText, caption, TArgumentUse::Optional, kind, true, TExpansionReport::UnderCaption, false};
}

// A switch that stands for a Boolean setting: added alone when On.
struct TToolFlag {
  bool On;
  std::string_view Switch;
};

// Expands text for the row under its caption; false (with the error line
// logged) when the expansion fails or a required value is empty.
bool ExpandToolArgument(TLWAction& action, const TToolArgument& row, const std::string& text, std::string& value);

// Adds an already expanded value with the row's switch, kind and password
// flag; an empty value of an optional row adds nothing, one of a row kept
// when empty adds the switch with the empty value.
void AddExpandedToolArgument(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value);

// Expands text and adds it: ExpandToolArgument, then AddExpandedToolArgument.
bool AddToolArgument(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                     const std::string& text);

// Adds the switch of every flag that is on, in the order given.
void AddToolFlags(ICommandLineBuilder& builder, std::initializer_list<TToolFlag> flags);
void AddToolFlags(ICommandLineBuilder& builder, std::span<const TToolFlag> flags);

// A setting that holds one of a fixed set of texts (a processor, a trust
// level, a language): passed as stored, never expanded, and left out when it
// is empty or is the value the tool takes by itself (toolDefault, compared
// exactly; an empty toolDefault leaves out only an empty value).
struct TToolChoice {
  std::string_view Switch;
  std::string_view ToolDefault{};
  int Kind = kArgValue;
};
void AddToolChoice(ICommandLineBuilder& builder, const TToolChoice& row, const std::string& value);

// A number passed with its switch when On: in signed decimal, or, when
// HexDigits is above 0, in upper-case hexadecimal padded with zeros to that
// many digits (a Windows language id: "0409").
struct TToolNumber {
  bool On;
  std::string_view Switch;
  int64_t Value;
  int HexDigits = 0;
};
void AddToolNumbers(ICommandLineBuilder& builder, std::initializer_list<TToolNumber> numbers, int kind = kArgValue);

// A list setting whose lines each give one argument with the row's switch:
// line N (counted from 1) is expanded under the row's caption followed by N
// ("Reference 3"), so an error names the line. A line that expands to
// nothing adds nothing and keeps the numbering; a required row fails on it.
// Stops at the first line that fails.
bool AddToolArgumentLines(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                          const std::vector<std::string>& lines);

// A list setting held in one text: expanded as a whole under the row's
// caption, split at any of the separator characters, each entry trimmed and
// empty entries dropped; every entry is one argument with the row's switch
// and kind. False (logged) when the expansion fails.
bool AddToolArgumentList(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                         const std::string& text, std::string_view separators);
// The entries of an already expanded list, added as AddToolArgumentList does.
void AddExpandedToolArgumentList(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value,
                                 std::string_view separators);
// The entries of a list text as AddToolArgumentList splits it.
std::vector<std::string> SplitToolArgumentList(const std::string& text, std::string_view separators);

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

// A switch bound to the Boolean setting of an action class, for tables of
// the flags of one tool.
template <class T>
struct TToolFlagRow {
  std::string_view Switch;
  bool T::*Setting;
};

// Adds the switch of every row whose setting is on, in table order.
template <class T>
void AddToolFlags(const T& action, ICommandLineBuilder& builder, std::span<const TToolFlagRow<T>> rows) {
  for (const TToolFlagRow<T>& row : rows)
    if (action.*row.Setting) builder.AddFlag(row.Switch);
}

}  // namespace lw
