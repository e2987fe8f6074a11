/*
 * Tests the wildcard matcher and the FindFirst, FindNext, FindClose search over a folder that has
 * a plain, a hidden and a flagged file, a visible and a hidden subfolder. Names are compared as
 * ordered lists, so the search must return them sorted, not in the order the file system gives
 * them. What is expected of the flagged file depends on whether the file system can store its
 * attribute, which the fixture finds out first.
 */
#include "Platform/FileSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <vector>

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

// Case is ignored, also beyond ASCII, and "?" takes exactly one character, not one byte: "ñ" is
// two bytes in UTF-8. "*.*" also matches a name without a dot, "*." only a name without an
// extension, "project.*" also plain "project", and an empty mask nothing.
TEST(MatchesMask, WindowsWildcards) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // clang-format off
  const Case cases[] = {
      {"readme.txt", "*.txt", true},     {"README.TXT", "*.txt", true},   {"readme.txt.bak", "*.txt", false},
      {"readme", "*.*", true},           {"a.b.c", "*.*", true},          {".profile", "*.*", true},
      {"readme", "*.", true},            {"readme.txt", "*.", false},     {"make", "m*.", true},
      {"unit1.pas", "unit?.pas", true},  {"unit10.pas", "unit?.pas", false}, {"unit.pas", "unit?.pas", false},
      {"project", "project.*", true},    {"project.dpr", "project.*", true}, {"projects", "project.*", false},
      {"Änderung.TXT", "ä*.txt", true},  {"ñ.txt", "?.txt", true},        {"abc", "a*b*c", true},
      {"abxc", "a*b", false},            {"x", "", false},                {"anything", "*", true},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

// A folder holding each kind of entry the attribute mask tells apart.
class FindFirstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.Write("plain.txt", "12345");
    temp_.Write(".hidden.txt", "");
    temp_.Write("flagged.txt", "");
    temp_.Write("sub/inner.txt", "");
    ASSERT_EQ(::mkdir((temp_ / ".hdir").c_str(), 0755), 0);
    // A stored system flag needs user extended attributes.
    const char value[] = "0x4";
    // The length 3 leaves out the terminating zero. If the call fails, xattrs_ stays false and
    // flagged.txt counts as an ordinary file.
    xattrs_ = ::setxattr((temp_ / "flagged.txt").c_str(), kDosAttribXattr, value, 3, 0) == 0;
    if (!xattrs_) {
      // Only missing support is accepted as a reason; with another error the setup itself is
      // broken.
      ASSERT_EQ(errno, ENOTSUP);
    }
  }

  // FindFirst already fills rec with the first match, so the name is taken before FindNext is
  // asked. FindClose runs even after a FindFirst that found nothing.
  std::vector<std::string> Find(const std::string& mask, uint32_t attrs) {
    std::vector<std::string> names;
    TSearchRec rec;
    if (FindFirst(temp_ / mask, attrs, rec) == 0) {
      do names.push_back(rec.Name);
      while (FindNext(rec) == 0);
    }
    FindClose(rec);
    return names;
  }

  lwtest::TempDir temp_;
  bool xattrs_ = false;
};

TEST_F(FindFirstTest, AttributeMaskRules) {
  using Names = std::vector<std::string>;
  struct Case {
    uint32_t attrs;
    Names with_xattrs;
    Names without;
  };
  // The mask lets further kinds in and does not select by them: plain.txt is in every row. An
  // entry of two kinds needs both bits, so .hdir is missing with faHidden or faDirectory alone and
  // appears only with faAnyFile. Read-only and archive bits add nothing to 0.
  const Case cases[] = {
      {0, {"plain.txt"}, {"flagged.txt", "plain.txt"}},
      {faReadOnly | faArchive, {"plain.txt"}, {"flagged.txt", "plain.txt"}},
      {faHidden, {".hidden.txt", "plain.txt"}, {".hidden.txt", "flagged.txt", "plain.txt"}},
      {faSysFile, {"flagged.txt", "plain.txt"}, {"flagged.txt", "plain.txt"}},
      {faDirectory, {".", "..", "plain.txt", "sub"}, {".", "..", "flagged.txt", "plain.txt", "sub"}},
      {faAnyFile & ~faHidden,
       {".", "..", "flagged.txt", "plain.txt", "sub"},
       {".", "..", "flagged.txt", "plain.txt", "sub"}},
      {faAnyFile,
       {".", "..", ".hdir", ".hidden.txt", "flagged.txt", "plain.txt", "sub"},
       {".", "..", ".hdir", ".hidden.txt", "flagged.txt", "plain.txt", "sub"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Find("*.*", c.attrs), xattrs_ ? c.with_xattrs : c.without) << "mask 0x" << std::hex << c.attrs;
}

TEST_F(FindFirstTest, EntryDetailsAndNameMasks) {
  TSearchRec rec;
  ASSERT_EQ(FindFirst(temp_.Path() + "\\PLAIN.*", faAnyFile, rec), 0);
  EXPECT_EQ(rec.Name, "plain.txt");
  EXPECT_EQ(rec.Size, 5);
  EXPECT_EQ(rec.Attr, faNormal);
  // A count of days, in which 40000 falls in 2009: a check that the time is plausible, not exact.
  EXPECT_GT(rec.TimeStamp(), 40000.0);
  EXPECT_EQ(FindNext(rec), static_cast<int>(kErrorNoMoreFiles));
  EXPECT_EQ(GetLastError(), kErrorNoMoreFiles);
  FindClose(rec);

  EXPECT_EQ(Find("s*", faDirectory), std::vector<std::string>{"sub"});
  // "." and ".." count as names without an extension. plain.txt passes the attribute mask but not
  // the name mask.
  EXPECT_EQ(Find("*.", faDirectory), (std::vector<std::string>{".", "..", "sub"}));
}

TEST_F(FindFirstTest, LeftTemporaryFilesAreNeverFound) {
  // A writer that died on a file system without unnamed files leaves one.
  temp_.Write(".lwtmp-00c0ffee00c0ffee", "partial");
  EXPECT_EQ(Find("*", faAnyFile),
            (std::vector<std::string>{".", "..", ".hdir", ".hidden.txt", "flagged.txt", "plain.txt", "sub"}));
  // Not even a mask that spells out the prefix, with all attributes let in, brings the file up.
  EXPECT_EQ(Find(".lwtmp-*", faAnyFile), std::vector<std::string>{});
}

TEST_F(FindFirstTest, Failures) {
  TSearchRec rec;
  // A folder without a match and a missing folder give different codes, and FindNext after a
  // failed FindFirst simply reports the end.
  EXPECT_EQ(FindFirst(temp_ / "*.none", faAnyFile, rec), static_cast<int>(kErrorFileNotFound));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  EXPECT_EQ(FindFirst(temp_ / "missing/*.*", faAnyFile, rec), static_cast<int>(kErrorPathNotFound));
  EXPECT_EQ(FindNext(rec), static_cast<int>(kErrorNoMoreFiles));
}

}  // namespace
}  // namespace lw
