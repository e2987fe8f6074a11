// Text as the content or an attribute value of the markup the PDF back end
// writes: the HTML page of an export and the pango markup of drawn text.
#pragma once

#include <string>

namespace lw {

// "&", "<", ">" and the double quote as entities; with apostrophe, "'" too.
inline std::string EscapeMarkup(const std::string& text, bool apostrophe) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'':
        if (apostrophe) out += "&apos;";
        else out += c;
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace lw
