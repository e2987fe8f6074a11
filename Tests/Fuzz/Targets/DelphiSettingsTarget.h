// The Delphi project-settings files (.dof, .bdsproj, .dproj) as a build
// reads them: the file beside App.dpr, read by the settings loader of each
// release given (every group, the package-manager settings, the version
// information); then the version information written back, read and
// written again gives the same file.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>
#include <vector>

namespace lwfuzz {

struct TDelphiRelease {
  lw::TCompilerVersion version;
  std::string platformName;
  std::string configName;
};

void FuzzDelphiSettings(const std::string& bytes, const std::string& extension,
                        const std::vector<TDelphiRelease>& releases);

}  // namespace lwfuzz
