// The command-line compiler actions end to end: lwrun compiles C# sources
// with Debian's mono mcs (the framework's csc.exe) and the assemblies are run
// with mono; VB.NET, which Debian lacks, is played by the tool stand-in.

#include "PlugIns/DotNetFrameWork/LWCSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWJSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerActions.h"
#include "PlugIns/DotNetFrameWork/LWVBDotNetCompilerAction.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::Action;
using lwtest::Prop;
using lwtest::Properties;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::XmlEscape;

// Greeter is left to a second source that each test writes, so that file alone decides whether the
// build succeeds.
const char* kHello =
    "using System;\n"
    "class Hello {\n"
    "  static void Main() { Console.WriteLine(\"hello from \" + Greeter.Name); }\n"
    "}\n";

// Every test writes its sources below dir_, runs lwrun on a project made from action texts, and
// then looks at the output, the metrics and the files left behind.
class LwrunCompilerTest : public ::testing::Test {
 protected:
  // The home folder lies inside dir_ too, so a test can give lwrun its own Options.ini, as the
  // VB.NET test does.
  lwtest::LwrunResult Run(const std::string& actions, const std::vector<std::string>& args = {}) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home", args);
  }
  // Adds the project folder in front of the caller's settings, so callers must not pass ProjectDir
  // themselves. The list is taken by value and the caller's copy stays unchanged.
  std::string CSharp(Properties properties) {
    properties.insert(properties.begin(), {"ProjectDir", XmlEscape(dir_ / "src")});
    return Action("action.donet.csharp", properties);
  }

  TempDir dir_;
};

