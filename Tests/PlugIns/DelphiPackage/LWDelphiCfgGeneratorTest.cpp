// The compiler configuration lines: whole files for a few releases and
// platforms compared with golden files, the grouping of long paths, defines
// and package lists, values holding line breaks, output folders, unit
// scope names and the "OnGenerateCFG" script.

#include "Host/Action.h"
#include "Host/DuktapeScriptRunner.h"
#include "Host/Host.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiCfgGenerator.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// Stands in for the build action: it declares the library-path event as
// the build action does.
class TCfgTestAction : public TLWAction {
 public:
  // The event is declared in the constructor so that it exists before a test assigns a script to
  // it with SetScript.
  TCfgTestAction() { AddScript(kGenerateCFGEvent); }
  // The function-local static is built on first use and shared by all instances. The last argument
  // is an empty function, so the class adds no properties to those of TLWAction.
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info =
        DefineClass<TCfgTestAction>("TCfgTestAction", "test.delphi.cfg", &TLWAction::ClassInfo(), [](auto&) {});
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  // Other events get no parameters. Action is passed as an object; LibraryPath is added with true
  // as third argument, and the script tests rely on an assignment to it coming back to the
  // generator.
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override {
    if (!SameText(event, kGenerateCFGEvent)) return;
    params.Add("Action", TScriptParamType::Object);
    params.Add("LibraryPath", TScriptParamType::String, true);
  }
};

// An empty settings folder and registry for the test's lifetime, set before
// any options object reads them.
class TSettingsScope {
 public:
  // previous_ is set in the initialiser list, before the body replaces the folder; reading it
  // later would save the test's own folder. The registry gets a subfolder, apart from the settings
  // files.
  explicit TSettingsScope(const lwtest::TempDir& dir) : previous_(SettingsFolder()) {
    SetSettingsFolder(dir.Path());
    RegistryStore::SetFolder(dir / "registry");
  }
  // Puts back what the constructor changed, in reverse order. dir_ is declared before this object
  // in the fixture, so the folder still exists while this runs.
  ~TSettingsScope() {
    RegistryStore::SetFolder("");
    SetSettingsFolder(previous_);
  }

 private:
  std::string previous_;
};

class CfgGeneratorTest : public ::testing::Test {
 protected:
  // The host holds the variables that paths are expanded with, so the action needs it before the
  // first Generate.
  void SetUp() override { action_.SetHost(&host_); }
  // The script runner belongs to the process and outlives the test, so it has to drop what it
  // holds for action_ while that object still exists. TearDown runs before the members are
  // destroyed.
  void TearDown() override { TDuktapeScriptRunner::Process().Forget(action_); }
  // Each call starts from an empty list but uses the same options_, so a test can change one
  // option, or just the release, and generate again. The settings path names App.dproj beside the
  // project whether or not a test has created it.
  TStringVector Generate(V version, P platform) {
    TStringVector cfg;
    options_.GenerateCFG(action_, project_, dir_ / "proj/App.dproj", cfg, version, platform, "Release");
    return cfg;
  }
  // A prefix test that respects letter case and keeps the order of the lines. "-v" therefore does
  // not pick up "-V", and a short prefix such as "-N" would gather several switches.
  TStringVector LinesStartingWith(const TStringVector& cfg, const std::string& prefix) {
    TStringVector lines;
    for (const auto& line : cfg)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }
  // The file SaveCFGFile writes, byte for byte, against a golden file.
  void ExpectGolden(const TStringVector& cfg, const std::string& golden) {
    // Going through SaveCFGFile includes the line endings and the end of the file in the
    // comparison. The generated lines are printed when the files differ.
    const std::string written = dir_ / "out.cfg";
    SaveCFGFile(written, cfg);
    EXPECT_EQ(lwtest::ReadFile(written), lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/" + golden))
        << "generated:\n"
        << JoinStrings(cfg, "\n");
  }

  // The order of these members matters, as they are constructed from top to bottom: settings_ and
  // project_ need dir_, and options_ must come after settings_ so that it reads the empty settings
  // folder rather than the user's.
  lwtest::TempDir dir_;
  TSettingsScope settings_{dir_};
  std::string project_ = dir_ / "proj/App.dpr";
  THost host_;
  TCfgTestAction action_;
  TDelphiCompilerOptions options_;
};

TEST_F(CfgGeneratorTest, Delphi11Win32Defaults) {
  // One entry comes bare and one already in quotes because of its space, so both forms pass
  // through the quoting.
  options_.SetLibraryPath("C:\\Lib\\One;\"C:\\Program Files\\Two\"");
  ExpectGolden(Generate(V::Delphi11, P::Win32), "Delphi11Win32Defaults.cfg");
}

TEST_F(CfgGeneratorTest, Delphi5And6AlignmentForms) {
  // The same alignment is generated for two neighbouring releases and compared with a golden file
  // for each, since the switch is written differently. One-byte alignment on Delphi 5 is the
  // switch turned off, "-$A-".
  options_.SetRecordFieldAlign(TFieldAlign::fa4);
  ExpectGolden(Generate(V::Delphi5, P::Win32), "Delphi5Align4.cfg");
  ExpectGolden(Generate(V::Delphi6, P::Win32), "Delphi6Align4.cfg");
  options_.SetRecordFieldAlign(TFieldAlign::fa1);
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi5, P::Win32), "-$A"), TStringVector{"-$A-"});
}

