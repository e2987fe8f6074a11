// The NUnit action end to end: lwrun runs small projects against Debian's
// real NUnit 2.6 console on a test assembly compiled here with mcs (one
// passing, one failing and one ignored test), and against the recording
// tool stand-in as the 3.0 console, which writes a results fixture.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using lwtest::Action;
using lwtest::Items;
using lwtest::JsonLinesWith;
using lwtest::Prop;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

// The console assembly itself, as the options name it; the process layer
// starts it through the managed runtime.
const char* kNUnitConsole = "/usr/lib/nunit/nunit-console.exe";
// Ends with a slash because file names are appended directly.
const std::string kData = std::string(LW_TEST_DATA_DIR) + "/NUnit/";

// One test for each outcome, so every count expected below is 1. The message "two and two" is
// looked for again in the log to show that failure details arrive there.
const char* kSampleTests = R"(using NUnit.Framework;
namespace Sample {
  [TestFixture] public class MathTests {
    [Test] public void AddsTwoNumbers() { Assert.AreEqual(4, 2 + 2); }
    [Test] public void FailsOnPurpose() { Assert.AreEqual(5, 2 + 2, "two and two"); }
    [Test, Ignore("not yet")] public void NotYet() { }
  }
}
)";

// Lists one folder without descending, in no particular order. directory_iterator throws when the
// folder does not exist, so it has to be created first.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Runs lwrun on small projects with an options file and a temporary folder of their own. The
// sample assembly is costly to build, so it is compiled once for the suite and shared, while
// everything a test writes goes to dir_. Expected exit codes of 1 in the tests with the real
// console come from the sample's failing test, not from a fault in the run.
class NUnitLwrunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The fixture derived from this one inherits this function, so the assembly is compiled again
    // for that suite.
    assemblyDir_ = new TempDir();
    assemblyDir_->Write("Sample.cs", kSampleTests);
    const std::string command = "cd " + lwtest::ShellQuote(assemblyDir_->Path()) +
                                " && mcs -nologo -target:library -pkg:nunit -out:Sample.dll Sample.cs 2>&1";
    // The echo puts the exit status into the captured text behind the compiler's messages. A
    // failed build then stops the suite with those messages instead of failing in each test.
    const std::string output = lwtest::Shell(command + "; echo \"exit $?\"");
    ASSERT_NE(output.find("exit 0\n"), std::string::npos) << output;
  }
  static void TearDownTestSuite() {
    delete assemblyDir_;
    // The derived suite fills the same static pointer again, so it must not keep the old address.
    assemblyDir_ = nullptr;
  }

  void SetUp() override {
    // Creates the folder that TMPDIR names, which must also exist for TemporaryFiles() to list it.
    dir_.Write("tmp/.keep", "");
    dir_.Write("home/Options.ini", std::string("[NUnit]\r\nNUnitLocation=") + kNUnitConsole +
                                       "\r\nNUnit30Location=" + console30_.Path() + "\r\n");
  }

  std::string Assembly() const { return (*assemblyDir_) / "Sample.dll"; }

  // Turns project file mode off so that the assembly list is used, and hides the banner, which is
  // why -nologo or --noheader appears in the expected arguments. A test of the project file mode
  // has to call Action() itself.
  std::string NUnit(const lwtest::Properties& properties, const std::vector<std::string>& assemblies) {
    lwtest::Properties all = {{"UseProjectFile", "False"}, {"NoLogo", "True"}};
    all.insert(all.end(), properties.begin(), properties.end());
    return Action("action.nunit.execute", all, Prop("Assemblies", Items(assemblies)));
  }

  lwtest::LwrunResult Run(const std::string& actions, std::vector<std::string> env = {}) {
    // Temporary files go to the test's own folder, where leftovers can be counted.
    env.push_back("TMPDIR=" + dir_ / "tmp");
    bool ci = false;
    // rfind() from position 0 tests for a prefix. The variable is set to false unless the test
    // gives it, so that a CI server running these tests cannot change their outcome.
    for (const auto& e : env) ci = ci || e.rfind("QUAYTRAIL_CI=", 0) == 0;
    if (!ci) env.push_back("QUAYTRAIL_CI=false");
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home",
                              {"--log-json", dir_ / "log.json"}, env);
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  size_t LogLines(const std::vector<std::string>& fragments) { return JsonLinesWith(Log(), fragments).size(); }
  // Leaves out the placeholder from SetUp(), so an empty result means that nothing was left
  // behind.
  std::vector<std::string> TemporaryFiles() {
    std::vector<std::string> names = FilesIn(dir_ / "tmp");
    std::erase(names, ".keep");
    return names;
  }

  static TempDir* assemblyDir_;
  TempDir dir_;
  ToolStandIn console30_{dir_ / "bin", "nunit3-console.exe"};
};

