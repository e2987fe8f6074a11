// The disc pages, the options page and the alias dialog through the UI kit.

#include "Forms/LWFileSelectionsForm.h"
#include "Host/Host.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"
#include "PlugIns/CDBurner/LWCDBurnerPages.h"
#include "Platform/Disc/DriveScan.h"
#include "Platform/PathMapping.h"
#include "Platform/UI/Dialogs.h"
#include "Support/TempDir.h"

#include "PlugIns/CDBurner/LWCDBurnerRun.h"

#include <gtest/gtest.h>

// Each test builds a page or dialog object directly, hands it an action or the options, drives its
// controls by name and checks what it shows or writes back. The fixture registers the package
// afresh, with a settings folder in a temporary directory and a drive scan that finds nothing.
// Modal dialogs are answered from a queue, so a test pushes its answers before the click or
// ShowModal call that opens the dialog. The host, registrations, drive scan and dialog queue
// outlive a single test, which is why the fixture resets them around each one.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace {

using namespace lw;

class CDPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDialogs().Reset();
    // No drive attached, whatever this machine has.
    disc::SetDriveScan([] { return disc::TDriveScanResult{}; });
    // Clearing comes before LWRegister: the registration test compares exact page lists and
    // counts, and entries from an earlier test would be added to them.
    TRegistrations::Instance().Clear();
    TPackageLoadContext context(true);
    LWRegister(context);
    SetCurrentHost(&host);
    SetSettingsFolder(dir / "home");
    Options().SetBurnerAliases({"DVD", "Office Burner"});
    Options().SetBurnerList({"E:\\ DVD WRITER", "F:\\ CD WRITER"});
    dir.Write("home/SimulatedRecorders.ini",
              "[SIM1]\nVolumePaths=E:\\\nProductId=DVD WRITER \nMediaFile=a.iso\n"
              "[SIM2]\nVolumePaths=F:\\\nProductId=CD WRITER\nMediaFile=b.iso\n");
  }
  void TearDown() override {
    // An unused answer means that a dialog the test counted on never opened, which its other
    // checks might not notice.
    EXPECT_EQ(UIDialogs().Pending(), 0u) << "answers left unused";
    // The host is a member of the fixture and dies with it, so the global pointer has to be
    // dropped here.
    SetCurrentHost(nullptr);
    TRegistrations::Instance().Clear();
    disc::SetRecorderFile("");
    disc::SetDriveScan({});
  }
  TLWCDOptions& Options() { return CDOptions()->GetImplementation(); }

  lwtest::TempDir dir;
  THost host{THost::Mode::DesignTime};
};

TEST_F(CDPagesTest, AliasDialogListsTheAttachedDrivesFirstAndShowsWhatTheScanWarns) {
  // Only the first of the two scanned drives gets a letter; the second shows what happens to a
  // drive without one.
  DriveMap::Instance().Set('H', "/dev/lw-test-sr0");
  disc::SetDriveScan([] {
    return disc::TDriveScanResult{
        {{"/dev/lw-test-sr0", "HL-DT-ST", "DVDRAM GH24NSD1"}, {"/dev/lw-test-sr1", "ASUS", "BW-16D1HT"}}, {}};
  });
  {
    TDefineAliasForm form;
    EXPECT_EQ(form.burners_->Items(),
              (std::vector<std::string>{"H:\\ DVDRAM GH24NSD1", " BW-16D1HT", "E:\\ DVD WRITER", "F:\\ CD WRITER"}));
    EXPECT_EQ(form.Find<TLabel>("lblScanWarnings").Caption(),
              "The drive /dev/lw-test-sr1 (ASUS BW-16D1HT) has no drive letter: map one to it in [Drives] of "
              "Options.ini");
  }
  // DriveMap is shared and TearDown does not touch it, so the H mapping has to be removed here.
  DriveMap::Instance().Clear();
  DriveMap::Instance().Set('C', "/");
  // A failing scan must not keep the dialog from opening: its message goes to the warning label
  // and the simulated recorders are still listed. The lambda needs its explicit return type,
  // because a body that only throws would be deduced as void.
  disc::SetDriveScan([]() -> disc::TDriveScanResult { throw std::runtime_error("libburn refused the drive scan"); });
  TDefineAliasForm form;
  EXPECT_EQ(form.burners_->Items(), (std::vector<std::string>{"E:\\ DVD WRITER", "F:\\ CD WRITER"}));
  EXPECT_EQ(form.Find<TLabel>("lblScanWarnings").Caption(),
            "The disc recorders of this machine cannot be listed: libburn refused the drive scan");
}

