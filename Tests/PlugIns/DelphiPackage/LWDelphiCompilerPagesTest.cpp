// The compiler page of Build Delphi: the switches it reads and writes, what
// each release enables and shows, record alignment across releases, the
// warnings in the dialog of the release, settings loaded from a project,
// and the page switched off while the project file supplies its settings.

#include "Forms/LWCheckListForm.h"
#include "Forms/LWFramePage.h"
#include "Host/Host.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Timers.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWCompilerWarningsForm.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiCompilerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWProjectPages.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;

// Copies the list into a plain vector, so that a test can compare all lines and their order in one
// check.
std::vector<std::string> Vector(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

// Holds one action and one page for the tests to pass settings between. The action is created
// after the base SetUp and released before the base TearDown, so it lives entirely inside the
// sandbox.
class DelphiCompilerPageTest : public lwtest::DesignerSandboxTest {
 protected:
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    action_ = std::make_unique<TDelphiCompilerAction>();
  }
  void TearDown() override {
    action_.reset();
    DesignerSandboxTest::TearDown();
  }

  // The page read from the action, then told the release as the project
  // page tells it.
  void ReadFor(V version) {
    // The release goes into the action before the read, so that the values read and the release
    // announced afterwards agree.
    action_->SetDelphiVersion(version);
    page_.ReadActionData(action_.get());
    page_.DelphiVersionChange(version, TPlatform::Win32, "Release", false);
  }

  std::unique_ptr<TDelphiCompilerAction> action_;
  TDelphiCompilerFrame page_;
};

// Each round changes one option of a new action and reads it into a new page. Comparing all the
// other boxes as well catches two controls tied to the same option, which a check of the one box
// would miss.
TEST_F(DelphiCompilerPageTest, EachSwitchIsReadIntoAndWrittenFromItsOwnControl) {
  // The published option behind each check box: flipping one option shows
  // in its box alone, and the box writes it back.
  const std::vector<std::pair<std::string, std::string>> boxes = {
      {"cbOptimization", "Optimisation"},
      {"cbPentiumSafe", "SafeDivide"},
      {"cbStackFrames", "StackFrames"},
      {"cbStringChecks", "StringChecks"},
      {"cbVarStrCheck", "VarStringChecks"},
      {"cbFullBoolEval", "BoolEval"},
      {"cbExtSyntax", "ExtendedSyntax"},
      {"cbTypedPointers", "TypedPointers"},
      {"cbOpenParameters", "OpenStrings"},
      {"cbHugeStrings", "HugeStrings"},
      {"cbAssignConst", "AssignableConst"},
      {"cbRangeCheck", "RangeChecking"},
      {"cbInOutCheck", "IOChecking"},
      {"cbOverflowCheck", "OverflowChecking"},
      {"cbDebugInfo", "DebugInfo"},
      {"cbLocalSymbols", "LocalSymbols"},
      {"cbSymbolInfo", "ReferenceInfo"},
      {"cbDefinitionsOnly", "DefinitionsOnly"},
      {"cbAssertions", "Assertions"},
      {"cbDebugDCU", "UseDebugDCU"},
      {"cbShowHints", "ShowHints"},
      {"cbShowWarnings", "ShowWarnings"},
      {"cbGenerateDoc", "GenerateDocumentation"},
  };
  // A cast to a reference throws if the options are of another class, so the test stops here
  // instead of using a null pointer.
  auto& options = dynamic_cast<TDelphiCompilerOptions&>(action_->Options());
  for (const auto& [box, property] : boxes) {
    SCOPED_TRACE(box);
    TDelphiCompilerAction original;
    auto& flipped = dynamic_cast<TDelphiCompilerOptions&>(original.Options());
    // The new value is the opposite of the default, whatever that is, so a box that merely shows
    // the default fails.
    const bool value = flipped.GetPropertyText(property) != "True";
    flipped.SetPropertyText(property, value ? "True" : "False");
    TDelphiCompilerFrame page;
    page.ReadActionData(&original);
    EXPECT_EQ(page.Find<TCheckBox>(box).Checked(), value);
    for (const auto& [other, otherProperty] : boxes) {
      if (other == box) continue;
      EXPECT_EQ(page.Find<TCheckBox>(other).Checked(), flipped.GetPropertyText(otherProperty) == "True") << other;
    }
    page.WriteActionData(action_.get());
    // The write goes to the fixture's action, not to the one read. Earlier rounds left this option
    // at its default there, so the flipped value can only have come through the page.
    EXPECT_EQ(options.GetPropertyText(property), value ? "True" : "False");
  }

  // The action's own switches.
  const std::vector<std::pair<std::string, bool TDelphiCompilerAction::*>> switches = {
      {"cbWarningsAsErrors", &TDelphiCompilerAction::WarningsAsError},
      {"cbHintsAsErrors", &TDelphiCompilerAction::HintsAsError},
      {"chkKeepCFG", &TDelphiCompilerAction::KeepCFG},
      {"cbAllowImplicitImport", &TDelphiCompilerAction::AllowImplicitImport},
  };
  // These switches are plain fields of the action, not published options, so they are reached
  // through member pointers instead of property names.
  for (const auto& [box, field] : switches) {
    SCOPED_TRACE(box);
    TDelphiCompilerAction original;
    original.*field = !(original.*field);
    TDelphiCompilerFrame page;
    page.ReadActionData(&original);
    EXPECT_EQ(page.Find<TCheckBox>(box).Checked(), original.*field);
    // A new target starts from the defaults. The flipped field must therefore pass through the
    // page, and the other three must arrive unchanged.
    TDelphiCompilerAction target;
    page.WriteActionData(&target);
    for (const auto& [other, otherField] : switches) EXPECT_EQ(target.*otherField, original.*otherField) << other;
  }
}

