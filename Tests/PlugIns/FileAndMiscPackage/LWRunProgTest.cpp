// Execute Program and Run DOS Command run through the execute base: the
// verdict on exit codes, the older SuccessRC form, the program name and
// command quoting, passwords kept out of the log, and time-outs and stop
// requests that end a whole process tree.

#include "PlugIns/FileAndMiscPackage/LWRunProg.h"
#include "PlugIns/FileAndMiscPackage/LWRunProgTest.h"

#include "Host/Host.h"
#include "Host/ProjectFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lw {
namespace {

using lwtest::AbsentFromLog;
using lwtest::Contains;

// Both actions run inside the test process against a host whose memory log is then searched. Some
// tests pass made-up exit codes straight to InterpretResult, others call Execute and start real
// shell scripts. SetUp gives the actions their host and defines DOSCMD, the interpreter that runs
// the DOS commands. The memory log is not cleared within a test, so messages from earlier steps
// are still there in later checks.
class RunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.Variables().DefineSystem("DOSCMD", "/bin/sh", "command interpreter");
    program_.SetHost(&host_);
    dos_.SetHost(&host_);
  }
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }
  std::string Script(const std::string& name, const std::string& body) {
    std::string path = dir_.Write(name, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
  }

  // Declared before the actions, so it is destroyed after them; they are given its address in
  // SetUp.
  THost host_;
  TRunProgramAction program_;
  TRunDosCMDAction dos_;
  lwtest::TempDir dir_;
};

// The exit code is the left operand and the setting the right one: {rcLessThan, 5, 4, true} reads
// 4 < 5.
struct VerdictCase {
  TLWRunReturnCodeComparator comparator;
  uint32_t value;
  uint32_t exitCode;
  bool ok;
};

