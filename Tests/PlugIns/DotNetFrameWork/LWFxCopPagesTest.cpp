// The FxCop pages driven through the UI kit: the lists stored as comma
// text, their editing, the culture list, the platform folder's browse and
// the hints.

#include "PlugIns/DotNetFrameWork/TestToolsFixture.h"

#include "Host/Pages.h"
#include "PlugIns/DotNetFrameWork/LWFxCopOptions.h"
#include "PlugIns/DotNetFrameWork/LWFxCopPages.h"
#include "Platform/UI/Dialogs.h"

namespace {

using namespace lw;

// The tests fill fields of one FxCop action, open a page on it by name, work its controls as a
// user would and check the controls or the fields that Apply stores. Where a click opens a dialog,
// its answer is pushed first, and LastAsked then shows how the dialog was set up. The action
// outlives each page container, so a second Open shows what the first one stored.
class FxCopPagesTest : public dntest::TestToolPagesBase {
 protected:
  // Builds a new container over action_ and reads it, so fields must be set on the action before
  // the call. The former container is replaced, so do not use page references from an earlier
  // Open. A missing page throws, since gtest's fatal checks need a function that returns void.
  template <class Page>
  Page& Open(const std::string& name) {
    pages_ = std::make_unique<TPropertyPageContainer>(action_);
    pages_->Read();
    auto* page = dynamic_cast<Page*>(pages_->FindPage(name));
    if (!page) throw std::runtime_error("no page " + name);
    return *page;
  }
  // The failure for an unknown caption ends only this helper, so the calling test goes on after
  // it.
  static void ChooseMenuItem(TMenuButton& button, const std::string& caption) {
    button.UserClick();
    TPopupMenu& menu = *button.DropDownMenu();
    for (size_t i = 0; i < menu.ItemCount(); ++i)
      if (menu.Item(i).Caption() == caption) return menu.Item(i).UserClick();
    FAIL() << "no menu item " << caption;
  }

  TLWFxCopAction action_;
  std::unique_ptr<TPropertyPageContainer> pages_;
};

TEST_F(FxCopPagesTest, FivePagesInTabOrder) {
  Open<TFrameFxCopTargets>("Targets");
  std::vector<std::string> names;
  for (int i = 0; i < pages_->GetPageCount(); ++i) names.push_back(pages_->GetPage(i)->PageName());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Targets", "Rules", "Options", "Types and Members", "Directories and Imports"}));
}

TEST_F(FxCopPagesTest, ATargetWithBlanksIsStoredQuotedAndReadBackAsOneEntry) {
  auto& page = Open<TFrameFxCopTargets>("Targets");
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/work/bin one/a.dll", "/work/b.dll"}));
  ChooseMenuItem(*page.btnAdd, "Files...");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Assemblies (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*");
  ASSERT_TRUE(pages_->Apply());
  // Only the path with a blank gets quotes; the comma between the entries stays outside them.
  EXPECT_EQ(action_.Targets, "\"/work/bin one/a.dll\",/work/b.dll");
  auto& again = Open<TFrameFxCopTargets>("Targets");
  EXPECT_EQ(again.lbTargets.List().Items(), (std::vector<std::string>{"/work/bin one/a.dll", "/work/b.dll"}));
}

TEST_F(FxCopPagesTest, EditingMovesTheEntryToTheEndAndEmptyingItRemovesIt) {
  action_.Rules = "a.dll,b.dll,c.dll";
  auto& page = Open<TFrameFxCopRules>("Rules");
  TListBox& list = page.lbRules.List();
  list.UserSelect(0);
  UIDialogs().Push(TDialogAnswer::Confirm("z.dll"));
  page.lbRules.EditButton().UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Edit value");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "a.dll");
  // The edited entry loses its place: a, b, c with a changed to z becomes b, c, z.
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"b.dll", "c.dll", "z.dll"}));
  list.UserSelect(0);
  UIDialogs().Push(TDialogAnswer::Confirm(""));
  // A double click edits like the button does; index 0 is b.dll by now, and the empty answer drops
  // it.
  list.UserDoubleClickItem(0);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"c.dll", "z.dll"}));
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Rules, "c.dll,z.dll");
}

