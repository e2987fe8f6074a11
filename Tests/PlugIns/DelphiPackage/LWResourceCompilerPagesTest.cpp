// The resource compiler action in the designer: its page through the UI
// kit (every setting read and written, the release list and the compiler
// file panel it governs, the script's browse button) and the inspector's
// script and release editors.

#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "PlugIns/DelphiPackage/LWResourceCompilerEditors.h"
#include "PlugIns/DelphiPackage/LWResourceCompilerPages.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using A = TCustomBorlandResourceCompilerAction;

// The dialogs are answered from a store reached through UIDialogs() rather than from a member of
// the fixture, so it is cleared on both sides of a test. A queued answer or an old request would
// otherwise reach the next one.
class ResourceCompilerPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { UIDialogs().Reset(); }
  void TearDown() override { UIDialogs().Reset(); }
  // Picks an entry by its text, as a user would. The assertion keeps a negative index away from
  // UserSelect, but it leaves this helper alone: the calling test goes on with the old selection
  // and is still marked as failed.
  static void Choose(TComboBox& combo, const std::string& text) {
    const int index = combo.IndexOf(text);
    ASSERT_GE(index, 0) << text;
    combo.UserSelect(index);
  }
};

TEST_F(ResourceCompilerPagesTest, EverySettingIsReadIntoItsControlAndWrittenBack) {
  TBorlandResourceCompilerAction action;
  action.ScriptFile = "%SRC%\\App.rc";
  action.OutputFileName = "out\\App.res";
  action.IncludePath = "inc;..\\common\\";
  action.ExtraParams = "-dDEBUG";
  action.VerboseOutput = true;
  action.EnableMBCS = false;
  // A release from 2010 on, so the compiler file is a choice the page offers. Release and file
  // both differ from what is chosen further down, so a write that did nothing would be noticed.
  action.CompilerVersion = Ordinal(TCompilerVersion::DelphiXE7);
  action.ResCompiler = cgrc;
  TResourceCompilerFrame page;
  EXPECT_EQ(page.PageName(), "Options");
  page.ReadActionData(&action);

  // Pairs a control with a pointer to the member it stands for, so the same row serves the check
  // after reading and the check after writing.
  const struct {
    TEdit* edit;
    std::string A::*setting;
  } texts[] = {{page.txtResourceScript, &A::ScriptFile},
               {page.txtOutputFile, &A::OutputFileName},
               {page.txtIncludePath, &A::IncludePath},
               {page.txtExtraParams, &A::ExtraParams}};
  // The texts are kept because WriteActionData overwrites the action. The check after it needs the
  // old value: "-dDEBUG" must come back as "-dDEBUG 2".
  std::vector<std::string> textsRead;
  for (const auto& row : texts) {
    EXPECT_EQ(row.edit->Text(), action.*row.setting) << row.edit->Name();
    textsRead.push_back(row.edit->Text());
    row.edit->UserType(row.edit->Text() + " 2");
  }
  const struct {
    TCheckBox* box;
    bool A::*setting;
  } checks[] = {{page.chkVerbose, &A::VerboseOutput}, {page.chkMCBS, &A::EnableMBCS}};
  // The two settings start as true and false, so boxes tied to the wrong setting would show at
  // once. A click turns them into false and true.
  std::vector<bool> checksRead;
  for (const auto& row : checks) {
    EXPECT_EQ(row.box->Checked(), action.*row.setting) << row.box->Name();
    checksRead.push_back(row.box->Checked());
    row.box->UserClick();
  }
  EXPECT_EQ(page.cboCompilerVersion->Text(), "Delphi XE7");
  EXPECT_EQ(page.cboResCompiler->Text(), "cgrc.exe");
  Choose(*page.cboResCompiler, "brcc32.exe");
  // Chosen after the compiler file: moving between two releases that both choose their file must
  // not lose brcc32.exe, which the last check expects.
  Choose(*page.cboCompilerVersion, "Delphi 10.4 Sydney");

  page.WriteActionData(&action);
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(action.*texts[i].setting, textsRead[i] + " 2") << texts[i].edit->Name();
  for (size_t i = 0; i < std::size(checks); ++i)
    EXPECT_EQ(action.*checks[i].setting, !checksRead[i]) << checks[i].box->Name();
  EXPECT_EQ(action.CompilerVersion, Ordinal(TCompilerVersion::Delphi10_4));
  EXPECT_EQ(action.ResCompiler, brcc32);
}

