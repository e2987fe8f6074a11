// The host's .NET framework service: frameworks read from Options.ini,
// Debian's mono when nothing is set, tool names mapped to mono's programs,
// the default version and the order of version names.

#include "Host/DotNetFrameworks.h"
#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Support/DotNetFrameworks.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// The folder and the ini object are gone once this returns, so the tests see only what was read
// into the settings.
TDotNetSettings SettingsFrom(const std::string& iniText) {
  lwtest::TempDir dir;
  TMemIniFile ini(dir.Write("Options.ini", iniText));
  return ReadDotNetSettings(ini);
}

TEST(VersionToBigIntTest, OrdersVersionNamesByTheirNumbers) {
  const std::vector<std::string> ascending = {"None", "v1.0", "v1.1",   "v1.2",  "v2.0", "v3.5",
                                              "v4.0", "4.5",  "v4.5.2", "v4.10", "v10.0"};
  for (size_t i = 1; i < ascending.size(); ++i)
    EXPECT_LT(VersionToBigInt(ascending[i - 1]), VersionToBigInt(ascending[i]))
        << ascending[i - 1] << " < " << ascending[i];
  // None and an empty name both give 0, which puts them below v1.0, the lowest real version in the
  // list.
  EXPECT_EQ(VersionToBigInt("None"), 0);
  EXPECT_EQ(VersionToBigInt(""), 0);
  EXPECT_EQ(VersionToBigInt("V4.0"), VersionToBigInt("v4.0"));
  // Numbers too large for their place stay positive and ordered.
  EXPECT_GT(VersionToBigInt("v999.0"), VersionToBigInt("v126.0"));
  EXPECT_GT(VersionToBigInt("v999.999.99999"), 0);
}

TEST(DotNetFrameworksTest, FrameworksComeFromOptionsIniInListOrder) {
  TDotNetSettings s = SettingsFrom(
      "[DotNet]\nFrameworks=v2.0, v4.0\n"
      "[DotNet v2.0]\nFrameworkPath=/fw/2.0\nSDKPath=/sdk/2.0\n"
      "[DotNet v4.0]\nFrameworkPath=/fw/4.0\nFrameworkPath64=/fw64/4.0\n"
      "[DotNetTools]\nvbc.exe=vbnc.exe\n");
  ASSERT_EQ(s.Frameworks.size(), 2u);
  EXPECT_EQ(s.Frameworks[0]->VersionName(), "v2.0");
  EXPECT_EQ(s.Frameworks[0]->SDKPath(), "/sdk/2.0");
  EXPECT_EQ(s.Frameworks[1]->FrameworkPath64(), "/fw64/4.0");
  EXPECT_EQ(s.Frameworks[1]->SDKPath(), "");
  // The ini text names no default version, and listing frameworks does not choose one.
  EXPECT_EQ(s.DefaultVersion, "");

  std::string path;
  // The architecture picks the folder and the tool table picks the program: dnArch64 gives
  // /fw64/4.0 and csc.exe becomes mcs.exe.
  EXPECT_TRUE(
      s.Frameworks[1]->GetToolPath("csc.exe", TLWDotNetToolType::Framework, path, TLWDotNetArchitectureVer::dnArch64));
  EXPECT_EQ(path, "/fw64/4.0/mcs.exe");  // mono's compiler unless set otherwise
  // The tool name is looked up without regard to case, so VBC.EXE finds the vbc.exe line of the
  // ini text, and the SDK kind picks /sdk/2.0.
  EXPECT_TRUE(
      s.Frameworks[0]->GetToolPath("VBC.EXE", TLWDotNetToolType::SDK, path, TLWDotNetArchitectureVer::dnArch32));
  EXPECT_EQ(path, "/sdk/2.0/vbnc.exe");
  // No folder of that kind: no path.
  EXPECT_FALSE(
      s.Frameworks[1]->GetToolPath("sn.exe", TLWDotNetToolType::SDK, path, TLWDotNetArchitectureVer::dnArch32));
  // A failed look-up clears the path, which still held /sdk/2.0/vbnc.exe from the call before.
  EXPECT_EQ(path, "");
  EXPECT_FALSE(s.Frameworks[0]->GetToolPath("sn.exe", TLWDotNetToolType::Framework, path,
                                            static_cast<TLWDotNetArchitectureVer>(2)));
}

