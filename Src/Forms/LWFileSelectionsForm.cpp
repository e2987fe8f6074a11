/*
 * Runs a modal dialog that edits a private copy of a file-selection list; the caller's list
 * changes only after OK, in EditFileSelections. Each row stands for an entry of FFileSelectionList
 * and is tied to it by its display text and destination, so both must change together. A click in
 * the tree, the file list or a row fills the editors, and Add and Update turn the editors back
 * into a selection. Initialise has to run before the form is shown, because OnShow builds the
 * rows. FDeletingFiles silences the row handlers while rows are being taken out.
 */
#include "Forms/LWFileSelectionsForm.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Keyboard.h"

namespace lw {

namespace {

constexpr int kFolderImage = 0;
constexpr int kFileImage = 1;
constexpr const char* kLastPathValue = "LastPath";
constexpr const char* kSelectionFilter = "Text (*.txt)|*.txt";
// The backslash is absent because it separates the folders of a destination.
constexpr const char* kForbiddenDestinationChars = "/:*?\"<>|";

// The folder last chosen, when the key and the value exist (the key is
// not created by reading).
bool ReadLastPath(std::string& path) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  // On false the caller's path is left untouched, so ShowSelections keeps the tree where it is.
  if (!registry.OpenKeyReadOnly(kFileSelectionsRegistryKey) || !registry.ValueExists(kLastPathValue)) {
    return false;
  }
  path = registry.ReadString(kLastPathValue);
  return true;
}

// Creates the key when it does not exist yet. A key that cannot be opened raises, and OkClick then
// ends before it sets the modal result.
void WriteLastPath(const std::string& path) {
  TRegistry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKey(kFileSelectionsRegistryKey, true)) {
    throw ERegistryException(std::string("Cannot open the registry key HKEY_CURRENT_USER") +
                             kFileSelectionsRegistryKey);
  }
  registry.WriteString(kLastPathValue, path);
}

// A file gets an empty text rather than "No", since recursion has no meaning for it.
std::string RecurseText(TFileSelection& selection) {
  if (!selection.IsFolder()) {
    return std::string();
  }
  return selection.Recurse() ? "Yes" : "No";
}

}  // namespace

// Cuts the drive text off the front and converts the slashes of what remains: "C:\Data\Photos"
// gives "\Data\Photos", and "C:\" gives "\".
std::string StripDrive(const std::string& path) {
  std::string drive = ExtractFileDrive(path);
  std::string rest = path.substr(drive.size());
  // Without a drive the path must start with a delimiter; "src\a" has no root to keep and gives an
  // empty text. The empty test comes first because front() needs at least one character.
  if (drive.empty() && (rest.empty() || !IsPathDelimiter(rest.front()))) {
    return std::string();
  }
  return ReplaceAll(rest, "/", "\\");
}

// The list exists from the start, so the handlers never meet a null list even when Initialise gets
// nullptr. Filling the rows waits for OnShow, which leaves time for Initialise to put its copy in
// place.
TFrmFileSelections::TFrmFileSelections() : FFileSelectionList(std::make_unique<TFileSelectionList>()) {
  SetName("FrmFileSelections");
  SetCaption("File Selection");
  CreateControls();
  OnShow = [this] { ShowSelections(); };
}

TFrmFileSelections::~TFrmFileSelections() {
  // The tree's link to the list goes before the controls do.
  PTShellTree1->SetShellList(nullptr);
}

