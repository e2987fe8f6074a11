/*
 * Describes the Delphi build action to the property system and supplies its settings, script
 * events, variable expansion and output counting. ClassInfo builds one static table of properties
 * from three sources: the action's own fields, its version-information container and its options
 * sub-object, so loading, saving and editing go through the getters and setters bound there. The
 * setters keep dependent settings consistent, and the no-config flag is pushed into the options
 * object each time that object is replaced. Variable names resolve through ExpandActionMacro,
 * which works from the chosen release, configuration and platform. Process output passes through
 * the two output handlers into shared counters, which SendCompilerMetrics then reports. The free
 * functions at the end adapt script calls to the action's methods.
 */
#include "PlugIns/DelphiPackage/LWDelphi.h"

#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"

#include <climits>
#include <stdexcept>

namespace lw {
namespace {

using A = TCustomDelphiCompilerAction;

// The constructor registers a script for each of these names, and InitialiseScriptParams picks the
// parameters by comparing against the same texts. An event renamed here but not there would still
// get Action, but none of its own parameters.
const char* const kEvents[] = {
    "OnSetVersionNumbers", "OnGenerateResourceScript", "OnBeforeCompileResource", "OnAfterCompileResource",
    "OnGenerateCFG",       "OnCFGGenerated",           "OnBeforeCompile",         "OnAfterCompile"};

// The names follow the row order of the version table, so a row added to the table also appears
// among the values of the DelphiVersion property.
std::vector<std::string> ReleaseNames() {
  std::vector<std::string> names;
  for (const auto& row : CompilerVersionTable()) names.push_back(row.memberName);
  return names;
}

// Entry i is the name of the platform with ordinal i. The loop covers 0 to kPlatformCount - 1, the
// same range that SetPlatform accepts.
std::vector<std::string> PlatformNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kPlatformCount; ++i) names.push_back(PlatformToString(static_cast<TPlatform>(i)));
  return names;
}

// Adapts accessors written for the action to the property system, which works on
// TSerializableObject. A null setter yields a read-only property. The returned reference lets the
// caller adjust the entry, for example its stored flag, straight after adding it.
TPropInfo& AddProperty(TClassInfo& info, std::string name, TPropKind kind, TValue def,
                       std::function<TValue(const A&)> get, std::function<void(A&, const TValue&)> set) {
  TPropInfo p;
  p.name = std::move(name);
  p.kind = kind;
  p.defaultValue = std::move(def);
  // The cast is unchecked, so these accessors may be called only on objects that really are of the
  // action class whose class info holds them.
  p.get = [get](const TSerializableObject& o) { return get(static_cast<const A&>(o)); };
  // The test has to come before the wrapping. A lambda around an empty std::function would itself
  // count as a setter, and would throw std::bad_function_call when used.
  if (set) p.set = [set](TSerializableObject& o, const TValue& v) { set(static_cast<A&>(o), v); };
  else p.readOnly = true;
  return info.Add(std::move(p));
}

template <class V>
V From(const TValue& v) {
  return TClassBuilder<A>::FromValue<V>(v);
}

// Version-information settings kept by the container.
void AddVersionInfoProperties(TClassInfo& info) {
  // The member pointers are captured by value because the accessors live on in the class info long
  // after this function has returned. The reference to info is used only while the table is being
  // built.
  auto flag = [&info](const char* name, bool (TVersionInfoContainer::*get)() const,
                      void (TVersionInfoContainer::*set)(bool), bool def) {
    AddProperty(
        info, name, TPropKind::Boolean, TValue(def), [get](const A& a) { return TValue((a.VersionInfo().*get)()); },
        [set](A& a, const TValue& v) { (a.VersionInfo().*set)(From<bool>(v)); });
  };
  auto number = [&info](const char* name, int (TVersionInfoContainer::*get)() const,
                        void (TVersionInfoContainer::*set)(int), int def) {
    AddProperty(
        info, name, TPropKind::Integer, TValue(static_cast<int64_t>(def)),
        [get](const A& a) { return TValue(static_cast<int64_t>((a.VersionInfo().*get)())); },
        [set](A& a, const TValue& v) { (a.VersionInfo().*set)(From<int>(v)); });
  };
  using C = TVersionInfoContainer;
  flag("IncludeVerInfo", &C::GetIncludeVerInfo, &C::SetIncludeVerInfo, false);
  flag("AutoIncBuild", &C::GetAutoIncBuild, &C::SetAutoIncBuild, false);
  number("MajorVersion", &C::GetMajorVersion, &C::SetMajorVersion, 1);
  number("MinorVersion", &C::GetMinorVersion, &C::SetMinorVersion, 0);
  number("ReleaseVersion", &C::GetReleaseVersion, &C::SetReleaseVersion, 0);
  number("BuildVersion", &C::GetBuildVersion, &C::SetBuildVersion, 0);
  flag("IsDebug", &C::GetIsDebugFlag, &C::SetIsDebugFlag, false);
  flag("IsPreRelease", &C::GetIsPreReleaseFlag, &C::SetIsPreReleaseFlag, false);
  flag("IsSpecial", &C::GetIsSpecialFlag, &C::SetIsSpecialFlag, false);
  flag("IsPrivate", &C::GetIsPrivateFlag, &C::SetIsPrivateFlag, false);
  flag("IsDLL", &C::GetIsDLLFileType, &C::SetIsDLLFileType, false);
  // This is the default declared for the property. The constructor may start a new action with the
  // locale from the global options instead, so the two can differ.
  number("Locale", &C::GetLocale, &C::SetLocale, 3081);
  AddProperty(
      info, "CodePage", TPropKind::Integer, TValue(int64_t{1252}),
      [](const A& a) { return TValue(static_cast<int64_t>(a.VersionInfo().GetCodePage())); },
      [](A& a, const TValue& v) {
        // Zero is a request for the default and is replaced before it reaches the container. A
        // value of 0 becomes the global default code page, or 1252 when there are no global
        // options, while 1250 is passed on as it is.
        int page = From<int>(v);
        if (page == 0) {
          const TLWDelphiOptions* options = DelphiOptions();
          page = options ? options->GetDefaultCodePage() : 1252;
        }
        a.VersionInfo().SetCodePage(page);
      });
  // The keys travel as one list of text lines, so setting the property hands the container the
  // whole list at once. Single keys are changed through SetVersionInfoKey.
  AddProperty(
      info, "VersionInfoKeys", TPropKind::StringList, TValue(TVersionInfoContainer::DefaultKeys()),
      [](const A& a) { return TValue(a.VersionInfo().GetVersionInfoKeyLines()); },
      [](A& a, const TValue& v) { a.VersionInfo().SetVersionInfoKeyLines(From<TStringVector>(v)); });
  flag("AutoUpdateFileVersion", &C::GetAutoUpdateFileVersionString, &C::SetAutoUpdateFileVersionString, false);
  flag("AutoUpdateProductVersion", &C::GetAutoUpdateProductVersionString, &C::SetAutoUpdateProductVersionString, false);
  flag("LinkProductVersionToFileVersion", &C::GetLinkFileAndProductVersion, &C::SetLinkFileAndProductVersion, false);
  flag("IncludeCompileDate", &C::GetIncludeCompileDate, &C::SetIncludeCompileDate, false);
}

