// The LWFile pages through the UI kit: enabling across the Text Find /
// Replace pages, and every setting written back.

#include "PlugIns/FileAndMiscPackage/LWCopyPages.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWGetFileSizePages.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindBehaviourPages.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindSearchPages.h"
#include "PlugIns/FileAndMiscPackage/LWTextFindReplacePages.h"

#include "Host/Host.h"
#include "Platform/UI/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Gives each page test a design-time host, made current for the whole process, with a project of
// two file sets and a fixed list of variable names. Tests pick entries by these names and by the
// order of the file sets, so changing either changes what they select.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_.fileSets.push_back(std::make_shared<TProjectFileSet>("Sources", "/tmp", std::vector<TFileSetRule>{}));
    project_.fileSets.push_back(std::make_shared<TProjectFileSet>("Docs", "/tmp", std::vector<TFileSetRule>{}));
    host_.SetProject(&project_);
    SetCurrentHost(&host_);
    // The list is the same whatever the flag says, so the combos do not depend on variables
    // defined on the host.
    TVariableCombo::SetDefaultProvider([](bool) { return std::vector<std::string>{"Alpha", "Beta", "Gamma"}; });
    UIDialogs().Reset();
  }
  // The current host and the default provider outlive the fixture. Without this reset the next
  // test could reach a host_ that has already been destroyed.
  void TearDown() override {
    SetCurrentHost(nullptr);
    TVariableCombo::SetDefaultProvider(nullptr);
  }
  // Declared before host_, so it is destroyed after the host that was given its address.
  TProject project_;
  THost host_{THost::Mode::DesignTime};
};

// The pages edit action_, which is declared before pages_ and so outlives them. A test prepares
// the action, calls Open, works the controls as a user would, and calls Apply before it looks at
// the action again.
class TextFindPagesTest : public PageTest {
 protected:
  // Builds new pages over the same action and reads its settings into them. A second call destroys
  // the earlier pages with any edits not applied, so pointers to their controls taken before it
  // must not be used afterwards.
  void Open() {
    pages_ = std::make_unique<TPropertyPageContainer>(action_, TLWTextFindActionPages());
    pages_->Read();
    find_ = dynamic_cast<TTextFindFrame*>(pages_->GetPage(0));
    replace_ = dynamic_cast<TTextFindReplaceFrame*>(pages_->GetPage(1));
    behaviour_ = dynamic_cast<TTextFindBehaviourFrame*>(pages_->GetPage(2));
    // A page of another type at one of these positions makes its cast null. The assertion leaves
    // only Open, not the test that called it.
    ASSERT_TRUE(find_ && replace_ && behaviour_);
  }
  TLWTextFindAction action_;
  std::unique_ptr<TPropertyPageContainer> pages_;
  TTextFindFrame* find_ = nullptr;
  TTextFindReplaceFrame* replace_ = nullptr;
  TTextFindBehaviourFrame* behaviour_ = nullptr;
};

TEST_F(TextFindPagesTest, PagesInTabOrder) {
  Open();
  ASSERT_EQ(pages_->GetPageCount(), 3);
  EXPECT_EQ(pages_->GetPage(0)->PageName(), "Find String");
  EXPECT_EQ(pages_->GetPage(1)->PageName(), "Replace");
  EXPECT_EQ(pages_->GetPage(2)->PageName(), "Behaviour");
  // These are the settings of an untouched action: search a named file, replace nothing, never
  // fail on the count.
  EXPECT_TRUE(find_->btnFilename->Checked());
  EXPECT_TRUE(replace_->rbNoReplace->Checked());
  EXPECT_TRUE(behaviour_->rbNoFail->Checked());
  EXPECT_EQ(find_->cmbFileSets->Items(), (std::vector<std::string>{"Sources", "Docs"}));
}

