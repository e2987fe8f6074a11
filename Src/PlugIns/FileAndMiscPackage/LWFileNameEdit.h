// Inspector editors of the file and folder properties of LWFile's actions,
// on the host's file-name and folder editors.
#pragma once

#include "Host/Pages.h"

#include <string>

namespace lw {

// The file-name editor of the copy, move and delete actions.
class TFileNameEditEx : public TFileNameEdit {
 protected:
  std::string DialogTitle() override { return "Select File"; }
  std::string DialogFilter() override { return "All Files(*.*)|*.*"; }
  std::string DefaultExtension() override { return "*.*"; }
};

}  // namespace lw
