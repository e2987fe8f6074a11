// The pages of the checksum, compare, image, mutex, shell execute, random,
// clean directory and date difference actions, driven through the UI kit:
// every setting read and written back, the enabling rules, the browse
// dialogs and the validation, and their registration in the designer.

#include "Host/Pages.h"
#include "PlugIns/FileAndMiscPackage/LWChecksumActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWImageActions.h"
#include "PlugIns/FileAndMiscPackage/LWMutexAction.h"
#include "PlugIns/FileAndMiscPackage/LWSmallActions.h"

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/Menus.h"

#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Drives the property pages of several actions through simulated user input and checks what ends
// up in the action objects. A test usually builds an action, lets TPages create its pages and read
// the action, operates controls found by name, and writes the pages back to compare fields.
// Dialogs are scripted: the answer is pushed before the click that opens the dialog, and the
// question asked is inspected afterwards. The fixture supplies the shared surroundings, namely a
// current host with variables, a project with two file sets and the provider behind the variable
// combos, and removes them again in TearDown.
TFrame& Frame(IPropertyPage& page) { return dynamic_cast<TFrame&>(page); }

// A design-time host with a few variables and file sets, current for the
// test; variable lists read its project variables.
class ActionPagesTest : public ::testing::Test {
 protected:
  ActionPagesTest() : host_(THost::Mode::DesignTime) {}
  void SetUp() override {
    // The dialog script is global state, so answers or questions left by an earlier test have to
    // go before this one starts.
    UIDialogs().Reset();
    // The current host is global too; the old one is remembered so that TearDown can put it back
    // instead of leaving a pointer to a destroyed fixture.
    previous_ = CurrentHost();
    SetCurrentHost(&host_);
    host_.Variables().Define("Text", TVariableType::String, "");
    host_.Variables().Define("Count", TVariableType::Integer, "0");
    host_.Variables().Define("Started", TVariableType::DateTime, "0");
    host_.Variables().Define("Docs", TVariableType::String, "/srv/docs");
    project_.fileSets.push_back(
        std::make_shared<TProjectFileSet>("Photos", "/srv/photos", std::vector<TFileSetRule>{}));
    project_.fileSets.push_back(std::make_shared<TProjectFileSet>("Scans", "/srv/scans", std::vector<TFileSetRule>{}));
    host_.SetProject(&project_);
    // The lambda captures this and reads host_ on each call, so combos show variables a test
    // defines later as well. It must not stay installed beyond the fixture's life.
    TVariableCombo::SetDefaultProvider([this](bool) { return host_.Variables().UpdatableNames(); });
  }
  void TearDown() override {
    TVariableCombo::SetDefaultProvider(nullptr);
    // project_ is declared after host_ and therefore destroyed first; detaching it here keeps the
    // host from holding a pointer to a project that is gone.
    host_.SetProject(nullptr);
    SetCurrentHost(previous_);
  }

  THost host_;
  TProject project_;
  IActionHost* previous_ = nullptr;
};

// All pages of an action, read from one action.
struct TPages {
  // All pages are created before the first one reads. The source is read only here, so a later
  // change to the action does not show in these pages; a test that needs it builds a new TPages.
  TPages(std::vector<TPropertyPageFactory> factories, TLWAction& source) {
    for (auto& f : factories) pages.push_back(f());
    for (auto& p : pages) p->ReadActionData(&source);
  }
  TFrame& Page(const std::string& name) {
    for (auto& p : pages)
      if (p->PageName() == name) return Frame(*p);
    // Throwing lets Page return a reference, and a misspelt page name fails the test at once with
    // that name in the message.
    throw std::logic_error("no page " + name);
  }
  // The target need not be the action that was read, which is what lets the round-trip test carry
  // settings into a second object.
  void WriteTo(TLWAction& target) {
    for (auto& p : pages) p->WriteActionData(&target);
  }
  std::vector<std::unique_ptr<IPropertyPage>> pages;
};

// One row of the round trip: the class to create, the function that lists its page factories, and
// property texts by name. A value equal to the default would prove nothing, since a page that lost
// it would still leave the target looking right.
struct TRoundTrip {
  const TClassInfo* actionClass;
  TPageListFunction pages;
  std::vector<std::pair<std::string, std::string>> settings;  // none of them the default
};

