// The package's registration: the global Delphi options, the host system
// variables and IDE variables of the installed releases, and what scripts
// see of the compiler releases and platforms.
#include "Host/Icons.h"
#include "Host/Registration.h"
#include "PlugIns/DelphiPackage/BuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/EurekaLogPaths.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"

namespace lw {
namespace {

// The script names of the releases; three do not follow the member names.
const char* const kReleaseConstants[kCompilerVersionCount] = {
    "cvDelphi3",    "cvDelphi4",    "cvDelphi5",    "cvDelphi6",    "cvDelphi7",    "cvBCB3",
    "cvBCB4",       "cvBCB5",       "cvBCB6",       "cvBCB7",       "cvDelphi2005", "cvDelphi2006",
    "cvDelphi2007", "cvDelphi2009", "cvDelphi2010", "cvDelphiXE",   "cvDelphiXE2",  "cvDelphiXE3",
    "cvDelphiXE4",  "cvDelphiXE5",  "cvDelphiXE6",  "cvDelphiXE7",  "cvDelphiXE8",  "cvDelphi10",
    "cvDelphi10_1", "cvDelphi10_2", "cvDelphi10_3", "cvDelphi10_4", "cvDelphi11",   "cvDelphi12",
    "cvDelphi13"};

// The values scripts give the build action's map-file, alignment and
// linker-output settings (fa16 and loGenerateAllCBuilder have none).
void RegisterSettingConstants(ICoreScriptingService& scripting) {
  const std::pair<const char*, int> constants[] = {
      {"mfNone", 0}, {"mfSegments", 1}, {"mfPublics", 2}, {"mfDetailed", 3},
      {"fa1", 0}, {"fa2", 1}, {"fa4", 2}, {"fa8", 3},
      {"loGenerateDCU", 0}, {"loGenerateCOBJ", 1}, {"loGenerateCPlusObj", 2}};
  for (const auto& [name, value] : constants) scripting.RegisterScriptConstant(name, value);
}

void RegisterScriptGlobals(ICoreScriptingService& scripting) {
  for (int i = 0; i < kCompilerVersionCount; ++i) scripting.RegisterScriptConstant(kReleaseConstants[i], i);

  std::vector<std::pair<std::string, int64_t>> versions;
  for (const auto& row : CompilerVersionTable()) versions.emplace_back(row.memberName, Ordinal(row.version));
  scripting.RegisterScriptEnum("TCompilerVersion", versions);
  std::vector<std::pair<std::string, int64_t>> platforms;
  for (int i = 0; i < kPlatformCount; ++i) platforms.emplace_back(PlatformToString(static_cast<TPlatform>(i)), i);
  scripting.RegisterScriptEnum("TPlatform", platforms);
  scripting.RegisterScriptEnum("TLWUseProjectSetting", {{"usPackages", 0},
                                                        {"usCompiler", 1},
                                                        {"usLinker", 2},
                                                        {"usDirectories", 3},
                                                        {"usVersionInfo", 4}});
}

// The conversions between release names, package-manager strings and
// platform names, each a global function of one text argument.
void RegisterGlobalFunctions(ICoreScriptingService& scripting) {
  auto text = [](const std::vector<TValue>& args) {
    return args.empty() ? std::string() : TClassBuilder<TSerializableObject>::FromValue<std::string>(args[0]);
  };
  scripting.RegisterScriptFunction("DelphiToDPMCompilerVersionString", [text](const std::vector<TValue>& args) {
    return TValue(DelphiToDPMCompilerVersionString(text(args)));
  });
  scripting.RegisterScriptFunction("DPMCompilerToDelphiCompilerVersion", [text](const std::vector<TValue>& args) {
    return TValue(static_cast<int64_t>(DPMCompilerToDelphiCompilerVersion(text(args))));
  });
  scripting.RegisterScriptFunction("StringToDelphiCompilerVersion", [text](const std::vector<TValue>& args) {
    return TValue(static_cast<int64_t>(StringToDelphiCompilerVersion(text(args))));
  });
  scripting.RegisterScriptFunction("StringToDelphiPlatform", [text](const std::vector<TValue>& args) {
    return TValue(static_cast<int64_t>(StringToDelphiPlatform(text(args))));
  });
}

}  // namespace
}  // namespace lw

// Start-up, before registration: the EurekaLog installations, an empty
// IDE-variable store, and the compiler options class that project files
// name by its id.
extern "C" void LWStartup() {
  lw::RegisterCompilerOptionsClass();
  lw::FindEurekaLogInstallations();
  lw::TDelphiVariables::Clear();
}

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  context.RegisterIcon("DELPHI", lw::MakeNamedTilePng("DELPHI"));
  lw::RegisterOptions(context);
  lw::InitSystemVariables(context);
  lw::RegisterSettingConstants(context.ScriptingService());
  lw::RegisterScriptGlobals(context.ScriptingService());
  lw::RegisterGlobalFunctions(context.ScriptingService());
}
