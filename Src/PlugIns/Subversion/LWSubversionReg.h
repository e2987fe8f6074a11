// Registration of the Subversion package: the icons, then the action table
// (the sixteen actions and the global options) and, in the designer, the
// page table.
#pragma once

#include "Host/Registration.h"

extern "C" void LWRegister(lw::IPackageLoadContext& context);
