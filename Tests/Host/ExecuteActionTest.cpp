// The execute base: call order, arguments reaching the program untouched,
// output routing, a missing program and the stop request.

#include "Host/ExecuteAction.h"
#include "Host/Host.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace lw {
namespace {

// Runs a real shell and notes the hooks as they are called, so that a test can compare the whole
// sequence. OnProcessOutput stores its lines in collected instead and leaves no entry in calls.
class ShellAction : public TLWExecuteAbstractAction {
 public:
  std::string program = "/bin/sh";
  std::vector<std::pair<std::string, int>> args;  // value, kind
  std::vector<std::string> calls;
  std::vector<std::string> collected;

  bool BeforeGetCommandLine() override {
    calls.push_back("BeforeGetCommandLine");
    return true;
  }
  bool GetCommandLine(ICommandLineBuilder& b) override {
    calls.push_back("GetCommandLine");
    // Each value is handed over as an argument of its own; nothing is joined or quoted here, so
    // that work is left to the builder.
    for (const auto& [value, kind] : args) b.AddArgument("", value, kind);
    return true;
  }
  void BeforeExecute(ICommandLineBuilder&) override { calls.push_back("BeforeExecute"); }
  std::string GetExecutable() override {
    calls.push_back("GetExecutable");
    return program;
  }
  std::string GetStartingDir(const std::string& d) override {
    calls.push_back("GetStartingDir");
    return d;
  }
  void OnProcessOutput(const std::vector<std::string>& lines) override {
    collected = lines;
    TLWExecuteAbstractAction::OnProcessOutput(lines);
  }
  bool InterpretResult(uint32_t code) override {
    // The entry is made before the base judges the code, so it stands ahead of OnSuccess or
    // OnFailure in the list.
    calls.push_back("InterpretResult " + std::to_string(code));
    return TLWExecuteAbstractAction::InterpretResult(code);
  }
  void OnSuccess() override { calls.push_back("OnSuccess"); }
  void OnFailure(uint32_t code) override {
    calls.push_back("OnFailure");
    TLWExecuteAbstractAction::OnFailure(code);
  }
};

class ExecuteActionTest : public ::testing::Test {
 protected:
  void SetUp() override { action_.SetHost(&host_); }
  // The host is declared before the action that is given its address, so it is destroyed after it.
  THost host_;
  ShellAction action_;
  lwtest::TempDir dir_;
};

TEST_F(ExecuteActionTest, CallOrderAndArgumentsReachTheProgramUntouched) {
  // The script prints each argument in angle brackets on its own line, which makes the borders
  // visible, even of an empty one.
  std::string script = dir_.Write("args.sh", "for a in \"$@\"; do echo \"<$a>\"; done\n");
  // The script path comes first and the other values become its arguments. If a shell parsed them
  // again, the quotes, the dollar sign with parentheses and the backquotes would be acted on
  // instead of printed.
  action_.args = {{script, 4}, {"C:\\Program Files\\My Tool", 4}, {"say \"hi\" $(rm -rf /) `x`", 2}, {"", 2}};
  ASSERT_TRUE(action_.Execute());
  EXPECT_EQ(action_.calls,
            (std::vector<std::string>{"BeforeGetCommandLine", "GetCommandLine", "BeforeExecute", "GetExecutable",
                                      "GetStartingDir", "InterpretResult 0", "OnSuccess"}));
  auto lines = host_.MemoryLog().Messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<C:\\Program Files\\My Tool>"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<say \"hi\" $(rm -rf /) `x`>"), lines.end());
  // An empty argument must arrive as one, not be dropped.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<>"), lines.end());
}

TEST_F(ExecuteActionTest, CollectedOutputGoesToOnProcessOutputAndExitCodesFail) {
  // With live capture off, the lines are gathered and handed over together, standard error among
  // them.
  action_.LiveCapture = false;
  action_.args = {{"-c", 2}, {"echo out; echo err 1>&2; exit 3", 2}};
  EXPECT_FALSE(action_.Execute());
  EXPECT_EQ(action_.collected, (std::vector<std::string>{"out", "err"}));
  EXPECT_EQ(action_.calls.back(), "OnFailure");
  EXPECT_EQ(action_.calls[action_.calls.size() - 2], "InterpretResult 3");
}

TEST_F(ExecuteActionTest, MissingProgramIsReportedAndNothingRuns) {
  action_.program = dir_ / "no-such-tool.exe";
  EXPECT_FALSE(action_.Execute());
  auto errors = host_.MemoryLog().Messages(stError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Error executing " + action_.program + " - file does not exist!");
  // No process ran, so there is no exit code to judge. The count looks for code 0 alone.
  EXPECT_EQ(std::count(action_.calls.begin(), action_.calls.end(), "InterpretResult 0"), 0);
}

TEST_F(ExecuteActionTest, StopRequestEndsTheProgram) {
  action_.args = {{"-c", 2}, {"sleep 30", 2}};
  // The run is begun before the stopping thread exists, so the request falls inside it. Execute
  // blocks, so the request has to come from another thread. The 200 ms give the shell time to
  // start, and the 30 second sleep is long enough that an early return comes from the stop.
  action_.BeginRun();
  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    host_.RequestStop();
  });
  EXPECT_FALSE(action_.Execute());
  // Joining first makes sure RequestStop has returned before the run is ended and the log is read.
  stopper.join();
  action_.EndRun();
  EXPECT_EQ(host_.MemoryLog().Messages(stError).front(), "Process was stopped");
}

}  // namespace
}  // namespace lw
