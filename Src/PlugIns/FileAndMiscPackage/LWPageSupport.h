// Small helpers the LWFile pages share.
#pragma once

#include "Host/Action.h"

#include <string>
#include <vector>

namespace lw {

// The names of the project's file sets, in the project's order; empty
// without an action or a host.
std::vector<std::string> ProjectFileSetNames(ILWAction* action);
// The text expanded through the action, where a browse dialog starts; a
// text that does not expand gives "".
std::string BrowseStart(ILWAction* action, const std::string& text);

}  // namespace lw
