// The Build Delphi action's version-information page through the UI kit:
// the FileVersion row kept up to date, the locale and code-page fallbacks,
// key lists longer than the grid, the enabling by property set and
// settings file, and a project's version information read into the page.

#include "Host/Host.h"
#include "Host/Project.h"
#include "Platform/Languages.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfoPages.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;

// Drives the page the way a user would: an action is read into the controls, the controls are
// clicked and typed into, and the page is written back to the action, whose values are then
// checked. Controls react to each other as soon as they are used, so many checks look at the page
// before anything is written. Loading from a project needs the Delphi version, platform and
// configuration announced first, because these select the settings file and the values in it.
// Dialogs go through one shared queue of prepared answers, which the fixture resets around each
// test.
const std::string kData = LW_TEST_DATA_DIR;

class DelphiVersionInfoPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDialogs().Reset();
    // One set of each kind, in this order. The tests rely on it: the .Net set must stay out of the
    // page's list, which leaves Numbers at index 0 and Full at index 1.
    for (auto [name, kind] : {std::pair{"Numbers", "Win32 Version Numbers"},
                              std::pair{"Assembly", ".Net Assembly Info"}, std::pair{"Full", "Win32 Version Info"}})
      project_.propertySets.push_back(std::make_shared<TProjectPropertySet>(name, kind));
    host_.SetProject(&project_);
    action_.SetHost(&host_);
    // With this off the page greys its other controls, and the enabling checks below would have
    // nothing to tell apart.
    action_.VersionInfo().SetIncludeVerInfo(true);
  }
  void TearDown() override { UIDialogs().Reset(); }

  // The page after reading the action.
  TDelphiVersionInfoFrame& Read() {
    // The same page_ is filled again on each call, so a reference from an earlier call shows the
    // new contents. The tests use this to look for leftovers of a previous read.
    page_.ReadActionData(&action_);
    return page_;
  }
  // Writes the whole page, not just the keys, so action_ can be checked for other values
  // afterwards.
  TStringVector Written() {
    page_.WriteActionData(&action_);
    return action_.VersionInfo().GetVersionInfoKeyLines();
  }
  // Copies a fixture beside the project App.dpr as App<extension>.
  std::string Fixture(const std::string& name, const std::string& extension) {
    // Only the settings file is written. App.dpr itself does not exist and merely gives the path
    // from which the settings file's name is formed.
    dir_.Write("App" + extension, lwtest::ReadFile(kData + "/" + name));
    return dir_ / "App.dpr";
  }

  // The project and host come before the action and page so that they are destroyed after them;
  // the host is handed a pointer to the project, and the action a pointer to the host.
  TProject project_;
  THost host_{THost::Mode::DesignTime};
  TDelphiCompilerAction action_;
  TDelphiVersionInfoFrame page_;
  lwtest::TempDir dir_;
};

TEST_F(DelphiVersionInfoPageTest, TheFileVersionRowFollowsTheNumbersWhileItIsKeptUpToDate) {
  // Two near misses surround the row that counts: a key in lower case and a second FileVersion.
  // The name is matched with its case and the first match is the one updated, so the outer two
  // lines must come through unchanged.
  action_.VersionInfo().SetVersionInfoKeyLines({"fileversion=lower", "FileVersion=1.0.0.0", "FileVersion=second"});
  action_.VersionInfo().SetAutoUpdateFileVersionString(true);
  auto& page = Read();
  EXPECT_EQ(page.PageName(), "Version Info");
  page.spMajorVer->UserType("2");
  page.spMinorVer->UserType("1");
  page.spReleaseVer->UserType("0");
  page.spBuildNo->UserType("57");
  EXPECT_EQ(page.GridKeyLines(),
            (std::vector<std::string>{"fileversion=lower", "FileVersion=2.1.0.57", "FileVersion=second"}));

  // Not kept up to date: the row stays; checking the box again catches up.
  page.cbAutoUpdateFileVersion->UserClick();
  page.spBuildNo->UserSpin(1);
  // Cells are addressed by column, then row. Row 0 holds the headings, so row 2 is the second key
  // line. The spin has already raised the build number to 58 while the text still says 57.
  EXPECT_EQ(page.VersionKeyGrid->Cell(1, 2), "2.1.0.57");
  page.cbAutoUpdateFileVersion->UserClick();
  EXPECT_EQ(page.VersionKeyGrid->Cell(1, 2), "2.1.0.58");

  EXPECT_EQ(Written(), (TStringVector{"fileversion=lower", "FileVersion=2.1.0.58", "FileVersion=second"}));
  EXPECT_EQ(action_.VersionInfo().GetVersionNumberText(), "2.1.0.58");
  EXPECT_TRUE(action_.VersionInfo().GetAutoUpdateFileVersionString());
}

