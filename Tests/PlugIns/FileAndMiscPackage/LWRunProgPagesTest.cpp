// The pages of the four actions driven through the UI kit as a user would:
// the enabling rules, the code page list, the DOS dressing and the
// write-back of every setting; the registration that puts them in place.

#include "PlugIns/FileAndMiscPackage/LWRunProg.h"
#include "PlugIns/FileAndMiscPackage/LWRunProgPages.h"
#include "PlugIns/FileAndMiscPackage/LWCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/LWCloseProcessPages.h"

#include "Host/Host.h"
#include "Platform/UI/Dialogs.h"

#include <gtest/gtest.h>

// The tests load an action into a page with ReadActionData, act on the controls through the User
// calls and store the result with WriteActionData, then compare the action's settings. Dialogs are
// answered from a queue, so an answer has to be pushed before the button press or Edit call that
// opens the dialog. The dialog queue and the registrations are shared by the whole process, so
// tests that depend on them reset or clear them first. The registration test calls the package's
// entry point itself and looks at what it left in the registry.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace lw {
namespace {

class RunProgramPageTest : public ::testing::Test {
 protected:
  // The action and page are new for each test, but the dialog queue is not; answers left by an
  // earlier test would be taken by the next one.
  void SetUp() override { UIDialogs().Reset(); }
  TRunProgramAction action_;
  TRunProgramFrame page_;
};

TEST_F(RunProgramPageTest, EnablingFollowsWaitAndTheCheck) {
  // A new action waits, logs output and checks the return code, so everything starts enabled.
  page_.ReadActionData(&action_);
  EXPECT_TRUE(page_.chkLogOutput.IsEnabled());
  EXPECT_TRUE(page_.cboComparator.IsEnabled());
  page_.chkCheckReturnCode.UserClick();  // off
  EXPECT_FALSE(page_.cboComparator.IsEnabled());
  EXPECT_FALSE(page_.spnReturnCode.IsEnabled());
  EXPECT_TRUE(page_.chkLogOutput.IsEnabled());
  page_.chkCheckReturnCode.UserClick();  // on again
  // The check is switched on again first, so that the comparator going grey below can only come
  // from Wait.
  page_.chkWait.UserClick();             // off
  EXPECT_FALSE(page_.chkLogOutput.IsEnabled());
  EXPECT_FALSE(page_.chkCheckReturnCode.IsEnabled());
  EXPECT_FALSE(page_.cboComparator.IsEnabled());
  // A click on a disabled control throws instead of being ignored, so the tests below must enable
  // a box before clicking it.
  EXPECT_THROW(page_.chkLogOutput.UserClick(), EUIError);
}

TEST_F(RunProgramPageTest, CodePageListShowsTheCustomNumberOnlyForCustom) {
  struct Case {
    int codePage;
    int item;
  } cases[] = {{1, 0}, {0, 1}, {65001, 2}, {1252, 3}};
  // 1, 0 and 65001 have list items of their own; another number, such as 1252, selects the custom
  // item 3. That case comes last because the checks after the loop use the page as it leaves it.
  for (const auto& c : cases) {
    action_.OutputCodePage = c.codePage;
    page_.ReadActionData(&action_);
    EXPECT_EQ(page_.cboCodePage.ItemIndex(), c.item) << c.codePage;
    EXPECT_EQ(page_.edtCustomCodePage.Showing(), c.item == 3) << c.codePage;
  }
  EXPECT_EQ(page_.edtCustomCodePage.IntValue(), 1252);
  page_.cboCodePage.UserSelect(2);
  EXPECT_FALSE(page_.edtCustomCodePage.Showing());
  // The hidden edit was last filled with 1252, yet the list item decides: 65001 is stored.
  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.OutputCodePage, 65001);
  page_.cboCodePage.UserSelect(3);
  ASSERT_TRUE(page_.edtCustomCodePage.Showing());
  page_.edtCustomCodePage.UserType("850");
  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.OutputCodePage, 850);
}