TEST_F(LwrunCompilerTest, ATypeErrorFailsWithTheCompilersLineAndTheFixedSourceBuildsAnAssemblyThatRuns) {
  dir_.Write("src/Hello.cs", kHello);
  // A string assigned to an int is what CS0029 reports. The concatenation in Hello.cs would accept
  // an int, so this is the one error.
  dir_.Write("src/Greeter.cs", "static class Greeter { public static int Name = \"lwrun\"; }\n");
  // The output folder has a space in its name, so the build works only if the path reaches the
  // compiler as one piece.
  const std::string action = CSharp(
      {{"Files", "Hello.cs;Greeter.cs"}, {"Target", "Exe"}, {"OutputFile", XmlEscape(dir_ / "src/bin dir/Hello.exe")}});
  // The command prints nothing when it succeeds, so an empty output means the folder is there.
  ASSERT_EQ(lwtest::Shell("mkdir -p '" + (dir_ / "src/bin dir") + "'"), "");

  auto failed = Run(action);
  EXPECT_NE(failed.exitCode, 0) << failed.out;
  // The column is left open, since only the file and the line matter here.
  EXPECT_NE(failed.out.find("Greeter.cs(1,"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("): error CS0029"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("[metric] Compiler.Errors = 1"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("[metric] Compiler.Warnings = 0"), std::string::npos) << failed.out;
  EXPECT_EQ(failed.out.find("Project Compiled OK."), std::string::npos) << failed.out;

  // Only the source changes. The same action runs again in the same folder, so whatever the failed
  // run left there must not hinder this one.
  dir_.Write("src/Greeter.cs", "static class Greeter { public static string Name = \"lwrun\"; }\n");
  auto built = Run(action);
  EXPECT_EQ(built.exitCode, 0) << built.out << built.err;
  EXPECT_NE(built.out.find("Using compiler response file : " + (dir_ / "src/lwresp.rsp")), std::string::npos)
      << built.out;
  EXPECT_NE(built.out.find("Project Compiled OK."), std::string::npos) << built.out;
  EXPECT_NE(built.out.find("[metric] Compiler.Errors = 0"), std::string::npos) << built.out;
  // Running the assembly proves more than the log does: both sources must have been compiled into
  // it.
  EXPECT_EQ(lwtest::Shell("mono '" + (dir_ / "src/bin dir/Hello.exe") + "'"), "hello from lwrun\n");
}

TEST_F(LwrunCompilerTest, TheCSharpResponseFileIsUtf8WithAMarkAndCrLfInItsFixedOrder) {
  dir_.Write("src/Hello.cs", kHello);
  dir_.Write("src/Greeter.cs", "static class Greeter { public static string Name = \"x\"; }\n");
  auto r = Run(CSharp({{"Files", "Hello.cs;Greeter.cs"},
                       {"Target", "Exe"},
                       {"Debug", "DebugOff"},
                       {"WarningLevel", "WarnLevel2"},
                       {"NoLogo", "True"},
                       {"Defines", "TRACE;EXTRA"},
                       {"References", "System.Xml.dll"},
                       {"OutputFile", "Hello.exe"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The first three bytes are the UTF-8 byte order mark. The order is not that of the settings
  // above: Defines was given before References, but /define comes after /reference. DebugOff
  // writes no switch at all, while /checked- appears without being asked for. The file can be read
  // after the run because it is kept unless KeepResponseFile says otherwise.
  EXPECT_EQ(ReadFile(dir_ / "src/lwresp.rsp"),
            "\xEF\xBB\xBF"
            "/checked-\r\n/warn:2\r\n/target:exe\r\n/reference:\"System.Xml.dll\"\r\n/nologo\r\n"
            "/define:TRACE;EXTRA\r\n/out:Hello.exe\r\n\"Hello.cs\"\r\n\"Greeter.cs\"\r\n");
  // The relative /out:Hello.exe lands in the project folder.
  EXPECT_EQ(lwtest::Shell("mono '" + (dir_ / "src/Hello.exe") + "'"), "hello from x\n");
}

TEST_F(LwrunCompilerTest, WithoutKeepingTheResponseFileItIsGoneAfterSuccessAndAfterFailure) {
  dir_.Write("src/Hello.cs", kHello);
  // The first source compiles, while the second assigns a number to a string and fails, so one
  // loop covers both ways out.
  for (const char* greeter : {"static class Greeter { public static string Name = \"x\"; }\n",
                              "static class Greeter { public static string Name = 1; }\n"}) {
    dir_.Write("src/Greeter.cs", greeter);
    auto r = Run(CSharp({{"Files", "Hello.cs;Greeter.cs"}, {"Target", "Exe"}, {"KeepResponseFile", "False"}}));
    // Without this check the next one would also pass if no response file had ever been written.
    EXPECT_NE(r.out.find("Using compiler response file"), std::string::npos) << r.out;
    EXPECT_FALSE(lwtest::PathExists(dir_ / "src/lwresp.rsp")) << r.out;
  }
}

TEST_F(LwrunCompilerTest, VBResponseFileAndErrorCountThroughTheStandIn) {
  lwtest::ToolStandIn vbc(dir_ / "fw", "vbc.exe");
  vbc.ReadArgumentFile(lwtest::ArgumentSelector::Prefix("@"))
      .PrintOut("Microsoft (R) Visual Basic .NET Compiler")
      .PrintOut("/p/Main.vb(3) : error BC30451: Name 'x' is not declared.")
      .PrintOut("/p/Main.vb(4) : warning BC42024: Unused local variable: 'y'.")
      .PrintOut("/p/Main.vb(5): error BC0000: C# form, not counted")
      .ExitCode(1);
  dir_.Write("home/Options.ini",
             "[DotNet]\r\nFrameworks=v1.1\r\n[DotNet v1.1]\r\nFrameworkPath=" + (dir_ / "fw") + "\r\n");
  dir_.Write("src/Main.vb", "Module M\r\nEnd Module\r\n");
  auto r = Run(Action("action.vb.net", {{"ProjectDir", XmlEscape(dir_ / "src")},
                                        {"Files", "Main.vb"},
                                        {"Target", "Exe"},
                                        {"Imports", "System,System.Data"},
                                        {"OptionExplicit", "True"},
                                        {"OptionCompare", "OptCompareText"},
                                        {"RootNameSpace", "My App"},
                                        {"OutputFile", "Main.exe"}}));
  EXPECT_NE(r.exitCode, 0) << r.out;
  // The call's details are read next, so the test must stop here if the compiler was never
  // started.
  ASSERT_TRUE(vbc.Ran()) << r.out << r.err;
  const lwtest::ToolCall call = vbc.LastCall();
  // Every setting travels in the response file, which is the sole argument.
  EXPECT_EQ(call.args, std::vector<std::string>{"@" + (dir_ / "src/lwresp.rsp")});
  // Main.vb and Main.exe are given without a folder, so they depend on the compiler being started
  // in the project folder.
  EXPECT_EQ(call.startDir, dir_ / "src");
  // OptCompareText becomes "text", and the root namespace is quoted around its space. /debug:full
  // is written although no debug setting was given.
  EXPECT_EQ(call.FileBytes(),
            "\xEF\xBB\xBF"
            "/imports:System,System.Data\r\n/optionexplicit\r\n/optioncompare:text\r\n"
            "/rootnamespace:\"My App\"\r\n/target:exe\r\n/debug:full\r\n/out:Main.exe\r\n\"Main.vb\"\r\n");
  // Two printed lines contain "error", but only the one in VB form is counted.
  EXPECT_NE(r.out.find("[metric] Compiler.Errors = 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[metric] Compiler.Warnings = 1"), std::string::npos) << r.out;
}

TEST_F(LwrunCompilerTest, ValidationNamesTheMissingSettingsOfEachCompiler) {
  // The three actions are checked in one run, and the project compiler's messages come from the
  // last of them, so validation does not stop at the first action that fails.
  auto r = Run(Action("action.donet.csharp", {}) + Action("action.vb.net", {{"ProjectDir", "/p"}}) +
                   Action("action.dotnet.csproj", {}),
               {"--validate"});
  EXPECT_EQ(r.exitCode, 2) << r.out;
  for (const char* message :
       {"Project Directory: Project directory has not been set", "Files: Files to compile has not been set",
        "Project File: Project file has not been set", "Configuration: The configuration to use has not been set"}) {
    EXPECT_NE(r.out.find(message), std::string::npos) << message << "\n" << r.out;
  }
}

TEST_F(LwrunCompilerTest, ARecursiveSearchAloneNamesFilesForCSharpOnly) {
  // Files is left out on purpose: the question is whether a recursive search can replace it.
  const Properties recursive{{"ProjectDir", "/p"}, {"RecurseDir", "/p"}, {"RecurseFiles", "*.src"}};
  struct Case {
    const char* action;
    // The display name that starts each message, which ties the message to its compiler.
    const char* name;
    bool filesMissing;
  } cases[] = {
      {"action.donet.csharp", "Microsoft C# Compiler", false},
      {"action.vb.net", "Microsoft VB.NET Compiler", true},
      {"action.dotnet.jsharp", "Microsoft J# Compiler", true},
  };
  for (const Case& c : cases) {
    auto r = Run(Action(c.action, recursive), {"--validate"});
    EXPECT_EQ(r.out.find("Project directory has not been set"), std::string::npos) << c.action << "\n" << r.out;
    // Compares presence with expectation, so the C# case fails if the message appears and the
    // other two fail if it does not.
    EXPECT_EQ(r.out.find(std::string(c.name) + ": Files: Files to compile has not been set") != std::string::npos,
              c.filesMissing)
        << c.action << "\n"
        << r.out;
  }
}

// Source compilers describe themselves by folder and files, project
// compilers by their project file.
TEST(CompilerDescriptionTest, SourceCompilersShowFolderAndFilesProjectCompilersTheProject) {
  lw::TLWCSharpCompilerAction csharp;
  lw::TLWVBDotNetCompilerAction vb;
  lw::TLWJSharpCompilerAction jsharp;
  lw::TLWCSProjCompilerAction csproj;
  // The list's type is spelled out because the four addresses have different types, from which
  // none could be deduced.
  for (lw::TLWManagedCompilerAction* a :
       std::initializer_list<lw::TLWManagedCompilerAction*>{&csharp, &vb, &jsharp, &csproj}) {
    // Every action gets all three fields, so the description shows which of them its kind of
    // compiler uses.
    a->ProjectDir = "/src";
    a->Files = "A;B";
    a->ProjectFile = "/src/App.csproj";
  }
  // The folder is put once before the whole list, not before each file: "/src" and "A;B" give
  // "/src/A;B".
  EXPECT_EQ(csharp.GetFormattedDescription(), "Microsoft C# Compiler [ /src/A;B ]");
  EXPECT_EQ(vb.GetFormattedDescription(), "Microsoft VB.NET Compiler [ /src/A;B ]");
  EXPECT_EQ(jsharp.GetFormattedDescription(), "Microsoft J# Compiler [ /src/A;B ]");
  EXPECT_EQ(csproj.GetFormattedDescription(), csproj.GetActionName() + " [ /src/App.csproj ]");
}

}  // namespace