// The compiler settings of the options sub-object the action also shows
// under their own names (not stored: they live in the sub-object).
void AddCompilerProperties(TClassInfo& info) {
  // The first name is the property on the action, the second the setting it reaches in the options
  // object. The second must match the registered spelling exactly, including unusual ones such as
  // NamspacePrefixes.
  const std::pair<const char*, const char*> forwarded[] = {
      {"Optimisation", "Optimisation"},
      {"AlignFields", "AlignFields"},
      {"StackFrames", "StackFrames"},
      {"SafeDivide", "SafeDivide"},
      {"VarStringChecks", "VarStringChecks"},
      {"BoolEval", "BoolEval"},
      {"ExtendedSyntax", "ExtendedSyntax"},
      {"TypedPointers", "TypedPointers"},
      {"OpenStrings", "OpenStrings"},
      {"HugeStrings", "HugeStrings"},
      {"AssignableConst", "AssignableConst"},
      {"RangeChecking", "RangeChecking"},
      {"IOChecking", "IOChecking"},
      {"OverflowChecking", "OverflowChecking"},
      {"DebugInfo", "DebugInfo"},
      {"LocalSymbols", "LocalSymbols"},
      {"ReferenceInfo", "ReferenceInfo"},
      {"DefinitionsOnly", "DefinitionsOnly"},
      {"Assertions", "Assertions"},
      {"UseDebugDCU", "UseDebugDCU"},
      {"ShowHints", "ShowHints"},
      {"ShowWarnings", "ShowWarnings"},
      {"Mapfile", "Mapfile"},
      {"ConsoleApp", "ConsoleApp"},
      {"IncludeTD32", "IncludeTD32"},
      {"IncludeRemoteSymbols", "IncludeRemoteSymbols"},
      {"LinkerOutput", "LinkerOutput"},
      {"IncludeNamespaces", "IncludeNamespaces"},
      {"ExportAllSymbols", "ExportAllSymbols"},
      {"GenerateHPP", "GenerateHPP"},
      {"MinStackSize", "MinStackSize"},
      {"MaxStackSize", "MaxStackSize"},
      {"ImageBase", "ImageBase"},
      {"ExeDescription", "ExeDescription"},
      {"OutputDir", "OutputDir"},
      {"UnitOutputDir", "UnitOutputDir"},
      {"BPLOutputDir", "BPLOutputDir"},
      {"DCPOutputDir", "DCPOutputDir"},
      {"BPIOutputDir", "BPIOutputDir"},
      {"HPPOutputDir", "HPPOutputDir"},
      {"OBJOutputDir", "OBJOutputDir"},
      {"NamspacePrefixes", "NamespacePrefixes"},
      {"Conditionals", "Conditionals"},
      {"SearchPath", "SearchPath"},
      {"LibraryPath", "LibraryPath"},
      {"UnitAliases", "UnitAliases"},
      {"Packages", "Packages"},
      {"UsePackages", "UsePackages"},
      {"AlwaysUseDOFSearchPath", "AlwaysUseDOFSearchPath"},
      {"AlwaysUseDelphiLibraryPath", "AlwaysUseDelphiLibraryPath"},
      {"AlwaysUseConditionalsFromDOF", "AlwaysUseConditionalsFromDOF"},
      {"StringChecks", "StringChecks"},
      {"EmitRuntimeTypeInformation", "EmitRuntimeTypeInformation"}};
  // Kind, default and enum names are copied from the option's own entry, so a change of type or
  // default made there shows up here without a second edit.
  const TClassInfo& optionsInfo = TDelphiCompilerOptions::ClassInfo();
  for (const auto& [name, optionName] : forwarded) {
    const TPropInfo* target = optionsInfo.FindProperty(optionName);
    // A row that matches no option stops the building of the class info, so a typing error
    // surfaces at the first use of ClassInfo rather than when somebody reads that property.
    if (!target) throw std::logic_error(std::string("The compiler options have no setting ") + optionName);
    // The name is copied into an ordinary string because C++17 does not allow a lambda to capture
    // a structured binding. Each pair of accessors then keeps its own copy.
    const std::string option = optionName;
    // Both accessors ask the action for its options at the time of the call and keep no pointer to
    // them. That matters because AddChildObject can swap the options object, and a remembered
    // pointer would go on addressing the old one.
    TPropInfo& p = AddProperty(
        info, name, target->kind, target->defaultValue,
        [option](const A& a) { return dynamic_cast<const TSerializableObject&>(a.Options()).GetPropertyValue(option); },
        [option](A& a, const TValue& v) {
          dynamic_cast<TSerializableObject&>(a.Options()).SetPropertyValue(option, v);
        });
    p.enumNames = target->enumNames;
    // The conditionals switch is kept with the action too.
    p.stored = std::string(name) == "AlwaysUseConditionalsFromDOF";
  }
}

