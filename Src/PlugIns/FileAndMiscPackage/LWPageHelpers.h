// Small helpers the LWFile pages share.
#pragma once

#include "Platform/UI/Lists.h"

#include <string>

namespace lw {

// Reloads a variable list and selects the stored name. A stored name the
// list does not offer (a variable defined later, or one typed in the
// inspector) is added, so reading and writing a page keeps the setting.
inline void SelectVariable(TVariableCombo& combo, const std::string& name) {
  combo.Refresh();
  if (!name.empty() && combo.IndexOf(name) < 0) combo.AddItem(name);
  combo.SetText(name);
}

}  // namespace lw
