// The eight pages of the Build Delphi action as the designer makes them from
// the package's registration, in one page container: they are read in tab
// order, hear the project page's release, platform and settings-source
// broadcasts, and the project page's timers run on the virtual clock.

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Timers.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiCBuilderOutputPages.h"
#include "PlugIns/DelphiPackage/LWDelphiCompilerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiDirectoriesPages.h"
#include "PlugIns/DelphiPackage/LWDelphiLinkerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiResCompilerPages.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfoPages.h"
#include "PlugIns/DelphiPackage/LWProjectPages.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKPages.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Takes one Build Delphi action through the life of its property pages: filled in code, read into
// the pages, changed by clicks and typing, and applied back. The pages do not call each other in
// the test; a change on the project page is made there and its effect is looked for on the others.
// Time passes only when the test advances its clock, so the delayed steps can be checked on both
// sides of their limit. The fixture has to install the clock and register the package before a
// container is created.
extern "C" void LWStartup();

namespace {

using namespace lw;

// The mask has one bit for each setting, placed by its ordinal: usVersionInfo with ordinal 4
// becomes 16.
constexpr TLWUseProjectSettings Bit(TLWUseProjectSetting s) { return 1u << static_cast<int>(s); }

class BuildDelphiPagesTest : public lwtest::DesignerSandboxTest {
 protected:
  BuildDelphiPagesTest() : DesignerSandboxTest("home") {}
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    // The clock is in place before any page exists, so timers that the pages start are measured by
    // it.
    Application().SetClock(&clock_);
    LWStartup();
    package_.emplace(true);
  }
  void TearDown() override {
    // The application holds a plain pointer to a member of this fixture, so the pointer is cleared
    // before the fixture goes away.
    Application().SetClock(nullptr);
    // An answer left in the queue means that a dialog the test counted on never opened.
    EXPECT_EQ(UIDialogs().Pending(), 0u) << "answers left unused";
    package_.reset();
    DesignerSandboxTest::TearDown();
  }

  // Throws on a wrong class instead of returning null, so the test ends with the page's index in
  // the message and callers can use the reference directly.
  template <class T>
  T& Page(TPropertyPageContainer& container, int index) {
    auto* page = dynamic_cast<T*>(container.GetPage(index));
    if (!page) throw std::logic_error("page " + std::to_string(index) + " is not of the expected class");
    return *page;
  }

  TTestClock clock_;
  std::optional<lwtest::TPackageRegistration> package_;
};

