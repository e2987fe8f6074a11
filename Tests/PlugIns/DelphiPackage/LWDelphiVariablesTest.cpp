// The host system variables and IDE variables of seeded installations, the
// IDE-variable store, and EurekaLog's discovery.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Host/Variables.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWEurekaLogPaths.h"
#include "PlugIns/DelphiPackage/LWDelphiFolders.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"
#include "Support/Lwrun.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace {

using namespace lw;
using V = TCompilerVersion;

// Seed puts this before both hives, so the texts below hold keys and values only.
const char* const kRegHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// An XE7 installed in C:\RAD (with an environment variable "path" that is
// never published), a Delphi 2007 in C:\D2007.
const char* const kMachine =
    "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\15.0]\r\n\"RootDir\"=\"C:\\\\RAD\\\\\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Borland\\BDS\\5.0]\r\n\"RootDir\"=\"C:\\\\D2007\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\14.0]\r\n\"RootDir\"=\"\"\r\n";
// The user's half of the XE7 installation. Each key feeds a different kind of variable:
// environment variables keep their names, the MUI value becomes LANGDIR, and SDK values get an
// SDK_ prefix. "Empty" is there to show that a blank SDK value defines nothing.
const char* const kUser =
    "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\15.0\\Environment Variables]\r\n"
    "\"path\"=\"C:\\\\nowhere\"\r\n\"BOOST\"=\"C:\\\\Boost\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\15.0\\MUI]\r\n\"Translated Library Directory\"=\"DE\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\15.0\\PlatformSDKs]\r\n\"Default_Android\"=\"NDK\"\r\n"
    "\"Empty\"=\"\"\r\n";

// Runs each test on a sandboxed home folder whose registry is a pair of .reg files. The IDE
// variables and the EurekaLog installations are held statically and would outlive a test, so the
// fixture clears them itself.
class DelphiVariablesTest : public lwtest::DesignerSandboxTest {
 protected:
  DelphiVariablesTest() : DesignerSandboxTest("home") {}
  // The store is cleared here as well as in TearDown, so a test starts empty whatever ran before
  // it in the same process.
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    TDelphiVariables::Clear();
  }
  // Undoes SetUp in reverse: the static state goes first, the sandbox last.
  void TearDown() override {
    TDelphiVariables::Clear();
    ClearEurekaLogInstallations();
    DesignerSandboxTest::TearDown();
  }
  // Writes both hives on every call, so a second Seed replaces the first, and an empty argument
  // leaves a hive with its header alone. Code that has already read the registry must be run again
  // to see the change.
  void Seed(const std::string& machine, const std::string& user) {
    dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg", kRegHeader + machine);
    dir_.Write("home/registry/HKEY_CURRENT_USER.reg", kRegHeader + user);
  }
  // The registered host variables: name to value and description.
  std::map<std::string, std::pair<std::string, std::string>> HostVariables() {
    // A map makes the comparison independent of registration order. If a name were registered
    // twice, the later entry would be the one kept.
    std::map<std::string, std::pair<std::string, std::string>> vars;
    for (const auto& v : TRegistrations::Instance().systemVariables) vars[v.name] = {v.value, v.description};
    return vars;
  }
};

