// The package's registration, as ordered tables: the global Delphi options,
// the host system variables and IDE variables of the installed releases,
// the Build Delphi action with its script constants and methods, and what
// scripts see of the compiler releases and platforms.
#include "Host/Icons.h"
#include "Host/Registration.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWBPGFileIterator.h"
#include "PlugIns/DelphiPackage/LWBPGFileIteratorPages.h"
#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/LWDUnitActions.h"
#include "PlugIns/DelphiPackage/LWDUnitPages.h"
#include "PlugIns/DelphiPackage/LWEurekaLogPaths.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiCBuilderOutputPages.h"
#include "PlugIns/DelphiPackage/LWDelphiCompilerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiDirectoriesPages.h"
#include "PlugIns/DelphiPackage/LWDelphiEditors.h"
#include "PlugIns/DelphiPackage/LWDelphiLinkerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiResCompilerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfoPages.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionWizard.h"
#include "PlugIns/DelphiPackage/LWPALAction.h"
#include "PlugIns/DelphiPackage/LWPALActionPages.h"
#include "PlugIns/DelphiPackage/LWPALOptions.h"
#include "PlugIns/DelphiPackage/LWProjectPages.h"
#include "PlugIns/DelphiPackage/LWPALOptionsPages.h"
#include "PlugIns/DelphiPackage/LWResourceCompilerEditors.h"
#include "PlugIns/DelphiPackage/LWResourceCompilerPages.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKPages.h"

