// The project compilers end to end: lwrun loads Visual Studio 2003 and
// C#Builder projects, compiles their resources with Debian's real resgen
// and their licences with lc, builds them with mcs, and the assemblies run
// with mono. VB.NET projects go to the tool stand-in.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::Action;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::XmlEscape;

// Builds a small .resx file with one string, led by the headers that mark it as ResX 2.0. Name and
// value go in unescaped, so callers must pass text that is valid inside XML.
std::string Resx(const std::string& name, const std::string& value) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
         "  <resheader name=\"resmimetype\"><value>text/microsoft-resx</value></resheader>\n"
         "  <resheader name=\"version\"><value>2.0</value></resheader>\n"
         "  <resheader name=\"reader\"><value>System.Resources.ResXResourceReader, System.Windows.Forms</value>"
         "</resheader>\n"
         "  <resheader name=\"writer\"><value>System.Resources.ResXResourceWriter, System.Windows.Forms</value>"
         "</resheader>\n"
         "  <data name=\"" +
         name + "\" xml:space=\"preserve\"><value>" + value + "</value></data>\n</root>\n";
}

// Prints a string resource of each named resource set and the text of one
// embedded file.
const char* kProgram =
    "using System;\nusing System.Resources;\n"
    "namespace App {\n"
    "  class Program {\n"
    "    static void Main(string[] args) {\n"
    "      var asm = typeof(Program).Assembly;\n"
    "      Console.WriteLine(new ResourceManager(args[0], asm).GetString(\"Greeting\"));\n"
    "      Console.WriteLine(new ResourceManager(args[1], asm).GetString(\"Title\"));\n"
    "      using (var s = asm.GetManifestResourceStream(args[2]))\n"
    "        Console.WriteLine(new System.IO.StreamReader(s).ReadToEnd().Trim());\n"
    "#if DEBUG\n"
    "      Console.WriteLine(\"debug build\");\n"
    "#endif\n"
    "    }\n"
    "  }\n"
    "}\n";

// The namespace and class here decide the name of the form's resource set, App.Forms.MainForm,
// which kProgram is later asked to open.
const char* kMainForm =
    "// a form of the application\n"
    "namespace App.Forms\n{\n"
    "\tpublic class MainForm : System.ComponentModel.Component\n\t{\n\t}\n}\n";

// Builds a project file for any of the Visual Studio languages. The language element's name and
// its attributes come in as text, as do the file and reference elements, so callers supply valid
// markup with its line ends. Every project gets a Debug and a Release configuration with different
// settings, so picking the wrong one shows up in the build.
std::string VisualStudioProject(const std::string& lang, const std::string& schema, const std::string& files,
                                const std::string& references = "", const std::string& extra = "") {
  // PreBuildEvent holds a bare ampersand, which strict XML forbids, beside a properly escaped
  // PostBuildEvent. The tests that build such a project successfully therefore also show that the
  // loader tolerates it.
  return "<VisualStudioProject>\r\n  <" + lang + " ProjectType=\"Local\" " + schema +
         ">\r\n    <Build>\r\n"
         "      <Settings AssemblyName=\"App\" OutputType=\"Exe\" RootNamespace=\"App\""
         " PreBuildEvent=\"copy a & b\" PostBuildEvent=\"echo &lt;done&gt;\">\r\n"
         "        <Config Name=\"Debug\" DefineConstants=\"DEBUG;TRACE\" DebugSymbols=\"true\""
         " OutputPath=\"bin\\Debug\\\" WarningLevel=\"4\" DefineDebug=\"true\" DefineTrace=\"true\"/>\r\n"
         "        <Config Name=\"Release\" DefineConstants=\"TRACE\" DebugSymbols=\"false\" Optimize=\"true\""
         " OutputPath=\"bin\\Release\\\" WarningLevel=\"3\"/>\r\n"
         "      </Settings>\r\n      <References>\r\n" +
         references + "      </References>\r\n" + extra + "    </Build>\r\n    <Files>\r\n      <Include>\r\n" + files +
         "      </Include>\r\n    </Files>\r\n  </" + lang + ">\r\n</VisualStudioProject>\r\n";
}

