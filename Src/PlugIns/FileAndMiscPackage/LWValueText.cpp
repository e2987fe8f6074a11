/*
 * Converts text to a Boolean or a 32-bit integer by handing the number parsing to the platform
 * helpers and adding one rule of its own to each.
 */
#include "PlugIns/FileAndMiscPackage/LWValueText.h"

#include "Platform/StrUtils.h"

#include <limits>
#include <stdexcept>

namespace lw {

bool StrToBoolText(const std::string& text) {
  std::string t = Trim(text);
  if (SameText(t, "True")) return true;
  if (SameText(t, "False")) return false;
  double number = 0;
  if (TryStrToFloat(t, number)) return number != 0;
  throw std::invalid_argument("'" + text + "' is not a valid boolean value");
}

// Parses into 64 bits first, so 2147483648 is refused instead of wrapping to a negative number;
// value stays untouched on failure.
bool TryStrToInt32(const std::string& text, int32_t& value) {
  int64_t wide = 0;
  if (!TryStrToInt64(text, wide)) return false;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(wide);
  return true;
}

}  // namespace lw
