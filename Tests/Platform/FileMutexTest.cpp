/*
 * Tests two locks kept in files: NamedMutex, whose names map to files in a per-user or a
 * machine-wide folder, and TFileMutex, which guards a path through a file beside it. Two objects
 * in one process, a forked child and a child under another user id compete for the same name, and
 * the outcome is read from wait results, GetLastError or the child's exit code. The cases that
 * need a second user run only as root and skip themselves otherwise.
 */
#include "Platform/FileMutex.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/Errors.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

// The lock folders are static state of NamedMutex, shared by all its objects, so SetUp points both
// into dir_ before a test creates a mutex, and TearDown drops those paths before dir_ is destroyed
// with the fixture.
class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NamedMutex::SetLockFolder(dir_ / "locks");
    NamedMutex::SetGlobalLockFolder(dir_ / "machine/locks");
  }
  void TearDown() override {
    NamedMutex::SetLockFolder("");
    NamedMutex::SetGlobalLockFolder("");
  }
  lwtest::TempDir dir_;
};

TEST_F(NamedMutexTest, HeldByOneObjectRefusedToAnotherUntilReleased) {
  auto first = NamedMutex::Create("Local\\Build Lock");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->AlreadyExisted());
  auto second = NamedMutex::Create("Build Lock");  // "Local\" names the user's own mutex
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->AlreadyExisted());

  // Ownership belongs to the object, not to the thread: second is refused although the same thread
  // asks. Levels are counted, so two waits on first need two releases, and a third Release fails.
  EXPECT_EQ(first->WaitFor(0), MutexWaitResult::Signaled);
  EXPECT_EQ(first->WaitFor(0), MutexWaitResult::Signaled);  // recursive for its owner
  EXPECT_EQ(second->WaitFor(30), MutexWaitResult::Timeout);
  EXPECT_EQ(GetLastError(), kErrorWaitTimeout);
  EXPECT_TRUE(first->Release());
  EXPECT_EQ(second->WaitFor(0), MutexWaitResult::Timeout);  // one level still held
  EXPECT_TRUE(first->Release());
  EXPECT_FALSE(first->Release());
  EXPECT_EQ(GetLastError(), kErrorNotOwner);
  // The mutex is free here, so the endless wait returns at once; a level left over from first
  // would hang the test instead of failing it.
  EXPECT_EQ(second->WaitFor(NamedMutex::kInfinite), MutexWaitResult::Signaled);
  // Destroying the owner releases without abandoning.
  second.reset();
  EXPECT_EQ(first->WaitFor(0), MutexWaitResult::Signaled);
}

TEST_F(NamedMutexTest, OpenNeedsAnOpenMutex) {
  EXPECT_FALSE(NamedMutex::Open("nobody"));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  {
    // holder never waits on the mutex: Open asks only that some object has the name open, not that
    // anyone owns it. Once holder is destroyed the name is gone again.
    auto holder = NamedMutex::Create("somebody");
    EXPECT_TRUE(NamedMutex::Open("somebody"));
  }
  EXPECT_FALSE(NamedMutex::Open("somebody"));
  // The prefix alone leaves an empty name, which is refused.
  EXPECT_FALSE(NamedMutex::Create("Local\\"));
}

TEST_F(NamedMutexTest, NamesCannotLeaveTheLockFolder) {
  std::string folder = NamedMutex::LockFolder();
  for (const char* name : {"../../etc/passwd", "..", "a/b\\c", "caf\xC3\xA9"}) {
    std::string file = NamedMutex::FileForName(name);
    ASSERT_EQ(file.rfind(folder + "/", 0), 0u) << name;
    // The search starts just past the slash that follows the folder, so finding no other slash
    // means the whole name became one path component.
    EXPECT_EQ(file.find('/', folder.size() + 1), std::string::npos) << file;
    EXPECT_NE(file.substr(folder.size() + 1, 2), "..") << file;
  }
  // The mapping must keep different names apart. If "/" became "%2F" while "%" stayed as it is,
  // both names would give the same file and lock each other out.
  EXPECT_NE(NamedMutex::FileForName("a/b"), NamedMutex::FileForName("a%2Fb"));
}

TEST_F(NamedMutexTest, OwnerProcessDyingAbandonsTheMutex) {
  // Created before the fork, so that the name is already open when the child calls Open. The
  // parent does not wait on it until the child is dead.
  auto mine = NamedMutex::Create("crashy");
  ASSERT_TRUE(mine);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto theirs = NamedMutex::Open("crashy");
    // The result travels in the exit code, since a failed expectation in the child would not reach
    // the parent's test. _exit runs no destructors; destroying theirs would be an orderly release
    // and the parent would not see Abandoned.
    bool owned = theirs && theirs->WaitFor(1000) == MutexWaitResult::Signaled;
    ::_exit(owned ? 0 : 1);  // dies holding it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // Abandoned still makes the caller the owner, so it has to be released. It is reported once: the
  // next wait gives a plain Signaled.
  EXPECT_EQ(mine->WaitFor(1000), MutexWaitResult::Abandoned);
  EXPECT_TRUE(mine->Release());
  EXPECT_EQ(mine->WaitFor(0), MutexWaitResult::Signaled);
}