TEST_F(RunProgramTest, ComparatorsJudgeExitCodesAsUnsigned) {
  // Values from 2147483648 up would be negative as signed numbers. With that value as the setting,
  // 2147483647 must fail "at least", though a signed comparison would let it pass. The last row
  // uses a number cast to the comparator type: 0 against 0 still fails, so an unknown comparator
  // does not count as a success.
  const VerdictCase cases[] = {
      {rcLessThan, 5, 4, true},
      {rcLessThan, 5, 5, false},
      {rcLessThan, 5, 4294967295u, false},  // -1 as a signed number would pass
      {rcLessThanEqualTo, 5, 5, true},
      {rcLessThanEqualTo, 0, 4294967295u, false},
      {rcEqualTo, 4294967295u, 4294967295u, true},
      {rcEqualTo, 0, 1, false},
      {rcNotEqual, 0, 0, false},
      {rcNotEqual, 0, 2147483648u, true},
      {rcGreaterThanEqualTo, 2147483648u, 2147483647u, false},
      {rcGreaterThanEqualTo, 2147483648u, 4294967295u, true},
      {rcGreaterThan, 4294967294u, 4294967295u, true},
      {rcGreaterThan, 0, 0, false},
      {static_cast<TLWRunReturnCodeComparator>(6), 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("comparator " + std::to_string(c.comparator) + " value " + std::to_string(c.value) + " code " +
                 std::to_string(c.exitCode));
    program_.SetReturnCodeComparator(c.comparator);
    program_.SetReturnCodeToCheck(c.value);
    EXPECT_EQ(program_.InterpretResult(c.exitCode), c.ok);
    // The code is kept whatever the verdict, so it can be read after a failure too.
    EXPECT_EQ(program_.GetReturnCode(), c.exitCode);
  }
}

TEST_F(RunProgramTest, VerdictLinesFollowTheCheckAndTheOutputSetting) {
  EXPECT_TRUE(program_.InterpretResult(0));  // check on, output logged: silent
  EXPECT_TRUE(host_.MemoryLog().Messages().empty());

  EXPECT_FALSE(program_.InterpretResult(1));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Program returned code  : 1"});

  program_.SetEnableReturnCodeCheck(false);
  // With the check off every code passes, but it is still reported, as information and as an
  // unsigned number.
  EXPECT_TRUE(program_.InterpretResult(4294967295u));
  EXPECT_TRUE(Contains(host_.MemoryLog().Messages(stInfo), "Program returned code  : 4294967295"));

  program_.SetEnableReturnCodeCheck(true);
  program_.SetLogOutput(false);
  // With output logging off, a passed check is no longer silent and writes a success line.
  EXPECT_TRUE(program_.InterpretResult(0));
  EXPECT_TRUE(Contains(host_.MemoryLog().Messages(stSuccess), "Program returned code  : 0"));

  // 999 is the runner's code for a run it ended; without a time-out that was the user.
  EXPECT_FALSE(program_.InterpretResult(999));
  // Only the last error is compared, since the one for code 1 is still in the log.
  EXPECT_EQ(Errors().back(), "Terminated by user");
}

TEST_F(RunProgramTest, WithoutWaitingOnlyAStartedProgramSucceeds) {
  program_.WaitForCompletion = false;
  EXPECT_TRUE(program_.InterpretResult(259));
  EXPECT_TRUE(Contains(host_.MemoryLog().Messages(stInfo), "Program started."));
  // 0 would pass the default check after waiting. Without waiting no exit code exists yet, so the
  // comparator is not used and only 259, the code for a started program, succeeds.
  EXPECT_FALSE(program_.InterpretResult(0));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Program execution failed with error code 0"});
}

TEST_F(RunProgramTest, NoWaitRunStartsTheProgramAndWarnsThatNothingIsCaptured) {
  std::string marker = dir_ / "started";
  program_.SetProgramName("/bin/sh");
  // The double quotes keep the whole script one argument for -c; the single quotes inside guard
  // the marker's path in the shell.
  program_.SetParams("-c \"echo hi > '" + marker + "'\"");
  program_.WaitForCompletion = false;
  EXPECT_TRUE(program_.Execute());
  EXPECT_EQ(program_.GetReturnCode(), 259u);
  EXPECT_NE(program_.GetProcessID(), 0u);
  // Output logging is on by default and was not switched off, which brings up the warning.
  EXPECT_TRUE(Contains(host_.MemoryLog().Messages(stWarning),
                       "WARNING: To Capture Output you must enable Wait For Completion. No output will be captured."));
  // Execute returns without waiting, so the file may not be there yet.
  EXPECT_TRUE(lwtest::WaitForFile(marker));
}

TEST_F(RunProgramTest, LegacySuccessRCLoadsAsAnAtMostCheck) {
  // The class is registered first so that the loader can make an action from the Id in the project
  // text.
  TSerializationRegistry::RegisterClass(TRunProgramAction::ClassInfo());
  std::vector<TProjectWarning> warnings;
  auto project = TProjectFile::LoadFromText(R"(<Project><Actions>
    <Action Id="action.process.execute">
      <Property Name="ProgramName">/bin/true</Property>
      <Property Name="SuccessRC">3</Property>
    </Action></Actions></Project>)",
                                            "old.lwproj", warnings);
  ASSERT_EQ(project->actions.size(), 1u);
  auto& run = dynamic_cast<TRunProgramAction&>(*project->actions[0]);
  EXPECT_TRUE(run.GetEnableReturnCodeCheck());
  EXPECT_EQ(run.GetReturnCodeComparator(), rcLessThanEqualTo);
  // A SuccessRC of 3 thus means that codes 0 to 3 pass and 4 fails.
  EXPECT_EQ(run.GetReturnCodeToCheck(), 3u);
  EXPECT_EQ(run.GetPropertyValue("SuccessRC"), TValue(int64_t{3}));
  // Not written back: the newer settings carry it.
  std::string saved = TProjectFile::Serialize(*project);
  EXPECT_EQ(saved.find("SuccessRC"), std::string::npos);
  // The closing quote is part of the search; without it ReturnCodeComparator and ReturnCodeToCheck
  // would match as well.
  EXPECT_EQ(saved.find("\"ReturnCode\""), std::string::npos);
  EXPECT_NE(saved.find("<Property Name=\"ReturnCodeComparator\">rcLessThanEqualTo</Property>"), std::string::npos)
      << saved;
}

