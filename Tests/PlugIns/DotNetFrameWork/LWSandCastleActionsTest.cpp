// The Sandcastle actions end to end through lwrun, with the recording
// stand-in as MRefBuilder.exe, BuildAssembler.exe and XslTransform.exe:
// their command lines with listed files and project file sets, start
// folders, failed expansions; the programs found in the default
// installation; the pages through the UI kit.

#include "PlugIns/DotNetFrameWork/LWSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/LWSandCastlePages.h"
#include "Platform/CommandLine.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::Action;
using lwtest::Items;
using lwtest::Prop;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

class SandCastleLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("home/Options.ini", "[SandCastle]\r\nSandCastleMRefBuilderPath=" + mref_.Path() +
                                       "\r\nSandCastleBuildAssemblerPath=" + assembler_.Path() +
                                       "\r\nSandCastleXslTransformPath=" + xsl_.Path() + "\r\n");
  }
  lwtest::LwrunResult Run(const std::string& action, const std::string& fileSets = "",
                          const std::vector<std::string>& env = {}) {
    return lwtest::RunProject(
        dir_, "<Project><FileSets>" + fileSets + "</FileSets><Actions>" + action + "</Actions></Project>",
        dir_ / "home", {}, env);
  }

  TempDir dir_;
  ToolStandIn mref_{dir_ / "tools", "MRefBuilder.exe"};
  ToolStandIn assembler_{dir_ / "tools", "BuildAssembler.exe"};
  ToolStandIn xsl_{dir_ / "tools", "XslTransform.exe"};
};

TEST_F(SandCastleLwrunTest, MRefBuilderPassesAssembliesThenDependenciesOutputAndInternal) {
  // The undefined variable sits between two good paths, so the check covers both that the list
  // continues after a failure and that the order holds. The path with a space must arrive as one
  // argument.
  auto r = Run(Action("action.sandcastle.mrefbuilder", {{"OutputFile", dir_ / "doc/reflection.xml"}},
                      Prop("Assemblies", Items({dir_ / "bin/One.dll", "%UNDEFINED%", dir_ / "bin/Two Words.dll"})) +
                          Prop("DependencyAssemblies", Items({dir_ / "lib/Dep.dll"}))));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Fatal on purpose: the checks below read the last recorded call, which exists only if the tool
  // ran.
  ASSERT_TRUE(mref_.Ran()) << r.out;
  // The line that does not expand is reported and left out; the run goes on.
  EXPECT_NE(r.out.find("[error] Error expanding Assembly"), std::string::npos) << r.out;
  // The slash operator binds tighter than plus, so "/dep:" is put in front of the finished path.
  // Three listed assemblies give two bare arguments, then the dependency, the output and the
  // internal switch, which is "/internal-" when IncludeInternal is not set.
  EXPECT_EQ(mref_.LastCall().args,
            (std::vector<std::string>{dir_ / "bin/One.dll", dir_ / "bin/Two Words.dll", "/dep:" + dir_ / "lib/Dep.dll",
                                      "/out:" + dir_ / "doc/reflection.xml", "/internal-"}));
  // The output file's folder is made before the run; the tool starts in it.
  EXPECT_EQ(mref_.LastCall().startDir, dir_ / "doc");
  EXPECT_NE(r.out.find("[info] Calling MRefBuilder with parameters: " + dir_ / "bin/One.dll"), std::string::npos)
      << r.out;
}

TEST_F(SandCastleLwrunTest, MRefBuilderTakesFileSetsAndAMissingSetGivesNothing) {
  dir_.Write("bin/A.dll", "");
  dir_.Write("bin/B.dll", "");
  const std::string sets =
      "<FileSet Name=\"Inputs\" BaseFolder=\"" + dir_ / "bin" + "\"><Include>*.dll</Include></FileSet>";
  // Inputs and dependencies each have their own switch and set name. The dependency set is not
  // defined in the project, which leaves out the "/dep:" arguments but does not fail the action.
  auto r = Run(Action("action.sandcastle.mrefbuilder", {{"UseInputFileSet", "True"},
                                                        {"InputFileSetName", "Inputs"},
                                                        {"UseDependencyFileSet", "True"},
                                                        {"DependencyFileSetName", "NoSuchSet"},
                                                        {"IncludeInternal", "True"},
                                                        {"OutputFile", dir_ / "r.xml"}}),
               sets);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(mref_.Ran()) << r.out;
  EXPECT_EQ(mref_.LastCall().args,
            (std::vector<std::string>{dir_ / "bin/A.dll", dir_ / "bin/B.dll", "/out:" + dir_ / "r.xml", "/internal+"}));
}

