/*
 * A modal picker in which clicks in a folder tree or a file list replace one selection string,
 * mirrored in a label. The tree is linked to the list, and SelectFileOrDirectory copies the
 * selection out once the dialog closes.
 */
#include "Forms/LWSelectDirOrFile.h"

#include "Forms/LWDialogButtons.h"
#include "Platform/PathUtils.h"

namespace lw {

TLWSelectFileOrDirectory::TLWSelectFileOrDirectory(const std::string& caption, const std::string& selection,
                                                   const std::string& fileSpec) {
  SetName("LWSelectFileOrDirectory");
  SetCaption(caption);
  ShellTree = &Add<TShellTreeView>("ShellTree");
  ShellTree->SetShowHidden(true);
  ShellList = &Add<TShellListView>("ShellList");
  ShellList->SetFileMask(fileSpec);
  ShellTree->SetShellList(ShellList);
  lblSelection = &Add<TLabel>("lblSelection");
  AddOkCancelButtons(*this, btnOK, btnCancel);

  SetSelection(selection);
  // The tree gets the folder part while the selection keeps the full text. This comes before the
  // handlers are attached, so positioning the tree cannot replace the selection.
  ShellTree->SetSelectedFolder(ExtractFileDir(selection));
  auto takeTreeFolder = [this] { SetSelection(ShellTree->SelectedFolder()); };
  ShellTree->OnClick = takeTreeFolder;
  ShellTree->OnEnter = takeTreeFolder;
  ShellList->OnClick = [this] {
    int index = ShellList->ItemIndex();
    if (index >= 0) {
      SetSelection(ShellList->Item(index).Caption);
    }
  };
}

// Unlinks the list while the form's base part is still intact.
TLWSelectFileOrDirectory::~TLWSelectFileOrDirectory() { ShellTree->SetShellList(nullptr); }

void TLWSelectFileOrDirectory::SetSelection(const std::string& selection) {
  selection_ = selection;
  lblSelection->SetCaption("Selection : " + selection);
}

bool SelectFileOrDirectory(const std::string& caption, std::string& selection, const std::string& fileSpec) {
  TLWSelectFileOrDirectory dialog(caption, selection, fileSpec);
  bool confirmed = dialog.ShowModal() == mrOk;
  selection = dialog.Selection();
  return confirmed;
}

}  // namespace lw
