// The Dotfuscator action end to end through lwrun, with the recording
// stand-in as Dotfuscator.exe: the command line per verbosity, the
// properties text, the result lines, the configuration-file check and the
// discovery of the program from a seeded registry.

#include "PlugIns/DotNetFrameWork/LWDotfuscatorAction.h"
#include "PlugIns/DotNetFrameWork/LWDotfuscatorPages.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::Action;
using lwtest::Prop;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

// Each test gets its own home folder with Options.ini and, where needed, registry files. lwrun is
// pointed at that home, so the options and look-ups come from what the test wrote.
class DotfuscatorLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLocation(tool_.Path());
    config_ = dir_.Write("obf/Dotfuscator Config.xml", "<dotfuscator/>");
  }
  // Rewrites the whole options file. An empty path leaves the entry present but blank, which is
  // the state that starts the registry search.
  void SetLocation(const std::string& path) {
    dir_.Write("home/Options.ini", "[Dotfuscator]\r\nDotfuscatorExe=" + path + "\r\n");
  }
  // Puts the current config_ in front of the given properties, so a test changes the configuration
  // file by assigning config_ before the call. Each property line becomes one escaped Item;
  // without lines the Properties element is left out altogether.
  lwtest::LwrunResult Run(const lwtest::Properties& properties, const std::vector<std::string>& propertyLines = {}) {
    lwtest::Properties all = {{"ConfigurationFile", config_}};
    all.insert(all.end(), properties.begin(), properties.end());
    std::string items;
    for (const auto& line : propertyLines) items += "<Item>" + XmlEscape(line) + "</Item>";
    const std::string action =
        Action("action.dotfuscator.execute", all, items.empty() ? "" : Prop("Properties", items));
    return lwtest::RunProject(dir_, "<Project><Actions>" + action + "</Actions></Project>", dir_ / "home");
  }

  // dir_ must stay declared before tool_, whose initialiser builds a path from it. Members are
  // also destroyed in reverse order, so the folder outlasts the tool placed in it.
  TempDir dir_;
  ToolStandIn tool_{dir_ / "Dotfuscator", "Dotfuscator.exe"};
  std::string config_;
};