TEST_F(CfgGeneratorTest, Delphi12WithWarningsAsErrors) {
  options_.SetWarningsLevel(TCodeGearTriState::wsError);
  // An entry is a sign for the state, the warning's name and a number: "-" goes with 0, "+" with 1
  // and "^" with 2. The last entry has no number after its "=", which covers a malformed value.
  options_.SetCompilerWarnings({"-w-UNSAFE_TYPE=0", "-w^SYMBOL_DEPRECATED=2", "-w+GARBAGE=1", "-w+ODD=x"});
  ExpectGolden(Generate(V::Delphi12, P::Win64x), "Delphi12Win64xWarningsAsErrors.cfg");
  // Before Delphi 2009 the level does not exist: the plain switch.
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2007, P::Win32), "-W"), TStringVector{"-W+"});
}

TEST_F(CfgGeneratorTest, Win64HasNoImageBase) {
  // The path is stored before the variable is defined. That works because expansion happens during
  // generation, not in the setter.
  options_.SetLibraryPath("$(BDSLIB)");
  host_.Variables().Define("BDSLIB", TVariableType::String, "/opt/rad/lib");
  ExpectGolden(Generate(V::Delphi11, P::Win64), "Delphi11Win64.cfg");
  // The switch starts with BCB5 among these two releases. Its value is written in decimal: 4194304
  // is 0x00400000.
  EXPECT_TRUE(LinesStartingWith(Generate(V::BCB4, P::Win32), "-K").empty());
  EXPECT_EQ(LinesStartingWith(Generate(V::BCB5, P::Win32), "-K"), TStringVector{"-K4194304"});
}

TEST_F(CfgGeneratorTest, EmptyPathsGiveTheFourBareSwitches) {
  // With no paths there is still one group, so the four switches appear with nothing after them.
  // The alignment switch at index 4 shows that no second group follows.
  const TStringVector cfg = Generate(V::Delphi7, P::Win32);
  EXPECT_EQ(TStringVector(cfg.begin(), cfg.begin() + 4), (TStringVector{"-U", "-O", "-I", "-R"}));
  EXPECT_EQ(cfg[4], "-$A8");
}

TEST_F(CfgGeneratorTest, SearchPathComesFirstAndIsExpanded) {
  options_.SetLibraryPath("C:\\Lib;");
  options_.SetSearchPath("  %SRC%\\units  ");
  host_.Variables().Define("SRC", TVariableType::String, "C:\\Src");
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Win32), "-U"),
            TStringVector{"-U\"C:\\Src\\units\";\"C:\\Lib\";"});
  // Earlier releases quote by the command-line rules.
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2007, P::Win32), "-I"),
            TStringVector{"-I\"C:\\Src\\units\";\"C:\\Lib\";"});

  // An unknown variable stops the generation. The catch block checks the start of the message,
  // which names the library path although the variable stands in the search path.
  options_.SetSearchPath("%NOSUCH%");
  try {
    Generate(V::Delphi11, P::Win32);
    FAIL() << "an undefined variable must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Error expanding variables in Library Path : ", 0), 0u) << e.what();
  }
}

