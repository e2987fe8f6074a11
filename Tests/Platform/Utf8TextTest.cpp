// Text made valid UTF-8 for logs and JSON: each ill-formed piece becomes
// one U+FFFD, well-formed text is left alone.

#include "Platform/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

TEST(ToValidUtf8, ReplacesEachIllFormedPieceOnce) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"plain \xC3\xA9 \xF0\x9F\x98\x80", "plain \xC3\xA9 \xF0\x9F\x98\x80"},
      {"a\xFF" "b", "a" + r + "b"},
      {"\xE2\x82" "c", r + "c"},                // a sequence cut short counts once
      {"\xF0\x9F\x98", r},                      // also at the end
      {"\xC0\xAF", r + r},                      // overlong forms are two bad bytes
      {"\xED\xA0\x80", r + r + r},              // a surrogate is not a character
      {"\xF4\x90\x80\x80", r + r + r + r},      // beyond U+10FFFF
      {"\x80\x80x", r + r + "x"},               // lone continuation bytes
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(lw::ToValidUtf8(c.in), c.out) << c.in;
}

}  // namespace
