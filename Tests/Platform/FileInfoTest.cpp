/*
 * Checks that asking for a temporary file name also creates the file: each call leaves a new,
 * empty file that only its owner can read and write, in the folder given or, for an empty folder
 * name, in the one TMPDIR names.
 */
#include "Platform/FileInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Platform/PathUtils.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

TEST(TemporaryFiles, CreatedExclusivelyWithOwnerOnlyMode) {
  lwtest::TempDir temp;
  std::string a = TFileInfo::GetTemporaryFileName("xcp", temp.Path());
  std::string b = TFileInfo::GetTemporaryFileName("xcp", temp.Path());
  EXPECT_NE(a, b);
  for (const auto& name : {a, b}) {
    EXPECT_EQ(ExtractFilePath(name), temp.Path() + "/");
    EXPECT_EQ(ExtractFileName(name).rfind("xcp", 0), 0u) << name;
    EXPECT_EQ(ExtractFileExt(name), ".tmp");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
  // A missing folder is a runtime failure, but a prefix with a path separator is a bad argument:
  // "../x" would name a file outside the folder.
  EXPECT_THROW(TFileInfo::GetTemporaryFileName("xcp", temp / "missing"), std::runtime_error);
  EXPECT_THROW(TFileInfo::GetTemporaryFileName("../x", temp.Path()), std::invalid_argument);
}

TEST(TemporaryFiles, EmptyFolderMeansTheTemporaryFolder) {
  lwtest::TempDir temp;
  const char* old = std::getenv("TMPDIR");
  // Copied before setenv, because the pointer from getenv may not outlive a change of the
  // variable.
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", temp.Path().c_str(), 1);
  EXPECT_EQ(GetTempPath(), temp.Path() + "/");
  std::string name = TFileInfo::GetTemporaryFileName("LWN", "");
  EXPECT_EQ(ExtractFilePath(name), temp.Path() + "/");
  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace lw
