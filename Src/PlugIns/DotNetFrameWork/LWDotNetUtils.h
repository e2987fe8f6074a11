// Registry look-ups of the .NET compilers and tool options: type libraries,
// the global assembly cache, assembly folders and installed assemblies.
// Each opens its keys read-only, answers an empty text when it finds
// nothing, and never raises.
#pragma once

#include "Platform/Registry.h"

#include <string>

namespace lw {

// The win32 file of a type library: the default value of
// HKEY_CLASSES_ROOT\TypeLib\<guid>\<major>.<minor>\<lcid>\win32 with the
// numbers in upper-case hexadecimal, else with major and minor in decimal.
std::string FindTypLib(const std::string& guid, int major, int minor, int lcid);

// The folder of the global assembly cache: the Fusion "CacheLocation", else
// <Windows folder>\assembly\GAC\ when that folder exists.
std::string GetGACFolder();

// The assembly folder registered under the last name of path; the fixed
// folder of the primary interop assemblies for "primary interop assemblies".
std::string FindAssemblyKeyFolder(const std::string& path);

// The first sub-key of key (under root) whose name holds subStr, without
// regard to case, with every "|" made "\" (installer keys write file paths
// so).
std::string FindAssemblyPath(const std::string& subStr, HKEY root, const std::string& key);

}  // namespace lw
