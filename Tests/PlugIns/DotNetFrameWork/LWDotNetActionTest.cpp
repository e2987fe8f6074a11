// The .NET tool action base: default versions, the minimum-version and
// installed-version gates with their texts, the tool's program per tool
// type, and a real run of a mono tool through the framework service.

#include "PlugIns/DotNetFrameWork/DotNetFixture.h"

#include "Platform/FileSystem.h"
#include "Platform/ManagedAssembly.h"
#include "Platform/PathUtils.h"

#include <algorithm>

namespace {

using namespace lw;
using dotnettest::DotNetTest;
using dotnettest::TTestDotNetAction;
using lwtest::DotNetFramework;
using lwtest::ScopedDotNetFrameworks;

// Most cases replace the framework list and the host default for a scope, build a
// TTestDotNetAction from a setup (where to look, program name, minimum version), choose a version
// and an architecture, and then ask for the gate's answer, the program path or the validation
// entries. The override has to be switched on before a version is assigned, since an assignment
// without it is dropped. Refusals are read back from the log of the fixture's host. The last case
// alone uses the machine's own frameworks, and it is skipped where mono is missing.
constexpr dotnettest::ToolSetup kFrameworkTool{TLWDotNetToolType::Framework, "tool.exe", "v1.0"};
constexpr dotnettest::ToolSetup kSdkTool{TLWDotNetToolType::SDK, "tool.exe", "v1.0"};
constexpr dotnettest::ToolSetup kEitherTool{TLWDotNetToolType::FrameworkThenSDK, "tool.exe", "v1.0"};
constexpr dotnettest::ToolSetup kBareTool{TLWDotNetToolType::BareName, "tool.exe", "v1.0"};
constexpr dotnettest::ToolSetup kNeedsV20{TLWDotNetToolType::Framework, "ngen.exe", "v2.0"};

TEST_F(DotNetTest, TheDefaultSdkIsTheHostDefaultWithAnSdkElseTheNewestWithOne) {
  struct Case {
    std::string defaultVersion;
    std::vector<TDotNetFrameworkPtr> frameworks;
    std::string framework, sdk;
  };
  // The arguments of DotNetFramework are the version, the framework folder, its 64-bit folder, the
  // SDK folder and its 64-bit folder; left out or empty means not installed.
  const std::vector<Case> cases = {
      {"v2.0", {DotNetFramework("v1.1", "/f", "", "/s"), DotNetFramework("v2.0", "/f", "", "/s")}, "v2.0", "v2.0"},
      // The default has no SDK: the newest framework with one.
      {"v4.0",
       {DotNetFramework("v1.1", "/f", "", "/s"), DotNetFramework("v2.0", "/f", "", "/s"),
        DotNetFramework("v4.0", "/f")},
       "v4.0",
       "v2.0"},
      // Only the 32-bit SDK folder counts.
      {"v4.0", {DotNetFramework("v4.0", "/f", "", "", "/s64")}, "v4.0", "None"},
      // A default the service does not know.
      {"v9.0", {DotNetFramework("v1.1", "/f", "", "/s")}, "None", "v1.1"},
      {"", {}, "None", "None"},
  };
  for (const Case& c : cases) {
    // Lives for one round, so each case sees only its own list and default.
    ScopedDotNetFrameworks frameworks(c.frameworks, c.defaultVersion);
    // The two answers are independent: with the unknown default v9.0 the framework is "None", yet
    // the SDK search still finds v1.1. No result is the text "None", not an empty string.
    EXPECT_EQ(GetDefaultFrameworkVersion(), c.framework) << c.defaultVersion;
    EXPECT_EQ(GetDefaultSDKVersion(), c.sdk) << c.defaultVersion;
  }
}

TEST_F(DotNetTest, ANewActionWhoseMinimumIsNewerThanTheDefaultOverridesItWithTheMinimum) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v1.1", "/f11"), DotNetFramework("v2.0", "/f20")}, "v1.1");
  // The frameworks must be in place before the action is built, because building it compares the
  // default with the minimum. Here v1.1 is below v2.0, so the override goes on and v2.0 is stored,
  // which leads to the folder /f20.
  TTestDotNetAction ngen(kNeedsV20);
  EXPECT_TRUE(ngen.GetOverrideSDKDefault());
  EXPECT_EQ(ngen.GetSDKVersion(), "v2.0");
  EXPECT_EQ(ngen.GetFrameWorkPath(), "/f20");

