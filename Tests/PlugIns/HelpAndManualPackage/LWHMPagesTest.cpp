// The designer side of the help build actions, driven through the UI kit:
// what the package registers, the settings page, the output pages with
// their include-option lists, the option page and the editors.

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "PlugIns/HelpAndManualPackage/LWHMEditors.h"
#include "PlugIns/HelpAndManualPackage/LWHMOptions.h"
#include "PlugIns/HelpAndManualPackage/LWHMOptionsPages.h"
#include "PlugIns/HelpAndManualPackage/LWHMOutputPages.h"
#include "PlugIns/HelpAndManualPackage/LWHMSettingsPages.h"
#include "Platform/UI/Dialogs.h"
#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Opens the property pages of an action, works their controls as a user would, and checks what
// reaches the action or the options object. Open builds the pages and reads the action into them,
// the test clicks or types, and pages_->Apply() writes the values back. Dialogs never wait for a
// user: a test queues its answers in UIDialogs() before the click that needs them, and then
// inspects what was asked. The current host and the dialog queue are global, so SetUp and TearDown
// set and clear them around each test.
class HMPagesTest : public ::testing::Test {
 protected:
  // Replaces the registrations made before, including those of the fixture's own package_{true};
  // otherwise the pages could not be empty after Register(false).
  void Register(bool designTime) { package_.Register(designTime); }
  void SetUp() override {
    SetCurrentHost(&host_);
    UIDialogs().Reset();
  }
  void TearDown() override {
    // An answer still queued means that an expected dialog did not open.
    EXPECT_EQ(UIDialogs().Pending(), 0u);
    UIDialogs().Reset();
    // The global pointer has to be cleared while host_ still exists, since the fixture's members
    // are destroyed after TearDown.
    SetCurrentHost(nullptr);
  }

  template <class Page>
  Page& Open(TLWAction& action, const std::string& name) {
    // Replaces the container of an earlier Open, so references to its pages and controls must not
    // be used afterwards.
    pages_ = std::make_unique<TPropertyPageContainer>(action);
    pages_->Read();
    auto* page = dynamic_cast<Page*>(pages_->FindPage(name));
    // The cast gives null for a missing page and for one of another type. Throwing ends the test
    // there, since a reference cannot report failure.
    if (!page) throw std::runtime_error("no page " + name);
    return *page;
  }
  static std::vector<std::string> CheckedEntries(const TCheckListBox& list) {
    std::vector<std::string> checked;
    for (int i = 0; i < list.Count(); ++i)
      if (list.Checked(i)) checked.push_back(list.Item(i));
    return checked;
  }

  lwtest::TPackageRegistration package_{true};
  THost host_{THost::Mode::Run};
  std::unique_ptr<TPropertyPageContainer> pages_;
};

TEST_F(HMPagesTest, RegistrationWithAndWithoutTheDesigner) {
  Register(false);
  // The reference stays good across the second Register, which changes the contents of the same
  // instance.
  const auto& r = TRegistrations::Instance();
  ASSERT_EQ(r.actions.size(), 2u);
  EXPECT_EQ(r.actions[0].actionClass->PersistenceId(), "action.helpandmanual.3");
  EXPECT_EQ(r.actions[0].category, "Help Compilers");
  EXPECT_EQ(r.actions[1].actionClass->PersistenceId(), "action.helpandmanual.4");
  EXPECT_EQ(r.actions[1].imageName, "HM4");
  ASSERT_EQ(r.options.size(), 1u);
  EXPECT_EQ(r.options[0].object->GetOptionKey(), "HM3");
  EXPECT_NE(r.FindIcon("HM3"), nullptr);
  EXPECT_TRUE(r.pages.empty());
  EXPECT_TRUE(r.editors.empty());

  Register(true);
  THM3Action hm3;
  TLWHM4Action hm4;
  // Lists the page names in the order the container holds them, so the comparisons below check
  // order as well as presence.
  auto names = [](TLWAction& action) {
    TPropertyPageContainer pages(action);
    std::vector<std::string> list;
    for (int i = 0; i < pages.GetPageCount(); ++i) list.push_back(pages.GetPage(i)->PageName());
    return list;
  };
  const std::vector<std::string> common = {
      "Options",     "WinHelp Options",         "HTMLHelp Options",   "Browser Help Options",
      "PDF Options", "MS Help 2.0/3.0 Options", "RTF Manual Options", "eWriter Exe Options"};
  EXPECT_EQ(names(hm3), common);
  // The version 4 action has the version 3 pages first and its three newer formats at the end.
  std::vector<std::string> newer = common;
  for (const char* page : {"eWriter eBook Options", "Mobi Help Options", "Docx Help Options"}) newer.push_back(page);
  EXPECT_EQ(names(hm4), newer);
  EXPECT_EQ(r.editors.size(), 11u);
}

