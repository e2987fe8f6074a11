/*
 * Turns finished pages into the bytes of text and image formats. EndDoc hands the pages to an
 * engine's WriteDocument, which builds each output file completely in memory and passes it to
 * WriteFile, where a failure becomes an EPdfError. The text formats group a page's words into
 * lines with TextLines and LineText, while the image formats encode the page's raster. BMP and EMF
 * share one bitmap writer and differ in the headers put around it. The engines rely on BeginDoc
 * having added a page, so the page list they receive is not empty.
 */
#include "Platform/Pdf/PdfExport.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/Pdf/MarkupEscape.h"
#include "Platform/Pdf/PdfDocument.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace lw {

// ---- the page protocol ----

void TgtCustomDocumentEngine::WriteFile(const std::string& path, const std::string& bytes) {
  // The path is mapped to its native form first, and the error text from the replacement becomes
  // the exception's message.
  std::string error;
  if (!ReplaceFileContents(NativePath(path), bytes, &error)) throw EPdfError(error);
}

namespace {

// The export page's text keeps its apostrophes.
std::string XmlEscape(const std::string& text) { return EscapeMarkup(text, false); }

// One decimal is kept for CSS lengths, so 12.34 gives "12.3".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Page coordinates are in points, 72 to the inch; the result is in pixels at kRasterDpi, the
// resolution also given to the image encoders.
double Px(double points) { return points * kRasterDpi / 72.0; }

// The code points of UTF-8 text (invalid bytes become U+FFFD).
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    // The lead byte tells how many continuation bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0
    // gives 3. A stray continuation byte such as 0x80 gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Catches a sequence cut off by the end of the text. The added 1 keeps a plain ASCII byte in
    // last position from being taken for one.
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
    // continuation bytes.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = text[i + k];
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      // Only the lead byte is skipped, so decoding resumes at the very next byte and a valid
      // character there is not lost.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace

// ---- text formats ----

void TgtHTMLEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  std::string out;
  // The subclass chooses the prologue through Xhtml(). XHTML is XML, so its meta element has to be
  // closed.
  if (Xhtml()) {
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\">\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n";
  } else {
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n";
  }
  // The title is the file name without its folder. If there is no separator, npos + 1 wraps to 0
  // and the whole name is used.
  out += "<title>" + XmlEscape(FileName.substr(FileName.find_last_of("/\\") + 1)) + "</title>\n";
  out +=
      "<style type=\"text/css\">\n"
      "div.page { position: relative; margin: 8px auto; border: 1px solid #c0c0c0; background: #ffffff; "
      "overflow: hidden; }\n"
      "div.page span { position: absolute; white-space: pre; font-family: sans-serif; }\n"
      "</style>\n</head>\n<body>\n";
  for (size_t p = 0; p < pages.size(); ++p) {
    const TgtCanvas& page = pages[p];
    out += "<div class=\"page\" id=\"page" + std::to_string(p + 1) +
           "\" style=\"width: " + Number(Px(page.widthPoints)) + "px; height: " + Number(Px(page.heightPoints)) +
           "px;\">\n";
    // Each line becomes one span placed at its first word's position; the other words contribute
    // only their text.
    for (const auto& line : TextLines(page.words)) {
      const TTextBox& first = line.front();
      // A word without a font size falls back to the height of its box.
      double size = first.fontSize > 0 ? first.fontSize : first.height;
      out += "<span style=\"left: " + Number(Px(first.x)) + "px; top: " + Number(Px(first.y)) +
             "px; font-size: " + Number(Px(size)) + "px;\">" + XmlEscape(LineText(line)) + "</span>\n";
    }
    out += "</div>\n";
  }
  out += "</body>\n</html>\n";
  WriteFile(FileName, out);
}

void TgtTextEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  std::string out;
  for (size_t p = 0; p < pages.size(); ++p) {
    // The form feed goes between pages, so a one-page document has none and the last page is not
    // followed by one.
    if (p > 0) out += '\f';
    for (const auto& line : TextLines(pages[p].words)) out += LineText(line) + "\n";
  }
  WriteFile(FileName, out);
}

namespace {

// Text as RTF: control characters escaped, other characters beyond ASCII
// as \u with a "?" for readers without Unicode.
std::string RtfEscape(const std::string& text) {
  std::string out;
  for (uint32_t cp : CodePoints(text)) {
    // These three characters are RTF syntax and would otherwise start a control word or group.
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp >= 0x20 && cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      continue;
    } else {
      auto unit = [&](uint32_t u) { out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?"; };
      if (cp > 0xFFFF) {
        // Characters past U+FFFF are written as a UTF-16 surrogate pair. U+1F600 leaves 0xF600,
        // which gives 0xD83D and 0xDE00, written as -10179 and -8704.
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
      } else {
        unit(cp);
      }
    }
  }
  return out;
}

}  // namespace

void TgtRTFEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  // A twip is a twentieth of a point, so a width of 612 points becomes 12240.
  auto twips = [](double points) { return std::to_string(static_cast<long>(std::lround(points * 20))); };
  // RTF sets the paper size once in the header here, so the first page's size holds for the
  // document.
  const TgtCanvas& first = pages.front();
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\n\\paperw" +
                    twips(first.widthPoints) + "\\paperh" + twips(first.heightPoints) +
                    "\\margl720\\margr720\\margt720\\margb720\n";
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) out += "\\page\n";
    for (const auto& line : TextLines(pages[p].words)) {
      double size = line.front().fontSize > 0 ? line.front().fontSize : line.front().height;
      // \fs counts half points: 10.5 points gives 21. The lower bound of 2 keeps the text at 1
      // point or more.
      long halfPoints = std::max(2L, std::lround(size * 2));
      out += "\\pard\\plain\\f0\\fs" + std::to_string(halfPoints) + " " + RtfEscape(LineText(line)) + "\\par\n";
    }
  }
  out += "}\n";
  WriteFile(FileName, out);
}

// ---- images ----

std::string TgtSingleImageEngine::PageFileName(const std::string& fileName, int page, int pageCount) {
  if (pageCount <= 1) return fileName;
  size_t slash = fileName.find_last_of("/\\");
  size_t dot = fileName.rfind('.');
  // Without a usable extension the number goes at the end. A dot before the last separator belongs
  // to a folder, and a dot that starts the name is not an extension: ".bmp" gives ".bmp-1". With
  // no separator, slash + 1 wraps to 0, so that test still works.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return fileName + "-" + std::to_string(page);
  return fileName.substr(0, dot) + "-" + std::to_string(page) + fileName.substr(dot);
}

void TgtSingleImageEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  int count = static_cast<int>(pages.size());
  // Pages are encoded and written one at a time, so a failure at page 3 leaves the files of pages
  // 1 and 2 already written.
  for (int i = 0; i < count; ++i) WriteFile(PageFileName(FileName, i + 1, count), EncodePage(pages[i]));
}

std::string TgtBMPEngine::EncodePage(const TgtCanvas& page) { return EncodeBmp(page.Raster(), PixelFormat); }

std::string TgtEMFEngine::EncodePage(const TgtCanvas& page) {
  return EncodeEmf(page.Raster(), page.widthPoints, page.heightPoints);
}

std::string TgtJPEGEngine::EncodePage(const TgtCanvas& page) { return EncodeJpeg(page.Raster(), Quality, kRasterDpi); }

void TgtTIFFEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  int count = static_cast<int>(pages.size());
  if (MultiPage) {
    // The encoder asks for each raster through the callback, so the rasters need not all be made
    // beforehand.
    WriteFile(FileName, EncodeTiff(
                            count, [&](int i) { return pages[i].Raster(); }, TIFFCompressionType, kRasterDpi));
    return;
  }
  // Each file is a TIFF of one page, so the callback ignores its own index and uses the loop's.
  for (int i = 0; i < count; ++i)
    WriteFile(TgtSingleImageEngine::PageFileName(FileName, i + 1, count),
              EncodeTiff(
                  1, [&](int) { return pages[i].Raster(); }, TIFFCompressionType, kRasterDpi));
}

namespace {

// Written byte by byte, lowest first, so the output does not depend on the machine's byte order.
void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A bottom-up device-independent bitmap: the info header and the rows.
void AppendDib(std::string& header, std::string& bits, const TRasterImage& image, int bitsPerPixel) {
  // Rows are padded to a multiple of four bytes. Five pixels at 24 bits are 15 bytes, and (120 +
  // 31) / 32 * 4 gives 16.
  int rowBytes = ((image.width * bitsPerPixel + 31) / 32) * 4;
  Put32(header, 40);
  Put32(header, static_cast<uint32_t>(image.width));
  // A positive height marks the rows as bottom-up, which is why the loop below starts with the
  // last row.
  Put32(header, static_cast<uint32_t>(image.height));
  Put16(header, 1);
  Put16(header, static_cast<uint16_t>(bitsPerPixel));
  Put32(header, 0);  // BI_RGB
  Put32(header, static_cast<uint32_t>(rowBytes) * image.height);
  int pixelsPerMetre = static_cast<int>(std::lround(kRasterDpi / 0.0254));
  Put32(header, pixelsPerMetre);
  Put32(header, pixelsPerMetre);
  Put32(header, 0);
  Put32(header, 0);
  bits.reserve(bits.size() + static_cast<size_t>(rowBytes) * image.height);
  for (int row = image.height - 1; row >= 0; --row) {
    const uint32_t* pixels = &image.pixels[static_cast<size_t>(row) * image.width];
    size_t start = bits.size();
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = pixels[x];
      // Blue comes first, then green and red, as the bitmap format requires; the pixel value holds
      // blue in its lowest byte.
      bits += static_cast<char>(p & 0xFF);
      bits += static_cast<char>((p >> 8) & 0xFF);
      bits += static_cast<char>((p >> 16) & 0xFF);
      if (bitsPerPixel == 32) bits += static_cast<char>(p >> 24);
    }
    bits.append(rowBytes - (bits.size() - start), '\0');
  }
}

}  // namespace