TEST_F(BuildDelphiPagesTest, TheEightPagesReadInTabOrderAndFollowTheProjectPage) {
  const std::string project = dir_ / "src/App.dpr";
  // The project file and its .dproj share folder and base name; the test later types only the .dpr
  // path and expects the settings of the other.
  dir_.Write("src/App.dpr", "program App;");
  dir_.Write("src/App.dproj", lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj"));

  TDelphiCompilerAction action;
  // An old release is chosen on purpose for the first half: many controls are hidden or disabled
  // for Delphi 5 and must change when Delphi 11 is picked.
  action.SetDelphiVersion(TCompilerVersion::Delphi5);
  action.SetPlatform(TPlatform::Win32);
  action.UseProjectSettings = Bit(TLWUseProjectSetting::usCompiler) | Bit(TLWUseProjectSetting::usLinker);
  // These two values differ from those in the project file, so it is visible later which source a
  // page is showing.
  action.Options().SetOptimisation(false);
  action.Options().SetSearchPath("c:\\stored");
  action.SetConfigName("Release");

  TPropertyPageContainer container(action);
  std::vector<std::string> names;
  for (int i = 0; i < container.GetPageCount(); ++i) names.push_back(container.GetPage(i)->PageName());
  // The pages are fetched by index below, so a wrong order has to stop the test here.
  ASSERT_EQ(names, (std::vector<std::string>{"Project", "Compiler", "Linker", "Directories", "Version Info",
                                             "Resource Compiler", "Platform SDK", "CBuilder"}));
  auto& projectPage = Page<TDelphiProjectPage>(container, 0);
  auto& compiler = Page<TDelphiCompilerFrame>(container, 1);
  auto& linker = Page<TDelphiLinkerFrame>(container, 2);
  auto& directories = Page<TDelphiDirFrame>(container, 3);
  auto& versionInfo = Page<TDelphiVersionInfoFrame>(container, 4);
  auto& resources = Page<TDelphiResourceCompilerFrame>(container, 5);
  auto& sdk = Page<TPlatformSDKFrame>(container, 6);
  auto& cbuilder = Page<TCBuilderOutputFrame>(container, 7);

  // The project page tells the others of the release before they read
  // their own settings; each shows both.
  container.Read();
  EXPECT_FALSE(compiler.cbOptimization->Checked());
  EXPECT_EQ(directories.txtDirSearch->Text(), "c:\\stored");
  EXPECT_FALSE(compiler.cboRecordAlign->Visible());
  EXPECT_FALSE(compiler.btnWarnings->Enabled());
  EXPECT_FALSE(linker.cbExternalTD32->Enabled());
  EXPECT_FALSE(directories.cboFrameWorkType->Visible());
  EXPECT_FALSE(resources.txtVCLStyles->Enabled());
  EXPECT_FALSE(resources.chkCompileProjectResources->Enabled());
  EXPECT_EQ(sdk.lblCompilerVersion->Caption(), CompilerVersionToString(TCompilerVersion::Delphi5));
  EXPECT_FALSE(cbuilder.rbGenerateAllCBuilder->Enabled());

  // The settings source reaches the pages 10 ms after the read.
  clock_.Advance(9);
  // One millisecond short of the limit the compiler page must still be usable; a switch made at
  // once during the read would fail here.
  EXPECT_TRUE(compiler.cbOptimization->IsEnabled());
  clock_.Advance(1);
  // Two bits are set in the mask, but three pages are switched off: the CBuilder page goes along
  // with the compiler and linker pages.
  for (TLWDelphiEditFrame* page : std::initializer_list<TLWDelphiEditFrame*>{&compiler, &linker, &cbuilder}) {
    EXPECT_TRUE(page->lblDisabled->Visible()) << page->PageName();
    EXPECT_TRUE(page->DisabledControlNames().size() > 1) << page->PageName();
  }
  EXPECT_FALSE(compiler.cbOptimization->IsEnabled());
  EXPECT_FALSE(linker.txtImageBase->IsEnabled());
  for (TLWDelphiEditFrame* page :
       std::initializer_list<TLWDelphiEditFrame*>{&projectPage, &directories, &versionInfo, &resources, &sdk})
    EXPECT_FALSE(page->lblDisabled->Visible()) << page->PageName();
  EXPECT_TRUE(directories.txtDirSearch->IsEnabled());

  // Settings made on the pages again: every page is enabled as it was.
  projectPage.chkUseProjectSettings->UserClick();
  EXPECT_TRUE(compiler.cbOptimization->IsEnabled());
  EXPECT_TRUE(linker.txtImageBase->IsEnabled());
  // Enabling the page restores each control's own state. This one was already off because of
  // Delphi 5 and must stay off.
  EXPECT_FALSE(linker.cbExternalTD32->Enabled());
  EXPECT_FALSE(cbuilder.lblDisabled->Visible());

  // A new release and platform reach every page.
  projectPage.cboCompilerVersion->UserSelect(projectPage.cboCompilerVersion->IndexOfObject(
      reinterpret_cast<void*>(static_cast<intptr_t>(TCompilerVersion::Delphi11))));
  // The platform is found by its text, whereas the release above is found by the ordinal stored as
  // the item's object, 28 for Delphi 11.
  projectPage.cboPlatform->UserSelect(projectPage.cboPlatform->IndexOf("Win64"));
  EXPECT_TRUE(compiler.cboRecordAlign->Visible());
  EXPECT_TRUE(compiler.btnWarnings->Enabled());
  EXPECT_TRUE(linker.cbExternalTD32->Enabled());
  EXPECT_TRUE(directories.cboFrameWorkType->Visible());
  EXPECT_TRUE(resources.txtVCLStyles->Enabled());
  EXPECT_TRUE(resources.chkCompileProjectResources->Enabled());
  EXPECT_EQ(sdk.lblCompilerVersion->Caption(), CompilerVersionToString(TCompilerVersion::Delphi11));
  EXPECT_EQ(sdk.lblPlatform->Caption(), "Win64");
  EXPECT_TRUE(cbuilder.rbGenerateAllCBuilder->Enabled());

  // The project typed in is loaded half a second after the last key: its
  // configurations are listed and its settings can be loaded into the pages.
  projectPage.txtProjectFile->UserType(project);
  // No time passes while the path is typed, so the half second ends exactly at 499 + 1.
  clock_.Advance(499);
  EXPECT_FALSE(projectPage.cmdLoadDOFSettings->Enabled());
  clock_.Advance(1);
  EXPECT_TRUE(projectPage.cmdLoadDOFSettings->Enabled());
  EXPECT_EQ(projectPage.cboConfigName->Items(), (std::vector<std::string>{"Debug", "Release"}));

  // Loading the settings asks for confirmation, so the answer has to be waiting before the clicks.
  UIDialogs().Push(TDialogAnswer::Yes());
  projectPage.cmdLoadDOFSettings->UserClick();
  projectPage.mnuLoadProjectSettings->UserClick();
  EXPECT_TRUE(compiler.cbOptimization->Checked());
  EXPECT_EQ(directories.txtDirSearch->Text(), "c:\\lib\\common");
  // Only the digits are looked for, so the check does not depend on how the edit writes a
  // hexadecimal prefix.
  EXPECT_NE(linker.txtImageBase->Text().find("500000"), std::string::npos) << linker.txtImageBase->Text();
  EXPECT_EQ(versionInfo.spMajorVer->Value(), 3);
  EXPECT_EQ(versionInfo.spMinorVer->Value(), 4);
  EXPECT_EQ(projectPage.txtPackages->Text(), "rtl;vclx");

  // The values below are read from the action, so a refused Apply ends the test first.
  ASSERT_TRUE(container.Apply());
  EXPECT_EQ(action.GetDelphiVersion(), TCompilerVersion::Delphi11);
  EXPECT_EQ(action.GetPlatform(), TPlatform::Win64);
  EXPECT_EQ(action.ProjectFile, project);
  // The mask that began with two bits is empty, because the check box was clicked off and stayed
  // off.
  EXPECT_EQ(action.UseProjectSettings, 0);
  EXPECT_TRUE(action.Options().GetOptimisation());
  EXPECT_EQ(action.Options().GetSearchPath(), "c:\\lib\\common");
  EXPECT_EQ(action.Options().GetPackages(), "rtl;vclx");
}

}  // namespace
