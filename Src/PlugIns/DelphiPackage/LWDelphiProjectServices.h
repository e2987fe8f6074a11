// What a Delphi build asks of a project's settings file and of the
// configuration generator, in one place: the settings groups, the
// package-manager settings, the version information, the project's
// resource items and RIDL file, and the lines of the compiler
// configuration file. Each answers false with an error text, never a log
// line of its own.
#pragma once

#include "Host/Value.h"
#include "Host/VersionInformation.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <functional>
#include <string>

namespace lw {

class TLWAction;

// Expands a text without reporting a failure (the text comes back as it
// stood then).
using TDelphiExpandProc = std::function<std::string(const std::string& text)>;

// The release and target a build reads its project for.
struct TDelphiProjectTarget {
  TCompilerVersion version = TCompilerVersion::Delphi10_3;
  std::string platformName;  // empty before XE2
  std::string config;        // empty before Delphi 2007
};

bool ReadProjectSettings(const TDelphiProjectTarget& target, const std::string& settingsFile,
                         TLWUseProjectSettings groups, IDelphiCompilerOptions& options, std::string& error);
// The package-manager settings as name=value lines; false without an error
// text when the project has none.
bool ReadPackageManagerSettings(const TDelphiProjectTarget& target, const std::string& settingsFile,
                                TStringVector& lines, std::string& error);

bool ReadProjectVersionInfo(const TDelphiProjectTarget& target, const TDelphiExpandProc& expand,
                            const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                            std::string& error);
bool WriteProjectVersionInfo(const TDelphiProjectTarget& target, const TDelphiExpandProc& expand,
                             const std::string& projectFile, IVersionInformation& info, bool numbersOnly,
                             std::string& error);

// The resource script lines of the project's resource items; false without
// an error text counts as none.
bool ReadProjectResources(const TDelphiProjectTarget& target, const std::string& settingsFile, TStringVector& lines,
                          std::string& error);
// The project's RIDL file; empty when it has none.
bool FindProjectRIDLFile(const TDelphiProjectTarget& target, const std::string& settingsFile, std::string& ridlFile,
                         std::string& error);

// The lines of the compiler configuration file of a build; raises on a
// setting that cannot be written.
void GenerateCompilerConfiguration(TLWAction& action, IDelphiCompilerOptions& options, const std::string& projectFile,
                                   const std::string& settingsFile, const TDelphiProjectTarget& target,
                                   TPlatform platform, TStringVector& lines);

}  // namespace lw