TEST_F(CfgGeneratorTest, SearchPathAndDefinesFromTheProjectSettings) {
  options_.SetLibraryPath("C:\\Lib");
  options_.SetSearchPath("C:\\Ignored");
  options_.SetConditionals("IGNORED");
  // With these two flags on, the search path and the conditionals held in the options are passed
  // over, even while there is no settings file to replace them. The library path is not affected.
  options_.SetAlwaysUseDOFSearchPath(true);
  options_.SetAlwaysUseConditionalsFromDOF(true);
  // Without a settings file neither comes from anywhere.
  TStringVector cfg = Generate(V::Delphi7, P::Win32);
  EXPECT_EQ(LinesStartingWith(cfg, "-U"), TStringVector{"-U\"C:\\Lib\";"});
  EXPECT_TRUE(LinesStartingWith(cfg, "-D").empty());

  // The file is written between two calls with unchanged options, so the difference comes from the
  // file alone. Its search path takes the place of the ignored one, in front of the library path.
  dir_.Write("proj/App.dof", "[Directories]\r\nSearchPath=C:\\FromDof\r\nConditionals=DOF1;DOF2\r\n");
  cfg = Generate(V::Delphi7, P::Win32);
  EXPECT_EQ(LinesStartingWith(cfg, "-U"), TStringVector{"-U\"C:\\FromDof\";\"C:\\Lib\";"});
  EXPECT_EQ(LinesStartingWith(cfg, "-D"), TStringVector{"-D\"DOF1;DOF2\""});
}

// The path groups: each line ends in ";", an entry joins while the group
// stays below 999 characters, an entry that alone reaches the limit makes a
// group of its own, and no group is empty.
TEST_F(CfgGeneratorTest, PathGroupsAtTheLimit) {
  // With two quotes added, the texts measure 998, 999 and 1502 characters: just below the limit,
  // exactly at it and far above. In "x;bbb...;y" the middle entry reaches the limit alone, so x is
  // written out first and y starts a third group. An oversize entry is kept whole, never cut.
  const std::string quoted998(996, 'a');  // 998 with its quotes
  const std::string quoted999(997, 'b');
  const std::string oversize(1500, 'c');
  struct Case {
    std::string path;
    TStringVector groups;  // the text after "-U"
  };
  const Case cases[] = {
      {quoted998, {"\"" + quoted998 + "\";"}},
      {quoted999, {"\"" + quoted999 + "\";"}},
      {"x;" + quoted999 + ";y", {"\"x\";", "\"" + quoted999 + "\";", "\"y\";"}},
      {oversize + ";z", {"\"" + oversize + "\";", "\"z\";"}},
      {"z;" + oversize, {"\"z\";", "\"" + oversize + "\";"}},
  };
  for (const Case& c : cases) {
    options_.SetLibraryPath(c.path);
    const TStringVector cfg = Generate(V::Delphi11, P::Win32);
    TStringVector groups;
    for (const auto& line : LinesStartingWith(cfg, "-U")) groups.push_back(line.substr(2));
    EXPECT_EQ(groups, c.groups) << c.path.substr(0, 20);
    // Every group is written as a quadruple.
    EXPECT_EQ(LinesStartingWith(cfg, "-R").size(), c.groups.size());
  }
}

