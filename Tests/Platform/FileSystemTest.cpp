/*
 * Tests file operations that accept Windows paths and keep Windows rules on a POSIX file system:
 * failure is a false result with a code in GetLastError, read straight after the call before
 * another can change it. The tests set up files and inspect results largely through POSIX calls
 * such as chmod, link and stat, past the functions under test. After a refused or cancelled
 * operation they check that the old content is still there and, by counting entries, that no
 * temporary file stayed behind.
 */
#include "Platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileTimes.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

using lwtest::PathExists;
using lwtest::ReadFile;

// Takes away the owner's write bit only, so 0644 becomes 0444. A failed ASSERT leaves just this
// helper; the calling test goes on.
void MakeReadOnly(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  ASSERT_EQ(::chmod(path.c_str(), st.st_mode & ~S_IWUSR & 07777), 0);
}

// Names of the entries of a folder, to see that no temporary file is left.
size_t EntryCount(const std::string& folder) {
  // The iterator leaves out "." and ".." but does give names that begin with a dot, so a hidden
  // temporary file would be counted.
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it) ++n;
  return n;
}

TEST(FileSystem, ExistenceAcceptsBackslashes) {
  lwtest::TempDir temp;
  std::string file = temp.Write("dir/f.txt", "x");
  std::string windows = temp.Path() + "\\dir\\f.txt";
  EXPECT_TRUE(FileExists(windows));
  EXPECT_FALSE(DirectoryExists(windows));
  EXPECT_TRUE(DirectoryExists(temp.Path() + "\\dir\\"));
  EXPECT_FALSE(FileExists(temp / "dir"));
  EXPECT_FALSE(FileExists(""));
}

TEST(FileSystem, ForceDirectoriesMakesParentsAndRefusesEmptyName) {
  lwtest::TempDir temp;
  EXPECT_TRUE(ForceDirectories(temp.Path() + "\\a\\b\\c\\"));
  EXPECT_TRUE(DirectoryExists(temp / "a/b/c"));
  // A folder that is already there counts as success here, while CreateDir below reports it as an
  // error.
  EXPECT_TRUE(ForceDirectories(temp / "a/b"));
  temp.Write("file", "");
  // A file stands where a parent folder is needed, which is an ordinary failure; only the empty
  // name throws.
  EXPECT_FALSE(ForceDirectories(temp / "file/x"));
  EXPECT_THROW(ForceDirectories(""), std::invalid_argument);
  EXPECT_FALSE(CreateDir(temp / "a"));
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  EXPECT_FALSE(CreateDir(temp / "missing/x"));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
}

