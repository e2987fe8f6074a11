/*
 * Applies Options.ini and the settings folder to the process-wide services at start-up, and
 * connects the script engine to a host. The settings folder must be chosen before
 * ApplyHostSettings runs, because both the registry path and the options file name derive from it.
 */
#include "Host/HostSetup.h"

#include "Host/DotNetFrameworks.h"
#include "Host/DuktapeScriptRunner.h"
#include "Host/Host.h"
#include "Platform/IniFile.h"
#include "Platform/ManagedAssembly.h"
#include "Platform/PathMapping.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"

#include <cctype>
#include <mutex>

namespace lw {

namespace {
std::mutex systemFolderMutex;
std::string& SystemFolderValue() {
  static std::string folder = kDefaultSystemFolder;
  return folder;
}
}  // namespace

// Returns a copy, so the caller never reads the shared string outside the lock.
std::string SystemFolder() {
  std::lock_guard<std::mutex> lock(systemFolderMutex);
  return SystemFolderValue();
}

void SetSystemFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(systemFolderMutex);
  SystemFolderValue() = folder.empty() ? std::string(kDefaultSystemFolder) : folder;
}

bool ApplyHostSettings(std::string& error) {
  // The registry stand-in keeps its .reg files in the settings folder.
  RegistryStore::SetFolder(SettingsFolder() + "/registry");
  try {
    TMemIniFile ini(OptionsFileName());
    // [Drives] maps drive letters of Windows-style paths to folders here:
    //   D=/srv/build
    for (const auto& key : ini.ReadSection("Drives")) {
      // "D" passes, "DATA" and "1" do not. The cast matters because isalpha is undefined for
      // negative char values. Drives set before a bad entry stay mapped.
      if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) {
        error = OptionsFileName() + ": [Drives] entry \"" + key + "\" is not a drive letter";
        return false;
      }
      DriveMap::Instance().Set(key[0], ini.ReadString("Drives", key, ""));
    }
    // An absent value falls back to the default, so applying the settings again also undoes an
    // earlier override.
    SetSystemFolder(ini.ReadString("Host", "SystemFolder", kDefaultSystemFolder));
    SetManagedRuntime(ini.ReadString("Host", "ManagedRuntime", kDefaultManagedRuntime));
    DotNetFrameWorkInfoService().Configure(ReadDotNetSettings(ini));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

// The host stores a plain pointer and does not own the engine.
void InstallScriptRunner(THost& host) { host.SetScriptRunner(&TDuktapeScriptRunner::Process()); }

}  // namespace lw
