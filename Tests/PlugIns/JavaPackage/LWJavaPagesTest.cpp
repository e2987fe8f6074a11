// The designer pages of the Java package, driven through the UI kit's user
// operations and the scripted dialog queue.

#include "PlugIns/JavaPackage/JavaFixture.h"

#include "Forms/LWPathEditor.h"
#include "Host/Pages.h"
#include "Host/Variables.h"
#include "PlugIns/JavaPackage/LWAntPages.h"
#include "PlugIns/JavaPackage/LWCompilerSettingsPages.h"
#include "PlugIns/JavaPackage/LWJavaCompilerPages.h"
#include "PlugIns/JavaPackage/LWJavaOptionPages.h"
#include "Platform/UI/Dialogs.h"

#include <functional>

namespace {

using namespace lw;

// Drives the compile, Ant and JDK pages the way a user would: a test fills an action or an options
// object, opens the pages, performs user operations on their controls, then applies or writes and
// checks the object. Action pages run through a TPropertyPageContainer with Read and Apply, while
// option pages are called directly in the order InitPage, ReadOptions, WriteOptions. Dialog
// answers come from a shared queue and must be pushed before the press that opens the dialog. This
// base fixture empties the queue before each test.
class JavaPagesTest : public javatest::JavaPackageTest {
 protected:
  // Set in the constructor because googletest runs it before SetUp, so the base SetUp already sees
  // the flag.
  JavaPagesTest() { designTime_ = true; }
  void SetUp() override {
    JavaPackageTest::SetUp();
    UIDialogs().Reset();
  }
  void TearDown() override {
    // An answer still queued means that a dialog the test expected never opened. The check has to
    // come before Reset, which would drop the leftover.
    EXPECT_EQ(UIDialogs().Pending(), 0u);
    UIDialogs().Reset();
    JavaPackageTest::TearDown();
  }
};

// The compile action with its two pages created and read.
class CompilePagesTest : public JavaPagesTest {
 protected:
  // Only javac8 is marked as the default, by the last argument. Tests that leave the JDK unset or
  // name an unknown one depend on that.
  void SetUp() override {
    JavaPagesTest::SetUp();
    AddJdk("javac8", "Oracle Javac 1.8", "/opt/jdk8", "", true);
    AddJdk("jikes", "Jikes");
  }
  // Builds the container from the current state of action_, so settings must be made before the
  // call. Calling it again replaces the container and refreshes both page pointers, and whatever
  // the old pages held without an Apply is lost.
  void Open() {
    pages_ = std::make_unique<TPropertyPageContainer>(action_);
    pages_->Read();
    options_ = dynamic_cast<TLWJavaCompFrame*>(pages_->FindPage("Options"));
    custom_ = dynamic_cast<TLWJavaCustFrame*>(pages_->FindPage("Custom Settings"));
    ASSERT_NE(options_, nullptr);
    ASSERT_NE(custom_, nullptr);
  }
  // Looks the index up by name, so the tests do not depend on the order of the list.
  void SelectJdk(const std::string& name) { options_->cboJDKs->UserSelect(options_->cboJDKs->IndexOf(name)); }