TEST(FileSystem, WindowsRefusals) {
  lwtest::TempDir temp;
  std::string ro = temp.Write("ro.txt", "keep");
  MakeReadOnly(ro);
  // POSIX unlink looks at the permissions of the folder, not of the file, and would succeed here.
  // The refusal has to come from a check of the file's own write bit.
  EXPECT_FALSE(DeleteFile(ro));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_TRUE(PathExists(ro));

  temp.Write("full/f.txt", "");
  EXPECT_FALSE(RemoveDir(temp / "full"));
  EXPECT_EQ(GetLastError(), kErrorDirNotEmpty);

  // The folder is empty, so a bare rmdir would remove it; its missing write bit makes it read-only
  // and has to stop the call.
  ASSERT_EQ(::mkdir((temp / "rodir").c_str(), 0555), 0);
  EXPECT_FALSE(RemoveDir(temp / "rodir"));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_FALSE(RemoveDir(ro));
  EXPECT_EQ(GetLastError(), kErrorDirectory);

  std::string a = temp.Write("a.txt", "a");
  std::string b = temp.Write("b.txt", "b");
  // Leave to copy is not leave to replace. A plain rename would overwrite b without a word, so the
  // existing target must be noticed first.
  EXPECT_FALSE(MoveFile(a, b, MOVEFILE_COPY_ALLOWED));
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  EXPECT_FALSE(RenameFile(a, b));
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  EXPECT_EQ(ReadFile(a), "a");
  EXPECT_EQ(ReadFile(b), "b");

  // Asking for replacement does not override a read-only target, in a move or in a copy; false as
  // the last argument of CopyFile permits overwriting.
  EXPECT_FALSE(MoveFile(a, ro, MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_FALSE(CopyFile(a, ro, false));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  EXPECT_EQ(ReadFile(ro), "keep");

  EXPECT_TRUE(MoveFile(a, b, MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(PathExists(a));
  EXPECT_EQ(ReadFile(b), "a");

  // A missing last component and a missing folder on the way to it have separate codes.
  EXPECT_FALSE(DeleteFile(temp / "gone.txt"));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  EXPECT_FALSE(DeleteFile(temp / "gone/x.txt"));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
}

TEST(FileSystem, MoveOntoAnotherNameOfTheSameFile) {
  lwtest::TempDir temp;
  std::string a = temp.Write("a.txt", "data");
  ASSERT_EQ(::link(a.c_str(), (temp / "b.txt").c_str()), 0);
  EXPECT_TRUE(MoveFile(a, temp.Path() + "/./a.txt", 0));  // the same entry: nothing to do
  EXPECT_TRUE(PathExists(a));
  EXPECT_FALSE(MoveFile(a, temp / "b.txt", 0));
  EXPECT_EQ(GetLastError(), kErrorAlreadyExists);
  // Both names lead to one inode, a case in which POSIX rename reports success and leaves both in
  // place. The move still has to make the old name disappear.
  EXPECT_TRUE(MoveFile(a, temp / "b.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(PathExists(a));
  EXPECT_EQ(ReadFile(temp / "b.txt"), "data");
}

TEST(FileSystem, CopyOntoItselfFailsAndKeepsTheSource) {
  lwtest::TempDir temp;
  std::string src = temp.Write("src.txt", "precious");
  ASSERT_EQ(::link(src.c_str(), (temp / "hard.txt").c_str()), 0);
  ASSERT_EQ(::symlink(src.c_str(), (temp / "soft.txt").c_str()), 0);
  temp.Write("sub/x", "");
  // Four ways to reach one file: the same path, a hard link, a symbolic link and a detour through
  // a subfolder. Comparing path strings would catch only the first, and opening the target for
  // truncation would empty the source.
  for (const std::string& target : {src, temp / "hard.txt", temp / "soft.txt", temp / "sub/../src.txt"}) {
    EXPECT_FALSE(CopyFile(src, target, false)) << target;
    EXPECT_EQ(GetLastError(), kErrorSharingViolation) << target;
    EXPECT_EQ(ReadFile(src), "precious") << target;
  }
  EXPECT_FALSE(CopyFile(temp / "soft.txt", src, false));
  EXPECT_EQ(GetLastError(), kErrorSharingViolation);
  EXPECT_EQ(ReadFile(src), "precious");
  // src.txt, hard.txt, soft.txt and sub make four; a fifth entry would be a left temporary file.
  EXPECT_EQ(EntryCount(temp.Path()), 4u);
}

TEST(FileSystem, CopyKeepsModeAndTimeAndReportsProgress) {
  lwtest::TempDir temp;
  std::string src = temp.Write("src.bin", std::string(3 << 20, 'x'));
  ASSERT_EQ(::chmod(src.c_str(), 0750), 0);
  TFileTime stamp = std::chrono::system_clock::from_time_t(1000000000);
  ASSERT_TRUE(SetFileTimes(src, nullptr, &stamp));

  uint64_t last_total = 0, last_done = 0;
  int calls = 0;
  auto progress = [&](uint64_t total, uint64_t done) {
    ++calls;
    last_total = total;
    last_done = done;
    return TCopyProgressResult::Continue;
  };
  std::string dst = temp / "dst.bin";
  ASSERT_TRUE(CopyFile(src, dst, true, progress));
  EXPECT_EQ(ReadFile(dst), ReadFile(src));
  // Only a lower bound, so the chunk size stays free to change; the last call must report all 3
  // MiB, 3145728 bytes, as done.
  EXPECT_GE(calls, 2);
  EXPECT_EQ(last_total, 3u << 20);
  EXPECT_EQ(last_done, 3u << 20);
  struct stat st {};
  ASSERT_EQ(::stat(dst.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  TFileTimes times;
  ASSERT_TRUE(GetFileTimes(dst, times));
  EXPECT_EQ(times.LastWrite, stamp);

  // With true as the third argument an existing target is an error, and dst exists since the first
  // copy.
  EXPECT_FALSE(CopyFile(src, dst, true));
  EXPECT_EQ(GetLastError(), kErrorFileExists);
  // An empty source still replaces the target: dst goes from 3 MiB to no bytes.
  temp.Write("empty", "");
  EXPECT_TRUE(CopyFile(temp / "empty", dst, false));
  EXPECT_EQ(ReadFile(dst), "");
  EXPECT_FALSE(CopyFile(temp / "missing", temp / "x", false));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
}

TEST(FileSystem, CopyKeepsStoredFlagsAndTheModeOfAReadOnlySource) {
  lwtest::TempDir temp;
  const std::string src = temp.Write("src.txt", "flags");
  ASSERT_EQ(::chmod(src.c_str(), 0754), 0);
  const bool stored = SetFileAttributes(src, faReadOnly | faSysFile | faArchive);
  if (!stored) GTEST_SKIP() << "no user extended attributes here";
  ASSERT_TRUE(CopyFile(src, temp / "dst.txt", true));
  EXPECT_EQ(GetFileAttributes(temp / "dst.txt"), faReadOnly | faSysFile | faArchive);
  struct stat st {};
  ASSERT_EQ(::stat((temp / "dst.txt").c_str(), &st), 0);
  // The read-only flag takes the owner's write bit: 0754 less 0200 is 0554, and the other bits
  // pass to the copy unchanged.
  EXPECT_EQ(st.st_mode & 07777, 0554u);
  // Clearing the flags gives the source its write bit back, so the next copy has the full 0754
  // again.
  ASSERT_TRUE(SetFileAttributes(src, faNormal));
  ASSERT_TRUE(CopyFile(src, temp / "plain.txt", true));
  ASSERT_EQ(::stat((temp / "plain.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0754u);
}

TEST(FileSystem, CancelledCopyRemovesThePartialTarget) {
  lwtest::TempDir temp;
  std::string src = temp.Write("src.bin", std::string(3 << 20, 'x'));
  // A report with nothing done yet lets the copy go on, so the cancel comes when data has been
  // copied and there is something partial to clean up.
  auto cancel_after_first_chunk = [](uint64_t, uint64_t done) {
    return done > 0 ? TCopyProgressResult::Cancel : TCopyProgressResult::Continue;
  };
  EXPECT_FALSE(CopyFile(src, temp / "new.bin", false, cancel_after_first_chunk));
  EXPECT_EQ(GetLastError(), kErrorRequestAborted);
  EXPECT_FALSE(PathExists(temp / "new.bin"));

  std::string old = temp.Write("old.bin", "old content");
  // Set before the copy starts, so the existing target must come through with its old content.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(CopyFile(src, old, false, nullptr, &stop));
  EXPECT_EQ(GetLastError(), kErrorRequestAborted);
  EXPECT_EQ(ReadFile(old), "old content");
  // src.bin and old.bin only: neither stopped copy left anything behind.
  EXPECT_EQ(EntryCount(temp.Path()), 2u);
}

TEST(FileSystem, MoveAcrossFileSystemsCopiesThenDeletes) {
  struct stat shm {
  }, tmp{};
  lwtest::TempDir temp;
  // Equal device numbers would mean a single file system, where a rename works and the copying
  // path would not be reached.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(temp.Path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev ||
      ::access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second writable file system";
  // The process id keeps test runs at the same time from using the same name, since /dev/shm is
  // shared.
  std::string dst = "/dev/shm/lwtest-move-" + std::to_string(::getpid());
  std::string src = temp.Write("src.txt", "moved");
  // Without MOVEFILE_COPY_ALLOWED a move between devices fails and leaves the source for the next
  // call.
  EXPECT_FALSE(MoveFile(src, dst, 0));
  EXPECT_EQ(GetLastError(), kErrorNotSameDevice);
  EXPECT_TRUE(MoveFile(src, dst, MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH));
  EXPECT_FALSE(PathExists(src));
  EXPECT_EQ(ReadFile(dst), "moved");
  ::unlink(dst.c_str());
}

TEST(FileSystem, TimesSizeAndDiskSpace) {
  lwtest::TempDir temp;
  std::string f = temp.Write("f", "12345");
  // The 250 ms show that times are not cut to whole seconds on the way in or out.
  TFileTime access = std::chrono::system_clock::from_time_t(1200000000) + std::chrono::milliseconds(250);
  TFileTime write = std::chrono::system_clock::from_time_t(1300000000);
  ASSERT_TRUE(SetFileTimes(f, &access, &write));
  TFileTimes times;
  ASSERT_TRUE(GetFileTimes(f, times));
  EXPECT_EQ(times.LastAccess, access);
  EXPECT_EQ(times.LastWrite, write);
  EXPECT_NE(times.Creation, TFileTime());
  // 2011-03-13 07:06:40 UTC as a TDateTime lies within a day of 40615.
  EXPECT_NEAR(FileTimeToDateTime(write), 40615.296, 1.0);
  uint64_t size = 0;
  ASSERT_TRUE(GetFileSize(f, size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(GetFileTimes(temp / "missing", times));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);

  uint64_t free_to_caller = 0, total = 0, total_free = 0;
  ASSERT_TRUE(GetDiskFreeSpaceEx(temp.Path(), &free_to_caller, &total, nullptr));
  // A file's path serves as well as a folder's, and null is accepted for each result that is not
  // wanted.
  ASSERT_TRUE(GetDiskFreeSpaceEx(f, nullptr, nullptr, &total_free));
  EXPECT_GT(total, 0u);
  // The caller's share may be smaller than all free space, since a file system can hold blocks
  // back for root.
  EXPECT_LE(free_to_caller, total_free);
  EXPECT_LE(total_free, total);
  EXPECT_FALSE(GetDiskFreeSpaceEx(temp / "missing/dir", &total, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), kErrorPathNotFound);
}

}  // namespace
}  // namespace lw
