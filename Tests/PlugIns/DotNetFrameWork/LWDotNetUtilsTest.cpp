// The registry look-ups of the .NET package: type libraries (hexadecimal
// versions first), assembly folders and installed assemblies.

#include "Host/HostSetup.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Registry look-ups here read .reg files from the sandbox folder, one file per root key. Seeding
// the same root again replaces its whole content, so a test can go from one registry state to the
// next, but must repeat any key it still needs.
class DotNetUtilsTest : public lwtest::SettingsSandboxTest {
 protected:
  // The body brings its own key headings and CRLF line ends. In .reg syntax backslashes are
  // doubled inside quoted values but stay single in key names.
  void Seed(const std::string& root, const std::string& body) {
    dir_.Write("registry/" + root + ".reg", "Windows Registry Editor Version 5.00\r\n\r\n" + body);
  }
};

TEST_F(DotNetUtilsTest, TypeLibrariesAreLookedUpWithHexadecimalVersionsFirst) {
  const std::string guid = "{00020430-0000-0000-C000-000000000046}";
  // Version 10.1 is looked for as A.1 first and found as 10.1 only because no A.1 key exists yet.
  // The locale is hexadecimal too: 26 matches the key 1A.
  Seed("HKEY_CLASSES_ROOT", "[HKEY_CLASSES_ROOT\\TypeLib\\" + guid + "\\10.1\\0\\win32]\r\n@=\"decimal.tlb\"\r\n\r\n" +
                                "[HKEY_CLASSES_ROOT\\TypeLib\\" + guid + "\\2.0\\1A\\win32]\r\n@=\"lcid.tlb\"\r\n");
  EXPECT_EQ(FindTypLib(guid, 10, 1, 0), "decimal.tlb");
  EXPECT_EQ(FindTypLib(guid, 2, 0, 26), "lcid.tlb");
  EXPECT_EQ(FindTypLib(guid, 3, 0, 0), "");
  // With both spellings present, the hexadecimal key A.1 wins over 10.1 for the same request.
  Seed("HKEY_CLASSES_ROOT", "[HKEY_CLASSES_ROOT\\TypeLib\\" + guid + "\\10.1\\0\\win32]\r\n@=\"decimal.tlb\"\r\n\r\n" +
                                "[HKEY_CLASSES_ROOT\\TypeLib\\" + guid + "\\A.1\\0\\win32]\r\n@=\"hex.tlb\"\r\n");
  EXPECT_EQ(FindTypLib(guid, 10, 1, 0), "hex.tlb");
}

TEST_F(DotNetUtilsTest, OnlyTheLowerCaseInteropNameGivesTheFixedFolder) {
  Seed("HKEY_LOCAL_MACHINE",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders\\Primary Interop Assemblies]\r\n"
       "@=\"D:\\\\PIA\\\\\"\r\n");
  EXPECT_EQ(FindAssemblyKeyFolder("C:\\x\\Primary Interop Assemblies"), "D:\\PIA\\");
  EXPECT_EQ(FindAssemblyKeyFolder("C:\\x\\primary interop assemblies"),
            "C:\\Program Files\\Microsoft.NET\\Primary Interop Assemblies\\");
  EXPECT_EQ(FindAssemblyKeyFolder("C:\\x\\Unknown"), "");
  // The folder name is what follows the last backslash, so a path without one yields an empty
  // result.
  EXPECT_EQ(FindAssemblyKeyFolder("no-backslash"), "");
}

TEST_F(DotNetUtilsTest, InstalledAssembliesAreFoundByPartOfTheirPath) {
  // Installer keys spell a path with | in place of each backslash. The look-up turns these back
  // and matches the wanted part without regard to case.
  Seed("HKEY_CURRENT_USER",
       "[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Installer\\Assemblies\\C:|Tools|FxCop|FxCopCmd.exe]\r\n\r\n");
  EXPECT_EQ(FindAssemblyPath("fxcopcmd.exe", HKEY_CURRENT_USER, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies"),
            "C:\\Tools\\FxCop\\FxCopCmd.exe");
  EXPECT_EQ(FindAssemblyPath("xc.exe", HKEY_CURRENT_USER, "\\SOFTWARE\\Microsoft\\Installer\\Assemblies"), "");
  EXPECT_EQ(FindAssemblyPath("xc.exe", HKEY_CURRENT_USER, "\\SOFTWARE\\Missing"), "");
}

TEST_F(DotNetUtilsTest, TheAssemblyCacheIsFusionsLocationElseTheWindowsFolders) {
  Seed("HKEY_LOCAL_MACHINE",
       "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Fusion]\r\n\"CacheLocation\"=\"E:\\\\GAC\"\r\n");
  EXPECT_EQ(GetGACFolder(), "E:\\GAC");
  // An empty CacheLocation counts as not set, which sends the look-up on to the Windows folders.
  Seed("HKEY_LOCAL_MACHINE", "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Fusion]\r\n\"CacheLocation\"=\"\"\r\n");
  // The system folder outlives this test, so it is put back at the end. The checks between are
  // EXPECTs, which do not return early and skip that.
  const std::string saved = SystemFolder();
  SetSystemFolder(dir_ / "Windows/System32");
  EXPECT_EQ(GetGACFolder(), "");
  // Writing a file creates the folders above it. The look-up starts from the parent of System32
  // and returns the cache folder only once it exists, with a trailing backslash that Fusion's own
  // value did not get.
  dir_.Write("Windows/assembly/GAC/placeholder", "");
  EXPECT_EQ(GetGACFolder(), dir_ / "Windows\\assembly\\GAC\\");
  SetSystemFolder(saved);
}

}  // namespace
