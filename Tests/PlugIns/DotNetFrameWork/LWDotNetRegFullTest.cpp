// The .NET package's whole registration: every action row (class,
// category, icon) in the host's order, the options classes with their
// icons, the script methods and enumerations; outside the designer no
// page, in the designer every action's pages and every option page, each
// of which can be made.

#include "Host/Options.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lw;

// Holds the expected registration of one action. Both tests compare rows by index with the
// registry, so a row's place in the table is part of the expectation and a new action has to be
// inserted where the package registers it.
struct ActionRow {
  const char* className;
  const char* category;
  const char* icon;
  // Number of page factories PagesFor must return for the class in the designer, 5 for
  // TLWCSharpCompilerAction for instance. The test outside the designer does not read it.
  size_t pageCount;
};

// clang-format off
const ActionRow kActionRows[] = {
      {"TLWAssemblyInfoUpdaterAction", "Compilers", "ASSEMBLYUPATER", 2},
      {"TAssemblyInfoToPropSetAction", "Property Sets", "ASSEMBLYINFOPROPSET", 1},
      {"TLWCSharpCompilerAction", "Compilers", "CSHARP", 5},
      {"TLWCSProjCompilerAction", "Compilers", "CSHARP", 1},
      {"TLWVBDotNetCompilerAction", "Compilers", "VBDOTNET", 5},
      {"TLWVBProjCompilerAction", "Compilers", "VBDOTNET", 1},
      {"TLWJSharpCompilerAction", "Compilers", "JSHARP", 5},
      {"TLWJSProjCompilerAction", "Compilers", "JSHARP", 1},
      {"TLWMageAction", ".Net Tools", "MAGEICON", 2},
      {"TSNGenerateKeyPair", ".Net Tools", "GENKEYPAIR", 1},
      {"TSNVerifyAssembly", ".Net Tools", "VERIFYSN", 1},
      {"TSNInstallKeyPair", ".Net Tools", "INSTALLKEY", 1},
      {"TSNExtractPublicKey", ".Net Tools", "EXTRACTKEY", 1},
      {"TSNResignAssembly", ".Net Tools", "RESIGNASS", 1},
      {"TTLBImportAction", ".Net Tools", "RUNTLBIMPORT", 4},
      {"TTLBExportAction", ".Net Tools", "RUNTLBEXPORT", 1},
      {"TSNGenericSN", ".Net Tools", "RUNSN", 1},
      {"TALGenericAL", ".Net Tools", "RUNAL", 1},
      {"TMSBuildAction", "Build Tools", "MSBUILDICON", 2},
      {"TLWBorlandCSBuilderProjCompilerAction", "Compilers", "BDSPROJ", 1},
      {"TLWNUnitAction", "Unit Testing", "NUNIT", 2},
      {"TNAntAction", "Build Tools", "NANTICON", 1},
      {"TLWNDocAction", "Help Compilers", "NDOCICON", 2},
      {"TLWResGenAction", ".Net Tools", "RESGEN", 2},
      {"TLWFxCopAction", ".Net Tools", "FXCOPICON", 5},
      {"TLWDotfuscatorAction", "Obfuscation", "DotfuscatorICON", 1},
      {"TLWDemeanorAction", "Obfuscation", "DemeanorICON", 2},
      {"TLWXenoCodeAction", "Obfuscation", "XenoCodeICON", 2},
      {"TLWDotNetComReferenceFixAction", ".Net Tools", "ASSEMBLYUPATER", 1},
      {"TLWNGen20InstallAction", ".Net Tools", "NGENINSTALL", 2},
      {"TLWNGen20UninstallAction", ".Net Tools", "NGENUNINSTALL", 2},
      {"TLWNGen20UpdateAction", ".Net Tools", "NGENUPDATE", 1},
      {"TLWSandCastleXslTransformAction", "Help Compilers", "SANDCASTLEXSL", 2},
      {"TLWSandCastleBuildAssemblerAction", "Help Compilers", "SANDCASTLEBUILD", 1},
      {"TLWSandCastleMRefBuilderAction", "Help Compilers", "SANDCASTLEMREF", 2},
      {"TLWMSILAssemblerAction", ".Net Tools", "MSILASSEMBLER", 1},
      {"TASPIISRegGeneric", ".Net Tools", "RUNASPNETREGIIS", 1},
      {"TASPNetCompilerAction", ".Net Tools", "ASPNETCOMPILER", 3},
      {"TGACInstallAction", ".Net Tools", "GACINSTALL", 1},
      {"TGACUninstallAction", ".Net Tools", "GACUNINSTALL", 1},
      {"TGACListAction", ".Net Tools", "GACLIST", 1},
      {"TLWRegasmAction", ".Net Tools", "RUNREGASM", 1},
      {"TRegsvcsAction", ".Net Tools", "REGSVCS", 2},
};
// clang-format on

struct OptionsRow {
  // Compared with the class name of the registered options object, again by position.
  const char* className;
  const char* icon;
};

