/*
 * Computes MD5 digests of memory, text and files, and turns a digest into hexadecimal or raw
 * characters. HashString reduces its text to bytes for HashBytes, while HashFile feeds the engine
 * block by block. Each computation runs init, update and final in that order on a local context,
 * so calls share no digest state.
 */
#include "PlugIns/FileAndMiscPackage/LWHashAlg.h"

#include "Platform/FileDescriptor.h"
#include "Platform/FileReadAhead.h"
#include "Platform/PathMapping.h"

#include <fcntl.h>

namespace lw {

std::string THashAlg::HashToDisplay(const THashArray& theHash) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  // DigestSize is in bits: 128 / 8 gives 16 bytes and so 32 digits, high half first.
  for (int i = 0; i < DigestSize() / 8; ++i) {
    text += digits[theHash[i] >> 4];
    text += digits[theHash[i] & 0xF];
  }
  return text;
}

std::string THashAlg::HashToDataString(const THashArray& theHash) {
  return std::string(reinterpret_cast<const char*>(theHash.data()), static_cast<size_t>(DigestSize() / 8));
}

THashArray THashAlgMD5::HashBytes(const void* data, size_t size) {
  MD5_CTX context;
  THashAlgMD5Engine::MD5Init(context);
  THashAlgMD5Engine::MD5Update(context, static_cast<const uint8_t*>(data), size);
  THashArray digest;
  // MD5Final writes 16 of the 64 bytes; clearing the rest makes whole arrays comparable.
  ClearHash(digest);
  THashAlgMD5Engine::MD5Final(digest.data(), context);
  return digest;
}

THashArray THashAlgMD5::HashString(const std::string& theString) {
  // Decode UTF-8 into code points, split those above the BMP into
  // surrogates, and keep the low byte of each UTF-16 unit.
  std::string bytes;
  for (size_t i = 0; i < theString.size();) {
    unsigned char c = static_cast<unsigned char>(theString[i]);
    uint32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0) len = 4, cp = c & 0x07;
    else if (c >= 0xE0) len = 3, cp = c & 0x0F;
    else if (c >= 0xC0) len = 2, cp = c & 0x1F;
    // A sequence cut off by the end of the text falls back to its lead byte alone, so the next
    // loop cannot read past the end.
    if (i + len > theString.size()) len = 1, cp = c;
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(theString[i + k]) & 0x3F);
    i += len;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, giving the units 0xD83D and 0xDE00 and so the bytes 3D and 00.
      cp -= 0x10000;
      bytes += static_cast<char>((0xD800 + (cp >> 10)) & 0xFF);
      bytes += static_cast<char>((0xDC00 + (cp & 0x3FF)) & 0xFF);
    } else {
      bytes += static_cast<char>(cp & 0xFF);
    }
  }
  return HashBytes(bytes.data(), bytes.size());
}

bool THashAlgMD5::HashFile(const std::string& filename, THashArray& digest) {
  TFd fd(::open(NativePath(filename).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return false;
  MD5_CTX context;
  THashAlgMD5Engine::MD5Init(context);
  // The next block is read while this one is hashed.
  const bool read = ReadFileAhead(
      fd.Get(), [&](const uint8_t* data, size_t size) { THashAlgMD5Engine::MD5Update(context, data, size); });
  if (!read) return false;
  // The caller's digest is touched only after the whole file was read, so a failure leaves it as
  // it was.
  ClearHash(digest);
  THashAlgMD5Engine::MD5Final(digest.data(), context);
  return true;
}

}  // namespace lw