TEST_F(CfgGeneratorTest, LongPathGivesSeveralQuadruplesInOrder) {
  TStringVector entries;
  // An entry has 32 characters, or 35 with its quotes and ";". 28 of them make 980 and a 29th
  // would make 1015, so 100 entries need four groups.
  for (int i = 0; i < 100; ++i) entries.push_back("C:\\Components\\Library" + std::to_string(1000 + i) + "\\Source");
  options_.SetLibraryPath(JoinStrings(entries, ";"));  // about 3000 characters
  const TStringVector cfg = Generate(V::Delphi11, P::Win32);
  const TStringVector uLines = LinesStartingWith(cfg, "-U");
  ASSERT_GE(uLines.size(), 3u);
  ASSERT_LE(uLines.size(), 4u);
  std::string joined;
  for (size_t i = 0; i < uLines.size(); ++i) {
    EXPECT_EQ(uLines[i].back(), ';');
    EXPECT_LE(uLines[i].size() - 2, 1000u);
    // The groups stand at the head of the file as quadruples -U, -O, -I, -R, so group i starts at
    // index i * 4. The same text must follow each switch, or the compiler would search different
    // folders for units, objects and resources.
    EXPECT_EQ(cfg[i * 4], uLines[i]);
    EXPECT_EQ(cfg[i * 4 + 1], "-O" + uLines[i].substr(2));
    EXPECT_EQ(cfg[i * 4 + 3], "-R" + uLines[i].substr(2));
    joined += uLines[i].substr(2);
  }
  // Joining the groups again must give the full list, which proves that no entry was lost,
  // repeated, split or moved at a group border.
  std::string expected;
  for (const auto& e : entries) expected += "\"" + e + "\";";
  EXPECT_EQ(joined, expected);
}

TEST_F(CfgGeneratorTest, DefinesAreGroupedInQuotes) {
  struct Case {
    std::string conditionals;
    TStringVector lines;
  };
  // A blank separates defines just as ";" does, and empty items vanish. A define of 250 characters
  // between two short ones gets its own line: X is closed off before it and Y opens the next line.
  // Blanks alone give no line at all.
  const std::string define249(249, 'D');
  const std::string define250(250, 'E');
  const Case cases[] = {
      {"DEBUG;TRACE", {"-D\"DEBUG;TRACE\""}},
      {"MY DEFINE", {"-D\"MY;DEFINE\""}},
      {"A;;B;", {"-D\"A;B\""}},
      {define249, {"-D\"" + define249 + "\""}},
      {"X;" + define250 + ";Y", {"-D\"X\"", "-D\"" + define250 + "\"", "-D\"Y\""}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    options_.SetConditionals(c.conditionals);
    EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Win32), "-D"), c.lines) << c.conditionals.substr(0, 20);
  }
}

TEST_F(CfgGeneratorTest, RunTimePackagesSplitAtTheLineLimit) {
  options_.SetUsePackages(true);
  // With no ";" to break at, the text is cut at exactly 1020 characters, which leaves 480 for the
  // second line.
  const std::string unbroken(1500, 'p');
  options_.SetPackages(unbroken);
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Win32), "-LU"),
            (TStringVector{"-LU" + unbroken.substr(0, 1020), "-LU" + unbroken.substr(1020)}));

  TStringVector packages;
  // The names take 1090 characters and their separators 199, together 1289, so one line of 1020
  // cannot hold them.
  for (int i = 0; i < 200; ++i) packages.push_back("pkg" + std::to_string(i));
  options_.SetPackages(JoinStrings(packages, ";"));
  const TStringVector lines = LinesStartingWith(Generate(V::Delphi11, P::Win32), "-LU");
  ASSERT_GE(lines.size(), 2u);
  std::string rejoined;
  for (const auto& line : lines) {
    EXPECT_LE(line.size() - 3, 1020u);
    // The ";" at a break is not written on either line, so it is put back here. The comparison
    // below then shows that no package name was cut in two.
    rejoined += (rejoined.empty() ? "" : ";") + line.substr(3);
  }
  EXPECT_EQ(rejoined, JoinStrings(packages, ";"));

  // A text that does not expand is used as stored.
  options_.SetPackages("rtl;%NOSUCH%");
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Win32), "-LU"), TStringVector{"-LUrtl;%NOSUCH%"});
}

