// The .dproj loader of Delphi 2009 and later: settings inherited through
// configurations and platforms, list values that name themselves, unit
// scope names, warnings in three states, package-manager settings,
// resource items and the RIDL file.

#include "Host/Host.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphi2009SettingsLoader.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace lw;
using V = TCompilerVersion;
using S = TLWUseProjectSetting;

const std::string kInheritProject = std::string(LW_TEST_DATA_DIR) + "/Inherit.dpr";

// A project with the given configurations (name, key, parent) and the
// property groups (key, properties).
std::string Project(const std::vector<std::array<std::string, 3>>& configs,
                    const std::vector<std::pair<std::string, std::string>>& groups, const std::string& global = "") {
  // The first group has no condition and is written even when global is empty. All texts go in
  // unescaped, so callers pass finished markup as properties and must keep names free of XML
  // special characters.
  std::string xml = "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n<PropertyGroup>" +
                    global + "</PropertyGroup>\n";
  // The key becomes a variable test: the key "Base" gives the condition '$(Base)'!=''. A group for
  // one platform would need a key such as "Base_Win32".
  for (const auto& [key, properties] : groups)
    xml += "<PropertyGroup Condition=\"'$(" + key + ")'!=''\">" + properties + "</PropertyGroup>\n";
  xml += "<ItemGroup>\n";
  // {"Debug", "Cfg_1", "Base"} becomes Include="Debug" with Key Cfg_1 and CfgParent Base. The
  // parent refers to the key of another configuration, not to its name.
  for (const auto& [name, key, parent] : configs) {
    xml += "<BuildConfiguration Include=\"" + name + "\"><Key>" + key + "</Key>";
    if (!parent.empty()) xml += "<CfgParent>" + parent + "</CfgParent>";
    xml += "</BuildConfiguration>\n";
  }
  return xml + "</ItemGroup>\n</Project>\n";
}

class Delphi2009SettingsLoaderTest : public lwtest::SettingsSandboxTest {
 protected:
  // The mask groups has one bit per TLWUseProjectSetting and selects what is loaded. Setting
  // error_ to "unchanged" first means that a later comparison with "" proves the loader cleared
  // it.
  bool Load(V version, const std::string& projectFile, const std::string& config, const std::string& platform,
            TDelphiCompilerOptions& options, TLWUseProjectSettings groups = AllProjectSettings) {
    TLWCodeGearDelphiSettingsLoader loader(version);
    error_ = "unchanged";
    return loader.LoadSettings(projectFile, groups, config, platform, options, error_);
  }

  std::string error_;
};

TEST_F(Delphi2009SettingsLoaderTest, ValuesComeThroughTheConfigurationAndPlatformChain) {
  TDelphiCompilerOptions debug;
  ASSERT_TRUE(Load(V::Delphi12, kInheritProject, "Debug", "Win32", debug)) << error_;
  EXPECT_EQ(error_, "");
  // Only Base_Win32 says so: the chain Cfg_1_Win32, Cfg_1, Base_Win32.
  EXPECT_FALSE(debug.GetOptimisation());
  // Inherited list values come first, wherever the self-reference stands.
  EXPECT_EQ(debug.GetSearchPath(), "c:\\a;c:\\b;c:\\c");
  // BASEWIN32 and DEBUG come from different levels of the chain and are joined. The Win64 load
  // below gets DEBUG alone, so BASEWIN32 depends on the platform.
  EXPECT_EQ(debug.GetConditionals(), "BASEWIN32;DEBUG");
  EXPECT_EQ(debug.GetPackages(), "rtl;vcl;win32only");
  EXPECT_TRUE(debug.GetUsePackages());
  EXPECT_EQ(debug.GetMapfile(), 3);
  EXPECT_TRUE(debug.GetDebugInfo());
  EXPECT_EQ(debug.GetInlining(), TLWInlining::inAuto);

  // The value of Cfg_2 wins over that of Base_Win32.
  TDelphiCompilerOptions release;
  // The options object is new, so nothing from the Debug load can show through where Release has
  // no value.
  ASSERT_TRUE(Load(V::Delphi12, kInheritProject, "Release", "Win32", release));
  EXPECT_TRUE(release.GetOptimisation());
  EXPECT_EQ(release.GetSearchPath(), "c:\\a");
  EXPECT_EQ(release.GetConditionals(), "BASEWIN32;RELEASE");
  EXPECT_EQ(release.GetMapfile(), 0);

  // Win64 has no group of its own: Base's values only.
  TDelphiCompilerOptions win64;
  ASSERT_TRUE(Load(V::Delphi12, kInheritProject, "Debug", "Win64", win64));
  EXPECT_EQ(win64.GetSearchPath(), "c:\\a;c:\\b");
  EXPECT_EQ(win64.GetConditionals(), "DEBUG");
  EXPECT_EQ(win64.GetPackages(), "rtl;vcl");
}

