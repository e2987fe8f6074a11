/*
 * Checks that files written through TPendingFile, CopyFile and ReplaceFileContents appear whole or
 * not at all. Two tests stop a child process in the middle of a write and end it with SIGKILL,
 * which gives its cleanup code no chance to run, then list the folder for leftovers. The others go
 * through the normal order: Create, write to Fd, then Commit or Discard. The folder is compared as
 * an exact list, so a forgotten temporary file fails the test.
 */
#include "Platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/FileSystem.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

using lwtest::ReadFile;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is read in no particular order, so the names are sorted for the comparison.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs write in a child process, which calls its argument once it is in
// the middle of writing and then waits; the child is killed at that point.
void KillInTheMiddle(const std::function<void(const std::function<void()>&)>& write) {
  // The child sends one byte through this pipe when it is in the middle. The parent closes its own
  // write end, or a child that exits early would leave it polling for the full two minutes.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    write([&] {
      const char byte = 1;
      // _exit ends the child without running the exit handlers or flushing the buffers it copied
      // from the test process.
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      for (;;) ::pause();
    });
    ::_exit(2);  // finished without reaching the middle
  }
  ::close(ready[1]);
  pollfd wait{ready[0], POLLIN, 0};
  const bool reached = ::poll(&wait, 1, 120000) == 1 && (wait.revents & POLLIN);
  char byte = 0;
  // The read confirms a real byte, since some systems also report POLLIN at end of file.
  const bool signalled = reached && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  // The child is killed and reaped before the assertions, so a failed one leaves no process
  // behind.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(signalled) << "the child never reached the middle of its write";
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(PendingFile, KilledWriterLeavesNothing) {
  lwtest::TempDir temp;
  KillInTheMiddle([&](const std::function<void()>& middle) {
    TPendingFile file;
    if (!file.Create(temp.Path(), 0644)) ::_exit(4);
    const std::string block(1 << 20, 'x');
    if (::write(file.Fd(), block.data(), block.size()) != static_cast<ssize_t>(block.size())) ::_exit(5);
    middle();
  });
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{});
}

TEST(PendingFile, KilledCopyLeavesNoFileAndTheOldTargetIntact) {
  lwtest::TempDir temp;
  const std::string source = temp.Write("src/big.bin", std::string(8 << 20, 'n'));
  temp.Write("dst/old.bin", "old content");
  for (const char* name : {"new.bin", "old.bin"}) {
    SCOPED_TRACE(name);
    const std::string target = temp / (std::string("dst/") + name);
    KillInTheMiddle([&](const std::function<void()>& middle) {
      CopyFile(source, target, false, [&](uint64_t, uint64_t done) {
        // Passes over a report with nothing copied yet, so the kill falls after some data has been
        // written.
        if (done > 0) middle();
        return TCopyProgressResult::Continue;
      });
    });
    EXPECT_EQ(Entries(temp / "dst"), std::vector<std::string>{"old.bin"});
    EXPECT_EQ(ReadFile(temp / "dst/old.bin"), "old content");
  }
}

TEST(PendingFile, CommitRefusesOrReplacesAnExistingTarget) {
  lwtest::TempDir temp;
  const std::string target = temp.Write("t.txt", "old");
  auto commit = [&](bool replace) {
    TPendingFile file;
    EXPECT_TRUE(file.Create(temp.Path(), 0644));
    EXPECT_EQ(::write(file.Fd(), "new", 3), 3);
    return file.Commit(target, replace);
  };
  // Cleared first, so that EEXIST can come only from the refused commit.
  errno = 0;
  EXPECT_FALSE(commit(false));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_TRUE(commit(true));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"t.txt"});

  TPendingFile discarded;
  ASSERT_TRUE(discarded.Create(temp.Path(), 0644));
  discarded.Discard();
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"t.txt"});
  EXPECT_FALSE(discarded.Create(temp / "missing", 0644));
}

TEST(PendingFile, ReplaceFileContentsWritesNewAndExistingFiles) {
  lwtest::TempDir temp;
  const std::string fresh = temp / "fresh.txt";
  ASSERT_TRUE(ReplaceFileContents(fresh, "one"));
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  // A mode other than the 0644 of a new file, to show that a replacement keeps the existing one.
  ASSERT_EQ(::chmod(fresh.c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFileContents(fresh, "two"));
  EXPECT_EQ(ReadFile(fresh), "two");
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"fresh.txt"});
  std::string error;
  EXPECT_FALSE(ReplaceFileContents(temp / "missing/x.txt", "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace lw
