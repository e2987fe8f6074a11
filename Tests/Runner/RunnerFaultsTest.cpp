// lwrun under bad input and failing outputs: logs that cannot be written,
// bytes that are not UTF-8, numbers out of range, nesting too deep, and
// checking a project's settings without running it.

#include "Platform/Utf8Text.h"
#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace {

using lwtest::ReadFile;
using lwtest::RunProject;
using lwtest::ShellQuote;
using lwtest::TempDir;

const char* kOneAction = R"(<Project>
  <Actions>
    <Action Id="test.record"><Property Name="Message">hello</Property></Action>
  </Actions>
</Project>
)";

TEST(RunnerFaults, AJsonLogThatCannotBeWrittenFailsTheRunWithOneMessage) {
  TempDir dir;
  auto r = RunProject(dir, kOneAction, dir / "home", {"--log-json", "/dev/full"});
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
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(dir / "err.txt"), "lwrun: cannot write the log to standard output: No space left on device\n");
  // The other log is whole.
  EXPECT_NE(ReadFile(dir / "log.json").find("Build succeeded"), std::string::npos);
}

TEST(RunnerFaults, BytesThatAreNotUtf8AreReplacedInEveryOutput) {
  TempDir dir;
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
  auto r =
      RunProject(dir, "<Project><Variables><Variable Name=\"N\" Type=\"Integer\">1</Variable></Variables></Project>",
                 dir / "home", {"--var", "n=ten"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "lwrun: --var n: 'ten' is not a valid Integer value\n");
}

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
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(lwtest::PathExists(dir / "log.json"));  // nothing ran

  TempDir clean;
  auto ok = RunProject(clean, kOneAction, clean / "home", {"--validate"});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
}

}  // namespace
