// Runs the built lwrun on a project, as a user would from a shell.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {

struct LwrunResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs lwrun with args in folder (its working folder), with the test
// packages on the package path and LOOMWRIGHT_HOME set to home (unless
// args name --home). env holds extra NAME=VALUE settings.
LwrunResult RunLwrun(const std::vector<std::string>& args, const std::string& folder, const std::string& home,
                     const std::vector<std::string>& env = {});
// The same with the lwrun of binDir (a folder holding lwrun and its
// libraries) in place of the built one.
LwrunResult RunLwrunIn(const std::string& binDir, const std::vector<std::string>& args, const std::string& folder,
                       const std::string& home, const std::vector<std::string>& env = {});
// Fills folder with the built lwrun and its libraries except the files
// named in left: hard links (copies across file systems), so lwrun finds
// the packages and libraries beside itself there, for RunLwrunIn.
void MakeProgramFolderWithout(const std::string& folder, const std::vector<std::string>& left);

class TempDir;

// Starts lwrun as RunLwrun does but without waiting for it, its standard
// output and error going to outFile and errFile in folder: for tests that
// stop or kill a run. The process id is lwrun's own (0 when it could not be
// started); the test reaps it with waitpid.
pid_t StartLwrun(const std::vector<std::string>& args, const std::string& folder, const std::string& home,
                 const std::string& outFile = "out.txt", const std::string& errFile = "err.txt");

// Starts a program of the test's own (argv[0] is its path), not waiting
// for it; 0 when it could not be started.
pid_t SpawnProgram(std::vector<std::string> argv);

// Waits up to limit for condition, looking every 20 ms; true when it came.
template <class F>
bool WaitFor(F condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// Writes project as build.lwproj in dir and runs lwrun on it there: args
// come before the project file's name, home and env are as for RunLwrun.
LwrunResult RunProject(TempDir& dir, const std::string& project, const std::string& home,
                       std::vector<std::string> args = {}, const std::vector<std::string>& env = {});

// A shell word that stands for text exactly.
std::string ShellQuote(const std::string& text);

// The lines of a JSON-lines log that hold all the given fragments.
std::vector<std::string> JsonLinesWith(const std::string& log, const std::vector<std::string>& fragments);

// text as it stands inside a JSON string of lwrun's log: quotes, backslashes
// and control characters escaped.
std::string JsonEscape(const std::string& text);
// Whether the JSON-lines log holds an entry whose text is exactly text and,
// when tag is not empty, whose tag is tag.
bool LoggedText(const std::string& log, const std::string& text, const std::string& tag = "");
// Whether lwrun's standard output holds the line "[tag] text", its group
// indentation ignored.
bool PrintedLine(const std::string& out, const std::string& tag, const std::string& text);

}  // namespace lwtest
