#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(StrUtils, CaseInsensitiveComparisonFoldsUnicode) {
  EXPECT_TRUE(SameText("Readme.TXT", "README.txt"));
  EXPECT_TRUE(SameText("ÄRGER", "ärger"));
  EXPECT_FALSE(SameText("a", "ab"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_TRUE(StartsText("ÜBER", "übermorgen"));
  EXPECT_TRUE(EndsText(".DPR", "project.dpr"));
  EXPECT_EQ(PosText("WORLD", "hello world"), 6u);
  EXPECT_EQ(UpperCase("straße"), "STRASSE");
}

// SameText settles ASCII in place and hands a text with a character
// outside ASCII to the full case rules, also after an equal ASCII start.
TEST(StrUtils, SameTextAgreesWithTheFullCaseRules) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"", "", true},
      {"abcX", "ABCy", false},
      {"ab", "a", false},
      {"STRASSE", "stra\u00dfe", true},  // sharp s folds to "ss" after four equal letters
      {"Kelvin", "\u212Aelvin", true},   // the Kelvin sign folds to k, at the first character
      {"Ma\u00dfe", "MASSEN", false},
      {"x\u00c4", "X\u00e4", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameText(c.a, c.b), CompareText(c.a, c.b) == 0) << c.a << " / " << c.b;
    EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

TEST(StrUtils, IntegerParsing) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  const Case cases[] = {
      {"42", true, 42},
      {" -7 ", true, -7},
      {"0x1F", true, 31},
      {"$ff", true, 255},
      {"", false, 0},
      {"12a", false, 0},
      {"9223372036854775808", false, 0},
  };
  for (const auto& c : cases) {
    int64_t v = 0;
    EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(PathMapping, BackslashesAndDriveLetters) {
  DriveMap::Instance().Set('D', "/srv/data/");
  EXPECT_EQ(NativePath("C:\\Program Files\\svn.exe"), "/Program Files/svn.exe");
  EXPECT_EQ(NativePath("D:\\src\\a.txt"), "/srv/data/src/a.txt");
  EXPECT_EQ(NativePath("D:"), "/srv/data");
  EXPECT_EQ(NativePath("rel\\dir/x"), "rel/dir/x");
  EXPECT_EQ(NativePath("Q:\\nowhere"), "Q:/nowhere");
}

}  // namespace
}  // namespace lw