// A value holding a line break never starts a line of its own.
TEST_F(CfgGeneratorTest, LineBreaksInValuesStayInTheirLine) {
  const TStringVector plain = Generate(V::Delphi11, P::Win32);
  using Setter = void (TDelphiCompilerOptions::*)(const std::string&);
  // Each row pairs a label for the failure message with a setter, so that one loop can put the
  // same broken value into each text option in turn.
  const std::pair<const char*, Setter> settings[] = {
      {"LibraryPath", &TDelphiCompilerOptions::SetLibraryPath},
      {"SearchPath", &TDelphiCompilerOptions::SetSearchPath},
      {"Conditionals", &TDelphiCompilerOptions::SetConditionals},
      {"UnitAliases", &TDelphiCompilerOptions::SetUnitAliases},
      {"NamespacePrefixes", &TDelphiCompilerOptions::SetNamespacePrefix},
      {"DefaultNamespace", &TDelphiCompilerOptions::SetDefaultNameSpace},
      {"Packages", &TDelphiCompilerOptions::SetPackages},
  };
  options_.SetUsePackages(true);
  for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
    for (const auto& [name, set] : settings) {
      // A new object per round keeps the line break in one option at a time. The library path is
      // cleared before the tested setter runs, so the LibraryPath row is not undone, and packages
      // are switched on so that their value is used.
      TDelphiCompilerOptions fresh;
      fresh.SetLibraryPath("");
      fresh.SetUsePackages(true);
      (fresh.*set)(std::string("V") + lineBreak + "-Einjected");
      TStringVector cfg;
      fresh.GenerateCFG(action_, project_, "", cfg, V::Delphi11, P::Win32, "Release");
      // Both checks are needed: a break could stay inside one list item, or the value could
      // already have been split into two. -E is the output folder switch, so a split value would
      // act as a setting of its own.
      for (const auto& line : cfg) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name;
        EXPECT_NE(line.rfind("-Einjected", 0), 0u) << name;
      }
    }
  }
}

TEST_F(CfgGeneratorTest, OutputFoldersAreMadeAbsoluteAndCreated) {
  // Relative names are resolved against the folder of the project file, so "bin" becomes proj/bin.
  // "%OUT%\dcu" is expanded first and its backslash turned into the separator of the test
  // platform, and the final "/" of "bpl/" is dropped.
  options_.SetOutputDir("bin");
  options_.SetUnitOutputDir("%OUT%\\dcu");
  host_.Variables().Define("OUT", TVariableType::String, dir_ / "build");
  options_.SetBPLOutputDir("bpl/");
  options_.SetDCPOutputDir(dir_ / "dcp");
  options_.SetHPPOutputDir("");
  options_.SetBPIOutputDir(dir_ / "bpi");
  const TStringVector cfg = Generate(V::Delphi11, P::Win32);
  const std::string proj = dir_ / "proj";
  EXPECT_EQ(LinesStartingWith(cfg, "-E"), TStringVector{"-E\"" + proj + "/bin\""});
  EXPECT_EQ(LinesStartingWith(cfg, "-NU"), TStringVector{"-NU\"" + dir_.Path() + "/build/dcu\""});
  EXPECT_EQ(LinesStartingWith(cfg, "-LE"), TStringVector{"-LE\"" + proj + "/bpl\""});
  EXPECT_EQ(LinesStartingWith(cfg, "-LN"), TStringVector{"-LN\"" + dir_.Path() + "/dcp\""});
  // Object files go to the package symbol folder; headers follow the
  // import libraries.
  EXPECT_EQ(LinesStartingWith(cfg, "-NO"), TStringVector{"-NO\"" + dir_.Path() + "/dcp\""});
  EXPECT_EQ(LinesStartingWith(cfg, "-NB"), TStringVector{"-NB\"" + dir_.Path() + "/bpi\""});
  EXPECT_EQ(LinesStartingWith(cfg, "-NH"), TStringVector{"-NH\"" + dir_.Path() + "/bpi\""});
  for (const char* folder : {"proj/bin", "build/dcu", "proj/bpl", "dcp", "bpi"})
    EXPECT_TRUE(lwtest::PathExists(dir_ / folder)) << folder;

  // The unit output switch of older releases.
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2006, P::Win32), "-N\"").size(), 1u);
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2009, P::Win32), "-N0").size(), 1u);
}

