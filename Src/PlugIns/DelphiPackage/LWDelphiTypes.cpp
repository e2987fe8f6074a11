/*
 * Holds one row per compiler release and one name per platform, and answers the conversions
 * between releases, platforms, names and prefixes from them. Going from a release or platform to a
 * text indexes the data by enum ordinal, so the row order has to match the enums; going back from
 * a text scans the rows, ignoring case. A name that matches nothing gives an empty optional, which
 * the string conversions at the end turn into -1 or an empty string. The data is constant once
 * built, so lookups take no lock.
 */
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include "Platform/StrUtils.h"

#include <array>

namespace lw {

namespace {

using V = TCompilerVersion;
using P = TPlatform;

// A row copies one of these lists when Table() first runs, so that first call has to come after
// this file's namespace-scope objects are built, not from another file's static initialiser.
// Editing a list changes each release that names it: kD12 serves both Delphi 12 and Delphi 13.
const std::vector<P> kWin32 = {P::Win32};
const std::vector<P> kWin64 = {P::Win32, P::Win64};
const std::vector<P> kOSX32 = {P::Win32, P::Win64, P::OSX32};
const std::vector<P> kTokyo = {P::Win32, P::Win64, P::OSX32, P::Linux64};
const std::vector<P> kRio = {P::Win32, P::Win64, P::OSX32, P::OSX64, P::Linux64};
const std::vector<P> kSydney = {P::Win32, P::Win64, P::OSX64, P::Linux64};
const std::vector<P> kD11 = {P::Win32, P::Win64, P::OSX64, P::OSXARM64, P::Linux64};
const std::vector<P> kD12 = {P::Win32, P::Win64, P::Win64x, P::OSX64, P::OSXARM64, P::Linux64};

// The registry versions skip "13.0" and jump from "23.0" to "37.0", and
// "3.0" to "7.0" name both the old Delphi and the BDS releases: the key's
// company and product tell them apart.
const std::vector<TCompilerVersionInfo>& Table() {
  // Rows stand in TCompilerVersion order because lookups use the ordinal as the index: Delphi2005
  // is member 10 and row 10, counting from 0. A new release needs its enum member, its row at the
  // same position and a raised kCompilerVersionCount; if the count outran the rows, the bounds
  // check would pass and the index would read past the end.
  static const std::vector<TCompilerVersionInfo> table = {
      {V::Delphi3, "Delphi3", "Delphi 3", "3.0", "Borland", "Delphi", "DELPHI3", "", 3, kWin32},
      {V::Delphi4, "Delphi4", "Delphi 4", "4.0", "Borland", "Delphi", "DELPHI4", "", 4, kWin32},
      {V::Delphi5, "Delphi5", "Delphi 5", "5.0", "Borland", "Delphi", "DELPHI5", "", 5, kWin32},
      {V::Delphi6, "Delphi6", "Delphi 6", "6.0", "Borland", "Delphi", "DELPHI6", "", 6, kWin32},
      {V::Delphi7, "Delphi7", "Delphi 7", "7.0", "Borland", "Delphi", "DELPHI7", "", 7, kWin32},
      {V::BCB3, "BCB3", "C++ Builder 3", "", "", "", "DELPHI3", "", 3, kWin32},
      {V::BCB4, "BCB4", "C++ Builder 4", "", "", "", "DELPHI4", "", 4, kWin32},
      {V::BCB5, "BCB5", "C++ Builder 5", "", "", "", "DELPHI5", "", 5, kWin32},
      {V::BCB6, "BCB6", "C++ Builder 6", "", "", "", "DELPHI6", "", 6, kWin32},
      {V::BCB7, "BCB7", "C++ Builder 7", "", "", "", "DELPHI7", "", 7, kWin32},
      {V::Delphi2005, "Delphi2005", "Delphi 2005", "3.0", "Borland", "BDS", "DELPHI2005", "", 9, kWin32},
      {V::Delphi2006, "Delphi2006", "Delphi 2006", "4.0", "Borland", "BDS", "DELPHI2006", "", 10, kWin32},
      {V::Delphi2007, "Delphi2007", "Delphi 2007", "5.0", "Borland", "BDS", "DELPHI2007", "", 11, kWin32},
      {V::Delphi2009, "Delphi2009", "Delphi 2009", "6.0", "CodeGear", "BDS", "DELPHI2009", "", 12, kWin32},
      {V::Delphi2010, "Delphi2010", "Delphi 2010", "7.0", "CodeGear", "BDS", "DELPHI2010", "", 14, kWin32},
      {V::DelphiXE, "DelphiXE", "Delphi XE", "8.0", "Embarcadero", "BDS", "DELPHIXE", "", 15, kWin32},
      {V::DelphiXE2, "DelphiXE2", "Delphi XE2", "9.0", "Embarcadero", "BDS", "DELPHIXE2", "XE2", 16, kWin64},
      {V::DelphiXE3, "DelphiXE3", "Delphi XE3", "10.0", "Embarcadero", "BDS", "DELPHIXE3", "XE3", 17, kWin64},
      {V::DelphiXE4, "DelphiXE4", "Delphi XE4", "11.0", "Embarcadero", "BDS", "DELPHIXE4", "XE4", 18, kWin64},
      {V::DelphiXE5, "DelphiXE5", "Delphi XE5", "12.0", "Embarcadero", "BDS", "DELPHIXE5", "XE5", 19, kWin64},
      {V::DelphiXE6, "DelphiXE6", "Delphi XE6", "14.0", "Embarcadero", "BDS", "DELPHIXE6", "XE6", 20, kWin64},
      {V::DelphiXE7, "DelphiXE7", "Delphi XE7", "15.0", "Embarcadero", "BDS", "DELPHIXE7", "XE7", 21, kWin64},
      {V::DelphiXE8, "DelphiXE8", "Delphi XE8", "16.0", "Embarcadero", "BDS", "DELPHIXE8", "XE8", 22, kOSX32},
      {V::Delphi10Seattle, "Delphi10Seattle", "Delphi 10 Seattle", "17.0", "Embarcadero", "BDS", "DELPHI10SEATTLE",
       "10.0", 23, kOSX32},
      {V::Delphi10Berlin, "Delphi10Berlin", "Delphi 10.1 Berlin", "18.0", "Embarcadero", "BDS", "DELPHI10BERLIN",
       "10.1", 24, kOSX32},
      {V::Delphi10Tokyo, "Delphi10Tokyo", "Delphi 10.2 Tokyo", "19.0", "Embarcadero", "BDS", "DELPHI10TOKYO", "10.2",
       25, kTokyo},
      {V::Delphi10_3, "Delphi10_3", "Delphi 10.3 Rio", "20.0", "Embarcadero", "BDS", "DELPHI10RIO", "10.3", 26, kRio},
      {V::Delphi10_4, "Delphi10_4", "Delphi 10.4 Sydney", "21.0", "Embarcadero", "BDS", "DELPHI10SYDNEY", "10.4", 27,
       kSydney},
      {V::Delphi11, "Delphi11", "Delphi 11", "22.0", "Embarcadero", "BDS", "DELPHI11", "11.0", 28, kD11},
      {V::Delphi12, "Delphi12", "Delphi 12", "23.0", "Embarcadero", "BDS", "DELPHI12", "12.0", 29, kD12},
      {V::Delphi13, "Delphi13", "Delphi 13", "37.0", "Embarcadero", "BDS", "DELPHI13", "13.0", 37, kD12},
  };
  return table;
}

struct TPlatformInfo {
  TPlatform platform;
  const char* name;
};

// Same order as TPlatform, since PlatformToString indexes by ordinal: OSX32 is 3 and so is its
// entry. A swapped pair would still compile but give wrong names.
constexpr std::array<TPlatformInfo, kPlatformCount> kPlatforms = {{
    {P::Win32, "Win32"},
    {P::Win64, "Win64"},
    {P::Win64x, "Win64x"},
    {P::OSX32, "OSX32"},
    {P::Linux64, "Linux64"},
    {P::OSX64, "OSX64"},
    {P::OSXARM64, "OSXARM64"},
}};

}  // namespace

const std::vector<TCompilerVersionInfo>& CompilerVersionTable() { return Table(); }

bool IsValidCompilerVersion(int ordinal) { return ordinal >= 0 && ordinal < kCompilerVersionCount; }

// The reference points into the static table and stays valid for the rest of the run. The ordinal
// is tested first because an enum cast from a stored integer can hold a value that has no row.
const TCompilerVersionInfo& CompilerVersionInfo(TCompilerVersion version) {
  if (!IsValidCompilerVersion(Ordinal(version))) throw EDelphiVersionError("New compiler version not handled!");
  return Table()[static_cast<size_t>(Ordinal(version))];
}

// A range test, which holds only while the five BCB members stay adjacent in the enum.
bool IsCBuilder(TCompilerVersion version) { return version >= V::BCB3 && version <= V::BCB7; }

std::string CompilerVersionToString(TCompilerVersion version) { return CompilerVersionInfo(version).displayName; }

std::string CompilerVersionToBDSVersionString(TCompilerVersion version) {
  return CompilerVersionInfo(version).registryVersion;
}

std::string CompilerVersionMemberName(TCompilerVersion version) { return CompilerVersionInfo(version).memberName; }

// Compares member names, not display names: "delphi10_3" finds Delphi10_3, while "Delphi 10.3 Rio"
// finds nothing.
std::optional<TCompilerVersion> CompilerVersionFromName(std::string_view name) {
  for (const auto& row : Table())
    if (SameText(row.memberName, name)) return row.version;
  return std::nullopt;
}

std::string CompilerVersionRegistryKey(TCompilerVersion version) {
  const TCompilerVersionInfo& row = CompilerVersionInfo(version);
  // The row lookup above has already rejected a bad ordinal, so an empty result means C++Builder
  // and nothing else. For Delphi2009 the next line builds Software\CodeGear\BDS\6.0.
  if (IsCBuilder(version)) return "";
  return std::string("Software\\") + row.company + "\\" + row.product + "\\" + row.registryVersion;
}

std::vector<TPlatform> PopulatePlatforms(TCompilerVersion version) { return CompilerVersionInfo(version).platforms; }

int CompilerToEurekaCompilerVersion(TCompilerVersion version) { return CompilerVersionInfo(version).eurekaLogNumber; }

std::string PlatformToString(TPlatform platform) {
  const int i = Ordinal(platform);
  if (i < 0 || i >= kPlatformCount) throw EDelphiVersionError("Unknown platform " + std::to_string(i));
  return kPlatforms[static_cast<size_t>(i)].name;
}

std::optional<TPlatform> PlatformFromName(std::string_view name) {
  for (const auto& p : kPlatforms)
    if (SameText(p.name, name)) return p.platform;
  return std::nullopt;
}

std::string CompilerVersionToVariablePrefix(TCompilerVersion version) {
  // Throws a std::logic_error type, where CompilerVersionInfo throws EDelphiVersionError, a
  // std::runtime_error; a handler for the latter does not catch this one.
  if (!IsValidCompilerVersion(Ordinal(version))) throw std::invalid_argument("Unknown Delphi Version to Name");
  return Table()[static_cast<size_t>(Ordinal(version))].variablePrefix;
}

std::string CompilerVersionToDPMString(TCompilerVersion version) {
  // The validity test is needed beside the comparison because an ordinal above the last member
  // would pass the XE2 limit.
  if (!IsValidCompilerVersion(Ordinal(version)) || version < V::DelphiXE2)
    throw EDelphiVersionError("Invalid compiler version for DPM variables");
  return Table()[static_cast<size_t>(Ordinal(version))].dpmString;
}

std::string PrefixFromTriState(TCodeGearTriState state) {
  switch (state) {
    case TCodeGearTriState::wsTrue: return "-w+";
    case TCodeGearTriState::wsError: return "-w^";
    default: return "-w-";
  }
}

std::string NameFromTriState(TCodeGearTriState state) {
  switch (state) {
    case TCodeGearTriState::wsTrue: return "True";
    case TCodeGearTriState::wsError: return "Error";
    default: return "False";
  }
}

TCodeGearTriState TriStateFromPrefix(std::string_view text) {
  // Looks at the first three characters only, so a whole switch such as "-w+NAME" gives wsTrue.
  // Shorter or empty text is accepted by substr, matches neither prefix and ends as wsFalse.
  const std::string prefix = LowerCase(text.substr(0, 3));
  if (prefix == "-w+") return TCodeGearTriState::wsTrue;
  if (prefix == "-w^") return TCodeGearTriState::wsError;
  return TCodeGearTriState::wsFalse;
}

TCodeGearTriState TriStateFromName(std::string_view text) {
  const std::string name = LowerCase(text);
  if (name == "true") return TCodeGearTriState::wsTrue;
  if (name == "error") return TCodeGearTriState::wsError;
  return TCodeGearTriState::wsFalse;
}

std::string GetNamespacePrefixes(TCompilerVersion version, TPlatform platform, TFrameWorkType framework) {
  if (version < V::DelphiXE2) return "";
  // Each piece ends in a semicolon so the next can be appended directly, and the result keeps the
  // last one. XE2 with OSX32 and FMX gives
  // "System;Xml;Data;Datasnap;Web;Soap;System.Mac;Macapi;Posix;FMX;".
  std::string result = "System;Xml;Data;Datasnap;Web;Soap;";
  switch (platform) {
    case P::Win32: result += "Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde;"; break;
    case P::Win64: result += "Winapi;System.Win;Data.Win;Web.Win;Soap.Win;"; break;
    case P::OSX32:
    case P::OSX64:
    case P::OSXARM64: result += "System.Mac;Macapi;Posix;"; break;
    case P::Win64x:
    case P::Linux64: break;
  }
  if (framework == TFrameWorkType::VCL) result += "Vcl;Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;";
  else if (framework == TFrameWorkType::FMX) result += "FMX;";
  return result;
}

std::string DelphiToDPMCompilerVersionString(const std::string& value) {
  const auto version = CompilerVersionFromName(value);
  if (!version) return "";
  // Also keeps the substr(6) below within bounds: the BCB names have only four characters, and
  // they all come before XE2 in the enum.
  if (*version < V::DelphiXE2) throw std::runtime_error("Invalid Delphi Compiler Version : " + value);
  // These three member names carry a word instead of a minor number, so their text cannot be
  // derived from the name.
  switch (*version) {
    case V::Delphi10Seattle: return "10.0";
    case V::Delphi10Berlin: return "10.1";
    case V::Delphi10Tokyo: return "10.2";
    default: break;
  }
  // "DelphiXE7" gives "XE7", "Delphi10_3" "10.3", "Delphi11" "11".
  std::string name = CompilerVersionMemberName(*version).substr(6);
  if (const size_t underscore = name.find('_'); underscore != std::string::npos) name[underscore] = '.';
  return name;
}

int DPMCompilerToDelphiCompilerVersion(const std::string& value) {
  std::string name;
  if (value == "10.0") name = "Delphi10Seattle";
  else if (value == "10.1") name = "Delphi10Berlin";
  else if (value == "10.2") name = "Delphi10Tokyo";
  else {
    // Reverses the derivation in DelphiToDPMCompilerVersionString: "10.3" becomes "Delphi10_3" and
    // ordinal 26, "XE7" becomes "DelphiXE7" and 21. A text that forms no member name is not
    // rejected here but comes back from the lookup as -1.
    name = "Delphi" + value;
    if (const size_t dot = name.find('.'); dot != std::string::npos) name[dot] = '_';
  }
  return StringToDelphiCompilerVersion(name);
}

int StringToDelphiCompilerVersion(const std::string& value) {
  const auto version = CompilerVersionFromName(value);
  // 0 is a valid answer, Delphi3, so callers have to test for a negative result rather than for
  // zero.
  return version ? Ordinal(*version) : -1;
}

int StringToDelphiPlatform(const std::string& value) {
  const auto platform = PlatformFromName(value);
  return platform ? Ordinal(*platform) : -1;
}

}  // namespace lw
