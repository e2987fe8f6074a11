// Quoting of single command-line arguments by the Windows rules (those the
// C run-time's argument splitter and CommandLineToArgvW undo).
#pragma once

#include <string>
#include <string_view>

namespace lw {

// s as one command-line argument. A value that already begins and ends with
// a double quote is returned unchanged, so quoting twice is harmless.
// Otherwise, when force is set or s is empty or holds a blank, a tab or a
// double quote, it is put in double quotes: an inner quote becomes \", and
// the backslashes before an inner quote or before the closing quote are
// doubled. Other values are returned as they are.
std::string DoubleQuoteString(std::string_view s, bool force = false);

// s without one pair of surrounding double quotes; unchanged otherwise.
std::string StripQuotes(std::string_view s);

// s always enclosed in double quotes, so that the Windows command-line rules
// give it back unchanged: inner quotes escaped, backslashes before a quote
// and before the closing quote doubled.
std::string QuoteCommandLineArgument(std::string_view s);

}  // namespace lw
