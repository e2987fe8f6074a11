/*
 * Builds the editor pages of the FxCop action and the options page for FxCop's location. Each
 * action page creates its controls in its constructor, fills them from the action in
 * ReadActionData and copies them back in WriteActionData. Settings with several entries travel as
 * comma text and are shown one per line, mostly through TFxCopList, which joins a list box with
 * its edit and delete buttons. The shared helpers of TFxCopPage ask for files, folders or free
 * text and pass the answers to TFxCopList::Add, which drops empty and repeated entries.
 */
#include "PlugIns/DotNetFrameWork/LWFxCopPages.h"

#include "Host/Pages.h"
#include "PlugIns/DotNetFrameWork/LWFxCopOptions.h"
#include "Platform/StringList.h"
#include "Platform/UI/Dialogs.h"

#include <filesystem>
#include <system_error>

namespace lw {

namespace {

constexpr const char* kAssemblyFilter = "Assemblies (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*";
constexpr const char* kXslFilter = "XSL files (*,xsl;*.xslt)|*.xsl;*.xslt|All files (*.*)|*.*";

// One row for the one location the options keep: Field(0) on the page belongs to Location(0) in
// TLWFxCopOptions.
const TToolLocationField kFxCopFields[] = {
    {.EditName = "edtFxCopExe",
     .Filter = "FxCopCmd.Exe|FxCopCmd.exe",
     .DialogOptions = ofPathMustExist | ofFileMustExist},
};

// The error_code overload of current_path reports a failure without throwing, so the folder
// dialogs then simply get an empty start folder.
std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

// Counterpart of CommaText below. Both go through TStringList so that reading and writing a
// setting follow the same quoting and separator rules.
std::vector<std::string> CommaItems(const std::string& text) {
  TStringList list;
  list.SetCommaText(text);
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

std::string CommaText(const std::vector<std::string>& items) {
  TStringList list;
  for (const auto& item : items) list.Add(item);
  return list.CommaText();
}

}  // namespace

// The choices of the spelling culture box, in display order. The leading empty entry stands for no
// culture and lets the user clear the setting. The list is built once and handed out by reference.
const std::vector<std::string>& FxCopCultures() {
  static const std::vector<std::string> cultures = {
      "",   "af",  "ar", "az", "be", "bg", "ca", "cs",  "da", "de", "dv", "el",     "en",    "es",
      "et", "eu",  "fa", "fi", "fo", "fr", "gl", "gu",  "he", "hi", "hr", "hu",     "hy",    "id",
      "is", "it",  "ja", "ka", "kk", "kn", "ko", "kok", "ky", "lt", "lv", "mk",     "mn",    "mr",
      "ms", "nl",  "no", "pa", "pl", "pt", "ro", "ru",  "sa", "sk", "sl", "sq",     "sr",    "sv",
      "sw", "syr", "ta", "te", "th", "tr", "tt", "uk",  "ur", "uz", "vi", "zh-CHS", "zh-CHT"};
  return cultures;
}

// ------------------------------------------------------------------ TFxCopList

TFxCopList::TFxCopList(TWinControl& page, const std::string& name, const std::string& caption,
                       const std::string& editCaption, const std::string& deleteCaption) {
  // The first two characters of the name are replaced by a prefix for each related control:
  // "lbTargets" gives "lblTargets", "btnEditTargets" and "btnDeleteTargets". A name shorter than
  // two characters would make substr throw.
  auto& label = page.Add<TLabel>("lbl" + name.substr(2));
  label.SetCaption(caption);
  list_ = &page.Add<TListBox>(name);
  list_->SetMultiSelect(true);
  label.SetFocusControl(list_);
  // This handler and the button handlers capture this object's address, so the object must stay in
  // place while its controls can still fire. The pages ensure that by holding it as a member.
  list_->OnDblClick = [this] { EditSelected(); };
  edit_ = &page.Add<TButton>("btnEdit" + name.substr(2));
  edit_->SetCaption(editCaption);
  edit_->OnClick = [this] { EditSelected(); };
  delete_ = &page.Add<TButton>("btnDelete" + name.substr(2));
  delete_->SetCaption(deleteCaption);
  delete_->OnClick = [this] { DeleteSelected(); };
}

// Replaces the whole content. The items bypass Add, so repeated entries in a stored setting stay
// visible and are written back.
void TFxCopList::Read(const std::string& commaText) { list_->SetItems(CommaItems(commaText)); }

std::string TFxCopList::Write() const { return CommaText(list_->Items()); }

// Empty and already listed values are ignored without a message. The comparison is exact, so
// "A.dll" and "a.dll" can both be listed. A repeated value is not selected either, even when
// select is set.
void TFxCopList::Add(const std::string& value, bool select) {
  if (value.empty()) return;
  for (const auto& item : list_->Items())
    if (item == value) return;
  const int index = list_->AddItem(value);
  if (select) {
    // The list box allows several selected lines. Without clearing them first, earlier selections
    // would remain beside the new entry and the delete button would remove them as well.
    list_->ClearSelection();
    list_->SetItemIndex(index);
  }
}

// Edits the one entry at ItemIndex, even when several lines are selected. The range check covers a
// double click or button press while no entry is current.
void TFxCopList::EditSelected() {
  const int index = list_->ItemIndex();
  if (index < 0 || index >= list_->Count()) return;
  std::string value = list_->Item(index);
  if (!InputQuery("Edit value", "New value:", value)) return;
  // The old entry goes before the new one is added; otherwise confirming unchanged text would be
  // rejected by Add as a repeat. It also means that confirming an empty text, or one that another
  // line already holds, just removes the entry. Cancelling the query returns earlier and changes
  // nothing.
  list_->DeleteItem(index);
  Add(value, true);
}

void TFxCopList::DeleteSelected() {
  for (int i = list_->Count() - 1; i >= 0; --i)
    if (list_->Selected(i)) list_->DeleteItem(i);
}

// ------------------------------------------------------------------ TFxCopPage

void TFxCopPage::GetHint(std::string& hint) {
  // Hints show the real FxCop folder in place of "$(FxCopDir)". Without registered options the
  // hint stays as it is.
  if (ILWFxCopOptions* options = FxCopOptions()) hint = options->ReplaceFxCopDir(hint);
}

// Creates a button with a drop-down menu and derives the other names from its own by cutting the
// three-letter prefix: "btnAddTarget" gives the menu "pmAddTarget" and the items "miAddTarget1",
// "miAddTarget2" and so on. The numbers follow the order of the items, so inserting one in the
// middle renames those after it.
TMenuButton& TFxCopPage::AddMenuButton(const std::string& name, const std::string& caption,
                                       std::initializer_list<std::pair<std::string, TNotifyEvent>> items) {
  auto& menu = Add<TPopupMenu>("pm" + name.substr(3));
  int number = 1;
  for (const auto& [itemCaption, handler] : items)
    menu.AddItem("mi" + name.substr(3) + std::to_string(number++), itemCaption).OnClick = handler;
  auto& button = Control<TMenuButton>(name, caption);
  button.SetDropDownMenu(&menu);
  return button;
}

// Adds the chosen files without selecting them, so the current selection in the list stays as it
// was. Files already listed are skipped by Add.
void TFxCopPage::AddFiles(TFxCopList& list, const std::string& filter) {
  TOpenDialog dialog;
  dialog.Filter = filter;
  dialog.Options |= ofAllowMultiSelect;
  if (!dialog.Execute()) return;
  // Falls back to the single file name when the dialog returns no list of files.
  if (dialog.Files.empty()) list.Add(dialog.FileName);
  for (const auto& file : dialog.Files) list.Add(file);
}

// The chosen folder becomes the selected entry. A cancelled dialog leaves the list alone, and so
// does an accepted one without a folder, since Add ignores empty text.
void TFxCopPage::AddFolder(TFxCopList& list, const std::string& initial, const std::string& title) {
  std::string folder;
  if (TUIFunctions::ActionBrowseForDirectory(BrowseCaller(action_), initial, title, folder)) list.Add(folder, true);
}

// The proposal is only the initial text of the query; it reaches the list when the user confirms
// it. Nothing checks that the text names an existing file, which is what allows patterns such as
// "*.*".
void TFxCopPage::AddAsked(TFxCopList& list, const std::string& caption, const std::string& prompt,
                          const std::string& proposal) {
  std::string value = proposal;
  if (InputQuery(caption, prompt, value)) list.Add(value);
}

// ---------------------------------------------------------- TFrameFxCopTargets

TFrameFxCopTargets::TFrameFxCopTargets()
    : TFxCopPage("Targets"), lbTargets(*this, "lbTargets", "Targets", "&Edit...", "&Delete") {
  edProjectFile = &LabelledField<TButtonEdit>(*this, "ProjectFile", "Project file", "ed");
  // The dialog starts from the text already in the field, and cancelling it keeps that text.
  edProjectFile->OnButtonClick = [this] {
    TOpenDialog dialog;
    dialog.Filter = "FxCop Projects (*.FxCop)|*.FxCop|All files (*.*)|*.*";
    dialog.FileName = BrowseStartText(action_, edProjectFile->Text());
    if (dialog.Execute()) edProjectFile->SetText(dialog.FileName);
  };
  // The three entries differ only in how the value is obtained; each ends in the same
  // TFxCopList::Add.
  btnAdd = &AddMenuButton(
      "btnAddTarget", "&Add",
      {{"Files...", [this] { AddFiles(lbTargets, kAssemblyFilter); }},
       {"Folder...", [this] { AddFolder(lbTargets, "", "Select a folder containing target assemblies"); }},
       {"Other...", [this] { AddAsked(lbTargets, "Other target", "Filename:", "*.*"); }}});
}

void TFrameFxCopTargets::ReadActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  Remember(action);
  edProjectFile->SetText(fxcop.ProjectFile);
  lbTargets.Read(fxcop.Targets);
}

// The project file is stored exactly as typed, so macros in it are kept for expansion at run time.
void TFrameFxCopTargets::WriteActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  fxcop.ProjectFile = edProjectFile->Text();
  fxcop.Targets = lbTargets.Write();
}

