// The package's registration, in two steps: what every run needs, and the
// pages the designer shows.
#pragma once

#include "Host/Registration.h"

namespace lw {

void RegisterCDBurnerActions(IPackageLoadContext& context);
void RegisterCDBurnerPages(IPackageLoadContext& context);

}  // namespace lw
