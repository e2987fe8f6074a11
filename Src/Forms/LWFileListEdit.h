// The "File List" dialog: a list of files, one per line, that the user
// types or fills from a multi-select file dialog.
#pragma once

#include "Host/Action.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

class TFileListEditor : public TForm {
 public:
  TFileListEditor();
  // Keeps the expander of the caller's action (may be nullptr).
  explicit TFileListEditor(IStringExpand* expander);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  IStringExpand* Expander() const { return expander_; }

  TMemo* txtFiles = nullptr;
  TButtonEdit* txtAddFiles = nullptr;
  TButton* btnAccept = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;

 private:
  void Browse();
  void Accept();
  std::string title_;
  IStringExpand* expander_ = nullptr;
};

}  // namespace lw
