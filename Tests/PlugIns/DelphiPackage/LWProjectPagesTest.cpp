// The project page of the Build Delphi action, in a page container with a
// page that records what the project page tells the others.

#include "Host/Pages.h"
#include "Platform/Registry.h"
#include "Platform/ResourceFile.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Timers.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWProjectPages.h"
#include "Support/ResFixture.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lw;
using lwtest::ReadFile;
using lwtest::TempDir;

// Turns a setting's ordinal into its place in the mask: ordinal 0 gives 1, ordinal 2 gives 4.
// Several groups are combined with "|".
constexpr TLWUseProjectSettings Bit(TLWUseProjectSetting s) { return 1u << static_cast<int>(s); }

// The .ico file of the MAINICON group of a .res file's bytes.
std::string MainIconOf(const std::string& resBytes) {
  const TempDir scratch;
  const TResourceFile file = TResourceFile::Load(scratch.Write("icon.res", resBytes));
  // The bytes must contain a group named MAINICON, since the result of Find is dereferenced
  // directly.
  const std::vector<uint8_t> bytes = IconFileFromGroup(file, *file.Find(RT_GROUP_ICON, "MAINICON"));
  return std::string(bytes.begin(), bytes.end());
}

// The version list stores the release's ordinal in each item's object pointer. The pointer is a
// number in disguise, to be compared and not dereferenced.
void* OrdinalObject(int ordinal) { return reinterpret_cast<void*>(static_cast<intptr_t>(ordinal)); }

// A page of the compiler group that records the broadcasts it hears.
class TRecordingPage : public TLWDelphiEditFrame {
 public:
  // The check box stands for the controls of an ordinary page: its state shows whether the
  // container has disabled this page.
  TRecordingPage() : TLWDelphiEditFrame("Recorder") { chkOption = &Add<TCheckBox>("chkOption"); }
  void ReadActionData(ILWAction*) override {}
  void WriteActionData(ILWAction*) override {}
  // Places the page in the compiler group, so it is disabled while the project page takes the
  // compiler settings from the project.
  TLWUseProjectSettings GetFrameSettingType() override { return Bit(TLWUseProjectSetting::usCompiler); }
  // The defines are copied out during the call, which lets a test look at the loaded settings
  // afterwards.
  void LoadSettingsFromProject(const std::string& file, IDelphiCompilerOptions& settings) override {
    calls.push_back("load " + file);
    loadedDefines = settings.GetConditionals();
  }
  void RegenerateManifestFile(const std::string& file) override { calls.push_back("manifest " + file); }
  // Builds entries such as "version 16 Win32 Release reload"; the last word appears if the reload
  // flag is set. The tests compare these texts exactly, so a change of format breaks them.
  void DelphiVersionChange(TCompilerVersion v, TPlatform p, const std::string& config, bool reload) override {
    calls.push_back("version " + std::to_string(static_cast<int>(v)) + " " + PlatformToString(p) + " " + config +
                    (reload ? " reload" : ""));
  }
  void DelphiPlatformChange(TPlatform now, TPlatform before, bool) override {
    calls.push_back("platform " + PlatformToString(now) + " from " + PlatformToString(before));
  }
  void DelphiConfigChange(const std::string& config, bool) override { calls.push_back("config " + config); }

  TCheckBox* chkOption;
  std::vector<std::string> calls;
  std::string loadedDefines;
};

// Drives the real page with a hand-moved clock and scripted dialog answers. A test queues the
// answers before the step that opens the dialogs, then checks the page, the recorder and the
// action.
class ProjectPageTest : public lwtest::DesignerSandboxTest {
 protected:
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    // Timers see time pass when a test calls Advance, so delays can be checked to the millisecond
    // without waiting.
    Application().SetClock(&clock_);
  }
  void TearDown() override {
    // The clock is a member of the fixture and dies with it, so the application must let go of it
    // first.
    Application().SetClock(nullptr);
    // A leftover answer means that a dialog the test expected did not appear.
    EXPECT_EQ(UIDialogs().Pending(), 0u) << "answers left unused";
    DesignerSandboxTest::TearDown();
  }

  // The project page and the recorder in one container, read from action_;
  // the page's 10 ms state update is still to come.
  void Read() {
    // Each call replaces the previous container, so tests that loop over cases get new pages and
    // an empty call list. The lambdas convert to the interface pointer that the factory type
    // returns.
    container_ = std::make_unique<TPropertyPageContainer>(
        action_, std::vector<TPropertyPageFactory>{
                     [] { return std::unique_ptr<IPropertyPage>(std::make_unique<TDelphiProjectPage>()); },
                     [] { return std::unique_ptr<IPropertyPage>(std::make_unique<TRecordingPage>()); }});
    // The index follows the order of the factories above: the project page first, then the
    // recorder.
    page_ = dynamic_cast<TDelphiProjectPage*>(container_->GetPage(0));
    recorder_ = dynamic_cast<TRecordingPage*>(container_->GetPage(1));
    container_->Read();
  }
  // Read, and the state update done.
  void Open() {
    // The container has just passed the action's values to the pages. Advancing 10 ms lets the
    // delayed update enable or disable controls, which most checks rely on.
    Read();
    clock_.Advance(10);
  }

  // Picks the release as a user would, so the page's change handling runs. The item is found by
  // its ordinal, which spares the tests from knowing list positions.
  void SelectVersion(TCompilerVersion version) {
    page_->cboCompilerVersion->UserSelect(
        page_->cboCompilerVersion->IndexOfObject(OrdinalObject(static_cast<int>(version))));
  }
  std::vector<std::string> Items(const TComboBox& combo) { return combo.Items(); }

  TTestClock clock_;
  TDelphiCompilerAction action_;
  std::unique_ptr<TPropertyPageContainer> container_;
  // Both raw pointers refer to pages held by container_ and are set anew by each Read.
  TDelphiProjectPage* page_ = nullptr;
  TRecordingPage* recorder_ = nullptr;
};

