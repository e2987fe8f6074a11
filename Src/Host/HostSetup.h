// Start-up of the host process: the settings folder's files applied to the
// platform layer (drive mapping, registry folder) and the script engine.
#pragma once

#include <string>

namespace lw {

class THost;

// Reads the [Drives] section of Options.ini into the drive map and points
// the registry at the settings folder. False with a message when
// Options.ini exists and cannot be read.
bool ApplyHostSettings(std::string& error);

// Gives the host the JavaScript engine for script events.
void InstallScriptRunner(THost& host);

}  // namespace lw