TEST_F(RunProgramPageTest, EverySettingIsWrittenBack) {
  action_.SetLogOutput(true);
  action_.WaitForCompletion = false;  // so the log box reads unchecked
  page_.ReadActionData(&action_);
  // The action's own flag is on, but the box shows it only together with waiting.
  EXPECT_FALSE(page_.chkLogOutput.Checked());

  page_.edtProgram.UserType("/usr/bin/tool");
  page_.edtParams.UserType("-v %X%");
  page_.edtStartIn.UserType("/tmp/work");
  // Wait has to be clicked before the log box, which is disabled until then and would throw.
  page_.chkWait.UserClick();
  page_.chkLogOutput.UserClick();
  page_.chkHideWindow.UserClick();
  page_.cboComparator.UserSelect(rcGreaterThan);
  // The largest unsigned 32-bit value shows that the spin edit and the write-back do not pass it
  // through a signed 32-bit number.
  page_.spnReturnCode.UserType("4294967295");
  page_.cboCodePage.UserSelect(1);
  page_.WriteActionData(&action_);

  EXPECT_EQ(action_.GetProgramName(), "/usr/bin/tool");
  EXPECT_EQ(action_.GetParams(), "-v %X%");
  EXPECT_EQ(action_.GetStartInDir(), "/tmp/work");
  EXPECT_TRUE(action_.WaitForCompletion);
  EXPECT_TRUE(action_.GetLogOutput());
  EXPECT_FALSE(action_.HideWindow);
  EXPECT_TRUE(action_.GetEnableReturnCodeCheck());
  EXPECT_EQ(action_.GetReturnCodeComparator(), rcGreaterThan);
  EXPECT_EQ(action_.GetReturnCodeToCheck(), 4294967295u);
  EXPECT_EQ(action_.OutputCodePage, 0);

  // Log output is stored only together with waiting.
  page_.chkWait.UserClick();
  // The log box was checked and is not touched again; unchecking Wait alone makes the write-back
  // store false.
  page_.WriteActionData(&action_);
  EXPECT_FALSE(action_.WaitForCompletion);
  EXPECT_FALSE(action_.GetLogOutput());
}

TEST_F(RunProgramPageTest, BrowseButtonsOpenTheirDialogsFromTheExpandedText) {
  THost host;
  host.Variables().Define("Tools", TVariableType::String, "/opt/tools");
  action_.SetHost(&host);
  action_.SetProgramName("%Tools%/run");
  action_.SetStartInDir("%Nowhere%");
  page_.ReadActionData(&action_);
  UIDialogs().Push(TDialogAnswer::Confirm("/opt/tools/build"));
  page_.edtProgram.UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Program File");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/opt/tools/run");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, TRunProgramFrame::kProgramFilter);
  // Confirming replaces the entered text, variable included, with the chosen path; cancelling
  // further down leaves the text as it was.
  EXPECT_EQ(page_.edtProgram.Text(), "/opt/tools/build");
  UIDialogs().Push(TDialogAnswer::Cancel());
  page_.edtStartIn.UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Start Directory");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "");  // does not expand
  EXPECT_EQ(page_.edtStartIn.Text(), "%Nowhere%");
}

TEST(RunDosCmdPageTest, CommandPageHidesTheProgramAndWritesTheCommand) {
  TRunDosCMDAction action;
  action.SetCommand("dir /s");
  TRunDosCmdFrame page;
  page.ReadActionData(&action);
  EXPECT_FALSE(page.edtProgram.Showing());
  EXPECT_FALSE(page.lblExecuteParams.Showing());
  EXPECT_EQ(page.lblProgramFile.Caption(), "DOS command");
  EXPECT_EQ(page.lblParams.Caption(), "Command:");
  // The command is edited in the field that holds the parameters on the program page, which is why
  // its label changes.
  EXPECT_EQ(page.edtParams.Text(), "dir /s");
  page.edtParams.UserType("make all");
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetCommand(), "make all");
}