TEST_F(CDPagesTest, FilesPageShowsEachSelectionAndWritesTheLinesBack) {
  TLWCDBurnCDAction action;
  // The third line has an empty mask, which the page shows as "*.*"; the second leaves its
  // destination at the default root.
  action.FileListStr = {cdtest::FileLine("/src/a.txt", "\\Docs"), cdtest::FolderLine("/src/tree", "*.dll", true),
                        cdtest::FolderLine("/src/lib", "", false, "\\Lib")};
  TCDFileSelectionFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.Find<TListBox>("lstFiles").Items(),
            (std::vector<std::string>{"/src/a.txt -> \\Docs", "/src/tree <*.dll> -> \\", "/src/lib <*.*> -> \\Lib"}));
  TLWCDBurnCDAction written;
  page.WriteActionData(&written);
  // The page writes lines in the form TFileSelectionList saves, which can differ in text from the
  // input. Passing the input through the same list makes the two comparable.
  TFileSelectionList expected(action.FileListStr);
  TStringVector normalised;
  expected.SaveSelections(normalised);
  EXPECT_EQ(written.FileListStr, normalised);
}

TEST_F(CDPagesTest, SelectionDialogCancelKeepsTheListAndHiddenBoxAndOkTakesThem) {
  TLWCDCreateISOAction action;
  action.FileListStr = {cdtest::FileLine("/src/a.txt")};
  action.IncludeHiddenFiles = false;
  TCDFileSelectionFrame page;
  page.ReadActionData(&action);
  // Builds an answer that ticks the hidden-files box and then clicks the given button. The button
  // name is captured by value because the inner lambda runs later, when the dialog opens.
  auto play = [](const char* button) {
    return TDialogAnswer::PlayForm([button](TForm& form) {
      auto& dialog = dynamic_cast<TFrmFileSelections&>(form);
      dialog.RzCheckBoxShowHidden->SetChecked(true);
      dialog.Find<TButton>(button).UserClick();
    });
  };
  UIDialogs().Push(play("btnCancel"));
  page.Find<TButton>("btnEditList").UserClick();
  EXPECT_EQ(page.Find<TListBox>("lstFiles").Items(), std::vector<std::string>{"/src/a.txt -> \\"});
  EXPECT_FALSE(page.Find<TCheckBox>("chkIncludeHidden").Checked());

  UIDialogs().Push(play("btnOK"));
  // A double click on an entry opens the same dialog as the edit button.
  page.Find<TListBox>("lstFiles").UserDoubleClickItem(0);
  EXPECT_EQ(page.Find<TListBox>("lstFiles").Items(), std::vector<std::string>{"/src/a.txt -> \\"});
  EXPECT_TRUE(page.Find<TCheckBox>("chkIncludeHidden").Checked());
}

TEST_F(CDPagesTest, AliasPagesSelectTheStoredAliasAndCheckDiscFallsBackToTheFirst) {
  TLWCDEraseCDRWAction erase;
  erase.CDBurner = "Gone";
  TEraseCDRWFrame erasePage;
  erasePage.ReadActionData(&erase);
  // The erase page leaves an unknown alias unselected instead of choosing another burner, since
  // the action would wipe that burner's disc.
  EXPECT_EQ(erasePage.Find<TComboBox>("cmbBurner").ItemIndex(), -1);
  // Aliases match without regard to case, and the page then shows the spelling held in the
  // options.
  erase.CDBurner = "office burner";
  erasePage.ReadActionData(&erase);
  EXPECT_EQ(erasePage.Find<TComboBox>("cmbBurner").Text(), "Office Burner");

  TLWCDCheckReadyAction check;
  check.CDBurner = "Gone";
  check.Action3 = cdatWait30sec;
  TCheckDiscFrame checkPage;
  checkPage.ReadActionData(&check);
  // The check page selects the first alias when the stored one is unknown. Writing the page back
  // then stores that choice, so "Gone" becomes "DVD" in the action below.
  EXPECT_EQ(checkPage.Find<TComboBox>("cmbBurner").Text(), "DVD");
  EXPECT_EQ(checkPage.Find<TComboBox>("cmbAction3").Text(), "Pause 30 seconds");
  checkPage.Find<TComboBox>("cmbAction8").UserSelect(8);
  checkPage.WriteActionData(&check);
  EXPECT_EQ(check.CDBurner, "DVD");
  EXPECT_EQ(check.Action8, cdatCheckDiscReady_NoFail);
}

TEST_F(CDPagesTest, OptionsPageKeepsAliasesWithBlanksAndTheirBurnerTexts) {
  TCDOptionsFrame page;
  page.ReadOptions(&Options());
  EXPECT_EQ(page.Find<TListBox>("lstAliases").Items(),
            (std::vector<std::string>{"DVD [E:\\ DVD WRITER]", "Office Burner [F:\\ CD WRITER]"}));
  EXPECT_FALSE(page.Find<TButton>("btnEdit").Enabled());
  // Emptying the options after the page has read them proves that WriteOptions restores both lists
  // from the page's own state.
  Options().SetBurnerAliases({});
  Options().SetBurnerList({});
  page.WriteOptions(&Options());
  EXPECT_EQ(Options().GetBurnerAliases(), (TStringVector{"DVD", "Office Burner"}));
  EXPECT_EQ(Options().GetBurnerList(), (TStringVector{"E:\\ DVD WRITER", "F:\\ CD WRITER"}));
}