TEST_F(Delphi2009SettingsLoaderTest, AChainEndsInTheDefault) {
  // Base refers to its own DCC_Define with no level left above it. The reference must resolve to
  // the empty default, not stay in the result as literal text.
  dir_.Write("App.dproj", Project({{"Base", "Base", ""}, {"Debug", "Cfg_1", "Base"}},
                                  {{"Base", "<DCC_Define>$(DCC_Define)</DCC_Define>"}}));
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::DelphiXE5, dir_ / "App.dpr", "Debug", "Win32", options));
  // The default without its final ";".
  EXPECT_EQ(options.GetUnitAliases(), "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE");
  EXPECT_EQ(options.GetConditionals(), "");
  // Neither size is in the file, so both come from the defaults: 0x00400000 is 4194304, and the
  // minimum stack is 16 KB.
  EXPECT_EQ(options.GetImageBase(), 0x00400000u);
  EXPECT_EQ(options.GetMinStackSize(), 16384u);
}

TEST_F(Delphi2009SettingsLoaderTest, ConfigurationsThatInheritFromThemselvesEndWithTheDefault) {
  // Parent links that lead back to a configuration already visited must not make the loader loop.
  // The platform variants matter because a platform adds further levels to the chain.
  struct Case {
    const char* label;
    std::vector<std::array<std::string, 3>> configs;
    const char* platform;
  } cases[] = {
      {"own parent", {{"Debug", "Cfg_1", "Cfg_1"}}, ""},
      {"own parent with platform", {{"Debug", "Cfg_1", "Cfg_1"}}, "Win32"},
      {"cycle", {{"Debug", "Cfg_1", "Cfg_2"}, {"Release", "Cfg_2", "Cfg_1"}}, ""},
      {"cycle with platform", {{"Debug", "Cfg_1", "Cfg_2"}, {"Release", "Cfg_2", "Cfg_1"}}, "Win64"},
      {"no parent with platform", {{"Debug", "Cfg_1", ""}}, "Win32"},
  };
  for (const Case& c : cases) {
    // Both groups are written for each case, though in the single-configuration cases no
    // configuration has the key Cfg_2. The self-reference stands last here, so following it
    // without an end would keep adding names.
    dir_.Write("App.dproj", Project(c.configs, {{"Cfg_1", "<DCC_Define>A;$(DCC_Define)</DCC_Define>"},
                                                {"Cfg_2", "<DCC_Define>B;$(DCC_Define)</DCC_Define>"}}));
    TDelphiCompilerOptions options;
    // The default is true, so starting from false shows that the load wrote the default after the
    // chain ran out.
    options.SetOptimisation(false);
    ASSERT_TRUE(Load(V::Delphi11, dir_ / "App.dpr", "Debug", c.platform, options)) << c.label << ": " << error_;
    EXPECT_TRUE(options.GetOptimisation()) << c.label;
    EXPECT_EQ(options.GetSearchPath(), "") << c.label;
    const std::string define = options.GetConditionals();
    // Where the cycle is cut is left open: B may be missing or stand on either side of A. A
    // repeated name such as "A;B;A" fails, since a group may contribute once at most.
    EXPECT_TRUE(define == "A" || define == "B;A" || define == "A;B") << c.label << ": " << define;
  }
}