// ------------------------------------------------------------ TFrameFxCopRules

TFrameFxCopRules::TFrameFxCopRules() : TFxCopPage("Rules"), lbRules(*this, "lbRules", "Rules", "&Edit...", "&Delete") {
  // The last entry needs no dialog: it stores the placeholder itself instead of the present
  // folder, so the setting still fits after FxCop's location changes.
  btnAdd = &AddMenuButton(
      "btnAddRule", "&Add",
      {{"Files...", [this] { AddFiles(lbRules, kAssemblyFilter); }},
       {"Folder...", [this] { AddFolder(lbRules, CurrentDirectory(), "Select a folder containing rules assemblies"); }},
       {"Other...", [this] { AddAsked(lbRules, "Other rule", "Filename:", "*.*"); }},
       {"Default Rules Folder", [this] { lbRules.Add("$(FxCopDir)\\Rules", true); }}});
  edtExcludeRules = &LabelledField<TMemo>(*this, "ExcludeRules", "Exclude specific rules", "edt");
  AddLabel(*this, "lblExcludeRulesNote", "one rule per line");
}

void TFrameFxCopRules::ReadActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  Remember(action);
  lbRules.Read(fxcop.Rules);
  // The memo takes the place of a TFxCopList here: the comma text "A,B" appears as two lines, and
  // WriteActionData joins the lines again. Add is not involved, so repeated lines are kept.
  edtExcludeRules->SetLines(CommaItems(fxcop.ExludeRules));
}

