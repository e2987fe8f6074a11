// The project's property sets that hold .NET version information, for the
// property-set lists of the AssemblyInfo pages.
#pragma once

#include "Host/Action.h"

#include <string>
#include <vector>

namespace lw {

// The kinds of .NET version property sets, as one text: each kind in double
// quotes, separated by commas.
std::string GetDotNetPropertySetStrs();

// The names of the project's property sets of the kinds in kinds (a text
// as GetDotNetPropertySetStrs gives), in the project's order; empty
// without a project.
std::vector<std::string> FindPropertySets(ILWAction* action, const std::string& kinds);

}  // namespace lw