TEST_F(CfgGeneratorTest, FolderThatCannotBeCreatedFailsWithItsMessage) {
  // A regular file stands where a parent folder is needed, so creating "blocker/sub" fails
  // whatever the user's rights are.
  const std::string blocker = dir_.Write("blocker", "a file, not a folder");
  struct Case {
    void (TDelphiCompilerOptions::*set)(const std::string&);
    std::string message;
  };
  // The unit output folder has a wording of its own; the other folders listed share one message.
  // The path in brackets is the resolved one.
  const Case cases[] = {
      {&TDelphiCompilerOptions::SetOutputDir, "Unable to create the output directory [" + blocker + "/sub]."},
      {&TDelphiCompilerOptions::SetUnitOutputDir, "Unable to create the unit output directory [" + blocker + "/sub]."},
      {&TDelphiCompilerOptions::SetBPLOutputDir, "Unable to create the output directory [" + blocker + "/sub]."},
      {&TDelphiCompilerOptions::SetOBJOutputDir, "Unable to create the output directory [" + blocker + "/sub]."},
      {&TDelphiCompilerOptions::SetHPPOutputDir, "Unable to create the output directory [" + blocker + "/sub]."},
  };
  for (const Case& c : cases) {
    TDelphiCompilerOptions fresh;
    (fresh.*c.set)(blocker + "/sub");
    TStringVector cfg;
    try {
      fresh.GenerateCFG(action_, project_, "", cfg, V::Delphi11, P::Win32, "Release");
      // ADD_FAILURE records the problem and goes on, so one folder that does not fail cannot hide
      // the results of the remaining cases.
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST_F(CfgGeneratorTest, UnitScopeNames) {
  // The user's names keep their place at the front and the missing defaults follow. Vcl is already
  // there, so it is not added a second time.
  EXPECT_EQ(EnsureNamespaces("Vcl;My.Units", TFrameWorkType::VCL, P::Win64),
            "Vcl;My.Units;System;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;Soap.Win;"
            "Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell");
  // The comparison ignores letter case, so "system" stands in for System, and a quoted name with a
  // blank stays one item. Linux64 brings Posix where Win64 has Winapi and the .Win names.
  EXPECT_EQ(EnsureNamespaces("system;\"My Units\"", TFrameWorkType::FMX, P::Linux64),
            "system;\"My Units\";Xml;Data;Datasnap;Web;Soap;Posix;FMX");

  // Before XE2 the names are written as the user gave them; the default
  // namespace only when it expands.
  options_.SetNamespacePrefix("%NS%;Extra");
  host_.Variables().Define("NS", TVariableType::String, "Mine");
  // A default namespace that does not expand is left out without an error, whereas an undefined
  // variable in the search path stops the generation.
  options_.SetDefaultNameSpace("%NOSUCH%");
  const TStringVector cfg = Generate(V::DelphiXE, P::Win32);
  EXPECT_EQ(LinesStartingWith(cfg, "-NS"), TStringVector{"-NSMine;Extra"});
  EXPECT_TRUE(LinesStartingWith(cfg, "--default-namespace:").empty());
  options_.SetDefaultNameSpace("My.App");
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2005, P::Win32), "--default-namespace:"),
            TStringVector{"--default-namespace:My.App"});
  // The prefix is still set, yet Delphi 7 gets no -NS line, because the release decides whether
  // the switch exists.
  EXPECT_TRUE(LinesStartingWith(Generate(V::Delphi7, P::Win32), "-NS").empty());
}