// Two separate limits are at work. Alignment sizes start with Delphi 6 and BCB 6, the warnings
// button with Delphi 7. Delphi 6 and BCB 7 thus show the size list but keep the button disabled,
// so neither state can be derived from the other.
TEST_F(DelphiCompilerPageTest, TheReleaseDecidesTheWarningsButtonAndTheAlignmentControl) {
  struct Case {
    V version;
    bool warnings;
    bool sizes;  // the alignment list with its label, not the check box
  };
  const Case cases[] = {
      {V::Delphi3, false, false},  {V::Delphi5, false, false},  {V::Delphi6, false, true},   {V::Delphi7, true, true},
      {V::BCB3, false, false},     {V::BCB5, false, false},     {V::BCB6, false, true},      {V::BCB7, false, true},
      {V::Delphi2005, true, true}, {V::Delphi2007, true, true}, {V::Delphi2009, true, true}, {V::Delphi13, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CompilerVersionToString(c.version));
    ReadFor(c.version);
    EXPECT_EQ(page_.btnWarnings->IsEnabled(), c.warnings);
    EXPECT_EQ(page_.cboRecordAlign->Visible(), c.sizes);
    EXPECT_EQ(page_.lblRecordAlign->Visible(), c.sizes);
    EXPECT_EQ(page_.cbRecordAlign->Visible(), !c.sizes);
    // Only the disabled button is clicked: it must refuse the click with an exception. An enabled
    // one would open a dialog, and no answer is queued for it here.
    if (!c.warnings) {
      EXPECT_THROW(page_.btnWarnings->UserClick(), EUIError);
    }
  }
}

