// What the GraphicsMagick and exiv2 half of the image back end
// (liblwmagick.so) gives liblwimage.so: pixels and the EXIF orientation.
// liblwimage opens it on the first call that needs it, so a lossless JPEG
// transform, which needs libjpeg alone, never loads GraphicsMagick, exiv2
// and the many libraries they bring. The calls mean what IImageBackEnd's
// mean.
#pragma once

#include "Platform/Image/ImageBackEnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lw {

class IMagickBackEnd {
 public:
  virtual std::unique_ptr<IImagePixels> Load(const std::string& fileName, int& exifOrientation) const = 0;
  virtual std::unique_ptr<IImagePixels> Solid(int width, int height, uint32_t rgb) const = 0;
  virtual int ReadExifOrientation(const std::string& fileName) const = 0;
  virtual void WriteExifOrientation(const std::string& fileName, int orientation) const = 0;

 protected:
  ~IMagickBackEnd() = default;
};

}  // namespace lw

// The library's one entry point; the object lives as long as the process.
extern "C" const lw::IMagickBackEnd* LWMagickBackEnd();
