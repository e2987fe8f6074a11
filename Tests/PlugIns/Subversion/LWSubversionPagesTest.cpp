// The designer side of the Subversion package: the pages registered in the
// designer, their reading and writing of every setting, the enabling rules
// between controls, the dialogs and the option pages. The package is
// registered into a recording context, so the process's registrations stay
// those of a run without the designer.

#include "Host/Pages.h"
#include "PlugIns/Subversion/LWSubversionActions.h"
#include "PlugIns/Subversion/LWSubversionDialogs.h"
#include "PlugIns/Subversion/LWSubversionInfo.h"
#include "PlugIns/Subversion/LWSubversionOptionPages.h"
#include "PlugIns/Subversion/LWSubversionPages.h"
#include "PlugIns/Subversion/LWSubversionReg.h"
#include "PlugIns/Subversion/LWSubversionStatus.h"
#include "Platform/DateTime.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Keyboard.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace lw {
namespace {

using Strings = std::vector<std::string>;

// One object plays the load context and all of its services, handing itself out from each
// accessor. It keeps the actions, icons, pages and option pages that LWRegister reports and
// ignores the rest through empty bodies.
class TRecordingContext : public IPackageLoadContext, ICoreActionService, IOptionsRegistration, ICoreScriptingService {
 public:
  struct TPages {
    const TClassInfo* actionClass;
    std::vector<TPropertyPageFactory> factories;
  };
  // True makes LWRegister take the designer's path and register the pages, which it leaves out
  // otherwise.
  bool IsDesignTime() const override { return true; }
  void RegisterSystemVariable(const std::string&, const std::string&, const std::string&) override {}
  ICoreActionService& ActionService() override { return *this; }
  IOptionsRegistration& OptionsRegistration() override { return *this; }
  ICoreScriptingService& ScriptingService() override { return *this; }
  void RegisterIcon(const std::string& name, const std::string& png) override { icons[name] = png; }
  void RegisterActionClass(const std::string& category, const TClassInfo& actionClass,
                           const std::string& imageName) override {
    actions.push_back({category, &actionClass, imageName});
  }
  void RegisterPropertyPageClasses(const TClassInfo& actionClass, std::vector<TPropertyPageFactory> f) override {
    pages.push_back({&actionClass, std::move(f)});
  }
  void RegisterPropertyEditor(const std::string&, const TClassInfo*, TPropertyEditorFactory,
                              const std::string&) override {}
  void RegisterOptionsClass(TOptionsFactory, const std::string&) override {}
  void RegisterOptionPages(const std::string& name, std::vector<TOptionPageFactory> f) override {
    optionsClass = name;
    optionPages = std::move(f);
  }
  void RegisterScriptConstant(const std::string&, int64_t) override {}
  void RegisterScriptEnum(const std::string&, const std::vector<std::pair<std::string, int64_t>>&) override {}
  void RegisterScriptMethod(const TClassInfo&, const std::string&, TScriptMethod, const std::string&) override {}
  void RegisterGlobalWrapper(const std::string&, std::shared_ptr<TSerializableObject>) override {}

  std::map<std::string, std::string> icons;
  std::vector<TActionRegistration> actions;
  std::vector<TPages> pages;
  std::string optionsClass;
  std::vector<TOptionPageFactory> optionPages;
};

// Registers on the first call and returns the same recording afterwards. The tests share it, so
// they should only read from it.
TRecordingContext& Designer() {
  static TRecordingContext context = [] {
    TRecordingContext c;
    LWRegister(c);
    return c;
  }();
  return context;
}

// Creates the action through its class information, so a test can work from the registered class
// alone. A class that does not make a TLWAction gives a null pointer and a recorded failure.
std::shared_ptr<TLWAction> NewAction(const TClassInfo& info) {
  auto action = std::dynamic_pointer_cast<TLWAction>(info.Create());
  EXPECT_NE(action, nullptr) << info.ClassName();
  return action;
}

// Dialogs and keyboard are process-wide doubles. A test pushes its answers before the step that
// opens a dialog, and then looks at what was asked. Reset clears what an earlier test left, and
// TearDown fails a test whose expected dialog did not appear.
class SubversionPages : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDialogs().Reset();
    Keyboard().Reset();
  }
  void TearDown() override { EXPECT_EQ(UIDialogs().Pending(), 0u) << "answers left unused"; }
};

// ---------------------------------------------------------------- registration