TEST_F(RunProgramTest, QuotesAroundTheProgramNameAreRemoved) {
  // The blank in the name makes the quotes something a user would plausibly enter; left in place,
  // they would become part of the path and the start would fail.
  std::string tool = Script("my tool.sh", "exit 0\n");
  program_.SetProgramName("\"" + tool + "\"");
  EXPECT_EQ(program_.GetExecutable(), tool);
  EXPECT_TRUE(program_.Execute()) << testing::PrintToString(host_.MemoryLog().Messages());
}

TEST_F(RunProgramTest, ParameterExpansionFailureAbortsBeforeTheStart) {
  program_.SetProgramName("/bin/true");
  program_.SetParams("%NoSuchVariable%");
  EXPECT_FALSE(program_.Execute());
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Unable to Execute Program  : ");
  // rfind from position 0 tests only the beginning, so the wording of the reason after the arrow
  // stays open.
  EXPECT_EQ(errors[1].rfind("--> ", 0), 0u);
  // An id of 0 shows that no process was started.
  EXPECT_EQ(program_.GetProcessID(), 0u);
}

TEST_F(RunProgramTest, BatchFileCommandIsQuotedOnlyForTheLowerCaseExtension) {
  std::string lower = Script("my dir/build.bat", "echo batch ran\n");
  std::string upper = Script("my dir/BUILD.BAT", "echo batch ran\n");
  dos_.SetCommand(lower);
  EXPECT_EQ(dos_.GetCommandLineParams(), "\"" + lower + "\"");
  dos_.SetCommand(upper);
  EXPECT_EQ(dos_.GetCommandLineParams(), upper);
  dos_.SetCommand(dir_ / "my dir/missing.bat");
  // The extension is right but no such file exists, so the text is passed on unquoted.
  EXPECT_EQ(dos_.GetCommandLineParams(), dir_ / "my dir/missing.bat");
  // Found under the start folder as entered.
  dos_.SetStartInDir(dir_ / "my dir");
  dos_.SetCommand("build.bat");
  EXPECT_EQ(dos_.GetCommandLineParams(), "\"build.bat\"");

  // The quoted path with its blank runs; the unquoted one splits at the blank.
  dos_.SetStartInDir("");
  dos_.SetCommand(lower);
  EXPECT_TRUE(dos_.Execute());
  EXPECT_TRUE(Contains(host_.MemoryLog().Messages(stInfo), "batch ran"));
  dos_.SetCommand(upper);
  EXPECT_FALSE(dos_.Execute());
  // 127 is the shell's code for a command it cannot find: it took the path up to the blank, ending
  // in "my", as the command.
  EXPECT_EQ(dos_.GetReturnCode(), 127u);
}

// A tool whose builder gets a password argument.
class PasswordRunAction : public TRunProgramAction {
 public:
  bool GetCommandLine(ICommandLineBuilder& builder) override {
    // The base adds its arguments first, so user becomes $1, -p becomes $2 and the password $3.
    if (!TRunProgramAction::GetCommandLine(builder)) return false;
    builder.AddPasswordArgument("-p", "s3cr3t pw", kArgValue);
    return true;
  }
};

TEST_F(RunProgramTest, PasswordArgumentReachesTheProgramButNoLogEntry) {
  PasswordRunAction action;
  action.SetHost(&host_);
  action.SetProgramName(Script("check.sh",
                               "[ \"$1\" = user ] && [ \"$2\" = -p ] && [ \"$3\" = 's3cr3t pw' ] "
                               "|| exit 9\necho checked\n"));
  action.SetParams("user");
  action.SetLogOutput(false);  // so the verdict line is logged too
  // The script exits with 9 unless all three arguments match, so success proves that the password
  // arrived whole, blank included.
  EXPECT_TRUE(action.Execute()) << testing::PrintToString(host_.MemoryLog().Messages());
  auto entries = host_.MemoryLog().Entries();
  EXPECT_TRUE(AbsentFromLog(entries, "s3cr3t"));
  // The placeholder must be present; otherwise the check above would also pass if the command line
  // had not been logged at all.
  EXPECT_FALSE(AbsentFromLog(entries, "[suppressed]"));
}