void TFrameFxCopRules::WriteActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  fxcop.Rules = lbRules.Write();
  fxcop.ExludeRules = CommaText(edtExcludeRules->Lines());
}

// ---------------------------------------------------------- TFrameFxCopOptions

TFrameFxCopOptions::TFrameFxCopOptions() : TFxCopPage("Options") {
  edOutput = &LabelledField<TButtonEdit>(*this, "Output", "Output filename:", "ed");
  edOutput->OnButtonClick = [this] {
    BrowseFileInto(action_, *edOutput, "Select File", "Report files (*.xml)|*.xml|All files (*.*)|*.*");
  };
  edPlatform = &LabelledField<TButtonEdit>(*this, "Platform", "Platform folder:", "ed");
  edPlatform->OnButtonClick = [this] { BrowsePlatform(); };
  edXSLT = &LabelledField<TButtonEdit>(*this, "XSLT", "Transformation XSL:", "ed");
  edXSLT->OnButtonClick = [this] { BrowseFileInto(action_, *edXSLT, "Select File", kXslFilter); };
  chkCapture = &Control<TCheckBox>("chkCapture", "Capture output");
  chkSummary = &Control<TCheckBox>("chkSummary", "Include summary report in output");
  chkUpdateProject = &Control<TCheckBox>("chkUpdateProject", "Update project file");
  chkVerbose = &Control<TCheckBox>("chkVerbose", "Verbose");
  chkAXSL = &Control<TCheckBox>("chkAXSL", "Apply XSL tranformation to the analysis report");
  edtOutXSL = &LabelledField<TButtonEdit>(
      *this, "OutXSL",
      "Out XSL file (referenced by the xml-stylesheet processing instruction in the analysys report):", "edt");
  edtOutXSL->OnButtonClick = [this] { BrowseFileInto(action_, *edtOutXSL, "Select File", kXslFilter); };
  CheckBoxIgnoreGenerated = &Control<TCheckBox>("CheckBoxIgnoreGenerated", "Ignore generated code");
  AddLabel(*this, "lblCulture", "Spelling culture:");
  ComboBoxCulture = &Add<TComboBox>("ComboBoxCulture");
  // The drop-down style allows no free typing, so the user can pick only cultures from the list.
  ComboBoxCulture->SetStyle(csDropDownList);
  ComboBoxCulture->SetItems(FxCopCultures());
}

