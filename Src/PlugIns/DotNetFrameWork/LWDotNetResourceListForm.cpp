/*
 * Edits a comma-separated resource list as grid rows and joins the rows again when the user
 * confirms. SetResourceList splits the text into file and identifier, GetResourceList reverses
 * this, and EditResourceList wraps both around the modal dialog. Add and Delete run through
 * rowActions_, which is updated whenever the rows change.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetResourceListForm.h"

#include "Forms/LWDialogButtons.h"
#include "Platform/StrUtils.h"

namespace lw {

TDotNetResourceListEditForm::TDotNetResourceListEditForm() {
  SetName("DotNetResourceListEditForm");
  vleResources = &Add<TFixedValueListEditor>("vleResources");
  vleResources->SetTitleCaptions("Resource File", "Identifier (optional)");
  vleResources->SetKeyEdit(true);
  vleResources->OnEditButtonClick = [this] { BrowseForFile(); };
  vleResources->OnStringsChange = [this] { rowActions_->Update(); };
  rowActions_ = std::make_unique<TValueListActions>(*this, *vleResources);
  // Rows a user adds browse for their file too.
  rowActions_->AddAction().OnExecute = [this, append = rowActions_->AddAction().OnExecute] {
    // Calls the handler captured before it was replaced, then gives the last row, the one just
    // added, its browse button.
    append();
    vleResources->SetEditStyle(vleResources->RowCount() - 1, esEllipsis);
  };
  btnAdd = &Add<TButton>("btnAdd");
  btnAdd->SetAction(&rowActions_->AddAction());
  btnDelete = &Add<TButton>("btnDelete");
  btnDelete->SetAction(&rowActions_->DeleteAction());
  AddOkCancelButtons(*this, btnOK, btnCancel);
  dlgOpen = &Add<TOpenDialog>("dlgOpen");
  SetResourceList("");
}

void TDotNetResourceListEditForm::SetResourceList(const std::string& list) {
  vleResources->Clear();
  for (const std::string& entry : SplitString(list, ",")) {
    // Doubled or trailing commas give no rows.
    if (entry.empty()) continue;
    // Only the first "=" divides: "a.resx=x=y" gives the file "a.resx" and the identifier "x=y".
    size_t eq = entry.find('=');
    if (eq == std::string::npos) vleResources->InsertRow(entry, "", true);
    else vleResources->InsertRow(entry.substr(0, eq), entry.substr(eq + 1), true);
  }
  if (vleResources->RowCount() == 0) vleResources->InsertRow("", "", true);
  for (int row = 0; row < vleResources->RowCount(); ++row) vleResources->SetEditStyle(row, esEllipsis);
  vleResources->SetCurrentRow(0);
  rowActions_->Update();
}

std::string TDotNetResourceListEditForm::GetResourceList() const {
  std::string list;
  for (int row = 0; row < vleResources->RowCount(); ++row) {
    const std::string& file = vleResources->Key(row);
    if (file.empty()) continue;
    if (!list.empty()) list += ",";
    list += file;
    if (!vleResources->Value(row).empty()) list += "=" + vleResources->Value(row);
  }
  return list;
}

void TDotNetResourceListEditForm::BrowseForFile() {
  const int row = vleResources->CurrentRow();
  // Without a valid current row there is nowhere to put the file.
  if (row < 0 || row >= vleResources->RowCount()) return;
  dlgOpen->FileName = vleResources->Key(row);
  if (dlgOpen->Execute()) {
    vleResources->SetKey(row, dlgOpen->FileName);
    rowActions_->Update();
  }
}

bool EditResourceList(const std::string& caption, const std::string& filter, std::string& list) {
  TDotNetResourceListEditForm form;
  form.SetCaption(caption);
  form.SetFilter(filter);
  form.SetResourceList(list);
  // Any result but OK leaves the caller's list untouched.
  if (form.ShowModal() != mrOk) return false;
  list = form.GetResourceList();
  return true;
}

}  // namespace lw