TEST_F(SubversionPages, DesignerRegistersEveryActionsPagesInTabOrder) {
  // The order matters twice: classes are compared by position with the order of registration, and
  // page names with the order of the tabs.
  const std::vector<std::pair<std::string, Strings>> expected = {
      {"TLWSubversionAdd", {"Details", "General Options"}},
      {"TLWSubversionDelete", {"Delete Options", "General Options"}},
      {"TLWSubversionCheckout", {"Details", "General Options"}},
      {"TLWSubversionCleanup", {"Details", "General Options"}},
      {"TLWSubversionCommit", {"Details", "General Options"}},
      {"TLWSubversionCopy", {"Details", "General Options"}},
      {"TLWSubversionExport", {"Details", "General Options"}},
      {"TLWSubversionImport", {"Details", "General Options"}},
      {"TLWSubversionInfo", {"Details", "General Options"}},
      {"TLWSubversionMkDir", {"Details", "General Options"}},
      {"TLWSubversionUpdate", {"Details", "General Options"}},
      {"TLWSubversionStatus", {"Details", "General Options"}},
      {"TLWSubversionSwitch", {"Details", "General Options"}},
      {"TLWSubversionRevert", {"Details", "General Options"}},
      {"TLWSubversionGeneric", {"Details"}},
      {"TLWSubversionPinExternal", {"Details"}},
  };
  const auto& pages = Designer().pages;
  // The loop reads expected by the index of pages, so a different number has to stop the test
  // here.
  ASSERT_EQ(pages.size(), expected.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(pages[i].actionClass->ClassName(), expected[i].first);
    auto action = NewAction(*pages[i].actionClass);
    TPropertyPageContainer container(*action, pages[i].factories);
    Strings names;
    for (int p = 0; p < container.GetPageCount(); ++p) {
      names.push_back(container.GetPage(p)->PageName());
      EXPECT_EQ(container.GetPage(p)->Owner(), &container);
    }
    EXPECT_EQ(names, expected[i].second);
    // A fresh action goes through the pages unchanged (the commit page
    // warns about its empty message).
    if (expected[i].first == "TLWSubversionCommit") UIDialogs().Push(TDialogAnswer::Ok());
    container.Read();
    EXPECT_TRUE(container.Apply());
  }
}

TEST_F(SubversionPages, OptionPagesAndIconsAreRegistered) {
  TRecordingContext& designer = Designer();
  EXPECT_EQ(designer.optionsClass, "TSubversionOptions");
  Strings names;
  for (auto& factory : designer.optionPages) names.push_back(factory()->GetPageName());
  EXPECT_EQ(names, (Strings{"Global Options", "Utility Options", "Repository Defaults"}));
  for (const auto& action : designer.actions) {
    // Icons are stored under upper-case names while actions name theirs in mixed case, such as
    // Subversion_Add. The lookup has to convert the name.
    auto icon = designer.icons.find(UpperCase(action.imageName));
    ASSERT_NE(icon, designer.icons.end()) << action.imageName;
    // The first eight bytes of a PNG file are fixed. Comparing them shows that real image data was
    // registered and not a file name or an empty text.
    EXPECT_EQ(icon->second.substr(0, 8), "\x89PNG\r\n\x1a\n");
  }
  EXPECT_NE(designer.icons.at("SUBVERSION_ADD"), designer.icons.at("SUBVERSION_DELETE"));
}

// ---------------------------------------------------------------- read and write

// A value different from the default for each kind of setting.
void SetDistinctValue(TLWAction& action, const TPropInfo& prop) {
  const std::string& name = prop.name;
  switch (prop.kind) {
    // A boolean is turned over, whatever its default is. For the other kinds a fixed value is
    // used, which works as long as it differs from the default.
    case TPropKind::Boolean: action.SetPropertyValue(name, !std::get<bool>(action.GetPropertyValue(name))); break;
    case TPropKind::Enum: action.SetPropertyValue(name, int64_t{2}); break;
    case TPropKind::Integer: action.SetPropertyValue(name, int64_t{7}); break;
    default:
      // The encoding page offers a fixed list and loses a name that is not in it, so this setting
      // needs a real one. Other texts contain the name of their property, which exposes two
      // controls that were swapped.
      if (name == "Encoding") action.SetPropertyValue(name, std::string("UTF-8"));
      else action.SetPropertyValue(name, "value of " + name);
  }
}

std::set<std::string> PropertyNames(const TClassInfo& info) {
  std::set<std::string> names;
  for (const TPropInfo* p : info.Properties()) names.insert(p->name);
  return names;
}

// Published settings no page edits: the host's run settings, switches that
// only the inspector sets, and a few per action.
bool NotOnPages(const std::string& className, const std::string& property) {
  // A setting listed here is left out of the round trip. A new published setting that is on no
  // page and not listed makes the round trip fail.
  static const std::set<std::string> anywhere = {"ExtraCommandLineArgs",
                                                 "UseAbsolutePaths",
                                                 "ForceLog",
                                                 "NoUnlock",
                                                 "IgnoreExternals",
                                                 "NativeEOL",
                                                 "OverrideRepository",
                                                 "ReportSuccess",
                                                 "ExtraCmdLineParamsAtStart",
                                                 "ExtraCmdLineParamsAtEnd",
                                                 "LogProcessParameters"};
  // clang-format off
  static const std::set<std::pair<std::string, std::string>> perAction = {
      {"TLWSubversionCommit", "Targets"},
      {"TLWSubversionDelete", "UserName"},
      {"TLWSubversionDelete", "Password"},
      {"TLWSubversionStatus", "UserName"},
      {"TLWSubversionStatus", "Password"},
      {"TLWSubversionGeneric", "WorkFolder"},
      {"TLWSubversionGeneric", "ConfigDir"}};
  // clang-format on
  return anywhere.count(property) > 0 || perAction.count({className, property}) > 0;
}

