// The MSBuild action's settings and command line: properties, targets,
// loggers and the switches each MSBuild version takes, the start folder,
// loading old projects, and what its pages show and store.

#include "PlugIns/DotNetFrameWork/DotNetFixture.h"

#include "Host/PackageLoader.h"
#include "Host/Pages.h"
#include "Platform/PathUtils.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildPages.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildProjectInfo.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildLocator.h"

#include <limits>

namespace {

using namespace lw;
using dotnettest::DotNetTest;
using lwtest::DotNetFramework;
using lwtest::ScopedDotNetFrameworks;

// The tests set fields of an MSBuild action directly and look at what it derives from them,
// without starting a process: the argument list, the command text, the start folder and the log
// entries in the host's memory log. Others feed lines straight into the action's output helper and
// check its counts. The page tests build on the same fixture, adding a project with an import, and
// move data from the action to the controls with Read and back with Apply.
class MSBuildActionTest : public DotNetTest {
 protected:
  void SetUp() override {
    DotNetTest::SetUp();
    project_ = dir_.Write("src/App.csproj", "<Project/>");
    action_.BuildFile = project_;
  }

  // The arguments MSBuild gets and the command text the log shows.
  std::vector<std::string> Arguments() {
    // A fresh builder for each call, so a test can change the action and ask again without
    // switches piling up. A refused command line is recorded as a failure, but the call still
    // returns. It also sets text_, which is therefore valid only after a call.
    TCommandLine builder;
    EXPECT_TRUE(action_.GetCommandLine(builder)) << ::testing::PrintToString(Errors());
    text_ = builder.GetCommandText();
    return builder.GetArguments();
  }

  // Declared before action_, so the frameworks are in place when the action is constructed and
  // outlive it.
  ScopedDotNetFrameworks frameworks_{{DotNetFramework("v3.5", "/fw35"), DotNetFramework("v4.0", "/fw40")}, "v4.0"};
  TMSBuildAction action_;
  std::string project_;
  std::string text_;
};

TEST_F(MSBuildActionTest, TheCommandLineCarriesPropertiesTargetsAndSwitchesInOrder) {
  action_.MSBuildVersion = TMSBuildVersion::v4;
  action_.StructuredLogging = false;
  action_.MaxCPUCount = 3;
  // The entries cover the awkward values: one trailing backslash, two trailing backslashes, a
  // blank name and a value that already has quotes.
  action_.Properties = {"OutDir=C:\\out\\", "Configuration=Release", "Kept=C:\\out\\\\", "  =ignored",
                        "Quoted=\"a b\""};
  action_.Targets = "Clean;Build";
  // The entry with the blank name is gone and the quotes around "a b" are no part of the argument.
  // Kept arrives with one trailing backslash although it was given two.
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:normal", "/nr:false", "/p:OutDir=C:\\out\\",
                                                   "/p:Configuration=Release", "/p:Kept=C:\\out\\", "/p:Quoted=a b",
                                                   "/nologo", "/target:Clean;Build", "/m:3", project_}));
  // A backslash before the closing quote has to be doubled or it would escape the quote. OutDir's
  // single one is doubled, while Kept's pair is left as it is, so both read back as C:\out\. The
  // targets are quoted one by one, yet form a single argument.
  EXPECT_EQ(text_,
            "/v:normal /nr:false /p:OutDir=\"C:\\out\\\\\" /p:Configuration=\"Release\" "
            "/p:Kept=\"C:\\out\\\\\" /p:Quoted=\"a b\" /nologo /target:\"Clean\";\"Build\" /m:3 \"" +
                project_ + "\"");
}

TEST_F(MSBuildActionTest, AQuoteInsideAPropertyValueCannotEndTheArgument) {
  action_.MSBuildVersion = TMSBuildVersion::v2;
  action_.StructuredLogging = false;
  // Were the inner quotes passed on as they are, the value would end after x and /t:Other would
  // become a switch of its own.
  action_.Properties = {"Name=x\" /t:Other \"y"};
  const auto args = Arguments();
  // The four are verbosity, property, /nologo and project file; a split value would give more. The
  // check is fatal because the next line indexes the list.
  ASSERT_EQ(args.size(), 4u) << ::testing::PrintToString(args);
  EXPECT_EQ(args[1], "/p:Name=x\" /t:Other \"y");
}

