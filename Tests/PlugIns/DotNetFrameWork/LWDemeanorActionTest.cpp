// The Demeanor action end to end through lwrun, with the recording
// stand-in as Demeanor.exe: switches in order, the exclusion comma text,
// the categories left out, the output folders made before the run, the
// result line; the hidden enterprise settings kept through a project file;
// the exclusion page's duplicate check.

#include "PlugIns/DotNetFrameWork/LWDemeanorAction.h"
#include "PlugIns/DotNetFrameWork/LWDemeanorPages.h"
#include "Host/Project.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"
#include "Platform/UI/Dialogs.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace {

using lwtest::Action;
using lwtest::Items;
using lwtest::Prop;
using lwtest::TempDir;
using lwtest::ToolStandIn;
using lwtest::XmlEscape;

class DemeanorLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test that needs another program location overwrites this file before it runs, as lwrun
    // gets this folder as its home.
    dir_.Write("home/Options.ini", "[Demeanor]\r\nDemeanorExe=" + tool_.Path() + "\r\n");
    assembly_ = dir_.Write("app/Tool.exe", "MZ");
  }
  // The assembly name goes in ahead of the caller's properties, so a test that wants another one
  // changes assembly_ instead of passing the property a second time. List values travel in inner,
  // because they are child elements and not name and value pairs.
  lwtest::LwrunResult Run(const lwtest::Properties& properties, const std::string& inner = "") {
    lwtest::Properties all = {{"AssemblyName", assembly_}};
    all.insert(all.end(), properties.begin(), properties.end());
    return lwtest::RunProject(
        dir_, "<Project><Actions>" + Action("action.demeanor.execute", all, inner) + "</Actions></Project>",
        dir_ / "home");
  }

  // Must stay above tool_: members are built in the order of declaration, and tool_ takes a path
  // inside this folder.
  TempDir dir_;
  ToolStandIn tool_{dir_ / "Demeanor", "Demeanor.exe"};
  std::string assembly_;
};

TEST_F(DemeanorLwrunTest, SettingsGiveTheirSwitchesInOrderAndTheFoldersAreMade) {
  const std::string out = dir_ / "app/Demeanor out";
  const std::string report = dir_ / "reports/deep/ToolReport.xml";
  // Six categories are chosen, and the switches come from the two that are absent, methods and
  // resources: /noMethods and /noResources.
  auto r = Run({{"ObfuscateAll", "True"},
                {"CompilerControlled", "True"},
                {"InSitu", "True"},
                {"Verbose", "True"},
                {"Naming", "dnoNumeric"},
                {"OutputFolder", out},
                {"ReportFile", report},
                {"ObfuscateCategories", "[dcEnumerations,dcEvents,dcFields,dcParameters,dcProperties,dcTypes]"},
                {"ForceParameters", "True"}},
               Prop("Exclude", Items({"A.B", "My Type"})) + Prop("RegularExpressions", Items({"^Foo.*", "Bar$"})));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(tool_.Ran()) << r.out;
  // Each element is one argument as the program received it, so "My Type" carries no quotes here.
  // The exclusions share a single /x switch, each regular expression gets its own /xr, and the
  // assembly comes last.
  EXPECT_EQ(tool_.LastCall().args,
            (std::vector<std::string>{"/all", "/cc", "/insitu", "/v", "/x:A.B,My Type", "/xr:^Foo.*", "/xr:Bar$",
                                      "/names:numeric", "/out:" + out, "/report:" + report, "/noMethods",
                                      "/noResources", "/forceparameters", assembly_}));
  EXPECT_TRUE(lwtest::PathExists(out));
  // Only the folder of the report is checked. It lies two levels below anything that existed, so
  // missing parents must be made as well.
  EXPECT_TRUE(lwtest::PathExists(dir_ / "reports/deep"));
  // The log shows the exclusions' comma text with the name that holds a blank quoted.
  EXPECT_NE(r.out.find("[info] Using commandline: /all /cc /insitu /v /x:A.B,\"My Type\""), std::string::npos) << r.out;
}

