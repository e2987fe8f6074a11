// Registration of the Subversion package: the sixteen actions, the global
// options, the icons and, in the designer, the pages.
#pragma once

#include "Host/Registration.h"

namespace lw {

void RegisterSubversionActions(IPackageLoadContext& context);
void RegisterSubversionOptions(IPackageLoadContext& context);
// The PNG icons the action and options registrations name.
void RegisterSubversionIcons(IPackageLoadContext& context);
// The action pages and option pages (designer only).
void RegisterSubversionPages(IPackageLoadContext& context);

}  // namespace lw

extern "C" void LWRegister(lw::IPackageLoadContext& context);