  // Declared before pages_ so that it is destroyed after the container that was built on it.
  TLWJavaCompilerAction action_;
  std::unique_ptr<TPropertyPageContainer> pages_;
  // These two pointers do not own their pages. They are good only as long as the container in
  // pages_ that they were found in.
  TLWJavaCompFrame* options_ = nullptr;
  TLWJavaCustFrame* custom_ = nullptr;
};

using TextGetter = std::function<std::string(const TCustomJavaCompilerAction&)>;
using BoolGetter = std::function<bool(const TCustomJavaCompilerAction&)>;

// Pairs the name of each edit with the getter of the setting behind it, so that one table serves
// the loops that compare, type and check again. A new text setting needs a row here and a setter
// call in the test that reads every setting.
const std::vector<std::pair<std::string, TextGetter>>& CompileTextFields() {
  using A = TCustomJavaCompilerAction;
  // clang-format off
  static const std::vector<std::pair<std::string, TextGetter>> fields = {
      {"edtBaseDir", &A::GetBaseDirectory},       {"edtSourcePath", &A::GetSourcePath},
      {"edtDestDir", &A::GetDestDirectory},       {"edtEncoding", &A::GetEncoding},
      {"edtClassPath", &A::GetClassPath},         {"edtBootClassPath", &A::GetBootClassPath},
      {"edtExtDirs", &A::GetExtDirs},             {"edtJVMOptions", &A::GetJVMOptions},
      {"edtAdditionalArgs", &A::GetAdditionalArgs}, {"edtSourceFiles", &A::GetSourceFiles},
  };
  // clang-format on
  return fields;
}

// Each text setting gets a value of its own, and later each field gets its own name typed in, so
// two fields wired to each other's setting would show up in both directions.
TEST_F(CompilePagesTest, OptionsPageReadsEverySettingAndWritesEveryOneBack) {
  action_.SetBaseDirectory("/base");
  action_.SetSourcePath("src;gen");
  action_.SetDestDirectory("/out");
  action_.SetEncoding("UTF-8");
  action_.SetClassPath("a.jar;b.jar");
  action_.SetBootClassPath("rt.jar");
  action_.SetExtDirs("/ext");
  action_.SetJVMOptions("-Xmx1g");
  action_.SetAdditionalArgs("-g:none");
  action_.SetSourceFiles("*.java");
  action_.SetJDK("javac8");
  action_.SetTarget(jt15);
  action_.SetVerbose(true);
  Open();
  for (const auto& [name, get] : CompileTextFields())
    EXPECT_EQ(options_->Find<TEdit>(name).Text(), get(action_)) << name;
  EXPECT_EQ(options_->cboJDKs->Text(), "javac8");
  EXPECT_EQ(options_->lblCompiler->Caption(), "Compiler : Oracle Javac 1.8");
  EXPECT_EQ(options_->cboTarget->Text(), "1.5");
  // Nothing above sets assertions, so with target 1.5 they are on without being asked for.
  EXPECT_TRUE(options_->chkAssertions->Checked());
  EXPECT_TRUE(options_->chkVerbose->Checked());

  for (const auto& [name, get] : CompileTextFields()) options_->Find<TEdit>(name).UserType("new " + name);
  using A = TCustomJavaCompilerAction;
  const std::vector<std::pair<TCheckBox*, BoolGetter>> boxes = {{options_->chkDisableWarnings, &A::GetWarnings},
                                                                {options_->chkDeprecation, &A::GetDeprication},
                                                                {options_->chkVerbose, &A::GetVerbose},
                                                                {options_->chkAssertions, &A::GetAssertions}};
  std::vector<bool> before;
  // The value before the click is remembered, so the later check only asks that each one flipped
  // and needs no knowledge of the defaults.
  for (const auto& [box, get] : boxes) {
    before.push_back(get(action_));
    box->UserClick();
  }
  // UserSelect takes a list index, so passing the enum value relies on the combo listing the
  // targets in the order of the enum.
  options_->cboTarget->UserSelect(jt17);
  SelectJdk("jikes");
  ASSERT_TRUE(pages_->Apply());

  for (const auto& [name, get] : CompileTextFields()) EXPECT_EQ(get(action_), "new " + name) << name;
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_NE(boxes[i].second(action_), before[i]) << boxes[i].first->Name();
  EXPECT_EQ(action_.GetTarget(), jt17);
  EXPECT_EQ(action_.GetJDK(), "jikes");
}

// The name "gone" matches no entry, so the page falls back to the definition marked as default,
// and the compiler label follows the fallback rather than the stored name.
TEST_F(CompilePagesTest, AnUnknownJdkShowsTheDefaultOne) {
  action_.SetJDK("gone");
  Open();
  EXPECT_EQ(options_->cboJDKs->Text(), "javac8");
  EXPECT_EQ(options_->lblCompiler->Caption(), "Compiler : Oracle Javac 1.8");
}

// The action starts at target 1.2, where assertions are off. Both new values have to survive one
// Apply, so storing one of them must not undo the other.
TEST_F(CompilePagesTest, TargetAndAssertionsChosenInOneEditAreBothKept) {
  action_.SetTarget(jt12);
  ASSERT_FALSE(action_.GetAssertions());
  Open();
  EXPECT_FALSE(options_->chkAssertions->Enabled());
  options_->cboTarget->UserSelect(jt14);
  // The click below needs an enabled box, and it is the change of target to 1.4 that enables it.
  ASSERT_TRUE(options_->chkAssertions->Enabled());
  options_->chkAssertions->UserClick();
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.GetTarget(), jt14);
  EXPECT_TRUE(action_.GetAssertions());
}

// The page and the action draw their line at different targets. At 1.3 the box is enabled and
// stays checked, yet after Apply the action reports assertions off. At 1.2 the box itself is
// disabled and cleared.
TEST_F(CompilePagesTest, TargetsBelow13DisableAssertionsAnd13KeepsThemOffInTheAction) {
  Open();
  ASSERT_TRUE(options_->chkAssertions->Checked());
  options_->cboTarget->UserSelect(jt13);
  EXPECT_TRUE(options_->chkAssertions->Enabled());
  EXPECT_TRUE(options_->chkAssertions->Checked());
  ASSERT_TRUE(pages_->Apply());
  EXPECT_FALSE(action_.GetAssertions());

  options_->cboTarget->UserSelect(jt12);
  EXPECT_FALSE(options_->chkAssertions->Enabled());
  EXPECT_FALSE(options_->chkAssertions->Checked());
}

