/*
 * Reads and writes compiler settings in an MSBuild project document, where each build
 * configuration has a PropertyGroup whose Condition tests that configuration's key.
 * LoadProjectSettingsFile comes first, because it selects the XML namespace and fills the
 * name-to-key and key-to-parent tables that later lookups rely on. A read starts at the given key
 * and climbs from parent to parent; booleans, integers and tri-states take the nearest element,
 * while strings can also merge in the parent's text. A write touches only the group of the given
 * key, creating it if needed, and changes the document in memory.
 */
#include "PlugIns/DelphiPackage/LWCodeGearSettingsLoader.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include <algorithm>
#include <stdexcept>

namespace lw {

namespace {

// Ignores case like FindValue does, so a loop in the parent links is noticed even when the file
// spells a key in two ways.
bool Visited(const std::vector<std::string>& visited, const std::string& key) {
  return std::any_of(visited.begin(), visited.end(), [&key](const std::string& v) { return SameText(v, key); });
}

// s without its first occurrence of part, found without regard to case.
std::string RemoveFirstText(const std::string& s, const std::string& part) {
  // Only the matched text goes and its neighbours stay: "Base_Win32" without "_Win32" gives
  // "Base", and "A;$(X)" without "$(X)" gives "A;".
  const size_t at = PosText(part, s);
  if (at == std::string::npos) return s;
  return s.substr(0, at) + s.substr(at + part.size());
}

}  // namespace

// For Cfg_1 this gives '$(Cfg_1)'!=''. Readers and writers compare the whole attribute with this
// text, so a condition with other spacing does not count as the same group.
std::string TLWCodeGearSettingsLoader::ConditionOf(const std::string& key) { return "'$(" + key + ")'!=''"; }

// The null test must come first, since the walks pass in nodes that may be empty. Comparing local
// name and namespace makes the match independent of any prefix used in the file.
bool TLWCodeGearSettingsLoader::IsMSBuildElement(const XmlNode& node, const std::string& localName) {
  return node && node.NodeType() == NODE_ELEMENT && node.LocalName() == localName &&
         node.NamespaceURI() == kMSBuildNamespace;
}

// The first match wins, and value is left untouched when there is none, so callers start with an
// empty string and read empty as "not found".
bool TLWCodeGearSettingsLoader::FindValue(const TNameValueList& list, const std::string& name, std::string& value) {
  for (const auto& [n, v] : list)
    if (SameText(n, name)) {
      value = v;
      return true;
    }
  return false;
}

XmlDocumentPtr TLWCodeGearSettingsLoader::LoadProjectSettingsFile(const std::string& fileName) {
  const std::string settingsFile = ChangeFileExt(fileName, GetFileExt());
  // A missing file is a normal outcome reported as null, whereas a file that exists but cannot be
  // loaded raises an exception. Callers must test the result.
  if (!FileExists(settingsFile)) return nullptr;
  XmlDocumentPtr doc = NewXMLDocument();
  TXmlFileLayout layout;
  std::string reason;
  if (!LoadXmlSettingsFile(*doc, settingsFile, layout, reason))
    throw std::runtime_error("Error loading settings file : " + reason);
  // Has to precede LoadConfigs, whose query uses the def prefix.
  SelectMSBuildNamespace(*doc);
  LoadConfigs(*doc);
  return doc;
}

void TLWCodeGearSettingsLoader::LoadConfigs(XmlDocument& projXML) {
  for (const XmlNode& config : projXML.SelectNodes("/def:Project/def:ItemGroup/def:BuildConfiguration")) {
    const std::string name = config.GetAttribute("Include").value_or("");
    const XmlNode keyNode = config.SelectSingleNode("def:Key");
    const XmlNode parentNode = config.SelectSingleNode("def:CfgParent");
    const std::string key = keyNode ? keyNode.Text() : "";
    const std::string parent = parentNode ? parentNode.Text() : "";
    configKeys_.emplace_back(name, key);
    configParents_.emplace_back(key, parent);
    // Adds a parallel chain for each platform: if Cfg_1 has parent Base, then Cfg_1_Win32 gets
    // parent Base_Win32. Base is left out because it ends the chain.
    if (key != "Base" && !parent.empty())
      for (int p = 0; p < kPlatformCount; ++p) {
        const std::string platform = PlatformToString(static_cast<TPlatform>(p));
        configParents_.emplace_back(key + "_" + platform, parent + "_" + platform);
      }
  }
}

std::string TLWCodeGearSettingsLoader::GetConfigKeyFromName(const std::string& configName) const {
  std::string key;
  FindValue(configKeys_, configName, key);
  return key;
}

std::string TLWCodeGearSettingsLoader::BaseConfigParent(const std::string& key) const {
  if (key == "Base") return "";
  std::string parent;
  FindValue(configParents_, key, parent);
  // Base_Win32 has no table entry, so with Win32 current it falls back to Base. A key without that
  // suffix comes back unchanged as its own parent, and the visited lists of the callers stop the
  // climb there.
  if (parent.empty() && !currentPlatform_.empty()) parent = RemoveFirstText(key, "_" + currentPlatform_);
  return parent;
}

std::string TLWCodeGearSettingsLoader::GetConfigParent(const std::string& key) const { return BaseConfigParent(key); }

XmlNode TLWCodeGearSettingsLoader::FindPropertyNode(XmlDocument& projXML, const std::string& key,
                                                    const std::string& element) const {
  const XmlNode root = projXML.DocumentElement();
  if (!IsMSBuildElement(root, "Project")) return XmlNode();
  const std::string condition = ConditionOf(key);
  for (XmlNode group = root.FirstChild(); group; group = group.NextSibling()) {
    // A group without a Condition fails this comparison and is skipped. The search goes on past a
    // matching group that lacks the element, so several groups with the same condition are all
    // covered.
    if (!IsMSBuildElement(group, "PropertyGroup") || group.GetAttribute("Condition") != condition) continue;
    for (XmlNode n = group.FirstChild(); n; n = n.NextSibling())
      if (IsMSBuildElement(n, element)) return n;
  }
  return XmlNode();
}

XmlNode TLWCodeGearSettingsLoader::FindInChain(XmlDocument& projXML, const std::string& key,
                                               const std::string& element) const {
  std::vector<std::string> visited;
  std::string current = key;
  while (true) {
    if (XmlNode node = FindPropertyNode(projXML, current, element)) return node;
    visited.push_back(current);
    current = GetConfigParent(current);
    // Stops at the top of the chain or when the parent links run in a circle.
    if (current.empty() || Visited(visited, current)) return XmlNode();
  }
}

bool TLWCodeGearSettingsLoader::GetCGBooleanNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                                      const std::string& sConfigName, const std::string& sName,
                                                      bool bDefault) const {
  return BooleanNodeText(FindInChain(projXML, sConfigName, sPrefix + sName), bDefault);
}

