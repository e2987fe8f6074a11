// Copy File(s) over an existing copy of a folder, killed with SIGKILL while
// replacements are written ahead of one that waits: every file holds its
// old content or its new one, and nothing else is left in the folder.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using lwtest::Action;
using lwtest::ReadFile;
using lwtest::TempDir;

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// How many files below folder the process holds open.
int OpenFilesBelow(pid_t pid, const std::string& folder) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code readError;
    const std::string name = std::filesystem::read_symlink(entry.path(), readError).string();
    if (!readError && name.starts_with(folder)) ++count;
  }
  return count;
}

std::string Name(int i) { return "f" + std::to_string(100 + i) + ".dat"; }

TEST(CopyKilled, AKilledCopyOverATreeLeavesEachFileOldOrNewAndNothingBeside) {
  TempDir work, files;
  constexpr int kFiles = 100, kWaiting = 50;
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; ++i) {
    names.push_back(Name(i));
    files.Write("out/" + Name(i), "old");
    if (i != kWaiting) files.Write("src/" + Name(i), "new content of " + Name(i));
  }
  // The source in the middle is a pipe nobody writes to: its copy waits,
  // and the replacements after it are written but never get their turn.
  const std::string pipePath = files / ("src/" + Name(kWaiting));
  ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
  const std::string project =
      work.Write("build.lwproj",
                 "<Project><Actions>" +
                     Action("action.files.copy",
                            {{"FileSpec", files / "src/*"}, {"Target", files / "out"}, {"LogFilesAffected", "False"}}) +
                     "</Actions></Project>");
  const pid_t lwrun = lwtest::StartLwrun({project}, work.Path(), work / "home");
  ASSERT_GT(lwrun, 0);

  // The pipe opens for writing once lwrun has opened it for reading.
  int pipe = -1;
  const bool waiting = lwtest::WaitFor(
      [&] {
        pipe = ::open(pipePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return pipe >= 0;
      },
      std::chrono::seconds(60));
  // The files before the pipe take their new content; with more than one
  // copying thread, replacements after it are written and wait, holding
  // files of the folder open.
  const bool before = waiting && lwtest::WaitFor(
                                     [&] {
                                       for (int i = 0; i < kWaiting; ++i)
                                         if (ReadFile(files / ("out/" + Name(i))) == "old") return false;
                                       return true;
                                     },
                                     std::chrono::seconds(60));
  const bool parallel = std::thread::hardware_concurrency() >= 4;
  const bool ahead = before && (!parallel || lwtest::WaitFor([&] { return OpenFilesBelow(lwrun, files / "out") >= 4; },
                                                             std::chrono::seconds(60)));
  ::kill(lwrun, SIGKILL);
  int status = 0;
  ::waitpid(lwrun, &status, 0);
  if (pipe >= 0) ::close(pipe);
  ASSERT_TRUE(waiting && before && ahead)
      << waiting << before << ahead << ": " << ReadFile(work / "out.txt") << ReadFile(work / "err.txt");
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(Listing(files / "out"), names);
  for (int i = 0; i < kFiles; ++i) {
    const std::string expected = i < kWaiting ? "new content of " + Name(i) : "old";
    EXPECT_EQ(ReadFile(files / ("out/" + Name(i))), expected) << Name(i);
  }
}

}  // namespace