TEST_F(ProjectPageTest, AStoredPlatformTheReleaseLacksShowsItsFirstPlatform) {
  struct Case {
    TCompilerVersion version;
    TPlatform stored;
    std::vector<std::string> offered;
    std::string shown;
    bool enabled;
  };
  // XE2 keeps Win64 but turns Linux64 into Win32, its first entry. Delphi2010 offers a single
  // platform, so its list is disabled as well.
  const Case cases[] = {
      {TCompilerVersion::DelphiXE2, TPlatform::Win64, {"Win32", "Win64"}, "Win64", true},
      {TCompilerVersion::DelphiXE2, TPlatform::Linux64, {"Win32", "Win64"}, "Win32", true},
      {TCompilerVersion::Delphi2010, TPlatform::Win64, {"Win32"}, "Win32", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PlatformToString(c.stored) + " for " + std::to_string(static_cast<int>(c.version)));
    action_.SetDelphiVersion(c.version);
    action_.SetPlatform(c.stored);
    Open();
    EXPECT_EQ(Items(*page_->cboPlatform), c.offered);
    EXPECT_EQ(page_->cboPlatform->Text(), c.shown);
    EXPECT_EQ(page_->cboPlatform->Enabled(), c.enabled);
    // The other pages hear of the platform the page shows, once.
    EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"version " + std::to_string(static_cast<int>(c.version)) +
                                                          " " + c.shown + " Release"}));
    // Applying writes the platform on display back to the action, so a stored Linux64 is replaced
    // by Win32.
    container_->Apply();
    EXPECT_EQ(PlatformToString(action_.GetPlatform()), c.shown);
  }
}

TEST_F(ProjectPageTest, SwitchingBetweenXE2AndXEKeepsWin32AndOffersWin64Again) {
  action_.SetDelphiVersion(TCompilerVersion::DelphiXE2);
  action_.SetPlatform(TPlatform::Win64);
  Open();
  // Drops the entry made by the reading, leaving just those caused by the user's choices.
  recorder_->calls.clear();

  SelectVersion(TCompilerVersion::DelphiXE);
  EXPECT_EQ(Items(*page_->cboPlatform), std::vector<std::string>{"Win32"});
  EXPECT_EQ(page_->cboPlatform->Text(), "Win32");
  EXPECT_FALSE(page_->cboPlatform->Enabled());

  // Win64 is offered again, but the choice stays at Win32: the platform given up on the way to XE
  // is not remembered.
  SelectVersion(TCompilerVersion::DelphiXE2);
  EXPECT_EQ(Items(*page_->cboPlatform), (std::vector<std::string>{"Win32", "Win64"}));
  EXPECT_EQ(page_->cboPlatform->Text(), "Win32");
  EXPECT_TRUE(page_->cboPlatform->Enabled());

  page_->cboPlatform->UserSelect(1);
  // A new release is announced together with its platform in one entry, while a change of platform
  // alone has its own broadcast with the old and the new value.
  EXPECT_EQ(recorder_->calls,
            (std::vector<std::string>{"version 15 Win32 Release reload", "version 16 Win32 Release reload",
                                      "platform Win64 from Win32"}));
  EXPECT_EQ(page_->Platform(), TPlatform::Win64);
}

