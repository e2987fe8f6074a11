// The per-user and shared folders the IDEs keep their files in: the
// documents folders and, below them, the catalog repositories and the
// platform SDK folder, each overridden by the value the IDE keeps in its
// "Environment Variables" key. These functions never fail: a key or value
// that is missing leaves the computed folder.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>

namespace lw {

// The user's documents folder, ending in a delimiter: $XDG_DOCUMENTS_DIR,
// else the Documents folder of $HOME.
std::string UserDocumentsFolder();
// The documents folder all users share, ending in a delimiter: the Windows
// public documents folder "C:\Users\Public\Documents" mapped through the
// drive table, so it follows the [Drives] section.
std::string CommonDocumentsFolder();

// The user's application-data folder, ending in a delimiter:
// $XDG_CONFIG_HOME, else the .config folder of $HOME.
std::string UserAppDataFolder();

std::string GetCatalogRepositoryPath(TCompilerVersion version);
std::string GetCatalogRepositoryAllUsersPath(TCompilerVersion version);
std::string GetPlatformSDKsDIR(TCompilerVersion version);

// Joins a folder that may be written Windows-style ("C:\RAD") with a
// relative path written with backslashes, in the folder's own style:
// backslashes for a folder that has them or a drive letter, else "/".
std::string JoinInFolderStyle(const std::string& folder, const std::string& relative);

}  // namespace lw
