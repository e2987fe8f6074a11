/*
 * Adds and removes the double quotes of one Windows command-line argument; DoubleQuoteString
 * decides whether quoting is needed and leaves the escaping to QuoteCommandLineArgument.
 */
#include "Platform/Quoting.h"

namespace lw {
namespace {

bool IsQuoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

}  // namespace

std::string DoubleQuoteString(std::string_view s, bool force) {
  if (IsQuoted(s)) return std::string(s);
  if (!force && !s.empty() && s.find_first_of(" \t\"") == std::string_view::npos) return std::string(s);
  return QuoteCommandLineArgument(s);
}

std::string QuoteCommandLineArgument(std::string_view s) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : s) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Backslashes are held back until the next character shows whether they precede a quote:
      // a\"b becomes "a\\\"b", one backslash doubled plus one for the quote.
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string StripQuotes(std::string_view s) {
  if (IsQuoted(s)) return std::string(s.substr(1, s.size() - 2));
  return std::string(s);
}

}  // namespace lw
