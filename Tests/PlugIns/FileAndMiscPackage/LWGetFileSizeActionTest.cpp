// Get File Size end to end, and the readable size format.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWGetFileSizeAction.h"
#include "Platform/FileAttributes.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using lwfiletest::Action;

// Runs the size action on a small tree whose visible, hidden and nested files can be told apart by
// their sizes.
class GetFileSizeTest : public lwfiletest::LWFileRunTest {
 protected:
  void SetUp() override {
    // The sizes show which files were counted: 100 + 20 + 3 + 7 = 130 for the expected four, while
    // the 1000 bytes in the hidden folder would stand out at once.
    dir_.Write("tree/a.txt", std::string(100, 'a'));
    dir_.Write("tree/b.log", std::string(20, 'b'));
    dir_.Write("tree/.hidden.txt", std::string(3, 'h'));
    dir_.Write("tree/sub/c.txt", std::string(7, 'c'));
    dir_.Write("tree/.hiddendir/d.txt", std::string(1000, 'd'));
  }
  lwtest::LwrunResult SizeOf(const std::string& fileName) {
    return Run(
        Action("action.file.getsize",
               {{"FileName", fileName}, {"ValueInBytesVariable", "Bytes"}, {"FormattedSizeVariable", "Formatted"}}),
        "<Variable Name=\"Bytes\">x</Variable><Variable Name=\"Formatted\">x</Variable>");
  }
};

TEST_F(GetFileSizeTest, TrailingDelimiterCountsTheTreeWithHiddenFilesButNotHiddenFolders) {
  auto r = SizeOf(dir_ / "tree/");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 4")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Size in Bytes : 130")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total formatted size : 130 bytes")) << r.out;
  EXPECT_TRUE(Printed(r, "success", "Success"));
  EXPECT_EQ(Variable("Bytes"), "130");
  EXPECT_EQ(Variable("Formatted"), "130 bytes");
}

TEST_F(GetFileSizeTest, LinksToFoldersAreNotFollowed) {
  // The link leads from inside the tree back to its top; following it would count the files again.
  // The total stays at 4, so the link itself is not counted either.
  ASSERT_EQ(::symlink((dir_ / "tree").c_str(), (dir_ / "tree/sub/loop").c_str()), 0);
  auto r = SizeOf(dir_ / "tree/");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 4")) << r.out;
}

// A link to a file counts with the size of the file it names; a folder
// whose stored flags say hidden or system is not walked.
TEST_F(GetFileSizeTest, LinksToFilesCountTheirTargetAndFlaggedFoldersAreSkipped) {
  // The link adds the 100 bytes of a.txt to the usual 130, giving 230 in 5 files. The 50 and 60
  // bytes in the flagged folders must not appear.
  ASSERT_EQ(::symlink((dir_ / "tree/a.txt").c_str(), (dir_ / "tree/sub/a-link").c_str()), 0);
  dir_.Write("tree/system/e.txt", std::string(50, 'e'));
  dir_.Write("tree/flagged/f.txt", std::string(60, 'f'));
  // The flags need a file system that can store them; where that fails the test is skipped, as the
  // folders would be ordinary ones.
  if (!lw::SetFileAttributes(dir_ / "tree/system", lw::faSysFile) ||
      !lw::SetFileAttributes(dir_ / "tree/flagged", lw::faHidden))
    GTEST_SKIP() << "no user extended attributes here";
  auto r = SizeOf(dir_ / "tree/");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 5")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Size in Bytes : 230")) << r.out;
}

// The folders of a tree are walked several at once; every file counts once.
TEST_F(GetFileSizeTest, ATreeOfManyFoldersCountsEveryFileOnce) {
  int64_t bytes = 0;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 4; ++j) {
      // Sizes run from 0 to 119 without a repeat, 7140 bytes in all, so a file lost or counted
      // twice by parallel walking changes the count or the total. The empty file still counts as
      // one of the 120.
      const size_t size = static_cast<size_t>(i * 4 + j);
      dir_.Write("many/d" + std::to_string(i) + "/e" + std::to_string(j) + "/f.bin", std::string(size, 'x'));
      bytes += static_cast<int64_t>(size);
    }
  auto r = SizeOf(dir_ / "many/");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 120")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Size in Bytes : " + std::to_string(bytes))) << r.out;
}

TEST_F(GetFileSizeTest, WildcardCountsTheMatchingFilesOfOneFolderOnly) {
  // Matches a.txt and .hidden.txt, 100 + 3 = 103 bytes. The c.txt in sub matches the pattern but
  // lies a folder deeper.
  auto r = SizeOf(dir_ / "tree/*.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 2")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Size in Bytes : 103")) << r.out;
}

TEST_F(GetFileSizeTest, FolderWithoutTrailingDelimiterCountsNothing) {
  // Without the delimiter the path is not taken as a tree to walk, and a folder is not itself
  // counted as a file. The run still succeeds with zero.
  auto r = SizeOf(dir_ / "tree");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Source : " + dir_ / "tree")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 0")) << r.out;
  EXPECT_EQ(Variable("Bytes"), "0");
}

TEST_F(GetFileSizeTest, FileSetWithAMissingFileCountsItWithNoBytes) {
  // The missing file adds to the count but not to the bytes: 100 + 7 + 0 = 107. No result
  // variables are named here, so they are optional.
  auto r = Run(Action("action.file.getsize", {{"UseFileSet", "True"}, {"FileSetName", "Sources"}}), "",
               "<FileSet Name=\"Sources\" BaseFolder=\"" + dir_ / "tree" +
                   "\"><File>a.txt</File><File>sub/c.txt</File><File>gone.txt</File></FileSet>");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Source : Sources")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Files : 3")) << r.out;
  EXPECT_TRUE(Printed(r, "info", "Total Size in Bytes : 107")) << r.out;
}

TEST_F(GetFileSizeTest, BlankSettingsAndUnknownFileSetFail) {
  auto blank = Run(Action("action.file.getsize", {}));
  EXPECT_EQ(blank.exitCode, 1);
  EXPECT_TRUE(Printed(blank, "error", "Error - File name is blank")) << blank.out;
  // FileName is blank here as well, yet the message is about the file set: with UseFileSet on, the
  // file name is not what is checked.
  auto noSet = Run(Action("action.file.getsize", {{"UseFileSet", "True"}}));
  EXPECT_TRUE(Printed(noSet, "error", "Error - FileSet name is blank")) << noSet.out;
  auto unknown = Run(Action("action.file.getsize", {{"UseFileSet", "True"}, {"FileSetName", "Nope"}}));
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(Printed(unknown, "error", "Could not find FileSet: Nope")) << unknown.out;
}

TEST(FormatFileSizeTest, UnitsAndDecimals) {
  // Bytes are printed whole, KB and MB with one decimal, GB with two. The unit is chosen before
  // rounding: 1073741823 is one byte short of a GB, so it stays in MB and rounds up to 1,024.0.
  // The LL suffix keeps the product for 4 GB from overflowing a 32-bit int.
  const std::pair<int64_t, std::string> cases[] = {
      {0, "0 bytes"},
      {1023, "1023 bytes"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {8493466, "8.1 MB"},
      {1073741823, "1,024.0 MB"},
      {4LL * 1073741824 + 100, "4.00 GB"},
      {1406669783, "1.31 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(lw::FormatFileSize(bytes), text) << bytes;
}

}  // namespace
