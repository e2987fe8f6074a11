// The help build actions end to end: lwrun runs small projects against the
// recording tool stand-in installed as HelpMan.exe (the compiler does not
// exist on this machine), found through the options or the registry.

#include "Support/Base64.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::Action;
using lwtest::ArgumentSelector;
using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::Variable;
using lwtest::XmlEscape;

// Drives lwrun over small project files and checks four results: the exit code, the arguments the
// recording tool received, the bytes of the parameter file, and the JSON log. SetUp writes the
// project and the options, HM4 or Action builds the action's XML, and Run wraps it into a project
// and starts lwrun on the test's own home folder. After that, helpMan_ tells what the compiler was
// given and LogLines what was reported. The folder, the options file and the tool's plan are
// shared by the runs within one test, so a plan stays in force for the next Run until it is
// changed.
class LwrunHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = dir_.Write("Help Projects/Guide.hmxz", "project");
    // The actions pass the parameter file as second argument; recording it here is what gives
    // LastCall().FileBytes() its content.
    helpMan_.ReadArgumentFile(ArgumentSelector::Index(2));
    SetLocation("HM7Location", helpMan_.Path());
  }

  // Writes the whole options file with this one entry, so a later call drops the location set
  // before it. A test that sets HM4Location therefore no longer has the HM7Location from SetUp.
  void SetLocation(const std::string& name, const std::string& location) {
    dir_.Write("home/Options.ini", "[HM3]\r\n" + name + "=" + location + "\r\n");
  }

  // A Help & Manual 4+ action on the test's project; the script, when
  // given, handles the parameter-file event.
  std::string HM4(lwtest::Properties properties, const std::string& script = "") {
    // ProjectFile goes in front of the caller's properties. Tests that need another project or a
    // missing one call Action directly instead.
    properties.insert(properties.begin(), {"ProjectFile", project_});
    // The script is put into XML text, so characters such as < and & have to be escaped or the
    // project would not parse.
    const std::string inner =
        script.empty() ? "" : "<Script Event=\"OnGenerateParametersFile\">" + XmlEscape(script) + "</Script>";
    return Action("action.helpandmanual.4", properties, inner);
  }

  // Both arguments are raw XML and are inserted unescaped. The home folder supplies Options.ini
  // and the registry files, which keeps a run independent of the user's own settings.
  lwtest::LwrunResult Run(const std::string& actions, const std::string& variables = "") {
    return lwtest::RunProject(
        dir_, "<Project><Variables>" + variables + "</Variables><Actions>" + actions + "</Actions></Project>",
        dir_ / "home", {"--log-json", dir_ / "log.json"});
  }
  // Reads the file anew at each call, so the text belongs to the latest Run.
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  // Passing the tag and the text together ties them to the same log entry; two separate searches
  // could match different lines.
  size_t LogLines(const std::vector<std::string>& fragments) { return JsonLinesWith(Log(), fragments).size(); }

  // Has to stay above helpMan_: members are initialized in declaration order, and the tool's
  // folder is built from dir_.
  TempDir dir_;
  ToolStandIn helpMan_{dir_ / "HelpMan 7", "HelpMan.exe"};
  std::string project_;
};

