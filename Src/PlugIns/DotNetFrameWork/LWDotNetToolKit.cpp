/*
 * Small stateless helpers for tool actions; what goes wrong is reported through the error list or
 * the action the caller passes in.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

#include "Platform/StrUtils.h"

namespace lw {

std::string DescribeWith(const std::string& displayName, const std::string& setting) {
  return displayName + " [ " + setting + " ]";
}

bool ReportValidation(ILWActionValidationError& errors, bool inheritedOk,
                      std::initializer_list<TValidationRule> rules) {
  bool ok = inheritedOk;
  for (const TValidationRule& rule : rules) {
    if (!rule.Fails) continue;
    errors.AddError(rule.Name, rule.Message);
    ok = false;
  }
  return ok;
}

std::string ExpandWorkingDirectory(TLWAction& action, const std::string& setting) {
  std::string folder;
  // The trimmed text only decides whether the setting is blank; the text as written is expanded. A
  // blank setting stops at the first test, so it logs just the warning.
  if (Trim(setting).empty() || !action.TryExpandExpression("Working Directory", setting, folder, true)) {
    action.SendMessage("Warning: working directory is blank", stWarning);
    return "";
  }
  return folder;
}

}  // namespace lw
