/*
 * Reads a user's library, debug DCU and translated library paths for a compiler release and
 * platform. The three getters build a key with LibraryRegistryKey and hand it to ReadUserValue
 * with the value name. An empty key passes through as an empty result, so callers cannot tell a
 * missing value from an empty one.
 */
#include "PlugIns/DelphiPackage/LWDelphiRegistryPaths.h"

#include "Platform/Registry.h"

namespace lw {

namespace {

// The folder below "Library" of a platform; the registry spells ARM as "Arm".
const char* PlatformFolder(TPlatform platform) {
  switch (platform) {
    case TPlatform::Win32: return "Win32";
    case TPlatform::Win64: return "Win64";
    case TPlatform::Win64x: return "Win64x";
    case TPlatform::OSX32: return "OSX32";
    case TPlatform::Linux64: return "Linux64";
    case TPlatform::OSX64: return "OSX64";
    case TPlatform::OSXARM64: return "OSXArm64";
  }
  // A platform without a case above falls back to the Win32 folder.
  return "Win32";
}

// The value of the key, or empty when the key or the value is missing or
// the store cannot be read.
std::string ReadUserValue(const std::string& key, const std::string& value) {
  if (key.empty()) return "";
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists(value)) return "";
    return registry.ReadString(value);
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

std::string LibraryRegistryKey(TCompilerVersion version, TPlatform platform) {
  const int ordinal = Ordinal(version);
  if (version <= TCompilerVersion::Delphi7)
    return "\\Software\\Borland\\Delphi\\" + std::to_string(ordinal + 3) + ".0\\Library";
  // Must precede the branches below, since either would build a non-empty key.
  if (version == TCompilerVersion::BCB7) return "";
  if (IsCBuilder(version)) return "\\Software\\Borland\\C++Builder\\" + std::to_string(ordinal - 2) + ".0\\Library";
  std::string key = "\\" + CompilerVersionRegistryKey(version) + "\\Library";
  if (version >= TCompilerVersion::DelphiXE2) key += std::string("\\") + PlatformFolder(platform);
  return key;
}

std::string GetLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform) {
  return ReadUserValue(LibraryRegistryKey(version, platform),
                       version == TCompilerVersion::Delphi3 ? "SearchPath" : "Search Path");
}

std::string GetDebugDCUPathFromRegistry(TCompilerVersion version, TPlatform platform) {
  return ReadUserValue(LibraryRegistryKey(version, platform), "Debug DCU Path");
}

std::string GetTranslatedLibraryPathFromRegistry(TCompilerVersion version, TPlatform platform) {
  // Older releases return here without touching the registry.
  if (version < TCompilerVersion::Delphi2010) return "";
  return ReadUserValue(LibraryRegistryKey(version, platform), "Translated Library Path");
}

}  // namespace lw
