// The value of a published property or a project variable.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lw {

using TStringVector = std::vector<std::string>;

// A property value: text, a whole number (also enumeration ordinals and set
// bit masks), a Boolean, a floating-point number (also TDateTime), or a list
// of lines (string-list properties).
using TValue = std::variant<std::string, int64_t, bool, double, TStringVector>;

std::string ValueToText(const TValue& v);

}  // namespace lw
