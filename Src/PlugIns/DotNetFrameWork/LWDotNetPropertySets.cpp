/*
 * Names the .NET kinds of property set as one quoted text and leaves the lookup to
 * ProjectPropertySetNames.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetPropertySets.h"

#include "Forms/LWFramePage.h"

namespace lw {

std::string GetDotNetPropertySetStrs() { return "\".Net Assembly Numbers\",\".Net Assembly Info\""; }

std::vector<std::string> FindPropertySets(ILWAction* action, const std::string& kinds) {
  return ProjectPropertySetNames(action, kinds);
}

}  // namespace lw
