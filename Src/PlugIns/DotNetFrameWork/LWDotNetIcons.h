// The package's icons: one per image name its registrations use, and the
// project images (CSPROJ, JSPROJ, VBPROJ, DOTNETOPT, SN) that nothing
// registers but pages show.
#pragma once

namespace lw {

class IPackageLoadContext;

void RegisterDotNetIcons(IPackageLoadContext& context);

}  // namespace lw
