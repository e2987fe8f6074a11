// The Build Delphi directories page: the library path and namespace
// prefixes following the release and platform, the framework choice,
// settings loaded from a project, the folder and path-list buttons, and
// IDE variables in hints.

#include "Forms/LWPathEditor.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiDirectoriesPages.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// The IDEs' library paths as their registry keeps them for the user.
const char* const kRegistry =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0\\Library\\Win32]\r\n\"Search "
    "Path\"=\"$(BDS)\\\\Sydney32\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0\\Library\\Win32]\r\n\"Search "
    "Path\"=\"$(BDS)\\\\D11-32\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0\\Library\\OSX64]\r\n\"Search "
    "Path\"=\"$(BDS)\\\\D11-OSX64\"\r\n";

// These tests drive TDelphiDirFrame without a real window: they broadcast a release and platform,
// read action_ into the controls, act as the user, and write the page back or look at its fields.
// Default library paths come from the seeded registry text, which holds Win32 paths for 21.0 and
// 22.0 and an OSX64 path for 22.0 only. Dialog answers are queued in UIDialogs before the button
// that opens the dialog is pressed. The IDE variables are static state shared by the tests, so
// they are cleared on both sides of each one.
class DelphiDirectoriesPageTest : public lwtest::DesignerSandboxTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, and the registry file is then written below the sandbox's dir_.
    DesignerSandboxTest::SetUp();
    dir_.Write("registry/HKEY_CURRENT_USER.reg", kRegistry);
    TDelphiVariables::Clear();
  }
  void TearDown() override {
    // Cleared before the base class tears the sandbox down, in the reverse order of SetUp, so
    // variables registered by one test do not reach the next.
    TDelphiVariables::Clear();
    DesignerSandboxTest::TearDown();
  }
  // The page read from the action, after the release broadcast the project
  // page sends at the end of its own reading.
  void Open(TDelphiDirFrame& page, V version, P platform) {
    // The last argument is the reload flag. With false the page learns its release and platform
    // but leaves the library path alone, so the stored one is what shows.
    page.DelphiVersionChange(version, platform, "Release", false);
    page.ReadActionData(&action_);
  }

  TDelphiCompilerAction action_;
};

// Fills the options, reads them into the page, flips the three switches and edits two fields, then
// writes back. Fields that were not touched must come back with the values they had.
TEST_F(DelphiDirectoriesPageTest, TheOptionsRoundTripAndTheSwitchesLockTheirFields) {
  IDelphiCompilerOptions& o = action_.Options();
  o.SetOutputDir("out");
  o.SetUnitOutputDir("dcu");
  o.SetBPLOutputDir("bpl");
  o.SetDCPOutputDir("dcp");
  o.SetSearchPath("src;lib");
  o.SetLibraryPath("C:\\Lib");
  o.SetConditionals("DEBUG;TRACE");
  o.SetUnitAliases("A=B;");
  o.SetNamespacePrefix("System;Vcl;");
  o.SetDefaultNameSpace("Acme");
  o.SetFrameWorkType(TFrameWorkType::VCL);
  o.SetAlwaysUseDOFSearchPath(true);
  o.SetAlwaysUseConditionalsFromDOF(true);
  TDelphiDirFrame page;
  EXPECT_EQ(page.PageName(), "Directories");
  Open(page, V::Delphi11, P::Win32);
  EXPECT_EQ(page.txtDirSearch->Text(), "src;lib");
  EXPECT_EQ(page.txtLibraryPath->Text(), "C:\\Lib");
  // The stored prefixes stay: filling the framework does not replace them.
  EXPECT_EQ(page.txtNameSpacePrefixes->Text(), "System;Vcl;");
  EXPECT_EQ(page.cboFrameWorkType->Text(), "VCL");
  EXPECT_EQ(page.cboFrameWorkType->Count(), 3);
  // Both project-file switches are on, so the fields they override are locked. The library path
  // switch is still off, which leaves that field open.
  EXPECT_FALSE(page.txtDirSearch->Enabled());
  EXPECT_FALSE(page.txtConditionals->Enabled());
  EXPECT_TRUE(page.txtLibraryPath->Enabled());

  // Each click inverts a switch: the first two go from on to off and unlock their fields, while
  // the third goes from off to on and locks the library path.
  page.chkUseDOFSearchPath->UserClick();
  page.chkUseConditionalsFromDOF->UserClick();
  page.chkUseDelphiLibraryPath->UserClick();
  EXPECT_TRUE(page.txtDirSearch->Enabled());
  EXPECT_TRUE(page.txtConditionals->Enabled());
  EXPECT_FALSE(page.txtLibraryPath->Enabled());
  page.txtOutputDir->UserType("bin");
  page.txtDefaultNamespace->UserType("Acme.Tools");
  page.WriteActionData(&action_);
  EXPECT_EQ(o.GetOutputDir(), "bin");
  // The page was not edited here, so these values show that a write does not lose or swap fields.
  EXPECT_EQ(o.GetBPLOutputDir(), "bpl");
  EXPECT_EQ(o.GetDCPOutputDir(), "dcp");
  EXPECT_EQ(o.GetUnitAliases(), "A=B;");
  EXPECT_EQ(o.GetDefaultNamespace(), "Acme.Tools");
  EXPECT_FALSE(o.GetAlwaysUseDOFSearchPath());
  EXPECT_FALSE(o.GetAlwaysUseConditionalsFromDOF());
  EXPECT_TRUE(o.GetAlwaysUseDelphiLibraryPath());
  EXPECT_EQ(o.GetFrameworkType(), TFrameWorkType::VCL);

  // A second reading fills the framework list no further.
  page.ReadActionData(&action_);
  EXPECT_EQ(page.cboFrameWorkType->Items(), (std::vector<std::string>{"None", "VCL", "FMX"}));
}

