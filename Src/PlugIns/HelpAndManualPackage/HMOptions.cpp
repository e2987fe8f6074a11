/*
 * Holds the path of HelpMan.exe for each major version from 3 to 9 and fills gaps from the
 * registry. Loading takes the host's stored text first and falls back on RegistryHelpManLocation
 * only where that is empty. Access by version goes through IndexOf, which turns the version into a
 * slot of locations_ and throws outside the range. Changes made through SetLocation mark the
 * object modified, and HMOptions hands the host's instance to the actions.
 */
#include "PlugIns/HelpAndManualPackage/HMOptions.h"

#include "Host/Action.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"

#include <stdexcept>

namespace lw {

namespace {

// What each version's installer leaves under HKEY_CURRENT_USER.
struct TRegistryLookup {
  const char* key;
  const char* value;
  bool folderOfValue;  // the value names another file in HelpMan.exe's folder
};

// Takes the row by position, so the rows stand in version order without gaps: version 8 gives
// index 8 - 3 = 5, the first "APP" row. The version is not checked here; RegistryHelpManLocation
// does that first.
const TRegistryLookup& LookupFor(int version) {
  static const TRegistryLookup lookups[] = {
      {"Software\\EC\\Help&Manual3", "AppPath", false},
      {"Software\\ECSOFTWARE\\Help & Manual 4", "AppPath", false},
      {"Software\\ECSOFTWARE\\Help & Manual 5", "DefaultImageEditor", true},
      {"Software\\ECSOFTWARE\\Help & Manual 6", "DefaultImageEditor", true},
      {"Software\\ECSOFTWARE\\Help & Manual 7", "DefaultImageEditor", true},
      {"Software\\ECSOFTWARE\\Help+Manual 8", "APP", false},
      {"Software\\ECSOFTWARE\\Help+Manual 9", "APP", false},
  };
  return lookups[version - TLWHM3Options::kFirstVersion];
}

std::string LocationName(int version) { return "HM" + std::to_string(version) + "Location"; }

size_t IndexOf(int version) {
  if (version < TLWHM3Options::kFirstVersion || version > TLWHM3Options::kLastVersion)
    throw std::out_of_range("Help & Manual version " + std::to_string(version) + " has no location");
  return static_cast<size_t>(version - TLWHM3Options::kFirstVersion);
}

}  // namespace

// Gives an empty string, not an exception, for an unknown version or a missing key or value, so
// LoadOptions can try each version in turn.
std::string RegistryHelpManLocation(int version) {
  if (version < TLWHM3Options::kFirstVersion || version > TLWHM3Options::kLastVersion) return "";
  const TRegistryLookup& lookup = LookupFor(version);
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(lookup.key) || !registry.ValueExists(lookup.value)) return "";
    std::string value = registry.ReadString(lookup.value);
    if (!lookup.folderOfValue) return value;
    // Without this test an empty value would come back as a bare "HelpMan.exe" and pass for a
    // found path.
    if (value.empty()) return "";
    // Keeps the folder and swaps the file: "C:\HM6\Editor.exe" becomes "C:\HM6\HelpMan.exe".
    return ExtractFilePath(value) + "HelpMan.exe";
  } catch (const std::exception&) {
    // An unreadable store or a value of another type finds nothing.
    return "";
  }
}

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

const std::string& TLWHM3Options::Location(int version) const { return locations_[IndexOf(version)]; }

void TLWHM3Options::SetLocation(int version, const std::string& value) {
  std::string& location = locations_[IndexOf(version)];
  // An equal value leaves the modified state alone, so a lookup for versions 3 to 6 that finds
  // nothing does not mark the options modified.
  if (location == value) return;
  location = value;
  SetModified();
}

void TLWHM3Options::LoadOptions(ILWOptionsReader& reader) {
  for (int version = kFirstVersion; version <= kLastVersion; ++version) {
    std::string& location = locations_[IndexOf(version)];
    // Assigned directly, so reading stored values does not count as a change.
    location = reader.ReadString(LocationName(version), "");
    if (!location.empty()) continue;
    std::string found = RegistryHelpManLocation(version);
    // Versions 3 to 6 keep a found location (the host saves it); the newer
    // ones look it up again at every start.
    if (version <= 6) SetLocation(version, found);
    else location = found;
  }
}

void TLWHM3Options::SaveOptions(ILWOptionsWriter& writer) {
  for (int version = kFirstVersion; version <= kLastVersion; ++version)
    writer.WriteString(LocationName(version), Location(version));
}

ILWHM3Options* HMOptions() {
  // Null when the host's object is missing or of another type; TCustomHMAction::CompilerLocation
  // tests for that.
  return dynamic_cast<ILWHM3Options*>(CurrentHostOptions(TLWHM3Options::kCategory, TLWHM3Options::kName));
}

}  // namespace lw
