// Actions that rewrite a file given through a symbolic link change the file
// the link names and keep the link.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using lwfiletest::Action;
using lwtest::ReadFile;

// Runs a text replacement and an INI write on paths that are symbolic links, then checks that the
// real files hold the new text and the links are still links. The link check uses lstat, since
// stat would follow the link and describe its target; a path that is gone also counts as no link.
bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(LinkedFiles, FindReplaceAndIniWriteChangeTheTargetAndKeepTheLinks) {
  lwfiletest::LWFileProject p;
  const std::string text = p.dir.Write("real/notes.txt", "version=1\n");
  const std::string ini = p.dir.Write("real/app.ini", "[Main]\r\nName=old\r\n");
  // A relative link target is resolved from the folder of the link, not from the working
  // directory. The second link is absolute, so both forms are covered.
  ASSERT_EQ(::symlink("real/notes.txt", (p.dir / "notes-link.txt").c_str()), 0);
  ASSERT_EQ(::symlink(ini.c_str(), (p.dir / "app-link.ini").c_str()), 0);

  auto r = p.Run(
      Action("action.text.findreplace", {{"SourcePath", p.dir / "notes-link.txt"},
                                         {"SearchString", "version=1"},
                                         {"ReplacementText", "version=2"},
                                         {"ReplacementMode", "trOriginalFile"}}) +
      Action("action.ini.write",
             {{"IniFile", p.dir / "app-link.ini"}, {"Section", "Main"}, {"ValueName", "Name"}, {"NewValue", "new"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(ReadFile(text), "version=2\n");
  EXPECT_EQ(ReadFile(ini), "[Main]\r\nName=new\r\n");
  EXPECT_TRUE(IsLink(p.dir / "notes-link.txt"));
  EXPECT_TRUE(IsLink(p.dir / "app-link.ini"));
}

}  // namespace