TEST_F(HMPagesTest, Version3MaskListReadsBackTheBitsItStores) {
  THM3Action action;
  // Starts from an empty mask, so the stored value comes from the two clicks alone.
  action.HTMLHelpOpt = 0;
  auto& page = Open<THM3HTMLHelpOutputFrame>(action, "HTMLHelp Options");
  TCheckListBox& list = *page.HMOptions->clSettings;
  ASSERT_EQ(list.Count(), 13);
  // The version 3 list is fixed; custom builds belong to the version 4 action.
  EXPECT_FALSE(page.HMOptions->btnAdd->Visible());
  EXPECT_TRUE(CheckedEntries(list).empty());
  list.UserClickCheck(list.IndexOf("User Defined 2"));
  list.UserClickCheck(list.IndexOf("User Defined 4"));
  page.edtOutputFile->UserType("%Out%\\Guide.chm");
  ASSERT_TRUE(pages_->Apply());
  // Each entry stands for one bit, and the checked ones are added up: 16384 + 65536 = 81920.
  EXPECT_EQ(action.HTMLHelpOpt, 16384 + 65536);
  EXPECT_EQ(action.HTMLHelpFile, "%Out%\\Guide.chm");

  // Builds the page anew from the action, which proves that the stored mask selects the same two
  // entries again.
  auto& again = Open<THM3HTMLHelpOutputFrame>(action, "HTMLHelp Options");
  EXPECT_EQ(CheckedEntries(*again.HMOptions->clSettings),
            (std::vector<std::string>{"User Defined 2", "User Defined 4"}));
  // The version-3 PDF page shows its template; others show none.
  action.PDFTemplateFile = "t.mnl";
  auto& pdf = Open<THM3PDFOutputFrame>(action, "PDF Options");
  EXPECT_TRUE(pdf.edtTemplate->Visible());
  EXPECT_EQ(pdf.edtTemplate->Text(), "t.mnl");
  EXPECT_FALSE(Open<THM3ManualOutputFrame>(action, "RTF Manual Options").edtTemplate->Visible());
}

TEST_F(HMPagesTest, Version4NamesListKeepsSkinOptionsAndCustomBuilds) {
  TLWHM4Action action;
  // CHM is the stored code of the entry shown as HTML Help. Beta matches no known entry, so it is
  // added as a custom build, in capitals.
  action.HTMLHelpOpt = "CHM,Feedback button,Beta";
  action.SkinFileName = "a.hmskin";
  auto& page = Open<THM3HTMLHelpOutputFrame>(action, "HTMLHelp Options");
  TCheckListBox& list = *page.HMOptions->clSettings;
  // Nine standard entries, ten skin options and the one custom build taken from the action's text.
  ASSERT_EQ(list.Count(), 9 + 10 + 1);
  EXPECT_EQ(CheckedEntries(list), (std::vector<std::string>{"HTML Help", "Feedback button", "BETA"}));
  EXPECT_TRUE(page.edtTemplate->Visible());
  EXPECT_EQ(page.lblTemplate->Caption(), "Skin File");
  EXPECT_EQ(page.edtTemplate->Text(), "a.hmskin");
  page.edtTemplate->UserType("a.hmskin;b.hmskin");
  ASSERT_TRUE(pages_->Apply());
  // Applying writes codes back for standard entries, so HTML Help returns as CHM, while the custom
  // build keeps the capitals it got on reading.
  EXPECT_EQ(action.HTMLHelpOpt, "CHM,Feedback button,BETA");
  EXPECT_EQ(action.SkinFileName, "a.hmskin;b.hmskin");

  // Nothing checked stores an empty text.
  for (int i = 0; i < list.Count(); ++i)
    if (list.Checked(i)) list.UserClickCheck(i);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.HTMLHelpOpt, "");

  // A page without skins offers no skin options.
  auto& pdf = Open<THM3PDFOutputFrame>(action, "PDF Options");
  // Only the nine standard entries are left: the ten skin options are missing, and BETA belonged
  // to the text of the other output.
  EXPECT_EQ(pdf.HMOptions->clSettings->Count(), 9);
  EXPECT_TRUE(pdf.HMOptions->btnAdd->Visible());
}