TEST_F(MSBuildActionTest, EachVersionGetsOnlyTheSwitchesItTakes) {
  action_.StructuredLogging = false;
  action_.NoLogo = false;
  for (TMSBuildVersion version : {TMSBuildVersion::v2, TMSBuildVersion::v3}) {
    action_.MSBuildVersion = version;
    // Node reuse is still set to be disabled here, yet /nr:false does not appear, because these
    // versions do not take it.
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:normal", project_}));
  }
  action_.MSBuildVersion = TMSBuildVersion::v35;
  // With node reuse allowed, /nr:false goes away while /m stays: the two switches are decided
  // separately.
  action_.DisableNodeReuse = false;
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:normal", "/m", project_}));
  // A count below 0 (typed into the inspector) asks for every processor.
  action_.MaxCPUCount = -1;
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:normal", "/m", project_}));
}

TEST_F(MSBuildActionTest, XbuildGetsNoNodeReuseOrParallelSwitchesAndTheLogSaysSo) {
  // mono's xbuild plays msbuild.exe in this framework.
  TMSBuildLocator::ForgetFoundPaths();
  // This framework's msbuild.exe is mapped to the name xbuild.exe, by which the action can tell
  // which tool it has. The paths found earlier are forgotten first, so that the lookup happens
  // anew.
  ScopedDotNetFrameworks mono({DotNetFramework("v3.5", "/fw35", "", "", "", {{"msbuild.exe", "xbuild.exe"}})}, "v3.5");
  action_.StructuredLogging = false;
  action_.MSBuildVersion = TMSBuildVersion::v35;
  action_.MaxCPUCount = 2;
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:normal", "/nologo", project_}));
  // One entry covers both switches, and the processor count shows in it as /m:2.
  EXPECT_EQ(host_.MemoryLog().Entries().size(), 1u);
  EXPECT_TRUE(host_.MemoryLog().Contains("Left out for xbuild, which does not take them : /nr:false /m:2"));
  // Nothing left out, nothing said.
  host_.MemoryLog().Clear();
  action_.DisableNodeReuse = false;
  // v2 takes no parallel switch and node reuse is now allowed, so there is nothing to leave out.
  action_.MSBuildVersion = TMSBuildVersion::v2;
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:normal", "/nologo", project_}));
  EXPECT_TRUE(host_.MemoryLog().Entries().empty());
  // Done again at the end, so that the xbuild path found here does not reach later tests.
  TMSBuildLocator::ForgetFoundPaths();
}

TEST_F(MSBuildActionTest, StructuredLoggingAddsTheHostsLoggersAndTheQuietLevelTheNullLogger) {
  action_.MSBuildVersion = TMSBuildVersion::v35;
  action_.LogLevel = TMSLogLevel::llQuiet;
  action_.Properties = {"Configuration=Debug"};
  // The logger assembly goes with the MSBuild version: v35 gets the v3.5 one although the default
  // framework is v4.0.
  const std::string assembly = IncludeTrailingPathDelimiter(ProgramFolder()) + "Loomwright.MSBuild.Logging.v3.5.dll";
  // Both loggers come from the same assembly, and /noconlog keeps MSBuild's own console output
  // from repeating what they write.
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"/v:quiet", "/nr:false", "/p:Configuration=Debug", "/nologo",
                                                   "/logger:LoomwrightLogger," + assembly,
                                                   "/logger:NullLogger," + assembly, "/noconlog", "/m", project_}));
  // The properties are shown in a group of their own.
  const auto entries = host_.MemoryLog().Entries();
  // Fatal, since the entries are indexed next.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "Setting Project Properties");
  EXPECT_EQ(entries[1].text, "Configuration : Debug");
  // The command line is logged only at the diagnostic level.
  EXPECT_FALSE(action_.GetLogProcessParameters());
  action_.LogLevel = TMSLogLevel::llDiagnostic;
  EXPECT_TRUE(action_.GetLogProcessParameters());
  // With structured logging off the command line is logged even at the quiet level, and the
  // loggers and /noconlog disappear from the arguments.
  action_.StructuredLogging = false;
  action_.LogLevel = TMSLogLevel::llQuiet;
  EXPECT_TRUE(action_.GetLogProcessParameters());
  EXPECT_EQ(Arguments(),
            (std::vector<std::string>{"/v:quiet", "/nr:false", "/p:Configuration=Debug", "/nologo", "/m", project_}));
}

