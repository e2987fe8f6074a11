/*
 * Helpers that turn failures into plain results: a registry read that raises gives empty text, and
 * a folder that cannot be created gives false and a logged error.
 */
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"

#include "Platform/FileSystem.h"

#include <cstdio>
#include <exception>

namespace lw {

std::string ExitCodeHex(uint32_t exitCode) {
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(exitCode));
  return text;
}

std::string ReadRegistryText(HKEY root, const std::string& key, const std::string& name, bool& opened) {
  opened = false;
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(root);
    // Assigned before the value is looked up, so an existing key without the value still reports
    // true.
    opened = registry.OpenKeyReadOnly(key);
    if (!opened || !registry.ValueExists(name)) return "";
    return registry.ReadString(name);
  } catch (const std::exception&) {
    return "";
  }
}

bool CreateOutputFolder(TLWAction& action, const std::string& folder, const std::string& prefix,
                        const std::string& suffix) {
  if (DirectoryExists(folder) || ForceDirectories(folder)) return true;
  action.SendMessage(prefix + folder + suffix, stError);
  return false;
}

}  // namespace lw
