/*
 * Runs a list box of file specifications that the user fills from a file dialog, a typed text or a
 * folder dialog. The Add button opens a menu whose three items lead to AddFiles, AddOther and
 * AddFolder, and each of these skips an entry already listed. The entries live only in lbFiles, as
 * the base class transfers nothing to or from an action.
 */
#include "Forms/LWFileAndDirListFrame.h"

#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <utility>

namespace lw {

namespace {

constexpr int kBevelGap = 10;
constexpr int kBevelEnd = 490;
// The heading's width per character, as the label sizes itself to its text.
constexpr int kHeadingCharWidth = 6;

}  // namespace

TFilesAndDirListFrame::TFilesAndDirListFrame(std::string pageName) : TLWFramePage(std::move(pageName)) {
  SetName("FilesAndDirListFrame");
  lblHeading = &Add<TLabel>("lblHeading");
  lblHeading->SetLeft(8);
  Bevel1 = &Add<TBevel>("Bevel1");
  lbFiles = &Add<TListBox>("lbFiles");
  lbFiles->SetMultiSelect(true);
  btnAdd = &Control<TButton>("btnAdd", "Add");
  btnAdd->SetHeight(25);
  btnAdd->OnClick = [this] { AddClick(); };
  btnEdit = &Control<TButton>("btnEdit", "Edit");
  btnEdit->OnClick = [this] { EditEntry(); };
  btnDelete = &Control<TButton>("btnDelete", "Delete");
  btnDelete->OnClick = [this] { DeleteEntries(); };
  PopupMenu1 = &Add<TPopupMenu>("PopupMenu1");
  menuFiles = &PopupMenu1->AddItem("menuFiles", "Files...");
  menuFiles->OnClick = [this] { AddFiles(); };
  menuFolder = &PopupMenu1->AddItem("menuFolder", "Folder...");
  menuFolder->OnClick = [this] { AddFolder(); };
  menuOther = &PopupMenu1->AddItem("menuOther", "Other...");
  menuOther->OnClick = [this] { AddOther(); };
  odFiles = &Add<TOpenDialog>("odFiles");
  odFiles->Filter = "All files (*.*)|*.*";
  odFiles->Options |= ofAllowMultiSelect;
  // Comes after the controls are created, since it sizes the label and places the bevel.
  SetHeading("Exclude Files");
}

void TFilesAndDirListFrame::SetupDialog(const std::string& heading, const std::string& defaultOtherWildCard,
                                        const std::string& defaultFolderWildCard) {
  SetHeading(heading);
  FDefaultOtherWildCard = defaultOtherWildCard;
  FDefaultFolderWildCard = defaultFolderWildCard;
}

// "Exclude Files" has 13 characters, so the label is 78 wide, the bevel starts at 8 + 78 + 10 = 96
// and its width is 490 - 96 = 394.
void TFilesAndDirListFrame::SetHeading(const std::string& heading) {
  lblHeading->SetCaption(heading);
  lblHeading->SetWidth(static_cast<int>(Utf8Length(heading)) * kHeadingCharWidth);
  Bevel1->SetLeft(lblHeading->Left() + lblHeading->Width() + kBevelGap);
  Bevel1->SetWidth(kBevelEnd - Bevel1->Left());
}

void TFilesAndDirListFrame::SetFileMultiSel(bool value) {
  if (value) {
    odFiles->Options |= ofAllowMultiSelect;
  } else {
    odFiles->Options &= ~ofAllowMultiSelect;
  }
  menuFiles->SetCaption(value ? "Files..." : "File...");
}

bool TFilesAndDirListFrame::CheckFileName(std::string& name) {
  (void)name;
  return true;
}

// AddFolder later hands the remembered action to the folder dialog, so an override in a derived
// page should still call this.
void TFilesAndDirListFrame::ReadActionData(ILWAction* action) { Remember(action); }

void TFilesAndDirListFrame::WriteActionData(ILWAction* action) { (void)action; }

// The permissions are applied at each click, so their setters need not touch the menu.
void TFilesAndDirListFrame::AddClick() {
  menuFiles->SetEnabled(FAllowFiles);
  menuOther->SetEnabled(FAllowOther);
  menuFolder->SetEnabled(FAllowFolders);
  PopupMenu1->Popup(btnAdd->Left(), btnAdd->Top() + btnAdd->Height());
}

void TFilesAndDirListFrame::AddFiles() {
  if (!odFiles->Execute()) {
    return;
  }
  // Each name is taken by value because CheckFileName may rewrite it, and the rewritten text is
  // what gets added.
  for (std::string file : odFiles->Files) {
    if (lbFiles->IndexOf(file) < 0 && CheckFileName(file)) {
      lbFiles->AddItem(file);
    }
  }
}

void TFilesAndDirListFrame::AddOther() {
  std::string spec = FDefaultOtherWildCard;
  if (!InputQuery("Other Filespec", "Filespec:", spec) || spec.empty()) {
    return;
  }
  if (lbFiles->IndexOf(spec) < 0 && CheckFileName(spec)) {
    lbFiles->AddItem(spec);
  }
}

void TFilesAndDirListFrame::AddFolder() {
  std::string folder;
  if (!BrowseForActionFolder(action_, "", "Select a folder", folder)) {
    return;
  }
  // With the wildcard "*.*" the entry covers the files in the folder, not the folder itself. The
  // delimiter is added only where it is lacking.
  std::string entry = IncludeTrailingPathDelimiter(folder) + FDefaultFolderWildCard;
  if (lbFiles->IndexOf(entry) < 0) {
    lbFiles->AddItem(entry);
  }
}

// Edits the item at ItemIndex even when several are selected. Cancelling or a refusal by
// CheckFileName leaves the list alone, while an accepted empty text removes the entry.
void TFilesAndDirListFrame::EditEntry() {
  int index = lbFiles->ItemIndex();
  if (index < 0) {
    return;
  }
  std::string value = lbFiles->Item(index);
  if (!InputQuery("Edit value", "New value:", value) || !CheckFileName(value)) {
    return;
  }
  lbFiles->DeleteItem(index);
  if (!value.empty()) {
    // The new text is a fresh item, so the index AddItem returns is used to select it again.
    lbFiles->SetItemIndex(lbFiles->AddItem(value));
  }
}

void TFilesAndDirListFrame::DeleteEntries() {
  // Goes from the end so that a deletion does not shift the items still to be checked.
  for (int i = lbFiles->Count() - 1; i >= 0; --i) {
    if (lbFiles->Selected(i)) {
      lbFiles->DeleteItem(i);
    }
  }
}

}  // namespace lw
