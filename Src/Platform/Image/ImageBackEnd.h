// What the image back end (liblwimage.so) gives the image functions of
// Platform/ImageFile.h. lwplatform opens the library on the first image
// call, so a program that never touches an image never loads
// GraphicsMagick, exiv2 or libjpeg-turbo (and what they bring).
#pragma once

#include "Platform/ImageFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lw {

// The pixels of one image; the calls mean what TImageBitmap's mean.
class IImagePixels {
 public:
  virtual ~IImagePixels() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual uint32_t Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, uint32_t rgb) = 0;
  virtual void FlipHorizontal() = 0;
  virtual void FlipVertical() = 0;
  virtual void Rotate(double degreesCounterClockwise) = 0;
  virtual void Resample(int width, int height, TImageResampleFilter filter) = 0;
  virtual void Save(const std::string& fileName, TImageFormat format, int jpegQuality, int exifOrientation) const = 0;
};

class IImageBackEnd {
 public:
  virtual std::unique_ptr<IImagePixels> Load(const std::string& fileName, int& exifOrientation) const = 0;
  virtual std::unique_ptr<IImagePixels> Solid(int width, int height, uint32_t rgb) const = 0;
  virtual int ReadExifOrientation(const std::string& fileName) const = 0;
  virtual void WriteExifOrientation(const std::string& fileName, int orientation) const = 0;
  virtual void JpegLosslessTransform(const std::string& fileName, TJpegLosslessOp op) const = 0;

 protected:
  ~IImageBackEnd() = default;
};

}  // namespace lw

// The library's one entry point; the object lives as long as the process.
extern "C" const lw::IImageBackEnd* LWImageBackEnd();
