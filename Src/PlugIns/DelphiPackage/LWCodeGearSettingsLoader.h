// The property groups of an MSBuild project of Delphi 2009 and later:
// build configurations with their keys and parents, look-ups of a
// property along the chain of configurations (and platforms) it inherits
// from, and writes into the group of one key.
//
// A property group belongs to a look-up key KEY (Cfg_1, Base, Cfg_2_Win64)
// when its Condition is exactly '$(KEY)'!=''. One loader object reads one
// project: the configuration lists grow with every document loaded.
#pragma once

#include "Platform/Xml.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace lw {

class TLWCodeGearSettingsLoader {
 public:
  TLWCodeGearSettingsLoader() = default;
  virtual ~TLWCodeGearSettingsLoader() = default;

  virtual std::string GetFileExt() const { return ".dproj"; }
  virtual std::string GetPersonality() const { return "Delphi.Personality"; }
  // The key a look-up goes on to when key's group lacks the property;
  // empty at the end of the chain.
  virtual std::string GetConfigParent(const std::string& key) const;

  // The platform name of the current look-ups; empty below Delphi XE2.
  const std::string& GetCurrentPlatform() const { return currentPlatform_; }
  void SetCurrentPlatform(const std::string& platform) { currentPlatform_ = platform; }

  // The document of the project file's settings file (its extension
  // replaced by GetFileExt), with the "def" prefix selected and its
  // configurations read; empty when the file does not exist. A file that
  // is not well-formed raises "Error loading settings file : " with the
  // parser's reason.
  XmlDocumentPtr LoadProjectSettingsFile(const std::string& fileName);
  void LoadConfigs(XmlDocument& projXML);
  // The key of a configuration name ("" when unknown), found without regard
  // to case.
  std::string GetConfigKeyFromName(const std::string& configName) const;

  // Typed reads starting at the key sConfigName: the first element
  // sPrefix + sName among the key's groups, else the parent's answer, else
  // the default. A chain that comes back to a key it has visited ends
  // there with the default.
  bool GetCGBooleanNodeValue(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
                             const std::string& sName, bool bDefault) const;
  int GetCGIntNodeValue(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
                        const std::string& sName, int iDefault) const;
  TCodeGearTriState GetCGTriStateNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                           const std::string& sConfigName, const std::string& sName,
                                           TCodeGearTriState Default) const;
  // List-valued properties: a value naming itself ("$(DCC_UnitSearchPath)")
  // takes in the inherited value, which comes first wherever the
  // self-reference stands; an empty result is the default; one final ";"
  // is dropped.
  std::string GetCGStringNodeValue(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
                                   const std::string& sName, const std::string& sDefault) const;
  // Whether the key's own groups hold the property.
  bool HasNode(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
               const std::string& sName) const;

  // Writes at the key itself, adding the property group (at the end of the
  // project) and the property element when they are missing.
  void EnsureConfigNode(XmlDocument& projXML, const std::string& sConfigName) const;
  bool SetCGNodeStringValue(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
                            const std::string& sName, const std::string& value) const;
  bool SetCGIntNodeValue(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
                         const std::string& sName, int value) const;
  bool SetCGBooleanNodeValue(XmlDocument& projXML, const std::string& sPrefix, const std::string& sConfigName,
                             const std::string& sName, bool value) const;

  // The "Condition" text of the property groups of a key.
  static std::string ConditionOf(const std::string& key);
  // Whether node is an element of that local name in the MSBuild namespace.
  static bool IsMSBuildElement(const XmlNode& node, const std::string& localName);

 protected:
  using TNameValueList = std::vector<std::pair<std::string, std::string>>;
  // The value of the first line named name (without regard to case), and
  // whether there is one.
  static bool FindValue(const TNameValueList& list, const std::string& name, std::string& value);
  // The first element named sPrefix + sName in the groups of key.
  XmlNode FindPropertyNode(XmlDocument& projXML, const std::string& key, const std::string& element) const;
  // The parent of key as this class sees it, whatever a subclass adds.
  std::string BaseConfigParent(const std::string& key) const;

  const TNameValueList& ConfigKeys() const { return configKeys_; }

 private:
  XmlNode FindInChain(XmlDocument& projXML, const std::string& key, const std::string& element) const;
  std::string ReadString(XmlDocument& projXML, const std::string& prefix, const std::string& key,
                         const std::string& name, const std::string& def, std::vector<std::string>& visited) const;

  TNameValueList configKeys_;     // configuration name, key
  TNameValueList configParents_;  // key, parent key
  std::string currentPlatform_;
};

}  // namespace lw
