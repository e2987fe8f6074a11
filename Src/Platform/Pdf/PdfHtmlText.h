// The simple HTML that text drawn onto PDF pages may carry, as pango
// markup: bold, italic, underline, strike-through, sub- and superscript,
// font colour, size and face, headings, line and paragraph breaks, and
// character references. Unknown tags are dropped with their text kept;
// white space collapses as in HTML.
#pragma once

#include <string>

namespace lw {

std::string HtmlToPangoMarkup(const std::string& html);

}  // namespace lw