namespace lw {
namespace {

// The script names of the releases; three do not follow the member names.
const char* const kReleaseConstants[kCompilerVersionCount] = {
    "cvDelphi3",    "cvDelphi4",   "cvDelphi5",   "cvDelphi6",    "cvDelphi7",    "cvBCB3",       "cvBCB4",
    "cvBCB5",       "cvBCB6",      "cvBCB7",      "cvDelphi2005", "cvDelphi2006", "cvDelphi2007", "cvDelphi2009",
    "cvDelphi2010", "cvDelphiXE",  "cvDelphiXE2", "cvDelphiXE3",  "cvDelphiXE4",  "cvDelphiXE5",  "cvDelphiXE6",
    "cvDelphiXE7",  "cvDelphiXE8", "cvDelphi10",  "cvDelphi10_1", "cvDelphi10_2", "cvDelphi10_3", "cvDelphi10_4",
    "cvDelphi11",   "cvDelphi12",  "cvDelphi13"};

// The global options (and, in the designer, their pages).
void RegisterDelphiOptions(IPackageLoadContext& context, bool /*designTime*/) { RegisterOptions(context); }

// The installed releases' variables; before any action class is registered.
void RegisterSystemVariables(IPackageLoadContext& context, bool /*designTime*/) { InitSystemVariables(context); }

// Gives each editor class a plain function of one common signature, so that its address can stand
// in a row of kEditorRows. E needs a default constructor and must derive from IPropertyEditor, or
// the conversion of the returned pointer does not compile.
template <class E>
std::unique_ptr<IPropertyEditor> NewEditor() {
  return std::make_unique<E>();
}

// The inspector's editors of the action's settings.
// clang-format off
const TEditorRow kEditorRows[] = {
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TSelectDirectoryEditor>, "StartingDir"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiFileNameEdit>, "ProjectFile"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiProjectIconEdit>, "IconFile"},
    {"TCompilerVersion", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiCompilerVersionEditor>, "DelphiVersion"},
    {"Integer", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiCompilerLocaleEditor>, "Locale"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiSearchPathEditor>, "LibraryPath"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiSearchPathEditor>, "SearchPath"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TSelectDirectoryEditor>, "DCPOutputDir"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TSelectDirectoryEditor>, "OutputDir"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TSelectDirectoryEditor>, "UnitOutputDir"},
    {"string", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TSelectDirectoryEditor>, "BPLOutputDir"},
    {"Integer", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiMapFileEditor>, "MapFile"},
    {"Integer", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &NewEditor<TDelphiLinkerOutputEditor>, "LinkerOutput"},
    {"Integer", "TBorlandResourceCompilerAction", &TBorlandResourceCompilerAction::ClassInfo, &NewEditor<TResourceCompilerVersionEditor>, "CompilerVersion"},
    {"string", "TBorlandResourceCompilerAction", &TBorlandResourceCompilerAction::ClassInfo, &NewEditor<TScriptFileEditor>, "ScriptFile"},
};
// clang-format on

void RegisterActionEditors(IPackageLoadContext& context, bool designTime) {
  // Outside the designer the table is not used at all. It also holds rows for
  // TBorlandResourceCompilerAction, whose own action row comes later in kActionSteps, so those
  // editors are handed over before that action is.
  if (designTime) RegisterEditorRows(context, kEditorRows);
}

// The values scripts give the build action's map-file, alignment and
// linker-output settings (fa16 and loGenerateAllCBuilder have none).
void RegisterSettingConstants(IPackageLoadContext& context, bool /*designTime*/) {
  // The numbers are positions in each setting's list, not measures: a script that writes fa8
  // passes 3, not 8. Existing scripts depend on these values, and nothing here ties them to the
  // C++ enums, so a change on either side has to be carried over by hand.
  const std::pair<const char*, int> constants[] = {{"mfNone", 0},
                                                   {"mfSegments", 1},
                                                   {"mfPublics", 2},
                                                   {"mfDetailed", 3},
                                                   {"fa1", 0},
                                                   {"fa2", 1},
                                                   {"fa4", 2},
                                                   {"fa8", 3},
                                                   {"loGenerateDCU", 0},
                                                   {"loGenerateCOBJ", 1},
                                                   {"loGenerateCPlusObj", 2}};
  for (const auto& [name, value] : constants) context.ScriptingService().RegisterScriptConstant(name, value);
}

void RegisterReleaseConstants(IPackageLoadContext& context, bool /*designTime*/) {
  // The value of a constant is its place in kReleaseConstants, so that table must keep the order
  // of TCompilerVersion: cvDelphi7 is 4, cvBCB3 is 5 and cvDelphi2005 is 10. A name inserted in
  // the wrong place shifts the later ones. A list shorter than kCompilerVersionCount still
  // compiles and leaves null names at its end, while a longer one is rejected by the compiler.
  for (int i = 0; i < kCompilerVersionCount; ++i)
    context.ScriptingService().RegisterScriptConstant(kReleaseConstants[i], i);
}

void RegisterScriptEnums(IPackageLoadContext& context, bool /*designTime*/) {
  ICoreScriptingService& scripting = context.ScriptingService();
  std::vector<std::pair<std::string, int64_t>> versions;
  // Each row brings its own release, so the numbers stay right whatever order the table is in. The
  // names are the enum's member names, which for a few releases differ from the cv constants
  // registered separately.
  for (const auto& row : CompilerVersionTable()) versions.emplace_back(row.memberName, Ordinal(row.version));
  scripting.RegisterScriptEnum("TCompilerVersion", versions);
  std::vector<std::pair<std::string, int64_t>> platforms;
  // Counts through the platforms by ordinal, which needs TPlatform to run from 0 to kPlatformCount
  // - 1 without gaps; the names come from PlatformToString, so scripts see the same spelling as
  // the rest of the package.
  for (int i = 0; i < kPlatformCount; ++i) platforms.emplace_back(PlatformToString(static_cast<TPlatform>(i)), i);
  scripting.RegisterScriptEnum("TPlatform", platforms);
  // Unlike the two lists above, this one is written out by hand and does not follow a table or a
  // count.
  scripting.RegisterScriptEnum(
      "TLWUseProjectSetting",
      {{"usPackages", 0}, {"usCompiler", 1}, {"usLinker", 2}, {"usDirectories", 3}, {"usVersionInfo", 4}});
}

// Shared argument check of the two environment-variable methods. It returns only numbers that
// IsValidCompilerVersion accepts, so the callers can cast the result to TCompilerVersion without a
// test of their own.
int ReleaseArgument(const std::vector<TValue>& args) {
  // A missing argument becomes -1 and goes through the same check as a number given by the script,
  // so the message then reads "Invalid compiler version : -1".
  const int version = args.empty() ? -1 : TClassBuilder<TSerializableObject>::FromValue<int>(args[0]);
  if (!IsValidCompilerVersion(version))
    throw std::out_of_range("Invalid compiler version : " + std::to_string(version));
  return version;
}

// Whether the global options read a release's IDE environment variables.
TValue GetReadEnvironmentVarsMethod(TLWAction& /*action*/, const std::vector<TValue>& args) {
  const TLWDelphiOptions* options = DelphiOptions();
  // The test for the options object comes first: without one the answer is false and the argument
  // is not even looked at, so a bad release number raises only when the object exists.
  return TValue(options && options->GetReadEnvironmentVars(static_cast<TCompilerVersion>(ReleaseArgument(args))));
}

// Like its counterpart for reading, it ignores the action it is given and works on the one global
// options object, so a change made by a script holds for every user of those options.
TValue SetReadEnvironmentVarsMethod(TLWAction& /*action*/, const std::vector<TValue>& args) {
  TLWDelphiOptions* options = DelphiOptions();
  // Checked before the options object is tested, so a bad release number raises here even when
  // there is no object to change.
  const int version = ReleaseArgument(args);
  // A call without a second argument counts as false and switches the reading off for that
  // release.
  const bool value = args.size() > 1 && TClassBuilder<TSerializableObject>::FromValue<bool>(args[1]);
  // Without an options object the call has no effect and raises nothing.
  if (options) options->SetReadEnvironmentVars(static_cast<TCompilerVersion>(version), value);
  return TValue();
}

// The conversions between release names, package-manager strings and
// platform names, each a global function of one text argument.
void RegisterGlobalFunctions(IPackageLoadContext& context, bool /*designTime*/) {
  ICoreScriptingService& scripting = context.ScriptingService();
  // A call without arguments is treated as one with an empty text, and arguments after the first
  // are ignored, so these functions leave it to the conversion to deal with an empty name.
  auto text = [](const std::vector<TValue>& args) {
    return args.empty() ? std::string() : TClassBuilder<TSerializableObject>::FromValue<std::string>(args[0]);
  };
  // The helper is captured by value in each of the four functions because they are called long
  // after this method has returned; a reference to the local would then be dangling. It holds no
  // data, so the copies cost nothing.
  scripting.RegisterScriptFunction("DelphiToDPMCompilerVersionString", [text](const std::vector<TValue>& args) {
    return TValue(DelphiToDPMCompilerVersionString(text(args)));
  });
  scripting.RegisterScriptFunction("DPMCompilerToDelphiCompilerVersion", [text](const std::vector<TValue>& args) {
    // Scripts receive the release as its ordinal, the same number as the cv constants and the
    // TCompilerVersion script enum carry, so the result can be compared with either: Delphi 7
    // comes back as 4.
    return TValue(static_cast<int64_t>(DPMCompilerToDelphiCompilerVersion(text(args))));
  });
  scripting.RegisterScriptFunction("StringToDelphiCompilerVersion", [text](const std::vector<TValue>& args) {
    return TValue(static_cast<int64_t>(StringToDelphiCompilerVersion(text(args))));
  });
  scripting.RegisterScriptFunction("StringToDelphiPlatform", [text](const std::vector<TValue>& args) {
    // Again an ordinal, matching the values registered for the TPlatform script enum.
    return TValue(static_cast<int64_t>(StringToDelphiPlatform(text(args))));
  });
}

// The designer's wizard that moves a project to another release.
void RegisterVersionWizard(IPackageLoadContext& /*context*/, bool designTime) {
  if (!designTime) return;
  // Only a factory is handed over, so no wizard is built at registration. It goes to the wizard
  // service directly and not through the context, which is why the context parameter is unused.
  TCoreWizardService::RegisterWizardClass([] { return std::make_unique<TDelphiChangeCompilerVersionWizard>(); },
                                          "Change Delphi Compiler Version", "Change Delphi Compiler Version", "DELPHI",
                                          true);
}

// The Build Delphi action's pages, in tab order.
std::vector<TPropertyPageFactory> DelphiCompilerPages() {
  // clang-format off
  return {
      PageFactory<TDelphiProjectPage>(),
      PageFactory<TDelphiCompilerFrame>(),
      PageFactory<TDelphiLinkerFrame>(),
      PageFactory<TDelphiDirFrame>(),
      PageFactory<TDelphiVersionInfoFrame>(),
      PageFactory<TDelphiResourceCompilerFrame>(),
      PageFactory<TPlatformSDKFrame>(),
      PageFactory<TCBuilderOutputFrame>(),
  };
  // clang-format on
}

// The pages of the package's actions, in tab order.
const TPageRow kPageRows[] = {
    PageRow("TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, &DelphiCompilerPages),
    PageRow("TBorlandResourceCompilerAction", &TBorlandResourceCompilerAction::ClassInfo, &ResourceCompilerPages),
    PageRow("TBPGFileIterator", &TBPGFileIterator::ClassInfo, &BPGFileIteratorPages),
    PageRow("TLWPALAction", &TLWPALAction::ClassInfo, &PALActionPages),
    OptionPagesRow("TPALOptions", &PALOptionPages),
    PageRow("TDUnitAction", &TDUnitAction::ClassInfo, &DUnitPages),
    PageRow("TDUnitXAction", &TDUnitXAction::ClassInfo, &DUnitXPages),
};

void RegisterActionPages(IPackageLoadContext& context, bool designTime) {
  // Runs as the last step of kActionSteps, when the actions and the options named in kPageRows
  // have had their own rows. Pages are of use only in the designer, so other hosts skip them.
  if (designTime) RegisterPageRows(context, kPageRows);
}

// The order is part of the meaning. The global options come first because that step also reads the
// start-up switches, which are then filled before the variables step runs. Rows for the build
// action's script methods follow the row of the action itself. The last text of an action or
// options row is an icon name that LWRegister has announced; the two unit-testing actions share
// one. A new step belongs after everything it refers to.
const TActionStep kActionSteps[] = {
    CallRow(&RegisterDelphiOptions),
    CallRow(&RegisterSystemVariables),
    ActionRow("Compilers", "TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, "DELPHI"),
    CallRow(&RegisterActionEditors),
    CallRow(&RegisterSettingConstants),
    ScriptMethodRow("TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, "SetVersionInfoKey",
                    &DelphiSetVersionInfoKeyMethod),
    ScriptMethodRow("TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, "GetVersionInfoKey",
                    &DelphiGetVersionInfoKeyMethod),
    ScriptMethodRow("TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, "ReloadPackageList",
                    &DelphiReloadPackageListMethod),
    ScriptMethodRow("TDelphiCompilerAction", &TDelphiCompilerAction::ClassInfo, "SetDelphiVariable",
                    &DelphiSetDelphiVariableMethod),
    ActionRow("Compilers", "TBorlandResourceCompilerAction", &TBorlandResourceCompilerAction::ClassInfo, "BRCC"),
    OptionsRow("TPALOptions", &NewPALOptions, "PAL"),
    ActionRow("Source Code Tools", "TLWPALAction", &TLWPALAction::ClassInfo, "PAL"),
    ActionRow("Compilers", "TBPGFileIterator", &TBPGFileIterator::ClassInfo, "BPG"),
    ActionRow("Unit Testing", "TDUnitAction", &TDUnitAction::ClassInfo, "DUNIT"),
    ActionRow("Unit Testing", "TDUnitXAction", &TDUnitXAction::ClassInfo, "DUNIT"),
    CallRow(&RegisterReleaseConstants),
    CallRow(&RegisterScriptEnums),
    ScriptMethodRow("TLWDelphiOptions", &TLWDelphiOptions::ClassInfo, "GetReadEnvironmentVars",
                    &GetReadEnvironmentVarsMethod),
    ScriptMethodRow("TLWDelphiOptions", &TLWDelphiOptions::ClassInfo, "SetReadEnvironmentVars",
                    &SetReadEnvironmentVarsMethod),
    CallRow(&RegisterGlobalFunctions),
    CallRow(&RegisterVersionWizard),
    CallRow(&RegisterActionPages),
};

}  // namespace
}  // namespace lw

// Start-up, before registration: the EurekaLog installations, an empty
// IDE-variable store, and the compiler options class that project files
// name by its id.
extern "C" void LWStartup() {
  lw::RegisterCompilerOptionsClass();
  lw::FindEurekaLogInstallations();
  // Has to happen before registration: RegisterSystemVariables sets up the variables of the
  // installed releases there, and clearing the store afterwards would lose what was put into it.
  lw::TDelphiVariables::Clear();
}

// Entry point with C linkage, so the host can find it by its plain name; for the same reason it
// stands outside the namespace and qualifies what it uses.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  // The icon names go in before the steps run, because the action and options rows refer to them
  // by name. An action with a new icon name needs an entry in this list too.
  for (const char* icon : {"DELPHI", "BRCC", "PAL", "BPG", "DUNIT"}) context.RegisterNamedTileIcon(icon);
  // The design-time flag is read once and passed on to the steps, so they all agree on whether
  // editors, pages and the wizard are wanted.
  lw::RegisterActionSteps(context, context.IsDesignTime(), lw::kActionSteps);
}