TEST_F(ProjectPageTest, TheReleaseEnablesItsOwnOptions) {
  action_.UseFastDCCCompiler = true;
  action_.SetDelphiVersion(TCompilerVersion::Delphi2009);
  Open();
  EXPECT_TRUE(page_->chkUseFastDCC->Checked());
  EXPECT_FALSE(page_->chkD5WorkAround->Enabled());
  EXPECT_FALSE(page_->chkUse64BitCompiler->Enabled());

  SelectVersion(TCompilerVersion::Delphi5);
  EXPECT_TRUE(page_->chkD5WorkAround->Enabled());
  EXPECT_FALSE(page_->chkUseFastDCC->Enabled());
  // The option is cleared as well as disabled, so a choice that the release cannot use does not
  // stay set out of sight.
  EXPECT_FALSE(page_->chkUseFastDCC->Checked());
  EXPECT_FALSE(page_->cboConfigName->Enabled());

  SelectVersion(TCompilerVersion::Delphi12);
  EXPECT_TRUE(page_->chkUse64BitCompiler->Enabled());
  EXPECT_TRUE(page_->cboConfigName->Enabled());
  // The compilers exclude each other.
  page_->chkUseFastDCC->UserClick();
  page_->chkUseEurekaLog->UserClick();
  EXPECT_FALSE(page_->chkUseFastDCC->Checked());
  // Only Delphi releases are offered, each once however often the page is read.
  container_->Read();
  // The page has been read twice by now, so a list that was filled without being emptied first
  // would hold twice as many items.
  EXPECT_EQ(page_->cboCompilerVersion->Count(), 26);
  EXPECT_EQ(page_->cboCompilerVersion->IndexOfObject(OrdinalObject(static_cast<int>(TCompilerVersion::BCB6))), -1);
}

TEST_F(ProjectPageTest, TypingTheProjectNameLoadsItOnceHalfASecondAfterTheLastKey) {
  const std::string folder = dir_ / "src";
  // The load needs no App.dpr here. Its copy of App.res to App.rsb serves as the sign that it has
  // run.
  dir_.Write("src/App.res", lwtest::TResFixture().AddIconGroup().Bytes());
  Open();
  const std::string name = folder + "/App.dpr";
  // The keys come 100 ms apart, less than the half second delay, so each one restarts the wait.
  for (size_t length = 1; length <= name.size(); ++length) {
    page_->txtProjectFile->UserType(name.substr(0, length));
    clock_.Advance(100);
  }
  // The loop has already let 100 ms pass since the last key. With 399 more the total is 499, one
  // short of the 500 at which the load runs.
  clock_.Advance(399);
  EXPECT_FALSE(std::filesystem::exists(folder + "/App.rsb"));
  EXPECT_EQ(page_->txtStartDir->Text(), "");
  clock_.Advance(1);
  // Loaded with the whole name: a load of a shorter one would have set the
  // starting folder to another folder.
  EXPECT_TRUE(std::filesystem::exists(folder + "/App.rsb"));
  EXPECT_EQ(page_->txtStartDir->Text(), folder);
  // With the copy removed, a second load would create it again. Two more seconds without it show
  // that the timer does not repeat.
  std::filesystem::remove(folder + "/App.rsb");
  clock_.Advance(2000);
  EXPECT_FALSE(std::filesystem::exists(folder + "/App.rsb"));
}

TEST_F(ProjectPageTest, TheResourceCopyIsMadeOnceAndTheMainIconExtracted) {
  // Two images of different size make it possible to tell which of the two files the extracted
  // icon came from.
  const std::string res = lwtest::TResFixture().AddIconGroup("MAINICON", 1, lwtest::IconImageBytes(16)).Bytes();
  const std::string rsb = lwtest::TResFixture().AddIconGroup("MAINICON", 1, lwtest::IconImageBytes(32)).Bytes();
  struct Case {
    bool hasRsb;
    std::string iconFrom;
  };
  // Without App.rsb the copy is made from App.res and both hold the 16 image. An existing App.rsb
  // is left as it is, and its 32 image becomes the icon.
  for (const Case& c : {Case{false, res}, Case{true, rsb}}) {
    SCOPED_TRACE(c.hasRsb ? "with App.rsb" : "without App.rsb");
    TempDir project;
    project.Write("App.dpr", "program App;");
    project.Write("App.res", res);
    if (c.hasRsb) project.Write("App.rsb", rsb);
    action_.ProjectFile = project / "App.dpr";
    Open();
    // Called directly, so the test need not wait for the typing delay.
    page_->LoadProject();
    EXPECT_EQ(ReadFile(project / "App.rsb"), c.hasRsb ? rsb : res);
    EXPECT_EQ(ReadFile(project / "App.res"), res);
    EXPECT_EQ(page_->txtIconFile->Text(), project / "mainicon.ico");
    EXPECT_EQ(page_->IconDisplay->Picture(), project / "mainicon.ico");
    EXPECT_EQ(ReadFile(project / "mainicon.ico"), MainIconOf(c.iconFrom));
  }
}

