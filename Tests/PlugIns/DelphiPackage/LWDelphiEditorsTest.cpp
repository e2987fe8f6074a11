// The inspector's editors of Build Delphi: registered in the designer only,
// and what the release and named-value editors show and store.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiEditors.h"
#include "Support/PackageRegistration.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

// These tests cover the property editors at two levels. The first starts the package with
// LWStartup and a designer registration, then compares the registered editors in order. The others
// attach one editor to an action by property name and check how shown text and stored value
// convert into each other, including text that matches nothing.
extern "C" void LWStartup();

namespace lw {
namespace {

TEST(BuildDelphiEditorsTest, TheDesignerGetsAnEditorPerSettingInOrder) {
  lwtest::TempDir dir;
  // The settings and registry folders are process-wide, so the old settings folder is kept and put
  // back at the end of the test.
  const std::string previous = SettingsFolder();
  SetSettingsFolder(dir / "home");
  RegistryStore::SetFolder(dir / "home/registry");
  LWStartup();
  std::vector<std::string> editors;
  {
    lwtest::TPackageRegistration package(true);
    // The entries are copied to strings while the registration object is alive, and the comparison
    // runs after its block has ended.
    for (const auto& e : TRegistrations::Instance().editors) editors.push_back(e.typeName + " " + e.propertyName);
  }
  // An expectation lets the test continue on a mismatch, so the folders are still restored below.
  EXPECT_EQ(editors, (std::vector<std::string>{
                         "string StartingDir", "string ProjectFile", "string IconFile",
                         "TCompilerVersion DelphiVersion", "Integer Locale", "string LibraryPath", "string SearchPath",
                         "string DCPOutputDir", "string OutputDir", "string UnitOutputDir", "string BPLOutputDir",
                         "Integer MapFile", "Integer LinkerOutput", "Integer CompilerVersion", "string ScriptFile"}));
  RegistryStore::SetFolder("");
  SetSettingsFolder(previous);
}

// The list leaves out C++ Builder 7, but typing that name still stores it. Matching ignores case,
// and a name that matches no release stores Delphi 13.
TEST(BuildDelphiEditorsTest, TheReleaseEditorOffersEveryReleaseButOneAndMatchesTypedNames) {
  TDelphiCompilerAction action;
  TDelphiCompilerVersionEditor editor;
  editor.Attach(&action, "DelphiVersion");
  std::vector<std::string> values;
  editor.GetValues(values);
  EXPECT_EQ(values.size(), 30u);
  EXPECT_EQ(std::count(values.begin(), values.end(), "C++ Builder 7"), 0);
  editor.SetValue("delphi xe7");
  EXPECT_EQ(action.GetDelphiVersion(), TCompilerVersion::DelphiXE7);
  EXPECT_EQ(editor.GetValue(), "Delphi XE7");
  editor.SetValue("C++ Builder 7");
  EXPECT_EQ(action.GetDelphiVersion(), TCompilerVersion::BCB7);
  editor.SetValue("Delphi 99");
  EXPECT_EQ(action.GetDelphiVersion(), TCompilerVersion::Delphi13);
}

TEST(BuildDelphiEditorsTest, NamedValueEditorsStoreOnlyExactNames) {
  TDelphiCompilerAction action;
  TDelphiMapFileEditor editor;
  editor.Attach(&action, "Mapfile");
  editor.SetValue("Detailed");
  EXPECT_EQ(action.Options().GetMapfile(), 3);
  EXPECT_EQ(editor.GetValue(), "Detailed");
  // The lower-case name is no match, and the editor then stores 0 instead of keeping the 3 set
  // before.
  editor.SetValue("detailed");
  EXPECT_EQ(action.Options().GetMapfile(), 0);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// Entries carry the language identifier as four hexadecimal digits, and the option stores it as a
// number: "[$0C09] English (Australia)" becomes 0x0C09, which is 3081.
TEST(BuildDelphiEditorsTest, TheLocaleEditorListsLanguagesByIdentifierAndStoresTheNumber) {
  TDelphiCompilerAction action;
  TDelphiCompilerLocaleEditor editor;
  editor.Attach(&action, "Locale");
  std::vector<std::string> values;
  editor.GetValues(values);
  // Must hold before values.front() is used further down.
  ASSERT_FALSE(values.empty());
  EXPECT_NE(std::find(values.begin(), values.end(), "[$0409] English (United States)"), values.end());
  editor.SetValue("[$0C09] English (Australia)");
  EXPECT_EQ(action.VersionInfo().GetLocale(), 0x0C09);
  EXPECT_EQ(editor.GetValue(), "[$0C09] English (Australia)");
  // An identifier no language has shows the first language.
  action.VersionInfo().SetLocale(0x7FFF);
  EXPECT_EQ(editor.GetValue(), values.front());
  // Text that matches no entry stores 0, replacing the earlier identifier.
  editor.SetValue("no language");
  EXPECT_EQ(action.VersionInfo().GetLocale(), 0);
}

}  // namespace
}  // namespace lw