// Old releases know alignment as on or off, so a size does not survive a write under them: 16 is
// read as a ticked box and written as fa8, and an unticked box is written as fa1. Newer releases
// write the size picked in the list.
TEST_F(DelphiCompilerPageTest, RecordAlignmentFollowsTheRulesOfTheRelease) {
  action_->Options().SetRecordFieldAlign(TFieldAlign::fa16);
  ReadFor(V::Delphi5);
  EXPECT_TRUE(page_.cbRecordAlign->Checked());
  // The list is filled as well, whichever control shows.
  EXPECT_EQ(page_.cboRecordAlign->Text(), "16");
  page_.WriteActionData(action_.get());
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa8);

  page_.cbRecordAlign->UserClick();
  page_.WriteActionData(action_.get());
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa1);

  // From Delphi 6 on the size chosen is written as it stands; reading the
  // page again keeps its lists as they were.
  action_->Options().SetRecordFieldAlign(TFieldAlign::fa16);
  action_->Options().SetInlining(TLWInlining::inAuto);
  ReadFor(V::Delphi2009);
  // The second read is deliberate: if the items were added without clearing the list first, ten
  // sizes would stand here instead of five.
  ReadFor(V::Delphi2009);
  EXPECT_EQ(page_.cboRecordAlign->Items(), (std::vector<std::string>{"1", "2", "4", "8", "16"}));
  EXPECT_EQ(page_.cboCodeInlining->Items(), (std::vector<std::string>{"On", "Off", "Auto"}));
  EXPECT_EQ(page_.cboCodeInlining->Text(), "Auto");
  page_.WriteActionData(action_.get());
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa16);
  // The positions count from 0, so 2 picks "4" in the size list, and 1 picks "Off" in the inlining
  // list below.
  page_.cboRecordAlign->UserSelect(2);
  page_.cboCodeInlining->UserSelect(1);
  page_.WriteActionData(action_.get());
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa4);
  EXPECT_EQ(action_->Options().GetInlining(), TLWInlining::inOff);

  // A release change decides the rule of the next write.
  page_.DelphiVersionChange(V::Delphi4, TPlatform::Win32, "", true);
  page_.WriteActionData(action_.get());
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa8);
}

// Switching reference info off locks the dependent box but leaves its tick, so the choice is still
// there when reference info comes back.
TEST_F(DelphiCompilerPageTest, DefinitionsOnlyIsEditableOnlyWithReferenceInfo) {
  action_->Options().SetReferenceInfo(true);
  action_->Options().SetDefinitionsOnly(true);
  ReadFor(V::Delphi7);
  EXPECT_TRUE(page_.cbDefinitionsOnly->IsEnabled());
  page_.cbSymbolInfo->UserClick();
  EXPECT_FALSE(page_.cbDefinitionsOnly->IsEnabled());
  EXPECT_TRUE(page_.cbDefinitionsOnly->Checked());
  page_.cbSymbolInfo->UserClick();
  EXPECT_TRUE(page_.cbDefinitionsOnly->IsEnabled());

  // The same rule has to hold after a read, where nobody clicks the box that controls it.
  action_->Options().SetReferenceInfo(false);
  ReadFor(V::Delphi7);
  EXPECT_FALSE(page_.cbDefinitionsOnly->IsEnabled());
}

// This release edits the warnings in a check list with two states, stored as 1 for checked and 0
// for unchecked.
TEST_F(DelphiCompilerPageTest, Delphi2007EditsTheWarningsOnOrOffInTheCheckList) {
  action_->Options().SetCompilerWarnings({"-w-UNSAFE_TYPE=1"});
  ReadFor(V::Delphi2007);
  // The positions in the page's list serve as row numbers in the dialog below, so both must keep
  // the same order.
  const int garbage = page_.WarningsList().IndexOfName("-w-GARBAGE");
  const int unsafeType = page_.WarningsList().IndexOfName("-w-UNSAFE_TYPE");
  ASSERT_GE(garbage, 0);
  ASSERT_GE(unsafeType, 0);
  // The answer is queued before the click, because the click opens the dialog and the queued steps
  // then play the user and close it.
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TLWCheckListDialog&>(form);
    EXPECT_EQ(dialog.Caption(), "Compiler Warnings");
    EXPECT_TRUE(dialog.chkList->Checked(unsafeType));
    dialog.chkList->SetChecked(garbage, false);
    dialog.btnOK->UserClick();
  }));
  page_.btnWarnings->UserClick();
  // An empty queue proves that the dialog did open. Without this check, the expectations inside
  // the queued steps could be skipped unnoticed.
  EXPECT_EQ(UIDialogs().Pending(), 0u);
  page_.WriteActionData(action_.get());
  // Just two entries are stored: the warning unchecked in the dialog and the one that was stored
  // before. The other warnings of the list are left out.
  EXPECT_EQ(action_->Options().GetCompilerWarnings(), (TStringVector{"-w-GARBAGE=0", "-w-UNSAFE_TYPE=1"}));
}

