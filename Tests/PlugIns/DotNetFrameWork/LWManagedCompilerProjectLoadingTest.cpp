// Reading Visual Studio 2002/2003 projects: the ampersand repair, the
// configuration's folder, references, device projects, the VB.NET symbols
// and the class names that name a form's resources.

#include "PlugIns/DotNetFrameWork/LWNameSpaceDetection.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerActions.h"

#include "Host/Host.h"
#include "Platform/CommandLine.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace lw;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The actions are called directly here, without lwrun. They report to the current host, so each
// test has a host of its own and reads the errors from its memory log.
class ProjectLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCurrentHost(&host_); }
  // Must happen before host_ is destroyed with the fixture, or the current host would point to a
  // dead object.
  void TearDown() override { SetCurrentHost(nullptr); }
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }

  // A C# project of one source and the given references and settings.
  std::string WriteProject(const std::string& name, const std::string& lang, const std::string& references,
                           const std::string& settings = "") {
    // The project lists this source, so it is written along with it.
    dir_.Write("p/Main.cs", "class A {}\n");
    // The language is the name of the element around the build, CSHARP or ECSHARP, and the
    // settings go into the Settings tag as further attributes. The path returned is what the tests
    // use as ProjectFile.
    return dir_.Write("p/" + name, "<VisualStudioProject><" + lang +
                                       " SchemaVersion=\"2.0\"><Build><Settings AssemblyName=\"App\" "
                                       "OutputType=\"Library\" " +
                                       settings +
                                       "><Config Name=\"Release|Smartphone\" OutputPath=\"bin\\Release\\\"/>"
                                       "<Config Name=\"Debug\" OutputPath=\"bin\\Debug\\\" NoStdLib=\"false\"/>"
                                       "</Settings><References>" +
                                       references +
                                       "</References></Build><Files><Include>"
                                       "<File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>"
                                       "</Include></Files></" +
                                       lang + "></VisualStudioProject>");
  }

  THost host_{THost::Mode::Run};
  lwtest::TempDir dir_;
};

TEST_F(ProjectLoadingTest, OnlyAmpersandsThatStartNoReferenceAreEscaped) {
  struct Case {
    const char* text;
    const char* repaired;
  };
  // A reference is judged by its form alone. "&D;" in "R&D;x" looks like a named one and stays,
  // although XML does not predefine it. "&#xZ;" has no hexadecimal digit and "&;" has no name, so
  // their ampersands are escaped.
  const Case cases[] = {
      {"a & b", "a &amp; b"},
      {"&amp; &lt; &gt; &quot; &apos;", "&amp; &lt; &gt; &quot; &apos;"},
      {"&#65; &#x41; &#xZ;", "&#65; &#x41; &amp;#xZ;"},
      {"R&D;x", "R&D;x"},
      {"&;&&", "&amp;;&amp;&amp;"},
      {"tail &", "tail &amp;"},
  };
  for (const Case& c : cases) EXPECT_EQ(RepairBareAmpersands(c.text), c.repaired) << c.text;
}

TEST_F(ProjectLoadingTest, ConfigurationsOfDevicePlatformsGetAFolderOfTheirPlatform) {
  TLWCSProjCompilerAction action;
  EXPECT_EQ(action.UnMangleConfigName("Debug"), "Debug");
  // The platform after the bar becomes the outer folder for Smartphone, but is dropped for Pocket
  // PC and .NET below.
  EXPECT_EQ(action.UnMangleConfigName("Release|Smartphone"), "Smartphone/Release");
  EXPECT_EQ(action.UnMangleConfigName("Release|Pocket PC"), "Release");
  EXPECT_EQ(action.UnMangleConfigName("Release|.NET"), "Release");
}

