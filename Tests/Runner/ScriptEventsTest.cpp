// lwrun end to end: script events of the test package's scripted action.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::XmlEscape;

class ScriptEventsTest : public ::testing::Test {
 protected:
  lwtest::LwrunResult RunScript(const std::string& script) {
    std::string project =
        "<Project><Actions>\n<Action Id=\"test.script\">\n<Property Name=\"Label\">start</Property>\n"
        "<Script Event=\"OnCheck\">" +
        script +
        "</Script>\n</Action>\n"
        "<Action Id=\"test.record\"><Property Name=\"Message\">after</Property></Action>\n"
        "</Actions></Project>\n";
    return lwtest::RunProject(dir_, project, dir_ / "home", {"--log-json", dir_ / "log.json"});
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }

  TempDir dir_;
};

TEST_F(ScriptEventsTest, ScriptChangesParametersAndPropertiesOnEveryCall) {
  auto r = RunScript(R"(
if (typeof calls === 'undefined') calls = 0;
calls++;
Count = Count * 10 + calls;
Name = Name + ' ' + Action.Greet('you') + ' ' + TEST_ALL_BITS;
Files.push('c');
Action.Label = 'changed' + calls;
Result = Action.Shout === 'CHANGED' + calls;
Log('script saw ' + Action.Label);
)");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Pass 1: Count=11 Name=pass1 Hello you 4294967295 Files=a|b|c Result=True")"})
                .size(),
            1u)
      << log;
  // The second call ran the same compiled event: the global it set is kept.
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Pass 2: Count=22 Name=pass2 Hello you 4294967295 Files=a|b|c Result=True")"})
                .size(),
            1u)
      << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("action":"Test Script")", R"("text":"script saw changed2")"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"Label changed2")"}).size(), 1u) << log;
}

TEST_F(ScriptEventsTest, AFailingScriptIsLoggedWithTheEnginesMessageAndLineAndFailsTheBuild) {
  const struct {
    const char* name;
    const char* script;
    const char* expected;
  } cases[] = {
      {"syntax error", "\nCount = 1;\nName = ;\n", "Error running script OnCheck : SyntaxError"},
      {"thrown error", "\nCount = 1;\nthrow new Error('no good');\n",
       "Error running script OnCheck : Error: no good (line 3)"},
  };
  for (const auto& c : cases) {
    auto r = RunScript(c.script);
    EXPECT_EQ(r.exitCode, 1) << c.name << r.out << r.err;
    std::string log = Log();
    auto lines = JsonLinesWith(log, {R"("tag":"error")", R"("action":"Test Script")", c.expected});
    ASSERT_EQ(lines.size(), 1u) << c.name << log;
    EXPECT_NE(lines[0].find("line 3"), std::string::npos) << lines[0];
    EXPECT_TRUE(JsonLinesWith(log, {"Pass 1"}).empty()) << c.name;
    EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << c.name;
    EXPECT_EQ(JsonLinesWith(log, {"Build failed"}).size(), 1u) << c.name;
  }
}

// lwrun on a project whose script never calls the host: started in the
// background, so a test can interrupt it, and never left running.
class StoppedScriptTest : public ::testing::Test {
 protected:
  ~StoppedScriptTest() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  void Start(const std::string& actions) {
    const std::string project = dir_.Write("build.lwproj", "<Project><Actions>\n" + actions + "</Actions></Project>\n");
    pid_ = lwtest::StartLwrun({"--log-json", "log.json", project}, dir_.Path(), dir_ / "home");
    ASSERT_GT(pid_, 0);
  }

  // Waits up to the limit for the log to hold an entry with text.
  bool WaitForLogged(const std::string& text, std::chrono::seconds limit) {
    return lwtest::WaitFor([&] { return Log().find(text) != std::string::npos; }, limit);
  }