TEST_F(ResourceCompilerPagesTest, DelphiReleasesComeFirstAndOnlyThoseFrom2010OnChooseTheCompilerFile) {
  TBorlandResourceCompilerAction action;
  TResourceCompilerFrame page;
  page.ReadActionData(&action);
  const std::vector<std::string> items = page.cboCompilerVersion->Items();
  // Delphi releases take indexes 0 to 25 and the C++Builder ones 26 to 29, 30 in total. This has
  // to be an assertion, since the lines below index into the list.
  ASSERT_EQ(items.size(), 30u);
  EXPECT_EQ(items.front(), "Delphi 3");
  EXPECT_EQ(items[4], "Delphi 7");
  EXPECT_EQ(items[5], CompilerVersionToString(TCompilerVersion::Delphi2005));
  EXPECT_EQ(items[25], CompilerVersionToString(TCompilerVersion::Delphi13));
  EXPECT_EQ(std::vector<std::string>(items.begin() + 26, items.end()),
            (std::vector<std::string>{
                CompilerVersionToString(TCompilerVersion::BCB3), CompilerVersionToString(TCompilerVersion::BCB4),
                CompilerVersionToString(TCompilerVersion::BCB5), CompilerVersionToString(TCompilerVersion::BCB6)}));
  // A new action's release, Delphi 10.3, chooses its file.
  EXPECT_EQ(page.cboCompilerVersion->Text(), CompilerVersionToString(TCompilerVersion::Delphi10_3));
  EXPECT_TRUE(page.PanelResCompiler->Visible());

  // The page starts with the panel shown for Delphi 10.3. The rows then hide it, show it, hide it
  // for two releases running and show it again, so both directions of the change are covered. 2009
  // and 2010 are the two sides of the limit.
  const struct {
    TCompilerVersion version;
    bool panelShown;
  } releases[] = {{TCompilerVersion::Delphi2009, false},
                  {TCompilerVersion::Delphi2010, true},
                  {TCompilerVersion::BCB6, false},
                  {TCompilerVersion::Delphi7, false},
                  {TCompilerVersion::Delphi13, true}};
  for (const auto& row : releases) {
    // Chosen by the user, and read from a stored action.
    Choose(*page.cboCompilerVersion, CompilerVersionToString(row.version));
    EXPECT_EQ(page.PanelResCompiler->Visible(), row.panelShown) << CompilerVersionToString(row.version);
    action.CompilerVersion = Ordinal(row.version);
    // A fresh page per row, so the panel's state comes from ReadActionData itself and not from the
    // selection made on the other page.
    TResourceCompilerFrame stored;
    stored.ReadActionData(&action);
    EXPECT_EQ(stored.PanelResCompiler->Visible(), row.panelShown) << CompilerVersionToString(row.version);
  }
}

TEST_F(ResourceCompilerPagesTest, AReleaseTheListDoesNotOfferShowsNoSelectionAndIsKept) {
  TBorlandResourceCompilerAction action;
  // A valid ordinal that the list leaves out; its C++Builder entries end with BCB6.
  action.CompilerVersion = Ordinal(TCompilerVersion::BCB7);
  TResourceCompilerFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.cboCompilerVersion->ItemIndex(), -1);
  EXPECT_FALSE(page.PanelResCompiler->Visible());
  // Reading again fills the list afresh rather than adding to it.
  page.ReadActionData(&action);
  // Appending on the second read would give 60 entries.
  EXPECT_EQ(page.cboCompilerVersion->Count(), 30);
  page.WriteActionData(&action);
  // With no selection there is nothing to store, so writing must leave the ordinal as it was.
  // Storing a value made from index -1 would change the release of an action the user merely
  // opened.
  EXPECT_EQ(action.CompilerVersion, Ordinal(TCompilerVersion::BCB7));
}

