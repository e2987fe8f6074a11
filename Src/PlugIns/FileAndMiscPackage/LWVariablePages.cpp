// Pages of the variable actions: save/load details and options, log
// variables, replace variables.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWVariableActions.h"

#include "Platform/UI/Grids.h"

#include <algorithm>

namespace lw {
namespace {

// Without a current host the list is empty, and the pages then show no variables instead of
// failing.
std::vector<std::string> ProjectVariableNames() {
  std::vector<std::string> names;
  if (IActionHost* host = CurrentHost())
    for (const TVariable& v : host->Variables().ProjectVariables()) names.push_back(v.name);
  return names;
}

// Gives the position of the first match without regard to case, or -1. The position matters to
// callers that look up a parallel list with it.
int IndexOfName(const TStringVector& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], name)) return static_cast<int>(i);
  return -1;
}

// "Details" of both save and load: the INI file and a grid of variables
// with a check box (and a type for the load action).
class TVariablesSaveLoadForm : public TLWFramePage {
 public:
  TVariablesSaveLoadForm() : TLWFramePage("Details") {
    txtIniFile = &FileEdit("txtIniFile", "Select File", "Ini Files (*.ini)|*.INI");
    gvVars = &Add<TNextGrid>("gvVars");
    // The order of the AddColumn calls fixes the column numbers used throughout this class: 0 is
    // the check box, 1 the name and 2 the type.
    gvVars->AddColumn("", TColumnKind::CheckBox);
    gvVars->AddColumn("Variable", TColumnKind::Text);
    int type = gvVars->AddColumn("Type", TColumnKind::Combo);
    gvVars->Column(type).Items = {"String", "Integer", "Boolean"};
    // Names are chosen by ticking, not typed, so a ticked row always carries a name taken from the
    // project.
    gvVars->Column(1).ReadOnly = true;
    chkSaveAll = &Control<TCheckBox>("chkSaveAll", "Save all");
    lblSelected = &Control<TLabel>("lblSelected", "0 variables selected");
    gvVars->OnAfterEdit = [this](int, int) { CountSelected(); };
  }
  // One form serves both actions, and the casts find out which it has. The reference cast throws
  // for an action of another kind, while the pointer casts give null for the action it is not,
  // which then hides the controls that do not apply.
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TLWVariablesSaveLoadAction&>(*action);
    auto* load = dynamic_cast<TLWVariablesLoadAction*>(&a);
    auto* save = dynamic_cast<TLWVariablesSaveAction*>(&a);
    txtIniFile->SetText(a.INIFile);
    gvVars->Column(2).Visible = load != nullptr;
    chkSaveAll->SetVisible(save != nullptr);
    if (save) chkSaveAll->SetChecked(save->SaveAll);
    // Needed because the form can be filled again; the rows would otherwise appear twice.
    gvVars->ClearRows();
    for (const std::string& name : ProjectVariableNames()) {
      int row = gvVars->AddRow();
      gvVars->Cell(1, row).Text = name;
      // The type shown for a variable that is not ticked or has no type listed, matching the
      // default of the load action.
      gvVars->Cell(2, row).Text = "String";
      // The index in Variables is also the index of the type. With variables {B, A} and types
      // {Integer, Boolean}, the row for A finds 1 and shows Boolean.
      int at = IndexOfName(a.Variables, name);
      if (at < 0) continue;
      gvVars->Cell(0, row).Checked = true;
      // The type list may be shorter than the variable list, hence the range check.
      if (load && static_cast<size_t>(at) < load->VariableTypes.size())
        gvVars->Cell(2, row).Text = load->VariableTypes[static_cast<size_t>(at)];
    }
    CountSelected();
  }
  // Rebuilds the variable list from the ticked rows, so it takes on the order of the grid.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWVariablesSaveLoadAction&>(*action);
    auto* load = dynamic_cast<TLWVariablesLoadAction*>(&a);
    a.INIFile = txtIniFile->Text();
    a.Variables.clear();
    // Both lists are cleared here and extended in the same pass below, which keeps each type at
    // the index of its variable.
    if (load) load->VariableTypes.clear();
    for (int row = 0; row < gvVars->RowCount(); ++row) {
      if (!gvVars->Cell(0, row).Checked) continue;
      a.Variables.push_back(gvVars->Cell(1, row).Text);
      if (load) load->VariableTypes.push_back(gvVars->Cell(2, row).Text);
    }
    if (auto* save = dynamic_cast<TLWVariablesSaveAction*>(&a)) save->SaveAll = chkSaveAll->Checked();
  }

 private:
  // Counts afresh instead of adjusting a running number, so it is right after an edit as well as
  // after a refill.
  void CountSelected() {
    int count = 0;
    for (int row = 0; row < gvVars->RowCount(); ++row) count += gvVars->Cell(0, row).Checked ? 1 : 0;
    lblSelected->SetCaption(std::to_string(count) + " variables selected");
  }
  TButtonEdit* txtIniFile;
  TNextGrid* gvVars;
  TCheckBox* chkSaveAll;
  TLabel* lblSelected;
};

