// Start-up of the host process: the settings folder's files applied to the
// platform layer (drive mapping, registry folder) and the script engine.
#pragma once

#include <string>

namespace lw {

class THost;

// The Windows system folder of the machine the settings were written for
// (where actions find xcopy.exe and robocopy.exe): the "SystemFolder" value
// of the [Host] section of Options.ini, "C:\Windows\System32" unless set.
// Paths in it map through the drive table like every other setting.
constexpr const char* kDefaultSystemFolder = "C:\\Windows\\System32";
std::string SystemFolder();
void SetSystemFolder(const std::string& folder);

// Reads the [Drives] section of Options.ini into the drive map, the [Host]
// section's "SystemFolder" into SystemFolder() and its "ManagedRuntime" (the
// program that runs .NET assemblies, "mono" unless set) into the process
// layer (Platform/ManagedAssembly.h), the [DotNet] sections into
// the .NET framework service (Host/DotNetFrameworks.h), and points the
// registry at the settings folder. False with a message when
// Options.ini exists and cannot be read.
bool ApplyHostSettings(std::string& error);

// Gives the host the JavaScript engine for script events.
void InstallScriptRunner(THost& host);

}  // namespace lw