TEST(CloseProcessPageTest, ReadsAndWritesEverySetting) {
  TLWCloseProcessAction action;
  action.SetProcessID("%Pid%");
  TCloseProcessFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(page.rbQuit.Checked());
  EXPECT_FALSE(page.chkTimeout.Checked());
  EXPECT_EQ(page.spnTimeoutLimit.Value(), 3);
  page.edtProcessID.UserType("1234");
  page.rbClose.UserClick();
  page.chkTimeout.UserClick();
  page.spnTimeoutLimit.UserType("5000");
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetProcessID(), "1234");
  EXPECT_TRUE(action.GetSendWMClose());
  EXPECT_TRUE(action.GetTimeout());
  EXPECT_EQ(action.GetTimeoutLimit(), 1000);  // the spin edit's bound
  // Choosing one radio button clears the other, so the close setting goes back to false without
  // rbClose being touched.
  page.rbQuit.UserClick();
  page.WriteActionData(&action);
  EXPECT_FALSE(action.GetSendWMClose());
}

TEST(RunProgramRegistrationTest, DesignerGetsPagesEditorsAndTheInterpreterVariable) {
  // The registry is a single instance, so entries from elsewhere would upset the exact counts
  // below. It is cleared again at the end for the tests that follow.
  TRegistrations::Instance().Clear();
  TPackageLoadContext context(true);
  LWRegister(context);
  const auto& reg = TRegistrations::Instance();
  auto pages = reg.PagesFor(TRunDosCMDAction::ClassInfo());
  ASSERT_EQ(pages.size(), 2u);
  // The registry holds factories, so each call makes a new page. The order counts too: Program
  // comes before Read Me.
  EXPECT_EQ(pages[0]()->PageName(), "Program");
  EXPECT_EQ(pages[1]()->PageName(), "Read Me");
  ASSERT_EQ(reg.PagesFor(TLWCloseProcessAction::ClassInfo()).size(), 1u);
  int editors = 0;
  for (const auto& e : reg.editors)
    if (e.ownerClass == &TRunProgramAction::ClassInfo()) ++editors;
  EXPECT_EQ(editors, 2);
  int interpreters = 0;
  for (const auto& v : reg.systemVariables)
    if (v.name == "DOSCMD" && v.value == "/bin/sh") ++interpreters;
  EXPECT_EQ(interpreters, 1);
  LWRegister(context);  // a second load registers no second interpreter
  interpreters = 0;
  // The value is left out of this comparison, so a second DOSCMD entry with another value would be
  // noticed as well.
  for (const auto& v : reg.systemVariables)
    if (v.name == "DOSCMD") ++interpreters;
  EXPECT_EQ(interpreters, 1);
  TRegistrations::Instance().Clear();
}

TEST(RunProgramEditorTest, ProgramEditorOpensAProgramDialog) {
  // This test has no fixture to reset the dialog queue for it.
  UIDialogs().Reset();
  TRunProgramAction action;
  TRunProgEditor editor;
  editor.Attach(&action, "ProgramName");
  EXPECT_EQ(editor.GetAttributes(), paDialog);
  UIDialogs().Push(TDialogAnswer::Confirm("/usr/bin/make"));
  // The editor writes the confirmed path straight to the property named in Attach; no page or
  // write-back is involved.
  editor.Edit();
  EXPECT_EQ(action.GetProgramName(), "/usr/bin/make");
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Program File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, TRunProgEditor::kFilter);
  TStartDirectoryEditor folders;
  folders.Attach(&action, "StartInDir");
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/build"));
  folders.Edit();
  EXPECT_EQ(action.GetStartInDir(), "/srv/build");
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Start Directory");
}

}  // namespace
}  // namespace lw
