// The four process and script actions as a user runs them: projects run by
// lwrun with the LWFile package beside it.

#include "PlugIns/FileAndMiscPackage/LWRunProgTest.h"

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

// Each test writes action XML into a project file in its own temporary directory, starts lwrun on
// it and judges the run from the exit code, the JSON log and the dumped variables. Run builds the
// project and the arguments; Logged and Log then read the log file back. The log and variables
// files have fixed names and a later run replaces the earlier log, so a test with several runs
// checks one before starting the next.
extern char** environ;

namespace {

using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::RunLwrun;
using lwtest::TempDir;

class LWFileLwrunTest : public ::testing::Test {
 protected:
  // The action and variable text is pasted into the project as it stands, so callers must pass
  // well-formed XML. The extra arguments go in ahead of the project path, which stays last.
  lwtest::LwrunResult Run(const std::string& actions, const std::vector<std::string>& extra = {},
                          const std::string& variables = "") {
    std::string path = dir_.Write("build.lwproj", "<Project><Variables>" + variables + "</Variables><Actions>" +
                                                      actions + "</Actions></Project>");
    std::vector<std::string> args = {"--log-json", dir_ / "log.json", "--variables-json", dir_ / "vars.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(path);
    return RunLwrun(args, dir_.Path(), dir_ / "home");
  }
  // Fragments are compared with the raw JSON text, so a quote inside a message has to be given in
  // its escaped form, as in <say \"hi\" ...>. The file is read anew on each call.
  size_t Logged(const std::vector<std::string>& fragments) { return JsonLinesWith(Log(), fragments).size(); }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  std::string Script(const std::string& name, const std::string& body) {
    std::string path = dir_.Write(name, "#!/bin/sh\n" + body);
    // Without the execute bit the script could not be started as a program by its path.
    chmod(path.c_str(), 0755);
    return path;
  }
  // Starts a program of the test's own (not a child of lwrun).
  pid_t Spawn(std::vector<std::string> argv) {
    const pid_t pid = lwtest::SpawnProgram(std::move(argv));
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_GT(pid, 0);
    return pid;
  }

  TempDir dir_;
};

using lwtest::Prop;

TEST_F(LWFileLwrunTest, ExecuteProgramLogsOutputAndJudgesTheExitCode) {
  // The script exits with its first argument, so the Params setting picks the code to be judged.
  std::string tool = Script("tool.sh", "echo \"out line\"\necho \"err line\" >&2\nexit \"$1\"\n");
  auto ok =
      Run("<Action Id=\"action.process.execute\">" + Prop("ProgramName", tool) + Prop("Params", "0") + "</Action>");
  EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
  EXPECT_EQ(Logged({R"("text":"out line")", R"("action":"Execute Program")"}), 1u) << Log();
  EXPECT_EQ(Logged({R"("text":"err line")"}), 1u);  // standard error joins the output
  // The fragment stops before the number, so a verdict line with any code would be counted. A
  // passed check with logged output writes none.
  EXPECT_EQ(Logged({R"("text":"Program returned code  : )"}), 0u);

  auto failed =
      Run("<Action Id=\"action.process.execute\">" + Prop("ProgramName", tool) + Prop("Params", "1") + "</Action>");
  EXPECT_NE(failed.exitCode, 0);
  EXPECT_EQ(Logged({R"("tag":"error")", R"("text":"Program returned code  : 1")"}), 1u) << Log();

  // 4 is below 5, so a nonzero code passes here, while 1 failed above under the default check.
  auto lessThan = Run("<Action Id=\"action.process.execute\">" + Prop("ProgramName", tool) + Prop("Params", "4") +
                      Prop("ReturnCodeComparator", "rcLessThan") + Prop("ReturnCodeToCheck", "5") + "</Action>");
  EXPECT_EQ(lessThan.exitCode, 0) << Log();
}

TEST_F(LWFileLwrunTest, QuotedPathAndQuotedValueReachTheProgramAsSingleUntouchedArguments) {
  // Each argument is printed in angle brackets on a line of its own, so a path split at its blank
  // would show as two lines, <.../a> and <b/c.txt>, instead of one.
  std::string tool = Script("bin dir/args tool.sh", "for a in \"$@\"; do printf '<%s>\\n' \"$a\"; done\n");
  // The value holds quotes and $(...): the literal $( is written $$( because
  // expansion comes first; no shell ever sees the text.
  auto r = Run("<Action Id=\"action.process.execute\">" + Prop("ProgramName", "\"" + tool + "\"") +
                   Prop("Params", "\"" + dir_.Path() + "/a b/c.txt\" \"say \\\"hi\\\" $$(rm -rf x) %Who%\"") +
                   Prop("StartInDir", dir_ / "bin dir") + "</Action>",
               {"--var", "Who=me"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  EXPECT_EQ(Logged({"\"text\":\"<" + dir_.Path() + "/a b/c.txt>\""}), 1u) << Log();
  // Three changes lead to this text: \" becomes a plain quote, $$( becomes $( and %Who% becomes
  // me. The backslashes seen here are the JSON log's own escaping.
  EXPECT_EQ(Logged({R"("text":"<say \"hi\" $(rm -rf x) me>")"}), 1u) << Log();
}

TEST_F(LWFileLwrunTest, LogIsWrittenOutBeforeAProgramStarts) {
  // The program copies the JSON log as it stands while it runs.
  const std::string copy = dir_ / "seen.json";
  auto r = Run("<Action Id=\"action.randomnumber.generate\">" + Prop("Variable", "R") + "</Action>" +
                   "<Action Id=\"action.doscmd.execute\">" +
                   Prop("Command", "cat " + lwtest::ShellQuote(dir_ / "log.json") + " > " + lwtest::ShellQuote(copy)) +
                   "</Action>",
               {}, "<Variable Name=\"R\"></Variable>");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  // The copy is searched, not the final log: after lwrun has ended the line would be there even if
  // it had been written late.
  EXPECT_EQ(JsonLinesWith(ReadFile(copy), {"\"tag\":\"success\"", "R set to "}).size(), 1u) << ReadFile(copy);
}

TEST_F(LWFileLwrunTest, RunDosCommandRunsThroughTheRegisteredInterpreter) {
  // Expansion turns $$(( into $((, and the shell then computes 6*7 and strips the quotes, leaving
  // "from sh 42".
  auto r = Run("<Action Id=\"action.doscmd.execute\">" + Prop("Command", "echo \"from sh\" $$((6*7))") + "</Action>");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  EXPECT_EQ(Logged({R"("text":"from sh 42")", R"("action":"Run DOS Command / Batch File")"}), 1u) << Log();
  auto failed = Run("<Action Id=\"action.doscmd.execute\">" + Prop("Command", "exit 3") + "</Action>");
  EXPECT_NE(failed.exitCode, 0);
  EXPECT_EQ(Logged({R"("text":"Program returned code  : 3")"}), 1u) << Log();
}

TEST_F(LWFileLwrunTest, RunScriptReadsAndChangesVariablesAndDecidesTheResult) {
  auto r =
      Run("<Action Id=\"action.script.run\"><Script Event=\"OnExecute\">"
          "SetVariable('Greeting', GetVariable('Name') + '!'); Log('script ran with ' + typeof Action);"
          "</Script></Action>",
          {}, "<Variable Name=\"Name\">world</Variable><Variable Name=\"Greeting\"></Variable>");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  EXPECT_EQ(Logged({R"("text":"script ran with object")"}), 1u) << Log();
  EXPECT_NE(ReadFile(dir_ / "vars.json").find(R"("Greeting": "world!")"), std::string::npos)
      << ReadFile(dir_ / "vars.json");

  auto refused =
      Run("<Action Id=\"action.script.run\"><Script Event=\"OnExecute\">ActionResult = false;</Script></Action>");
  EXPECT_NE(refused.exitCode, 0);
  // Setting ActionResult to false fails the action without an error message from it; a script that
  // wants a reason in the log must write one.
  EXPECT_EQ(Logged({R"("type":"message")", R"("tag":"error")", R"("action":"Run Script")"}), 0u) << Log();

  auto broken =
      Run("<Action Id=\"action.script.run\"><Script Event=\"OnExecute\">\nvar a = 1;\nnoSuchFunction();</Script>"
          "</Action>");
  EXPECT_NE(broken.exitCode, 0);
  auto errors = JsonLinesWith(Log(), {R"("tag":"error")", R"("action":"Run Script")", "noSuchFunction"});
  ASSERT_EQ(errors.size(), 1u) << Log();
  EXPECT_NE(errors[0].find("line 3"), std::string::npos) << errors[0];
}

// Script strings count UTF-16 code units, and what a script hands back is
// valid UTF-8: a surrogate pair becomes its character, a lone surrogate
// U+FFFD.
TEST_F(LWFileLwrunTest, ScriptStringsCountUtf16CodeUnitsAndComeBackAsUtf8) {
  auto r =
      Run("<Action Id=\"action.script.run\"><Script Event=\"OnExecute\">"
          "var s = GetVariable('In');"
          "SetVariable('Counts', s.length + ' ' + s.indexOf('x') + ' ' + s.charCodeAt(0).toString(16) + ' ' + "
          "'\xF0\x9F\x98\x80'.length);"
          "SetVariable('Pair', String.fromCharCode(0xD83D, 0xDE00));"
          "SetVariable('Lone', s.substring(0, 1) + '!');"
          "Log('half: ' + s.charAt(1));"
          "</Script></Action>",
          {},
          "<Variable Name=\"In\">\xF0\x9F\x98\x80x</Variable><Variable Name=\"Counts\"></Variable>"
          "<Variable Name=\"Pair\"></Variable><Variable Name=\"Lone\"></Variable>");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  const std::string vars = ReadFile(dir_ / "vars.json");
  // The first character lies outside the basic plane and takes two units, so with the x the length
  // is 3, x sits at index 2 and unit 0 is d83d. The literal in the script also counts 2.
  EXPECT_NE(vars.find(R"("Counts": "3 2 d83d 2")"), std::string::npos) << vars;
  EXPECT_NE(vars.find("\"Pair\": \"\xF0\x9F\x98\x80\""), std::string::npos) << vars;
  EXPECT_NE(vars.find("\"Lone\": \"\xEF\xBF\xBD!\""), std::string::npos) << vars;
  // charAt(1) picks the second half of the pair, which shows that Log converts a lone low
  // surrogate just as SetVariable does a high one.
  EXPECT_EQ(Logged({"\"text\":\"half: \xEF\xBF\xBD\""}), 1u) << Log();
}

TEST_F(LWFileLwrunTest, CloseProcessEndsARunningProgramByItsId) {
  pid_t sleeper = Spawn({"/bin/sleep", "30"});
  auto r = Run(
      "<Action Id=\"action.process.close\">" + Prop("ProcessID", "%Pid%") + Prop("SendWMClose", "True") + "</Action>",
      {"--var", "Pid=" + std::to_string(sleeper)});
  int status = 0;
  // Reaping also frees the id for the second run below, since a zombie would still hold it. If the
  // close had no effect, the sleep would end by itself after 30 seconds and the signal check would
  // fail instead of the test hanging.
  ASSERT_EQ(waitpid(sleeper, &status, 0), sleeper);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_EQ(Logged({R"("text":"Sending main window a WM_CLOSE message")"}), 1u) << Log();
  EXPECT_EQ(Logged({R"("tag":"success")", R"("text":"Success")"}), 1u) << Log();

  // The same id once its process has ended and was reaped.
  auto missing = Run("<Action Id=\"action.process.close\">" + Prop("ProcessID", std::to_string(sleeper)) + "</Action>");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_EQ(Logged({R"("tag":"error")", R"("text":"A window handle for the desired process ID could not be found.")"}),
            1u)
      << Log();
  // The first run did log Success, so a count of 0 also relies on the log having been replaced.
  EXPECT_EQ(Logged({R"("text":"Success")"}), 0u) << Log();
}

}  // namespace
