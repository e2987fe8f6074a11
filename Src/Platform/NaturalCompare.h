// The natural order of names that file lists show: runs of digits compare
// as numbers ("file9" before "file10"), letters without regard to case.
#pragma once

#include <string_view>

namespace lw {

// <0, 0 or >0. Numbers of equal value but different leading zeros, and
// texts equal but for case, are ordered by their characters at the end so
// that the order is total.
int NaturalCompare(std::string_view a, std::string_view b);

}  // namespace lw