TEST_F(DelphiVariablesTest, SeededInstallationsPublishTheirHostVariables) {
  Seed(kMachine, kUser);
  // Switches on publishing XE7's environment variables to the host, which is how BOOST gets into
  // the expected list. The next test leaves the switch for 13 off and shows the opposite.
  dir_.Write("home/Options.ini", "[BorlandDelphi]\r\nReadDXE7EnvVars=1\r\n");
  TPackageLoadContext context(false);
  InitSystemVariables(context);
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"DELPHIXE7DIR", {"C:\\RAD", "The directory where Delphi XE7 is installed"}},
      {"DELPHIXE7", {"C:\\RAD\\bin\\dcc32.exe", "The path to the Delphi XE7 command line compiler"}},
      {"DELPHIXE7WIN32", {"C:\\RAD\\bin\\dcc32.exe", "The path to the Delphi XE7 Win32 command line compiler"}},
      {"DELPHIXE7_BRCC32", {"C:\\RAD\\bin\\cgrc.exe", "The path to the Delphi XE7 Resource compiler"}},
      {"DELPHIXE7WIN64", {"C:\\RAD\\bin\\dcc64.exe", "The path to the Delphi XE7 Win64 command line compiler"}},
      {"DELPHIXE7OSX32", {"C:\\RAD\\bin\\dccosx.exe", "The path to the Delphi XE7 OSX32 command line compiler"}},
      {"BOOST", {"C:\\Boost", "Delphi XE7 Environment variable: BOOST"}},
      {"LANGDIR", {"DE", "Delphi XE7 RTL Language"}},
      {"DELPHI2007DIR", {"C:\\D2007", "The directory where Delphi 2007 is installed"}},
      {"DELPHI2007", {"C:\\D2007\\bin\\dcc32.exe", "The path to the Delphi 2007 command line compiler"}},
      {"DELPHI2007WIN32", {"C:\\D2007\\bin\\dcc32.exe", "The path to the Delphi 2007 Win32 command line compiler"}},
      {"DELPHI2007_BRCC32", {"C:\\D2007\\bin\\brcc32.exe", "The path to the Delphi 2007 Resource compiler"}},
  };
  // Exactly these: nothing for 2007's Win64, XE7's later platforms, XE6's
  // empty RootDir or the environment variable "path".
  EXPECT_EQ(HostVariables(), expected);

  // A vector of pairs, because the order of the list matters: expansion walks it from the front.
  // Several values keep the %DELPHIXE7DIR% reference unexpanded, while BDS holds the folder
  // itself. DPMSearch is defined although its value is empty.
  const std::vector<std::pair<std::string, std::string>> xe7Start = {
      {"DELPHI", "%DELPHIXE7DIR%"},
      {"BDS", "C:\\RAD"},
      {"BCB", "%DELPHIXE7DIR%"},
      {"BDSLIB", "%DELPHIXE7DIR%\\lib"},
      {"BDSBIN", "%DELPHIXE7DIR%\\bin"},
      {"BDSINCLUDE", "%DELPHIXE7DIR%\\include"},
      {"CG_BOOST_ROOOT", "%DELPHIXE7DIR%\\include\\boost_1_55"},
      {"DPMCompiler", "XE7"},
      {"DPMCache", "$(APPDATA)\\.dpm\\packages"},
      {"DPM", "$(DPMCache)\\$(DPMCompiler)\\$(Platform)"},
      {"DPMSearch", ""},
  };
  const auto xe7 = TDelphiVariables::Variables(V::DelphiXE7);
  // Fatal, because the next line takes an iterator range of this length from the start of the
  // list. What follows the range is checked by name instead.
  ASSERT_GE(xe7.size(), xe7Start.size());
  EXPECT_EQ(std::vector(xe7.begin(), xe7.begin() + static_cast<long>(xe7Start.size())), xe7Start);
  EXPECT_EQ(TDelphiVariables::GetVariable(V::DelphiXE7, "BDSPLATFORMSDKSDIR"),
            UserDocumentsFolder() + "Embarcadero/Studio/SDKs");
  EXPECT_EQ(TDelphiVariables::GetVariable(V::DelphiXE7, "BDSCOMMONDIR"),
            CommonDocumentsFolder() + "Embarcadero/Studio/15.0");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(V::DelphiXE7, "BDSCatalogRepository"));
  EXPECT_EQ(TDelphiVariables::GetVariable(V::DelphiXE7, "LANGDIR"), "DE");
  EXPECT_EQ(TDelphiVariables::GetVariable(V::DelphiXE7, "BOOST"), "C:\\Boost");
  // The registry value Default_Android appears under SDK_Default_Android.
  EXPECT_EQ(TDelphiVariables::GetVariable(V::DelphiXE7, "SDK_Default_Android"), "NDK");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(V::DelphiXE7, "SDK_Empty"));
  // "path" is kept out of the IDE variables too, not just out of the host's.
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(V::DelphiXE7, "path"));

  // The folder scheme depends on the release: 2007 uses "Rad Studio/5.0", XE7 above uses
  // "Embarcadero/Studio/15.0". The number is the one in the registry key.
  EXPECT_EQ(TDelphiVariables::GetVariable(V::Delphi2007, "BDSUSERDIR"), UserDocumentsFolder() + "Rad Studio/5.0");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(V::Delphi2007, "BDSLIB"));
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(V::Delphi2007, "DPMCompiler"));
  // XE6's key exists, but its RootDir is empty, which counts as not installed, so no variables are
  // built for it.
  EXPECT_TRUE(TDelphiVariables::Variables(V::DelphiXE6).empty());
}