// Each page reads from one action and writes to a second, new one. A setting that no page carries
// over keeps its default in the second and differs from the first, so forgotten controls are found
// without a list of them.
TEST_F(SubversionPages, EveryPageWritesBackTheSettingsItRead) {
  // The settings of the general base class belong to the host, and the Subversion pages are not
  // expected to edit them.
  const std::set<std::string> hostSettings = PropertyNames(TLWExecuteAbstractAction::ClassInfo());
  for (const auto& entry : Designer().pages) {
    const TClassInfo& info = *entry.actionClass;
    SCOPED_TRACE(info.ClassName());
    auto source = NewAction(info);
    auto target = NewAction(info);
    std::vector<const TPropInfo*> edited;
    for (const TPropInfo* prop : info.Properties()) {
      if (prop->hidden || prop->readOnly || hostSettings.count(prop->name) || NotOnPages(info.ClassName(), prop->name))
        continue;
      SetDistinctValue(*source, *prop);
      edited.push_back(prop);
    }
    ASSERT_FALSE(edited.empty());
    TPropertyPageContainer pages(*source, entry.factories);
    for (int p = 0; p < pages.GetPageCount(); ++p) {
      // The pages are called directly and not through the container, which works on a single
      // action and could not show what was left unwritten.
      pages.GetPage(p)->ReadActionData(source.get());
      pages.GetPage(p)->WriteActionData(target.get());
    }
    for (const TPropInfo* prop : edited)
      EXPECT_EQ(target->GetPropertyText(prop->name), source->GetPropertyText(prop->name)) << prop->name;
  }
}

// A page works on one class of action. Given another it must throw before reading, even though
// both actions share a base class.
TEST_F(SubversionPages, APageRefusesAnotherKindOfAction) {
  TSubversionCopyFrame page;
  TLWSubversionAdd add;
  EXPECT_THROW(page.ReadActionData(&add), std::invalid_argument);
  TSubversionPinExternalsFrame pin;
  EXPECT_THROW(pin.ReadActionData(&add), std::invalid_argument);
}

// ---------------------------------------------------------------- enabling rules

TEST_F(SubversionPages, InfoPathWithVariableDisablesItsBrowseButton) {
  // The value of a variable is not known while editing, so there is no folder to browse from. The
  // button follows each change of the text and comes back when the variable is gone.
  TSubversionInfoFrame page;
  TLWSubversionInfo action;
  page.ReadActionData(&action);
  auto& path = page.Find<TButtonEdit>("edtPath");
  EXPECT_TRUE(path.ButtonEnabled());
  path.UserType("%ROOT%/src");
  EXPECT_FALSE(path.ButtonEnabled());
  path.UserType("src");
  EXPECT_TRUE(path.ButtonEnabled());
}

TEST_F(SubversionPages, ServerSideOptionsDisableTheWorkFolder) {
  TSubversionCopyFrame copyPage;
  TLWSubversionCopy copy;
  // Set before reading, this shows that loading applies the enabling rule too, not just a later
  // click.
  copy.SetServerSideCopy(true);
  copyPage.ReadActionData(&copy);
  auto& workFolder = copyPage.Find<TButtonEdit>("edtWorkFolder");
  EXPECT_FALSE(workFolder.Enabled());
  copyPage.Find<TCheckBox>("chkServerSideCopy").UserClick();
  EXPECT_TRUE(workFolder.Enabled());
  auto& destination = copyPage.Find<TButtonEdit>("edtDestination");
  // A variable in the destination turns off both of its buttons, the one for browsing and the one
  // beside it.
  destination.UserType("%TARGET%");
  EXPECT_FALSE(destination.ButtonEnabled());
  EXPECT_FALSE(destination.AltBtnEnabled());

  TSubversionMkDirFrame mkdirPage;
  TLWSubversionMkDir mkdir;
  mkdirPage.ReadActionData(&mkdir);
  mkdirPage.Find<TCheckBox>("chkServerSideDir").UserClick();
  EXPECT_FALSE(mkdirPage.Find<TButtonEdit>("edtWorkFolder").Enabled());
  mkdirPage.WriteActionData(&mkdir);
  EXPECT_TRUE(mkdir.GetServerSideDir());
}

// The source is meaningful only while relocating. Otherwise its edit is disabled and what it shows
// is not written, so the address stored earlier is not lost.
TEST_F(SubversionPages, SwitchKeepsTheStoredSourceWhileRelocateIsClear) {
  TSubversionSwitchFrame page;
  TLWSubversionSwitch action;
  action.SetSource("svn://old/repo");
  page.ReadActionData(&action);
  auto& source = page.Find<TButtonEdit>("edtSource");
  EXPECT_FALSE(source.IsEnabled());
  // SetText fills the edit although it is disabled. This gives WriteActionData a different text
  // that it has to ignore.
  source.SetText("svn://typed/elsewhere");
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetSource(), "svn://old/repo");

  page.Find<TCheckBox>("chkRelocate").UserClick();
  EXPECT_TRUE(source.IsEnabled());
  // While relocating, the Path button opens nothing.
  page.Find<TButtonEdit>("edtPath").UserPressButton();
  EXPECT_TRUE(UIDialogs().Asked().empty());
  // The same text as before is written now, because the box is ticked.
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetSource(), "svn://typed/elsewhere");
  EXPECT_TRUE(action.GetRelocate());
}

