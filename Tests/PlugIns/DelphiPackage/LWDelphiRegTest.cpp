// What the package registers when it loads, outside the designer and in a
// run through lwrun.

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "Support/Lwrun.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Loads the package into the registration tables and compares their contents, in order, with
// written-out lists, once as outside the designer and once as inside it. The other two tests leave
// the tables alone and run a small project with a script instead, reading what it logged from a
// JSON file. Both halves meet in the enum ordinals: the numbers registered as constants are those
// a script sees.
extern "C" void LWStartup();

namespace {

using namespace lw;

class DelphiRegistrationTest : public lwtest::DesignerSandboxTest {
 protected:
  DelphiRegistrationTest() : DesignerSandboxTest("home") {}
  // The tests call this themselves, since the flag differs between them and the script tests need
  // no registration in this process. The start-up function runs before the package is registered.
  void Register(bool designTime) {
    LWStartup();
    package_.emplace(designTime);
  }
  void TearDown() override {
    // Does nothing for a test that never called Register, as the optional is then empty.
    package_.reset();
    DesignerSandboxTest::TearDown();
  }

  std::optional<lwtest::TPackageRegistration> package_;
};

TEST_F(DelphiRegistrationTest, OutsideTheDesignerNoPagesOrEditorsAreRegistered) {
  Register(false);
  const auto& r = TRegistrations::Instance();
  std::map<std::string, int64_t> constants;
  // Going through a map makes the checks independent of the order of registration, and at() throws
  // if a name is missing.
  for (const auto& c : r.constants) constants[c.name] = c.value;
  // Scripts see these numbers, so a release inserted in the middle of the enum would shift the
  // later ones. Delphi 13 is 30 because it is the last of 31 counted from 0.
  EXPECT_EQ(constants.at("cvDelphi13"), 30);
  EXPECT_EQ(constants.at("cvBCB3"), 5);
  EXPECT_EQ(constants.at("cvDelphi10"), 23);
  EXPECT_EQ(constants.at("cvDelphi10_2"), 25);
  EXPECT_EQ(constants.at("mfDetailed"), 3);
  EXPECT_EQ(constants.at("fa8"), 3);
  EXPECT_EQ(constants.at("loGenerateCPlusObj"), 2);
  EXPECT_EQ(constants.count("fa16"), 0u);
  std::map<std::string, size_t> enums;
  for (const auto& e : r.enums) enums[e.typeName] = e.members.size();
  EXPECT_EQ(enums,
            (std::map<std::string, size_t>{{"TCompilerVersion", 31}, {"TPlatform", 7}, {"TLWUseProjectSetting", 5}}));
  ASSERT_EQ(r.options.size(), 2u);
  EXPECT_EQ(r.options[0].imageName, "DELPHI");
  EXPECT_EQ(r.options[0].object->GetOptionKey(), "BorlandDelphi");
  // The options objects are registered in both modes; only their page lists are empty here, and
  // the designer test finds 7 and 1 pages in the same entries.
  EXPECT_TRUE(r.options[0].pages.empty());
  EXPECT_EQ(r.options[1].imageName, "PAL");
  EXPECT_EQ(r.options[1].object->GetOptionKey(), "PAL");
  EXPECT_TRUE(r.options[1].pages.empty());
  EXPECT_NE(r.FindIcon("DELPHI"), nullptr);
  std::vector<std::string> actions;
  for (const auto& a : r.actions) {
    // Joins category, id and image into one row, so a single comparison covers the contents and
    // the order of all actions.
    actions.push_back(a.category + "|" + a.actionClass->PersistenceId() + "|" + a.imageName);
    // An image name is only a reference, so each action's name must also lead to a registered
    // icon.
    EXPECT_NE(r.FindIcon(a.imageName), nullptr) << a.imageName;
  }
  EXPECT_EQ(actions, (std::vector<std::string>{
                         "Compilers|action.delphi.build|DELPHI", "Compilers|action.brcc32.execute|BRCC",
                         "Source Code Tools|action.pascal.analyzer.execute|PAL", "Compilers|action.bpg.iterator|BPG",
                         "Unit Testing|action.dunit.execute|DUNIT", "Unit Testing|action.dunitx.execute|DUNIT"}));
  std::vector<std::string> methods;
  for (const auto& m : r.methods) methods.push_back(m.actionClass->ClassName() + "." + m.method);
  EXPECT_EQ(methods, (std::vector<std::string>{
                         "TDelphiCompilerAction.SetVersionInfoKey", "TDelphiCompilerAction.GetVersionInfoKey",
                         "TDelphiCompilerAction.ReloadPackageList", "TDelphiCompilerAction.SetDelphiVariable",
                         "TLWDelphiOptions.GetReadEnvironmentVars", "TLWDelphiOptions.SetReadEnvironmentVars"}));
  EXPECT_TRUE(r.pages.empty());
  EXPECT_TRUE(r.editors.empty());
  EXPECT_NE(TSerializationRegistry::FindById("delphi.compileroptions"), nullptr);
}

TEST_F(DelphiRegistrationTest, InTheDesignerEachActionGetsItsPagesAndEditorsAndEachOptionsClassItsPages) {
  Register(true);
  const auto& r = TRegistrations::Instance();
  // Build Delphi's pages and editors have tests of their own.
  std::vector<std::string> pages;
  for (const auto& entry : r.pages) {
    if (entry.actionClass->ClassName() == "TDelphiCompilerAction") continue;
    std::string row = entry.actionClass->ClassName() + ":";
    // The name is known only to a page object, so each factory is run, which also shows that the
    // page can be created.
    for (const auto& factory : entry.pages) row += " " + factory()->PageName();
    pages.push_back(row);
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"TBorlandResourceCompilerAction: Options", "TBPGFileIterator: Details",
                                             "TLWPALAction: Command Options", "TDUnitAction: Unit Test Project",
                                             "TDUnitXAction: DUnitX Project"}));
  std::vector<std::string> editors;
  for (const auto& e : r.editors) {
    if (e.ownerClass->ClassName() == "TDelphiCompilerAction") continue;
    editors.push_back(e.ownerClass->ClassName() + "." + e.propertyName + " " + e.typeName);
  }
  EXPECT_EQ(editors, (std::vector<std::string>{"TBorlandResourceCompilerAction.CompilerVersion Integer",
                                               "TBorlandResourceCompilerAction.ScriptFile string"}));
  // Stops before the entries are indexed if one is missing.
  ASSERT_EQ(r.options.size(), 2u);
  EXPECT_EQ(r.options[0].pages.size(), 7u);
  ASSERT_EQ(r.options[1].pages.size(), 1u);
  EXPECT_EQ(r.options[1].pages[0]()->GetPageName(), "Pascal Analyzer Options");
}