TEST_F(DelphiVersionInfoPageTest, UnknownLocalesAndCodePagesAreWrittenAsTheDefaults) {
  struct Case {
    int locale;
    std::string codePage;
    int savedLocale;
    int savedCodePage;
    std::string label;
  };
  // The label is the locale in four hexadecimal digits, so 1033 gives $0409. A locale missing from
  // the known languages, such as 0x7FFF, gives an empty label and is saved as 3081. A code page
  // that is empty, not a number or too large for an int is saved as 1252, while a plain number
  // such as 850 is kept.
  const Case cases[] = {
      {1033, "65001", 1033, 65001, "$0409"}, {3081, "abc", 3081, 1252, "$0C09"},         {0x7FFF, "850", 3081, 850, ""},
      {1031, "", 1031, 1252, "$0407"},       {1031, "99999999999", 1031, 1252, "$0407"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.locale) + " / \"" + c.codePage + "\"");
    action_.VersionInfo().SetLocale(c.locale);
    // The same page is read again for each case, which is what lets the count below notice
    // languages being appended twice.
    auto& page = Read();
    EXPECT_EQ(page.lblLocaleID->Caption(), c.label);
    EXPECT_EQ(page.cbLocale->Count(), static_cast<int>(KnownLanguages().size()));  // not added to on each read
    page.txtCodePage->UserType(c.codePage);
    page.WriteActionData(&action_);
    EXPECT_EQ(action_.VersionInfo().GetLocale(), c.savedLocale);
    EXPECT_EQ(action_.VersionInfo().GetCodePage(), c.savedCodePage);
  }
}

TEST_F(DelphiVersionInfoPageTest, ChoosingALanguageShowsItsIdentifier) {
  auto& page = Read();
  // The list items carry the language identifier itself in their object pointer, so the lookup
  // casts the number and does not depend on the language's displayed name or position.
  const int german = page.cbLocale->IndexOfObject(reinterpret_cast<void*>(intptr_t{1031}));
  ASSERT_GE(german, 0);
  page.cbLocale->UserSelect(german);
  EXPECT_EQ(page.lblLocaleID->Caption(), "$0407");
  page.WriteActionData(&action_);
  EXPECT_EQ(action_.VersionInfo().GetLocale(), 1031);
}

TEST_F(DelphiVersionInfoPageTest, KeyListsLongerThanTheGridAreKeptWholeAndShorterOnesLeaveNoRowsBehind) {
  TStringVector many;
  for (int i = 1; i <= 30; ++i) many.push_back("Key" + std::to_string(i) + "=Value " + std::to_string(i));
  many.push_back("NoValue");
  action_.VersionInfo().SetVersionInfoKeyLines(many);
  auto& page = Read();
  // Thirty numbered keys and NoValue make 31 rows, and the heading row makes 32.
  EXPECT_EQ(page.VersionKeyGrid->RowCount(), 32);
  EXPECT_EQ(page.VersionKeyGrid->Cell(0, 0), "Key");
  EXPECT_EQ(page.VersionKeyGrid->Cell(1, 0), "Value");
  // The grid keeps key and value in separate cells, so a line without an equals sign comes back
  // with one and an empty value.
  many.back() = "NoValue=";
  EXPECT_EQ(Written(), many);

  // A second action with three keys: the page shrinks back to twenty rows
  // and keeps nothing of the first.
  action_.VersionInfo().SetVersionInfoKeyLines({"CompanyName=Acme", "", "ProductName=App"});
  Read();
  EXPECT_EQ(page.VersionKeyGrid->RowCount(), TDelphiVersionInfoFrame::kKeyGridRows);
  // Typing a key into an empty row adds it; emptying a key drops its row.
  page.VersionKeyGrid->UserEditCell(0, 5, "Comments");
  page.VersionKeyGrid->UserEditCell(1, 5, "typed");
  page.VersionKeyGrid->UserEditCell(0, 1, "");
  // The blank line in the input and the row whose key was emptied both vanish, although the latter
  // still had the value Acme. Rows are written in grid order, so the key typed further down comes
  // last.
  EXPECT_EQ(Written(), (TStringVector{"ProductName=App", "Comments=typed"}));
}

