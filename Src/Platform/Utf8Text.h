// Making text safe to hand to readers that expect UTF-8 (logs, JSON).
#pragma once

#include "Platform/Utf16Text.h"  // IsValidUtf8

#include <string>
#include <string_view>

namespace lw {

// The text with every ill-formed sequence replaced by U+FFFD, one for each
// longest prefix of a well-formed sequence (or lone byte) as Unicode
// recommends. Valid text comes back unchanged.
std::string ToValidUtf8(std::string_view text);

}  // namespace lw
