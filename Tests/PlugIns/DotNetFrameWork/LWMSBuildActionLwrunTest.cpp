// The MSBuild action end to end: lwrun builds tiny C# projects with
// Debian's xbuild (through mono), left at its defaults with the host's
// logger assemblies and with console output, and reads the tagged logger
// output that the tool stand-in plays.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using lwtest::Action;
using lwtest::JsonLinesWith;
using lwtest::Prop;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::XmlEscape;

const char* kMonoProfile = "/usr/lib/mono/4.5";

class LwrunMSBuildTest : public ::testing::Test {
 protected:
  // Wraps the action's XML in a whole project. Settings are read from the home folder inside dir_,
  // so an Options.ini must be written there before the call. Each run logs to the same log.json,
  // and tests that run more than once count on finding only the last run in it.
  lwtest::LwrunResult Run(const std::string& action) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + action + "</Actions></Project>", dir_ / "home",
                              {"--log-json", dir_ / "log.json"});
  }
  // Sets version and logging mode explicitly, unlike Defaults further down. Only the project path
  // is escaped here, so the text in more must already be finished XML, such as the result of Prop.
  std::string MSBuild(const std::string& project, const std::string& version, bool structured,
                      const std::string& more = "") {
    return "<Action Id=\"action.msbuild.execute\">" + Prop("BuildFile", XmlEscape(project)) +
           Prop("MSBuildVersion", version) + Prop("StructuredLogging", structured ? "True" : "False") + more +
           "</Action>";
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  // Gives a piece of a JSON line, not a whole one: it matches only where the value directly
  // follows the name, as in "name":"Errors","value":0.
  std::string Metric(const std::string& name, int value) {
    return std::string("\"name\":\"") + name + "\",\"value\":" + std::to_string(value);
  }

  TempDir dir_;
};

class LwrunXbuildTest : public LwrunMSBuildTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test sees good_ and bad_ empty.
    if (::access((std::string(kMonoProfile) + "/xbuild.exe").c_str(), R_OK) != 0) GTEST_SKIP() << "no xbuild";
    // Version 2.0 of MSBuild takes no node-reuse or parallel switches,
    // which xbuild refuses; mono's profile folder plays that framework.
    dir_.Write("home/Options.ini",
               std::string("[DotNet]\r\nFrameworks=v2.0\r\n[DotNet v2.0]\r\nFrameworkPath=") + kMonoProfile + "\r\n");
    // SOURCE holds the place of the file name that withSource fills in, so the word must not occur
    // earlier in this text.
    const std::string csproj =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Project ToolsVersion=\"4.0\" DefaultTargets=\"Build\" "
        "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
        "  <PropertyGroup><OutputType>Library</OutputType><AssemblyName>Hello</AssemblyName>"
        "<OutputPath>bin\\</OutputPath><TargetFrameworkVersion>v4.5</TargetFrameworkVersion></PropertyGroup>\n"
        "  <ItemGroup><Compile Include=\"SOURCE\" /></ItemGroup>\n"
        "  <Import Project=\"$(MSBuildToolsPath)\\Microsoft.CSharp.targets\" />\n"
        "</Project>\n";
    // Works on a copy, so the template serves both projects. The 6 is the length of SOURCE and has
    // to change with it.
    auto withSource = [&](const std::string& source) {
      std::string text = csproj;
      text.replace(text.find("SOURCE"), 6, source);
      return text;
    };
    good_ = dir_.Write("app/Hello.csproj", withSource("Hello.cs"));
    dir_.Write("app/Hello.cs", "public class Hello { public static int Answer() { return 42; } }\n");
    bad_ = dir_.Write("bad/Bad.csproj", withSource("Bad.cs"));
    dir_.Write("bad/Bad.cs", "public class Bad { int x = ; }\n");
  }
  std::string good_, bad_;
};

