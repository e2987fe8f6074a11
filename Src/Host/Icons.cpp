/*
 * Builds small PNG images in memory, without compressing them. Pixel rows are filled in, wrapped
 * as a stored zlib stream and framed as chunks with their checksums. Named tiles take their colour
 * from a hash of the name, so the result is the same on each run.
 */
#include "Host/Icons.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace lw {
namespace {

// The PNG chunk and stream checksums, by zlib.
uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

uint32_t Adler32(const std::string& data) {
  return static_cast<uint32_t>(
      ::adler32(1, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Most significant byte first, as PNG and the zlib trailer require: 16 becomes 00 00 00 10.
void PutBigEndian32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, but the checksum covers type and data together. The type must
// have four characters.
void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian32(png, static_cast<uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  png += typed;
  PutBigEndian32(png, Crc32(typed));
}

// A zlib stream holding data in one stored (uncompressed) deflate block.
std::string StoredZlib(const std::string& data) {
  std::string out = "\x78\x01";
  // A stored block has a 16-bit length, so data may be at most 65535 bytes. A tile has 16 rows of
  // 65 bytes, 1040 or 0x0410, written low byte first as 10 04 and then its complement EF FB.
  const auto size = static_cast<uint16_t>(data.size());
  out.push_back(1);  // final block, stored
  out.push_back(static_cast<char>(size & 0xFF));
  out.push_back(static_cast<char>(size >> 8));
  out.push_back(static_cast<char>(~size & 0xFF));
  out.push_back(static_cast<char>((~size >> 8) & 0xFF));
  out += data;
  PutBigEndian32(out, Adler32(data));
  return out;
}

// FNV-1a of the name: a stable colour per icon.
uint32_t NameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  // Unsigned overflow wraps, which the hash relies on; unsigned char gives bytes above 127 the
  // same value on every platform.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

std::string MakeTilePng(unsigned red, unsigned green, unsigned blue) {
  constexpr int kSize = 16;
  const char inner[4] = {static_cast<char>(red & 0xFF), static_cast<char>(green & 0xFF), static_cast<char>(blue & 0xFF),
                         static_cast<char>(0xFF)};
  const char border[4] = {static_cast<char>((red & 0xFF) / 2), static_cast<char>((green & 0xFF) / 2),
                          static_cast<char>((blue & 0xFF) / 2), static_cast<char>(0xFF)};
  constexpr size_t kRow = 1 + 4 * kSize;  // filter byte (none), then RGBA per pixel
  // The zero fill supplies the filter byte that starts each row; pixels are written from offset 1
  // on.
  std::string rows(kRow * kSize, '\0');
  for (int y = 0; y < kSize; ++y) {
    char* row = rows.data() + kRow * static_cast<size_t>(y);
    for (int x = 0; x < kSize; ++x) {
      const bool edge = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      std::memcpy(row + 1 + 4 * x, edge ? border : inner, 4);
    }
  }
  std::string header;
  PutBigEndian32(header, kSize);
  PutBigEndian32(header, kSize);
  // The explicit length is needed because the text contains zero bytes, which would otherwise end
  // it after two.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(rows));
  PutChunk(png, "IEND", "");
  return png;
}

std::string MakeNamedTilePng(const std::string& name) {
  const uint32_t h = NameHash(name);
  // Seven bits plus 64 keep each channel between 64 and 191, away from black and white. A hash of
  // 0x00FF8001 gives red 65, green 64 and blue 191.
  return MakeTilePng(64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F));
}

}  // namespace lw
