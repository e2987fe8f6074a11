// The MD5 message digest (RFC 1321), laid out as its reference
// implementation: a context and MD5Init, MD5Update, MD5Final.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lw {

struct MD5_CTX {
  uint32_t state[4];   // A, B, C, D
  uint32_t count[2];   // number of bits, modulo 2^64 (low word first)
  uint8_t buffer[64];  // input not yet transformed
};

class THashAlgMD5Engine {
 public:
  static void MD5Init(MD5_CTX& context);
  static void MD5Update(MD5_CTX& context, const uint8_t* input, size_t inputLen);
  static void MD5Final(uint8_t digest[16], MD5_CTX& context);

 private:
  // Runs the compression over count consecutive 64-byte blocks.
  static void MD5Transform(uint32_t state[4], const uint8_t* blocks, size_t count);
  static void Encode(uint8_t* output, const uint32_t* input, size_t len);
};

}  // namespace lw