TEST_F(LwrunXbuildTest, BuildsATinyCSharpProject) {
  // Properties is a list setting, so its entry goes in as an Item element.
  auto r = Run(MSBuild(good_, "v2", false, Prop("Properties", "<Item>Configuration=Release</Item>")));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "app/bin/Hello.dll")) << r.out;
  EXPECT_NE(r.out.find(std::string("Using : ") + kMonoProfile + "/xbuild.exe"), std::string::npos) << r.out;
  // The slash binds tighter than the plus, so the folder's path is formed first and then appended
  // to the label.
  EXPECT_NE(r.out.find("Working Folder : " + dir_ / "app/"), std::string::npos) << r.out;
  // The logged command line is the tool's own.
  EXPECT_NE(r.out.find(std::string("Executing : ") + kMonoProfile + "/xbuild.exe /v:normal /p:Configuration="),
            std::string::npos)
      << r.out;
  const std::string log = Log();
  // Exactly one line must match, so a metric that is missing and one that is logged twice both
  // fail the test.
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"metric\"", "\"category\":\"Compiler\"", Metric("Errors", 0)}).size(), 1u)
      << log;
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"metric\"", Metric("Warnings", 0)}).size(), 1u) << log;
}

TEST_F(LwrunXbuildTest, AFailingBuildCountsItsErrorAndFails) {
  auto r = Run(MSBuild(bad_, "v2", false));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Bad.cs(1,27): error CS1525"), std::string::npos) << r.out;
  // No tagged errors arrive with structured logging off, and the exit code gets an error line of
  // its own.
  EXPECT_NE(r.out.find("MSBuild Project failed with exit code 1"), std::string::npos) << r.out;
  const std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"metric\"", "\"category\":\"Compiler\"", Metric("Errors", 1)}).size(), 1u)
      << log;
}

TEST_F(LwrunXbuildTest, TheFrameworkMustBeInstalledForTheChosenBitness) {
  // The settings give v2.0 a single path, and a 64-bit request must not fall back on it: the run
  // fails and names the version with its bitness.
  auto r = Run(MSBuild(good_, "v2", false, Prop("Architecture", "dnArch64")));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("The .NET Framework version you are trying to use (v2.0 64-bit) is not installed."),
            std::string::npos)
      << r.out;
}

// The action with its defaults (structured logging through the host's
// logger, the MSBuild of the default framework, node reuse off): only the
// project file is set, and Debian's mono is the one framework.
class LwrunXbuildDefaultsTest : public LwrunMSBuildTest {
 protected:
  // Writes no Options.ini, so the framework has to come from what the host finds by itself.
  void SetUp() override {
    if (::access((std::string(kMonoProfile) + "/xbuild.exe").c_str(), R_OK) != 0) GTEST_SKIP() << "no xbuild";
    // LW_BIN_DIR is a string literal, so the compiler joins it with the file name. Without the
    // logger assembly a structured build cannot load its logger, so the tests are skipped rather
    // than failed.
    if (::access(LW_BIN_DIR "/Loomwright.MSBuild.Logging.v4.0.dll", R_OK) != 0)
      GTEST_SKIP() << "the MSBuild logger assemblies were not built (no mcs)";
    hello_ = Project("app", "Hello",
                     "class Hello { static void Main() { System.Console.WriteLine(\"Hello from lwrun\"); } }");
    // The unused variable gives warning CS0168 and nothing else, so the build still succeeds.
    warn_ = Project("warn", "Warn", "class Warn { static void Main() { int unused; } }");
    // Main is complete and the fault sits in the field after it, so the compiler has one error to
    // report.
    bad_ = Project("bad", "Bad", "class Bad { static void Main() { } int x = ; }");
  }
  // A program project of one source file, name.cs, in the folder.
  std::string Project(const std::string& folder, const std::string& name, const std::string& source) {
    dir_.Write(folder + "/" + name + ".cs", source + "\n");
    return dir_.Write(folder + "/" + name + ".csproj",
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Project ToolsVersion=\"4.0\" DefaultTargets=\"Build\" "
                      "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
                      "  <PropertyGroup><OutputType>Exe</OutputType><AssemblyName>" +
                          name +
                          "</AssemblyName><OutputPath>bin\\</OutputPath>"
                          "<TargetFrameworkVersion>v4.5</TargetFrameworkVersion></PropertyGroup>\n"
                          "  <ItemGroup><Compile Include=\"" +
                          name +
                          ".cs\" /></ItemGroup>\n"
                          "  <Import Project=\"$(MSBuildToolsPath)\\Microsoft.CSharp.targets\" />\n"
                          "</Project>\n");
  }
  // Names neither a version nor a logging mode, so the action's own defaults decide; a test that
  // needs another value adds it through more.
  std::string Defaults(const std::string& project, const std::string& more = "") {
    return "<Action Id=\"action.msbuild.execute\">" + Prop("BuildFile", XmlEscape(project)) + more + "</Action>";
  }
  // Returns the number of matching lines rather than a yes or no, so that callers can ask for
  // exactly one.
  size_t Metrics(const std::string& log, const std::string& name, int value) {
    return JsonLinesWith(log, {"\"type\":\"metric\"", "\"category\":\"Compiler\"", Metric(name, value)}).size();
  }
  // The closing quote after the title makes this an exact match: "Target CoreCompile" does not
  // count a longer title that begins the same way. Tests that want a prefix call JsonLinesWith
  // themselves.
  size_t Groups(const std::string& log, const std::string& title) {
    return JsonLinesWith(log, {"\"type\":\"group\"", "\"title\":\"" + title + "\""}).size();
  }
  // The switches appear as they would have been passed: /m has no number because no processor
  // count is set.
  const std::string leftOut_ = "Left out for xbuild, which does not take them : /nr:false /m";
  std::string hello_, warn_, bad_;
};

