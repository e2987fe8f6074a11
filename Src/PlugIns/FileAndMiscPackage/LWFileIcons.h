// The package's 16x16 PNG icons, one per icon name of the action table,
// generated at registration (a plain tile in a colour of its own per name).
#pragma once

#include "Host/Registration.h"

#include <string>
#include <vector>

namespace lw {

// The icon names the package carries.
const std::vector<std::string>& LWFileIconNames();
// Registers every icon of LWFileIconNames with the host.
void RegisterLWFileIcons(IPackageLoadContext& context);

}  // namespace lw