// The grid adds a third state, Error, stored as 2. A stored line may begin with "-w^" or "-w-";
// both are found by the name that follows.
TEST_F(DelphiCompilerPageTest, Delphi2009EditsTheWarningsInTheGridWithThreeStates) {
  action_->Options().SetCompilerWarnings({"-w^GARBAGE=2", "-w-UNIT_PLATFORM=0"});
  ReadFor(V::Delphi2009);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& grid = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    EXPECT_EQ(grid.Caption(), "Compiler Warnings");
    EXPECT_EQ(grid.WarningsGrid->Cell(1, grid.RowOf("GARBAGE")).Text, "Error");
    // The state sits in column 1. Rows are looked up by warning name, so the test does not depend
    // on their order.
    grid.WarningsGrid->UserEditCell(1, grid.RowOf("SYMBOL_DEPRECATED"), "Error");
    grid.WarningsGrid->UserEditCell(1, grid.RowOf("GARBAGE"), "True");  // its default
    grid.btnOK->UserClick();
  }));
  page_.btnWarnings->UserClick();
  // GARBAGE went from Error back to its default and so drops out of the list. SYMBOL_DEPRECATED
  // comes in with 2, and UNIT_PLATFORM, which nobody touched, keeps its 0.
  EXPECT_EQ(Vector(page_.Warnings()), (std::vector<std::string>{"-w-SYMBOL_DEPRECATED=2", "-w-UNIT_PLATFORM=0"}));

  // Cancel keeps the list; "Defaults" and OK empties it.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& grid = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    grid.WarningsGrid->UserEditCell(1, grid.RowOf("UNSAFE_CAST"), "Error");
    grid.btnCancel->UserClick();
  }));
  // The edit to UNSAFE_CAST ends with Cancel, so the count stays at 2 and the write below stores
  // the same two entries as before.
  page_.btnWarnings->UserClick();
  EXPECT_EQ(page_.Warnings().Count(), 2);
  page_.WriteActionData(action_.get());
  EXPECT_EQ(action_->Options().GetCompilerWarnings(), (TStringVector{"-w-SYMBOL_DEPRECATED=2", "-w-UNIT_PLATFORM=0"}));

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& grid = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    // The button resets the rows of the grid, and OK then hands them to the page. Since defaults
    // are not stored, the result is an empty list.
    grid.btnDefaults->UserClick();
    grid.btnOK->UserClick();
  }));
  page_.btnWarnings->UserClick();
  page_.WriteActionData(action_.get());
  EXPECT_TRUE(action_->Options().GetCompilerWarnings().empty());
}

// Follows the settings from the project file through the loader to the page, and from there into
// the action. The values stand in the Base group alone, and Release names Base as its parent, so
// asking for Release also tests inheritance.
TEST_F(DelphiCompilerPageTest, SettingsLoadedFromAProjectReachTheControlsAndTheWarnings) {
  dir_.Write("App.dproj", R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup><ProjectVersion>12.0</ProjectVersion></PropertyGroup>
  <PropertyGroup Condition="'$(Base)'!=''">
    <DCC_Optimize>false</DCC_Optimize>
    <DCC_Alignment>2</DCC_Alignment>
    <DCC_GenerateStackFrames>true</DCC_GenerateStackFrames>
    <DCC_SymbolReferenceInfo>0</DCC_SymbolReferenceInfo>
    <DCC_Inlining>auto</DCC_Inlining>
    <DCC_GARBAGE>error</DCC_GARBAGE>
  </PropertyGroup>
  <ItemGroup>
    <BuildConfiguration Include="Base"><Key>Base</Key></BuildConfiguration>
    <BuildConfiguration Include="Release"><Key>Cfg_2</Key><CfgParent>Base</CfgParent></BuildConfiguration>
  </ItemGroup>
</Project>
)");
  // Only App.dproj was written. The loader is given the .dpr path and has to find the settings
  // file next to it.
  const std::string project = dir_ / "App.dpr";
  ReadFor(V::Delphi2010);
  // The loader fills separate options, which are handed to the page and not to the action. The
  // action receives the values with the write further down.
  TDelphiCompilerOptions loaded;
  std::string error;
  ASSERT_TRUE(
      CreateSettingsLoader(V::Delphi2010)->LoadSettings(project, AllProjectSettings, "Release", "", loaded, error))
      << error;
  page_.LoadSettingsFromProject(project, loaded);
  EXPECT_FALSE(page_.cbOptimization->Checked());
  EXPECT_TRUE(page_.cbStackFrames->Checked());
  EXPECT_EQ(page_.cboRecordAlign->Text(), "2");
  EXPECT_EQ(page_.cboCodeInlining->Text(), "Auto");
  // The file's 0 is read as off, just like the word false. With reference info off, the dependent
  // box must be locked after loading too.
  EXPECT_FALSE(page_.cbSymbolInfo->Checked());
  EXPECT_FALSE(page_.cbDefinitionsOnly->IsEnabled());
  // The project's "-w^" line shows in the grid as an error.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& grid = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    EXPECT_EQ(grid.WarningsGrid->Cell(1, grid.RowOf("GARBAGE")).Text, "Error");
    grid.btnOK->UserClick();
  }));
  page_.btnWarnings->UserClick();
  page_.WriteActionData(action_.get());
  EXPECT_FALSE(action_->Options().GetOptimisation());
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa2);
  EXPECT_EQ(action_->Options().GetInlining(), TLWInlining::inAuto);
  // The warning came in as a "-w^" line and leaves the grid in the "-w-" form, still with 2 for
  // Error.
  EXPECT_EQ(action_->Options().GetCompilerWarnings(), (TStringVector{"-w-GARBAGE=2"}));
}

