#include "LWPageSupport.h"

namespace lw {

// Pages run in the designer, where the current host is set; without one
// there is no project to ask.
std::vector<std::string> ProjectFileSetNames(ILWAction* /*action*/) {
  IActionHost* host = CurrentHost();
  if (!host) return {};
  return host->ProjectObjects().GetObjectNames(kFileSetObject);
}

std::string BrowseStart(ILWAction* action, const std::string& text) {
  auto* lwAction = dynamic_cast<TLWAction*>(action);
  if (!lwAction || !CurrentHost()) return text;
  try {
    return lwAction->ExpandExpression(text, true);
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace lw