TEST_F(DelphiVersionInfoPageTest, PropertySetsOfTheFullKindGreyTheWholeResourceAndOthersOnlyTheNumbers) {
  action_.UsePropertySet = true;
  action_.VersionInfoPropertySetName = "Full";
  // The two options set here conflict with taking the numbers from a property set. The page
  // unticks both as it reads the action, so they are not merely greyed.
  action_.UseVersionFromDOF = true;
  action_.VersionInfo().SetAutoIncBuild(true);
  auto& page = Read();
  Read();  // the list is filled afresh each time
  EXPECT_EQ(page.cbPropSets->Items(), (std::vector<std::string>{"Numbers", "Full"}));
  EXPECT_EQ(page.cbPropSets->ItemIndex(), 1);
  EXPECT_FALSE(page.chkUseVersionFromDOF->Checked());
  EXPECT_FALSE(page.cbIncBuildNum->Checked());
  for (TControl* c : std::initializer_list<TControl*>{
           page.spMajorVer, page.spBuildNo, page.chkUseVersionFromDOF, page.VersionKeyGrid, page.cbDLL, page.cbLocale,
           page.txtCodePage, page.cbAutoUpdateFileVersion, page.cbLinkProductVersion, page.chkIncludeDate})
    EXPECT_FALSE(c->IsEnabled()) << c->Name();
  EXPECT_EQ(page.VersionKeyGrid->Color(), clBtnFace);

  // Numbers is of the kind that supplies version numbers alone, so the keys, flags and locale
  // become editable again while the number fields stay locked.
  page.cbPropSets->UserSelect(0);
  for (TControl* c : std::initializer_list<TControl*>{page.VersionKeyGrid, page.cbDLL, page.cbLocale, page.txtCodePage,
                                                      page.chkIncludeDate})
    EXPECT_TRUE(c->IsEnabled()) << c->Name();
  EXPECT_EQ(page.VersionKeyGrid->Color(), clWindow);
  EXPECT_FALSE(page.spMajorVer->IsEnabled());

  // A name that leads to no set leaves the numbers as they were.
  page.cbPropSets->UserType("Missing");
  EXPECT_FALSE(page.spMajorVer->IsEnabled());
  EXPECT_TRUE(page.VersionKeyGrid->IsEnabled());

  // Giving up the property set unlocks the numbers. The name stays in the box and is still
  // written, but the settings file option that was unticked on reading does not come back.
  page.chkUsePropSet->UserClick();
  EXPECT_TRUE(page.spMajorVer->IsEnabled());
  EXPECT_TRUE(page.cbIncBuildNum->IsEnabled());
  page.WriteActionData(&action_);
  EXPECT_FALSE(action_.UsePropertySet);
  EXPECT_EQ(action_.VersionInfoPropertySetName, "Missing");
  EXPECT_FALSE(action_.UseVersionFromDOF);
}

TEST_F(DelphiVersionInfoPageTest, AnUnlistedPropertySetNameIsKeptAndCheckingTheBoxPicksTheFirstSet) {
  action_.UsePropertySet = true;
  action_.VersionInfoPropertySetName = "Deleted";
  auto& page = Read();
  // The name is in no list entry, so it has to survive as plain text in the box; a write that went
  // by the selected index would lose it.
  EXPECT_EQ(page.cbPropSets->Text(), "Deleted");
  page.WriteActionData(&action_);
  EXPECT_EQ(action_.VersionInfoPropertySetName, "Deleted");

  action_.UsePropertySet = false;
  action_.VersionInfoPropertySetName = "";
  Read();
  // The box is empty at this point, so ticking the option selects the first listed set. Numbers is
  // then in force at once and locks the number fields.
  page.chkUsePropSet->UserClick();
  EXPECT_EQ(page.cbPropSets->Text(), "Numbers");
  EXPECT_FALSE(page.spMajorVer->IsEnabled());
}

