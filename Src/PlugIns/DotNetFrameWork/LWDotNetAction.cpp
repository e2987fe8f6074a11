/*
 * Turns an action's version settings into a tool path and decides whether the run may start.
 * GetSDKVersion is the root of it: EffectiveFramework looks that version up in the host's
 * framework service, and the folder and executable getters work from the result and the
 * architecture. The version getters and setters first pass through EnsureVersionDefaults, which
 * fills the two stored fields once. BeforeGetCommandLine uses the same path to refuse a version
 * that is too old or has no folder.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

namespace lw {

std::string GetDefaultFrameworkVersion() {
  TDotNetFrameworkPtr framework = DotNetFrameWorkInfoService().GetFramework(CLROptions().GetDefaultFrameworkVersion());
  return framework ? framework->VersionName() : kNoDotNetVersion;
}

std::string GetDefaultSDKVersion() {
  TDotNetFrameworkInfoService& service = DotNetFrameWorkInfoService();
  TDotNetFrameworkPtr framework = service.GetFramework(CLROptions().GetDefaultFrameworkVersion());
  if (framework && !framework->SDKPath().empty()) return framework->VersionName();
  // Counts down so that the last listed framework with an SDK wins. If v2.0, v3.5 and v4.0 are
  // listed and the default v4.0 has no SDK, index 2 is passed over and index 1 gives v3.5,
  // provided that one has an SDK.
  for (int index = service.GetFrameworkCount() - 1; index >= 0; --index) {
    framework = service.GetFrameworkByIndex(index);
    if (framework && !framework->SDKPath().empty()) return framework->VersionName();
  }
  return kNoDotNetVersion;
}

TLWDotNetAction::TLWDotNetAction() {
  // Tool output reaches the log while the tool runs, standard error with it.
  LiveCapture = true;
  RedirectStdErr = true;
}

const TClassInfo& TLWDotNetAction::ClassInfo() {
  // Loading restores OverrideSDKDefault before SDKVersion, which is stored
  // only while the default is overridden.
  static const TClassInfo info = DefineClass<TLWDotNetAction>(
      "TLWDotNetAction", "", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<TLWDotNetAction>& c) {
        c.Boolean("OverrideSDKDefault", &TLWDotNetAction::GetOverrideSDKDefault,
                  &TLWDotNetAction::SetOverrideSDKDefault);
        c.Enum("Architecture", &TLWDotNetAction::GetArchitecture, &TLWDotNetAction::SetArchitecture,
               {"dnArch32", "dnArch64"}, TLWDotNetArchitectureVer::dnArch32);
        c.String("SDKVersion", &TLWDotNetAction::GetSDKVersion, &TLWDotNetAction::SetSDKVersion);
      });
  return info;
}

// Const because the getters that trigger it are const, hence the mutable fields. The flag goes up
// before the virtual calls, so an override that reads a version setting does not start this again.
void TLWDotNetAction::EnsureVersionDefaults() const {
  if (defaultsSet_) return;
  defaultsSet_ = true;
  const std::string defaultVersion = DefaultVersionForToolType();
  if (IsValidSDKVersion(defaultVersion)) {
    overrideSDKDefault_ = false;
    sdkVersion_ = defaultVersion;
  } else {
    // The host's default is too old for this action: a new action uses the
    // oldest version it accepts.
    overrideSDKDefault_ = true;
    sdkVersion_ = GetMinimumSDKVersion();
  }
}

// Only the SDK type insists on a version with an SDK; FrameworkThenSDK takes the framework
// default, since its tool may lie in either place.
std::string TLWDotNetAction::DefaultVersionForToolType() const {
  return GetDotNetToolType() == TLWDotNetToolType::SDK ? GetDefaultSDKVersion() : GetDefaultFrameworkVersion();
}

bool TLWDotNetAction::GetOverrideSDKDefault() const {
  EnsureVersionDefaults();
  return overrideSDKDefault_;
}

void TLWDotNetAction::SetOverrideSDKDefault(bool value) {
  // The defaults are settled first; otherwise the next read would run them and overwrite the value
  // just set.
  EnsureVersionDefaults();
  overrideSDKDefault_ = value;
}

std::string TLWDotNetAction::GetSDKVersion() const {
  EnsureVersionDefaults();
  return overrideSDKDefault_ ? sdkVersion_ : DefaultVersionForToolType();
}

void TLWDotNetAction::SetSDKVersion(const std::string& value) {
  EnsureVersionDefaults();
  // A name that arrives while the default is in use is dropped, so callers set OverrideSDKDefault
  // first.
  if (overrideSDKDefault_) sdkVersion_ = value;
}

bool TLWDotNetAction::IsValidSDKVersion(const std::string& version) const {
  return VersionToBigInt(version) >= VersionToBigInt(GetMinimumSDKVersion());
}

TDotNetFrameworkPtr TLWDotNetAction::EffectiveFramework() const {
  return DotNetFrameWorkInfoService().GetFramework(GetSDKVersion());
}

std::string TLWDotNetAction::GetFrameWorkPath() const {
  TDotNetFrameworkPtr framework = EffectiveFramework();
  if (!framework) return "";
  switch (architecture_) {
    case TLWDotNetArchitectureVer::dnArch32: return framework->FrameworkPath();
    case TLWDotNetArchitectureVer::dnArch64: return framework->FrameworkPath64();
  }
  return "";
}

std::string TLWDotNetAction::GetSDKPath() const {
  TDotNetFrameworkPtr framework = EffectiveFramework();
  if (!framework) return "";
  switch (architecture_) {
    case TLWDotNetArchitectureVer::dnArch32: return framework->SDKPath();
    case TLWDotNetArchitectureVer::dnArch64: return framework->SDKPath64();
  }
  return "";
}

std::string TLWDotNetAction::GetExecutable() {
  TDotNetFrameworkPtr framework = EffectiveFramework();
  if (!framework) return "";
  std::string path;
  switch (GetDotNetToolType()) {
    case TLWDotNetToolType::BareName: return GetDotNetTool();
    case TLWDotNetToolType::Framework:
    case TLWDotNetToolType::SDK:
      framework->GetToolPath(GetDotNetTool(), GetDotNetToolType(), path, architecture_);
      return path;
    case TLWDotNetToolType::FrameworkThenSDK:
      framework->GetToolPath(GetDotNetTool(), TLWDotNetToolType::Framework, path, architecture_);
      // The framework's copy counts only when the file is really there; a path alone does not stop
      // the fall back to the SDK.
      if (path.empty() || !FileExists(NativePath(path)))
        framework->GetToolPath(GetDotNetTool(), TLWDotNetToolType::SDK, path, architecture_);
      return path;
  }
  return "";
}

std::string TLWDotNetAction::GetStartingDir(const std::string& /*defaultDir*/) {
  // A bare name such as sn.exe has no folder part, so the result is then empty; defaultDir does
  // not stand in for it.
  return ExtractFilePath(GetExecutable());
}

