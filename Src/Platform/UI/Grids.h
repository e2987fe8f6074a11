// Grids: the string grid, the key/value list editor and the typed-column
// grid (text, combo, check box, button and image columns). Cells set in
// code fire nothing; the User* operations fire what a user's edit fires.
#pragma once

#include "Platform/UI/Controls.h"

#include <functional>
#include <string>
#include <vector>

namespace lw {

// Columns and rows count from 0 and include the fixed (header) ones.
class TStringGrid : public TControl {
 public:
  TStringGrid();
  int ColCount() const { return col_count_; }
  void SetColCount(int count);
  int RowCount() const { return row_count_; }
  void SetRowCount(int count);
  int FixedCols() const { return fixed_cols_; }
  void SetFixedCols(int count);
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int count);
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  // The cells of one row.
  std::vector<std::string> Row(int row) const;
  int CurrentCol() const { return col_; }
  int CurrentRow() const { return row_; }
  // Moves the current cell in code (a cell that is not fixed); fires nothing.
  void SetCurrentCell(int col, int row);
  // Removes a row that is not fixed; the rows below move up.
  void DeleteRow(int row);
  bool Editing() const { return editing_; }
  void SetEditing(bool value) { editing_ = value; }

  // Moves to a cell that is not fixed: OnSelectCell may refuse.
  void UserSelectCell(int col, int row);
  // Selects the cell and types into it (needs Editing): OnSetEditText.
  void UserEditCell(int col, int row, const std::string& text);

  std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(int col, int row, const std::string& value)> OnSetEditText;

 private:
  void CheckCell(int col, int row) const;
  void Resize();
  int col_count_ = 5;
  int row_count_ = 5;
  int fixed_cols_ = 1;
  int fixed_rows_ = 1;
  int col_ = 1;
  int row_ = 1;
  bool editing_ = false;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
};

enum TEditStyle { esSimple, esEllipsis, esPickList };

// Rows of a key and a value; rows count from 0 and exclude the title row.
class TValueListEditor : public TControl {
 public:
  TValueListEditor() { SetColor(clWindow); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Key(int row) const;
  const std::string& Value(int row) const;
  void SetKey(int row, const std::string& key);
  void SetValue(int row, const std::string& value);
  // The value of the first row with the key (without regard to case).
  std::string Values(const std::string& key) const;
  // Sets that row's value, or appends a row.
  void SetValues(const std::string& key, const std::string& value);
  // -1 when absent.
  int FindRow(const std::string& key) const;
  int InsertRow(const std::string& key, const std::string& value, bool append);
  void DeleteRow(int row);
  void Clear();
  // The rows as "key=value" lines; setting splits each line at its first "=".
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);

  std::string KeyTitle() const { return key_title_; }
  std::string ValueTitle() const { return value_title_; }
  void SetTitleCaptions(const std::string& key, const std::string& value);
  bool KeyEdit() const { return key_edit_; }
  void SetKeyEdit(bool value) { key_edit_ = value; }
  bool KeyUnique() const { return key_unique_; }
  void SetKeyUnique(bool value) { key_unique_ = value; }
  TEditStyle EditStyle(int row) const;
  void SetEditStyle(int row, TEditStyle style);
  void SetPickList(int row, const std::vector<std::string>& items);
  int CurrentRow() const { return current_; }
  void SetCurrentRow(int row);

  void UserSelectRow(int row);
  // Needs KeyEdit; with KeyUnique a key another row holds is refused.
  void UserEditKey(int row, const std::string& key);
  // A pick-list row takes only one of its items.
  void UserEditValue(int row, const std::string& value);
  // The ellipsis button of an esEllipsis row: OnEditButtonClick.
  void UserPressEditButton(int row);

  TNotifyEvent OnEditButtonClick;
  // After a user changed a key or value.
  TNotifyEvent OnStringsChange;

 private:
  struct TRowData {
    std::string Key;
    std::string Value;
    TEditStyle Style = esSimple;
    std::vector<std::string> PickList;
  };
  static TRowData MakeRow(const std::string& key, const std::string& value);
  void CheckRow(int row) const;
  std::vector<TRowData> rows_;
  std::string key_title_ = "Key";
  std::string value_title_ = "Value";
  bool key_edit_ = false;
  bool key_unique_ = false;
  int current_ = -1;
};

// The host's fixed variant of the value-list editor behaves the same here.
using TFixedValueListEditor = TValueListEditor;

enum class TColumnKind { Text, Combo, CheckBox, Button, Image };

struct TGridColumn {
  std::string Header;
  TColumnKind Kind = TColumnKind::Text;
  int Width = 80;
  bool ReadOnly = false;
  bool Visible = true;
  std::vector<std::string> Items;  // a combo column's choices
  bool ListOnly = true;            // a combo column takes only its choices
  bool SortOnHeaderClick = false;
};

struct TGridCell {
  std::string Text;
  bool Checked = false;  // check-box columns
  int ImageIndex = -1;   // image columns
};

// A grid of typed columns, rows counting from 0 below the header.
class TNextGrid : public TControl {
 public:
  TNextGrid() { SetColor(clWindow); }
  int AddColumn(const std::string& header, TColumnKind kind);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TGridColumn& Column(int col);
  const TGridColumn& Column(int col) const;

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int AddRow();
  void InsertRow(int row);
  void DeleteRow(int row);
  void ClearRows();
  TGridCell& Cell(int col, int row);
  const TGridCell& Cell(int col, int row) const;
  int SelectedRow() const { return selected_row_; }
  void SetSelectedRow(int row);
  // Sorts the rows by a column's text (without regard to case), stable.
  void SortRows(int col, bool ascending);

  void UserClickCell(int col, int row);
  // A text cell takes the text; a combo cell one of its choices (any text
  // when the column is not ListOnly). Then OnAfterEdit.
  void UserEditCell(int col, int row, const std::string& text);
  // A check-box cell toggles, then OnAfterEdit.
  void UserToggleCheck(int col, int row);
  // A button cell: OnButtonClick.
  void UserPressCellButton(int col, int row);
  // Sorts when the column sorts on a header click (alternating ascending
  // and descending), then OnHeaderClick.
  void UserClickHeader(int col);

  std::function<void(int col, int row)> OnCellClick;
  std::function<void(int col, int row)> OnAfterEdit;
  std::function<void(int col, int row)> OnButtonClick;
  std::function<void(int col)> OnHeaderClick;

 private:
  void CheckCell(int col, int row) const;
  // Selects the cell for an edit of the kind, refusing other kinds.
  void BeginCellEdit(int col, int row, TColumnKind kind, std::string_view operation);
  std::vector<TGridColumn> columns_;
  std::vector<std::vector<TGridCell>> rows_;
  int selected_row_ = -1;
  int sort_col_ = -1;
  bool sort_ascending_ = false;
};

}  // namespace lw