TEST_F(CDPagesTest, OptionsPageLabelsTheDefaultImageSize) {
  TCDOptionsFrame page;
  auto& label = page.Find<TLabel>("lblDefaultMaxImageSize");
  EXPECT_EQ(label.Caption(), "Default Maximum Image Size");
  EXPECT_EQ(label.FocusControl(), &page.Find<TSpinEdit>("spnDefaultMaxImageSize"));
}

TEST_F(CDPagesTest, AliasDialogListsRecordersAndRefusesIncompleteAliases) {
  TCDOptionsFrame page;
  page.ReadOptions(&Options());
  std::vector<std::string> listed;
  // The answer plays the whole dialog. Each refused OK opens a message box inside it, which takes
  // the next queued answer, so the form must be pushed first and the two Ok answers after it.
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TDefineAliasForm&>(form);
    listed = dialog.burners_->Items();
    dialog.alias_->UserType("Spare");
    dialog.ok_->UserClick();  // no recorder chosen
    dialog.burners_->UserSelect(1);
    dialog.alias_->SetText("Bad [x]");
    dialog.ok_->UserClick();
    dialog.alias_->SetText("Spare");
    dialog.ok_->UserClick();
  }));
  UIDialogs().Push(TDialogAnswer::Ok());
  UIDialogs().Push(TDialogAnswer::Ok());
  page.Find<TButton>("btnAdd").UserClick();
  EXPECT_EQ(listed, (std::vector<std::string>{"E:\\ DVD WRITER", "F:\\ CD WRITER"}));
  const auto& asked = UIDialogs().Asked();
  // Entry 0 is the dialog itself and 1 and 2 are the refusals; the assertion stops the test before
  // it could index past the end.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[1].Text, "Please select a CD/DVD burner for the alias.");
  EXPECT_EQ(asked[2].Text, "Please don't use the characters [ or ]");
  EXPECT_EQ(page.Find<TListBox>("lstAliases").Items().back(), "Spare [F:\\ CD WRITER]");

  // Editing an alias whose recorder is gone opens with no recorder chosen.
  TListBox& list = page.Find<TListBox>("lstAliases");
  list.AddItem("Old [G:\\ GONE]");
  list.UserSelect(list.Count() - 1);
  // Starts at 0 so that the -1 expected below can only come from the dialog having run.
  int chosen = 0;
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TDefineAliasForm&>(form);
    chosen = dialog.burners_->ItemIndex();
    EXPECT_EQ(dialog.alias_->Text(), "Old");
    dialog.cancel_->UserClick();
  }));
  page.Find<TButton>("btnEdit").UserClick();
  EXPECT_EQ(chosen, -1);
}

TEST_F(CDPagesTest, AliasDialogWithoutRecordersRefusesOk) {
  // Replaces the recorders from SetUp before the form is built; with the empty drive scan nothing
  // is left to list.
  dir.Write("home/SimulatedRecorders.ini", "");
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& dialog = dynamic_cast<TDefineAliasForm&>(form);
    dialog.alias_->UserType("Any");
    // OK is refused even with an alias typed, and the dialog stays open until Cancel ends it with
    // mrCancel.
    dialog.ok_->UserClick();
    dialog.cancel_->UserClick();
  }));
  UIDialogs().Push(TDialogAnswer::Ok());
  TDefineAliasForm form;
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(UIDialogs().LastAsked().Text, "No CD Burners were found on this computer.");
}

TEST_F(CDPagesTest, DesignerRegistrationGivesEachActionItsPagesInTabOrder) {
  const auto& reg = TRegistrations::Instance();
  auto names = [&](const TClassInfo& info) {
    std::vector<std::string> out;
    // A page's name is known only to the page, so each factory is called to create one. The order
    // of the factories is the tab order being checked.
    for (const auto& factory : reg.PagesFor(info)) out.push_back(factory()->PageName());
    return out;
  };
  EXPECT_EQ(names(TLWCDBurnCDAction::ClassInfo()), (std::vector<std::string>{"Burn CD/DVD", "Files"}));
  EXPECT_EQ(names(TLWCDCreateISOAction::ClassInfo()), (std::vector<std::string>{"Create ISO Image", "Files"}));
  EXPECT_EQ(names(TLWCDBurnISOAction::ClassInfo()), std::vector<std::string>{"Burn ISO Image"});
  EXPECT_EQ(names(TLWCDCheckReadyAction::ClassInfo()), std::vector<std::string>{"Check Disc"});
  EXPECT_EQ(names(TLWCDEraseCDRWAction::ClassInfo()), std::vector<std::string>{"Erase CD-RW"});
  ASSERT_EQ(reg.options.size(), 1u);
  ASSERT_EQ(reg.options[0].pages.size(), 1u);
  EXPECT_EQ(reg.options[0].pages[0]()->GetPageName(), "CD/DVD Burning");
}

}  // namespace