TEST_F(DelphiVersionInfoPageTest, VersionNumbersFromTheSettingsFileLockBothAutoUpdateBoxes) {
  auto& page = Read();
  EXPECT_TRUE(page.spMajorVer->IsEnabled());
  page.chkUseVersionFromDOF->UserClick();
  // The boxes are ticked as well as greyed, so the version strings follow the numbers that come
  // from the settings file.
  for (TCheckBox* box : {page.cbAutoUpdateFileVersion, page.cbAutoUpdateProductVersion}) {
    EXPECT_TRUE(box->Checked()) << box->Name();
    EXPECT_FALSE(box->IsEnabled()) << box->Name();
  }
  EXPECT_FALSE(page.spBuildNo->IsEnabled());
  page.chkUseVersionFromDOF->UserClick();
  EXPECT_TRUE(page.cbAutoUpdateFileVersion->IsEnabled());
  EXPECT_TRUE(page.spBuildNo->IsEnabled());

  // Without version information in the project nothing but the switch is
  // editable.
  page.cbIncludeVerInfo->UserClick();
  for (TControl* c : std::initializer_list<TControl*>{page.spBuildNo, page.cbIncBuildNum, page.VersionKeyGrid,
                                                      page.cbDebugBuild, page.chkUsePropSet, page.chkUpdateDOF})
    EXPECT_FALSE(c->IsEnabled()) << c->Name();
  EXPECT_TRUE(page.cbIncludeVerInfo->IsEnabled());
}

TEST_F(DelphiVersionInfoPageTest, TheSettingsFileSwitchIsWrittenOnlyWhileThePageIsEnabled) {
  // The settings groups form a bit set in which each enumerator gives the position of its bit.
  const TLWUseProjectSettings versionInfo = 1u << static_cast<int>(TLWUseProjectSetting::usVersionInfo);
  const TLWUseProjectSettings compiler = 1u << static_cast<int>(TLWUseProjectSetting::usCompiler);
  for (auto [source, written] : {std::pair{versionInfo, false}, std::pair{compiler, true}}) {
    SCOPED_TRACE(static_cast<int>(source));
    action_.SetUpdateDofFile(false);
    // A page of its own for each case, so the disabled state of the first does not reach the
    // second.
    TDelphiVersionInfoFrame page;
    page.ReadActionData(&action_);
    page.SettingsSourceChanged(source);
    // Ticked from code because the box is greyed in the first case. The tick is then present in
    // both cases, and only the page's enabled state decides whether it is written.
    page.chkUpdateDOF->SetChecked(true);
    page.WriteActionData(&action_);
    EXPECT_EQ(action_.GetUpdateDofFile(), written);
  }
}

TEST_F(DelphiVersionInfoPageTest, EnabledAgainThePageKeepsItsOwnLocks) {
  action_.UseVersionFromDOF = true;
  auto& page = Read();
  const TLWUseProjectSettings versionInfo = 1u << static_cast<int>(TLWUseProjectSetting::usVersionInfo);
  page.SettingsSourceChanged(versionInfo);
  EXPECT_TRUE(page.lblDisabled->Visible());
  for (TControl* c : std::initializer_list<TControl*>{page.cbIncludeVerInfo, page.VersionKeyGrid, page.cbLocale})
    EXPECT_FALSE(c->IsEnabled()) << c->Name();
  // An empty set means no group comes from the project, so the page is enabled again. That must
  // not unlock everything: the version still comes from the settings file, so the numbers and the
  // automatic update box stay greyed.
  page.SettingsSourceChanged(0);
  EXPECT_FALSE(page.lblDisabled->Visible());
  for (TControl* c : std::initializer_list<TControl*>{page.cbIncludeVerInfo, page.VersionKeyGrid, page.cbLocale,
                                                      page.chkUseVersionFromDOF})
    EXPECT_TRUE(c->IsEnabled()) << c->Name();
  EXPECT_FALSE(page.spMajorVer->IsEnabled());
  EXPECT_FALSE(page.cbAutoUpdateFileVersion->IsEnabled());
}