// Gives each test a temporary folder that holds its sources, its projects and, under home, the
// settings and registry files lwrun is run with.
class LwrunProjectCompilerTest : public ::testing::Test {
 protected:
  // Options.ini and the registry files must be written below home before this call, because they
  // are set up on disk and not passed along with the actions.
  lwtest::LwrunResult Run(const std::string& actions) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home");
  }
  // The path is escaped for the project XML, while the configuration name goes in as it is.
  std::string CSProj(const std::string& file, const std::string& config) {
    return Action("action.dotnet.csproj", {{"ProjectFile", XmlEscape(dir_ / file)}, {"ConfigName", config}});
  }
  // Error output is merged into the result, so a mono error message breaks the exact comparisons
  // in the tests. The shell splits args at blanks, which makes each resource name a separate
  // argument of the program.
  std::string Mono(const std::string& assembly, const std::string& args) {
    return lwtest::Shell("cd '" + dir_.Path() + "' && mono '" + assembly + "' " + args + " 2>&1");
  }

  TempDir dir_;
};

TEST_F(LwrunProjectCompilerTest, AVisualStudio2003ProjectBuildsWithItsConfigurationReferencesAndResources) {
  dir_.Write("p/Main.cs", kProgram);
  dir_.Write("p/Strings.resx", Resx("Greeting", "Hello from resx"));
  dir_.Write("p/Forms/MainForm.cs", kMainForm);
  dir_.Write("p/Forms/MainForm.resx", Resx("Title", "Main form title"));
  dir_.Write("p/logo.txt", "embedded text\n");
  // The form's resources depend on MainForm.cs and take their name from its class, while
  // Strings.resx and logo.txt are named from the root namespace. readme.txt is listed but not
  // written to disk, so a build that tried to use it would not find it.
  dir_.Write("p/App.csproj",
             VisualStudioProject("CSHARP", "SchemaVersion=\"2.0\"",
                                 "        <File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>\r\n"
                                 "        <File RelPath=\"Strings.resx\" BuildAction=\"EmbeddedResource\"/>\r\n"
                                 "        <File RelPath=\"Forms\\MainForm.cs\" BuildAction=\"Compile\"/>\r\n"
                                 "        <File RelPath=\"Forms\\MainForm.resx\" DependentUpon=\"MainForm.cs\""
                                 " BuildAction=\"EmbeddedResource\"/>\r\n"
                                 "        <File RelPath=\"logo.txt\" BuildAction=\"EmbeddedResource\"/>\r\n"
                                 "        <File RelPath=\"readme.txt\" BuildAction=\"None\"/>\r\n",
                                 "        <Reference Name=\"System\" AssemblyName=\"System\""
                                 " HintPath=\"..\\..\\WINDOWS\\Microsoft.NET\\Framework\\v1.1.4322\\System.dll\"/>\r\n"
                                 "        <Reference Name=\"System.Xml\" AssemblyName=\"System.Xml\"/>\r\n"));

  // "debug" picks the project's "Debug" configuration.
  auto r = Run(CSProj("p/App.csproj", "debug"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Resolving References...."), std::string::npos) << r.out;
  // The line ends right after the file name: the Windows HintPath does not exist here, and the
  // reference falls back to the bare assembly name.
  EXPECT_NE(r.out.find("Adding Reference : System.dll\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Adding Reference : System.Xml.dll\n"), std::string::npos) << r.out;
  // The compiled resources go to obj under the configuration's name as spelled in the project,
  // Debug, although the action asked for debug.
  EXPECT_TRUE(lwtest::PathExists(dir_ / "p/obj/Debug/App.Strings.resources")) << r.out;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "p/obj/Debug/App.Forms.MainForm.resources")) << r.out;
  // The first three lines prove that the resources were embedded under the expected names. The
  // fourth is printed just when DEBUG is defined, so it shows that the constants came from the
  // Debug configuration and not from Release.
  EXPECT_EQ(Mono(dir_ / "p/bin/Debug/App.exe", "App.Strings App.Forms.MainForm App.logo.txt"),
            "Hello from resx\nMain form title\nembedded text\ndebug build\n");
}

