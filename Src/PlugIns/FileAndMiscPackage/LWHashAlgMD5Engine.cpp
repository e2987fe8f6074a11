#include "PlugIns/FileAndMiscPackage/LWHashAlgMD5Engine.h"

#include <bit>
#include <cstring>

namespace lw {
namespace {

// The four auxiliary functions and the step of each round (RFC 1321, 3.4),
// in forms that give the processor more to do at once: the word and the
// constant are added while the function of b, c and d is still being
// computed; F is d ^ (b & (c ^ d)), the same bits as (b & c) | (~b & d);
// and the two halves of G are added apart, as they share no bit.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline uint32_t StepF(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
  a += x + t;
  a += d ^ (b & (c ^ d));
  return b + RotateLeft(a, s);
}
inline uint32_t StepG(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
  a += x + t;
  a += ~d & c;
  a += d & b;
  return b + RotateLeft(a, s);
}
inline uint32_t StepH(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
  a += x + t;
  a += b ^ c ^ d;
  return b + RotateLeft(a, s);
}
inline uint32_t StepI(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
  a += x + t;
  a += c ^ (b | ~d);
  return b + RotateLeft(a, s);
}

// A little-endian word of the block; on such a machine it is loaded as it
// lies. The function is local, so it is inlined into the steps (a member
// of the shared library would be called, as it might be interposed).
inline uint32_t LoadWord(const uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

const uint8_t kPadding[64] = {0x80};

}  // namespace

void THashAlgMD5Engine::MD5Init(MD5_CTX& context) {
  context.count[0] = context.count[1] = 0;
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
}

void THashAlgMD5Engine::MD5Update(MD5_CTX& context, const uint8_t* input, size_t inputLen) {
  size_t index = (context.count[0] >> 3) & 0x3F;
  const uint64_t bits = static_cast<uint64_t>(inputLen) << 3;
  const uint32_t low = context.count[0];
  context.count[0] += static_cast<uint32_t>(bits);
  context.count[1] += static_cast<uint32_t>(bits >> 32) + (context.count[0] < low ? 1 : 0);
  const size_t partLen = 64 - index;
  size_t i = 0;
  if (inputLen >= partLen) {
    std::memcpy(&context.buffer[index], input, partLen);
    MD5Transform(context.state, context.buffer, 1);
    const size_t whole = (inputLen - partLen) / 64;
    MD5Transform(context.state, &input[partLen], whole);
    i = partLen + whole * 64;
    index = 0;
  }
  if (inputLen > i) std::memcpy(&context.buffer[index], &input[i], inputLen - i);
}

void THashAlgMD5Engine::MD5Final(uint8_t digest[16], MD5_CTX& context) {
  uint8_t bits[8];
  Encode(bits, context.count, 8);
  const size_t index = (context.count[0] >> 3) & 0x3f;
  const size_t padLen = index < 56 ? 56 - index : 120 - index;
  MD5Update(context, kPadding, padLen);
  MD5Update(context, bits, 8);
  Encode(digest, context.state, 16);
  std::memset(&context, 0, sizeof context);
}

void THashAlgMD5Engine::Encode(uint8_t* output, const uint32_t* input, size_t len) {
  for (size_t i = 0, j = 0; j < len; ++i, j += 4) {
    output[j] = static_cast<uint8_t>(input[i]);
    output[j + 1] = static_cast<uint8_t>(input[i] >> 8);
    output[j + 2] = static_cast<uint8_t>(input[i] >> 16);
    output[j + 3] = static_cast<uint8_t>(input[i] >> 24);
  }
}

// The 64 steps written out, each with its word index, shift and constant
// (the integer part of 2^32 * abs(sin(i))). The chaining values stay in
// registers from one block to the next.
void THashAlgMD5Engine::MD5Transform(uint32_t state[4], const uint8_t* blocks, size_t count) {
  uint32_t sa = state[0], sb = state[1], sc = state[2], sd = state[3];
  for (; count > 0; --count, blocks += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadWord(blocks + 4 * i);
    uint32_t a = sa, b = sb, c = sc, d = sd;
    a = StepF(a, b, c, d, x[0], 7, 0xd76aa478);
    d = StepF(d, a, b, c, x[1], 12, 0xe8c7b756);
    c = StepF(c, d, a, b, x[2], 17, 0x242070db);
    b = StepF(b, c, d, a, x[3], 22, 0xc1bdceee);
    a = StepF(a, b, c, d, x[4], 7, 0xf57c0faf);
    d = StepF(d, a, b, c, x[5], 12, 0x4787c62a);
    c = StepF(c, d, a, b, x[6], 17, 0xa8304613);
    b = StepF(b, c, d, a, x[7], 22, 0xfd469501);
    a = StepF(a, b, c, d, x[8], 7, 0x698098d8);
    d = StepF(d, a, b, c, x[9], 12, 0x8b44f7af);
    c = StepF(c, d, a, b, x[10], 17, 0xffff5bb1);
    b = StepF(b, c, d, a, x[11], 22, 0x895cd7be);
    a = StepF(a, b, c, d, x[12], 7, 0x6b901122);
    d = StepF(d, a, b, c, x[13], 12, 0xfd987193);
    c = StepF(c, d, a, b, x[14], 17, 0xa679438e);
    b = StepF(b, c, d, a, x[15], 22, 0x49b40821);
    a = StepG(a, b, c, d, x[1], 5, 0xf61e2562);
    d = StepG(d, a, b, c, x[6], 9, 0xc040b340);
    c = StepG(c, d, a, b, x[11], 14, 0x265e5a51);
    b = StepG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
    a = StepG(a, b, c, d, x[5], 5, 0xd62f105d);
    d = StepG(d, a, b, c, x[10], 9, 0x02441453);
    c = StepG(c, d, a, b, x[15], 14, 0xd8a1e681);
    b = StepG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
    a = StepG(a, b, c, d, x[9], 5, 0x21e1cde6);
    d = StepG(d, a, b, c, x[14], 9, 0xc33707d6);
    c = StepG(c, d, a, b, x[3], 14, 0xf4d50d87);
    b = StepG(b, c, d, a, x[8], 20, 0x455a14ed);
    a = StepG(a, b, c, d, x[13], 5, 0xa9e3e905);
    d = StepG(d, a, b, c, x[2], 9, 0xfcefa3f8);
    c = StepG(c, d, a, b, x[7], 14, 0x676f02d9);
    b = StepG(b, c, d, a, x[12], 20, 0x8d2a4c8a);
    a = StepH(a, b, c, d, x[5], 4, 0xfffa3942);
    d = StepH(d, a, b, c, x[8], 11, 0x8771f681);
    c = StepH(c, d, a, b, x[11], 16, 0x6d9d6122);
    b = StepH(b, c, d, a, x[14], 23, 0xfde5380c);
    a = StepH(a, b, c, d, x[1], 4, 0xa4beea44);
    d = StepH(d, a, b, c, x[4], 11, 0x4bdecfa9);
    c = StepH(c, d, a, b, x[7], 16, 0xf6bb4b60);
    b = StepH(b, c, d, a, x[10], 23, 0xbebfbc70);
    a = StepH(a, b, c, d, x[13], 4, 0x289b7ec6);
    d = StepH(d, a, b, c, x[0], 11, 0xeaa127fa);
    c = StepH(c, d, a, b, x[3], 16, 0xd4ef3085);
    b = StepH(b, c, d, a, x[6], 23, 0x04881d05);
    a = StepH(a, b, c, d, x[9], 4, 0xd9d4d039);
    d = StepH(d, a, b, c, x[12], 11, 0xe6db99e5);
    c = StepH(c, d, a, b, x[15], 16, 0x1fa27cf8);
    b = StepH(b, c, d, a, x[2], 23, 0xc4ac5665);
    a = StepI(a, b, c, d, x[0], 6, 0xf4292244);
    d = StepI(d, a, b, c, x[7], 10, 0x432aff97);
    c = StepI(c, d, a, b, x[14], 15, 0xab9423a7);
    b = StepI(b, c, d, a, x[5], 21, 0xfc93a039);
    a = StepI(a, b, c, d, x[12], 6, 0x655b59c3);
    d = StepI(d, a, b, c, x[3], 10, 0x8f0ccc92);
    c = StepI(c, d, a, b, x[10], 15, 0xffeff47d);
    b = StepI(b, c, d, a, x[1], 21, 0x85845dd1);
    a = StepI(a, b, c, d, x[8], 6, 0x6fa87e4f);
    d = StepI(d, a, b, c, x[15], 10, 0xfe2ce6e0);
    c = StepI(c, d, a, b, x[6], 15, 0xa3014314);
    b = StepI(b, c, d, a, x[13], 21, 0x4e0811a1);
    a = StepI(a, b, c, d, x[4], 6, 0xf7537e82);
    d = StepI(d, a, b, c, x[11], 10, 0xbd3af235);
    c = StepI(c, d, a, b, x[2], 15, 0x2ad7d2bb);
    b = StepI(b, c, d, a, x[9], 21, 0xeb86d391);
    sa += a;
    sb += b;
    sc += c;
    sd += d;
  }
  state[0] = sa;
  state[1] = sb;
  state[2] = sc;
  state[3] = sd;
}

}  // namespace lw
