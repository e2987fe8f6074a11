/*
 * Shows the action's settings in the page's controls and writes them back. ReadActionData fills
 * the controls and keeps the action in action_, which the two browse buttons hand to their dialogs
 * when clicked; until then action_ is null. WriteActionData goes by the action it is given, not by
 * action_.
 */
#include "PlugIns/FileAndMiscPackage/LWGetFileSizePages.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

#include "Platform/PathUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

TGetFileSizeFrame::TGetFileSizeFrame() : TLWFramePage("Options") {
  rbFile = &Control<TRadioButton>("rbFile", "Single file or file spec, or directory with trailing \\");
  rbFile->SetChecked(true);
  edtFileOrDir = &Add<TButtonEdit>("edtFileOrDir");
  edtFileOrDir->SetAltBtnVisible(true);
  rbFileSet = &Control<TRadioButton>("rbFileSet", "FileSet");
  cmbFileSets = &Add<TComboBox>("cmbFileSets");
  cmbFileSets->SetStyle(csDropDownList);
  AddLabel(*this, "lblFormatted", "Formatted value (eg. 12.5 KB, 8.1 MB, 1.31 GB)");
  cmbFormattedVariable = &Add<TVariableCombo>("cmbFormattedVariable");
  cmbFormattedVariable->SetStyle(csDropDownList);
  cmbFormattedVariable->SetUpdatableOnly(true);
  AddLabel(*this, "lblBytes", "Value in bytes");
  cmbBytesVariable = &Add<TVariableCombo>("cmbBytesVariable");
  cmbBytesVariable->SetStyle(csDropDownList);
  cmbBytesVariable->SetUpdatableOnly(true);

  edtFileOrDir->OnButtonClick = [this] {
    std::string path;
    if (BrowseForActionFile(action_, edtFileOrDir->Text(), "Select File", "All Files(*.*)|*.*", "", 0, path))
      edtFileOrDir->SetText(path);
  };
  // The path gets a trailing delimiter because that is what marks the text as a directory, as the
  // caption of rbFile says.
  edtFileOrDir->OnAltBtnClick = [this] {
    std::string path;
    if (BrowseForActionFolder(action_, edtFileOrDir->Text(), "Select Directory", path))
      edtFileOrDir->SetText(IncludeTrailingPathDelimiter(path));
  };
}

void TGetFileSizeFrame::ReadActionData(ILWAction* action) {
  action_ = dynamic_cast<TLWGetFileSizeAction*>(action);
  // For an action of another class the controls keep their contents, but action_ has already
  // become null.
  if (!action_) return;
  (action_->UseFileSet ? rbFileSet : rbFile)->SetChecked(true);
  edtFileOrDir->SetText(action_->FileName);
  // The list is rebuilt on each read, so names do not pile up, and it must be full before the
  // stored name is looked up in it.
  cmbFileSets->ClearItems();
  for (const std::string& name : ProjectFileSetNames(action)) cmbFileSets->AddItem(name);
  cmbFileSets->SetItemIndex(cmbFileSets->IndexOf(action_->FileSetName));
  cmbFormattedVariable->Refresh();
  cmbFormattedVariable->SetText(action_->FormattedSizeVariable);
  cmbBytesVariable->Refresh();
  cmbBytesVariable->SetText(action_->ValueInBytesVariable);
}

// Both the file name and the file set are stored whichever radio button is chosen, so switching
// the choice does not lose the other entry.
void TGetFileSizeFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TLWGetFileSizeAction*>(action);
  if (!a) return;
  a->FileName = edtFileOrDir->Text();
  a->FileSetName = cmbFileSets->Text();
  a->FormattedSizeVariable = cmbFormattedVariable->Text();
  a->ValueInBytesVariable = cmbBytesVariable->Text();
  a->UseFileSet = rbFileSet->Checked();
}

std::vector<TPropertyPageFactory> TLWGetFileSizeActionPages() { return {PageFactory<TGetFileSizeFrame>()}; }

}  // namespace lw