TEST_F(TextFindPagesTest, RegularExpressionDisablesThePlainOptionsButTheirStatesAreWritten) {
  // Set before Open so that both boxes start out checked; the click on boxRegExp then disables
  // them without clearing them.
  action_.WholeLinesOnly = true;
  action_.MatchWildcards = true;
  Open();
  find_->boxRegExp->UserClick();
  EXPECT_FALSE(find_->boxCase->Enabled());
  EXPECT_FALSE(find_->boxWhole->Enabled());
  EXPECT_FALSE(find_->chkLines->Enabled());
  EXPECT_FALSE(find_->chkUseWildcards->Enabled());
  EXPECT_FALSE(find_->WildCardsEnabled());
  // Apply writes what a box shows whether or not it is enabled, so the plain options survive a
  // spell with regular expressions on. CaseSensitive was not touched here and is true by default.
  ASSERT_TRUE(pages_->Apply());
  EXPECT_TRUE(action_.MatchRegExpr);
  EXPECT_TRUE(action_.CaseSensitive);
  EXPECT_TRUE(action_.WholeLinesOnly);
  EXPECT_TRUE(action_.MatchWildcards);
}

TEST_F(TextFindPagesTest, WholeLinesUnchecksAndDisablesWholeWords) {
  Open();
  find_->boxWhole->UserClick();
  EXPECT_FALSE(find_->chkLines->Enabled());
  // The second click unchecks whole words, which enables chkLines again; otherwise the next click
  // would meet a disabled box.
  find_->boxWhole->UserClick();
  find_->chkLines->UserClick();
  EXPECT_FALSE(find_->boxWhole->Enabled());
  // A project holding both is read with whole words cleared.
  action_.WholeWords = true;
  action_.WholeLinesOnly = true;
  // Nothing was applied from the first pages, so the new ones see just the two flags set above.
  // Whole lines wins when both are on.
  Open();
  EXPECT_FALSE(find_->boxWhole->Checked());
  EXPECT_FALSE(find_->boxWhole->Enabled());
}

TEST_F(TextFindPagesTest, ReplacePageFollowsTheFindStringPageOnActivation) {
  Open();
  find_->chkUseWildcards->UserClick();
  // A replace mode has to be chosen first, since the options on this page stay disabled while
  // nothing is replaced.
  replace_->rbReplaceOriginalFile->UserClick();
  pages_->Activate(1);
  EXPECT_TRUE(replace_->chkSubstituteRegExp->Enabled());
  EXPECT_EQ(replace_->chkSubstituteRegExp->Caption(), "Substitute wildcard matches (syntax is $1, $2, etc.)");
  find_->boxRegExp->UserClick();
  // The caption is worked out when the page is activated, so the page has to be activated again
  // after the change on the first page. Wildcards are still checked at this point, and the regular
  // expression wording takes precedence.
  pages_->Activate(1);
  EXPECT_EQ(replace_->chkSubstituteRegExp->Caption(),
            "Substitute regular expression matches (syntax is $&&, $0, $1, $2, etc.)");
  EXPECT_TRUE(replace_->chkWriteBOM->Enabled());

  // Controls on the same page react at once, with no activation in between.
  replace_->rbNoReplace->UserClick();
  EXPECT_FALSE(replace_->txtReplaceString->Enabled());
  EXPECT_FALSE(replace_->chkExpandWhenReplacing->Enabled());
  EXPECT_FALSE(replace_->chkSubstituteRegExp->Enabled());
  EXPECT_FALSE(replace_->chkWriteBOM->Enabled());
}