TempDir* NUnitLwrunTest::assemblyDir_ = nullptr;

TEST_F(NUnitLwrunTest, RealConsoleRunsTheAssemblyAndReportsItsCounts) {
  const std::string results = dir_ / "out/results.xml";
  // Creates the folder the console writes its results to.
  dir_.Write("out/.keep", "");
  auto r = Run(NUnit({{"XMLOutputFile", results}}, {Assembly()}));
  // The failing test makes the console answer 1, and the action fails.
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("[info] Command Line: " + Assembly() + " -xml=" + results + " -nologo\n"), std::string::npos)
      << r.out;
  // The console leaves the ignored test out of its count: one passed and one failed make 2.
  EXPECT_NE(r.out.find("Tests run: 2, Errors: 0, Failures: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("NUnit failed with exit code 1"), std::string::npos) << r.out;
  EXPECT_TRUE(lwtest::PathExists(results));

  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"Tests_Successful", "1"}, {"Tests_Failed", "1"}, {"Tests_Not_Run", "1"}})
    EXPECT_NE(r.out.find("[metric] Unit_Tests." + name + " = " + value + "\n"), std::string::npos) << name << r.out;
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Test_Run_Name = NUnit [ Sample.dll ]\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Test_Results = <?xml"), std::string::npos) << r.out;
  // The log entry does count the ignored test, so run is 1 passed + 1 failed + 1 not run = 3,
  // where the console printed 2.
  EXPECT_EQ(LogLines({"\"type\":\"unittests\"", "\"run\":3", "\"passed\":1", "\"failed\":1", "\"notRun\":1",
                      "\"name\":\"Sample.MathTests.FailsOnPurpose\"", "two and two"}),
            1u)
      << Log();
}

TEST_F(NUnitLwrunTest, WithoutAResultsFileATemporaryOneIsReadAndRemoved) {
  auto r = Run(NUnit({}, {Assembly()}));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  // The command line must name a file in the test's temporary folder whose name begins with LWN.
  const size_t at = r.out.find(" -xml=" + dir_ / "tmp/LWN");
  EXPECT_NE(at, std::string::npos) << r.out;
  // The count can only come from the temporary file, so it was read before it was removed. The
  // removal also has to happen when the action fails, as it does here.
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Tests_Successful = 1\n"), std::string::npos) << r.out;
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{}) << "temporary results file left behind";
}

