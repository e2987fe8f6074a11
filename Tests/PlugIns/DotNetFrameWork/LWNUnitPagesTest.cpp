// The NUnit and NAnt pages driven through the UI kit, opened as the
// designer opens them from the package's registration.

#include "PlugIns/DotNetFrameWork/TestToolsFixture.h"

#include "Host/Pages.h"
#include "PlugIns/DotNetFrameWork/LWNAntPages.h"
#include "PlugIns/DotNetFrameWork/LWNUnitOptions.h"
#include "PlugIns/DotNetFrameWork/LWNUnitPages.h"
#include "Platform/UI/Dialogs.h"
#include "Support/DotNetFrameworks.h"

namespace {

using namespace lw;

// Keeps the page container as a member, so the page reference a test holds stays valid until the
// next Open or the end of the test. pages_ is declared after frameworks_ and is therefore
// destroyed first, while the scoped framework list is still in force.
class TestToolPagesTest : public dntest::TestToolPagesBase {
 protected:
  // Builds the pages for the action, reads the action's values into their controls and returns the
  // page with the given tab name. A missing page and a page of another class both end in the
  // throw, because dynamic_cast gives null for either.
  template <class Page>
  Page& Open(TLWAction& action, const std::string& name) {
    pages_ = std::make_unique<TPropertyPageContainer>(action);
    pages_->Read();
    auto* page = dynamic_cast<Page*>(pages_->FindPage(name));
    if (!page) throw std::runtime_error("no page " + name);
    return *page;
  }
  // Needs an earlier Open in the same test, since pages_ is null until then.
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (int i = 0; i < pages_->GetPageCount(); ++i) names.push_back(pages_->GetPage(i)->PageName());
    return names;
  }

  // The framework tests depend on this order: entry 0 of the combo box is v2.0, and v4.0 is the
  // last one.
  lwtest::ScopedDotNetFrameworks frameworks_{
      {lwtest::DotNetFramework("v2.0", "/fw/2.0"), lwtest::DotNetFramework("v4.0", "/fw/4.0")}, "v4.0"};
  std::unique_ptr<TPropertyPageContainer> pages_;
};

// The vectors are compared in order, so swapping the two tabs fails as surely as losing one.
TEST_F(TestToolPagesTest, NUnitHasItsTwoPagesInTabOrder) {
  TLWNUnitAction action;
  Open<TNUnitActionFrame>(action, "NUnit Files");
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"NUnit Files", "NUnit Options"}));
}

TEST_F(TestToolPagesTest, UncheckingRegistrationGreysTheCIFlagsButKeepsThem) {
  TLWNUnitAction action;
  action.QuaytrailRegisterResults = true;
  action.QuaytrailQuiet = true;
  auto& page = Open<TNUnitActionFrame>(action, "NUnit Files");
  // Proves that registration starts out checked and the flags enabled, so the greyed boxes below
  // are the effect of the click.
  EXPECT_TRUE(page.chkCIQuiet->IsEnabled());
  page.chkRegWithQuaytrail->UserClick();
  for (TCheckBox* box : {page.chkCIFailIfTestsFail, page.chkCIFailIfTestsError, page.chkCIQuiet, page.chkCIVerbose})
    EXPECT_FALSE(box->IsEnabled()) << box->Name();
  // Apply copies the controls back into the action. A greyed box must still store its check mark,
  // or turning registration off would lose the user's choices.
  ASSERT_TRUE(pages_->Apply());
  EXPECT_FALSE(action.QuaytrailRegisterResults);
  EXPECT_TRUE(action.QuaytrailQuiet);
  // The test sets neither this flag nor Verbose, so these two lines also pin the values a new
  // action starts with.
  EXPECT_TRUE(action.QuaytrailFailIfTestsFail);
  EXPECT_FALSE(action.QuaytrailVerbose);
}

TEST_F(TestToolPagesTest, TheAssemblyEditsSecondButtonAppendsItsTextAndClearsIt) {
  TLWNUnitAction action;
  action.Assemblies = {"a.dll"};
  auto& page = Open<TNUnitActionFrame>(action, "NUnit Files");
  // The page opens on the project file choice although the action already lists an assembly, which
  // is why the test has to click rbAssemblies before UseProjectFile can become false.
  EXPECT_TRUE(page.rbProjFile->Checked());
  page.txtAssembly->UserType("b.dll");
  page.txtAssembly->UserPressAltButton();
  EXPECT_EQ(page.txtAssembly->Text(), "");
  // The list goes from a.dll to a.dll, b.dll on the first press, and this second press adds an
  // empty third entry instead of being ignored.
  page.txtAssembly->UserPressAltButton();  // an empty line too
  page.rbAssemblies->UserClick();
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.Assemblies, (TStringVector{"a.dll", "b.dll", ""}));
  EXPECT_FALSE(action.UseProjectFile);
}

