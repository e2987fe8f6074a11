// The version-information model: the key list, the rules that keep the
// FileVersion and ProductVersion texts, and the VERSIONINFO block written
// into a resource script.

#include "Host/VersionInformation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lw {
namespace {

TEST(VersionInformationTest, KeysAreSetAddedAndRemovedByName) {
  TVersionInfoContainer info;
  // The input mixes CRLF with a bare LF and leaves the last line open. Reading it back gives CRLF
  // after each key, the last included.
  info.SetVersionInfoKeys("CompanyName=Acme\r\nFileVersion=1.0\nComments=x");
  EXPECT_EQ(info.GetVersionInfoKeys(), "CompanyName=Acme\r\nFileVersion=1.0\r\nComments=x\r\n");
  // Names match whatever their case: this changes the existing CompanyName in place and keeps its
  // spelling and position, while a new name is added at the end.
  info.SetVersionInfoKey("companyname", "Other");
  info.SetVersionInfoKey("ProductName", "Tool");
  // Setting an empty value removes the key.
  info.SetVersionInfoKey("Comments", "");
  EXPECT_EQ(info.GetVersionInfoKeyLines(), (TStringVector{"CompanyName=Other", "FileVersion=1.0", "ProductName=Tool"}));
  EXPECT_EQ(info.GetVersionInfoKey("PRODUCTNAME"), "Tool");
  EXPECT_EQ(info.GetVersionInfoKey("Missing"), "");
}

TEST(VersionInformationTest, FileAndProductVersionsFollowTheUpdateRules) {
  TVersionInfoContainer info;
  info.SetVersionInfoKeys("FileVersion=9.9\r\nProductVersion=2024 edition");
  info.SetMajorVersion(2);
  info.SetMinorVersion(1);
  info.SetBuildVersion(57);
  // Changing the numbers alone leaves both texts as they were entered, even where they disagree.
  EXPECT_EQ(info.GetFileVersionString(), "9.9");
  EXPECT_EQ(info.GetProductVersionString(), "2024 edition");
  info.SetAutoUpdateFileVersionString(true);
  // The third part was never set and reads 0. The product text follows only once the two are
  // linked below.
  EXPECT_EQ(info.GetFileVersionString(), "2.1.0.57");
  info.SetLinkFileAndProductVersion(true);
  EXPECT_EQ(info.GetProductVersionString(), "2.1.0.57");
}

TEST(VersionInformationTest, ResourceBlockKeepsEveryValueInsideItsString) {
  TVersionInfoContainer info;
  info.SetVersionInfoKeys("CompanyName=A \"quoted\" name\r\nFileDescription=C:\\tools\\x");
  info.SetVersionInfoKey("Comments", "first\rsecond");
  // Shows up twice below: the block name 040904E4 is this locale followed by code page 1252 in hex
  // (4 * 256 + 14 * 16 + 4), and Translation repeats the pair.
  info.SetLocale(0x0409);
  info.SetIsDLLFileType(true);
  info.SetIsDebugFlag(true);
  TStringVector lines;
  ASSERT_TRUE(GenerateVersionInfoRC(info, lines));
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  // Inside a resource string a quote is doubled, as is a backslash, and each value ends in a
  // written \0. The CR in Comments becomes a blank, since a line break would split the statement.
  EXPECT_TRUE(has("      VALUE \"CompanyName\", \"A \"\"quoted\"\" name\\0\""));
  EXPECT_TRUE(has("      VALUE \"FileDescription\", \"C:\\\\tools\\\\x\\0\""));
  EXPECT_TRUE(has("      VALUE \"Comments\", \"first second\\0\""));
  EXPECT_TRUE(has("    BLOCK \"040904E4\""));
  EXPECT_TRUE(has("    VALUE \"Translation\", 0x0409, 1252"));
  EXPECT_TRUE(has("FILETYPE 0x2L"));
  EXPECT_TRUE(has("FILEFLAGS 0x1L"));
  for (const auto& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
}

TEST(VersionInformationTest, CallbackChangesTheVersionTextsOrSkipsTheBlock) {
  TVersionInfoContainer info;
  TStringVector lines;
  // The callback gets both texts by reference, and what it leaves there is written. No keys were
  // set, so these two lines can come from nowhere else.
  ASSERT_TRUE(GenerateVersionInfoRC(info, lines, [](std::string& file, std::string& product, bool&) {
    file = "3.0";
    product = "3.0 beta";
  }));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      VALUE \"FileVersion\", \"3.0\\0\""), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      VALUE \"ProductVersion\", \"3.0 beta\\0\""), lines.end());

  TStringVector skipped;
  // A skip returns false and adds no line, so a caller cannot take false to mean that writing
  // broke off halfway.
  EXPECT_FALSE(GenerateVersionInfoRC(info, skipped, [](std::string&, std::string&, bool& skip) { skip = true; }));
  EXPECT_TRUE(skipped.empty());
}

}  // namespace
}  // namespace lw