// The actions are made first because the buttons and menu items below take pointers to them. The
// handlers capture only this and read the control members when they run, so they may name controls
// created later.
void TFrmFileSelections::CreateControls() {
  ActionList = &Add<TActionList>("ActionList1");
  auto action = [this](const std::string& name, const std::string& caption, TNotifyEvent execute) {
    TAction& a = ActionList->AddAction(name, caption);
    a.OnExecute = std::move(execute);
    return &a;
  };
  actViewSmallIcon = action("actViewSmallIcon", "Small Icon", [this] { SetView(actViewSmallIcon, vsSmallIcon); });
  actViewIcon = action("actViewIcon", "Icon", [this] { SetView(actViewIcon, vsIcon); });
  actViewList = action("actViewList", "List", [this] { SetView(actViewList, vsList); });
  actViewReport = action("actViewReport", "Report", [this] { SetView(actViewReport, vsReport); });
  actLoad = action("actLoad", "Load Selection from File", [this] { LoadSelections(); });
  actSave = action("actSave", "Save Selection to File", [this] { SaveSelections(); });
  actAdd = action("actAdd", "Add Selected File(s)", [this] { AddSelected(); });
  actRemove = action("actRemove", "Remove Selected File(s)", [this] { RemoveSelected(); });
  actUpdate = action("actUpdate", "Update File/Folder", [this] { UpdateSelected(); });
  // Must agree with the vsList style given to PTShellList1 below; afterwards SetView keeps the two
  // in step.
  actViewList->SetChecked(true);

  auto button = [this](const std::string& name, TAction* linked) {
    TButton& b = Add<TButton>(name);
    b.SetAction(linked);
    return &b;
  };
  btnSmallIcon = button("btnSmallIcon", actViewSmallIcon);
  btnIcon = button("btnIcon", actViewIcon);
  btnList = button("btnList", actViewList);
  btnReport = button("btnReport", actViewReport);
  btnLoad = button("btnLoad", actLoad);
  btnSave = button("btnSave", actSave);
  RzCheckBoxShowHidden = &Add<TCheckBox>("RzCheckBoxShowHidden");
  RzCheckBoxShowHidden->SetCaption("Show Hidden Files and Directories");
  // The starting state matches the SetShowHidden(true) calls on the tree and the file list below.
  RzCheckBoxShowHidden->SetChecked(true);
  RzCheckBoxShowHidden->OnClick = [this] { ShowHiddenClick(); };

  PTShellTree1 = &Add<TShellTreeView>("PTShellTree1");
  PTShellTree1->SetShowHidden(true);
  PTShellTree1->OnClick = [this] { TreeClick(); };
  PTShellList1 = &Add<TShellListView>("PTShellList1");
  PTShellList1->SetMultiSelect(true);
  PTShellList1->SetShowHidden(true);
  PTShellList1->SetViewStyle(vsList);
  // Click and change share one handler, so clicking the item that is already current loads the
  // editors again.
  PTShellList1->OnClick = [this] { ShellListChange(); };
  PTShellList1->OnChange = [this](int) { ShellListChange(); };
  PTShellTree1->SetShellList(PTShellList1);
  pmView = &Add<TPopupMenu>("pmView");
  pmView->AddItem("miSmallIcon", "").SetAction(actViewSmallIcon);
  pmView->AddItem("miIcon", "").SetAction(actViewIcon);
  pmView->AddItem("miList", "").SetAction(actViewList);
  pmView->AddItem("miReport", "").SetAction(actViewReport);
  PTShellList1->SetPopupMenu(pmView);

  Add<TLabel>("lblCurrDir").SetCaption("File/folder:");
  edtCurrDir = &Add<TEdit>("edtCurrDir");
  lblFileSpec = &Add<TLabel>("lblFileSpec");
  lblFileSpec->SetCaption("File spec:");
  edtFileSpec = &Add<TEdit>("edtFileSpec");
  chkRecurse = &Add<TCheckBox>("chkRecurse");
  chkRecurse->SetCaption("Recurse");
  chkRegExpr = &Add<TCheckBox>("chkRegExpr");
  chkRegExpr->SetCaption("Regular Expression");
  Add<TLabel>("lblDestination").SetCaption("Destination:");
  edtDestination = &Add<TEdit>("edtDestination");
  btnAdd = button("btnAdd", actAdd);
  btnRemove = button("btnRemove", actRemove);
  btnUpdate = button("btnUpdate", actUpdate);

  lvSelections = &Add<TListView>("lvSelections");
  lvSelections->SetViewStyle(vsReport);
  lvSelections->SetMultiSelect(true);
  lvSelections->SetReadOnly(true);
  lvSelections->SetRowSelect(true);
  lvSelections->AddColumn("Type", 50);
  lvSelections->AddColumn("Recurse", 70);
  TListColumn& fileColumn = lvSelections->AddColumn("File/Folder");
  fileColumn.AutoSize = true;
  fileColumn.MinWidth = 100;
  lvSelections->AddColumn("Destination").AutoSize = true;
  lvSelections->OnClick = [this] { RowChange(); };
  lvSelections->OnChange = [this](int) {
    // While RemoveSelected or LoadSelections takes rows out, a change must not reload the editors
    // from a row that is about to go.
    if (!FDeletingFiles) {
      actRemove->SetEnabled(lvSelections->SelCount() > 0);
      RowChange();
    }
  };
  lvSelections->OnDragOver = [this](TControl& source) { return &source == PTShellList1; };
  lvSelections->OnDragDrop = [this](TControl&) { AddSelected(); };

  btnOK = &Add<TButton>("btnOK");
  btnOK->SetCaption("OK");
  btnOK->SetDefault(true);
  btnOK->OnClick = [this] { OkClick(); };
  btnCancel = &Add<TButton>("btnCancel");
  btnCancel->SetCaption("Cancel");
  btnCancel->SetCancel(true);
  btnCancel->SetModalResult(mrCancel);

  actAdd->OnUpdate = [this] {
    // Add needs a path, and a text and destination pair that the list does not hold yet. It is off
    // while the selections list has the focus, where the editors normally show an existing row.
    actAdd->SetEnabled(!edtCurrDir->Text().empty() && !lvSelections->Focused() &&
                       !FFileSelectionList->DoesSelectionExist(EditorsSelectionText(), edtDestination->Text()));
  };
  actRemove->OnUpdate = [this] {
    int row = lvSelections->ItemIndex();
    // The row test comes first because Item needs a valid index. Remove is offered only while the
    // editors still describe the current row, so typing another path or pattern turns it off.
    actRemove->SetEnabled(!PTShellList1->Focused() && row >= 0 &&
                          EditorsSelectionText() == lvSelections->Item(row).SubItems[kSelectionText]);
  };
  actUpdate->OnUpdate = [this] {
    bool enabled = false;
    if (!PTShellList1->Focused() && lvSelections->SelCount() == 1 && !edtCurrDir->Text().empty()) {
      bool modified = edtCurrDir->Modified() || edtFileSpec->Modified() || edtDestination->Modified();
      bool sameSelection =
          EditorsSelectionText() == lvSelections->Item(lvSelections->ItemIndex()).SubItems[kSelectionText];
      bool checksChanged =
          chkRecurse->Checked() != FchkRecurseOriginalState || chkRegExpr->Checked() != FchkRegExprOriginalState;
      // An edited text is enough by itself. A changed check box counts only while the editors
      // still name the row: with "C:\Data <*.*>" in both, toggling Recurse enables Update, but
      // after a tree click on another folder it does not.
      enabled = modified || (sameSelection && checksChanged);
    }
    actUpdate->SetEnabled(enabled);
  };
  actSave->OnUpdate = [this] { actSave->SetEnabled(FFileSelectionList->GetSelectionCount() > 0); };
}