// The debug kinds are bits of one value, with chkDebug as the main switch over three boxes.
// Starting from source and lines, clearing lines and setting vars gives source and vars.
TEST_F(CompilePagesTest, DebugKindsFollowGenerateDebugInfo) {
  action_.SetDebugOptions(DebugOptionBit(doSource) | DebugOptionBit(doLines));
  Open();
  EXPECT_TRUE(options_->chkDebug->Checked());
  EXPECT_TRUE(options_->chkDebugLines->Checked());
  EXPECT_FALSE(options_->chkDebugVars->Checked());
  options_->chkDebugLines->UserClick();
  options_->chkDebugVars->UserClick();
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.GetDebugOptions(), DebugOptionBit(doSource) | DebugOptionBit(doVars));

  // Clearing the main box disables the kinds but keeps their ticks, so source still looks checked.
  // Apply nevertheless stores 0.
  options_->chkDebug->UserClick();
  EXPECT_FALSE(options_->chkDebugSource->Enabled());
  EXPECT_TRUE(options_->chkDebugSource->Checked());
  // A user operation on a disabled control throws instead of changing it, which is why other tests
  // enable a control before they use it.
  EXPECT_THROW(options_->chkDebugSource->UserClick(), EUIError);
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.GetDebugOptions(), 0);

  // The ticks kept above lived only in the old page. A new page reads 0 from the action and shows
  // every kind it checks here as off.
  Open();
  EXPECT_FALSE(options_->chkDebug->Checked());
  EXPECT_FALSE(options_->chkDebugSource->Checked());
  EXPECT_FALSE(options_->chkDebugVars->Enabled());
}

// Goes from Jikes to Javac and back before applying. The settings page disappears and returns, and
// the Pedantic tick must still be there although it was never applied in between.
TEST_F(CompilePagesTest, CustomSettingsFollowTheJdkAndComeBackAsTheActionsOwn) {
  action_.SetJDK("jikes");
  // The test keeps its own reference so that it can check later that the action holds this very
  // object and not an equal copy.
  auto own = std::make_shared<TLWJikesCompilerSettings>();
  own->Pedantic = true;
  action_.SetCompilerSettings(own);
  Open();
  ASSERT_NE(custom_->SettingsPage(), nullptr);
  EXPECT_FALSE(custom_->lblNoOptions->Visible());
  EXPECT_TRUE(custom_->SettingsPage()->Find<TCheckBox>("chkPedantic").Checked());

  SelectJdk("javac8");
  EXPECT_EQ(custom_->SettingsPage(), nullptr);
  EXPECT_TRUE(custom_->lblNoOptions->Visible());
  EXPECT_EQ(options_->lblCompiler->Caption(), "Compiler : Oracle Javac 1.8");

  SelectJdk("jikes");
  ASSERT_NE(custom_->SettingsPage(), nullptr);
  // Fetched only after the switch back, because there was no settings page while javac8 was
  // selected.
  TFrame& page = *custom_->SettingsPage();
  EXPECT_TRUE(page.Find<TCheckBox>("chkPedantic").Checked());
  page.Find<TCheckBox>("chkIncremental").UserClick();
  ASSERT_TRUE(pages_->Apply());
  // Apply writes into the existing object: the pointer is the same, IncrementalMode has changed
  // and Pedantic is untouched.
  EXPECT_EQ(action_.GetCompilerSettings(), own);
  EXPECT_TRUE(own->IncrementalMode);
  EXPECT_TRUE(own->Pedantic);
}

// Javac has no settings page, so applying it must also clear the Jikes settings the action came
// with, not just change the JDK name.
TEST_F(CompilePagesTest, LeavingJikesForJavacLeavesTheActionWithoutSettings) {
  action_.SetJDK("jikes");
  action_.SetCompilerSettings(std::make_shared<TLWJikesCompilerSettings>());
  Open();
  SelectJdk("javac8");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.GetCompilerSettings(), nullptr);
  EXPECT_EQ(action_.GetJDK(), "javac8");
}

// Showing the Jikes page on the way must leave nothing behind. What counts is the JDK selected at
// the moment of Apply.
TEST_F(CompilePagesTest, JavacActionVisitingJikesAndComingBackKeepsNoSettings) {
  action_.SetJDK("javac8");
  Open();
  SelectJdk("jikes");
  ASSERT_NE(custom_->SettingsPage(), nullptr);
  EXPECT_TRUE(custom_->SettingsPage()->Find<TCheckBox>("chkPedantic").Showing());
  SelectJdk("javac8");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.GetCompilerSettings(), nullptr);
}

// Here the action has no settings object to write into, so Apply has to supply one of the Jikes
// type holding what was typed.
TEST_F(CompilePagesTest, SwitchingToJikesGivesTheActionFreshJikesSettings) {
  action_.SetJDK("javac8");
  Open();
  SelectJdk("jikes");
  custom_->SettingsPage()->Find<TEdit>("edtKeyWordMap").UserType("map");
  ASSERT_TRUE(pages_->Apply());
  auto* jikes = dynamic_cast<TLWJikesCompilerSettings*>(action_.GetCompilerSettings().get());
  ASSERT_NE(jikes, nullptr);
  EXPECT_EQ(jikes->KeyWordMap, "map");
  // The type comes from the chosen JDK definition, which the fixture added with the compiler
  // "Jikes".
  EXPECT_EQ(action_.CompilerType, "Jikes");
}

