/*
 * Answers look-ups from the registry, with fixed folders as a fallback for the assembly cache and
 * the interop assemblies. Registry exceptions are caught in each look-up, so a caller sees an
 * empty text or the fallback instead.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"

#include "Host/HostSetup.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <cstdio>

namespace lw {

namespace {

// Upper case without prefix or padding: 1033 gives "409" and 10 gives "A".
std::string Hex(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

// The default value of a key, or empty; false when the key does not open.
bool ReadDefaultValue(HKEY root, const std::string& key, std::string& value) {
  // Cleared first, so a failed look-up leaves no old text. A key that opens but has no default
  // value still counts as found, with an empty value.
  value.clear();
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(key)) return false;
    if (registry.ValueExists("")) value = registry.ReadString("");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string WindowsFolder() { return ExtractFileDir(SystemFolder()); }

}  // namespace

std::string FindTypLib(const std::string& guid, int major, int minor, int lcid) {
  std::string value;
  const std::string tail = "\\" + Hex(lcid) + "\\win32";
  // Version 10.0 is tried as "A.0" here and as "10.0" below. A key that opens ends the search,
  // even when its default value is empty.
  if (ReadDefaultValue(HKEY_CLASSES_ROOT, "TypeLib\\" + guid + "\\" + Hex(major) + "." + Hex(minor) + tail, value))
    return value;
  if (ReadDefaultValue(HKEY_CLASSES_ROOT,
                       "TypeLib\\" + guid + "\\" + std::to_string(major) + "." + std::to_string(minor) + tail, value))
    return value;
  return "";
}

std::string GetGACFolder() {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // A missing key, a missing or empty value and an exception all lead on to the default folder
    // below.
    if (registry.OpenKeyReadOnly("Software\\Microsoft\\Fusion") && registry.ValueExists("CacheLocation")) {
      std::string location = registry.ReadString("CacheLocation");
      if (!location.empty()) return location;
    }
  } catch (const std::exception&) {
  }
  const std::string folder = WindowsFolder() + "\\assembly\\GAC\\";
  return DirectoryExists(NativePath(folder)) ? folder : "";
}

std::string FindAssemblyKeyFolder(const std::string& path) {
  const size_t slash = path.rfind('\\');
  // Without a backslash there is no last name to look up. The comparison below is case-sensitive.
  if (slash == std::string::npos) return "";
  const std::string name = path.substr(slash + 1);
  if (name != "primary interop assemblies") {
    std::string value;
    // The result can be ignored because a failed read leaves value empty.
    ReadDefaultValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders\\" + name, value);
    return value;
  }
  // The first two characters of the system folder are its drive, such as "C:".
  return SystemFolder().substr(0, 2) + "\\Program Files\\Microsoft.NET\\Primary Interop Assemblies\\";
}

std::string FindAssemblyPath(const std::string& subStr, HKEY root, const std::string& key) {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(key)) return "";
    const std::string wanted = UpperCase(subStr);
    // Each name is a copy, so its "|" can be changed in place before it is returned.
    for (std::string name : registry.GetKeyNames()) {
      if (UpperCase(name).find(wanted) == std::string::npos) continue;
      for (char& c : name)
        if (c == '|') c = '\\';
      return name;
    }
  } catch (const std::exception&) {
  }
  return "";
}

}  // namespace lw
