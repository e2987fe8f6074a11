/*
 * Turns a compiler ordinal into its member name, its display name and its command-line code. Three
 * tables carry the data: kMembers for all ordinals, kEarlyRows with written-out names and codes
 * for the oldest compilers, and kReleases for taking apart the later member names. Ordinals below
 * kEarlyRowCount use the early rows; from there on the display name is derived from the member
 * name, and the member name itself is the code. The tables are matched by position, so the order
 * of their rows is part of the data.
 */
#include "PlugIns/DelphiPackage/LWPALConst.h"

#include <cctype>
#include <stdexcept>
#include <string_view>

namespace lw {

namespace {

// clang-format off
const char* const kMembers[kPALCompilerCount] = {
    "cvBP", "cvD1", "cvD2", "cvD3", "cvD4", "cvD5", "cvD6", "cvD7", "cvD8", "cvCD9W", "cvCD9N", "cvCD10W", "cvCD10N",
    "CD11W", "CD11N", "CD12W", "CD14W", "CDXEW",
    "CDXE2W32", "CDXE2W64", "CDXE2OSX",
    "CDXE3W32", "CDXE3W64", "CXDXE3OSX",
    "CDXE4W32", "CDXE4W64", "CDXE4OSX", "CDXE4IOSDEV", "CDXE4IOSSIM",
    "CDXE5W32", "CDXE5W64", "CDXE5OSX", "CDXE5IOSDEV", "CDXE5IOSSIM", "CDXE5ANDROID",
    "CDXE6W32", "CDXE6W64", "CDXE6OSX", "CDXE6IOSDEV", "CDXE6IOSSIM", "CDXE6ANDROID",
    "CDXE7W32", "CDXE7W64", "CDXE7OSX", "CDXE7IOSDEV", "CDXE7IOSSIM", "CDXE7ANDROID",
    "CDXE8W32", "CDXE8W64", "CDXE8OSX", "CDXE8IOSDEV", "CDXE8IOSDEV64", "CDXE8IOSSIM", "CDXE8ANDROID",
    "CD10W32", "CD10W64", "CD10OSX", "CD10IOSDEV", "CD10IOSDEV64", "CD10IOSSIM", "CD10ANDROID",
    "CD101W32", "CD101W64", "CD101OSX", "CD101IOSDEV", "CD101IOSDEV64", "CD101IOSSIM", "CD101ANDROID",
    "CD102W32", "CD102W64", "CD102OSX", "CD102IOSDEV", "CD102IOSDEV64", "CD102IOSSIM", "CD102ANDROID", "CD102LINUX64",
    "CD103W32", "CD103W64", "CD103OSX", "CD103OSX64", "CD103IOSDEV", "CD103IOSDEV64", "CD103IOSSIM", "CD103ANDROID",
    "CD103ANDROID64", "CD103LINUX64",
    "CD104W32", "CD104W64", "CD104OSX", "CD104OSX64", "CD104IOSDEV", "CD104IOSDEV64", "CD104IOSSIM", "CD104ANDROID",
    "CD104ANDROID64", "CD104LINUX64",
    "CD11W32", "CD11W64", "CD11OSX", "CD11OSX64", "CD11IOSDEV", "CD11IOSDEV64", "CD11IOSSIM", "CD11ANDROID",
    "CD11ANDROID64", "CD11LINUX64", "CD11OSXARM64"};

// The rows before the generated names: display name and switch code.
const char* const kEarlyRows[][2] = {
    {"Borland Pascal 7 (or earlier)", "CBP"},
    {"Delphi 1", "CD1"}, {"Delphi 2", "CD2"}, {"Delphi 3", "CD3"}, {"Delphi 4", "CD4"}, {"Delphi 5", "CD5"},
    {"Delphi 6", "CD6"}, {"Delphi 7", "CD7"},
    {"Delphi 8 for .NET", "CD7"},
    {"Delphi 2005 for Win32", "CD9W"},
    {"Delphi 2005 for .NET", "CD9N"},
    {"Delphi 2006 for Win32 (also Turbo Delphi for Win32)", "CD10W"},
    {"Delphi 2006 for .NET   (also Turbo Delphi for .NET)", "CD10N"},
    {"Delphi 2007 for Win32", "CD11W"},
    {"Delphi 2007 for .NET", "CD11N"},
    {"Delphi 2009 for Win32", "CD12W"},
    {"Delphi 2010 for Win32", "CD14W"},
};
// clang-format on
constexpr int kEarlyRowCount = sizeof(kEarlyRows) / sizeof(kEarlyRows[0]);

// The releases from XE on, oldest first, as the members spell them and as
// the display names show them.
const char* const kReleases[][2] = {{"XE", "XE"},    {"XE2", "XE2"},  {"XE3", "XE3"},  {"XE4", "XE4"}, {"XE5", "XE5"},
                                    {"XE6", "XE6"},  {"XE7", "XE7"},  {"XE8", "XE8"},  {"10", "10"},   {"101", "10.1"},
                                    {"102", "10.2"}, {"103", "10.3"}, {"104", "10.4"}, {"11", "11"}};
// These are indexes into kReleases, so a row inserted before XE8 or 10.3 shifts them and they must
// be raised with it.
constexpr int kXE8 = 7;
constexpr int k10_3 = 11;

// Compares the whole ending, so "OSX" cannot catch "OSX64" or "OSXARM64". The release matters only
// where a platform later gained a 64-bit sibling: "IOSDEV" is plain "iOS Device" for XE7 (index 6)
// but "iOS Device 32-bits" for XE8 (index 7), the first release that also lists IOSDEV64.
std::string PlatformName(std::string_view ending, int release) {
  if (ending == "W" || ending == "W32") return "Win32";
  if (ending == "W64") return "Win64";
  if (ending == "OSX") return release >= k10_3 ? "OSX 32-bits" : "OSX";
  if (ending == "OSX64") return "OSX 64-bits";
  if (ending == "IOSDEV") return release >= kXE8 ? "iOS Device 32-bits" : "iOS Device";
  if (ending == "IOSDEV64") return "iOS Device 64-bits";
  if (ending == "IOSSIM") return "iOS Simulator";
  if (ending == "ANDROID") return release >= k10_3 ? "Android 32-bits" : "Android";
  if (ending == "ANDROID64") return "Android 64-bits";
  if (ending == "LINUX64") return "Linux 64-bits";
  if (ending == "OSXARM64") return "OSX ARM 64-bits";
  // A new platform ending in kMembers needs a line above; otherwise building the display names
  // throws here.
  throw std::logic_error("Unknown platform in compiler name: " + std::string(ending));
}

// "CDXE2OSX" gives "Delphi XE2 for OSX": the release and the platform of the
// member's name (XE3's OSX member is spelled "CXDXE3OSX").
std::string GeneratedDisplayName(std::string_view member) {
  // Drops the prefix, three characters for "CXD" and two for "CD", so "CXDXE3OSX" leaves "XE3OSX".
  std::string_view rest = member.substr(member.rfind("CXD", 0) == 0 ? 3 : 2);
  size_t length = 0;
  if (rest.rfind("XE", 0) == 0) {
    // Counts "XE" before its digits, because the first XE release has none: "CDXEW" gives the
    // release "XE" and the ending "W".
    length = 2;
    while (length < rest.size() && std::isdigit(static_cast<unsigned char>(rest[length]))) ++length;
  } else {
    while (length < rest.size() && std::isdigit(static_cast<unsigned char>(rest[length]))) ++length;
  }
  // For "CD101W32" the digits stop at the W, so the code is "101" and the ending "W32", which
  // gives "Delphi 10.1 for Win32". Codes are compared whole, so "10" does not match "101".
  const std::string_view code = rest.substr(0, length);
  for (int release = 0; release < static_cast<int>(std::size(kReleases)); ++release)
    if (code == kReleases[release][0])
      return std::string("Delphi ") + kReleases[release][1] + " for " + PlatformName(rest.substr(length), release);
  throw std::logic_error("Unknown release in compiler name: " + std::string(member));
}

}  // namespace

// Takes a plain int so that list indexes and stored numbers can be checked before they are cast;
// the -1 of an empty selection fails.
bool IsValidPALCompiler(int ordinal) { return ordinal >= 0 && ordinal < kPALCompilerCount; }

const std::vector<std::string>& PALCompilerNames() {
  // Built on the first call. The array size catches surplus members at compile time, but a missing
  // one would leave a null pointer, from which no std::string may be made.
  static const std::vector<std::string> names(std::begin(kMembers), std::end(kMembers));
  return names;
}

const std::vector<std::string>& PALCompilerDisplayNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    // Ordinals 0 to 16 take the written-out names; 17, "CDXEW", is the first derived one and
    // becomes "Delphi XE for Win32".
    for (int i = 0; i < kPALCompilerCount; ++i)
      result.push_back(i < kEarlyRowCount ? std::string(kEarlyRows[i][0]) : GeneratedDisplayName(kMembers[i]));
    return result;
  }();
  return names;
}

// Throws std::out_of_range for an ordinal outside the list, which also keeps both table lookups
// within bounds.
std::string PALCompilerSwitch(TPALCompilerVersion compiler) {
  const int i = static_cast<int>(compiler);
  if (!IsValidPALCompiler(i)) throw std::out_of_range("Invalid Pascal Analyzer compiler : " + std::to_string(i));
  // Ordinal 13 gives "CD11W" from the early rows (Delphi 2007), while 96 gives its member name
  // "CD11W32" (Delphi 11).
  return i < kEarlyRowCount ? kEarlyRows[i][1] : kMembers[i];
}

}  // namespace lw