TEST_F(DelphiVariablesTest, ResourceCompilersBoostFoldersAndNewerPlatformsByRelease) {
  // The releases are chosen around points of change: XE and XE2 for the resource compiler, XE6 and
  // XE8 for the Boost folder, 13 for the 64-bit compiler binary. The roots also mix slash styles,
  // and one ends in a slash.
  Seed(
      "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\8.0]\r\n\"RootDir\"=\"/opt/xe\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\9.0]\r\n\"RootDir\"=\"/opt/xe2/\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\14.0]\r\n\"RootDir\"=\"/opt/xe6\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\16.0]\r\n\"RootDir\"=\"/opt/xe8\"\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\37.0]\r\n\"RootDir\"=\"D:\\\\Studio\\\\37.0\"\r\n",
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\37.0\\Environment Variables]\r\n"
      "\"BDSCatalogRepository\"=\"E:\\\\Catalog\"\r\n");
  TPackageLoadContext context(false);
  InitSystemVariables(context);
  // Not const, since operator[] is used below. A missing name gives an empty pair there and fails
  // the comparison, while absence has to be tested with count, which inserts nothing.
  auto vars = HostVariables();
  EXPECT_EQ(vars["DELPHIXE_BRCC32"].first, "/opt/xe/bin/rc.exe");
  // The root was seeded as "/opt/xe2/", and the result has no doubled slash. Paths keep the
  // separator of their root: forward slashes here, backslashes for D:\Studio\37.0.
  EXPECT_EQ(vars["DELPHIXE2_BRCC32"].first, "/opt/xe2/bin/cgrc.exe");
  EXPECT_EQ(vars["DELPHI13WIN64_x64"].first, "D:\\Studio\\37.0\\bin64\\dcc64.exe");
  EXPECT_EQ(vars["DELPHI13WIN64_x64"].second, "The path to the Delphi 13 Win64 command line compiler(x64 binary)");
  EXPECT_EQ(vars["DELPHI13OSXARM64"].second, "The path to the Delphi 13 OSX ARM 64 command line compiler");
  EXPECT_EQ(vars.count("DELPHIXE8LINUX64"), 0u);
  // The Boost folder belongs to the release: boost_1_39 for XE6, boost_1_55 for XE7 in the test
  // above, and no such variable for XE8.
  EXPECT_EQ(TDelphiVariables::GetVariable(V::DelphiXE6, "CG_BOOST_ROOOT"), "%DELPHIXE6DIR%\\include\\boost_1_39");
  EXPECT_FALSE(TDelphiVariables::IsVariableDefined(V::DelphiXE8, "CG_BOOST_ROOOT"));
  EXPECT_EQ(TDelphiVariables::GetVariable(V::Delphi13, "DPMCompiler"), "13.0");
  // The user's environment value reaches the IDE variables even though the host does not get it,
  // as the last check shows.
  EXPECT_EQ(TDelphiVariables::GetVariable(V::Delphi13, "BDSCatalogRepository"), "E:\\Catalog");
  EXPECT_TRUE(TDelphiVariables::IsVariableDefined(V::Delphi13, "CC_SUFFIX"));
  // The switch for 13 is off: its environment key is not published.
  EXPECT_EQ(vars.count("BDSCatalogRepository"), 0u);
}

