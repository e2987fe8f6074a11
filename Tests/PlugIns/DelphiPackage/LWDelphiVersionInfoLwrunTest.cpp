// Build Delphi takes its version numbers from the project's settings file
// and writes the increased build number back, run by lwrun against the
// recording tool stand-in as the compiler.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::ReadFile;

class ProjectVersionLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Delphi XE2 (registry version 9.0) installed.
    dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg",
               "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\9.0]\r\n"
               "\"RootDir\"=\"" +
                   dir_ / "XE2" + "\"\r\n");
    project_ = dir_.Write("App/App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  }

  // Taking the version from the settings file, raising the build number and writing it back are
  // all switched on, so one run covers the full cycle. The configuration is left to the caller
  // because it helps select the group that is updated.
  lwtest::LwrunResult Build(const std::string& config) {
    const std::string action = lwtest::Action("action.delphi.build", {{"ProjectFile", project_},
                                                                      {"DelphiVersion", "DelphiXE2"},
                                                                      {"ConfigName", config},
                                                                      {"NoConfig", "True"},
                                                                      {"RegenerateResource", "False"},
                                                                      {"IncludeVerInfo", "True"},
                                                                      {"AutoIncBuild", "True"},
                                                                      {"UseVersionFromDOF", "True"},
                                                                      {"UpdateDofFile", "True"}});
    return lwtest::RunProject(dir_, "<Project><Actions>" + action + "</Actions></Project>", dir_ / "home", {});
  }

  lwtest::TempDir dir_;
  // Must stay below dir_: members are initialised in declaration order, and this path is built
  // from dir_.
  lwtest::ToolStandIn dcc32_{dir_ / "XE2/bin", "dcc32.exe"};
  std::string project_;
};

TEST_F(ProjectVersionLwrunTest, TheBuildNumberOfTheConfigurationAndPlatformGoesUpInTheDproj) {
  const std::string original = ReadFile(std::string(LW_TEST_DATA_DIR) + "/VersionXE2.dproj");
  dir_.Write("App/App.dproj", original);
  auto r = Build("Release");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(dcc32_.Ran()) << r.out;
  // Build 7 came from Base_Win32; the new number goes into the group of
  // Cfg_2_Win32, which already exists, and nothing else changes.
  const std::string from = "<VerInfo_Debug>false</VerInfo_Debug>\r\n";
  std::string expected = original;
  // Were the marker absent from the fixture, find would return npos and replace would throw
  // std::out_of_range.
  expected.replace(expected.find(from), from.size(),
                   from +
                       "        <VerInfo_MajorVer>1</VerInfo_MajorVer>\r\n"
                       "        <VerInfo_MinorVer>2</VerInfo_MinorVer>\r\n"
                       "        <VerInfo_Release>0</VerInfo_Release>\r\n"
                       "        <VerInfo_Build>8</VerInfo_Build>\r\n");
  EXPECT_EQ(ReadFile(dir_ / "App/App.dproj"), expected);
}

TEST_F(ProjectVersionLwrunTest, AMissingSettingsFileFailsTheBuildNamingIt) {
  auto r = Build("Release");
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("Settings File does not exist : " + dir_ / "App/App.dproj"), std::string::npos) << r.out;
  // The settings are read before the compile, so a failure there stops the build first.
  EXPECT_FALSE(dcc32_.Ran());
}

}  // namespace