TEST_F(ProjectPageTest, AMainIconFileInTheFolderIsTakenWithoutOpeningTheResources) {
  const std::string iconBytes = MainIconOf(lwtest::TResFixture().AddIconGroup().Bytes());
  TempDir project;
  project.Write("App.dpr", "program App;");
  project.Write("App.rsb", lwtest::TResFixture().AddIconGroup("MAINICON", 1, lwtest::IconImageBytes(32)).Bytes());
  project.Write("mainicon.ico", iconBytes);
  action_.ProjectFile = project / "App.dpr";
  Open();
  page_->LoadProject();
  EXPECT_EQ(page_->txtIconFile->Text(), project / "mainicon.ico");
  // The file keeps its bytes although App.rsb has a MAINICON of its own, which an extraction would
  // have written here.
  EXPECT_EQ(ReadFile(project / "mainicon.ico"), iconBytes);
  EXPECT_EQ(page_->IconDisplay->Picture(), project / "mainicon.ico");

  // A damaged icon file is reported and its name kept.
  project.Write("mainicon.ico", "not an icon");
  // Dialogs take their answers from a queue, so the answer must be there before LoadProject shows
  // its message.
  UIDialogs().Push(TDialogAnswer::Ok());
  page_->LoadProject();
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
  // A search that may match at position 0 alone is a test for the beginning of the text. The rest
  // of the message is left open.
  EXPECT_EQ(UIDialogs().LastAsked().Text.rfind("Unable to load icon (probably corrupt) : ", 0), 0u);
  EXPECT_EQ(page_->txtIconFile->Text(), project / "mainicon.ico");
}

TEST_F(ProjectPageTest, APackageClearsTheIconAndAResourceWithoutMainIconClearsIt) {
  TempDir project;
  project.Write("Pkg.dpk", "package Pkg;");
  project.Write("Pkg.res", lwtest::TResFixture().AddIconGroup().Bytes());
  project.Write("App.dpr", "program App;");
  project.Write("App.res", lwtest::TResFixture().AddManifest().Bytes());
  action_.ProjectFile = project / "Pkg.dpk";
  action_.IconFile = "old.ico";
  Open();
  EXPECT_TRUE(page_->chkUpdatePackageSrc->Enabled());
  // For a package the load stops short of the resources: the old icon name goes, and neither
  // mainicon.ico nor Pkg.rsb is made, though Pkg.res has an icon group.
  page_->LoadProject();
  EXPECT_EQ(page_->txtIconFile->Text(), "");
  EXPECT_FALSE(std::filesystem::exists(project / "mainicon.ico"));
  EXPECT_FALSE(std::filesystem::exists(project / "Pkg.rsb"));

  // The name is put back first, so that the empty field below proves that the second load cleared
  // it. App.res holds just a manifest, so there is no icon to take its place.
  page_->txtIconFile->SetText("old.ico");
  page_->txtProjectFile->SetText(project / "App.dpr");
  page_->LoadProject();
  EXPECT_FALSE(page_->chkUpdatePackageSrc->Enabled());
  EXPECT_EQ(page_->txtIconFile->Text(), "");
  EXPECT_FALSE(std::filesystem::exists(project / "mainicon.ico"));
}

TEST_F(ProjectPageTest, AChosenIconIsShownAndADamagedOneHidesTheDisplay) {
  const std::string good = dir_.Write("good.ico", MainIconOf(lwtest::TResFixture().AddIconGroup().Bytes()));
  const std::string bad = dir_.Write("bad.ico", "not an icon");
  Open();
  // One button press opens two dialogs in a row: the file choice takes the first answer, the
  // warning about the damaged file the second.
  UIDialogs().Push(TDialogAnswer::Confirm(bad));
  UIDialogs().Push(TDialogAnswer::Ok());
  page_->txtIconFile->UserPressButton();
  EXPECT_EQ(UIDialogs().Asked()[0].Filter, "Icon Files (*.ico)|*.ico");
  EXPECT_EQ(UIDialogs().LastAsked().Text.rfind("Warning: Unable to load icon (possibly corrupt) : ", 0), 0u);
  // The chosen name stays in the field even though it cannot be shown; just the picture is hidden.
  EXPECT_EQ(page_->txtIconFile->Text(), bad);
  EXPECT_FALSE(page_->IconDisplay->Visible());

  UIDialogs().Push(TDialogAnswer::Confirm(good));
  page_->txtIconFile->UserPressButton();
  // The good icon raises no message, so the last dialog is the file choice itself, and it starts
  // from the name already in the field.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, bad);
  EXPECT_TRUE(page_->IconDisplay->Visible());
  EXPECT_EQ(page_->IconDisplay->Picture(), good);
  // A double click on the picture removes the icon altogether, both the display and the file name.
  page_->IconDisplay->UserDoubleClick();
  EXPECT_EQ(page_->IconDisplay->Picture(), "");
  EXPECT_EQ(page_->txtIconFile->Text(), "");
}