TEST_F(LwrunXbuildDefaultsTest, AProjectBuildsThroughTheHostsLoggerIntoProjectAndTargetGroups) {
  auto r = Run(Defaults(hello_));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Running the program shows that a working assembly was written, which the exit code of the
  // build alone would not.
  EXPECT_EQ(lwtest::Shell("mono '" + (dir_ / "app/bin/Hello.exe") + "'"), "Hello from lwrun\n");
  EXPECT_NE(r.out.find(std::string("Using : ") + kMonoProfile + "/xbuild.exe"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(leftOut_), std::string::npos) << r.out;
  const std::string log = Log();
  EXPECT_EQ(Groups(log, "Project Hello.csproj (default targets)"), 1u) << log;
  EXPECT_EQ(Groups(log, "Target CoreCompile"), 1u) << log;
  // A group's end carries the outcome, so a good build may have no group that ends with the error
  // tag.
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"groupend\"", "\"tag\":\"error\""}).size(), 0u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"Build succeeded."}).size(), 1u) << log;
  EXPECT_EQ(Metrics(log, "Errors", 0), 1u) << log;
  EXPECT_EQ(Metrics(log, "Warnings", 0), 1u) << log;
}

TEST_F(LwrunXbuildDefaultsTest, AWarningIsCountedWithItsFileAndLine) {
  auto r = Run(Defaults(warn_));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string log = Log();
  // This check and the next one split the message around the column, which is left open; only
  // file, line and code are fixed.
  EXPECT_EQ(JsonLinesWith(log, {"\"tag\":\"warning\"", "Warn.cs(1,"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"\"tag\":\"warning\"", "): warning CS0168: "}).size(), 1u) << log;
  EXPECT_EQ(Metrics(log, "Warnings", 1), 1u) << log;
  EXPECT_EQ(Metrics(log, "Errors", 0), 1u) << log;
}