// Every setting a page shows goes from one action through the pages into a
// fresh action of the class.
TEST_F(ActionPagesTest, PagesCarryEverySettingIntoAFreshAction) {
  // clang-format off
  const TRoundTrip cases[] = {
      {&TLWFileCRCAction::ClassInfo(), &TLWFileCRCActionPages,
       {{"FileName", "%Docs%/a.bin"}, {"LWVariable", "Text"}, {"FailIfDiffToFile", "True"},
        {"CompareToFile", "/srv/b.bin"}, {"FailIfDiffToCRC", "True"}, {"CompareToCRC", "1234ABCD"},
        {"UseDecimal", "True"}}},
      {&TLWFileMD5Action::ClassInfo(), &TLWFileMD5ActionPages,
       {{"FileName", "/srv/a.bin"}, {"LWVariable", "NotYetDefined"}, {"FailIfDiffToFile", "True"},
        {"CompareToFile", "/srv/b.bin"}, {"FailIfDiffToMD5", "True"}, {"CompareToMD5", "d41d8cd9"}}},
      {&TLWFileCompareAction::ClassInfo(), &TLWFileCompareActionPages,
       {{"FileA", "/a"}, {"FileB", "/b"}, {"CompareDate", "True"}, {"CompareSize", "True"},
        {"CompareMD5", "False"}, {"Fail", "True"}, {"Inverted", "True"}}},
      {&TLWMutexAction::ClassInfo(), &TLWMutexActionPages,
       {{"Mode", "mmGlobalMutex"}, {"FileName", "/srv/lock"}, {"MutexName", "BuildLock"},
        {"CreateNewFile", "False"}, {"DeleteOnUnlock", "True"}, {"CreateNewMutex", "False"}}},
      {&TLWImagesAction::ClassInfo(), &TLWImagesActionPages,
       {{"InputImage", "UseFileSet"}, {"InputFilename", "/in.jpg"}, {"InputFileset", "Photos"},
        {"OutputLocation", "ToNewFilename"}, {"OutputDir", "/out"}, {"OutputFilename", "/out.png"},
        {"OutputPreserveDirs", "False"}, {"FailIfFileExistsInDir", "False"}, {"OutputFormat", "ofTIF"},
        {"ResizeImage", "PercentageResize"}, {"ResizeWhen", "ResizeWhenTooSmall"}, {"ResizePixelWidth", "1024"},
        {"ResizePixelHeight", "-1"}, {"ResizePercent", "50"}, {"ResizeAlgorithm", "rfProjectWB"},
        {"MaintainAspectRatio", "False"}, {"RotateImage", "FreeRotate"}, {"CustomRotate", "-30"},
        {"MirrorImage", "True"}, {"FlipImage", "True"}, {"DetailedOutput", "True"}}},
      {&TLWJPEGLosslessTransformAction::ClassInfo(), &TLWJPEGLosslessTransformActionPages,
       {{"Transform", "jptTransverse"}, {"InputImage", "UseFileSet"}, {"InputFilename", "/in.jpg"},
        {"InputFileset", "Unknown set"}, {"OutputLocation", "ToNewDir"}, {"OutputDir", "/out"},
        {"OutputFilename", "/o.jpg"}, {"OutputPreserveDirs", "True"}, {"FailIfFileExistsInDir", "True"}}},
      {&TLWShellExecute::ClassInfo(), &TLWShellExecutePages,
       {{"FileSpec", "/srv/doc.txt"}, {"Action", "my verb"}, {"Parameters", "-x 1"}, {"WorkingDir", "/srv"},
        {"WaitForCompletion", "True"}}},
      {&TLWRandomNumberAction::ClassInfo(), &TLWRandomNumberActionPages,
       {{"Variable", "Count"}, {"RandInt", "False"}, {"LowerRange", "5"}, {"Range", "2147483646"}}},
      {&TCleanDirectoryAction::ClassInfo(), &TCleanDirectoryActionPages,
       {{"Directory", "%Docs%/tmp"}, {"FailIfNoDirectory", "False"}}},
      {&TDateDiffAction::ClassInfo(), &TDateDiffActionPages,
       {{"StartDateVariableName", "%Which%"}, {"EndDateSource", "dsVariable"}, {"EndDateVariableName", "Started"},
        {"ResultVariableName", "Count"}, {"ResultType", "Days"}, {"TimeFormat", "ShortColonPadded"}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actionClass->ClassName());
    auto source = std::dynamic_pointer_cast<TLWAction>(c.actionClass->Create());
    auto target = std::dynamic_pointer_cast<TLWAction>(c.actionClass->Create());
    ASSERT_TRUE(source && target);
    for (const auto& [name, value] : c.settings) {
      // Guards the table itself: the fresh target must differ from the value before the pages
      // write, so a match afterwards can only come from them.
      ASSERT_NE(target->GetPropertyText(name), value) << name << " is its default";
      source->SetPropertyText(name, value);
      // Also a check of the table: a text the property rejects or normalises would otherwise look
      // like a fault of the pages.
      ASSERT_EQ(source->GetPropertyText(name), value) << name;
    }
    TPages pages(c.pages(), *source);
    pages.WriteTo(*target);
    // Some values are in no list the fixture offers, such as the variable NotYetDefined, the file
    // set "Unknown set" or the text %Which%. Pages must hand these through unchanged rather than
    // fall back to a listed entry.
    for (const auto& [name, value] : c.settings) EXPECT_EQ(target->GetPropertyText(name), value) << name;
  }
}

// Both checksum actions have a Details page with the same control names but captions that name
// their own kind. The number base exists for CRC only, so the MD5 page must lack the control
// altogether, not merely disable it.
TEST_F(ActionPagesTest, ChecksumPagesSpeakOfTheirKindAndOnlyCrcHasTheNumberBase) {
  TLWFileCRCAction crc;
  TPages crcPages(TLWFileCRCActionPages(), crc);
  TFrame& c = crcPages.Page("Details");
  EXPECT_TRUE(c.Find<TRadioButton>("rbHex").Checked());
  EXPECT_EQ(c.Find<TRadioButton>("rbHex").Caption(), "Hexidecimal");
  EXPECT_EQ(c.Find<TCheckBox>("chkFailCRC").Caption(), "Fail if CRC32 is different to CRC32");
  TLWFileMD5Action md5;
  TPages md5Pages(TLWFileMD5ActionPages(), md5);
  TFrame& m = md5Pages.Page("Details");
  EXPECT_EQ(m.FindComponent("rbDecimal"), nullptr);
  EXPECT_EQ(m.Find<TGroupBox>("grpVariable").Caption(), "Save MD5 to variable");
  EXPECT_EQ(m.Find<TCheckBox>("chkFailCRCFile").Caption(), "Fail if MD5 is different to file");

  // The answer has to be queued first, because the button press opens the dialog and takes the
  // answer within the same call.
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/other.bin"));
  m.Find<TButtonEdit>("txtFile2").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForFile);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files|*.*");
  EXPECT_EQ(UIDialogs().LastAsked().DefaultExt, "");
  EXPECT_EQ(m.Find<TButtonEdit>("txtFile2").Text(), "/srv/other.bin");
}

