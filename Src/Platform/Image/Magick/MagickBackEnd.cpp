// The image back end's GraphicsMagick and exiv2 half: GraphicsMagick
// behind the pixels of TImageBitmap, exiv2 for the orientation tag.

#include "Platform/Image/Magick/MagickBackEnd.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <Magick++.h>
// exiv2 0.27 still hands images out as std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace lw {
namespace {

// Reads, edits and encodes pictures for the caller of LWMagickBackEnd, which gets one shared
// TMagickBackEnd. Load and Solid run the once-only library set-up and hand out a TMagickPixels, so
// its methods can rely on the set-up being done. The orientation does not travel with the pixels:
// Load reports it beside them and Save takes it back as an argument. Saving and tag writing both
// build the whole new file in memory and end in ReplaceFileContents, so a failure before that call
// leaves the file on disk as it was.
void EnsureMagick() {
  static std::once_flag once;
  std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

// ByExtension has no encoder name of its own; Save turns it into a real format, or throws, before
// it asks here.
const char* MagickName(TImageFormat format) {
  switch (format) {
    case TImageFormat::GIF: return "GIF";
    case TImageFormat::JPEG: return "JPEG";
    case TImageFormat::BMP: return "BMP";
    case TImageFormat::PNG: return "PNG";
    case TImageFormat::PDF: return "PDF";
    case TImageFormat::TIFF: return "TIFF";
    case TImageFormat::ByExtension: break;
  }
  return "";
}

// The filter of GraphicsMagick closest to each of the setting's filters:
// Bell is the quadratic B-spline, BSpline the cubic one, the linear kinds
// the triangle filter, Bicubic Catmull-Rom, and the two projection filters
// (area averaging for line art) the box filter.
Magick::FilterTypes MagickFilter(TImageResampleFilter filter) {
  switch (filter) {
    case TImageResampleFilter::None: return Magick::PointFilter;
    case TImageResampleFilter::Triangle: return Magick::TriangleFilter;
    case TImageResampleFilter::Hermite: return Magick::HermiteFilter;
    case TImageResampleFilter::Bell: return Magick::QuadraticFilter;
    case TImageResampleFilter::BSpline: return Magick::CubicFilter;
    case TImageResampleFilter::Lanczos3: return Magick::LanczosFilter;
    case TImageResampleFilter::Mitchell: return Magick::MitchellFilter;
    case TImageResampleFilter::Nearest: return Magick::PointFilter;
    case TImageResampleFilter::Linear: return Magick::TriangleFilter;
    case TImageResampleFilter::FastLinear: return Magick::TriangleFilter;
    case TImageResampleFilter::Bilinear: return Magick::TriangleFilter;
    case TImageResampleFilter::Bicubic: return Magick::CatromFilter;
    case TImageResampleFilter::ProjectBW: return Magick::BoxFilter;
    case TImageResampleFilter::ProjectWB: return Magick::BoxFilter;
  }
  return Magick::TriangleFilter;
}

// The orientation tag (1 to 8) of an image exiv2 can read; 0 when it has
// none or an invalid one.
int ExifOrientationOfImage(Exiv2::Image& image) {
  // The tag containers are filled by this call, so it must come before exifData. It throws on data
  // exiv2 cannot parse, and the callers decide whether that is an error.
  image.readMetadata();
  Exiv2::ExifData& exif = image.exifData();
  auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
  if (it == exif.end()) return 0;
  long value = it->toLong();
  // The range is checked on the long, before narrowing, so a value such as 65536 cannot turn into
  // a valid-looking int.
  return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
}

// The orientation tag of a file.
int ExifOrientationOf(const std::string& path) { return ExifOrientationOfImage(*Exiv2::ImageFactory::open(path)); }

// The orientation tag of an image held in memory.
int ExifOrientationOfBytes(const std::string& bytes) {
  return ExifOrientationOfImage(
      *Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size())));
}

// The image's bytes with the orientation tag set, changed in memory, so
// the file is then replaced as a whole and no temporary file has a name.
std::string WithExifOrientation(const std::string& bytes, int orientation) {
  auto image =
      Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()));
  // writeMetadata writes back what the image object holds. Without reading first, the other tags
  // in the file would be lost.
  image->readMetadata();
  Exiv2::ExifData& exif = image->exifData();
  // The index operator adds the tag if it is missing, and the cast picks the unsigned 16-bit type
  // that EXIF prescribes for it.
  exif["Exif.Image.Orientation"] = static_cast<uint16_t>(orientation);
  image->writeMetadata();
  // The changed image is in exiv2's own memory stream, not in bytes, so it is read back from
  // there, from the start.
  Exiv2::BasicIo& io = image->io();
  if (io.open() != 0) throw EImageError("Cannot read back the changed image");
  io.seek(0, Exiv2::BasicIo::beg);
  Exiv2::DataBuf changed = io.read(static_cast<long>(io.size()));
  io.close();
  // The length is passed explicitly because image data contains zero bytes; the copy outlives
  // changed, which frees its buffer on return.
  return std::string(reinterpret_cast<const char*>(changed.pData_), static_cast<size_t>(changed.size_));
}

