// The project-settings loaders of Delphi 3 to 2007: the .dof, .bdsproj and
// .dproj 2007 files read into compiler options, group by group, and the
// factory that picks a loader by release.

#include "Host/Host.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphi2009SettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;
using S = TLWUseProjectSetting;

// Turns the ordinal of one settings group into a mask with just that bit set, so a group with
// ordinal 2 becomes 4. Tests pass it to show that a load touches the requested group and leaves
// the others alone.
constexpr TLWUseProjectSettings Only(S group) {
  return static_cast<TLWUseProjectSettings>(1u << static_cast<int>(group));
}

class DelphiSettingsLoaderTest : public lwtest::SettingsSandboxTest {
 protected:
  // Loads the settings beside App.dpr with the loader of the release.
  bool Load(V version, TDelphiCompilerOptions& options, TLWUseProjectSettings groups = AllProjectSettings,
            const std::string& config = "Debug") {
    // A marker that no loader writes. Afterwards a test can tell a loader that never touched the
    // message ("unchanged") from one that cleared it ("").
    error_ = "unchanged";
    // The project path given here is always App.dpr, which these tests never create. The loader
    // derives the name of its settings file from it, so a test chooses the format by the release
    // and by the file it writes.
    return LoadProjectSettings(version, dir_ / "App.dpr", groups, config, "", options, error_);
  }

  std::string error_;
};

// ---------------------------------------------------------------- factory

TEST_F(DelphiSettingsLoaderTest, TheFactoryPicksTheLoaderOfEachGeneration) {
  // The temporary smart pointer lives until the end of the full expression, so the raw pointer is
  // valid during the cast. A null loader also casts to null, so each line checks that a loader
  // exists as well as its type.
  EXPECT_TRUE(dynamic_cast<TLWDelphiSettingsLoaderDOF*>(CreateSettingsLoader(V::Delphi7).get()));
  EXPECT_TRUE(dynamic_cast<TLWDelphiSettingsLoaderDOF*>(CreateSettingsLoader(V::Delphi3).get()));
  EXPECT_TRUE(dynamic_cast<TLWDelphiSettingsLoaderBDSPROJ*>(CreateSettingsLoader(V::Delphi2006).get()));
  EXPECT_TRUE(dynamic_cast<TLWDelphiSettingsLoaderCGPROJ*>(CreateSettingsLoader(V::Delphi2007).get()));
  EXPECT_TRUE(dynamic_cast<TLWCodeGearDelphiSettingsLoader*>(CreateSettingsLoader(V::Delphi2009).get()));
  EXPECT_TRUE(dynamic_cast<TLWCodeGearDelphiSettingsLoader*>(CreateSettingsLoader(V::Delphi13).get()));
  // For C++ Builder the factory returns null instead of throwing, so a caller must test the result
  // before using it.
  for (V version : {V::BCB3, V::BCB5, V::BCB7}) EXPECT_EQ(CreateSettingsLoader(version), nullptr);

  // The other two factories report an unsupported release by exception, unlike
  // CreateSettingsLoader with its null. They start later, too: Delphi 2007 has a settings loader
  // but no RIDL locator.
  EXPECT_THROW(CreateRIDLLocator(V::Delphi2007), EDelphiVersionError);
  EXPECT_THROW(CreateProjectResourceLoader(V::BCB6), EDelphiVersionError);
  try {
    CreateRIDLLocator(V::Delphi7);
  } catch (const EDelphiVersionError& e) {
    // This text is compared whole and does not name the release, whereas the message for a missing
    // settings loader ends with it.
    EXPECT_STREQ(e.what(), "No RIDL Locator registered for Delphi version");
  }
  EXPECT_NE(CreateRIDLLocator(V::Delphi2009), nullptr);
  EXPECT_NE(CreateProjectResourceLoader(V::Delphi12), nullptr);
}

