// The PDF back end as the package reaches it: liblwpdf.so beside the
// package, opened on first use.
#pragma once

#include "Platform/Pdf/PdfBackEnd.h"

namespace lw {

// Raises EPdfError when the back end cannot be loaded.
const IPdfBackEnd& PdfBackEnd();

}  // namespace lw
