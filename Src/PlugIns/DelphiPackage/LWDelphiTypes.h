// The compiler releases and target platforms every part of the Delphi
// package speaks of, with the release table and the conversions between
// releases, platforms, their names, variable prefixes and package-manager
// strings.
//
// The ordinals of TCompilerVersion and TPlatform are stored in project files
// and seen by scripts, so the order of the members is fixed.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// clang-format off
enum class TCompilerVersion {
  Delphi3, Delphi4, Delphi5, Delphi6, Delphi7,
  BCB3, BCB4, BCB5, BCB6, BCB7,
  Delphi2005, Delphi2006, Delphi2007, Delphi2009, Delphi2010,
  DelphiXE, DelphiXE2, DelphiXE3, DelphiXE4, DelphiXE5, DelphiXE6, DelphiXE7, DelphiXE8,
  Delphi10Seattle, Delphi10Berlin, Delphi10Tokyo, Delphi10_3, Delphi10_4,
  Delphi11, Delphi12, Delphi13,
};
// clang-format on
constexpr int kCompilerVersionCount = 31;

enum class TPlatform { Win32, Win64, Win64x, OSX32, Linux64, OSX64, OSXARM64 };
constexpr int kPlatformCount = 7;

// The state of one compiler warning.
enum class TCodeGearTriState { wsFalse, wsTrue, wsError };
enum class TFieldAlign { fa1, fa2, fa4, fa8, fa16 };
// Which groups of settings a build takes from the project's settings file.
enum class TLWUseProjectSetting { usPackages, usCompiler, usLinker, usDirectories, usVersionInfo };
using TLWUseProjectSettings = uint8_t;  // bit i stands for TLWUseProjectSetting i
constexpr TLWUseProjectSettings AllProjectSettings = 31;
enum class TLWDelphiResourceCompiler { rcBorland, rcMicrosoft, rcOther };
enum class TLWInlining { inOn, inOff, inAuto };
enum class TFrameWorkType { None, VCL, FMX };
enum class TPlatformSDKType { ProjectSDK, FileSDK, CustomSDK };

// A release or platform argument outside its domain; the message says which.
class EDelphiVersionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row of the release table.
struct TCompilerVersionInfo {
  TCompilerVersion version;
  const char* memberName;            // "Delphi10_3": the name scripts and options use
  const char* displayName;           // "Delphi 10.3 Rio"
  const char* registryVersion;       // "20.0"; empty for the C++Builder rows
  const char* company;               // "Borland", "CodeGear", "Embarcadero"; empty for C++Builder
  const char* product;               // "Delphi" or "BDS"; empty for C++Builder
  const char* variablePrefix;        // "DELPHI10RIO"
  const char* dpmString;             // "10.3"; empty before XE2
  int eurekaLogNumber;               // the release's number in EurekaLog's scheme
  std::vector<TPlatform> platforms;  // in the order the project page offers them
};

// The row of a release; raises EDelphiVersionError ("New compiler version not
// handled!") for an ordinal outside the table.
const TCompilerVersionInfo& CompilerVersionInfo(TCompilerVersion version);
const std::vector<TCompilerVersionInfo>& CompilerVersionTable();
bool IsValidCompilerVersion(int ordinal);
inline int Ordinal(TCompilerVersion version) { return static_cast<int>(version); }
inline int Ordinal(TPlatform platform) { return static_cast<int>(platform); }
// The C++Builder rows sit between Delphi 7 and Delphi 2005.
bool IsCBuilder(TCompilerVersion version);

std::string CompilerVersionToString(TCompilerVersion version);            // the display name
std::string CompilerVersionToBDSVersionString(TCompilerVersion version);  // the registry version
// The member name ("DelphiXE7") and back; the look-up ignores case.
std::string CompilerVersionMemberName(TCompilerVersion version);
std::optional<TCompilerVersion> CompilerVersionFromName(std::string_view name);
// The HKEY_LOCAL_MACHINE (and per-user) key of an installed release,
// "Software\Embarcadero\BDS\15.0"; empty for the C++Builder rows.
std::string CompilerVersionRegistryKey(TCompilerVersion version);

// The platforms a release offers, in the project page's order.
std::vector<TPlatform> PopulatePlatforms(TCompilerVersion version);
int CompilerToEurekaCompilerVersion(TCompilerVersion version);

// "Win32" ... "OSXARM64", and back (ignoring case).
std::string PlatformToString(TPlatform platform);
std::optional<TPlatform> PlatformFromName(std::string_view name);

// The prefix of the release's host variables; the C++Builder rows give the
// Delphi prefix of their generation. Raises "Unknown Delphi Version to Name".
std::string CompilerVersionToVariablePrefix(TCompilerVersion version);
// The package manager's release string ("XE7", "10.3", "11.0"); raises
// "Invalid compiler version for DPM variables" before XE2.
std::string CompilerVersionToDPMString(TCompilerVersion version);

// Warning states as compiler switch prefixes ("-w-", "-w+", "-w^") and names.
std::string PrefixFromTriState(TCodeGearTriState state);
std::string NameFromTriState(TCodeGearTriState state);
TCodeGearTriState TriStateFromPrefix(std::string_view text);
TCodeGearTriState TriStateFromName(std::string_view text);

// The default unit-scope prefixes of a release, platform and framework;
// empty before XE2.
std::string GetNamespacePrefixes(TCompilerVersion version, TPlatform platform, TFrameWorkType framework);

// The conversions scripts reach through the Delphi global object.
// The package-manager string of a release member name ("DelphiXE7" gives
// "XE7", "Delphi11" gives "11"); empty for a name that is no member; raises
// "Invalid Delphi Compiler Version : <name>" before XE2.
std::string DelphiToDPMCompilerVersionString(const std::string& value);
// The ordinals of a package-manager string, a release member name and a
// platform member name; -1 for an unknown name.
int DPMCompilerToDelphiCompilerVersion(const std::string& value);
int StringToDelphiCompilerVersion(const std::string& value);
int StringToDelphiPlatform(const std::string& value);

}  // namespace lw