TEST_F(DelphiSettingsLoaderTest, AReleaseWithoutALoaderFailsWithAMessage) {
  TDelphiCompilerOptions options;
  EXPECT_FALSE(Load(V::BCB5, options));
  // LoadProjectSettings turns the null loader into a false result and a message that carries the
  // display name of the release.
  EXPECT_EQ(error_, "No settings loader registered for Delphi version : C++ Builder 5");
  TStringVector lines;
  std::string error = "kept";
  // False from the DPM call comes without a message, both for a release that has no loader at all
  // and for Delphi 7, which has one. The caller's error text stays as it was and can't be used to
  // tell the reason.
  EXPECT_FALSE(LoadProjectDPMSettings(V::BCB5, dir_ / "App.dpr", "", lines, error));
  EXPECT_FALSE(LoadProjectDPMSettings(V::Delphi7, dir_ / "App.dpr", "", lines, error));
  EXPECT_EQ(error, "kept");
}

TEST_F(DelphiSettingsLoaderTest, TheWarningTableNamesItsEntriesForEachFormat) {
  const auto& warnings = DelphiWarnings();
  // An assertion that ends the test here, because the lookups below go up to entry 79.
  ASSERT_EQ(warnings.size(), 79u);
  // Warning numbers count from 1 while the table counts from 0, hence the subtraction: number 79
  // is read from index 78.
  auto key = [&](int number) { return warnings.at(number - 1).keyName; };
  EXPECT_EQ(key(1), "SymbolDeprecated");
  EXPECT_EQ(key(45), "ImagebaseMultiple");
  EXPECT_EQ(key(30), "DuplicateConstructorDestructor");
  EXPECT_EQ(key(79), "ImplicitIntegerCastLoss");
  auto count = [](TWarningFormat format) {
    int n = 0;
    // FormatReadsWarning takes the same 1-based number as the table lookup, and each true adds 1
    // to the sum.
    for (int i = 1; i <= 79; ++i) n += FormatReadsWarning(format, i);
    return n;
  };
  // The counts grow with each format, but the sets are not nested: UnsafeCode is read from a .dof
  // and not from a .bdsproj. Only the 2009 format reads the whole table.
  EXPECT_EQ(count(TWarningFormat::Dof), 48);
  EXPECT_EQ(count(TWarningFormat::BdsProj), 52);
  EXPECT_EQ(count(TWarningFormat::DProj2007), 61);
  EXPECT_EQ(count(TWarningFormat::DProj2009), 79);
}

// ---------------------------------------------------------------- .dof

TEST_F(DelphiSettingsLoaderTest, DofAlignmentDependsOnTheRelease) {
  // In Delphi 6 and 7 the value of A is an alignment in bytes, and 16 is brought down to fa8. In
  // Delphi 5 it is a switch, 0 for fa1 and 1 for fa8. So A=1 means fa1 in Delphi 7 but fa8 in
  // Delphi 5. The align-fields flag is off exactly where the result is fa1.
  struct Case {
    V version;
    const char* a;
    TFieldAlign align;
    bool alignFields;
  } cases[] = {
      {V::Delphi7, "4", TFieldAlign::fa4, true},  {V::Delphi7, "1", TFieldAlign::fa1, false},
      {V::Delphi7, "16", TFieldAlign::fa8, true}, {V::Delphi6, "2", TFieldAlign::fa2, true},
      {V::Delphi5, "0", TFieldAlign::fa1, false}, {V::Delphi5, "1", TFieldAlign::fa8, true},
  };
  for (const Case& c : cases) {
    dir_.Write("App.dof", std::string("[Compiler]\r\nA=") + c.a + "\r\n");
    TDelphiCompilerOptions options;
    // Starting from fa2 makes an unread value visible, since every case but the one with A=2
    // expects something else.
    options.SetRecordFieldAlign(TFieldAlign::fa2);
    ASSERT_TRUE(Load(c.version, options, Only(S::usCompiler))) << error_;
    EXPECT_EQ(options.GetRecordFieldAlign(), c.align) << CompilerVersionToString(c.version) << " A=" << c.a;
    EXPECT_EQ(options.GetAlignFields(), c.alignFields) << CompilerVersionToString(c.version) << " A=" << c.a;
  }
}