TEST_F(CompilePagesTest, OptionsPageWithoutItsCompanionFailsItsAssertion) {
  // The explicit factory list replaces the action's usual pages, so the options page finds no
  // custom settings page beside it when it is read.
  TPropertyPageContainer alone(action_, {[] { return std::make_unique<TLWJavaCompFrame>(); }});
  try {
    alone.Read();
    // Reached only if Read returns normally, in which case the test must fail.
    FAIL() << "no assertion";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "FCustomPage = nil in set custom settings page");
  }
}

struct PathButtonCase {
  const char* field;
  const char* caption;
  const char* fileSpec;
};

// The empty middle entry has to survive the round trip: "one;;two" opens as three items, and
// adding "three" gives "one;;two;three".
TEST_F(CompilePagesTest, PathButtonsEditThePathListInTheDialog) {
  const PathButtonCase cases[] = {{"edtClassPath", "Class Path", "*.jar"},
                                  {"edtSourcePath", "Source Path", "*.java;*.jar"},
                                  {"edtBootClassPath", "Boot Class Path", "*.jar"}};
  Open();
  for (const auto& c : cases) {
    auto& field = options_->Find<TButtonEdit>(c.field);
    field.UserType("one;;two");
    // The function runs while the dialog is open, inside the button press below. Capturing by
    // reference works because that press happens in the same pass of the loop.
    UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
      auto& editor = dynamic_cast<TLWPathEdit&>(form);
      EXPECT_EQ(editor.Caption(), c.caption);
      EXPECT_EQ(editor.RzGroupBox1->Caption(), "Selected directories");
      EXPECT_TRUE(editor.txtEditPath->ButtonVisible());
      EXPECT_EQ(editor.Items(), (std::vector<std::string>{"one", "", "two"}));
      editor.txtEditPath->UserType("three");
      editor.btnAdd->UserClick();
      editor.btnOK->UserClick();
    }));
    field.UserPressButton();
    EXPECT_EQ(field.Text(), "one;;two;three") << c.field;

    // Cancel must leave the field alone, so the second press expects the text that the first one
    // produced.
    UIDialogs().Push(
        TDialogAnswer::PlayForm([](TForm& form) { dynamic_cast<TLWPathEdit&>(form).btnCancel->UserClick(); }));
    field.UserPressButton();
    EXPECT_EQ(field.Text(), "one;;two;three") << c.field;
  }
}

TEST_F(CompilePagesTest, DirectoryButtonsBrowseWithTheActionAndTheirTitles) {
  Open();
  options_->edtDestDir->UserType("/old");
  // The dialog starts from the text now in the field, "/old", and is handed the action that is
  // being edited.
  UIDialogs().Push(TDialogAnswer::Confirm("/classes"));
  options_->edtDestDir->UserPressButton();
  EXPECT_EQ(options_->edtDestDir->Text(), "/classes");
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Destination Directory");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/old");
  EXPECT_EQ(UIDialogs().LastAsked().Action, &action_);

  // The base directory was never set, so after Cancel its field is still empty.
  UIDialogs().Push(TDialogAnswer::Cancel());
  options_->edtBaseDir->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Base Project Directory");
  EXPECT_EQ(options_->edtBaseDir->Text(), "");
}

// ---- registration ----

TEST_F(JavaPagesTest, EveryActionsPagesAreCreatedInTabOrder) {
  TLWJavaCompilerAction compile;
  TAntAction ant;
  // The inner lists give the expected page names in tab order, and the comparison below is by
  // position.
  const std::vector<std::pair<TLWAction*, std::vector<std::string>>> cases = {
      {&compile, {"Options", "Custom Settings"}}, {&ant, {"Ant Options", "Log Options"}}};
  for (const auto& [action, names] : cases) {
    TPropertyPageContainer pages(*action);
    std::vector<std::string> created;
    for (int i = 0; i < pages.GetPageCount(); ++i) created.push_back(pages.GetPage(i)->PageName());
    EXPECT_EQ(created, names) << action->GetActionName();
    // Pages of an action with nothing but default values must read and apply without an error.
    pages.Read();
    EXPECT_TRUE(pages.Apply());
  }
  const auto& r = TRegistrations::Instance();
  ASSERT_EQ(r.options.size(), 2u);
  ASSERT_EQ(r.options[0].pages.size(), 1u);
  ASSERT_EQ(r.options[1].pages.size(), 1u);
  // The registry holds factories. Each call creates a temporary page that dies at the end of the
  // statement, so the cast pointer is only compared with null.
  EXPECT_NE(dynamic_cast<TLWJDKOptFrame*>(r.options[0].pages[0]().get()), nullptr);
  EXPECT_EQ(r.options[1].pages[0]()->GetPageName(), "Apache Ant");
}

// ---- Ant pages ----

