/*
 * Runs literal patterns over short texts and checks what the regular-expression wrapper returns:
 * expanded replacement templates, match positions, repeated matching, options, splitting, escaping
 * and thrown errors. A match object carries the results: static calls and compiled expressions
 * both give one, ExpandReplacement reads its groups, and NextMatch goes on from it until Success
 * is false. Index is a 1-based byte position, with 0 for a failed match.
 */
#include "Platform/RegEx.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// A reference to a group the pattern lacks stays as written, and a backslash before the dollar
// sign makes it literal. The pattern has two groups, so $10 is read as $1 followed by a 0 and
// gives abc0.
TEST(RegEx, SubstitutionTable) {
  // Pattern "(\w+)-(?<num>\d+)" on "abc-42": group 1 "abc", group 2 "42".
  RegExMatch m = RegEx::Match("x abc-42 y", R"((\w+)-(?<num>\d+))");
  ASSERT_TRUE(m.Success());
  struct Case {
    const char* tmpl;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"$0", "abc-42"},       {"$&", "abc-42"},     {"${0}", "abc-42"},  {"${&}", "abc-42"},
      {"[$1]", "[abc]"},      {"$2$1", "42abc"},    {"${2}", "42"},      {"${num}", "42"},
      {"\\$1", "$1"},         {"\\$0 is $0", "$0 is abc-42"},            {"$", "$"},
      {"$9", "$9"},           {"$10", "abc0"},      {"${nope}", "${nope}"}, {"${1", "${1"},
      {"cost: $$2", "cost: $42"}, {"a\\b", "a\\b"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ExpandReplacement(m, c.tmpl), c.expected) << c.tmpl;
}

// With eleven groups, $11 and $10 take both digits.
TEST(RegEx, TwoDigitGroupsWhenThePatternHasThem) {
  RegExMatch m = RegEx::Match("abcdefghijk", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)");
  EXPECT_EQ(ExpandReplacement(m, "$11-$10-$1"), "k-j-a");
  // A group that exists but took no part in the match expands to nothing, unlike an unknown group,
  // whose reference stays.
  RegExMatch optional = RegEx::Match("ac", "a(b)?c");
  EXPECT_EQ(ExpandReplacement(optional, "<$1>"), "<>");
  EXPECT_FALSE(optional.Group(1).Success);
}

TEST(RegEx, GroupsOfOneMatchDoNotLeakIntoTheNext) {
  // The second match leaves the optional group out; nothing of the first
  // match's group may show through, with few or many groups.
  for (const char* pattern : {"(a)(b)?", "(1)(2)(3)(4)(5)(6)(7)(8)(9)(10)(a)(b)?"}) {
    // The short pattern has 7 characters and gets no prefix; the long one needs the text its ten
    // leading groups match, 1 to 9 and then 10.
    const std::string prefix = std::string(pattern).size() > 8 ? "12345678910" : "";
    const std::string text = prefix + "ab " + prefix + "a";
    RegExMatch first = RegEx::Match(text, pattern);
    ASSERT_TRUE(first.Success()) << pattern;
    // GroupCount includes group 0, the whole match, so the optional group has the index count
    // minus one.
    const size_t last = first.GroupCount() - 1;
    EXPECT_EQ(first.GroupText(last), "b");
    RegExMatch second = first.NextMatch();
    ASSERT_TRUE(second.Success()) << pattern;
    EXPECT_FALSE(second.Group(last).Success) << pattern;
    EXPECT_EQ(second.GroupText(last), "");
    EXPECT_EQ(first.GroupText(last), "b") << "an earlier match keeps its own groups";
  }
}

TEST(RegEx, MatchKeepsItsTextAndMatchInPlaceSharesIt) {
  RegularExpressionPtr re = RegEx::NewRegularExpression("w(o)");
  // The string dies when the lambda returns, so the match must hold its own copy of the text.
  RegExMatch kept = [&] {
    std::string temporary = "hello world";
    return re->Match(temporary);
  }();
  EXPECT_EQ(kept.Value(), "wo");
  EXPECT_EQ(kept.Group(1).Value, "o");
  const std::string text = "two words";
  RegExMatch inPlace = re->MatchInPlace(text);
  // Equal pointers prove that no copy was made, so the caller's text must outlive such a match.
  EXPECT_EQ(inPlace.GroupText(0).data(), text.data() + 1);
  EXPECT_EQ(inPlace.NextMatch().Index(), 5u);
}

TEST(RegEx, ReplaceAllMatches) {
  EXPECT_EQ(RegEx::Replace("a\r\n\r\nb\nc\rd", "(\r\n|\r|\n)+", "\r\n"), "a\r\nb\r\nc\r\nd");
  // The quoted alternative must come first: the other one would stop at the blank inside "p w" and
  // leave w" in the output.
  EXPECT_EQ(RegEx::Replace("run --password \"p w\" now", R"((\-\-password \".+\")|(\-\-password [^ ]+))",
                           "--password [suppressed]", roIgnoreCase),
            "run --password [suppressed] now");
  // x* matches empty before a, b and c and at the end, hence four hyphens.
  EXPECT_EQ(RegEx::Replace("abc", "x*", "-"), "-a-b-c-");
  EXPECT_EQ(RegEx::Replace("Hello World", "(\\w+) (\\w+)", "$2 $1"), "World Hello");
}