TEST_F(ProjectLoadingTest, ADeviceProjectPutsItsSwitchesAheadOfTheResponseFile) {
  // ECSHARP is the only thing that marks this as a device project apart from the file's extension;
  // no switch is set by the test.
  std::string project = WriteProject("App.csdproj", "ECSHARP", "");
  TLWCSProjCompilerAction action;
  action.ProjectFile = project;
  action.ConfigName = "Release|Smartphone";
  TCommandLine builder;
  // This one call reads the project, fills the action's fields, makes the obj folder and writes
  // the response file, so the checks below depend on it.
  ASSERT_TRUE(action.GetCommandLine(builder)) << ::testing::PrintToString(Errors());
  // The C# compiler ignores /noconfig inside a response file, so it has to stand on the command
  // line itself.
  EXPECT_THAT(builder.GetArguments(), ElementsAre("/noconfig", "/nostdlib", "@" + (dir_ / "p/lwresp.rsp")));
  EXPECT_TRUE(action.NoSTDLib);
  EXPECT_TRUE(action.NoConfig);
  // The intermediate folder uses the configuration's changed name, platform first.
  EXPECT_TRUE(lwtest::PathExists(dir_ / "p/obj/Smartphone/Release"));
  // The output folder comes from the configuration's OutputPath instead and has no platform in it.
  // The type Library gives the assembly name App its .dll.
  EXPECT_EQ(action.OutputFile, dir_ / "p/bin/Release/App.dll");
}

TEST_F(ProjectLoadingTest, AProjectReferenceThatCannotBeFoundFailsOnlyWithoutSearchFolders) {
  // The reference has no hint path, only the identity of another project, so its file must be
  // found by name.
  std::string project =
      WriteProject("App.csproj", "CSHARP", "<Reference Name=\"Lib\" Project=\"{1}\" Package=\"{2}\"/>");
  TLWCSProjCompilerAction action;
  action.ProjectFile = project;
  action.ConfigName = "Debug";
  TCommandLine builder;
  EXPECT_FALSE(action.GetCommandLine(builder));
  EXPECT_THAT(Errors(), Contains("Unable to resolve project reference: Lib"));
  // The failure comes before the response file is written, so nothing half-made is left.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "p/lwresp.rsp"));

  // With a search folder given, an unresolved reference is passed on by its bare file name. The
  // folder need not contain the file: "libs" is never created here.
  action.LibLocations = dir_ / "libs";
  TCommandLine again;
  ASSERT_TRUE(action.GetCommandLine(again));
  EXPECT_EQ(action.References, "Lib.dll");
  EXPECT_THAT(lwtest::ReadFile(dir_ / "p/lwresp.rsp"), HasSubstr("/reference:\"Lib.dll\"\r\n"));

  // A project reference built into the output folder is taken from there.
  dir_.Write("p/bin/Debug/Lib.dll", "");
  // A new action has no search folders, so this success is owed to the file in the output folder
  // alone.
  TLWCSProjCompilerAction built;
  built.ProjectFile = project;
  built.ConfigName = "Debug";
  TCommandLine third;
  ASSERT_TRUE(built.GetCommandLine(third));
  EXPECT_EQ(built.References, dir_ / "p/bin/Debug/Lib.dll");
}

TEST_F(ProjectLoadingTest, ReferencesOfAnotherPlatformAreSkippedAndHintPathsUsedWhenTheyExist) {
  // Only this hint path leads to a file. It is relative to the project's folder "p", so
  // "..\lib\Tools.dll" means "lib/Tools.dll" in the test folder.
  dir_.Write("lib/Tools.dll", "");
  std::string project =
      WriteProject("App.csproj", "CSHARP",
                   "<Reference Name=\"Tools\" AssemblyName=\"Tools\" HintPath=\"..\\lib\\Tools.dll\"/>"
                   "<Reference Name=\"Gone\" AssemblyName=\"Gone.DLL\" HintPath=\"..\\lib\\Gone.dll\"/>"
                   "<Reference Name=\"Other\" AssemblyName=\"Other\" Platform=\"Pocket PC\"/>",
                   "");
  // The project's platform is a child element of its settings.
  std::string text = lwtest::ReadFile(project);
  // Replacing zero characters inserts the element ahead of the first configuration, still inside
  // Settings.
  text.replace(text.find("<Config"), 0, "<Platform Name=\".NET\"/>");
  dir_.Write("p/App.csproj", text);
  TLWCSProjCompilerAction action;
  action.ProjectFile = project;
  action.ConfigName = "Debug";
  TCommandLine builder;
  ASSERT_TRUE(action.GetCommandLine(builder)) << ::testing::PrintToString(Errors());
  // Tools is given by its full path. Gone falls back to its assembly name, whose ".DLL" is
  // recognised in upper case and gets no second extension. Other belongs to Pocket PC while the
  // project is for .NET, so it is left out.
  EXPECT_EQ(action.References, dir_ / "lib/Tools.dll" + std::string(",Gone.DLL"));
}

