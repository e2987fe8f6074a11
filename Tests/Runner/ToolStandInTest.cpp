// The recording tool stand-in as the tests of tool actions use it: run by
// lwrun through Execute Program (each capability once), and ended by an
// action's time-out.

#include "Host/ExecuteAction.h"
#include "Host/Host.h"
#include "Support/Lwrun.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <filesystem>

namespace {

using lwtest::ArgumentSelector;
using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::ToolStandIn;

// The value goes into the XML as it stands. Quotation marks are fine in element text, but a value
// with < or & would have to be escaped by the caller.
std::string Property(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\">" + value + "</Property>";
}

std::string ExecuteProgram(const std::string& program, const std::string& params, const std::string& startIn) {
  return "<Action Id=\"action.process.execute\">" + Property("ProgramName", program) + Property("Params", params) +
         Property("StartInDir", startIn) + "</Action>";
}

class ToolStandInTest : public ::testing::Test {
 protected:
  // Every run in a test is given the same log path, so what Log() should show of one run has to be
  // checked before the next one starts.
  lwtest::LwrunResult Run(const std::string& actions, const std::vector<std::string>& env = {}) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home",
                              {"--log-json", dir_ / "log.json"}, env);
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  // Where in the JSON log the message line with this text stands.
  size_t LogPosition(const std::string& text) { return Log().find("\"text\":\"" + text + "\""); }

  TempDir dir_;
};

TEST_F(ToolStandInTest, RecordsArgumentsStartFolderAndChosenEnvironmentUnderBothNames) {
  ToolStandIn vbc(dir_ / "tools", "vbc.exe");
  vbc.RecordEnvironment("LW_TEST_SETTING").RecordEnvironment("LW_TEST_UNSET");
  std::filesystem::create_directories(dir_ / "work dir");
  // The parameters must split into three arguments: the quotation marks keep "my file.vb" in one
  // piece and make the last one an empty argument instead of none.
  auto r = Run(ExecuteProgram(vbc.Path(), "/target:library \"my file.vb\" \"\"", dir_ / "work dir") +
                   ExecuteProgram(dir_ / "tools/vbc", "second", dir_.Path()),
               {"LW_TEST_SETTING=a value"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  auto calls = vbc.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].number, 1);
  EXPECT_EQ(calls[0].program, vbc.Path());
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"/target:library", "my file.vb", ""}));
  EXPECT_EQ(calls[0].startDir, dir_ / "work dir");
  EXPECT_EQ(calls[0].env.at("LW_TEST_SETTING"), "a value");
  // at() throws for a name that has no entry, so a variable that was asked for but not set must
  // still be recorded, with no value.
  EXPECT_FALSE(calls[0].env.at("LW_TEST_UNSET").has_value());
  EXPECT_EQ(calls[1].number, 2);
  EXPECT_EQ(calls[1].program, dir_ / "tools/vbc") << "the name without .exe reaches the same plan and record";
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"second"}));
}

