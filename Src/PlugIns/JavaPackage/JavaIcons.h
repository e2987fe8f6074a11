// The package's icons "JAVAICON" and "ANTICON": 16x16 PNG tiles made at
// registration.
#pragma once

#include <string>

namespace lw {

// A 16x16 RGB PNG of one colour with a darker border.
std::string MakeTilePng(unsigned char red, unsigned char green, unsigned char blue);

}  // namespace lw