std::string EncodeBmp(const TRasterImage& image, TgtPixelFormat format) {
  std::string info, bits;
  AppendDib(info, bits, image, format == pf32bit ? 32 : 24);
  std::string out = "BM";
  // The file header is 14 bytes, so with the 40-byte info header the pixels start at offset 54. A
  // single 24-bit pixel takes a padded row of 4 bytes, making a file of 58.
  Put32(out, static_cast<uint32_t>(14 + info.size() + bits.size()));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(14 + info.size()));
  return out + info + bits;
}

std::string EncodeEmf(const TRasterImage& image, double widthPoints, double heightPoints) {
  std::string info, bits;
  // At 32 bits a row needs no padding, and the record's length stays a multiple of four, as
  // metafile records require.
  AppendDib(info, bits, image, 32);
  const int32_t w = image.width, h = image.height;
  // Frame in hundredths of a millimetre, the reference device in pixels.
  const int32_t frameW = static_cast<int32_t>(std::lround(widthPoints / 72.0 * 2540));
  const int32_t frameH = static_cast<int32_t>(std::lround(heightPoints / 72.0 * 2540));
  const int32_t mmW = static_cast<int32_t>(std::lround(w * 25.4 / kRasterDpi));
  const int32_t mmH = static_cast<int32_t>(std::lround(h * 25.4 / kRasterDpi));

  std::string stretch;
  // Size of the record's fixed part; the bitmap header and then the pixels follow it, and the
  // offsets below are counted from the record's start. Adding a field means changing this number.
  const uint32_t stretchHeader = 80;
  Put32(stretch, 81);  // EMR_STRETCHDIBITS
  Put32(stretch, static_cast<uint32_t>(stretchHeader + info.size() + bits.size()));
  // Bounds are inclusive, hence the last pixel w - 1 and h - 1, while the extents below are full
  // widths and heights.
  for (int32_t v : {0, 0, w - 1, h - 1}) Put32(stretch, static_cast<uint32_t>(v));  // bounds
  for (int32_t v : {0, 0, 0, 0, w, h}) Put32(stretch, static_cast<uint32_t>(v));    // dest x, y; src x, y, cx, cy
  Put32(stretch, stretchHeader);
  Put32(stretch, static_cast<uint32_t>(info.size()));
  Put32(stretch, static_cast<uint32_t>(stretchHeader + info.size()));
  Put32(stretch, static_cast<uint32_t>(bits.size()));
  Put32(stretch, 0);           // DIB_RGB_COLORS
  Put32(stretch, 0x00CC0020);  // SRCCOPY
  Put32(stretch, static_cast<uint32_t>(w));
  Put32(stretch, static_cast<uint32_t>(h));
  stretch += info;
  stretch += bits;

  std::string eof;
  Put32(eof, 14);  // EMR_EOF
  Put32(eof, 20);
  Put32(eof, 0);
  // Offset of the palette entries, of which there are none; the record then ends by repeating its
  // own size.
  Put32(eof, 16);
  Put32(eof, 20);

  // Must equal the number of bytes written to header below, because readers find the next record
  // by it.
  const uint32_t headerSize = 108;
  std::string header;
  Put32(header, 1);  // EMR_HEADER
  Put32(header, headerSize);
  for (int32_t v : {0, 0, w - 1, h - 1}) Put32(header, static_cast<uint32_t>(v));
  for (int32_t v : {0, 0, frameW - 1, frameH - 1}) Put32(header, static_cast<uint32_t>(v));
  Put32(header, 0x464D4520);  // " EMF"
  Put32(header, 0x10000);
  // The total covers all three records, so the bitmap and end records have to be complete before
  // the header is written.
  Put32(header, static_cast<uint32_t>(headerSize + stretch.size() + eof.size()));
  Put32(header, 3);  // records
  Put16(header, 1);  // handles (the reserved one)
  Put16(header, 0);
  Put32(header, 0);  // description
  Put32(header, 0);
  Put32(header, 0);  // palette entries
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  Put32(header, static_cast<uint32_t>(mmW));
  Put32(header, static_cast<uint32_t>(mmH));
  Put32(header, 0);  // pixel format
  Put32(header, 0);
  Put32(header, 0);  // OpenGL
  // The device size once more, now in micrometres.
  Put32(header, static_cast<uint32_t>(mmW * 1000));
  Put32(header, static_cast<uint32_t>(mmH * 1000));
  return header + stretch + eof;
}

}  // namespace lw