// "Global\" names live in the machine-wide folder, shared by all users:
// the folder takes new files from anyone (1777) and the files open for
// anyone (0666); "Local\" and bare names stay in the user's folder.
TEST_F(NamedMutexTest, GlobalNamesAreMachineWide) {
  EXPECT_EQ(NamedMutex::FileForName("Global\\Build"), dir_ / "machine/locks/Build.mutex");
  EXPECT_EQ(NamedMutex::FileForName("Local\\Build"), dir_ / "locks/Build.mutex");
  EXPECT_EQ(NamedMutex::FileForName("Build"), dir_ / "locks/Build.mutex");

  auto global = NamedMutex::Create("Global\\Build");
  ASSERT_TRUE(global);
  auto local = NamedMutex::Create("Build");
  ASSERT_TRUE(local);
  EXPECT_FALSE(local->AlreadyExisted());  // another mutex
  EXPECT_EQ(global->WaitFor(0), MutexWaitResult::Signaled);
  EXPECT_EQ(local->WaitFor(0), MutexWaitResult::Signaled);

  struct stat folder {
  }, file{};
  ASSERT_EQ(::lstat((dir_ / "machine/locks").c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 07777, 01777u);
  ASSERT_EQ(::lstat((dir_ / "machine/locks/Build.mutex").c_str(), &file), 0);
  // The exact bits also show that the umask took nothing away: under a umask of 022 a plain create
  // with 0666 would give 0644.
  EXPECT_EQ(file.st_mode & 0777, 0666u);
}

TEST_F(NamedMutexTest, AGlobalFolderOthersCouldEmptyIsRefused) {
  // A symbolic link in place of the folder.
  ASSERT_EQ(::mkdir((dir_ / "elsewhere").c_str(), 01777), 0);
  ASSERT_EQ(::symlink((dir_ / "elsewhere").c_str(), (dir_ / "linked").c_str()), 0);
  NamedMutex::SetGlobalLockFolder(dir_ / "linked");
  EXPECT_FALSE(NamedMutex::Create("Global\\X"));
  // The link case above has been checked for every user by now; only the rest is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "another user's folder needs root to make";
  // Another user's folder without the sticky bit, where anyone could
  // remove anyone's lock file.
  const std::string open = dir_ / "open";
  ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
  // chmod is not subject to the umask, which may have trimmed the mode given to mkdir.
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_EQ(::chown(open.c_str(), 65534, 65534), 0);
  NamedMutex::SetGlobalLockFolder(open);
  EXPECT_FALSE(NamedMutex::Create("Global\\X"));
  EXPECT_EQ(GetLastError(), kErrorAccessDenied);
  // The owner is still the other user; only the mode goes from 0777 to 01777, so it is the sticky
  // bit that decides between refusal and success.
  ASSERT_EQ(::chmod(open.c_str(), 01777), 0);
  EXPECT_TRUE(NamedMutex::Create("Global\\X"));
}

// Another user (a child process that drops to "nobody") sees the mutex a
// first user holds, takes it once it is free, and cannot remove its file.
TEST_F(NamedMutexTest, AnotherUserSharesAGlobalMutexButCannotRemoveIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  // Other users need search permission on this folder, or the child could not reach the lock file
  // below it.
  ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
  auto mine = NamedMutex::Create("Global\\Shared");
  ASSERT_TRUE(mine);
  ASSERT_EQ(mine->WaitFor(0), MutexWaitResult::Signaled);
  // One pipe for each direction fixes the order: the child sees the mutex held and fails to remove
  // its file, then writes a byte; the parent releases and answers; only then does the child wait
  // to own it.
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // In the child the group is changed first, because after setuid it would no longer have the
  // right to do so.
  if (child == 0) {
    ::close(toChild[1]);
    ::close(toParent[0]);
    // Exit codes: 10 + the step that went wrong.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
    auto theirs = NamedMutex::Open("Global\\Shared");
    if (!theirs) ::_exit(11);
    if (theirs->WaitFor(0) != MutexWaitResult::Timeout) ::_exit(12);
    // Anyone may write to the folder, so only its sticky bit stops the removal, and that failure
    // is EPERM.
    if (::unlink(NamedMutex::FileForName("Global\\Shared").c_str()) == 0 || errno != EPERM) ::_exit(13);
    char c = 1;
    if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(14);  // the parent lets go
    if (theirs->WaitFor(10000) != MutexWaitResult::Signaled) ::_exit(15);
    ::_exit(0);
  }
  ::close(toChild[0]);
  ::close(toParent[1]);  // a child that ends early ends this read
  char c = 0;
  if (::read(toParent[0], &c, 1) != 1) {
    int status = 0;
    ::waitpid(child, &status, 0);
    FAIL() << "the other user's process ended early with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  EXPECT_TRUE(mine->Release());
  ASSERT_EQ(::write(toChild[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(toChild[1]);
  ::close(toParent[0]);
  EXPECT_TRUE(lwtest::PathExists(NamedMutex::FileForName("Global\\Shared")));
}

TEST(FileMutex, ExcludesASecondObjectUntilReleased) {
  lwtest::TempDir dir;
  std::string settings = dir / "Options.ini";
  TFileMutex a, b;
  {
    // The guard holds a for this block only; that a is free afterwards shows that its destructor
    // releases.
    TFileMutexGuard guard(a, settings);
    EXPECT_TRUE(a.Held());
    EXPECT_FALSE(b.TryAcquire(settings));
  }
  EXPECT_FALSE(a.Held());
  EXPECT_TRUE(b.TryAcquire(settings));
  // The lock is a file of its own, named by adding ".lock", so the guarded file need not exist:
  // nothing here creates Options.ini.
  EXPECT_TRUE(lwtest::PathExists(settings + ".lock"));
  b.Release();
  EXPECT_THROW(a.Acquire(dir / "no/such/folder/x.ini"), std::runtime_error);
}

}  // namespace
}  // namespace lw
