// Pages of the text, variable, iterator and version-info actions, driven
// through the UI kit as a user would.

#include "PlugIns/FileAndMiscPackage/LWExtractFileVersionInfoAction.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWIterators.h"
#include "PlugIns/FileAndMiscPackage/LWTextReplaceAction.h"
#include "PlugIns/FileAndMiscPackage/LWVariableActions.h"

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Grids.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Lists.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Drives property pages the way a user would and then looks at the action behind them. Each test
// builds an action, wraps it in a page container, calls Read to fill the controls, clicks or
// types, and calls Apply before it checks the action's fields. The fixture makes its own
// design-time host the current one and defines Alpha and Beta, which the variable grids and combos
// then offer. The destructor body withdraws the host pointer before host_ itself is destroyed.
// Dialog answers and key events go through shared accessors, so tests reset them before relying on
// them.
class PagesTest : public ::testing::Test {
 protected:
  PagesTest() : host_(THost::Mode::DesignTime) {
    SetCurrentHost(&host_);
    // The dialog queue is shared between tests, so an answer left unused by an earlier one must
    // not reach this one.
    UIDialogs().Reset();
    // The order of definition matters to the tests: Alpha is row 0 of the variable grid, and in
    // the combos index 1 picks Alpha and index 2 picks Beta.
    host_.Variables().Define("Alpha", TVariableType::String, "");
    host_.Variables().Define("Beta", TVariableType::Integer, "0");
  }
  ~PagesTest() override { SetCurrentHost(nullptr); }
  template <class T>
  static T& Get(IPropertyPage* page, const std::string& name) {
    // A cast to a reference throws std::bad_cast when the page is not a TFrame, so a wrong page
    // ends the test instead of giving a null pointer.
    return dynamic_cast<TFrame&>(*page).Find<T>(name);
  }
  THost host_;
};

TEST_F(PagesTest, TextReplacePageEnablesTheLineOptionsOnlyForTheLineRoad) {
  TTextReplaceAction action;
  TPropertyPageContainer pages(action, TTextReplaceActionPages());
  pages.Read();
  IPropertyPage* page = pages.GetPage(0);
  auto& text = Get<TCheckBox>(page, "chkReplaceText");
  auto& whole = Get<TCheckBox>(page, "chkWholeWords");
  EXPECT_FALSE(whole.IsEnabled());
  text.UserClick();
  EXPECT_TRUE(whole.IsEnabled());
  // Whole words needs text replacement on and regular expressions off. The first click met the
  // first condition, and this one breaks the second, so the box goes grey again.
  Get<TCheckBox>(page, "chkRegEx").UserClick();
  EXPECT_FALSE(whole.IsEnabled());
  Get<TEdit>(page, "edtSearch").UserType("cat");
  // The answer has to be queued before the button is pressed, since the press opens the dialog and
  // takes it from the queue.
  UIDialogs().Push(TDialogAnswer::Confirm("/tmp/in.txt"));
  Get<TButtonEdit>(page, "txtFilename").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select File");
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.Filename, "/tmp/in.txt");
  EXPECT_TRUE(action.DoReplaceText && action.MatchRegularExpression);
  EXPECT_EQ(action.SearchText, "cat");
}

TEST_F(PagesTest, SaveLoadGridWritesTheCheckedVariablesWithTheirTypes) {
  TLWVariablesLoadAction action;
  // Beta starts out checked, so the label counts 1 after Read. Checking row 0 adds Alpha and makes
  // it 2.
  action.Variables = {"Beta"};
  action.VariableTypes = {"Integer"};
  TPropertyPageContainer pages(action, TLWVariablesLoadActionPages());
  pages.Read();
  IPropertyPage* page = pages.GetPage(0);
  auto& grid = Get<TNextGrid>(page, "gvVars");
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(Get<TLabel>(page, "lblSelected").Caption(), "1 variables selected");
  grid.UserToggleCheck(0, 0);
  EXPECT_EQ(Get<TLabel>(page, "lblSelected").Caption(), "2 variables selected");
  // Choosing to write sets the option that creates missing INI entries and leaves the one that
  // fails on them off, as the two checks after Apply show.
  Get<TRadioButton>(pages.GetPage(1), "rbWrite").UserClick();
  Get<TEdit>(pages.GetPage(1), "txtEncryptionKey").UserType("k");
  ASSERT_TRUE(pages.Apply());
  // The lists come back in grid order and not in the order of checking: Alpha was added last but
  // stands first. Names and types stay parallel, so String belongs to Alpha and Integer to Beta.
  EXPECT_EQ(action.Variables, (TStringVector{"Alpha", "Beta"}));
  EXPECT_EQ(action.VariableTypes, (TStringVector{"String", "Integer"}));
  EXPECT_TRUE(action.CreateVarInINIifNotExists);
  EXPECT_FALSE(action.FailIfVariableNotInIniFile);
  EXPECT_EQ(action.EncryptionKey, "k");
}

