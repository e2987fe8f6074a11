/*
 * Maps a Help & Manual version number to the place its compiler is installed. One table describes
 * where the registry holds each version's location; the options object hands it to its base class,
 * which keeps the locations, and RegistryHelpManLocation looks a version up in the registry
 * directly. Both ways turn the version into a table row by subtracting the first version, so the
 * rows must stay in version order without gaps.
 */
#include "PlugIns/HelpAndManualPackage/LWHMOptions.h"

#include "Host/Action.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"

#include <stdexcept>

namespace lw {

namespace {

// What each version's installer leaves under HKEY_CURRENT_USER. Versions 3
// to 6 keep a found location (the host saves it); the newer ones look it up
// again at every start.
const TToolLocation kVersionLocations[] = {
    {.Name = "HM3Location", .Key = "Software\\EC\\Help&Manual3", .Value = "AppPath"},
    {.Name = "HM4Location", .Key = "Software\\ECSOFTWARE\\Help & Manual 4", .Value = "AppPath"},
    {.Name = "HM5Location",
     .Key = "Software\\ECSOFTWARE\\Help & Manual 5",
     .Value = "DefaultImageEditor",
     .Use = TRegistryLocation::FolderOfValue,
     .FileName = "HelpMan.exe"},
    {.Name = "HM6Location",
     .Key = "Software\\ECSOFTWARE\\Help & Manual 6",
     .Value = "DefaultImageEditor",
     .Use = TRegistryLocation::FolderOfValue,
     .FileName = "HelpMan.exe"},
    {.Name = "HM7Location",
     .Key = "Software\\ECSOFTWARE\\Help & Manual 7",
     .Value = "DefaultImageEditor",
     .Use = TRegistryLocation::FolderOfValue,
     .FileName = "HelpMan.exe",
     .FoundMarksModified = false},
    {.Name = "HM8Location", .Key = "Software\\ECSOFTWARE\\Help+Manual 8", .Value = "APP", .FoundMarksModified = false},
    {.Name = "HM9Location", .Key = "Software\\ECSOFTWARE\\Help+Manual 9", .Value = "APP", .FoundMarksModified = false},
};

// With the HM3 row first, version 7 gives row 4. A version outside the range throws here, before
// it could wrap to a huge size_t and index past the table.
size_t IndexOf(int version) {
  if (version < TLWHM3Options::kFirstVersion || version > TLWHM3Options::kLastVersion)
    throw std::out_of_range("Help & Manual version " + std::to_string(version) + " has no location");
  return static_cast<size_t>(version - TLWHM3Options::kFirstVersion);
}

}  // namespace

// Tests the range itself so that an unknown version gives an empty string instead of the exception
// IndexOf throws.
std::string RegistryHelpManLocation(int version) {
  if (version < TLWHM3Options::kFirstVersion || version > TLWHM3Options::kLastVersion) return "";
  return RegistryToolLocation(kVersionLocations[IndexOf(version)]);
}

TLWHM3Options::TLWHM3Options() : TLWToolLocationOptions(kVersionLocations) {}

// The description is built once, on the first call, and shared by all later ones. The property
// names repeat the Name fields of kVersionLocations, so a new version needs a line in both.
const TClassInfo& TLWHM3Options::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWHM3Options>(
      "TLWHM3Options", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWHM3Options>& c) {
        c.String("HM3Location", &TLWHM3Options::GetHM3Location, &TLWHM3Options::SetHM3Location);
        c.String("HM4Location", &TLWHM3Options::GetHM4Location, &TLWHM3Options::SetHM4Location);
        c.String("HM5Location", &TLWHM3Options::GetHM5Location, &TLWHM3Options::SetHM5Location);
        c.String("HM6Location", &TLWHM3Options::GetHM6Location, &TLWHM3Options::SetHM6Location);
        c.String("HM7Location", &TLWHM3Options::GetHM7Location, &TLWHM3Options::SetHM7Location);
        c.String("HM8Location", &TLWHM3Options::GetHM8Location, &TLWHM3Options::SetHM8Location);
        c.String("HM9Location", &TLWHM3Options::GetHM9Location, &TLWHM3Options::SetHM9Location);
      });
  return info;
}

// Takes a version, while the base method takes a row. The base must be named in the call:
// unqualified, it would find this method again and go from 9 to 6 to 3 to 0, where IndexOf throws.
const std::string& TLWHM3Options::Location(int version) const {
  return TLWToolLocationOptions::Location(IndexOf(version));
}

void TLWHM3Options::SetLocation(int version, const std::string& value) {
  TLWToolLocationOptions::SetLocation(IndexOf(version), value);
}

// The cast gives null when there is no options object or it does not implement ILWHM3Options, so
// callers have to test the result.
ILWHM3Options* HMOptions() {
  return dynamic_cast<ILWHM3Options*>(CurrentHostOptions(TLWHM3Options::kCategory, TLWHM3Options::kName));
}

}  // namespace lw
