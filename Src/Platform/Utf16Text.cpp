/*
 * Converts text between UTF-8, UTF-16 byte strings and CESU-8, and measures, cuts and compares
 * UTF-8 by UTF-16 code units. The counting, comparing and CESU-8 functions walk the text with
 * CharacterAt, which says how many bytes to step and how many units to count, and take the value
 * from CodePointOf where they need it. An invalid byte is a character of its own there, one byte
 * and one unit, so these walks move on over any input. The two UTF-16 byte conversions have their
 * own decoding loops.
 */
#include "Platform/Utf16Text.h"

#include <cstdint>
#include <utility>

namespace lw {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Example: U+20AC gives 0xE2, 0x82, 0xAC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 bytes (after the BOM) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
  auto unit = [&](size_t i) -> uint32_t {
    auto b0 = static_cast<unsigned char>(bytes[i]);
    auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
  };
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    // A high surrogate is only joined when a whole unit follows; at the end of the text it falls
    // through to U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Passes the high half; the loop's own step passes the low one.
        i += 2;
        continue;
      }
    }
    // Only this unit is replaced. The unit after an unpaired high surrogate is looked at by itself
    // in the next round, so an ordinary character there survives.
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

// Decodes one code point; invalid bytes give U+FFFD and move one byte.
static uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
  // text is refused before its bytes are read.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes.
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += 1 + extra;
  return cp;
}

std::string Utf8ToUtf16Bytes(std::string_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  auto put = [&](uint32_t u) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
      out += hi;
      out += lo;
    } else {
      out += lo;
      out += hi;
    }
  };
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // Example: U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

// ------------------------------------------------------------ UTF-16 counts

namespace {

// One step of a walk over UTF-8 text. bytes is at least 1, also for an invalid byte, so a loop
// that adds it ends.
struct TCharacter {
  size_t bytes;  // bytes it takes in the text
  size_t units;  // UTF-16 code units it stands for
  bool valid;
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character that starts at byte i; an invalid byte stands alone.
TCharacter CharacterAt(std::string_view s, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return {1, 1, true};
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {1, 1, false};
  }
  // Checked before any further byte is read; a sequence cut off by the end counts as invalid from
  // its first byte.
  if (i + length > s.size()) return {1, 1, false};
  const unsigned char second = static_cast<unsigned char>(s[i + 1]);
  if (second < low || second > high) return {1, 1, false};
  // The second byte has passed its narrower range above; the rest only need to be continuation
  // bytes.
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return {1, 1, false};
  return {length, length == 4 ? size_t{2} : size_t{1}, true};
}

// The code point of a character CharacterAt found; U+FFFD for an invalid byte.
uint32_t CodePointOf(std::string_view s, size_t i, const TCharacter& c) {
  if (!c.valid) return 0xFFFD;
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  if (c.bytes == 1) return lead;
  // Drops the length bits of the lead byte: 0x7F >> 3 is 0x0F for a three-byte form.
  uint32_t cp = lead & (0x7F >> c.bytes);
  for (size_t k = 1; k < c.bytes; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// The first UTF-16 code unit of a code point, and its second (0 for none).
std::pair<uint32_t, uint32_t> CodeUnits(uint32_t cp) {
  if (cp < 0x10000) return {cp, 0};
  cp -= 0x10000;
  return {0xD800 + (cp >> 10), 0xDC00 + (cp & 0x3FF)};
}

}  // namespace

namespace {

// A surrogate's code unit from its three-byte form at i, or 0 for none.
uint32_t SurrogateAt(std::string_view s, size_t i) {
  // i may lie past the end, as Cesu8ToUtf8 asks three bytes ahead; that gives 0 too.
  if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != 0xED) return 0;
  const unsigned char b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
  if (b1 < 0xA0 || b1 > 0xBF || !IsContinuation(b2)) return 0;
  // Example: ED A0 BD gives 0xD000 | 0x800 | 0x3D = 0xD83D.
  return 0xD000 | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
}

bool HasByteAtOrAbove(std::string_view s, unsigned char limit) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= limit) return true;
  return false;
}

}  // namespace

