/*
 * Supplies the path of the tool from a single stored location, with a search to fall back on. The
 * base class works on the location table, the accessors use its entry 0, and FindLocation does the
 * search.
 */
#include "PlugIns/DotNetFrameWork/LWDemeanorOptions.h"

#include "Host/Action.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"
#include "Platform/PathUtils.h"

namespace lw {

namespace {
const TToolLocation kDemeanorLocations[] = {{.Name = "DemeanorExe", .FoundMarksModified = false}};
}  // namespace

TLWDemeanorOptions::TLWDemeanorOptions() : TLWToolLocationOptions(kDemeanorLocations) {}

const TClassInfo& TLWDemeanorOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWDemeanorOptions>(
      "TLWDemeanorOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWDemeanorOptions>& c) {
        c.String("DemeanorExe", &TLWDemeanorOptions::GetDemeanorExe, &TLWDemeanorOptions::SetDemeanorExe);
      });
  return info;
}

// The index is ignored because the table has one entry.
std::string TLWDemeanorOptions::FindLocation(size_t) const {
  std::string path =
      FindAssemblyPath("Demeanor.exe", HKEY_CURRENT_USER, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies");
  if (!path.empty()) return path;
  bool opened = false;
  // Only the text is checked, not opened: a missing key and an empty value both end in an empty
  // result.
  const std::string folder = ReadRegistryText(
      HKEY_CURRENT_USER, "\\Software\\Wise Owl, Inc.\\Demeanor for .NET, Personal Edition", "InstallDir", opened);
  return folder.empty() ? "" : IncludeTrailingPathDelimiter(folder) + "Demeanor.exe";
}

TLWDemeanorOptions* DemeanorOptionsObject() {
  // The cast yields nullptr for an options object of another class too.
  return dynamic_cast<TLWDemeanorOptions*>(
      CurrentHostOptions(TLWDemeanorOptions::kCategory, TLWDemeanorOptions::kName));
}

ILWDemeanorOptions* DemeanorOptions() { return DemeanorOptionsObject(); }

}  // namespace lw
