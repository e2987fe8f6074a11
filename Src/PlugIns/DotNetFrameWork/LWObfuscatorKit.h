// What the obfuscator and Sandcastle actions share: the exit-code text of
// their result lines, the registry values their options discover programs
// from, and the creation of the folders they write into.
#pragma once

#include "Host/Action.h"
#include "Platform/Registry.h"

#include <cstdint>
#include <string>

namespace lw {

// The exit code in eight upper-case hexadecimal digits ("000000FF").
std::string ExitCodeHex(uint32_t exitCode);

// A string value of a key opened read-only. opened tells whether the key
// exists; a missing value, or one of another type, gives "". Never raises.
std::string ReadRegistryText(HKEY root, const std::string& key, const std::string& name, bool& opened);

// Creates folder with its parents; when that fails, logs the error line
// prefix + folder + suffix and answers false, so that the tool does not run
// into a folder it cannot write.
bool CreateOutputFolder(TLWAction& action, const std::string& folder, const std::string& prefix,
                        const std::string& suffix = "");

}  // namespace lw