// Second page of the save action: section, erasing and key. It casts to the save action and cannot
// serve the load action.
class TVariablesSaveOptionsFrame : public TLWFramePage {
 public:
  TVariablesSaveOptionsFrame() : TLWFramePage("Save Options") {
    edtSection = &Add<TEdit>("edtSection");
    chkErase = &Control<TCheckBox>("chkErase", "Erase section before saving");
    Control<TLabel>("lblKey", "Encryption Key (leave blank to save unencrypted)");
    txtEncryptionKey = &Add<TPasswordEdit>("txtEncryptionKey");
  }
  void ReadActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWVariablesSaveAction&>(*action);
    edtSection->SetText(a.SectionName);
    chkErase->SetChecked(a.EraseSection);
    txtEncryptionKey->SetText(a.EncryptionKey);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWVariablesSaveAction&>(*action);
    a.SectionName = edtSection->Text();
    a.EraseSection = chkErase->Checked();
    a.EncryptionKey = txtEncryptionKey->Text();
  }

 private:
  TEdit* edtSection;
  TCheckBox* chkErase;
  TPasswordEdit* txtEncryptionKey;
};

// Second page of the load action. Its three radio buttons stand for two Boolean settings of the
// action.
class TVariablesLoadOptionsFrame : public TLWFramePage {
 public:
  TVariablesLoadOptionsFrame() : TLWFramePage("Load Options") {
    edtSection = &Add<TEdit>("edtSection");
    chkFailNotDefined = &Control<TCheckBox>("chkFailNotDefined", "Fail if variable not defined");
    // The three buttons are children of this box, which makes them one group with a single choice.
    grpNotInIni = &Add<TGroupBox>("grpNotInIni");
    grpNotInIni->SetCaption("If variable not in INI file");
    rbFail = &grpNotInIni->Add<TRadioButton>("rbFail");
    rbFail->SetCaption("Fail action");
    rbWrite = &grpNotInIni->Add<TRadioButton>("rbWrite");
    rbWrite->SetCaption("Write variable to INI");
    rbIgnore = &grpNotInIni->Add<TRadioButton>("rbIgnore");
    rbIgnore->SetCaption("Ignore");
    chkFailNoFile = &Control<TCheckBox>("chkFailNoFile", "Fail if INI file not found");
    Control<TLabel>("lblKey", "Encryption Key (leave blank if not encrypted) ");
    txtEncryptionKey = &Add<TPasswordEdit>("txtEncryptionKey");
  }
  // Failing is tested first, then creating, and ignoring is what remains, in the order the run
  // itself applies them. An action with both settings on therefore shows "Fail action".
  void ReadActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWVariablesLoadAction&>(*action);
    edtSection->SetText(a.SectionName);
    chkFailNotDefined->SetChecked(a.FailIfVariableNotDefined);
    (a.FailIfVariableNotInIniFile ? rbFail : a.CreateVarInINIifNotExists ? rbWrite : rbIgnore)->SetChecked(true);
    // The box says the opposite of the property, so the value is inverted here and again when it
    // is written.
    chkFailNoFile->SetChecked(!a.IgnoreFileNotFound);
    txtEncryptionKey->SetText(a.EncryptionKey);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWVariablesLoadAction&>(*action);
    a.SectionName = edtSection->Text();
    a.FailIfVariableNotDefined = chkFailNotDefined->Checked();
    // The choice sets both flags: failing gives true and false, writing gives false and true, and
    // ignoring gives false for both.
    a.FailIfVariableNotInIniFile = rbFail->Checked();
    a.CreateVarInINIifNotExists = rbWrite->Checked();
    a.IgnoreFileNotFound = !chkFailNoFile->Checked();
    a.EncryptionKey = txtEncryptionKey->Text();
  }

 private:
  TEdit* edtSection;
  TCheckBox *chkFailNotDefined, *chkFailNoFile;
  TGroupBox* grpNotInIni;
  TRadioButton *rbFail, *rbWrite, *rbIgnore;
  TPasswordEdit* txtEncryptionKey;
};

