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