// A new release brings its default library path unless the user made one.
TEST_F(DelphiDirectoriesPageTest, ANewReleaseReplacesOnlyAnEmptyOrDefaultLibraryPath) {
  struct Case {
    const char* shown;
    bool mustReload;
    const char* after;
  };
  // The page starts on Delphi 10.4, whose default is $(BDS)\Sydney32, and moves to Delphi 11,
  // whose default is $(BDS)\D11-32. The whole text is compared with the old default, so a default
  // with C:\Mine appended counts as the user's own path and stays.
  const Case cases[] = {
      {"$(BDS)\\Sydney32", true, "$(BDS)\\D11-32"},
      {"$(bds)\\SYDNEY32", true, "$(BDS)\\D11-32"},  // compared without regard to case
      {"", true, "$(BDS)\\D11-32"},
      {"C:\\Mine", true, "C:\\Mine"},
      {"$(BDS)\\Sydney32;C:\\Mine", true, "$(BDS)\\Sydney32;C:\\Mine"},
      {"$(BDS)\\Sydney32", false, "$(BDS)\\Sydney32"},  // the broadcast of a reading
  };
  for (const Case& c : cases) {
    // A new page for each row keeps the result of one case from becoming the starting text of the
    // next.
    TDelphiDirFrame page;
    action_.Options().SetLibraryPath(c.shown);
    Open(page, V::Delphi10_4, P::Win32);
    page.DelphiVersionChange(V::Delphi11, P::Win32, "Release", c.mustReload);
    EXPECT_EQ(page.txtLibraryPath->Text(), c.after) << '"' << c.shown << '"';
  }
}