// Does nothing while the field has text; to choose another folder the user must empty it first. An
// accepted dialog that returns no folder also leaves the field unchanged.
void TFrameFxCopOptions::BrowsePlatform() {
  // A folder already entered is kept; the dialog is for choosing one.
  if (!edPlatform->Text().empty()) return;
  std::string folder;
  if (TUIFunctions::ActionBrowseForDirectory(
          BrowseCaller(action_), "",
          "Select the folder containing the mscorlib.dll used when compiling the target assemblies:", folder) &&
      !folder.empty())
    edPlatform->SetText(folder);
}

// Must stay in step with WriteActionData: each control that is written back has to be filled here
// first, or saving the page would replace the action's setting with the control's initial state.
void TFrameFxCopOptions::ReadActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  Remember(action);
  edOutput->SetText(fxcop.OutputFilename);
  edPlatform->SetText(fxcop.PlatformFolder);
  edXSLT->SetText(fxcop.TransformationXSL);
  chkCapture->SetChecked(fxcop.CaptureOutput);
  chkSummary->SetChecked(fxcop.SummaryReport);
  chkUpdateProject->SetChecked(fxcop.UpdateProjectFile);
  chkVerbose->SetChecked(fxcop.VerboseReport);
  chkAXSL->SetChecked(fxcop.ApplyXSLToReport);
  edtOutXSL->SetText(fxcop.OutXSL);
  CheckBoxIgnoreGenerated->SetChecked(fxcop.IgnoreGenerated);
  // Looks up the culture by exact text: an empty setting selects index 0 and "de" index 9. A value
  // not in the list, such as "DE", leaves -1, which selects nothing.
  int culture = -1;
  for (int i = 0; i < ComboBoxCulture->Count(); ++i)
    if (ComboBoxCulture->Item(i) == fxcop.Culture) culture = i;
  ComboBoxCulture->SetItemIndex(culture);
}

void TFrameFxCopOptions::WriteActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  fxcop.OutputFilename = edOutput->Text();
  fxcop.PlatformFolder = edPlatform->Text();
  fxcop.TransformationXSL = edXSLT->Text();
  fxcop.CaptureOutput = chkCapture->Checked();
  fxcop.SummaryReport = chkSummary->Checked();
  fxcop.UpdateProjectFile = chkUpdateProject->Checked();
  fxcop.VerboseReport = chkVerbose->Checked();
  fxcop.ApplyXSLToReport = chkAXSL->Checked();
  fxcop.OutXSL = edtOutXSL->Text();
  fxcop.IgnoreGenerated = CheckBoxIgnoreGenerated->Checked();
  fxcop.Culture = ComboBoxCulture->Text();
}