TEST_F(DelphiSettingsLoaderTest, DofReferenceInfoAndSwitches) {
  dir_.Write("App.dof", "[Compiler]\r\nY=2\r\nB=1\r\nO=0\r\nShowhints=0\r\n");
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usCompiler)));
  EXPECT_TRUE(options.GetReferenceInfo());
  // The single value Y feeds two settings: 2 turns reference info on and definitions-only off.
  EXPECT_FALSE(options.GetDefinitionsOnly());
  EXPECT_TRUE(options.GetBoolEval());
  EXPECT_FALSE(options.GetOptimisation());
  EXPECT_FALSE(options.GetShowHints());
  // The file has no key for warnings, and the setting comes out on.
  EXPECT_TRUE(options.GetShowWarnings());

  // A value outside 0 to 2 leaves both settings as they were.
  dir_.Write("App.dof", "[Compiler]\r\nY=3\r\n");
  // Both are set to the opposite of what Y=2 gave, so treating 3 as the nearest known value 2
  // would fail the checks below.
  options.SetReferenceInfo(false);
  options.SetDefinitionsOnly(true);
  ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usCompiler)));
  EXPECT_FALSE(options.GetReferenceInfo());
  EXPECT_TRUE(options.GetDefinitionsOnly());
}

TEST_F(DelphiSettingsLoaderTest, DofWarningsListExactlyTheSwitchedOffOnes) {
  // Both 0 and False switch a warning off, and 1 and True leave it out of the list. The entries
  // come out in table order, not file order: UnsafeCode is first here and last in the result.
  dir_.Write("App.dof",
             "[Compiler]\r\nUnsafeCode=0\r\nGarbage=0\r\nSymbolDeprecated=1\r\n"
             "SymbolExperimental=0\r\nUnsafeCast=True\r\nDuplicateConstructorDestructor=False\r\n");
  TDelphiCompilerOptions options;
  // The options start with three default entries. The load replaces that list rather than adding
  // to it, otherwise these would show up in the comparison below.
  ASSERT_EQ(options.GetCompilerWarnings().size(), 3u);
  ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usCompiler)));
  // SymbolExperimental is no warning a .dof holds.
  EXPECT_EQ(options.GetCompilerWarnings(),
            (TStringVector{"-w-GARBAGE=0", "-w-DUPLICATE_CTOR_DTOR=0", "-w-UNSAFE_CODE=0"}));
}

TEST_F(DelphiSettingsLoaderTest, DofDirectoriesAloneLeaveTheWarnings) {
  // UnitAliases stands in the [Compiler] section but is loaded with the directories group.
  // Garbage=0 in the same section must have no effect, because the compiler group is not
  // requested.
  dir_.Write("App.dof",
             "[Compiler]\r\nUnitAliases=A=B;\r\nGarbage=0\r\n"
             "[Directories]\r\nSearchPath=c:\\lib;$(DELPHI)\\x\r\nConditionals=DEBUG\r\nOutputDir=..\\bin\r\n"
             "UnitOutputDir=dcu\r\nPackageDLLOutputDir=bpl\r\nPackageDCPOutputDir=dcp\r\nPackages=VCL;RTL\r\n");
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usDirectories)));
  EXPECT_EQ(options.GetUnitAliases(), "A=B;");
  // Macros such as $(DELPHI) and relative paths are stored as written; the loader does not expand
  // them.
  EXPECT_EQ(options.GetSearchPath(), "c:\\lib;$(DELPHI)\\x");
  EXPECT_EQ(options.GetConditionals(), "DEBUG");
  EXPECT_EQ(options.GetOutputDir(), "..\\bin");
  EXPECT_EQ(options.GetUnitOutputDir(), "dcu");
  EXPECT_EQ(options.GetBPLOutputDir(), "bpl");
  EXPECT_EQ(options.GetDCPOutputDir(), "dcp");
  EXPECT_EQ(options.GetPackages(), "");  // the packages group was not asked for
  EXPECT_EQ(options.GetCompilerWarnings(), DefaultCompilerWarnings());

  // A second load into the same options adds the packages group. The names are converted to lower
  // case, and the list is filled even though the use of packages stays off.
  ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usPackages)));
  EXPECT_EQ(options.GetPackages(), "vcl;rtl");
  EXPECT_FALSE(options.GetUsePackages());
}