TEST_F(DelphiVariablesTest, TheStoreReplacesByNameAndExpandsInListOrder) {
  TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "BDS", "C:\\Old");
  // Names match without regard to case. This call replaces the value and keeps the first spelling,
  // so the store still holds one entry, listed as BDS.
  TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "bds", "C:\\Studio");
  TDelphiVariables::RegisterOrSetVariable(V::Delphi11, "LIB", "$(BDS)\\lib");
  EXPECT_EQ(TDelphiVariables::Variables(V::Delphi11).size(), 2u);
  // Each variable is replaced once, in list order. BDS comes first, giving C:\Studio\bin. LIB then
  // brings in a new $(BDS), which stays because BDS has already had its turn. The unknown $(Other)
  // is left as it stands.
  EXPECT_EQ(TDelphiVariables::ExpandVariables(V::Delphi11, "$(bds)\\bin;$(Lib);$(Other)"),
            "C:\\Studio\\bin;$(BDS)\\lib;$(Other)");
  // Both calls add to the same vector without clearing it. The first flag chooses what follows the
  // equals sign: the type when true, the description when false.
  std::vector<std::string> names;
  TDelphiVariables::CollectVariableNames(V::Delphi11, names, true, true);
  TDelphiVariables::CollectVariableNames(V::Delphi11, names, false, true);
  EXPECT_EQ(names, (std::vector<std::string>{"BDS=btString", "LIB=btString", "BDS=Rad Studio Environment Variable",
                                             "LIB=Rad Studio Environment Variable"}));
  // Each release has its own list, so Delphi 12 sees nothing of Delphi 11's. An undefined name
  // gives an empty string, which is why other tests use IsVariableDefined to tell undefined from
  // empty.
  EXPECT_EQ(TDelphiVariables::GetVariable(V::Delphi12, "BDS"), "");

  // Two clashes are set up: a local "lib" that differs from the store's LIB in case, and a project
  // variable with the name of a stored one. The update overwrites the local value but leaves the
  // project's variable alone and hides it behind a new local.
  TVariableStore nameSpace;
  nameSpace.DefineLocal("lib", TVariableType::String, "old");
  nameSpace.Define("BDS", TVariableType::String, "project's");
  TDelphiVariables::UpdateVariableNameSpace(V::Delphi11, nameSpace);
  EXPECT_EQ(nameSpace.Find("Local.LIB")->value, "$(BDS)\\lib");
  EXPECT_EQ(nameSpace.Find("BDS")->value, "C:\\Studio");  // the local comes first
  EXPECT_EQ(nameSpace.ProjectVariables().at(0).value, "project's");
}

// Builds running in parallel set and read variables of one release at once.
TEST_F(DelphiVariablesTest, ParallelWritersAndReadersShareTheStore) {
  // Four threads each write 300 names of their own, so the store must end with 4 x 300 = 1200
  // entries. A smaller count would mean that a write was lost.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 300; ++i) {
        TDelphiVariables::RegisterOrSetVariable(V::DelphiXE7, "V" + std::to_string(t) + "_" + std::to_string(i), "x");
        // The results of both reads are ignored, since they depend on timing. The calls are there
        // to overlap with the other threads' writes.
        TDelphiVariables::ExpandVariables(V::DelphiXE7, "$(V0_1)");
        TDelphiVariables::IsVariableDefined(V::DelphiXE7, "V3_299");
      }
    });
  // All writers must have finished before the entries are counted.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(TDelphiVariables::Variables(V::DelphiXE7).size(), 1200u);
}

