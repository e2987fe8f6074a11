/*
 * Shows the known compiler warnings in a grid where each can be set to False, True or Error, and
 * hands back just the settings that depart from their defaults. The constructor fills the rows
 * from the list of all warnings and then lays the caller's changed lines over them, so the overlay
 * relies on the rows being there. GetChanged goes the other way, comparing each row with its line
 * in FDefaults. A hidden name column ties rows to lines, which keeps both directions independent
 * of the order in which the grid is sorted. EditCompilerWarnings chooses between this grid and the
 * plain check list by compiler version.
 */
#include "PlugIns/DelphiPackage/LWCompilerWarningsForm.h"

#include "Forms/LWDialogButtons.h"
#include "Forms/LWCheckListForm.h"
#include "Host/PackageLoader.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The index is the state digit used in the lists, so the order must stay 0, 1, 2; StateOfText is
// the inverse and has to know the same words.
const char* const kStateTexts[] = {"False", "True", "Error"};

// The identifier of a listed name: the text after its three-character
// prefix ("-w-", "-w+", "-w^").
std::string Identifier(const std::string& name) { return name.size() > 3 ? name.substr(3) : name; }

// The default state of a defaults line: its last character, 0 unless it is
// 1 or 2.
int DefaultState(const std::string& line) {
  if (line.empty()) return 0;
  const char last = line.back();
  return last == '1' ? 1 : last == '2' ? 2 : 0;
}

// Text that is neither "true" nor "error" counts as state 0, the same fallback DefaultState uses.
int StateOfText(const std::string& text) {
  const std::string lower = LowerCase(text);
  return lower == "true" ? 1 : lower == "error" ? 2 : 0;
}

}  // namespace

TStringList LoadCompilerWarningsList() {
  TStringList list;
  list.LoadFromFile(IncludeTrailingPathDelimiter(ProgramFolder()) + kCompilerWarningsFileName);
  return list;
}

TDelphiCompilerWarningsForm::TDelphiCompilerWarningsForm(const std::string& caption, int helpContext,
                                                         const TStringList& list, const TStringList& changed) {
  // AddColumn calls must run in the order of kWarningColumn, kValueColumn and kNameColumn (0, 1,
  // 2), because the cells are later addressed by those constants.
  SetName("DelphiCompilerWarningsForm");
  WarningsGrid = &Add<TNextGrid>("WarningsGrid");
  WarningsGrid->AddColumn("Warning", TColumnKind::Text);
  WarningsGrid->Column(kWarningColumn).ReadOnly = true;
  WarningsGrid->Column(kWarningColumn).SortOnHeaderClick = true;
  WarningsGrid->AddColumn("Value", TColumnKind::Combo);
  WarningsGrid->Column(kValueColumn).Items = {kStateTexts[0], kStateTexts[1], kStateTexts[2]};
  WarningsGrid->AddColumn("Name", TColumnKind::Text);
  WarningsGrid->Column(kNameColumn).Visible = false;
  WarningsGrid->Column(kNameColumn).ReadOnly = true;
  btnDefaults = &Add<TButton>("btnDefaults");
  btnDefaults->SetCaption("&Defaults");
  btnDefaults->OnClick = [this] { FillFromDefaults(); };
  AddOkCancelButtons(*this, btnOK, btnCancel, "&OK", "&Cancel");
  btnHelp = &Add<TButton>("btnHelp");
  btnHelp->SetCaption("&Help");
  btnHelp->OnClick = [this] { Application().HelpContext(btnHelp->HelpContext()); };

  SetCaption(caption.empty() ? "Compiler Warnings" : caption);
  SetHelpContext(helpContext);
  btnHelp->SetHelpContext(helpContext);
  FDefaults.Assign(list);
  FillFromDefaults();
  // Must follow FillFromDefaults, which clears the rows: changes only overwrite the value cell of
  // a row that already exists.
  ApplyChanges(changed);
}