bool TLWDotNetAction::BeforeGetCommandLine() {
  const std::string version = GetSDKVersion();
  // Checked before the tool type, so even a bare-name tool is refused when the version is too old.
  if (!IsValidSDKVersion(version)) {
    SendMessage("The current SDK version (" + version + ") is less than the minimum version required (" +
                    GetMinimumSDKVersion() + ")",
                stError);
    return false;
  }
  const TLWDotNetToolType toolType = GetDotNetToolType();
  std::string folder;
  switch (toolType) {
    case TLWDotNetToolType::BareName: return true;
    case TLWDotNetToolType::Framework: folder = GetFrameWorkPath(); break;
    case TLWDotNetToolType::SDK: folder = GetSDKPath(); break;
    case TLWDotNetToolType::FrameworkThenSDK:
      folder = GetFrameWorkPath();
      if (folder.empty()) folder = GetSDKPath();
      break;
  }
  if (!folder.empty()) return true;

  // For v2.0 the message shows "v2.0" with 32-bit tools and "v2.0 64-bit" with 64-bit ones,
  // because the folder looked for depends on the architecture as well as the version.
  std::string shown = version;
  if (architecture_ == TLWDotNetArchitectureVer::dnArch64) shown += " 64-bit";
  else if (architecture_ != TLWDotNetArchitectureVer::dnArch32) shown.clear();
  std::string what = ".NET Framework version";
  if (toolType == TLWDotNetToolType::SDK) what = ".NET SDK version";
  else if (toolType == TLWDotNetToolType::FrameworkThenSDK) what = ".NET Framework or SDK version";
  SendMessage("The " + what + " you are trying to use (" + shown +
                  ") is not installed. Change the version in the action properties or the default in the "
                  "Loomwright Options.",
              stError);
  return false;
}

bool TLWDotNetAction::AfterGetCommandLine(ICommandLineBuilder& /*builder*/) { return true; }

bool TLWDotNetAction::Validate(ILWActionValidationError& errors) {
  // The base's errors are gathered too: its result is the starting value, and a missing SDK can
  // only turn it to false. FrameworkThenSDK is not refused here, as the framework may hold the
  // tool.
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  if (GetDotNetToolType() == TLWDotNetToolType::SDK && GetDefaultSDKVersion() == kNoDotNetVersion) {
    errors.AddError(".NET SDK",
                    "No .NET SDKs are currently installed. You will need to install at least one .NET Framework "
                    "SDK in order to use this action.",
                    nullptr);
    ok = false;
  }
  return ok;
}

void TLWDotNetAction::GetHiddenProperties(TStringVector& names) {
  TLWExecuteAbstractAction::GetHiddenProperties(names);
  names.push_back("SDKVersion");
}

}  // namespace lw