TEST_F(ProjectLoadingTest, VBSymbolsGetDebugAndTraceSetToTrue) {
  // The two flags are debug and trace, in that order, and missing symbols are added at the end.
  EXPECT_EQ(VBDefinesWithDebugAndTrace("MYCONST=1", true, true), "MYCONST=1,DEBUG=True,TRACE=True");
  // A symbol already present is overwritten where it stands, so TRACE does not appear twice with
  // different values.
  EXPECT_EQ(VBDefinesWithDebugAndTrace("TRACE=False,X=2", false, true), "TRACE=True,X=2");
  EXPECT_EQ(VBDefinesWithDebugAndTrace("X=2", false, false), "X=2");
}

TEST_F(ProjectLoadingTest, ClassNamesOfFormSources) {
  std::string name;
  // The commented namespace is passed over, and the brace and the base class are cut from the
  // names.
  EXPECT_TRUE(DetectCSharpClassName({"// namespace Commented", "using System;", "namespace App.Forms {",
                                     "\tpublic class MainForm : System.Windows.Forms.Form", "{"},
                                    name));
  EXPECT_EQ(name, "App.Forms.MainForm");
  // A C# class outside a namespace counts as not found.
  EXPECT_FALSE(DetectCSharpClassName({"public class NoNamespace : Form"}, name));

  // VB.NET puts the project's root namespace before the one in the source: App, Screens and Login
  // are joined with dots.
  EXPECT_TRUE(DetectVBClassName(
      {"' Public Class Commented", "Namespace Screens", "Public Class Login", "Inherits Form", "End Class"}, "App",
      name));
  EXPECT_EQ(name, "App.Screens.Login");
  // With neither kind of namespace the class name stands alone, without a leading dot.
  EXPECT_TRUE(DetectVBClassName({"Public Class Login"}, "", name));
  EXPECT_EQ(name, "Login");
  EXPECT_FALSE(DetectVBClassName({"Module M"}, "App", name));
  // The name is changed even on failure and holds the bare prefix, so a caller must go by the
  // result and not by whether the name is empty.
  EXPECT_EQ(name, "App.");

  // The prefix comes from the argument "App" and not from the source's package "app".
  EXPECT_TRUE(
      DetectJSharpClassName({"// public class Old", "package app;", "public class Main extends Form"}, "App", name));
  EXPECT_EQ(name, "App.Main");
  // For J# a class that is not public is not taken.
  EXPECT_FALSE(DetectJSharpClassName({"class Hidden"}, "App", name));
}

TEST_F(ProjectLoadingTest, TheConfigurationListOfAProjectFileForThePage) {
  std::string project = WriteProject("App.csproj", "CSHARP", "");
  TLWCSProjCompilerAction action;
  // The old entry shows that the list is replaced and not added to.
  TStringVector list{"stale"};
  EXPECT_TRUE(action.LoadConfigListFromProject(project, list));
  // The names come in the file's order and unchanged, with the platform still after the bar, which
  // is the form ConfigName takes.
  EXPECT_THAT(list, ElementsAre("Release|Smartphone", "Debug"));
  EXPECT_FALSE(action.LoadConfigListFromProject(dir_ / "missing.csproj", list));
  // A project that cannot be read also empties the list, so no names of the previous one remain.
  EXPECT_TRUE(list.empty());
}

}  // namespace
