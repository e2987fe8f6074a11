// The script methods of the AssemblyInfo reader: the updater's OnProcessFile
// event hands its script the reader, which may queue and remove entries
// with AddEntry(name, value, quoted) and RemoveEntry(name).
#pragma once

#include "Host/Registration.h"

namespace lw {

void RegisterAssemblyInfoScriptMethods(IPackageLoadContext& context, bool designTime);

}  // namespace lw