TEST_F(TextFindPagesTest, FileSetSourceDisablesSingleDestinationsButAChosenOneIsStillWritten) {
  // The mode is loaded while the source is still a single file, so its radio button is already
  // checked when the file set disables it. Apply then writes the checked mode even though the user
  // could no longer pick it.
  action_.ReplacementMode = trDestinationVariable;
  Open();
  find_->btnFileSet->UserClick();
  EXPECT_TRUE(find_->cmbFileSets->Enabled());
  EXPECT_FALSE(find_->txtFilename->Enabled());
  pages_->Activate(1);
  EXPECT_FALSE(replace_->rbReplaceDestFile->Enabled());
  EXPECT_FALSE(replace_->rbReplaceDestVariable->Enabled());
  EXPECT_FALSE(replace_->cmbDestVariable->Enabled());
  pages_->Activate(2);
  // Counting over all matches or per file makes sense only with several files, so the choice opens
  // up once a file set is the source.
  EXPECT_TRUE(behaviour_->rbCountAllMatches->Enabled());
  ASSERT_TRUE(pages_->Apply());
  EXPECT_TRUE(action_.UseFileSet);
  EXPECT_EQ(action_.ReplacementMode, trDestinationVariable);
}

TEST_F(TextFindPagesTest, MatchesPanelNeedsAFileSetAndVariableSourceRenamesTheReplaceModes) {
  Open();
  pages_->Activate(2);
  EXPECT_FALSE(behaviour_->rbCountAllMatches->Enabled());
  EXPECT_FALSE(behaviour_->rbCountEachFile->Enabled());
  find_->btnVariable->UserClick();
  // The click on the first page alone changes nothing here: the old caption stays until the
  // Replace page is activated.
  EXPECT_EQ(replace_->rbReplaceOriginalFile->Caption(), "Replace text and write back to source file");
  pages_->Activate(1);
  EXPECT_EQ(replace_->rbReplaceOriginalFile->Caption(), "Replace text and write back to variable");
  EXPECT_EQ(replace_->rbReplaceDestFile->Caption(), "Replace text and write to file:");
  EXPECT_EQ(replace_->rbReplaceDestVariable->Caption(), "Replace text and write to other variable:");
}

TEST_F(TextFindPagesTest, CountCaptionsFollowTheSpinEdits) {
  Open();
  // The spin edit starts at 1, hence the singular wording. Typing 2 switches both the caption and
  // the label behind the number to the plural, without activating the page again.
  behaviour_->rbFailOnLess->UserClick();
  EXPECT_TRUE(behaviour_->spiLessCount->Enabled());
  EXPECT_FALSE(behaviour_->spiMoreCount->Enabled());
  EXPECT_EQ(behaviour_->rbFailOnLess->Caption(), "Fail if there is LESS than");
  EXPECT_EQ(behaviour_->lblMatch1->Caption(), "match.");
  behaviour_->spiLessCount->UserType("2");
  EXPECT_EQ(behaviour_->rbFailOnLess->Caption(), "Fail if there are LESS than");
  EXPECT_EQ(behaviour_->lblMatch1->Caption(), "matches.");
  behaviour_->rbFailOnMore->UserClick();
  EXPECT_FALSE(behaviour_->spiLessCount->Enabled());
  behaviour_->spiMoreCount->UserType("1");
  EXPECT_EQ(behaviour_->rbFailOnMore->Caption(), "Fail if there is MORE than");
}

TEST_F(TextFindPagesTest, UnknownMatchTypeTextLeavesTheSetting) {
  action_.MatchType = mtLastOnly;
  Open();
  EXPECT_EQ(find_->cmbMatchType->Text(), "Last Only");
  // The combo accepts free text. Text that matches no entry does not make Apply fail; the action
  // keeps the match type it had.
  find_->cmbMatchType->UserType("Every other");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.MatchType, mtLastOnly);
  // Entry 1 is the first match only and entry 2 the last only, so the order of the list is part of
  // what is tested.
  find_->cmbMatchType->UserSelect(1);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.MatchType, mtFirstOnly);
}

