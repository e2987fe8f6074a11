// The resource compiler action end to end: lwrun runs the recording tool
// stand-in as the resource compilers of IDE folders that a seeded registry
// names.

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lw::TCompilerVersion;
using lwtest::JsonLinesWith;
using lwtest::Properties;
using lwtest::TempDir;
using lwtest::ToolStandIn;

class ResourceCompilerLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reg = "Windows Registry Editor Version 5.00\r\n\r\n";
    // Only these two releases get a RootDir, so to lwrun any other release is not installed. In
    // the concatenation "/" binds tighter than "+", so dir_ / folder is a finished path before it
    // is put between the quotes.
    for (const auto& [version, folder] :
         {std::pair{TCompilerVersion::Delphi2009, "D2009"}, std::pair{TCompilerVersion::Delphi10_3, "Rio"}})
      reg += "[HKEY_LOCAL_MACHINE\\" + lw::CompilerVersionRegistryKey(version) + "]\r\n\"RootDir\"=\"" + dir_ / folder +
             "\"\r\n\r\n";
    dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg", reg);
    // The blank in "My Res" is deliberate: it shows whether the path stays one argument and
    // whether the log quotes it.
    script_ = dir_.Write("My Res/App.rc", "1 ICON \"App.ico\"\r\n");
  }
  // The home folder passed here is the one SetUp wrote the registry file into, so the seeded
  // releases and the run belong together. The log goes to a fixed name that LogLines reads
  // afterwards.
  lwtest::LwrunResult Run(const Properties& properties) {
    return lwtest::RunProject(
        dir_, "<Project><Actions>" + lwtest::Action("action.brcc32.execute", properties) + "</Actions></Project>",
        dir_ / "home", {"--log-json", dir_ / "log.json"});
  }
  // Callers compare the count with 1, so a message logged twice fails a test just as a lost one
  // does.
  size_t LogLines(const std::vector<std::string>& fragments) {
    return JsonLinesWith(lwtest::ReadFile(dir_ / "log.json"), fragments).size();
  }

  TempDir dir_;
  std::string script_;
  ToolStandIn rioRc_{dir_ / "Rio/bin", "rc.exe"};
  ToolStandIn rioCgrc_{dir_ / "Rio/bin", "cgrc.exe"};
  ToolStandIn rioBrcc_{dir_ / "Rio/bin", "brcc32.exe"};
  ToolStandIn d2009Brcc_{dir_ / "D2009/bin", "brcc32.exe"};
};

TEST_F(ResourceCompilerLwrunTest, TheCompilerOfTheReleaseRunsInTheScriptsFolder) {
  struct Case {
    Properties properties;
    ToolStandIn* compiler;
  };
  const Case cases[] = {
      // Delphi 10.3 by default, and rc.exe beside the variable's cgrc.exe.
      {{}, &rioRc_},
      {{{"ResCompiler", "cgrc"}}, &rioCgrc_},
      {{{"ResCompiler", "brcc32"}}, &rioBrcc_},
      // Before Delphi 2010 the variable's own file, whatever ResCompiler says.
      {{{"CompilerVersion", "13"}, {"ResCompiler", "cgrc"}}, &d2009Brcc_},
  };
  for (const Case& c : cases) {
    for (ToolStandIn* tool : {&rioRc_, &rioCgrc_, &rioBrcc_, &d2009Brcc_}) tool->ClearCalls();
    Properties properties = c.properties;
    properties.insert(properties.begin(), {"ScriptFile", script_});
    auto r = Run(properties);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // An ASSERT, because the lines below read the last call, and there is none when the wrong
    // compiler was started.
    ASSERT_TRUE(c.compiler->Ran()) << c.compiler->Path() << r.out;
    const auto call = c.compiler->LastCall();
    // The script path holds a blank and reaches the compiler as one argument.
    EXPECT_EQ(call.args, (std::vector<std::string>{script_}));
    // The start folder is the script's own, the place where a relative name such as App.ico in the
    // script is looked up.
    EXPECT_EQ(call.startDir, dir_ / "My Res");
    EXPECT_EQ(LogLines({"Running Resource compiler : " + c.compiler->Path()}), 1u) << r.out;
  }
}

