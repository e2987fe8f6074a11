// A picker for one file or folder: a shell folder tree beside a shell file
// list, and a label showing the current selection.
#pragma once

#include "Platform/UI/Forms.h"
#include "Platform/UI/ShellControls.h"

#include <string>

namespace lw {

class TLWSelectFileOrDirectory : public TForm {
 public:
  // The tree starts at the folder part of selection (ignored when it is
  // no folder); the file list shows the files matching fileSpec.
  TLWSelectFileOrDirectory(const std::string& caption, const std::string& selection, const std::string& fileSpec);
  ~TLWSelectFileOrDirectory() override;

  const std::string& Selection() const { return selection_; }

  TShellTreeView* ShellTree = nullptr;
  TShellListView* ShellList = nullptr;
  TLabel* lblSelection = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;

 private:
  void SetSelection(const std::string& selection);
  std::string selection_;
};

// True when the user confirms; selection is set to the dialog's selection
// in either case.
bool SelectFileOrDirectory(const std::string& caption, std::string& selection, const std::string& fileSpec);

}  // namespace lw