TEST_F(LwrunXbuildDefaultsTest, ACompileErrorIsCountedWithItsFileAndLineAndFailsTheRun) {
  auto r = Run(Defaults(bad_));
  EXPECT_NE(r.exitCode, 0) << r.out;
  // The output file must be absent, so the failure is a failure to build and not only a bad exit
  // code.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "bad/bin/Bad.exe"));
  const std::string log = Log();
  // One entry has to hold all three pieces, so file, line, code and error tag belong to the same
  // message.
  EXPECT_EQ(JsonLinesWith(log, {"\"tag\":\"error\"", "Bad.cs(1,", "): error CS1525: "}).size(), 1u) << log;
  // The target's group and the project's end in error.
  for (const char* depth : {"\"depth\":2", "\"depth\":1"})
    EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"groupend\"", "\"tag\":\"error\"", depth}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"Build FAILED."}).size(), 1u) << log;
  EXPECT_EQ(Metrics(log, "Errors", 1), 1u) << log;
}

TEST_F(LwrunXbuildDefaultsTest, TheQuietLevelLogsNothingOfMSBuildsButWarningsAndErrors) {
  // The host's NullLogger joins at this level: xbuild builds nothing when
  // it cannot load a logger, so the build's success shows it was found.
  auto r = Run(Defaults(warn_, Prop("LogLevel", "llQuiet")));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "warn/bin/Warn.exe"));
  const std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {"\"tag\":\"warning\"", "warning CS0168"}).size(), 1u) << log;
  // Open-ended titles, without a closing quote, so that a project or target group of whatever name
  // would be noticed.
  EXPECT_TRUE(JsonLinesWith(log, {"\"type\":\"group\"", "\"title\":\"Project "}).empty()) << log;
  EXPECT_TRUE(JsonLinesWith(log, {"\"type\":\"group\"", "\"title\":\"Target "}).empty()) << log;
  EXPECT_TRUE(JsonLinesWith(log, {"Build succeeded."}).empty()) << log;
  // The warning is still counted although the level hides the rest of the build's output.
  EXPECT_EQ(Metrics(log, "Warnings", 1), 1u) << log;
}

TEST_F(LwrunXbuildDefaultsTest, TheDetailedLevelAddsTaskGroupsAndNamesArriveAsUtf8) {
  // Folder, source file, project file and assembly all carry the non-ASCII name, so it passes
  // through the command line, the build and the logger's output.
  const std::string project = Project("Grüße", "Grüße", "class Hello { static void Main() { } }");
  auto r = Run(Defaults(project, Prop("LogLevel", "llDetailed")));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string log = Log();
  // The title is compared byte for byte with this source's UTF-8 text, so a name decoded with
  // another code page would not match.
  EXPECT_EQ(Groups(log, "Project Grüße.csproj (default targets)"), 1u) << log;
  EXPECT_EQ(Groups(log, "Task Csc"), 1u) << log;
}

TEST_F(LwrunXbuildDefaultsTest, EveryMSBuildVersionBuildsWithXbuild) {
  struct Case {
    const char* version;
    bool takesParallelSwitches;
  };
  // v2 and v3 get neither switch from the action, so for them there is nothing to leave out; from
  // v35 on both are asked for and then dropped.
  for (const Case& c :
       {Case{"v2", false}, Case{"v3", false}, Case{"v35", true}, Case{"v4", true}, Case{"v12", true}, Case{"v14", true},
        Case{"v15", true}, Case{"v16", true}, Case{"v17", true}, Case{"v18", true}}) {
    SCOPED_TRACE(c.version);
    // Each round builds the same folder, so later rounds may find the program up to date. The
    // checks below therefore ask for the project's group and the error count, not for a compile
    // step.
    auto r = Run(Defaults(hello_, Prop("MSBuildVersion", c.version)));
    // A failure here ends the whole test, so the versions after it are not tried; the trace above
    // names the one that failed.
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(std::string("Using : ") + kMonoProfile + "/xbuild.exe"), std::string::npos) << r.out;
    // Compared as two booleans, so the notice must be missing for v2 and v3 just as it must be
    // present for the others.
    EXPECT_EQ(r.out.find(leftOut_) != std::string::npos, c.takesParallelSwitches) << r.out;
    const std::string log = Log();
    EXPECT_EQ(Groups(log, "Project Hello.csproj (default targets)"), 1u) << log;
    EXPECT_EQ(Metrics(log, "Errors", 0), 1u) << log;
  }
}