// Icon names are compared exactly as written, so case matters here: the NUnit options expect
// "NUnit" while the NUnit action above expects "NUNIT".
const OptionsRow kOptionsRows[] = {
    {"TLWNUnitOptions", "NUnit"},
    {"TLWNAntOptions", "NANTICON"},
    {"TLWNDocOptions", "NDOCICON"},
    {"TLWFxCopOptions", "FXCOPICON"},
    {"TLWDotfuscatorOptions", "DotfuscatorICON"},
    {"TLWDemeanorOptions", "DemeanorICON"},
    {"TLWXenoCodeOptions", "XenoCodeICON"},
    {"TLWSandCastleOptions", "SANDCASTLE"},
};

// Both tests work on the process-wide registry, so the fixture empties it before each registration
// and again after each test.
class DotNetFullRegistrationTest : public ::testing::Test {
 protected:
  // Clears the registry before running LWRegister, because rows left from an earlier registration
  // would shift the indexes and change the sizes compared below. The returned reference is the
  // singleton itself, not a snapshot, so another call changes what an earlier result shows.
  const TRegistrations& Register(bool designTime) {
    TRegistrations::Instance().Clear();
    TPackageLoadContext context(designTime);
    LWRegister(context);
    return TRegistrations::Instance();
  }
  // Leaves no registrations behind for other tests in the same process.
  void TearDown() override { TRegistrations::Instance().Clear(); }
};

// Walks the registry and the tables side by side, then checks that the page and editor lists stay
// empty.
TEST_F(DotNetFullRegistrationTest, OutsideTheDesignerEveryRowIsRegisteredInOrderAndNoPage) {
  const TRegistrations& r = Register(false);
  // Has to stop the test on a mismatch, since the loop uses the registry's size to index
  // kActionRows and would run past the table if more actions were registered.
  ASSERT_EQ(r.actions.size(), std::size(kActionRows));
  for (size_t i = 0; i < r.actions.size(); ++i) {
    const ActionRow& row = kActionRows[i];
    EXPECT_EQ(r.actions[i].actionClass->ClassName(), row.className) << "row " << i;
    EXPECT_EQ(r.actions[i].category, row.category) << row.className;
    EXPECT_EQ(r.actions[i].imageName, row.icon) << row.className;
    // Matching the name is not enough; the name must also lead to an icon in the registry.
    EXPECT_NE(r.FindIcon(row.icon), nullptr) << row.icon;
  }
  // Guards the index into kOptionsRows in the same way as the action count above.
  ASSERT_EQ(r.options.size(), std::size(kOptionsRows));
  for (size_t i = 0; i < r.options.size(); ++i) {
    EXPECT_EQ(r.options[i].object->GetClassInfo().ClassName(), kOptionsRows[i].className) << "options " << i;
    EXPECT_EQ(r.options[i].imageName, kOptionsRows[i].icon) << kOptionsRows[i].className;
    EXPECT_TRUE(r.options[i].pages.empty()) << kOptionsRows[i].className;
  }
  // The type names are copied into a vector so that one comparison covers content, count and
  // order; an extra or swapped enumeration fails it.
  std::vector<std::string> enums;
  for (const auto& e : r.enums) enums.push_back(e.typeName);
  EXPECT_EQ(enums, (std::vector<std::string>{"TDotNetDebugOptions", "TDotNetTarget", "TDotNetWarningLevels",
                                             "TMSBuildVersion", "TNDocVersion", "TXenoCodeVersion"}));
  std::vector<std::string> methods;
  for (const auto& m : r.methods) methods.push_back(m.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"AddEntry", "RemoveEntry"}));
  // Action pages and component editors live in lists of their own, apart from the pages held by
  // each options entry, so they are checked separately.
  EXPECT_TRUE(r.pages.empty());
  EXPECT_TRUE(r.editors.empty());
}

// Registers with the designer flag set and then calls every page factory, so a page that is
// registered but cannot be constructed also fails.
TEST_F(DotNetFullRegistrationTest, InTheDesignerEveryActionAndOptionsClassHasItsPagesAndEachCanBeMade) {
  const TRegistrations& r = Register(true);
  ASSERT_EQ(r.actions.size(), std::size(kActionRows));
  for (size_t i = 0; i < r.actions.size(); ++i) {
    // Pages are looked up by action class and not by row, so the count covers whatever was
    // registered for that class.
    const std::vector<TPropertyPageFactory> pages = r.PagesFor(*r.actions[i].actionClass);
    EXPECT_EQ(pages.size(), kActionRows[i].pageCount) << kActionRows[i].className;
    // A page is a factory here; calling it builds the page, and null would mean it could not be
    // made.
    for (const auto& page : pages) EXPECT_NE(page(), nullptr) << kActionRows[i].className;
  }
  for (const auto& options : r.options) {
    // Must hold before front() is used below, because front() on an empty vector is undefined.
    ASSERT_EQ(options.pages.size(), 1u) << options.object->GetName();
    EXPECT_NE(options.pages.front()(), nullptr) << options.object->GetName();
  }
  // The designer adds exactly one editor for the whole package, against none outside it.
  EXPECT_EQ(r.editors.size(), 1u);
}

}  // namespace
