// The page of Extract Version Info and its field/variable dialog.

#include "PlugIns/FileAndMiscPackage/LWExtractFileVersionInfoAction.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

#include "Platform/UI/Grids.h"

namespace lw {

// The small "Edit" dialog: a field of the version resource and the variable
// that receives it. True with both texts changed when the user confirms.
bool SelectListedVariable(ILWAction* action, std::string& versionInfo, std::string& variableName);

namespace {

// Modal dialog for one grid row. The constructor fills both lists, and SelectListedVariable sets
// the starting texts and reads the result, using the two public combo pointers.
class TVariableSelectForm : public TForm {
 public:
  TVariableSelectForm() {
    SetCaption("Edit");
    cboVersionInfo = &LabelledField<TComboBox>(*this, "VersionInfo", "File version info", "cbo");
    // This style leaves the text editable, so names outside the list, such as custom strings of a
    // resource, can be typed. The variable box below uses csDropDownList and accepts listed items
    // only.
    cboVersionInfo->SetStyle(csDropDown);
    cboVersionInfo->SetItems({"CompanyName", "Company", "Assembly Version", "FileVersion", "File Version",
                              "ProductVersion", "Product Version", "InternalName", "Internal Name", "LegalCopyright",
                              "LegalTradeMarks", "Legal Trademarks", "OriginalFileName", "Original File name",
                              "ProductName", "Product Name", "Comments", "Language", "FileDescription"});
    cboVariable = &LabelledField<TComboBox>(*this, "Variable", "Save to variable", "cbo");
    cboVariable->SetStyle(csDropDownList);
    // The blank item must stay first: SelectListedVariable falls back on index 0 to show that no
    // variable is chosen.
    cboVariable->AddItem("");
    // Without a current host the list holds just the blank item.
    if (IActionHost* host = CurrentHost())
      for (const TVariable& v : host->Variables().ProjectVariables()) cboVariable->AddItem(v.name);
    TButton& ok = Add<TButton>("btnOK");
    ok.SetCaption("OK");
    ok.SetModalResult(mrOk);
    ok.SetDefault(true);
    TButton& cancel = Add<TButton>("btnCancel");
    cancel.SetCaption("Cancel");
    cancel.SetModalResult(mrCancel);
    cancel.SetCancel(true);
  }
  TComboBox *cboVersionInfo, *cboVariable;
};

// Shows VerInfoList as a grid with the field in column 1 and the variable in column 2; column 0 is
// an image. The button in a cell opens the dialog for its row, and the action itself changes only
// in WriteActionData.
class TExtractFileVersionInfoFrame : public TLWFramePage {
 public:
  TExtractFileVersionInfoFrame() : TLWFramePage("Details") {
    txtFilename =
        &FileEdit("txtFilename", "Select File", "Win32 and .Net Executables (*.exe, *.dll, *.ocx)|*.exe;*.dll;*.ocx");
    gridFileVer = &Add<TNextGrid>("gridFileVer");
    gridFileVer->AddColumn("", TColumnKind::Image);
    gridFileVer->AddColumn("File Version Info", TColumnKind::Button);
    gridFileVer->AddColumn("Save to Variable", TColumnKind::Button);
    btnAdd = &Control<TButton>("btnAdd", "Add");
    btnDelete = &Control<TButton>("btnDelete", "Delete");
    chkIgnoreNotFound = &Control<TCheckBox>("chkIgnoreNotFound", "Ignore version information fields that aren't found");
    chkIgnoreBlock = &Control<TCheckBox>("chkIgnoreBlock", "Ignore missing version info block");
    btnAdd->OnClick = [this] {
      // Selecting the new row at once lets UpdateEnabled turn the Delete button on.
      gridFileVer->SetSelectedRow(gridFileVer->AddRow());
      UpdateEnabled();
    };
    btnDelete->OnClick = [this] {
      if (gridFileVer->SelectedRow() >= 0) gridFileVer->DeleteRow(gridFileVer->SelectedRow());
      // Clearing the selection disables Delete until another row is picked, so a second click
      // cannot remove a neighbouring row by accident.
      gridFileVer->SetSelectedRow(-1);
      UpdateEnabled();
    };
    gridFileVer->OnCellClick = [this](int, int) { UpdateEnabled(); };
    gridFileVer->OnButtonClick = [this](int, int row) {
      // The dialog works on copies, and the cells are written only after it is confirmed.
      std::string field = gridFileVer->Cell(1, row).Text, variable = gridFileVer->Cell(2, row).Text;
      if (lw::SelectListedVariable(action_, field, variable)) {
        gridFileVer->Cell(1, row).Text = field;
        gridFileVer->Cell(2, row).Text = variable;
      }
    };
    // Has to come after the controls are created, because UpdateEnabled uses the btnDelete and
    // gridFileVer pointers, which have no value before that.
    UpdateEnabled();
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    // A cast to a reference throws std::bad_cast for an action of another type instead of giving
    // null.
    auto& a = dynamic_cast<TLWExtractFileVerInfoAction&>(*action);
    txtFilename->SetText(a.FileName);
    // The rows are rebuilt from the action, so loading twice does not list entries twice.
    gridFileVer->ClearRows();
    for (const std::string& entry : a.VerInfoList) {
      int row = gridFileVer->AddRow();
      size_t eq = entry.find('=');
      // An entry without "=" becomes a field with no variable, since substr up to npos takes the
      // whole text.
      gridFileVer->Cell(1, row).Text = entry.substr(0, eq);
      gridFileVer->Cell(2, row).Text = eq == std::string::npos ? "" : entry.substr(eq + 1);
    }
    chkIgnoreNotFound->SetChecked(a.IgnoreIfNotFound);
    chkIgnoreBlock->SetChecked(a.IgnoreVerBlockMissing);
    UpdateEnabled();
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWExtractFileVerInfoAction&>(*action);
    a.FileName = txtFilename->Text();
    a.VerInfoList.clear();
    // Rebuilds the list in grid order, joining FileVersion and ver as "FileVersion=ver", the form
    // that loading splits at the first "=".
    for (int row = 0; row < gridFileVer->RowCount(); ++row)
      a.VerInfoList.push_back(gridFileVer->Cell(1, row).Text + "=" + gridFileVer->Cell(2, row).Text);
    a.IgnoreIfNotFound = chkIgnoreNotFound->Checked();
    a.IgnoreVerBlockMissing = chkIgnoreBlock->Checked();
  }

 private:
  void UpdateEnabled() { btnDelete->SetEnabled(gridFileVer->SelectedRow() >= 0); }
  TButtonEdit* txtFilename;
  TNextGrid* gridFileVer;
  TButton *btnAdd, *btnDelete;
  TCheckBox *chkIgnoreNotFound, *chkIgnoreBlock;
};

}  // namespace

bool SelectListedVariable(ILWAction* /*action*/, std::string& versionInfo, std::string& variableName) {
  TVariableSelectForm form;
  form.cboVersionInfo->SetText(versionInfo);
  int at = form.cboVariable->IndexOf(variableName);
  // IndexOf gives a negative index for a name that is not listed, and the blank first item is
  // selected instead.
  form.cboVariable->SetItemIndex(at >= 0 ? at : 0);
  // Any result other than mrOk returns before the two arguments are written, so cancelling leaves
  // them unchanged.
  if (form.ShowModal() != mrOk) return false;
  versionInfo = form.cboVersionInfo->Text();
  variableName = form.cboVariable->Text();
  return true;
}

std::vector<TPropertyPageFactory> TLWExtractFileVerInfoActionPages() {
  return {PageFactory<TExtractFileVersionInfoFrame>()};
}

}  // namespace lw