TEST_F(DemeanorLwrunTest, DefaultsGiveAlphabeticNamesAndTheAssembly) {
  auto r = Run({});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The naming switch is passed even when nothing was set, and no /no switch appears, so the
  // default category set leaves nothing out.
  EXPECT_EQ(tool_.LastCall().args, (std::vector<std::string>{"/names:alpha", assembly_}));
  EXPECT_EQ(r.out.find("ReturnValue"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Using commandline"), std::string::npos) << r.out;
}

TEST_F(DemeanorLwrunTest, NonZeroExitCodeLogsItInHexadecimal) {
  tool_.ExitCode(255);
  auto r = Run({});
  // The tool's own code is not handed on: 255 from the tool becomes 1 from lwrun, and the value
  // itself appears only in the log, padded to eight hexadecimal digits (255 is FF).
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] ReturnValue is $000000FF\n"), std::string::npos) << r.out;
}

TEST_F(DemeanorLwrunTest, ASettingThatDoesNotExpandIsNamedByTheExpandersLineAndNothingRuns) {
  for (const char* setting : {"OutputFolder", "ReportFile", "AssemblyName"}) {
    const std::string assembly = assembly_;
    lwtest::Properties properties;
    // The assembly is swapped through the member because Run puts it into each project. It is put
    // back straight after the run, so that a round has just one setting that fails.
    if (std::string(setting) == "AssemblyName") assembly_ = "%NOPE%";
    else properties.push_back({setting, "%NOPE%"});
    auto r = Run(properties);
    assembly_ = assembly;
    EXPECT_EQ(r.exitCode, 1) << setting << r.out;
    EXPECT_NE(r.out.find("[error] Variable NOPE is not defined\n"), std::string::npos) << setting << r.out;
    EXPECT_FALSE(tool_.Ran()) << setting;
  }
}

TEST_F(DemeanorLwrunTest, OutputFolderThatCannotBeMadeIsNamedAndNothingRuns) {
  // A plain file stands where a parent folder is needed, so making blocked/out fails whatever
  // rights the test runs with.
  dir_.Write("blocked", "a file where the folder should be");
  auto r = Run({{"OutputFolder", dir_ / "blocked/out"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Could not create the output folder " + dir_ / "blocked/out"), std::string::npos)
      << r.out;
  EXPECT_FALSE(tool_.Ran());
}

TEST_F(DemeanorLwrunTest, ValidationAsksForAnExistingProgramAndAnAssembly) {
  // The folder "gone" is not created, so the option is filled in but leads to no program.
  dir_.Write("home/Options.ini", "[Demeanor]\r\nDemeanorExe=" + dir_ / "gone/Demeanor.exe" + "\r\n");
  // Goes past Run, which would add an assembly name. Both complaints are expected from one
  // validation, so the first must not end it.
  auto r =
      lwtest::RunProject(dir_, "<Project><Actions>" + Action("action.demeanor.execute", {}) + "</Actions></Project>",
                         dir_ / "home", {"--validate"});
  EXPECT_EQ(r.exitCode, 2);
  const std::string all = r.out + r.err;
  EXPECT_NE(all.find("Demeanor Options: Path to demeanor.exe not specified or not found"), std::string::npos) << all;
  EXPECT_NE(all.find("Assembly Name: Assembly name has not been set"), std::string::npos) << all;
}

TEST_F(DemeanorLwrunTest, EmptyLocationIsFoundFromThePersonalEditionsInstallFolder) {
  // The empty value replaces the path from SetUp; with that path still there the registry would
  // not be needed to find the program.
  dir_.Write("home/Options.ini", "[Demeanor]\r\nDemeanorExe=\r\n");
  // InstallDir holds only the folder. The run succeeds because tool_ placed its Demeanor.exe
  // there, so the lookup has to add the file name.
  dir_.Write("home/registry/HKEY_CURRENT_USER.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Wise Owl, Inc.\\Demeanor for .NET, Personal Edition]\r\n"
             "\"InstallDir\"=\"" +
                 dir_ / "Demeanor" + "\"\r\n");
  auto r = Run({});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(tool_.Ran()) << r.out;
}

TEST(DemeanorProjectFileTest, HiddenEnterpriseSettingsLoadBackUnchanged) {
  // Drops what earlier tests may have registered. The package must then be registered before the
  // round trip and stay so until the text is loaded.
  lw::TRegistrations::Instance().Clear();
  lw::TPackageLoadContext context(false);
  LWRegister(context);
  lw::TProject project;
  auto action = std::make_shared<lw::TLWDemeanorAction>();
  action->IsEnterprise = true;
  action->EnterpriseExcludeAssemblyName = {"One.dll", "Two.dll"};
  action->EnterpriseSatelliteAssemblies = {"de\\App.resources.dll"};
  action->EnterpriseConfigFile = "report.xml";
  // Two categories and not the full default set, so a loader that ignored the stored value would
  // fail the comparison below.
  action->ObfuscateCategories = lw::DemeanorCategory(lw::dcTypes) | lw::DemeanorCategory(lw::dcEvents);
  project.actions = {action};
  const std::string text = lw::TProjectFile::Serialize(project);
  std::vector<lw::TProjectWarning> warnings;
  auto loaded = lw::TProjectFile::LoadFromText(text, "p.lwproj", warnings);
  // Cleared ahead of the checks, because a failing ASSERT leaves the test at once and would hand
  // the registrations to the next one.
  lw::TRegistrations::Instance().Clear();
  EXPECT_TRUE(warnings.empty());
  ASSERT_EQ(loaded->actions.size(), 1u);
  auto* demeanor = dynamic_cast<lw::TLWDemeanorAction*>(loaded->actions[0].get());
  ASSERT_NE(demeanor, nullptr);
  EXPECT_TRUE(demeanor->IsEnterprise);
  EXPECT_EQ(demeanor->EnterpriseExcludeAssemblyName, action->EnterpriseExcludeAssemblyName);
  EXPECT_EQ(demeanor->EnterpriseSatelliteAssemblies, action->EnterpriseSatelliteAssemblies);
  EXPECT_EQ(demeanor->EnterpriseConfigFile, "report.xml");
  EXPECT_EQ(demeanor->ObfuscateCategories, action->ObfuscateCategories);
  lw::TStringVector hidden;
  // Hidden settings are still saved, as the comparisons above show. Verbose is the counterexample
  // that keeps the list from simply naming everything.
  demeanor->GetHiddenProperties(hidden);
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), "EnterpriseExcludeAssemblyName"), hidden.end());
  EXPECT_EQ(std::find(hidden.begin(), hidden.end(), "Verbose"), hidden.end());
}

class DemeanorPagesTest : public ::testing::Test {
 protected:
  // Reset on both sides: an answer left over from another test would be taken by the first dialog
  // here, and one left here would reach the next test.
  void SetUp() override { lw::UIDialogs().Reset(); }
  void TearDown() override { lw::UIDialogs().Reset(); }
};

TEST_F(DemeanorPagesTest, AddingAnEntryThatAListedOneBeginsWithIsRefused) {
  lw::TLWDemeanorAction action;
  action.Exclude = {"FooBar"};
  lw::TDemeanorExcludeFrame page;
  page.ReadActionData(&action);
  // Answers are used in the order they are queued: first the name typed into the prompt, then the
  // message that refuses it. Both must be queued before the clicks.
  lw::UIDialogs().Push(lw::TDialogAnswer::Confirm("Foo"));
  lw::UIDialogs().Push(lw::TDialogAnswer::Ok());
  page.btnAdd->UserClick();
  page.pmAdd->Item(0).UserClick();
  EXPECT_EQ(page.lvExclude->Count(), 1);
  EXPECT_EQ(lw::UIDialogs().LastAsked().Text, "\"Foo\" is already in list");

  // The check works in one direction. "FooBar" begins with "Foo", so "Foo" was refused above;
  // "Foo" does not begin with "FooBar", so this entry is accepted.
  action.Exclude = {"Foo"};
  page.ReadActionData(&action);
  lw::UIDialogs().Push(lw::TDialogAnswer::Confirm("FooBar"));
  page.btnAdd->UserClick();
  page.pmAdd->Item(1).UserClick();
  ASSERT_EQ(page.lvExclude->Count(), 2);
  // A fresh action, so its lists can only come from the page. The page shows both kinds in one
  // list and splits them on writing; menu item 1 made the new entry a regular expression.
  lw::TLWDemeanorAction written;
  page.WriteActionData(&written);
  EXPECT_EQ(written.Exclude, (lw::TStringVector{"Foo"}));
  EXPECT_EQ(written.RegularExpressions, (lw::TStringVector{"FooBar"}));
}

TEST_F(DemeanorPagesTest, AssemblyProposesOutputFolderAndReportFile) {
  lw::TDemeanorPEFrame page;
  lw::TLWDemeanorAction action;
  page.ReadActionData(&action);
  // The proposals build on each other: the folder /src/App gets Demeanor added, and the report
  // goes into that folder under the assembly's base name, so Tool.exe gives ToolReport.xml.
  page.edAssembly->SetText("/src/App/Tool.exe");
  EXPECT_EQ(page.edOutFolder->Text(), "/src/App/Demeanor");
  EXPECT_EQ(page.edReportFile->Text(), "/src/App/Demeanor/ToolReport.xml");

  action.AssemblyName = "/x/A.dll";
  action.OutputFolder = "/stored";
  // Loading must not set off the proposals: the stored folder stays, and the empty report file
  // stays empty although an assembly name is loaded too.
  page.ReadActionData(&action);
  EXPECT_EQ(page.edOutFolder->Text(), "/stored");
  EXPECT_EQ(page.edReportFile->Text(), "");
  // Position 3 in the list is the methods entry, so the mask written back is the full set with
  // that one bit taken out.
  page.lbCategories->SetChecked(3, false);
  page.rbUnicode->SetChecked(true);
  page.WriteActionData(&action);
  EXPECT_EQ(action.ObfuscateCategories, lw::kAllDemeanorCategories & ~lw::DemeanorCategory(lw::dcMethods));
  EXPECT_EQ(action.Naming, lw::dnoUnicode);
}

}  // namespace
