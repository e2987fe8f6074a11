/*
 * Drives three grid controls through their User... methods, which act as a user would and raise
 * EUIError where the user would be refused, while the plain setters act as program code. An
 * accepted user edit changes the cell and then reaches the page through an event, which the tests
 * collect in a string or variable. Columns and rows count from 0; in the string grid row 0 is the
 * header, while the value list has its first entry there. Each test builds its own frame, so no
 * state passes between them.
 */
#include "Platform/UI/Grids.h"

#include <gtest/gtest.h>

#include <functional>

namespace lw {
namespace {

// A grid as the variables page has it: check, text, combo, button, image.
struct VariablesGrid : TFrame {
  TNextGrid& grid = Add<TNextGrid>("gvVars");
  // Filled from what AddColumn returns, which is 0 to 4 in the order of the calls; cells and
  // events use these same numbers.
  int colSave, colName, colType, colEdit, colIcon;
  std::string log;

  VariablesGrid() {
    colSave = grid.AddColumn("", TColumnKind::CheckBox);
    colName = grid.AddColumn("Variable", TColumnKind::Text);
    colType = grid.AddColumn("Type", TColumnKind::Combo);
    colEdit = grid.AddColumn("", TColumnKind::Button);
    colIcon = grid.AddColumn("", TColumnKind::Image);
    grid.Column(colType).Items = {"String", "Integer", "Boolean"};
    for (const char* name : {"VERSION", "BUILD", "ARCH"}) {
      int row = grid.AddRow();
      grid.Cell(colName, row).Text = name;
    }
    // Both handlers write column:row into one log, so a test can check the order of edits and
    // button presses together.
    grid.OnAfterEdit = [this](int col, int row) {
      log += "edit" + std::to_string(col) + ":" + std::to_string(row) + " ";
    };
    grid.OnButtonClick = [this](int col, int row) {
      log += "button" + std::to_string(col) + ":" + std::to_string(row) + " ";
    };
  }
};

TEST(UIGrids, EachColumnKindTakesOnlyItsOwnEdit) {
  VariablesGrid page;
  TNextGrid& grid = page.grid;
  // Each accepted action fires one event with its own column and row: the toggle in column 0, row
  // 1 gives "edit0:1", and the button in column 3, row 0 gives "button3:0".
  grid.UserToggleCheck(page.colSave, 1);
  grid.UserEditCell(page.colName, 0, "VERSION_NAME");
  grid.UserEditCell(page.colType, 2, "Boolean");
  grid.UserPressCellButton(page.colEdit, 0);
  EXPECT_TRUE(grid.Cell(page.colSave, 1).Checked);
  EXPECT_EQ(grid.Cell(page.colName, 0).Text, "VERSION_NAME");
  EXPECT_EQ(grid.Cell(page.colType, 2).Text, "Boolean");
  EXPECT_EQ(page.log, "edit0:1 edit1:0 edit2:2 button3:0 ");
  // The actions touched rows 1, 0, 2 and 0, and the selection stays on the last of them.
  EXPECT_EQ(grid.SelectedRow(), 0);

  struct Refusal {
    const char* what;
    std::function<void()> act;
  };
  // The lambdas only run in the loop below, one by one, so each refusal is reported under its own
  // description. The page has three rows, which makes row 3 the first one past the end.
  const Refusal refusals[] = {
      {"typing into a check-box cell", [&] { grid.UserEditCell(page.colSave, 0, "x"); }},
      {"toggling a text cell", [&] { grid.UserToggleCheck(page.colName, 0); }},
      {"a combo value not offered", [&] { grid.UserEditCell(page.colType, 0, "Float"); }},
      {"pressing a text cell's button", [&] { grid.UserPressCellButton(page.colName, 0); }},
      {"editing an image cell", [&] { grid.UserEditCell(page.colIcon, 0, "1"); }},
      {"a row past the end", [&] { grid.UserToggleCheck(page.colSave, 3); }},
  };
  for (const auto& r : refusals) {
    EXPECT_THROW(r.act(), EUIError) << r.what;
  }
  grid.Column(page.colName).ReadOnly = true;
  EXPECT_THROW(grid.UserEditCell(page.colName, 0, "x"), EUIError);
  // Once the column is no longer tied to its list, the value refused above is accepted.
  grid.Column(page.colType).ListOnly = false;
  grid.UserEditCell(page.colType, 0, "Float");
  EXPECT_EQ(grid.Cell(page.colType, 0).Text, "Float");
}

TEST(UIGrids, HeaderClickSortsAlternately) {
  VariablesGrid page;
  TNextGrid& grid = page.grid;
  grid.Column(page.colName).SortOnHeaderClick = true;
  // The rows start as VERSION, BUILD, ARCH. The first click sorts them ascending, so ARCH comes
  // first, and the second turns the order round.
  grid.UserClickHeader(page.colName);
  EXPECT_EQ(grid.Cell(page.colName, 0).Text, "ARCH");
  grid.UserClickHeader(page.colName);
  EXPECT_EQ(grid.Cell(page.colName, 0).Text, "VERSION");
  grid.UserClickHeader(page.colType);  // not a sorting column
  EXPECT_EQ(grid.Cell(page.colName, 0).Text, "VERSION");
}

TEST(UIGrids, StringGridKeepsFixedCellsFromTheUser) {
  TFrame frame;
  auto& grid = frame.Add<TStringGrid>("VersionKeyGrid");
  grid.SetColCount(2);
  grid.SetRowCount(20);
  // Code may write the header cells; only the user is kept out of them.
  grid.SetCell(0, 0, "Key");
  grid.SetCell(1, 0, "Value");
  EXPECT_THROW(grid.UserEditCell(1, 1, "x"), EUIError) << "editing is off";
  grid.SetEditing(true);
  std::string edited;
  grid.OnSetEditText = [&](int col, int row, const std::string& value) {
    edited = std::to_string(col) + "," + std::to_string(row) + "=" + value;
  };
  grid.UserEditCell(1, 3, "1.0.0.0");
  EXPECT_EQ(edited, "1,3=1.0.0.0");
  EXPECT_THROW(grid.UserEditCell(1, 0, "x"), EUIError) << "the header row is fixed";
  // Two columns have the indices 0 and 1, so 2 is refused even when code merely reads the cell.
  EXPECT_THROW(grid.Cell(2, 0), EUIError);
  // Shrinking from 20 rows to 5 keeps rows 0 to 4 with their contents, so the value in row 3 is
  // still there.
  grid.SetRowCount(5);
  EXPECT_EQ(grid.Cell(1, 3), "1.0.0.0");
}

TEST(UIGrids, StringGridRowsDeletedAndCurrentCellMovedInCode) {
  TFrame frame;
  auto& grid = frame.Add<TStringGrid>("grd");
  grid.SetColCount(2);
  grid.SetRowCount(4);
  grid.SetFixedCols(0);
  for (int row = 1; row < 4; ++row) grid.SetCell(0, row, "r" + std::to_string(row));
  grid.SetCurrentCell(1, 3);
  EXPECT_EQ(grid.CurrentRow(), 3);
  // Rows below the deleted one move up, so "r2" is now in row 1. The current row was 3, but with
  // three rows left the highest index is 2.
  grid.DeleteRow(1);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(0, 1), "r2");
  EXPECT_EQ(grid.CurrentRow(), 2) << "the current row stays inside the grid";
  // This leaves the header and one row, the least the grid accepts, so both further deletions are
  // refused.
  grid.DeleteRow(2);
  EXPECT_THROW(grid.DeleteRow(1), EUIError) << "the last row below the header stays";
  EXPECT_THROW(grid.DeleteRow(0), EUIError);
  EXPECT_THROW(grid.SetCurrentCell(0, 0), EUIError);
}

TEST(UIGrids, ValueListEditorRowsAsLines) {
  TFrame frame;
  auto& editor = frame.Add<TFixedValueListEditor>("veProperties");
  editor.SetLines({"Configuration=Release", "Platform=Any CPU=x", "Flag"});
  EXPECT_EQ(editor.Value(1), "Any CPU=x") << "split at the first equals sign";
  // A line without an equals sign is a key as a whole.
  EXPECT_EQ(editor.Key(2), "Flag");
  // Keys are looked up without regard to case.
  EXPECT_EQ(editor.Values("configuration"), "Release");
  // No row has this key yet, so a new one is added at the end.
  editor.SetValues("OutDir", "bin");
  EXPECT_EQ(editor.Lines().back(), "OutDir=bin");

  EXPECT_THROW(editor.UserEditKey(0, "X"), EUIError) << "keys are read-only by default";
  editor.SetKeyEdit(true);
  editor.SetKeyUnique(true);
  // Uniqueness ignores case too: "platform" clashes with "Platform" in row 1.
  EXPECT_THROW(editor.UserEditKey(0, "platform"), EUIError) << "another row has the key";
  editor.UserEditKey(2, "Optimize");

  int pressed = 0;
  // The event carries no row, so the handler asks for the current one; pressing the button must
  // therefore make its row current before the event fires.
  editor.OnEditButtonClick = [&] { pressed = editor.CurrentRow(); };
  EXPECT_THROW(editor.UserPressEditButton(1), EUIError);
  editor.SetEditStyle(1, esEllipsis);
  editor.UserPressEditButton(1);
  EXPECT_EQ(pressed, 1);
  // A pick list also restricts what the user may enter, so a value outside it is refused.
  editor.SetPickList(0, {"Debug", "Release"});
  EXPECT_THROW(editor.UserEditValue(0, "Final"), EUIError);
}

}  // namespace
}  // namespace lw
