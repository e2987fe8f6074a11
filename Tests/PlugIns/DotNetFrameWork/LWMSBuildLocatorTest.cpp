// Where the MSBuild of each version and bitness is found, and that found
// paths are kept.

#include "PlugIns/DotNetFrameWork/DotNetFixture.h"

#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/Registry.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildLocator.h"

#include <cstdlib>

namespace {

using namespace lw;
using dotnettest::DotNetTest;
using lwtest::DotNetFramework;
using lwtest::ScopedDotNetFrameworks;

const auto kArch32 = TLWDotNetArchitectureVer::dnArch32;
const auto kArch64 = TLWDotNetArchitectureVer::dnArch64;

// Each test starts with no kept paths, an empty registry folder and a drive C that lies inside the
// test's own folder, so an answer depends on what the test itself has written or set.
class MSBuildLocatorTest : public DotNetTest {
 protected:
  void SetUp() override {
    DotNetTest::SetUp();
    // Found paths outlive a test, since the locator is used through static calls. Without this, a
    // path found by an earlier test would answer here.
    TMSBuildLocator::ForgetFoundPaths();
    RegistryStore::SetFolder(dir_ / "registry");
    // A file written below "c/" is thereby seen by the locator as one on C:, so "c/Program
    // Files/x" stands for "C:\Program Files\x".
    DriveMap::Instance().Set('C', dir_ / "c");
  }
  void TearDown() override {
    // Environment variables belong to the whole process. A test that sets another one must add its
    // name here, or the value reaches the tests that follow.
    for (const char* name : {"MSBuild15Path", "MSBuild15Path64", "MSBuild16Path"}) ::unsetenv(name);
    DriveMap::Instance().Set('C', "/");
    RegistryStore::SetFolder("");
    TMSBuildLocator::ForgetFoundPaths();
    DotNetTest::TearDown();
  }
};

TEST_F(MSBuildLocatorTest, FrameworkVersionsAreFoundInTheFrameworkFolderAndKept) {
  std::string path;
  {
    // The frameworks last only as long as this block, so the calls after it can show which answers
    // were kept.
    ScopedDotNetFrameworks frameworks({DotNetFramework("v3.5", "/fw35", "/fw35-64"),
                                       DotNetFramework("v4.0", "/fw40", "/fw40-64", "", "", {{"msbuild.exe", ""}})},
                                      "v4.0");
    // The bitness picks the folder of the framework, and the file name is added to it: "/fw40-64"
    // gives "/fw40-64/msbuild.exe".
    EXPECT_EQ(TMSBuildLocator::Locate(kArch64, TMSBuildVersion::v4), "/fw40-64/msbuild.exe");
    EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v35), "/fw35/msbuild.exe");
    EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v2), "");
  }
  // Asked again with the framework gone: the path found before.
  ScopedDotNetFrameworks none({}, "");
  EXPECT_EQ(TMSBuildLocator::Locate(kArch64, TMSBuildVersion::v4), "/fw40-64/msbuild.exe");
  // Paths are kept for a version and bitness together. The 32-bit v4 was not asked for while the
  // framework was there, so nothing was kept for it.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v4), "");
}

TEST_F(MSBuildLocatorTest, Versions12And14ComeFromTheRegistryWithoutLookingForTheFile) {
  // Backslashes are doubled once for the .reg format and once more for C++, so the value read is
  // C:\MSBuild\14.0\Bin.
  dir_.Write("registry/HKEY_LOCAL_MACHINE.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\MSBuild\\14.0]\r\n"
             "\"MSBuildOverrideTasksPath\"=\"C:\\\\MSBuild\\\\14.0\\\\Bin\"\r\n");
  // No such file was written under "c/", so the answer can only be the registry's folder with the
  // file name added.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v14), "C:\\MSBuild\\14.0\\Bin\\msbuild.exe");
  // Both bitnesses read the same value and get the same path.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch64, TMSBuildVersion::v14), "C:\\MSBuild\\14.0\\Bin\\msbuild.exe");
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v12), "");
}

TEST_F(MSBuildLocatorTest, EnvironmentPathsAreReadAfreshEachTime) {
  ::setenv("MSBuild15Path", "D:\\Tools\\MSBuild", 1);
  // A value that names a folder gets the program's name added.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v15), "D:\\Tools\\MSBuild\\MSBuild.exe");
  ::setenv("MSBuild15Path", "D:\\Tools\\MSBUILD.EXE", 1);
  // A value that already ends in the program's name, in whatever case, is returned as it stands.
  // The changed answer also shows that the earlier path from this variable was not kept.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v15), "D:\\Tools\\MSBUILD.EXE");
  // The 64-bit program has a variable of its own, and the 32-bit one does not stand in for it.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch64, TMSBuildVersion::v15), "");
  ::setenv("MSBuild15Path64", "/opt/msbuild/", 1);
  // A separator at the end of the value is not doubled.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch64, TMSBuildVersion::v15), "/opt/msbuild/MSBuild.exe");
}