// Script methods receive the general action type. This check turns a call on some other kind of
// action into an invalid_argument error that names the action, instead of a bad cast.
TCustomDelphiCompilerAction& DelphiAction(TLWAction& action) {
  auto* delphi = dynamic_cast<TCustomDelphiCompilerAction*>(&action);
  if (!delphi) throw std::invalid_argument("Not a Build Delphi action: " + action.GetActionName());
  return *delphi;
}

// A missing argument reads as an empty string. With a single argument, index 0 gives its text and
// index 1 gives "", so SetVersionInfoKey called with just a name sets an empty value.
std::string TextArgument(const std::vector<TValue>& args, size_t index) {
  return index < args.size() ? TClassBuilder<A>::FromValue<std::string>(args[index]) : std::string();
}

}  // namespace

// ------------------------------------------------------------ class info

const TClassInfo& TCustomDelphiCompilerAction::ClassInfo() {
  // The static local is built on the first call and shared by all actions of the class. Entries
  // given a plain member pointer are written directly, while those given a getter and a setter
  // pass through the checks and side effects of that setter.
  static const TClassInfo info(
      "TCustomDelphiCompilerAction", "", &TLWAction::ClassInfo(), nullptr, [](TClassInfo& built) {
        TClassBuilder<A> c(built);
        c.String("ProjectFile", &A::ProjectFile);
        c.String("SettingsFile", &A::SettingsFile);
        c.Enum<TCompilerVersion>("DelphiVersion", &A::GetDelphiVersion, &A::SetDelphiVersion, ReleaseNames(),
                                 TCompilerVersion::Delphi10_3);
        // A second, numeric way to set the release that DelphiVersion holds: both setters write
        // delphiVersion_. It is not stored, so a saved action does not carry the same choice
        // twice.
        c.Integer("CompilerVersion", &A::GetCompilerVersion, &A::SetCompilerVersion, 26).stored = false;
        c.Enum<TPlatform>("Platform", &A::GetPlatform, &A::SetPlatform, PlatformNames(), TPlatform::Win32);
        c.String("ConfigName", &A::GetConfigName, &A::SetConfigName, "Release");
        c.Boolean("BuildAll", &A::BuildAll, true);
        c.String("ExtraCommandline", &A::ExtraCommandline);
        c.String("StartingDir", &A::StartingDir);
        c.String("IconFile", &A::IconFile);
        c.Boolean("RegenerateResource", &A::RegenerateResource, true);
        c.Set("UseProjectSettings", &A::UseProjectSettings,
              {"usPackages", "usCompiler", "usLinker", "usDirectories", "usVersionInfo"});
        c.Boolean("UseVersionFromDOF", &A::UseVersionFromDOF);
        // This entry stands before UpdateVersionInfoKeys for a reason. SetUpdateVersionInfoKeys
        // drops a true value while the DOF update is off, so code that applies the properties in
        // table order has to reach this one first.
        c.Boolean("UpdateDofFile", &A::GetUpdateDofFile, &A::SetUpdateDofFile);
        c.Boolean("UpdateVersionInfoKeys", &A::GetUpdateVersionInfoKeys, &A::SetUpdateVersionInfoKeys);
        c.Boolean("UsePropertySet", &A::UsePropertySet);
        c.String("VersionInfoPropertySetName", &A::VersionInfoPropertySetName);
        c.Boolean("DebugVersionNumbers", &A::DebugVersionNumbers);
        c.Boolean("IncludeManifest", &A::IncludeManifest);
        c.String("ManifestFile", &A::ManifestFile);
        // The setter may put a text into ResourceCompilerOptions. With the options listed after
        // the type, values applied in table order end with the explicit options text in place.
        c.Enum<TLWDelphiResourceCompiler>("ResourceCompilerType", &A::GetResourceCompilerType,
                                          &A::SetResourceCompilerType, {"rcBorland", "rcMicrosoft", "rcOther"},
                                          TLWDelphiResourceCompiler::rcBorland);
        c.String("ResourceCompilerPath", &A::ResourceCompilerPath);
        c.String("ResourceCompilerOptions", &A::ResourceCompilerOptions);
        c.Boolean("CompileProjectResources", &A::CompileProjectResources);
        c.Boolean("CompileRIDL", &A::CompileRIDL, true);
        c.Boolean("RIDLOutputSameFolder", &A::RIDLOutputSameFolder, true);
        c.String("GenTLBOptions", &A::GenTLBOptions);
        c.Boolean("UpdatePackageSource", &A::UpdatePackageSource);
        c.Boolean("AllowImplicitImport", &A::AllowImplicitImport, true);
        c.Boolean("WarningsAsError", &A::WarningsAsError);
        c.Boolean("HintsAsError", &A::HintsAsError);
        c.Boolean("KeepCFG", &A::KeepCFG);
        c.Boolean("VerboseOutput", &A::VerboseOutput);
        c.Boolean("WorkAroundD5Bug", &A::WorkAroundD5Bug);
        c.Boolean("UseEurekaLogCompiler", &A::UseEurekaLogCompiler);
        c.Boolean("EurekalogVerboseLogging", &A::EurekalogVerboseLogging);
        c.Boolean("UseFastDCCCompiler", &A::UseFastDCCCompiler);
        c.String("FastDCCOptions", &A::FastDCCOptions);
        c.Boolean("Use64bitCompiler", &A::Use64bitCompiler);
        c.Boolean("EnableTimeout", &A::GetEnableTimeoutSetting, &A::SetEnableTimeoutSetting);
        // The value is in whole minutes. GetTimeoutLength and SetTimeoutLength offer the same
        // setting in milliseconds.
        c.Cardinal("TimeoutLength", &A::GetTimeoutMinutes, &A::SetTimeoutMinutes, 1);
        c.Enum<TFrameWorkType>("FrameWorkType", &A::FrameWorkType, {"None", "VCL", "FMX"}, TFrameWorkType::VCL);
        c.Enum<TPlatformSDKType>("PlatformSDKType", &A::PlatformSDKType, {"ProjectSDK", "FileSDK", "CustomSDK"},
                                 TPlatformSDKType::ProjectSDK);
        c.String("PlatformSDKFile", &A::PlatformSDKFile);
        c.String("PlatformSDKSysRoot", &A::PlatformSDKSysRoot);
        c.String("PlatformSDKLibPath", &A::PlatformSDKLibPath);
        c.String("PlatformSDKFrameworkPath", &A::PlatformSDKFrameworkPath);
        c.Boolean("NoConfig", &A::GetNoConfig, &A::SetNoConfig);
        c.String("CustomVCLStyles", &A::GetCustomVCLStyles, &A::SetCustomVCLStyles).stored = false;
        // The three counters are results, not settings: the null setter makes them read-only, and
        // they are left out of what is stored.
        AddProperty(
            built, "ErrorCount", TPropKind::Integer, TValue(int64_t{0}),
            [](const A& a) { return TValue(static_cast<int64_t>(a.GetErrorCount())); }, nullptr)
            .stored = false;
        AddProperty(
            built, "WarningCount", TPropKind::Integer, TValue(int64_t{0}),
            [](const A& a) { return TValue(static_cast<int64_t>(a.GetWarningCount())); }, nullptr)
            .stored = false;
        AddProperty(
            built, "HintCount", TPropKind::Integer, TValue(int64_t{0}),
            [](const A& a) { return TValue(static_cast<int64_t>(a.GetHintCount())); }, nullptr)
            .stored = false;
        // The version settings and the forwarded compiler settings join the same table, so scripts
        // and property lists find them on the action as if they were its own.
        AddVersionInfoProperties(built);
        AddCompilerProperties(built);
      });
  return info;
}

