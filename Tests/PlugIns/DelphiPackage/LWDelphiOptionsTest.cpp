// The global Delphi options: their round trip through Options.ini, the
// merge rule while the registry is used, the library-path look-up per
// release and platform, and the start-up switches read under the lock.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiRegistryPaths.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// Saves and loads TLWDelphiOptions through an options service working on files in a sandbox
// folder, and compares the object with what was stored, with the text of Options.ini and with a
// seeded registry. Versions and Platforms list the enums by ordinal, so loops can visit each pair
// and let IsPersistedLibraryPath and ReadEnvironmentKey say which of them count. Order matters
// with the registry: the options constructor already reads it, so SeedUser has to run before the
// object is made. The look-up test works on the options object that the package registers, not on
// one of its own.
std::vector<V> Versions() {
  std::vector<V> v;
  for (int i = 0; i < kCompilerVersionCount; ++i) v.push_back(static_cast<V>(i));
  return v;
}

// Like Versions, this relies on enumerators that run from 0 to the count without gaps.
std::vector<P> Platforms() {
  std::vector<P> p;
  for (int i = 0; i < kPlatformCount; ++i) p.push_back(static_cast<P>(i));
  return p;
}

class DelphiOptionsTest : public lwtest::SettingsSandboxTest {
 protected:
  // Puts the file header and its blank line before the keys, so callers pass only sections and
  // values. In a value a backslash is doubled once for the .reg format and again for C++, so four
  // in the source stand for one in the path.
  void SeedUser(const std::string& keys) {
    dir_.Write("registry/HKEY_CURRENT_USER.reg", "Windows Registry Editor Version 5.00\r\n\r\n" + keys);
  }
  // The raw text lets a test check key names and absent keys, which a load alone would not reveal.
  std::string Ini() const { return lwtest::ReadFile(dir_ / "Options.ini"); }

  TOptionsService service_;
};

TEST_F(DelphiOptionsTest, EveryPathAndSwitchRoundTripsThroughOptionsIni) {
  TLWDelphiOptions saved;
  // Stored paths are ignored on load while the registry is in use, so the switch must be off for
  // the paths to come back.
  saved.SetUseReg(false);
  int n = 0;
  for (V version : Versions()) {
    // The switches alternate, on for the first, off for the second and so on, so a load that gives
    // one fixed value to all of them fails.
    if (!ReadEnvironmentKey(version).empty()) saved.SetReadEnvironmentVars(version, ++n % 2 == 1);
    for (P platform : Platforms())
      if (IsPersistedLibraryPath(version, platform))
        saved.SetLibraryPath(version, platform, "C:\\Lib\\" + LibraryPathPropertyName(version, platform) + ";$(BDS)");
  }
  saved.SetDefaultCompilerVersion(V::Delphi12);
  saved.SetDefaultCodePage(65001);
  saved.SetDefaultLocale(1031);
  saved.SetResourceCompilerLocation("C:\\VS\\rc.exe");
  service_.Save(saved);

  TLWDelphiOptions loaded;
  service_.Load(loaded);
  // The counters show that the loop really compared something; if the two filter functions
  // rejected everything, the comparisons alone would pass.
  int persisted = 0, switches = 0;
  for (V version : Versions()) {
    if (!ReadEnvironmentKey(version).empty()) {
      ++switches;
      EXPECT_EQ(loaded.GetReadEnvironmentVars(version), saved.GetReadEnvironmentVars(version))
          << ReadEnvironmentKey(version);
    }
    for (P platform : Platforms()) {
      if (!IsPersistedLibraryPath(version, platform)) continue;
      ++persisted;
      EXPECT_EQ(loaded.GetLibraryPath(version, platform), saved.GetLibraryPath(version, platform))
          << LibraryPathPropertyName(version, platform);
    }
  }
  EXPECT_EQ(switches, 24);
  // 15 releases with one path, XE2 to 10.1 with three, 10.2 with four,
  // 10.3 and 10.4 with five, 11 with six, 12 and 13 with six.
  EXPECT_EQ(persisted, 15 + 9 * 3 + 4 + 2 * 5 + 6 + 2 * 6);
  EXPECT_EQ(loaded.GetDefaultCompilerVersion(), V::Delphi12);
  EXPECT_EQ(loaded.GetDefaultCodePage(), 65001);
  EXPECT_EQ(loaded.GetDefaultLocale(), 1031);
  EXPECT_EQ(loaded.GetResourceCompilerLocation(), "C:\\VS\\rc.exe");
  EXPECT_FALSE(loaded.GetUseReg());
  EXPECT_NE(Ini().find("D13LibraryPathOSXArm64=C:\\Lib\\D13LibraryPathOSXArm64;$(BDS)"), std::string::npos);
  // The macOS 32-bit path of Delphi 12 can be set without an error but is not among the stored
  // ones, and C++ Builder 7 stores no path at all.
  EXPECT_EQ(Ini().find("D12LibraryPathOSX32"), std::string::npos);
  EXPECT_EQ(Ini().find("BCB7LibraryPath"), std::string::npos);
}