// Owns one image. The size is asked of image_ on each call, since Rotate and Resample can change
// it.
class TMagickPixels : public IImagePixels {
 public:
  explicit TMagickPixels(Magick::Image image) : image_(std::move(image)) {}

  int Width() const override { return static_cast<int>(image_.columns()); }
  int Height() const override { return static_cast<int>(image_.rows()); }

  uint32_t Pixel(int x, int y) const override {
    CheckInside(x, y);
    Magick::ColorRGB c = image_.pixelColor(x, y);
    // Rounds to the nearest step, so a value SetPixel stored as n/255 is not cut down to n-1 by a
    // small floating-point error: 50.9999 gives 51. The clamp keeps a channel from spilling into
    // its neighbour's bits.
    auto channel = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (channel(c.red()) << 16) | (channel(c.green()) << 8) | channel(c.blue());
  }

  void SetPixel(int x, int y, uint32_t rgb) override {
    CheckInside(x, y);
    // Copies of a Magick::Image share their pixels until one is changed; this gives image_ pixels
    // of its own before the write.
    image_.modifyImage();
    image_.pixelColor(
        x, y, Magick::ColorRGB(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0));
  }

  // GraphicsMagick's flop mirrors left to right and its flip top to bottom.
  void FlipHorizontal() override { image_.flop(); }
  void FlipVertical() override { image_.flip(); }

  void Rotate(double degreesCounterClockwise) override {
    // GraphicsMagick turns clockwise for positive angles.
    double clockwise = std::fmod(-degreesCounterClockwise, 360.0);
    // fmod keeps the sign of its first operand: 90 counterclockwise gives -90, which becomes 270
    // clockwise.
    if (clockwise < 0) clockwise += 360.0;
    // Full turns end here too, as 360 and 720 leave a remainder of zero, and the image is not
    // touched.
    if (clockwise == 0) return;
    try {
      image_.rotate(clockwise);
    } catch (const std::exception& e) {
      throw EImageError(std::string("Cannot rotate image: ") + e.what());
    }
  }

  void Resample(int width, int height, TImageResampleFilter filter) override {
    // Held as doubles so that the ratios below are not cut by integer division.
    const double w0 = Width(), h0 = Height();
    if (width < 0 && height < 0) return;
    // A single negative side follows from the other by the old proportions: 800x600 with width 400
    // and height -1 gives 600 * 400 / 800 = 300.
    if (width < 0) width = static_cast<int>(std::lround(w0 * height / h0));
    if (height < 0) height = static_cast<int>(std::lround(h0 * width / w0));
    // Zero does not mean "keep the proportions" and is refused. A derived side can also round to
    // zero: 1000x1 at width 100 gives a height of 0.1, hence 0.
    if (width <= 0 || height <= 0)
      throw EImageError("Invalid new image size " + std::to_string(width) + "x" + std::to_string(height));
    try {
      Magick::Geometry geometry(width, height);
      geometry.aspect(true);  // exactly this size
      // sample picks existing pixels and blends none, so no new colours arise; the other filters
      // go through resize.
      if (filter == TImageResampleFilter::None || filter == TImageResampleFilter::Nearest) image_.sample(geometry);
      else image_.resize(geometry, MagickFilter(filter));
    } catch (const std::exception& e) {
      throw EImageError(std::string("Cannot resample image: ") + e.what());
    }
  }