TEST_F(MSBuildLocatorTest, VisualStudioInstallationsAreProbedByEditionThenProgramFilesFolder) {
  // Two editions of 2019 lie in different program folders. Community under "Program Files (x86)"
  // must win over BuildTools under "Program Files", so the plain folder is not searched through
  // all editions first.
  dir_.Write("c/Program Files (x86)/Microsoft Visual Studio/2019/Community/MSBuild/Current/Bin/MSBuild.exe", "");
  dir_.Write("c/Program Files/Microsoft Visual Studio/2019/BuildTools/MSBuild/Current/Bin/MSBuild.exe", "");
  dir_.Write("c/Program Files/Microsoft Visual Studio/18/Insiders/MSBuild/Current/Bin/amd64/MSBuild.exe", "");
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v16),
            "C:\\Program Files (x86)\\Microsoft Visual Studio\\2019\\Community\\MSBuild\\Current\\Bin\\MSBuild.exe");
  // The 64-bit program is looked for in the amd64 folder below Bin.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch64, TMSBuildVersion::v18),
            "C:\\Program Files\\Microsoft Visual Studio\\18\\Insiders\\MSBuild\\Current\\Bin\\amd64\\MSBuild.exe");
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v17), "");
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::vUnknown), "");
  // A path found is kept; before that, the variable wins over an installation.
  ::setenv("MSBuild16Path", "E:\\MSB", 1);
  // The variable is set only after the path was found, so the kept path still answers.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v16),
            "C:\\Program Files (x86)\\Microsoft Visual Studio\\2019\\Community\\MSBuild\\Current\\Bin\\MSBuild.exe");
  TMSBuildLocator::ForgetFoundPaths();
  // The Community installation is still on the disk, yet with nothing kept the variable is asked
  // first.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v16), "E:\\MSB\\MSBuild.exe");
}

TEST_F(MSBuildLocatorTest, MonosXbuildPlaysEveryVersionNotFoundOtherwise) {
  // The expected path is that of the mono on this machine, so the test is skipped where it is
  // missing.
  const std::string xbuild = std::string(kMonoProfileFolder) + "/xbuild.exe";
  if (!FileExists(xbuild)) GTEST_SKIP() << "mono's xbuild is not installed";
  dir_.Write("registry/HKEY_LOCAL_MACHINE.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\MSBuild\\14.0]\r\n"
             "\"MSBuildOverrideTasksPath\"=\"C:\\\\MSBuild\\\\14.0\\\\Bin\"\r\n");
  ScopedDotNetFrameworks frameworks({DotNetFramework("v4.0", "/fw40")}, "v4.0");
  // The v4.0 framework has no 64-bit folder: mono's, which serves both.
  EXPECT_EQ(TMSBuildLocator::LocateOrXBuild(kArch64, TMSBuildVersion::v4), xbuild);
  // None of these has a framework, registry value or installation in this test, so each one falls
  // back to xbuild.
  for (TMSBuildVersion version :
       {TMSBuildVersion::v2, TMSBuildVersion::v35, TMSBuildVersion::v12, TMSBuildVersion::v17, TMSBuildVersion::v18})
    EXPECT_EQ(TMSBuildLocator::LocateOrXBuild(kArch32, version), xbuild) << static_cast<int>(version);
  // What a version's own way finds comes before xbuild, here the framework folder and below it the
  // registry value.
  EXPECT_EQ(TMSBuildLocator::LocateOrXBuild(kArch32, TMSBuildVersion::v4), "/fw40/msbuild.exe");
  EXPECT_EQ(TMSBuildLocator::LocateOrXBuild(kArch32, TMSBuildVersion::v14), "C:\\MSBuild\\14.0\\Bin\\msbuild.exe");
  // An unknown version gets no fallback either, so callers must still expect an empty path.
  EXPECT_EQ(TMSBuildLocator::LocateOrXBuild(kArch32, TMSBuildVersion::vUnknown), "");
  // The locator itself still answers only what the version's own ways find.
  EXPECT_EQ(TMSBuildLocator::Locate(kArch32, TMSBuildVersion::v12), "");
}

TEST(MSBuildXbuildTest, XbuildIsKnownByItsFileName) {
  // Only the last part of the path counts, after either kind of slash and without regard to case.
  for (const char* program : {"/usr/lib/mono/4.5/xbuild.exe", "C:\\Mono\\XBuild.EXE", "xbuild.exe"})
    EXPECT_TRUE(TMSBuildLocator::IsXBuild(program)) << program;
  // A folder called xbuild.exe does not make the program xbuild, and neither does the bare name
  // without its extension.
  for (const char* program : {"/fw40/msbuild.exe", "/opt/xbuild.exe/msbuild.exe", "", "/usr/bin/xbuild"})
    EXPECT_FALSE(TMSBuildLocator::IsXBuild(program)) << program;
}

// The two mappings are not inverses for every value: vUnknown gives "", and "" gives v4.
TEST(MSBuildVersionNamesTest, NamesMapBothWaysAndUnknownNamesGiveV4) {
  EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion::v35), "v3.5");
  EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion::vUnknown), "");
  EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionFromName("v3.5"), TMSBuildVersion::v35);
  EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionFromName("v18.0"), TMSBuildVersion::v18);
  // Names must match exactly: "V3.5" fails on its case and "v12" on the missing ".0".
  for (const char* name : {"v4.5", "", "V3.5", "v12"})
    EXPECT_EQ(TMSBuildLocator::GetMSBuildVersionFromName(name), TMSBuildVersion::v4) << name;
}

}  // namespace