TEST_F(Delphi2009SettingsLoaderTest, UnitScopeNamesAreCompletedWithTheDefaultsOnce) {
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi11, kInheritProject, "Debug", "Win32", options));
  EXPECT_EQ(options.GetFrameworkType(), TFrameWorkType::VCL);
  const std::string scopes = options.GetNamespacePrefix();
  // rfind with position 0 tests for a prefix, so the result has to begin with these two names in
  // this order.
  EXPECT_EQ(scopes.rfind("System;Vcl;", 0), 0u) << scopes;
  EXPECT_EQ(scopes.back(), ';');
  std::set<std::string> seen;
  // The final ";" is cut off before splitting so that it yields no empty item. Names are compared
  // in lower case, and insert reports false for one already seen, so "Vcl" and "vcl" would count
  // as a duplicate.
  for (const std::string& item : SplitString(scopes.substr(0, scopes.size() - 1), ";"))
    EXPECT_TRUE(seen.insert(LowerCase(item)).second) << item << " twice in " << scopes;
  // The set filled above now answers the opposite question, whether a default is absent. Empty
  // items are let through because the default list may itself end in a separator.
  for (const std::string& item :
       SplitString(GetNamespacePrefixes(V::Delphi11, TPlatform::Win32, TFrameWorkType::VCL), ";"))
    EXPECT_TRUE(item.empty() || seen.count(LowerCase(item))) << item << " missing in " << scopes;

  // The first spelling wins and the order stays: "A" is dropped because of "a", "b" because of
  // "B", which leaves a, B and c, with the final ";" kept.
  EXPECT_EQ(TLWCodeGearDelphiSettingsLoader::DeDupeNamespacePrefixes("a;B;A;b;c;"), "a;B;c;");
}

TEST_F(Delphi2009SettingsLoaderTest, ProjectLookAndWarningsOfXE2AndLater) {
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi12, kInheritProject, "Debug", "Win32", options));
  EXPECT_EQ(options.GetProjectIcon(), "App_Icon.ico");
  // The variable in the style path stays unexpanded; the loader hands it on as stored.
  EXPECT_EQ(options.GetCustomVCLStyles(), "$(BDSCOMMONDIR)\\Styles\\Auric.vsf;c:\\Glow.vsf");
  EXPECT_EQ(options.GetLinkerOutput(), 2);
  EXPECT_TRUE(options.GetIncludeNamespaces());
  EXPECT_TRUE(options.GetExportAllSymbols());
  EXPECT_TRUE(options.GetGenerateHPP());
  // SYMBOL_LIBRARY in the error state adds nothing; an entry off by
  // default and on in the file gets "-w+".
  EXPECT_EQ(options.GetCompilerWarnings(), (TStringVector{"-w-UNIT_PLATFORM=0", "-w^GARBAGE=2", "-w+UNSAFE_CAST=1"}));

  // Delphi 2009: no icon, styles or scope names.
  TDelphiCompilerOptions old;
  // The marker must survive: for this release the loader leaves the icon untouched instead of
  // resetting it.
  old.SetProjectIcon("kept");
  ASSERT_TRUE(Load(V::Delphi2009, kInheritProject, "Debug", "", old));
  EXPECT_EQ(old.GetProjectIcon(), "kept");
  EXPECT_EQ(old.GetCustomVCLStyles(), "");
  EXPECT_EQ(old.GetNamespacePrefix(), "System;Vcl;");
  EXPECT_EQ(old.GetFrameworkType(), TFrameWorkType::None);
}