TEST_F(HMPagesTest, CustomBuildsAreAddedOnceAndOnlyThemRemoved) {
  TLWHM4Action action;
  auto& page = Open<THM3PDFOutputFrame>(action, "PDF Options");
  THMOptionsFrame& options = *page.HMOptions;
  // A name that differs from an entry only in case is refused, and asked
  // for again with the name proposed; an empty answer ends it.
  UIDialogs().Push(TDialogAnswer::Confirm("docx help"));
  UIDialogs().Push(TDialogAnswer::Ok());
  UIDialogs().Push(TDialogAnswer::Confirm("Beta"));
  options.btnAdd->UserClick();
  const auto& asked = UIDialogs().Asked();
  // Three requests from one click: the name, the notice that it exists, and the name again. The
  // size is asserted first because the lines below index into the list.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].Title, "Add Custom Build");
  EXPECT_EQ(asked[0].Text, "Custom Build Name");
  EXPECT_EQ(asked[1].Text, "A Custom Build Named : docx help - already exists!");
  EXPECT_EQ(asked[2].Initial, "docx help");
  // Index 9 is the first place after the standard entries 0 to 8. A name typed here keeps its
  // case, unlike one read from the action.
  EXPECT_EQ(options.clSettings->Item(9), "Beta");
  EXPECT_TRUE(options.clSettings->Checked(9));
  UIDialogs().Push(TDialogAnswer::Cancel());
  options.btnAdd->UserClick();
  EXPECT_EQ(options.clSettings->Count(), 10);

  // The first and last standard entries, the two ends of the range that must not be removed.
  for (int index : {0, 8}) {
    options.clSettings->SetItemIndex(index);
    // The button's state follows its action, which works it out from the selected entry only when
    // updated.
    options.actRemove->Update();
    EXPECT_FALSE(options.btnRemove->Enabled()) << index;
  }
  options.clSettings->SetItemIndex(9);
  options.actRemove->Update();
  options.btnRemove->UserClick();
  EXPECT_EQ(options.clSettings->Count(), 9);
}

TEST_F(HMPagesTest, VersionListDecidesTheOutputsOffered) {
  TLWHM4Action action;
  action.HMVersion = hm9;
  // All three outputs exist in version 9 but not in version 4, so the switch below has something
  // to clear.
  action.CompileMobiHelp = action.CompileDocxHelp = action.CompileEPub = true;
  auto& page = Open<THM3SettingsFrame>(action, "Options");
  EXPECT_EQ(page.cbxVersion->Text(), "Help & Manual 9.0");
  EXPECT_FALSE(page.chkCompileWinHelp->Visible());
  EXPECT_TRUE(page.chkCreateMobi->Checked());

  // Choosing a version unchecks the outputs it lacks as well as hiding them; a hidden check would
  // otherwise still be applied.
  page.cbxVersion->UserSelect(0);  // 4
  EXPECT_FALSE(page.chkCreateMobi->Checked());
  EXPECT_FALSE(page.chkCreateDocx->Checked());
  EXPECT_FALSE(page.chkCreateEPub->Checked());
  EXPECT_FALSE(page.chkCreateEPub->Visible());
  EXPECT_TRUE(page.chkCompileWinHelp->Visible());
  page.chkCompileWinHelp->UserClick();
  page.chkCreateManual->UserClick();

  // The list position is not the version minus four: position 0 is 4, but 7.0 is at position 4.
  // The two outputs checked just before are not offered here and have to be cleared.
  page.cbxVersion->UserSelect(4);  // 7.0
  EXPECT_FALSE(page.chkCompileWinHelp->Checked());
  EXPECT_FALSE(page.chkCreateManual->Checked());
  EXPECT_TRUE(page.chkCreateMobi->Visible());
  page.chkCreateMobi->UserClick();
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action.HMVersion, hm7);
  EXPECT_TRUE(action.CompileMobiHelp);
  EXPECT_FALSE(action.CompileWinHelp);

  // The version-3 action hides the list and keeps its version.
  THM3Action hm3;
  auto& three = Open<THM3SettingsFrame>(hm3, "Options");
  EXPECT_FALSE(three.cbxVersion->Visible());
  EXPECT_FALSE(three.chkCreateEPub->Visible());
  UIDialogs().Push(TDialogAnswer::Confirm("/p/Manual.hm3"));
  three.edtProjectFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Help & Manual3 Files(*.hm3)|*.hm3");
  ASSERT_TRUE(pages_->Apply());
  // The qualifier is needed because the local action hm3 hides the enumerator of the same name.
  EXPECT_EQ(hm3.HMVersion, lw::hm3);
  EXPECT_EQ(hm3.ProjectFile, "/p/Manual.hm3");
}

