// The xcopy and robocopy pages and the robocopy option page, played through
// the UI kit as a user would.

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyPages.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyOptions.h"
#include "PlugIns/FileAndMiscPackage/LWXcopyPages.h"
#include "Platform/DateTime.h"
#include "Platform/UI/Dialogs.h"

#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

#include <optional>

namespace lw {
namespace {

using Lines = std::vector<std::string>;

// Plays the xcopy and robocopy property pages without a screen. A test fills an action, wraps it
// in a page container and calls Read to load the controls, then acts through the User methods and
// calls Apply before looking at the action again. Dialogs are answered from a queue, so an answer
// has to be pushed before the click that opens its dialog. The dialog queue and the current host
// are shared by the process, which is why the fixture resets both around each test. The last test
// does the same for the option page, with ReadOptions and WriteOptions in place of Read and Apply.
class CopyPagesTest : public ::testing::Test {
 protected:
  CopyPagesTest() {
    // Answers left over from another test would be handed to the first dialog opened here.
    UIDialogs().Reset();
    SetCurrentHost(&host_);
  }
  ~CopyPagesTest() override {
    SetCurrentHost(nullptr);
    UIDialogs().Reset();
  }
  // The cast gives null both for an unknown name and for a page of another type, so either one
  // throws. The throw is needed because the ASSERT macros return without a value and cannot be
  // used in a function that returns a reference.
  template <class P>
  P& Page(TPropertyPageContainer& pages, const std::string& name) {
    auto* page = dynamic_cast<P*>(pages.FindPage(name));
    if (!page) throw std::runtime_error("no page " + name);
    return *page;
  }
  // The pages are only created, not read, so this works on an action with no settings.
  static Lines PageNames(TLWAction& action) {
    TPropertyPageContainer pages(action);
    Lines names;
    for (int i = 0; i < pages.GetPageCount(); ++i) names.push_back(pages.GetPage(i)->PageName());
    return names;
  }
  // Declared before host_, so the package is registered by the time the host is built and stays so
  // until the host is gone.
  lwtest::TPackageRegistration package_{true};
  THost host_{THost::Mode::DesignTime};
};

TEST_F(CopyPagesTest, RegisteredPagesInTabOrder) {
  TLWXCopyAction xcopy;
  // The doubled ampersand is part of the page name, as captions treat a single one as a shortcut
  // mark. Lookups by name have to use the same spelling.
  EXPECT_EQ(PageNames(xcopy), (Lines{"Main", "Options", "Attributes && Security", "Exclude Files"}));
  TLWRobocopyCopyAction copy;
  EXPECT_EQ(PageNames(copy), (Lines{"Settings", "Options", "Include", "Exclude", "Include Files", "Exclude Files",
                                    "Exclude Dirs", "Logging"}));
  TLWRobocopyMoveAction move;
  // The move action's second page has its own name, while copy and mirror both call theirs
  // "Options" and place it differently.
  EXPECT_EQ(PageNames(move)[1], "Move Options");
  TLWRobocopyMirrorAction mirror;
  EXPECT_EQ(PageNames(mirror), (Lines{"Settings", "Include", "Exclude", "Include Files", "Exclude Files",
                                      "Exclude Dirs", "Options", "Logging"}));
  TLWRobocopyJobAction job;
  EXPECT_EQ(PageNames(job), (Lines{"Settings", "Job Files", "Logging"}));
  ASSERT_EQ(TRegistrations::Instance().options.size(), 1u);
  EXPECT_EQ(TRegistrations::Instance().options[0].pages.size(), 1u);
}

TEST_F(CopyPagesTest, XcopyExcludePageOffersToDropWildcards) {
  TLWXCopyAction action;
  // An entry that is already present must come through the edits unchanged and stay first.
  action.ExcludeFiles = {"\\obj\\"};
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& frame = Page<TLWXcopyExcludeFilesFrame>(pages, "Exclude Files");
  // The text answer is queued first and the reply to the wildcard question second, matching the
  // order in which the dialogs appear. Without a question argument, no second dialog is expected.
  auto other = [&](const std::string& text, std::optional<TDialogAnswer> question = std::nullopt) {
    UIDialogs().Push(TDialogAnswer::Confirm(text));
    if (question) UIDialogs().Push(*question);
    frame.btnAdd->UserClick();
    frame.menuOther->UserClick();
  };
  // The question quotes only the file name, but the change applies to the full path: C:\src\*.bak
  // is stored as C:\src\.bak.
  other("C:\\src\\*.bak", TDialogAnswer::Yes());
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, "Invalid Wildcard");
  EXPECT_EQ(asked.Text,
            "Filename *.bak contains wildcard character *. \r\n\r\nXCopy does not support wildcards, only substring "
            "matching. \r\n\r\nChange *.bak to .bak?");
  // No keeps the text with its wildcard, while Cancel in the next call adds nothing, so *.log is
  // missing from the final list.
  other("*.tmp", TDialogAnswer::No());
  other("*.log", TDialogAnswer::Cancel());
  other("plain.txt");
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.ExcludeFiles, (Lines{"\\obj\\", "C:\\src\\.bak", "*.tmp", "plain.txt"}));
  // An empty queue proves that each prepared question was really asked.
  EXPECT_EQ(UIDialogs().Pending(), 0u);
}

