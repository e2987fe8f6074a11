/*
 * Checks how paths are split, joined, made absolute and reduced to their parent, for slash and
 * backslash paths with or without a drive. The cases work on strings alone and need no files; only
 * expanding a relative name depends on the current folder, which the test reads first.
 */
#include "Platform/PathUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace lw {
namespace {

TEST(PathUtils, SplittingAcceptsBothDelimitersAndDrives) {
  struct Case {
    const char* path;
    const char* file_path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The folder drops its last delimiter except at a root: "C:\" and "/" keep theirs, since "C:"
  // would mean something else. A dot in a folder name is no extension, so "a.dir/noext" has none.
  const Case cases[] = {
      {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},
      {"C:\\tools\\svn.exe", "C:\\tools\\", "C:\\tools", "svn.exe", ".exe"},
      {"C:\\svn.exe", "C:\\", "C:\\", "svn.exe", ".exe"},
      {"C:svn.exe", "C:", "C:", "svn.exe", ".exe"},
      {"/c.txt", "/", "/", "c.txt", ".txt"},
      {"rel\\dir/x.tar.gz", "rel\\dir/", "rel\\dir", "x.tar.gz", ".gz"},
      {"a.dir/noext", "a.dir/", "a.dir", "noext", ""},
      {"name", "", "", "name", ""},
      {"/a/b/", "/a/b/", "/a/b", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.file_path) << c.path;
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
}

TEST(PathUtils, ComposingUsesSlash) {
  // A delimiter is added as a slash even to a backslash path, but an existing one of either kind
  // is left alone. Empty stays empty, because a slash would turn it into the root.
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\x"), "C:\\x/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/x\\"), "/x\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/x/"), "/x");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("x\\"), "x");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
  EXPECT_EQ(ChangeFileExt("a.dir\\b.txt", ".bak"), "a.dir\\b.bak");
  EXPECT_EQ(ChangeFileExt("a.dir/b", ".bak"), "a.dir/b.bak");
  EXPECT_EQ(ChangeFileExt("b.txt", ""), "b");
  EXPECT_EQ(CombinePath("/base", "x/y"), "/base/x/y");
  // An absolute second part replaces the base, and a drive path counts as absolute.
  EXPECT_EQ(CombinePath("/base/", "/abs"), "/abs");
  EXPECT_EQ(CombinePath("/base", "D:\\abs"), "D:\\abs");
  EXPECT_EQ(CombinePath("", "x"), "x");
}

TEST(PathUtils, DrivesAndRelativePaths) {
  EXPECT_EQ(ExtractFileDrive("C:\\x"), "C:");
  // A network path yields server and share, with its backslashes turned into slashes; a server
  // without a share yields nothing.
  EXPECT_EQ(ExtractFileDrive("\\\\server\\share\\dir\\f"), "//server/share");
  EXPECT_EQ(ExtractFileDrive("//server"), "");
  EXPECT_EQ(ExtractFileDrive("/usr/bin"), "");
  EXPECT_TRUE(IsRelativePath("a/b"));
  EXPECT_TRUE(IsRelativePath(""));
  EXPECT_FALSE(IsRelativePath("\\a"));
  EXPECT_FALSE(IsRelativePath("C:\\a"));
  EXPECT_TRUE(IsPathDelimiter("a\\b", 1));
  // Indexes start at 0, so 3 lies just past the end of this three-character string and must give
  // false.
  EXPECT_FALSE(IsPathDelimiter("a\\b", 3));
}

TEST(PathUtils, ExpandFileNameRemovesDotsAndMapsDrives) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof(cwd)), nullptr);
  std::string here = cwd;
  EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
  // Going above the root stays at the root.
  EXPECT_EQ(ExpandFileName("/a/b/../../.."), "/");
  EXPECT_EQ(ExpandFileName("C:\\a\\..\\b\\"), "/b/");
  // In the root folder, here is "/" and would give "//y", so it is replaced by an empty prefix.
  EXPECT_EQ(ExpandFileName("x/../y"), (here == "/" ? "" : here) + "/y");
  EXPECT_EQ(TPathUtils::ExpandRelativePath("/base/dir", "..\\svn.exe"), "/base/svn.exe");
  EXPECT_EQ(TPathUtils::ExpandRelativePath("/base", "/abs/./f"), "/abs/f");
  EXPECT_EQ(TPathUtils::GetParentDir("/a/b/"), "/a");
  EXPECT_EQ(TPathUtils::GetParentDir("C:\\a\\b"), "C:\\a");
  EXPECT_EQ(TPathUtils::GetParentDir("/"), "/");
}

}  // namespace
}  // namespace lw