void TFrmFileSelections::Initialise(const TFileSelectionList* fileSelections) {
  if (fileSelections != nullptr) {
    FFileSelectionList = fileSelections->Clone();
  }
}

std::unique_ptr<TFileSelectionList> TFrmFileSelections::GetFileSelections() const {
  return FFileSelectionList->Clone();
}

// Adds rows without clearing old ones, so a caller that replaces the list must empty the rows
// first. AddRow leaves its newest row selected, hence the ClearSelection before the first row is
// picked.
void TFrmFileSelections::ShowSelections() {
  for (int i = 0; i < FFileSelectionList->GetSelectionCount(); ++i) {
    AddRow(FFileSelectionList->GetSelectionAtIndex(i));
  }
  lvSelections->ClearSelection();
  std::string lastPath;
  if (ReadLastPath(lastPath)) {
    PTShellTree1->SetSelectedFolder(lastPath);
  }
  if (lvSelections->Count() > 0) {
    lvSelections->SetItemIndex(0);
  }
}

void TFrmFileSelections::FillRow(TListItem& row, TFileSelection& selection) {
  row.ImageIndex = selection.IsFolder() ? kFolderImage : kFileImage;
  // The order must follow the enum of sub-item columns in the header. The size comes last and has
  // no column of its own, as only three columns follow "Type".
  row.SubItems = {RecurseText(selection), selection.GetSelection(), selection.Destination(), selection.Size()};
}

// Text and destination together are the key RowSelection searches by, so a second row with the
// same pair is not added. An empty text, as from a file selection without a path, gets no row.
void TFrmFileSelections::AddRow(TFileSelection& selection) {
  std::string text = selection.GetSelection();
  if (text.empty()) {
    return;
  }
  for (int i = 0; i < lvSelections->Count(); ++i) {
    const auto& sub = lvSelections->Item(i).SubItems;
    if (sub[kSelectionText] == text && sub[kDestination] == selection.Destination()) {
      return;
    }
  }
  TListItem& row = lvSelections->AddItem("");
  FillRow(row, selection);
  // The list allows multiple selection, so the old selection is cleared to leave the new row as
  // the only one selected.
  lvSelections->ClearSelection();
  lvSelections->SetItemIndex(lvSelections->IndexOf(row));
}

