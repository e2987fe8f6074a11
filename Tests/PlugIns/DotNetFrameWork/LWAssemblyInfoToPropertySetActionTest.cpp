// Loading a property set from an AssemblyInfo file, run by lwrun: the
// loaded set is handed to the updater in the same project, so the values
// it ends with show in the file the updater writes.
#include "PlugIns/DotNetFrameWork/InProcessRun.h"

#include <gtest/gtest.h>

namespace {

using namespace dotnettest;
using lwtest::ReadFile;

const char kLoad[] = "action.propertyset.loadfrom.assemblyinfo";
const char kUpdater[] = "action.assemblyinfo.update";

// The properties the load may fill. It assigns what the set declares and passes over the rest:
// Title is here, Company is not, and the tests below rely on that difference.
const std::string kNumbers = PropertySet("Version", ".Net Assembly Numbers",
                                         {{"MajorVersion", ""},
                                          {"MinorVersion", ""},
                                          {"BuildVersion", ""},
                                          {"RevisionVersion", ""},
                                          {"FileMajorVersion", ""},
                                          {"FileMinorVersion", ""},
                                          {"FileBuildVersion", ""},
                                          {"FileRevisionVersion", ""},
                                          {"Title", ""}});

class AssemblyInfoToPropertySetLwrunTest : public ::testing::Test, public InProcessProject {
 protected:
  using InProcessProject::Run;  // not the test's own Run

  // Loads source into the set "Version", then writes both versions from the
  // set into a new file, whose content is answered.
  std::string LoadAndWriteBack(const std::string& source, std::vector<std::string> loadSettings, int& exitCode) {
    // Source and target lie in separate folders, so the source can be compared afterwards. The
    // target is written anew on each call, so a second call does not see the first one's result.
    std::string from = dir.Write("from/AssemblyInfo.cs", source);
    std::string to = dir.Write("to/AssemblyInfo.cs", "");
    // The settings are taken by value, so the caller's list does not gain these two entries.
    loadSettings.push_back(Setting("PropertySetName", "Version"));
    loadSettings.push_back(Setting("AssemblyInfoPath", from));
    // Both actions run in one project and in this order, because the set carries the loaded
    // numbers from the first to the second. If the load fails, the updater does not run and the
    // target stays as written above.
    auto r = Run(InProcessAction(kLoad, loadSettings) +
                     InProcessAction(kUpdater, {ListProp("Selection", {to}), Setting("UpdateAssemblyVersion", "True"),
                                                Setting("UpdateAssemblyFileVersion", "True"),
                                                Setting("PropertySetForVersion", "Version")}),
                 kNumbers);
    exitCode = r.exitCode;
    // An expectation and not an assertion: the function returns a string, and an assertion that
    // returns early needs a void function.
    EXPECT_EQ(ReadFile(from), source) << "the source is only read";
    return ReadFile(to);
  }
};

TEST_F(AssemblyInfoToPropertySetLwrunTest, CompleteVersionsAndOtherAttributesAreAssigned) {
  int exitCode = -1;
  // The file version is given under its long attribute name, with the Attribute suffix. The loader
  // must accept it, while the updater writes the short name.
  std::string written = LoadAndWriteBack(
      "[assembly: AssemblyVersion(\"1.2.3.4\")]\n[assembly: AssemblyFileVersionAttribute(\"3.4.5.6\")]\n"
      "[assembly: AssemblyTitle(\"Sample\")]\n[assembly: AssemblyCompany(\"Not in the set\")]\n",
      {}, exitCode);
  ASSERT_EQ(exitCode, 0) << Log();
  EXPECT_NE(written.find("[assembly: AssemblyVersion(\"1.2.3.4\")]"), std::string::npos) << written;
  EXPECT_NE(written.find("[assembly: AssemblyFileVersion(\"3.4.5.6\")]"), std::string::npos) << written;
  EXPECT_TRUE(Logged("Setting FileMajorVersion to \"3\""));
  // The title keeps its quotes; a property the set lacks is not assigned.
  EXPECT_TRUE(Logged("Setting Title to \"\"Sample\"\""));
  EXPECT_FALSE(Logged("Setting Company to \"\"Not in the set\"\""));
}

TEST_F(AssemblyInfoToPropertySetLwrunTest, IncompleteVersionIsPaddedWithZerosOrFails) {
  const std::string source = "[assembly: AssemblyVersion(\"1.2.*\")]\n[assembly: AssemblyFileVersion(\"1.2\")]\n";
  int exitCode = -1;
  std::string written = LoadAndWriteBack(source, {Setting("FailIncompleteVersion", "False")}, exitCode);
  ASSERT_EQ(exitCode, 0) << Log();
  EXPECT_NE(written.find("[assembly: AssemblyVersion(\"1.2.0.0\")]"), std::string::npos) << written;
  EXPECT_NE(written.find("[assembly: AssemblyFileVersion(\"1.2.0.0\")]"), std::string::npos) << written;

  // The same source without the setting: an incomplete version fails by default.
  written = LoadAndWriteBack(source, {}, exitCode);
  EXPECT_EQ(exitCode, 1);
  EXPECT_TRUE(Logged("Failing because AssemblyVersion string is not a complete version number : \"1.2.*\"", "error"))
      << Log();
  EXPECT_EQ(written, "") << "the updater after the failed load does not run";
}

TEST_F(AssemblyInfoToPropertySetLwrunTest, FailuresAndTheWarningWhenNothingIsAssigned) {
  struct Case {
    std::string source;
    std::vector<std::string> settings;
    int exitCode;
    std::string line, tag;
  };
  // The first two rows fail on the version itself, one missing and one not numeric. The last two
  // let a missing version pass, and since Company is not in the set nothing is assigned;
  // FailNoProperties then decides between an error with exit code 1 and a warning with exit code
  // 0.
  const std::vector<Case> cases = {
      {"[assembly: AssemblyTitle(\"x\")]\n", {}, 1, "No AssemblyVersion attribute was found.", "error"},
      {"[assembly: AssemblyVersion(\"x.y\")]\n", {}, 1, "Unable to parse AssemblyVersion string : \"x.y\"", "error"},
      {"[assembly: AssemblyCompany(\"x\")]\n",
       {Setting("FailIncompleteVersion", "False")},
       1,
       "No properties were found to update.",
       "error"},
      {"[assembly: AssemblyCompany(\"x\")]\n",
       {Setting("FailIncompleteVersion", "False"), Setting("FailNoProperties", "False")},
       0,
       "Warning : No properties were found to update.",
       "warning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string file = dir.Write("AssemblyInfo.cs", c.source);
    std::vector<std::string> settings = c.settings;
    settings.push_back(Setting("PropertySetName", "Version"));
    settings.push_back(Setting("AssemblyInfoPath", file));
    auto r = Run(InProcessAction(kLoad, settings), kNumbers);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_TRUE(Logged(c.line, c.tag)) << Log();
  }
  // No file of this name was written to the folder, so the load fails before there is anything to
  // parse.
  auto r =
      Run(InProcessAction(kLoad, {Setting("PropertySetName", "Version"), Setting("AssemblyInfoPath", dir / "no.cs")}),
          kNumbers);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Logged("AssemblyInfo file not found : " + (dir / "no.cs"), "error"));
}

}  // namespace