  // lwrun's exit code once it has ended, -1 when it still runs after the
  // limit (it is then killed) or did not exit by itself.
  int WaitForExit(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Log() { return ReadFile(dir_ / "log.json"); }
  std::string Output() { return ReadFile(dir_ / "out.txt") + ReadFile(dir_ / "err.txt"); }

  static std::string Script(const std::string& event, const std::string& text) {
    return "<Script Event=\"" + event + "\">" + text + "</Script>\n";
  }
  static constexpr const char* kAfter =
      "<Action Id=\"test.record\"><Property Name=\"Message\">after</Property></Action>\n";

  TempDir dir_;
  pid_t pid_ = 0;
};

// A stuck lwrun would run until the limit given here; a stopped script
// ends as soon as the engine's next interrupt check, within milliseconds.
constexpr std::chrono::seconds kEndLimit{20};

TEST_F(StoppedScriptTest, CtrlCEndsARunScriptThatLoopsWithoutCallingTheHost) {
  // An error line reaches the log at once: the script is running when the
  // test sees it.
  Start("<Action Id=\"action.script.run\">" + Script("OnExecute", "LogError('spinning'); while (true) {}") +
        "</Action>\n" + kAfter);
  ASSERT_TRUE(WaitForLogged("spinning", std::chrono::seconds(60))) << Output() << Log();
  ::kill(pid_, SIGINT);
  EXPECT_EQ(WaitForExit(kEndLimit), 1) << Output();
  const std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("tag":"error")", R"("action":"Run Script")",
                                R"("text":"Error running script OnExecute : Terminated by user")"})
                .size(),
            1u)
      << log;
  EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << log;
}

// The action's time-out stops the script as a stop request does: in a
// function the event calls, and in a loop that swallows the error.
TEST_F(StoppedScriptTest, TheActionsTimeOutEndsAScriptThatLoopsWithoutCallingTheHost) {
  const struct {
    const char* name;
    const char* script;
  } cases[] = {
      {"in a function", "function spin() { for (var i = 0; ; i++) {} }\nspin();"},
      {"in a swallowing try", "while (true) { try { while (true) {} } catch (e) { Log(e); } }"},
  };
  for (const auto& c : cases) {
    Start(
        "<Action Id=\"test.script.timed\"><Property Name=\"TimeoutLength\">2000</Property>"
        "<Property Name=\"EnableTimeout\">True</Property>" +
        Script("OnExecute", c.script) + "</Action>\n" + kAfter);
    EXPECT_EQ(WaitForExit(kEndLimit), 1) << c.name << Output();
    const std::string log = Log();
    EXPECT_EQ(JsonLinesWith(log, {R"("tag":"error")", R"("text":"Action timed out after 2000 ms")"}).size(), 1u)
        << c.name << log;
    EXPECT_EQ(
        JsonLinesWith(log, {R"("tag":"error")", R"("text":"Error running script OnExecute : Terminated.")"}).size(), 1u)
        << c.name << log;
    EXPECT_TRUE(JsonLinesWith(log, {"Script finished"}).empty()) << c.name << log;
    EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << c.name << log;
  }
}

// A script that ends by itself before its time-out is not touched: its
// action succeeds and the run goes on.
TEST_F(StoppedScriptTest, AScriptThatEndsInTimeRunsToItsEnd) {
  Start(
      "<Action Id=\"test.script.timed\"><Property Name=\"TimeoutLength\">600000</Property>"
      "<Property Name=\"EnableTimeout\">True</Property>" +
      Script("OnExecute", XmlEscape("var n = 0; for (var i = 0; i < 1000000; i++) n += i % 3; Log('counted ' + n);")) +
      "</Action>\n" + kAfter);
  EXPECT_EQ(WaitForExit(std::chrono::seconds(120)), 0) << Output();
  const std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"counted 999999")"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("tag":"success")", R"("text":"Script finished")"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {R"("text":"after")"}).size(), 1u) << log;
  EXPECT_TRUE(JsonLinesWith(log, {"timed out"}).empty()) << log;
  EXPECT_TRUE(JsonLinesWith(log, {R"("tag":"error")"}).empty()) << log;
}

}  // namespace