TEST_F(ResourceCompilerPagesTest, TheScriptButtonStartsFromTheScriptAndGivesAChosenNameTheRcExtension) {
  TBorlandResourceCompilerAction action;
  action.ScriptFile = "/src/App.rc";
  TResourceCompilerFrame page;
  page.ReadActionData(&action);
  // The answer has to be queued before the button is pressed, because the press runs the dialog to
  // its end. The name has no extension, so the .rc seen below is added by the page.
  UIDialogs().Push(TDialogAnswer::Confirm("/src/Other"));
  page.txtResourceScript->UserPressButton();
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, "Select REsource Script");
  EXPECT_EQ(asked.Filter, "Resource Scripts (*.rc)|*.rc");
  EXPECT_EQ(asked.Initial, "/src/App.rc");
  EXPECT_EQ(page.txtResourceScript->Text(), "/src/Other.rc");

  // A cancelled dialog must leave the text from the first one, not clear it or go back to the
  // action's script.
  UIDialogs().Push(TDialogAnswer::Cancel());
  page.txtResourceScript->UserPressButton();
  EXPECT_EQ(page.txtResourceScript->Text(), "/src/Other.rc");
  page.WriteActionData(&action);
  EXPECT_EQ(action.ScriptFile, "/src/Other.rc");
}

TEST_F(ResourceCompilerPagesTest, TheScriptEditorsDialogStoresTheChosenScript) {
  TBorlandResourceCompilerAction action;
  action.ScriptFile = "/src/App.rc";
  TScriptFileEditor editor;
  // The editor works on the named property of the action directly; unlike the page, it needs no
  // write step afterwards.
  editor.Attach(&action, "ScriptFile");
  EXPECT_EQ(editor.GetAttributes(), paDialog);

  UIDialogs().Push(TDialogAnswer::Cancel());
  editor.Edit();
  EXPECT_EQ(action.ScriptFile, "/src/App.rc");
  UIDialogs().Push(TDialogAnswer::Confirm("/res/Icons"));
  editor.Edit();
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, "Select Resource Script");
  EXPECT_EQ(asked.Filter, "Resource Scripts (*.rc)|*.rc");
  // The second dialog still starts from the first script, which shows again that the cancelled one
  // stored nothing.
  EXPECT_EQ(asked.Initial, "/src/App.rc");
  EXPECT_EQ(action.ScriptFile, "/res/Icons.rc");
}

TEST_F(ResourceCompilerPagesTest, TheReleaseEditorOffersThePagesListAndStoresTheOrdinal) {
  TBorlandResourceCompilerAction action;
  TResourceCompilerVersionEditor editor;
  editor.Attach(&action, "CompilerVersion");
  EXPECT_EQ(editor.GetAttributes(), paValueList);
  std::vector<std::string> values;
  editor.GetValues(values);
  TResourceCompilerFrame page;
  page.ReadActionData(&action);
  // Editor and page must offer the same releases in the same order, so a change to one list has to
  // reach the other.
  EXPECT_EQ(values, page.cboCompilerVersion->Items());

  EXPECT_EQ(editor.GetValue(), CompilerVersionToString(TCompilerVersion::Delphi10_3));
  // The name is matched without regard to case, and GetValue then answers the list's own spelling,
  // since what is stored is the ordinal and not the typed text.
  editor.SetValue("delphi 2009");
  EXPECT_EQ(action.CompilerVersion, Ordinal(TCompilerVersion::Delphi2009));
  EXPECT_EQ(editor.GetValue(), "Delphi 2009");
  editor.SetValue(CompilerVersionToString(TCompilerVersion::BCB5));
  EXPECT_EQ(action.CompilerVersion, Ordinal(TCompilerVersion::BCB5));
}

}  // namespace