TEST_F(DelphiOptionsTest, WhileTheRegistryIsUsedStoredPathsAreIgnoredAndKept) {
  // Version 15.0 is the key of Delphi XE7, and its Win64 path lies in a subkey named after the
  // platform.
  SeedUser(
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\15.0\\Library\\Win64]\r\n"
      "\"Search Path\"=\"C:\\\\Registry\\\\XE7\\\\Win64\"\r\n");
  TLWDelphiOptions own;
  own.SetUseReg(false);
  own.SetLibraryPath(V::DelphiXE7, P::Win64, "C:\\Stored");
  service_.Save(own);

  // Switched to the registry and saved again: the stored path stays in the
  // section, and a load takes the registry's.
  TLWDelphiOptions registry;
  service_.Load(registry);
  // The object is loaded before the switch is turned on, and the save that follows must write the
  // switch but leave the path keys of the section alone.
  registry.SetUseReg(true);
  service_.Save(registry);
  EXPECT_NE(Ini().find("DXE7LibraryPathWin64=C:\\Stored"), std::string::npos);
  TLWDelphiOptions reloaded;
  service_.Load(reloaded);
  EXPECT_EQ(reloaded.GetLibraryPath(V::DelphiXE7, P::Win64), "C:\\Registry\\XE7\\Win64");

  // Back to the stored paths: the kept one returns.
  TMemIniFile ini(dir_ / "Options.ini");
  // The switch is changed in the file itself, so no options object gets the chance to rewrite the
  // paths. TMemIniFile holds changes in memory until UpdateFile writes them.
  ini.WriteBool("BorlandDelphi", "UseRegForLibraryPath", false);
  ini.UpdateFile();
  TLWDelphiOptions stored;
  service_.Load(stored);
  EXPECT_EQ(stored.GetLibraryPath(V::DelphiXE7, P::Win64), "C:\\Stored");
}

TEST_F(DelphiOptionsTest, DefaultsOfAFreshObjectAndOfAnEmptyStore) {
  TLWDelphiOptions fresh;
  // The constructor and a load from an empty store do not agree on the release: a new object has
  // 10.3, and loading without a file turns that into 10.2.
  EXPECT_EQ(fresh.GetDefaultCompilerVersion(), V::Delphi10_3);
  EXPECT_TRUE(fresh.GetUseReg());
  TLWDelphiOptions empty;
  service_.Load(empty);
  EXPECT_EQ(empty.GetDefaultCompilerVersion(), V::Delphi10Tokyo);
  EXPECT_EQ(empty.GetDefaultCodePage(), 1252);
  EXPECT_EQ(empty.GetDefaultLocale(), 3081);

  // Three more cases for a key that is present: an empty value gives XE8, a known name is matched
  // without regard to case, and an unknown name gives 10.3.
  const std::vector<std::pair<std::string, V>> stored = {
      {"", V::DelphiXE8}, {"delphixe4", V::DelphiXE4}, {"NoSuchRelease", V::Delphi10_3}};
  for (const auto& [text, expected] : stored) {
    TMemIniFile ini(dir_ / "Options.ini");
    ini.WriteString("BorlandDelphi", "DefaultCompilerVersion", text);
    ini.UpdateFile();
    TLWDelphiOptions options;
    service_.Load(options);
    EXPECT_EQ(options.GetDefaultCompilerVersion(), expected) << text;
  }
}

