/*
 * Registers no pages: the designer step takes the context and ignores it.
 */
#include "PlugIns/CDBurner/CDBurnerReg.h"

namespace lw {

void RegisterCDBurnerPages(IPackageLoadContext& context) { (void)context; }

}  // namespace lw