// The concrete action adds no properties. It supplies its own class name and persistence id, and
// takes everything else from the parent class info.
const TClassInfo& TDelphiCompilerAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TDelphiCompilerAction>(
      "TDelphiCompilerAction", kPersistenceId, &TCustomDelphiCompilerAction::ClassInfo(), [](auto&) {});
  return info;
}

// ------------------------------------------------------------ lifecycle

TCustomDelphiCompilerAction::TCustomDelphiCompilerAction() : options_(std::make_shared<TDelphiCompilerOptions>()) {
  // The global options may be absent. The release then falls back to Delphi10_3, and the container
  // keeps the locale and code page it was created with.
  const TLWDelphiOptions* global = DelphiOptions();
  delphiVersion_ = global ? global->GetDefaultCompilerVersion() : TCompilerVersion::Delphi10_3;
  if (global) {
    versionInfo_.SetLocale(global->GetDefaultLocale());
    versionInfo_.SetCodePage(global->GetDefaultCodePage());
  }
  // The scripts have to be registered here because RunScriptEvent treats an event without a script
  // as having nothing to run.
  for (const char* event : kEvents) AddScript(event);
  SetCanTerminate(true);
}

TCustomDelphiCompilerAction::~TCustomDelphiCompilerAction() = default;

// The options object is the one child, so it is handed out for storing as an object of its own.
// This is why the forwarded compiler properties are mostly marked as not stored.
std::vector<std::shared_ptr<TSerializableObject>> TCustomDelphiCompilerAction::GetChildren() { return {options_}; }

