// JPEG and TIFF encoding through libjpeg and libtiff, into memory, so the
// engines write each file through a temporary file.

#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfExport.h"

#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace lw {

namespace {

// Unpacks one row of pixels into the red, green, blue byte order that both encoders take. Each
// cast keeps the low eight bits, so the top byte of a pixel is dropped: 0xFF336699 gives 0x33,
// 0x66, 0x99. Rows lie width pixels apart without padding, and row has to be below image.height.
std::vector<unsigned char> RgbRow(const TRasterImage& image, int row) {
  std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * 3);
  const uint32_t* pixels = &image.pixels[static_cast<size_t>(row) * image.width];
  for (int x = 0; x < image.width; ++x) {
    rgb[3 * x] = static_cast<unsigned char>(pixels[x] >> 16);
    rgb[3 * x + 1] = static_cast<unsigned char>(pixels[x] >> 8);
    rgb[3 * x + 2] = static_cast<unsigned char>(pixels[x]);
  }
  return rgb;
}

// base must stay the first member: libjpeg holds only a pointer to it, and JpegErrorExit casts
// that pointer back to the whole struct.
struct JpegErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return, and its default one ends the process. The
// text is formatted before the jump, as the jump abandons the failing call.
void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// The compression runs in a function that holds no object with a
// destructor, as libjpeg leaves through longjmp on an error.
bool CompressJpeg(const TRasterImage& image, int quality, double dpi, unsigned char** buffer, unsigned long* size,
                  const std::vector<std::vector<unsigned char>>& rows, char* message) {
  jpeg_compress_struct info;
  JpegErrorManager error;
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = JpegErrorExit;
  // Set before the first call that may fail. A later error arrives here as a second return of
  // setjmp, with a nonzero value.
  if (setjmp(error.jump)) {
    // Both arrays hold JMSG_LENGTH_MAX characters, so the text fits.
    std::strcpy(message, error.message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space and resets the density fields, so the colour space is set before this
  // call and the density after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Unit 1 means dots per inch. The cast cuts off a fraction, so 299.9 is stored as 299.
  info.density_unit = 1;
  info.X_density = info.Y_density = static_cast<UINT16>(dpi);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows[info.next_scanline].data());
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// A TIFF file growing in memory, with the last error libtiff reported on it.
struct MemoryTiff {
  std::string bytes;
  toff_t position = 0;
  std::string error;
};

tsize_t TiffRead(thandle_t handle, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryTiff*>(handle);
  if (file->position >= file->bytes.size()) return 0;
  size_t n = std::min<size_t>(static_cast<size_t>(size), file->bytes.size() - file->position);
  std::memcpy(data, file->bytes.data() + file->position, n);
  file->position += n;
  return static_cast<tsize_t>(n);
}

// Writes at the current position, over existing bytes or past the end. A gap left by a seek is
// filled with zeros: with 8 bytes held and position 12, writing 4 bytes grows the file to 16.
tsize_t TiffWrite(thandle_t handle, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryTiff*>(handle);
  size_t end = file->position + static_cast<size_t>(size);
  if (end > file->bytes.size()) file->bytes.resize(end);
  std::memcpy(&file->bytes[file->position], data, static_cast<size_t>(size));
  file->position = end;
  return size;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryTiff*>(handle);
  // toff_t is unsigned, so a step backwards arrives as a wrapped value, and the addition below
  // wraps round to the right place.
  toff_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
  file->position = base + offset;
  return file->position;
}

// Nothing to release: EncodeTiff owns the MemoryTiff and reads its bytes after the close.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t handle) { return static_cast<MemoryTiff*>(handle)->bytes.size(); }
// Zero tells libtiff that the file cannot be mapped, so it reads through TiffRead instead.
int TiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

// Keeps libtiff's message with the file it is about, so nothing is shared
// between threads.
int TiffErrorHandler(TIFF*, void* file, const char* module, const char* format, va_list args) {
  // A longer message is cut to fit, and a later error replaces an earlier one. Returning 1 marks
  // the message as handled.
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  static_cast<MemoryTiff*>(file)->error = std::string(module ? module : "TIFF") + ": " + text;
  return 1;
}

int TiffWarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

// Converts the whole image before compressing, because CompressJpeg may not own vectors that a
// longjmp would pass over.
std::string EncodeJpeg(const TRasterImage& image, int quality, double dpi) {
  std::vector<std::vector<unsigned char>> rows;
  rows.reserve(image.height);
  for (int row = 0; row < image.height; ++row) rows.push_back(RgbRow(image, row));
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = "";
  bool ok = CompressJpeg(image, quality, dpi, &buffer, &size, rows, message);
  std::string bytes = ok ? std::string(reinterpret_cast<char*>(buffer), size) : std::string();
  // The buffer was allocated by libjpeg with malloc, so it is released here, after the copy and
  // before the throw.
  std::free(buffer);
  if (!ok) throw EPdfError(std::string("Cannot write the JPEG image: ") + message);
  return bytes;
}

// Calls page once for each index in ascending order and holds one image at a time, so the pages
// may differ in size.
std::string EncodeTiff(int pageCount, const std::function<TRasterImage(int)>& page, TgtTIFFCompression compression,
                       double dpi) {
  MemoryTiff file;
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, TiffErrorHandler, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options, TiffWarningHandler, nullptr);
  TIFF* tiff = TIFFClientOpenExt("memory", "w", &file, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                 TiffUnmap, options);
  TIFFOpenOptionsFree(options);
  if (!tiff) throw EPdfError("Cannot write the TIFF image: " + file.error);
  auto fail = [&](const std::string& what) {
    TIFFClose(tiff);
    throw EPdfError("Cannot write the TIFF image: " + what + (file.error.empty() ? "" : " (" + file.error + ")"));
  };
  // TIFFWriteDirectory ends a page and starts an empty directory, so the tags have to be set again
  // on each pass.
  for (int i = 0; i < pageCount; ++i) {
    TRasterImage image;
    try {
      image = page(i);
    } catch (...) {
      // The handle has no destructor to close it, so it is closed before the exception travels on.
      TIFFClose(tiff);
      throw;
    }
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    int scheme = compression == tcLZW        ? COMPRESSION_LZW
                 : compression == tcPackBits ? COMPRESSION_PACKBITS
                                             : COMPRESSION_NONE;
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, scheme);
    // The predictor tag belongs to the LZW codec and is known to libtiff only once that
    // compression is set.
    if (scheme == COMPRESSION_LZW) TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // The default strip size is computed from the row size, so width, sample count and bit depth
    // come first.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // The page number counts from 0: the second of three pages gets 1 and 3. A single image goes
    // without these tags.
    if (pageCount > 1) {
      TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
      TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(i), static_cast<uint16_t>(pageCount));
    }
    for (int row = 0; row < image.height; ++row) {
      std::vector<unsigned char> rgb = RgbRow(image, row);
      if (TIFFWriteScanline(tiff, rgb.data(), static_cast<uint32_t>(row), 0) < 0) fail("a row cannot be written");
    }
    if (!TIFFWriteDirectory(tiff)) fail("a page cannot be written");
  }
  // Closing may still write to the memory file, so the bytes are taken afterwards.
  TIFFClose(tiff);
  return file.bytes;
}

}  // namespace lw
