/*
 * Builds the file and folder editors behind plain functions, so the registration tables can point
 * at them without seeing the editor classes.
 */
#include "PlugIns/FileAndMiscPackage/LWFileNameEdit.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

namespace lw {

std::unique_ptr<IPropertyEditor> NewTFileNameEdit() { return std::make_unique<TFileNameEdit>(); }
std::unique_ptr<IPropertyEditor> NewTFileNameEditEx() { return std::make_unique<TFileNameEditEx>(); }
std::unique_ptr<IPropertyEditor> NewTSelectDirectoryEditor() { return std::make_unique<TSelectDirectoryEditor>(); }

}  // namespace lw
