/*
 * Builds a small PNG image in memory: pixel rows are laid out, compressed with zlib and wrapped in
 * three chunks behind the PNG signature. Failed compression ends in an exception, so no partial
 * image is returned.
 */
#include "PlugIns/JavaPackage/JavaIcons.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace lw {
namespace {

// PNG stores numbers with the highest byte first, so 16 becomes 00 00 00 10.
void PutBigEndian32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian32(png, static_cast<uint32_t>(data.size()));
  // Type and data are joined first because the checksum covers both, but not the length.
  std::string typed = std::string(type, 4) + data;
  png += typed;
  PutBigEndian32(png, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string MakeTilePng(unsigned char red, unsigned char green, unsigned char blue) {
  constexpr int kSize = 16;
  std::string raw;
  for (int y = 0; y < kSize; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < kSize; ++x) {
      bool border = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      raw.push_back(static_cast<char>(border ? red / 2 : red));
      raw.push_back(static_cast<char>(border ? green / 2 : green));
      raw.push_back(static_cast<char>(border ? blue / 2 : blue));
    }
  }
  // raw holds 16 rows of 1 + 16 * 3 bytes, 784 in all. size starts as the worst case, and
  // compress2 lowers it to the bytes written.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("Cannot compress an icon");
  packed.resize(size);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian32(header, kSize);
  PutBigEndian32(header, kSize);
  // The explicit length keeps the zero bytes, at which the literal would otherwise end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace lw