class LwrunTaggedOutputTest : public LwrunMSBuildTest {
 protected:
  void SetUp() override {
    dir_.Write("home/Options.ini", "[DotNet]\r\nFrameworks=v4.0\r\n[DotNet v4.0]\r\nFrameworkPath=" + dir_ / "fw" +
                                       "\r\n[DotNetTools]\r\nmsbuild.exe=\r\n");
    project_ = dir_.Write("src/App.csproj", "<Project/>");
  }
  // Built from dir_, which as a member of the base class exists before this one.
  lwtest::ToolStandIn msbuild_{dir_ / "fw", "msbuild.exe"};
  std::string project_;
};

TEST_F(LwrunTaggedOutputTest, TaggedLinesBecomeGroupsWarningsAndCountedErrors) {
  // The lines tagged 13 and 14 open a project group and a target group inside it, so the warning
  // after them sits at depth 3. The lines tagged 05 and 42 stand for a tag that is dropped and one
  // that is not known.
  msbuild_.PrintOut("|13|Project App.csproj")
      .PrintOut("|14|Target Build")
      .PrintOut("|11|App.cs(3): warning CS0168")
      .PrintOut("|12|App.cs(4): error CS1002: ; expected")
      .PrintOut("|05|dropped")
      .PrintOut("|42|odd")
      .PrintOut("|17|")
      .PrintOut("|18|Build FAILED.")
      .ExitCode(1);
  auto r = Run(MSBuild(project_, "v4", true, Prop("Targets", "Clean;Build")));
  EXPECT_NE(r.exitCode, 0) << r.out;
  const auto call = msbuild_.LastCall();
  // The two targets stay one argument in spite of the semicolon, the logger's assembly follows the
  // framework version, and the project file comes last.
  EXPECT_EQ(call.args, (std::vector<std::string>{"/v:normal", "/nr:false", "/nologo", "/target:Clean;Build",
                                                 "/logger:LoomwrightLogger," + std::string(LW_BIN_DIR) +
                                                     "/Loomwright.MSBuild.Logging.v4.0.dll",
                                                 "/noconlog", "/m", project_}));
  const std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"group\"", "\"title\":\"Project App.csproj\""}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"\"tag\":\"warning\"", "warning CS0168", "\"depth\":3"}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"\"tag\":\"error\"", "error CS1002"}).size(), 1u) << log;
  // An unknown tag is reported and not silently lost, whereas the text tagged 05 must not appear
  // at all.
  EXPECT_EQ(JsonLinesWith(log, {"unknown logging tag 42"}).size(), 1u) << log;
  EXPECT_TRUE(JsonLinesWith(log, {"dropped"}).empty()) << log;
  // Both open groups have to be closed, the inner at depth 2 and the outer at depth 1, and both
  // with the error outcome.
  for (const char* depth : {"\"depth\":2", "\"depth\":1"})
    EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"groupend\"", "\"tag\":\"error\"", depth}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"metric\"", Metric("Errors", 1)}).size(), 1u) << log;
  EXPECT_EQ(JsonLinesWith(log, {"\"type\":\"metric\"", Metric("Warnings", 1)}).size(), 1u) << log;
  // The tagged error carries the failure: no second line for the exit code.
  EXPECT_EQ(r.out.find("failed with exit code"), std::string::npos) << r.out;
  // The command line is not logged with structured output below diagnostic.
  EXPECT_EQ(r.out.find("Executing :"), std::string::npos) << r.out;
}

TEST_F(LwrunTaggedOutputTest, AFailureWithoutATaggedErrorStillLogsAnError) {
  // The output holds no line tagged as an error, so the exit code 3 is the only sign of what went
  // wrong and has to reach the log.
  msbuild_.PrintOut("|13|Project App.csproj").PrintOut("|16|").ExitCode(3);
  auto r = Run(MSBuild(project_, "v4", true));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(JsonLinesWith(Log(), {"\"tag\":\"error\"", "MSBuild Project failed with exit code 3"}).size(), 1u) << Log();
}

}  // namespace
