// The global Delphi options (option key "BorlandDelphi"): whether library
// paths come from the installed IDEs' registry or from the paths kept here,
// one library path per release and platform, the release, locale and code
// page of new compile actions, the Microsoft resource compiler (a tool
// location, looked for in the installed Visual Studio while it is empty),
// and per release whether the IDE's environment variables are read at
// start-up.
#pragma once

#include "Host/ToolLocationOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <array>
#include <mutex>
#include <string>

namespace lw {

class TLWDelphiOptions : public TLWToolLocationOptions {
 public:
  static constexpr const char* kName = "Embarcadero Delphi";
  static constexpr const char* kCategory = "Compilers";
  static constexpr const char* kOptionKey = "BorlandDelphi";
  // The names under which scripts find the object.
  static constexpr const char* kScriptOptionsName = "|Delphi|Borland Delphi|Embarcadero Delphi|";

  // Library paths start as the IDEs' registry values, read when a path is
  // first asked for or set (most runs never touch them).
  TLWDelphiOptions();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }
  void LoadOptions(ILWOptionsReader& reader) override;
  void SaveOptions(ILWOptionsWriter& writer) override;

  // The library path of a release and platform. Raises std::out_of_range
  // ("Invalid compiler version for Win64 library path" and so on) for a
  // release older than the platform; Win32 accepts every release.
  std::string GetLibraryPath(TCompilerVersion version, TPlatform platform) const;
  void SetLibraryPath(TCompilerVersion version, TPlatform platform, const std::string& value);

  std::string GetWin32LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::Win32); }
  std::string GetWin64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::Win64); }
  std::string GetWin64xLibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::Win64x); }
  std::string GetOSX32LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::OSX32); }
  std::string GetOSX64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::OSX64); }
  std::string GetOSXArm64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::OSXARM64); }
  std::string GetLinux64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, TPlatform::Linux64); }

  bool GetUseReg() const { return useRegForLibraryPath_; }
  void SetUseReg(bool value);
  int GetDefaultCodePage() const { return defaultCodePage_; }
  void SetDefaultCodePage(int value);
  int GetDefaultLocale() const { return defaultLocale_; }
  void SetDefaultLocale(int value);
  TCompilerVersion GetDefaultCompilerVersion() const { return defaultCompilerVersion_; }
  void SetDefaultCompilerVersion(TCompilerVersion value);
  std::string GetResourceCompilerLocation() const { return Location(0); }
  void SetResourceCompilerLocation(const std::string& value) { SetLocation(0, value); }
  bool GetReadEnvironmentVars(TCompilerVersion version) const;
  void SetReadEnvironmentVars(TCompilerVersion version, bool value);

 protected:
  std::string FindLocation(size_t index) const override;

 private:
  using TLibraryPaths = std::array<std::array<std::string, kCompilerVersionCount>, kPlatformCount>;
  // The path table, filled from the registry on the first call.
  TLibraryPaths& LibraryPaths() const;

  int defaultLocale_;
  bool useRegForLibraryPath_ = true;
  std::array<bool, kCompilerVersionCount> readEnvironmentVars_{};
  mutable std::once_flag libraryPathsRead_;
  mutable TLibraryPaths libraryPaths_;
  int defaultCodePage_;
  TCompilerVersion defaultCompilerVersion_ = TCompilerVersion::Delphi10_3;
};

// The property (and stored key) of a release's library path for a platform:
// "D7LibraryPath", "DXE2LibraryPathWin64", "D12LibraryPathOSXArm64"; empty
// where the release has no such property.
std::string LibraryPathPropertyName(TCompilerVersion version, TPlatform platform);
// Whether that path is defaulted from the registry, loaded and saved: every
// property except the OSX32 ones of Delphi 12 and 13.
bool IsPersistedLibraryPath(TCompilerVersion version, TPlatform platform);
// The stored key of a release's read-environment switch ("ReadD9EnvVars"
// for Delphi 2005); empty for the releases that have none.
std::string ReadEnvironmentKey(TCompilerVersion version);

// The Microsoft resource compiler an installed Visual Studio names; empty
// when none is there.
std::string FindMicrosoftResourceCompiler();

// The registered options object, or nullptr when the host has none.
TLWDelphiOptions* DelphiOptions();
// True also when there is no options object.
bool UseRegistryForLibraryPath();
// The stored library path used for a release and platform; empty while the
// registry is used and for pairs the release does not keep.
std::string GetDelphiLibraryPath(TCompilerVersion version, TPlatform platform);

// Whether the IDE environment variables of a release are read at start-up,
// as the options file says; filled by GetSomeOptions. (A function, not a
// variable: packages bind their own symbols first, so a variable would not
// be one object for the package and its callers.)
std::array<bool, kCompilerVersionCount>& ReadDelphiEnvVars();
// Reads the switches from the options file, under its lock, before the
// options object itself is loaded.
void GetSomeOptions();

class IPackageLoadContext;
// Registers the options object (and, in the designer, its pages) and reads
// the start-up switches.
void RegisterOptions(IPackageLoadContext& context);

}  // namespace lw