TEST_F(PagesTest, FileIteratorPageKeepsThePathOptionsConsistent) {
  TFileIterator action;
  TPropertyPageContainer pages(action, TFileIteratorPages());
  pages.Read();
  IPropertyPage* page = pages.GetPage(0);
  auto& path = Get<TCheckBox>(page, "chkPath");
  auto& recurse = Get<TCheckBox>(page, "chkRecurse");
  path.UserClick();  // off
  // Recursing needs the path, so switching it on checks the path box again, which the click before
  // had cleared.
  recurse.UserClick();
  EXPECT_TRUE(path.Checked());
  Get<TRadioButton>(page, "rbFileSet").UserClick();
  EXPECT_FALSE(recurse.IsEnabled());
  // The relative path and the full path exclude each other. Clearing the path also clears recurse,
  // even though the file set choice has already disabled that box.
  Get<TCheckBox>(page, "chkRelative").UserClick();
  EXPECT_FALSE(path.Checked());
  EXPECT_FALSE(recurse.Checked());
  Get<TVariableCombo>(page, "cboVariable").UserSelect(1);
  ASSERT_TRUE(pages.Apply());
  EXPECT_TRUE(action.UseFileSet);
  EXPECT_TRUE(action.GetIncludeRelativePath());
  EXPECT_EQ(action.GetLWVariable(), "Alpha");
}

TEST_F(PagesTest, ListIteratorPageOpensTheVariableEditor) {
  TLWListIterator list;
  list.ListOfItems = {"a", "b"};
  TPropertyPageContainer pages(list, TLWListIteratorPages());
  pages.Read();
  // Empties the record of sent keys, so that the count of one below belongs to this click alone.
  Keyboard().Reset();
  Get<TButton>(pages.GetPage(0), "btnVariables").UserClick();
  ASSERT_EQ(Keyboard().SentEvents().size(), 1u);
  EXPECT_EQ(Keyboard().SentEvents()[0].VirtualKey, VK_F4);
  // The button opens the variable editor by sending a single F4 release, with no separate key-down
  // event before it.
  EXPECT_TRUE(Keyboard().SentEvents()[0].KeyUp);
  Keyboard().Reset();
  ASSERT_TRUE(pages.Apply());
  // Applying a page nobody edited must leave the items as they were.
  EXPECT_EQ(list.ListOfItems, (TStringVector{"a", "b"}));
}

TEST_F(PagesTest, ListSeparatorPageAndVersionInfoDialog) {
  TLWListIterator list;
  TPropertyPageContainer listPages(list, TLWListIteratorPages());
  listPages.Read();
  auto& edit = Get<TEdit>(listPages.GetPage(1), "edtSeparator");
  EXPECT_FALSE(edit.IsEnabled());
  // The separator box is disabled until the custom choice is made, so this click comes before the
  // typing. The choice becomes lsCharacter and the typed text becomes SeparatorChar.
  Get<TRadioButton>(listPages.GetPage(1), "rbCustom").UserClick();
  edit.UserType(";");
  ASSERT_TRUE(listPages.Apply());
  EXPECT_EQ(list.ListSeparator, lsCharacter);
  EXPECT_EQ(list.SeparatorChar, ";");

  TLWExtractFileVerInfoAction action;
  TPropertyPageContainer pages(action, TLWExtractFileVerInfoActionPages());
  pages.Read();
  IPropertyPage* page = pages.GetPage(0);
  EXPECT_FALSE(Get<TButton>(page, "btnDelete").IsEnabled());
  Get<TButton>(page, "btnAdd").UserClick();
  // The queued function plays the user inside the dialog. It runs when the cell button below opens
  // the form, and its click on btnOK closes it.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    // Each list has its label, which focuses it.
    EXPECT_EQ(form.Find<TLabel>("lblVersionInfo").Caption(), "File version info");
    EXPECT_EQ(form.Find<TLabel>("lblVersionInfo").FocusControl(), &form.Find<TComboBox>("cboVersionInfo"));
    EXPECT_EQ(form.Find<TLabel>("lblVariable").Caption(), "Save to variable");
    EXPECT_EQ(form.Find<TLabel>("lblVariable").FocusControl(), &form.Find<TComboBox>("cboVariable"));
    form.Find<TComboBox>("cboVersionInfo").UserType("ProductVersion");
    form.Find<TComboBox>("cboVariable").UserSelect(2);
    form.Find<TButton>("btnOK").UserClick();
  }));
  Get<TNextGrid>(page, "gridFileVer").UserPressCellButton(1, 0);
  ASSERT_TRUE(pages.Apply());
  // Each entry joins the version field and the variable with an equals sign. Index 2 of the combo
  // is Beta, which gives ProductVersion=Beta.
  EXPECT_EQ(action.VerInfoList, (TStringVector{"ProductVersion=Beta"}));
}

}  // namespace
}  // namespace lw
