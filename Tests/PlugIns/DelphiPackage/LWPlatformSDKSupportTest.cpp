// Platform SDKs: reading .sdk files and the SDK lines of macOS and Linux
// builds, from an .sdk file, from the SDK the IDE names as its default, or
// from folders given directly.

#include "Host/Action.h"
#include "Host/Host.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKSupport.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// Stands in for the build action's platform SDK settings.
class TSDKTestAction : public TLWAction, public ILWPlatformSDKSettings {
 public:
  // The static local is built on the first call and shared by later ones, so every instance
  // reports the same class object through GetClassInfo. The empty callback adds nothing to the
  // description.
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info =
        DefineClass<TSDKTestAction>("TSDKTestAction", "test.delphi.sdk", &TLWAction::ClassInfo(), [](auto&) {});
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  // The five getters return the public fields directly, so a test sets a field and the next
  // Generate works with the new value.
  TPlatformSDKType GetPlatformSDKType() const override { return type; }
  std::string GetPlatformSDKFile() const override { return file; }
  std::string GetPlatformSDKSysRoot() const override { return sysRoot; }
  std::string GetPlatformSDKLibPath() const override { return libPath; }
  std::string GetPlatformSDKFrameworkPath() const override { return frameworkPath; }

  // Tests that leave this default take the route through the project file and then the IDE's
  // default SDK. The other two types make the code use file, or the three folders.
  TPlatformSDKType type = TPlatformSDKType::ProjectSDK;
  std::string file, sysRoot, libPath, frameworkPath;
};

// The namespace on the root matters, because the loader ignores elements outside it. The caller
// passes whole element lines, each with its own line break.
std::string SdkFile(const std::string& properties) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
         "  <PropertyGroup>\n" +
         properties +
         "  </PropertyGroup>\n"
         "</Project>\n";
}

// Mixes both notations: "%SDKS%" is a host variable that gets expanded, while "$(SDKROOT)" must
// come through untouched. There is no framework element.
const char* const kUbuntu =
    "    <Profile_sdkname>ubuntu22</Profile_sdkname>\n"
    "    <Profile_sysroot>%SDKS%\\ubuntu22.sdk</Profile_sysroot>\n"
    "    <Profile_librarypath>$(SDKROOT)\\usr\\lib\\gcc\\x86_64-linux-gnu\\12;%SDKS%\\extra</Profile_librarypath>\n";
// Has no library element, and the second framework folder is written with a lower case macro and
// an extra parenthesis, to test how tolerant the removal is.
const char* const kMac =
    "    <Profile_sdkname>MacOSX14</Profile_sdkname>\n"
    "    <Profile_sysroot>C:\\SDKs\\MacOSX14.sdk</Profile_sysroot>\n"
    "    <Profile_frameworkroot>$(SDKROOT)\\System\\Library\\Frameworks;$(sdkroot))\\Extra</Profile_frameworkroot>\n";