TEST_F(DelphiOptionsTest, AnEmptyResourceCompilerLocationIsTheInstalledVisualStudiosAndIsSaved) {
  dir_.Write("VS9/Common7/Tools/Bin/RC.exe", "");
  // In these expressions / binds tighter than +, so each folder path is complete before it is
  // joined to the text around it.
  dir_.Write("registry/HKEY_LOCAL_MACHINE.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\10.0\\Setup\\VS]\r\n"
             "\"VS7CommonDir\"=\"" +
                 dir_ / "VS10/Common7" +
                 "\"\r\n\r\n"
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\9.0\\Setup\\VS]\r\n"
                 "\"VS7CommonDir\"=\"" +
                 dir_ / "VS9/Common7" + "\"\r\n");
  // Visual Studio 10's folder has no compiler, so 9's is the one found.
  const std::string found = dir_ / "VS9/Common7/Tools\\Bin\\RC.exe";
  // The expected path is compared as text later, so it keeps the exact mix of slashes that the
  // look-up produces. This check makes sure that the mixed form still names the file written
  // above.
  ASSERT_TRUE(FileExists(found));
  const struct {
    const char* stored;  // nullptr: no key
    std::string expected;
  } cases[] = {{nullptr, found}, {"", found}, {"C:\\Own\\rc.exe", "C:\\Own\\rc.exe"}};
  // A missing key and an empty one both lead to the search, while a path of the user's own is kept
  // although no such file exists here. In each case Save writes the result, so a found path is a
  // stored one from then on.
  for (const auto& row : cases) {
    dir_.Write("Options.ini", row.stored ? std::string("[BorlandDelphi]\r\nResCompiler=") + row.stored + "\r\n"
                                         : std::string("[BorlandDelphi]\r\nDefaultLocale=1033\r\n"));
    TLWDelphiOptions options;
    service_.Load(options);
    EXPECT_EQ(options.GetResourceCompilerLocation(), row.expected) << (row.stored ? row.stored : "(none)");
    service_.Save(options);
    EXPECT_NE(Ini().find("ResCompiler=" + row.expected), std::string::npos) << Ini();
  }
}

TEST_F(DelphiOptionsTest, PlatformPathsOfReleasesBeforeThePlatformRaise) {
  TLWDelphiOptions options;
  // Each row pairs a platform with the release just before the first one that has it, for example
  // Win64 with XE, where XE2 is the first to accept it.
  const std::vector<std::tuple<V, P, std::string>> cases = {
      {V::DelphiXE, P::Win64, "Invalid compiler version for Win64 library path"},
      {V::DelphiXE, P::OSX32, "Invalid compiler version for OSX32 library path"},
      {V::Delphi10Berlin, P::Linux64, "Invalid compiler version for Linux64 library path"},
      {V::Delphi10Tokyo, P::OSX64, "Invalid compiler version for OSX64 library path"},
      {V::Delphi10_4, P::OSXARM64, "Invalid compiler version for OSXArm64 library path"},
      {V::Delphi11, P::Win64x, "Invalid compiler version for Win64x library path"},
  };
  for (const auto& [version, platform, message] : cases) {
    try {
      options.GetLibraryPath(version, platform);
      ADD_FAILURE() << message;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_THROW(options.SetLibraryPath(version, platform, "x"), std::out_of_range);
  }
  // Not being stored is no reason to raise: neither of these two paths is written to Options.ini,
  // yet reading them is allowed.
  EXPECT_NO_THROW(options.GetWin32LibraryPath(V::BCB7));
  EXPECT_NO_THROW(options.GetOSX32LibraryPath(V::Delphi12));
}

TEST_F(DelphiOptionsTest, TheLibraryPathOfAReleaseAndPlatformComesFromTheRegisteredOptions) {
  // The false loads the package as it is outside the designer, which is enough to register the
  // options object.
  std::optional<lwtest::TPackageRegistration> package(std::in_place, false);
  TLWDelphiOptions* options = DelphiOptions();
  ASSERT_NE(options, nullptr);
  options->SetLibraryPath(V::Delphi7, P::Win32, "D7");
  options->SetLibraryPath(V::Delphi10_3, P::OSX64, "Rio OSX64");
  options->SetLibraryPath(V::Delphi12, P::OSX32, "never answered");
  options->SetLibraryPath(V::Delphi11, P::OSX32, "D11 OSX32");
  // While the registry is in use the look-up answers with an empty string, even though a path for
  // Delphi 7 has been set.
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi7, P::Win64), "");  // the registry is used
  options->SetUseReg(false);
  // Delphi 7 has a single path, so the look-up returns it whatever platform is asked for.
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi7, P::Win64), "D7");
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi10_3, P::OSX64), "Rio OSX64");
  // The value set above is held by the object but not given out for Delphi 12, while Delphi 11
  // still answers for the same platform.
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi12, P::OSX32), "");
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi11, P::OSX32), "D11 OSX32");
  // Here an unsupported pair gives an empty string, where GetLibraryPath of the options object
  // would raise.
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi10_3, P::Win64x), "");
  EXPECT_EQ(GetDelphiLibraryPath(V::BCB7, P::Win32), "");
  package.reset();
  // With the package gone there is no options object to ask, and the functions fall back to using
  // the registry and to an empty path.
  EXPECT_TRUE(UseRegistryForLibraryPath());
  EXPECT_EQ(GetDelphiLibraryPath(V::Delphi7, P::Win32), "");
}

