// The inspector's folder editor: a dialog button on a string property that
// holds a folder.
#pragma once

#include "Host/Pages.h"

#include <string>

namespace lw {

// Opens the folder dialog at the property's (expanded) folder and stores
// the folder chosen. Editors with their own title override Title.
class TSelectDirectoryEditor : public TDCDsgnPropertyEditor {
 public:
  static constexpr const char* kTitle = "Select Directory";
  int GetAttributes() override { return paDialog; }
  void Edit() override;

 protected:
  virtual std::string Title() const { return kTitle; }
};

}  // namespace lw
