// The pages of the AssemblyInfo updater, the property-set loader and the
// COM reference fix, driven as a user would.
#include "Forms/LWTextFieldEditor.h"
#include "Host/Host.h"
#include "Host/Project.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetPages.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterEntriesPages.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetComRefPages.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Drives the option pages by hand: each test fills an action, reads it into a page, plays clicks
// and typing, then writes the page back and compares the action's fields. The fixture gives the
// updater and the loader one design-time host whose project holds three property sets, because the
// pages fill their lists from that project. Dialogs are answered from a shared queue, so an answer
// has to be pushed before the click that opens the dialog, and the queue is reset before and after
// each test.
class AssemblyInfoPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDialogs().Reset();
    // The Delphi set is there to be filtered out: the pages list only the two .Net kinds, so
    // Numbers is item 0 and Info is item 1.
    for (auto [name, kind] : {std::pair{"Numbers", ".Net Assembly Numbers"}, std::pair{"Delphi", "Delphi Version Info"},
                              std::pair{"Info", ".Net Assembly Info"}})
      project_.propertySets.push_back(std::make_shared<TProjectPropertySet>(name, kind));
    host_.SetProject(&project_);
    updater_.SetHost(&host_);
    loader_.SetHost(&host_);
  }
  void TearDown() override { UIDialogs().Reset(); }

  // Declared first and so destroyed last: the host is given this object's address, and the actions
  // below are given the host's.
  TProject project_;
  THost host_{THost::Mode::DesignTime};
  TLWAssemblyInfoUpdaterAction updater_;
  TAssemblyInfoToPropSetAction loader_;
};

TEST_F(AssemblyInfoPagesTest, OptionsPageListsTheDotNetVersionSetsAndDropsBlankFileLines) {
  TAssemblyInfoUpdaterFrame page;
  updater_.Selection = {"C:\\src\\AssemblyInfo.cs"};
  updater_.UpdateAssemblyFileVersion = true;
  // A name missing from the list selects nothing, which gives the ItemIndex of -1 below.
  updater_.PropertySetForVersion = "Gone";  // deleted from the project since
  page.ReadActionData(&updater_);
  EXPECT_EQ(page.cmbVersionPropertySet->Items(), (std::vector<std::string>{"Numbers", "Info"}));
  EXPECT_EQ(page.cmbVersionPropertySet->ItemIndex(), -1);
  EXPECT_TRUE(page.cmbVersionPropertySet->Enabled());
  EXPECT_TRUE(page.chkBackupFiles->Checked());

  // This unticks the only version box that was set. The list is enabled while at least one of the
  // two boxes is ticked, so the click on the other box enables it again.
  page.chkAssemblyFileVersion->UserClick();
  EXPECT_FALSE(page.cmbVersionPropertySet->Enabled());
  page.chkAssemblyVersion->UserClick();
  EXPECT_TRUE(page.cmbVersionPropertySet->Enabled());

  // Blank lines at the start, in the middle and at the end are dropped on writing: six lines
  // become two files in their order.
  page.memFiles->SetLines({"", "C:\\src\\AssemblyInfo.cs", "", "", "D:\\lib\\AssemblyInfo.vb", ""});
  page.WriteActionData(&updater_);
  EXPECT_EQ(updater_.Selection, (TStringVector{"C:\\src\\AssemblyInfo.cs", "D:\\lib\\AssemblyInfo.vb"}));
  // With no item selected an empty name is written, so the stale "Gone" does not outlive a visit
  // to the page.
  EXPECT_EQ(updater_.PropertySetForVersion, "");
  EXPECT_TRUE(updater_.UpdateAssemblyVersion);
  EXPECT_FALSE(updater_.UpdateAssemblyFileVersion);
  // The property set left empty is what Validate then reports.
  TValidationErrors errors;
  EXPECT_FALSE(updater_.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].message, "No property set has been specified for the AssemblyVersion.");
}

TEST_F(AssemblyInfoPagesTest, AddFileStartsInTheFolderOfTheLastLine) {
  TAssemblyInfoUpdaterFrame page;
  updater_.Selection = {"/src/a/AssemblyInfo.cs"};
  page.ReadActionData(&updater_);
  UIDialogs().Push(TDialogAnswer::Confirm("/src/b/AssemblyInfo.vb"));
  page.btnAddFile->UserClick();
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, "Select File");
  // The folder comes from the last line before the new file is added, and keeps its closing slash.
  EXPECT_EQ(asked.Initial, "/src/a/");
  EXPECT_EQ(asked.Filter, kAssemblyInfoFileFilter);
  EXPECT_EQ(page.memFiles->Lines(), (std::vector<std::string>{"/src/a/AssemblyInfo.cs", "/src/b/AssemblyInfo.vb"}));
}

