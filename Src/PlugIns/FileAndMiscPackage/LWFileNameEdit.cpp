#include "LWFileNameEdit.h"

#include "LWFileClasses.h"

#include "Platform/UI/Dialogs.h"

namespace lw {

void TFileNameEdit::Edit() {
  std::string path;
  const auto* action = dynamic_cast<const ILWAction*>(Object());
  if (TUIFunctions::ActionBrowseForFile(action, GetValue(), title_, filter_, defaultExt_, 0, path)) SetValue(path);
}

std::unique_ptr<IPropertyEditor> NewTFileNameEdit() { return std::make_unique<TFileNameEdit>(); }
std::unique_ptr<IPropertyEditor> NewTFileNameEditEx() { return std::make_unique<TFileNameEditEx>(); }

}  // namespace lw