// Finds the entry by the row's texts, compared exactly, and gives nullptr when nothing matches.
// The list owns the result, so it must not be kept past a removal or a load.
TFileSelection* TFrmFileSelections::RowSelection(int row) const {
  const auto& sub = lvSelections->Item(row).SubItems;
  return FFileSelectionList->FindSelection(sub[kSelectionText], sub[kDestination]);
}

// Builds the same text form as the rows, so the two can be compared directly: "C:\Data" with "*.*"
// gives "C:\Data <*.*>", and an empty file spec gives the path alone.
std::string TFrmFileSelections::EditorsSelectionText() const {
  return GenerateSelectionString(edtCurrDir->Text(), edtFileSpec->Text());
}

void TFrmFileSelections::MarkEditsUnmodified() {
  edtCurrDir->SetModified(false);
  edtFileSpec->SetModified(false);
  edtDestination->SetModified(false);
}

// Sets the baseline that the Update action compares against, so it has to run after the editors
// and check boxes have been filled.
void TFrmFileSelections::MarkEditsLoaded() {
  MarkEditsUnmodified();
  FchkRecurseOriginalState = chkRecurse->Checked();
  FchkRegExprOriginalState = chkRegExpr->Checked();
}

// An empty destination is replaced by the root "\" in the edit itself, which also gives front() a
// character to read. "Docs" then fails the first test and "\a:b" the second; either shows a
// message and returns false, and the caller stops.
bool TFrmFileSelections::ValidateEditors() {
  if (edtDestination->Text().empty()) {
    edtDestination->SetText("\\");
  }
  const std::string& destination = edtDestination->Text();
  std::string message;
  if (destination.front() != '\\') {
    message = "The destination must start with a \"\\\"";
  } else if (destination.find_first_of(kForbiddenDestinationChars) != std::string::npos) {
    message = "The destination directory can't contain the following characters:  / : * ? \" < > |";
  }
  if (message.empty()) {
    return true;
  }
  MessageDlg("Unable to add/modify selection: \n\n" + message, mtError, mbOK);
  return false;
}

bool TFrmFileSelections::IsRealFolder(int item) const {
  const TShellEntry& entry = PTShellList1->Entry(item);
  // The Windows shell can present a zip archive as a folder; here it counts as a file.
  // Lower-casing the extension catches ".ZIP" as well.
  return entry.IsFolder && LowerCase(ExtractFileExt(entry.Name)) != ".zip";
}

// A selection already in the list is dropped and destroyed here. Otherwise the list takes
// ownership first, and the row is made from the stored object.
void TFrmFileSelections::AddSelection(std::unique_ptr<TFileSelection> selection) {
  if (FFileSelectionList->DoesSelectionExist(selection->GetSelection(), selection->Destination())) {
    return;
  }
  AddRow(FFileSelectionList->AddSelection(std::move(selection)));
}

// Adds one file selection per file found, instead of one selection for the folder. Each level has
// its own search record, so a recursive call does not disturb the search of its parent.
void TFrmFileSelections::AddFolderFiles(const std::string& folder, bool recurse) {
  std::string base = IncludeTrailingPathDelimiter(folder);
  TSearchRec rec;
  if (FindFirst(base + "*.*", faAnyFile, rec) == 0) {
    do {
      if ((rec.Attr & faDirectory) != 0) {
        // "." and ".." would lead back into the same tree, and a linked folder could form a loop,
        // so none of them is entered.
        if (recurse && rec.Name != "." && rec.Name != ".." && (rec.Attr & faSymLink) == 0) {
          AddFolderFiles(base + rec.Name, recurse);
        }
        // In a do-while loop, continue still evaluates the condition, so FindNext moves on to the
        // next entry.
        continue;
      }
      auto selection = std::make_unique<TFileSelection>();
      selection->SetPath(base + rec.Name);
      // Integer division rounds down: 5000 bytes show as "4KB" and 1000 bytes as "0KB".
      selection->SetSize(std::to_string(rec.Size / 1024) + "KB");
      // The file keeps its folder inside the image: a file in "C:\Data\" goes to "\Data\".
      selection->SetDestination(IncludeTrailingPathDelimiter(StripDrive(base)));
      AddSelection(std::move(selection));
    } while (FindNext(rec) == 0);
  }
  FindClose(rec);
}