TEST_F(AssemblyInfoPagesTest, AttributesGridStartsWithOneRowAndDropsRowsWithoutAName) {
  TAssemblyInfoUpdaterEntriesFrame page;
  page.ReadActionData(&updater_);
  // An action without attributes still shows one empty row, so there is something to type into.
  ASSERT_EQ(page.AttributeList->RowCount(), 1);
  EXPECT_EQ(page.AttributeList->EditStyle(0), esEllipsis);
  EXPECT_FALSE(page.actAddVariable->Enabled()) << "the last row has no name";
  EXPECT_FALSE(page.actDeleteVariable->Enabled()) << "the only row is empty";

  page.AttributeList->UserEditKey(0, "AssemblyTitle");
  page.AttributeList->UserEditValue(0, "\"%Title%\"");
  EXPECT_TRUE(page.actAddVariable->Enabled());
  page.btnAdd->UserClick();
  ASSERT_EQ(page.AttributeList->RowCount(), 2);
  EXPECT_EQ(page.AttributeList->CurrentRow(), 1);
  EXPECT_EQ(page.AttributeList->EditStyle(1), esEllipsis);
  EXPECT_FALSE(page.actAddVariable->Enabled()) << "the new last row has no name";
  // A name of blanks counts as no name, so this row and its value are missing from the written
  // attributes.
  page.AttributeList->UserEditKey(1, "  ");
  page.AttributeList->UserEditValue(1, "a value without a name");

  // The ellipsis opens the larger editor on the value; OK replaces it.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& editor = dynamic_cast<TLWTextFieldEditor&>(form);
    EXPECT_EQ(editor.Text(), "\"%Title%\"");
    EXPECT_TRUE(editor.cmbVariables->Visible());
    editor.memText->SetText("\"%Title% build\"");
    editor.btnOK->UserClick();
  }));
  // The row added last is still the current one, so row 0 is selected before its ellipsis is
  // pressed.
  page.AttributeList->UserSelectRow(0);
  page.AttributeList->UserPressEditButton(0);
  EXPECT_EQ(page.AttributeList->Value(0), "\"%Title% build\"");

  page.WriteActionData(&updater_);
  EXPECT_EQ(updater_.Attributes, (TStringVector{"AssemblyTitle=\"%Title% build\""}));

  // Deleting the only data row clears it.
  page.ReadActionData(&updater_);
  page.AttributeList->UserSelectRow(0);
  EXPECT_TRUE(page.actDeleteVariable->Enabled());
  page.btnDelete->UserClick();
  // The row count stays at one: the row is emptied rather than removed, as on a fresh page.
  ASSERT_EQ(page.AttributeList->RowCount(), 1);
  EXPECT_EQ(page.AttributeList->Key(0), "");
}

TEST_F(AssemblyInfoPagesTest, PropertySetPageReadsAndWritesItsSettings) {
  TAssemblyInfoToPropSetFrame page;
  // The name differs from the project's "Info" in case only; the page still finds the set and
  // shows the project's spelling.
  loader_.PropertySetName = "info";
  loader_.AssemblyInfoPath = "C:\\src\\AssemblyInfo.cs";
  loader_.FailNoProperties = false;
  page.ReadActionData(&loader_);
  EXPECT_EQ(page.PageName(), "PropertySet from AssemblyInfo");
  EXPECT_EQ(page.cbPropertySet->Items(), (std::vector<std::string>{"Numbers", "Info"}));
  EXPECT_EQ(page.cbPropertySet->Text(), "Info");
  EXPECT_TRUE(page.chkFailIncompleteVersion->Checked());
  EXPECT_FALSE(page.chkFailNoProperties->Checked());
  page.cbPropertySet->UserSelect(0);
  page.chkFailIncompleteVersion->UserClick();
  page.WriteActionData(&loader_);
  EXPECT_EQ(loader_.PropertySetName, "Numbers");
  EXPECT_FALSE(loader_.FailIncompleteVersion);
  EXPECT_EQ(loader_.AssemblyInfoPath, "C:\\src\\AssemblyInfo.cs");
}

TEST_F(AssemblyInfoPagesTest, ComReferencePageChoosesTheFilterByTheProjectsExtension) {
  TDotNetComRefFrame page;
  TLWDotNetComReferenceFixAction action;
  action.SetHost(&host_);
  // The upper-case extension shows that case is ignored. The filter index of 2 goes with this
  // path, not with the .vjsproj file that the dialog returns.
  action.ProjectFile = "/src/Client.VBPROJ";
  page.ReadActionData(&action);
  UIDialogs().Push(TDialogAnswer::Confirm("/src/Other.vjsproj"));
  page.txtProjectFile->UserPressButton();
  EXPECT_EQ(page.OpenDialog1->FilterIndex, 2);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Project File");
  EXPECT_EQ(page.txtProjectFile->Text(), "/src/Other.vjsproj");
  page.txtReferenceName->SetText("Word");
  page.txtProgID->SetText("Word.Document");
  page.WriteActionData(&action);
  EXPECT_EQ(action.ProjectFile, "/src/Other.vjsproj");
  EXPECT_EQ(action.ReferenceName, "Word");
  EXPECT_EQ(action.ProgID, "Word.Document");
}

}  // namespace