TEST_F(DelphiSettingsLoaderTest, DofLinkerValues) {
  struct Case {
    const char* lines;
    bool console;
    int output;
    bool namespaces;
    bool exportAll;
  } cases[] = {
      {"", false, 3, false, false},
      {"ConsoleApp=0\r\nLinker=4\r\n", true, 0, false, false},
      {"ConsoleApp=1\r\nLinker=8\r\n", false, 1, false, false},
      {"Linker=28\r\n", false, 2, true, true},
      {"Linker=40\r\n", false, 2, false, false},
  };
  for (const Case& c : cases) {
    dir_.Write("App.dof", std::string("[Linker]\r\n") + c.lines);
    TDelphiCompilerOptions options;
    // Switched on beforehand so that the cases expecting false prove that the loader clears the
    // setting.
    options.SetIncludeNamespaces(true);
    ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usLinker)));
    EXPECT_EQ(options.GetConsoleApp(), c.console) << c.lines;
    EXPECT_EQ(options.GetLinkerOutput(), c.output) << c.lines;
    EXPECT_EQ(options.GetIncludeNamespaces(), c.namespaces) << c.lines;
    EXPECT_EQ(options.GetExportAllSymbols(), c.exportAll) << c.lines;
  }
  // The stack sizes are decimal, while the image base carries the Delphi "$" prefix and is read as
  // hexadecimal.
  dir_.Write("App.dof",
             "[Linker]\r\nMapFile=3\r\nDebugInfo=1\r\nMinStackSize=32768\r\nMaxStackSize=2097152\r\n"
             "ImageBase=$00500000\r\nExeDescription=My app\r\n");
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi7, options, Only(S::usLinker)));
  EXPECT_EQ(options.GetMapfile(), 3);
  EXPECT_TRUE(options.GetIncludeTD32());
  EXPECT_EQ(options.GetMinStackSize(), 32768u);
  EXPECT_EQ(options.GetMaxStackSize(), 2097152u);
  EXPECT_EQ(options.GetImageBase(), 0x00500000u);
  EXPECT_EQ(options.GetExeDescription(), "My app");
}

// A missing .dof is no error. The load succeeds, leaves the message alone and overwrites every
// setting checked here with its default. The warning list becomes empty, not the three entries
// that new options hold.
TEST_F(DelphiSettingsLoaderTest, AMissingDofLoadsTheDefaults) {
  TDelphiCompilerOptions options;
  options.SetOptimisation(false);
  options.SetSearchPath("kept?");
  ASSERT_TRUE(Load(V::Delphi7, options));
  EXPECT_EQ(error_, "unchanged");
  EXPECT_TRUE(options.GetOptimisation());
  EXPECT_EQ(options.GetSearchPath(), "");
  EXPECT_TRUE(options.GetCompilerWarnings().empty());
}

TEST_F(DelphiSettingsLoaderTest, TheDofIsFoundBesideTheProjectFile) {
  dir_.Write("App.dof", "[Directories]\r\nOutputDir=from dof\r\n");
  auto loader = CreateSettingsLoader(V::Delphi7);
  TDelphiCompilerOptions options;
  std::string error;
  // Calls the loader directly, without LoadProjectSettings. A path with no extension and one
  // ending in .dpk must both lead to App.dof.
  ASSERT_TRUE(loader->LoadSettings(dir_ / "App", Only(S::usDirectories), "", "", options, error));
  EXPECT_EQ(options.GetOutputDir(), "from dof");
  // Cleared so that the second load can't pass on the value left by the first.
  options.SetOutputDir("");
  ASSERT_TRUE(loader->LoadSettings(dir_ / "App.dpk", Only(S::usDirectories), "", "", options, error));
  EXPECT_EQ(options.GetOutputDir(), "from dof");
}

// ---------------------------------------------------------------- .bdsproj

std::string BdsProj(const std::string& compiler, const std::string& linker, const std::string& directories = "") {
  // The arguments are inserted as raw XML without escaping, so a value holding "&" or "<" would
  // break the document. All three sections are written even when their content is empty.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<BorlandProject>\r\n  <Delphi.Personality>\r\n"
         "    <Compiler>" +
         compiler + "</Compiler>\r\n    <Linker>" + linker +
         "</Linker>\r\n"
         "    <Directories>" +
         directories + "</Directories>\r\n  </Delphi.Personality>\r\n</BorlandProject>\r\n";
}