TEST_F(SubversionPages, AutoPropertySwitchesExcludeEachOther) {
  TSubversionImportOptionFrame page;
  TLWSubversionImport action;
  // Both switches are set in the action, a state that the page does not let a user click together.
  // Loading must show it unchanged and not clear one of them.
  action.SetFlagOption(svoAutoprops, true);
  action.SetFlagOption(svoNoAutoprops, true);
  page.ReadActionData(&action);
  auto& on = page.Find<TCheckBox>("chkAutoProps");
  auto& off = page.Find<TCheckBox>("chkNoAutoProps");
  EXPECT_TRUE(on.Checked() && off.Checked()) << "loading shows what is stored";
  // From both ticked, the first two clicks clear one box each, and the third ticks the second box
  // alone.
  off.UserClick();
  on.UserClick();
  off.UserClick();
  EXPECT_FALSE(on.Checked());
  EXPECT_TRUE(off.Checked());
}

TEST_F(SubversionPages, ClearingNonInteractiveAsksAndCancelKeepsItOn) {
  TSubversionUpdateOptionFrame page;
  TLWSubversionUpdate action;
  page.ReadActionData(&action);
  auto& box = page.Find<TCheckBox>("chkNonInteractive");
  ASSERT_TRUE(box.Checked());
  // The answer has to be waiting before the click, because the question is asked while the click
  // is being handled. Cancel puts the tick back.
  UIDialogs().Push(TDialogAnswer::Cancel());
  box.UserClick();
  EXPECT_TRUE(box.Checked());
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, " Usage Warning");
  EXPECT_EQ(asked.Text, NonInteractiveWarning());
  // Cancel is the default button, so pressing Enter without reading keeps the client from waiting
  // for input.
  EXPECT_EQ(asked.DefaultButton, mrCancel);
  UIDialogs().Push(TDialogAnswer::Ok());
  box.UserClick();
  EXPECT_FALSE(box.Checked());
  // The accepted change is in the control only, and reaches the action when the page is written.
  page.WriteActionData(&action);
  EXPECT_FALSE(action.GetFlagOption(svoNonInteractive));
}

// The option page is shared by several subcommands and hides the switches that this one does not
// take. Hidden controls still carry their values, so saving a page does not wipe settings that the
// user cannot see.
TEST_F(SubversionPages, OptionPagesShowOnlyTheirSwitchesButWriteAll) {
  TSubversionDeleteOptionsFrame page;
  EXPECT_TRUE(page.Find<TCheckBox>("chkQuiet").Visible());
  EXPECT_FALSE(page.Find<TCheckBox>("chkForce").Visible());
  EXPECT_FALSE(page.Find<TButtonEdit>("edtDiff3").Visible());
  TLWSubversionDelete action;
  action.SetFlagOption(svoForce, true);
  action.SetArgumentOption(svoDiff3Cmd, "/usr/bin/diff3");
  page.ReadActionData(&action);
  TLWSubversionDelete copy;
  page.WriteActionData(&copy);
  EXPECT_TRUE(copy.GetFlagOption(svoForce));
  EXPECT_EQ(copy.GetArgumentOption(svoDiff3Cmd), "/usr/bin/diff3");
}

// ---------------------------------------------------------------- validation and lists

TEST_F(SubversionPages, EmptyCommitMessageWarnsButIsAccepted) {
  TSubversionCommitFrame page;
  TLWSubversionCommit action;
  page.ReadActionData(&action);
  // Ok answers the warning, after which Validate returns true: the empty message is pointed out
  // but not refused.
  UIDialogs().Push(TDialogAnswer::Ok());
  EXPECT_TRUE(page.Validate());
  EXPECT_EQ(UIDialogs().LastAsked().Text, "Warning: the commit message is empty");
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtWarning);

  page.Find<TMemo>("memComment").UserType("first line\nsecond line");
  EXPECT_TRUE(page.Validate());
  // The total is still one request, which means that the second Validate asked nothing.
  EXPECT_EQ(UIDialogs().Asked().size(), 1u);
  page.WriteActionData(&action);
  // Line ends are stored as carriage return and line feed, whatever was typed.
  EXPECT_EQ(action.GetArgumentOption(svoMessage), "first line\r\nsecond line");
}

TEST_F(SubversionPages, StatusConditionListsMapToTheEnumerations) {
  TSubversionStatusFrame page;
  TLWSubversionStatus action;
  // Conditions are numbered from 1, in line with the names of the controls.
  action.Condition(1).Cond = fcTotalItemsAdded;
  action.Condition(1).Logic = flGT;
  page.ReadActionData(&action);
  auto& cond = page.Find<TComboBox>("cmbFailCond1");
  EXPECT_EQ(cond.Text(), "Total Items Added");
  EXPECT_EQ(page.Find<TComboBox>("cmbFailLogic1").Text(), "Greater than");
  // The position in the list is the value of the enumeration. Inserting or sorting entries on one
  // side alone would make the page store a different condition from the one shown.
  EXPECT_EQ(cond.Item(fcTotalitemswithNewerRevisions), "Total Items with Newer Revisions");
  cond.UserSelect(0);
  page.Find<TComboBox>("cmbFailCond2").UserSelect(fcTotalItemsMissing);
  page.Find<TSpinEdit>("edtFailCount2").UserType("5");
  // The two radio buttons stand for one boolean, and choosing "or" makes it false.
  page.Find<TRadioButton>("rbOr").UserClick();
  page.WriteActionData(&action);
  EXPECT_EQ(action.Condition(1).Cond, fcNone);
  EXPECT_EQ(action.Condition(2).Cond, fcTotalItemsMissing);
  EXPECT_EQ(action.Condition(2).Count, 5);
  EXPECT_FALSE(action.GetFailComparisonLogicAND());
}