TEST_F(Delphi2009SettingsLoaderTest, ValuesThatDependOnTheRelease) {
  // "0" is off and "true" is on for XE6, but the meaning of "2" changes with the release: off for
  // XE6, on from XE7.
  struct Case {
    const char* debugInformation;
    V version;
    bool debugInfo;
  } cases[] = {
      {"0", V::DelphiXE6, false}, {"0", V::DelphiXE7, false},   {"2", V::DelphiXE6, false},
      {"2", V::DelphiXE7, true},  {"true", V::DelphiXE6, true}, {"1", V::Delphi13, true},
  };
  for (const Case& c : cases) {
    dir_.Write("App.dproj",
               Project({{"Base", "Base", ""}}, {{"Base", std::string("<DCC_DebugInformation>") + c.debugInformation +
                                                             "</DCC_DebugInformation>"}}));
    TDelphiCompilerOptions options;
    // One bit in the mask limits the load to the compiler group. "Base" is requested by name here,
    // so the chain has a single level.
    ASSERT_TRUE(Load(c.version, dir_ / "App.dpr", "Base", "", options, 1u << static_cast<int>(S::usCompiler)));
    EXPECT_EQ(options.GetDebugInfo(), c.debugInfo) << c.debugInformation << " " << CompilerVersionToString(c.version);
  }

  // Letter case counts: "j" gives 2 while "J" gives 1.
  struct Output {
    const char* value;
    int output;
  } outputs[] = {{"All", 3}, {"j", 2}, {"J", 1}, {"", 0}};
  for (const Output& o : outputs) {
    dir_.Write("App.dproj", Project({{"Base", "Base", ""}}, {{"Base", std::string("<DCC_CBuilderOutput>") + o.value +
                                                                          "</DCC_CBuilderOutput>"}}));
    TDelphiCompilerOptions options;
    // Starting from 2 shows that an empty element is stored as 0 and does not keep the earlier
    // value.
    options.SetLinkerOutput(2);
    ASSERT_TRUE(Load(V::Delphi11, dir_ / "App.dpr", "Base", "", options, 1u << static_cast<int>(S::usLinker)));
    EXPECT_EQ(options.GetLinkerOutput(), o.output) << o.value;
  }
}

TEST_F(Delphi2009SettingsLoaderTest, PlatformSDKsFromXE6On) {
  // Of two entries for OSX64 the first is kept, and the Win64 entry is not taken over at all.
  const std::string global =
      "<PlatformSDK Condition=\"'$(Platform)'=='OSX64'\">MacOSX 13.0</PlatformSDK>"
      "<PlatformSDK Condition=\"'$(Platform)'=='OSX64'\">second</PlatformSDK>"
      "<PlatformSDK Condition=\"'$(Platform)'=='Linux64'\">Ubuntu</PlatformSDK>"
      "<PlatformSDK Condition=\"'$(Platform)'=='Win64'\">ignored</PlatformSDK>";
  dir_.Write("App.dproj", Project({{"Base", "Base", ""}}, {}, global));
  TDelphiCompilerOptions options;
  // The mask is 0, so no settings group is requested, yet the SDK names are still read.
  ASSERT_TRUE(Load(V::DelphiXE6, dir_ / "App.dpr", "Base", "", options, 0));
  EXPECT_EQ(options.GetPlatformSDK(TPlatform::OSX64), "MacOSX 13.0");
  EXPECT_EQ(options.GetPlatformSDK(TPlatform::Linux64), "Ubuntu");
  EXPECT_EQ(options.GetPlatformSDK(TPlatform::Win64), "");
  TDelphiCompilerOptions older;
  ASSERT_TRUE(Load(V::DelphiXE5, dir_ / "App.dpr", "Base", "", older, 0));
  EXPECT_EQ(older.GetPlatformSDK(TPlatform::OSX64), "");
}

TEST_F(Delphi2009SettingsLoaderTest, AnUnknownConfigurationGivesTheDefaults) {
  TDelphiCompilerOptions options;
  // Both values differ from the defaults, so the checks below prove they were overwritten. The
  // empty search path also shows that nothing is inherited: Debug and Release of the same project
  // both have c:\a in theirs.
  options.SetOptimisation(false);
  options.SetSearchPath("x");
  ASSERT_TRUE(Load(V::Delphi12, kInheritProject, "Nightly", "Win32", options));
  EXPECT_TRUE(options.GetOptimisation());
  EXPECT_EQ(options.GetSearchPath(), "");
}

TEST_F(Delphi2009SettingsLoaderTest, MissingAndBrokenFiles) {
  TDelphiCompilerOptions options;
  EXPECT_FALSE(Load(V::Delphi12, dir_ / "App.dpr", "Debug", "Win32", options));
  EXPECT_EQ(error_, "Settings file does not exist : " + (dir_ / "App.dproj"));

  // The inner element is never closed, so the text is not well-formed XML. Only the start of the
  // message is checked, because the rest depends on the parser.
  dir_.Write("App.dproj", "<Project><PropertyGroup></Project>");
  EXPECT_FALSE(Load(V::Delphi12, dir_ / "App.dpr", "Debug", "Win32", options));
  EXPECT_EQ(error_.rfind("Error loading settings file : ", 0), 0u) << error_;

  // Unlike LoadSettings, these three readers treat a missing project file as nothing to report:
  // they return false and leave the error text and the list as they were.
  TLWCodeGearDelphiSettingsLoader loader(V::Delphi12);
  TStringVector lines;
  std::string error = "kept";
  EXPECT_FALSE(loader.LoadDPMSettings(dir_ / "Other.dpr", "Win32", lines, error));
  EXPECT_EQ(error, "kept");
  std::string ridl;
  EXPECT_FALSE(loader.GetRIDLFileName(dir_ / "Other.dpr", ridl, error));
  EXPECT_FALSE(loader.GetProjectResources(dir_ / "Other.dpr", lines, error));
  EXPECT_EQ(error, "kept");
  EXPECT_TRUE(lines.empty());
}

