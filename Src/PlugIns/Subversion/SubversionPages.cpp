#include "PlugIns/Subversion/SubversionReg.h"

namespace lw {

// The package has no designer pages yet: in the designer its actions and
// options are edited through the property inspector.
void RegisterSubversionPages(IPackageLoadContext&) {}

}  // namespace lw
