// The COM reference fix run by lwrun against a seeded registry and a
// Visual Studio 2003 project.
#include "PlugIns/DotNetFrameWork/InProcessRun.h"

#include <gtest/gtest.h>

namespace {

using namespace dotnettest;

// One project file goes through two runs. The first takes its ProgID from a project variable,
// looks it up in the seeded registry and writes the new version into the file; the second names a
// library without a usable version and must fail. Registry and project text come from the test
// data folder.
std::string Fixture(const std::string& name) {
  return lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/ComRef/" + name);
}

TEST(ComReferenceFixLwrun, StudioProjectReferenceGetsTheNewestRegisteredTypeLibrary) {
  InProcessProject p;
  p.SeedRegistry("HKEY_CLASSES_ROOT", Fixture("TypeLibs.reg"));
  // The blank in the folder name checks that the path reaches the action in one piece.
  std::string project = p.dir.Write("Word Client/Client.csproj", Fixture("Sample.csproj"));
  auto r = p.Run(InProcessAction("action.dotnet.comreference.fix",
                                 {Setting("ProgID", "%Lib%.Document"), Setting("ReferenceName", "Word"),
                                  Setting("ProjectFile", project)}),
                 "", lwtest::Var("Lib", "String", "Word"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The registered minor version is the hexadecimal a, written to the project in decimal as 10.
  EXPECT_NE(lwtest::ReadFile(project).find("VersionMajor=\"8\" VersionMinor=\"10\" Lcid=\"0\" WrapperTool=\"tlbimp\""),
            std::string::npos);
  EXPECT_TRUE(p.Logged("Found CLSID : {00020906-0000-0000-C000-000000000046}"));
  EXPECT_TRUE(p.Logged("Project Reference for Word Updated OK.", "success"));

  r = p.Run(InProcessAction(
      "action.dotnet.comreference.fix",
      {Setting("ProgID", "Zero.Lib"), Setting("ReferenceName", "Word"), Setting("ProjectFile", project)}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(p.Logged("Unable to determine current version of TypeLib...", "error"));
}

}  // namespace
