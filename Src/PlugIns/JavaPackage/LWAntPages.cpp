/*
 * Implements the two pages on which an Ant action is edited. ReadActionData loads the action into
 * the controls and keeps it in FAction, which the browse dialogs use; WriteActionData stores the
 * controls in the action it is given. Both leave things alone if the action is of another class.
 * Properties are edited in a grid of names and values, and UpdateButtons has to run after a change
 * to its rows so that Add and Delete fit the new state.
 */
#include "PlugIns/JavaPackage/LWAntPages.h"

#include "Forms/LWFramePage.h"
#include "Platform/UI/Dialogs.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace lw {

namespace {

constexpr int kNameCol = 0;
constexpr int kValueCol = 1;
// Row 0 holds the headings, so property i of the list sits in row i + 1.
constexpr int kFirstDataRow = 1;

}  // namespace

// ------------------------------------------------------------------ TAntFrame

TAntFrame::TAntFrame() : TLWFramePage("Ant Options") {
  AddLabel(*this, "lblHeading", "Ant options");
  edtBuildFile = &LabelledField<TButtonEdit>(*this, "BuildFile", "Build file :");
  edtBuildFile->OnButtonClick = [this] { BrowseFile(*edtBuildFile, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*"); };

  AddLabel(*this, "lblProperties", "Properties");
  grdProperties = &Add<TStringGrid>("grdProperties");
  grdProperties->SetColCount(2);
  // The heading and one empty row to type in.
  grdProperties->SetRowCount(2);
  grdProperties->SetFixedCols(0);
  grdProperties->SetFixedRows(1);
  grdProperties->SetCell(kNameCol, 0, "Property");
  grdProperties->SetCell(kValueCol, 0, "Value");
  grdProperties->SetEditing(true);
  // Both events pass on the row they report, and UpdateButtons judges Delete by that row.
  grdProperties->OnSelectCell = [this](int, int row, bool&) { UpdateButtons(row); };
  grdProperties->OnSetEditText = [this](int, int row, const std::string&) { UpdateButtons(row); };
  btnAdd = &Control<TButton>("btnAdd", "&Add");
  btnAdd->OnClick = [this] { AddRow(); };
  btnDelete = &Control<TButton>("btnDelete", "&Delete");
  btnDelete->OnClick = [this] { DeleteRow(); };

  edtPropFile = &LabelledField<TButtonEdit>(*this, "PropFile", "Property file :");
  edtPropFile->OnButtonClick = [this] {
    BrowseFile(*edtPropFile, "XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*");
  };
  edtTargets = &LabelledField<TEdit>(*this, "Targets", "Targets");
  AddLabel(*this, "lblTargetsNote", "separate multiple targets with spaces");
  chkFailOnWarnings =
      &Control<TCheckBox>("chkFailOnWarnings", "Fail if warnings or error messages are detected in log output");
  UpdateButtons(grdProperties->CurrentRow());
}

void TAntFrame::ReadActionData(ILWAction* action) {
  FAction = dynamic_cast<TAntAction*>(action);
  if (!FAction) return;
  edtBuildFile->SetText(FAction->BuildFile);
  edtTargets->SetText(FAction->Targets);
  const TStringVector& lines = FAction->Properties;
  // An empty list still gets one row: 0 properties make 2 rows, 3 make 4.
  grdProperties->SetRowCount(kFirstDataRow + std::max<int>(1, static_cast<int>(lines.size())));
  // With an empty list the loop below does not run, so the texts of the action shown before would
  // stay in this row.
  grdProperties->SetCell(kNameCol, kFirstDataRow, "");
  grdProperties->SetCell(kValueCol, kFirstDataRow, "");
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = kFirstDataRow + static_cast<int>(i);
    const size_t eq = lines[i].find('=');
    // Without an equals sign eq is npos, and substr takes the whole line as the name. "a=b=c" is
    // split into "a" and "b=c".
    grdProperties->SetCell(kNameCol, row, lines[i].substr(0, eq));
    grdProperties->SetCell(kValueCol, row, eq == std::string::npos ? std::string() : lines[i].substr(eq + 1));
  }
  // Goes back to the first property, since the row selected before may lie beyond the new end.
  grdProperties->SetCurrentCell(kNameCol, kFirstDataRow);
  edtPropFile->SetText(FAction->PropFile);
  chkFailOnWarnings->SetChecked(FAction->FailOnWarnings);
  UpdateButtons(grdProperties->CurrentRow());
}

void TAntFrame::WriteActionData(ILWAction* action) {
  auto* ant = dynamic_cast<TAntAction*>(action);
  if (!ant) return;
  ant->BuildFile = edtBuildFile->Text();
  ant->Targets = edtTargets->Text();
  TStringVector lines;
  // A row without a name (the empty row a cleared grid keeps) is no property.
  for (int row = kFirstDataRow; row < grdProperties->RowCount(); ++row)
    if (!grdProperties->Cell(kNameCol, row).empty())
      lines.push_back(grdProperties->Cell(kNameCol, row) + "=" + grdProperties->Cell(kValueCol, row));
  // The whole list is replaced, so rows deleted in the grid vanish from the action too. A name
  // with an empty value is stored as "name=", which BuildAntArguments passes on as a property set
  // to nothing.
  ant->Properties = lines;
  ant->PropFile = edtPropFile->Text();
  ant->FailOnWarnings = chkFailOnWarnings->Checked();
}

void TAntFrame::AddRow() {
  grdProperties->SetRowCount(grdProperties->RowCount() + 1);
  // The count has already grown, so the new row is the last index: going from 3 to 4 rows selects
  // row 3.
  grdProperties->SetCurrentCell(kNameCol, grdProperties->RowCount() - 1);
  grdProperties->SetFocus();
  UpdateButtons(grdProperties->CurrentRow());
}

void TAntFrame::DeleteRow() {
  if (grdProperties->RowCount() <= kFirstDataRow) return;
  const int row = grdProperties->CurrentRow();
  // The only property row left is emptied instead of removed, so the user keeps a row to type in.
  // With 2 rows the first property is cleared; with 3 it is deleted and the next one moves up.
  if (row > kFirstDataRow || grdProperties->RowCount() > kFirstDataRow + 1) {
    grdProperties->DeleteRow(row);
  } else {
    grdProperties->SetCell(kNameCol, row, "");
    grdProperties->SetCell(kValueCol, row, "");
  }
  // Deleting the bottom row leaves its index past the end: of 4 rows, removing row 3 leaves 3, and
  // min(3, 2) selects row 2.
  const int current = std::min(row, grdProperties->RowCount() - 1);
  int col = kNameCol;
  // In the first row the cursor goes to the value if a name is already there, otherwise to the
  // name.
  if (current == kFirstDataRow && !grdProperties->Cell(kNameCol, current).empty()) col = kValueCol;
  grdProperties->SetCurrentCell(col, current);
  grdProperties->SetFocus();
  UpdateButtons(current);
}

void TAntFrame::UpdateButtons(int currentRow) {
  const bool dataRow = currentRow >= kFirstDataRow && currentRow < grdProperties->RowCount();
  // The first row can be deleted only once it has a name, as an empty one would merely be cleared
  // again. Other rows need only lie within the grid.
  if (currentRow == kFirstDataRow) btnDelete->SetEnabled(!grdProperties->Cell(kNameCol, kFirstDataRow).empty());
  else btnDelete->SetEnabled(dataRow);
  // Depends on the last row, not the current one: while that has no name, no further empty row can
  // be added.
  btnAdd->SetEnabled(!grdProperties->Cell(kNameCol, grdProperties->RowCount() - 1).empty());
}

void TAntFrame::BrowseFile(TButtonEdit& field, const std::string& filter) {
  TOpenDialog dialog;
  dialog.Filter = filter;
  dialog.FileName = BrowseStartText(FAction, field.Text());
  // Cancelling the dialog leaves the field as it was.
  if (dialog.Execute()) field.SetText(dialog.FileName);
}

// --------------------------------------------------------------- TAntLogFrame

TAntLogFrame::TAntLogFrame() : TLWFramePage("Log Options") {
  AddLabel(*this, "lblHeading", "Log Options");
  AddLabel(*this, "lblLogLevel", "Logging Level :");
  cboLogLevel = &Add<TComboBox>("cboLogLevel");
  cboLogLevel->SetStyle(csDropDownList);
  // The items follow the order of TAntLogLevel, because the item index is used as the enum value
  // in both directions. A new level must take the same position in both.
  cboLogLevel->SetItems({"Quiet", "Normal", "Verbose"});
  chkEmacs = &Control<TCheckBox>("chkEmacs", "Produce logging information without adornments (emacs option)");
  chkOutputToLog = &Control<TCheckBox>("chkOutputToLog", "Output to log file:");
  edtLogFile = &Add<TButtonEdit>("edtLogFile");
  edtLogFile->OnButtonClick = [this] { BrowseLogFile(); };
  // Unchecking only disables the field. Its text stays and is still saved, and BuildAntArguments
  // passes it over while the flag is off.
  chkOutputToLog->OnClick = [this] { edtLogFile->SetEnabled(chkOutputToLog->Checked()); };
  chkCustomLogger = &Control<TCheckBox>("chkCustomLogger", "Custom logger class: (-logger)");
  edtLoggerClass = &Add<TEdit>("edtLoggerClass");
  chkCustomLogger->OnClick = [this] { edtLoggerClass->SetEnabled(chkCustomLogger->Checked()); };
  edtLogFile->SetEnabled(false);
  edtLoggerClass->SetEnabled(false);
}

void TAntLogFrame::ReadActionData(ILWAction* action) {
  FAction = dynamic_cast<TAntAction*>(action);
  if (!FAction) return;
  // A level outside the enum selects nothing.
  cboLogLevel->SetItemIndex(FAction->LogLevel >= llQuiet && FAction->LogLevel <= llVerbose ? FAction->LogLevel : -1);
  chkEmacs->SetChecked(FAction->EmacsFlag);
  chkOutputToLog->SetChecked(FAction->OutputToLog);
  edtLogFile->SetText(FAction->LogFile);
  chkCustomLogger->SetChecked(FAction->CustomLogger);
  edtLoggerClass->SetText(FAction->LoggerClass);
  // Set here directly, so the fields are right whether or not SetChecked raises OnClick.
  edtLogFile->SetEnabled(chkOutputToLog->Checked());
  edtLoggerClass->SetEnabled(chkCustomLogger->Checked());
}

void TAntLogFrame::WriteActionData(ILWAction* action) {
  auto* ant = dynamic_cast<TAntAction*>(action);
  if (!ant) return;
  // With nothing selected the index is negative, and the action keeps its level instead of taking
  // an invalid one.
  if (cboLogLevel->ItemIndex() >= 0) ant->LogLevel = static_cast<TAntLogLevel>(cboLogLevel->ItemIndex());
  ant->EmacsFlag = chkEmacs->Checked();
  ant->OutputToLog = chkOutputToLog->Checked();
  ant->LogFile = edtLogFile->Text();
  ant->CustomLogger = chkCustomLogger->Checked();
  ant->LoggerClass = edtLoggerClass->Text();
}

void TAntLogFrame::BrowseLogFile() {
  // A save dialog, unlike the open dialog in BrowseFile, because the log file need not exist yet.
  TSaveDialog dialog;
  dialog.DefaultExt = ".log";
  dialog.Filter = "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All files (*.*)|*.*";
  dialog.FileName = BrowseStartText(FAction, edtLogFile->Text());
  if (dialog.Execute()) edtLogFile->SetText(dialog.FileName);
}

}  // namespace lw
