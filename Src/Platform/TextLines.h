// Splitting text into lines, as the text functions of the platform the
// projects come from do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The lines of text, each ended by CR LF, CR or LF. Empty lines inside the
// text are kept; a line end at the very end starts no further line, so
// "a\r\n" is one line and "" none.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace lw