// Four radio buttons encode two flags: one pair sets Fail, the other leaves it false, and the
// Inverted variant of each sets the second flag. For example, rbChildInverted gives Fail false and
// Inverted true.
TEST_F(ActionPagesTest, CompareBehaviourButtonsStandForFailAndInverted) {
  struct Case {
    const char* button;
    bool fail, inverted;
  } cases[] = {{"rbFail", true, false},
               {"rbFailInverted", true, true},
               {"rbChild", false, false},
               {"rbChildInverted", false, true}};
  for (const auto& c : cases) {
    // A fresh action for each case keeps the previous case's flags from hiding a button that
    // writes nothing.
    TLWFileCompareAction action;
    TPages pages(TLWFileCompareActionPages(), action);
    TFrame& f = pages.Page("File Compare");
    EXPECT_TRUE(f.Find<TRadioButton>("rbChild").Checked());  // the defaults
    f.Find<TRadioButton>(c.button).UserClick();
    pages.WriteTo(action);
    EXPECT_EQ(action.Fail, c.fail) << c.button;
    EXPECT_EQ(action.Inverted, c.inverted) << c.button;
  }
  TLWFileCompareAction action;
  action.FileA = "%Docs%/a.txt";
  TPages pages(TLWFileCompareActionPages(), action);
  UIDialogs().Push(TDialogAnswer::Cancel());
  pages.Page("File Compare").Find<TButtonEdit>("txtFileA").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/srv/docs/a.txt");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files (*.*)|*.*");
  EXPECT_EQ(pages.Page("File Compare").Find<TButtonEdit>("txtFileA").Text(), "%Docs%/a.txt");
}