// Walks one page through several platform changes. Each step starts from what the step before left
// in the fields, so the order of the blocks matters.
TEST_F(DelphiDirectoriesPageTest, APlatformChangeSwapsTheLibraryPathAndTheFramework) {
  action_.Options().SetLibraryPath("$(BDS)\\D11-32");
  action_.Options().SetFrameWorkType(TFrameWorkType::VCL);
  action_.Options().SetNamespacePrefix("Mine;");
  TDelphiDirFrame page;
  Open(page, V::Delphi11, P::Win32);

  // The path equals the Win32 default and is therefore swapped for the OSX64 one. VCL gives way to
  // FMX, and the prefixes follow the new framework, replacing even the user's "Mine;".
  page.DelphiPlatformChange(P::OSX64, P::Win32, true);
  EXPECT_EQ(page.Platform(), P::OSX64);
  EXPECT_EQ(page.txtLibraryPath->Text(), "$(BDS)\\D11-OSX64");
  EXPECT_EQ(page.cboFrameWorkType->Text(), "FMX");
  EXPECT_EQ(page.txtNameSpacePrefixes->Text(), GetNamespacePrefixes(V::Delphi11, P::OSX64, TFrameWorkType::FMX));

  // Win64 has no default of its own here: the OSX64 default is replaced by
  // the empty one, and an empty path takes it.
  page.DelphiPlatformChange(P::Win64, P::OSX64, true);
  // Going back to a Windows platform turns FMX into VCL again, and the prefixes are filled for
  // that pair.
  EXPECT_EQ(page.cboFrameWorkType->Text(), "VCL");
  EXPECT_EQ(page.txtNameSpacePrefixes->Text(), GetNamespacePrefixes(V::Delphi11, P::Win64, TFrameWorkType::VCL));
  EXPECT_EQ(page.txtLibraryPath->Text(), "");

  // Without a reload only the platform is taken.
  page.txtNameSpacePrefixes->UserType("Kept;");
  page.DelphiPlatformChange(P::Linux64, P::Win64, false);
  EXPECT_EQ(page.Platform(), P::Linux64);
  EXPECT_EQ(page.cboFrameWorkType->Text(), "VCL");
  EXPECT_EQ(page.txtNameSpacePrefixes->Text(), "Kept;");

  // None stays None on Windows; a user's choice of framework brings its
  // prefixes.
  action_.Options().SetFrameWorkType(TFrameWorkType::None);
  Open(page, V::Delphi11, P::Win32);
  page.DelphiPlatformChange(P::Win64, P::Win32, true);
  EXPECT_EQ(page.cboFrameWorkType->Text(), "None");
  // Index 2 is FMX in the list None, VCL, FMX. The expected prefixes are those for Win64, the
  // platform of the last change, not the Win32 the page was opened with.
  page.cboFrameWorkType->UserSelect(2);
  EXPECT_EQ(page.txtNameSpacePrefixes->Text(), GetNamespacePrefixes(V::Delphi11, P::Win64, TFrameWorkType::FMX));
}

// Checks both sides of the boundary: Delphi 2010 and XE hide the framework choice with its label,
// XE2 shows them.
TEST_F(DelphiDirectoriesPageTest, TheFrameworkChoiceShowsFromDelphiXE2On) {
  TDelphiDirFrame page;
  Open(page, V::Delphi2010, P::Win32);
  EXPECT_FALSE(page.cboFrameWorkType->Visible());
  EXPECT_FALSE(page.lblFrameworkType->Visible());
  // With the framework box hidden, the prefixes field is as wide as the aliases field. Once the
  // box appears it narrows to 225 to make room.
  EXPECT_EQ(page.txtNameSpacePrefixes->Width(), page.txtAliases->Width());
  page.DelphiVersionChange(V::DelphiXE, P::Win32, "Release", true);
  EXPECT_FALSE(page.cboFrameWorkType->Visible());

  action_.Options().SetFrameWorkType(TFrameWorkType::VCL);
  // The page was opened before VCL was stored, so it is read again to have that framework in place
  // when the XE2 broadcast fills the prefixes.
  page.ReadActionData(&action_);
  page.DelphiVersionChange(V::DelphiXE2, P::Win32, "Release", true);
  EXPECT_TRUE(page.cboFrameWorkType->Visible());
  EXPECT_TRUE(page.lblFrameworkType->Visible());
  EXPECT_EQ(page.txtNameSpacePrefixes->Width(), 225);
  EXPECT_NE(page.txtNameSpacePrefixes->Width(), page.txtAliases->Width());
  EXPECT_EQ(page.txtNameSpacePrefixes->Text(), GetNamespacePrefixes(V::DelphiXE2, P::Win32, TFrameWorkType::VCL));
}

