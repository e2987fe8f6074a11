#include "PlugIns/JavaPackage/JavaPages.h"

namespace lw {

void RegisterJavaPages(IPackageLoadContext& /*context*/) {}

}  // namespace lw