TEST_F(ActionPagesTest, MutexPageEnablesTheControlsOfTheChosenLock) {
  TLWMutexAction action;
  action.FileName = "%Docs%/build.lock";
  TPages pages(TLWMutexActionPages(), action);
  TFrame& f = pages.Page("Lock/Mutex");
  const char* fileControls[] = {"lblFileName", "edtFileName", "chkCreateFile", "chkDeleteFile"};
  const char* mutexControls[] = {"lblMutexName", "edtMutexName", "chkCreateMutex"};
  // One flag describes both groups, because exactly one of them may be enabled: true means the
  // file controls are on and the mutex controls off, false the reverse.
  auto expectEnabled = [&](bool file) {
    for (const char* name : fileControls) EXPECT_EQ(f.Find<TControl>(name).IsEnabled(), file) << name;
    for (const char* name : mutexControls) EXPECT_EQ(f.Find<TControl>(name).IsEnabled(), !file) << name;
  };
  expectEnabled(true);
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/other.lock"));
  f.Find<TButtonEdit>("edtFileName").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Lock File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files (*.*)|*.*");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/srv/docs/build.lock");
  f.Find<TRadioButton>("rbLockMutex").UserClick();
  expectEnabled(false);
  // The UI kit refuses input to a disabled control by throwing, so a test must choose the matching
  // radio button before it uses an edit.
  EXPECT_THROW(f.Find<TButtonEdit>("edtFileName").UserPressButton(), EUIError);
  pages.WriteTo(action);
  EXPECT_EQ(action.Mode, mmGlobalMutex);
  // The file name is written although the mutex mode is chosen; disabling a control does not
  // discard its value.
  EXPECT_EQ(action.FileName, "/srv/other.lock");
  f.Find<TRadioButton>("rbLockFile").UserClick();
  expectEnabled(true);

  action.Mode = mmGlobalMutex;  // reading sets the enabling too
  TPages reread(TLWMutexActionPages(), action);
  EXPECT_FALSE(reread.Page("Lock/Mutex").Find<TButtonEdit>("edtFileName").IsEnabled());
}

