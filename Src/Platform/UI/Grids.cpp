/*
 * Holds the cell and row data of three grid controls and plays user operations on them. The plain
 * setters change data directly without firing the edit and selection events, while the User
 * methods check what a user could do, store the change, fire the matching event and finish with
 * EndUser. Positions are checked before data is touched, and errors are raised as EUIError naming
 * the control. Row operations also maintain the current or selected row index, where -1 stands for
 * none in the value list and the column grid.
 */
#include "Platform/UI/Grids.h"

#include "Platform/StrUtils.h"

#include <algorithm>

namespace lw {

namespace {

std::string CellName(int col, int row) { return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")"; }

const char* KindName(TColumnKind kind) {
  switch (kind) {
    case TColumnKind::Text: return "text";
    case TColumnKind::Combo: return "combo";
    case TColumnKind::CheckBox: return "check-box";
    case TColumnKind::Button: return "button";
    case TColumnKind::Image: return "image";
  }
  return "?";
}

}  // namespace

// ---- TStringGrid ----

TStringGrid::TStringGrid() {
  SetColor(clWindow);
  Resize();
}

// Brings the cell table to the current counts and moves the current cell back into the scrollable
// area. Texts in rows and columns that remain are kept; new cells are empty.
void TStringGrid::Resize() {
  cells_.resize(row_count_);
  for (auto& row : cells_) {
    row.resize(col_count_);
  }
  // max lifts the index past the fixed columns, then min caps it at the last column. With one
  // fixed column and the current one at 4, shrinking to 3 columns gives 2. The setters keep the
  // fixed count below the total, so there is a valid index to land on.
  col_ = std::min(std::max(col_, fixed_cols_), col_count_ - 1);
  row_ = std::min(std::max(row_, fixed_rows_), row_count_ - 1);
}

void TStringGrid::SetColCount(int count) {
  // At least one column must stay beside the fixed ones. To shrink to the fixed count or below,
  // lower the fixed count first.
  if (count < 1 || count <= fixed_cols_) {
    throw EUIError("Column count " + std::to_string(count) + " leaves no column beside the fixed ones in " +
                   Describe());
  }
  col_count_ = count;
  Resize();
}

void TStringGrid::SetRowCount(int count) {
  if (count < 1 || count <= fixed_rows_) {
    throw EUIError("Row count " + std::to_string(count) + " leaves no row below the fixed ones in " + Describe());
  }
  row_count_ = count;
  Resize();
}

void TStringGrid::SetFixedCols(int count) {
  // Checked against the present column count, so when both are to grow, the column count must be
  // raised first.
  if (count < 0 || count >= col_count_) {
    throw EUIError("Fixed column count " + std::to_string(count) + " out of range in " + Describe());
  }
  fixed_cols_ = count;
  Resize();
}

void TStringGrid::SetFixedRows(int count) {
  if (count < 0 || count >= row_count_) {
    throw EUIError("Fixed row count " + std::to_string(count) + " out of range in " + Describe());
  }
  fixed_rows_ = count;
  Resize();
}

void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) {
    throw EUIError(CellName(col, row) + " is outside " + Describe() + " of " + std::to_string(col_count_) + " x " +
                   std::to_string(row_count_) + " cells");
  }
}

const std::string& TStringGrid::Cell(int col, int row) const {
  CheckCell(col, row);
  return cells_[row][col];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
  CheckCell(col, row);
  cells_[row][col] = text;
}

std::vector<std::string> TStringGrid::Row(int row) const {
  // Only the row is in question; column 0 stands in because the setters refuse a count below 1.
  CheckCell(0, row);
  return cells_[row];
}

// Moves the current cell from code: OnSelectCell is not asked, so it cannot refuse as it can in
// UserSelectCell.
void TStringGrid::SetCurrentCell(int col, int row) {
  CheckCell(col, row);
  if (col < fixed_cols_ || row < fixed_rows_) {
    throw EUIError("Cannot make the fixed " + CellName(col, row) + " of " + Describe() + " current");
  }
  col_ = col;
  row_ = row;
}

