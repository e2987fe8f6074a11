/*
 * Builds the settings page shared by the DUnit and DUnitX actions and copies values between its
 * controls and the action. The constructor creates the controls, ReadActionData loads them from
 * the action and WriteActionData stores them back, so a new setting needs a line in each of the
 * three. Choices the lists cannot show are left unselected on reading and untouched on writing, so
 * opening and saving the page does not lose them. The controls for the CI server are enabled only
 * while registration is checked.
 */
#include "PlugIns/DelphiPackage/LWDUnitPages.h"

#include "PlugIns/DelphiPackage/LWDUnitActions.h"

namespace lw {

namespace {

// A name the list does not offer leaves it without a selection.
void ReadVariable(TVariableCombo& combo, const std::string& name) {
  // Refreshed before the look-up, because the index must refer to the list as it stands now.
  combo.Refresh();
  combo.SetItemIndex(name.empty() ? -1 : combo.IndexOf(name));
}

// A list without a selection leaves the setting as it was.
void WriteVariable(const TVariableCombo& combo, std::string& setting) {
  // Pairs with ReadVariable: a name such as "Passed" that is not in the list shows no selection,
  // and is kept because the index is below 0.
  if (combo.ItemIndex() >= 0) setting = combo.Item(combo.ItemIndex());
}

}  // namespace

TDUnitFrameBase::TDUnitFrameBase(const std::string& pageName) : TLWFramePage(pageName) {
  txtTestExecutable = &LabelledField<TButtonEdit>(*this, "TestExecutable", "Test executable :", "txt");
  // The handler uses action_ when the button is clicked, not when the page is built, so the page
  // can be constructed before it has an action.
  txtTestExecutable->OnButtonClick = [this] {
    BrowseFileInto(action_, *txtTestExecutable, "Select File", "Exe Files(*.exe)|*.exe");
  };
  txtReportFile = &LabelledField<TButtonEdit>(*this, "ReportFile", "Report file :", "txt");
  txtReportFile->OnButtonClick = [this] {
    BrowseFileInto(action_, *txtReportFile, "Select File", "Report Files(*.xml)|*.xml");
  };
  AddLabel(*this, "lblNote",
           "The test program must be a console application that writes its results with an XML test runner; it "
           "receives the report file as its first command-line parameter.");
  chkFailIfFailures = &Control<TCheckBox>("chkFailIfFailures", "Fail action if tests fails");
  AddLabel(*this, "lblPassedVariable", "Store passed count in variable :");
  cbPassedVariable = &VariableCombo("cbPassedVariable");
  AddLabel(*this, "lblFailedVariable", "Store failed count in variable :");
  cbFailedVariable = &VariableCombo("cbFailedVariable");
  AddLabel(*this, "lblTestTimeVariable", "Store test time in variable :");
  cbTestTimeVariable = &VariableCombo("cbTestTimeVariable");
  AddLabel(*this, "lblCINote", "The  options below only apply when Loomwright is being run from Quaytrail CI")
      .SetEnabled(false);
  chkRegWithQuaytrail = &Control<TCheckBox>("chkRegWithQuaytrail", "Register Test results with Quaytrail CI");
  // Keeps the dependent controls in step while the user toggles the box; ReadActionData makes the
  // same call after loading.
  chkRegWithQuaytrail->OnClick = [this] { UpdateCIControls(); };
  chkCIFailIfTestsFail = &Control<TCheckBox>("chkCIFailIfTestsFail", "Fail CI Action if tests fail");
  chkCIFailIfTestsError = &Control<TCheckBox>("chkCIFailIfTestsError", "Fail CI Action if tests error");
  chkCIQuiet = &Control<TCheckBox>("chkCIQuiet", "Quiet");
  chkCIVerbose = &Control<TCheckBox>("chkCIVerbose", "Verbose");
  cboXMLLoggerType = &LabelledField<TComboBox>(*this, "XMLLoggerType", "Logger Type :", "cbo");
  cboXMLLoggerType->SetStyle(csDropDownList);
  cboXMLLoggerType->SetItems({"nunit", "junit"});
}

// Only the enabled state changes. The dependent controls keep their values, and WriteActionData
// stores them even while they are disabled, so switching registration off and on again loses no
// choices.
void TDUnitFrameBase::UpdateCIControls() {
  const bool on = chkRegWithQuaytrail->Checked();
  for (TControl* control : std::initializer_list<TControl*>{chkCIFailIfTestsFail, chkCIFailIfTestsError, chkCIQuiet,
                                                            chkCIVerbose, cboXMLLoggerType})
    control->SetEnabled(on);
}

void TDUnitFrameBase::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TLWDUnitBaseAction>(action);
  // Done before the fields are filled, so the page has its action from the start of the load.
  Remember(action);
  txtTestExecutable->SetText(a.TestExecutable);
  txtReportFile->SetText(a.XMLReportFile);
  chkFailIfFailures->SetChecked(a.FailIfTestFailures);
  ReadVariable(*cbPassedVariable, a.PassedVariableName);
  ReadVariable(*cbFailedVariable, a.FailedVariableName);
  ReadVariable(*cbTestTimeVariable, a.TestTimeVariable);
  chkRegWithQuaytrail->SetChecked(a.QuaytrailRegisterResults);
  chkCIFailIfTestsFail->SetChecked(a.QuaytrailFailIfTestsFail);
  chkCIFailIfTestsError->SetChecked(a.QuaytrailFailIfTestsError);
  chkCIQuiet->SetChecked(a.QuaytrailQuiet);
  chkCIVerbose->SetChecked(a.QuaytrailVerbose);
  // A logger type outside "nunit" and "junit" leaves the list without a selection.
  cboXMLLoggerType->SetItemIndex(cboXMLLoggerType->IndexOf(a.XMLLoggerType));
  // Comes after the registration box has been loaded, since its state decides what is enabled; the
  // explicit call does not depend on SetChecked running the click handler.
  UpdateCIControls();
}

void TDUnitFrameBase::WriteActionData(ILWAction* action) {
  // The cast is to the shared base class, which holds all the settings shown here, so one page
  // implementation serves both actions.
  auto& a = ActionAs<TLWDUnitBaseAction>(action);
  a.TestExecutable = txtTestExecutable->Text();
  a.XMLReportFile = txtReportFile->Text();
  a.FailIfTestFailures = chkFailIfFailures->Checked();
  WriteVariable(*cbPassedVariable, a.PassedVariableName);
  WriteVariable(*cbFailedVariable, a.FailedVariableName);
  WriteVariable(*cbTestTimeVariable, a.TestTimeVariable);
  a.QuaytrailRegisterResults = chkRegWithQuaytrail->Checked();
  a.QuaytrailFailIfTestsFail = chkCIFailIfTestsFail->Checked();
  a.QuaytrailFailIfTestsError = chkCIFailIfTestsError->Checked();
  a.QuaytrailQuiet = chkCIQuiet->Checked();
  a.QuaytrailVerbose = chkCIVerbose->Checked();
  // Without a selection the stored logger type stays, and the index is not used to fetch an item.
  if (cboXMLLoggerType->ItemIndex() >= 0) a.XMLLoggerType = cboXMLLoggerType->Item(cboXMLLoggerType->ItemIndex());
}

// Each list holds one factory and not a finished page, so the frame is made when the factory is
// used.
std::vector<TPropertyPageFactory> DUnitPages() { return {PageFactory<TDUnitFrame>()}; }
std::vector<TPropertyPageFactory> DUnitXPages() { return {PageFactory<TDUnitXFrame>()}; }

}  // namespace lw
