/*
 * Runs DeleteTree and WalkTree on small trees built in a temporary folder, with symbolic links, a
 * read-only file and a folder that the visitor skips. The walks collect relative paths in a vector
 * that is compared as a whole, so order, omissions and extra calls are checked at once. Failures
 * are expected as false together with a code from GetLastError.
 */
#include "Platform/DirectoryTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

using lwtest::PathExists;

TEST(DeleteTree, RemovesLinksButNotTheirTargets) {
  lwtest::TempDir temp;
  std::string outside = temp.Write("outside/keep.txt", "keep");
  temp.Write("tree/a/b/file.txt", "");
  temp.Write("tree/top.txt", "");
  ASSERT_EQ(::symlink((temp / "outside").c_str(), (temp / "tree/a/dirlink").c_str()), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (temp / "tree/filelink").c_str()), 0);
  // Following either link would delete keep.txt, which is read again below.
  EXPECT_TRUE(DeleteTree(temp / "tree"));
  EXPECT_FALSE(PathExists(temp / "tree"));
  EXPECT_EQ(lwtest::ReadFile(outside), "keep");

  // A link given as the tree itself is removed as a link.
  ASSERT_EQ(::symlink((temp / "outside").c_str(), (temp / "rootlink").c_str()), 0);
  EXPECT_TRUE(DeleteTree(temp / "rootlink"));
  EXPECT_FALSE(PathExists(temp / "rootlink"));
  EXPECT_TRUE(PathExists(outside));
}

TEST(DeleteTree, ReadOnlyFileStaysWithItsFolders) {
  lwtest::TempDir temp;
  std::string ro = temp.Write("tree/keep/ro.txt", "");
  temp.Write("tree/other/x.txt", "");
  temp.Write("tree/y.txt", "");
  // POSIX lets the owner of a folder unlink a read-only file in it, so the refusal has to come
  // from DeleteTree. The rest of the tree is still removed.
  ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
  EXPECT_FALSE(DeleteTree(temp / "tree"));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_TRUE(PathExists(ro));
  EXPECT_FALSE(PathExists(temp / "tree/other"));
  EXPECT_FALSE(PathExists(temp / "tree/y.txt"));
}

TEST(WalkTree, VisitsInNameOrderAndStopsAtLoopsOfLinks) {
  lwtest::TempDir temp;
  temp.Write("root/B/file.txt", "");
  temp.Write("root/a.txt", "");
  ASSERT_EQ(::symlink((temp / "root").c_str(), (temp / "root/B/up").c_str()), 0);
  temp.Write("elsewhere/e.txt", "");
  ASSERT_EQ(::symlink((temp / "elsewhere").c_str(), (temp / "root/c").c_str()), 0);

  std::vector<std::string> seen;
  ASSERT_TRUE(WalkTree(temp / "root", [&](const TTreeEntry& e) {
    seen.push_back(e.RelativePath + (e.IsLoop ? " (loop)" : "") + ((e.Attr & faDirectory) ? "/" : ""));
    return true;
  }));
  // Names are ordered without regard to case, so a.txt comes before B. The link back to root is
  // reported as a loop and not entered; the link c leads to a folder outside the tree and is
  // entered.
  const std::vector<std::string> expected = {"a.txt", "B/", "B/file.txt", "B/up (loop)/", "c/", "c/e.txt"};
  EXPECT_EQ(seen, expected);

  int visits = 0;
  // A visitor that returns false ends the walk without making it a failure: WalkTree still returns
  // true.
  EXPECT_TRUE(WalkTree(temp / "root", [&](const TTreeEntry&) { return ++visits < 2; }));
  EXPECT_EQ(visits, 2);
  EXPECT_FALSE(WalkTree(temp / "none", [](const TTreeEntry&) { return true; }));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
}

// The visitor with calls on leaving folders: a skipped folder is neither
// entered nor left, a loop is not left, and a false from Leave ends the walk.
TEST(WalkTree, TellsWhereAFoldersContentsEndAndSkipsWhatTheVisitorSkips) {
  lwtest::TempDir temp;
  temp.Write("root/A/B/b.txt", "");
  temp.Write("root/A/a.txt", "");
  temp.Write("root/Skip/s.txt", "");
  temp.Write("root/z.txt", "");
  ASSERT_EQ(::symlink((temp / "root").c_str(), (temp / "root/A/up").c_str()), 0);

  std::vector<std::string> seen;
  TTreeVisitor visitor;
  visitor.Visit = [&](const TTreeEntry& e) {
    seen.push_back(e.RelativePath);
    return e.Name == "Skip" ? TWalkStep::SkipFolder : TWalkStep::Continue;
  };
  visitor.Leave = [&](const TTreeEntry& e) {
    seen.push_back("end " + e.RelativePath);
    return true;
  };
  ASSERT_TRUE(WalkTree(temp / "root", visitor));
  const std::vector<std::string> expected = {"A",    "A/a.txt", "A/B",  "A/B/b.txt", "end A/B",
                                             "A/up", "end A",   "Skip", "z.txt"};
  EXPECT_EQ(seen, expected);

  seen.clear();
  // The false on leaving A/B ends the walk first, so the Stop that Visit holds ready for up isn't
  // reached; a walk that ignored this false would go on and list A/up.
  visitor.Leave = [&](const TTreeEntry& e) {
    seen.push_back("end " + e.RelativePath);
    return false;
  };
  visitor.Visit = [&](const TTreeEntry& e) {
    seen.push_back(e.RelativePath);
    return e.Name == "up" ? TWalkStep::Stop : TWalkStep::Continue;
  };
  EXPECT_TRUE(WalkTree(temp / "root", visitor));
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "A/a.txt", "A/B", "A/B/b.txt", "end A/B"}));
}

}  // namespace
}  // namespace lw