void TStringGrid::DeleteRow(int row) {
  CheckCell(0, row);
  if (row < fixed_rows_) {
    throw EUIError("Cannot delete the fixed row " + std::to_string(row) + " of " + Describe());
  }
  // One ordinary row has to remain. With 3 rows of which 2 are fixed, 3 - 1 <= 2 holds and the
  // deletion is refused.
  if (row_count_ - 1 <= fixed_rows_) {
    throw EUIError("Cannot delete the last row below the fixed ones of " + Describe());
  }
  cells_.erase(cells_.begin() + row);
  --row_count_;
  // Moves the current row up when the deleted row left it past the end.
  Resize();
}

void TStringGrid::UserSelectCell(int col, int row) {
  BeginUser("select a cell of");
  CheckCell(col, row);
  if (col < fixed_cols_ || row < fixed_rows_) {
    throw EUIError("Cannot select the fixed " + CellName(col, row) + " of " + Describe());
  }
  // The handler may clear this to refuse the selection. That raises nothing: the current cell
  // simply stays where it was, and callers must compare positions to notice.
  bool canSelect = true;
  if (OnSelectCell) {
    OnSelectCell(col, row, canSelect);
  }
  if (canSelect) {
    col_ = col;
    row_ = row;
  }
  EndUser();
}

void TStringGrid::UserEditCell(int col, int row, const std::string& text) {
  if (!editing_) {
    BeginUser("edit");
    throw EUIError("Cannot edit " + Describe() + ": editing is off");
  }
  // Editing selects the cell first, so OnSelectCell fires before the edit and may move or refuse
  // the selection.
  UserSelectCell(col, row);
  // The only sign of a refused selection is that the current cell differs from the requested one.
  if (col_ != col || row_ != row) {
    throw EUIError("Cannot edit " + CellName(col, row) + " of " + Describe() + ": the cell could not be selected");
  }
  BeginUser("edit");
  // Stored before the event, so the handler reads the new text from the grid.
  cells_[row][col] = text;
  if (OnSetEditText) {
    OnSetEditText(col, row, text);
  }
  EndUser();
}

// ---- TValueListEditor ----

TValueListEditor::TRowData TValueListEditor::MakeRow(const std::string& key, const std::string& value) {
  TRowData row;
  row.Key = key;
  row.Value = value;
  return row;
}

void TValueListEditor::CheckRow(int row) const {
  if (row < 0 || row >= RowCount()) {
    throw EUIError("Row " + std::to_string(row) + " out of range in " + Describe() + " (" + std::to_string(RowCount()) +
                   " rows)");
  }
}

const std::string& TValueListEditor::Key(int row) const {
  CheckRow(row);
  return rows_[row].Key;
}

const std::string& TValueListEditor::Value(int row) const {
  CheckRow(row);
  return rows_[row].Value;
}

void TValueListEditor::SetKey(int row, const std::string& key) {
  CheckRow(row);
  rows_[row].Key = key;
}

void TValueListEditor::SetValue(int row, const std::string& value) {
  CheckRow(row);
  rows_[row].Value = value;
}

// Returns the first match, so with duplicate keys the later rows cannot be reached by key.
int TValueListEditor::FindRow(const std::string& key) const {
  for (int i = 0; i < RowCount(); ++i) {
    if (SameText(rows_[i].Key, key)) {
      return i;
    }
  }
  return -1;
}

// A missing key and a key with an empty value both give an empty string; FindRow tells them apart.
std::string TValueListEditor::Values(const std::string& key) const {
  int row = FindRow(key);
  return row >= 0 ? rows_[row].Value : std::string();
}

void TValueListEditor::SetValues(const std::string& key, const std::string& value) {
  int row = FindRow(key);
  if (row >= 0) {
    rows_[row].Value = value;
  } else {
    // An unknown key is appended at the end, which leaves the current row alone.
    InsertRow(key, value, true);
  }
}