// Switching the page off and on again must not simply enable all controls: on return, the warnings
// button has to follow the release once more.
TEST_F(DelphiCompilerPageTest, ThePageIsSwitchedOffWhileTheProjectSuppliesCompilerSettings) {
  ReadFor(V::Delphi2009);
  page_.OnPageActivate();
  EXPECT_TRUE(page_.cbOptimization->Focused());
  // The settings groups are numbered by position, so each becomes one bit of the set: position n
  // gives 1 << n.
  const auto bit = [](TLWUseProjectSetting s) { return static_cast<TLWUseProjectSettings>(1u << static_cast<int>(s)); };

  // Two other groups are set, so the value is not zero, and the page still stays on: the compiler
  // bit alone decides.
  page_.SettingsSourceChanged(bit(TLWUseProjectSetting::usLinker) | bit(TLWUseProjectSetting::usPackages));
  EXPECT_TRUE(page_.btnWarnings->IsEnabled());

  page_.SettingsSourceChanged(bit(TLWUseProjectSetting::usCompiler));
  EXPECT_TRUE(page_.lblDisabled->Visible());
  EXPECT_FALSE(page_.cbOptimization->IsEnabled());
  EXPECT_FALSE(page_.btnWarnings->IsEnabled());
  page_.OnPageActivate();  // nothing to focus on a page that is switched off
  EXPECT_THROW(page_.cbShowHints->UserClick(), EUIError);

  // Switched on again under another release, the page follows that release.
  page_.DelphiVersionChange(V::Delphi6, TPlatform::Win32, "", true);
  page_.SettingsSourceChanged(0);
  EXPECT_FALSE(page_.lblDisabled->Visible());
  EXPECT_TRUE(page_.cbOptimization->IsEnabled());
  EXPECT_FALSE(page_.btnWarnings->IsEnabled());
}

// The project page and the compiler page in one container, as the designer
// shows them: the release chosen on the project page and the settings it
// takes from the project file reach the compiler page.
class CompilerPageInContainerTest : public DelphiCompilerPageTest {
 protected:
  void SetUp() override {
    DelphiCompilerPageTest::SetUp();
    // Timers now run on the test's clock, so a delayed update happens when the test advances the
    // time, without real waiting.
    Application().SetClock(&clock_);
  }
  void TearDown() override {
    // The order matters. The container was built on the action and goes while action and clock
    // still exist. The application then lets go of the clock, which is a member of this fixture,
    // and the base class releases the action last.
    container_.reset();
    Application().SetClock(nullptr);
    DelphiCompilerPageTest::TearDown();
  }
  void Open() {
    container_ = std::make_unique<TPropertyPageContainer>(
        *action_,
        std::vector<TPropertyPageFactory>{PageFactory<TDelphiProjectPage>(), PageFactory<TDelphiCompilerFrame>()});
    container_->Read();
    // The positions follow the factory list above: project page first, compiler page second. A
    // page of another class would give null and be caught by the checks below.
    project_ = dynamic_cast<TDelphiProjectPage*>(container_->GetPage(0));
    compiler_ = dynamic_cast<TDelphiCompilerFrame*>(container_->GetPage(1));
    ASSERT_NE(project_, nullptr);
    ASSERT_NE(compiler_, nullptr);
  }
  void ChooseRelease(V version) {
    // Picks the entry by its text and as a user would, so the project page reacts to the choice
    // and passes the release on.
    project_->cboCompilerVersion->UserSelect(project_->cboCompilerVersion->IndexOf(CompilerVersionToString(version)));
  }

