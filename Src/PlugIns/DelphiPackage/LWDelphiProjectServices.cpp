/*
 * Unpacks a build target into release, platform and configuration arguments and hands each request
 * to the code that reads or writes the project's files. Where a call sits in a try block, a
 * standard exception becomes a false answer with its text in error; elsewhere it passes to the
 * caller. These functions keep nothing between calls, so they need no order.
 */
#include "PlugIns/DelphiPackage/LWDelphiProjectServices.h"

#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfo.h"

namespace lw {

bool ReadProjectSettings(const TDelphiProjectTarget& target, const std::string& settingsFile,
                         TLWUseProjectSettings groups, IDelphiCompilerOptions& options, std::string& error) {
  return LoadProjectSettings(target.version, settingsFile, groups, target.config, target.platformName, options, error);
}

bool ReadPackageManagerSettings(const TDelphiProjectTarget& target, const std::string& settingsFile,
                                TStringVector& lines, std::string& error) {
  // Cleared first, because false with an empty text means that there are no such settings, not a
  // failure.
  error.clear();
  return LoadProjectDPMSettings(target.version, settingsFile, target.platformName, lines, error);
}

bool ReadProjectVersionInfo(const TDelphiProjectTarget& target, const TDelphiExpandProc& expand,
                            const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                            std::string& error) {
  try {
    // Calls the overload that takes the release, platform and configuration one by one; it is not
    // a recursion.
    return ReadProjectVersionInfo(target.version, target.platformName, target.config, expand, projectFile, info,
                                  numbersOnly, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool WriteProjectVersionInfo(const TDelphiProjectTarget& target, const TDelphiExpandProc& expand,
                             const std::string& projectFile, IVersionInformation& info, bool numbersOnly,
                             std::string& error) {
  try {
    return WriteProjectVersionInfo(target.version, target.platformName, target.config, expand, projectFile, info,
                                   numbersOnly, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool ReadProjectResources(const TDelphiProjectTarget& target, const std::string& settingsFile, TStringVector& lines,
                          std::string& error) {
  error.clear();
  try {
    return CreateProjectResourceLoader(target.version)->GetProjectResources(settingsFile, lines, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool FindProjectRIDLFile(const TDelphiProjectTarget& target, const std::string& settingsFile, std::string& ridlFile,
                         std::string& error) {
  // Both outputs start empty because the answer depends on them: a locator that gives false and no
  // text yields true with an empty ridlFile, while false with a text stays false. A text left from
  // an earlier call would turn a missing RIDL file into a failure.
  ridlFile.clear();
  error.clear();
  try {
    // No RidlCompile item answers false without a text: no type library.
    return CreateRIDLLocator(target.version)->GetRIDLFileName(settingsFile, ridlFile, error) || error.empty();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void GenerateCompilerConfiguration(TLWAction& action, IDelphiCompilerOptions& options, const std::string& projectFile,
                                   const std::string& settingsFile, const TDelphiProjectTarget& target,
                                   TPlatform platform, TStringVector& lines) {
  lines.clear();
  // The generator gets the platform as a TPlatform and not the name in target, so the caller has
  // to keep the two in step.
  options.GenerateCFG(action, projectFile, settingsFile, lines, target.version, platform, target.config);
}

}  // namespace lw
