#include "Platform/FileMutex.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/Errors.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override { NamedMutex::SetLockFolder(dir_ / "locks"); }
  void TearDown() override { NamedMutex::SetLockFolder(""); }
  lwtest::TempDir dir_;
};

TEST_F(NamedMutexTest, HeldByOneObjectRefusedToAnotherUntilReleased) {
  auto first = NamedMutex::Create("Global\\Build Lock");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->AlreadyExisted());
  auto second = NamedMutex::Create("Build Lock");  // the prefix names the same mutex
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->AlreadyExisted());

  EXPECT_EQ(first->WaitFor(0), MutexWaitResult::Signaled);
  EXPECT_EQ(first->WaitFor(0), MutexWaitResult::Signaled);  // recursive for its owner
  EXPECT_EQ(second->WaitFor(30), MutexWaitResult::Timeout);
  EXPECT_EQ(GetLastError(), kErrorWaitTimeout);
  EXPECT_TRUE(first->Release());
  EXPECT_EQ(second->WaitFor(0), MutexWaitResult::Timeout);  // one level still held
  EXPECT_TRUE(first->Release());
  EXPECT_FALSE(first->Release());
  EXPECT_EQ(GetLastError(), kErrorNotOwner);
  EXPECT_EQ(second->WaitFor(NamedMutex::kInfinite), MutexWaitResult::Signaled);
  // Destroying the owner releases without abandoning.
  second.reset();
  EXPECT_EQ(first->WaitFor(0), MutexWaitResult::Signaled);
}

TEST_F(NamedMutexTest, OpenNeedsAnOpenMutex) {
  EXPECT_FALSE(NamedMutex::Open("nobody"));
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  {
    auto holder = NamedMutex::Create("somebody");
    EXPECT_TRUE(NamedMutex::Open("somebody"));
  }
  EXPECT_FALSE(NamedMutex::Open("somebody"));
  EXPECT_FALSE(NamedMutex::Create("Local\\"));
}

TEST_F(NamedMutexTest, NamesCannotLeaveTheLockFolder) {
  std::string folder = NamedMutex::LockFolder();
  for (const char* name : {"../../etc/passwd", "..", "a/b\\c", "caf\xC3\xA9"}) {
    std::string file = NamedMutex::FileForName(name);
    ASSERT_EQ(file.rfind(folder + "/", 0), 0u) << name;
    EXPECT_EQ(file.find('/', folder.size() + 1), std::string::npos) << file;
    EXPECT_NE(file.substr(folder.size() + 1, 2), "..") << file;
  }
  EXPECT_NE(NamedMutex::FileForName("a/b"), NamedMutex::FileForName("a%2Fb"));
}

TEST_F(NamedMutexTest, OwnerProcessDyingAbandonsTheMutex) {
  auto mine = NamedMutex::Create("crashy");
  ASSERT_TRUE(mine);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto theirs = NamedMutex::Open("crashy");
    bool owned = theirs && theirs->WaitFor(1000) == MutexWaitResult::Signaled;
    ::_exit(owned ? 0 : 1);  // dies holding it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(mine->WaitFor(1000), MutexWaitResult::Abandoned);
  EXPECT_TRUE(mine->Release());
  EXPECT_EQ(mine->WaitFor(0), MutexWaitResult::Signaled);
}

TEST(FileMutex, ExcludesASecondObjectUntilReleased) {
  lwtest::TempDir dir;
  std::string settings = dir / "Options.ini";
  TFileMutex a, b;
  {
    TFileMutexGuard guard(a, settings);
    EXPECT_TRUE(a.Held());
    EXPECT_FALSE(b.TryAcquire(settings));
  }
  EXPECT_FALSE(a.Held());
  EXPECT_TRUE(b.TryAcquire(settings));
  EXPECT_TRUE(lwtest::PathExists(settings + ".lock"));
  b.Release();
  EXPECT_THROW(a.Acquire(dir / "no/such/folder/x.ini"), std::runtime_error);
}

}  // namespace
}  // namespace lw