int TLWCodeGearSettingsLoader::GetCGIntNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                                 const std::string& sConfigName, const std::string& sName,
                                                 int iDefault) const {
  return IntNodeText(FindInChain(projXML, sConfigName, sPrefix + sName), iDefault);
}

TCodeGearTriState TLWCodeGearSettingsLoader::GetCGTriStateNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                                                    const std::string& sConfigName,
                                                                    const std::string& sName,
                                                                    TCodeGearTriState Default) const {
  const XmlNode node = FindInChain(projXML, sConfigName, sPrefix + sName);
  // The default applies only when no element exists along the chain; an element with unknown or
  // empty text counts as wsFalse.
  if (!node) return Default;
  const std::string text = LowerCase(node.Text());
  if (text == "1" || text == "true") return TCodeGearTriState::wsTrue;
  if (text == "error") return TCodeGearTriState::wsError;
  return TCodeGearTriState::wsFalse;
}

std::string TLWCodeGearSettingsLoader::GetCGStringNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                                            const std::string& sConfigName, const std::string& sName,
                                                            const std::string& sDefault) const {
  std::vector<std::string> visited;
  return ReadString(projXML, sPrefix, sConfigName, sName, sDefault, visited);
}

std::string TLWCodeGearSettingsLoader::ReadString(XmlDocument& projXML, const std::string& prefix,
                                                  const std::string& key, const std::string& name,
                                                  const std::string& def, std::vector<std::string>& visited) const {
  // A value that mentions its own property asks for the parent's value too. With
  // "DEBUG;$(DCC_Define)" in Cfg_1 and "X" in Base, the result is "X;DEBUG": the parent's part
  // goes first, wherever the reference stood.
  const std::string selfReference = "$(" + prefix + name + ")";
  visited.push_back(key);
  std::string result;
  bool inherit = true;
  if (const XmlNode node = FindPropertyNode(projXML, key, prefix + name)) {
    result = node.Text();
    // An element without the reference replaces the inherited value entirely, so the parent is not
    // read.
    inherit = result.find(selfReference) != std::string::npos;
  }
  if (inherit) {
    result = RemoveFirstText(result, selfReference);
    const std::string parent = GetConfigParent(key);
    if (!parent.empty() && !Visited(visited, parent)) {
      std::string inherited = ReadString(projXML, prefix, parent, name, def, visited);
      // Keeps the parent's last entry from running into the first one of this key.
      if (!inherited.empty() && inherited.back() != ';') inherited += ';';
      result = inherited + result;
    } else {
      result = RemoveFirstText(result, selfReference);
    }
  }
  // The recursion passes the default down as well, so it can enter at the top of the chain and
  // then be extended by the text of lower keys.
  if (result.empty()) result = def;
  if (!result.empty() && result.back() == ';') result.pop_back();
  return result;
}