// Builds one entry of a section. The entry element has the same name as the section around it, so
// a compiler setting is a Compiler element inside Compiler, told apart by its Name attribute.
std::string Item(const std::string& element, const std::string& name, const std::string& value) {
  return "<" + element + " Name=\"" + name + "\">" + value + "</" + element + ">";
}

TEST_F(DelphiSettingsLoaderTest, BdsProjLinkerOutputKinds) {
  struct Case {
    const char* outputObjs;
    int output;
    bool namespaces, exportAll, hpp;
  } cases[] = {
      {nullptr, 0, false, false, false}, {"9", 1, false, false, false}, {"44", 3, true, true, true},
      {"20", 2, true, true, true},       {"12", 2, true, false, true},
  };
  for (const Case& c : cases) {
    // GenerateHpps is True in every case, yet HPP generation comes out on only for outputs 2 and
    // 3. The setting is ignored when OutputObjs is 9 or absent.
    std::string linker = Item("Linker", "GenerateHpps", "True");
    // A null pointer stands for an absent element, which gives output 0 here and not the 3 of a
    // .dof without its Linker key.
    if (c.outputObjs) linker += Item("Linker", "OutputObjs", c.outputObjs);
    dir_.Write("App.bdsproj", BdsProj("", linker));
    TDelphiCompilerOptions options;
    ASSERT_TRUE(Load(V::Delphi2006, options, Only(S::usLinker))) << error_;
    // Constructing a string from a null pointer is undefined, so the absent case needs its own
    // label.
    const std::string label = c.outputObjs ? c.outputObjs : "none";
    EXPECT_EQ(options.GetLinkerOutput(), c.output) << label;
    EXPECT_EQ(options.GetIncludeNamespaces(), c.namespaces) << label;
    EXPECT_EQ(options.GetExportAllSymbols(), c.exportAll) << label;
    EXPECT_EQ(options.GetGenerateHPP(), c.hpp) << label;
  }
}

TEST_F(DelphiSettingsLoaderTest, BdsProjConsoleAppAndReferenceInfo) {
  dir_.Write("App.bdsproj", BdsProj(Item("Compiler", "Y", "2"), ""));
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi2005, options));
  // With no ConsoleApp entry the result is true, the reverse of a .dof without the key. An
  // explicit 1 gives false in both formats.
  EXPECT_TRUE(options.GetConsoleApp());
  EXPECT_TRUE(options.GetReferenceInfo());
  EXPECT_FALSE(options.GetDefinitionsOnly());
  EXPECT_EQ(options.GetUnitAliases(),
            "WinTypes=Borland.Vcl.Windows;WinProcs=Borland.Vcl.Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");

  // 5 is no Boolean "true" and no known level: reference info off, the
  // definitions setting as it was.
  dir_.Write("App.bdsproj", BdsProj(Item("Compiler", "Y", "5"), Item("Linker", "ConsoleApp", "1")));
  // Reference info is still on from the first load, so the false expected below must come from the
  // loader. A .dof with an unknown level would have left it on.
  options.SetDefinitionsOnly(true);
  ASSERT_TRUE(Load(V::Delphi2005, options));
  EXPECT_FALSE(options.GetReferenceInfo());
  EXPECT_TRUE(options.GetDefinitionsOnly());
  EXPECT_FALSE(options.GetConsoleApp());
}

