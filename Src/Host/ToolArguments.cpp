#include "Host/ToolArguments.h"

namespace lw {

bool ExpandToolArgument(TLWAction& action, const TToolArgument& row, const std::string& text, std::string& value) {
  return action.TryExpandExpression(std::string(row.Caption), text, value, row.Required());
}

void AddExpandedToolArgument(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value) {
  if (value.empty() && !row.Required()) return;
  if (row.Password) builder.AddPasswordArgument(row.Switch, value, row.Kind);
  else builder.AddArgument(row.Switch, value, row.Kind);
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
  AddToolFlags(builder, std::span<const TToolFlag>(flags.begin(), flags.size()));
}

}  // namespace lw
