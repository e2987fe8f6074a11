// The static analyser's action end to end: lwrun runs the recording tool
// stand-in as palcmd.exe in the folder the options name.

#include "PlugIns/DelphiPackage/LWPALConst.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::JsonLinesWith;
using lwtest::Properties;
using lwtest::TempDir;
using lwtest::ToolStandIn;

// Runs lwrun on a project with a single analyser action and looks at what a recording tool named
// palcmd.exe was given. The fixture writes Options.ini and points it at the tool's folder; Run
// builds the project from a property list and sends the log to a JSON file. Tests then compare
// three things: lwrun's exit code, the arguments the tool recorded, and the number of matching log
// lines. Options must be written before Run, since they supply the tool's location and the
// defaults of a new action.
class PascalAnalyzerLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override { SetOptions(""); }
  // Replaces the whole file, so options from an earlier call do not linger. Extra lines go under
  // [PAL] and bring their own line ends. The slash binds tighter than the plus, so the folder is
  // joined to the path before the text is put together.
  void SetOptions(const std::string& extra) {
    dir_.Write("home/Options.ini", "[PAL]\r\nPALPath=" + dir_ / "PAL" + "\r\n" + extra);
  }
  // The log switch comes first and is present in each run; further arguments such as --validate
  // follow it.
  lwtest::LwrunResult Run(const Properties& properties, const std::vector<std::string>& args = {}) {
    std::vector<std::string> all = {"--log-json", dir_ / "log.json"};
    all.insert(all.end(), args.begin(), args.end());
    return lwtest::RunProject(
        dir_,
        "<Project><Actions>" + lwtest::Action("action.pascal.analyzer.execute", properties) + "</Actions></Project>",
        dir_ / "home", all);
  }
  size_t LogLines(const std::vector<std::string>& fragments) {
    return JsonLinesWith(lwtest::ReadFile(dir_ / "log.json"), fragments).size();
  }

  // Declared ahead of the tool and the project path because both are initialised from it, and
  // members are constructed in declaration order.
  TempDir dir_;
  ToolStandIn pal_{dir_ / "PAL", "palcmd.exe"};
  // The space in the folder name makes quoting matter: the path must arrive as one argument.
  std::string project_ = dir_ / "My Src/App.pap";
};

TEST_F(PascalAnalyzerLwrunTest, ANewActionRunsTheProjectWithTheDefaultSwitchesInTheToolsFolder) {
  auto r = Run({{"ProjectFile", project_}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const auto call = pal_.LastCall();
  EXPECT_EQ(call.args, (std::vector<std::string>{project_, "/A-", "/FA", "/CD11W32"}));
  EXPECT_EQ(call.startDir, dir_ / "PAL");
  // The recorded arguments carry no quotes, but the logged command line does, and in the JSON file
  // each of those quotes is preceded by a backslash.
  EXPECT_EQ(LogLines({"Pascal Analyzer Command = " + pal_.Path() + " \\\"" + project_ + "\\\" /A- /FA /CD11W32"}), 1u)
      << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"success\"", "Pascal Analyzer successful"}), 1u) << r.out;
}