TEST_F(CopyPagesTest, XcopyPagesKeepTheirRules) {
  TLWXCopyAction action;
  // These two settings exclude each other on the page, so an action holding both is loaded with
  // only the newer files box checked.
  action.CopyNewerFiles = action.CopyFilesChnagedAfter = true;
  action.CopyFileAuditSettings = true;
  action.XCopyMode = mdTest;
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& options = Page<TXCopyOptionsFrame>(pages, "Options");
  EXPECT_TRUE(options.chkNewer->Checked());
  EXPECT_FALSE(options.chkChangedAfter->Checked()) << "the rule applied after filling";
  // Checking one box clears the other, and Apply later stores the pair as the page shows it.
  options.chkChangedAfter->UserClick();
  EXPECT_FALSE(options.chkNewer->Checked());

  auto& attrib = Page<TXCopyAttribFrame>(pages, "Attributes && Security");
  // Only the audit setting was stored, yet the box for owner and access list is checked as well,
  // since the first includes the second.
  EXPECT_TRUE(attrib.chkOwnershipAndACL->Checked());
  EXPECT_FALSE(attrib.chkTurnOffArchive->IsEnabled());
  // A simulated click on a disabled control throws instead of being ignored, so a test cannot
  // change what a user could not reach.
  EXPECT_THROW(attrib.chkTurnOffArchive->UserClick(), EUIError);
  // The order matters: the first click enables the second box.
  attrib.chkOnlyArchive->UserClick();
  attrib.chkTurnOffArchive->UserClick();

  auto& main = Page<TXCopyMainFrame>(pages, "Main");
  EXPECT_TRUE(main.rbModeTest->Checked());
  main.rbModeRecursive->UserClick();
  main.rbLogVerbose->UserClick();
  UIDialogs().Push(TDialogAnswer::Confirm("/data/in"));
  main.edtSource->UserPressButton();
  main.menuFolder->UserClick();
  EXPECT_EQ(main.edtSource->Text(), "/data/in/*.*");
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
  UIDialogs().Push(TDialogAnswer::Confirm("/data/out"));
  main.edtDestination->UserPressButton();

  ASSERT_TRUE(pages.Apply());
  EXPECT_FALSE(action.CopyNewerFiles);
  EXPECT_TRUE(action.CopyFilesChnagedAfter);
  EXPECT_TRUE(action.OnlyArchiveFiles && action.TurnOffArchiveBit);
  EXPECT_EQ(action.XCopyMode, mdRecursive);
  EXPECT_EQ(action.XCopyLogMode, logVerbose);
  EXPECT_EQ(action.Source, "/data/in/*.*");
  EXPECT_EQ(action.Destination, "/data/out/");
}

TEST_F(CopyPagesTest, CopyOptionsPageGrayedAttributesBelongToNeither) {
  TLWRobocopyCopyAction action;
  // Hidden is placed in both sets, a conflict that a single three-state box cannot show as either
  // on or off.
  action.SetAttribInCopiedFiles = SetBit(aReadOnly) | SetBit(aHidden);
  action.TurnOffAttribInCopiedFiles = SetBit(aArchive) | SetBit(aHidden);
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& page = Page<TRobocopyCopyOptionsFrame>(pages, "Options");
  // Checked means the attribute is set on copies, unchecked means it is turned off, and grayed
  // means it is left alone.
  EXPECT_EQ(page.chkSetAttrib[aReadOnly]->State(), cbChecked);
  EXPECT_EQ(page.chkSetAttrib[aArchive]->State(), cbUnchecked);
  EXPECT_EQ(page.chkSetAttrib[aHidden]->State(), cbGrayed) << "in both sets";
  EXPECT_EQ(page.chkSetAttrib[aSystem]->State(), cbGrayed) << "in neither";
  page.chkSetAttrib[aSystem]->UserClick();    // grayed -> checked
  page.chkSetAttrib[aReadOnly]->UserClick();  // checked -> unchecked
  page.chkIncludeSubDirs->UserClick();
  EXPECT_FALSE(page.chkIncludeEmptyDirs->Checked());
  // Checking empty folders brings back the sub folders box that was cleared two lines above.
  page.chkIncludeEmptyDirs->UserClick();
  EXPECT_TRUE(page.chkIncludeSubDirs->Checked()) << "empty folders need sub folders";
  ASSERT_TRUE(pages.Apply());
  // Hidden was grayed, so Apply removes it from both sets. System went from grayed to checked, and
  // Read Only moved from the first set to the second.
  EXPECT_EQ(action.SetAttribInCopiedFiles, SetBit(aSystem));
  EXPECT_EQ(action.TurnOffAttribInCopiedFiles, SetBit(aReadOnly) | SetBit(aArchive));
  EXPECT_TRUE(action.IncludeSubDirs && action.IncludeEmptyDirs);
  EXPECT_EQ(action.CopyFlags, SetBit(cfData) | SetBit(cfAttrib) | SetBit(cfTimestamps));
}

