// The FxCop action: its exit-code bits and message count, and end to end
// through lwrun against the recording stand-in as FxCopCmd.exe: the
// parameters, the start folder, the output and the metric.

#include "PlugIns/DotNetFrameWork/LWFxCopAction.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using lwtest::Action;
using lwtest::TempDir;
using lwtest::ToolStandIn;

// The code is a set of bits, and each known bit adds one text: 0x5 is 0x1 + 0x4 and gives two,
// 0x1000280 is 0x1000000 + 0x200 + 0x80 and gives three. A bit without a text, such as 0x400, adds
// nothing, so a non-zero code can yield an empty list.
TEST(FxCopExitCodeTest, EachListedBitGivesItsText) {
  struct Case {
    uint32_t code;
    std::vector<std::string> texts;
  } cases[] = {
      {0x0, {}},
      {0x5, {"No analysis performed", "Could not load the project file"}},
      {0x400, {}},
      {0x1000000, {"Unknown error"}},
      {0x1000280, {"Invalid command-line", "Assembly reference error", "Unknown error"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TLWFxCopAction::ExitCodeErrors(c.code), c.texts) << std::hex << c.code;
}

// The line must begin exactly with "Messages", two blanks and a colon; one blank fewer or a
// leading blank means no count. After the blank that follows the colon, the number runs to the
// next blank. A second blank there makes the number empty, so "Messages  :  7 " counts as 0, as
// does the word many.
TEST(FxCopExitCodeTest, MessageCountIsReadUpToABlankOrTheEndOfTheLine) {
  struct Case {
    const char* line;
    bool counted;
    int64_t count;
  } cases[] = {
      {"Messages  : 42 total", true, 42}, {"Messages  : 42", true, 42}, {"Messages  :  7 ", true, 0},
      {"Messages  : many", true, 0},      {"Messages : 42", false, 0},  {"  Messages  : 42", false, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 tells a count that was really set to 0 from one left untouched. For lines
    // that are not counted the value is not checked.
    int64_t count = -1;
    EXPECT_EQ(TLWFxCopAction::ReadMessageCount(c.line, count), c.counted) << c.line;
    if (c.counted) {
      EXPECT_EQ(count, c.count) << c.line;
    }
  }
}

// The program's location comes from Options.ini in a home folder made for each test, and the tool
// placed there records its arguments and start folder.
class FxCopLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLocation(fxcop_.Path()); }
  void SetLocation(const std::string& path) { dir_.Write("home/Options.ini", "[FxCop]\r\nFxCopExe=" + path + "\r\n"); }
  // Exit code and console output come back in the result; the JSON log goes to a file in the same
  // temporary folder.
  lwtest::LwrunResult Run(const lwtest::Properties& properties) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + Action("action.fxcop", properties) + "</Actions></Project>",
                              dir_ / "home", {"--log-json", dir_ / "log.json"});
  }

  // fxcop_ takes its path from dir_, so dir_ has to be declared first.
  TempDir dir_;
  ToolStandIn fxcop_{dir_ / "FxCop", "FxCopCmd.exe"};
};

