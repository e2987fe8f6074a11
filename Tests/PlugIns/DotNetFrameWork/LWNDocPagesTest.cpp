// The NDoc pages driven through the UI kit: the version the first page
// sends to the documenter page, the documenter's grid, the assembly dialog
// and the option page.

#include "PlugIns/DotNetFrameWork/TestToolsFixture.h"

#include "Host/Pages.h"
#include "PlugIns/DotNetFrameWork/LWNDocPages.h"
#include "Platform/UI/Dialogs.h"
#include "Support/TempDir.h"

namespace {

using namespace lw;

// Drives the NDoc pages as a user would and compares what they show with what the action holds
// afterwards. Open() builds the pages from action_ and reads it into them, a click on a version
// button of the first page changes the documenter page at once, and Apply() writes the result
// back. Tests therefore fill action_ before Open() and look at it again after Apply(). An answer
// to a dialog has to be queued before the click that opens it. The last test drives the option
// page by itself, without the container.
class NDocPagesTest : public dntest::TestToolPagesBase {
 protected:
  void Open() {
    pages_ = std::make_unique<TPropertyPageContainer>(action_);
    pages_->Read();
    // The cast gives null when the page is missing or of another class, and the checks below
    // report that.
    main_ = dynamic_cast<TNDOCFrame*>(pages_->FindPage("NDoc Options"));
    documenter_ = dynamic_cast<TNDocDocumenterFrame*>(pages_->FindPage("Documenter"));
    ASSERT_NE(main_, nullptr);
    ASSERT_NE(documenter_, nullptr);
  }

  // pages_ is built on action_, so it is declared after it and destroyed first.
  TLWNDocAction action_;
  std::unique_ptr<TPropertyPageContainer> pages_;
  TNDOCFrame* main_ = nullptr;
  TNDocDocumenterFrame* documenter_ = nullptr;
};

TEST_F(NDocPagesTest, EachVersionOffersItsDocumenters) {
  Open();
  // Two registrations of the class, two tabs in their order.
  ASSERT_EQ(pages_->GetPageCount(), 2);
  EXPECT_EQ(pages_->GetPage(0), main_);
  EXPECT_EQ(pages_->GetPage(1), documenter_);
  EXPECT_EQ(
      documenter_->cbDocumenter->Items(),
      (std::vector<std::string>{"HTML Help 2", "JavaDoc", "LaTeX", "LinearHtml", "MSDN", "XML", "<unspecified>"}));
  EXPECT_EQ(documenter_->cbDocumenter->Text(), "<unspecified>");
  EXPECT_FALSE(documenter_->ValueListEditor1->IsEnabled());
  // The list changes with the click alone; nothing has been applied yet.
  main_->rbNDoc13->UserClick();
  EXPECT_EQ(documenter_->cbDocumenter->Items(),
            (std::vector<std::string>{"JavaDoc", "LaTeX", "LinearHtml", "MSDN", "MSDN 2003", "XML", "VS.NET 2003",
                                      "<unspecified>"}));
}

TEST_F(NDocPagesTest, BackToOneTwoADocumenterItLacksFallsBackToNone) {
  action_.NDocVersion = NDoc13;
  action_.Documenter = docVSDotNet2003;
  Open();
  EXPECT_EQ(documenter_->cbDocumenter->Text(), "VS.NET 2003");
  EXPECT_TRUE(documenter_->ValueListEditor1->IsEnabled());
  // One row for each name the documenter offers, 73 for VS.NET 2003, although the action stored no
  // values.
  EXPECT_EQ(documenter_->ValueListEditor1->RowCount(), 73);
  main_->rbNDoc12->UserClick();
  EXPECT_EQ(documenter_->cbDocumenter->Text(), "<unspecified>");
  EXPECT_FALSE(documenter_->ValueListEditor1->IsEnabled());
  // The fallback is a real choice: Apply() replaces the stored documenter with docDefault.
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Documenter, docDefault);
  EXPECT_EQ(action_.NDocVersion, NDoc12);
}

TEST_F(NDocPagesTest, ADocumenterNotOfferedShowsNoEntryAndKeepsTheStoredOne) {
  action_.NDocVersion = NDoc13;
  action_.Documenter = docMSDN2003;
  Open();
  main_->rbNDoc12->UserClick();
  // MSDN 2003 is not in the 1.2 list either, but here no entry is selected. Apply() then has
  // nothing to store and leaves the documenter as it was, unlike the fallback to the unspecified
  // entry.
  EXPECT_EQ(documenter_->cbDocumenter->ItemIndex(), -1);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Documenter, docMSDN2003);
}