TEST_F(MSBuildActionTest, AMissingProjectOrAFailedExpansionAbandonsTheRun) {
  action_.BuildFile = dir_ / "missing.csproj";
  TCommandLine builder;
  EXPECT_FALSE(action_.GetCommandLine(builder));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Project file does not exist : " + dir_ / "missing.csproj"}));
  // Errors reads the whole memory log, so the message of the first half has to go before the
  // second is counted.
  host_.MemoryLog().Clear();
  action_.BuildFile = project_;
  // The variable is not defined, so expanding the value fails; the action then gives no command
  // line and the message names the property concerned.
  action_.Properties = {"Out=%Undefined%"};
  TCommandLine second;
  EXPECT_FALSE(action_.GetCommandLine(second));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Value of Out"), std::string::npos) << Errors()[0];
}

TEST_F(MSBuildActionTest, TheStartFolderIsTheWorkingDirectoryElseTheProjectsFolder) {
  // The project is src/App.csproj, so its folder is used, with the trailing slash kept.
  EXPECT_EQ(action_.GetStartingDir(""), dir_ / "src/");
  EXPECT_TRUE(host_.MemoryLog().Contains("Working Folder : " + dir_ / "src/"));
  host_.Variables().Set("Work", "/tmp/work");
  // The variable is expanded, and the folder is returned as written, with no slash added.
  action_.WorkingDirectory = "%Work%/build";
  EXPECT_EQ(action_.GetStartingDir(""), "/tmp/work/build");
}

TEST_F(MSBuildActionTest, ANewActionFollowsTheDefaultAndAnOldProjectTakesItsFrameworksMSBuild) {
  EXPECT_FALSE(action_.GetOverrideSDKDefault());
  EXPECT_EQ(action_.MSBuildVersion, TMSBuildVersion::vUnknown);
  action_.SetOverrideSDKDefault(true);
  action_.SetSDKVersion("v3.5");
  // Loaded fills in the MSBuild version only while it is unknown: here the stored framework v3.5
  // becomes v35.
  action_.Loaded();
  EXPECT_EQ(action_.MSBuildVersion, TMSBuildVersion::v35);
  TMSBuildAction later;
  later.SetOverrideSDKDefault(true);
  later.SetSDKVersion("v4.0");
  // An explicit version wins over the stored framework, so v16 survives Loaded although the
  // framework says v4.0.
  later.MSBuildVersion = TMSBuildVersion::v16;
  later.Loaded();
  EXPECT_EQ(later.MSBuildVersion, TMSBuildVersion::v16);
}

TEST_F(MSBuildActionTest, ValidationAsksForTheProjectFile) {
  action_.BuildFile = "";
  TValidationErrors errors;
  EXPECT_FALSE(action_.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].name, "Project File");
  EXPECT_EQ(errors.entries[0].message, "Project file has not been set");
  // The description can be asked for without a project and shows empty brackets.
  EXPECT_EQ(action_.GetFormattedDescription(), "MSBuild Project [  ]");
}

TEST_F(MSBuildActionTest, SummaryCountsPastTheRangeOfIntStayAtItsEnd) {
  // Output returns a const reference, and the test has to feed lines in by hand. The cast is
  // allowed because action_ itself is not const.
  TLWMSBuildStructuredOutputHelper& output = const_cast<TLWMSBuildStructuredOutputHelper&>(action_.Output());
  output.Start(project_, true);
  // The warnings reach the largest int with the first line, and neither the second summary nor the
  // tagged line may wrap it round. The errors go to -2147483647, then would pass the smallest int
  // and stop there, and the last -5 changes nothing.
  for (const char* line : {"    2147483647 Warning(s)", "    2147483647 Warning(s)", "|11|one more",
                           "    -2147483647 Error(s)", "    -2147483647 Error(s)", "    -5 Error(s)"}) {
    // Each line passes through both methods, as tagged lines are counted by the first and summary
    // lines by the second.
    output.ProcessLine(line);
    output.CheckForErrorsAndWarnings(line);
  }
  EXPECT_EQ(output.WarningCount(), std::numeric_limits<int>::max());
  EXPECT_EQ(output.ErrorCount(), std::numeric_limits<int>::min());
}