bool TLWCodeGearSettingsLoader::HasNode(XmlDocument& projXML, const std::string& sPrefix,
                                        const std::string& sConfigName, const std::string& sName) const {
  // Looks at the key's own group without climbing, which tells a value set here from an inherited
  // one.
  return static_cast<bool>(FindPropertyNode(projXML, sConfigName, sPrefix + sName));
}

void TLWCodeGearSettingsLoader::EnsureConfigNode(XmlDocument& projXML, const std::string& sConfigName) const {
  XmlNode root = projXML.DocumentElement();
  if (!root) throw XmlError("The settings file has no project element");
  // The readers see no settings outside an MSBuild project element, so a
  // value written under another root would never read back, and every
  // write would add another copy of it.
  if (!IsMSBuildElement(root, "Project"))
    throw XmlError("The settings file's root element is not an MSBuild project: <" + root.NodeName() + ">");
  const std::string condition = ConditionOf(sConfigName);
  // An existing group is reused, so repeated writes do not pile up groups for one key.
  for (XmlNode group = root.FirstChild(); group; group = group.NextSibling())
    if (IsMSBuildElement(group, "PropertyGroup") && group.GetAttribute("Condition") == condition) return;
  XmlNode group = projXML.CreateNode(NODE_ELEMENT, "PropertyGroup", kMSBuildNamespace);
  group.SetAttribute("Condition", condition);
  AppendIndentedChild(root, group);
}

bool TLWCodeGearSettingsLoader::SetCGNodeStringValue(XmlDocument& projXML, const std::string& sPrefix,
                                                     const std::string& sConfigName, const std::string& sName,
                                                     const std::string& value) const {
  // Either throws or leaves a matching group in place, which the search below depends on.
  EnsureConfigNode(projXML, sConfigName);
  // Overwrites an element already present, so a property is not written twice for the key.
  if (XmlNode node = FindPropertyNode(projXML, sConfigName, sPrefix + sName)) {
    node.SetText(value);
    return true;
  }
  const XmlNode root = projXML.DocumentElement();
  const std::string condition = ConditionOf(sConfigName);
  for (XmlNode group = root.FirstChild(); group; group = group.NextSibling())
    if (IsMSBuildElement(group, "PropertyGroup") && group.GetAttribute("Condition") == condition) {
      XmlNode element = projXML.CreateNode(NODE_ELEMENT, sPrefix + sName, kMSBuildNamespace);
      element.SetText(value);
      AppendIndentedChild(group, element);
      return true;
    }
  return false;
}

bool TLWCodeGearSettingsLoader::SetCGIntNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                                  const std::string& sConfigName, const std::string& sName,
                                                  int value) const {
  return SetCGNodeStringValue(projXML, sPrefix, sConfigName, sName, std::to_string(value));
}

bool TLWCodeGearSettingsLoader::SetCGBooleanNodeValue(XmlDocument& projXML, const std::string& sPrefix,
                                                      const std::string& sConfigName, const std::string& sName,
                                                      bool value) const {
  // GetCGTriStateNodeValue lower-cases the text before comparing, so "True" written here reads
  // back there as wsTrue.
  return SetCGNodeStringValue(projXML, sPrefix, sConfigName, sName, value ? "True" : "False");
}

}  // namespace lw