TEST_F(DelphiVariablesTest, EurekaLogInstallationsAndTheirCompilers) {
  ClearEurekaLogInstallations();
  Seed("", "");
  FindEurekaLogInstallations();
  // With nothing installed the answer is still 8, so this number alone does not prove an
  // installation. ELExists does that.
  EXPECT_EQ(GetHighestInstalledEurekalogVersion(), 8);
  EXPECT_EQ(ELCompiler(8, 21, TIDEPersonality::ipDelphi), "");
  EXPECT_FALSE(ELExists(5));
  // Asking for the path of version 9 raises, whereas the compiler lookup above answers with an
  // empty string.
  EXPECT_THROW(ELPath(9), EEurekaLogPathsError);

  // The layouts differ by version: 6 keeps process.exe in its root and the compiler under Delphi,
  // while 7 and 8 use Bin and one Packages folder per IDE. The files are empty, since just their
  // presence counts.
  const std::string el6 = dir_ / "EL6", el7 = dir_ / "EL7", el8 = dir_ / "EL8";
  dir_.Write("EL6/process.exe", "");
  dir_.Write("EL6/Delphi/ecc32.exe", "");
  dir_.Write("EL7/Bin/process.exe", "");
  dir_.Write("EL7/Packages/Studio21/readme.txt", "");  // no compiler: the IDE's is taken
  dir_.Write("EL8/Bin/process.exe", "");
  dir_.Write("EL8/Packages/Studio37/ecc32.exe", "");
  dir_.Write("EL8/Packages/CBuilder7/emake.exe", "");
  dir_.Write("EL8/Packages/Delphi7/ecc32.exe", "");
  dir_.Write("RAD/bin/ecc32.exe", "");
  dir_.Write("D13/bin/ecc32.exe", "");
  // EurekaLog 6 for the user, 7 only for the machine, 8 for both (the user's wins).
  Seed("[HKEY_LOCAL_MACHINE\\Software\\EurekaLab\\EurekaLog\\7.0]\r\n\"AppDir\"=\"" + el7 +
           "/\"\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\Software\\EurekaLab\\EurekaLog\\8.0]\r\n\"AppDir\"=\"/nowhere\"\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\15.0]\r\n\"RootDir\"=\"" +
           dir_ / "RAD" +
           "\"\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\37.0]\r\n\"RootDir\"=\"" +
           dir_ / "D13" + "\"\r\n",
       "[HKEY_CURRENT_USER\\Software\\EurekaLog]\r\n\"AppDir\"=\"" + el6 +
           "\"\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\EurekaLab\\EurekaLog\\8.0]\r\n\"AppDir\"=\"" +
           el8 + "\"\r\n");
  // The second search reads the newly written hives. The results of the first one would not change
  // by themselves.
  FindEurekaLogInstallations();
  // Paths come back with exactly one slash at the end, whether the registry value had one, as for
  // 7, or not, as for 6 and 8.
  EXPECT_EQ(ELPath(6), el6 + "/");
  EXPECT_EQ(ELPath(7), el7 + "/");
  EXPECT_EQ(ELPath(8), el8 + "/");
  EXPECT_EQ(GetHighestInstalledEurekalogVersion(), 8);
  EXPECT_EQ(ELCompiler(6, 21, TIDEPersonality::ipDelphi), el6 + "/Delphi/ecc32.exe");
  // EurekaLog 7 has no compiler for XE7 and falls back to the IDE's bin folder.
  EXPECT_EQ(ELCompiler(7, 21, TIDEPersonality::ipDelphi), dir_ / "RAD/bin/ecc32.exe");
  // Delphi 13 is EurekaLog's 37, its IDE key 37.0.
  EXPECT_EQ(ELCompiler(8, 37, TIDEPersonality::ipDelphi), el8 + "/Packages/Studio37/ecc32.exe");
  // The number 7 is shared by two products, and the personality decides between them: CBuilder7
  // with emake.exe, or Delphi7 with ecc32.exe.
  EXPECT_EQ(ELCompiler(8, 7, TIDEPersonality::ipCBuilder), el8 + "/Packages/CBuilder7/emake.exe");
  EXPECT_EQ(ELCompiler(8, 7, TIDEPersonality::ipDelphi), el8 + "/Packages/Delphi7/ecc32.exe");
  // Empty, although RAD/bin/ecc32.exe exists. EL8 has no Packages/Studio21 folder, while EL7 has
  // one that merely lacks the compiler.
  EXPECT_EQ(ELCompiler(8, 21, TIDEPersonality::ipDelphi), "");

  // A folder without its process.exe is no installation.
  Seed("", "[HKEY_CURRENT_USER\\Software\\EurekaLab\\EurekaLog\\7.0]\r\n\"AppDir\"=\"" + el6 + "\"\r\n");
  // EL6 does hold a process.exe, but in its root, and version 7 is looked for in Bin. With no
  // installation left, the highest version is 8 again, as at the start.
  FindEurekaLogInstallations();
  EXPECT_FALSE(ELExists(7));
  EXPECT_EQ(GetHighestInstalledEurekalogVersion(), 8);
}