TEST_F(Delphi2009SettingsLoaderTest, PackageManagerSettings) {
  const std::string cache = "<DPMCache Condition=\"'$(DPMCache)' == ''\">c:\\dpm\\cache</DPMCache>";
  const std::string search = "<DPMSearch Condition=\"'$(Platform)'=='Win32'\">c:\\dpm\\Win32</DPMSearch>";
  // The lines come out as cache, DPM, search, whatever their order in the file. A missing search
  // element fails but leaves the two lines gathered so far, a cache element without its condition
  // counts as missing, and a project without DPM gives false with no error.
  struct Case {
    std::string global;
    bool result;
    const char* error;
    TStringVector lines;
  } cases[] = {
      {"<DPM>true</DPM>" + cache + search,
       true,
       "",
       {"DPMCache=c:\\dpm\\cache", "DPM=true", "DPMSearch=c:\\dpm\\Win32"}},
      {"<DPM>true</DPM>" + cache, false, "DPMSearch element missing", {"DPMCache=c:\\dpm\\cache", "DPM=true"}},
      {"<DPM>true</DPM><DPMCache>no condition</DPMCache>", false, "DPMCache element missing", {}},
      {cache, false, "", {}},
  };
  for (const Case& c : cases) {
    dir_.Write("App.dproj", Project({{"Base", "Base", ""}}, {}, c.global));
    TLWCodeGearDelphiSettingsLoader loader(V::Delphi12);
    TStringVector lines;
    // The marker must be gone after each case: where the project file exists, the error text is
    // set or cleared, even when the answer is a plain false.
    std::string error = "before";
    EXPECT_EQ(loader.LoadDPMSettings(dir_ / "App.dpr", "Win32", lines, error), c.result) << c.global;
    EXPECT_EQ(error, c.error) << c.global;
    EXPECT_EQ(lines, c.lines) << c.global;
  }
}

TEST_F(Delphi2009SettingsLoaderTest, ResourceItemsAndTheRidlFile) {
  TLWCodeGearDelphiSettingsLoader loader(V::Delphi12);
  TStringVector lines;
  std::string error;
  ASSERT_TRUE(loader.GetProjectResources(kInheritProject, lines, error)) << error;
  // Without the C++ escapes the line reads LOGO RCDATA "res\\logo.png": a backslash is doubled
  // inside a resource script string.
  EXPECT_EQ(lines, (TStringVector{"LOGO RCDATA \"res\\\\logo.png\""}));
  std::string ridl;
  ASSERT_TRUE(loader.GetRIDLFileName(kInheritProject, ridl, error));
  EXPECT_EQ(ridl, "App.ridl");

  // A name with a double quote stays inside its string.
  dir_.Write("App.dproj",
             "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\"><ItemGroup>"
             "<RcItem Include='a\"b.png'><ResourceType>RCDATA</ResourceType><ResourceId>X</ResourceId>"
             "</RcItem></ItemGroup></Project>");
  // The list still holds the line of the first project and would otherwise blur the comparison
  // below.
  lines.clear();
  ASSERT_TRUE(loader.GetProjectResources(dir_ / "App.dpr", lines, error));
  // The quote in a"b.png is doubled, giving "a""b.png", which a resource script reads as one
  // string. Left single, it would end the string after the a.
  EXPECT_EQ(lines, (TStringVector{"X RCDATA \"a\"\"b.png\""}));
  ridl = "none";
  EXPECT_FALSE(loader.GetRIDLFileName(dir_ / "App.dpr", ridl, error));
  EXPECT_EQ(ridl, "none");
}

}  // namespace