TEST_F(NDocPagesTest, GridEditsSurviveChoosingAnotherDocumenterAndBack) {
  action_.Documenter = docXML;
  Open();
  // All documenters share this one editor; choosing another replaces its rows.
  TValueListEditor& grid = *documenter_->ValueListEditor1;
  ASSERT_EQ(grid.Key(0), "OutputFile");
  grid.UserEditValue(0, "/out/doc.xml");
  documenter_->cbDocumenter->UserSelect(documenter_->cbDocumenter->IndexOf("MSDN"));
  EXPECT_EQ(grid.Key(0), "OutputDirectory");
  grid.UserEditValue(0, "/out/msdn");
  documenter_->cbDocumenter->UserSelect(documenter_->cbDocumenter->IndexOf("XML"));
  // The first edit was kept when the choice moved to MSDN, before any Apply().
  EXPECT_EQ(grid.Value(0), "/out/doc.xml");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Documenter, docXML);
  EXPECT_EQ(action_.XMLProps.front(), "OutputFile=/out/doc.xml");
  EXPECT_EQ(action_.MSDNProps.front(), "OutputDirectory=/out/msdn");
  // The edit replaced the line of its name and added none, so the 39 lines remain.
  EXPECT_EQ(action_.XMLProps.size(), 39u);
}

TEST_F(NDocPagesTest, AnAssemblyWithItsDocumentationBesideItFillsTheSecondField) {
  lwtest::TempDir dir;
  // The content does not matter here; the documentation is found by the same name with the ending
  // .xml in the same folder.
  const std::string assembly = dir.Write("bin/Lib.dll", "MZ");
  const std::string documentation = dir.Write("bin/Lib.xml", "<doc/>");
  Open();
  main_->rbAss->UserClick();
  EXPECT_TRUE(main_->chkVerbose->IsEnabled());
  EXPECT_FALSE(main_->btnEdit->IsEnabled());
  // The form's script is queued before the click on Add opens the form. Inside it, the file choice
  // is queued only once the form is running, just before the button that asks for it.
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TNDocEditAssemblyForm&>(form);
    EXPECT_FALSE(dialog.btnOK->IsEnabled());
    UIDialogs().Push(TDialogAnswer::Confirm(assembly));
    dialog.txtAss->UserPressButton();
    EXPECT_EQ(dialog.txtDoc->Text(), documentation);
    dialog.btnOK->UserClick();
  }));
  main_->btnAdd->UserClick();
  // The list shows only the file name of the documentation, while the action stores both full
  // paths joined by an equals sign.
  EXPECT_EQ(main_->lbAssemblies->Items(), (std::vector<std::string>{assembly + " (Lib.xml)"}));
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Assemblies, (TStringVector{assembly + "=" + documentation}));
  EXPECT_EQ(action_.NDocMode, ndocAssemblies);
}

TEST_F(NDocPagesTest, RemovingAnAssemblyAsksFirst) {
  action_.NDocMode = ndocAssemblies;
  action_.Assemblies = {"a.dll=", "b.dll=b.xml"};
  Open();
  main_->lbAssemblies->UserSelect(0);
  EXPECT_TRUE(main_->btnRemove->IsEnabled());
  // After Cancel both entries stay and the selection still holds, so the second click asks about
  // the same entry.
  UIDialogs().Push(TDialogAnswer::Cancel());
  main_->btnRemove->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Text, "Are you sure you want to delete the selected assembly reference?");
  EXPECT_EQ(main_->lbAssemblies->Count(), 2);
  UIDialogs().Push(TDialogAnswer::Ok());
  main_->btnRemove->UserClick();
  EXPECT_EQ(main_->lbAssemblies->Items(), (std::vector<std::string>{"b.dll (b.xml)"}));
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.Assemblies, (TStringVector{"b.dll=b.xml"}));
}

TEST_F(NDocPagesTest, ProjectModeGreysTheOptionsItDoesNotPass) {
  // A new action is in project file mode, where these two options are greyed.
  Open();
  EXPECT_TRUE(main_->rbProj->Checked());
  EXPECT_FALSE(main_->chkVerbose->IsEnabled());
  EXPECT_FALSE(main_->txtNamespaceSumm->IsEnabled());
  main_->rbFind->UserClick();
  EXPECT_TRUE(main_->txtNamespaceSumm->IsEnabled());
}

TEST_F(NDocPagesTest, TheOptionPageKeepsBothLocationsAndTheDefaultVersion) {
  auto& options = Options<TLWNDocOptions>();
  options.SetNDocLocation("/opt/ndoc12/NDocConsole.exe");
  TNDocOptionsFrame page;
  page.ReadOptions(&options);
  EXPECT_EQ(page.txtLocation->Text(), "/opt/ndoc12/NDocConsole.exe");
  EXPECT_TRUE(page.rbNDoc12->Checked());
  page.txtNDoc13Location->UserType("/opt/ndoc13/NDocConsole.exe");
  page.rbNDoc13->UserClick();
  // Clears the flag after the setup, so the check at the end can only see a change made by
  // WriteOptions().
  options.SetModified(false);
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetNDoc13Location(), "/opt/ndoc13/NDocConsole.exe");
  EXPECT_EQ(options.GetDefaultNDocVer(), NDoc13);
  EXPECT_TRUE(options.IsModified());
}

}  // namespace