// Takes a loaded options object in place of the one made by the constructor and shares its
// ownership. A null child or one of another type is refused with false, and the present options
// stay.
bool TCustomDelphiCompilerAction::AddChildObject(std::shared_ptr<TSerializableObject> child) {
  auto loaded = std::dynamic_pointer_cast<TDelphiCompilerOptions>(child);
  if (!loaded) return false;
  options_ = loaded;
  // The replacement knows nothing of the action's flag, so the flag is applied again. Without this
  // step a loaded options object could disagree with noConfig_.
  options_->SetNoConfig(noConfig_);
  return true;
}

// Applies the flag once more after loading, so the result does not depend on whether the flag or
// the options object was read first.
void TCustomDelphiCompilerAction::Loaded() { options_->SetNoConfig(noConfig_); }

// ------------------------------------------------------------ settings

void TCustomDelphiCompilerAction::SetDelphiVersion(TCompilerVersion value) {
  // The check comes before the assignment, so a refused value leaves the previous release in
  // place.
  if (!IsValidCompilerVersion(Ordinal(value)))
    throw std::out_of_range("Invalid compiler version : " + std::to_string(Ordinal(value)));
  delphiVersion_ = value;
}

void TCustomDelphiCompilerAction::SetCompilerVersion(int value) {
  // Tests the raw number before the cast, by the same rule as SetDelphiVersion, so neither route
  // can store a release the validity check rejects.
  if (!IsValidCompilerVersion(value)) throw std::out_of_range("Invalid compiler version : " + std::to_string(value));
  delphiVersion_ = static_cast<TCompilerVersion>(value);
}

void TCustomDelphiCompilerAction::SetPlatform(TPlatform value) {
  // The ordinal can be out of range when the value was cast from a number. Valid ordinals run from
  // 0 to kPlatformCount - 1.
  if (Ordinal(value) < 0 || Ordinal(value) >= kPlatformCount)
    throw std::out_of_range("Invalid platform : " + std::to_string(Ordinal(value)));
  platform_ = value;
}

void TCustomDelphiCompilerAction::SetConfigName(const std::string& value) { configName_ = value; }

void TCustomDelphiCompilerAction::SetUpdateDofFile(bool value) {
  updateDofFile_ = value;
  // Updating the keys depends on updating the DOF file, so switching the latter off clears both.
  // Switching it on again does not bring the keys flag back.
  if (!value) updateVersionInfoKeys_ = false;
}

void TCustomDelphiCompilerAction::SetUpdateVersionInfoKeys(bool value) {
  // A request for true is silently dropped while the DOF update is off, so callers must set
  // UpdateDofFile first.
  updateVersionInfoKeys_ = value && updateDofFile_;
}

void TCustomDelphiCompilerAction::SetResourceCompilerType(TLWDelphiResourceCompiler value) {
  resourceCompilerType_ = value;
  // Only blank options are filled in, so a text the user entered survives the change of compiler.
  // Going back to another type leaves the inserted text where it is.
  if (value == TLWDelphiResourceCompiler::rcMicrosoft && Trim(ResourceCompilerOptions).empty())
    ResourceCompilerOptions = "%1%";
}

void TCustomDelphiCompilerAction::SetNoConfig(bool value) {
  // The action keeps its own copy of the flag as well as passing it on, because options_ may be
  // replaced later and the new object must be given the same value.
  noConfig_ = value;
  options_->SetNoConfig(value);
}

int TCustomDelphiCompilerAction::GetTimeoutLength() {
  // The limit is applied in 64 bits before narrowing. An int holds at most 2,147,483,647
  // milliseconds, so 35,791 minutes still fit but 35,792 do not and are reported as INT_MAX.
  return static_cast<int>(std::min<int64_t>(TimeoutMilliseconds(), INT_MAX));
}

void TCustomDelphiCompilerAction::SetTimeoutLength(int milliseconds) {
  // Rounds up to whole minutes, so a short timeout does not turn into zero: 1 gives 1, 60000 gives
  // 1 and 60001 gives 2. Zero and negative values give 0. The sum is done in 64 bits because
  // adding 59999 to a value near INT_MAX would overflow an int.
  timeoutLength_ = milliseconds <= 0 ? 0 : static_cast<uint32_t>((static_cast<int64_t>(milliseconds) + 59999) / 60000);
}

std::string TCustomDelphiCompilerAction::GetPlatformName() const {
  // There are three cases by release: from XE2 on the chosen platform counts, XE is fixed to
  // Win32, and earlier releases have no platform name. An empty result is therefore normal and
  // callers must allow for it.
  if (delphiVersion_ >= TCompilerVersion::DelphiXE2) return PlatformToString(platform_);
  if (delphiVersion_ == TCompilerVersion::DelphiXE) return "Win32";
  return "";
}

std::string TCustomDelphiCompilerAction::GetFormattedDescription() {
  std::string text = "Build Delphi";
  // Releases before XE2 show Win32 whatever platform_ holds. With the project App.dpr such an
  // action reads "Build Delphi Win32 [ App.dpr ]". The project path appears as entered, with its
  // variables unexpanded.
  text += delphiVersion_ >= TCompilerVersion::DelphiXE2 ? " " + PlatformToString(platform_) : " Win32";
  return text + " [ " + ProjectFile + " ]";
}

