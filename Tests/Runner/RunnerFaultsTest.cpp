// lwrun under bad input and failing outputs: logs that cannot be written,
// bytes that are not UTF-8, numbers out of range, nesting too deep, and
// checking a project's settings without running it.

#include "Platform/Utf8Text.h"
#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

using lwtest::ReadFile;
using lwtest::RunProject;
using lwtest::ShellQuote;
using lwtest::TempDir;

// Each test starts the built lwrun as a child process in a fresh temporary folder and compares its
// exit code, standard output and standard error with exact text. Exit code 1 stands for an output
// that could not be written, 2 for bad input or problems found by validating, 0 for success. Most
// projects go through RunProject; where standard output itself must fail, a shell command line
// does the redirecting. The project below succeeds by itself, so a failure in a test that uses it
// comes from the options or outputs.
const char* kOneAction = R"(<Project>
  <Actions>
    <Action Id="test.record"><Property Name="Message">hello</Property></Action>
  </Actions>
</Project>
)";

TEST(RunnerFaults, AJsonLogThatCannotBeWrittenFailsTheRunWithOneMessage) {
  TempDir dir;
  // /dev/full accepts being opened and fails writes with ENOSPC, so the error appears while
  // writing and not while opening. The exact comparison of standard error also proves that the
  // message is printed once.
  auto r = RunProject(dir, kOneAction, dir / "home", {"--log-json", "/dev/full"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_EQ(r.err, "lwrun: cannot write /dev/full: No space left on device\n");
}

TEST(RunnerFaults, AVariablesFileThatCannotBeWrittenFailsTheRunWithOneMessage) {
  TempDir dir;
  auto r = RunProject(dir, kOneAction, dir / "home", {"--variables-json", "/dev/full"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_EQ(r.err, "lwrun: cannot write /dev/full: No space left on device\n");
}

TEST(RunnerFaults, AConsoleLogThatCannotBeWrittenFailsTheRunWithOneMessage) {
  TempDir dir;
  const std::string project = dir.Write("build.lwproj", kOneAction);
  const std::string command =
      "cd " + ShellQuote(dir.Path()) +
      " && env LOOMWRIGHT_PACKAGE_PATH=" + ShellQuote(std::string(LW_BIN_DIR) + "/../testpackages") +
      " LOOMWRIGHT_HOME=" + ShellQuote(dir / "home") + " " + ShellQuote(std::string(LW_BIN_DIR) + "/lwrun") +
      " --log-json log.json " + ShellQuote(project) + " </dev/null >/dev/full 2>err.txt";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code: WEXITSTATUS has a meaning only once
  // WIFEXITED holds, hence the ASSERT.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(dir / "err.txt"), "lwrun: cannot write the log to standard output: No space left on device\n");
  // The other log is whole.
  EXPECT_NE(ReadFile(dir / "log.json").find("Build succeeded"), std::string::npos);
}

// Runs lwrun in dir with args, standard output going to out; the exit code
// (-1 when lwrun did not exit) and what it wrote to standard error.
std::pair<int, std::string> RunWithOutputTo(TempDir& dir, const std::vector<std::string>& args,
                                            const std::string& out) {
  // The cd comes first so that err.txt lands in dir, where the return statement reads it. Every
  // path and argument is quoted, since the shell would split one holding a space.
  std::string command = "cd " + ShellQuote(dir.Path()) +
                        " && env LOOMWRIGHT_PACKAGE_PATH=" + ShellQuote(std::string(LW_BIN_DIR) + "/../testpackages") +
                        " LOOMWRIGHT_HOME=" + ShellQuote(dir / "home") + " " +
                        ShellQuote(std::string(LW_BIN_DIR) + "/lwrun");
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " </dev/null >" + ShellQuote(out) + " 2>err.txt";
  int status = std::system(command.c_str());
  // The redirection empties err.txt at each start, so a second call in the same folder returns
  // just its own messages.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "err.txt")};
}

TEST(RunnerFaults, EveryOptionsOutputThatCannotBeWrittenFailsWithOneMessage) {
  TempDir dir;
  // The action lacks its Text, so validating has a line to print. A project without problems
  // prints nothing, and /dev/full would then have no write to refuse.
  const std::string withProblem =
      dir.Write("problem.lwproj", "<Project><Actions><Action Id=\"test.kinds\"></Action></Actions></Project>\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"help", {"--help"}},
      {"list", {"--list-actions"}},
      {"validate", {"--validate", withProblem}},
  };
  for (const Case& c : cases) {
    auto [code, err] = RunWithOutputTo(dir, c.args, "/dev/full");
    // The failed write decides the exit code: validating this project gives 2 when its report can
    // be written, and 1 here.
    EXPECT_EQ(code, 1) << c.name << ": " << err;
    EXPECT_EQ(err, "lwrun: cannot write to standard output: No space left on device\n") << c.name;
    // Written where there is room, the same options succeed (or, validating,
    // report the problem) and say nothing on standard error.
    auto [fine, quiet] = RunWithOutputTo(dir, c.args, dir / "out.txt");
    EXPECT_EQ(fine, std::string(c.name) == "validate" ? 2 : 0) << c.name << ": " << quiet;
    EXPECT_EQ(quiet, "") << c.name;
    EXPECT_FALSE(ReadFile(dir / "out.txt").empty()) << c.name;
  }
}

TEST(RunnerFaults, AProjectThatIsNotARegularFileOrIsHugeIsRefusedUnread) {
  TempDir dir;
  const std::string huge = dir / "huge.lwproj";
  {
    // 300 MiB of holes: as large as a real file of that size, written at once.
    std::FILE* f = std::fopen(huge.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The size is 300 * 1048576 = 314572800 bytes, above the 256 MiB limit of 268435456. Extending
    // the empty file with ftruncate writes no data, so the test stays quick.
    ASSERT_EQ(::ftruncate(::fileno(f), off_t{300} << 20), 0);
    std::fclose(f);
  }
  ASSERT_EQ(::mkfifo((dir / "pipe.lwproj").c_str(), 0600), 0);
  struct Case {
    std::string project;
    std::string message;
  };
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir / "pipe.lwproj", dir / "pipe.lwproj" + ": not a regular file"},  // nobody writes: a read would wait
      {dir.Path(), dir.Path() + ": not a regular file"},
      {huge, huge + ": larger than 256 MiB, too large for a project"},
  };
  for (const Case& c : cases) {
    // Each path is tried both as a run and with --validate, as the refusal must be the same either
    // way: exit code 2, one line, nothing on standard output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{c.project}, std::vector<std::string>{"--validate", c.project}}) {
      auto r = lwtest::RunLwrun(args, dir.Path(), dir / "home");
      EXPECT_EQ(r.exitCode, 2) << c.project;
      EXPECT_EQ(r.err, c.message + "\n");
      EXPECT_EQ(r.out, "") << c.project;
    }
  }
}

TEST(RunnerFaults, BytesThatAreNotUtf8AreReplacedInEveryOutput) {
  TempDir dir;
  // V holds two kinds of bad bytes: \xff, which occurs nowhere in UTF-8, and \xe2\x82, the start
  // of a three-byte character whose last byte is missing. The action logs V and also stores it in
  // Copy, which takes it to the variables file.
  auto r = RunProject(dir, R"(<Project>
  <Variables><Variable Name="Copy"></Variable></Variables>
  <Actions>
    <Action Id="test.record">
      <Property Name="Message">got %V%</Property>
      <Property Name="VariableName">Copy</Property>
      <Property Name="Value">%V%</Property>
    </Action>
  </Actions>
</Project>
)",
                      dir / "home",
                      {"--var",
                       "V=a\xff"
                       "b\xe2\x82"
                       "c",
                       "--log-json", dir / "log.json", "--variables-json", dir / "vars.json"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // EF BF BD is U+FFFD, the replacement character; the cut-off pair E2 82 becomes one of them, not
  // two. The literals are split because a hex escape swallows every hex digit after it: \xBDb
  // would be read as a single escape.
  const std::string replaced =
      "a\xEF\xBF\xBD"
      "b\xEF\xBF\xBD"
      "c";
  for (const auto& [what, text] : {std::pair<std::string, std::string>{"console", r.out},
                                   {"log", ReadFile(dir / "log.json")},
                                   {"variables", ReadFile(dir / "vars.json")}}) {
    EXPECT_TRUE(lw::IsValidUtf8(text)) << what;
    EXPECT_NE(text.find(replaced), std::string::npos) << what << ": " << text;
  }
}

TEST(RunnerFaults, ValuesOutOfRangeAndBadCommandLineValuesAreBadInput) {
  struct Case {
    std::string project;
    std::vector<std::string> args;
    std::string message;  // after "build.lwproj:"
  };
  // The numbers sit just past the limits: 2147483648 is one above the largest 32-bit signed value,
  // and -1 one below an unsigned range. The leading number in each message is the line of the
  // faulty element, so adding or removing a \n in a project changes it.
  const std::vector<Case> cases = {
      {"<Project>\n<Actions>\n<Action Id=\"test.record\"><Property Name=\"Count\">2147483648</Property></Action>\n"
       "</Actions>\n</Project>\n",
       {},
       "3: property Count: '2147483648' is outside the range -2147483648 to 2147483647"},
      {"<Project>\n<Actions>\n<Action Id=\"action.process.execute\">\n<Property "
       "Name=\"ReturnCodeToCheck\">-1</Property>\n</Action>\n</Actions>\n</Project>\n",
       {},
       "4: property ReturnCodeToCheck: '-1' is outside the range 0 to 4294967295"},
      {"<Project>\n<Variables>\n<Variable Name=\"N\" Type=\"Integer\">abc</Variable>\n</Variables>\n</Project>\n",
       {},
       "3: variable N: 'abc' is not a whole number from -9223372036854775808 to 9223372036854775807"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunProject(dir, c.project, dir / "home", c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_EQ(r.err, dir / "build.lwproj" + ":" + c.message + "\n");
  }
  TempDir dir;
  // The variable is declared as N and given as n, so the name is matched without regard to case,
  // and the message repeats it as typed. Having come from the command line, the value is reported
  // without a file and line.
  auto r =
      RunProject(dir, "<Project><Variables><Variable Name=\"N\" Type=\"Integer\">1</Variable></Variables></Project>",
                 dir / "home", {"--var", "n=ten"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "lwrun: --var n: 'ten' is not a valid Integer value\n");
}

// Builds a project with the given number of actions inside each other. Every level opens on a new
// line after the first, so level n stands on line n + 1.
std::string Nested(int levels) {
  std::string xml = "<Project><Actions>";
  for (int i = 0; i < levels; ++i)
    xml += "\n<Action Id=\"test.record\"><Property Name=\"Items\"><Item>x</Item></Property><Actions>";
  for (int i = 0; i < levels; ++i) xml += "</Actions></Action>";
  return xml + "</Actions></Project>\n";
}

TEST(RunnerFaults, NestingBeyondTheLimitIsReportedWithTheLimit) {
  TempDir dir;
  auto deep = RunProject(dir, Nested(127), dir / "home", {"--validate"});
  EXPECT_EQ(deep.exitCode, 0) << deep.err;
  auto tooDeep = RunProject(dir, Nested(128), dir / "home", {"--validate"});
  EXPECT_EQ(tooDeep.exitCode, 2);
  EXPECT_EQ(tooDeep.err,
            dir / "build.lwproj" + ":129: the project nests too deeply: actions may be nested 127 levels deep\n");
}

TEST(RunnerFaults, ValidateListsEveryProblemWithItsActionAndRunsNothing) {
  TempDir dir;
  auto r = RunProject(dir, R"(<Project>
  <Actions>
    <Action Id="test.kinds"><Property Name="Text">fine</Property></Action>
    <Action Id="test.if">
      <Property Name="Condition">True</Property>
      <Actions>
        <Action Id="test.kinds"><Property Name="Code">200</Property></Action>
      </Actions>
    </Action>
    <Action Id="test.kinds" Enabled="False"><Property Name="Text">off</Property><Property Name="Code">100</Property></Action>
  </Actions>
</Project>
)",
                      dir / "home", {"--validate", "--log-json", dir / "log.json"});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  const std::string file = dir / "build.lwproj";
  EXPECT_EQ(r.out, file + ":7: Test Kinds: Text: The text has not been set\n" + file +
                       ":7: Test Kinds: Code: The code must be below 100\n" + file +
                       ":10: Test Kinds: Code: The code must be below 100\n");
  // The problems are the result asked for, so they go to standard output and leave standard error
  // empty.
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(lwtest::PathExists(dir / "log.json"));  // nothing ran

  TempDir clean;
  auto ok = RunProject(clean, kOneAction, clean / "home", {"--validate"});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
}

}  // namespace
