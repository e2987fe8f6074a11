// Programs an action started end with lwrun, also when lwrun is killed
// with SIGKILL: neither the program nor what it started keeps running.

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

using lwtest::ReadFile;
using lwtest::TempDir;

// False once the process is gone or only a zombie waiting for its reaper.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

pid_t PidIn(const std::string& file) {
  std::string text = ReadFile(file);
  return text.empty() || text.back() != '\n' ? 0 : static_cast<pid_t>(std::stol(text));
}

TEST(KilledRun, AProgramAndItsChildrenDieWithAKilledLwrun) {
  TempDir dir;
  const std::string script = dir.Write("tool.sh",
                                       "#!/bin/sh\n"
                                       "sleep 300 &\n"
                                       "echo $! > child.pid\n"
                                       "echo $$ > shell.pid\n"
                                       "echo started\n"
                                       "wait\n");
  ::chmod(script.c_str(), 0755);
  const std::string project = dir.Write(
      "build.lwproj", "<Project><Actions><Action Id=\"action.process.execute\"><Property Name=\"ProgramName\">" +
                          script + "</Property><Property Name=\"StartInDir\">" + dir.Path() +
                          "</Property></Action></Actions></Project>");
  const pid_t lwrun = lwtest::StartLwrun({"--log-json", "log.json", project}, dir.Path(), dir / "home");
  ASSERT_GT(lwrun, 0);

  // Once lwrun has logged the program's line, it is reading its output and
  // has registered it.
  pid_t shell = 0, child = 0;
  const bool started = lwtest::WaitFor(
      [&] {
        shell = PidIn(dir / "shell.pid");
        child = PidIn(dir / "child.pid");
        return shell > 0 && child > 0 && ReadFile(dir / "log.json").find("\"text\":\"started\"") != std::string::npos;
      },
      std::chrono::seconds(60));
  ::kill(lwrun, SIGKILL);
  int status = 0;
  ::waitpid(lwrun, &status, 0);
  ASSERT_TRUE(started) << ReadFile(dir / "out.txt") << ReadFile(dir / "err.txt");
  ASSERT_TRUE(WIFSIGNALED(status));

  const bool gone = lwtest::WaitFor([&] { return !Running(shell) && !Running(child); }, std::chrono::seconds(30));
  if (!gone) {
    ::kill(shell, SIGKILL);
    ::kill(child, SIGKILL);
  }
  EXPECT_TRUE(gone) << "shell " << shell << " running " << Running(shell) << ", child " << child << " running "
                    << Running(child);
}

}  // namespace