int TValueListEditor::InsertRow(const std::string& key, const std::string& value, bool append) {
  // Inserts before the current row, or at the end when appending or when no row is current.
  int at = append || current_ < 0 ? RowCount() : current_;
  rows_.insert(rows_.begin() + at, MakeRow(key, value));
  // Keeps the same row current after the shift: with row 1 current, the new row takes index 1 and
  // current_ becomes 2.
  if (current_ >= at && !append) {
    ++current_;
  }
  return at;
}

void TValueListEditor::DeleteRow(int row) {
  CheckRow(row);
  rows_.erase(rows_.begin() + row);
  // If the index now lies past the end, the new last row becomes current; once the list is empty
  // this gives -1.
  if (current_ >= RowCount()) {
    current_ = RowCount() - 1;
  }
}

void TValueListEditor::Clear() {
  rows_.clear();
  current_ = -1;
}

std::vector<std::string> TValueListEditor::Lines() const {
  std::vector<std::string> lines;
  for (const auto& r : rows_) {
    lines.push_back(r.Key + "=" + r.Value);
  }
  return lines;
}

// Replaces all rows, so edit styles, pick lists and the current row are lost as well.
void TValueListEditor::SetLines(const std::vector<std::string>& lines) {
  Clear();
  for (const auto& line : lines) {
    // Splits at the first equals sign only: "a=b=c" becomes key "a" with value "b=c". A line
    // without one becomes a key with an empty value, which Lines writes back with a trailing
    // equals sign.
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      rows_.push_back(MakeRow(line, ""));
    } else {
      rows_.push_back(MakeRow(line.substr(0, eq), line.substr(eq + 1)));
    }
  }
}

void TValueListEditor::SetTitleCaptions(const std::string& key, const std::string& value) {
  key_title_ = key;
  value_title_ = value;
}

TEditStyle TValueListEditor::EditStyle(int row) const {
  CheckRow(row);
  return rows_[row].Style;
}

void TValueListEditor::SetEditStyle(int row, TEditStyle style) {
  CheckRow(row);
  rows_[row].Style = style;
}

void TValueListEditor::SetPickList(int row, const std::vector<std::string>& items) {
  CheckRow(row);
  // Giving a row a pick list also switches its style; without that, UserEditValue would not
  // enforce the list.
  rows_[row].Style = esPickList;
  rows_[row].PickList = items;
}

void TValueListEditor::SetCurrentRow(int row) {
  // -1 means that no row is current and skips the range check.
  if (row != -1) {
    CheckRow(row);
  }
  current_ = row;
}

void TValueListEditor::UserSelectRow(int row) {
  BeginUser("select a row of");
  CheckRow(row);
  current_ = row;
  EndUser();
}

void TValueListEditor::UserEditKey(int row, const std::string& key) {
  BeginUser("edit a key of");
  CheckRow(row);
  if (!key_edit_) {
    throw EUIError("Cannot edit the keys of " + Describe() + ": keys are read-only");
  }
  if (key_unique_) {
    int other = FindRow(key);
    // Finding the key in the edited row itself is no conflict, so confirming an unchanged key
    // works. The check comes before any change, so a refused key leaves the row and the current
    // row as they were.
    if (other >= 0 && other != row) {
      throw EUIError("Cannot set key '" + key + "' in row " + std::to_string(row) + " of " + Describe() + ": row " +
                     std::to_string(other) + " has it already");
    }
  }
  current_ = row;
  rows_[row].Key = key;
  if (OnStringsChange) {
    OnStringsChange();
  }
  EndUser();
}

void TValueListEditor::UserEditValue(int row, const std::string& value) {
  BeginUser("edit a value of");
  CheckRow(row);
  const TRowData& data = rows_[row];
  // A pick-list row takes only listed values, compared exactly, so an empty list refuses every
  // value. SetValue does not apply this rule.
  if (data.Style == esPickList && std::find(data.PickList.begin(), data.PickList.end(), value) == data.PickList.end()) {
    throw EUIError("Cannot set '" + value + "' in row " + std::to_string(row) + " of " + Describe() +
                   ": it is not in the row's pick list");
  }
  current_ = row;
  rows_[row].Value = value;
  if (OnStringsChange) {
    OnStringsChange();
  }
  EndUser();
}

