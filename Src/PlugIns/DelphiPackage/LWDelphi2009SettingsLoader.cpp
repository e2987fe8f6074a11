/*
 * Fills a compiler options object from a project's XML settings file and reads the package-manager
 * settings, resource items and RIDL file name from the same kind of file. LoadSettings drives the
 * main path: it records the platform, turns the configuration name into a key, builds the
 * platform's chain table and hands the key with its platform suffix to one loader per settings
 * group. Each lookup passes the key and a default, and GetConfigParent answers from the chain
 * table, so platform and table must be in place before a group is read. The other readers load the
 * document themselves and need no earlier call. Exceptions from reading come back as false with
 * the message in error.
 */
#include "PlugIns/DelphiPackage/LWDelphi2009SettingsLoader.h"

#include "Host/VersionInformation.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include <exception>
#include <set>

namespace lw {

namespace {

using V = TCompilerVersion;

// Name prefix given to most lookups. The icon, the custom styles and UsePackages are looked up
// with an empty prefix instead.
const char* const kDcc = "DCC_";
const char* const kUnitAliases = "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";

// Compares ordinals, so the enumeration has to list the releases in ascending order.
bool AtLeast(TCompilerVersion version, TCompilerVersion first) { return Ordinal(version) >= Ordinal(first); }

// Serves the error message only; the document loader is given the project file name itself.
std::string SettingsFileOf(const std::string& projectFile) { return ChangeFileExt(projectFile, ".dproj"); }

// Any name other than the two known ones, including the "None" default of the caller, gives None.
TFrameWorkType FrameworkFromName(const std::string& name) {
  if (SameText(name, "VCL")) return TFrameWorkType::VCL;
  if (SameText(name, "FMX")) return TFrameWorkType::FMX;
  return TFrameWorkType::None;
}

}  // namespace

std::string ResourceScriptFileName(const std::string& fileName) {
  // The surrounding quotes are added here, so res\logo.png comes out as "res\\logo.png" with its
  // quotes.
  return "\"" + ResourceStringLiteral(fileName) + "\"";
}

// Without a current platform the base class's plain configuration chain applies. With one, only
// the table stored for that platform is asked.
std::string TLWCodeGearDelphiSettingsLoader::GetConfigParent(const std::string& key) const {
  if (GetCurrentPlatform().empty()) return TLWCodeGearSettingsLoader::GetConfigParent(key);
  for (const auto& [platform, table] : platforms_)
    if (SameText(platform, GetCurrentPlatform())) {
      // Starts empty, which stands for the end of the chain when the key has no line.
      std::string parent;
      FindValue(table, key, parent);
      return parent;
    }
  // No table was built for the current platform, so the key counts as having no parent; the base
  // class's chain is not used as a fallback.
  return "";
}

// Writes the chain as child and parent pairs. For key Cfg_1 with parent Base and platform Win32
// the lines are Cfg_1_Win32 to Cfg_1, Cfg_1 to Base_Win32, and Base_Win32 to Base, so a platform's
// value is met before the general one at every level.
void TLWCodeGearDelphiSettingsLoader::BuildPlatformConfigParents(const std::string& platform) {
  for (const auto& entry : platforms_)
    if (SameText(entry.first, platform)) return;
  TNameValueList table;
  for (const auto& [name, key] : ConfigKeys()) {
    // GetConfigParent would not do here: LoadSettings has already set the platform, and the table
    // it would search is stored only at the end of this method.
    const std::string parent = BaseConfigParent(key);
    table.emplace_back(key + "_" + platform, key);
    if (!parent.empty()) {
      table.emplace_back(key, parent + "_" + platform);
      // The parent's own turn in the loop and its other children can add this same line again. The
      // copies are identical, so it does not matter which one a search finds.
      table.emplace_back(parent + "_" + platform, parent);
    }
  }
  platforms_.emplace_back(platform, std::move(table));
}

// Only the comparison folds case; the kept item has its original spelling. "System;Xml;system"
// becomes "System;Xml".
std::string TLWCodeGearDelphiSettingsLoader::DeDupeNamespacePrefixes(const std::string& text) {
  std::vector<std::string> kept;
  std::set<std::string> seen;
  for (const std::string& item : SplitString(text, ";"))
    if (seen.insert(FoldCase(item)).second) kept.push_back(item);
  return JoinStrings(kept, ";");
}

// The groups decide which settings are taken, except that the icon, styles and platform SDKs
// depend on the release alone. Options already set when an exception occurs keep their new values,
// so a false result can leave them partly loaded.
bool TLWCodeGearDelphiSettingsLoader::LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups,
                                                   const std::string& configName, const std::string& platformName,
                                                   IDelphiCompilerOptions& options, std::string& error) {
  XmlDocumentPtr doc;
  try {
    doc = LoadProjectSettingsFile(projectFile);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (!doc) {
    error = "Settings file does not exist : " + SettingsFileOf(projectFile);
    return false;
  }
  // Has to come before the groups are loaded, since GetConfigParent and the choice of default unit
  // scopes both read the current platform.
  SetCurrentPlatform(platformName);
  std::string key = GetConfigKeyFromName(configName);
  if (!platformName.empty()) {
    BuildPlatformConfigParents(platformName);
    // Cfg_2 with Win64 becomes Cfg_2_Win64, the first link of the chain the table describes.
    key += "_" + platformName;
  }
  error.clear();
  try {
    if (AtLeast(compilerVersion_, V::DelphiXE2)) LoadProjectLook(*doc, key, options);
    // The value that stands when the compiler group is not loaded; LoadCompilerGroup replaces it
    // with the project's own.
    options.SetWarningsLevel(TCodeGearTriState::wsTrue);
    const bool compiler = HasProjectSetting(groups, TLWUseProjectSetting::usCompiler);
    if (compiler) LoadCompilerGroup(*doc, key, options);
    if (HasProjectSetting(groups, TLWUseProjectSetting::usLinker)) LoadLinkerGroup(*doc, key, options);
    if (HasProjectSetting(groups, TLWUseProjectSetting::usDirectories)) LoadDirectoriesGroup(*doc, key, options);
    if (HasProjectSetting(groups, TLWUseProjectSetting::usPackages)) LoadPackagesGroup(*doc, key, options);
    if (AtLeast(compilerVersion_, V::DelphiXE6)) LoadPlatformSDKs(*doc, options);
    if (compiler) LoadWarningsFromCGProj(*doc, key, options);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Custom_Styles is asked first and VCL_Custom_Styles only when that is empty. The default icon
// path keeps its $(BDS) variable unexpanded here.
void TLWCodeGearDelphiSettingsLoader::LoadProjectLook(XmlDocument& doc, const std::string& key,
                                                      IDelphiCompilerOptions& options) const {
  options.SetProjectIcon(GetCGStringNodeValue(doc, "", key, "Icon_MainIcon", "$(BDS)\\bin\\delphi_PROJECTICON.ico"));
  std::string styles = GetCGStringNodeValue(doc, "", key, "Custom_Styles", "");
  if (styles.empty()) styles = GetCGStringNodeValue(doc, "", key, "VCL_Custom_Styles", "");
  std::vector<std::string> names;
  const std::string marker = "VCLSTYLE|";
  // Items are "name|VCLSTYLE|file", the IDE puts each in double quotes.
  for (const std::string& quoted : SplitString(styles, ";")) {
    const std::string item = StripQuotes(quoted);
    const size_t at = item.find(marker);
    // Keeps what follows the marker: Aqua|VCLSTYLE|C:\Styles\Aqua.vsf gives C:\Styles\Aqua.vsf.
    // Items without the marker are dropped.
    if (at != std::string::npos) names.push_back(item.substr(at + marker.size()));
  }
  options.SetCustomVCLStyles(JoinStrings(names, ";"));
}

// The last argument of each lookup is the default for that setting, so these values decide what a
// project that leaves a setting out is compiled with.
void TLWCodeGearDelphiSettingsLoader::LoadCompilerGroup(XmlDocument& doc, const std::string& key,
                                                        IDelphiCompilerOptions& options) const {
  auto flag = [&](const char* name, bool def) { return GetCGBooleanNodeValue(doc, kDcc, key, name, def); };
  auto text = [&](const char* name, const std::string& def = "") {
    return GetCGStringNodeValue(doc, kDcc, key, name, def);
  };
  ApplyAlignment(GetCGIntNodeValue(doc, kDcc, key, "Alignment", 8), options);
  options.SetBoolEval(flag("FullBooleanEvaluations", false));
  options.SetAssertions(flag("AssertionsAtRuntime", true));
  // From XE7 on the setting is read as a number, where 1 or 2 means on and 0 off; earlier releases
  // have a plain true or false.
  if (AtLeast(compilerVersion_, V::DelphiXE7))
    options.SetDebugInfo(GetCGIntNodeValue(doc, kDcc, key, "DebugInformation", 2) > 0);
  else options.SetDebugInfo(flag("DebugInformation", true));
  options.SetUseDebugDCU(flag("DebugDCUs", false));
  options.SetHugeStrings(flag("LongStrings", true));
  options.SetIOChecking(flag("IOChecking", true));
  options.SetAssignableConst(flag("WriteableConstants", false));
  options.SetLocalSymbols(flag("LocalDebugSymbols", true));
  options.SetOptimisation(flag("Optimize", true));
  options.SetOpenStrings(flag("OpenStringParams", true));
  options.SetOverflowChecking(flag("IntegerOverflowCheck", false));
  options.SetRangeChecking(flag("RangeChecking", false));
  options.SetTypedPointers(flag("TypedAtParameter", false));
  options.SetSafeDivide(flag("PentiumSafeDivide", false));
  options.SetVarStringChecks(flag("StrictVarStrings", true));
  options.SetStackFrames(flag("GenerateStackFrames", false));
  options.SetExtendedSyntax(flag("ExtendedSyntax", true));
  options.SetReferenceInfo(flag("SymbolReferenceInfo", true));
  // The same setting is read a second time as a number, because the flag above can only tell on
  // from off.
  ApplyReferenceInfo(GetCGIntNodeValue(doc, kDcc, key, "SymbolReferenceInfo", 1), options);
  // An Inlining value naming no member keeps the setting as it was.
  const std::string inlining = text("Inlining", "On");
  if (SameText(inlining, "On")) options.SetInlining(TLWInlining::inOn);
  else if (SameText(inlining, "Off")) options.SetInlining(TLWInlining::inOff);
  else if (SameText(inlining, "Auto")) options.SetInlining(TLWInlining::inAuto);
  options.SetStringChecks(flag("StringChecks", true));
  options.SetShowHints(flag("Hints", true));
  options.SetShowWarnings(flag("Warnings", true));
  // Reads Warnings again as a three-state value, which the on or off flag above cannot hold.
  options.SetWarningsLevel(GetCGTriStateNodeValue(doc, kDcc, key, "Warnings", TCodeGearTriState::wsTrue));
  options.SetUnitAliases(text("UnitAlias", kUnitAliases));
  options.SetNamespacePrefix(text("Namespace"));

  // Stays empty before XE2, so only the project's own prefixes are used there.
  std::string defaultScopes;
  if (AtLeast(compilerVersion_, V::DelphiXE2)) {
    // An empty or unknown platform name is treated as Win32.
    const TPlatform platform = PlatformFromName(GetCurrentPlatform()).value_or(TPlatform::Win32);
    // Must be set before the default prefixes are fetched, as that call reads the framework back
    // from the options. It comes from one project-wide element, not through the configuration
    // chain.
    options.SetFrameWorkType(
        FrameworkFromName(GetStringNodeValue(doc, "/def:Project/def:PropertyGroup/def:FrameworkType", "None")));
    defaultScopes = GetNamespacePrefixes(compilerVersion_, platform, options.GetFrameworkType());
  }
  std::string scopes = options.GetNamespacePrefix();
  if (!scopes.empty()) scopes += ";";
  // The project's prefixes go first, so their order and spelling win over the defaults: "Vcl" with
  // defaults "System;vcl" gives "Vcl;System".
  options.SetNamespacePrefix(DeDupeNamespacePrefixes(scopes + defaultScopes));

  options.SetGenerateDocumentation(flag("OutputXMLDocumentation", false));
  options.SetDefaultNameSpace(text("DefaultNamespace"));
}

// Flags in this group default to off; numbers and texts state their default at each lookup.
void TLWCodeGearDelphiSettingsLoader::LoadLinkerGroup(XmlDocument& doc, const std::string& key,
                                                      IDelphiCompilerOptions& options) const {
  auto flag = [&](const char* name) { return GetCGBooleanNodeValue(doc, kDcc, key, name, false); };
  auto number = [&](const char* name, int def) { return GetCGIntNodeValue(doc, kDcc, key, name, def); };
  options.SetMapfile(number("MapFile", 0));
  ApplyCBuilderOutput(GetCGStringNodeValue(doc, kDcc, key, "CBuilderOutput", ""), options);
  options.SetIncludeTD32(flag("DebugInfoInExe"));
  options.SetExternalTD32(flag("DebugInfoInTds"));
  options.SetIncludeRemoteSymbols(flag("RemoteDebug"));
  options.SetMinStackSize(static_cast<uint32_t>(number("MinStackSize", 16384)));
  options.SetMaxStackSize(static_cast<uint32_t>(number("MaxStackSize", 1048576)));
  // The image base is stored as hexadecimal text, so the default "00400000" becomes 4194304.
  options.SetImageBase(HexTextToUInt32(GetCGStringNodeValue(doc, kDcc, key, "ImageBase", "00400000")));
  options.SetExeDescription(GetCGStringNodeValue(doc, kDcc, key, "Description", ""));
  options.SetConsoleApp(flag("ConsoleTarget"));
}

// Every option here is set even when its default is empty, so nothing from an earlier load remains
// in it.
void TLWCodeGearDelphiSettingsLoader::LoadDirectoriesGroup(XmlDocument& doc, const std::string& key,
                                                           IDelphiCompilerOptions& options) const {
  auto path = [&](const char* name) { return GetCGStringNodeValue(doc, kDcc, key, name, ""); };
  options.SetSearchPath(path("UnitSearchPath"));
  // The conditional defines belong to this group, so loading the compiler group alone does not
  // bring them in.
  options.SetConditionals(path("Define"));
  options.SetOutputDir(path("ExeOutput"));
  options.SetUnitOutputDir(path("DcuOutput"));
  options.SetBPLOutputDir(path("BplOutput"));
  options.SetDCPOutputDir(path("DcpOutput"));
  options.SetOBJOutputDir(path("ObjOutput"));
  options.SetBPIOutputDir(path("BpiOutput"));
  options.SetHPPOutputDir(path("HppOutput"));
}

void TLWCodeGearDelphiSettingsLoader::LoadPackagesGroup(XmlDocument& doc, const std::string& key,
                                                        IDelphiCompilerOptions& options) const {
  // The switch is looked up without the prefix, while the package list below is looked up with it.
  options.SetUsePackages(GetCGBooleanNodeValue(doc, "", key, "UsePackages", false));
  options.SetPackages(LowerCase(GetCGStringNodeValue(doc, kDcc, key, "UsePackage", "")));
}

// Works without a configuration key: the SDK depends only on the platform named in the element's
// condition. A platform with no matching element keeps the SDK the options already had.
void TLWCodeGearDelphiSettingsLoader::LoadPlatformSDKs(XmlDocument& doc, IDelphiCompilerOptions& options) const {
  const XmlNode root = doc.DocumentElement();
  if (!IsMSBuildElement(root, "Project")) return;
  for (TPlatform platform : {TPlatform::OSX32, TPlatform::Linux64, TPlatform::OSX64, TPlatform::OSXARM64}) {
    // Compared as exact text, for instance '$(Platform)'=='Linux64', so a condition written with
    // other spacing does not match. An element without a condition never matches.
    const std::string condition = "'$(Platform)'=='" + PlatformToString(platform) + "'";
    bool found = false;
    for (XmlNode group = root.FirstChild(); group && !found; group = group.NextSibling()) {
      if (!IsMSBuildElement(group, "PropertyGroup")) continue;
      for (XmlNode n = group.FirstChild(); n; n = n.NextSibling())
        if (IsMSBuildElement(n, "PlatformSDK") && n.GetAttribute("Condition") == condition) {
          options.SetPlatformSDK(platform, n.Text());
          // Ends the loop over the groups as well, so the first match in document order counts.
          found = true;
          break;
        }
    }
  }
}

// Runs last in LoadSettings. Failures leave as exceptions, so the result is always true.
bool TLWCodeGearDelphiSettingsLoader::LoadWarningsFromCGProj(XmlDocument& doc, const std::string& key,
                                                             IDelphiCompilerOptions& options) const {
  // Emptied first, so a failure during the loop leaves no lines of an earlier project behind.
  options.SetCompilerWarnings({});
  TStringVector lines;
  for (const TDelphiWarning& warning : DelphiWarnings()) {
    const TCodeGearTriState def = WarningOnByDefault(TWarningFormat::DProj2009, warning.number)
                                      ? TCodeGearTriState::wsTrue
                                      : TCodeGearTriState::wsFalse;
    const TCodeGearTriState state = GetCGTriStateNodeValue(doc, kDcc, key, warning.identifier, def);
    const std::string identifier = warning.identifier;
    // This warning ignores its default: it gets a fixed line when it is off and none otherwise.
    if (identifier == "SYMBOL_LIBRARY") {
      if (state == TCodeGearTriState::wsFalse) lines.push_back("-w-SYMBOL_LIBRARY=0");
      continue;
    }
    if (state != def)
      lines.push_back(PrefixFromTriState(state) + identifier + "=" + std::to_string(static_cast<int>(state)));
  }
  options.SetCompilerWarnings(lines);
  return true;
}

// Appends its lines in a fixed order: cache, packages, then the search path of the platform. A
// project without a DPM element returns false with an empty error, which tells it apart from one
// whose settings are incomplete.
bool TLWCodeGearDelphiSettingsLoader::LoadDPMSettings(const std::string& projectFile, const std::string& platformName,
                                                      TStringVector& list, std::string& error) {
  XmlDocumentPtr doc;
  try {
    doc = LoadProjectSettingsFile(projectFile);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (!doc) return false;
  error.clear();
  try {
    const XmlNode dpm = doc->SelectSingleNode("/def:Project/def:PropertyGroup/def:DPM");
    if (!dpm) return false;
    // The cache and search elements are sought only in the property group that holds the first DPM
    // element.
    const XmlNode group = dpm.ParentNode();
    XmlNode cache;
    // An element without a condition, or with an empty one, is passed over.
    for (XmlNode n = group.FirstChild(); n && !cache; n = n.NextSibling())
      if (IsMSBuildElement(n, "DPMCache") && !n.GetAttribute("Condition").value_or("").empty()) cache = n;
    if (!cache) {
      error = "DPMCache element missing";
      return false;
    }
    list.push_back("DPMCache=" + cache.Text());
    list.push_back("DPM=" + dpm.Text());
    const std::string condition = "'$(Platform)'=='" + platformName + "'";
    for (XmlNode n = group.FirstChild(); n; n = n.NextSibling())
      if (IsMSBuildElement(n, "DPMSearch") && n.GetAttribute("Condition") == condition) {
        list.push_back("DPMSearch=" + n.Text());
        return true;
      }
    // By now the list already holds the cache and package lines, although the result is false.
    error = "DPMSearch element missing";
    return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Makes one resource-script line per item, such as Logo RCDATA "res\\logo.png". A project without
// items still succeeds and adds nothing.
bool TLWCodeGearDelphiSettingsLoader::GetProjectResources(const std::string& projectFile, TStringVector& list,
                                                          std::string& error) {
  try {
    XmlDocumentPtr doc = LoadProjectSettingsFile(projectFile);
    if (!doc) return false;
    for (const XmlNode& item : doc->SelectNodes("/def:Project/def:ItemGroup/def:RcItem")) {
      const std::optional<std::string> include = item.GetAttribute("Include");
      const XmlNode id = item.SelectSingleNode("def:ResourceId");
      const XmlNode type = item.SelectSingleNode("def:ResourceType");
      // All three parts are needed to form a line, so an incomplete item is skipped without an
      // error.
      if (!include || !id || !type) continue;
      list.push_back(id.Text() + " " + type.Text() + " " + ResourceScriptFileName(*include));
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Takes the first RIDL item and returns its name as written in the project, without resolving it
// against a folder. A missing file or item gives false and leaves error untouched; only an
// exception fills it.
bool TLWCodeGearDelphiSettingsLoader::GetRIDLFileName(const std::string& projectFile, std::string& ridlFile,
                                                      std::string& error) {
  XmlDocumentPtr doc;
  try {
    doc = LoadProjectSettingsFile(projectFile);
    if (!doc) return false;
    const XmlNode ridl = doc->SelectSingleNode("/def:Project/def:ItemGroup/def:RidlCompile");
    const std::optional<std::string> include = ridl ? ridl.GetAttribute("Include") : std::nullopt;
    if (!include) return false;
    ridlFile = *include;
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace lw