TEST_F(ToolStandInTest, CopiesMatchingFilesOutWhileTheyExist) {
  ToolStandIn dcc(dir_ / "tools", "dcc32.exe");
  dcc.CopyOut("*.cfg");
  dir_.Write("src/other.txt", "not copied");
  std::string generated = dir_ / "src/Project1.CFG";
  // The file lives only around the tool's run, as a generated .cfg does.
  auto r = Run("<Action Id=\"action.textfile.create\">" + Property("NewFileName", generated) +
               Property("FileContents", "-B") + "</Action>" + ExecuteProgram(dcc.Path(), "Project1.dpr", dir_ / "src") +
               "<Action Id=\"action.files.delete\">" + Property("FileSpec", generated) + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // With the file gone by now, the contents checked below can only come from the copy taken while
  // the tool ran.
  ASSERT_FALSE(lwtest::PathExists(generated));
  auto call = dcc.LastCall();
  EXPECT_EQ(call.copied, (std::vector<std::string>{"Project1.CFG"})) << "masks ignore case; other files stay";
  EXPECT_EQ(call.CopiedFile("Project1.CFG"), "-B");
}

TEST_F(ToolStandInTest, ArgumentFilesAreRecordedWithTheirExactBytes) {
  ToolStandIn csc(dir_ / "tools", "csc.exe");
  // The arguments are 1 "@args.rsp", 2 "-P", 3 "params.txt" and 4 "/exclude:gone.lst". The last
  // two selectors both meet argument 4: the prefix leaves "gone.lst" as the path, while the index
  // takes the argument whole. The records follow the order of these calls.
  csc.ReadArgumentFile(ArgumentSelector::Prefix("@"))
      .ReadArgumentFile(ArgumentSelector::After("-p"))
      .ReadArgumentFile(ArgumentSelector::Prefix("/EXCLUDE:"))
      .ReadArgumentFile(ArgumentSelector::Index(4));
  // A hex escape swallows every hex digit after it. The slash ends \xBF here; a letter from a to f
  // in its place would change the byte.
  const std::string response = "\xEF\xBB\xBF/out:a.dll\r\n\"my file.cs\"\r\n";
  dir_.Write("work/args.rsp", response);
  // The length is given because the text holds a zero byte; without it the string would end after
  // "a".
  dir_.Write("work/params.txt", std::string("a\0b\n", 4));
  std::filesystem::create_directories(dir_ / "work");
  auto r = Run(ExecuteProgram(csc.Path(), "@args.rsp -P params.txt /exclude:gone.lst", dir_ / "work"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  auto call = csc.LastCall();
  ASSERT_EQ(call.files.size(), 4u);
  EXPECT_EQ(call.files[0].argument, "@args.rsp");
  EXPECT_EQ(call.files[0].path, "args.rsp");
  EXPECT_EQ(call.FileBytes(0), response) << "the byte-order mark and CRLF come through";
  EXPECT_EQ(call.FileBytes(1), std::string("a\0b\n", 4)) << "a switch's value, matched without regard to case";
  EXPECT_EQ(call.files[2].path, "gone.lst");
  // A file that cannot be found is recorded as such and does not fail the run, which ended with 0
  // above.
  EXPECT_FALSE(call.files[2].found);
  EXPECT_EQ(call.files[3].argument, "/exclude:gone.lst") << "argv[4] as it stands";
}

TEST_F(ToolStandInTest, PrintsOnBothStreamsWithDelaysBetweenLines) {
  ToolStandIn runner(dir_ / "tools", "nunit3-console.exe");
  runner.PrintOut("first on out").PrintErr("then on err", 300).PrintOut("last on out", 300);
  auto started = std::chrono::steady_clock::now();
  auto r = Run(ExecuteProgram(runner.Path(), "", dir_.Path()));
  auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Two waits of 300 ms make the lower bound. There is no upper one, as starting the programs
  // takes time of its own.
  EXPECT_GE(took, std::chrono::milliseconds(600)) << "both delays were waited";
  size_t first = LogPosition("first on out"), err = LogPosition("then on err"), last = LogPosition("last on out");
  // npos is the largest size_t, so a missing later line would pass the order checks below; each
  // position is therefore checked first.
  ASSERT_NE(first, std::string::npos) << Log();
  ASSERT_NE(err, std::string::npos) << Log();
  ASSERT_NE(last, std::string::npos) << Log();
  // Execute Program joins standard error to the output, so the log keeps
  // the order the stand-in wrote in.
  EXPECT_LT(first, err);
  EXPECT_LT(err, last);
}

TEST_F(ToolStandInTest, CreatesAndTouchesFilesNamedByArguments) {
  ToolStandIn tool(dir_ / "tools", "brcc32.exe");
  const std::string report = "<?xml version=\"1.0\"?>\n<test-results total=\"1\"/>\n";
  dir_.Write("work/old.stamp", "kept");
  ::utimbuf old{1000000000, 1000000000};
  // A file written a moment ago could carry the same whole second as the touch. A time far in the
  // past makes the comparison of st_mtime below certain.
  ASSERT_EQ(::utime((dir_ / "work/old.stamp").c_str(), &old), 0);
  // With the arguments used below, "-foicons.rc" gives the value "icons.rc", and the extension
  // ".res" turns it into "icons.res" in the start folder. The argument after "-name" is "x", and
  // doubled braces in a template come out single.
  tool.CreateFile("{arg:1}", report)
      .CreateFile("{value:-fo}", "", ".res")
      .CreateFileFromTemplate("{cwd}/made by {after:-name}.txt", "for {arg:1} in {{braces}}")
      .Touch("old.stamp");
  std::filesystem::create_directories(dir_ / "out");
  auto r =
      Run(ExecuteProgram(tool.Path(), "\"" + dir_ / "out/report one.xml" + "\" -foicons.rc -name x", dir_ / "work"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(ReadFile(dir_ / "out/report one.xml"), report);
  EXPECT_TRUE(lwtest::PathExists(dir_ / "work/icons.res"));
  EXPECT_EQ(ReadFile(dir_ / "work/made by x.txt"), "for " + dir_ / "out/report one.xml" + " in {braces}");
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "work/old.stamp").c_str(), &st), 0);
  EXPECT_GT(st.st_mtime, old.modtime);
  EXPECT_EQ(ReadFile(dir_ / "work/old.stamp"), "kept");
}

TEST_F(ToolStandInTest, ExitsWithThePlannedCodeAndSaysWhatPlanItCannotFollow) {
  ToolStandIn tool(dir_ / "tools", "tlbimp.exe");
  tool.ExitCode(3);
  auto failed = Run(ExecuteProgram(tool.Path(), "", dir_.Path()));
  EXPECT_NE(failed.exitCode, 0);
  EXPECT_EQ(JsonLinesWith(Log(), {R"("tag":"error")", R"("text":"Program returned code  : 3")"}).size(), 1u) << Log();

  // Dropping the plan takes the exit code 3 with it, so the second failure comes from the step
  // alone: one argument is passed and {arg:7} asks for a seventh. The record of the first call
  // stays, which is why two are counted at the end.
  tool.ResetPlan().CreateFile("{arg:7}");
  auto bad = Run(ExecuteProgram(tool.Path(), "one", dir_.Path()));
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_EQ(JsonLinesWith(Log(), {R"("text":"tool stand-in: no argument for {arg:7}")"}).size(), 1u) << Log();
  EXPECT_EQ(JsonLinesWith(Log(), {R"("text":"Program returned code  : 125")"}).size(), 1u) << Log();
  EXPECT_EQ(tool.Calls().size(), 2u) << "the call is recorded before the steps run";
}

// A tool action of the execute base; it keeps the lines of each stream.
class StandInAction : public lw::TLWExecuteAbstractAction {
 public:
  std::string program;
  std::vector<std::string> out, err;
  std::string GetExecutable() override { return program; }
  // A line arrives here without its line end and already converted to UTF-8, as the expected
  // values of the stream test show.
  void OnStdOutData(lw::IProcess&, const std::string& line) override { out.push_back(line); }
  void OnStdErrData(lw::IProcess&, const std::string& line) override { err.push_back(line); }
};

TEST(ToolStandInStreamsTest, LinesGoToTheStreamAskedForAndBytesAsTheyStand) {
  TempDir dir;
  ToolStandIn tool(dir / "tools", "dcc32.exe");
  tool.PrintOut("Compiling").PrintErr("Fatal: F1026", 100).PrintOutBytes("caf\x82 done\r\n", 100);
  // Declared before the action, which is given its address, so that the host is destroyed after
  // it.
  lw::THost host;
  StandInAction action;
  action.SetHost(&host);
  action.program = dir / "tools/dcc32";
  // Keeps standard error apart; the test needs the "Fatal" line to reach err and not out.
  action.RedirectStdErr = false;
  action.OutputCodePage = 1;  // OEM: 0x82 is "é"
  EXPECT_TRUE(action.Execute());
  // The single byte 0x82 has become the two UTF-8 bytes C3 A9, and the CRLF printed with it is
  // gone.
  EXPECT_EQ(action.out, (std::vector<std::string>{"Compiling", "caf\xC3\xA9 done"}));
  EXPECT_EQ(action.err, (std::vector<std::string>{"Fatal: F1026"}));
}

TEST(ToolStandInTimeoutTest, ASleepIsEndedByTheActionsTimeOut) {
  TempDir dir;
  ToolStandIn tool(dir / "tools", "HelpMan.exe");
  // Steps run in order, so the file can appear only if the tool gets past its sleep of 120
  // seconds.
  tool.Sleep(120000).CreateFile(dir / "after-sleep.txt");
  lw::THost host;
  StandInAction action;
  action.SetHost(&host);
  action.program = dir / "tools/HelpMan.exe";
  action.SetEnableTimeout(true);
  action.SetTimeoutLength(500);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(action.Execute());
  // The time-out is 500 ms and the sleep 120 s; a limit of 60 s leaves room for a slow machine and
  // still tells the two apart.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << "ended long before the sleep";
  EXPECT_TRUE(action.LastRunTimedOut());
  // The call is recorded before the sleep begins, so a tool that was ended still counts as run.
  EXPECT_TRUE(tool.Ran());
  EXPECT_FALSE(lwtest::PathExists(dir / "after-sleep.txt"));
}

}  // namespace