void TValueListEditor::UserPressEditButton(int row) {
  BeginUser("press the edit button of");
  CheckRow(row);
  if (rows_[row].Style != esEllipsis) {
    throw EUIError("Cannot press the edit button of row " + std::to_string(row) + " of " + Describe() +
                   ": the row has none");
  }
  // The event carries no row number, so the current row must be set first for the handler to know
  // which button was pressed.
  current_ = row;
  if (OnEditButtonClick) {
    OnEditButtonClick();
  }
  EndUser();
}

// ---- TNextGrid ----

int TNextGrid::AddColumn(const std::string& header, TColumnKind kind) {
  TGridColumn column;
  column.Header = header;
  column.Kind = kind;
  columns_.push_back(column);
  // Every row holds one cell per column; existing rows get an empty cell for the new one, so Cell
  // can index them.
  for (auto& row : rows_) {
    row.resize(columns_.size());
  }
  return ColumnCount() - 1;
}

TGridColumn& TNextGrid::Column(int col) {
  // Reuses the range check of the const overload. Casting const away is valid because this
  // overload is called on a non-const grid.
  return const_cast<TGridColumn&>(static_cast<const TNextGrid*>(this)->Column(col));
}

const TGridColumn& TNextGrid::Column(int col) const {
  if (col < 0 || col >= ColumnCount()) {
    throw EUIError("Column " + std::to_string(col) + " out of range in " + Describe() + " (" +
                   std::to_string(ColumnCount()) + " columns)");
  }
  return columns_[col];
}

int TNextGrid::AddRow() {
  // Constructs the row with as many default cells as there are columns.
  rows_.emplace_back(columns_.size());
  return RowCount() - 1;
}

void TNextGrid::InsertRow(int row) {
  // A position equal to the row count is allowed and appends.
  if (row < 0 || row > RowCount()) {
    throw EUIError("Insert position " + std::to_string(row) + " out of range in " + Describe());
  }
  rows_.insert(rows_.begin() + row, std::vector<TGridCell>(columns_.size()));
  // The selection follows its row down. With nothing selected, -1 is below any valid position and
  // stays.
  if (selected_row_ >= row) {
    ++selected_row_;
  }
}

void TNextGrid::DeleteRow(int row) {
  CheckCell(0, row);
  rows_.erase(rows_.begin() + row);
  // Deleting the selected row clears the selection; deleting one above it shifts the index so that
  // the same row stays selected.
  if (selected_row_ == row) {
    selected_row_ = -1;
  } else if (selected_row_ > row) {
    --selected_row_;
  }
}

void TNextGrid::ClearRows() {
  rows_.clear();
  selected_row_ = -1;
}

void TNextGrid::CheckCell(int col, int row) const {
  // A grid without columns still accepts column 0, so that DeleteRow and SetSelectedRow can check
  // a row alone by passing 0.
  if (col < 0 || col >= std::max(1, ColumnCount()) || row < 0 || row >= RowCount()) {
    throw EUIError(CellName(col, row) + " is outside " + Describe() + " of " + std::to_string(ColumnCount()) +
                   " columns and " + std::to_string(RowCount()) + " rows");
  }
}

TGridCell& TNextGrid::Cell(int col, int row) {
  return const_cast<TGridCell&>(static_cast<const TNextGrid*>(this)->Cell(col, row));
}

const TGridCell& TNextGrid::Cell(int col, int row) const {
  // Must come before the indexing: CheckCell lets column 0 pass in a grid without columns, where
  // the row has no cell to return.
  Column(col);
  CheckCell(col, row);
  return rows_[row][col];
}

void TNextGrid::SetSelectedRow(int row) {
  if (row != -1) {
    CheckCell(0, row);
  }
  selected_row_ = row;
}