TEST_F(NUnitLwrunTest, UnderTheCiServerATemporaryFileIsReportedInsteadOfRegistered) {
  // No results file is named, so the action uses a temporary one. That file is gone after the run
  // and would leave the server nothing to import, hence a warning and no service line.
  auto r = Run(NUnit({{"QuaytrailRegisterResults", "True"}}, {Assembly()}), {"QUAYTRAIL_CI=true"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("[warning] Action using temporary file for results, cannot register with Quaytrail CI\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("@@quaytrail"), std::string::npos) << r.out;
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(NUnitLwrunTest, UnderTheCiServerTheResultsFileIsRegisteredWithEscapedValues) {
  // Brackets and a quote have a meaning in service lines, so the path holds all three.
  dir_.Write("out [1]/.keep", "");
  const std::string results = dir_ / "out [1]/it's.xml";
  // Two of the four flags are changed from what is expected without a setting: failIfTestFails
  // stays true and verbose stays false.
  const std::string project = NUnit({{"XMLOutputFile", results},
                                     {"QuaytrailRegisterResults", "True"},
                                     {"QuaytrailFailIfTestsError", "False"},
                                     {"QuaytrailQuiet", "True"}},
                                    {Assembly()});
  auto r = Run(project, {"QUAYTRAIL_CI=true"});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  // The quote and the brackets of the path are escaped, so the line stays
  // one service command.
  EXPECT_NE(r.out.find("[info] @@quaytrail[importUnitTestResults type='nunit' filePatterns='" + dir_.Path() +
                       "/out |[1|]/it|'s.xml' failIfTestFails='true' failIfTestErrors='false' quiet='true' "
                       "verbose='false']\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(lwtest::PathExists(results));
}

TEST_F(NUnitLwrunTest, OutsideTheCiServerNoServiceLineIsWritten) {
  // Registration is asked for and a lasting file is named, so only the missing server can be the
  // reason for the silence. Both spellings are checked to rule out the service line and the
  // warning.
  auto r = Run(NUnit({{"XMLOutputFile", dir_ / "r.xml"}, {"QuaytrailRegisterResults", "True"}}, {Assembly()}));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_EQ(r.out.find("quaytrail"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Quaytrail"), std::string::npos) << r.out;
}

// ---- the command lines and results roads, with the stand-in as both consoles

class NUnitStandInTest : public NUnitLwrunTest {
 protected:
  void SetUp() override {
    NUnitLwrunTest::SetUp();
    dir_.Write("home/Options.ini",
               "[NUnit]\r\nNUnitLocation=" + console26_.Path() + "\r\nNUnit30Location=" + console30_.Path() + "\r\n");
  }
  // Like Run(), but declares EMPTY without a value, so %EMPTY% expands to nothing instead of
  // failing, and fixes the run outside the CI server.
  lwtest::LwrunResult RunWithVariables(const std::string& actions) {
    return lwtest::RunProject(
        dir_,
        "<Project><Variables>" + lwtest::Var("EMPTY") + "</Variables><Actions>" + actions + "</Actions></Project>",
        dir_ / "home", {"--log-json", dir_ / "log.json"}, {"TMPDIR=" + dir_ / "tmp", "QUAYTRAIL_CI=false"});
  }

  ToolStandIn console26_{dir_ / "bin", "nunit-console.exe"};
};

TEST_F(NUnitStandInTest, CommandLinesOfBothGenerations) {
  const std::string results = dir_ / "r.xml";
  struct Case {
    const char* what;
    lwtest::Properties properties;
    std::vector<std::string> assemblies;
    std::vector<std::string> args;
  };
  // The generations differ in more than their dashes. 2.x passes the transform as a switch, 3.0
  // appends it to the results file after a semicolon. 2.x adds -noshadow on request, 3.0 adds
  // --shadowcopy unless NoShadow is set. 3.0 gives no switch for NoThread or for a category type
  // without a mask. An assembly that expands to nothing stays as an empty argument in 2.x. A
  // framework such as v2.0 is written as net-2.0 in both.
  const std::vector<Case> cases = {
      {"2.x, every switch",
       {{"XMLOutputFile", results},
        {"Fixture", "Ns.T"},
        {"SetFrameworkVer", "True"},
        {"FrameworkVer", "v2.0"},
        {"TransformFile", "t.xslt"},
        {"ProjectConfig", "Debug"},
        {"XMLToConsole", "True"},
        {"NoThread", "True"},
        {"NoShadow", "True"},
        {"CategoryMaskType", "Include"},
        {"CategoryMask", "Fast,Slow"}},
       {"a.dll"},
       {"a.dll", "-framework:net-2.0", "-fixture=Ns.T", "-xml=" + results, "-transform=t.xslt", "-config=Debug",
        "-nologo", "-xmlConsole", "-nothread", "-noshadow", "-Include:Fast,Slow"}},
      {"2.x, an excluded empty mask, an assembly that expands to nothing, a blank in a name",
       {{"XMLOutputFile", results}, {"CategoryMaskType", "Exclude"}, {"Fixture", "Ns.Two Words"}},
       {"a.dll", "%EMPTY%", "b c.dll"},
       {"a.dll", "", "b c.dll", "-fixture=Ns.Two Words", "-xml=" + results, "-nologo", "-Exclude:"}},
      {"3.0, every switch",
       {{"NUnitVersion", "Version30"},
        {"XMLOutputFile", results},
        {"Fixture", "Ns.T"},
        {"SetFrameworkVer", "True"},
        {"FrameworkVer", "v4.0"},
        {"TransformFile", "t.xslt"},
        {"ProjectConfig", "Debug"},
        {"XMLToConsole", "True"},
        {"NoThread", "True"},
        {"CategoryMaskType", "Exclude"},
        {"WhereExpression", "cat==Fast"}},
       {"a.dll"},
       {"a.dll", "--framework:net-4.0", "--test=Ns.T", "--result=" + results + ";transform=t.xslt", "--config=Debug",
        "--noheader", "--shadowcopy", "--where=cat==Fast", "--trace=Verbose"}},
      {"3.0 without shadow copying",
       {{"NUnitVersion", "Version30"}, {"XMLOutputFile", results}, {"NoShadow", "True"}},
       {"a.dll"},
       {"a.dll", "--result=" + results, "--noheader", "--trace=Verbose"}},
  };
  for (const auto& c : cases) {
    // Calls are kept across rows, so without clearing them Ran() could be true because of an
    // earlier row.
    console26_.ClearCalls();
    console30_.ClearCalls();
    auto r = RunWithVariables(NUnit(c.properties, c.assemblies));
    EXPECT_EQ(r.exitCode, 0) << c.what << r.out << r.err;
    // In this table the trace switch closes each 3.0 row and no 2.x row, so the last argument
    // tells which console must have been called.
    ToolStandIn& console = c.args.back() == "--trace=Verbose" ? console30_ : console26_;
    ASSERT_TRUE(console.Ran()) << c.what << r.out;
    EXPECT_EQ(console.LastCall().args, c.args) << c.what;
  }
}

TEST_F(NUnitStandInTest, ProjectFileModeStartsInTheProjectsFolder) {
  const std::string project = dir_.Write("tests/All.nunit", "<NUnitProject/>");
  // Built without NUnit(), which would turn project file mode off. UseProjectFile is left out, so
  // this also shows that the mode is the default, and without NoLogo there is no -nologo.
  auto r =
      RunWithVariables(Action("action.nunit.execute", {{"ProjectFile", project}, {"XMLOutputFile", dir_ / "r.xml"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(console26_.Ran());
  EXPECT_EQ(console26_.LastCall().args, (std::vector<std::string>{project, "-xml=" + dir_ / "r.xml"}));
  EXPECT_EQ(console26_.LastCall().startDir, dir_ / "tests");
}

TEST_F(NUnitStandInTest, ThreeZeroResultsAreReadFromTheFileTheTransformWasGivenWith) {
  const std::string results = dir_ / "r.xml";
  console30_.CreateFile(results, ReadFile(kData + "results30.xml"));
  auto r = RunWithVariables(
      NUnit({{"NUnitVersion", "Version30"}, {"XMLOutputFile", results}, {"TransformFile", "t.xslt"}}, {"a.dll"}));
  // A failed test with exit code 0: the runner decides.
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The counts and the time of 1750 ms come from the fixture, so they prove that the file was
  // found and read.
  EXPECT_EQ(LogLines({"\"type\":\"unittests\"", "\"passed\":1", "\"failed\":1", "\"notRun\":1", "\"timeMS\":1750"}), 1u)
      << Log();
}

TEST_F(NUnitStandInTest, FailIfNoTestsFailsARunWithoutTestsWithoutAnErrorLine) {
  console30_.CreateFile("{value:--result=}",
                        "<test-run><test-case name='a' runstate='Ignored'/><test-case name='b' "
                        "runstate='Explicit'/></test-run>");
  auto r = RunWithVariables(NUnit({{"NUnitVersion", "Version30"}, {"FailIfNoTests", "True"}}, {"a.dll"}));
  // The console itself answers 0 here; the failure comes from FailIfNoTests alone.
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("[metric] Unit_Tests.Tests_Not_Run = 2\n"), std::string::npos) << r.out;
  // lwrun's own closing line is the only error.
  EXPECT_EQ(r.out.find("  [error]"), std::string::npos) << r.out;
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(NUnitStandInTest, ResultsThatCannotBeReadFailTheRunAndTheTemporaryFileGoes) {
  // A 3.0 report where the 2.x runner's is expected: no "executed".
  console26_.CreateFile("{value:-xml=}", ReadFile(kData + "results30.xml"));
  auto r = RunWithVariables(NUnit({}, {"a.dll"}));
  // The console's exit code is 0, so the failure comes from the results that could not be read.
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("[error] Could not interpret NUnit results: Test case 1 has no \"executed\" attribute\n"),
            std::string::npos)
      << r.out;
  // The second error line names the file, which is a temporary one here, before it is removed.
  EXPECT_NE(r.out.find("[error] NUnit test results file: " + dir_ / "tmp/LWN"), std::string::npos) << r.out;
  // A file that is rejected must give no partial counts.
  EXPECT_EQ(r.out.find("[metric]"), std::string::npos) << r.out;
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(NUnitStandInTest, TemporaryFileIsRemovedWhenTheRunnerCannotBeStarted) {
  // Replaces the options with a location that does not exist. No console starts, so the action has
  // to clear up on this path as well.
  dir_.Write("home/Options.ini", "[NUnit]\r\nNUnitLocation=" + dir_ / "missing/nunit-console.exe" + "\r\n");
  auto r = RunWithVariables(NUnit({}, {"a.dll"}));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("file does not exist"), std::string::npos) << r.out;
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(NUnitStandInTest, AnEmpty2xLocationIsFoundBesideTheGuiTheRegistryNames) {
  // The location is present but empty, which makes the action search for the console.
  dir_.Write("home/Options.ini", "[NUnit]\r\nNUnitLocation=\r\n");
  dir_.Write("bin/nunit.exe", "gui");
  // The command as the installer writes it: the program quoted, then "%1".
  dir_.Write("home/registry/HKEY_CLASSES_ROOT.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CLASSES_ROOT\\NUnitTestProject\\shell\\Open\\command]\r\n@=\"\\\"" +
                 dir_ / "bin/nunit.exe" + "\\\" \\\"%1\\\"\"\r\n");
  auto r = RunWithVariables(NUnit({{"XMLOutputFile", dir_ / "r.xml"}}, {"a.dll"}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(console26_.Ran()) << r.out;
  // What was found is not written into the options.
  EXPECT_EQ(ReadFile(dir_ / "home/Options.ini").find("bin"), std::string::npos) << ReadFile(dir_ / "home/Options.ini");
}

TEST_F(NUnitStandInTest, ValidationNamesTheMissingRunnerAndInput) {
  // Only the 2.x location is given. The first action asks for 3.0 and has neither a program nor a
  // project file; the second uses 2.x and lacks only its assemblies.
  dir_.Write("home/Options.ini", "[NUnit]\r\nNUnitLocation=" + console26_.Path() + "\r\n");
  const std::string project = "<Project><Actions>" + Action("action.nunit.execute", {{"NUnitVersion", "Version30"}}) +
                              NUnit({}, {}) + "</Actions></Project>";
  auto r = lwtest::RunProject(dir_, project, dir_ / "home", {"--validate"});
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  // Joined so that the checks do not depend on which stream carries a message.
  const std::string all = r.out + r.err;
  EXPECT_NE(all.find("NUnit Options: Path to nunit-console.exe not defined for [NUnit 3.0]"), std::string::npos) << all;
  EXPECT_NE(all.find("Project File: Project file has not been set"), std::string::npos) << all;
  EXPECT_NE(all.find("Assemblies: No assemblies have been specified"), std::string::npos) << all;
  // The 2.x location is set, so a message about it would mean that the versions were mixed up.
  EXPECT_EQ(all.find("[NUnit 2.6]"), std::string::npos) << all;
}

}  // namespace