TEST_F(PascalAnalyzerLwrunTest, SettingsBecomeSwitchesQuotedByTheBuildersRules) {
  // Nearly every setting is given, so the test also fixes the order of the switches: parsing,
  // quiet and compiler come before the report, limits and exclude switches. Here poUsed becomes
  // /FR and XML becomes /F=X, two different switches that both begin with /F.
  auto r = Run({{"ProjectFile", project_},
                {"Compiler", "CXDXE3OSX"},
                {"IncludeFormFiles", "True"},
                {"ParseFiles", "poUsed"},
                {"Quiet", "True"},
                {"ReportFormat", "XML"},
                {"ReportRoot", dir_ / "Report s\\"},
                {"LimitsFile", dir_ / "lim\"its.txt"},
                {"ExcludeFolders", dir_ / "a;" + dir_ / "b c"},
                {"Conditionals", "DEBUG"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // A trailing backslash and an inner quote reach the tool as written; the
  // empty search folders add nothing, and conditionals pass nothing.
  EXPECT_EQ(pal_.LastCall().args,
            (std::vector<std::string>{project_, "/A+", "/FR", "/Q", "/CXDXE3OSX", "/R=" + dir_ / "Report s\\", "/F=X",
                                      "/L=" + dir_ / "lim\"its.txt", "/X=" + dir_ / "a;" + dir_ / "b c"}));
}

TEST_F(PascalAnalyzerLwrunTest, TheOlderGenerationGetsItsParseSwitches) {
  SetOptions("PALVersion=2\r\nPALDebugLogging=False\r\nQuiet=True\r\nDefaultCompiler=8\r\n");
  auto r = Run({{"ProjectFile", project_}, {"ParseFiles", "poUsed"}, {"SearchFolders", dir_ / "src"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // A new action takes Quiet and the compiler from the options; Delphi 8 passes /CD7.
  EXPECT_EQ(pal_.LastCall().args,
            (std::vector<std::string>{project_, "/A-", "/F+", "/Q", "/CD7", "/S=" + dir_ / "src"}));
  // PALDebugLogging=False suppresses the command line that the default run logs once.
  EXPECT_EQ(LogLines({"Pascal Analyzer Command = "}), 0u) << r.out;

  // Values set on the action win over the options: Quiet=False removes /Q although the file says
  // True, and the named compiler replaces number 8. In this generation poMain becomes /F-.
  r = Run({{"ProjectFile", project_}, {"ParseFiles", "poMain"}, {"Quiet", "False"}, {"Compiler", "CD11W32"}});
  EXPECT_EQ(pal_.LastCall().args, (std::vector<std::string>{project_, "/A-", "/F-", "/CD11W32"}));
}

TEST_F(PascalAnalyzerLwrunTest, OnlyExitCode99Fails) {
  // An exit code of 1 is accepted just like 0; a nonzero code is not a failure in itself.
  for (int code : {0, 1}) {
    pal_.ExitCode(code);
    auto r = Run({{"ProjectFile", project_}});
    EXPECT_EQ(r.exitCode, 0) << code << r.out;
  }
  pal_.ExitCode(99);
  auto r = Run({{"ProjectFile", project_}});
  // The tool's 99 is not passed on: lwrun itself ends with 1, and the original code appears in the
  // error text, with the parameters logged as well.
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Pascal Analyzer Error: 99"}), 1u) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Parms: \\\"" + project_ + "\\\" /A- /FA /CD11W32"}), 1u) << r.out;
}

TEST_F(PascalAnalyzerLwrunTest, AMissingProgramAndUnsetSettingsAreReported) {
  SetOptions("");
  // Points the options at a folder without the program, so the error has to name the full path
  // that was tried.
  dir_.Write("home/Options.ini", "[PAL]\r\nPALPath=" + dir_ / "Elsewhere" + "\r\n");
  auto r = Run({{"ProjectFile", project_}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(
      LogLines({"\"tag\":\"error\"", "Error executing " + dir_ / "Elsewhere/palcmd.exe" + " - file does not exist!"}),
      1u)
      << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Please make sure you have Peganze Pascal Analyzer installed"}), 1u)
      << r.out;

  // Validation still uses the options with the wrong folder, and the action has no properties, so
  // both complaints must appear in one run.
  r = Run({}, {"--validate"});
  const std::string all = r.out + r.err;
  EXPECT_NE(all.find("PAL binary file not found at path specified in options"), std::string::npos) << all;
  EXPECT_NE(all.find("Project File has not been set"), std::string::npos) << all;

  // With no path at all the message differs: a location that was never set is told apart from one
  // where the file is not found.
  dir_.Write("home/Options.ini", "[PAL]\r\n");
  r = Run({}, {"--validate"});
  EXPECT_NE((r.out + r.err).find("PAL binary file location has not been set"), std::string::npos) << r.out << r.err;
}

TEST(PALCompilers, DisplayNamesAndSwitchCodes) {
  const auto& names = lw::PALCompilerDisplayNames();
  // Asserted, not just expected, because the lines below index up to 106, the last of 107 names.
  ASSERT_EQ(names.size(), 107u);
  EXPECT_EQ(names[12], "Delphi 2006 for .NET   (also Turbo Delphi for .NET)");
  EXPECT_EQ(names[17], "Delphi XE for Win32");
  EXPECT_EQ(names[20], "Delphi XE2 for OSX");
  EXPECT_EQ(names[23], "Delphi XE3 for OSX");
  EXPECT_EQ(names[27], "Delphi XE4 for iOS Device");
  EXPECT_EQ(names[50], "Delphi XE8 for iOS Device 32-bits");
  EXPECT_EQ(names[64], "Delphi 10.1 for iOS Device 32-bits");
  EXPECT_EQ(names[78], "Delphi 10.3 for OSX 32-bits");
  EXPECT_EQ(names[83], "Delphi 10.3 for Android 32-bits");
  EXPECT_EQ(names[96], "Delphi 11 for Win32");
  EXPECT_EQ(names[106], "Delphi 11 for OSX ARM 64-bits");
  // Switch codes do not follow the list index: Delphi 8 passes CD7, and index 13, Delphi 2007 for
  // Win32, passes CD11W.
  EXPECT_EQ(lw::PALCompilerSwitch(lw::cvD8), "CD7");
  EXPECT_EQ(lw::PALCompilerSwitch(static_cast<lw::TPALCompilerVersion>(13)), "CD11W");
}

}  // namespace