// Page of the log action: a choice between all variables and a ticked list, where the list
// controls follow the choice.
class TLogVarFrame : public TLWFramePage {
 public:
  TLogVarFrame() : TLWFramePage("Log Variables") {
    rbSelected = &Control<TRadioButton>("rbSelected", "Log selected variables");
    rbAll = &Control<TRadioButton>("rbAll", "Log all defined variables");
    // Gives the page a valid choice before any action has been read into it.
    rbSelected->SetChecked(true);
    lbVars = &Add<TCheckListBox>("lbVars");
    btnCheckAll = &Control<TButton>("btnCheckAll", "Check All");
    btnUncheckAll = &Control<TButton>("btnUncheckAll", "Uncheck All");
    chkFail = &Control<TCheckBox>("chkFail", "Fail if any variables do not exist at runtime");
    btnCheckAll->OnClick = [this] { CheckAll(true); };
    btnUncheckAll->OnClick = [this] { CheckAll(false); };
    rbSelected->OnClick = [this] { UpdateEnabled(); };
    rbAll->OnClick = [this] { UpdateEnabled(); };
  }
  // Fills the list from the project's variables and ticks those the action names. The enabled
  // state is set last, since it depends on the choice made at the top.
  void ReadActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWLogVariablesAction&>(*action);
    (a.LogAllVariables ? rbAll : rbSelected)->SetChecked(true);
    lbVars->ClearItems();
    for (const std::string& name : ProjectVariableNames()) {
      int i = lbVars->AddItem(name);
      lbVars->SetChecked(i, IndexOfName(a.VariablesToLog, name) >= 0);
    }
    chkFail->SetChecked(a.FailIfNotDefined);
    UpdateEnabled();
  }
  // The ticks are written even when "all" is chosen, so the selection is still there if the user
  // switches back.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWLogVariablesAction&>(*action);
    a.LogAllVariables = rbAll->Checked();
    a.VariablesToLog.clear();
    for (int i = 0; i < lbVars->Count(); ++i)
      if (lbVars->Checked(i)) a.VariablesToLog.push_back(lbVars->Item(i));
    a.FailIfNotDefined = chkFail->Checked();
  }

 private:
  void CheckAll(bool checked) {
    for (int i = 0; i < lbVars->Count(); ++i) lbVars->SetChecked(i, checked);
  }
  // Logging all variables uses neither the list nor the fail setting, so those controls are
  // disabled along with the two buttons.
  void UpdateEnabled() {
    const bool selected = rbSelected->Checked();
    lbVars->SetEnabled(selected);
    btnCheckAll->SetEnabled(selected);
    btnUncheckAll->SetEnabled(selected);
    chkFail->SetEnabled(selected);
  }
  TRadioButton *rbSelected, *rbAll;
  TCheckListBox* lbVars;
  TButton *btnCheckAll, *btnUncheckAll;
  TCheckBox* chkFail;
};

