/*
 * Sets up the script file dialog with its title and filter, and turns the ordinals of the offered
 * releases into display names in the order they are given.
 */
#include "PlugIns/DelphiPackage/LWResourceCompilerEditors.h"

#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

namespace lw {

TScriptFileEditor::TScriptFileEditor()
    : TFixedFileNameEdit("Select Resource Script", "Resource Scripts (*.rc)|*.rc", "*.rc") {}

void TResourceCompilerVersionEditor::GetValues(std::vector<std::string>& values) {
  values.clear();
  for (int ordinal : OfferedResourceCompilerVersions())
    values.push_back(CompilerVersionToString(static_cast<TCompilerVersion>(ordinal)));
}

}  // namespace lw