TEST_F(TextFindPagesTest, EverySettingIsWrittenBack) {
  Open();
  find_->btnVariable->UserClick();
  find_->cmbVariables->UserSelect(find_->cmbVariables->IndexOf("Beta"));
  find_->txtSearchString->UserType("needle\r\nline two");
  // Case sensitivity starts out on, so this click turns it off, while the two clicks after it turn
  // their options on. ExpandVarsWhenReplacing below is switched off in the same way.
  find_->boxCase->UserClick();
  find_->boxWhole->UserClick();
  find_->chkUseWildcards->UserClick();
  find_->cmbMatchType->UserSelect(2);
  // Each control is set while the user can reach it.
  replace_->rbReplaceDestVariable->UserClick();
  replace_->cmbDestVariable->UserSelect(replace_->cmbDestVariable->IndexOf("Gamma"));
  // Choosing the file last makes it the replacement mode, yet the variable picked a moment ago
  // stays in its combo and is written too. The behaviour page works alike: both counts are kept
  // although the final choice is to store the count in a variable.
  replace_->rbReplaceDestFile->UserClick();
  replace_->edtDestinationFile->UserType("/out/file.txt");
  replace_->chkWriteBOM->UserClick();
  replace_->txtReplaceString->UserType("thread");
  replace_->chkExpandWhenReplacing->UserClick();
  replace_->chkSubstituteRegExp->UserClick();
  behaviour_->rbFailOnLess->UserClick();
  behaviour_->spiLessCount->UserType("4");
  behaviour_->rbFailOnMore->UserClick();
  behaviour_->spiMoreCount->UserType("9");
  behaviour_->rbMatchIntoVar->UserClick();
  behaviour_->cbMatchIntoVar->UserSelect(behaviour_->cbMatchIntoVar->IndexOf("Alpha"));
  ASSERT_TRUE(pages_->Apply());

  EXPECT_TRUE(action_.UseVariable);
  EXPECT_FALSE(action_.UseFileSet);
  EXPECT_EQ(action_.LWVariable, "Beta");
  // The text was typed with a CR LF pair. Comparing the action with the box, and looking for the
  // second line, leaves open how the control stores the line break.
  EXPECT_EQ(find_->txtSearchString->Text(), action_.SearchString);
  EXPECT_NE(action_.SearchString.find("line two"), std::string::npos);
  EXPECT_FALSE(action_.CaseSensitive);
  EXPECT_TRUE(action_.WholeWords);
  EXPECT_TRUE(action_.MatchWildcards);
  EXPECT_FALSE(action_.MatchRegExpr);
  EXPECT_FALSE(action_.WholeLinesOnly);
  EXPECT_EQ(action_.MatchType, mtLastOnly);
  EXPECT_EQ(action_.ReplacementMode, trDestinationFile);
  EXPECT_EQ(action_.DestinationFile, "/out/file.txt");
  EXPECT_TRUE(action_.WriteBOM);
  EXPECT_EQ(action_.ReplacementText, "thread");
  EXPECT_FALSE(action_.ExpandVarsWhenReplacing);
  EXPECT_TRUE(action_.Substitute);
  EXPECT_EQ(action_.DestinationVariable, "Gamma");
  EXPECT_EQ(action_.TextFindBehaviour, tfPutIntoVar);
  EXPECT_EQ(action_.PutCountIntoVar, "Alpha");
  EXPECT_EQ(action_.FailMatchCount, 4);
  EXPECT_EQ(action_.FailOnMoreMatchCount, 9);
  EXPECT_FALSE(action_.FileSetCountAllMatches);

  // Read back into fresh pages, the same settings show.
  Open();
  EXPECT_TRUE(find_->btnVariable->Checked());
  EXPECT_EQ(find_->cmbVariables->Text(), "Beta");
  EXPECT_TRUE(replace_->rbReplaceDestFile->Checked());
  EXPECT_TRUE(behaviour_->rbMatchIntoVar->Checked());
  EXPECT_EQ(behaviour_->spiMoreCount->Value(), 9);
}

