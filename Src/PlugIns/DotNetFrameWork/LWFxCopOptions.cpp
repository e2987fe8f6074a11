/*
 * Finds FxCopCmd.exe and hands its path, or its folder, to the FxCop action and its pages.
 * GetFxCopExe returns the stored path and runs the two static searches only while that path is
 * empty, the stand-alone one first. ReplaceFxCopDir builds on it, so expanding a path can start a
 * search and store the find. Callers reach the registered object through FxCopOptions.
 */
#include "PlugIns/DotNetFrameWork/LWFxCopOptions.h"

#include "Host/Action.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"

#include <exception>

namespace lw {

namespace {

const TToolLocation kFxCopLocations[] = {{.Name = "FxCopExe"}};

constexpr const char* kFxCopCmd = "FxCopCmd.exe";

// A string value of a key opened read-only; empty when either is missing.
std::string ReadValue(HKEY root, const std::string& key, const std::string& name, bool& opened) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(root);
  // The flag lets the caller tell a missing key from a missing value, since both return empty
  // text.
  opened = registry.OpenKeyReadOnly(key);
  if (!opened || !registry.ValueExists(name)) return "";
  return registry.ReadString(name);
}

std::string FxCopCmdIn(const std::string& folder) { return IncludeTrailingPathDelimiter(folder) + kFxCopCmd; }

}  // namespace

TLWFxCopOptions::TLWFxCopOptions() : TLWToolLocationOptions(kFxCopLocations) {}

const TClassInfo& TLWFxCopOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWFxCopOptions>(
      "TLWFxCopOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWFxCopOptions>& c) {
        // The property reads the stored path directly; going through GetFxCopExe would start a
        // search whenever the property is read.
        c.String("FxCopExe", &TLWFxCopOptions::StoredFxCopExe, &TLWFxCopOptions::SetFxCopExe);
      });
  return info;
}

std::string TLWFxCopOptions::FindStandAloneFxCop() {
  try {
    std::string found = FindAssemblyPath(kFxCopCmd, HKEY_CURRENT_USER, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies");
    if (!found.empty()) return found;
    bool opened = false;
    std::string root = ReadValue(HKEY_CURRENT_USER, "\\Software\\Microsoft\\FxCop", "InstallRoot", opened);
    // The machine-wide key is consulted only when the user's key cannot be opened, not when that
    // key merely lacks InstallRoot.
    if (!opened) root = ReadValue(HKEY_LOCAL_MACHINE, "\\Software\\Microsoft\\FxCop", "InstallRoot", opened);
    if (root.empty()) return "";
    const std::string path = FxCopCmdIn(root);
    return FileExists(path) ? path : "";
  } catch (const std::exception&) {
    return "";
  }
}

std::string TLWFxCopOptions::FindVisualStudioFxCop() {
  // The first folder that really contains FxCopCmd.exe wins, so the order of the keys is the order
  // of preference.
  for (const char* key :
       {"Software\\Microsoft\\VisualStudio\\9.0\\Setup\\EDev", "Software\\Microsoft\\VisualStudio\\8.0\\Setup\\EDev",
        "Software\\Microsoft\\VisualStudio\\8.0Exp\\Setup\\EDev"}) {
    try {
      bool opened = false;
      const std::string folder = ReadValue(HKEY_LOCAL_MACHINE, key, "FxCopDir", opened);
      if (folder.empty()) continue;
      const std::string path = FxCopCmdIn(folder);
      if (FileExists(path)) return path;
    } catch (const std::exception&) {
      // A value of another type qualifies no installation.
    }
  }
  return "";
}

std::string TLWFxCopOptions::GetFxCopExe() {
  if (Location(0).empty()) {
    std::string found = FindStandAloneFxCop();
    if (found.empty()) found = FindVisualStudioFxCop();
    SetLocation(0, found);
  }
  return Location(0);
}

std::string TLWFxCopOptions::ReplaceFxCopDir(const std::string& text) {
  // Text without the placeholder returns early, which spares it the registry search.
  if (PosText(kFxCopDirPlaceholder, text) == std::string::npos) return text;
  return ReplaceAllText(text, kFxCopDirPlaceholder, ExtractFilePath(GetFxCopExe()));
}

TLWFxCopOptions* FxCopOptionsObject() {
  return dynamic_cast<TLWFxCopOptions*>(CurrentHostOptions(TLWFxCopOptions::kCategory, TLWFxCopOptions::kName));
}

ILWFxCopOptions* FxCopOptions() { return FxCopOptionsObject(); }

}  // namespace lw