TEST_F(DelphiSettingsLoaderTest, BdsProjSettingsAndWarnings) {
  dir_.Write("App.bdsproj",
             BdsProj(Item("Compiler", "A", "4") + Item("Compiler", "O", "False") +
                         Item("Compiler", "Garbage", "False") + Item("Compiler", "LocalPInvoke", "False") +
                         Item("Compiler", "UnsafeCode", "False") + Item("Compiler", "NamespacePrefix", "Borland.Vcl"),
                     Item("Linker", "ImageBase", "5242880"),
                     Item("Directories", "SearchPath", "c:\\a;c:\\b") + Item("Directories", "UsePackages", "True") +
                         Item("Directories", "Packages", "VCL;RTL")));
  TDelphiCompilerOptions options;
  ASSERT_TRUE(Load(V::Delphi2006, options)) << error_;
  // A successful .bdsproj load clears the message, where a .dof load leaves it untouched.
  EXPECT_EQ(error_, "");
  EXPECT_EQ(options.GetRecordFieldAlign(), TFieldAlign::fa4);
  EXPECT_FALSE(options.GetOptimisation());
  EXPECT_EQ(options.GetNamespacePrefix(), "Borland.Vcl");
  // The image base is decimal in this format: 5242880 is 0x00500000, which a .dof writes as
  // $00500000.
  EXPECT_EQ(options.GetImageBase(), 5242880u);
  EXPECT_EQ(options.GetSearchPath(), "c:\\a;c:\\b");
  EXPECT_TRUE(options.GetUsePackages());
  EXPECT_EQ(options.GetPackages(), "vcl;rtl");
  // UNSAFE_CODE is not read from a .bdsproj.
  EXPECT_EQ(options.GetCompilerWarnings(), (TStringVector{"-w-GARBAGE=0", "-w-LOCAL_PINVOKE=0"}));
}

TEST_F(DelphiSettingsLoaderTest, AMissingBdsProjLoadsNothingAndABrokenOneFails) {
  TDelphiCompilerOptions options;
  options.SetOptimisation(false);
  // A missing .bdsproj also counts as success, but unlike a missing .dof it resets nothing:
  // optimisation stays off and the default warnings remain.
  ASSERT_TRUE(Load(V::Delphi2006, options));
  EXPECT_EQ(error_, "");
  EXPECT_FALSE(options.GetOptimisation());
  EXPECT_EQ(options.GetCompilerWarnings(), DefaultCompilerWarnings());

  // Delphi.Personality is never closed, so the text is not well-formed XML and parsing fails.
  dir_.Write("App.bdsproj", "<BorlandProject><Delphi.Personality></BorlandProject>");
  EXPECT_FALSE(Load(V::Delphi2006, options));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(error_.rfind("Error loading settings file : ", 0), 0u) << error_;
  // The prefix is 30 characters long, so a longer message proves that a reason follows it.
  EXPECT_GT(error_.size(), 30u);
}

// ---------------------------------------------------------------- .dproj 2007

std::string DProj2007(const std::string& debug, const std::string& release, const std::string& global = "") {
  // The release group is written before the debug group, although the parameters come the other
  // way round. Text in global goes into the group without a condition and so applies to both
  // configurations.
  return "<Project DefaultTargets=\"Build\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
         "  <PropertyGroup>\r\n    <Configuration Condition=\" '$(Configuration)' == '' \">Debug</Configuration>\r\n" +
         global +
         "  </PropertyGroup>\r\n"
         "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Release|AnyCPU' \">\r\n" +
         release +
         "  </PropertyGroup>\r\n"
         "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' \">\r\n" +
         debug + "  </PropertyGroup>\r\n</Project>\r\n";
}