TEST_F(SubversionPages, InfoGridTakesVariablesFromTheCombo) {
  TSubversionInfoFrame page;
  TLWSubversionInfo action;
  action.URLTargetVariable = "OLD";
  auto& combo = page.Find<TVariableCombo>("cmbVariable");
  // The provider supplies the variable names in place of the host's and is set before the page
  // reads its action.
  combo.SetProvider([](bool) { return Strings{"OLD", "REPO_UUID"}; });
  page.ReadActionData(&action);
  auto& grid = page.Find<TStringGrid>("grdVariables");
  EXPECT_EQ(grid.Row(1), (Strings{"URL :", "OLD"}));
  EXPECT_EQ(grid.Cell(0, 8), "Last change revision :");
  // Column 1 of row 2 is the variable for the UUID. Selecting the cell shows the combo there, and
  // a choice goes into the cell and hides the combo again. Row 1 must keep its old variable.
  grid.UserSelectCell(1, 2);
  EXPECT_TRUE(combo.Visible());
  combo.UserSelect(combo.IndexOf("REPO_UUID"));
  EXPECT_FALSE(combo.Visible());
  page.WriteActionData(&action);
  EXPECT_EQ(action.UUIDTargetVariable, "REPO_UUID");
  EXPECT_EQ(action.URLTargetVariable, "OLD");
}

// ---------------------------------------------------------------- dialogs

void PressOK(TForm& form) { form.Find<TButton>("btnOK").UserClick(); }

TEST_F(SubversionPages, UrlBuilderOnInvalidPartsLeavesThePageEditAlone) {
  TSubversionSwitchFrame page;
  TLWSubversionSwitch action;
  action.SetDestination("svn://server/trunk");
  page.ReadActionData(&action);
  // The function given to PlayForm acts as the user and runs when the form is shown, so it must be
  // pushed before the button that opens the form is pressed.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    form.Find<TComboBox>("cmbMethod").UserSelect(1);  // http, and no host
    form.Find<TEdit>("edtHost").UserType("");
    PressOK(form);
  }));
  page.Find<TButtonEdit>("edtDestination").UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, " Subversion URL Builder");
  // OK was pressed, but http without a host gives no URL. The page keeps its old text and is not
  // emptied.
  EXPECT_EQ(page.Find<TButtonEdit>("edtDestination").Text(), "svn://server/trunk");
}

// A tunnel is part of the protocol: svn+ssh is split into the method svn and the SSH box, and any
// other name after the plus goes into the custom tunnel edit. That edit is enabled only for a
// custom tunnel.
TEST_F(SubversionPages, UrlBuilderFillsFromTunnelProtocolsAndBuilds) {
  TSubversionRepositoryBuilder ssh(nullptr);
  ssh.SetURL("svn+ssh://host/repo");
  EXPECT_EQ(ssh.Find<TComboBox>("cmbMethod").Text(), "svn");
  EXPECT_TRUE(ssh.Find<TCheckBox>("chkSSHTunnel").Checked());
  EXPECT_FALSE(ssh.Find<TEdit>("edtTunnel").Enabled());

  TSubversionRepositoryBuilder custom(nullptr);
  custom.SetURL("svn+rsh://host/repo");
  EXPECT_TRUE(custom.Find<TCheckBox>("chkCustomTunnel").Checked());
  EXPECT_EQ(custom.Find<TEdit>("edtTunnel").Text(), "rsh");

  std::string url = "svn://old/place";
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    // The file method fixes the host to localhost and turns the tunnels off. Moving on to https
    // empties the host again, so that localhost is not taken for a server.
    form.Find<TComboBox>("cmbMethod").UserSelect(0);
    EXPECT_EQ(form.Find<TEdit>("edtHost").Text(), "localhost");
    EXPECT_FALSE(form.Find<TEdit>("edtHost").Enabled());
    EXPECT_FALSE(form.Find<TCheckBox>("chkSSHTunnel").Enabled());
    form.Find<TComboBox>("cmbMethod").UserSelect(2);
    EXPECT_EQ(form.Find<TEdit>("edtHost").Text(), "");
    form.Find<TEdit>("edtHost").UserType("server");
    form.Find<TSpinEdit>("edtPort").UserType("8443");
    form.Find<TButtonEdit>("edtPath").UserType("repo/my dir");
    // The preview follows each change. The port is not the standard one for https and is written,
    // and the blank becomes %%20 with a doubled percent sign.
    EXPECT_EQ(form.Find<TEdit>("edtConnect").Text(), "https://server:8443/repo/my%%20dir");
    PressOK(form);
  }));
  EXPECT_TRUE(GetSubversionURL(nullptr, url));
  EXPECT_EQ(url, "https://server:8443/repo/my%%20dir");
}

