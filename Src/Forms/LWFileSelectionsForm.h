// The modal "File Selection" dialog: the user builds a file-selection list
// by browsing the file system (a shell folder tree and file list), edits
// one selection at a time, and adds, updates and removes selections.
#pragma once

#include "Forms/LWFileSelections.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Menus.h"
#include "Platform/UI/ShellControls.h"

#include <memory>
#include <string>

namespace lw {

// Where the dialog keeps the folder last chosen in its tree (under
// HKEY_CURRENT_USER, value "LastPath").
inline constexpr const char* kFileSelectionsRegistryKey = "\\Software\\Corvane\\Loomwright\\8.0\\Options\\CDBurner";

// The drive part ("C:" or a server share) taken off a path once, the rest
// written with backslashes, as a folder inside a disc image. A path
// without a drive keeps its root ("/src" gives "\src"); a relative path
// gives an empty text.
std::string StripDrive(const std::string& path);

class TFrmFileSelections : public TForm {
 public:
  TFrmFileSelections();
  ~TFrmFileSelections() override;

  // The dialog edits a copy of the list; nullptr leaves its list as it is.
  void Initialise(const TFileSelectionList* fileSelections);
  // A new copy of the edited list, owned by the caller.
  std::unique_ptr<TFileSelectionList> GetFileSelections() const;

  TCheckBox* RzCheckBoxShowHidden = nullptr;

  // Controls, for the front end and for tests.
  TActionList* ActionList = nullptr;
  TAction* actViewSmallIcon = nullptr;
  TAction* actViewIcon = nullptr;
  TAction* actViewList = nullptr;
  TAction* actViewReport = nullptr;
  TAction* actLoad = nullptr;
  TAction* actSave = nullptr;
  TAction* actAdd = nullptr;
  TAction* actRemove = nullptr;
  TAction* actUpdate = nullptr;
  TButton* btnSmallIcon = nullptr;
  TButton* btnIcon = nullptr;
  TButton* btnList = nullptr;
  TButton* btnReport = nullptr;
  TButton* btnLoad = nullptr;
  TButton* btnSave = nullptr;
  TShellTreeView* PTShellTree1 = nullptr;
  TShellListView* PTShellList1 = nullptr;
  TPopupMenu* pmView = nullptr;
  TEdit* edtCurrDir = nullptr;
  TLabel* lblFileSpec = nullptr;
  TEdit* edtFileSpec = nullptr;
  TCheckBox* chkRecurse = nullptr;
  TCheckBox* chkRegExpr = nullptr;
  TEdit* edtDestination = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnRemove = nullptr;
  TButton* btnUpdate = nullptr;
  TListView* lvSelections = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;

 private:
  // Columns of a row's sub-items.
  enum { kRecurseText, kSelectionText, kDestination, kSizeText };

  void CreateControls();
  void ShowSelections();
  void AddRow(TFileSelection& selection);
  void FillRow(TListItem& row, TFileSelection& selection);
  TFileSelection* RowSelection(int row) const;
  std::string EditorsSelectionText() const;
  void MarkEditsUnmodified();
  // The edits unmodified and both check boxes' states remembered.
  void MarkEditsLoaded();
  bool ValidateEditors();
  bool IsRealFolder(int item) const;
  void AddSelection(std::unique_ptr<TFileSelection> selection);
  void AddFolderFiles(const std::string& folder, bool recurse);

  void TreeClick();
  void ShellListChange();
  void RowChange();
  void AddSelected();
  void RemoveSelected();
  void UpdateSelected();
  void LoadSelections();
  void SaveSelections();
  void ShowHiddenClick();
  void SetView(TAction* action, TViewStyle style);
  void OkClick();

  bool FchkRecurseOriginalState = false;
  bool FchkRegExprOriginalState = false;
  std::unique_ptr<TFileSelectionList> FFileSelectionList;
  bool FDeletingFiles = false;
};

// Shows the dialog on list; on OK replaces list with the edited one.
bool EditFileSelections(std::unique_ptr<TFileSelectionList>& list);

}  // namespace lw