TEST_F(DelphiSettingsLoaderTest, DProj2007ReadsTheGroupOfItsConfigurationOnly) {
  dir_.Write("App.dproj",
             DProj2007("<DCC_Optimize>False</DCC_Optimize><DCC_UnitSearchPath>c:\\dbg</DCC_UnitSearchPath>"
                       "<DCC_DebugInfoInExe>True</DCC_DebugInfoInExe><DCC_Define>DEBUG</DCC_Define>",
                       "<DCC_StackSize>32768,2097152</DCC_StackSize><DCC_MapFile>3</DCC_MapFile>"
                       "<DCC_ImageBase>00500000</DCC_ImageBase><DCC_SYMBOL_PLATFORM>False</DCC_SYMBOL_PLATFORM>"
                       "<DCC_CBuilderOutput>JPHN</DCC_CBuilderOutput><DCC_UnitAlias>X=Y</DCC_UnitAlias>",
                       "<DCC_UsePackage>VCL;RTL</DCC_UsePackage><DCC_EnabledPackages>true</DCC_EnabledPackages>"));
  TDelphiCompilerOptions release;
  ASSERT_TRUE(Load(V::Delphi2007, release, AllProjectSettings, "Release")) << error_;
  EXPECT_EQ(error_, "");
  // DCC_StackSize holds both sizes in one element, the minimum before the comma and the maximum
  // after it.
  EXPECT_EQ(release.GetMinStackSize(), 32768u);
  EXPECT_EQ(release.GetMaxStackSize(), 2097152u);
  EXPECT_EQ(release.GetMapfile(), 3);
  // The image base is hexadecimal without a prefix here, so 00500000 is not read as decimal
  // 500000.
  EXPECT_EQ(release.GetImageBase(), 0x00500000u);
  // The one string JPHN sets three options: output 2, HPP generation on and exported symbols off.
  EXPECT_EQ(release.GetLinkerOutput(), 2);
  EXPECT_TRUE(release.GetGenerateHPP());
  EXPECT_FALSE(release.GetExportAllSymbols());
  // Optimisation off and the search path appear only in the debug group, so these two values show
  // that nothing leaked from it.
  EXPECT_TRUE(release.GetOptimisation());
  EXPECT_EQ(release.GetSearchPath(), "");
  EXPECT_EQ(release.GetUnitAliases(), "X=Y");
  EXPECT_EQ(release.GetCompilerWarnings(), (TStringVector{"-w-SYMBOL_PLATFORM=0"}));
  EXPECT_TRUE(release.GetUsePackages());
  EXPECT_EQ(release.GetPackages(), "vcl;rtl");

  // Fresh options, so that no release value can survive into these checks. The map file, image
  // base and linker output are absent from the debug group and come out as defaults.
  TDelphiCompilerOptions debug;
  ASSERT_TRUE(Load(V::Delphi2007, debug, AllProjectSettings, "Debug"));
  EXPECT_FALSE(debug.GetOptimisation());
  EXPECT_EQ(debug.GetSearchPath(), "c:\\dbg");
  EXPECT_EQ(debug.GetConditionals(), "DEBUG");
  EXPECT_TRUE(debug.GetIncludeTD32());
  EXPECT_EQ(debug.GetMapfile(), 0);
  EXPECT_EQ(debug.GetImageBase(), 0x00400000u);
  EXPECT_EQ(debug.GetLinkerOutput(), 0);
  EXPECT_TRUE(debug.GetCompilerWarnings().empty());
  // The default keeps its final ";".
  EXPECT_EQ(debug.GetUnitAliases(), "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
  // The package list stands in the unconditional group, so both configurations receive it.
  EXPECT_EQ(debug.GetPackages(), "vcl;rtl");
}

TEST_F(DelphiSettingsLoaderTest, DProj2007StackSizeWithoutACommaLeavesBothSizes) {
  dir_.Write("App.dproj", DProj2007("<DCC_StackSize>65536</DCC_StackSize><DCC_ImageBase>$400</DCC_ImageBase>", ""));
  TDelphiCompilerOptions options;
  // Sizes no project would use, so a default written by the loader would be noticed. Without a
  // comma the value is dropped as a whole; 65536 is not taken as the minimum.
  options.SetMinStackSize(1);
  options.SetMaxStackSize(2);
  ASSERT_TRUE(Load(V::Delphi2007, options, Only(S::usLinker)));
  EXPECT_EQ(options.GetMinStackSize(), 1u);
  EXPECT_EQ(options.GetMaxStackSize(), 2u);
  // The "$" that a .dof accepts makes the number invalid here. The result is 0, not the 0x00400000
  // used when the element is absent.
  EXPECT_EQ(options.GetImageBase(), 0u);  // no hexadecimal number
}

// This is the one format of the three where a missing file is a failure: a .dof falls back to
// defaults and a .bdsproj leaves the options alone. The message names the derived .dproj path, not
// the App.dpr that was passed in.
TEST_F(DelphiSettingsLoaderTest, AMissingDProj2007FailsNamingTheFile) {
  TDelphiCompilerOptions options;
  EXPECT_FALSE(Load(V::Delphi2007, options));
  EXPECT_EQ(error_, "Settings file does not exist : " + (dir_ / "App.dproj"));
}

}  // namespace