TEST_F(SubversionPages, UrlListUnquotesItemsAndFollowsItsRules) {
  std::string urls = "\"http://a/x\" svn://b/y";
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    // The items in their final order are available on the dialog class alone, so the general form
    // has to be cast.
    auto& dialog = dynamic_cast<TSubversionRepositoryDialog&>(form);
    auto& list = form.Find<TListBox>("lstItems");
    auto& edit = form.Find<TButtonEdit>("edtItem");
    EXPECT_EQ(list.Items(), (Strings{"http://a/x", "svn://b/y"}));
    EXPECT_EQ(edit.Text(), "http://a/x");
    auto& add = form.Find<TButton>("btnAdd");
    // The edit shows the selected first item, and adding it again would make a duplicate. Being
    // first, it also cannot move up.
    EXPECT_FALSE(add.IsEnabled()) << "already in the list";
    EXPECT_FALSE(form.Find<TButton>("btnUp").IsEnabled());
    EXPECT_TRUE(form.Find<TButton>("btnDown").IsEnabled());
    edit.UserType("not a url");
    EXPECT_FALSE(add.IsEnabled());
    EXPECT_FALSE(form.Find<TButton>("btnReplace").IsEnabled());
    // Text with a variable cannot be opened in the URL builder, so the button is off until a plain
    // URL is typed. Blanks around that URL are removed when it is added.
    edit.UserType("%REPO%/trunk");
    EXPECT_FALSE(edit.ButtonEnabled());
    edit.UserType(" https://c/z ");
    EXPECT_TRUE(edit.ButtonEnabled());
    add.UserClick();
    EXPECT_EQ(list.Item(2), "https://c/z");
    // With Ctrl held, this key moves the selected item and not the selection: the new URL goes
    // from index 2 to 1. The shift state is process-wide and has to be cleared again.
    Keyboard().SetShiftState(ssCtrl);
    list.UserPressKey(38);
    Keyboard().SetShiftState(0);
    EXPECT_EQ(dialog.Items(), (Strings{"http://a/x", "https://c/z", "svn://b/y"}));
    // The moved item is still the selected one, so this removes the new URL. The result is the
    // original list without the quotes it did not need.
    form.Find<TButton>("btnDelete").UserClick();
    PressOK(form);
  }));
  EXPECT_TRUE(GetSubversionURLs(nullptr, urls));
  EXPECT_EQ(urls, "http://a/x svn://b/y");
}

TEST_F(SubversionPages, UrlListCancelAndUnbalancedQuotes) {
  std::string urls = "svn://a/x \"svn://b";
  // Answers are used in the order in which they were pushed: first the message about the unclosed
  // quote, then the form, which opens with an empty list.
  UIDialogs().Push(TDialogAnswer::Ok());  // the error about the list
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    EXPECT_EQ(form.Find<TListBox>("lstItems").Count(), 0);
    EXPECT_FALSE(form.Find<TButton>("btnOK").IsEnabled());
    form.Find<TButton>("btnCancel").UserClick();
  }));
  EXPECT_FALSE(GetSubversionURLs(nullptr, urls));
  // After Cancel the caller's text is unchanged, even though it could not be read as a list.
  EXPECT_EQ(urls, "svn://a/x \"svn://b");
  EXPECT_EQ(UIDialogs().Asked().front().Type, mtError);
}

TEST_F(SubversionPages, PathListQuotesEveryItemAndBrowsesRelativeToTheWorkFolder) {
  std::string paths = "\"src/my file.c\" docs";
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& edit = form.Find<TButtonEdit>("edtItem");
    EXPECT_EQ(form.Find<TListBox>("lstItems").Items(), (Strings{"src/my file.c", "docs"}));
    EXPECT_FALSE(edit.ButtonEnabled()) << "files only";
    EXPECT_TRUE(edit.AltBtnEnabled());
    // The file dialog opens on top of the form, so its answer is pushed from inside the function
    // that plays the form.
    UIDialogs().Push(TDialogAnswer::Confirm("/work/copy/lib/a.c"));
    edit.UserPressAltButton();
    // Browsing starts at the selected item, made absolute with the work folder. The chosen file
    // goes the other way: /work/copy is taken off and lib/a.c remains.
    EXPECT_EQ(UIDialogs().LastAsked().Initial, "/work/copy/src/my file.c");
    EXPECT_EQ(edit.Text(), "lib/a.c");
    form.Find<TButton>("btnAdd").UserClick();
    PressOK(form);
  }));
  EXPECT_TRUE(GetSubversionPaths(paths, "/work/copy", pdtFiles, nullptr));
  // The path list puts quotes around every item, also around those without a blank that came in
  // without them. The URL list does not.
  EXPECT_EQ(paths, "\"src/my file.c\" \"docs\" \"lib/a.c\"");
}

TEST_F(SubversionPages, PathListWithVariableWorkFolderCannotBrowse) {
  // The value of %ROOT% is unknown here. There is no absolute folder to start from or to make a
  // chosen path relative to, so both buttons stay off.
  TSubversionPathDialog dialog(nullptr, "%ROOT%/copy", pdtBoth);
  dialog.SetPaths("a");
  EXPECT_FALSE(dialog.Find<TButtonEdit>("edtItem").ButtonEnabled());
  EXPECT_FALSE(dialog.Find<TButtonEdit>("edtItem").AltBtnEnabled());
}

