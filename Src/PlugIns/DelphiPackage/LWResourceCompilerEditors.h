// The inspector's editors of the resource compiler action: the script's
// file dialog and the list of releases.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiEditors.h"

#include <string>
#include <vector>

namespace lw {

// The resource script (.rc).
class TScriptFileEditor : public TFixedFileNameEdit {
 public:
  TScriptFileEditor();
};

// The release by display name, offered in the order of the action's page
// (Delphi releases first, then C++Builder 3 to 6); the setting holds the
// release's ordinal.
class TResourceCompilerVersionEditor : public TDelphiCompilerVersionEditor {
 public:
  void GetValues(std::vector<std::string>& values) override;
};

}  // namespace lw
