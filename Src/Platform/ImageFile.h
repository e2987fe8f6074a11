// Raster images for the image actions: load any common format, flip,
// rotate, resample, read and set the EXIF orientation, and save by format;
// plus the lossless JPEG transforms. Backed by GraphicsMagick (pixels),
// exiv2 (EXIF) and libjpeg-turbo (lossless transforms). Every file written
// goes through a temporary file in the target's folder and a rename, so a
// failure leaves what was there.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace lw {

// A failed load, save, transform or EXIF access; the message names the file
// and what the library said.
class EImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TImageFormat { ByExtension, GIF, JPEG, BMP, PNG, PDF, TIFF };

// The resampling filters, in the order of the image action's setting.
// clang-format off
enum class TImageResampleFilter {
  None, Triangle, Hermite, Bell, BSpline, Lanczos3, Mitchell, Nearest, Linear, FastLinear, Bilinear, Bicubic,
  ProjectBW, ProjectWB
};
// clang-format on

// The format a file name's extension stands for; ByExtension when unknown.
TImageFormat ImageFormatForFile(const std::string& fileName);

class TImageBitmap {
 public:
  TImageBitmap();
  ~TImageBitmap();
  TImageBitmap(TImageBitmap&&) noexcept;
  TImageBitmap& operator=(TImageBitmap&&) noexcept;

  // Reads the first frame of an image file, with its EXIF orientation.
  static TImageBitmap Load(const std::string& fileName);
  // A new image of one colour (0xRRGGBB).
  static TImageBitmap Solid(int width, int height, uint32_t rgb);

  int Width() const;
  int Height() const;
  // 0xRRGGBB of one pixel (8 bits per channel).
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t rgb);

  void FlipHorizontal();  // mirror: left and right change places
  void FlipVertical();    // top and bottom change places
  // Turns by degrees, positive counter-clockwise; right angles are exact,
  // others grow the canvas and fill the corners with the background.
  void Rotate(double degreesCounterClockwise);
  // New size; a side of -1 follows the other side's ratio.
  void Resample(int width, int height, TImageResampleFilter filter);

  // 1 to 8, 0 when the image carried none.
  int ExifOrientation() const { return exifOrientation_; }
  void SetExifOrientation(int orientation) { exifOrientation_ = orientation; }

  // Saves in the format (ByExtension: the file name's); a saved JPEG or
  // TIFF that carries an EXIF orientation gets the image's one.
  void Save(const std::string& fileName, TImageFormat format = TImageFormat::ByExtension, int jpegQuality = 90);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int exifOrientation_ = 0;
};

// The EXIF orientation of a file (1 to 8), 0 when it has none or no EXIF.
// Raises EImageError when the file cannot be read as an image.
int ReadExifOrientation(const std::string& fileName);
// Sets the orientation tag of a JPEG file (creating the EXIF block when
// there is none), through a temporary file and a rename.
void WriteExifOrientation(const std::string& fileName, int orientation);

enum class TJpegLosslessOp { HorizontalFlip, VerticalFlip, Transpose, Transverse, Rotate90, Rotate180, Rotate270 };

// Transforms a JPEG file in place without recompressing it, copying every
// marker (EXIF included; the EXIF image size follows a turn) as jpegtran
// -copy all does; partial edge blocks that cannot be moved stay where they
// are, as jpegtran leaves them by default. Raises EImageError naming the
// file when it is no JPEG, is damaged (libjpeg's warning: the file stays)
// or cannot be written.
void JpegLosslessTransform(const std::string& fileName, TJpegLosslessOp op);

}  // namespace lw
