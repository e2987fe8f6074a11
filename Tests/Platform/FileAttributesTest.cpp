/*
 * Checks how attributes map onto a Linux file: read-only onto the owner's write bit, directory and
 * link onto the file type, hidden onto a leading dot, and the hidden, system and archive flags
 * onto a text in an extended attribute. The tests set attributes and read them back, and use stat
 * and getxattr to see what was really stored.
 */
#include "Platform/FileAttributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Platform/Errors.h"
#include "Platform/FileSystem.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

// The stored text, or "" when the attribute is absent.
std::string StoredText(const std::string& path) {
  char buf[64];
  ssize_t n = ::getxattr(path.c_str(), kDosAttribXattr, buf, sizeof(buf));
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

bool XattrsSupported(const std::string& path) {
  if (::setxattr(path.c_str(), "user.lwprobe", "1", 1, 0) == 0) {
    ::removexattr(path.c_str(), "user.lwprobe");
    return true;
  }
  // ENOTSUP is the one refusal that leads to a plain skip; another error also fails the test.
  EXPECT_EQ(errno, ENOTSUP);
  return false;
}

TEST(FileAttributes, ReadOnlyIsTheOwnerWriteBit) {
  lwtest::TempDir temp;
  std::string f = temp.Write("f.txt", "");
  EXPECT_EQ(GetFileAttributes(f), faNormal);
  ASSERT_TRUE(SetFileAttributes(f, faReadOnly));
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(GetFileAttributes(f), faReadOnly);
  ASSERT_TRUE(SetFileAttributes(f, faNormal));
  EXPECT_EQ(GetFileAttributes(f), faNormal);
  EXPECT_EQ(GetFileAttributes(temp.Path()), faDirectory);
}

TEST(FileAttributes, DotNamesAndLinks) {
  lwtest::TempDir temp;
  std::string dot = temp.Write(".config", "");
  EXPECT_EQ(GetFileAttributes(dot), faHidden);
  temp.Write("dir/x", "");
  ASSERT_EQ(::symlink((temp / "dir").c_str(), (temp / "dirlink").c_str()), 0);
  ASSERT_EQ(::symlink((temp / "none").c_str(), (temp / "dangling").c_str()), 0);
  EXPECT_EQ(GetFileAttributes(temp / "dirlink"), faDirectory | faSymLink);
  // The link itself exists, so this isn't an error; with no target to ask, only the link flag is
  // left.
  EXPECT_EQ(GetFileAttributes(temp / "dangling"), faSymLink);
  EXPECT_EQ(GetFileAttributes(temp / "missing"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  EXPECT_FALSE(SetFileAttributes(temp / "missing", faHidden));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
}

TEST(FileAttributes, HiddenSystemArchiveRoundTripThroughDosAttrib) {
  lwtest::TempDir temp;
  std::string f = temp.Write("f.txt", "");
  if (!XattrsSupported(f)) GTEST_SKIP() << "the test folder's file system refuses user extended attributes";

  ASSERT_TRUE(SetFileAttributes(f, faHidden | faSysFile | faArchive | faReadOnly | faTemporary));
  // 0x26 is hidden 0x02 + system 0x04 + archive 0x20. Read-only lives in the write bit and is left
  // out, and faTemporary isn't kept at all.
  EXPECT_EQ(StoredText(f), "0x26");
  EXPECT_EQ(GetFileAttributes(f), faHidden | faSysFile | faArchive | faReadOnly);

  // A copy keeps the flags, as Windows copies attributes.
  ASSERT_TRUE(CopyFile(f, temp / "copy.txt", true));
  EXPECT_EQ(GetFileAttributes(temp / "copy.txt"), faHidden | faSysFile | faArchive | faReadOnly);

  ASSERT_TRUE(SetFileAttributes(f, faArchive));
  EXPECT_EQ(StoredText(f), "0x20");
  EXPECT_EQ(GetFileAttributes(f), faArchive);

  ASSERT_TRUE(SetFileAttributes(f, faNormal));
  EXPECT_EQ(StoredText(f), "");
  EXPECT_EQ(GetFileAttributes(f), faNormal);

  // Samba writes the text with its terminating NUL.
  ASSERT_EQ(::setxattr(f.c_str(), kDosAttribXattr, "0x22", 5, 0), 0);
  // The five bytes are the text 0x22 and its NUL: archive 0x20 + hidden 0x02.
  EXPECT_EQ(GetFileAttributes(f), faHidden | faArchive);
  ASSERT_EQ(::setxattr(f.c_str(), kDosAttribXattr, "junk", 4, 0), 0);
  // Text that isn't a number counts as no flags, not as an error.
  EXPECT_EQ(GetFileAttributes(f), faNormal);
}

}  // namespace
}  // namespace lw