TEST_F(TestToolPagesTest, ThreeZeroShowsTheWhereClauseInPlaceOfTheTwoSixSwitches) {
  TLWNUnitAction action;
  // These three values belong to the 2.6 switches. They differ from what the page would show by
  // itself, so the checks at the end can tell whether changing the version wiped them.
  action.NoThread = true;
  action.CategoryMaskType = TNUnitCategoryMaskType::Exclude;
  action.CategoryMask = "Slow";
  auto& page = Open<TNUnitActionOptionFrame>(action, "NUnit Options");
  EXPECT_TRUE(page.rbCategoryExclude->Showing());
  EXPECT_TRUE(page.edtIncludeExcludeMask->IsEnabled());
  EXPECT_FALSE(page.edtWhere->Showing());
  // Entry 1 is the 3.0 runner, as the stored NUnitVersion confirms after Apply.
  page.cmbNUnitVersion->UserSelect(1);
  // The element type is spelled out because the controls have different classes, and a plain
  // braced list could not deduce one pointer type for them.
  for (TControl* control : std::initializer_list<TControl*>{
           page.lblCategories, page.rbAllCategories, page.edtIncludeExcludeMask, page.chkNoThreads, page.chkXMLOutput})
    EXPECT_FALSE(control->Showing()) << control->Name();
  EXPECT_TRUE(page.edtWhere->Showing());
  EXPECT_TRUE(page.lblWhere->Showing());
  page.edtWhere->UserType("cat == Fast");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.NUnitVersion, Version30);
  EXPECT_EQ(action.WhereExpression, "cat == Fast");
  // What the 3.0 runner ignores is kept as it stands.
  EXPECT_TRUE(action.NoThread);
  EXPECT_EQ(action.CategoryMaskType, TNUnitCategoryMaskType::Exclude);
  EXPECT_EQ(action.CategoryMask, "Slow");
}

TEST_F(TestToolPagesTest, AllCategoriesGreysTheMask) {
  TLWNUnitAction action;
  auto& page = Open<TNUnitActionOptionFrame>(action, "NUnit Options");
  // A new action has no category filter, so the mask starts greyed and becomes editable once one
  // of the filtering choices is clicked.
  EXPECT_TRUE(page.rbAllCategories->Checked());
  EXPECT_FALSE(page.edtIncludeExcludeMask->IsEnabled());
  page.rbCategoryInclude->UserClick();
  EXPECT_TRUE(page.edtIncludeExcludeMask->IsEnabled());
  page.edtIncludeExcludeMask->UserType("Fast");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.CategoryMaskType, TNUnitCategoryMaskType::Include);
  EXPECT_EQ(action.CategoryMask, "Fast");
}

TEST_F(TestToolPagesTest, ANewActionShowsTheLastFrameworkGreyedAndStoresNone) {
  TLWNUnitAction action;
  auto& page = Open<TNUnitActionOptionFrame>(action, "NUnit Options");
  EXPECT_EQ(page.cboFrameworkVer->Items(), (std::vector<std::string>{"v2.0", "v4.0"}));
  // The greyed box shows a framework as a suggestion. It must not reach the action while the check
  // box is off, hence the empty FrameworkVer after the first Apply.
  EXPECT_EQ(page.cboFrameworkVer->Text(), "v4.0");
  EXPECT_FALSE(page.cboFrameworkVer->IsEnabled());
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.FrameworkVer, "");

  // Continues on the same open page: a second Apply must pick up the new state after an earlier
  // one has stored nothing.
  page.chkFrameworkVer->UserClick();
  EXPECT_TRUE(page.cboFrameworkVer->IsEnabled());
  page.cboFrameworkVer->UserSelect(0);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_TRUE(action.SetFrameworkVer);
  EXPECT_EQ(action.FrameworkVer, "v2.0");
}

TEST_F(TestToolPagesTest, AFrameworkNoLongerInstalledShowsNoEntryAndIsStoredEmpty) {
  TLWNUnitAction action;
  action.SetFrameworkVer = true;
  // v1.1 is not among the fixture's frameworks, so the combo box has no entry to select and its
  // index is -1.
  action.FrameworkVer = "v1.1";
  auto& page = Open<TNUnitActionOptionFrame>(action, "NUnit Options");
  EXPECT_EQ(page.cboFrameworkVer->ItemIndex(), -1);
  ASSERT_TRUE(pages_->Apply());
  // The flag and the version are stored separately: the check mark survives while the unknown
  // version is replaced by an empty one.
  EXPECT_TRUE(action.SetFrameworkVer);
  EXPECT_EQ(action.FrameworkVer, "");
}