// The .dof beside the project supplies folders, search path, conditionals and aliases through the
// settings loader. The page copies these into its fields but must ignore the loaded library path
// and its switch.
TEST_F(DelphiDirectoriesPageTest, SettingsFromAProjectLeaveTheLibraryPathAndItsSwitch) {
  const std::string project = dir_.Write("App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  dir_.Write("App.dof",
             "[FileVersion]\r\nVersion=7.0\r\n[Compiler]\r\nUnitAliases=X=Y\r\n"
             "[Directories]\r\nOutputDir=..\\bin\r\nUnitOutputDir=..\\dcu\r\nPackageDLLOutputDir=..\\bpl\r\n"
             "PackageDCPOutputDir=..\\dcp\r\nSearchPath=..\\src\r\nConditionals=FROM_DOF\r\n");
  TDelphiCompilerOptions loaded;
  // Both values differ from what the action holds, so the page would show it if it copied either
  // of them.
  loaded.SetLibraryPath("Z:\\NotThisOne");
  loaded.SetAlwaysUseDelphiLibraryPath(true);
  std::string error;
  ASSERT_TRUE(CreateSettingsLoader(V::Delphi7)->LoadSettings(project, AllProjectSettings, "", "", loaded, error))
      << error;

  action_.Options().SetLibraryPath("C:\\Lib");
  // Switched on beforehand so that the load has something to change: the loaded options have it
  // off, which clears the box and unlocks the search path field.
  action_.Options().SetAlwaysUseDOFSearchPath(true);
  TDelphiDirFrame page;
  Open(page, V::Delphi7, P::Win32);
  page.LoadSettingsFromProject(project, loaded);
  EXPECT_EQ(page.txtOutputDir->Text(), "..\\bin");
  EXPECT_EQ(page.txtUnitOutputDir->Text(), "..\\dcu");
  EXPECT_EQ(page.txtBPLOutputDir->Text(), "..\\bpl");
  EXPECT_EQ(page.txtDCPOutputDir->Text(), "..\\dcp");
  EXPECT_EQ(page.txtDirSearch->Text(), "..\\src");
  EXPECT_EQ(page.txtConditionals->Text(), "FROM_DOF");
  EXPECT_EQ(page.txtAliases->Text(), "X=Y");
  EXPECT_FALSE(page.chkUseDOFSearchPath->Checked());
  EXPECT_TRUE(page.txtDirSearch->Enabled());
  EXPECT_EQ(page.txtLibraryPath->Text(), "C:\\Lib");
  // The loaded options have this switch on, yet the page keeps the action's off state and the
  // field remains editable.
  EXPECT_FALSE(page.chkUseDelphiLibraryPath->Checked());
  EXPECT_TRUE(page.txtLibraryPath->Enabled());
}

// Runs the same steps on all four output folder fields. Start and answer texts carry the field's
// name, so a button wired to the wrong field fails the comparison.
TEST_F(DelphiDirectoriesPageTest, OutputFolderButtonsOpenTheFolderDialog) {
  TDelphiDirFrame page;
  Open(page, V::Delphi11, P::Win32);
  for (TButtonEdit* edit : {page.txtOutputDir, page.txtUnitOutputDir, page.txtBPLOutputDir, page.txtDCPOutputDir}) {
    // Drops the requests and answers of the previous field, so LastAsked can only describe this
    // one.
    UIDialogs().Reset();
    edit->UserType("/start/" + edit->Name());
    UIDialogs().Push(TDialogAnswer::Confirm("/chosen/" + edit->Name()));
    edit->UserPressButton();
    const TDialogRequest& asked = UIDialogs().LastAsked();
    EXPECT_EQ(asked.Kind, TDialogKind::BrowseForDirectory) << edit->Name();
    EXPECT_EQ(asked.Title, "Select Directory");
    EXPECT_EQ(asked.Initial, "/start/" + edit->Name());
    // The dialog is handed the action that was last read into the page, so this pointer depends on
    // the ReadActionData call inside Open.
    EXPECT_EQ(asked.Action, static_cast<const void*>(&action_));
    EXPECT_EQ(edit->Text(), "/chosen/" + edit->Name());
    // Cancel keeps the text.
    UIDialogs().Push(TDialogAnswer::Cancel());
    edit->UserPressButton();
    EXPECT_EQ(edit->Text(), "/chosen/" + edit->Name());
  }
}