TEST_F(CopyPagesTest, MirrorPageBoxTurnsBothSubFolderSwitches) {
  TLWRobocopyMirrorAction action;
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& page = Page<TRobocopyMirrorOptionsFrame>(pages, "Options");
  // The mirror page has one box for two settings, so both have to change together in each
  // direction.
  page.chkIncludeEmptyDirs->UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_TRUE(action.IncludeSubDirs && action.IncludeEmptyDirs);
  page.chkIncludeEmptyDirs->UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_FALSE(action.IncludeSubDirs || action.IncludeEmptyDirs);
}

TEST_F(CopyPagesTest, ListPagesAcceptWhatTheirListTakes) {
  TLWRobocopyCopyAction action;
  action.ExcludeDirs = {"C:\\obj"};
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& dirs = Page<TLWRobocopyExcludeDirFrame>(pages, "Exclude Dirs");
  EXPECT_EQ(dirs.Name(), "ExcludeDirs");
  EXPECT_EQ(dirs.lblHeading->Caption(), "Exclude Directories");
  dirs.btnAdd->UserClick();
  // The add menu has the files entry on this page too, but it is disabled, and clicking it throws.
  // The folder entry can still be used afterwards.
  EXPECT_THROW(dirs.menuFiles->UserClick(), EUIError) << "no file picks";
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/cache"));
  dirs.menuFolder->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Action, nullptr) << "the page keeps no action";
  // A wildcard is taken as it is here, with no question as on the xcopy page.
  UIDialogs().Push(TDialogAnswer::Confirm("temp*"));
  dirs.btnAdd->UserClick();
  dirs.menuOther->UserClick();

  auto& include = Page<TLWRobocopyIncludeFilesFrame>(pages, "Include Files");
  include.btnAdd->UserClick();
  EXPECT_THROW(include.menuFolder->UserClick(), EUIError);
  // One file dialog can return several names, and each becomes an entry of its own, in the order
  // given.
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/a/x.pas", "/a/y.pas"}));
  include.btnAdd->UserClick();
  include.menuFiles->UserClick();
  EXPECT_EQ(include.menuFiles->Caption(), "Files...");

  ASSERT_TRUE(pages.Apply());
  // A picked folder gets a closing slash but no *.* pattern, while typed text stays as entered.
  EXPECT_EQ(action.ExcludeDirs, (Lines{"C:\\obj", "/srv/cache/", "temp*"})) << "folders get no wildcard";
  EXPECT_EQ(action.IncludeFiles, (Lines{"/a/x.pas", "/a/y.pas"}));

  TLWRobocopyJobAction job;
  TPropertyPageContainer jobPages(job);
  jobPages.Read();
  auto& jobs = Page<TRobocopyJobsFrame>(jobPages, "Job Files");
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/j/a.rcj", "/j/b.rcj"}));
  jobs.btnAdd->UserClick();
  jobs.menuFiles->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Job Files (*.rcj)|*.rcj");
  ASSERT_TRUE(jobPages.Apply());
  EXPECT_EQ(job.JobFiles, (Lines{"/j/a.rcj", "/j/b.rcj"}));
}