TEST_F(FxCopLwrunTest, ParametersAsFxCopReceivesThem) {
  const std::string project = dir_.Write("analysis/Lib.FxCop", "<FxCopProject/>");
  // Lists become repeated switches: two quoted targets give two /f: arguments, and two rule ids
  // give two /rid:- arguments. $(FxCopDir) already ends in a separator, hence the doubled one in
  // FxCop/\Rules. The property name ExludeRules is spelled as the action expects it.
  auto r = Run({{"ProjectFile", project},
                {"Targets", "\"" + dir_ / "bin one/a.dll" + "\",\"" + dir_ / "bin two/b.dll" + "\""},
                {"Rules", "$(FxCopDir)\\Rules"},
                {"Directories", dir_ / "lib"},
                {"ExludeRules", "CA1000,CA2000"},
                {"OutputFilename", dir_ / "out/report.xml"},
                {"AnalyzeTypes", "Ns.*"},
                {"SummaryReport", "True"},
                {"SearchGac", "True"},
                {"Culture", "en"},
                {"IgnoreGenerated", "True"},
                {"AdditionalCommandLineArgs", "/forceoutput"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(fxcop_.Ran()) << r.out;
  // The order of the switches is part of the check, with the additional arguments last. /c appears
  // although CaptureOutput was not set, so capturing is on by default.
  EXPECT_EQ(fxcop_.LastCall().args,
            (std::vector<std::string>{"/p:" + project, "/f:" + dir_ / "bin one/a.dll", "/f:" + dir_ / "bin two/b.dll",
                                      "/r:" + dir_ / "FxCop/\\Rules", "/directory:" + dir_ / "lib", "/rid:-CA1000",
                                      "/rid:-CA2000", "/o:" + dir_ / "out/report.xml", "/t:Ns.*", "/c", "/s",
                                      "/searchgac", "/culture:en", "/igc", "/forceoutput"}));
  // FxCop starts in the project file's folder.
  EXPECT_EQ(fxcop_.LastCall().startDir, dir_ / "analysis");
  // The logged line keeps the quotes after /p: and /f:, which are gone from the arguments the tool
  // received.
  EXPECT_NE(r.out.find("[info] Calling FxCop with command line: /p:\"" + project + "\" /f:\""), std::string::npos)
      << r.out;
}

TEST_F(FxCopLwrunTest, OutputIsLoggedWhenCapturedAndTheMessageCountSent) {
  // The second line has the exact form the message count is read from, so the same output serves
  // both the log and the metric.
  fxcop_.PrintOut("Loaded a.dll...").PrintOut("Messages  : 42");
  auto r = Run({{"Targets", "a.dll"}, {"Rules", "r.dll"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[info] Loaded a.dll...\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[metric] Static_Analysis.Messages = 42\n"), std::string::npos) << r.out;

  // Without capture a successful run keeps its output to itself.
  r = Run({{"Targets", "a.dll"}, {"Rules", "r.dll"}, {"CaptureOutput", "False"}, {"OutputFilename", "o.xml"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Loaded a.dll"), std::string::npos) << r.out;
  EXPECT_EQ(fxcop_.LastCall().args, (std::vector<std::string>{"/f:a.dll", "/r:r.dll", "/o:o.xml"}));
}

TEST_F(FxCopLwrunTest, AFailingExitCodeLogsItsBitsThenTheOutput) {
  // Exit code 5 sets the bits 0x1 and 0x4, which gives the two error texts expected below.
  fxcop_.PrintOut("Could not find project").ExitCode(5);
  // Capture is off, yet the tool's output must still reach the log, because a failing run shows it
  // regardless.
  auto r = Run({{"Targets", "a.dll"}, {"Rules", "r.dll"}, {"CaptureOutput", "False"}, {"OutputFilename", "o.xml"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // The positions of the four lines prove their order. A missing line gives npos, the largest
  // value, so a lost first or second text breaks the next comparison. Only the last one could be
  // missing unnoticed, which is why output is compared with npos separately.
  const size_t errors = r.out.find("[error] FXCOP ERROR(S):\n");
  const size_t first = r.out.find("[error] No analysis performed\n");
  const size_t second = r.out.find("[error] Could not load the project file\n");
  const size_t output = r.out.find("[info] Could not find project\n");
  ASSERT_NE(errors, std::string::npos) << r.out;
  EXPECT_LT(errors, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, output) << r.out;
  EXPECT_NE(output, std::string::npos) << r.out;
}

TEST_F(FxCopLwrunTest, AFailedExpansionFailsTheRunBeforeFxCopStarts) {
  // The message names both the setting that failed and the undefined variable, so a user can tell
  // which of several expanded settings to correct.
  auto r = Run({{"Targets", "a.dll"}, {"Rules", "r.dll"}, {"AdditionalCommandLineArgs", "/x:%NOPE%"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Error expanding Additional Command Line Arguments : Variable NOPE is not defined"),
            std::string::npos)
      << r.out;
  r = Run({{"Targets", "%NOPE%"}, {"Rules", "r.dll"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Error expanding Target Assemblies"), std::string::npos) << r.out;
  // The record covers both runs: neither failure let the tool start.
  EXPECT_FALSE(fxcop_.Ran());
}

TEST_F(FxCopLwrunTest, WithoutALocationNothingRuns) {
  // No registry file is seeded either, so the search for an empty location finds nothing and the
  // run ends with the message about the options.
  SetLocation("");
  auto r = Run({{"Targets", "a.dll"}, {"Rules", "r.dll"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] The path to the FxCop executable has not been set under Tools->Options->.NET Tools"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(fxcop_.Ran());
}

TEST_F(FxCopLwrunTest, AnEmptyLocationIsFoundThroughFxCopsInstallRoot) {
  SetLocation("");
  // InstallRoot names the folder only; the program's file name is added to it.
  dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\FxCop]\r\n"
             "\"InstallRoot\"=\"" +
                 dir_ / "FxCop" + "\"\r\n");
  // The install root was seeded without a trailing separator, but $(FxCopDir) supplies one.
  // $(FxCopDir)Rules therefore becomes FxCop/Rules rather than FxCopRules.
  auto r = Run({{"Targets", "a.dll"}, {"Rules", "$(FxCopDir)Rules"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(fxcop_.Ran()) << r.out;
  EXPECT_EQ(fxcop_.LastCall().args, (std::vector<std::string>{"/f:a.dll", "/r:" + dir_ / "FxCop/Rules", "/c"}));
}

TEST_F(FxCopLwrunTest, ValidationNamesWhatIsMissing) {
  SetLocation("");
  // Each rule is broken on purpose: capture is off with no output file, and Targets is given
  // without Rules or a project file. All the problems must be reported in one validation, not just
  // the first.
  auto r = lwtest::RunProject(dir_,
                              "<Project><Actions>" +
                                  Action("action.fxcop", {{"CaptureOutput", "False"}, {"Targets", "a.dll"}}) +
                                  "</Actions></Project>",
                              dir_ / "home", {"--validate"});
  EXPECT_EQ(r.exitCode, 2);
  const std::string all = r.out + r.err;
  EXPECT_NE(all.find("FxCop Options: The path to FxCopCmd.exe has not been set in the options"), std::string::npos)
      << all;
  EXPECT_NE(all.find("OutputFilename: Either OutputFilename or CaptureOutput must be set"), std::string::npos) << all;
  EXPECT_NE(all.find("ProjectFile: Either ProjectFile or both Targets and Rules must be specified"), std::string::npos)
      << all;
}

}  // namespace