bool TCustomDelphiCompilerAction::Validate(ILWActionValidationError& errors) {
  // The base checks run first and their result is kept. A missing project file does not end the
  // method, so a bad configuration name is reported in the same pass.
  bool ok = TLWAction::Validate(errors);
  if (ProjectFile.empty()) {
    errors.AddError("Project File", "Project file has not been set");
    ok = false;
  }
  // ExpandActionMacro answers CONFIG with this very text, so a name that contains the variable
  // would refer to itself.
  if (ContainsText(configName_, "%CONFIG%")) {
    errors.AddError("Config Name",
                    "Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a reserved variable "
                    "name in the Delphi Action");
    return false;
  }
  return ok;
}

void TCustomDelphiCompilerAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  // The lines come in three forms: a heading in brackets, a property name alone, and a name with a
  // caption after the equals sign. Their order matters, since a property belongs to the heading
  // above it.
  for (const char* line : {"[Build Options]",
                           "DelphiVersion",
                           "BuildAll= Build All",
                           "ExtraCommandline",
                           "RegenerateResource=Regenerate Resource",
                           "UseEurekaLogCompiler",
                           "[Project]",
                           "ProjectFile=Delphi Project",
                           "IconFile=Icon",
                           "StartingDir=Starting Directory",
                           "ExeDescription",
                           "Packages",
                           "UsePackages",
                           "AlwaysUseDOFSearchPath",
                           "AlwaysUseDelphiLibraryPath",
                           "AlwaysUseConditionalsFromDOF",
                           "UseVersionFromDOF=AlwaysUseVersionFromDOF",
                           "[Code Generation]",
                           "Optimisation",
                           "AlignFields",
                           "StackFrames",
                           "SafeDivide",
                           "[Syntax Options]",
                           "VarStringChecks",
                           "BoolEval",
                           "ExtendedSyntax",
                           "TypedPointers",
                           "OpenStrings",
                           "HugeStrings",
                           "AssignableConst",
                           "[Runtime Errors]",
                           "RangeChecking",
                           "IOChecking",
                           "OverflowChecking",
                           "[Debugging]",
                           "DebugInfo",
                           "LocalSymbols",
                           "ReferenceInfo",
                           "DefinitionsOnly",
                           "Assertions",
                           "UseDebugDCU",
                           "[Messages]",
                           "ShowHints",
                           "ShowWarnings",
                           "[Map File]",
                           "Mapfile",
                           "[Exe/DLL Options]",
                           "ConsoleApp",
                           "IncludeTD32",
                           "IncludeRemoteSymbols",
                           "[Linker Output]",
                           "LinkerOutput",
                           "IncludeNamespaces",
                           "ExportAllSymbols",
                           "GenerateHPP",
                           "[Memory Sizes]",
                           "MinStackSize",
                           "MaxStackSize",
                           "ImageBase",
                           "[Directories]",
                           "OutputDir",
                           "UnitOutputDir",
                           "BPLOutputDir",
                           "DCPOutputDir",
                           "Conditionals",
                           "SearchPath",
                           "LibraryPath",
                           "UnitAliases",
                           "[Messages]",
                           "WarningsAsError",
                           "HintsAsError",
                           "AllowImplicitImport",
                           "[Resource Compiler]",
                           "ResourceCompilerType",
                           "ResourceCompilerPath",
                           "ResourceCompilerOptions",
                           "[RIDL]",
                           "CompileRIDL",
                           "RIDLOutputSameFolder"})
    lines.push_back(line);
}

void TCustomDelphiCompilerAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  // Each entry is a property name, an equals sign and the help text. The name has to match the one
  // registered in ClassInfo for the text to find its property.
  for (const char* line :
       {"CompilerVersion=Select the Delphi Compiler version you wish to use.", "BuildAll=Build All",
        "ExtraCommandline=Add Extra command line options you wish to pass to the Delphi compiler here.",
        "ProjectFile=Delphi Project File", "IconFile=Select the Icon file to be used as the projects main icon.",
        "RegenerateResource=Regenerate Resource before compiling. This is needed if you wish to update the version "
        "info.",
        "StartingDir=Starting Directory for the compiler.", "WarningsAsError=Treat Warnings as Errors",
        "HintsAsError=Treat Hints as Errors",
        "UseEurekaLogCompiler=Use the EurekaLog Compiler (ecc32.exe) instead of the delphi command line compiler"})
    lines.push_back(line);
}

void TCustomDelphiCompilerAction::GetHiddenProperties(TStringVector& names) {
  TLWAction::GetHiddenProperties(names);
  // These properties are hidden from display but remain registered, so they can still be read and
  // set by name. CompilerVersion is among them because DelphiVersion already shows the same
  // choice.
  for (const char* name :
       {"CompilerOpt", "VersionInfoKeys", "CodePage", "Options", "AutoIncBuild", "IncludeVerInfo", "MajorVersion",
        "MinorVersion", "ReleaseVersion", "BuildVersion", "IsDebug", "IsPreRelease", "IsSpecial", "IsPrivate", "IsDLL",
        "Locale", "VersionInfoPropertySetName", "CompilerVersion"})
    names.push_back(name);
}

void TCustomDelphiCompilerAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  TLWAction::InitialiseScriptParams(event, params);
  // Every event gets the action itself in addition to the base parameters, and RunScriptEvent
  // fills it in before each run. The branches below add what a single event needs, and an unknown
  // event name gets nothing more.
  params.Add("Action", TScriptParamType::Object);
  if (SameText(event, "OnSetVersionNumbers")) {
    for (const char* name : {"MajorVersion", "MinorVersion", "ReleaseVersion", "BuildVersion"})
      params.Add(name, TScriptParamType::Integer, true);
  } else if (SameText(event, "OnGenerateResourceScript")) {
    params.Add("SkipResource", TScriptParamType::Boolean, true);
    // The version texts ("1.0.0.5") the resource will hold.
    params.Add("FileVersion", TScriptParamType::String, true);
    params.Add("ProductVersion", TScriptParamType::String, true);
  } else if (SameText(event, "OnBeforeCompileResource")) {
    params.Add("SkipResource", TScriptParamType::Boolean, true);
  } else if (SameText(event, "OnAfterCompileResource")) {
    params.Add("UpdateDOF", TScriptParamType::Boolean, true);
  } else if (SameText(event, "OnGenerateCFG")) {
    params.Add("LibraryPath", TScriptParamType::String, true);
  } else if (SameText(event, "OnCFGGenerated")) {
    params.Add("CFGStrings", TScriptParamType::StringList, true);
  } else if (SameText(event, "OnBeforeCompile")) {
    params.Add("SkipCompile", TScriptParamType::Boolean, true);
  } else if (SameText(event, "OnAfterCompile")) {
    params.Add("CompilerResult", TScriptParamType::Integer, true);
  }
}

// Runs the script of one event if there is one. The result is false only when executing it failed.
// A true result with a null out means that nothing ran, so a caller that wants to read parameters
// back must test the pointer as well.
bool TCustomDelphiCompilerAction::RunScriptEvent(const std::string& event,
                                                 const std::function<void(TScriptParams&)>& fill, TScriptParams** out) {
  // Cleared first, so that each early return leaves the caller with null and not with a stale
  // pointer.
  if (out) *out = nullptr;
  if (!GetScriptByName(event)) return true;
  TScriptParams& params = ScriptParams(event);
  if (params.All().empty()) return true;
  // The action is set before fill is called, so fill has only the parameters of its own event to
  // supply.
  params.SetObject("Action", this);
  if (fill) fill(params);
  bool result = true;
  if (!ExecuteScript(event, result)) return false;
  // The pointer refers to the parameter set the action keeps for this event, not to a copy. The
  // caller reads the values the script left there and must not free it.
  if (out) *out = &params;
  return true;
}

// ------------------------------------------------------------ variables

bool TCustomDelphiCompilerAction::ExpandActionMacro(const std::string& name, std::string& value) {
  // From XE on, CONFIG and PLATFORM are answered from the action's settings before the IDE
  // variables are looked at, so they win over an IDE variable of the same name. For earlier
  // releases these names are looked up like any other.
  if (delphiVersion_ >= TCompilerVersion::DelphiXE) {
    if (SameText(name, "CONFIG")) {
      value = configName_;
      return true;
    }
    if (SameText(name, "PLATFORM")) {
      value = GetPlatformName();
      return true;
    }
  }
  // On false the value is left untouched, which tells the caller that the name is not known here.
  if (!TDelphiVariables::IsVariableDefined(delphiVersion_, name)) return false;
  // An IDE variable's value may name others; a value that names itself
  // ends after a few rounds instead of recursing without end.
  const std::string raw = TDelphiVariables::GetVariable(delphiVersion_, name);
  // The depth counts expansions in progress on this action. If a variable A holds "%A%", the calls
  // at depths 0 to 7 each expand it again, and the call at depth 8 returns the raw text, which
  // ends the chain.
  if (macroDepth_ >= 8) {
    value = raw;
    return true;
  }
  // The count must go down on both ways out. If an exception skipped that, eight failed expansions
  // would leave the depth at 8 and every later IDE variable would come back unexpanded.
  ++macroDepth_;
  try {
    value = ExpandExpression(raw, false);
  } catch (...) {
    --macroDepth_;
    throw;
  }
  --macroDepth_;
  return true;
}

void TCustomDelphiCompilerAction::UpdateVariableNameSpace() {
  TVariableStore& vars = Host().Variables();
  // Each variable of the chosen release is published with its value already expanded. The list
  // depends on delphiVersion_, so the method has to run again after a change of release.
  for (const auto& [name, raw] : TDelphiVariables::Variables(delphiVersion_)) {
    std::string value;
    ExpandActionMacro(name, value);
    vars.DefineLocal(name, TVariableType::String, value);
  }
  // The two names are defined after the loop, so they replace IDE variables of the same name.
  // References to %CONFIG% are cut out so that the variable cannot contain itself:
  // "Release%CONFIG%" is published as "Release".
  vars.DefineLocal("CONFIG", TVariableType::String, ReplaceAllText(configName_, "%CONFIG%", ""));
  // This differs from GetPlatformName for releases before XE: that method returns an empty text,
  // while the published variable is Win32 for everything before XE2.
  vars.DefineLocal("PLATFORM", TVariableType::String,
                   delphiVersion_ < TCompilerVersion::DelphiXE2 ? "Win32" : PlatformToString(platform_));
}