TEST_F(DelphiOptionsTest, LibraryKeysOfTheIdeRegistry) {
  // Releases without separate platforms ignore the platform argument, so no Win64 subkey is added
  // here or for XE below; Delphi 11 gets one.
  EXPECT_EQ(LibraryRegistryKey(V::Delphi7, P::Win64), "\\Software\\Borland\\Delphi\\7.0\\Library");
  EXPECT_EQ(LibraryRegistryKey(V::BCB6, P::Win32), "\\Software\\Borland\\C++Builder\\6.0\\Library");
  EXPECT_EQ(LibraryRegistryKey(V::BCB7, P::Win32), "");
  EXPECT_EQ(LibraryRegistryKey(V::Delphi2007, P::Win32), "\\Software\\Borland\\BDS\\5.0\\Library");
  EXPECT_EQ(LibraryRegistryKey(V::DelphiXE, P::Win64), "\\Software\\Embarcadero\\BDS\\8.0\\Library");
  EXPECT_EQ(LibraryRegistryKey(V::Delphi11, P::OSXARM64), "\\Software\\Embarcadero\\BDS\\22.0\\Library\\OSXArm64");

  // The oldest release seeded here names its value "SearchPath" without a space. The 6.0 section
  // belongs to Delphi 2009 and has a translated path that must not be returned.
  SeedUser(
      "[HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\3.0\\Library]\r\n\"SearchPath\"=\"D3\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\CodeGear\\BDS\\7.0\\Library]\r\n\"Search Path\"=\"D2010\"\r\n"
      "\"Translated Library Path\"=\"D2010T\"\r\n\"Debug DCU Path\"=\"D2010D\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\CodeGear\\BDS\\6.0\\Library]\r\n\"Translated Library Path\"=\"no\"\r\n");
  EXPECT_EQ(GetLibraryPathFromRegistry(V::Delphi3, P::Win32), "D3");
  EXPECT_EQ(GetLibraryPathFromRegistry(V::Delphi2010, P::Win32), "D2010");
  EXPECT_EQ(GetDebugDCUPathFromRegistry(V::Delphi2010, P::Win32), "D2010D");
  EXPECT_EQ(GetTranslatedLibraryPathFromRegistry(V::Delphi2010, P::Win32), "D2010T");
  EXPECT_EQ(GetTranslatedLibraryPathFromRegistry(V::Delphi2009, P::Win32), "");
  EXPECT_EQ(GetLibraryPathFromRegistry(V::Delphi4, P::Win32), "");
  // The constructor takes the registry's values.
  TLWDelphiOptions options;
  EXPECT_EQ(options.GetWin32LibraryPath(V::Delphi2010), "D2010");
}

TEST_F(DelphiOptionsTest, StartUpSwitchesAreReadFromTheOptionsFile) {
  // All switches start on, so a call that leaves the array untouched is noticed.
  ReadDelphiEnvVars().fill(true);
  GetSomeOptions();  // no options file: every switch off
  for (bool on : ReadDelphiEnvVars()) EXPECT_FALSE(on);
  // Both 1 and true count as on and 0 as off. D9 in a key means Delphi 2005.
  dir_.Write("Options.ini", "[BorlandDelphi]\r\nReadD9EnvVars=1\r\nReadDXE7EnvVars=true\r\nReadBCB6EnvVars=0\r\n");
  GetSomeOptions();
  // Checks the whole array by ordinal, so a switch stored in a neighbour's place fails as well.
  for (V version : Versions())
    EXPECT_EQ(ReadDelphiEnvVars()[Ordinal(version)], version == V::Delphi2005 || version == V::DelphiXE7)
        << CompilerVersionMemberName(version);
}

}  // namespace
