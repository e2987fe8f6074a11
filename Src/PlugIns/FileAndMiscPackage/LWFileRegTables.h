// LWFile's registration tables, in registration order: the 58 action rows
// (with the script-method, options and constant steps between them), the 18
// editor rows and the page rows. Their rows and the functions that register
// them are the host's (Host/RegistrationTables.h).
#pragma once

#include "Host/RegistrationTables.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include <span>

namespace lw {

std::span<const TActionStep> LWFileActionSteps();
std::span<const TEditorRow> LWFileEditorRows();
std::span<const TPageRow> LWFilePageRows();

}  // namespace lw