// Each field opens the same list dialog, with its own captions. The browse button appears for the
// two path fields but not for aliases and prefixes, which are not folders.
TEST_F(DelphiDirectoriesPageTest, PathAndListButtonsEditTheFieldInThePathListDialog) {
  struct Case {
    // A pointer to member lets the table name a control before any page exists. It is resolved
    // against the page inside the loop.
    TButtonEdit* TDelphiDirFrame::*field;
    const char* caption;
    const char* title;
    bool browse;
  };
  const Case cases[] = {
      {&TDelphiDirFrame::txtDirSearch, "Search Path", "Search Paths", true},
      {&TDelphiDirFrame::txtLibraryPath, "Library Path", "Library Paths", true},
      {&TDelphiDirFrame::txtAliases, "Unit Aliases", "Unit Aliases", false},
      {&TDelphiDirFrame::txtNameSpacePrefixes, "NameSpace Prefixes", "NameSpace Prefixes", false},
  };
  TDelphiDirFrame page;
  Open(page, V::Delphi11, P::Win32);
  for (const Case& c : cases) {
    TButtonEdit& edit = *(page.*c.field);
    edit.UserType("one;two");
    // The callback plays the user while the dialog is open. Capturing c by reference works because
    // the dialog runs inside UserPressButton, within the same loop pass.
    UIDialogs().Push(TDialogAnswer::PlayForm([&c](TForm& form) {
      auto& dialog = dynamic_cast<TLWPathEdit&>(form);
      EXPECT_EQ(dialog.Caption(), c.caption);
      EXPECT_EQ(dialog.RzGroupBox1->Caption(), c.title);
      EXPECT_EQ(dialog.txtEditPath->ButtonVisible(), c.browse) << c.caption;
      EXPECT_EQ(dialog.Items(), (std::vector<std::string>{"one", "two"}));
      dialog.txtEditPath->UserType("three");
      // Idle handling runs between the typing and the click on Add, as it would between a user's
      // actions.
      Application().Idle();
      dialog.btnAdd->UserClick();
      dialog.btnOK->UserClick();
    }));
    edit.UserPressButton();
    // The dialog splits the text at semicolons and joins its list again on OK: "one;two" plus
    // "three" becomes "one;two;three", without a trailing semicolon.
    EXPECT_EQ(edit.Text(), "one;two;three") << c.caption;

    // The second visit removes the first entry and then cancels, so the deletion must not reach
    // the field.
    UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
      auto& dialog = dynamic_cast<TLWPathEdit&>(form);
      dialog.lstSPath->UserSelect(0);
      Application().Idle();
      dialog.btnDelete->UserClick();
      dialog.btnCancel->UserClick();
    }));
    edit.UserPressButton();
    EXPECT_EQ(edit.Text(), "one;two;three") << c.caption;
  }
  // Edits made through the dialog have to reach the options on a write, just as typed text does.
  page.WriteActionData(&action_);
  EXPECT_EQ(action_.Options().GetSearchPath(), "one;two;three");
  EXPECT_EQ(action_.Options().GetNamespacePrefix(), "one;two;three");
}

// Pressing the alternate button replaces even a path the user typed, which a release change would
// keep, so it asks first. Cancel keeps C:\Mine and OK takes the default for Delphi 11 on OSX64.
TEST_F(DelphiDirectoriesPageTest, ReloadLibraryPathAsksAndTakesTheDefaultOfTheReleaseAndPlatform) {
  action_.Options().SetLibraryPath("C:\\Mine");
  TDelphiDirFrame page;
  Open(page, V::Delphi11, P::OSX64);
  UIDialogs().Push(TDialogAnswer::Cancel());
  page.txtLibraryPath->UserPressAltButton();
  EXPECT_EQ(UIDialogs().LastAsked().Text, "Reload Library Path?");
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtConfirmation);
  EXPECT_EQ(UIDialogs().LastAsked().Buttons, (std::vector<TModalResult>{mrOk, mrCancel}));
  EXPECT_EQ(page.txtLibraryPath->Text(), "C:\\Mine");
  UIDialogs().Push(TDialogAnswer::Ok());
  page.txtLibraryPath->UserPressAltButton();
  EXPECT_EQ(page.txtLibraryPath->Text(), "$(BDS)\\D11-OSX64");

  // With paths kept in the global options, the stored path is the default.
  lwtest::TPackageRegistration package(false);
  TLWDelphiOptions* options = DelphiOptions();
  // An assertion, not an expectation, because the next lines dereference the pointer.
  ASSERT_NE(options, nullptr);
  // With the registry turned off as the source, the default comes from the path stored for this
  // release and platform. The registry still holds $(BDS)\D11-OSX64, so the two sources cannot be
  // confused.
  options->SetUseReg(false);
  options->SetLibraryPath(V::Delphi11, P::OSX64, "/stored/osx64");
  UIDialogs().Push(TDialogAnswer::Ok());
  page.txtLibraryPath->UserPressAltButton();
  EXPECT_EQ(page.txtLibraryPath->Text(), "/stored/osx64");
}

