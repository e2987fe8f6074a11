// The pages of the DUnit, DUnitX and BPG iterator actions through the UI kit.

#include "PlugIns/DelphiPackage/LWBPGFileIterator.h"
#include "PlugIns/DelphiPackage/LWBPGFileIteratorPages.h"
#include "PlugIns/DelphiPackage/LWDUnitActions.h"
#include "PlugIns/DelphiPackage/LWDUnitPages.h"
#include "Platform/UI/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Neither "NOT_DEFINED" nor "xunit" is in the page's lists, so both boxes show no selection (-1).
// Writing the page back must then keep the stored names, or merely opening and confirming it would
// erase them.
TEST(DUnitPages, RegistrationEnablesTheCIOptionsAndUnlistedNamesAreKept) {
  TDUnitXAction action;
  action.PassedVariableName = "NOT_DEFINED";
  action.QuaytrailRegisterResults = false;
  action.QuaytrailQuiet = true;
  action.XMLLoggerType = "xunit";
  TDUnitXFrame page;
  EXPECT_EQ(page.PageName(), "DUnitX Project");
  page.ReadActionData(&action);
  EXPECT_FALSE(page.chkCIQuiet->IsEnabled());
  EXPECT_FALSE(page.cboXMLLoggerType->IsEnabled());
  EXPECT_EQ(page.cbPassedVariable->ItemIndex(), -1);
  EXPECT_EQ(page.cboXMLLoggerType->ItemIndex(), -1);

  // The box was read as off, so one click turns it on, and that alone must enable the five
  // dependent controls.
  page.chkRegWithQuaytrail->UserClick();
  for (TControl* c : std::initializer_list<TControl*>{page.chkCIFailIfTestsFail, page.chkCIFailIfTestsError,
                                                      page.chkCIQuiet, page.chkCIVerbose, page.cboXMLLoggerType})
    EXPECT_TRUE(c->IsEnabled()) << c->Name();
  page.txtReportFile->UserType("out\\report.xml");
  page.WriteActionData(&action);
  EXPECT_TRUE(action.QuaytrailRegisterResults);
  // Quiet was already set while its box was disabled; neither that nor enabling the box may change
  // the value.
  EXPECT_TRUE(action.QuaytrailQuiet);
  EXPECT_EQ(action.XMLReportFile, "out\\report.xml");
  // Lists without a selection leave their settings as they were.
  EXPECT_EQ(action.PassedVariableName, "NOT_DEFINED");
  EXPECT_EQ(action.XMLLoggerType, "xunit");
}

// There is no fixture here, so the test itself empties the shared dialog queue at its start and
// its end.
TEST(DUnitPages, TheProgramsBrowseButtonOffersProgramsAndTakesTheChoice) {
  UIDialogs().Reset();
  TDUnitAction action;
  TDUnitFrame page;
  EXPECT_EQ(page.PageName(), "Unit Test Project");
  page.ReadActionData(&action);
  // Queued before the button is pressed, since the press opens the file dialog and takes its
  // answer from the queue.
  UIDialogs().Push(TDialogAnswer::Confirm("/t/Tests.exe"));
  page.txtTestExecutable->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Exe Files(*.exe)|*.exe");
  page.WriteActionData(&action);
  EXPECT_EQ(action.TestExecutable, "/t/Tests.exe");
  UIDialogs().Reset();
}

// Unlike on the DUnit pages, a variable that is not listed selects the empty entry. That is a real
// selection, so writing the page stores it and the old name is lost, as the last check shows.
TEST(BPGPages, TheGroupFileAndAnUnlistedVariableSelectTheEmptyEntry) {
  TBPGFileIterator action;
  action.BPGFile = "Group.bpg";
  action.SetVariable("NOT_DEFINED");
  TBPGFileIteratorFrame page;
  EXPECT_EQ(page.PageName(), "Details");
  page.ReadActionData(&action);
  EXPECT_EQ(page.edtBPG->Text(), "Group.bpg");
  EXPECT_EQ(page.cbVariables->Text(), "");
  page.edtBPG->UserType("Other.bpg");
  page.WriteActionData(&action);
  EXPECT_EQ(action.BPGFile, "Other.bpg");
  EXPECT_EQ(action.GetVariable(), "");
}

}  // namespace
