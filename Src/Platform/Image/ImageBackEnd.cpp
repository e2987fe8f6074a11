// The image back end: the lossless JPEG operations on libjpeg here
// (JpegLossless.cpp); pixels and the orientation tag in liblwmagick.so
// (GraphicsMagick and exiv2), opened beside this library on the first call
// that needs them.

#include "Platform/Image/ImageBackEnd.h"

#include "Platform/BackEndLibrary.h"
#include "Platform/Image/JpegLossless.h"
#include "Platform/Image/Magick/MagickBackEnd.h"
#include "Platform/PathMapping.h"

#include <stdexcept>

namespace lw {
namespace {

const IMagickBackEnd& OpenMagick() {
  try {
    return OpenBackEnd<IMagickBackEnd>(reinterpret_cast<const void*>(&LWImageBackEnd), "liblwmagick.so",
                                       "LWMagickBackEnd", "the image back end");
  } catch (const std::runtime_error& e) {
    throw EImageError(e.what());
  }
}

const IMagickBackEnd& Magick() {
  static const IMagickBackEnd& magick = OpenMagick();
  return magick;
}

class TImageBackEnd : public IImageBackEnd {
 public:
  std::unique_ptr<IImagePixels> Load(const std::string& fileName, int& exifOrientation) const override {
    return Magick().Load(fileName, exifOrientation);
  }
  std::unique_ptr<IImagePixels> Solid(int width, int height, uint32_t rgb) const override {
    return Magick().Solid(width, height, rgb);
  }
  int ReadExifOrientation(const std::string& fileName) const override { return Magick().ReadExifOrientation(fileName); }
  void WriteExifOrientation(const std::string& fileName, int orientation) const override {
    Magick().WriteExifOrientation(fileName, orientation);
  }
  void JpegLosslessTransform(const std::string& fileName, TJpegLosslessOp op) const override {
    TransformJpegLosslessly(NativePath(fileName), fileName, op);
  }
};

}  // namespace
}  // namespace lw

extern "C" __attribute__((visibility("default"))) const lw::IImageBackEnd* LWImageBackEnd() {
  static const lw::TImageBackEnd backEnd;
  return &backEnd;
}