  TTestDotNetAction tool(kFrameworkTool);
  // A minimum of v1.0 accepts the default v1.1, so this action keeps following the host.
  EXPECT_FALSE(tool.GetOverrideSDKDefault());
  EXPECT_EQ(tool.GetSDKVersion(), "v1.1");
}

TEST_F(DotNetTest, WithoutOverrideTheVersionFollowsTheHostDefaultAndAssignmentsAreDropped) {
  ScopedDotNetFrameworks frameworks({DotNetFramework("v1.1", "/f11"), DotNetFramework("v2.0", "/f20")}, "v1.1");
  TTestDotNetAction tool(kFrameworkTool);
  tool.SetSDKVersion("v2.0");
  EXPECT_EQ(tool.GetSDKVersion(), "v1.1");
  // The existing action sees the new default at once, so without the override the version is
  // looked up when asked for and not fixed when the action is built.
  CLROptions().SetDefaultFrameworkVersion("v2.0");
  EXPECT_EQ(tool.GetSDKVersion(), "v2.0");
  tool.SetOverrideSDKDefault(true);
  tool.SetSDKVersion("v1.1");
  EXPECT_EQ(tool.GetSDKVersion(), "v1.1");
  // Loading sets the override first, so the stored version is kept.
  TTestDotNetAction loaded(kFrameworkTool);
  // In the other order the version would be dropped and the getter would answer v2.0, the default
  // at this point.
  loaded.SetPropertyText("OverrideSDKDefault", "True");
  loaded.SetPropertyText("SDKVersion", "v1.1");
  EXPECT_EQ(loaded.GetSDKVersion(), "v1.1");
  TStringVector hidden;
  loaded.GetHiddenProperties(hidden);
  // The version is on the hidden list even while the override is on.
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), "SDKVersion"), hidden.end());
}

TEST_F(DotNetTest, TheGatesRefuseAnOldOrMissingVersionWithTheirTexts) {
  struct Case {
    dotnettest::ToolSetup setup;
    std::string version;
    TLWDotNetArchitectureVer architecture;
    std::string error;  // empty: the gate passes
  };
  // Starts with the closing bracket because the version, and " 64-bit" where it applies, goes
  // inside the brackets before it.
  const std::string change =
      ") is not installed. Change the version in the action properties or the default in "
      "the Loomwright Options.";
  const auto arch64 = TLWDotNetArchitectureVer::dnArch64;
  const auto arch32 = TLWDotNetArchitectureVer::dnArch32;
  // The minimum is checked first and ends the gate: v1.1 has no framework folder either, yet the
  // first row expects a single error. A bare name skips the check for an installed version, so
  // v3.0 passes, but "None" still fails the minimum.
  const std::vector<Case> cases = {
      {kNeedsV20, "v1.1", arch32, "The current SDK version (v1.1) is less than the minimum version required (v2.0)"},
      {kFrameworkTool, "v4.0", arch32, ""},
      {kFrameworkTool, "v4.0", arch64, "The .NET Framework version you are trying to use (v4.0 64-bit" + change},
      {kFrameworkTool, "v3.0", arch32, "The .NET Framework version you are trying to use (v3.0" + change},
      {kSdkTool, "v4.0", arch32, "The .NET SDK version you are trying to use (v4.0" + change},
      {kSdkTool, "v1.1", arch32, ""},
      {kEitherTool, "v4.0", arch32, ""},
      {kEitherTool, "v1.1", arch32, ""},  // no framework folder: the SDK folder
      {kEitherTool, "v1.1", arch64, "The .NET Framework or SDK version you are trying to use (v1.1 64-bit" + change},
      {kEitherTool, "v3.0", arch32, "The .NET Framework or SDK version you are trying to use (v3.0" + change},
      {kBareTool, "v3.0", arch64, ""},
      {kBareTool, "None", arch32, "The current SDK version (None) is less than the minimum version required (v1.0)"},
  };
  // Each version has just one 32-bit folder: v1.1 only an SDK, v4.0 only a framework. That lets
  // one list serve the passing and the refused rows of all tool types.
  ScopedDotNetFrameworks frameworks({DotNetFramework("v1.1", "", "", "/sdk11"), DotNetFramework("v4.0", "/fw40")},
                                    "v4.0");
  for (const Case& c : cases) {
    // The log is shared by the rounds, and the comparison below wants exactly this round's errors.
    host_.MemoryLog().Clear();
    TTestDotNetAction action(c.setup);
    action.SetOverrideSDKDefault(true);
    action.SetSDKVersion(c.version);
    action.SetArchitecture(c.architecture);
    const bool passed = action.BeforeGetCommandLine();
    EXPECT_EQ(passed, c.error.empty()) << c.setup.tool << " " << c.version;
    EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.version;
  }
}