TEST_F(HMPagesTest, BrowseButtonsStartFromTheExpandedTextOrTheTextAsItStands) {
  // The host's variables are what the page uses to expand %Out%.
  host_.Variables().Set("Out", "/out");
  TLWHM4Action action;
  action.HTMLHelpFile = "%Out%/Guide.chm";
  auto& page = Open<THM3HTMLHelpOutputFrame>(action, "HTMLHelp Options");
  UIDialogs().Push(TDialogAnswer::Confirm("/elsewhere/Guide.chm"));
  page.edtOutputFile->UserPressButton();
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, "Select Output File");
  EXPECT_EQ(asked.Filter, "HTMLHelp File (*.chm)|*.chm");
  // The dialog gets the expanded path, %Out%/Guide.chm becoming /out/Guide.chm, while the edit
  // keeps the variable until a file is chosen.
  EXPECT_EQ(asked.Initial, "/out/Guide.chm");
  EXPECT_EQ(asked.InitialDir, "/out/");
  // The chosen path replaces the text as it is; it is not turned back into one with a variable.
  EXPECT_EQ(page.edtOutputFile->Text(), "/elsewhere/Guide.chm");

  // A text that does not expand is proposed as it stands.
  page.edtTemplate->UserType("%Nope%/x.hmskin");
  UIDialogs().Push(TDialogAnswer::Cancel());
  page.edtTemplate->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "%Nope%/x.hmskin");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Help & Manual Skins(*.hmskin)|*.hmskin");
  // Cancelling leaves the text untouched.
  EXPECT_EQ(page.edtTemplate->Text(), "%Nope%/x.hmskin");
}

TEST_F(HMPagesTest, OptionPageWritesOnlyChangedLocations) {
  TLWHM3Options options;
  options.SetHM5Location("/opt/hm5/HelpMan.exe");
  // Setting the location marked the options as modified; the mark is cleared so that only the
  // page's writing can set it again.
  options.SetModified(false);
  TLWHM3OptFrame page;
  page.ReadOptions(&options);
  EXPECT_EQ(page.LocationEdit(5).Text(), "/opt/hm5/HelpMan.exe");
  page.WriteOptions(&options);
  // Writing back equal values must not mark the options, or merely viewing the page would count as
  // a change.
  EXPECT_FALSE(options.IsModified());

  UIDialogs().Push(TDialogAnswer::Confirm("/opt/hm9/HelpMan.exe"));
  page.LocationEdit(9).UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Help & Manual Location");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Help & Manual  Compiler (HelpMan.exe)|HelpMan.exe");
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetHM9Location(), "/opt/hm9/HelpMan.exe");
  EXPECT_TRUE(options.IsModified());
}

TEST_F(HMPagesTest, InspectorEditorsOpenTheirSettingsDialog) {
  struct Case {
    // A function instead of an editor, so that each pass gets a new one through the common base
    // class.
    std::function<std::unique_ptr<TDCDsgnPropertyEditor>()> make;
    const char* property;
    TDialogKind kind;
    std::string title, filter, extension;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<THM3PDFFileNameEdit>(); }, "PDFFile", TDialogKind::BrowseForFile,
       "Select Output File", "PDF Files (*.pdf)|*.pdf", ".pdf"},
      {[] { return std::make_unique<THM3MSHelp2FileNameEdit>(); }, "MSHelp2File", TDialogKind::BrowseForFile,
       "Select Output File", "", ""},
      {[] { return std::make_unique<THM3LogFileNameEdit>(); }, "ErrorLogFile", TDialogKind::BrowseForFile,
       "Select Log File", "Help & Manual3 Log Files(*.log;*.txt)|*.log;*.txt", ".log"},
      {[] { return std::make_unique<THM3BrowserHelpFileNameEdit>(); }, "BrowserHelpFile",
       TDialogKind::BrowseForDirectory, "Select Output Directory", "", ""},
  };
  for (const auto& c : cases) {
    TLWHM4Action action;
    auto editor = c.make();
    // Ties the editor to one property of this action; Edit then stores the confirmed path there.
    editor->Attach(&action, c.property);
    UIDialogs().Push(TDialogAnswer::Confirm("/chosen/out.x"));
    editor->Edit();
    const TDialogRequest& asked = UIDialogs().LastAsked();
    EXPECT_EQ(asked.Kind, c.kind) << c.property;
    EXPECT_EQ(asked.Title, c.title) << c.property;
    EXPECT_EQ(asked.Filter, c.filter) << c.property;
    // MSHelp2File and the directory dialog have neither filter nor extension, so the chosen name
    // is stored as given.
    EXPECT_EQ(asked.DefaultExt, c.extension) << c.property;
    EXPECT_EQ(action.GetPropertyText(c.property), "/chosen/out.x") << c.property;
  }
}

}  // namespace
