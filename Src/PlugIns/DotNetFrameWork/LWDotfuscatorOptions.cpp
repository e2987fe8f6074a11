/*
 * Keeps the path of Dotfuscator.exe as a one-entry location table and supplies the search for it.
 * The base class stores the location and works by index, so the getter, the setter and
 * FindLocation all deal with entry 0. Actions reach the registered object through the two look-up
 * functions at the end.
 */
#include "PlugIns/DotNetFrameWork/LWDotfuscatorOptions.h"

#include "Host/Action.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"
#include "Platform/FileSystem.h"

namespace lw {

namespace {
const TToolLocation kDotfuscatorLocations[] = {{.Name = "DotfuscatorExe", .FoundMarksModified = false}};
}  // namespace

TLWDotfuscatorOptions::TLWDotfuscatorOptions() : TLWToolLocationOptions(kDotfuscatorLocations) {}

const TClassInfo& TLWDotfuscatorOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWDotfuscatorOptions>(
      "TLWDotfuscatorOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWDotfuscatorOptions>& c) {
        // Bound to the getter and setter instead of a field, because the text lives in the base
        // class's table.
        c.String("DotfuscatorExe", &TLWDotfuscatorOptions::GetDotfuscatorExe,
                 &TLWDotfuscatorOptions::SetDotfuscatorExe);
      });
  return info;
}

// The index has no name because the table has a single row.
std::string TLWDotfuscatorOptions::FindLocation(size_t) const {
  std::string path =
      FindAssemblyPath("Dotfuscator.exe", HKEY_CURRENT_USER, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies");
  // Filled by ReadRegistryText but not read here; the text alone decides whether to go on.
  bool opened = false;
  // Asked only when the installer list gave no text; a path to a missing file goes straight on to
  // the next place.
  if (path.empty())
    path = ReadRegistryText(HKEY_CURRENT_USER, "\\Software\\Microsoft\\VisualStudio\\7.1\\External Tools", "ToolCmd2",
                            opened);
  // The later places are asked while nothing usable is found.
  if (path.empty() || !FileExists(path))
    path = ReadRegistryText(HKEY_LOCAL_MACHINE,
                            "\\SOFTWARE\\Microsoft\\VisualStudio\\7.1\\External Tools\\Dot&fuscator Community Edition",
                            "ToolCmd", opened);
  // Each look-up overwrites path, so an earlier path to a missing file is not kept once a later
  // place has been asked.
  if (path.empty() || !FileExists(path))
    path = ReadRegistryText(HKEY_LOCAL_MACHINE,
                            "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components"
                            "\\16128618CA0D70D44A319D85E0C6ED76",
                            "9040160281AC6A14E9129AA38EE27E5C", opened);
  // The text of the last place is returned without a file test and may be empty.
  return path;
}

TLWDotfuscatorOptions* DotfuscatorOptionsObject() {
  // A missing entry or one of another class gives nullptr, so callers have to test the result.
  return dynamic_cast<TLWDotfuscatorOptions*>(
      CurrentHostOptions(TLWDotfuscatorOptions::kCategory, TLWDotfuscatorOptions::kName));
}

ILWDotfuscatorOptions* DotfuscatorOptions() { return DotfuscatorOptionsObject(); }

}  // namespace lw