TEST_F(LwrunProjectCompilerTest, ProjectsThatAreNoVisualStudio2003ProjectsAreRefusedBeforeTheCompilerRuns) {
  struct Case {
    const char* text;
    const char* config;
    std::string message;
  };
  // In order: an MSBuild project, a C# project without a schema version, a Visual Basic project
  // given to the C# action, an unknown configuration, and XML that ends too early. The Visual
  // Basic case fails on the version check, as there is no C# element to read one from.
  const Case cases[] = {
      {"<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"><PropertyGroup/></Project>", "Debug",
       "App.csproj is a Visual Studio 2005 project file (MSBuild.) It needs to be compiled with the MSBuild action."},
      {"<VisualStudioProject><CSHARP><Build/></CSHARP></VisualStudioProject>", "Debug",
       "Invalid Visual Studio Project Version"},
      {"<VisualStudioProject><VisualBasic SchemaVersion=\"2.0\"/></VisualStudioProject>", "Debug",
       "Invalid Visual Studio Project Version"},
      {"<VisualStudioProject><CSHARP SchemaVersion=\"2.0\"><Build><Settings AssemblyName=\"A\">"
       "<Config Name=\"Debug\" OutputPath=\"bin\"/></Settings></Build></CSHARP></VisualStudioProject>",
       "Nope", "Configuration : Nope - not found in project file"},
      {"<VisualStudioProject><CSHARP SchemaVersion=\"2.0\">", "Debug", "Error Loading Project File : "},
  };
  for (const Case& c : cases) {
    // Replaces the project left by the previous case, so one folder serves for all of them.
    dir_.Write("p/App.csproj", c.text);
    auto r = Run(CSProj("p/App.csproj", c.config));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.text << "\n" << r.out;
    // The response file is announced when the compiler is about to be started, so its absence
    // shows that the project was refused earlier.
    EXPECT_EQ(r.out.find("Using compiler response file"), std::string::npos) << r.out;
  }
}

TEST_F(LwrunProjectCompilerTest, AProjectReferenceOutsideTheOutputFolderIsResolvedByTheScriptEvent) {
  // Who is a static field and not a constant. A constant would be copied into App.exe at compile
  // time, and the program would then print its text without loading Lib.dll.
  dir_.Write("lib/Lib.cs", "namespace Lib { public static class Names { public static string Who = \"script\"; } }\n");
  // The compiler prints nothing on success, so comparing with empty text also reports its error
  // messages when it fails.
  ASSERT_EQ(lwtest::Shell("mcs -nologo -target:library -out:'" + (dir_ / "lib/Lib.dll") + "' '" +
                          (dir_ / "lib/Lib.cs") + "' 2>&1"),
            "");
  dir_.Write("p/Main.cs", "class P { static void Main() { System.Console.WriteLine(Lib.Names.Who); } }\n");
  // The reference names another project and gives no AssemblyName, so there is no file to look up,
  // and Lib.dll is not in the output folder either.
  dir_.Write("p/App.csproj",
             VisualStudioProject("CSHARP", "SchemaVersion=\"2.0\"",
                                 "        <File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>\r\n",
                                 "        <Reference Name=\"Lib\" Project=\"{1}\" Package=\"{2}\"/>\r\n"));
  // The script receives the name with its extension, Lib.dll, so putting the folder in front is
  // enough to make the full path it hands back.
  const std::string script =
      "Log('resolving ' + AssemblyName);\nResolvedAssemblyFilePath = '" + (dir_ / "lib/") + "' + AssemblyName;\n";
  // The script text contains quotes and is escaped so that it survives inside the project XML.
  auto r =
      Run(Action("action.dotnet.csproj", {{"ProjectFile", XmlEscape(dir_ / "p/App.csproj")}, {"ConfigName", "Debug"}},
                 "<Script Event=\"OnResolveProjectReference\">" + XmlEscape(script) + "</Script>"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Warning! - Attempting to resolve project reference : Lib"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("resolving Lib.dll"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Adding Reference : " + (dir_ / "lib/Lib.dll")), std::string::npos) << r.out;
  // The program needs the library beside it at run time. The copy comes after the build because
  // bin/Debug does not exist before it.
  ASSERT_EQ(lwtest::Shell("cp '" + (dir_ / "lib/Lib.dll") + "' '" + (dir_ / "p/bin/Debug/") + "'"), "");
  EXPECT_EQ(Mono(dir_ / "p/bin/Debug/App.exe", ""), "script\n");
}