void TDelphiCompilerWarningsForm::FillFromDefaults() {
  WarningsGrid->ClearRows();
  for (int i = 0; i < FDefaults.Count(); ++i) {
    const int row = WarningsGrid->AddRow();
    // For "-w-IDENT=Caption|2" the value is "Caption|2": its last two characters "|2" give
    // "Error", the rest gives the caption, and the name "-w-IDENT" goes to the hidden column.
    const std::string value = FDefaults.ValueFromIndex(i);
    const std::string ending = value.size() >= 2 ? value.substr(value.size() - 2) : value;
    std::string state = ending;
    if (ending == "|0") state = kStateTexts[0];
    else if (ending == "|1") state = kStateTexts[1];
    else if (ending == "|2") state = kStateTexts[2];
    WarningsGrid->Cell(kWarningColumn, row).Text = value.size() >= 2 ? value.substr(0, value.size() - 2) : "";
    WarningsGrid->Cell(kValueColumn, row).Text = state;
    WarningsGrid->Cell(kNameColumn, row).Text = FDefaults.Names(i);
  }
}

int TDelphiCompilerWarningsForm::RowOf(const std::string& identifier) const {
  for (int row = 0; row < WarningsGrid->RowCount(); ++row)
    if (SameText(Identifier(WarningsGrid->Cell(kNameColumn, row).Text), identifier)) return row;
  return -1;
}

int TDelphiCompilerWarningsForm::DefaultsIndexOfRow(int row) const {
  return FDefaults.IndexOfName(WarningsGrid->Cell(kNameColumn, row).Text);
}

void TDelphiCompilerWarningsForm::ApplyChanges(const TStringList& changed) {
  for (int i = 0; i < changed.Count(); ++i) {
    // Matching by identifier lets "-w^GARBAGE=2" find the row named "-w-GARBAGE". A line whose
    // identifier has no row is skipped.
    const int row = RowOf(Identifier(changed.Names(i)));
    if (row < 0) continue;
    int64_t state = 0;
    // A value that is no number counts as 0, while a number outside 0 to 2 is ignored and leaves
    // the default; the range check also guards the index into kStateTexts.
    if (!TryStrToInt64(Trim(changed.ValueFromIndex(i)), state)) state = 0;
    if (state < 0 || state > 2) continue;
    WarningsGrid->Cell(kValueColumn, row).Text = kStateTexts[state];
  }
}

bool TDelphiCompilerWarningsForm::ValueDiffersFromDefault(int row) const {
  const int index = DefaultsIndexOfRow(row);
  if (index < 0) return false;
  return !SameText(WarningsGrid->Cell(kValueColumn, row).Text, kStateTexts[DefaultState(FDefaults[index])]);
}

const TStringList& TDelphiCompilerWarningsForm::GetChanged() {
  FResult.Clear();
  // Walks FDefaults rather than the grid, so the result keeps the list's order and its prefix: a
  // change that came in as "-w^GARBAGE=2" goes out as "-w-GARBAGE=2". A row set back to its
  // default produces no line.
  for (int i = 0; i < FDefaults.Count(); ++i) {
    const std::string name = FDefaults.Names(i);
    const int row = RowOf(Identifier(name));
    if (row < 0) continue;
    const int state = StateOfText(WarningsGrid->Cell(kValueColumn, row).Text);
    if (state != DefaultState(FDefaults[i])) FResult.Add(name + "=" + std::to_string(state));
  }
  return FResult;
}

bool DisplayWarningsForm(TComponent* owner, const std::string& caption, int helpContext, const TStringList& list,
                         TStringList& changed) {
  (void)owner;  // the form is placed over its owner; headless, nothing to place
  TDelphiCompilerWarningsForm form(caption, helpContext, list, changed);
  if (form.ShowModal() != mrOk) return false;
  TStringList result;
  // GetChanged returns a reference to a member of the form, so the lines are copied before the
  // caller's list is replaced.
  result.Assign(form.GetChanged());
  changed.Clear();
  changed.AddStrings(result);
  return true;
}

}  // namespace lw

namespace lw {

bool EditCompilerWarnings(TComponent* owner, TCompilerVersion version, int helpContext, const TStringList& list,
                          TStringList& changed) {
  if (version < TCompilerVersion::Delphi2009)
    return DisplayCheckListForm(owner, "Compiler Warnings", helpContext, list, changed);
  return DisplayWarningsForm(owner, "Compiler Warnings", helpContext, list, changed);
}

}  // namespace lw