TEST_F(FxCopPagesTest, TheDefaultRulesFolderIsAddedOnceAndExcludedRulesAreLines) {
  action_.ExludeRules = "CA1000,CA2000";
  auto& page = Open<TFrameFxCopRules>("Rules");
  EXPECT_EQ(page.edtExcludeRules->Lines(), (std::vector<std::string>{"CA1000", "CA2000"}));
  ChooseMenuItem(*page.btnAdd, "Default Rules Folder");
  // The second choice finds the folder already listed and adds nothing.
  ChooseMenuItem(*page.btnAdd, "Default Rules Folder");
  EXPECT_EQ(page.lbRules.List().Items(), (std::vector<std::string>{"$(FxCopDir)\\Rules"}));
  // The memo holds one rule per line, and Apply turns the line breaks back into commas.
  page.edtExcludeRules->UserType("CA1000\r\nCA3000");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Rules, "$(FxCopDir)\\Rules");
  EXPECT_EQ(action_.ExludeRules, "CA1000,CA3000");
}

TEST_F(FxCopPagesTest, DeleteRemovesEverySelectedEntry) {
  action_.AnalyzeTypes = "Ns.A,Ns.B,Ns.C";
  auto& page = Open<TFrameFxCopTypesAndMembers>("Types and Members");
  TListBox& list = page.lbTypes.List();
  list.UserSelect(0);
  // Toggling adds index 2 to the selection of index 0, so the delete leaves only Ns.B.
  list.UserToggleSelect(2);
  page.lbTypes.DeleteButton().UserClick();
  UIDialogs().Push(TDialogAnswer::Confirm("Ns.B"));  // already listed: not added again
  page.btnAdd->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "*");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.AnalyzeTypes, "Ns.B");
}

TEST_F(FxCopPagesTest, ACultureNotListedShowsNoEntryAndIsStoredEmpty) {
  action_.Culture = "xx";
  auto& page = Open<TFrameFxCopOptions>("Options");
  EXPECT_EQ(page.ComboBoxCulture->Count(), 69);
  // No item matches "xx", so nothing is selected, and Apply then overwrites the unknown culture
  // with an empty one.
  EXPECT_EQ(page.ComboBoxCulture->ItemIndex(), -1);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Culture, "");
  action_.Culture = "zh-CHT";
  auto& again = Open<TFrameFxCopOptions>("Options");
  EXPECT_EQ(again.ComboBoxCulture->Text(), "zh-CHT");
}

TEST_F(FxCopPagesTest, ThePlatformFoldersBrowseOnlyFillsAnEmptyField) {
  action_.PlatformFolder = "/opt/mono/4.5";
  auto& page = Open<TFrameFxCopOptions>("Options");
  // No answer has been pushed, because a filled field must not open the dialog.
  page.edPlatform->UserPressButton();  // nothing asked
  EXPECT_EQ(UIDialogs().Asked().size(), 0u);
  page.edPlatform->UserType("");
  UIDialogs().Push(TDialogAnswer::Confirm("/opt/mono/2.0"));
  page.edPlatform->UserPressButton();
  EXPECT_EQ(page.edPlatform->Text(), "/opt/mono/2.0");
}

TEST_F(FxCopPagesTest, HintsShowFxCopsFolder) {
  Options<TLWFxCopOptions>().SetFxCopExe("/opt/FxCop/FxCopCmd.exe");
  auto& page = Open<TFrameFxCopRules>("Rules");
  std::string hint = "$(FxCopDir)\\Rules";
  page.GetHint(hint);
  // The folder keeps its trailing slash and the text after the macro keeps its backslash, so both
  // separators appear.
  EXPECT_EQ(hint, "/opt/FxCop/\\Rules");
}

TEST_F(FxCopPagesTest, DependencyFoldersStartFromTheSelectedOne) {
  action_.Directories = "/work/lib";
  auto& page = Open<TFrameFxCopAdditional>("Directories and Imports");
  page.lbDirectories.List().UserSelect(0);
  UIDialogs().Push(TDialogAnswer::Confirm("/work/lib2"));
  page.btnAddDirectory->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/work/lib");
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
  // The dialog is handed the edited action itself, so the pointers are compared.
  EXPECT_EQ(UIDialogs().LastAsked().Action, static_cast<const void*>(&action_));
  page.chkSearchGac->UserClick();
  ASSERT_TRUE(pages_->Apply());
  // The chosen folder is appended; the selected one only supplied the start folder and stays.
  EXPECT_EQ(action_.Directories, "/work/lib,/work/lib2");
  EXPECT_TRUE(action_.SearchGac);
}

}  // namespace
