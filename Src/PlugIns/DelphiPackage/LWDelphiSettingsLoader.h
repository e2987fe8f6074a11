// Project-settings loaders: each reads the settings file that the IDE of a
// release keeps beside a project (".dof", ".bdsproj" or ".dproj") into the
// compiler options of a build, group by group. CreateSettingsLoader picks
// the loader of a release; LoadProjectSettings and LoadProjectDPMSettings
// are the one-call forms a build uses.
//
// Loaders report failure as False plus an error text; they never log.
#pragma once

#include "Host/Value.h"
#include "Platform/Xml.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <memory>
#include <string>

namespace lw {

class TCustomIniFile;

inline bool HasProjectSetting(TLWUseProjectSettings groups, TLWUseProjectSetting group) {
  return (groups >> static_cast<int>(group)) & 1;
}

class ILWDelphiSettingsLoader {
 public:
  virtual ~ILWDelphiSettingsLoader() = default;
  // Reads the asked groups of the settings file beside projectFile (its
  // extension replaced by the format's) into options; groups not asked
  // for keep their values. The configuration is used by the .dproj
  // formats, the platform name by the .dproj format of Delphi 2009 on.
  virtual bool LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups, const std::string& configName,
                            const std::string& platformName, IDelphiCompilerOptions& options, std::string& error) = 0;
  // Package-manager settings as "Name=Value" lines added to list. Formats
  // without them answer False and leave error as it was.
  virtual bool LoadDPMSettings(const std::string& projectFile, const std::string& platformName, TStringVector& list,
                               std::string& error) = 0;
};
using ILWDelphiSettingsLoaderPtr = std::shared_ptr<ILWDelphiSettingsLoader>;

// The RIDL file a project's type library is generated from.
class ILWDelphiRIDLLocator {
 public:
  virtual ~ILWDelphiRIDLLocator() = default;
  virtual bool GetRIDLFileName(const std::string& projectFile, std::string& ridlFile, std::string& error) = 0;
};

// The project's resource items as resource-script lines.
class ILWDelphiProjectResourcesLoader {
 public:
  virtual ~ILWDelphiProjectResourcesLoader() = default;
  virtual bool GetProjectResources(const std::string& projectFile, TStringVector& list, std::string& error) = 0;
};

// The loader of a release; empty for the C++Builder releases, which have
// none.
ILWDelphiSettingsLoaderPtr CreateSettingsLoader(TCompilerVersion version);
// The .dproj loader of Delphi 2009 and later; other releases raise
// EDelphiVersionError.
std::shared_ptr<ILWDelphiRIDLLocator> CreateRIDLLocator(TCompilerVersion version);
std::shared_ptr<ILWDelphiProjectResourcesLoader> CreateProjectResourceLoader(TCompilerVersion version);

// The settings file of a project for a release: the project file with its
// extension changed to ".dof", ".bdsproj" or ".dproj".
std::string SettingsFileExtension(TCompilerVersion version);

// One call for a build: the release's loader reads the settings. A release
// without a loader fails with "No settings loader registered for Delphi
// version : <release>".
bool LoadProjectSettings(TCompilerVersion version, const std::string& projectFile, TLWUseProjectSettings groups,
                         const std::string& configName, const std::string& platformName,
                         IDelphiCompilerOptions& options, std::string& error);
// The package-manager settings; a release without a loader answers False
// without an error text, as the formats without such settings do.
bool LoadProjectDPMSettings(TCompilerVersion version, const std::string& projectFile, const std::string& platformName,
                            TStringVector& list, std::string& error);

// The compiler warnings the loaders know, in the order their lines are
// added. Number is 1-based.
struct TDelphiWarning {
  int number;
  const char* identifier;  // "SYMBOL_DEPRECATED"
  std::string keyName;     // "SymbolDeprecated": the name in .dof and .bdsproj files
};
const std::vector<TDelphiWarning>& DelphiWarnings();

// Which warnings a format reads, and whether a warning is on when the
// file does not say.
enum class TWarningFormat { Dof, BdsProj, DProj2007, DProj2009 };
bool FormatReadsWarning(TWarningFormat format, int number);
bool WarningOnByDefault(TWarningFormat format, int number);

// The shared part of the .dof, .bdsproj and .dproj 2007 loaders.
class TLWDelphiSettingsLoaderBase : public ILWDelphiSettingsLoader {
 public:
  explicit TLWDelphiSettingsLoaderBase(TCompilerVersion version) : compilerVersion_(version) {}
  bool LoadDPMSettings(const std::string& projectFile, const std::string& platformName, TStringVector& list,
                       std::string& error) override;

 protected:
  // The document of a settings file; empty when the file does not exist.
  // A file that is not well-formed raises "Error loading settings file : "
  // with the parser's reason.
  XmlDocumentPtr LoadXMLFile(const std::string& fileName) const;
  // The "-w-" lines of the warnings a .dof switches off, replacing the
  // options' warning list.
  void LoadWarnings(const TCustomIniFile& ini, IDelphiCompilerOptions& options) const;

  TCompilerVersion compilerVersion_;
};

// Delphi 3 to 7: the INI file ".dof".
class TLWDelphiSettingsLoaderDOF : public TLWDelphiSettingsLoaderBase {
 public:
  using TLWDelphiSettingsLoaderBase::TLWDelphiSettingsLoaderBase;
  bool LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups, const std::string& configName,
                    const std::string& platformName, IDelphiCompilerOptions& options, std::string& error) override;
};

class TLWDelphiSettingsLoaderXML : public TLWDelphiSettingsLoaderBase {
 public:
  using TLWDelphiSettingsLoaderBase::TLWDelphiSettingsLoaderBase;
  virtual std::string GetPersonality() const = 0;
};

// Delphi 2005 and 2006: the XML file ".bdsproj".
class TLWDelphiSettingsLoaderBDSPROJ : public TLWDelphiSettingsLoaderXML {
 public:
  using TLWDelphiSettingsLoaderXML::TLWDelphiSettingsLoaderXML;
  bool LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups, const std::string& configName,
                    const std::string& platformName, IDelphiCompilerOptions& options, std::string& error) override;
  std::string GetPersonality() const override { return "Delphi.Personality"; }
};

// Delphi 2007: the MSBuild file ".dproj" with one property group per
// configuration.
class TLWDelphiSettingsLoaderCGPROJ : public TLWDelphiSettingsLoaderXML {
 public:
  using TLWDelphiSettingsLoaderXML::TLWDelphiSettingsLoaderXML;
  bool LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups, const std::string& configName,
                    const std::string& platformName, IDelphiCompilerOptions& options, std::string& error) override;
  std::string GetPersonality() const override { return "Delphi.Personality"; }
};

// Helpers the loaders share.
// "00400000" as a hexadecimal number; 0 when the text is not one.
uint32_t HexTextToUInt32(const std::string& text);
// Sets LinkerOutput and the C++ flags from a "CBuilderOutput" value; an
// unknown value changes nothing.
void ApplyCBuilderOutput(const std::string& value, IDelphiCompilerOptions& options);
// The record-field alignment of an "A" or "Alignment" value of 1, 2, 4 or
// 8; any other value leaves it.
void ApplyAlignment(int value, IDelphiCompilerOptions& options);
// The reference-information value: 0 none, 1 definitions only, 2 all
// symbols; any other changes nothing.
void ApplyReferenceInfo(int value, IDelphiCompilerOptions& options);

}  // namespace lw
