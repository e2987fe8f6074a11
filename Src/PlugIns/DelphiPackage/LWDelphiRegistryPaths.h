// What the installed IDEs keep for the user in the registry
// (HKEY_CURRENT_USER): the library path, the debug unit path and the
// translated library path of each release and platform. Keys are opened
// read-only; a key or value that is missing gives an empty text.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>

namespace lw {

// The release's library key ("\Software\Embarcadero\BDS\15.0\Library\Win64");
// the platform folder is added from XE2 on. Empty for C++Builder 7.
std::string LibraryRegistryKey(TCompilerVersion version, TPlatform platform);

std::string GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform);
std::string GetDebugDCUPathFromRegistry(TCompilerVersion version, TPlatform platform);
// Delphi 2010 and later only.
std::string GetTranslatedLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform);

}  // namespace lw