TEST_F(DotNetTest, TheProgramIsLookedForWhereTheToolTypeSays) {
  const std::string framework = dir_ / "fw";
  const std::string sdk = dir_ / "sdk";
  // fwonly.exe lies in both folders, so finding the framework's copy proves the order of the
  // search, while sdkonly.exe exists only in the SDK.
  dir_.Write("fw/fwonly.exe", "");
  dir_.Write("sdk/fwonly.exe", "");
  dir_.Write("sdk/sdkonly.exe", "");
  // The two folders ending in 64 are named but not created.
  ScopedDotNetFrameworks frameworks({DotNetFramework("v2.0", framework, framework + "64", sdk, sdk + "64")}, "v2.0");
  struct Case {
    TLWDotNetToolType type;
    const char* tool;
    TLWDotNetArchitectureVer architecture;
    std::string program;
  };
  const auto arch32 = TLWDotNetArchitectureVer::dnArch32;
  // With a single place to look, the path is built without asking whether the file exists:
  // sdkonly.exe is expected in the framework folder and fwonly.exe in the 64-bit SDK folder,
  // though neither is there. Only the type with two places has to look at the disk.
  const std::vector<Case> cases = {
      {TLWDotNetToolType::BareName, "fwonly.exe", arch32, "fwonly.exe"},
      {TLWDotNetToolType::Framework, "sdkonly.exe", arch32, framework + "/sdkonly.exe"},
      {TLWDotNetToolType::SDK, "fwonly.exe", TLWDotNetArchitectureVer::dnArch64, sdk + "64/fwonly.exe"},
      {TLWDotNetToolType::FrameworkThenSDK, "fwonly.exe", arch32, framework + "/fwonly.exe"},
      // The framework folder lacks the tool: the SDK's copy runs.
      {TLWDotNetToolType::FrameworkThenSDK, "sdkonly.exe", arch32, sdk + "/sdkonly.exe"},
  };
  for (const Case& c : cases) {
    TTestDotNetAction action({c.type, c.tool, "v1.0"});
    action.SetArchitecture(c.architecture);
    EXPECT_EQ(action.GetExecutable(), c.program) << c.tool;
    // Given an empty folder, the action starts in the program's own folder.
    EXPECT_EQ(action.GetStartingDir(""), ExtractFilePath(c.program)) << c.tool;
  }
  // A version the service does not know gives no program, also to a tool
  // that would be found by its bare name.
  TTestDotNetAction bare(kBareTool);
  bare.SetOverrideSDKDefault(true);
  bare.SetSDKVersion("v3.0");
  EXPECT_EQ(bare.GetExecutable(), "");
}