TEST_F(ResourceCompilerLwrunTest, OptionsBecomeSwitchesWithMultiByteSupportFirst) {
  // The values are chosen to be awkward: the output name has blanks around it that must be gone
  // from the -fo switch, the include path ends in a backslash, and ExtraParams must arrive as two
  // arguments. EnableMBCS is listed after other settings, yet its -m has to come first.
  auto r = Run({{"ScriptFile", script_},
                {"OutputFileName", " " + (dir_ / "out dir/App.res") + " "},
                {"VerboseOutput", "True"},
                {"IncludePath", dir_ / "inc\\"},
                {"EnableMBCS", "True"},
                {"ExtraParams", "-dDEBUG -c1252"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // A trailing backslash of a quoted value does not swallow its quote.
  EXPECT_EQ(rioRc_.LastCall().args, (std::vector<std::string>{"-m", "-fo" + dir_ / "out dir/App.res", "-v",
                                                              "-i" + dir_ / "inc\\", "-dDEBUG", "-c1252", script_}));
  // The log shows the output name and the include path in double quotes
  // after their switches, whatever they hold, and the script quoted for its
  // blank.
  EXPECT_TRUE(lwtest::LoggedText(lwtest::ReadFile(dir_ / "log.json"), "with :  -m  -fo\"" + dir_ / "out dir/App.res" +
                                                                          "\"  -v  -i\"" + dir_ / "inc\\" +
                                                                          "\"  -dDEBUG -c1252  \"" + script_ + "\""))
      << lwtest::ReadFile(dir_ / "log.json");
  // The same switches with plain values: the output name and the include path are still logged in
  // quotes, but the script, now without a blank, is not. The settings left out add neither -m nor
  // -v.
  r = Run({{"ScriptFile", dir_ / "App.rc"}, {"OutputFileName", dir_ / "App.res"}, {"IncludePath", dir_ / "inc"}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(lwtest::LoggedText(lwtest::ReadFile(dir_ / "log.json"), "with :  -fo\"" + dir_ / "App.res" + "\"  -i\"" +
                                                                          dir_ / "inc" + "\"  " + dir_ / "App.rc"))
      << lwtest::ReadFile(dir_ / "log.json");
  // The quotes belong to the command line only; the compiler receives the bare values.
  EXPECT_EQ(rioRc_.LastCall().args,
            (std::vector<std::string>{"-fo" + dir_ / "App.res", "-i" + dir_ / "inc", dir_ / "App.rc"}));
}

TEST_F(ResourceCompilerLwrunTest, AFailingCompilerFailsTheActionWithItsOutputLogged) {
  rioRc_.PrintOut("Error App.rc 1 1: file not found: App.ico").ExitCode(1);
  auto r = Run({{"ScriptFile", script_}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"file not found: App.ico"}), 1u) << r.out;
}

TEST_F(ResourceCompilerLwrunTest, AReleaseThatIsNotInstalledRunsNothing) {
  // Release 21 has no RootDir in the seeded registry, so the action must stop before it starts a
  // process, and must not fall back to one of the two installed releases.
  auto r = Run({{"ScriptFile", script_}, {"CompilerVersion", "21"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Unable to Execute resource compiler"}), 1u) << r.out;
  for (ToolStandIn* tool : {&rioRc_, &rioCgrc_, &rioBrcc_, &d2009Brcc_}) EXPECT_FALSE(tool->Ran());
}

TEST_F(ResourceCompilerLwrunTest, AScriptThatDoesNotExpandFailsWithTheCompilersName) {
  // The error is expected to name the path of rc.exe, so the compiler has been found by the time
  // the script name fails to expand.
  auto r = Run({{"ScriptFile", "%UNDEFINED%\\App.rc"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "Unable to Execute Resource Compiler (" + rioRc_.Path() + ") : "}), 1u)
      << r.out;
  // The reason follows on an error line of its own and names the variable that could not be
  // resolved.
  EXPECT_EQ(LogLines({"\"tag\":\"error\"", "--> ", "UNDEFINED"}), 1u) << r.out;
  EXPECT_FALSE(rioRc_.Ran());
}

}  // namespace