TEST_F(DelphiVersionInfoPageTest, ADofFilesVersionInformationFillsThePageWithOneRowPerKey) {
  const std::string project = Fixture("Version.dof", ".dof");
  auto& page = Read();
  TDelphiCompilerOptions options;
  // Has to come before the load, since the version decides which kind of settings file is looked
  // for: Delphi 7 leads to App.dof.
  page.DelphiVersionChange(V::Delphi7, TPlatform::Win32, "", false);
  page.LoadSettingsFromProject(project, options);
  EXPECT_TRUE(UIDialogs().Asked().empty());
  EXPECT_EQ(page.spMajorVer->Value(), 2);
  EXPECT_EQ(page.spBuildNo->Value(), 56);
  EXPECT_TRUE(page.cbPreRelease->Checked());
  EXPECT_EQ(page.lblLocaleID->Caption(), "$0409");
  // Eight keys and the heading row. A load from a project sizes the grid to its keys, unlike
  // reading an action, which keeps a minimum number of rows.
  EXPECT_EQ(page.VersionKeyGrid->RowCount(), 9);

  page.WriteActionData(&action_);
  const TVersionInfoContainer& info = action_.VersionInfo();
  EXPECT_EQ(info.GetVersionNumberText(), "2.1.0.56");
  EXPECT_EQ(info.GetLocale(), 1033);
  EXPECT_EQ(info.GetVersionInfoKeyLines(),
            (TStringVector{"CompanyName=Acme", "FileDescription=The app", "FileVersion=2.1.0.56", "InternalName=",
                           "LegalCopyright=(c) \"Acme\"", "ProductName=App", "ProductVersion=2.1", "Comments="}));
}

TEST_F(DelphiVersionInfoPageTest, AProjectIsReadForTheAnnouncedPlatformAndConfiguration) {
  const std::string project = Fixture("VersionXE2.dproj", ".dproj");
  TDelphiCompilerOptions options;
  struct Case {
    TPlatform platform;
    std::string numbers;
    size_t keys;
  };
  // Both platforms share version 1.2.0, but build 7 and the fifth key belong to Win32 alone, so
  // reading the wrong group shows in both columns.
  for (const Case& c : {Case{TPlatform::Win64, "1.2.0.0", 4}, Case{TPlatform::Win32, "1.2.0.7", 5}}) {
    SCOPED_TRACE(PlatformToString(c.platform));
    TDelphiVersionInfoFrame page;
    page.ReadActionData(&action_);
    page.DelphiVersionChange(V::Delphi12, c.platform, "Release", false);
    page.LoadSettingsFromProject(project, options);
    page.WriteActionData(&action_);
    EXPECT_EQ(action_.VersionInfo().GetVersionNumberText(), c.numbers);
    EXPECT_EQ(action_.VersionInfo().GetVersionInfoKeyLines().size(), c.keys);
  }

  // A platform change announced later is the one read.
  TDelphiVersionInfoFrame page;
  page.ReadActionData(&action_);
  page.DelphiVersionChange(V::Delphi12, TPlatform::Win64, "Release", false);
  // The new platform is the first argument and the previous one the second. Build 7 and the
  // release comment below exist for Win32 only, which proves that the later announcement won.
  page.DelphiPlatformChange(TPlatform::Win32, TPlatform::Win64, true);
  page.LoadSettingsFromProject(project, options);
  EXPECT_EQ(page.spBuildNo->Value(), 7);
  EXPECT_EQ(page.GridKeyLines().back(), "Comments=release build");
}

TEST_F(DelphiVersionInfoPageTest, AProjectThatCannotBeReadIsReportedAndLeavesThePage) {
  action_.VersionInfo().SetMajorVersion(4);
  auto& page = Read();
  TDelphiCompilerOptions options;
  page.DelphiVersionChange(V::Delphi2007, TPlatform::Win32, "Debug", false);
  // The answer has to be queued before the load, because the error message is shown during it.
  UIDialogs().Push(TDialogAnswer::Ok());
  page.LoadSettingsFromProject(dir_ / "Missing.dpr", options);
  ASSERT_EQ(UIDialogs().Asked().size(), 1u);
  // The message names the settings file derived from the project path, so .dpr has become .dproj
  // for Delphi 2007.
  EXPECT_NE(UIDialogs().LastAsked().Text.find("Missing.dproj"), std::string::npos) << UIDialogs().LastAsked().Text;
  EXPECT_EQ(page.spMajorVer->Value(), 4);
  // The grid still has the size it got from the action, so the failed load did not clear or resize
  // it.
  EXPECT_EQ(page.VersionKeyGrid->RowCount(), TDelphiVersionInfoFrame::kKeyGridRows);
}

}  // namespace
