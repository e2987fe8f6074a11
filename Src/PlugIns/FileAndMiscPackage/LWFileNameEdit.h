// Inspector editors of file-name properties: a dialog button that browses
// for a file and stores the chosen path in the property.
#pragma once

#include "Host/Pages.h"

#include <string>

namespace lw {

class TFileNameEdit : public TDCDsgnPropertyEditor {
 public:
  TFileNameEdit(std::string defaultExt = "", std::string filter = "All Files (*.*)|*.*",
                std::string title = "Select File")
      : defaultExt_(std::move(defaultExt)), filter_(std::move(filter)), title_(std::move(title)) {}
  int GetAttributes() override { return paDialog; }
  // Opens the file dialog at the property's value; a confirmed choice
  // becomes the value.
  void Edit() override;

  const std::string& DefaultExt() const { return defaultExt_; }
  const std::string& Filter() const { return filter_; }
  const std::string& Title() const { return title_; }

 private:
  std::string defaultExt_, filter_, title_;
};

// The file-name editor of the copy, move and delete actions.
class TFileNameEditEx : public TFileNameEdit {
 public:
  TFileNameEditEx() : TFileNameEdit("*.*", "All Files(*.*)|*.*", "Select File") {}
};

}  // namespace lw