TEST(RegEx, EscapeWithAndWithoutWildcards) {
  EXPECT_EQ(RegEx::Escape("a.b*(c)?"), "a\\.b\\*\\(c\\)\\?");
  EXPECT_TRUE(RegEx::IsMatch("cost $5 [x]", RegEx::Escape("$5 [x]")));
  std::string pattern = RegEx::Escape("file*.t?t", true);
  // With wildcards on, * and ? become capturing groups, so $1 and $2 can reuse what they matched.
  EXPECT_EQ(pattern, "file(.*)\\.t(.)t");
  RegExMatch m = RegEx::Match("see file_one.txt here", pattern);
  ASSERT_TRUE(m.Success());
  EXPECT_EQ(ExpandReplacement(m, "$1/$2"), "_one/x");
  EXPECT_EQ(m.GroupCount(), 3u);
}

TEST(RegEx, MatchPositionsAndNextMatch) {
  RegularExpressionPtr re = RegEx::NewRegularExpression("b+");
  RegExMatch m = re->Match("abbcb");
  ASSERT_TRUE(m.Success());
  EXPECT_EQ(m.Index(), 2u);  // 1-based
  EXPECT_EQ(m.Length(), 2u);
  EXPECT_EQ(m.Value(), "bb");
  m = m.NextMatch();
  EXPECT_EQ(m.Index(), 5u);
  m = m.NextMatch();
  EXPECT_FALSE(m.Success());
  EXPECT_EQ(m.Index(), 0u);
  EXPECT_FALSE(m.NextMatch().Success());
  // Positions count bytes of the UTF-8 text.
  EXPECT_EQ(RegEx::Match("\xC3\xA9t\xC3\xA9", "t").Index(), 3u);
}

TEST(RegEx, EmptyMatchesAdvance) {
  // "a*" on "baac": empty at 1, "aa" at 2, empty at 4, empty at 5 (end).
  std::vector<std::pair<size_t, std::string>> found;
  // The limit of ten ends the loop if an empty match ever fails to advance.
  for (RegExMatch m = RegEx::Match("baac", "a*"); m.Success() && found.size() < 10; m = m.NextMatch()) {
    found.emplace_back(m.Index(), m.Value());
  }
  std::vector<std::pair<size_t, std::string>> expected = {{1, ""}, {2, "aa"}, {4, ""}, {5, ""}};
  EXPECT_EQ(found, expected);
  // An empty match never splits a multi-byte character or a CR LF.
  size_t count = 0;
  for (RegExMatch m = RegEx::Match("\xC3\xA9\r\n", ""); m.Success() && count < 10; m = m.NextMatch()) {
    ++count;
  }
  // The three places are before the two-byte letter, before the CR LF and at the end.
  EXPECT_EQ(count, 3u);
}

TEST(RegEx, OptionsIgnoreCaseAndMultiLine) {
  EXPECT_FALSE(RegEx::IsMatch("HELLO", "hello"));
  EXPECT_TRUE(RegEx::IsMatch("HELLO", "hello", roIgnoreCase));
  EXPECT_TRUE(RegEx::IsMatch("\xC3\x84RGER", "\xC3\xA4rger", roIgnoreCase));
  EXPECT_FALSE(RegEx::IsMatch("one\r\ntwo", "^two$"));
  // The $ has to match before the CR, or the value would carry it along.
  RegExMatch m = RegEx::Match("one\r\ntwo\r\n", "^two$", {roMultiLine, roIgnoreCase});
  ASSERT_TRUE(m.Success());
  EXPECT_EQ(m.Index(), 6u);
  EXPECT_EQ(m.Value(), "two");
}

TEST(RegEx, Split) {
  EXPECT_EQ(RegEx::Split("a\r\nb\r\n\r\nc", "\r\n"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(RegEx::Split("a,", ","), (std::vector<std::string>{"a", ""}));
  // Empty text gives no pieces at all, though a trailing separator gives an empty last piece.
  EXPECT_TRUE(RegEx::Split("", ",").empty());
}

TEST(RegEx, CompileErrorCarriesEngineMessageAndOffset) {
  try {
    RegEx::NewRegularExpression("ab(c");
    FAIL() << "no exception";
  } catch (const RegExError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("missing closing parenthesis"), std::string::npos) << what;
    // Offset 4 is the end of the pattern, where the parenthesis is still open.
    EXPECT_NE(what.find("offset 4"), std::string::npos) << what;
  }
  EXPECT_THROW(RegEx::Match("x", "x").Group(1), RegExError);
}

TEST(RegEx, RunawayPatternFailsInsteadOfHanging) {
  std::string text(40, 'a');
  // The final ! defeats $, and the overlapping alternatives can split forty letters in
  // exponentially many ways. Giving up must show as an exception, since false would claim that
  // there is no match.
  EXPECT_THROW(RegEx::IsMatch(text + "!", "^(a|aa|a?)+$"), RegExError);
}

}  // namespace
}  // namespace lw