// Sorts by cell text. The sort is stable, so rows with equal texts keep their order, and sorting
// by a second column and then by a first one orders by both.
void TNextGrid::SortRows(int col, bool ascending) {
  Column(col);
  std::stable_sort(rows_.begin(), rows_.end(), [col, ascending](const auto& a, const auto& b) {
    int c = CompareText(a[col].Text, b[col].Text);
    // Descending order swaps the comparison instead of negating it, so equal texts still compare
    // as false, as std::stable_sort requires.
    return ascending ? c < 0 : c > 0;
  });
  // The index would now point at a different row, so the selection is dropped.
  selected_row_ = -1;
}

void TNextGrid::UserClickCell(int col, int row) {
  BeginUser("click a cell of");
  Column(col);
  CheckCell(col, row);
  if (!columns_[col].Visible) {
    throw EUIError("Cannot click " + CellName(col, row) + " of " + Describe() + ": its column is hidden");
  }
  // Selected before the event, so the handler already finds the clicked row in the selection.
  selected_row_ = row;
  if (OnCellClick) {
    OnCellClick(col, row);
  }
  EndUser();
}

// The common start of the cell operations: checks position, visibility, column kind and read-only
// state, and selects the row only when all of them pass. The caller makes the change and calls
// EndUser.
void TNextGrid::BeginCellEdit(int col, int row, TColumnKind kind, std::string_view operation) {
  BeginUser(operation);
  const TGridColumn& column = Column(col);
  CheckCell(col, row);
  std::string what = "Cannot " + std::string(operation) + " " + CellName(col, row) + " of " + Describe() +
                     ": column \"" + column.Header + "\" ";
  if (!column.Visible) {
    throw EUIError(what + "is hidden");
  }
  // Text can be typed into a combo column too; the other operations need a column of exactly their
  // kind.
  bool textual = kind == TColumnKind::Text && column.Kind == TColumnKind::Combo;
  if (column.Kind != kind && !textual) {
    throw EUIError(what + "is a " + KindName(column.Kind) + " column");
  }
  // Pressing a button does not edit the cell, so read-only does not block it.
  if (column.ReadOnly && kind != TColumnKind::Button) {
    throw EUIError(what + "is read-only");
  }
  selected_row_ = row;
}

void TNextGrid::UserEditCell(int col, int row, const std::string& text) {
  BeginCellEdit(col, row, TColumnKind::Text, "edit");
  const TGridColumn& column = columns_[col];
  // Only a ListOnly combo restricts the text to its items; other combos accept free text. The row
  // is already selected at this point, even if the text is then refused.
  if (column.Kind == TColumnKind::Combo && column.ListOnly &&
      std::find(column.Items.begin(), column.Items.end(), text) == column.Items.end()) {
    throw EUIError("Cannot choose '" + text + "' in " + CellName(col, row) + " of " + Describe() + ": column \"" +
                   column.Header + "\" offers no such item");
  }
  rows_[row][col].Text = text;
  if (OnAfterEdit) {
    OnAfterEdit(col, row);
  }
  EndUser();
}

void TNextGrid::UserToggleCheck(int col, int row) {
  BeginCellEdit(col, row, TColumnKind::CheckBox, "toggle");
  // Flipped before OnAfterEdit, so the handler reads the new state.
  rows_[row][col].Checked = !rows_[row][col].Checked;
  if (OnAfterEdit) {
    OnAfterEdit(col, row);
  }
  EndUser();
}

void TNextGrid::UserPressCellButton(int col, int row) {
  BeginCellEdit(col, row, TColumnKind::Button, "press the button of");
  if (OnButtonClick) {
    OnButtonClick(col, row);
  }
  EndUser();
}

void TNextGrid::UserClickHeader(int col) {
  BeginUser("click a column header of");
  const TGridColumn& column = Column(col);
  if (column.SortOnHeaderClick) {
    // Clicking the column sorted last reverses the direction, and any other column starts
    // ascending: clicks on 2, 2, 3 end with column 3 ascending.
    sort_ascending_ = sort_col_ == col ? !sort_ascending_ : true;
    sort_col_ = col;
    SortRows(col, sort_ascending_);
  }
  // Fires after the sort, so the handler sees the new row order, and also for columns that do not
  // sort.
  if (OnHeaderClick) {
    OnHeaderClick(col);
  }
  EndUser();
}

}  // namespace lw
