/*
 * Holds the value names of the .NET enumerations and registers them with the host's scripting
 * service. A name's place in its list is its numeric value, so the lists must keep the order of
 * the enums in the header.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"

#include "Host/Registration.h"

namespace lw {

namespace {

// Numbers the names from 0: "DebugOff" becomes 0, "DebugFull" 1 and "DebugPDBOnly" 2.
std::vector<std::pair<std::string, int64_t>> Members(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, int64_t>> members;
  for (size_t i = 0; i < names.size(); ++i) members.emplace_back(names[i], static_cast<int64_t>(i));
  return members;
}

}  // namespace

const std::vector<std::string>& DotNetDebugOptionNames() {
  static const std::vector<std::string> names{"DebugOff", "DebugFull", "DebugPDBOnly"};
  return names;
}

const std::vector<std::string>& DotNetTargetNames() {
  static const std::vector<std::string> names{"Exe", "Lib", "Module", "WindowsExe"};
  return names;
}

const std::vector<std::string>& DotNetWarningLevelNames() {
  static const std::vector<std::string> names{"WarnOff", "WarnLevel1", "WarnLevel2", "WarnLevel3", "WarnLevel4"};
  return names;
}

// The values are positions, not version numbers: "v35" is 2 and "vUnknown" 10. A new version has
// to enter this list and the enum at the same place, and whatever follows it moves up by one.
const std::vector<std::string>& MSBuildVersionNames() {
  static const std::vector<std::string> names{"v2",  "v3",  "v35", "v4",  "v12",     "v14",
                                              "v15", "v16", "v17", "v18", "vUnknown"};
  return names;
}

void RegisterDotNetScriptEnums(IPackageLoadContext& context, bool /*designTime*/) {
  ICoreScriptingService& scripting = context.ScriptingService();
  scripting.RegisterScriptEnum("TDotNetDebugOptions", Members(DotNetDebugOptionNames()));
  scripting.RegisterScriptEnum("TDotNetTarget", Members(DotNetTargetNames()));
  scripting.RegisterScriptEnum("TDotNetWarningLevels", Members(DotNetWarningLevelNames()));
  scripting.RegisterScriptEnum("TMSBuildVersion", Members(MSBuildVersionNames()));
}

}  // namespace lw
