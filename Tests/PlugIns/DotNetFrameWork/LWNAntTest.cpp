// The NAnt action: the framework switch chosen by the file version of the
// installed nant.exe (PE files made here), and end to end through lwrun
// against the recording stand-in as nant.exe.

#include "PlugIns/DotNetFrameWork/TestToolsFixture.h"

#include "PlugIns/DotNetFrameWork/LWNAnt.h"
#include "PlugIns/DotNetFrameWork/LWNAntOptions.h"
#include "Platform/CommandLine.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

namespace {

using namespace lw;
using lwtest::Action;
using lwtest::Prop;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

class NAntFrameworkTest : public dntest::TestToolsTest {
 protected:
  // Only the build file and the framework are set, so a good result has two entries: the build
  // file first, the framework switch second. A failed build is reported with the program's path,
  // and the arguments gathered so far are still returned.
  std::vector<std::string> Arguments(const std::string& program) {
    Options<TLWNAntOptions>().SetNAntLocation(program);
    TNAntAction action;
    action.BuildFile = dir_.Write("default.build", "<project/>");
    action.Framework = "net-2.0";
    TCommandLine builder;
    EXPECT_TRUE(action.GetCommandLine(builder)) << program;
    return builder.GetArguments();
  }
  TempDir dir_;
};

TEST_F(NAntFrameworkTest, SwitchFollowsTheProgramsFileVersion) {
  // The minor number counts as decimal digits, not as a whole number: 0.9 lies above 0.85 and
  // takes the new switch although 9 is less than 85, while 0.8 lies below it like 0.84.
  struct Case {
    uint16_t major, minor;
    const char* expected;
  } cases[] = {
      {0, 84, "-defaultframework:net-2.0"}, {0, 85, "-targetframework:net-2.0"}, {0, 86, "-targetframework:net-2.0"},
      {0, 9, "-targetframework:net-2.0"},   {1, 0, "-targetframework:net-2.0"},  {0, 8, "-defaultframework:net-2.0"},
  };
  for (const auto& c : cases) {
    const std::string program = dir_.Write("nant-" + std::to_string(c.major) + "." + std::to_string(c.minor) + ".exe",
                                           dntest::PeWithFileVersion(c.major, c.minor, 20, 1));
    // Checks the version reading apart from the switch, so a failure shows whether the version or
    // the command line is wrong.
    EXPECT_EQ(NAntProgramVersion(program) >= TNAntAction::kTargetFrameworkVersion,
              std::string(c.expected).starts_with("-target"))
        << c.major << "." << c.minor;
    const std::vector<std::string> args = Arguments(program);
    // args[1] is read next, so a shorter list has to end the test here.
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1], c.expected) << c.major << "." << c.minor;
  }
}

TEST_F(NAntFrameworkTest, AProgramWithoutVersionInformationTakesTheOldSwitch) {
  // A shell script is no PE file and carries no version. A missing file gives 0, which is below
  // the threshold too.
  EXPECT_EQ(Arguments(dir_.Write("nant.exe", "#!/bin/sh\n"))[1], "-defaultframework:net-2.0");
  EXPECT_EQ(NAntProgramVersion(dir_ / "missing.exe"), 0);
}

class NAntLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("home/Options.ini", "[NAnt]\r\nNAntLocation=" + nant_.Path() + "\r\n");
    buildFile_ = dir_.Write("src/default.build", "<project/>");
  }
  // The nested Properties element is written only when there are lines. Each line is escaped,
  // since values such as the quoted one below go into XML.
  std::string NAnt(const lwtest::Properties& properties, const std::vector<std::string>& propertyLines = {}) {
    lwtest::Properties all = {{"BuildFile", buildFile_}};
    all.insert(all.end(), properties.begin(), properties.end());
    std::string items;
    for (const auto& line : propertyLines) items += "<Item>" + XmlEscape(line) + "</Item>";
    return Action("action.nant.execute", all, items.empty() ? "" : Prop("Properties", items));
  }
  lwtest::LwrunResult Run(const std::string& actions) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home");
  }

  TempDir dir_;
  ToolStandIn nant_{dir_ / "NAnt/bin", "nant.exe"};
  std::string buildFile_;
};

TEST_F(NAntLwrunTest, SettingsGiveTheirSwitchesInOrder) {
  // The two blanks in the targets must not yield an empty argument. Property names are matched
  // without regard to case, but each line keeps its own spelling: a=1 and A=2 become -D:a=1 and
  // -D:A=1.
  auto r = Run(NAnt({{"LogLevel", "llDebug"},
                     {"Framework", "net-2.0"},
                     {"OutputToLog", "True"},
                     {"LogFile", dir_ / "logs/nant log.txt"},
                     {"NoLogo", "True"},
                     {"IndentLevel", "i0"},
                     {"Targets", "clean  build"}},
                    {"a=1", "=x", "A=2", "name=two words", "quoted=say \"hi\""}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(nant_.Ran()) << r.out;
  // The stand-in has no version information: the older framework switch.
  // Each property is one argument whatever it holds; a repeated name takes
  // the first line's value, a line without a name is skipped.
  EXPECT_EQ(
      nant_.LastCall().args,
      (std::vector<std::string>{"-debug", "-buildfile:" + buildFile_, "-defaultframework:net-2.0", "-D:a=1", "-D:A=1",
                                "-D:name=two words", "-D:quoted=say \"hi\"", "-logfile:" + dir_ / "logs/nant log.txt",
                                "-nologo", "-indent:0", "clean", "build"}));
  // The run starts in the build file's folder, not in the project's.
  EXPECT_EQ(nant_.LastCall().startDir, dir_ / "src");
}

TEST_F(NAntLwrunTest, DefaultsGiveTheBuildFileAlone) {
  auto r = Run(NAnt({}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(nant_.Ran()) << r.out;
  EXPECT_EQ(nant_.LastCall().args, (std::vector<std::string>{"-buildfile:" + buildFile_}));
}

TEST_F(NAntLwrunTest, MissingProgramOrBuildFileStopsBeforeTheRun) {
  buildFile_ = dir_ / "src/none.build";
  auto r = Run(NAnt({}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Build file does not exist : " + buildFile_ + "\n"), std::string::npos) << r.out;

  // The build file is still missing in this second run, so the message shows that the program is
  // checked even then.
  dir_.Write("home/Options.ini", "[NAnt]\r\nNAntLocation=" + dir_ / "gone/nant.exe" + "\r\n");
  r = Run(NAnt({}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] [" + dir_ / "gone/nant.exe" + "] not found, check location in Options\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(nant_.Ran());
}

TEST_F(NAntLwrunTest, AFailedExpansionOrAnEmptyValueStopsBeforeTheRun) {
  auto r = Run(NAnt({}, {"a=%UNDEFINED%"}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Error expanding Value : Variable UNDEFINED is not defined"), std::string::npos)
      << r.out;
  // A name with nothing after the equals sign is an error, unlike the line without a name, which
  // is skipped.
  r = Run(NAnt({}, {"a="}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Value is empty"), std::string::npos) << r.out;
  EXPECT_FALSE(nant_.Ran());
}

TEST_F(NAntLwrunTest, ANonZeroExitCodeFailsTheAction) {
  nant_.PrintOut("BUILD FAILED").ExitCode(1);
  auto r = Run(NAnt({}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[info] BUILD FAILED\n"), std::string::npos) << r.out;
}

}  // namespace