TEST_F(SubversionPages, FolderDialogPutsBackTheFolderRelativeToTheWorkFolder) {
  TSubversionCheckoutFrame page;
  TLWSubversionCheckout action;
  // The work folder is the base for the answer: without the leading /home/me/wc, the chosen folder
  // becomes out/build.
  action.SetWorkFolder("/home/me/wc");
  page.ReadActionData(&action);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    UIDialogs().Push(TDialogAnswer::Confirm("/home/me/wc/out/build"));
    form.Find<TButtonEdit>("edtFolder").UserPressButton();
    EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Work Folder");
    PressOK(form);
  }));
  page.Find<TButtonEdit>("edtDestination").UserPressButton();
  EXPECT_EQ(page.Find<TButtonEdit>("edtDestination").Text(), "out/build");
}

TEST_F(SubversionPages, RevisionDialogSelectsTheChoiceOfTheText) {
  struct TCase {
    std::string text, radio, answer;
  };
  // Keywords are recognised in any case and with blanks around them, and are returned in upper
  // case. Braces with a real date select the date. There is no month 13, so the last text is
  // treated as a plain revision and returned unchanged, not corrected.
  const TCase cases[] = {{"head", "rbHead", "HEAD"},
                         {" Prev ", "rbPrev", "PREV"},
                         {"{2021-03-04}", "rbDate", "{2021-03-04}"},
                         {"123", "rbRevision", "123"},
                         {"{2021-13-40}", "rbRevision", "{2021-13-40}"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TSubversionRevisionDialog dialog;
    dialog.SetRevision(c.text);
    EXPECT_TRUE(dialog.Find<TRadioButton>(c.radio).Checked());
    EXPECT_EQ(dialog.GetRevision(), c.answer);
    EXPECT_EQ(dialog.Find<TEdit>("edtRevision").Enabled(), c.radio == "rbRevision");
  }
  TSubversionRevisionDialog dialog;
  dialog.SetRevision("{2021-03-04}");
  EXPECT_EQ(dialog.Find<TDateTimePicker>("dtpDate").Date(), EncodeDate(2021, 3, 4));
  // A date was loaded, so the number edit is empty when this choice is made. OK stays off until
  // there is a number to return.
  dialog.Find<TRadioButton>("rbRevision").UserClick();
  EXPECT_FALSE(dialog.Find<TButton>("btnOK").Enabled()) << "no revision number";
}

TEST_F(SubversionPages, RevisionButtonPutsBackTheAnswerOnlyOnOK) {
  TSubversionUpdateFrame page;
  TLWSubversionUpdate action;
  action.SetArgumentOption(svoRevision, "HEAD");
  page.ReadActionData(&action);
  auto& revision = page.Find<TButtonEdit>("edtRevision");
  // A choice is made before Cancel, so the test shows that the answer is dropped and not merely
  // that it was empty.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    form.Find<TRadioButton>("rbBase").UserClick();
    form.Find<TButton>("btnCancel").UserClick();
  }));
  revision.UserPressButton();
  EXPECT_EQ(revision.Text(), "HEAD");
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    form.Find<TRadioButton>("rbRevision").UserClick();
    form.Find<TEdit>("edtRevision").UserType("77");
    PressOK(form);
  }));
  revision.UserPressButton();
  EXPECT_EQ(revision.Text(), "77");
}

// ---------------------------------------------------------------- option pages

TEST_F(SubversionPages, GlobalAndUtilityPagesWriteThroughTheSetters) {
  TSubversionOptions options;
  options.SetSubversionLocation("/usr/bin");
  options.SetEncoding("UTF-8");
  options.SetConfigDir("/etc/svn");
  options.SetEditorCommand("/usr/bin/vi");
  // The setters above have marked the options as modified. The flag is cleared so that it reports
  // only what the pages do.
  options.SetModified(false);
  TSubversionOptionsFrame global;
  TSubversionUtilityOptionsFrame utility;
  global.ReadOptions(&options);
  utility.ReadOptions(&options);
  EXPECT_EQ(global.Find<TComboBox>("cmbEncoding").Text(), "UTF-8");
  // Writing back what was read must not mark the options as modified. This holds because the
  // setters compare the new value with the old one.
  global.WriteOptions(&options);
  utility.WriteOptions(&options);
  EXPECT_FALSE(options.IsModified()) << "nothing changed";

  global.Find<TCheckBox>("chkDebugLogging").UserClick();
  global.Find<TButtonEdit>("edtDefaultWorkFolder").UserType("/src");
  utility.Find<TButtonEdit>("edtDiff3").UserType("/usr/bin/diff3");
  global.WriteOptions(&options);
  utility.WriteOptions(&options);
  EXPECT_TRUE(options.IsModified());
  EXPECT_TRUE(options.GetSubversionDebugLogging());
  EXPECT_EQ(options.GetDefaultWorkFolder(), "/src");
  EXPECT_EQ(options.GetDiff3Command(), "/usr/bin/diff3");
  // Two pages write to the same object, and neither may overwrite a setting it was not asked to
  // change.
  EXPECT_EQ(options.GetConfigDir(), "/etc/svn");
}