  void Save(const std::string& fileName, TImageFormat format, int jpegQuality, int exifOrientation) const override {
    const std::string path = NativePath(fileName);
    // ImageFormatForFile answers ByExtension again for an extension it does not know, which the
    // next test catches.
    if (format == TImageFormat::ByExtension) format = ImageFormatForFile(path);
    if (format == TImageFormat::ByExtension)
      throw EImageError("Cannot save image " + fileName + ": no image format for the extension \"" +
                        ExtractFileExt(path) + "\"");
    // The image is encoded in memory and then replaces the file in one
    // step: a failed or killed save leaves the old file and nothing else.
    Magick::Blob blob;
    // Magick++ warnings derive from std::exception as well, so their handler has to stand first or
    // a mere warning would fail the save.
    try {
      // The format and quality are set on a copy, so saving leaves image_ and its settings
      // unchanged.
      Magick::Image copy = image_;
      copy.quiet(true);  // a warning still gives the encoded image
      copy.magick(MagickName(format));
      if (format == TImageFormat::JPEG) copy.quality(static_cast<unsigned>(jpegQuality));
      copy.write(&blob);
    } catch (const Magick::Warning&) {
    } catch (const std::exception& e) {
      throw EImageError("Cannot save image " + fileName + ": " + e.what());
    }
    std::string bytes;
    if (blob.length() > 0) bytes.assign(static_cast<const char*>(blob.data()), blob.length());
    // A swallowed warning may have left the blob empty, and writing that would replace a good file
    // with an empty one.
    if (bytes.empty()) throw EImageError("Cannot save image " + fileName + ": no image data was written");
    if ((format == TImageFormat::JPEG || format == TImageFormat::TIFF) && exifOrientation != 0) {
      try {
        int stored = ExifOrientationOfBytes(bytes);
        // Corrects a tag the encoded image already carries but adds none: with 6 stored and 1
        // asked for, 1 is written; with no tag stored, the bytes stay as they are. An
        // exifOrientation of 0 skips the whole step.
        if (stored != 0 && stored != exifOrientation) bytes = WithExifOrientation(bytes, exifOrientation);
      } catch (const std::exception& e) {
        throw EImageError("Cannot set the EXIF orientation of " + fileName + ": " + e.what());
      }
    }
    std::string error;
    if (!ReplaceFileContents(path, bytes, &error)) throw EImageError("Cannot save image " + fileName + ": " + error);
  }

 private:
  // Valid coordinates run from 0 to size - 1, so x = 10 is refused in an image 10 wide.
  void CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
      throw EImageError("Pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the image");
  }

  Magick::Image image_;
};

class TMagickBackEnd : public IMagickBackEnd {
 public:
  std::unique_ptr<IImagePixels> Load(const std::string& fileName, int& exifOrientation) const override {
    // Must precede the first Magick::Image.
    EnsureMagick();
    const std::string path = NativePath(fileName);
    Magick::Image image;
    try {
      image.quiet(true);
      image.read(path);
    } catch (const Magick::Warning&) {
      // A warning (an unknown tag, say) still leaves a usable image.
    } catch (const std::exception& e) {
      throw EImageError("Cannot load image " + fileName + ": " + e.what());
    }
    // Needed because the warning handler above lets the call go on even if nothing was read.
    if (image.columns() == 0) throw EImageError("Cannot load image " + fileName + ": no image data");
    try {
      // exiv2 opens the file a second time, on its own. A failure here does not spoil the load:
      // the 0 it yields tells Save to leave the tag alone.
      exifOrientation = ExifOrientationOf(path);
    } catch (const std::exception&) {
      exifOrientation = 0;  // formats without EXIF
    }
    return std::make_unique<TMagickPixels>(std::move(image));
  }

  std::unique_ptr<IImagePixels> Solid(int width, int height, uint32_t rgb) const override {
    EnsureMagick();
    // Checked before Geometry is built, as that takes unsigned sizes and a negative one would wrap
    // to a huge value.
    if (width <= 0 || height <= 0)
      throw EImageError("Invalid image size " + std::to_string(width) + "x" + std::to_string(height));
    Magick::ColorRGB colour(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    Magick::Image image(Magick::Geometry(width, height), colour);
    image.type(Magick::TrueColorType);
    return std::make_unique<TMagickPixels>(std::move(image));
  }

  int ReadExifOrientation(const std::string& fileName) const override;
  void WriteExifOrientation(const std::string& fileName, int orientation) const override;
};

// Unlike Load, this reports unreadable metadata as an error; 0 means the file was read but has no
// valid tag.
int TMagickBackEnd::ReadExifOrientation(const std::string& fileName) const {
  try {
    return ExifOrientationOf(NativePath(fileName));
  } catch (const std::exception& e) {
    throw EImageError("Cannot read the EXIF data of " + fileName + ": " + e.what());
  }
}

void TMagickBackEnd::WriteExifOrientation(const std::string& fileName, int orientation) const {
  const std::string path = NativePath(fileName);
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, &error)) throw EImageError(error);
  try {
    // bytes is assigned only once the change has succeeded, and the file is not written until
    // after that.
    bytes = WithExifOrientation(bytes, orientation);
  } catch (const std::exception& e) {
    throw EImageError("Cannot write the EXIF data of " + fileName + ": " + e.what());
  }
  if (!ReplaceFileContents(path, bytes, &error)) throw EImageError(error);
}

}  // namespace
}  // namespace lw

#pragma GCC diagnostic pop

// C linkage keeps the name unmangled, so it can be looked up in the loaded library. The caller
// must not delete the object, which is a static built on the first call.
extern "C" __attribute__((visibility("default"))) const lw::IMagickBackEnd* LWMagickBackEnd() {
  static const lw::TMagickBackEnd backEnd;
  return &backEnd;
}