std::string Utf8ToCesu8(std::string_view utf8) {
  // ASCII is the same in both forms, so it is copied without decoding.
  if (!HasByteAtOrAbove(utf8, 0x80)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size();) {
    const TCharacter c = CharacterAt(utf8, i);
    const uint32_t cp = CodePointOf(utf8, i, c);
    if (!c.valid) {
      out += "\xEF\xBF\xBD";
    } else if (cp >= 0x10000) {
      const auto units = CodeUnits(cp);
      // Each surrogate is below 0x10000 and takes three bytes, so the four bytes of the character
      // become six.
      AppendUtf8(out, units.first);
      AppendUtf8(out, units.second);
    } else {
      out.append(utf8, i, c.bytes);
    }
    i += c.bytes;
  }
  return out;
}

std::string Cesu8ToUtf8(std::string_view cesu8) {
  if (!HasByteAtOrAbove(cesu8, 0x80)) return std::string(cesu8);
  std::string out;
  out.reserve(cesu8.size());
  for (size_t i = 0; i < cesu8.size();) {
    const uint32_t high = SurrogateAt(cesu8, i);
    // Surrogate pairs are looked for before CharacterAt sees the bytes, because it treats every
    // encoded surrogate as invalid.
    if (high >= 0xD800 && high <= 0xDBFF) {
      const uint32_t low = SurrogateAt(cesu8, i + 3);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        i += 6;
        continue;
      }
    }
    const TCharacter c = CharacterAt(cesu8, i);
    if (c.valid) out.append(cesu8, i, c.bytes);
    else out += "\xEF\xBF\xBD";  // a lone surrogate is one invalid byte at a time
    // high is set for a lone surrogate of either half. All its three bytes are passed at once, so
    // it gives one U+FFFD and not three.
    i += high ? 3 : c.bytes;
  }
  return out;
}

// Walks both texts by character. Invalid bytes decode to U+FFFD, so they compare equal to one
// another and to a real U+FFFD.
int CompareUtf16Ordinal(std::string_view a, std::string_view b, bool foldAsciiCase) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const TCharacter ca = CharacterAt(a, i), cb = CharacterAt(b, j);
    uint32_t x = CodePointOf(a, i, ca), y = CodePointOf(b, j, cb);
    if (foldAsciiCase) {
      if (x >= 'A' && x <= 'Z') x += 32;
      if (y >= 'A' && y <= 'Z') y += 32;
    }
    if (x != y) {
      const auto ux = CodeUnits(x), uy = CodeUnits(y);
      // Units are compared, not code points: U+1F600 starts with D83D and so sorts before U+FF5E.
      if (ux.first != uy.first) return ux.first < uy.first ? -1 : 1;
      // Equal first units with different code points mean two characters with the same high
      // surrogate, so the low ones decide.
      return ux.second < uy.second ? -1 : 1;
    }
    i += ca.bytes;
    j += cb.bytes;
  }
  // One text is the beginning of the other; the longer one is greater.
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const TCharacter c = CharacterAt(bytes, i);
    if (!c.valid) return false;
    i += c.bytes;
  }
  return true;
}

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const TCharacter c = CharacterAt(utf8, i);
    units += c.units;
    i += c.bytes;
  }
  return units;
}

std::string FirstCharacter(std::string_view utf8) {
  if (utf8.empty()) return {};
  const TCharacter c = CharacterAt(utf8, 0);
  return c.valid ? std::string(utf8.substr(0, c.bytes)) : std::string("\xEF\xBF\xBD");
}

std::string Utf16Left(std::string_view utf8, size_t units) {
  size_t i = 0, taken = 0;
  while (i < utf8.size()) {
    const TCharacter c = CharacterAt(utf8, i);
    // A character of two units is not split: with one unit left the text ends before it.
    if (taken + c.units > units) break;
    taken += c.units;
    i += c.bytes;
  }
  return std::string(utf8.substr(0, i));
}

// Resumes from byte_ and units_, which stand at a character boundary between calls. The counter
// holds only a view, so the text must outlive it.
size_t TUtf16Counter::UnitsBefore(size_t byteOffset) {
  if (byteOffset > text_.size()) byteOffset = text_.size();
  if (byteOffset < byte_) byte_ = units_ = 0;
  // May stop beyond byteOffset: for offset 1 in a four-byte character at the start, byte_ becomes
  // 4 and the result is 2.
  while (byte_ < byteOffset) {
    const TCharacter c = CharacterAt(text_, byte_);
    units_ += c.units;
    byte_ += c.bytes;
  }
  return units_;
}

}  // namespace lw