TEST_F(DelphiVariablesTest, EurekaLogFindsTheNewestIdeThroughTheReleaseTable) {
  dir_.Write("EL7/Bin/process.exe", "");
  // Creates the Studio37 folder without a compiler in it, which is what sends the lookup on to the
  // IDE's own bin folder.
  dir_.Write("EL7/Packages/Studio37/readme.txt", "");
  dir_.Write("D13/bin/ecc32.exe", "");
  // The 31.0 key is a decoy. XE7 is EurekaLog's 21 with key 15.0, a difference of 6, and the same
  // subtraction would turn 37 into 31.0 and lead to /wrong. The release table gives 37.0.
  Seed("[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\37.0]\r\n\"RootDir\"=\"" + dir_ / "D13" +
           "\"\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\31.0]\r\n\"RootDir\"=\"/wrong\"\r\n",
       "[HKEY_CURRENT_USER\\Software\\EurekaLab\\EurekaLog\\7.0]\r\n\"AppDir\"=\"" + dir_ / "EL7" + "\"\r\n");
  FindEurekaLogInstallations();
  EXPECT_EQ(ELCompiler(7, 37, TIDEPersonality::ipDelphi), dir_ / "D13/bin/ecc32.exe");
}

// lwrun loads the package, which publishes the seeded installations'
// variables to every project.
TEST_F(DelphiVariablesTest, ProjectsSeeTheHostVariablesThroughLwrun) {
  Seed(kMachine, "");
  // The first action logs three names separated by line breaks. The undefined DELPHI2007WIN64 has
  // an action of its own after it, so the three values are logged before the failure.
  const auto r = lwtest::RunProject(
      dir_,
      "<Project><Actions><Action Id=\"action.variables.logvalues\"><Property Name=\"VariableStorageString\">"
      "DELPHIXE7WIN32&#13;&#10;DELPHI2007_BRCC32&#13;&#10;DELPHIXE7DIR</Property></Action>"
      "<Action Id=\"action.variables.logvalues\"><Property Name=\"VariableStorageString\">DELPHI2007WIN64"
      "</Property></Action></Actions></Project>",
      dir_ / "home", {"--log-json", dir_ / "log.json"});
  const std::string log = lwtest::ReadFile(dir_ / "log.json");
  // JSON escapes each backslash and the C++ literal doubles it again, so four backslashes here
  // stand for one in the value.
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"DELPHIXE7WIN32 = C:\\\\RAD\\\\bin\\\\dcc32.exe"}).size(), 1u) << log;
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"DELPHI2007_BRCC32 = C:\\\\D2007\\\\bin\\\\brcc32.exe"}).size(), 1u);
  // The closing quote is part of the search text, so a value that kept RootDir's trailing
  // backslash would not match.
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"DELPHIXE7DIR = C:\\\\RAD\""}).size(), 1u);
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"Variable DELPHI2007WIN64 not defined."}).size(), 1u);
  // The undefined variable makes the run fail, so 1 is the expected exit code here.
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
}

}  // namespace
