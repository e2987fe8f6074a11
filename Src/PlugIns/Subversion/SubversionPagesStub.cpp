#include "PlugIns/Subversion/SubversionReg.h"
namespace lw { void RegisterSubversionPages(IPackageLoadContext&) {} }
