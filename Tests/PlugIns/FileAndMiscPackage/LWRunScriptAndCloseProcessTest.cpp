// Run Script and Close Process as units: the script event's parameters, a
// failing script, bad process ids and the termination after the time-out.

#include "PlugIns/FileAndMiscPackage/LWCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/LWRunScriptAction.h"
#include "PlugIns/FileAndMiscPackage/LWRunProgTest.h"

#include "Host/DuktapeScriptRunner.h"
#include "Host/Host.h"
#include "Support/Lwrun.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

// Runs the script action and the close-process action against a real host and judges them by
// Execute's result and by what the host's memory log holds. The script tests go through the
// process-wide Duktape runner, so script code really changes host variables and the action's
// result. The close tests start real child processes, let the action signal them, and then reap
// them with waitpid to learn which signal ended them.
extern char** environ;

namespace lw {
namespace {

using lwtest::Contains;

class ScriptActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.SetScriptRunner(&TDuktapeScriptRunner::Process());
    action_.SetHost(&host_);
    host_.Variables().Define("Count", TVariableType::Integer, "41");
  }
  // The runner outlives the fixture, so it has to drop what it holds for action_ here, while the
  // member still exists; members are destroyed only after TearDown.
  void TearDown() override { TDuktapeScriptRunner::Process().Forget(action_); }

  THost host_;
  TLWScriptAction action_;
};

TEST_F(ScriptActionTest, OnExecuteGetsTheActionAndAnInOutResult) {
  TScriptParams& params = action_.ScriptParams("onexecute");
  ASSERT_NE(params.Find("Action"), nullptr);
  EXPECT_EQ(params.Find("Action")->type, TScriptParamType::Object);
  EXPECT_FALSE(params.Find("Action")->inOut);
  ASSERT_NE(params.Find("ActionResult"), nullptr);
  EXPECT_EQ(params.Find("ActionResult")->type, TScriptParamType::Boolean);
  EXPECT_TRUE(params.Find("ActionResult")->inOut);
  EXPECT_TRUE(action_.Execute());  // no script: success
}

TEST_F(ScriptActionTest, ScriptChangesVariablesAndTheResult) {
  // Count starts at 41. The first run raises it to 42 and the comparison holds; the second run
  // reaches 43 and the same script yields false.
  action_.SetScript("OnExecute",
                    "SetVariable('Count', GetVariable('Count') + 1);\n"
                    "ActionResult = (Action.GetActionName === undefined) && GetVariable('Count') == 42;");
  EXPECT_TRUE(action_.Execute()) << testing::PrintToString(host_.MemoryLog().Messages());
  EXPECT_EQ(action_.GetVariableAsString("Count"), "42");
  EXPECT_FALSE(action_.Execute());  // 43 now
  // A script that sets ActionResult to false fails the action without logging an error, unlike one
  // that throws.
  EXPECT_TRUE(host_.MemoryLog().Messages(stError).empty());
}

TEST_F(ScriptActionTest, FailingScriptFailsWithTheEngineMessage) {
  action_.SetScript("OnExecute", "throw new Error('no good');");
  EXPECT_FALSE(action_.Execute());
  auto errors = host_.MemoryLog().Messages(stError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no good"), std::string::npos) << errors[0];
}

class CloseProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { action_.SetHost(&host_); }
  pid_t Spawn(std::vector<std::string> argv) {
    const pid_t pid = lwtest::SpawnProgram(std::move(argv));
    // A non-fatal check is needed here because the ASSERT macros work only in functions that
    // return void.
    EXPECT_GT(pid, 0);
    return pid;
  }
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }

  THost host_;
  TLWCloseProcessAction action_;
};

TEST_F(CloseProcessTest, IdsThatNameNoProcessToSignalAreInvalid) {
  // To kill(), 0 means the caller's process group and -1 every process it may signal, so neither
  // may get through. 4294967296 is 2^32, which would become 0 if cut to 32 bits. The last id is
  // the test's own process.
  for (const std::string& id :
       std::vector<std::string>{"abc", "12x", "0", "-1", "99999999", "4294967296", std::to_string(getpid())}) {
    SCOPED_TRACE(id);
    host_.MemoryLog().Clear();
    action_.SetProcessID(id);
    EXPECT_FALSE(action_.Execute());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid Process ID : " + id});
    EXPECT_EQ(action_.GetProcessIDInt(), TLWCloseProcessAction::kInvalidProcessID);
  }
}

TEST_F(CloseProcessTest, ProcessIgnoringTheRequestIsTerminatedAfterTheTimeOut) {
  // An ignored signal stays ignored across exec, and exec keeps the pid, so the sleep itself
  // ignores SIGTERM and is the process being closed.
  pid_t stubborn = Spawn({"/bin/sh", "-c", "trap '' TERM; exec sleep 30"});
  // Give the shell time to set its trap before it is asked to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  action_.SetProcessID(std::to_string(stubborn));
  action_.SetTimeout(true);
  action_.SetTimeoutLimit(1);
  EXPECT_TRUE(action_.Execute()) << testing::PrintToString(host_.MemoryLog().Messages());
  int status = 0;
  ASSERT_EQ(waitpid(stubborn, &status, 0), stubborn);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  auto info = host_.MemoryLog().Messages(stInfo);
  EXPECT_TRUE(Contains(info, "Sending main window a WM_QUIT message"));
  EXPECT_TRUE(Contains(info, "Timed out waiting for process to close. Terminating process."));
  EXPECT_EQ(action_.GetFormattedDescription(), "Quit Process [ PID:" + std::to_string(stubborn) + " ]");
}

TEST_F(CloseProcessTest, ProcessThatEndsInTimeIsNotTerminated) {
  pid_t sleeper = Spawn({"/bin/sleep", "30"});
  action_.SetProcessID(std::to_string(sleeper));
  action_.SetTimeout(true);
  action_.SetSendWMClose(true);
  EXPECT_TRUE(action_.Execute());
  int status = 0;
  // The ended child stays a zombie until this call, so the action must count a zombie as ended, or
  // it would run into the time-out. It must not reap the child either, or waitpid would fail here.
  ASSERT_EQ(waitpid(sleeper, &status, 0), sleeper);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(
      Contains(host_.MemoryLog().Messages(stInfo), "Timed out waiting for process to close. Terminating process."));
}

}  // namespace
}  // namespace lw
