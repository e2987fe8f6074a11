// The image functions, handed on to the image back end (liblwimage.so),
// which is opened beside this library on the first call that needs it.

#include "Platform/ImageFile.h"

#include "Platform/BackEndLibrary.h"
#include "Platform/Image/ImageBackEnd.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {
namespace {

// Forwards image work to a back end that is looked up once and then kept. The free functions go
// straight to BackEnd, while TImageBitmap gets its pixel object there and afterwards talks to that
// object. The bitmap also keeps the orientation found by Load and hands it over again in Save.
// ImageFormatForFile alone works without the back end.
const IImageBackEnd& OpenImageBackEnd() {
  try {
    // The address of a function in this library serves to find the directory in which
    // liblwimage.so lies.
    return OpenBackEnd<IImageBackEnd>(reinterpret_cast<const void*>(&ImageFormatForFile), "liblwimage.so",
                                      "LWImageBackEnd", "the image back end");
  } catch (const std::runtime_error& e) {
    throw EImageError(e.what());
  }
}

const IImageBackEnd& BackEnd() {
  // Initialised on the first call, with concurrent callers waiting. If opening throws, the static
  // stays unset and the next call tries again.
  static const IImageBackEnd& backEnd = OpenImageBackEnd();
  return backEnd;
}

}  // namespace

TImageFormat ImageFormatForFile(const std::string& fileName) {
  // Lower-casing first makes PHOTO.JPG and photo.jpg give the same format.
  std::string ext = LowerCase(ExtractFileExt(fileName));
  if (ext == ".gif") return TImageFormat::GIF;
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif") return TImageFormat::JPEG;
  if (ext == ".bmp") return TImageFormat::BMP;
  if (ext == ".png") return TImageFormat::PNG;
  if (ext == ".pdf") return TImageFormat::PDF;
  if (ext == ".tif" || ext == ".tiff") return TImageFormat::TIFF;
  // Doubles as the answer for an unknown or missing extension, so callers must test for it.
  return TImageFormat::ByExtension;
}

// pixels is null until Load or Solid fills it; Pixels turns that state into an EImageError instead
// of a null dereference.
struct TImageBitmap::Impl {
  std::unique_ptr<IImagePixels> pixels;

  IImagePixels& Pixels() const {
    if (!pixels) throw EImageError("The image holds no picture");
    return *pixels;
  }
};

TImageBitmap::TImageBitmap() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because destroying the pointer to it needs the full type.
TImageBitmap::~TImageBitmap() = default;
// The moved-from bitmap loses its impl_, so it may only be destroyed or assigned to; even Width
// would dereference null.
TImageBitmap::TImageBitmap(TImageBitmap&&) noexcept = default;
TImageBitmap& TImageBitmap::operator=(TImageBitmap&&) noexcept = default;

TImageBitmap TImageBitmap::Load(const std::string& fileName) {
  TImageBitmap result;
  result.impl_->pixels = BackEnd().Load(fileName, result.exifOrientation_);
  return result;
}

TImageBitmap TImageBitmap::Solid(int width, int height, uint32_t rgb) {
  TImageBitmap result;
  result.impl_->pixels = BackEnd().Solid(width, height, rgb);
  return result;
}

// An empty bitmap has size 0x0 and does not throw here, unlike the pixel operations below.
int TImageBitmap::Width() const { return impl_->pixels ? impl_->pixels->Width() : 0; }
int TImageBitmap::Height() const { return impl_->pixels ? impl_->pixels->Height() : 0; }
uint32_t TImageBitmap::Pixel(int x, int y) const { return impl_->Pixels().Pixel(x, y); }
void TImageBitmap::SetPixel(int x, int y, uint32_t rgb) { impl_->Pixels().SetPixel(x, y, rgb); }
void TImageBitmap::FlipHorizontal() { impl_->Pixels().FlipHorizontal(); }
void TImageBitmap::FlipVertical() { impl_->Pixels().FlipVertical(); }
void TImageBitmap::Rotate(double degreesCounterClockwise) { impl_->Pixels().Rotate(degreesCounterClockwise); }
void TImageBitmap::Resample(int width, int height, TImageResampleFilter filter) {
  impl_->Pixels().Resample(width, height, filter);
}

void TImageBitmap::Save(const std::string& fileName, TImageFormat format, int jpegQuality) {
  impl_->Pixels().Save(fileName, format, jpegQuality, exifOrientation_);
}

int ReadExifOrientation(const std::string& fileName) { return BackEnd().ReadExifOrientation(fileName); }

void WriteExifOrientation(const std::string& fileName, int orientation) {
  BackEnd().WriteExifOrientation(fileName, orientation);
}

// Works on the file itself, so bitmaps already loaded from it do not change.
void JpegLosslessTransform(const std::string& fileName, TJpegLosslessOp op) {
  BackEnd().JpegLosslessTransform(fileName, op);
}

}  // namespace lw
