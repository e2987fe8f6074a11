#include "Platform/Quoting.h"

#include <gtest/gtest.h>

#include <vector>

namespace lw {
namespace {

// Splits a command line as the Windows C run-time does: 2n backslashes
// before a quote give n and toggle quoting, 2n+1 give n and a literal quote,
// other backslashes are literal; blanks outside quotes separate arguments.
std::vector<std::string> SplitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> args;
  std::string current;
  bool inQuotes = false, inArg = false;
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c == '\\') {
      size_t n = 0;
      while (i < line.size() && line[i] == '\\') {
        ++n;
        ++i;
      }
      if (i < line.size() && line[i] == '"') {
        current.append(n / 2, '\\');
        if (n % 2 == 1) {
          current += '"';
          ++i;
        }
      } else {
        current.append(n, '\\');
      }
      inArg = true;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      inArg = true;
      ++i;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (inArg) args.push_back(current);
      current.clear();
      inArg = false;
      ++i;
    } else {
      current += c;
      inArg = true;
      ++i;
    }
  }
  if (inArg) args.push_back(current);
  return args;
}

TEST(Quoting, DoubleQuoteStringTable) {
  struct Case {
    const char* in;
    bool force;
    const char* out;
  };
  // clang-format off
  const Case cases[] = {
      {"plain", false, "plain"},
      {"plain", true, "\"plain\""},
      {"", false, "\"\""},
      {"two words", false, "\"two words\""},
      {"tab\there", false, "\"tab\there\""},
      {"say \"hi\"", false, "\"say \\\"hi\\\"\""},
      {"C:\\dir\\", true, "\"C:\\dir\\\\\""},                  // trailing backslash doubled
      {"C:\\my dir\\\\", false, "\"C:\\my dir\\\\\\\\\""},     // two trailing become four
      {"a\\\"b", true, "\"a\\\\\\\"b\""},                      // backslash before a quote
      {"C:\\dir\\file", true, "\"C:\\dir\\file\""},            // inner backslashes kept
      {"\"already quoted\"", true, "\"already quoted\""},
      {"\"", false, "\"\\\"\""},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleQuoteString(c.in, c.force), c.out) << c.in;
  }
}

TEST(Quoting, QuotedValuesSplitBackToThemselves) {
  const char* values[] = {"", "x", "a b", "end\\", "end\\\\", "in\"side", "\\\"", "tab\t\\ x\\", "\"open"};
  for (const char* v : values) {
    const auto args = SplitWindowsCommandLine("prog " + DoubleQuoteString(v, true) + " next");
    ASSERT_EQ(args.size(), 3u) << v;
    EXPECT_EQ(args[1], v);
    EXPECT_EQ(args[2], "next");
  }
}

TEST(Quoting, QuotingTwiceChangesNothing) {
  const std::string once = DoubleQuoteString("a \"b\" c\\", true);
  EXPECT_EQ(DoubleQuoteString(once, true), once);
}

TEST(Quoting, StripQuotesRemovesOnePair) {
  EXPECT_EQ(StripQuotes("\"a b\""), "a b");
  EXPECT_EQ(StripQuotes("\"\"x\"\""), "\"x\"");
  EXPECT_EQ(StripQuotes("\"half"), "\"half");
  EXPECT_EQ(StripQuotes("\""), "\"");
  EXPECT_EQ(StripQuotes("\"\""), "");
  EXPECT_EQ(StripQuotes("plain"), "plain");
}

}  // namespace
}  // namespace lw