void TFrmFileSelections::TreeClick() {
  edtCurrDir->SetText(PTShellTree1->SelectedFolder());
  lblFileSpec->SetEnabled(true);
  // The enabled state of this edit also carries the folder flag: AddSelected and UpdateSelected
  // read it to set IsFolder.
  edtFileSpec->SetEnabled(true);
  edtFileSpec->SetText("*.*");
  edtDestination->SetText("\\");
  // Only the edits count as loaded: the check boxes keep the states last
  // remembered, so a change to them can still be applied with Update.
  MarkEditsUnmodified();
}

// A file defaults to the image root and an empty, disabled file spec. A folder defaults to "*.*",
// recursion and its own path without the drive, so "C:\Data\Photos" goes to "\Data\Photos".
void TFrmFileSelections::ShellListChange() {
  int item = PTShellList1->ItemIndex();
  if (item < 0) {
    return;
  }
  edtCurrDir->SetText(PTShellList1->ItemPath(item));
  edtDestination->SetText("\\");
  bool folder = IsRealFolder(item);
  lblFileSpec->SetEnabled(folder);
  edtFileSpec->SetEnabled(folder);
  edtFileSpec->SetText(folder ? "*.*" : "");
  chkRecurse->SetEnabled(folder);
  chkRecurse->SetChecked(folder);
  chkRegExpr->SetEnabled(folder);
  chkRegExpr->SetChecked(false);
  if (folder) {
    edtDestination->SetText(StripDrive(PTShellList1->ItemPath(item)));
  }
  MarkEditsLoaded();
}

// Loads the current row's entry into the editors, leaving them alone while rows are being deleted
// or when no entry matches. The controls that apply only to folders are disabled for a file.
void TFrmFileSelections::RowChange() {
  int row = lvSelections->ItemIndex();
  if (FDeletingFiles || row < 0) {
    return;
  }
  TFileSelection* selection = RowSelection(row);
  if (selection == nullptr) {
    return;
  }
  edtCurrDir->SetText(selection->Path());
  edtFileSpec->SetText(selection->GetRegExprPattern());
  chkRecurse->SetChecked(selection->Recurse());
  chkRegExpr->SetChecked(selection->IsRegExpr());
  edtDestination->SetText(selection->Destination());
  bool folder = selection->IsFolder();
  lblFileSpec->SetEnabled(folder);
  edtFileSpec->SetEnabled(folder);
  chkRecurse->SetEnabled(folder);
  chkRegExpr->SetEnabled(folder);
  MarkEditsLoaded();
}

// Works in two ways, chosen by focus. With the file list focused, its selected items are added
// directly and the editors are ignored; otherwise the editors describe the single selection to
// add.
void TFrmFileSelections::AddSelected() {
  if (PTShellList1->Focused()) {
    // The keys are read once, before the loop, so every item of one command is treated alike.
    const bool ctrl = Keyboard().CtrlDown();
    const bool shift = Keyboard().ShiftDown();
    for (int i = 0; i < PTShellList1->Count(); ++i) {
      if (!PTShellList1->ItemSelected(i)) {
        continue;
      }
      std::string path = PTShellList1->ItemPath(i);
      if (IsRealFolder(i) && ctrl) {
        // Ctrl expands a folder into its single files, subfolders included; Ctrl with Shift takes
        // only the files directly in it. Without Ctrl the folder becomes one recursive selection.
        AddFolderFiles(path, !shift);
        continue;
      }
      auto selection = std::make_unique<TFileSelection>();
      selection->SetPath(path);
      // A file skips this block and keeps the default destination "\". The pattern is not set, so
      // a folder gets "*.*" from GetRegExprPattern.
      if (IsRealFolder(i)) {
        selection->SetIsFolder(true);
        selection->SetRecurse(true);
        selection->SetDestination(StripDrive(path));
      }
      selection->SetSize(PTShellList1->SizeText(i));
      AddSelection(std::move(selection));
    }
    return;
  }
  if (!ValidateEditors()) {
    return;
  }
  auto selection = std::make_unique<TFileSelection>();
  selection->SetPath(edtCurrDir->Text());
  selection->SetRegExprPattern(edtFileSpec->Text());
  selection->SetIsFolder(edtFileSpec->Enabled());
  selection->SetRecurse(chkRecurse->Checked());
  selection->SetIsRegExpr(chkRegExpr->Checked());
  selection->SetDestination(edtDestination->Text());
  AddSelection(std::move(selection));
}

