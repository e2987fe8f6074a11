#include "FSelectDirectoryEditor.h"

#include "LWFileClasses.h"

#include "Platform/UI/Dialogs.h"

namespace lw {

void TSelectDirectoryEditor::Edit() {
  auto* action = dynamic_cast<ILWAction*>(Object());
  std::string initial = GetValue();
  // The dialog starts from the folder the text names; text that does not
  // expand starts it empty.
  if (auto* expand = dynamic_cast<IStringExpand*>(Object())) {
    try {
      initial = expand->ExpandString(initial, true);
    } catch (const std::exception&) {
      initial.clear();
    }
  }
  std::string chosen;
  if (TUIFunctions::ActionBrowseForDirectory(action, initial, Title(), chosen)) SetValue(chosen);
}

std::unique_ptr<IPropertyEditor> NewTSelectDirectoryEditor() { return std::make_unique<TSelectDirectoryEditor>(); }

}  // namespace lw
