// The settings loader of Delphi 2009 and later: compiler, linker,
// directory and package settings of a configuration (and, from XE2 on, a
// platform) with inheritance, the package-manager settings, the project's
// resource items and its RIDL file.
#pragma once

#include "PlugIns/DelphiPackage/LWCodeGearSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"

namespace lw {

class TLWCodeGearDelphiSettingsLoader : public TLWCodeGearSettingsLoader,
                                        public ILWDelphiSettingsLoader,
                                        public ILWDelphiRIDLLocator,
                                        public ILWDelphiProjectResourcesLoader {
 public:
  explicit TLWCodeGearDelphiSettingsLoader(TCompilerVersion version) : compilerVersion_(version) {}

  // Under a platform the chain of key K with parent B runs K_P, K, B_P,
  // B and so on up to Base_P, Base.
  std::string GetConfigParent(const std::string& key) const override;

  bool LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups, const std::string& configName,
                    const std::string& platformName, IDelphiCompilerOptions& options, std::string& error) override;
  bool LoadDPMSettings(const std::string& projectFile, const std::string& platformName, TStringVector& list,
                       std::string& error) override;
  bool GetRIDLFileName(const std::string& projectFile, std::string& ridlFile, std::string& error) override;
  bool GetProjectResources(const std::string& projectFile, TStringVector& list, std::string& error) override;

  // The platform chain table of a platform, built once per name.
  void BuildPlatformConfigParents(const std::string& platform);
  // The warning lines of the entries whose state differs from their
  // default, replacing the options' list.
  bool LoadWarningsFromCGProj(XmlDocument& doc, const std::string& key, IDelphiCompilerOptions& options) const;
  // The ";" items of text, each kept at its first occurrence (without
  // regard to case).
  static std::string DeDupeNamespacePrefixes(const std::string& text);

 private:
  void LoadCompilerGroup(XmlDocument& doc, const std::string& key, IDelphiCompilerOptions& options) const;
  void LoadLinkerGroup(XmlDocument& doc, const std::string& key, IDelphiCompilerOptions& options) const;
  void LoadDirectoriesGroup(XmlDocument& doc, const std::string& key, IDelphiCompilerOptions& options) const;
  void LoadPackagesGroup(XmlDocument& doc, const std::string& key, IDelphiCompilerOptions& options) const;
  void LoadProjectLook(XmlDocument& doc, const std::string& key, IDelphiCompilerOptions& options) const;
  void LoadPlatformSDKs(XmlDocument& doc, IDelphiCompilerOptions& options) const;

  TCompilerVersion compilerVersion_;
  // platform name, and its lines child key, parent key
  std::vector<std::pair<std::string, TNameValueList>> platforms_;
};

// A file name as a resource-script string in double quotes, written by the
// host's resource-string rules (backslashes and double quotes doubled).
std::string ResourceScriptFileName(const std::string& fileName);

}  // namespace lw
