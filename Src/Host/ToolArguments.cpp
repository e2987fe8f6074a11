/*
 * Turns a tool action's settings into command-line arguments by table rows. Setting text first
 * passes through ExpandToolArgument, which picks one of three ways to expand it and report a
 * failure, and the result then reaches the builder through AddRowValue, which applies the row's
 * switch, kind and password flag. The functions that do both steps return false before the failing
 * value is added, leaving arguments added earlier in the builder. Flags, choices and numbers are
 * passed without expansion, so they have no failure result.
 */
#include "Host/ToolArguments.h"

#include "Platform/StrUtils.h"

#include <cstdio>

namespace lw {

namespace {

// The expansion of a secret: a failure names the setting by its caption and
// nothing more, whatever the action's published properties say.
bool ExpandSecret(TLWAction& action, const TToolArgument& row, const std::string& text, std::string& value) {
  const std::string caption(row.Caption);
  try {
    value = action.ExpandExpression(text, true);
  } catch (const std::exception&) {
    // Drops whatever the caller's string held, so a failed secret leaves no text behind; the
    // exception's own message is deliberately not read.
    value.clear();
    action.SendMessage("Error expanding " + caption, stError);
    return false;
  }
  // Trimming serves the test only: a value of blanks fails a required row, while a value that
  // passes keeps its outer blanks.
  if (row.Required() && Trim(value).empty()) {
    action.SendMessage(caption + " is empty", stError);
    return false;
  }
  return true;
}

std::string NumberText(const TToolNumber& number) {
  if (number.HexDigits <= 0) return std::to_string(number.Value);
  char digits[24];
  // HexDigits is a minimum width: 1033 with 4 digits gives "0409", and a larger number keeps all
  // its digits. A negative value shows its 64-bit two's complement form. The size limit keeps an
  // excessive width inside the buffer.
  std::snprintf(digits, sizeof digits, "%0*llX", number.HexDigits, static_cast<unsigned long long>(number.Value));
  return digits;
}

// The expansion of a setting whose failure line is the expander's reason
// alone (a secret's value is still named by its setting only, as the
// expander words it).
bool ExpandReportingReason(TLWAction& action, const TToolArgument& row, const std::string& text, std::string& value) {
  try {
    value = action.ExpandExpression(text, true);
  } catch (const std::exception& e) {
    value.clear();
    action.SendMessage(e.what(), stError);
    return false;
  }
  if (row.Required() && Trim(value).empty()) {
    action.SendMessage(std::string(row.Caption) + " is empty", stError);
    return false;
  }
  return true;
}

// Adds one value with the row's switch, kind and password flag.
void AddRowValue(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value) {
  // With SwitchInValue, "/r:" and "C:\a b\x.dll" become the one text "/r:C:\a b\x.dll" and the
  // builder gets an empty switch. The joined string is a named local because text only refers to
  // it.
  const std::string joined = row.SwitchInValue ? std::string(row.Switch) + value : std::string();
  const std::string_view switchText = row.SwitchInValue ? std::string_view() : row.Switch;
  const std::string& text = row.SwitchInValue ? joined : value;
  if (row.Password) builder.AddPasswordArgument(switchText, text, row.Kind);
  else builder.AddArgument(switchText, text, row.Kind);
}

}  // namespace

bool ExpandToolArgument(TLWAction& action, const TToolArgument& row, const std::string& text, std::string& value) {
  // Password is tested first, so a secret row is reported by caption even if its Report says
  // ReasonAlone.
  if (row.Password) return ExpandSecret(action, row, text, value);
  if (row.Report == TExpansionReport::ReasonAlone) return ExpandReportingReason(action, row, text, value);
  return action.TryExpandExpression(std::string(row.Caption), text, value, row.Required());
}

void AddExpandedToolArgument(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value) {
  // Only a truly empty value is left out; blanks count as a value here, unlike in the trimmed test
  // for required rows.
  if (value.empty() && row.Use == TArgumentUse::Optional) return;
  AddRowValue(builder, row, value);
}

bool AddToolArgument(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                     const std::string& text) {
  std::string value;
  if (!ExpandToolArgument(action, row, text, value)) return false;
  AddExpandedToolArgument(builder, row, value);
  return true;
}

void AddToolFlags(ICommandLineBuilder& builder, std::span<const TToolFlag> flags) {
  for (const TToolFlag& flag : flags)
    if (flag.On) builder.AddFlag(flag.Switch);
}

void AddToolFlags(ICommandLineBuilder& builder, std::initializer_list<TToolFlag> flags) {
  // The explicit span selects the other overload; passing flags itself would call this function
  // again.
  AddToolFlags(builder, std::span<const TToolFlag>(flags.begin(), flags.size()));
}

void AddToolChoice(ICommandLineBuilder& builder, const TToolChoice& row, const std::string& value) {
  if (value.empty() || value == row.ToolDefault) return;
  builder.AddArgument(row.Switch, value, row.Kind);
}

void AddToolNumbers(ICommandLineBuilder& builder, std::initializer_list<TToolNumber> numbers, int kind) {
  for (const TToolNumber& number : numbers)
    if (number.On) builder.AddArgument(number.Switch, NumberText(number), kind);
}

bool AddToolArgumentLines(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                          const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string caption = std::string(row.Caption) + std::to_string(i + 1);
    TToolArgument line = row;
    // Caption is a view, so the string it points to must outlive the call below. The number
    // follows with no space added: a row caption of "Reference " gives "Reference 3" for index 2.
    line.Caption = caption;
    if (!AddToolArgument(action, builder, line, lines[i])) return false;
  }
  return true;
}

std::vector<std::string> SplitToolArgumentList(const std::string& text, std::string_view separators) {
  std::vector<std::string> entries;
  std::string current;
  // Ends the current entry, at a separator or at the end of the text. With ";" as separator, "a;
  // ;b" yields "a" and "b", since the blank middle entry trims to nothing.
  auto flush = [&] {
    std::string entry = Trim(current);
    if (!entry.empty()) entries.push_back(std::move(entry));
    current.clear();
  };
  for (char c : text) {
    if (separators.find(c) != std::string_view::npos) flush();
    else current += c;
  }
  // The last entry has no separator after it and would be lost without this call.
  flush();
  return entries;
}

void AddExpandedToolArgumentList(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value,
                                 std::string_view separators) {
  for (const std::string& entry : SplitToolArgumentList(value, separators)) AddRowValue(builder, row, entry);
}

bool AddToolArgumentList(TLWAction& action, ICommandLineBuilder& builder, const TToolArgument& row,
                         const std::string& text, std::string_view separators) {
  std::string value;
  if (!ExpandToolArgument(action, row, text, value)) return false;
  AddExpandedToolArgumentList(builder, row, value, separators);
  return true;
}

}  // namespace lw
