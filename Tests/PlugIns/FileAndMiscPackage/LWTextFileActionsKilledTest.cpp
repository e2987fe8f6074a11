// Concatenate Files killed with SIGKILL in the middle of its copy: the
// destination folder holds what it held before, and no temporary file.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

using lwtest::Action;
using lwtest::ReadFile;
using lwtest::ShellQuote;
using lwtest::TempDir;

// The bytes the process has written so far, read from /proc.
long long BytesWritten(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string word;
  long long value = 0;
  while (io >> word >> value)
    if (word == "wchar:") return value;
  return 0;
}

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ConcatKilled, AKilledConcatenationLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    bool destExists;
    const char* mode;
  };
  for (const Case& c : {Case{"replacing", true, "OverwriteIfExists"}, Case{"creating", false, "FailIfExists"}}) {
    TempDir work, files;
    const std::string first = files.Write("first.bin", std::string(1 << 20, 'a'));
    // The second source is a pipe that the test writes a little into and
    // keeps open: lwrun copies the first file, then waits for the rest.
    const std::string second = files / "second";
    ASSERT_EQ(::mkfifo(second.c_str(), 0600), 0);
    const std::string dest = files / "dest.bin";
    if (c.destExists) files.Write("dest.bin", "old contents");
    const std::string before = c.destExists ? "old contents" : "";
    const std::string project =
        work.Write("build.lwproj", "<Project><Actions>" +
                                       Action("action.files.concat", {{"SourceFile1", first},
                                                                      {"SourceFile2", second},
                                                                      {"DestinationFile", dest},
                                                                      {"DestExistsAction", c.mode}}) +
                                       "</Actions></Project>");
    const pid_t lwrun = lwtest::StartLwrun({project}, work.Path(), work / "home");
    ASSERT_GT(lwrun, 0);

    // The pipe opens for writing once lwrun has opened it for reading.
    int pipe = -1;
    const bool opened = lwtest::WaitFor(
        [&] {
          pipe = ::open(second.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          return pipe >= 0;
        },
        std::chrono::seconds(60));
    const std::string chunk(16 * 1024, 'b');
    const bool fed = opened && ::write(pipe, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
    // Once lwrun has written both the first file and the chunk, it is in the
    // middle of the copy, waiting for more of the second source.
    const long long expected = (1 << 20) + static_cast<long long>(chunk.size());
    const bool copying =
        fed && lwtest::WaitFor([&] { return BytesWritten(lwrun) >= expected; }, std::chrono::seconds(60));
    ::kill(lwrun, SIGKILL);
    int status = 0;
    ::waitpid(lwrun, &status, 0);
    if (pipe >= 0) ::close(pipe);
    ASSERT_TRUE(copying) << c.name << ": " << ReadFile(work / "out.txt") << ReadFile(work / "err.txt");
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name;

    std::vector<std::string> expectedNames = {"first.bin", "second"};
    if (c.destExists) expectedNames.insert(expectedNames.begin(), "dest.bin");
    EXPECT_EQ(Listing(files.Path()), expectedNames) << c.name;
    if (c.destExists) EXPECT_EQ(ReadFile(dest), before) << c.name;
  }
}

}  // namespace