TEST_F(DotNetTest, ValidationAsksForAnSdkOnlyOfSdkTools) {
  // The only framework has no SDK folder, so the two tools below differ in their type alone.
  ScopedDotNetFrameworks frameworks({DotNetFramework("v4.0", "/fw")}, "v4.0");
  TValidationErrors sdkErrors;
  TTestDotNetAction sdkTool(kSdkTool);
  sdkTool.SetOverrideSDKDefault(true);
  sdkTool.SetSDKVersion("v4.0");
  EXPECT_FALSE(sdkTool.Validate(sdkErrors));
  ASSERT_EQ(sdkErrors.entries.size(), 1u);
  EXPECT_EQ(sdkErrors.entries[0].name, ".NET SDK");
  EXPECT_EQ(sdkErrors.entries[0].message,
            "No .NET SDKs are currently installed. You will need to install at least one .NET Framework SDK in order "
            "to use this action.");
  TValidationErrors frameworkErrors;
  TTestDotNetAction frameworkTool(kFrameworkTool);
  EXPECT_TRUE(frameworkTool.Validate(frameworkErrors));
  EXPECT_TRUE(frameworkErrors.entries.empty());
}

TEST_F(DotNetTest, AToolWhoseRuntimeIsMissingIsReportedWithTheRuntimesName) {
  // The headers of a managed assembly: a PE32 image with its CLI header set.
  std::string image(512, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  // The field at 0x3c holds the offset of the PE signature, so the headers start at 0x80.
  image[0x3c] = static_cast<char>(0x80);
  // The length is given because the signature ends in two zero bytes; without it the string would
  // stop after "PE".
  image.replace(0x80, 4, std::string("PE\0\0", 4));
  // The size of the optional header, in the file header behind the signature: 96 fixed bytes plus
  // 16 directories of 8 bytes make 224. It must agree with the count of 16 set below.
  image[0x80 + 20] = static_cast<char>(224);
  // The optional header starts at 0x98, which is 0x80 plus 4 bytes of signature and 20 of file
  // header. Its first two bytes read 0x10b, the mark of PE32.
  image[0x98] = 0x0b;
  image[0x99] = 0x01;
  image[0x98 + 92] = 16;
  // Directory 14 is the CLI header. A nonzero address here and the size 0x48 in its second half
  // are what mark the image as managed.
  image[0x98 + 96 + 14 * 8] = 0x08;
  image[0x98 + 96 + 14 * 8 + 4] = 0x48;
  dir_.Write("fw/tool.exe", image);
  ScopedDotNetFrameworks frameworks({DotNetFramework("v4.0", dir_ / "fw")}, "v4.0");
  // Points the runtime at a path that does not exist, so the start fails there and not at the
  // tool, which is present.
  SetManagedRuntime(dir_ / "no-runtime");
  TTestDotNetAction tool(kFrameworkTool);
  EXPECT_FALSE(tool.Execute());
  // Put back before the ASSERT below, which would leave the test on failure and let later tests
  // inherit the missing runtime.
  SetManagedRuntime("");
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "Unable to start " + dir_ / "fw/tool.exe");
  // Two errors are expected in order: first the tool that did not start, then the reason, which
  // has to name the runtime.
  EXPECT_NE(errors[1].find("no-runtime"), std::string::npos) << errors[1];
}

TEST_F(DotNetTest, MonosCompilerRunsAsTheFrameworksCsc) {
  if (!FileExists("/usr/lib/mono/4.5/mcs.exe")) GTEST_SKIP() << "mono is not installed";
  // Takes the frameworks that the service finds by itself, as made-up folders would hold no
  // compiler to run.
  ScopedDotNetFrameworks frameworks(TDotNetFrameworkInfoService::DefaultDotNetSettings().Frameworks, "v4.0");
  // The action asks for csc.exe, while the text searched for below is that of mono's compiler, so
  // the name is mapped on the way.
  TTestDotNetAction csc({TLWDotNetToolType::Framework, "csc.exe", "v1.0"}, {"--version"});
  EXPECT_TRUE(csc.Execute()) << ::testing::PrintToString(host_.MemoryLog().Messages());
  const auto lines = host_.MemoryLog().Messages();
  // Looks for the product text in any line and leaves out the version number, which depends on the
  // installation.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Mono C# compiler") != std::string::npos;
  })) << ::testing::PrintToString(lines);
}

}  // namespace
