// What the SDK and framework tool actions share beyond the .NET tool action
// base: their descriptions, their validation by rules, and the working
// folder of the actions whose user names it.
#pragma once

#include "Host/Action.h"

#include <initializer_list>
#include <string>

namespace lw {

// The display name followed by " [ " + setting + " ]", the setting as stored.
std::string DescribeWith(const std::string& displayName, const std::string& setting);

// One check of Validate: when Fails, an entry with the name and message.
struct TValidationRule {
  bool Fails;
  const char* Name;
  const char* Message;
};

// Adds an entry for every rule that fails, in order; false when one did or
// when the inherited check (inheritedOk) had already failed.
bool ReportValidation(ILWActionValidationError& errors, bool inheritedOk, std::initializer_list<TValidationRule> rules);

// The working folder a user names in a setting: expanded as required under
// "Working Directory". An empty setting, or one that does not expand, gives
// the warning "Warning: working directory is blank" and an empty folder,
// which leaves the choice to the host; only a failed expansion also reports
// its error under the caption.
std::string ExpandWorkingDirectory(TLWAction& action, const std::string& setting);

}  // namespace lw