// The source and output rules are the same on both image actions' pages.
TEST_F(ActionPagesTest, ImageSourceAndOutputEditsFollowTheirRadioButtons) {
  TLWImagesAction images;
  TPages imagePages(TLWImagesActionPages(), images);
  TLWJPEGLosslessTransformAction jpeg;
  TPages jpegPages(TLWJPEGLosslessTransformActionPages(), jpeg);
  struct Pair {
    TFrame* source;
    // The images action spreads source and output over two tabs, while the JPEG action has both on
    // Files, so there the two pointers name the same frame.
    TFrame* output;
  } frames[] = {{&imagePages.Page("Source Images"), &imagePages.Page("Output")},
                {&jpegPages.Page("Files"), &jpegPages.Page("Files")}};
  for (const auto& p : frames) {
    TFrame& s = *p.source;
    EXPECT_TRUE(s.Find<TButtonEdit>("txtImageFile").IsEnabled());
    EXPECT_FALSE(s.Find<TComboBox>("cbFileset").IsEnabled());
    EXPECT_EQ(s.Find<TComboBox>("cbFileset").Items(), (std::vector<std::string>{"Photos", "Scans"}));
    s.Find<TRadioButton>("rbUseFileset").UserClick();
    EXPECT_FALSE(s.Find<TButtonEdit>("txtImageFile").IsEnabled());
    EXPECT_TRUE(s.Find<TComboBox>("cbFileset").IsEnabled());
    // Index 1 is "Scans", the second file set of the fixture's project; the write-back below
    // expects that name.
    s.Find<TComboBox>("cbFileset").UserSelect(1);

    TFrame& o = *p.output;
    // With the output going to the input, neither a directory nor a new name applies, so all four
    // controls must be off.
    o.Find<TRadioButton>("rbInput").UserClick();
    for (const char* name : {"txtOtuptDir", "chkPreserveDir", "chkFailIfExists", "txtNewFilename"})
      EXPECT_FALSE(o.Find<TControl>(name).IsEnabled()) << name;
    o.Find<TRadioButton>("rbNewDir").UserClick();
    for (const char* name : {"txtOtuptDir", "chkPreserveDir", "chkFailIfExists"})
      EXPECT_TRUE(o.Find<TControl>(name).IsEnabled()) << name;
    EXPECT_FALSE(o.Find<TButtonEdit>("txtNewFilename").IsEnabled());
    UIDialogs().Push(TDialogAnswer::Confirm("/srv/out"));
    o.Find<TButtonEdit>("txtOtuptDir").UserPressButton();
    EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForDirectory);
    EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
    o.Find<TRadioButton>("rbNewFilename").UserClick();
    EXPECT_FALSE(o.Find<TButtonEdit>("txtOtuptDir").IsEnabled());
    EXPECT_TRUE(o.Find<TButtonEdit>("txtNewFilename").IsEnabled());
    // Ends the pass on the directory choice again, so ToNewDir is what gets written. The path
    // picked earlier must survive the control being disabled in between, since OutputDir is still
    // expected to be /srv/out.
    o.Find<TRadioButton>("rbNewDir").UserClick();
  }
  imagePages.WriteTo(images);
  jpegPages.WriteTo(jpeg);
  // Both actions are checked through their common base, which holds the source and output fields.
  for (TLWImageBaseAction* a : {static_cast<TLWImageBaseAction*>(&images), static_cast<TLWImageBaseAction*>(&jpeg)}) {
    EXPECT_EQ(a->InputImage, UseFileSet);
    EXPECT_EQ(a->InputFileset, "Scans");
    EXPECT_EQ(a->OutputLocation, ToNewDir);
    EXPECT_EQ(a->OutputDir, "/srv/out");
  }

  UIDialogs().Push(TDialogAnswer::Cancel());
  // The loop left the file set chosen and txtImageFile disabled, so this click must come before
  // the button press, which would throw otherwise.
  jpegPages.Page("Files").Find<TRadioButton>("rbImageFile").UserClick();
  jpegPages.Page("Files").Find<TButtonEdit>("txtImageFile").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Jpeg Images (*.jpg)|*.jpg");
}

TEST_F(ActionPagesTest, ResizePresetsSetThePixelSize) {
  TLWImagesAction action;
  TPages pages(TLWImagesActionPages(), action);
  TFrame& f = pages.Page("Resize");
  // The pixel sizes start disabled because the default resize choice is not the pixel one.
  EXPECT_FALSE(f.Find<TSpinEdit>("spiPxWidth").IsEnabled());
  EXPECT_FALSE(f.Find<TSpinEdit>("spinPxHeight").IsEnabled());
  EXPECT_EQ(f.Find<TComboBox>("cbResizeAlg").Text(), "Bilinear (recommended - very good quality)");
  f.Find<TMenuButton>("btnPreset").UserClick();
  auto& menu = f.Find<TPopupMenu>("pmPresets");
  ASSERT_TRUE(menu.IsPoppedUp());
  ASSERT_EQ(menu.ItemCount(), 8u);
  EXPECT_EQ(menu.Item(5).Caption(), "Widescreen Wallpaper (1280 x 800)");
  // Choosing a preset does more than fill in 1280 and 800: it also selects the pixel resize
  // button, which in turn enables the size edits. Without that switch the sizes would be written
  // but the resize mode would not be PixelResize.
  menu.Item(5).UserClick();
  EXPECT_TRUE(f.Find<TRadioButton>("rbPixelResize").Checked());
  EXPECT_TRUE(f.Find<TSpinEdit>("spiPxWidth").IsEnabled());
  // The combo positions stand for enum values: entry 1 here is ResizeWhenTooBig, and entry 0 of
  // the algorithm list below is None.
  f.Find<TComboBox>("cbxResizeWhen").UserSelect(1);
  f.Find<TComboBox>("cbResizeAlg").UserSelect(0);
  pages.WriteTo(action);
  EXPECT_EQ(action.ResizeImage, PixelResize);
  EXPECT_EQ(action.ResizePixelWidth, 1280);
  EXPECT_EQ(action.ResizePixelHeight, 800);
  EXPECT_EQ(action.ResizeWhen, ResizeWhenTooBig);
  EXPECT_EQ(action.ResizeAlgorithm, TImageResampleFilter::None);
  f.Find<TRadioButton>("rbPerc").UserClick();
  EXPECT_FALSE(f.Find<TSpinEdit>("spiPxWidth").IsEnabled());
}