TEST(DotNetFrameworksTest, AnEmptyToolNameKeepsTheToolsOwnProgram) {
  // An entry with an empty value is not the same as a missing one. Without the csc.exe line the
  // name would become mcs.exe; with it the mapping is switched off and the name is used as asked
  // for.
  TDotNetSettings s = SettingsFrom(
      "[DotNet]\nFrameworks=v4.0\n[DotNet v4.0]\nFrameworkPath=/fw\n"
      "[DotNetTools]\ncsc.exe=\n");
  std::string path;
  ASSERT_TRUE(
      s.Frameworks[0]->GetToolPath("csc.exe", TLWDotNetToolType::Framework, path, TLWDotNetArchitectureVer::dnArch32));
  EXPECT_EQ(path, "/fw/csc.exe");
}

TEST(DotNetFrameworksTest, WithNothingSetDebiansMonoIsFrameworkV40) {
  // The ini text has a section, but none about .NET, so it counts as nothing set.
  TDotNetSettings s = SettingsFrom("[Host]\nSystemFolder=C:\\Windows\n");
  // The result depends on the machine: without the mono folder there are no frameworks at all, and
  // the rest of the test does not apply.
  if (!DirectoryExists(kMonoProfileFolder)) {
    EXPECT_TRUE(s.Frameworks.empty());
    return;
  }
  ASSERT_EQ(s.Frameworks.size(), 1u);
  const auto& mono = *s.Frameworks[0];
  EXPECT_EQ(mono.VersionName(), "v4.0");
  EXPECT_EQ(s.DefaultVersion, "v4.0");
  // All four folders are the same one, so a tool is found there whichever kind or architecture is
  // asked for.
  for (const std::string& folder : {mono.FrameworkPath(), mono.FrameworkPath64(), mono.SDKPath(), mono.SDKPath64()})
    EXPECT_EQ(folder, "/usr/lib/mono/4.5");
  std::string path;
  ASSERT_TRUE(mono.GetToolPath("sn.exe", TLWDotNetToolType::SDK, path, TLWDotNetArchitectureVer::dnArch32));
  // The path must exist on disk, which checks the mapped program names against the mono that is
  // installed.
  EXPECT_TRUE(FileExists(path)) << path;
  ASSERT_TRUE(mono.GetToolPath("csc.exe", TLWDotNetToolType::Framework, path, TLWDotNetArchitectureVer::dnArch32));
  EXPECT_TRUE(FileExists(path)) << path;
}

TEST(DotNetFrameworksTest, TheServiceFindsVersionsWithoutRegardToCaseAndAnswersTheDefault) {
  lwtest::ScopedDotNetFrameworks frameworks(
      {lwtest::DotNetFramework("v1.1", "/fw/1.1"), lwtest::DotNetFramework("v2.0", "/fw/2.0")}, "");
  TDotNetFrameworkInfoService& service = DotNetFrameWorkInfoService();
  EXPECT_EQ(service.GetFrameworkCount(), 2);
  EXPECT_EQ(service.GetFramework("V2.0")->FrameworkPath(), "/fw/2.0");
  // An unknown version and an index outside 0 to 1 give null rather than an exception, so callers
  // have to test the pointer.
  EXPECT_EQ(service.GetFramework("v3.0"), nullptr);
  EXPECT_EQ(service.GetFrameworkByIndex(2), nullptr);
  EXPECT_EQ(service.GetFrameworkByIndex(-1), nullptr);
  // Nothing chosen: the last framework listed.
  EXPECT_EQ(CLROptions().GetDefaultFrameworkVersion(), "v2.0");
  // An explicit choice goes before the rule of the last one listed, even for a lower version.
  CLROptions().SetDefaultFrameworkVersion("v1.1");
  EXPECT_EQ(CLROptions().GetDefaultFrameworkVersion(), "v1.1");
}

TEST(DotNetFrameworksTest, WithoutFrameworksTheDefaultIsNone) {
  lwtest::ScopedDotNetFrameworks frameworks({}, "");
  // The answer is the word None, not an empty text, and VersionToBigInt ranks that word as 0.
  EXPECT_EQ(CLROptions().GetDefaultFrameworkVersion(), "None");
}

}  // namespace
