/*
 * Edits the updater's attribute lines as rows of a grid. The buttons run actions, and
 * UpdateActions sets the enabled state of both from the grid's contents, so it is called after
 * each change to the rows. Reading and deleting keep at least one row to type in, while writing
 * removes the rows without a name.
 */
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterEntriesPages.h"

#include "Forms/LWTextFieldEditor.h"
#include "Platform/StrUtils.h"

namespace lw {

TAssemblyInfoUpdaterEntriesFrame::TAssemblyInfoUpdaterEntriesFrame() : TLWFramePage("Attributes") {
  AddLabel(*this, "lblAttributes", "Attributes");
  AttributeList = &Add<TFixedValueListEditor>("AttributeList");
  AttributeList->SetTitleCaptions("Attribute", "Value");
  AttributeList->SetKeyEdit(true);
  // Several rows may have the same key, which also lets a new empty row be inserted beside
  // another.
  AttributeList->SetKeyUnique(false);
  AttributeList->OnEditButtonClick = [this] { EditValue(); };
  AttributeList->OnStringsChange = [this] { UpdateActions(); };
  ActionList = &Add<TActionList>("ActionList");
  actAddVariable = &ActionList->AddAction("actAddVariable", "&Add");
  actAddVariable->OnExecute = [this] { AddRow(); };
  actAddVariable->OnUpdate = [this] { UpdateActions(); };
  actDeleteVariable = &ActionList->AddAction("actDeleteVariable", "&Delete");
  actDeleteVariable->OnExecute = [this] { DeleteRow(); };
  actDeleteVariable->OnUpdate = [this] { UpdateActions(); };
  btnAdd = &Control<TButton>("btnAdd", "&Add");
  btnAdd->SetAction(actAddVariable);
  btnAdd->OnClick = [this] { actAddVariable->Execute(); };
  btnDelete = &Control<TButton>("btnDelete", "&Delete");
  btnDelete->SetAction(actDeleteVariable);
  btnDelete->OnClick = [this] { actDeleteVariable->Execute(); };
}

void TAssemblyInfoUpdaterEntriesFrame::SetEllipsis() {
  for (int row = 0; row < AttributeList->RowCount(); ++row) AttributeList->SetEditStyle(row, esEllipsis);
}

void TAssemblyInfoUpdaterEntriesFrame::UpdateActions() {
  const int rows = AttributeList->RowCount();
  const int current = AttributeList->CurrentRow();
  // Add is off while the last row has no name, so blank rows don't pile up at the end.
  actAddVariable->SetEnabled(rows == 0 || !AttributeList->Key(rows - 1).empty());
  // The range tests come first, so Key(0) is read only when a row exists. Delete is off on a first
  // row without a name.
  actDeleteVariable->SetEnabled(current >= 0 && current < rows && (current > 0 || !AttributeList->Key(0).empty()));
  btnAdd->SetEnabled(actAddVariable->Enabled());
  btnDelete->SetEnabled(actDeleteVariable->Enabled());
}

void TAssemblyInfoUpdaterEntriesFrame::AddRow() {
  int row = AttributeList->InsertRow("", "", true);
  AttributeList->SetEditStyle(row, esEllipsis);
  AttributeList->SetCurrentRow(row);
  AttributeList->SetFocus();
  UpdateActions();
}

void TAssemblyInfoUpdaterEntriesFrame::DeleteRow() {
  const int current = AttributeList->CurrentRow();
  if (current < 0 || current >= AttributeList->RowCount()) return;
  // The only row is blanked instead of removed, so the grid stays editable.
  if (AttributeList->RowCount() == 1) {
    AttributeList->SetKey(0, "");
    AttributeList->SetValue(0, "");
  } else {
    AttributeList->DeleteRow(current);
    // Deleting the last of three rows, index 2, leaves two rows, and the minimum of 2 and 1
    // selects the new last row.
    AttributeList->SetCurrentRow(std::min(current, AttributeList->RowCount() - 1));
  }
  UpdateActions();
}

void TAssemblyInfoUpdaterEntriesFrame::EditValue() {
  const int row = AttributeList->CurrentRow();
  if (row < 0 || row >= AttributeList->RowCount()) return;
  std::string text = AttributeList->Value(row);
  // The editor works on a copy, which reaches the grid only if the edit is accepted.
  if (EditTextField(text, VariableOptions)) AttributeList->SetValue(row, text);
}

void TAssemblyInfoUpdaterEntriesFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TLWAssemblyInfoUpdaterAction>(action);
  Remember(action);
  AttributeList->Clear();
  if (a.Attributes.empty()) AttributeList->InsertRow("", "", true);
  else AttributeList->SetLines(a.Attributes);
  // The button style belongs to single rows, so it has to be set again once the rows have been
  // replaced.
  SetEllipsis();
  AttributeList->SetCurrentRow(0);
  UpdateActions();
}

void TAssemblyInfoUpdaterEntriesFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWAssemblyInfoUpdaterAction>(action);
  // Going from the bottom up keeps the indexes of the rows still to be tested valid after a
  // deletion. A name of only spaces counts as empty, but other names keep their spaces.
  for (int row = AttributeList->RowCount(); row-- > 0;)
    if (Trim(AttributeList->Key(row)).empty()) AttributeList->DeleteRow(row);
  a.Attributes = AttributeList->Lines();
}

}  // namespace lw