TEST_F(MSBuildActionTest, TaggedLinesBecomeMessagesGroupsAndCounts) {
  TLWMSBuildStructuredOutputHelper& output = const_cast<TLWMSBuildStructuredOutputHelper&>(action_.Output());
  output.Start(project_, true);
  // The list mixes known tags with odd ones: |1|x has a single digit and is kept whole as plain
  // text, 05 and -3 are dropped with their text, and 99 and ab give two entries, a warning that
  // names the tag and then the text.
  for (const char* line : {"|13|Project App.csproj", "|10|plain", "|11|warning CS0168", "|12|error CS1002: ; expected",
                           "|1|x", "|05|dropped", "|-3|dropped", "|99|hello", "|ab|odd", "|22|", "|19|", "|18|",
                           "|21|done", "|16|", "|17|", "no tag"})
    output.ProcessLine(line);
  // Entries logged as warnings because of an unknown tag do not count; only the line tagged 11
  // does.
  EXPECT_EQ(output.WarningCount(), 1);
  EXPECT_EQ(output.ErrorCount(), 1);
  std::vector<std::string> seen;
  for (const auto& e : host_.MemoryLog().Entries()) seen.push_back(std::string(StatusTagName(e.tag)) + ":" + e.text);
  const std::vector<std::string> expected = {
      "info:Project App.csproj",
      "info:plain",
      "warning:warning CS0168",
      "error:error CS1002: ; expected",
      "info:|1|x",
      "warning:WARNING : This message was marked with unknown logging tag 99",
      "warning:hello",
      "warning:WARNING : This message was marked with unknown logging tag ab",
      "warning:odd",
      "info:",
      "success:",
      "info:",
      "error:",
      "info:done",
      "error:",
      "success:",
      "error:",
      "info:no tag",
  };
  EXPECT_EQ(seen, expected);
  // Start sets the counts back, so a second run does not add to the first one's.
  output.Start(project_, true);
  EXPECT_EQ(output.ErrorCount(), 0);
  output.CheckForErrorsAndWarnings("\t 2 Warning(s)");
  output.CheckForErrorsAndWarnings("\t 1 Error(s)");
  // No number stands before the label, so the line is ignored and the error count stays 1.
  output.CheckForErrorsAndWarnings("x Error(s)");
  EXPECT_EQ(output.WarningCount(), 2);
  EXPECT_EQ(output.ErrorCount(), 1);
}

// ------------------------------------------------------------------ pages

class MSBuildPagesTest : public MSBuildActionTest {
 protected:
  void SetUp() override {
    MSBuildActionTest::SetUp();
    dir_.Write("tools/Common.targets",
               "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">"
               "<PropertyGroup><OutputPath>bin</OutputPath></PropertyGroup>"
               "<Target Name=\"Build\"/><Target Name=\"Rebuild\"/></Project>");
    projectFile_ = dir_.Write("App.csproj",
                              "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">"
                              "<PropertyGroup><Configuration>Debug</Configuration><AssemblyName>App</AssemblyName>"
                              "</PropertyGroup>"
                              "<Import Project=\"$(MSBuildToolsPath)\\Common.targets\"/>"
                              "<Target Name=\"Pack\"/></Project>");
  }
  // Builds the container on first use, so a test can set up action_ beforehand. It does not read
  // the action: tests call Read themselves. The order of the factories fixes the page numbers used
  // below.
  TPropertyPageContainer& Pages() {
    if (!pages_)
      pages_ = std::make_unique<TPropertyPageContainer>(
          action_,
          std::vector<TPropertyPageFactory>{PageFactory<TMSBuildProjectFrame>(), PageFactory<TMSBuildPropertyFrame>()});
    return *pages_;
  }
  // The cast to a reference throws when the page at that number has another type, so a change of
  // the order shows at once.
  TMSBuildProjectFrame& ProjectPage() { return dynamic_cast<TMSBuildProjectFrame&>(*Pages().GetPage(0)); }
  TMSBuildPropertyFrame& PropertyPage() { return dynamic_cast<TMSBuildPropertyFrame&>(*Pages().GetPage(1)); }