TDelphiProjectTarget TCustomDelphiCompilerAction::Target(const std::string& config) const {
  // The platform stays blank for releases before XE2. The configuration is used as given, so the
  // caller expands it first, as ReloadPackageList does.
  return {delphiVersion_, delphiVersion_ >= TCompilerVersion::DelphiXE2 ? PlatformToString(platform_) : "", config};
}

TDelphiExpandProc TCustomDelphiCompilerAction::Expander() {
  // The returned function holds a plain pointer to this action, so it must not be kept beyond the
  // action's lifetime.
  return [this](const std::string& text) { return ExpandExpression(text, false); };
}

// ------------------------------------------------------------ output

void TCustomDelphiCompilerAction::OnStdOutData(IProcess& /*process*/, const std::string& text) {
  // One chunk of standard output can hold several lines. It is split first so that the counters
  // and the log each receive single lines.
  for (const std::string& line : SplitOutputLines(text)) {
    output_.CountStdOutLine(line, AllowImplicitImport);
    SendMessage(line, stInfo);
  }
}

void TCustomDelphiCompilerAction::OnStdErrData(IProcess& /*process*/, const std::string& line) {
  // Here the text is counted as one line without splitting, and it goes to the log as an error
  // whatever it says.
  output_.CountStdErrLine(line, AllowImplicitImport);
  SendMessage(line, stError);
}

void TCustomDelphiCompilerAction::SendCompilerMetrics() {
  // The numbers are the running totals in output_, so they are complete only after the last output
  // of the process has been handled.
  SendMetricInt("Compiler", "Warnings", output_.Warnings(), false);
  SendMetricInt("Compiler", "Hints", output_.Hints(), false);
  SendMetricInt("Compiler", "Errors", output_.Errors(), false);
  SendMetricInt("Compiler", "Lines", output_.LinesCompiled(), false);
}

// ------------------------------------------------------------ script methods

void TCustomDelphiCompilerAction::SetVersionInfoKey(const std::string& name, const std::string& value) {
  versionInfo_.SetVersionInfoKey(name, value);
}

std::string TCustomDelphiCompilerAction::GetVersionInfoKey(const std::string& name) const {
  return versionInfo_.GetVersionInfoKey(name);
}

void TCustomDelphiCompilerAction::ReloadPackageList() {
  std::string project, settings, config;
  // Each expansion that fails ends the method with the present package list unchanged. The texts
  // are expanded into local variables, so the action's own settings keep their variable
  // references.
  if (!TryExpandExpression("Projectfile", ProjectFile, project, true)) return;
  if (!TryExpandExpression("Settingsfile", SettingsFile, settings, false)) return;
  if (!TryExpandExpression("ConfigName", configName_, config, false)) return;
  // Without a settings file of its own the project file serves as the source, so the settings are
  // read from the project itself.
  if (settings.empty()) settings = project;
  // The settings are read into a scratch object, and just the packages are copied over. Reading
  // straight into options_ would put the other options at risk, above all when the reading fails
  // halfway.
  TDelphiCompilerOptions fresh;
  std::string error;
  // The selection is a bit mask with one bit for each setting group, placed at the group's
  // ordinal. Here a single bit asks for the packages alone. On failure the old list stays and the
  // error text goes to the log.
  if (ReadProjectSettings(Target(config), settings, 1 << static_cast<int>(TLWUseProjectSetting::usPackages), fresh,
                          error))
    options_->SetPackages(fresh.GetPackages());
  else SendMessage("Error loading package list from projectsettings : " + error, stError);
}

// Script entry point for setting a key. The empty value it returns stands for no result, and
// arguments left out are taken as empty texts.
TValue DelphiSetVersionInfoKeyMethod(TLWAction& action, const std::vector<TValue>& args) {
  DelphiAction(action).SetVersionInfoKey(TextArgument(args, 0), TextArgument(args, 1));
  return TValue();
}

TValue DelphiGetVersionInfoKeyMethod(TLWAction& action, const std::vector<TValue>& args) {
  return TValue(DelphiAction(action).GetVersionInfoKey(TextArgument(args, 0)));
}

// The script gets no result to test: problems with reading the settings appear as an error message
// in the log, and the package list then stays as it was.
TValue DelphiReloadPackageListMethod(TLWAction& action, const std::vector<TValue>& /*args*/) {
  DelphiAction(action).ReloadPackageList();
  return TValue();
}

TValue DelphiSetDelphiVariableMethod(TLWAction& /*action*/, const std::vector<TValue>& args) {
  // Unlike the other script methods, this one insists on all its arguments, since the release
  // number has no sensible default. Extra arguments are ignored.
  if (args.size() < 3) throw std::invalid_argument("SetDelphiVariable needs a release, a name and a value");
  const int version = TClassBuilder<A>::FromValue<int>(args[0]);
  // The number is tested before the cast, so an unknown release is refused before the variable
  // table is touched.
  if (!IsValidCompilerVersion(version))
    throw std::out_of_range("Invalid compiler version : " + std::to_string(version));
  // The variables are held per release in TDelphiVariables and not in the action, which is why the
  // action parameter goes unused. Actions that look up variables for the same release share the
  // new value.
  TDelphiVariables::RegisterOrSetVariable(static_cast<TCompilerVersion>(version), TextArgument(args, 1),
                                          TextArgument(args, 2));
  return TValue();
}

}  // namespace lw