// The hint has four cases: no text gives the general help, a text that expands gives the result,
// one that expands to nothing gives a marker instead of a blank hint, and an unknown variable
// gives an error naming it.
TEST_F(ActionPagesTest, ShellExecuteHintShowsWhatTheFileSpecExpandsTo) {
  host_.Variables().Define("Nothing", TVariableType::String, "");
  TLWShellExecute action;
  TPages pages(TLWShellExecutePages(), action);
  auto& edit = pages.Page("Details").Find<TButtonEdit>("txtFileSpec");
  struct Case {
    const char* text;
    const char* hint;  // nullptr: the expansion's error message
  } cases[] = {{"", "Full path to the file to perform the action on."},
               {"%Docs%/a.txt", "/srv/docs/a.txt"},
               {"%Nothing%", "<Empty Variable>"},
               {"%Undefined%", nullptr}};
  for (const auto& c : cases) {
    // The same edit serves every case, so each hint has to replace the one before it. The hint is
    // read only after the mouse has entered, as a user would see it.
    edit.UserType(c.text);
    edit.UserMouseEnter();
    if (c.hint) EXPECT_EQ(edit.Hint(), c.hint) << c.text;
    else EXPECT_NE(edit.Hint().find("Undefined"), std::string::npos) << edit.Hint();
  }
  EXPECT_EQ(pages.Page("Details").Find<TCheckBox>("cboWait").Hint(),
            "Waits up to one minute for the ShellExecute to complete.  Recommended anytime the action is used inside "
            "a loop.");
}

TEST_F(ActionPagesTest, ShellExecuteRefusesWildcardsBeforeAnythingIsWritten) {
  TLWShellExecute action;
  action.SetFileSpec("/srv/doc.txt");
  // This test needs the container rather than TPages, because Apply can refuse the input, whereas
  // TPages calls WriteActionData directly.
  TPropertyPageContainer container(action, TLWShellExecutePages());
  container.Read();
  TFrame& f = Frame(*container.GetPage(0));
  EXPECT_EQ(f.Find<TComboBox>("cboAction").Text(), "print");
  f.Find<TButtonEdit>("txtFileSpec").UserType("/srv/*.txt");
  // A valid change made along with the bad file spec. It must not reach the action while Apply
  // fails, which shows that refusal stops the whole write and not just the offending field.
  f.Find<TComboBox>("cboAction").UserSelect(3);
  UIDialogs().Push(TDialogAnswer::Ok());
  EXPECT_FALSE(container.Apply());
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::Message);
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
  EXPECT_EQ(UIDialogs().LastAsked().Text,
            "Wildcards are not allowed.  Use with the FileIterator action to perform action on multiple files.");
  EXPECT_EQ(action.GetFileSpec(), "/srv/doc.txt");
  EXPECT_EQ(action.GetAction(), "print");

  UIDialogs().Push(TDialogAnswer::Confirm("/srv/report.pdf"));
  f.Find<TButtonEdit>("txtFileSpec").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files(*.*)|*.*");
  EXPECT_TRUE(container.Apply());
  EXPECT_EQ(action.GetFileSpec(), "/srv/report.pdf");
  // The verb chosen before the refused Apply was kept by the page and is written now, together
  // with the corrected file.
  EXPECT_EQ(action.GetAction(), "open");
}