  // The path is only named here; SetUp writes the file into it later, before a test reads the
  // project.
  ScopedDotNetFrameworks tools_{{DotNetFramework("v4.0", dir_ / "tools")}, "v4.0"};
  // A member of the derived class, so the pages are destroyed before the action they were made
  // for.
  std::unique_ptr<TPropertyPageContainer> pages_;
  std::string projectFile_;
};

TEST_F(MSBuildPagesTest, TheProjectReaderGivesOwnAndImportedNames) {
  TMSBuildProjectInfo info("v4.0", projectFile_);
  EXPECT_EQ(info.GetTargetNames(false), "Pack");
  // The project's own names come first and the imported ones after them, one to a line.
  EXPECT_EQ(info.GetTargetNames(true), "Pack\nBuild\nRebuild");
  EXPECT_EQ(info.GetPropertyNames(false), "Configuration\nAssemblyName");
  EXPECT_EQ(info.GetPropertyNames(true), "Configuration\nAssemblyName\nOutputPath");
  EXPECT_EQ(TMSBuildProjectInfo::GetMSBuildDir("v4.0"), dir_ / "tools");
  EXPECT_EQ(TMSBuildProjectInfo::GetMSBuildDir("v9.9"), "");
  EXPECT_THROW(TMSBuildProjectInfo("v4.0", dir_ / "none.csproj"), std::runtime_error);
  // The root element is never closed, so the reader has to throw on malformed XML as it does on a
  // missing file.
  dir_.Write("broken.csproj", "<Project>");
  EXPECT_THROW(TMSBuildProjectInfo("v4.0", dir_ / "broken.csproj"), std::runtime_error);
}

TEST_F(MSBuildPagesTest, AProjectOnThePageFillsTheTargetsAndThePropertyList) {
  action_.BuildFile = "";
  action_.MSBuildVersion = TMSBuildVersion::v16;  // read with the v4.0 MSBuild folder
  action_.Properties = {"AssemblyName=Other"};
  Pages().Read();
  TMSBuildProjectFrame& page = ProjectPage();
  page.txtBuildFile->UserType(projectFile_);
  // Typing the path is enough to have the project read; until all targets are asked for, only its
  // own are listed.
  EXPECT_EQ(page.txtTargets->Items(), (std::vector<std::string>{"Pack"}));
  page.chkAllTargets->UserClick();
  EXPECT_EQ(page.txtTargets->Items(), (std::vector<std::string>{"Pack", "Build", "Rebuild"}));

  TMSBuildPropertyFrame& properties = PropertyPage();
  EXPECT_TRUE(properties.lbProjectProperties->Enabled());
  // AssemblyName is missing because the action already sets it, so offering it again would allow a
  // duplicate.
  EXPECT_EQ(properties.lbProjectProperties->Items(), (std::vector<std::string>{"Configuration"}));
  properties.chkShowImported->UserClick();
  EXPECT_EQ(properties.lbProjectProperties->Items(), (std::vector<std::string>{"Configuration", "OutputPath"}));
  // A double-clicked name moves into the grid and stays out of the list.
  properties.lbProjectProperties->UserDoubleClickItem(0);
  // The name arrives with an empty value, behind the entry that came from the action.
  EXPECT_EQ(properties.veProperties->Lines(), (std::vector<std::string>{"AssemblyName=Other", "Configuration="}));
  // The first text holds the project's own names and the second also the imported ones. Imported
  // names are still shown, so the second counts, and only OutputPath is not yet in the grid.
  properties.SetPropertyList("Configuration\nAssemblyName", "Configuration\nAssemblyName\nOutputPath");
  EXPECT_EQ(properties.lbProjectProperties->Items(), (std::vector<std::string>{"OutputPath"}));

  // A solution is never read.
  const std::string solution = dir_.Write("All.sln", "");
  page.txtBuildFile->UserType(solution);
  // The targets of the project read before stay listed, since the solution gives nothing to
  // replace them.
  EXPECT_EQ(page.txtTargets->Items(), (std::vector<std::string>{"Pack", "Build", "Rebuild"}));
}