TEST_F(CopyPagesTest, IncludeAndExcludePagesEnableTheirRows) {
  TLWRobocopyMoveAction action;
  action.ExcludeNewFiles = true;
  action.UseMinAgeDays = true;
  action.MinAgeDays = 3;
  action.ExcludeFilesAttrib = SetBit(aOffline);
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& exclude = Page<TRobocopyExcludeFrame>(pages, "Exclude");
  // Index 1 is the row for new files with the minimum age, index 0 the row for old files with the
  // maximum age. Only the controls matching a row's own choice are enabled.
  EXPECT_TRUE(exclude.ages[1].seDays->IsEnabled());
  EXPECT_TRUE(exclude.ages[1].rbDays->Checked());
  EXPECT_FALSE(exclude.ages[0].dtDate->IsEnabled());
  // The row has to be switched on and the date chosen before the date can be entered, because both
  // start disabled.
  exclude.ages[0].check->UserClick();
  exclude.ages[0].rbDate->UserClick();
  exclude.ages[0].dtDate->UserSetDateTime(EncodeDate(2021, 3, 7));
  exclude.ages[1].check->UserClick();
  EXPECT_FALSE(exclude.ages[1].seDays->IsEnabled());

  auto& include = Page<TRobocopyIncludeFrame>(pages, "Include");
  // These boxes are found by a name ending in the attribute's number, so renaming them or changing
  // that numbering breaks the lookup.
  auto& readOnly = include.Find<TCheckBox>("chkIncludeAttrib" + std::to_string(aReadOnly));
  EXPECT_FALSE(readOnly.IsEnabled());
  include.chkDoIncludeUsingAttrib->UserClick();
  readOnly.UserClick();

  ASSERT_TRUE(pages.Apply());
  EXPECT_TRUE(action.ExcludeOldFiles);
  // Choosing the date instead of days is stored as this flag being off.
  EXPECT_FALSE(action.UseMaxAgeDays);
  EXPECT_EQ(action.MaxAgeDate, EncodeDate(2021, 3, 7));
  EXPECT_FALSE(action.ExcludeNewFiles);
  // The Offline attribute was loaded and not touched, so Apply must write it back unchanged.
  EXPECT_EQ(action.ExcludeFilesAttrib, SetBit(aOffline));
  EXPECT_TRUE(action.DoIncludeUsingAttrib);
  EXPECT_EQ(action.IncludeFilesAttrib, SetBit(aReadOnly));
}

TEST_F(CopyPagesTest, SettingsAndLoggingPages) {
  TLWRobocopyJobAction action;
  TPropertyPageContainer pages(action);
  pages.Read();
  auto& main = Page<TRobocopyMainFrame>(pages, "Settings");
  EXPECT_EQ(main.seRetries->Value(), 10);
  main.seRetries->UserType("3");
  // Each line of the box becomes one entry of the list.
  main.memExtraCmdLine->UserType("/MT:4\r\n/XJ");
  // The picked source is stored without a closing slash, unlike the folders on the xcopy page.
  UIDialogs().Push(TDialogAnswer::Confirm("/from"));
  main.edtSourceDir->UserPressButton();
  auto& log = Page<TRobocopyLogOptionsFrame>(pages, "Logging");
  UIDialogs().Push(TDialogAnswer::Confirm("/logs/run.txt"));
  log.edtLogFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files|*.*");
  log.chkAppendToLogFile->UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.Retries, 3);
  EXPECT_EQ(action.ExtraCmdLine, (Lines{"/MT:4", "/XJ"}));
  EXPECT_EQ(action.SourceDir, "/from");
  EXPECT_EQ(action.LogFile, "/logs/run.txt");
  EXPECT_TRUE(action.AppendToLogFile);
}

TEST_F(CopyPagesTest, OptionPageShowsAndStoresTheLocation) {
  auto& entry = TRegistrations::Instance().options.at(0);
  // The registry holds a function that makes the page, so calling it gives a new page owned by
  // this test.
  auto page = entry.pages.at(0)();
  auto* frame = dynamic_cast<TRobocopyOptionsFrame*>(page.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(page->GetPageName(), "Robocopy");
  auto* options = dynamic_cast<TLWRobocopyOptions*>(entry.object.get());
  options->SetRobocopyPath("C:\\rk\\robocopy.exe");
  // Setting the path marks the options as modified. The mark is cleared here so that the final
  // check can only be met by WriteOptions.
  options->SetModified(false);
  page->ReadOptions(options);
  EXPECT_EQ(frame->edtLocation->Text(), "C:\\rk\\robocopy.exe");
  EXPECT_EQ(frame->edtLocation->ButtonHint(), "Click to browse for location");
  UIDialogs().Push(TDialogAnswer::Confirm("/opt/rk/robocopy.exe"));
  frame->edtLocation->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Robocopy.exe|Robocopy.exe");
  page->WriteOptions(options);
  EXPECT_EQ(options->GetRobocopyPath(), "/opt/rk/robocopy.exe");
  EXPECT_TRUE(options->IsModified());
}

}  // namespace
}  // namespace lw