  TTestClock clock_;
  std::unique_ptr<TPropertyPageContainer> container_;
  // Both page pointers are borrowed from the container and must not be used once it is reset.
  TDelphiProjectPage* project_ = nullptr;
  TDelphiCompilerFrame* compiler_ = nullptr;
};

TEST_F(CompilerPageInContainerTest, TheReleaseChosenOnTheProjectPageSetsTheCompilerPagesRules) {
  // The action is set up before Open, because opening reads it into the pages.
  action_->SetDelphiVersion(V::Delphi2007);
  action_->Options().SetRecordFieldAlign(TFieldAlign::fa16);
  Open();
  EXPECT_EQ(compiler_->DelphiVersion(), V::Delphi2007);
  EXPECT_TRUE(compiler_->btnWarnings->IsEnabled());
  EXPECT_TRUE(compiler_->cboRecordAlign->Visible());

  // Nothing is written while Delphi 5 is chosen. The alignment of 16 therefore survives the
  // detour, though a write under this release would have made it 8.
  ChooseRelease(V::Delphi5);
  EXPECT_EQ(compiler_->DelphiVersion(), V::Delphi5);
  EXPECT_FALSE(compiler_->btnWarnings->IsEnabled());
  EXPECT_TRUE(compiler_->cbRecordAlign->Visible());

  ChooseRelease(V::Delphi2009);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& grid = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    grid.WarningsGrid->UserEditCell(1, grid.RowOf("GARBAGE"), "Error");
    grid.btnOK->UserClick();
  }));
  compiler_->btnWarnings->UserClick();
  // The one write of this test. The new release, the alignment and the edited warning reach the
  // action together.
  ASSERT_TRUE(container_->Apply());
  EXPECT_EQ(action_->GetDelphiVersion(), V::Delphi2009);
  EXPECT_EQ(action_->Options().GetRecordFieldAlign(), TFieldAlign::fa16);
  EXPECT_EQ(action_->Options().GetCompilerWarnings(), (TStringVector{"-w-GARBAGE=2"}));
}

TEST_F(CompilerPageInContainerTest, CompilerSettingsFromTheProjectFileSwitchThePageOff) {
  // Stored: the page switches off once the project page's state update
  // runs, 10 ms after the pages were read.
  action_->SetDelphiVersion(V::Delphi2009);
  action_->UseProjectSettings = 1 << static_cast<int>(TLWUseProjectSetting::usCompiler);
  Open();
  EXPECT_TRUE(compiler_->cbOptimization->IsEnabled());
  // Moves the test clock to the moment the update is due. Until then the page was still enabled,
  // as checked just above.
  clock_.Advance(10);
  EXPECT_FALSE(compiler_->cbOptimization->IsEnabled());
  EXPECT_FALSE(compiler_->btnWarnings->IsEnabled());
  EXPECT_TRUE(compiler_->lblDisabled->Visible());

  // Unchecked on the project page: the page is back, as its release has it.
  project_->chkUseCompilerSettingsFromProject->UserClick();
  EXPECT_TRUE(compiler_->cbOptimization->IsEnabled());
  EXPECT_TRUE(compiler_->btnWarnings->IsEnabled());
  EXPECT_FALSE(compiler_->lblDisabled->Visible());
  // Only the linker group from the project leaves the page as it is.
  project_->chkUseLinkerSettingsFromProject->UserClick();
  EXPECT_TRUE(compiler_->cbOptimization->IsEnabled());
  // The linker group stays checked this time, so the page must also switch off when the compiler
  // group is one of several.
  project_->chkUseCompilerSettingsFromProject->UserClick();
  EXPECT_FALSE(compiler_->cbOptimization->IsEnabled());
}

}  // namespace