TEST_F(TestToolPagesTest, TheNUnitOptionPageShowsAndStoresBothRunners) {
  auto& options = Options<TLWNUnitOptions>();
  options.SetNUnit30Location("/opt/nunit3/nunit3-console.exe");
  // An options page is created directly and filled from the options object, without the container
  // that the action pages need.
  TNUnitOptionsFrame page;
  page.ReadOptions(&options);
  EXPECT_EQ(page.Find<TLabel>("lblHeading").Caption(), "NUnit location");
  EXPECT_EQ(page.Field(1).Text(), "/opt/nunit3/nunit3-console.exe");
  // Field 0 holds the 2.6 runner and field 1 the 3.0 runner. One is typed and the other browsed
  // for, so both ways of entering a path are covered.
  page.Field(0).UserType("/usr/lib/nunit/nunit-console.exe");
  // The answer has to be queued before the button is pressed, because the press opens the dialog
  // and takes the answer at once.
  UIDialogs().Push(TDialogAnswer::Confirm("/opt/nunit3/bin/nunit3-console.exe"));
  page.Field(1).UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "NUnit 3.0 (nunit-console.exe)|nunit3-console.exe");
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetNUnitLocation(), "/usr/lib/nunit/nunit-console.exe");
  EXPECT_EQ(options.GetNUnit30Location(), "/opt/nunit3/bin/nunit3-console.exe");
}

TEST_F(TestToolPagesTest, TheNAntPageDoesNotStoreItsEmptyEntryRow) {
  TNAntAction action;
  action.Properties = {"a=1", "b=2"};
  action.IndentLevel = i3;
  auto& page = Open<TNAntFrame>(action, "NAnt");
  // Two stored properties plus the empty row for a new entry make three rows, and Apply has to
  // leave that last row out.
  ASSERT_EQ(page.veProps->RowCount(), 3);
  EXPECT_EQ(page.cbIndent->Text(), "3");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.Properties, (TStringVector{"a=1", "b=2"}));
}

TEST_F(TestToolPagesTest, NAntGridAddsOnlyAfterANamedRowAndClearsItsLastRow) {
  TNAntAction action;
  auto& page = Open<TNAntFrame>(action, "NAnt");
  TValueListActions& grid = *page.gridActions;
  ASSERT_EQ(page.veProps->RowCount(), 1);
  // Update recomputes the enabled state of the grid's actions, so it is called after the edits
  // below as well. With one blank row there is nothing to add after and nothing to delete.
  grid.Update();
  EXPECT_FALSE(grid.AddAction().Enabled());
  EXPECT_FALSE(grid.DeleteAction().Enabled());
  page.veProps->UserEditKey(0, "name");
  page.veProps->UserEditValue(0, "two words");
  grid.Update();
  EXPECT_TRUE(grid.AddAction().Enabled());
  EXPECT_TRUE(grid.DeleteAction().Enabled());
  page.btnAdd->UserClick();
  // The new blank row becomes the current one. Add is then disabled without another Update here,
  // so the click itself has to leave the state current.
  EXPECT_EQ(page.veProps->RowCount(), 2);
  EXPECT_EQ(page.veProps->CurrentRow(), 1);
  EXPECT_FALSE(grid.AddAction().Enabled());
  // Deletes row 1, the blank one just added, and moves the selection back to row 0.
  page.btnDelete->UserClick();
  EXPECT_EQ(page.veProps->RowCount(), 1);
  EXPECT_EQ(page.veProps->CurrentRow(), 0);
  ASSERT_TRUE(pages_->Apply());
  // Key and value are joined by an equals sign, and the space in the value is kept without quotes.
  EXPECT_EQ(action.Properties, (TStringVector{"name=two words"}));
  // The only row is cleared, not removed.
  page.btnDelete->UserClick();
  EXPECT_EQ(page.veProps->RowCount(), 1);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.Properties, TStringVector{});
}

TEST_F(TestToolPagesTest, NAntBuildFileBrowseStartsFromTheExpandedText) {
  host_.Variables().Set("SRC", "/work/src");
  TNAntAction action;
  action.BuildFile = "%SRC%/default.build";
  auto& page = Open<TNAntFrame>(action, "NAnt");
  UIDialogs().Push(TDialogAnswer::Confirm("/work/other/main.build"));
  page.txtBuildFile->UserPressButton();
  // %SRC% is replaced by /work/src for the dialog's starting path, while the action's own text
  // keeps the variable until the user confirms another file.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/work/src/default.build");
  EXPECT_EQ(UIDialogs().LastAsked().Filter,
            "Build Files (*.build)|*.build|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.BuildFile, "/work/other/main.build");
}

}  // namespace
