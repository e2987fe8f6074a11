// UTF-16 byte strings (as stored in files and registry data) to and from
// UTF-8 text, without a byte-order mark.
#pragma once

#include <string>
#include <string_view>

namespace lw {

// Unpaired surrogates become U+FFFD; an odd last byte is dropped.
std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian = false);
// Bytes that are not valid UTF-8 become U+FFFD.
std::string Utf8ToUtf16Bytes(std::string_view text, bool bigEndian = false);

}  // namespace lw