TEST_F(SandCastleLwrunTest, BuildAssemblerStartsInTheConfigurationsFolder) {
  dir_.Write("cfg/sandcastle.config", "<configuration/>");
  // Manifest and configuration lie in different folders so that the start folder check can tell
  // which one is used. The manifest is never written, and the run still succeeds.
  auto r = Run(Action("action.sandcastle.buildassembler",
                      {{"ManifestFile", dir_ / "work/manifest.xml"}, {"ConfigFile", dir_ / "cfg/sandcastle.config"}}));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(assembler_.Ran()) << r.out;
  EXPECT_EQ(assembler_.LastCall().args,
            (std::vector<std::string>{dir_ / "work/manifest.xml", "/config:" + dir_ / "cfg/sandcastle.config"}));
  EXPECT_EQ(assembler_.LastCall().startDir, dir_ / "cfg");

  // Here a failed expansion ends the action, unlike a failed line in the MRefBuilder assembly
  // list, because the manifest is a single required value.
  r = Run(Action("action.sandcastle.buildassembler",
                 {{"ManifestFile", "%UNDEFINED%"}, {"ConfigFile", dir_ / "cfg/sandcastle.config"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Error expanding Manifest"), std::string::npos) << r.out;
  // Ran() would still be true from the first run, so the count is what shows that the second run
  // started nothing.
  EXPECT_EQ(assembler_.Calls().size(), 1u);
}

TEST_F(SandCastleLwrunTest, XslTransformPassesTransformsInputArgumentsAndOutput) {
  // Set before the run so that the tool fails after recording its call. The tool's 3 comes out of
  // lwrun as 1, the same code as for other failed actions.
  xsl_.ExitCode(3);
  dir_.Write("in/reflection.xml", "<reflection/>");
  // Both lists contain an empty item, which must not turn into a bare "/xsl:" or "/arg:". Three
  // transform items thus give two arguments, and two argument items give one.
  auto r = Run(Action("action.sandcastle.xsltransform",
                      {{"InputFile", dir_ / "in/reflection.xml"}, {"OutputFile", dir_ / "out/topics.xml"}},
                      Prop("TransformFiles", Items({dir_ / "xsl/a.xsl", "", dir_ / "xsl/b.xsl"})) +
                          Prop("Arguments", Items({"a=1", ""}))));
  // A non-zero exit code fails the action with no line of its own.
  EXPECT_EQ(r.exitCode, 1) << r.out;
  ASSERT_TRUE(xsl_.Ran()) << r.out;
  EXPECT_EQ(xsl_.LastCall().args,
            (std::vector<std::string>{"/xsl:" + dir_ / "xsl/a.xsl", "/xsl:" + dir_ / "xsl/b.xsl",
                                      dir_ / "in/reflection.xml", "/arg:a=1", "/out:" + dir_ / "out/topics.xml"}));
  // The start folder is the input file's, not the output file's as with MRefBuilder.
  EXPECT_EQ(xsl_.LastCall().startDir, dir_ / "in");
  // Nothing in the test creates this folder, so its presence shows that the action made it.
  EXPECT_TRUE(lwtest::PathExists(dir_ / "out"));
  EXPECT_NE(r.out.find("[info] Calling XslTransform with parameteres: /xsl:"), std::string::npos) << r.out;
}

TEST_F(SandCastleLwrunTest, OutputFolderThatCannotBeMadeIsNamedAndNothingRuns) {
  // A plain file takes the name that the output folder needs, which makes creating the folder fail
  // on any platform.
  dir_.Write("blocked", "a file");
  auto r =
      Run(Action("action.sandcastle.xsltransform", {{"InputFile", "in.xml"}, {"OutputFile", dir_ / "blocked/t.xml"}},
                 Prop("TransformFiles", Items({"a.xsl"}))));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // The newline is part of the string joined to the folder, so the message must end right after
  // "blocked". A message naming the whole output file, "blocked/t.xml", would not match.
  EXPECT_NE(r.out.find("[error] Could not create the folder of the output file " + dir_ / "blocked\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(xsl_.Ran());
}

TEST_F(SandCastleLwrunTest, EmptyLocationsAreFoundInTheDefaultInstallation) {
  // Replaces the options from SetUp with an empty section, so no location is stored and the search
  // has to supply the program.
  dir_.Write("home/Options.ini", "[SandCastle]\r\n");
  ToolStandIn installed(dir_ / "Program Files/Sandcastle/ProductionTools", "BuildAssembler.exe");
  // PROGRAMFILES is redirected into the temporary folder, so the result does not depend on what is
  // installed on the machine running the test.
  auto r = Run(Action("action.sandcastle.buildassembler", {{"ManifestFile", "m.xml"}, {"ConfigFile", "c.config"}}), "",
               {"PROGRAMFILES=" + dir_ / "Program Files"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(installed.Ran()) << r.out;
}

TEST_F(SandCastleLwrunTest, ValidationNamesWhatEachToolLacks) {
  // Calls RunProject directly because Run passes no lwrun options and this needs --validate. The
  // two MRefBuilder actions differ in UseInputFileSet, which decides whether the missing input is
  // reported as assemblies or as a file set.
  auto r = lwtest::RunProject(dir_,
                              "<Project><Actions>" + Action("action.sandcastle.mrefbuilder", {}) +
                                  Action("action.sandcastle.mrefbuilder", {{"UseInputFileSet", "True"}}) +
                                  Action("action.sandcastle.buildassembler", {}) +
                                  Action("action.sandcastle.xsltransform", {}) + "</Actions></Project>",
                              dir_ / "home", {"--validate"});
  // Validation problems give exit code 2, while an action that fails during a run gives 1.
  EXPECT_EQ(r.exitCode, 2);
  // Both streams are joined, so the test does not depend on which one carries the messages.
  const std::string all = r.out + r.err;
  for (const char* line :
       {"Assemblies: One or more input assemblies must be specified",
        "Input File Set: The file set to retrieve the input assemblies from must be specified",
        "Output File: An output file must be specified", "Manifest: The Manifest file must be specified",
        "Configuration: The Configuration file must be specified", "Input File: An input file must be specified",
        "Transform Files: One or more transform files need to be specified"})
    EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
}

TEST(SandCastlePagesTest, MRefBuilderPagesKeepTheirSettingsAndNamespacesChangeNoArgument) {
  lw::TLWSandCastleMRefBuilderAction action;
  EXPECT_EQ(action.GetFormattedDescription(), "SandCastle - MRefBuilder [ Assemblies: 0 ]");
  lw::TSandCastleMRefBuilderFrame input;
  // ReadActionData copies the action into the controls and WriteActionData copies them back.
  // Between the two, clicks and typing change the page alone.
  input.ReadActionData(&action);
  EXPECT_TRUE(input.rbSpecify->Checked());
  EXPECT_FALSE(input.cbFileSets->Enabled());
  input.paths.Box->SetText("/bin/A.dll");
  // Accept moves the box's text into the list and empties the box, ready for the next entry.
  input.paths.Accept->UserClick();
  EXPECT_EQ(input.paths.Box->Text(), "");
  input.edOutputFile->SetText("/doc/r.xml");
  input.WriteActionData(&action);
  EXPECT_EQ(action.Assemblies, (lw::TStringVector{"/bin/A.dll"}));
  // Clicked after the write, so the action still lists its assemblies when the options page and
  // the command line use it below.
  input.rbUseFileSet->UserClick();
  EXPECT_TRUE(input.cbFileSets->Enabled());
  EXPECT_FALSE(input.paths.List->Enabled());

  lw::TSandCastleMRefBuilderOptionsFrame options;
  options.ReadActionData(&action);
  EXPECT_TRUE(options.chkIncludeNamespace->Checked());
  lw::TCommandLine before;
  // Fatal, since comparing arguments means nothing if the command line could not be built.
  ASSERT_TRUE(action.GetCommandLine(before));
  options.chkIncludeNamespace->SetChecked(false);
  options.WriteActionData(&action);
  EXPECT_FALSE(action.IncludeNamespace);
  lw::TCommandLine after;
  ASSERT_TRUE(action.GetCommandLine(after));
  // Clearing the namespace box is stored in the action, yet the arguments before and after must be
  // equal.
  EXPECT_EQ(after.GetArguments(), before.GetArguments());

  // The dependencies keep their own choice, list and file set, apart from
  // the input assemblies.
  action.UseDependencyFileSet = true;
  action.DependencyAssemblies = {"/lib/D.dll"};
  // Reading a second time must refresh a page already in use. The list is disabled because a file
  // set is chosen, but it still shows the stored entry, so switching back loses nothing.
  options.ReadActionData(&action);
  EXPECT_TRUE(options.rbUseFileSet->Checked());
  EXPECT_FALSE(options.paths.List->Enabled());
  EXPECT_EQ(options.paths.List->Items(), (lw::TStringVector{"/lib/D.dll"}));
  options.rbSpecify->UserClick();
  options.paths.Box->SetText("/lib/E.dll");
  options.paths.Accept->UserClick();
  options.WriteActionData(&action);
  EXPECT_FALSE(action.UseDependencyFileSet);
  // The accepted path is appended to the entry read from the action: D.dll, then E.dll.
  EXPECT_EQ(action.DependencyAssemblies, (lw::TStringVector{"/lib/D.dll", "/lib/E.dll"}));
  EXPECT_EQ(action.Assemblies, (lw::TStringVector{"/bin/A.dll"}));
}

}  // namespace