TEST_F(TextFindPagesTest, BrowseStartsFromTheExpandedFileName) {
  host_.Variables().Define("Dir", TVariableType::String, "/data");
  // %Dir% expands to /data, so the dialog has to open at /data/in.txt, not at the raw text of the
  // setting.
  action_.SourcePath = "%Dir%/in.txt";
  Open();
  // The answer has to be queued before the button is pressed, because the dialog asks for it
  // during that call.
  UIDialogs().Push(TDialogAnswer::Confirm("/data/other.txt"));
  find_->txtFilename->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select File to Find In");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/data/in.txt");
  EXPECT_EQ(find_->txtFilename->Text(), "/data/other.txt");
}

// The same TCopyFrame serves the copy and the move action, so each test builds its own action and
// container instead of sharing one from the fixture.
class CopyFramePageTest : public PageTest {};

TEST_F(CopyFramePageTest, WildcardsAndRecursionDriveTheDestinationBoxes) {
  TCopyFilesAction action;
  TPropertyPageContainer pages(action, TCopyFilesActionPages());
  pages.Read();
  auto* page = dynamic_cast<TCopyFrame*>(pages.GetPage(0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->chkFailIfZeroFiles->Caption(), "Fail if zero files Copied");
  EXPECT_EQ(page->chkLogFiles->Caption(), "Log files Copied");
  EXPECT_TRUE(page->rbOverwrite->Checked());
  EXPECT_TRUE(page->chkOverwriteReadOnly->Enabled());
  // Files that are skipped are never overwritten, so the read-only option loses its meaning and is
  // disabled.
  page->rbSkipExisting->UserClick();
  EXPECT_FALSE(page->chkOverwriteReadOnly->Enabled());

  // A pattern can match several files, which only a folder can take, so the target is marked as a
  // directory without a click.
  page->edtSource->UserType("/src/*.txt");
  EXPECT_TRUE(page->chkTargetIsDir->Checked());
  // Recursion checks Force and locks it together with the directory box. Switching recursion off
  // unlocks Force but leaves it checked, which is why Force is true after Apply.
  page->chkRecurse->UserClick();
  EXPECT_TRUE(page->chkForce->Checked());
  EXPECT_FALSE(page->chkForce->Enabled());
  EXPECT_FALSE(page->chkTargetIsDir->Enabled());
  page->chkRecurse->UserClick();
  EXPECT_TRUE(page->chkForce->Enabled());

  page->edtDestination->UserType("/dst");
  page->chkClearAttributes->UserClick();
  page->chkLogFiles->UserClick();
  // Three radio buttons map to two flags: this one sets FailIfExists and clears Overwrite, while
  // skipping existing files leaves both false.
  page->rbFailIfExists->UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.GetFileSpec(), "/src/*.txt");
  EXPECT_EQ(action.Target, "/dst");
  EXPECT_TRUE(action.GetTargetIsDir());
  EXPECT_TRUE(action.Force);
  EXPECT_FALSE(action.GetRecurse());
  EXPECT_TRUE(action.ClearAttributes);
  EXPECT_FALSE(action.LogFilesAffected);
  EXPECT_TRUE(action.FailIfZeroFiles);
  EXPECT_TRUE(action.FailIfExists);
  EXPECT_FALSE(action.Overwrite);
}

