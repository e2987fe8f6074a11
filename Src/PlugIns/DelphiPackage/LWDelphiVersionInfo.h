// Version-information filers: read the version information a project's
// settings file holds (four numbers, flags, locale, code page and the
// string keys) into a version-information view, and write it back, for
// the .dof, .bdsproj, .dproj of Delphi 2007 to XE, and the .dproj of XE2
// and later with its configurations and platforms.
//
// CreateVersionInfoFiler picks the filer of a release; ReadProjectVersionInfo
// and WriteProjectVersionInfo are the one-call forms a build uses. Filers
// report failure as False plus an error text; they never log. A rewritten
// settings file replaces the old one in one step and keeps its encoding,
// byte-order mark and line ends.
#pragma once

#include "Host/VersionInformation.h"
#include "Platform/Xml.h"
#include "PlugIns/DelphiPackage/LWCodeGearSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include <functional>
#include <memory>
#include <string>

namespace lw {

// Expands a key value before a filer writes it.
using TExpandExpressionProc = std::function<std::string(const std::string&)>;

class ILWDelphiVersionInfoFiler {
 public:
  virtual ~ILWDelphiVersionInfoFiler() = default;
  // projectFile is the project's main file; the filer changes its
  // extension to its format's. numbersOnly limits the operation to the
  // four numbers (and, when writing, the values the format adds to them).
  virtual bool ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                               std::string& error) = 0;
  virtual bool WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info, bool numbersOnly,
                                std::string& error) = 0;
};
using ILWDelphiVersionInfoFilerPtr = std::shared_ptr<ILWDelphiVersionInfoFiler>;

// The filer of a release; empty for the C++Builder releases. The platform
// and configuration are used from Delphi XE2 on. expand must be set
// (std::invalid_argument otherwise).
ILWDelphiVersionInfoFilerPtr CreateVersionInfoFiler(TCompilerVersion version, const std::string& platformName,
                                                    const std::string& configName, TExpandExpressionProc expand);

// One call for a build. A release without a filer fails with "No version
// information filer registered for Delphi version : <release>".
bool ReadProjectVersionInfo(TCompilerVersion version, const std::string& platformName, const std::string& configName,
                            const TExpandExpressionProc& expand, const std::string& projectFile,
                            IWritableVersionInformation& info, bool numbersOnly, std::string& error);
bool WriteProjectVersionInfo(TCompilerVersion version, const std::string& platformName, const std::string& configName,
                             const TExpandExpressionProc& expand, const std::string& projectFile,
                             const IVersionInformation& info, bool numbersOnly, std::string& error);

class TLWBaseVersionInfoFiler : public ILWDelphiVersionInfoFiler {
 public:
  TLWBaseVersionInfoFiler(TCompilerVersion version, std::string platformName, std::string configName,
                          TExpandExpressionProc expand);

 protected:
  TExpandExpressionProc expand_;
  TCompilerVersion compilerVersion_;
  std::string platform_;
  std::string configName_;
};

// Delphi 3 to 7: sections "Version Info" and "Version Info Keys".
class TLWDOFVersionInfoFiler : public TLWBaseVersionInfoFiler {
 public:
  using TLWBaseVersionInfoFiler::TLWBaseVersionInfoFiler;
  bool ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                       std::string& error) override;
  bool WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info, bool numbersOnly,
                        std::string& error) override;
};

// The filers of the XML formats: values are elements of a section whose
// "Name" attribute is the value's name.
class TLWXMLVersionInfoFiler : public TLWBaseVersionInfoFiler {
 public:
  using TLWBaseVersionInfoFiler::TLWBaseVersionInfoFiler;

 protected:
  virtual bool ReadBoolValue(const std::string& section, const std::string& name, bool def);
  virtual int ReadIntValue(const std::string& section, const std::string& name, int def);
  virtual std::string ReadStringValue(const std::string& section, const std::string& name, const std::string& def);
  // Writes change values the file holds and add none.
  virtual void WriteIntValue(const std::string& section, const std::string& name, int value);
  virtual void WriteBoolValue(const std::string& section, const std::string& name, bool value);
  virtual void WriteStringValue(const std::string& section, const std::string& name, const std::string& value);
  virtual bool LoadDocument(const std::string& fileName, std::string& error);

  // The read both the .bdsproj and the .dproj of Delphi 2007 to XE do,
  // from the settings file with the given extension.
  bool ReadSections(const std::string& projectFile, const std::string& extension, IWritableVersionInformation& info,
                    bool numbersOnly, std::string& error);
  // The write both do: the numbers, flags, locale, code page and key lines
  // into the settings file with the given extension, which is then saved;
  // with updateKeyVersions the key lines' file and product versions are kept
  // up to date as the view asks.
  bool WriteSections(const std::string& projectFile, const std::string& extension, const IVersionInformation& info,
                     bool numbersOnly, bool updateKeyVersions, std::string& error);
  // The key lines of the keys section.
  TStringVector ReadKeyLines();
  // The version and keys sections of the release; raises "Invalid delphi
  // version" for a release without them.
  std::string VersionSection() const;
  std::string KeysSection() const;
  void SaveDocument(const std::string& fileName) const;

  XmlDocumentPtr doc_;
  TXmlFileLayout layout_;
  bool useAltXPath_ = false;

 private:
  std::string BaseElement() const;
  XmlNode FindValue(const std::string& section, const std::string& name);
};

// Delphi 2005 and 2006.
class TLWBDSProjVersionInfoFiler : public TLWXMLVersionInfoFiler {
 public:
  using TLWXMLVersionInfoFiler::TLWXMLVersionInfoFiler;
  bool ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                       std::string& error) override;
  bool WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info, bool numbersOnly,
                        std::string& error) override;
};

// Delphi 2007 to XE.
class TLWDProjVersionInfoFiler : public TLWXMLVersionInfoFiler {
 public:
  using TLWXMLVersionInfoFiler::TLWXMLVersionInfoFiler;
  bool ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                       std::string& error) override;
  bool WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info, bool numbersOnly,
                        std::string& error) override;

 protected:
  bool LoadDocument(const std::string& fileName, std::string& error) override;
};

// Delphi XE2 and later: "VerInfo_" properties of the configuration and
// platform, read with inheritance and written at their own key.
class TLWDProjVersionInfoFilerXE2 : public TLWDProjVersionInfoFiler {
 public:
  TLWDProjVersionInfoFilerXE2(TCompilerVersion version, std::string platformName, std::string configName,
                              TExpandExpressionProc expand);
  bool ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info, bool numbersOnly,
                       std::string& error) override;
  bool WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info, bool numbersOnly,
                        std::string& error) override;

 private:
  // Loads the settings file and its configurations; the look-up key.
  bool Open(const std::string& projectFile, std::string& key, std::string& error);

  TLWCodeGearSettingsLoader settingsLoader_;
};

// The key lines a write stores: the view's keys with the compile date set
// or removed, and the file and product versions kept up to date as the
// view asks, versionText being the file version to store.
TStringVector VersionInfoKeyLinesToWrite(const IVersionInformation& info, const std::string& versionText,
                                         bool updateVersions);

// The "VerInfo_Keys" text of key lines and back: items joined by ";"; an
// item holding ";" or a double quote is put in double quotes with its
// quotes doubled, so every value reads back as it was written.
std::string JoinVersionKeys(const TStringVector& lines);
TStringVector SplitVersionKeys(const std::string& text);

}  // namespace lw
