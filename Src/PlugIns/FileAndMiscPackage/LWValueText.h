// Text conversions the actions share: the run-time library's text to
// Boolean and text to 32-bit integer.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// "True" or "False" in any case, or a number (0 is False, any other True);
// other text raises std::invalid_argument "'<text>' is not a valid boolean value".
bool StrToBoolText(const std::string& text);
// Decimal, or hexadecimal with "$" or "0x", within the 32-bit range.
bool TryStrToInt32(const std::string& text, int32_t& value);
inline const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace lw
