#include "Platform/Utf8Text.h"

#include <cstdint>

namespace lw {
namespace {

// How many bytes from text[i] on form a well-formed sequence (complete is
// true) or the longest prefix of one (complete is false; at least 1).
size_t SequenceAt(std::string_view text, size_t i, bool& complete) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  complete = true;
  if (lead < 0x80) return 1;
  size_t length;
  uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;        // no overlong forms
    else if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    else if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    complete = false;
    return 1;
  }
  size_t k = 1;
  for (; k < length && i + k < text.size(); ++k) {
    const uint8_t b = byte(i + k);
    const bool fits = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    if (!fits) break;
  }
  complete = k == length;
  return k;
}

}  // namespace

std::string ToValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    bool complete;
    size_t n = SequenceAt(text, i, complete);
    if (complete) out.append(text.substr(i, n));
    else out += "\xEF\xBF\xBD";
    i += n;
  }
  return out;
}

}  // namespace lw
