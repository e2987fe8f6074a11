/*
 * Keeps the program location of each XenoCode version and the default version, and fills in what
 * is missing when it is asked for. The version number doubles as the index into the location table
 * and the name table, so a new version needs a row in both at the same position. Loading only
 * notes that a version is absent; the first GetXenoCodeVersion call then probes the programs
 * through GetXenoCodeExe, which stores what it finds. Actions and pages reach the object through
 * the lookup functions at the end, which can return null.
 */
#include "PlugIns/DotNetFrameWork/LWXenoCodeOptions.h"

#include "Host/Action.h"
#include "Host/Registration.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"

#include <string_view>

namespace lw {

namespace {

// In the order of TXenoCodeVersion.
const TToolLocation kXenoCodeLocations[] = {
    {.Name = "XenoCodeLocation",
     .Root = HKEY_CURRENT_USER,
     .Key = "\\SOFTWARE\\Microsoft\\Installer\\Assemblies",
     .FileName = "xc.exe"},
    {.Name = "XenoCode2005Location",
     .Root = HKEY_CURRENT_USER,
     .Key = "\\SOFTWARE\\Microsoft\\Installer\\Assemblies",
     .FileName = "xcc.exe"},
    {.Name = "XenoCode2006Location",
     .Root = HKEY_CLASSES_ROOT,
     .Key = "\\Installer\\Assemblies",
     .FileName = "xbuild.exe"},
    {.Name = "XenoCode2007Location",
     .Root = HKEY_CLASSES_ROOT,
     .Key = "\\Installer\\Assemblies",
     .FileName = "xbuild.exe"},
    {.Name = "XenoCode2008Location",
     .Root = HKEY_CLASSES_ROOT,
     .Key = "\\Installer\\Assemblies",
     .FileName = "xbuild.exe"},
};

// Indexed by TXenoCodeVersion. These texts are also what the options store holds, so changing one
// makes LoadOptions miss the values saved under it and fall back to XenoCode2007.
const char* const kVersionNames[] = {"XenoCode2004", "XenoCode2005", "XenoCode2006", "XenoCode2007", "XenoCode2008"};

}  // namespace

// The version is used as an index without a range check, so it must be one of the five
// enumerators.
const char* XenoCodeVersionName(TXenoCodeVersion version) { return kVersionNames[version]; }

// The base class keeps one location per row of the table, which is why a version cast to size_t
// serves as the location's index throughout.
TLWXenoCodeOptions::TLWXenoCodeOptions() : TLWToolLocationOptions(kXenoCodeLocations) {}

const TClassInfo& TLWXenoCodeOptions::ClassInfo() {
  using T = TLWXenoCodeOptions;
  // Reads go through StoredLocation and StoredVersion rather than the Get methods, so listing the
  // published settings neither searches for programs nor settles a version that is still to be
  // detected.
  static const TClassInfo info =
      DefineClass<T>("TLWXenoCodeOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("XenoCode2004Exe", &T::StoredLocation<XenoCode2004>, &T::StoreLocation<XenoCode2004>);
        c.String("XenoCode2005Exe", &T::StoredLocation<XenoCode2005>, &T::StoreLocation<XenoCode2005>);
        c.String("XenoCode2006Exe", &T::StoredLocation<XenoCode2006>, &T::StoreLocation<XenoCode2006>);
        c.String("XenoCode2007Exe", &T::StoredLocation<XenoCode2007>, &T::StoreLocation<XenoCode2007>);
        c.String("XenoCode2008Exe", &T::StoredLocation<XenoCode2008>, &T::StoreLocation<XenoCode2008>);
        c.Enum("XenoCodeVersion", &T::StoredVersion, &T::SetXenoCodeVersion,
               {std::begin(kVersionNames), std::end(kVersionNames)}, XenoCode2007);
      });
  return info;
}

// An empty location is searched for with the file name, registry root and key of the version's
// row. The result goes through the setter and is then read back, so a find is returned at once and
// later calls skip the search. While nothing is found the location stays empty and each call
// searches again.
std::string TLWXenoCodeOptions::GetXenoCodeExe(TXenoCodeVersion version) {
  if (StoredExe(version).empty()) {
    const TToolLocation& row = LocationRow(static_cast<size_t>(version));
    SetXenoCodeExe(version, FindAssemblyPath(std::string(row.FileName), row.Root, std::string(row.Key)));
  }
  return StoredExe(version);
}

void TLWXenoCodeOptions::SetXenoCodeVersion(TXenoCodeVersion value) {
  // Cleared before the comparison: setting the value that version_ already holds is still a choice
  // and must end a pending detection, or the next read could replace it.
  defaultVersionNotSet_ = false;
  if (value == version_) return;
  version_ = value;
  SetModified();
}

// Detection runs at most once after each load. It tries 2007 first and then goes back to 2004,
// stopping at the first version with a program: with only the 2006 and 2004 programs present the
// result is XenoCode2006. Versions after the match are not searched for, and those tried before it
// or at it have their finds stored.
TXenoCodeVersion TLWXenoCodeOptions::GetXenoCodeVersion() {
  if (defaultVersionNotSet_) {
    version_ = XenoCode2008;
    for (TXenoCodeVersion candidate : {XenoCode2007, XenoCode2006, XenoCode2005, XenoCode2004})
      if (!GetXenoCodeExe(candidate).empty()) {
        version_ = candidate;
        break;
      }
    defaultVersionNotSet_ = false;
  }
  return version_;
}

// State from an earlier load is reset first, so the object can be loaded again. A stored name that
// matches none of the table leaves XenoCode2007 standing, and only a missing or empty one asks for
// detection.
void TLWXenoCodeOptions::LoadOptions(ILWOptionsReader& reader) {
  version_ = XenoCode2007;
  defaultVersionNotSet_ = false;
  TLWToolLocationOptions::LoadOptions(reader);
  const std::string stored = reader.ReadString("XenoCodeVersion", "");
  if (stored.empty()) defaultVersionNotSet_ = true;
  for (int i = XenoCode2004; i <= XenoCode2008; ++i)
    if (stored == kVersionNames[i]) version_ = static_cast<TXenoCodeVersion>(i);
}

void TLWXenoCodeOptions::SaveOptions(ILWOptionsWriter& writer) {
  TLWToolLocationOptions::SaveOptions(writer);
  // The getter is used on purpose: it settles a pending detection, so a real version name is
  // written and the next load has nothing to detect.
  writer.WriteString("XenoCodeVersion", XenoCodeVersionName(GetXenoCodeVersion()));
}

// The names scripts see are the same as those in the options store; designTime has no influence.
void RegisterXenoCodeScriptEnum(IPackageLoadContext& context, bool /*designTime*/) {
  context.ScriptingService().RegisterScriptEnum("TXenoCodeVersion", {{"XenoCode2004", XenoCode2004},
                                                                     {"XenoCode2005", XenoCode2005},
                                                                     {"XenoCode2006", XenoCode2006},
                                                                     {"XenoCode2007", XenoCode2007},
                                                                     {"XenoCode2008", XenoCode2008}});
}

// The cast gives nullptr both when the host has no such options and when the object is of another
// class, so callers must test the result.
TLWXenoCodeOptions* XenoCodeOptionsObject() {
  return dynamic_cast<TLWXenoCodeOptions*>(
      CurrentHostOptions(TLWXenoCodeOptions::kCategory, TLWXenoCodeOptions::kName));
}

ILWXenoCodeOptions* XenoCodeOptions() { return XenoCodeOptionsObject(); }

}  // namespace lw