TEST_F(DotfuscatorLwrunTest, VerboseRunPassesPropertiesAsOneArgumentAndLogsTheCommandLine) {
  // Of the three lines, "a=" is dropped and the other two are joined with a comma:
  // first=one,second=two words.
  auto r = Run({{"Verbosity", "dvVerbose"}, {"InvestigateOnly", "True"}}, {"a=", "first=one", "second=two words"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(tool_.Ran()) << r.out;
  // The line "a=" is too short to count; the quoted values reach the tool
  // inside the one /p= argument.
  EXPECT_EQ(tool_.LastCall().args, (std::vector<std::string>{"/v", "/i", "/p=first=one,second=two words", config_}));
  // The tool starts in the folder of the configuration file, not in that of the project or the
  // program.
  EXPECT_EQ(tool_.LastCall().startDir, dir_ / "obf");
  // The log shows the command line before it is split into arguments, so the quotes round each
  // value and round the configuration path are still visible here.
  EXPECT_NE(r.out.find("[info] Using commandline: /v /i /p=first=\"one\",second=\"two words\" \"" + config_ + "\"\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[success] Return value is: $00000000\n"), std::string::npos) << r.out;
}

TEST_F(DotfuscatorLwrunTest, QuietRunLogsDoneAndNoCommandLine) {
  auto r = Run({{"Verbosity", "dvQuiet"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(tool_.LastCall().args, (std::vector<std::string>{"/q", config_}));
  // Success in quiet mode is reported as Done, in place of the hexadecimal return value that the
  // verbose run logs.
  EXPECT_NE(r.out.find("[success] Done\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Using commandline"), std::string::npos) << r.out;
}

TEST_F(DotfuscatorLwrunTest, NonZeroExitCodeFailsWithItsHexadecimalCodeWhateverTheVerbosity) {
  // Quiet mode shortens only the success line: a failure shows its code, padded to eight
  // hexadecimal digits, in both modes.
  for (const char* verbosity : {"dvQuiet", "dvNormal"}) {
    tool_.ExitCode(1);
    auto r = Run({{"Verbosity", verbosity}});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("[error] Return value is: $00000001\n"), std::string::npos) << verbosity << r.out;
  }
}

TEST_F(DotfuscatorLwrunTest, MissingConfigurationFileOrFailedPropertyStopsBeforeTheRun) {
  // No file was written under this name, so the existence check fails before the tool is started.
  config_ = dir_ / "obf/none.xml";
  auto r = Run({});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Error: Configuration file does not exists or not specified\n"), std::string::npos)
      << r.out;
  // The file from SetUp is valid again, which leaves the undefined variable in the property line
  // as the only cause of the second failure.
  config_ = dir_ / "obf/Dotfuscator Config.xml";
  r = Run({}, {"name=%UNDEFINED%"});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("UNDEFINED"), std::string::npos) << r.out;
  // Checked once for both runs, since the tool keeps its record of calls across them.
  EXPECT_FALSE(tool_.Ran());
}

TEST_F(DotfuscatorLwrunTest, EmptyLocationIsFoundInTheRegistryAtEveryLoadAndNotSaved) {
  SetLocation("");
  // The program is discovered through a ToolCmd value among Visual Studio's external tools, whose
  // data is the full path of the executable.
  dir_.Write("home/registry/HKEY_CURRENT_USER.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Microsoft\\VisualStudio\\7.1\\External Tools]\r\n"
             "\"ToolCmd2\"=\"" +
                 tool_.Path() + "\"\r\n");
  // Two runs show that the search is repeated: had the first run stored its find, the second would
  // have succeeded without searching, and Options.ini would hold the path checked below.
  for (int run = 0; run < 2; ++run) {
    auto r = Run({});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  EXPECT_EQ(tool_.Calls().size(), 2u);
  EXPECT_EQ(lwtest::ReadFile(dir_ / "home/Options.ini").find(tool_.Path()), std::string::npos);
}

TEST_F(DotfuscatorLwrunTest, StoredLocationIsUsedEvenWhenItsFileIsGone) {
  // The registry offers a working program, but a stored path that is not empty takes precedence,
  // and a missing file does not start a search. The run therefore fails instead of using another
  // copy.
  SetLocation(dir_ / "gone/Dotfuscator.exe");
  dir_.Write("home/registry/HKEY_CURRENT_USER.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Microsoft\\VisualStudio\\7.1\\External Tools]\r\n"
             "\"ToolCmd2\"=\"" +
                 tool_.Path() + "\"\r\n");
  auto r = Run({});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_FALSE(tool_.Ran());
}

TEST_F(DotfuscatorLwrunTest, ValidationNamesTheMissingProgramAndConfiguration) {
  SetLocation("");
  // Run is bypassed because it would add a configuration file. Validation problems end with exit
  // code 2, whereas a failed run gives 1.
  auto r =
      lwtest::RunProject(dir_, "<Project><Actions>" + Action("action.dotfuscator.execute", {}) + "</Actions></Project>",
                         dir_ / "home", {"--validate"});
  EXPECT_EQ(r.exitCode, 2);
  // Both streams are joined, so the check does not depend on which one carries the messages.
  const std::string all = r.out + r.err;
  EXPECT_NE(all.find("Dotfuscation Option: Dotfuscator Executable path not set"), std::string::npos) << all;
  EXPECT_NE(all.find("Configuration File: Configuration file is not set"), std::string::npos) << all;
}

TEST(DotfuscatorFrameTest, PageReadsAndWritesEverySetting) {
  lw::TLWDotfuscatorAction action;
  action.ConfigurationFile = "c.xml";
  action.Verbosity = lw::dvVerbose;
  action.Properties = {"a=1", "b=2"};
  action.InvestigateOnly = true;
  lw::TDotfuscatorFrame page;
  // Copies the action into the controls: two property lines become two rows, and dvVerbose is
  // shown as the text Verbose.
  page.ReadActionData(&action);
  EXPECT_EQ(page.cbVerbosity->Text(), "Verbose");
  EXPECT_EQ(page.vleProperties->RowCount(), 2);
  // Index 0 of the list stands for dvQuiet, so the order of the list entries matters to what is
  // written back.
  page.cbVerbosity->SetItemIndex(0);
  page.chkShowWindow->SetChecked(true);
  page.edConfigFile->SetText("d.xml");
  // Writing into a fresh action shows that values come from the controls. The properties and
  // InvestigateOnly were not touched on the page and must still arrive unchanged.
  lw::TLWDotfuscatorAction written;
  page.WriteActionData(&written);
  EXPECT_EQ(written.ConfigurationFile, "d.xml");
  EXPECT_EQ(written.Verbosity, lw::dvQuiet);
  EXPECT_EQ(written.Properties, (lw::TStringVector{"a=1", "b=2"}));
  EXPECT_TRUE(written.InvestigateOnly);
  EXPECT_TRUE(written.ShowDotfuscatorWindow);
}

}  // namespace