TEST_F(ActionPagesTest, RandomAndCleanDirectoryPages) {
  TLWRandomNumberAction random;
  TPages randomPages(TLWRandomNumberActionPages(), random);
  TFrame& r = randomPages.Page("Details");
  EXPECT_TRUE(r.Find<TRadioButton>("rbInt").Checked());
  // The list starts with an empty entry, so a variable's index is one higher than its place in the
  // fixture: "Count" is 2. No type filter applies here, so the string and date variables are
  // offered too.
  EXPECT_EQ(r.Find<TVariableCombo>("cbVar").Items(),
            (std::vector<std::string>{"", "Text", "Count", "Started", "Docs"}));
  r.Find<TSpinEdit>("spRange").UserType("9999999999");  // beyond the bound
  r.Find<TVariableCombo>("cbVar").UserSelect(2);
  randomPages.WriteTo(random);
  // The bound is 2^31 - 2, one less than the largest 32-bit signed integer. Typed text above it is
  // clamped rather than wrapped or ignored.
  EXPECT_EQ(random.Range, 2147483646);
  EXPECT_EQ(random.Variable, "Count");

  TCleanDirectoryAction clean;
  clean.Directory = "%Docs%/old";
  TPages cleanPages(TCleanDirectoryActionPages(), clean);
  TFrame& c = cleanPages.Page("Details");
  EXPECT_TRUE(c.Find<TCheckBox>("cbFailIfNoDir").Checked());
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/tmp"));
  c.Find<TButtonEdit>("txtDirectory").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForDirectory);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
  // As with files, the folder dialog starts at the expanded path even though the setting holds
  // %Docs%/old.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/srv/docs/old");
  cleanPages.WriteTo(clean);
  EXPECT_EQ(clean.Directory, "/srv/tmp");
}

// The chosen output format decides which variables can take the result: formatted text goes into
// string variables, a count into integer ones. Changing the format rebuilds the list, and a
// selection survives only if its variable is still in the new list.
TEST_F(ActionPagesTest, DateDiffPageOffersResultVariablesOfTheFittingType) {
  TDateDiffAction action;
  action.EndDateVariableName = "Started";  // with "Now" the page forgets it
  TPages pages(TDateDiffActionPages(), action);
  TFrame& f = pages.Page("Date Diff");
  auto& output = f.Find<TVariableCombo>("cbOutputVariable");
  EXPECT_FALSE(f.Find<TVariableCombo>("cbEndVariable").IsEnabled());
  EXPECT_TRUE(f.Find<TComboBox>("cbFormatType").IsEnabled());
  EXPECT_EQ(f.Find<TComboBox>("cbOutputFormat").Count(), 9);
  EXPECT_EQ(output.Items(), (std::vector<std::string>{"", "Text", "Docs"}));
  // Entry 1 is "Text" here. The first case below depends on this choice, because switching to a
  // count must then clear it.
  output.UserSelect(1);

  struct Case {
    int format;
    bool formatTypeEnabled;
    std::vector<std::string> variables;
    const char* selected;
  } cases[] = {{3, false, {"", "Count"}, ""},  // Text cannot take a count
               {0, true, {"", "Text", "Docs"}, ""},
               {8, false, {"", "Count"}, ""}};
  // The cases share one page and run in order, each starting from the list the previous one left.
  // Returning to format 0 brings the string variables back but not the lost selection.
  for (const auto& c : cases) {
    f.Find<TComboBox>("cbOutputFormat").UserSelect(c.format);
    EXPECT_EQ(f.Find<TComboBox>("cbFormatType").IsEnabled(), c.formatTypeEnabled) << c.format;
    EXPECT_EQ(output.Items(), c.variables) << c.format;
    EXPECT_EQ(output.Text(), c.selected) << c.format;
  }
  // Entries 7 and 2 both take an integer variable, so the "Count" picked between the two switches
  // has to stay selected.
  f.Find<TComboBox>("cbOutputFormat").UserSelect(7);
  output.UserSelect(1);
  f.Find<TComboBox>("cbOutputFormat").UserSelect(2);  // Count is still there
  EXPECT_EQ(output.Text(), "Count");

  f.Find<TComboBox>("cbOutputFormat").UserSelect(0);
  f.Find<TComboBox>("cbFormatType").UserSelect(5);
  EXPECT_EQ(f.Find<TLabel>("lblFormatExample").Caption(), "2h 1m 5s 23ms");
  pages.WriteTo(action);
  EXPECT_EQ(action.EndDateSource, dsNow);
  // The action had "Started" as its end variable, but with the current time as the source the page
  // writes an empty name over it.
  EXPECT_EQ(action.EndDateVariableName, "");
  EXPECT_EQ(action.ResultType, Formatted);
  EXPECT_EQ(action.TimeFormat, tfFullTimeAbbreviated);

  f.Find<TRadioButton>("rbVariable").UserClick();
  EXPECT_TRUE(f.Find<TVariableCombo>("cbEndVariable").IsEnabled());
  f.Find<TComboBox>("cbOutputFormat").UserSelect(8);  // the empty entry keeps the type
  pages.WriteTo(action);
  EXPECT_EQ(action.EndDateSource, dsVariable);
  // Formatted is what the previous WriteTo stored. Entry 8, the last of the nine, stands for no
  // type, so this second write leaves the field alone.
  EXPECT_EQ(action.ResultType, Formatted);
}

