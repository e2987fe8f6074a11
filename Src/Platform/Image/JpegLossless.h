// The lossless JPEG transforms of the image back end, done on the DCT
// coefficients with libjpeg: nothing is decoded to pixels or encoded again.
#pragma once

#include "Platform/ImageFile.h"

#include <string>

namespace lw {

// Transforms the JPEG file at path (a native path) in place, through the
// replace layer. fileName is the name errors give. Raises EImageError.
void TransformJpegLosslessly(const std::string& path, const std::string& fileName, TJpegLosslessOp op);

}  // namespace lw
