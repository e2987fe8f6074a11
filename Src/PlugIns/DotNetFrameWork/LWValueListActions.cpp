/*
 * Gives a key and value grid its Add and Delete actions and keeps their enabled state in step with
 * the rows. Both handlers change the grid, move the current row and then call Update.
 */
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"

#include <algorithm>

namespace lw {

TValueListActions::TValueListActions(TWinControl& owner, TValueListEditor& grid) : grid_(grid) {
  auto& list = owner.Add<TActionList>("alGrid");
  add_ = &list.AddAction("actAdd", "&Add");
  delete_ = &list.AddAction("actDelete", "&Delete");
  // Add waits until the last row has a key, so blank rows do not pile up.
  add_->OnUpdate = [this] { add_->SetEnabled(grid_.RowCount() == 0 || !grid_.Key(grid_.RowCount() - 1).empty()); };
  delete_->OnUpdate = [this] {
    const int row = grid_.CurrentRow();
    bool enabled = grid_.RowCount() > 0 && row >= 0 && row < grid_.RowCount();
    // Keeps Delete off for a first row without a key, such as the blank one left after clearing
    // the only row.
    if (enabled && row == 0) enabled = !grid_.Key(0).empty();
    delete_->SetEnabled(enabled);
  };
  add_->OnExecute = [this] { Append(); };
  delete_->OnExecute = [this] { Delete(); };
}

void TValueListActions::Update() {
  add_->Update();
  delete_->Update();
}

void TValueListActions::Append() {
  grid_.SetCurrentRow(grid_.InsertRow("", "", true));
  grid_.SetFocus();
  Update();
}

void TValueListActions::Delete() {
  const int row = grid_.CurrentRow();
  if (row < 0 || row >= grid_.RowCount()) return;
  // The only row is emptied and not removed, so the grid keeps a row to type in.
  if (grid_.RowCount() == 1) {
    grid_.SetKey(0, "");
    grid_.SetValue(0, "");
  } else {
    grid_.DeleteRow(row);
  }
  // Deleting row 2 of three leaves two rows, and min(2, 1) selects row 1.
  grid_.SetCurrentRow(std::min(row, grid_.RowCount() - 1));
  Update();
}

std::vector<std::string> TValueListActions::FilledLines(const TValueListEditor& grid) {
  std::vector<std::string> lines;
  for (int row = 0; row < grid.RowCount(); ++row)
    if (!grid.Key(row).empty() || !grid.Value(row).empty()) lines.push_back(grid.Key(row) + "=" + grid.Value(row));
  return lines;
}

}  // namespace lw