class AntPagesTest : public JavaPagesTest {
 protected:
  // Works as in the compile fixture: settings first, then Open. Both page pointers belong to the
  // container just created.
  void Open() {
    pages_ = std::make_unique<TPropertyPageContainer>(action_);
    pages_->Read();
    page_ = dynamic_cast<TAntFrame*>(pages_->FindPage("Ant Options"));
    log_ = dynamic_cast<TAntLogFrame*>(pages_->FindPage("Log Options"));
    ASSERT_NE(page_, nullptr);
    ASSERT_NE(log_, nullptr);
  }
  // Starts at 1 because row 0 holds no property. Name and value are joined by an equals sign, so a
  // blank row reads as "=".
  std::vector<std::string> GridRows() const {
    std::vector<std::string> rows;
    for (int r = 1; r < page_->grdProperties->RowCount(); ++r)
      rows.push_back(page_->grdProperties->Cell(0, r) + "=" + page_->grdProperties->Cell(1, r));
    return rows;
  }

  TAntAction action_;
  std::unique_ptr<TPropertyPageContainer> pages_;
  TAntFrame* page_ = nullptr;
  TAntLogFrame* log_ = nullptr;
};

TEST_F(AntPagesTest, AntOptionsReadAndWriteEverySetting) {
  action_.BuildFile = "build.xml";
  action_.Targets = "clean dist";
  action_.Properties = {"a=1", "b=x=y"};
  action_.PropFile = "props.txt";
  action_.FailOnWarnings = false;
  Open();
  EXPECT_EQ(page_->edtBuildFile->Text(), "build.xml");
  EXPECT_EQ(page_->edtTargets->Text(), "clean dist");
  EXPECT_EQ(GridRows(), (std::vector<std::string>{"a=1", "b=x=y"}));
  EXPECT_EQ(page_->edtPropFile->Text(), "props.txt");
  EXPECT_FALSE(page_->chkFailOnWarnings->Checked());

  page_->edtBuildFile->UserType("other.xml");
  page_->edtTargets->UserType("test");
  // Row 2 holds "b=x=y". Replacing its value column gives "b=z" in the end, which shows that the
  // text is split at the first equals sign: name b, value x=y.
  page_->grdProperties->UserEditCell(1, 2, "z");
  // Adding moves the cursor to the name cell of new row 3 and disables the button until that row
  // has a name, so a second unnamed row cannot be added.
  page_->btnAdd->UserClick();
  EXPECT_EQ(page_->grdProperties->CurrentRow(), 3);
  EXPECT_EQ(page_->grdProperties->CurrentCol(), 0);
  EXPECT_TRUE(page_->grdProperties->Focused());
  EXPECT_FALSE(page_->btnAdd->Enabled());
  page_->grdProperties->UserEditCell(0, 3, "c");
  EXPECT_TRUE(page_->btnAdd->Enabled());
  page_->grdProperties->UserEditCell(1, 3, "3");
  page_->edtPropFile->UserType("p.xml");
  page_->chkFailOnWarnings->UserClick();
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.BuildFile, "other.xml");
  EXPECT_EQ(action_.Targets, "test");
  EXPECT_EQ(action_.Properties, (TStringVector{"a=1", "b=z", "c=3"}));
  EXPECT_EQ(action_.PropFile, "p.xml");
  EXPECT_TRUE(action_.FailOnWarnings);
}

// Covers the three positions that move the cursor differently: the last row, the first row and the
// only row.
TEST_F(AntPagesTest, DeletingRowsOfThePropertiesGrid) {
  action_.Properties = {"a=1", "b=2", "c=3"};
  Open();
  page_->grdProperties->UserSelectCell(0, 3);
  page_->btnDelete->UserClick();
  EXPECT_EQ(GridRows(), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(page_->grdProperties->CurrentRow(), 2);  // the old row is gone: the last one

  // Deleting row 1 moves "b=2" up into its place, so the current row number stays 1.
  page_->grdProperties->UserSelectCell(1, 1);
  page_->btnDelete->UserClick();
  EXPECT_EQ(GridRows(), (std::vector<std::string>{"b=2"}));
  EXPECT_EQ(page_->grdProperties->CurrentRow(), 1);
  EXPECT_EQ(page_->grdProperties->CurrentCol(), 1);  // name filled: the value column

  // Deleting the only row leaves a blank one in place of an empty grid. Apply skips that blank
  // row, so the action ends with no properties at all.
  page_->btnDelete->UserClick();
  EXPECT_EQ(GridRows(), (std::vector<std::string>{"="}));
  EXPECT_EQ(page_->grdProperties->CurrentCol(), 0);
  EXPECT_FALSE(page_->btnDelete->Enabled());
  EXPECT_FALSE(page_->btnAdd->Enabled());
  ASSERT_TRUE(pages_->Apply());
  EXPECT_TRUE(action_.Properties.empty());
}

// Variables are expanded for the dialog only: "%Src%/build.xml" opens it at "/src/build.xml", and
// the field takes the plain path the user confirms.
TEST_F(AntPagesTest, BrowsingStartsFromTheExpandedFieldAndTakesTheChosenFile) {
  host_.Variables().Define("Src", TVariableType::String, "/src");
  Open();
  page_->edtBuildFile->UserType("%Src%/build.xml");
  UIDialogs().Push(TDialogAnswer::Confirm("/src/main.xml"));
  page_->edtBuildFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/src/build.xml");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
  EXPECT_EQ(page_->edtBuildFile->Text(), "/src/main.xml");

  // With an undefined variable the dialog gets no start path. Cancel then keeps the typed text,
  // variable included.
  page_->edtPropFile->UserType("%Missing%/p.txt");
  UIDialogs().Push(TDialogAnswer::Cancel());
  page_->edtPropFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "");
  EXPECT_EQ(page_->edtPropFile->Text(), "%Missing%/p.txt");

  // Has to come first, since the log file field is enabled only while output to the log is on.
  log_->chkOutputToLog->UserClick();
  UIDialogs().Push(TDialogAnswer::Confirm("/logs/ant"));
  log_->edtLogFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::SaveFile);
  // The confirmed name had no extension, so the page added ".log".
  EXPECT_EQ(log_->edtLogFile->Text(), "/logs/ant.log");
}