TEST_F(RunProgramTest, TimeOutEndsTheWholeProcessTree) {
  std::string pidFile = dir_ / "grandchild.pid";
  program_.SetProgramName("/bin/sh");
  // The shell starts the sleep in the background, records its id and waits, so ending only the
  // shell would leave the sleep running.
  program_.SetParams("-c \"sleep 30 & echo $! > '" + pidFile + "'; wait\"");
  program_.SetEnableTimeout(true);
  program_.SetTimeoutLength(1000);
  EXPECT_FALSE(program_.Execute());
  int grandchild = lwtest::WaitForNumberInFile(pidFile);
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(lwtest::ProcessEndsSoon(grandchild));
  EXPECT_EQ(program_.GetReturnCode(), 999u);
  // A time-out and a stop request both end with 999; this flag tells them apart and keeps
  // "Terminated by user" out of the log.
  EXPECT_TRUE(program_.LastRunTimedOut());
  EXPECT_FALSE(Contains(Errors(), "Terminated by user"));
}

TEST_F(RunProgramTest, StopRequestEndsTheWholeProcessTree) {
  std::string pidFile = dir_ / "grandchild.pid";
  dos_.SetCommand("sleep 30 & echo $! > '" + pidFile + "'; wait");
  // The run is opened before the stopper thread exists and closed after it is joined, so the
  // request falls inside it.
  dos_.BeginRun();
  int grandchild = 0;
  std::thread stopper([&] {
    // Waiting for the id ensures that the grandchild exists before the stop is requested. Execute
    // blocks the test's own thread, hence the second one.
    grandchild = lwtest::WaitForNumberInFile(pidFile);
    host_.RequestStop();
  });
  EXPECT_FALSE(dos_.Execute());
  // The join comes before grandchild is read, as the other thread writes it.
  stopper.join();
  dos_.EndRun();
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(lwtest::ProcessEndsSoon(grandchild));
  EXPECT_EQ(Errors().back(), "Terminated by user");
}

TEST_F(RunProgramTest, RunDosCommandHandsTheInterpreterOneUntouchedCommand) {
  std::string out = dir_ / "out.txt";
  // Expanded first ($$( is a literal $( ), then the shell sees the text as written.
  dos_.SetCommand("printf '%%s|' \"a  b\" '$$(echo x)' > '" + out + "'");
  EXPECT_TRUE(dos_.Execute()) << testing::PrintToString(host_.MemoryLog().Messages());
  // Expansion made %%s into %s and $$( into $(. The two blanks survive, and the single quotes keep
  // the shell from running the echo.
  EXPECT_EQ(lwtest::ReadFile(out), "a  b|$(echo x)|");
  // The command line is not shown for a DOS command.
  for (const auto& line : host_.MemoryLog().Messages()) EXPECT_EQ(line.rfind("Executing", 0), std::string::npos);
}

TEST_F(RunProgramTest, ValidateNamesTheMissingSetting) {
  TValidationErrors errors;
  EXPECT_FALSE(program_.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].name, "Program");
  EXPECT_EQ(errors.entries[0].message, "The program to execute has not been set");
  // Validate adds to the list it is given, so a second list keeps the count at one.
  TValidationErrors dosErrors;
  EXPECT_FALSE(dos_.Validate(dosErrors));
  ASSERT_EQ(dosErrors.entries.size(), 1u);
  EXPECT_EQ(dosErrors.entries[0].message, "The DOS command has not been set");
}

}  // namespace
}  // namespace lw