// Page of the replace action: a source, an optional separate destination and the expansion
// settings.
class TReplaceVariablesFrame : public TLWFramePage {
 public:
  TReplaceVariablesFrame() : TLWFramePage("Replace Variables") {
    rbSourceFile = &Control<TRadioButton>("rbSourceFile", "Load From File");
    rbSourceVariable = &Control<TRadioButton>("rbSourceVariable", "Load From Variable");
    edtSourceFile = &FileEdit("edtSourceFile", "Select File", "All Files (*.*)|*.*");
    edtSourceVariable = &VariableCombo("edtSourceVariable");
    chkFail = &Control<TCheckBox>("chkFail", "Fail if any variables do not exist");
    chkWriteBack = &Control<TCheckBox>("chkWriteBack", "Write back to source");
    // The destination buttons sit in a panel of their own, so choosing one does not clear the
    // choice made for the source.
    pnlDest = &Add<TPanel>("pnlDest");
    rbDestFile = &pnlDest->Add<TRadioButton>("rbDestFile");
    rbDestFile->SetCaption("Save To File");
    rbDestVariable = &pnlDest->Add<TRadioButton>("rbDestVariable");
    rbDestVariable->SetCaption("Save To Variable");
    chkLog = &Control<TCheckBox>("chkLog", "Write the replaced data to the log");
    chkIgnoreDollar = &Control<TCheckBox>("chkIgnoreDollar", "Ignore $(Variable) expressions");
    chkIgnorePercent = &Control<TCheckBox>("chkIgnorePercent", "Ignore %Variable% expressions");
    edtDestFile = &FileEdit("edtDestFile", "Select File", "All Files (*.*)|*.*");
    edtDestVar = &VariableCombo("edtDestVar");
    // These are the five controls that decide which editors apply, so each of them refreshes the
    // enabled state.
    for (TControl* c :
         std::initializer_list<TControl*>{rbSourceFile, rbSourceVariable, chkWriteBack, rbDestFile, rbDestVariable})
      c->OnClick = [this] { UpdateEnabled(); };
  }
  // Sets the choices and texts first and refreshes the enabled state at the end, when the buttons
  // it depends on have their values.
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TLWReplaceVariablesAction&>(*action);
    (a.SourceType == rfFile ? rbSourceFile : rbSourceVariable)->SetChecked(true);
    edtSourceFile->SetText(a.SourceFile);
    SelectListedVariable(*edtSourceVariable, a.SourceVariable);
    chkFail->SetChecked(a.FailOnVariableErrors);
    chkWriteBack->SetChecked(a.WriteBackToSource);
    (a.DestType == rfFile ? rbDestFile : rbDestVariable)->SetChecked(true);
    edtDestFile->SetText(a.DestFile);
    SelectListedVariable(*edtDestVar, a.DestVariable);
    chkLog->SetChecked(a.WriteToLog);
    chkIgnoreDollar->SetChecked(a.IgnoreDollarExpressions);
    chkIgnorePercent->SetChecked(a.IgnorePercentExpressions);
    UpdateEnabled();
  }
  // Reads every editor, the disabled ones included, so a file path is kept when the user changes
  // over to a variable.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWReplaceVariablesAction&>(*action);
    // The two buttons exclude each other, so an unchecked file button is taken to mean the
    // variable.
    a.SourceType = rbSourceFile->Checked() ? rfFile : rfVariable;
    a.SourceFile = edtSourceFile->Text();
    a.SourceVariable = edtSourceVariable->Text();
    a.FailOnVariableErrors = chkFail->Checked();
    a.WriteBackToSource = chkWriteBack->Checked();
    a.DestType = rbDestFile->Checked() ? rfFile : rfVariable;
    a.DestFile = edtDestFile->Text();
    a.DestVariable = edtDestVar->Text();
    a.WriteToLog = chkLog->Checked();
    a.IgnoreDollarExpressions = chkIgnoreDollar->Checked();
    a.IgnorePercentExpressions = chkIgnorePercent->Checked();
  }

 private:
  // An editor is enabled only when its value would be used. With write-back ticked, dest is false
  // and both destination editors are disabled whichever button is chosen.
  void UpdateEnabled() {
    edtSourceFile->SetEnabled(rbSourceFile->Checked());
    edtSourceVariable->SetEnabled(rbSourceVariable->Checked());
    const bool dest = !chkWriteBack->Checked();
    pnlDest->SetEnabled(dest);
    // The destination editors are created on the page and not in the panel, so disabling the panel
    // does not cover them.
    edtDestFile->SetEnabled(dest && rbDestFile->Checked());
    edtDestVar->SetEnabled(dest && rbDestVariable->Checked());
  }
  TRadioButton *rbSourceFile, *rbSourceVariable, *rbDestFile, *rbDestVariable;
  TButtonEdit *edtSourceFile, *edtDestFile;
  TVariableCombo *edtSourceVariable, *edtDestVar;
  TCheckBox *chkFail, *chkWriteBack, *chkLog, *chkIgnoreDollar, *chkIgnorePercent;
  TPanel* pnlDest;
};

}  // namespace

// The details form is shared, while the options page fits only its own action, because it casts to
// that type. Pairing it with the other action would throw as soon as the page is read.
std::vector<TPropertyPageFactory> TLWVariablesSaveActionPages() {
  return {PageFactory<TVariablesSaveLoadForm>(), PageFactory<TVariablesSaveOptionsFrame>()};
}
std::vector<TPropertyPageFactory> TLWVariablesLoadActionPages() {
  return {PageFactory<TVariablesSaveLoadForm>(), PageFactory<TVariablesLoadOptionsFrame>()};
}
std::vector<TPropertyPageFactory> TLWLogVariablesActionPages() { return {PageFactory<TLogVarFrame>()}; }
std::vector<TPropertyPageFactory> TLWReplaceVariablesActionPages() { return {PageFactory<TReplaceVariablesFrame>()}; }

}  // namespace lw