void TFrmFileSelections::RemoveSelected() {
  {
    FDeletingFiles = true;
    // Clears the flag when the block ends, also when a deletion raises; otherwise the row handlers
    // would stay silent.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{FDeletingFiles};
    // Goes from the last row to the first, because a deletion shifts the rows after it. With rows
    // 1 and 3 selected, removing 1 first would move 3 to index 2.
    for (int row = lvSelections->Count() - 1; row >= 0; --row) {
      if (lvSelections->ItemSelected(row)) {
        const auto sub = lvSelections->Item(row).SubItems;
        FFileSelectionList->DeleteSelection(sub[kSelectionText], sub[kDestination]);
        lvSelections->DeleteItem(row);
      }
    }
  }
  // Done after the flag is reset, so that RowChange can load the editors from the new current row.
  if (lvSelections->Count() > 0) {
    lvSelections->SetItemIndex(0);
  }
}

void TFrmFileSelections::UpdateSelected() {
  int row = lvSelections->ItemIndex();
  if (row < 0 || !ValidateEditors()) {
    return;
  }
  // The lookup must come before the setters, because the row still holds the old text and
  // destination that identify the entry.
  TFileSelection* selection = RowSelection(row);
  if (selection == nullptr) {
    return;
  }
  selection->SetPath(edtCurrDir->Text());
  selection->SetDestination(edtDestination->Text());
  selection->SetRegExprPattern(edtFileSpec->Text());
  selection->SetIsFolder(edtFileSpec->Enabled());
  selection->SetRecurse(chkRecurse->Checked());
  selection->SetIsRegExpr(chkRegExpr->Checked());
  // The old size may belong to another path, and the editors hold no size to replace it.
  selection->SetSize("");
  // Rewrites the row's texts from the changed entry; without this RowSelection could no longer
  // find it.
  FillRow(lvSelections->Item(row), *selection);
  MarkEditsLoaded();
}

void TFrmFileSelections::LoadSelections() {
  TOpenDialog dialog;
  dialog.Filter = kSelectionFilter;
  if (!dialog.Execute()) {
    return;
  }
  std::unique_ptr<TFileSelectionList> loaded;
  try {
    // Reads into a separate list, so a file that cannot be read or has a malformed line leaves the
    // current selections as they were.
    loaded = std::make_unique<TFileSelectionList>(dialog.FileName);
  } catch (const std::exception& e) {
    MessageDlg(std::string("Error loading selections: ") + e.what(), mtError, mbOK);
    return;
  }
  FFileSelectionList = std::move(loaded);
  // The old rows no longer belong to the new list, so the handlers stay quiet until the rows are
  // cleared.
  FDeletingFiles = true;
  lvSelections->ClearItems();
  FDeletingFiles = false;
  ShowSelections();
  MessageDlg("Selections Loaded.", mtInformation, mbOK);
}

void TFrmFileSelections::SaveSelections() {
  TSaveDialog dialog;
  dialog.Filter = kSelectionFilter;
  dialog.Options |= ofOverwritePrompt;
  if (!dialog.Execute()) {
    return;
  }
  // Writes the dialog's working list, including changes not yet confirmed with OK.
  FFileSelectionList->SaveSelectionsToFile(dialog.FileName);
  MessageDlg("Selections Saved.", mtInformation, mbOK);
}

void TFrmFileSelections::ShowHiddenClick() {
  bool show = RzCheckBoxShowHidden->Checked();
  PTShellTree1->SetShowHidden(show);
  PTShellList1->SetShowHidden(show);
  PTShellTree1->Refresh();
  PTShellList1->Refresh();
  PTShellList1->Sort();
}

// Checks the chosen action and unchecks the other three, so the four act as one group.
void TFrmFileSelections::SetView(TAction* action, TViewStyle style) {
  PTShellList1->SetViewStyle(style);
  for (TAction* view : {actViewSmallIcon, actViewIcon, actViewList, actViewReport}) {
    view->SetChecked(view == action);
  }
}

void TFrmFileSelections::OkClick() {
  // The folder is stored before the modal result is set, so a registry error leaves the dialog
  // without an OK result. Cancel does not store it.
  WriteLastPath(PTShellTree1->SelectedFolder());
  SetModalResult(mrOk);
}

// Returns true only after OK. A null list starts the dialog empty and receives a new list on OK;
// an existing one is destroyed then, so references into it must not be used afterwards. On false
// the list is untouched.
bool EditFileSelections(std::unique_ptr<TFileSelectionList>& list) {
  TFrmFileSelections form;
  form.Initialise(list.get());
  if (form.ShowModal() != mrOk) {
    return false;
  }
  list = form.GetFileSelections();
  return true;
}

}  // namespace lw