// Covers most of the version 7 parameter lines at once. CompileWinHelp and DontClose are set but
// leave no line in the expected file, while the version 3 action does write /dontclose.
TEST_F(LwrunHelpTest, RunsTheCompilerOnTheProjectAndItsParameterFile) {
  auto r = Run(HM4({{"HMVersion", "hm7"},
                    {"CompileHTMLHelp", "True"},
                    {"HTMLHelpFile", "%Out%/Guide.chm"},
                    {"HTMLHelpOpt", "CHM,Feedback button"},
                    {"SkinFileName", "a.hmskin;%Out%/My Skin.hmskin"},
                    {"CompileMobiHelp", "True"},
                    {"CompileWinHelp", "True"},
                    {"KeepTemp", "True"},
                    {"DontClose", "True"},
                    {"VariablesFile", "%Out%/vars.txt"},
                    {"ErrorLogFile", "%Out%/error.log"}}),
               Variable("Out", "String", dir_ / "out"));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(helpMan_.Ran()) << r.out;
  // The name comes from the project: Guide.hmxz gives GuideLW.ini in the same folder.
  const std::string parameterFile = dir_ / "Help Projects/GuideLW.ini";
  auto call = helpMan_.LastCall();
  // The blank in the folder stays inside one argument each.
  EXPECT_EQ(call.args, (std::vector<std::string>{project_, parameterFile}));
  const std::string out = dir_ / "out";
  // The order is fixed by the action, not by the properties: MOBI comes before CHM although it was
  // set later. The option names turn into codes, so "CHM,Feedback button" gives I=CHM,OPT_FB. The
  // skin list is split at the semicolon into one quoted O= line each, and the variables file is
  // repeated for each output.
  EXPECT_EQ(call.FileBytes(), "MOBI\r\nI=EBOOK\r\nV=" + out + "/vars.txt\r\nCHM=" + out +
                                  "/Guide.chm\r\nI=CHM,OPT_FB\r\nV=" + out + "/vars.txt\r\nO=\"a.hmskin\"\r\nO=\"" +
                                  out + "/My Skin.hmskin\"\r\n/keeptemp\r\nL=" + out + "/error.log\r\n");
  // The parameter file stays after the run.
  EXPECT_EQ(ReadFile(parameterFile), call.FileBytes());
}