// The editor works on a property of the attached action by name and stores a confirmed path
// straight into it. A cancelled dialog must leave the text with its variable reference untouched.
TEST_F(ActionPagesTest, SelectDirectoryEditorBrowsesFromTheExpandedFolder) {
  TCleanDirectoryAction action;
  action.Directory = "%Docs%/cache";
  TSelectDirectoryEditor editor;
  editor.Attach(&action, "Directory");
  EXPECT_EQ(editor.GetAttributes(), paDialog);
  UIDialogs().Push(TDialogAnswer::Cancel());
  editor.Edit();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::BrowseForDirectory);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/srv/docs/cache");
  EXPECT_EQ(action.Directory, "%Docs%/cache");
  action.Directory = "%Undefined%";
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/new"));
  editor.Edit();
  // A folder text that cannot be expanded must not stop the editor: the dialog opens without a
  // starting folder, and the confirmed path still replaces the bad text.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "");
  EXPECT_EQ(action.Directory, "/srv/new");
}

TEST_F(ActionPagesTest, DesignerRegistersThePagesInTabOrderAndTheFolderEditor) {
  lwtest::TPackageRegistration package(true);
  const auto& reg = TRegistrations::Instance();
  struct Case {
    const TClassInfo* actionClass;
    std::vector<std::string> pages;
  } cases[] = {
      {&TLWFileCRCAction::ClassInfo(), {"Details"}},
      {&TLWFileMD5Action::ClassInfo(), {"Details"}},
      {&TLWFileCompareAction::ClassInfo(), {"File Compare"}},
      {&TLWImagesAction::ClassInfo(), {"Source Images", "Output", "Rotate, Flip, Mirror", "Resize"}},
      {&TLWJPEGLosslessTransformAction::ClassInfo(), {"Files", "Lossless Transform"}},
      {&TLWMutexAction::ClassInfo(), {"Lock/Mutex"}},
      {&TLWShellExecute::ClassInfo(), {"Details"}},
      {&TLWRandomNumberAction::ClassInfo(), {"Details"}},
      {&TCleanDirectoryAction::ClassInfo(), {"Details"}},
      {&TDateDiffAction::ClassInfo(), {"Date Diff"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    // Factories carry no name themselves, so a page is created just to ask for it and dropped
    // again. Comparing whole vectors checks the tab order as well as the set of pages.
    for (const auto& factory : reg.PagesFor(*c.actionClass)) names.push_back(factory()->PageName());
    EXPECT_EQ(names, c.pages) << c.actionClass->ClassName();
  }
  // Counting instead of stopping at the first match also catches a second registration of the same
  // editor. The class, property name, type name and the editor's actual type must all fit for an
  // entry to count.
  int folderEditors = 0;
  for (const auto& e : reg.editors)
    if (e.ownerClass == &TCleanDirectoryAction::ClassInfo() && e.propertyName == "Directory" &&
        e.typeName == "string" && dynamic_cast<TSelectDirectoryEditor*>(e.editor().get()))
      ++folderEditors;
  EXPECT_EQ(folderEditors, 1);
}

}  // namespace
}  // namespace lw