TEST_F(DelphiRegistrationTest, ScriptsSeeTheReleaseAndPlatformNames) {
  const auto r = lwtest::RunProject(
      dir_,
      "<Project><Actions><Action Id=\"action.script.run\"><Script Event=\"OnExecute\">"
      "Log('releases ' + cvDelphi13 + ' ' + cvBCB3 + ' ' + TCompilerVersion.DelphiXE7 + ' ' + Delphi10_4 + "
      "' platform ' + TPlatform.OSXARM64 + ' ' + usVersionInfo);"
      "</Script></Action></Actions></Project>",
      dir_ / "home", {"--log-json", dir_ / "log.json"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string log = lwtest::ReadFile(dir_ / "log.json");
  // Exactly one line is expected, holding the six ordinals 30, 5, 21, 27, 6 and 4 in the order of
  // the script.
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"releases 30 5 21 27 platform 6 4"}).size(), 1u) << log;
}

TEST_F(DelphiRegistrationTest, ScriptsConvertReleaseNamesPackageManagerStringsAndPlatforms) {
  // The script text goes into the XML as it is, so it must not contain < or &. Each run logs to
  // the same file, which is why the log is read again after each one.
  auto run = [&](const std::string& script) {
    return lwtest::RunProject(dir_,
                              "<Project><Actions><Action Id=\"action.script.run\"><Script Event=\"OnExecute\">" +
                                  script + "</Script></Action></Actions></Project>",
                              dir_ / "home", {"--log-json", dir_ / "log.json"});
  };
  // Unknown input does not stop the script: 'Nope' gives an empty string, '11.0' and 'Win128' give
  // -1. The others convert, for example '10.2' to 25 and 'Delphi12' to 29.
  auto r =
      run("Log('dpm ' + DelphiToDPMCompilerVersionString('DelphiXE7') + ' ' + "
          "DelphiToDPMCompilerVersionString('Delphi10_4') + ' [' + DelphiToDPMCompilerVersionString('Nope') + "
          "'] ' + DPMCompilerToDelphiCompilerVersion('10.2') + ' ' + DPMCompilerToDelphiCompilerVersion('11.0') + "
          "' ' + StringToDelphiCompilerVersion('Delphi12') + ' ' + StringToDelphiPlatform('OSXARM64') + ' ' + "
          "StringToDelphiPlatform('Win128'));");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string log = lwtest::ReadFile(dir_ / "log.json");
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"dpm XE7 10.4 [] 25 -1 29 6 -1"}).size(), 1u) << log;

  // Delphi 2010 is a real release but has no package manager name. Unlike an unknown name it
  // raises, which ends the run with exit code 1 and leaves the message in the log.
  r = run("DelphiToDPMCompilerVersionString('Delphi2010');");
  EXPECT_EQ(r.exitCode, 1);
  log = lwtest::ReadFile(dir_ / "log.json");
  EXPECT_EQ(lwtest::JsonLinesWith(log, {"Invalid Delphi Compiler Version : Delphi2010"}).size(), 1u) << log;
}

}  // namespace