TEST_F(CfgGeneratorTest, LinkerOutputAndDebugSymbols) {
  // The output type and the three C++ flags end up in a single switch, -JPHNE, instead of one line
  // for each.
  options_.SetLinkerOutput(static_cast<int>(TLinkerOutputType::loGenerateCPlusObj));
  options_.SetGenerateHPP(true);
  options_.SetIncludeNamespaces(true);
  options_.SetExportAllSymbols(true);
  options_.SetMapfile(static_cast<int>(TMapFileType::mfDetailed));
  options_.SetIncludeTD32(true);
  options_.SetIncludeRemoteSymbols(true);
  TStringVector cfg = Generate(V::Delphi11, P::Win64);
  EXPECT_EQ(LinesStartingWith(cfg, "-J"), TStringVector{"-JPHNE"});
  EXPECT_EQ(LinesStartingWith(cfg, "-G"), TStringVector{"-GD"});
  EXPECT_EQ(LinesStartingWith(cfg, "-v"), (TStringVector{"-vn", "-vt", "-vr"}));
  // The same options give no -v lines for Linux64, and Delphi 2010 on Win32 leaves out -vt, so the
  // debug switches depend on both the platform and the release.
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Linux64), "-v"), TStringVector{});
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2010, P::Win32), "-v"), (TStringVector{"-vn", "-vr"}));

  // The three C++ flags are still on but add no letters to -JL. Win64x needs a second line for the
  // object format, which Win64 does not get, and Delphi 2005 writes no -J at all.
  options_.SetLinkerOutput(static_cast<int>(TLinkerOutputType::loGenerateAllCBuilder));
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi12, P::Win64x), "-J"), (TStringVector{"-JL", "-JF:COFFI"}));
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi12, P::Win64), "-J"), TStringVector{"-JL"});
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2005, P::Win32), "-J"), TStringVector{});
}

TEST_F(CfgGeneratorTest, InliningAndStringChecksOfTheirReleases) {
  options_.SetInlining(TLWInlining::inAuto);
  options_.SetStringChecks(false);
  // The prefix "--" catches all long switches, so the exact lists also prove absence: XE drops the
  // string checks, and XE2 has no line of this form left.
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi2010, P::Win32), "--"),
            (TStringVector{"--inline:auto", "--string-checks:off"}));
  EXPECT_EQ(LinesStartingWith(Generate(V::DelphiXE, P::Win32), "--"), TStringVector{"--inline:auto"});
  EXPECT_EQ(LinesStartingWith(Generate(V::DelphiXE2, P::Win32), "--"), TStringVector{});
}

class CfgScriptTest : public CfgGeneratorTest {
 protected:
  // The base SetUp comes first because it connects the action to the host that then receives the
  // runner. The plain fixture sets no runner; the inherited TearDown clears the action from it
  // afterwards.
  void SetUp() override {
    CfgGeneratorTest::SetUp();
    host_.SetScriptRunner(&TDuktapeScriptRunner::Process());
  }
};

TEST_F(CfgScriptTest, OnGenerateCFGChangesTheLibraryPath) {
  options_.SetLibraryPath("C:\\Lib");
  // The script throws if Action was not handed over, so the check below covers both parameters.
  // After C++ and script escapes it puts C:\Scripted; in front of the path, and the generator
  // splits and quotes the changed text as usual.
  action_.SetScript(kGenerateCFGEvent,
                    "if (Action === undefined) throw new Error('no action');\n"
                    "LibraryPath = 'C:\\\\Scripted;' + LibraryPath;");
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Win32), "-U"), TStringVector{"-U\"C:\\Scripted\";\"C:\\Lib\";"})
      << testing::PrintToString(host_.MemoryLog().Messages());

  // A script that leaves the path alone keeps it.
  action_.SetScript(kGenerateCFGEvent, "var seen = LibraryPath;");
  EXPECT_EQ(LinesStartingWith(Generate(V::Delphi11, P::Win32), "-U"), TStringVector{"-U\"C:\\Lib\";"});
}

TEST_F(CfgScriptTest, FailingScriptFailsTheGeneration) {
  action_.SetScript(kGenerateCFGEvent, "throw new Error('broken');");
  // A script error ends the generation instead of falling back to the unchanged path. It is also
  // logged on the host, once, with the script's own text in it.
  EXPECT_THROW(Generate(V::Delphi11, P::Win32), std::runtime_error);
  const auto errors = host_.MemoryLog().Messages(stError);
  // This must be an ASSERT, since the next line reads errors[0] and an empty list would make that
  // access invalid.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos) << errors[0];
}

}  // namespace
