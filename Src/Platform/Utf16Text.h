// UTF-16 byte strings (as stored in files and registry data) to and from
// UTF-8 text, without a byte-order mark; and text measured in UTF-16 code
// units, as users and scripts count it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Appends the code point's one to four UTF-8 bytes. The code point is
// written as it is, a surrogate included (CESU-8 is made of them): a caller
// that must write valid UTF-8 replaces surrogates and code points above
// U+10FFFF first.
void AppendUtf8(std::string& out, uint32_t cp);

// Unpaired surrogates become U+FFFD; an odd last byte is dropped.
std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian = false);
// Bytes that are not valid UTF-8 become U+FFFD.
std::string Utf8ToUtf16Bytes(std::string_view text, bool bigEndian = false);

// Character counts as users and scripts see them. Text is UTF-8 inside the
// system, but the positions, lengths and "one character" settings that
// projects, scripts and log lines carry count UTF-16 code units, the unit
// of the strings of the platform the projects were written for: a
// character outside the Basic Multilingual Plane counts two, and every
// other character one. A byte that is not part of valid UTF-8 counts one,
// as the replacement character it decodes to.

// Whether the bytes are valid UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The number of UTF-16 code units of the text.
size_t Utf16Length(std::string_view utf8);

// The first character of the text as UTF-8 (one to four bytes); empty for
// an empty text. A first byte that starts no valid character gives U+FFFD,
// so the result is always valid UTF-8.
std::string FirstCharacter(std::string_view utf8);

// The longest beginning of the text, in whole characters, that holds at
// most units UTF-16 code units.
std::string Utf16Left(std::string_view utf8, size_t units);

// <0, 0, >0 as the texts' UTF-16 code units compare one by one (a
// character outside the BMP sorts by its surrogates, so before U+E000 to
// U+FFFF). With foldAsciiCase, A-Z compare as a-z.
int CompareUtf16Ordinal(std::string_view a, std::string_view b, bool foldAsciiCase = false);

// CESU-8, the form script engines keep strings in so that a string counts
// UTF-16 code units: a character outside the BMP is its two surrogates,
// three bytes each. To CESU-8, bytes that are not valid UTF-8 become
// U+FFFD; back to UTF-8, each surrogate pair becomes its character and
// anything else that is not valid UTF-8 (a lone surrogate) U+FFFD, so the
// result is always valid UTF-8.
std::string Utf8ToCesu8(std::string_view utf8);
std::string Cesu8ToUtf8(std::string_view cesu8);

// Converts byte offsets of one text to UTF-16 offsets. Offsets asked in
// increasing order cost one pass over the text in all; an earlier offset
// starts the count again. An offset inside a character counts that
// character as before it.
class TUtf16Counter {
 public:
  explicit TUtf16Counter(std::string_view utf8) : text_(utf8) {}
  size_t UnitsBefore(size_t byteOffset);

 private:
  std::string_view text_;
  size_t byte_ = 0;
  size_t units_ = 0;
};

}  // namespace lw