TEST_F(CopyFramePageTest, ReadingAgainShowsTheSettingsAndTheVerbOnce) {
  TCopyFilesAction action;
  TPropertyPageContainer pages(action, TCopyFilesActionPages());
  pages.Read();
  auto* page = dynamic_cast<TCopyFrame*>(pages.GetPage(0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->PageName(), "Details");
  action.SetFileSpec("/src/a.txt");
  action.Overwrite = false;
  // The same page is read a second time after the action changed behind it. The verb must be put
  // into the original caption, not added to the current one, or it would end in "Copied Copied".
  pages.Read();
  EXPECT_EQ(page->chkFailIfZeroFiles->Caption(), "Fail if zero files Copied");
  EXPECT_EQ(page->chkLogFiles->Caption(), "Log files Copied");
  EXPECT_EQ(page->edtSource->Text(), "/src/a.txt");
  EXPECT_TRUE(page->rbSkipExisting->Checked());
  EXPECT_FALSE(page->chkOverwriteReadOnly->Enabled());
}

TEST_F(CopyFramePageTest, MoveHidesRecursionAndBrowsesForAFolderDestination) {
  TMoveFilesAction action;
  // With the target marked as a directory, the browse button asks for a folder instead of a file.
  // It has to be set before Read, which carries it to the page.
  action.SetTargetIsDir(true);
  action.Target = "/dst/old/";
  TPropertyPageContainer pages(action, TMoveFilesActionPages());
  pages.Read();
  auto* page = dynamic_cast<TCopyFrame*>(pages.GetPage(0));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->chkRecurse->Visible());
  EXPECT_EQ(page->chkFailIfZeroFiles->Caption(), "Fail if zero files Moved");
  UIDialogs().Push(TDialogAnswer::Confirm("/dst/new"));
  page->edtDestination->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForDirectory);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Destination Directory");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/dst/old/");
  // The chosen folder is taken as it was answered, with no trailing slash added, unlike on the
  // file size page.
  EXPECT_EQ(page->edtDestination->Text(), "/dst/new");
}

TEST_F(PageTest, DeleteAndFileSizePagesWriteEverySetting) {
  TDeleteFilesAction del;
  TPropertyPageContainer deletePages(del, TDeleteFilesActionPages());
  deletePages.Read();
  auto* deletePage = dynamic_cast<TDeleteFilesFrame*>(deletePages.GetPage(0));
  ASSERT_NE(deletePage, nullptr);
  EXPECT_TRUE(deletePage->chkFailIfNoFile->Checked());
  deletePage->edtFileSpec->UserType("/tmp/*.bak");
  // The two delete options start off and chkFailIfNoFile starts on, so one click on each moves all
  // three away from their defaults.
  deletePage->chkDeleteReadOnly->UserClick();
  deletePage->chkDeleteHidden->UserClick();
  deletePage->chkFailIfNoFile->UserClick();
  ASSERT_TRUE(deletePages.Apply());
  EXPECT_EQ(del.FileSpec, "/tmp/*.bak");
  EXPECT_TRUE(del.DeleteReadOnly);
  EXPECT_TRUE(del.DeleteHidden);
  EXPECT_FALSE(del.FailIfNoFile);

  TLWGetFileSizeAction size;
  TPropertyPageContainer sizePages(size, TLWGetFileSizeActionPages());
  sizePages.Read();
  auto* sizePage = dynamic_cast<TGetFileSizeFrame*>(sizePages.GetPage(0));
  ASSERT_NE(sizePage, nullptr);
  UIDialogs().Push(TDialogAnswer::Confirm("/data/tree"));
  // The second button browses for a folder, and the page adds a trailing slash to the answer:
  // /data/tree becomes /data/tree/.
  sizePage->edtFileOrDir->UserPressAltButton();
  EXPECT_EQ(sizePage->edtFileOrDir->Text(), "/data/tree/");
  sizePage->rbFileSet->UserClick();
  // Entry 1 is "Docs", the second file set that SetUp adds. Changing the source to a file set does
  // not clear the path, so FileName is still written below.
  sizePage->cmbFileSets->UserSelect(1);
  sizePage->cmbFormattedVariable->UserSelect(sizePage->cmbFormattedVariable->IndexOf("Alpha"));
  sizePage->cmbBytesVariable->UserSelect(sizePage->cmbBytesVariable->IndexOf("Gamma"));
  ASSERT_TRUE(sizePages.Apply());
  EXPECT_EQ(size.FileName, "/data/tree/");
  EXPECT_TRUE(size.UseFileSet);
  EXPECT_EQ(size.FileSetName, "Docs");
  EXPECT_EQ(size.FormattedSizeVariable, "Alpha");
  EXPECT_EQ(size.ValueInBytesVariable, "Gamma");
}

}  // namespace