TEST_F(LwrunHelpTest, QuotesInTheProjectPathReachTheCompilerAsTheyStand) {
  // The folder name holds both blanks and double quotes, so an argument that is quoted without
  // escaping would be split or lose characters.
  const std::string project = dir_.Write("Say \"Hi\" twice/Guide.hmxz", "project");
  auto r = Run(
      Action("action.helpandmanual.4", {{"ProjectFile", project}, {"HMVersion", "hm7"}, {"CompileHTMLHelp", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(helpMan_.Ran()) << r.out;
  // The parameter file lies beside the project, so both arguments carry the quotes.
  EXPECT_EQ(helpMan_.LastCall().args, (std::vector<std::string>{project, dir_ / "Say \"Hi\" twice/GuideLW.ini"}));
}

// In this summary a count stands before its label: "1,234" precedes Topics, "5" precedes Local
// links and "2" precedes Graphics. Warnings is 2 because one warning comes on standard output and
// one on standard error.
TEST_F(LwrunHelpTest, OutputLinesAreLoggedAndTheirStatisticsSentAsMetrics) {
  helpMan_.PrintOut("[Warning] Topic Intro: dead link")
      .PrintOut(
          "Microsoft HTML Help Compiler 4.74 Compiled 1,234\tTopics 5\tLocal links 0\tInternet links "
          "2\tGraphics Created Guide.chm, 40,960 bytes")
      .PrintErr("[Warning] Image missing");
  auto r = Run(HM4({{"HMVersion", "hm7"}, {"CompileHTMLHelp", "True"}}));
  // Without FailOnWarnings, warnings leave the action successful.
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The stream decides the tag, not the text: both lines begin with [Warning], yet standard output
  // is logged as info and standard error as error.
  EXPECT_EQ(LogLines({R"("tag":"info")", "dead link"}), 1u) << Log();
  EXPECT_EQ(LogLines({R"("tag":"error")", "Image missing"}), 1u) << Log();
  // The comma after the value ends the number, so that 5 cannot match an entry holding 56.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"Topics", "1234"}, {"Local_Links", "5"}, {"Graphics", "2"}, {"File_Size", "40960"}, {"Warnings", "2"}})
    EXPECT_EQ(LogLines({R"("type":"metric")", R"("category":"Help_Compilers")", "\"name\":\"" + name + "\"",
                        "\"value\":" + value + ","}),
              1u)
        << name << Log();

  // The same output fails the action when warnings fail it.
  r = Run(HM4({{"HMVersion", "hm7"}, {"CompileHTMLHelp", "True"}, {"FailOnWarnings", "True"}}));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(LogLines({R"("tag":"error")", "Warnings found - failing"}), 1u) << Log();
}

TEST_F(LwrunHelpTest, ExitCodesBecomeMessagesAndFailTheAction) {
  struct Case {
    int code;
    const char* tag;
    const char* text;
  };
  // Code 5 has no text of its own and shows the general message, which carries the number.
  const std::vector<Case> cases = {
      {1, "error", "An error occurred, compilation could not be finished."},
      {2, "warning", "A serious warning occurred, compilation might be finished"},
      {3, "warning", "An error occurred, compilation could be completed but the resulting help file might not work"},
      {5, "error", "An unknown error occured, compiled exit code : 5"},
  };
  for (const auto& c : cases) {
    helpMan_.ExitCode(c.code);
    auto r = Run(HM4({{"HMVersion", "hm7"}, {"CompileHTMLHelp", "True"}}));
    // Codes 2 and 3 are logged as mere warnings but fail the action as well.
    EXPECT_NE(r.exitCode, 0) << c.code << r.out;
    EXPECT_EQ(LogLines({std::string("\"tag\":\"") + c.tag + "\"", c.text}), 1u) << c.code << Log();
  }
}

TEST_F(LwrunHelpTest, OlderVersionsReportTheirErrorLogAndNeverAnOldOne) {
  // Replaces the version 7 location, so the run can succeed only by looking up the version 4 one.
  SetLocation("HM4Location", helpMan_.Path());
  const std::string errorLog = dir_.Write("out/error.log", "[Warning] left by an earlier run\r\n");
  auto hm4 = [&](const std::string& failOnWarnings) {
    return HM4({{"HMVersion", "hm4"},
                {"CompileHTMLHelp", "True"},
                {"ErrorLogFile", errorLog},
                {"FailOnWarnings", failOnWarnings}});
  };
  // This run writes no log: the earlier run's log is removed, not reported.
  auto r = Run(hm4("True"));
  // FailOnWarnings is on, so counting the warning in the old log would have failed this run.
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_FALSE(lwtest::PathExists(errorLog));
  EXPECT_EQ(Log().find("left by an earlier run"), std::string::npos) << Log();
  // With no log to read, no Warnings metric is sent, not even one of 0.
  EXPECT_EQ(LogLines({R"("type":"metric")", R"("name":"Warnings")"}), 0u) << Log();

  // A log the compiler writes is read: its warnings count and fail the run,
  // and its text is logged as one error entry.
  helpMan_.CreateFile(errorLog, "Compiling Guide\r\n[Warning] Topic Intro: dead link\r\n");
  r = Run(hm4("True"));
  EXPECT_NE(r.exitCode, 0) << r.out;
  // In the raw string \n is the two characters of the JSON escape, so both lines sit in one entry.
  // The quote right after "link" shows that the final line break was dropped.
  EXPECT_EQ(LogLines({R"("tag":"error")", R"(Compiling Guide\n[Warning] Topic Intro: dead link")"}), 1u) << Log();
  EXPECT_EQ(LogLines({R"("name":"Warnings")", R"("value":1,)"}), 1u) << Log();

  // Older compilers' standard output is not read.
  helpMan_.ResetPlan().PrintOut("[Warning] on standard output");
  r = Run(hm4("True"));
  // The plan was reset, so no error log is written this time, and a warning taken from standard
  // output would have failed the run.
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Log().find("on standard output"), std::string::npos) << Log();
}

TEST_F(LwrunHelpTest, AnEmptyLocationIsTakenFromTheRegistry) {
  // The entry exists but is blank, which counts as not set and leads to the registry.
  SetLocation("HM8Location", "");
  // For version 8 the path is read from the value APP of this key.
  dir_.Write("home/registry/HKEY_CURRENT_USER.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\ECSOFTWARE\\Help+Manual 8]\r\n"
             "\"APP\"=\"" +
                 helpMan_.Path() + "\"\r\n");
  auto r = Run(HM4({{"HMVersion", "hm8"}, {"CompileEPub", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(helpMan_.Ran());
  // No output file and no options were given, so the format stands alone and the option line falls
  // back to EPUB.
  EXPECT_EQ(helpMan_.LastCall().FileBytes(), "EPUB\r\nI=EPUB\r\n");
  // A version-8 location found there is not saved into the options.
  EXPECT_EQ(ReadFile(dir_ / "home/Options.ini").find(helpMan_.Path()), std::string::npos);
}

TEST_F(LwrunHelpTest, TheVersion3ActionWritesItsMasks) {
  SetLocation("HM3Location", helpMan_.Path());
  const std::string project = dir_.Write("Manual.hm3", "project");
  auto r = Run(Action("action.helpandmanual.3", {{"ProjectFile", project},
                                                 {"CompileWinHelp", "True"},
                                                 {"WinHelpFile", dir_ / "m.hlp"},
                                                 {"CompilePDF", "True"},
                                                 {"PDFTemplateFile", dir_ / "t.mnl"},
                                                 {"PDFOpt", "0"},
                                                 {"DontClose", "True"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(helpMan_.Ran());
  EXPECT_EQ(helpMan_.LastCall().args, (std::vector<std::string>{project, dir_ / "ManualLW.ini"}));
  // WinHelpOpt is not set, and its default gives I=8; PDFOpt is 0, and a zero mask writes no I=
  // line. The PDF has no file name, so its line is the bare word pdf.
  EXPECT_EQ(helpMan_.LastCall().FileBytes(),
            "hlp=" + dir_ / "m.hlp" + "\r\nI=8\r\npdf\r\nTemplate=" + dir_ / "t.mnl" + "\r\n/dontclose\r\n");
}

TEST_F(LwrunHelpTest, TheScriptEventChangesTheParameterLines) {
  auto r = Run(HM4({{"HMVersion", "hm7"}, {"CompileEPub", "True"}},
                   "Settings.push('EPUB=' + Action.ProjectFile + '.epub'); Settings.splice(0, 1);"));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(helpMan_.Ran()) << r.out;
  // The script starts with the lines EPUB and I=EPUB. The push makes three of them and splice(0,
  // 1) removes the first, which leaves I=EPUB followed by the pushed line.
  EXPECT_EQ(helpMan_.LastCall().FileBytes(), "I=EPUB\r\nEPUB=" + project_ + ".epub\r\n");
}

// Each case must stop with one error entry and no compiler call. In the first, the XML reference
// &#10; becomes a line feed, so %Out% would expand to two lines and add /keeptemp as a setting of
// its own. The last one asks for version 9 while SetUp stored a location for version 7 only.
TEST_F(LwrunHelpTest, SettingsThatCannotGoIntoTheParameterFileFailBeforeTheCompilerRuns) {
  struct Case {
    const char* what;
    std::string action;
    std::string variables;
    std::string message;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a value holding a line break",
       HM4({{"HMVersion", "hm7"}, {"CompileHTMLHelp", "True"}, {"HTMLHelpFile", "%Out%"}}),
       lwtest::Var("Out", "String", "a.chm&#10;/keeptemp"), "holds a line break"},
      {"a script line holding a line break",
       HM4({{"HMVersion", "hm7"}, {"CompileEPub", "True"}}, "Settings.push('X=1\\r\\nY=2');"), "",
       "holds a line break"},
      {"an output file that does not expand", HM4({{"HMVersion", "hm7"}, {"CompilePDF", "True"}, {"PDFFile", "%Nope%"}}),
       "", "The parameter file cannot be written"},
      {"a project that does not expand", Action("action.helpandmanual.4", {{"HMVersion", "hm7"}, {"ProjectFile", "%Nope%"}}),
       "", "Error expanding ProjectFile"},
      {"a project that does not exist",
       Action("action.helpandmanual.4", {{"HMVersion", "hm7"}, {"ProjectFile", dir_ / "gone.hmxz"}}), "",
       "Project File : " + dir_ / "gone.hmxz" + " - does not exist!"},
      {"a version without a location", HM4({{"HMVersion", "hm9"}, {"CompileEPub", "True"}}), "",
       "HM location not set, please check options."},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Forgets the calls of earlier passes, so Ran() speaks for this case alone.
    helpMan_.ClearCalls();
    auto r = Run(c.action, c.variables);
    EXPECT_NE(r.exitCode, 0) << c.what << r.out;
    EXPECT_FALSE(helpMan_.Ran()) << c.what;
    EXPECT_EQ(LogLines({R"("tag":"error")", c.message}), 1u) << c.what << Log();
  }
}

}  // namespace
