// Character counts in UTF-16 code units over UTF-8 text, invalid bytes
// included.

#include "Platform/Utf16Text.h"

#include <gtest/gtest.h>

namespace {

using lw::FirstCharacter;
using lw::Utf16Left;
using lw::Utf16Length;

TEST(Utf16TextTest, LengthCountsCodeUnitsAndValidityIsStrict) {
  const struct {
    std::string text;
    size_t units;
    bool valid;
    // clang-format off
  } cases[] = {
      {"", 0, true},
      {"abc", 3, true},
      {"caf\xC3\xA9", 4, true},          // two-byte character
      {"\xE2\x82\xAC", 1, true},         // three bytes, one unit
      {"\xF0\x9D\x84\x9E", 2, true},     // outside the BMP: a surrogate pair
      {"a\xFF" "b", 3, false},           // an invalid byte counts as one replacement
      {"caf\xE9", 4, false},              // an ANSI text is not UTF-8
      {"\xF0\x9D\x84", 3, false},         // a cut-off sequence: each byte alone
      {"\xED\xA0\x80", 3, false},         // an encoded surrogate is not UTF-8
      {"\xC0\xAF", 2, false},             // an overlong form is not either
      {"\xF4\x90\x80\x80", 4, false},     // above U+10FFFF
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    EXPECT_EQ(lw::IsValidUtf8(c.text), c.valid) << c.text;
  }
}

TEST(Utf16TextTest, FirstCharacterIsWholeAndAlwaysValid) {
  EXPECT_EQ(FirstCharacter(""), "");
  EXPECT_EQ(FirstCharacter(",;"), ",");
  EXPECT_EQ(FirstCharacter("\xC2\xA7x"), "\xC2\xA7");
  EXPECT_EQ(FirstCharacter("\xF0\x9D\x84\x9E!"), "\xF0\x9D\x84\x9E");
  EXPECT_EQ(FirstCharacter("\xA7"), "\xEF\xBF\xBD");
  EXPECT_EQ(FirstCharacter("\xE2\x82"), "\xEF\xBF\xBD");
}

TEST(Utf16TextTest, LeftNeverSplitsACharacter) {
  EXPECT_EQ(Utf16Left("caf\xC3\xA9s", 4), "caf\xC3\xA9");
  EXPECT_EQ(Utf16Left("a\xF0\x9D\x84\x9E"
                      "b",
                      2),
            "a");  // the pair does not fit
  EXPECT_EQ(Utf16Left("a\xF0\x9D\x84\x9E"
                      "b",
                      3),
            "a\xF0\x9D\x84\x9E");
  EXPECT_EQ(Utf16Left("abc", 10), "abc");
}

TEST(Utf16TextTest, OrdinalComparisonFollowsCodeUnits) {
  const struct {
    std::string a, b;
    int sign;
    bool fold;
    // clang-format off
  } cases[] = {
      {"abc", "abd", -1, false},
      {"ab", "abc", -1, false},
      {"B", "b", -1, false},
      {"B", "b", 0, true},
      {"[", "A", 1, false},  // "[" stands between upper and lower case,
      {"[", "A", -1, true},  // so folding moves it before the letters
      {"\xF0\x9F\x98\x80", "\xEF\xBC\xA1", -1, false},  // surrogates (D83D) before FF21
      {"\xF0\x9F\x98\x80", "\xED\x9F\xBF", 1, false},   // but after D7FF
      {"x\xFF", "x\xEF\xBF\xBD", 0, false},                // an invalid byte is U+FFFD
  };
  // clang-format on
  auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(lw::CompareUtf16Ordinal(c.a, c.b, c.fold)), c.sign) << c.a << " " << c.b;
    EXPECT_EQ(sign(lw::CompareUtf16Ordinal(c.b, c.a, c.fold)), -c.sign) << c.b << " " << c.a;
  }
}

TEST(Utf16TextTest, Cesu8RoundTripsAndAlwaysGivesValidUtf8) {
  const std::string emoji = "\xF0\x9F\x98\x80", pair = "\xED\xA0\xBD\xED\xB8\x80";
  EXPECT_EQ(lw::Utf8ToCesu8("a" + emoji + "\xC3\xA9"), "a" + pair + "\xC3\xA9");
  EXPECT_EQ(lw::Cesu8ToUtf8("a" + pair + "\xC3\xA9"), "a" + emoji + "\xC3\xA9");
  EXPECT_EQ(lw::Utf8ToCesu8("a\xFF"), "a\xEF\xBF\xBD");
  EXPECT_EQ(lw::Cesu8ToUtf8("\xED\xA0\xBD!"), "\xEF\xBF\xBD!");                        // a high surrogate alone
  EXPECT_EQ(lw::Cesu8ToUtf8("\xED\xB8\x80\xED\xA0\xBD"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // the wrong way round
  EXPECT_EQ(lw::Cesu8ToUtf8("plain"), "plain");
}

TEST(Utf16TextTest, CounterConvertsByteOffsetsInAnyOrder) {
  const std::string text = "caf\xC3\xA9 x \xE2\x82\xAC x \xF0\x9D\x84\x9E x";
  lw::TUtf16Counter counter(text);
  EXPECT_EQ(counter.UnitsBefore(text.find(" x ") + 1), 5u);
  EXPECT_EQ(counter.UnitsBefore(text.find(" x ", 8) + 1), 9u);
  EXPECT_EQ(counter.UnitsBefore(text.rfind('x')), 14u);
  EXPECT_EQ(counter.UnitsBefore(0), 0u);  // back to the start
  EXPECT_EQ(counter.UnitsBefore(text.size() + 5), Utf16Length(text));
}

}  // namespace
