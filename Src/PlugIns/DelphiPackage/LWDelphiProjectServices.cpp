#include "PlugIns/DelphiPackage/LWDelphiProjectServices.h"

namespace lw {
namespace {

std::string NoReader(const TDelphiProjectTarget& target, const std::string& what, const std::string& file) {
  return "No reader of " + what + " for " + CompilerVersionToString(target.version) + " projects : " + file;
}

}  // namespace

bool LoadProjectSettings(const TDelphiProjectTarget& target, const std::string& settingsFile,
                         TLWUseProjectSettings /*groups*/, IDelphiCompilerOptions& /*options*/, std::string& error) {
  error = NoReader(target, "project settings", settingsFile);
  return false;
}

bool LoadPackageManagerSettings(const TDelphiProjectTarget& /*target*/, const std::string& /*settingsFile*/,
                                TStringVector& /*lines*/, std::string& error) {
  error.clear();
  return false;
}

bool ReadProjectVersionInfo(const TDelphiProjectTarget& target, const TDelphiExpandProc& /*expand*/,
                            const std::string& projectFile, IWritableVersionInformation& /*info*/, bool /*numbersOnly*/,
                            std::string& error) {
  error = NoReader(target, "version information", projectFile);
  return false;
}

bool WriteProjectVersionInfo(const TDelphiProjectTarget& target, const TDelphiExpandProc& /*expand*/,
                             const std::string& projectFile, IVersionInformation& /*info*/, bool /*numbersOnly*/,
                             std::string& error) {
  error = NoReader(target, "version information", projectFile);
  return false;
}

bool LoadProjectResources(const TDelphiProjectTarget& /*target*/, const std::string& /*settingsFile*/,
                          TStringVector& /*lines*/, std::string& error) {
  error.clear();
  return false;
}

bool LocateRIDLFile(const TDelphiProjectTarget& /*target*/, const std::string& /*settingsFile*/, std::string& ridlFile,
                    std::string& error) {
  ridlFile.clear();
  error.clear();
  return true;
}

void GenerateCompilerConfiguration(TLWAction& /*action*/, IDelphiCompilerOptions& /*options*/,
                                   const std::string& /*projectFile*/, const std::string& /*settingsFile*/,
                                   const TDelphiProjectTarget& /*target*/, TPlatform /*platform*/,
                                   TStringVector& lines) {
  lines.clear();
}

}  // namespace lw
