/*
 * Puts the settings that a project load fills back to a new action's values, so lists built by
 * appending start out empty and no output name carries over.
 */
#include "PlugIns/DotNetFrameWork/LWManagedCompilerSettings.h"

namespace lw {

void TManagedCompilerSettings::ResetCompilerSettings() {
  Optimize = false;
  Target = TDotNetTarget::Lib;
  OutputFile.clear();
  Debug = TDotNetDebugOptions::DebugFull;
  WarnAsError = false;
  for (std::string* text : {&Modules, &References, &SupressWarnings, &Defines, &LinkResources, &Resources, &Icon,
                            &Win32Resources, &BaseAddress, &CodePage, &MainClass, &RecurseDir, &RecurseFiles, &Files,
                            &ProjectDir, &LicenseFiles, &ExtraResources}) {
    text->clear();
  }
}

}  // namespace lw