TEST_F(AntPagesTest, LogOptionsReadAndWriteEverySettingAndEnableTheirFields) {
  action_.LogLevel = llVerbose;
  action_.EmacsFlag = true;
  action_.OutputToLog = true;
  action_.LogFile = "ant.log";
  action_.LoggerClass = "org.Logger";
  Open();
  EXPECT_EQ(log_->cboLogLevel->Text(), "Verbose");
  EXPECT_TRUE(log_->chkEmacs->Checked());
  EXPECT_TRUE(log_->edtLogFile->Enabled());
  EXPECT_EQ(log_->edtLogFile->Text(), "ant.log");
  // The custom logger is off, so the field is disabled, but it still shows the stored class name.
  EXPECT_FALSE(log_->edtLoggerClass->Enabled());
  EXPECT_EQ(log_->edtLoggerClass->Text(), "org.Logger");

  log_->cboLogLevel->UserSelect(llQuiet);
  log_->chkEmacs->UserClick();
  log_->chkOutputToLog->UserClick();
  EXPECT_FALSE(log_->edtLogFile->Enabled());
  // Enables the logger class field, which the typing on the next line needs.
  log_->chkCustomLogger->UserClick();
  log_->edtLoggerClass->UserType("my.Logger");
  ASSERT_TRUE(pages_->Apply());
  EXPECT_EQ(action_.LogLevel, llQuiet);
  EXPECT_FALSE(action_.EmacsFlag);
  EXPECT_FALSE(action_.OutputToLog);
  // Switching the log output off disables the field but does not erase the file name.
  EXPECT_EQ(action_.LogFile, "ant.log");
  EXPECT_TRUE(action_.CustomLogger);
  EXPECT_EQ(action_.LoggerClass, "my.Logger");
}

// ---- option pages ----

TEST_F(JavaPagesTest, AntLocationPageMarksTheOptionsModifiedOnlyByAChange) {
  Ant().SetAntLocation("/usr/share/ant/bin/ant");
  // Cleared after the setup call, so a flag seen later can only come from the page.
  Ant().SetModified(false);
  TAntOptionsFrame page;
  page.InitPage(&Ant());
  page.ReadOptions(&Ant());
  EXPECT_EQ(page.edtAntLocation->Text(), "/usr/share/ant/bin/ant");
  // Writing back the text that was read must not count as a change.
  page.WriteOptions(&Ant());
  EXPECT_FALSE(Ant().IsModified());

  UIDialogs().Push(TDialogAnswer::Confirm("/opt/ant/bin/ant"));
  page.edtAntLocation->UserPressButton();
  // The dialog gets the directory part of the current location, without the file name.
  EXPECT_EQ(UIDialogs().LastAsked().InitialDir, "/usr/share/ant/bin");
  // The flags are tested bit by bit, so further options in the mask do not matter.
  EXPECT_NE(UIDialogs().LastAsked().Options & ofFileMustExist, 0u);
  EXPECT_NE(UIDialogs().LastAsked().Options & ofPathMustExist, 0u);
  page.WriteOptions(&Ant());
  EXPECT_TRUE(Ant().IsModified());
  EXPECT_EQ(Ant().GetAntLocation(), "/opt/ant/bin/ant");
}

class JdkPageTest : public JavaPagesTest {
 protected:
  // Clears the modified flag first, so that definitions added by the test do not count as edits.
  // It may be called again on the same page to read the options afresh.
  void Open() {
    Jdks().SetModified(false);
    page_.InitPage(&Jdks());
    page_.ReadOptions(&Jdks());
  }
  TLWJDKOptFrame page_;
};

// Checks the first, the eighth and the last name, so a compiler inserted, dropped or moved ahead
// of these would be noticed.
TEST_F(JdkPageTest, OffersTheRegisteredCompilersInOrder) {
  Open();
  const std::vector<std::string> names = page_.cboCompilerType->Items();
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "Borland Java Compiler");
  EXPECT_EQ(names[7], "Oracle Javac 1.8");
  EXPECT_EQ(names.back(), "Jikes");
}

