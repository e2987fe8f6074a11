/*
 * Turns the choice of a platform SDK into compiler configuration lines. GeneratePlatformSDKOptions
 * checks release and platform, asks the action (or a default object) where the SDK comes from, and
 * collects the folders in a TSDKFolders. Two of the three sources go through an .sdk file: a
 * project SDK name is first mapped to a file name, then TPlatformSDK::LoadFromFile parses the file
 * and FoldersOfSDKFile expands its variables. The third takes the folders straight from the
 * settings. The lines are appended only once the folders are resolved, so an exception leaves the
 * configuration list as it was.
 */
#include "PlugIns/DelphiPackage/LWPlatformSDKSupport.h"

#include "Host/Action.h"
#include "Platform/StrUtils.h"
#include "Platform/Xml.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiCfgGenerator.h"
#include "PlugIns/DelphiPackage/LWDelphiFolders.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"

#include <optional>
#include <stdexcept>

namespace lw {

namespace {

constexpr const char* kMSBuildNamespace = "http://schemas.microsoft.com/developer/msbuild/2003";

// The text of the first "Profile_<name>" property element, or nothing.
std::optional<std::string> ProfileValue(XmlDocument& doc, const std::string& name) {
  // The "def" prefix resolves only after LoadFromFile has set SelectionNamespaces on the document.
  // The name is joined to the path, so "sysroot" looks for Profile_sysroot.
  XmlNode node = doc.SelectSingleNode("def:Project/def:PropertyGroup/def:Profile_" + name);
  if (!node || node.NodeType() != NODE_ELEMENT) return std::nullopt;
  return node.Text();
}

bool IsMacPlatform(TPlatform platform) {
  return platform == TPlatform::OSX32 || platform == TPlatform::OSX64 || platform == TPlatform::OSXARM64;
}

// The folders an SDK points the compiler at.
struct TSDKFolders {
  std::string systemRoot;
  std::string frameworkPaths;
  std::string libPaths;
};

// Stands in for an action that has no SDK settings of its own. ProjectSDK leads to the branch that
// reads none of the other getters, so their empty strings are not used as folders.
class TDefaultSDKSettings : public ILWPlatformSDKSettings {
 public:
  TPlatformSDKType GetPlatformSDKType() const override { return TPlatformSDKType::ProjectSDK; }
  std::string GetPlatformSDKFile() const override { return ""; }
  std::string GetPlatformSDKSysRoot() const override { return ""; }
  std::string GetPlatformSDKLibPath() const override { return ""; }
  std::string GetPlatformSDKFrameworkPath() const override { return ""; }
};

// The SDK the project names for the platform, else the IDE's default.
std::string ProjectSDKName(TCompilerVersion version, TPlatform platform, const std::string& settingsFile,
                           const std::string& configName) {
  const std::string platformName = PlatformToString(platform);
  std::string name;
  TCustomDelphiCompilerOptions loaded;
  std::string error;  // a project that cannot be read names no SDK
  if (LoadProjectSettings(version, settingsFile, 0, configName, platformName, loaded, error))
    name = loaded.GetPlatformSDK(platform);
  // Also reached when the project loaded but names no SDK for this platform. The result may still
  // be empty, which the caller takes as "write nothing".
  if (name.empty()) name = TDelphiVariables::GetVariable(version, "SDK_Default_" + platformName);
  return name;
}

TSDKFolders FoldersOfSDKFile(TLWAction& action, const std::string& fileName) {
  const std::shared_ptr<IPlatformSDK> sdk = TPlatformSDK::LoadFromFile(fileName);
  TSDKFolders folders;
  folders.systemRoot = action.ExpandString(sdk->GetSystemRoot(), true);
  // The compiler finds the frameworks below the system root itself.
  const std::string frameworks =
      ReplaceAllText(ReplaceAllText(sdk->GetFrameworkPaths(), "$(SDKROOT))", ""), "$(SDKROOT)", "");
  // The spelling with a doubled parenthesis is removed first, because removing the shorter one
  // first would leave a stray ")". "$(SDKROOT)/System/Library/Frameworks" becomes
  // "/System/Library/Frameworks".
  folders.frameworkPaths = action.ExpandExpression(frameworks, true);
  // "$(SDKROOT)" in the library folders is the compiler's to resolve: it
  // stays as text rather than failing as an unknown variable.
  folders.libPaths = action.ExpandExpression(ReplaceAllText(sdk->GetLibPaths(), "$(SDKROOT)", "$$(SDKROOT)"), true);
  return folders;
}

}  // namespace

TPlatformSDK::TPlatformSDK(std::string name, std::string systemRoot, std::string libPaths, std::string frameworkPaths)
    : name_(std::move(name)),
      systemRoot_(std::move(systemRoot)),
      libPaths_(std::move(libPaths)),
      frameworkPaths_(std::move(frameworkPaths)) {}

// The order matters: parse, then set the query language and namespace, then query. The values are
// returned as written in the file, with their variables unexpanded.
std::shared_ptr<IPlatformSDK> TPlatformSDK::LoadFromFile(const std::string& fileName) {
  XmlDocumentPtr doc = NewXMLDocument();
  if (!doc->LoadFromFile(fileName)) throw std::runtime_error("Error loading sdk file : " + doc->ParseError().Reason);
  doc->SetProperty("SelectionLanguage", "XPath");
  doc->SetProperty("SelectionNamespaces", std::string("xmlns:def='") + kMSBuildNamespace + "'");
  const auto name = ProfileValue(*doc, "sdkname");
  // Only a missing element is refused. One that is present but empty gives an empty string and
  // passes.
  if (!name) throw std::runtime_error("Invalid sdk file - no name element");
  const auto systemRoot = ProfileValue(*doc, "sysroot");
  if (!systemRoot) throw std::runtime_error("Invalid sdk file - no sysroot element");
  return std::make_shared<TPlatformSDK>(*name, *systemRoot, ProfileValue(*doc, "librarypath").value_or(""),
                                        ProfileValue(*doc, "frameworkroot").value_or(""));
}

std::string PlatformSDKFileName(TCompilerVersion version, const std::string& sdkName) {
  // The test for ".." looks anywhere in the name, so "a..b" is refused too, while the single dot
  // of "Linux.sdk" passes.
  if (sdkName.find_first_of("/\\") != std::string::npos || sdkName.find("..") != std::string::npos)
    throw std::runtime_error("Invalid platform SDK name : " + sdkName);
  return UserAppDataFolder() + "Embarcadero/BDS/" + CompilerVersionToBDSVersionString(version) + "/" + sdkName;
}

bool GeneratePlatformSDKOptions(TLWAction& action, const std::string& /*projectFile*/, const std::string& settingsFile,
                                TStringVector& cfg, TCompilerVersion version, TPlatform platform,
                                const std::string& configName) {
  // False tells the caller that nothing was appended; it is not an error.
  if (Ordinal(version) < Ordinal(TCompilerVersion::DelphiXE5)) return false;
  if (!IsMacPlatform(platform) && platform != TPlatform::Linux64) return false;

  static const TDefaultSDKSettings kDefaults;
  // A cast from one base of the object to another, which succeeds only when the action's class
  // also implements the settings interface.
  const auto* own = dynamic_cast<const ILWPlatformSDKSettings*>(&action);
  const ILWPlatformSDKSettings& settings = own ? *own : kDefaults;

  TSDKFolders folders;
  switch (settings.GetPlatformSDKType()) {
    case TPlatformSDKType::ProjectSDK: {
      const std::string name = ProjectSDKName(version, platform, settingsFile, configName);
      if (name.empty()) return false;
      folders = FoldersOfSDKFile(action, PlatformSDKFileName(version, name));
      break;
    }
    case TPlatformSDKType::FileSDK:
      folders = FoldersOfSDKFile(action, action.ExpandExpression(settings.GetPlatformSDKFile(), true));
      break;
    case TPlatformSDKType::CustomSDK:
      folders.systemRoot = action.ExpandString(settings.GetPlatformSDKSysRoot(), true);
      folders.frameworkPaths = action.ExpandExpression(settings.GetPlatformSDKFrameworkPath(), true);
      folders.libPaths = action.ExpandExpression(settings.GetPlatformSDKLibPath(), true);
      break;
  }

  // Library and framework folders were both collected above, but only the one that fits the
  // platform is written.
  AppendCfgLine(cfg, "--syslibroot:" + folders.systemRoot);
  if (IsMacPlatform(platform)) AppendCfgLine(cfg, "--frameworkpath:" + folders.frameworkPaths);
  else AppendCfgLine(cfg, "--libpath:" + folders.libPaths);
  return true;
}

}  // namespace lw