// Keeps the tests off the user's own settings: the configuration folder is redirected into dir_,
// and the table of Delphi variables is emptied before and after each test.
class PlatformSDKTest : public lwtest::SettingsSandboxTest {
 protected:
  void SetUp() override {
    SettingsSandboxTest::SetUp();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string before setenv runs, since setenv may invalidate the pointer that getenv
    // returned. An unset variable is kept apart from an empty one, so that TearDown can restore
    // either state.
    previousConfig_ = config ? std::optional<std::string>(config) : std::nullopt;
    setenv("XDG_CONFIG_HOME", (dir_ / "appdata").c_str(), 1);
    TDelphiVariables::Clear();
    action_.SetHost(&host_);
    host_.Variables().Define("SDKS", TVariableType::String, "C:\\SDKs");
  }
  void TearDown() override {
    if (previousConfig_) setenv("XDG_CONFIG_HOME", previousConfig_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    // The variables are reached through static calls, not through the fixture, so an SDK default
    // registered by one test would otherwise still be there for the next.
    TDelphiVariables::Clear();
    SettingsSandboxTest::TearDown();
  }
  // Starts from an empty list, so the result holds the SDK lines and nothing else. App.dproj is
  // just a path here; it exists where a test writes it.
  TStringVector Generate(V version, P platform) {
    TStringVector cfg;
    GeneratePlatformSDKOptions(action_, dir_ / "App.dpr", dir_ / "App.dproj", cfg, version, platform, "Release");
    return cfg;
  }

  std::optional<std::string> previousConfig_;
  // Declared before action_, which is given its address, so the host is destroyed after the
  // action.
  THost host_;
  TSDKTestAction action_;
};

TEST_F(PlatformSDKTest, LoadsTheFourValues) {
  auto sdk = TPlatformSDK::LoadFromFile(dir_.Write("mac.sdk", SdkFile(kMac)));
  EXPECT_EQ(sdk->GetName(), "MacOSX14");
  EXPECT_EQ(sdk->GetSystemRoot(), "C:\\SDKs\\MacOSX14.sdk");
  // Loading expands nothing: macros and the stray parenthesis are returned as written. They are
  // dealt with later, when the switches are generated.
  EXPECT_EQ(sdk->GetFrameworkPaths(), "$(SDKROOT)\\System\\Library\\Frameworks;$(sdkroot))\\Extra");
  EXPECT_EQ(sdk->GetLibPaths(), "");
}

TEST_F(PlatformSDKTest, BadFilesRaiseTheirMessages) {
  struct Case {
    std::string content;
    std::string message;
  };
  // The last case lacks a usable name as well as a system root and still reports the name, so the
  // name is checked first.
  const Case cases[] = {
      {SdkFile("    <Profile_sdkname>x</Profile_sdkname>\n"), "Invalid sdk file - no sysroot element"},
      {SdkFile("    <Profile_sysroot>/x</Profile_sysroot>\n"), "Invalid sdk file - no name element"},
      // Elements outside the project namespace do not count.
      {"<Project><PropertyGroup><Profile_sdkname>x</Profile_sdkname></PropertyGroup></Project>",
       "Invalid sdk file - no name element"},
  };
  for (const Case& c : cases) {
    try {
      TPlatformSDK::LoadFromFile(dir_.Write("bad.sdk", c.content));
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  try {
    TPlatformSDK::LoadFromFile(dir_.Write("broken.sdk", "<Project><oops></Project>"));
    ADD_FAILURE() << "a broken file loads";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Error loading sdk file : ", 0), 0u) << e.what();
    // The message must be longer than its prefix, which means that some reason has to follow it.
    EXPECT_GT(std::string(e.what()).size(), std::string("Error loading sdk file : ").size());
  }
}

TEST_F(PlatformSDKTest, SdkFileGivesTheLinuxAndMacSwitches) {
  action_.type = TPlatformSDKType::FileSDK;
  action_.file = dir_.Write("linux.sdk", SdkFile(kUbuntu));
  // The system root is expanded; "$(SDKROOT)" stays in the library folders.
  EXPECT_EQ(Generate(V::Delphi11, P::Linux64),
            (TStringVector{"--syslibroot:C:\\SDKs\\ubuntu22.sdk",
                           "--libpath:$(SDKROOT)\\usr\\lib\\gcc\\x86_64-linux-gnu\\12;C:\\SDKs\\extra"}));

  // The framework folders lose "$(SDKROOT)" (in any case, with a stray
  // parenthesis too); a file without library folders gives an empty list.
  action_.file = dir_.Write("mac.sdk", SdkFile(kMac));
  EXPECT_EQ(Generate(V::Delphi12, P::OSX64), (TStringVector{"--syslibroot:C:\\SDKs\\MacOSX14.sdk",
                                                            "--frameworkpath:\\System\\Library\\Frameworks;\\Extra"}));
  EXPECT_EQ(Generate(V::Delphi12, P::Linux64), (TStringVector{"--syslibroot:C:\\SDKs\\MacOSX14.sdk", "--libpath:"}));

  // The loader's exception passes through the generator; a bad file does not just yield an empty
  // list.
  action_.file = dir_.Write("nosysroot.sdk", SdkFile("    <Profile_sdkname>x</Profile_sdkname>\n"));
  EXPECT_THROW(Generate(V::Delphi12, P::Linux64), std::runtime_error);
}

TEST_F(PlatformSDKTest, OnlyMacAndLinuxFromXE5On) {
  action_.type = TPlatformSDKType::CustomSDK;
  action_.sysRoot = "/sdk";
  EXPECT_TRUE(Generate(V::DelphiXE4, P::OSX32).empty());
  EXPECT_TRUE(Generate(V::Delphi10_3, P::Win64).empty());
  EXPECT_TRUE(Generate(V::Delphi12, P::Win64x).empty());
  // XE5 is the first release to get the lines. A framework folder left blank still yields its
  // switch, with nothing after the colon.
  EXPECT_EQ(Generate(V::DelphiXE5, P::OSX32), (TStringVector{"--syslibroot:/sdk", "--frameworkpath:"}));
}

TEST_F(PlatformSDKTest, CustomFoldersAreExpanded) {
  action_.type = TPlatformSDKType::CustomSDK;
  action_.sysRoot = "%SDKS%\\root";
  action_.libPath = "%SDKS%\\lib";
  action_.frameworkPath = "%SDKS%\\fw";
  // Linux takes the library folders and ignores the framework folders, macOS the other way round.
  // "%SDKS%\lib" becomes "C:\SDKs\lib".
  EXPECT_EQ(Generate(V::Delphi11, P::Linux64),
            (TStringVector{"--syslibroot:C:\\SDKs\\root", "--libpath:C:\\SDKs\\lib"}));
  EXPECT_EQ(Generate(V::Delphi11, P::OSXARM64),
            (TStringVector{"--syslibroot:C:\\SDKs\\root", "--frameworkpath:C:\\SDKs\\fw"}));
}

TEST_F(PlatformSDKTest, ProjectSDKFallsBackToTheIDEDefault) {
  // Neither the project nor the IDE names one: nothing, and no failure.
  EXPECT_TRUE(Generate(V::Delphi11, P::Linux64).empty());

  // "appdata" is the folder XDG_CONFIG_HOME points to, and 22.0 is the subfolder searched for
  // Delphi11. The registered default is a bare file name that is looked up there.
  dir_.Write("appdata/Embarcadero/BDS/22.0/ubuntu22.sdk", SdkFile(kUbuntu));
  TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "SDK_Default_Linux64", "ubuntu22.sdk");
  EXPECT_EQ(Generate(V::Delphi11, P::Linux64).at(0), "--syslibroot:C:\\SDKs\\ubuntu22.sdk");
}

TEST_F(PlatformSDKTest, ProjectNamesItsSDKPerPlatform) {
  dir_.Write("appdata/Embarcadero/BDS/22.0/ubuntu22.sdk", SdkFile(kUbuntu));
  dir_.Write("appdata/Embarcadero/BDS/22.0/MacOSX14.sdk", SdkFile(kMac));
  // A default is registered for OSX64 alone, so the Linux64 result below can come from nowhere but
  // the project's own element.
  TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "SDK_Default_OSX64", "MacOSX14.sdk");
  dir_.Write("App.dproj",
             "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
             "  <PropertyGroup>\n"
             "    <PlatformSDK Condition=\"'$(Platform)'=='Linux64'\">ubuntu22.sdk</PlatformSDK>\n"
             "  </PropertyGroup>\n"
             "</Project>\n");
  EXPECT_EQ(Generate(V::Delphi11, P::Linux64).at(0), "--syslibroot:C:\\SDKs\\ubuntu22.sdk");
  // A platform the project leaves out takes the IDE's default.
  EXPECT_EQ(Generate(V::Delphi11, P::OSX64).at(0), "--syslibroot:C:\\SDKs\\MacOSX14.sdk");
}

TEST_F(PlatformSDKTest, SdkNamesThatLeaveTheFolderAreRefused) {
  // Four levels up from appdata/Embarcadero/BDS/22.0 is dir_, so the first name in the list leads
  // to this existing, valid file. The exception therefore comes from the check of the name and not
  // from a missing file.
  dir_.Write("outside.sdk", SdkFile(kUbuntu));
  for (const char* name : {"../../../../outside.sdk", "..\\outside.sdk", "sub/x.sdk", ".."}) {
    TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "SDK_Default_Linux64", name);
    try {
      Generate(V::Delphi11, P::Linux64);
      ADD_FAILURE() << "accepted " << name;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), std::string("Invalid platform SDK name : ") + name);
    }
  }
}

// The SDK lines reach the configuration between the package folders and
// the map file switch.
TEST_F(PlatformSDKTest, ConfigurationCarriesTheSDKLines) {
  action_.type = TPlatformSDKType::CustomSDK;
  // A line break inside the value would start a second line in the configuration file. It is
  // removed, so the rest stays part of the same switch: "/sdk/root-Einjected".
  action_.sysRoot = "/sdk/root\n-Einjected";
  TDelphiCompilerOptions options;
  // The segments map file produces "-GS", which marks the end of the SDK lines in the order
  // checked below.
  options.SetMapfile(static_cast<int>(TMapFileType::mfSegments));
  TStringVector cfg;
  options.GenerateCFG(action_, dir_ / "App.dpr", "", cfg, V::Delphi11, P::Linux64, "Release");
  auto at = std::find(cfg.begin(), cfg.end(), "--syslibroot:/sdk/root-Einjected");
  // An assertion rather than an expectation, because the iterator is dereferenced right after it.
  // On failure the whole configuration is printed.
  ASSERT_NE(at, cfg.end()) << JoinStrings(cfg, "\n");
  EXPECT_EQ(*(at + 1), "--libpath:");
  EXPECT_EQ(*(at + 2), "-GS");
}

}  // namespace