TEST_F(LwrunProjectCompilerTest, ALicenceListIsCompiledByLcWithEachAssemblyOnceAndEmbedded) {
  // Two components in one assembly give two licence entries that both name Ctl, which is the case
  // where the assembly could be passed to lc twice.
  dir_.Write("ctl/Widget.cs",
             "namespace Ctl { public class Widget : System.ComponentModel.Component {}\n"
             "  public class Gadget : System.ComponentModel.Component {} }\n");
  // Compiles the control straight into the project's output folder, where the reference to Ctl is
  // then found. The folder has to be made first, since the build has not run yet.
  ASSERT_EQ(lwtest::Shell("mkdir -p '" + (dir_ / "p/bin/Debug") + "' && mcs -nologo -target:library -out:'" +
                          (dir_ / "p/bin/Debug/Ctl.dll") + "' '" + (dir_ / "ctl/Widget.cs") + "' 2>&1"),
            "");
  dir_.Write("p/Main.cs",
             "namespace App { class Program { static void Main() {\n"
             "  foreach (var n in typeof(Program).Assembly.GetManifestResourceNames())\n"
             "    System.Console.WriteLine(n); } } }\n");
  dir_.Write("p/licenses.licx", "Ctl.Widget, Ctl\r\nCtl.Gadget, Ctl\r\n");
  dir_.Write("p/App.csproj",
             VisualStudioProject("CSHARP", "SchemaVersion=\"2.0\"",
                                 "        <File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>\r\n"
                                 "        <File RelPath=\"licenses.licx\" BuildAction=\"EmbeddedResource\"/>\r\n",
                                 "        <Reference Name=\"Ctl\" AssemblyName=\"Ctl\" Private=\"True\"/>\r\n"));
  auto r = Run(CSProj("p/App.csproj", "Debug"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Adding Reference : " + (dir_ / "p/bin/Debug/Ctl.dll")), std::string::npos) << r.out;
  // The second search starts one character after the first hit, so finding nothing there means
  // that the module was added exactly once.
  size_t first = r.out.find("Adding Module : Ctl.dll");
  EXPECT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Adding Module : Ctl.dll", first + 1), std::string::npos) << r.out;
  // A component without a .lic file gives a warning and no failure, as the exit code of 0 above
  // shows.
  EXPECT_NE(r.out.find("Warning : Unable to locate Lic file : " + (dir_ / "p/bin/Debug/Ctl.Widget.lic")),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "p/obj/Debug/App.exe.licenses")) << r.out;
  // The build must not leave an lc.exe behind in the output folder, where it could be shipped with
  // the program.
  EXPECT_FALSE(lwtest::PathExists(dir_ / "p/bin/Debug/lc.exe")) << r.out;
  // The list is embedded under the name of the executable, without the root namespace that other
  // resources get. As this is the whole output, the licenses.licx source itself was not embedded.
  EXPECT_EQ(Mono(dir_ / "p/bin/Debug/App.exe", ""), "App.exe.licenses\n");
}

TEST_F(LwrunProjectCompilerTest, ResgenGetsEachResxFileAndItsResourcesFileAsOneArgument) {
  lwtest::ToolStandIn csc(dir_ / "fw", "csc.exe");
  // The compiler's arguments are in a response file, so the fake csc also records the file named
  // by the argument that starts with @.
  csc.ReadArgumentFile(lwtest::ArgumentSelector::Prefix("@"));
  lwtest::ToolStandIn resgen(dir_ / "sdk", "resgen.exe");
  // Has to be in place before Run, because it directs the v1.1 framework to the folders with the
  // fake tools.
  dir_.Write("home/Options.ini", "[DotNet]\r\nFrameworks=v1.1\r\n[DotNet v1.1]\r\nFrameworkPath=" + (dir_ / "fw") +
                                     "\r\nSDKPath=" + (dir_ / "sdk") + "\r\n[DotNetTools]\r\ncsc.exe=\r\n");
  // The blank in the folder name is the point of the test: a path that was not quoted would reach
  // resgen as two arguments.
  dir_.Write("my app/Main.cs", "class A {}\n");
  dir_.Write("my app/Strings.resx", Resx("Greeting", "Hello"));
  dir_.Write("my app/Forms/MainForm.cs", kMainForm);
  dir_.Write("my app/Forms/MainForm.resx", Resx("Title", "Main form title"));
  dir_.Write("my app/App.csproj",
             VisualStudioProject("CSHARP", "SchemaVersion=\"2.0\"",
                                 "        <File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>\r\n"
                                 "        <File RelPath=\"Strings.resx\" BuildAction=\"EmbeddedResource\"/>\r\n"
                                 "        <File RelPath=\"Forms\\MainForm.cs\" BuildAction=\"Compile\"/>\r\n"
                                 "        <File RelPath=\"Forms\\MainForm.resx\" DependentUpon=\"MainForm.cs\""
                                 " BuildAction=\"EmbeddedResource\"/>\r\n"));
  auto r = Run(CSProj("my app/App.csproj", "Debug"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string obj = dir_ / "my app/obj/Debug";
  const auto calls = resgen.Calls();
  // One call per .resx file, in the order of the project. The count is asserted first because the
  // lines below index into the list.
  ASSERT_EQ(calls.size(), 2u) << r.out;
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{dir_ / "my app/Strings.resx", obj + "/App.Strings.resources"}));
  EXPECT_EQ(calls[1].args,
            (std::vector<std::string>{dir_ / "my app/Forms/MainForm.resx", obj + "/App.Forms.MainForm.resources"}));
  // The tool starts in the project's folder, not in the one lwrun was started from.
  EXPECT_EQ(calls[0].startDir, dir_ / "my app");
}

TEST_F(LwrunProjectCompilerTest, COMReferencesGetInteropAssembliesFromTlbimpAndAximpOrTheirPrimaryInterop) {
  // Every tool is a stand-in here: no type-library importer exists on Debian.
  lwtest::ToolStandIn csc(dir_ / "fw", "csc.exe");
  csc.ReadArgumentFile(lwtest::ArgumentSelector::Prefix("@"));
  lwtest::ToolStandIn resgen(dir_ / "sdk", "resgen.exe");
  lwtest::ToolStandIn tlbimp(dir_ / "sdk", "tlbimp.exe");
  lwtest::ToolStandIn aximp(dir_ / "sdk", "aximp.exe");
  dir_.Write("home/Options.ini", "[DotNet]\r\nFrameworks=v1.1\r\n[DotNet v1.1]\r\nFrameworkPath=" + (dir_ / "fw") +
                                     "\r\nSDKPath=" + (dir_ / "sdk") + "\r\n[DotNetTools]\r\ncsc.exe=\r\n");
  // Empty files are enough, as no real importer opens them.
  dir_.Write("typelibs/lib.tlb", "");
  dir_.Write("typelibs/flash.ocx", "");
  // One type library for each way of getting an interop assembly: tlb is imported by tlbimp, ocx
  // by aximp, and pia is looked up as a primary interop assembly.
  const std::string tlb = "{00000001-0000-0000-0000-000000000001}";
  const std::string ocx = "{00000002-0000-0000-0000-000000000002}";
  const std::string pia = "{00000003-0000-0000-0000-000000000003}";
  // tlbimp reads the versions as decimal numbers (4.10), aximp and the
  // primary interop lookup as hexadecimal ones (1.10 is 1.16).
  dir_.Write("home/registry/HKEY_CLASSES_ROOT.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CLASSES_ROOT\\TypeLib\\" +
                 tlb + "\\4.10\\0\\win32]\r\n@=\"" + (dir_ / "typelibs/lib.tlb") +
                 "\\\\2\"\r\n\r\n"
                 "[HKEY_CLASSES_ROOT\\TypeLib\\" +
                 ocx + "\\1.10\\0\\win32]\r\n@=\"" + (dir_ / "typelibs/flash.ocx") +
                 "\"\r\n\r\n"
                 "[HKEY_CLASSES_ROOT\\TypeLib\\" +
                 pia +
                 "\\2.5]\r\n\"PrimaryInteropAssemblyName\"=\"Office, "
                 "Version=11.0.0.0, Culture=neutral, PublicKeyToken=71e9bce111e9429c\"\r\n");
  // Gives the root of the assembly cache, from which the path of the primary interop assembly is
  // put together. Nothing creates that folder, so the path is checked as text and not as an
  // existing file.
  dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Fusion]\r\n"
             "\"CacheLocation\"=\"" +
                 (dir_ / "gac") + "\"\r\n");
  dir_.Write("p/Main.cs", "class A {}\n");
  // Four references cover the wrapper tools tlbimp, aximp and primary and a fourth kind that is
  // unknown. The first has a blank in its name, to check the quoting of the file name and the
  // namespace derived from it.
  dir_.Write("p/App.csproj",
             VisualStudioProject("CSHARP", "SchemaVersion=\"2.0\"",
                                 "        <File RelPath=\"Main.cs\" BuildAction=\"Compile\"/>\r\n",
                                 "        <Reference Name=\"My Lib\" Guid=\"" + tlb +
                                     "\" VersionMajor=\"4\" VersionMinor=\"10\" Lcid=\"0\" WrapperTool=\"tlbimp\"/>\r\n"
                                     "        <Reference Name=\"AxFlash\" Guid=\"" +
                                     ocx +
                                     "\" VersionMajor=\"1\" VersionMinor=\"10\" Lcid=\"0\" WrapperTool=\"aximp\"/>\r\n"
                                     "        <Reference Name=\"Office\" Guid=\"" +
                                     pia +
                                     "\" VersionMajor=\"2\" VersionMinor=\"5\" Lcid=\"0\" WrapperTool=\"primary\"/>\r\n"
                                     "        <Reference Name=\"Other\" Guid=\"" +
                                     pia + "\" WrapperTool=\"unknown\"/>\r\n"));
  // The project builder has no parameter for a signing key, so the attribute is inserted
  // afterwards. The first match for the assembly name lies in the Settings element, where the key
  // belongs, and the key's file name contains a blank as well.
  std::string project = lwtest::ReadFile(dir_ / "p/App.csproj");
  project.replace(project.find("AssemblyName=\"App\""), 0, "AssemblyOriginatorKeyFile=\"my key.snk\" ");
  dir_.Write("p/App.csproj", project);

  auto r = Run(CSProj("p/App.csproj", "Debug"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string out = dir_ / "p/bin/Debug";
  // Asserted before LastCall, which needs a recorded call. The registered path ends in \2, the
  // number of a type library inside the file, and that ending has to reach tlbimp unchanged.
  ASSERT_TRUE(tlbimp.Ran()) << r.out;
  // Names from the project file reach the tool as one argument each.
  EXPECT_EQ(
      tlbimp.LastCall().args,
      (std::vector<std::string>{(dir_ / "typelibs/lib.tlb") + "\\2", "/out:" + out + "/Interop.My Lib.dll", "/nologo",
                                "/silent", "/namespace:My Lib", "/keyfile:" + (dir_ / "p/my key.snk")}));
  ASSERT_TRUE(aximp.Ran()) << r.out;
  EXPECT_EQ(aximp.LastCall().args, (std::vector<std::string>{dir_ / "typelibs/flash.ocx", "/nologo", "/verbose",
                                                             "/keyfile:" + (dir_ / "p/my key.snk")}));
  // aximp is given no output path, so it must be started in the output folder for its assemblies
  // to land there.
  EXPECT_EQ(aximp.LastCall().startDir, out);
  EXPECT_NE(r.out.find("Generating AxInterop for TypeLib : " + (dir_ / "typelibs/flash.ocx")), std::string::npos)
      << r.out;
  std::string response = csc.LastCall().FileBytes();
  for (const std::string& reference : {out + "/Interop.My Lib.dll", out + "/AxFlash.dll", out + "/Flash.dll",
                                       (dir_ / "gac") + "/Office/11.0.0.0__71e9bce111e9429c/Office.dll"}) {
    EXPECT_NE(response.find("/reference:\"" + reference + "\"\r\n"), std::string::npos) << reference << "\n"
                                                                                        << response;
  }
  // A reference with an unknown wrapper tool is left out of the compiler's arguments and does not
  // fail the build.
  EXPECT_EQ(response.find("Other"), std::string::npos) << response;
}

TEST_F(LwrunProjectCompilerTest, AVBProjectWithoutImportsLoadsAndItsSettingsReachTheResponseFile) {
  // The Visual Basic compiler is replaced as well, so the test judges the response file and not a
  // built program.
  lwtest::ToolStandIn vbc(dir_ / "fw", "vbc.exe");
  vbc.ReadArgumentFile(lwtest::ArgumentSelector::Prefix("@"));
  dir_.Write("home/Options.ini", "[DotNet]\r\nFrameworks=v1.1\r\n[DotNet v1.1]\r\nFrameworkPath=" + (dir_ / "fw") +
                                     "\r\nSDKPath=/usr/lib/mono/4.5\r\n");
  dir_.Write("p/Module1.vb", "Module Module1\r\nEnd Module\r\n");
  // No Imports element is passed, so the loader has to cope with its absence.
  dir_.Write("p/App.vbproj", VisualStudioProject("VisualBasic", "SchemaVersion=\"2.0\" OptionStrict=\"On\"",
                                                 "        <File RelPath=\"Module1.vb\" BuildAction=\"Compile\"/>\r\n"));
  auto r = Run(
      Action("action.vb.net.project", {{"ProjectFile", XmlEscape(dir_ / "p/App.vbproj")}, {"ConfigName", "Debug"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The response file is compared byte for byte, so its UTF-8 mark, the order of the options and
  // the line ends all matter. DefineConstants gives DEBUG;TRACE, and the DefineDebug and
  // DefineTrace flags add DEBUG=True and TRACE=True after a comma.
  ASSERT_TRUE(vbc.Ran()) << r.out;
  // Settings attributes the action does not read (OptionStrict sits on the
  // language element here) change nothing; a missing OptionCompare is text.
  EXPECT_EQ(vbc.LastCall().FileBytes(),
            "\xEF\xBB\xBF"
            "/optioncompare:text\r\n/rootnamespace:App\r\n/target:exe\r\n/debug:full\r\n"
            "/define:DEBUG;TRACE,DEBUG=True,TRACE=True\r\n/out:" +
                (dir_ / "p/bin/Debug/App.exe") + "\r\n\"" + (dir_ / "p/Module1.vb") + "\"\r\n");
}

TEST_F(LwrunProjectCompilerTest, AJSharpProjectsAdditionalOptionsOpenTheResponseFile) {
  lwtest::ToolStandIn vjc(dir_ / "fw", "vjc.exe");
  vjc.ReadArgumentFile(lwtest::ArgumentSelector::Prefix("@"));
  dir_.Write("home/Options.ini", "[DotNet]\r\nFrameworks=v1.1\r\n[DotNet v1.1]\r\nFrameworkPath=" + (dir_ / "fw") +
                                     "\r\nSDKPath=/usr/lib/mono/4.5\r\n");
  dir_.Write("p/Main.jsl", "public class Main {}\r\n");
  // The version has three parts here instead of 2.0, and the J# action must accept it.
  std::string project = VisualStudioProject("VISUALJSHARP", "SchemaVersion=\"7.10.3077\"",
                                            "        <File RelPath=\"Main.jsl\" BuildAction=\"Compile\"/>\r\n");
  // WarningLevel 4 occurs in the Debug configuration alone, as Release has 3, so this puts the
  // extra option into the configuration that is built.
  project.replace(project.find("WarningLevel=\"4\""), 0, "AdditionalOptions=\"/securescoping\" ");
  dir_.Write("p/App.vjsproj", project);
  auto r = Run(Action("action.dotnet.jsharp.proj",
                      {{"ProjectFile", XmlEscape(dir_ / "p/App.vjsproj")}, {"ConfigName", "Debug"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The extra option has to come before the generated ones, in first place after the UTF-8 mark.
  // The comparison covers the whole file, so any other change in the order fails too.
  ASSERT_TRUE(vjc.Ran()) << r.out;
  EXPECT_EQ(vjc.LastCall().FileBytes(),
            "\xEF\xBB\xBF"
            "/securescoping\r\n/warn:4\r\n/target:exe\r\n/debug:full\r\n/define:DEBUG;TRACE\r\n/out:" +
                (dir_ / "p/bin/Debug/App.exe") + "\r\n\"" + (dir_ / "p/Main.jsl") + "\"\r\n");
}

TEST_F(LwrunProjectCompilerTest, ACSharpBuilderProjectBuildsItsOptionSetSourcesImagesAndResources) {
  dir_.Write("p/Main.cs", kProgram);
  dir_.Write("p/Strings.resx", Resx("Greeting", "Hello from bdsproj"));
  // The form lies in the project folder, yet its resources are expected as App.Forms.MainForm. The
  // name therefore comes from the namespace and class in the parent source file, not from the
  // folder.
  dir_.Write("p/MainForm.cs", kMainForm);
  dir_.Write("p/MainForm.resx", Resx("Title", "Builder form"));
  // Plain text in the bitmap lets the program print it and so prove that the file was embedded
  // untouched.
  dir_.Write("p/logo.bmp", "not really a bitmap\n");
  dir_.Write("p/icon.ico", "not embedded\n");
  // The TargetName Hello differs from the project's name App, and OutputDirectory is bin without a
  // configuration folder, so the program has to appear as bin/Hello.exe. Just the Debug set has
  // settings, while Release is empty.
  dir_.Write("p/App.bdsproj",
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<BorlandProject>\r\n  <CSharp.Personality>\r\n"
             "    <Options>\r\n"
             "      <OptionsSet Name=\"Debug\" DebugInformation=\"True\">\r\n        <Options>\r\n"
             "          <Options Name=\"Defines\">DEBUG;TRACE</Options>\r\n"
             "          <Options Name=\"DefaultNamespace\">App</Options>\r\n"
             "          <Options Name=\"TargetName\">Hello</Options>\r\n"
             "          <Options Name=\"TargetType\">Console</Options>\r\n"
             "          <Options Name=\"OutputDirectory\">bin</Options>\r\n"
             "          <Options Name=\"Warning\">4</Options>\r\n"
             "        </Options>\r\n      </OptionsSet>\r\n"
             "      <OptionsSet Name=\"Release\"><Options/></OptionsSet>\r\n"
             "    </Options>\r\n    <FileList>\r\n"
             "      <File FileName=\"Main.cs\" ContainerId=\"CSharpCompiler\"/>\r\n"
             "      <File FileName=\"MainForm.cs\" ContainerId=\"CSharpCompiler\"/>\r\n"
             "      <File FileName=\"Strings.resx\" ContainerId=\"ResXCompiler\"/>\r\n"
             "      <File FileName=\"MainForm.resx\" ContainerId=\"ResXCompiler\" Parent=\"MainForm.cs\"/>\r\n"
             "      <File FileName=\"System.Xml\" ContainerId=\"DotNetAssemblyCompiler\"/>\r\n"
             "      <File FileName=\"logo.bmp\" ContainerId=\"BMP\"/>\r\n"
             "      <File FileName=\"icon.ico\" ContainerId=\"ico\"/>\r\n"
             "    </FileList>\r\n  </CSharp.Personality>\r\n</BorlandProject>\r\n");
  // The option set "Debug" is found when asked for as "DEBUG".
  auto r = Run(Action("action.borland.csharp.project",
                      {{"ProjectFile", XmlEscape(dir_ / "p/App.bdsproj")}, {"ConfigName", "DEBUG"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The response file is still in the project's folder after the run, so it can be read from disk.
  std::string response = ReadFile(dir_ / "p/lwresp.rsp");
  // The project lists the assembly as System.Xml, and the extension is added for the compiler.
  EXPECT_NE(response.find("/reference:\"System.Xml.dll\"\r\n"), std::string::npos) << response;
  // A file in the ico container is left out, while the one in the BMP container is embedded.
  EXPECT_EQ(response.find("icon.ico"), std::string::npos) << response;
  // Strings and logo.bmp are named from DefaultNamespace, and the last line shows that the Defines
  // of the Debug set reached the compiler.
  EXPECT_EQ(Mono(dir_ / "p/bin/Hello.exe", "App.Strings App.Forms.MainForm App.logo.bmp"),
            "Hello from bdsproj\nBuilder form\nnot really a bitmap\ndebug build\n");

  // Runs the project that has just been built with an option set it does not have. That must end
  // in an error and not fall back to another set.
  auto missing = Run(Action("action.borland.csharp.project",
                            {{"ProjectFile", XmlEscape(dir_ / "p/App.bdsproj")}, {"ConfigName", "Profile"}}));
  EXPECT_EQ(missing.exitCode, 1) << missing.out;
  EXPECT_NE(missing.out.find("OptionSet : Profile - not found in project file"), std::string::npos) << missing.out;
}

}  // namespace