TEST_F(SubversionPages, UnknownEncodingShowsNoSelectionAndSavesEmpty) {
  TSubversionOptions options;
  // Names are matched with regard to case, so "utf-8" is not found in a list that has "UTF-8".
  // Nothing is selected, and saving the page replaces the stored name with an empty one.
  options.SetEncoding("utf-8");
  TSubversionOptionsFrame page;
  page.ReadOptions(&options);
  EXPECT_EQ(page.Find<TComboBox>("cmbEncoding").ItemIndex(), -1);
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetEncoding(), "");
  const Strings& names = SubversionEncodingNames();
  EXPECT_EQ(names.front(), "ANSI_X3.110-1983");
  EXPECT_EQ(names.back(), "windows-1258");
  // The order is that of character codes, with capitals before small letters, which is why
  // "windows-1258" comes last.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// Adds the page under test to the dialog fixture. InitPage connects the page to its options and
// runs before a test calls ReadOptions.
class RepositoryDefaults : public SubversionPages {
 protected:
  void SetUp() override {
    SubversionPages::SetUp();
    page.InitPage(&options);
  }
  // Declared before the page and therefore destroyed after it, so the options outlive the page
  // that was given their address.
  TSubversionOptions options;
  TSubversionRepositoryOptionsFrame page;
};

TEST_F(RepositoryDefaults, ValidSshRepositoryWinsOverTheStoredMethod) {
  // The stored method says http while the stored URL says svn+ssh. A valid URL takes precedence,
  // and all the controls are filled from its parts.
  options.SetAccessMethod(amHttp);
  options.SetDefaultRepository("svn+ssh://server/repo/trunk");
  page.ReadOptions(&options);
  EXPECT_EQ(page.Find<TComboBox>("cmbMethod").Text(), "svn");
  EXPECT_TRUE(page.Find<TCheckBox>("chkSSHTunnel").Checked());
  EXPECT_EQ(page.Find<TEdit>("edtHost").Text(), "server");
  EXPECT_EQ(page.Find<TButtonEdit>("edtPath").Text(), "repo/trunk");
  EXPECT_EQ(page.Find<TEdit>("edtConnect").Text(), "svn+ssh://server/repo/trunk");
}

TEST_F(RepositoryDefaults, FileMethodFillsTheHostAndHttpEmptiesItAgain) {
  options.SetAccessMethod(amSvn);
  options.SetHost("server");
  page.ReadOptions(&options);
  auto& method = page.Find<TComboBox>("cmbMethod");
  auto& host = page.Find<TEdit>("edtHost");
  // The list positions equal the access methods, so the enumeration value can be used as the
  // index. For a file repository host, port and tunnel have no meaning and are locked, while the
  // path can be browsed.
  method.UserSelect(amFile);
  EXPECT_EQ(host.Text(), "localhost/");
  EXPECT_FALSE(host.Enabled());
  EXPECT_FALSE(page.Find<TSpinEdit>("edtPort").Enabled());
  EXPECT_TRUE(page.Find<TButtonEdit>("edtPath").ButtonEnabled());
  EXPECT_FALSE(page.Find<TCheckBox>("chkSSHTunnel").Enabled());
  method.UserSelect(amHttp);
  // The host "server" does not come back: leaving the file method empties the edit for new input.
  EXPECT_EQ(host.Text(), "");
  EXPECT_TRUE(host.Enabled());
  EXPECT_FALSE(page.Find<TButtonEdit>("edtPath").ButtonEnabled());
}

TEST_F(RepositoryDefaults, InvalidCombinationStoresNoRepositoryButKeepsTheParts) {
  options.SetDefaultRepository("svn://old/repo");
  page.ReadOptions(&options);
  page.Find<TComboBox>("cmbMethod").UserSelect(amHttp);
  page.Find<TEdit>("edtHost").UserType("");
  page.Find<TSpinEdit>("edtPort").UserType("8080");
  page.Find<TButtonEdit>("edtPath").UserType("repo");
  page.Find<TEdit>("txtUser").UserType("me");
  page.WriteOptions(&options);
  // http without a host gives no valid URL, so the old repository is replaced by an empty text.
  // The single parts are stored all the same, and the user can complete them later.
  EXPECT_EQ(options.GetDefaultRepository(), "");
  EXPECT_EQ(options.GetAccessMethod(), amHttp);
  EXPECT_EQ(options.GetHost(), "");
  EXPECT_EQ(options.GetPort(), 8080);
  EXPECT_EQ(options.GetPath(), "repo");
  EXPECT_EQ(options.GetDefUser(), "me");

  page.Find<TComboBox>("cmbMethod").UserSelect(amSvn);
  page.Find<TEdit>("edtHost").UserType("server");
  page.Find<TCheckBox>("chkCustomTunnel").UserClick();
  page.Find<TEdit>("edtTunnel").UserType("rsh");
  // Port 0 means that no port is given, so 8080 disappears from the address.
  page.Find<TSpinEdit>("edtPort").UserType("0");
  EXPECT_EQ(page.Find<TEdit>("edtConnect").Text(), "svn+rsh://server/repo");
  options.SetModified(false);
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetDefaultRepository(), "svn+rsh://server/repo");
  EXPECT_EQ(options.GetCustomTunnel(), "rsh");
  page.WriteOptions(&options);
  // The options already hold these values from the write before. With the flag cleared, writing
  // them again must leave it clear.
  options.SetModified(false);
  page.WriteOptions(&options);
  EXPECT_FALSE(options.IsModified());
}

}  // namespace
}  // namespace lw
