#include "PlugIns/JavaPackage/LWJDKDetection.h"

#include "Platform/FileMutex.h"
#include "Platform/IniFile.h"
#include "Platform/Registry.h"

#include <vector>

namespace lw {

namespace {

const char* const kJDKKey = "\\SOFTWARE\\JavaSoft\\Java Development Kit";

// Whether the installer recorded any JDK: without one there is nothing to
// write, and the settings file is neither locked nor read (most starts).
bool RegistryNamesJDKs() {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  return registry.OpenKeyReadOnly(kJDKKey) && registry.HasSubKeys();
}

}  // namespace

int DetectInstalledJDKs(const std::string& iniFileName) {
  if (!RegistryNamesJDKs()) return 0;
  // Other host processes read and write the same file; they wait meanwhile.
  TFileMutex mutex;
  TFileMutexGuard guard(mutex, iniFileName);
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  TMemIniFile ini(iniFileName);

  if (!ini.ReadString("JDK", "Name0", "").empty()) return 0;
  if (!registry.OpenKeyReadOnly(kJDKKey)) return 0;
  if (!registry.HasSubKeys()) return 0;
  std::string currentVersion;
  try {
    if (registry.ValueExists("CurrentVersion")) currentVersion = registry.ReadString("CurrentVersion");
  } catch (const ERegistryException&) {
    currentVersion.clear();
  }
  std::vector<std::string> versions = registry.GetKeyNames();
  std::string keyPath = "\\" + registry.CurrentPath();
  registry.CloseKey();

  int written = 0;
  for (const auto& version : versions) {
    std::string javaHome;
    try {
      if (!registry.OpenKeyReadOnly(keyPath + "\\" + version)) continue;
      if (registry.ValueExists("JavaHome")) javaHome = registry.ReadString("JavaHome");
    } catch (const ERegistryException&) {
      // A value of another type: the sub-key is skipped like one without it.
      javaHome.clear();
    }
    registry.CloseKey();
    if (javaHome.empty()) continue;
    std::string n = std::to_string(written++);
    ini.WriteString("JDK", "Name" + n, "JDK " + version);
    ini.WriteString("JDK", "Home" + n, javaHome);
    ini.WriteString("JDK", "ClassPath" + n, javaHome + "/lib/tools.jar;" + javaHome + "/jre/lib/rt.jar");
    ini.WriteString("JDK", "CompilerType" + n, "Sun Javac " + version.substr(0, 3));
    ini.WriteBool("JDK", "IsDefault" + n, version == currentVersion);
  }
  if (written > 0) ini.UpdateFile();
  return written;
}

}  // namespace lw
