// Replacing a file through symbolic links: the link stays, its target gets
// the content.

#include "Platform/AtomicFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

using lwtest::ReadFile;
using lwtest::TempDir;

bool IsLink(const std::string& path) {
  // lstat looks at the link itself; stat would follow it and report on the target. A path that
  // does not exist gives false.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string LinkText(const std::string& path) {
  char buf[4096];
  ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
  // readlink adds no terminating zero, so the length has to come from its result.
  return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

TEST(ReplaceThroughLinks, TargetInAnotherFolderThroughAChainOfRelativeAndAbsoluteLinks) {
  TempDir dir;
  const std::string real = dir.Write("data/real.txt", "old");
  ::chmod(real.c_str(), 0640);
  std::filesystem::create_directories(dir / "links");
  // A relative link counts from the folder it lies in, here links, not from the folder of
  // first.txt or the current one. Resolved from elsewhere, ../data would name another place.
  ASSERT_EQ(::symlink("../data/real.txt", (dir / "links/middle.txt").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "links/middle.txt").c_str(), (dir / "first.txt").c_str()), 0);

  std::string error;
  ASSERT_TRUE(lw::ReplaceFileContents(dir / "first.txt", "new", &error)) << error;

  EXPECT_EQ(ReadFile(real), "new");
  EXPECT_TRUE(IsLink(dir / "first.txt"));
  EXPECT_TRUE(IsLink(dir / "links/middle.txt"));
  EXPECT_EQ(LinkText(dir / "links/middle.txt"), "../data/real.txt");
  // The content was replaced by a new file, so the 0640 set on the old one has to be carried over.
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The temporary file was made beside the target, and nothing is left of it.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "data")) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(ReplaceThroughLinks, ALinkToAMissingFileCreatesTheFileItNames) {
  TempDir dir;
  // The folder has to exist beforehand; only the file is missing.
  std::filesystem::create_directories(dir / "out");
  ASSERT_EQ(::symlink("out/made.txt", (dir / "link.txt").c_str()), 0);
  std::string error;
  ASSERT_TRUE(lw::ReplaceFileContents(dir / "link.txt", "made", &error)) << error;
  EXPECT_EQ(ReadFile(dir / "out/made.txt"), "made");
  EXPECT_TRUE(IsLink(dir / "link.txt"));
}

TEST(ReplaceThroughLinks, LinksThatLoopFailAndStayAsTheyWere) {
  TempDir dir;
  // a names b and b names a, so there is no final target. The call must give up with the requested
  // path in its error, and must not put a plain file in place of either link.
  ASSERT_EQ(::symlink("b", (dir / "a").c_str()), 0);
  ASSERT_EQ(::symlink("a", (dir / "b").c_str()), 0);
  std::string error;
  EXPECT_FALSE(lw::ReplaceFileContents(dir / "a", "x", &error));
  EXPECT_NE(error.find(dir / "a"), std::string::npos) << error;
  EXPECT_TRUE(IsLink(dir / "a"));
  EXPECT_TRUE(IsLink(dir / "b"));
}

}  // namespace