TEST(ProjectConfigurations, AreReadFromTheProjectFileOfTheRelease) {
  const TempDir dir;
  // In this format the names come from the conditions: 'Debug|AnyCPU' gives "Debug", the part
  // before the bar. "Ship It" counts although its group is empty.
  const std::string v2007 =
      dir.Write("App2007.dproj", R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup><Configuration Condition=" '$(Configuration)' == '' ">Debug</Configuration></PropertyGroup>
  <PropertyGroup Condition=" '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' "><DCC_Optimize>False</DCC_Optimize></PropertyGroup>
  <PropertyGroup Condition=" '$(Configuration)|$(Platform)' == 'Ship It|AnyCPU' "></PropertyGroup>
</Project>)");
  const std::string v2009 = std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj";
  const std::string none =
      dir.Write("None.dproj", R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003"/>)");
  struct Case {
    std::string file;
    TCompilerVersion version;
    std::vector<std::string> names;
  };
  // The release decides how a file is read. The same newer file gives two names for Delphi11 and
  // none for Delphi2007, which looks for the older conditions, or for Delphi2006. A file without
  // configurations gives an empty list and no error.
  const Case cases[] = {
      {v2007, TCompilerVersion::Delphi2007, {"Debug", "Ship It"}},
      {v2009, TCompilerVersion::Delphi11, {"Debug", "Release"}},
      {v2009, TCompilerVersion::Delphi2007, {}},
      {none, TCompilerVersion::Delphi2010, {}},
      {v2009, TCompilerVersion::Delphi2006, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoadProjectConfigurations(c.file, c.version), c.names) << c.file << " " << static_cast<int>(c.version);
  const std::string broken = dir.Write("Broken.dproj", "<Project>");
  try {
    LoadProjectConfigurations(broken, TCompilerVersion::Delphi11);
    FAIL() << "a broken file loaded";
  } catch (const std::runtime_error& e) {
    // The XML is well formed up to its missing end tag. The failure is raised as an exception with
    // this prefix, while an empty list is kept for files that can be read.
    EXPECT_EQ(std::string(e.what()).rfind("Error loading project settings file : ", 0), 0u) << e.what();
  }
}

TEST_F(ProjectPageTest, TheConfigurationListFollowsTheProjectsSettingsFile) {
  TempDir project;
  project.Write("App.dpr", "program App;");
  project.Write("App.dproj", ReadFile(std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj"));
  project.Write("Empty.dpr", "program Empty;");
  project.Write("Empty.dproj", R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003"/>)");
  project.Write("Broken.dpr", "program Broken;");
  project.Write("Broken.dproj", "<Project>");
  action_.SetDelphiVersion(TCompilerVersion::Delphi11);
  action_.ProjectFile = project / "App.dpr";
  action_.SetConfigName("debug");
  Open();
  EXPECT_EQ(page_->BdsProjFileName(), project / "App.dproj");
  EXPECT_TRUE(page_->cmdLoadDOFSettings->Enabled());
  EXPECT_EQ(Items(*page_->cboConfigName), (std::vector<std::string>{"Debug", "Release"}));
  // The stored spelling is shown as it is, although the list has "Debug".
  EXPECT_EQ(page_->cboConfigName->Text(), "debug");

  // The choice is kept where the file lists it.
  page_->cboConfigName->UserSelect(0);
  page_->LoadProject();
  EXPECT_EQ(page_->cboConfigName->Text(), "Debug");

  // Empty.dproj lists no configurations, so the page falls back to its standard pair, and the
  // earlier choice of Debug gives way to Release.
  page_->txtProjectFile->SetText(project / "Empty.dpr");
  page_->LoadProject();
  EXPECT_EQ(Items(*page_->cboConfigName), (std::vector<std::string>{"Debug", "Release"}));
  EXPECT_EQ(page_->cboConfigName->Text(), "Release");

  // Delphi 2006 has no .dproj: the button goes off.
  SelectVersion(TCompilerVersion::Delphi2006);
  EXPECT_EQ(page_->BdsProjFileName(), "");
  EXPECT_FALSE(page_->cmdLoadDOFSettings->Enabled());

  // The name is changed while Delphi2006 is selected, which reads no .dproj. The broken file is
  // first opened by the switch to Delphi11, hence the answer queued before it.
  page_->txtProjectFile->SetText(project / "Broken.dpr");
  UIDialogs().Push(TDialogAnswer::Ok());
  SelectVersion(TCompilerVersion::Delphi11);
  // The page puts its own text in front of the loader's message, so both prefixes appear one after
  // the other.
  EXPECT_EQ(UIDialogs().LastAsked().Text.rfind(
                "Error loading project configuration list : Error loading project settings file : ", 0),
            0u)
      << UIDialogs().LastAsked().Text;
}

TEST_F(ProjectPageTest, VersionInfoFromTheProjectLocksRegenerateResource) {
  action_.RegenerateResource = false;
  Open();
  // The boxes for the single groups can be used once the main box, chkUseProjectSettings, is
  // checked, so the clicks below must keep this order.
  EXPECT_FALSE(page_->chkUseVersionInfoSettingsFromProject->Enabled());
  page_->chkUseProjectSettings->UserClick();
  page_->chkUseCompilerSettingsFromProject->UserClick();
  page_->chkUseVersionInfoSettingsFromProject->UserClick();
  // The action had this off. Taking version info from the project forces it on and locks it, so
  // the user cannot switch it off meanwhile.
  EXPECT_TRUE(page_->chkRegenRes->Checked());
  EXPECT_FALSE(page_->chkRegenRes->Enabled());
  EXPECT_TRUE(page_->chkUpdateDOF->Enabled());
  page_->chkUpdateDOF->UserClick();
  // The compiler group disables the recorder's page.
  EXPECT_FALSE(recorder_->chkOption->IsEnabled());
  EXPECT_TRUE(recorder_->lblDisabled->Visible());
  EXPECT_EQ(page_->UseProjectSettings(),
            Bit(TLWUseProjectSetting::usCompiler) | Bit(TLWUseProjectSetting::usVersionInfo));
  // The mask and both check boxes reach the action here; until then the clicks have changed
  // nothing but the page.
  container_->Apply();
  EXPECT_EQ(action_.UseProjectSettings,
            Bit(TLWUseProjectSetting::usCompiler) | Bit(TLWUseProjectSetting::usVersionInfo));
  EXPECT_TRUE(action_.GetUpdateDofFile());
  EXPECT_TRUE(action_.RegenerateResource);

  // Clearing the main box undoes everything below it: the group boxes are unchecked and disabled,
  // the resource box is unlocked and the recorder's page comes back.
  page_->chkUseProjectSettings->UserClick();
  for (TCheckBox* box : {page_->chkUsePackageSettingsFromProject, page_->chkUseCompilerSettingsFromProject,
                         page_->chkUseLinkerSettingsFromProject, page_->chkUseDirectorySettingsFromProject,
                         page_->chkUseVersionInfoSettingsFromProject, page_->chkUpdateDOF}) {
    EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_FALSE(box->Enabled()) << box->Name();
  }
  EXPECT_TRUE(page_->chkRegenRes->Enabled());
  EXPECT_TRUE(recorder_->chkOption->IsEnabled());
  EXPECT_EQ(page_->UseProjectSettings(), 0);
}

TEST_F(ProjectPageTest, ReadingTellsThePagesOfTheSettingsSourceTenMillisecondsLater) {
  action_.UseProjectSettings = Bit(TLWUseProjectSetting::usCompiler) | Bit(TLWUseProjectSetting::usPackages);
  // Uses Read rather than Open, which would already have let the 10 ms pass.
  Read();
  EXPECT_TRUE(recorder_->chkOption->IsEnabled());
  clock_.Advance(9);
  EXPECT_TRUE(recorder_->chkOption->IsEnabled());
  clock_.Advance(1);
  EXPECT_FALSE(recorder_->chkOption->IsEnabled());
  // The packages group concerns the project page itself, so its own package controls are disabled
  // by the same update that reaches the recorder.
  EXPECT_FALSE(page_->chkUsePackages->Enabled());
  EXPECT_FALSE(page_->txtPackages->Enabled());
  // The timer switches itself off after its single run.
  EXPECT_FALSE(page_->statusUpdateTimer->Enabled());
}

TEST_F(ProjectPageTest, ValidationRefusesBlankOrRecursiveConfigurationsWhereTheyAreUsed) {
  struct Case {
    TCompilerVersion version;
    std::string project;
    std::string config;
    std::string message;  // empty: accepted
  };
  const std::string recursion =
      "Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a reserved variable name in the "
      "Delphi Action\r\n";
  // The variable is found anywhere in the name and in any case, and a name of two spaces counts as
  // blank. Delphi7 accepts "%CONFIG%" and Delphi2006 an empty name. The .bdsproj ending is also
  // matched regardless of case, while a .dproj passes for Delphi11.
  const Case cases[] = {
      {TCompilerVersion::Delphi2010, "App.dpr", "%CONFIG%_Win", recursion},
      {TCompilerVersion::Delphi2010, "App.dpr", "%config%", recursion},
      {TCompilerVersion::Delphi7, "App.dpr", "%CONFIG%", ""},
      {TCompilerVersion::Delphi2007, "App.dpr", "  ", "Project Config cannot be blank!\r\n"},
      {TCompilerVersion::Delphi2006, "App.dpr", "", ""},
      {TCompilerVersion::Delphi2006, "App.BDSPROJ", "",
       "You need to supply the path to the .dpr file (not the .bdsproj)\r\n"},
      {TCompilerVersion::Delphi11, "App.dproj", "Release", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project + " " + c.config);
    action_.SetDelphiVersion(c.version);
    action_.ProjectFile = c.project;
    action_.SetConfigName(c.config);
    Open();
    // An answer is queued for refused cases alone, as TearDown counts the ones left over.
    if (!c.message.empty()) UIDialogs().Push(TDialogAnswer::Ok());
    // Taken after Open, so that for an accepted case any dialog shown by Validate itself would
    // raise the count.
    const size_t asked = UIDialogs().Asked().size();
    EXPECT_EQ(page_->Validate(), c.message.empty());
    if (c.message.empty()) {
      EXPECT_EQ(UIDialogs().Asked().size(), asked);
    } else {
      EXPECT_EQ(UIDialogs().LastAsked().Text, c.message);
      EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
    }
  }
}

TEST_F(ProjectPageTest, ChoosingASettingsFileOffersTheProjectBesideIt) {
  TempDir project;
  project.Write("App.dpr", "program App;");
  project.Write("App.dproj", ReadFile(std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj"));
  project.Write("Lone.dproj", "<Project/>");
  action_.SetDelphiVersion(TCompilerVersion::Delphi11);
  Open();

  // The first answer goes to the file dialog, the second to the question about App.dpr. After No,
  // the .dproj stays in the field, the starting folder is still filled in, and the page validates.
  UIDialogs().Push(TDialogAnswer::Confirm(project / "App.dproj"));
  UIDialogs().Push(TDialogAnswer::No());
  page_->txtProjectFile->UserPressButton();
  const auto& asked = UIDialogs().Asked();
  EXPECT_EQ(asked[0].Title, "Select Project File");
  EXPECT_EQ(asked[0].Filter, TDelphiProjectPage::kProjectFilter);
  EXPECT_EQ(asked[1].Text,
            "You have selected a project configuration file (.DPROJ), which cannot be built. \r\n\r\n"
            "Do you want to automatically select " +
                project / "App.dpr" + "?");
  EXPECT_EQ(page_->txtProjectFile->Text(), project / "App.dproj");
  EXPECT_EQ(page_->txtStartDir->Text(), project.Path());
  EXPECT_TRUE(page_->Validate());

  UIDialogs().Push(TDialogAnswer::Confirm(project / "App.dproj"));
  UIDialogs().Push(TDialogAnswer::Yes());
  page_->txtProjectFile->UserPressButton();
  EXPECT_EQ(page_->txtProjectFile->Text(), project / "App.dpr");
  EXPECT_TRUE(page_->cmdLoadDOFSettings->Enabled());

  // There is no Lone.dpr beside this file, so the question is replaced by a warning and the chosen
  // name is kept.
  UIDialogs().Push(TDialogAnswer::Confirm(project / "Lone.dproj"));
  UIDialogs().Push(TDialogAnswer::Ok());
  page_->txtProjectFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtWarning);
  EXPECT_EQ(page_->txtProjectFile->Text(), project / "Lone.dproj");
}

TEST_F(ProjectPageTest, TheProjectDialogKeepsTheLastFileTypeInTheRegistry) {
  Open();
  // Gives the file type with which the last dialog opened, not the one picked in it.
  auto lastFilter = [] { return UIDialogs().LastAsked().FilterIndex; };
  UIDialogs().Push(TDialogAnswer::Cancel());
  page_->txtProjectFile->UserPressButton();
  EXPECT_EQ(lastFilter(), 4);

  // The file type is remembered even though the dialog is cancelled.
  UIDialogs().Push(TDialogAnswer::Cancel().PickingFilter(1));
  page_->txtProjectFile->UserPressButton();
  TRegistry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  // The false asks not to create the key, so success shows that the page has made it.
  ASSERT_TRUE(registry.OpenKey(TDelphiProjectPage::kOptionsKey, false));
  EXPECT_EQ(registry.ReadInteger("ProjectFilter"), 1);

  UIDialogs().Push(TDialogAnswer::Cancel());
  page_->txtProjectFile->UserPressButton();
  EXPECT_EQ(lastFilter(), 1);

  // Without a stored value the next dialog goes back to type 4, so the page reads the registry
  // afresh each time.
  registry.DeleteValue("ProjectFilter");
  UIDialogs().Push(TDialogAnswer::Cancel());
  page_->txtProjectFile->UserPressButton();
  EXPECT_EQ(lastFilter(), 4);
}

TEST_F(ProjectPageTest, AnUnwritableRegistryLeavesTheProjectDialogAtItsDefaultFileType) {
  // The registry folder lies below a plain file, so every write fails.
  RegistryStore::SetFolder(dir_.Write("blocker", "") + "/registry");
  const TempDir project;
  project.Write("App.dpr", "program App;\nbegin\nend.\n");
  Open();
  UIDialogs().Push(TDialogAnswer::Confirm(project / "App.dpr").PickingFilter(1));
  EXPECT_NO_THROW(page_->txtProjectFile->UserPressButton());
  // The dialog opened with type 4. Picking type 1 cannot be stored here, and the failed write must
  // not reach the caller as an exception.
  EXPECT_EQ(UIDialogs().LastAsked().FilterIndex, 4);
  EXPECT_EQ(page_->txtProjectFile->Text(), project / "App.dpr") << "the chosen project is taken all the same";
}

TEST_F(ProjectPageTest, ChosenPackagesAreAddedUnlessListedAsAnEntry) {
  struct Case {
    std::string before;
    std::string chosen;
    std::string after;
  };
  // Folder and extension are dropped, so "/lib/vcl.dcp" adds "vcl". Whole entries are compared:
  // "vclx" does not count as "vcl", but " VCL " does, as spaces and case are ignored. A list that
  // already has the package keeps its exact spelling.
  const Case cases[] = {
      {"", "/lib/vcl.dcp", "vcl"},
      {"vclx;rtl", "/lib/vcl.dcp", "vclx;rtl;vcl"},
      {"rtl; VCL ;vclx", "/lib/vcl.dcp", "rtl; VCL ;vclx"},
      {"rtl", "/lib/rtl.dcp", "rtl"},
  };
  Open();
  page_->chkUsePackages->UserClick();
  for (const Case& c : cases) {
    page_->txtPackages->SetText(c.before);
    UIDialogs().Push(TDialogAnswer::Confirm(c.chosen));
    page_->txtPackages->UserPressButton();
    EXPECT_EQ(UIDialogs().LastAsked().Filter, "Compiled Package (*.dcp)|*.dcp");
    EXPECT_EQ(page_->txtPackages->Text(), c.after) << c.before << " + " << c.chosen;
  }
}

TEST_F(ProjectPageTest, LoadProjectSettingsReachesEveryPage) {
  TempDir project;
  project.Write("App.dpr", "program App;");
  project.Write("App.dproj", ReadFile(std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj"));
  action_.SetDelphiVersion(TCompilerVersion::Delphi11);
  action_.ProjectFile = project / "App.dpr";
  action_.SetConfigName("Debug");
  Open();
  // Opening the page already produced a version entry; the checks below must see nothing but what
  // the load causes.
  recorder_->calls.clear();

  // Cancel leaves everything as it is.
  UIDialogs().Push(TDialogAnswer::Cancel());
  page_->cmdLoadDOFSettings->UserClick();
  page_->mnuLoadProjectSettings->UserClick();
  EXPECT_TRUE(recorder_->calls.empty());

  UIDialogs().Push(TDialogAnswer::Yes());
  page_->cmdLoadDOFSettings->UserClick();
  page_->mnuLoadProjectSettings->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Buttons, (std::vector<TModalResult>{mrYes, mrCancel}));
  // The recorder gets the path of the .dpr, although the settings come from the .dproj. The "/"
  // binds tighter than "+", so the path is complete before the prefix is added.
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"load " + project / "App.dpr"});
  EXPECT_EQ(recorder_->loadedDefines, "BASE;DEBUG");
  EXPECT_TRUE(page_->chkUsePackages->Checked());
  // The project page takes its own part of the loaded settings too: packages, their check box and
  // the icon name, while the configuration stays at Debug.
  EXPECT_EQ(page_->txtPackages->Text(), "rtl;vclx");
  EXPECT_TRUE(page_->txtPackages->Enabled());
  EXPECT_EQ(page_->txtIconFile->Text(), "App_Icon.ico");
  EXPECT_EQ(page_->cboConfigName->Text(), "Debug");

  // A blank configuration stops the load.
  page_->cboConfigName->UserType("");
  // Yes confirms the load, and Ok closes the error message that follows because the configuration
  // is empty.
  UIDialogs().Push(TDialogAnswer::Yes());
  UIDialogs().Push(TDialogAnswer::Ok());
  page_->cmdLoadDOFSettings->UserClick();
  page_->mnuLoadProjectSettings->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Text, "Config is blank, unable to load settings!");
}

TEST_F(ProjectPageTest, RegenerateManifestIsLeftToThePagesAndNeedsTheProjectFile) {
  TempDir project;
  project.Write("App.dpr", "program App;");
  project.Write("App.dproj", ReadFile(std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj"));
  action_.SetDelphiVersion(TCompilerVersion::Delphi11);
  action_.ProjectFile = project / "App.dpr";
  Open();
  recorder_->calls.clear();
  UIDialogs().Push(TDialogAnswer::Yes());
  page_->cmdLoadDOFSettings->UserClick();
  page_->mnuRegenerateManifest->UserClick();
  // The project page writes no manifest itself but passes the project's path to the other pages.
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"manifest " + project / "App.dpr"});

  // The settings file is still there, the project file is gone.
  std::filesystem::remove(project / "App.dpr");
  UIDialogs().Push(TDialogAnswer::Yes());
  UIDialogs().Push(TDialogAnswer::Ok());
  page_->cmdLoadDOFSettings->UserClick();
  page_->mnuRegenerateManifest->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Text,
            "The projects file does not exist. Unable to create manifest file. \r\n[" + project / "App.dpr" + "]");
  // The count is still that of the first run, so the second request did not get as far as the
  // other pages.
  EXPECT_EQ(recorder_->calls.size(), 1u);
}

}  // namespace