TEST_F(MSBuildPagesTest, ANewActionShowsNoVersionAndTheParallelOptionsFollowTheVersion) {
  Pages().Read();
  TMSBuildProjectFrame& page = ProjectPage();
  // An unknown version has no item of its own, so nothing is selected and the parallel options
  // have no version to follow.
  EXPECT_EQ(page.cboMSBuildVersion->ItemIndex(), -1);
  EXPECT_FALSE(page.cmbMaxCPUs->Enabled());
  EXPECT_FALSE(page.chkDisableNodeReuse->Enabled());
  page.cboMSBuildVersion->UserSelect(2);  // v3.5
  EXPECT_TRUE(page.cmbMaxCPUs->Enabled());
  EXPECT_TRUE(page.lblMaxCPUs->Enabled());
  page.cboMSBuildVersion->UserSelect(1);  // v3.0
  EXPECT_FALSE(page.chkDisableNodeReuse->Enabled());
}

TEST_F(MSBuildPagesTest, ATypedProcessorCountIsStoredAndNoVersionStaysUnknown) {
  action_.MaxCPUCount = 2;
  Pages().Read();
  TMSBuildProjectFrame& page = ProjectPage();
  EXPECT_EQ(page.cmbMaxCPUs->ItemIndex(), -1);  // disabled: the version is unknown
  // Enabled by hand, because with no version chosen the page would keep the field locked.
  page.cmbMaxCPUs->SetEnabled(true);
  page.cmbMaxCPUs->UserType("16");
  ASSERT_TRUE(Pages().Apply());
  EXPECT_EQ(action_.MaxCPUCount, 16);
  EXPECT_EQ(action_.MSBuildVersion, TMSBuildVersion::vUnknown);
  page.cmbMaxCPUs->UserType("many");
  ASSERT_TRUE(Pages().Apply());
  // Text that is not a number leaves the stored count as it was, and Apply still succeeds.
  EXPECT_EQ(action_.MaxCPUCount, 16);

  action_.MSBuildVersion = TMSBuildVersion::v17;
  // Calls the page directly, past the container, to show the changed action on controls that
  // already exist.
  page.ReadActionData(&action_);
  // With v17 the field is in use, and 16 is shown as typed text.
  EXPECT_EQ(page.cmbMaxCPUs->Text(), "16");
  // The item's index serves as the count here: item 4 is stored as 4.
  page.cmbMaxCPUs->UserSelect(4);
  page.chkUse64BitMSBuild->UserClick();
  page.WriteActionData(&action_);
  EXPECT_EQ(action_.MaxCPUCount, 4);
  EXPECT_EQ(action_.MSBuildVersion, TMSBuildVersion::v17);
  EXPECT_EQ(action_.GetArchitecture(), TLWDotNetArchitectureVer::dnArch64);
}

TEST_F(MSBuildPagesTest, DeletingTheOnlyPropertyLeavesAnEmptyRowAndStoresNone) {
  action_.Properties = {"Configuration=Release"};
  Pages().Read();
  TMSBuildPropertyFrame& page = PropertyPage();
  page.veProperties->UserSelectRow(0);
  // The buttons take their state from this call, so it is repeated after each change and before
  // each check.
  page.UpdateActions();
  ASSERT_TRUE(page.btnDelete->Enabled());
  page.btnDelete->UserClick();
  // The grid never goes below one row; deleting the last entry leaves a blank one to type into.
  EXPECT_EQ(page.veProperties->RowCount(), 1);
  page.UpdateActions();
  EXPECT_FALSE(page.btnDelete->Enabled());
  EXPECT_FALSE(page.btnAdd->Enabled());  // the last row has no name yet
  ASSERT_TRUE(Pages().Apply());
  // The blank row has no name, so Apply leaves it out instead of storing an empty property.
  EXPECT_TRUE(action_.Properties.empty());
}

}  // namespace