// "a.jar;;b.jar;" shows three items, because the trailing separator adds none. Written without an
// edit, it keeps its exact text and leaves the options unmodified. The stored type "jikes" also
// finds "Jikes" in the combo despite its case.
TEST_F(JdkPageTest, ClassPathWithAnEmptyEntryShowsItAndWritesTheSameText) {
  AddJdk("one", "jikes", "/opt/one", "a.jar;;b.jar;");
  AddJdk("two", "Sun Javac 1.5");
  Open();
  EXPECT_EQ(page_.lstJDKs->ItemIndex(), 0);
  EXPECT_EQ(page_.edtName->Text(), "one");
  EXPECT_EQ(page_.cboCompilerType->Text(), "Jikes");
  EXPECT_EQ(page_.lstClassPath->Items(), (std::vector<std::string>{"a.jar", "", "b.jar"}));
  page_.WriteOptions(&Jdks());
  EXPECT_FALSE(Jdks().IsModified());

  Open();
  // Moving "b.jar" from index 2 to 1 puts the empty entry last, so the joined text becomes
  // "a.jar;b.jar;".
  page_.lstClassPath->UserSelect(2);
  page_.btnMoveUp->UserClick();
  EXPECT_EQ(page_.lstClassPath->ItemIndex(), 1);
  page_.WriteOptions(&Jdks());
  EXPECT_TRUE(Jdks().IsModified());
  EXPECT_EQ(Jdks().getJDKInfo(0)->getClassPath(), "a.jar;b.jar;");
  EXPECT_EQ(Jdks().getJDKCount(), 2);
}

TEST_F(JdkPageTest, EditsReachTheCopiesAndTheOptionsOnlyOnWrite) {
  AddJdk("one", "Jikes", "/opt/one");
  AddJdk("two", "Sun Javac 1.5", "/opt/two");
  // Kept to show that the object held by the options is not edited in place while the user works
  // on the page.
  auto original = Jdks().getJDKInfo(1);
  Open();
  page_.lstJDKs->UserSelect(1);
  EXPECT_EQ(page_.edtJDKHome->Text(), "/opt/two");
  page_.edtName->UserType("renamed");
  EXPECT_EQ(page_.lstJDKs->Item(1), "renamed");
  page_.cboCompilerType->UserSelect(page_.cboCompilerType->IndexOf("Oracle Javac 1.8"));
  UIDialogs().Push(TDialogAnswer::Confirm("/opt/jdk8"));
  page_.edtJDKHome->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select JDK Home Dir");
  // An option page edits no action, so the dialog receives null here.
  EXPECT_EQ(UIDialogs().LastAsked().Action, nullptr);
  page_.edtClassEntry->UserType("/lib/x.jar");
  page_.btnAddPath->UserClick();
  EXPECT_EQ(page_.edtClassEntry->Text(), "");
  page_.chkDefault->UserClick();
  EXPECT_EQ(original->getName(), "two");  // the options keep theirs until written
  EXPECT_FALSE(Jdks().IsModified());

  page_.WriteOptions(&Jdks());
  EXPECT_TRUE(Jdks().IsModified());
  // Fetched again, because the pointer taken before the write need not be the definition that the
  // options hold now.
  auto written = Jdks().getJDKInfo(1);
  EXPECT_EQ(written->getName(), "renamed");
  EXPECT_EQ(written->getJDKDir(), "/opt/jdk8");
  EXPECT_EQ(written->GetCompilerType(), "Oracle Javac 1.8");
  EXPECT_EQ(written->getClassPath(), "/lib/x.jar");
  EXPECT_TRUE(written->GetIsDefault());
  EXPECT_FALSE(Jdks().getJDKInfo(0)->GetIsDefault());
}

// Clearing the mark on the first definition does not stick: after the write it is the default
// again, and the second one is not promoted.
TEST_F(JdkPageTest, UncheckingDefaultOnTheFirstJdkLeavesItTheDefault) {
  AddJdk("one", "Jikes", "/opt/one", "", true);
  AddJdk("two", "Jikes");
  Open();
  ASSERT_TRUE(page_.chkDefault->Checked());
  page_.chkDefault->UserClick();
  page_.WriteOptions(&Jdks());
  EXPECT_TRUE(Jdks().getJDKInfo(0)->GetIsDefault());
  EXPECT_FALSE(Jdks().getJDKInfo(1)->GetIsDefault());
}

// The combo has no item for this type, so it goes on showing "Jikes" from the definition displayed
// before. That leftover selection must not be written into the second definition.
TEST_F(JdkPageTest, UnknownCompilerTypeKeepsTheListsSelectionAndTheStoredType) {
  AddJdk("one", "Jikes");
  AddJdk("odd", "Some Other Compiler");
  Open();
  page_.lstJDKs->UserSelect(1);
  EXPECT_EQ(page_.cboCompilerType->Text(), "Jikes");
  page_.WriteOptions(&Jdks());
  EXPECT_EQ(Jdks().getJDKInfo(1)->GetCompilerType(), "Some Other Compiler");
  EXPECT_FALSE(Jdks().IsModified());
}