// -------------------------------------------------- TFrameFxCopTypesAndMembers

TFrameFxCopTypesAndMembers::TFrameFxCopTypesAndMembers()
    : TFxCopPage("Types and Members"), lbTypes(*this, "lbTypes", "Types and members", "&Edit...", "&Delete") {
  // A plain button is enough here, because types and members can only be entered as text. The
  // proposal "*" is a pattern the user can narrow down.
  btnAdd = &Control<TButton>("btnAddType", "&Add...");
  btnAdd->OnClick = [this] { AddAsked(lbTypes, "Add type or member to check", "Name:", "*"); };
}

void TFrameFxCopTypesAndMembers::ReadActionData(ILWAction* action) {
  Remember(action);
  lbTypes.Read(ActionAs<TLWFxCopAction>(action).AnalyzeTypes);
}

void TFrameFxCopTypesAndMembers::WriteActionData(ILWAction* action) {
  ActionAs<TLWFxCopAction>(action).AnalyzeTypes = lbTypes.Write();
}

// ------------------------------------------------------- TFrameFxCopAdditional

TFrameFxCopAdditional::TFrameFxCopAdditional()
    : TFxCopPage("Directories and Imports"),
      lbDirectories(*this, "lbDirectories", "Target assemblies dependency folders", "&Edit...", "&Delete"),
      lbImports(*this, "lbImports", "Import reports and projects", "Edit...", "Delete") {
  btnAddDirectory = &Control<TButton>("btnAddDirectory", "&Add...");
  btnAddDirectory->OnClick = [this] {
    // The folder dialog opens at the current entry, which makes adding a neighbouring folder
    // quick; without one it opens at the process's working directory.
    const int selected = lbDirectories.List().ItemIndex();
    AddFolder(lbDirectories, selected >= 0 ? lbDirectories.List().Item(selected) : CurrentDirectory(),
              "Select Directory");
  };
  chkSearchGac = &Control<TCheckBox>("chkSearchGac", "Search global assembly cache for missing references");
  // Imports may be single files, whole folders or typed patterns, and all of them end up in the
  // same list and the same ImportReports setting.
  btnAddImport = &AddMenuButton(
      "btnAddImport", "Add",
      {{"Files...",
        [this] {
          AddFiles(lbImports, "FxCop Projects and Reports (*.FxCop;*.xml)|*.FxCop;*.xml|All files (*.*)|*.*");
        }},
       {"Folder...",
        [this] {
          AddFolder(lbImports, CurrentDirectory(), "Select a folder containing reports and/or project sto import:");
        }},
       {"Other...", [this] { AddAsked(lbImports, "Other imports", "File/Folder:", "*.*"); }}});
}

void TFrameFxCopAdditional::ReadActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  Remember(action);
  lbDirectories.Read(fxcop.Directories);
  chkSearchGac->SetChecked(fxcop.SearchGac);
  lbImports.Read(fxcop.ImportReports);
}

// Folders and imports are stored as two separate comma texts, each taken from its own list.
void TFrameFxCopAdditional::WriteActionData(ILWAction* action) {
  auto& fxcop = ActionAs<TLWFxCopAction>(action);
  fxcop.Directories = lbDirectories.Write();
  fxcop.SearchGac = chkSearchGac->Checked();
  fxcop.ImportReports = lbImports.Write();
}

// ---------------------------------------------------------- TFxCopOptionsFrame

TFxCopOptionsFrame::TFxCopOptionsFrame() : TLWToolLocationPage("FxCop", "FxCop location", kFxCopFields) {}

// The base fills the page first and the field is then overwritten with the result of GetFxCopExe;
// in the opposite order the base could replace a found path. Loading the options leaves an unset
// path empty, so this call is what makes the page show a detected installation. Opening the page
// can therefore store a path in the options. Options of another type keep what the base has shown.
void TFxCopOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  TLWToolLocationPage::ReadOptions(options);
  if (auto* fxcop = dynamic_cast<TLWFxCopOptions*>(options)) Field(0).SetText(fxcop->GetFxCopExe());
}

}  // namespace lw