// BDS is registered for two releases with different folders, so the resolved hint tells which
// release the page used.
TEST_F(DelphiDirectoriesPageTest, HintsShowTheReleasesIDEVariablesResolved) {
  TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "BDS", "/opt/studio/22.0");
  TDelphiVariables::RegisterOrSetVariable(V::Delphi12, "BDS", "/opt/studio/23.0");
  TDelphiDirFrame page;
  Open(page, V::Delphi11, P::Win32);
  std::string hint = "$(BDS)\\lib;$(UNKNOWN)\\x";
  page.GetHint(hint);
  // A variable that is not registered stays in the hint as written, and the rest of the text is
  // still resolved.
  EXPECT_EQ(hint, "/opt/studio/22.0\\lib;$(UNKNOWN)\\x");
  page.DelphiVersionChange(V::Delphi12, P::Win32, "Release", true);
  // The lower-case name finds the variable registered as BDS, and the 23.0 folder shows that the
  // broadcast switched the release.
  hint = "$(bds)";
  page.GetHint(hint);
  EXPECT_EQ(hint, "/opt/studio/23.0");
}

// While the project supplies the directories the page is locked; settings
// loaded meanwhile decide which fields are editable once it opens again.
TEST_F(DelphiDirectoriesPageTest, ThePageIsSwitchedOffWhileTheProjectSuppliesTheDirectories) {
  // Turns a setting's position in the enumeration into its flag. A position of 2, for example,
  // gives 1 << 2 = 4, so several settings can be joined with |.
  const auto bit = [](TLWUseProjectSetting s) { return static_cast<TLWUseProjectSettings>(1u << static_cast<int>(s)); };
  TDelphiDirFrame page;
  Open(page, V::Delphi11, P::Win32);
  page.OnPageActivate();
  EXPECT_TRUE(page.txtOutputDir->Focused());
  // Moves the focus off the output folder. Otherwise the later check could not tell whether
  // OnPageActivate had set it again.
  page.txtDCPOutputDir->UserFocus();

  // The linker flag is set as well, so the page has to pick its own flag out of the mask instead
  // of comparing the whole value.
  page.SettingsSourceChanged(bit(TLWUseProjectSetting::usDirectories) | bit(TLWUseProjectSetting::usLinker));
  EXPECT_TRUE(page.lblDisabled->Visible());
  EXPECT_FALSE(page.txtDirSearch->IsEnabled());
  page.OnPageActivate();  // nothing to focus on a page that is switched off
  EXPECT_FALSE(page.txtOutputDir->Focused());
  EXPECT_THROW(page.txtLibraryPath->UserPressAltButton(), EUIError);

  TDelphiCompilerOptions loaded;
  // Loaded while the page is locked, this switch must not unlock or alter anything yet. It takes
  // effect when the page opens again.
  loaded.SetAlwaysUseDOFSearchPath(true);
  page.LoadSettingsFromProject("App.dpr", loaded);

  // Only the directories flag is dropped. The linker flag that remains does not concern this page.
  page.SettingsSourceChanged(bit(TLWUseProjectSetting::usLinker));
  EXPECT_FALSE(page.lblDisabled->Visible());
  EXPECT_TRUE(page.txtOutputDir->IsEnabled());
  EXPECT_TRUE(page.txtLibraryPath->IsEnabled());
  // The page is open again, but the loaded switch says the search path comes from the project
  // file, so this one field stays locked.
  EXPECT_FALSE(page.txtDirSearch->IsEnabled());
}

}  // namespace