// Without any definition the class path list still accepts entries, although they belong to no JDK
// yet.
TEST_F(JdkPageTest, AddingOnAnEmptyPageAndClassPathWithoutASelection) {
  Open();
  EXPECT_EQ(page_.lstJDKs->ItemIndex(), -1);
  EXPECT_FALSE(page_.btnAddPath->Enabled());
  page_.edtClassEntry->UserType("/lib");
  page_.btnAddPath->UserClick();
  EXPECT_EQ(page_.lstClassPath->Items(), (std::vector<std::string>{"/lib"}));

  // The new definition starts with an empty class path, so the "/lib" entered before it does not
  // carry over.
  page_.btnAddJDK->UserClick();
  EXPECT_EQ(page_.edtName->Text(), "New JDK Definition");
  EXPECT_TRUE(page_.edtName->Focused());
  EXPECT_TRUE(page_.lstClassPath->Items().empty());
  page_.WriteOptions(&Jdks());
  ASSERT_EQ(Jdks().getJDKCount(), 1);
  auto added = Jdks().getJDKInfo(0);
  EXPECT_EQ(added->getName(), "New JDK Definition");
  // Nothing was selected in the combo, so the new definition has no type.
  EXPECT_EQ(added->GetCompilerType(), "");
  EXPECT_EQ(added->getJDKDir(), "");
  EXPECT_FALSE(added->GetIsDefault());
}

// The new definition is added while the default one is selected, which must not move the mark away
// from index 1.
TEST_F(JdkPageTest, AddingADefinitionLeavesTheDefaultMarkWhereItWas) {
  AddJdk("one", "Jikes");
  AddJdk("two", "Jikes", "/opt", "", true);
  Open();
  page_.lstJDKs->UserSelect(1);
  page_.btnAddJDK->UserClick();
  // The combo keeps its selection and the new definition takes it over as its type.
  EXPECT_EQ(page_.cboCompilerType->Text(), "Jikes");
  page_.WriteOptions(&Jdks());
  ASSERT_EQ(Jdks().getJDKCount(), 3);
  EXPECT_TRUE(Jdks().getJDKInfo(1)->GetIsDefault());
  EXPECT_EQ(Jdks().getJDKInfo(2)->GetCompilerType(), "Jikes");
}

// Deleting index 2 selects "b" at index 1. Deleting index 0 has no entry before it, so the
// selection stays at 0, where "b" now stands. Deleting the last one gives -1 and clears the name
// field.
TEST_F(JdkPageTest, DeletingMovesTheSelectionToTheEntryBefore) {
  AddJdk("a", "Jikes");
  AddJdk("b", "Jikes");
  AddJdk("c", "Jikes");
  Open();
  page_.lstJDKs->UserSelect(2);
  page_.btnDeleteJDK->UserClick();
  EXPECT_EQ(page_.edtName->Text(), "b");
  page_.lstJDKs->UserSelect(0);
  page_.btnDeleteJDK->UserClick();
  EXPECT_EQ(page_.lstJDKs->ItemIndex(), 0);
  EXPECT_EQ(page_.edtName->Text(), "b");
  page_.btnDeleteJDK->UserClick();
  EXPECT_EQ(page_.lstJDKs->ItemIndex(), -1);
  EXPECT_EQ(page_.edtName->Text(), "");
  page_.WriteOptions(&Jdks());
  EXPECT_EQ(Jdks().getJDKCount(), 0);
}

TEST_F(JdkPageTest, ClassPathButtonsFollowTheSelectionAndTheField) {
  AddJdk("a", "Jikes", "/opt", "x;y;z");
  Open();
  EXPECT_FALSE(page_.btnDeletePath->Enabled());
  // Selecting copies the entry into the edit. The first entry cannot move up and, as checked
  // further down, the last one cannot move down.
  page_.lstClassPath->UserSelect(0);
  EXPECT_EQ(page_.edtClassEntry->Text(), "x");
  EXPECT_FALSE(page_.btnMoveUp->Enabled());
  EXPECT_TRUE(page_.btnMoveDown->Enabled());
  EXPECT_TRUE(page_.btnReplacePath->Enabled());
  page_.edtClassEntry->UserType("w");
  page_.btnReplacePath->UserClick();
  page_.lstClassPath->UserSelect(2);
  EXPECT_FALSE(page_.btnMoveDown->Enabled());
  page_.btnDeletePath->UserClick();
  EXPECT_EQ(page_.lstClassPath->ItemIndex(), 1);
  // An empty field disables adding and replacing even though an entry is still selected.
  page_.edtClassEntry->UserType("");
  EXPECT_FALSE(page_.btnAddPath->Enabled());
  EXPECT_FALSE(page_.btnReplacePath->Enabled());

  // Browsing only fills the edit. Without a click on add or replace "/classes" never reaches the
  // list, so "x;y;z" ends as "w;y": x replaced and z deleted.
  UIDialogs().Push(TDialogAnswer::Confirm("/classes"));
  page_.edtClassEntry->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Class Directory");
  EXPECT_EQ(page_.edtClassEntry->Text(), "/classes");
  page_.WriteOptions(&Jdks());
  EXPECT_EQ(Jdks().getJDKInfo(0)->getClassPath(), "w;y");
}

}  // namespace
