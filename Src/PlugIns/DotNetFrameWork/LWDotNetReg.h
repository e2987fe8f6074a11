// Registration of the .NET package: its three tables in registration order
// and the LWRegister the host calls.
#pragma once

#include "Host/RegistrationTables.h"

#include <span>

namespace lw {

std::span<const TActionStep> DotNetActionSteps();
std::span<const TEditorRow> DotNetEditorRows();
std::span<const TPageRow> DotNetPageRows();

}  // namespace lw

extern "C" void LWRegister(lw::IPackageLoadContext& context);
