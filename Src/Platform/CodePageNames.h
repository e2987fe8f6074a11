// Names of the Windows code pages the compilers' code-page setting takes,
// and the list of those this system can convert.
#pragma once

#include <string>
#include <vector>

namespace lw {

// The name of a code page ("Unicode (UTF-8)" for 65001); empty for a number
// that names no known code page (0 included).
std::string CodePageToString(int codePage);

// The known code pages that the text converters can handle, in ascending
// order.
std::vector<int> SupportedCodePages();

}  // namespace lw
