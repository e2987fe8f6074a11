// Enumerations of the .NET actions that scripts see by their value names,
// with the names in value order (the settings' stored texts and the script
// enumerations use the same names).
#pragma once

#include <string>
#include <vector>

namespace lw {

class IPackageLoadContext;

enum class TDotNetDebugOptions { DebugOff, DebugFull, DebugPDBOnly };
enum class TDotNetTarget { Exe, Lib, Module, WindowsExe };
enum class TDotNetWarningLevels { WarnOff, WarnLevel1, WarnLevel2, WarnLevel3, WarnLevel4 };
enum class TMSBuildVersion { v2, v3, v35, v4, v12, v14, v15, v16, v17, v18, vUnknown };

const std::vector<std::string>& DotNetDebugOptionNames();
const std::vector<std::string>& DotNetTargetNames();
const std::vector<std::string>& DotNetWarningLevelNames();
const std::vector<std::string>& MSBuildVersionNames();

// The script enumerations of the compilers and MSBuild:
// TDotNetDebugOptions, TDotNetTarget, TDotNetWarningLevels, TMSBuildVersion.
void RegisterDotNetScriptEnums(IPackageLoadContext& context, bool designTime);

}  // namespace lw
