// The resource-compiler, platform SDK and C++Builder output pages of Build
// Delphi through the UI kit: the manifest taken out of a project's .res file
// and regenerated from it, the compiler choice and its defaults, and the
// enabling by release and platform.

#include "Forms/LWPathEditor.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/FileSystem.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Timers.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiCBuilderOutputPages.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiResCompilerPages.h"
#include "PlugIns/DelphiPackage/LWProjectPages.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKPages.h"
#include "Support/PackageRegistration.h"
#include "Support/ResFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// The UTF-8 byte order mark. The tests expect it in front of a manifest that the page wrote
// itself, so its absence shows that a file was left as it was.
const std::string kBOM = "\xEF\xBB\xBF";

// Each test gets its own folder, page and action. Project() puts App.dpr, and App.res when asked,
// into dir_, and the page is expected to find App.res beside the project and to write
// AppManifest.xml there. The dialog queue behind UIDialogs() is shared by the whole test program,
// so it is emptied before and after each test.
class ResourceCompilerPageTest : public ::testing::Test {
 protected:
  void SetUp() override { UIDialogs().Reset(); }
  // An answer still pending means that a dialog the test expected never came up. The count has to
  // be taken before Reset, which empties the queue.
  void TearDown() override {
    EXPECT_EQ(UIDialogs().Pending(), 0u);
    UIDialogs().Reset();
  }
  // The project App.dpr in the test folder, with App.res when given.
  std::string Project(const lwtest::TResFixture* res = nullptr) {
    // Without a fixture App.res is not touched. Tests rely on this when they write a broken
    // App.res themselves and then call Project().
    if (res) res->Write(dir_ / "App.res");
    return dir_.Write("App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  }
  // The name the page derives when its field is blank: the project name followed by Manifest.xml,
  // so App.dpr gives AppManifest.xml.
  std::string Manifest() const { return dir_ / "AppManifest.xml"; }
  // The messages the page showed, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& request : UIDialogs().Asked()) texts.push_back(request.Text);
    return texts;
  }

  // Members are destroyed in reverse order, so the page goes before the action whose address it
  // was given, and the folder goes last.
  lwtest::TempDir dir_;
  TDelphiCompilerAction action_;
  TDelphiResourceCompilerFrame page_;
  // Stands for the settings read from the project file. It keeps its defaults unless a test sets a
  // value that the page should take over.
  TDelphiCompilerOptions loaded_;
};

// A manifest file that already lies beside the project wins over the resource: its path goes into
// the field and the include box is ticked, while VCL styles still come from the loaded options.
TEST_F(ResourceCompilerPageTest, AProjectManifestBesideTheProjectIsTakenWithoutOpeningTheResFile) {
  page_.ReadActionData(&action_);
  dir_.Write("AppManifest.xml", "<assembly/>");
  dir_.Write("App.res", "not a resource file");  // would be reported if read
  loaded_.SetCustomVCLStyles("Carbon.vsf");
  page_.LoadSettingsFromProject(Project(), loaded_);
  EXPECT_EQ(page_.txtManifestFile->Text(), Manifest());
  EXPECT_TRUE(page_.chkIncludeManifest->Checked());
  EXPECT_EQ(page_.txtVCLStyles->Text(), "Carbon.vsf");
  // The text has neither the mark nor a final CR LF, both of which the page adds when it writes a
  // manifest, so the file was only referred to.
  EXPECT_EQ(lwtest::ReadFile(Manifest()), "<assembly/>");
}

TEST_F(ResourceCompilerPageTest, TheManifestResourceIsWrittenOutAsUtf8LinesWithAMark) {
  page_.ReadActionData(&action_);
  // The icon group comes first, so the page has to pick the manifest out from among other
  // resources. The two NULs are appended as single characters because a literal holding them would
  // end at the first one when it becomes a std::string.
  lwtest::TResFixture res;
  // Resource compilers may pad the text with NULs; a line ending in LF alone
  // is written with CR LF.
  res.AddIconGroup().AddManifest(std::string("<assembly>\n  <name>Ä</name>\r\n</assembly>") + '\0' + '\0');
  page_.LoadSettingsFromProject(Project(&res), loaded_);
  EXPECT_EQ(page_.txtManifestFile->Text(), Manifest());
  EXPECT_TRUE(page_.chkIncludeManifest->Checked());
  // The LF after <assembly> becomes CR LF, the CR LF after the name line stays a single line end,
  // the NULs are gone, and the last line, which had no line end, gets one.
  EXPECT_EQ(lwtest::ReadFile(Manifest()), kBOM + "<assembly>\r\n  <name>Ä</name>\r\n</assembly>\r\n");

  // Writing back must store the path of the extracted file and the ticked box in the action,
  // although both were set by the page and not by the user.
  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.ManifestFile, Manifest());
  EXPECT_TRUE(action_.IncludeManifest);
}

TEST_F(ResourceCompilerPageTest, NothingIsExtractedWhenTheFieldIsFilledOrTheResFileHasNoManifestNamedOne) {
  struct Case {
    const char* what;
    std::string field;
    lwtest::TResFixture res;
  };
  std::vector<Case> cases;
  cases.push_back({"field filled", "Other.xml", lwtest::TResFixture().AddManifest()});
  // The resource has the manifest type but the name 2. A search by type alone would extract it and
  // fail this case.
  cases.push_back({"manifest named 2 only", "", lwtest::TResFixture().AddManifest(lwtest::DefaultManifestText(), 2)});
  cases.push_back({"icons only", "", lwtest::TResFixture().AddIconGroup()});
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A file left by an earlier case would be taken as the project's own manifest, as in the first
    // test, and would fill the field without any extraction.
    DeleteFile(Manifest());
    action_.ManifestFile = c.field;
    page_.ReadActionData(&action_);
    page_.LoadSettingsFromProject(Project(&c.res), loaded_);
    // The filled field keeps Other.xml although the resource holds a manifest, and the two blank
    // cases stay blank.
    EXPECT_EQ(page_.txtManifestFile->Text(), c.field);
    EXPECT_FALSE(page_.chkIncludeManifest->Checked());
    EXPECT_FALSE(FileExists(Manifest()));
  }
}

TEST_F(ResourceCompilerPageTest, AResFileThatCannotBeReadIsReportedAndLeavesTheFieldEmpty) {
  page_.ReadActionData(&action_);
  dir_.Write("App.res", "not a resource file");
  // The answer is queued beforehand because the error dialog opens and has to be answered inside
  // LoadSettingsFromProject.
  UIDialogs().Push(TDialogAnswer::Ok());
  page_.LoadSettingsFromProject(Project(), loaded_);
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
  // Only the file name is looked for, which leaves the wording of the reading error free to
  // change.
  EXPECT_NE(UIDialogs().LastAsked().Text.find("App.res"), std::string::npos) << UIDialogs().LastAsked().Text;
  EXPECT_EQ(page_.txtManifestFile->Text(), "");
}

TEST_F(ResourceCompilerPageTest, RegeneratingKeepsTheOldManifestAsBakAndWritesTheResourceText) {
  // Just one generation is kept. After the call "oldest" is gone, "previous" has moved to the .bak
  // file, and the text from App.res stands in AppManifest.xml. An existing backup must therefore
  // not block the step.
  dir_.Write("AppManifest.xml.bak", "oldest");
  dir_.Write("AppManifest.xml", "previous");
  page_.ReadActionData(&action_);
  lwtest::TResFixture res;
  res.AddManifest("<assembly/>");
  page_.RegenerateManifestFile(Project(&res));
  EXPECT_EQ(lwtest::ReadFile(Manifest()), kBOM + "<assembly/>\r\n");
  EXPECT_EQ(lwtest::ReadFile(Manifest() + ".bak"), "previous");
  // The field was blank before the call. Regenerating derives the name from the project and, once
  // the file is written, fills in the field and ticks the box.
  EXPECT_EQ(page_.txtManifestFile->Text(), Manifest());
  EXPECT_TRUE(page_.chkIncludeManifest->Checked());
  // The page asks nothing itself when regeneration succeeds. The Yes that the menu test queues is
  // for the way through the project page.
  EXPECT_TRUE(UIDialogs().Asked().empty());
}

TEST_F(ResourceCompilerPageTest, RegeneratingAManifestNamedInTheFieldExpandsItAndKeepsTheText) {
  // The last argument 1 replaces a value the variable may already have in the environment.
  setenv("LW_TEST_MANIFEST_DIR", dir_.Path().c_str(), 1);
  dir_.Write("Custom.manifest", "previous");
  action_.ManifestFile = "%LW_TEST_MANIFEST_DIR%/Custom.manifest";
  page_.ReadActionData(&action_);
  lwtest::TResFixture res;
  res.AddManifest("<assembly/>");
  page_.RegenerateManifestFile(Project(&res));
  // The variable is needed only during the call. The checks below use the real folder, or the
  // unexpanded text of the field.
  unsetenv("LW_TEST_MANIFEST_DIR");
  // Comparing the whole list instead of its size makes a failure print the messages the page
  // showed.
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(lwtest::ReadFile(dir_ / "Custom.manifest"), kBOM + "<assembly/>\r\n");
  EXPECT_EQ(lwtest::ReadFile(dir_ / "Custom.manifest.bak"), "previous");
  EXPECT_EQ(page_.txtManifestFile->Text(), "%LW_TEST_MANIFEST_DIR%/Custom.manifest");
  // A file named in the field replaces the derived name altogether, so nothing is written under
  // AppManifest.xml as well.
  EXPECT_FALSE(FileExists(Manifest()));
}

// Whenever no new manifest can be written, the old one stays where it is
// and no backup is made: nothing the user had is lost.
TEST_F(ResourceCompilerPageTest, RegeneratingWithoutANewManifestLeavesTheOldOneAndSaysWhy) {
  struct Case {
    const char* what;
    // Runs after the old manifest is in place and just before regeneration, and brings App.res
    // into the state that the case is about.
    std::function<void()> prepare;
    std::string message;  // the start of what the user is shown
  };
  const std::string res = dir_ / "App.res";
  // The lambdas refer to the local res and to the fixture, both of which outlive the loop. For the
  // unreadable file only the path is expected in the message, since the rest of the text comes
  // from the failed reading.
  const std::vector<Case> cases = {
      {"no res file", [&] { DeleteFile(res); },
       "The projects res file does not exist. Unable to create manifest file. \r\n[" + res + "]"},
      {"no manifest resource", [&] { lwtest::TResFixture().AddIconGroup().Write(res); },
       "The projects res file does not contain any manifest information. Unable to create manifest file. \r\n[" + res +
           "]"},
      {"unreadable res file", [&] { dir_.Write("App.res", "RIFF and nothing else"); }, res},
  };
  // Called without a fixture, so App.res is left entirely to each case's prepare step.
  const std::string project = Project();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the dialogs of the case before, so that the count of one below belongs to this case
    // alone.
    UIDialogs().Reset();
    dir_.Write("AppManifest.xml", "previous");
    DeleteFile(Manifest() + ".bak");
    page_.ReadActionData(&action_);
    c.prepare();
    UIDialogs().Push(TDialogAnswer::Ok());
    page_.RegenerateManifestFile(project);
    // An assertion that ends the test, because the checks after it look at the last dialog and
    // need one to exist.
    ASSERT_EQ(UIDialogs().Asked().size(), 1u);
    EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
    EXPECT_NE(UIDialogs().LastAsked().Text.find(c.message), std::string::npos) << UIDialogs().LastAsked().Text;
    EXPECT_EQ(lwtest::ReadFile(Manifest()), "previous");
    EXPECT_FALSE(FileExists(Manifest() + ".bak"));
    // The field remains blank even though AppManifest.xml lies beside the project: regeneration
    // enters the name only when it has succeeded.
    EXPECT_EQ(page_.txtManifestFile->Text(), "");
    EXPECT_FALSE(page_.chkIncludeManifest->Checked());
  }
}

TEST_F(ResourceCompilerPageTest, AManifestThatCannotBeWrittenIsReportedAndNotIncluded) {
  // The folder "missing" is never created, so the resource can be read but its text cannot be
  // saved. The dialog has to name the target file, and the box must not promise a manifest that is
  // not there.
  action_.ManifestFile = dir_ / "missing/App.manifest";
  page_.ReadActionData(&action_);
  lwtest::TResFixture res;
  res.AddManifest();
  UIDialogs().Push(TDialogAnswer::Ok());
  page_.RegenerateManifestFile(Project(&res));
  EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
  EXPECT_NE(UIDialogs().LastAsked().Text.find("App.manifest"), std::string::npos) << UIDialogs().LastAsked().Text;
  EXPECT_FALSE(page_.chkIncludeManifest->Checked());
}

// The user's road: the project page's menu loads the project's settings,
// which brings the manifest out of App.res, and later regenerates it.
TEST_F(ResourceCompilerPageTest, TheProjectPagesMenuExtractsAndRegeneratesTheManifest) {
  TTestClock clock;
  Application().SetClock(&clock);
  // The application keeps a pointer to the local clock, so it has to be taken away on every way
  // out of the test, including a failed ASSERT or an exception. The guard is declared after the
  // clock and before the container, so the container is destroyed while the clock is still set.
  struct ClockReset {
    ~ClockReset() { Application().SetClock(nullptr); }
  } clockReset;
  dir_.Write("App.dproj", lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/ProjectPage.dproj"));
  lwtest::TResFixture res;
  res.AddManifest("<assembly>first</assembly>");
  action_.SetDelphiVersion(V::Delphi11);
  action_.ProjectFile = Project(&res);
  // The container gets one factory for each page. Their order fixes the indexes used below: 0 is
  // the project page, 1 the resource compiler page.
  TPropertyPageContainer container(
      action_, {[] { return std::unique_ptr<IPropertyPage>(std::make_unique<TDelphiProjectPage>()); },
                [] { return std::unique_ptr<IPropertyPage>(std::make_unique<TDelphiResourceCompilerFrame>()); }});
  container.Read();
  clock.Advance(10);
  // Casting to a reference throws if the pages change places, which ends the test instead of
  // letting it go on with the wrong page.
  auto& project = dynamic_cast<TDelphiProjectPage&>(*container.GetPage(0));
  auto& resources = dynamic_cast<TDelphiResourceCompilerFrame&>(*container.GetPage(1));

  // Each menu command uses up one Yes, and TearDown checks that neither answer is left over.
  UIDialogs().Push(TDialogAnswer::Yes());
  project.cmdLoadDOFSettings->UserClick();
  project.mnuLoadProjectSettings->UserClick();
  // The command was given on the project page but the result shows on the other one, so the loaded
  // settings have to travel through the container.
  EXPECT_EQ(resources.txtManifestFile->Text(), Manifest());
  EXPECT_EQ(lwtest::ReadFile(Manifest()), kBOM + "<assembly>first</assembly>\r\n");

  // The field now names the manifest, so loading the settings again would extract nothing. Only
  // the regenerate command brings the second text out.
  lwtest::TResFixture().AddManifest("<assembly>second</assembly>").Write(dir_ / "App.res");
  UIDialogs().Push(TDialogAnswer::Yes());
  project.cmdLoadDOFSettings->UserClick();
  project.mnuRegenerateManifest->UserClick();
  EXPECT_EQ(lwtest::ReadFile(Manifest()), kBOM + "<assembly>second</assembly>\r\n");
  // The backup is the file of the first extraction byte for byte, with its mark and final line
  // end.
  EXPECT_EQ(lwtest::ReadFile(Manifest() + ".bak"), kBOM + "<assembly>first</assembly>\r\n");

  ASSERT_TRUE(container.Apply());
  EXPECT_EQ(action_.ManifestFile, Manifest());
  EXPECT_TRUE(action_.IncludeManifest);
}

TEST_F(ResourceCompilerPageTest, AnOwnCompilerTakesTheGlobalLocationAndDefaultParametersWhileTheyAreBlank) {
  TOptionsService service;
  // The registration is what makes DelphiOptions() available. The assertion after it keeps the
  // next line from using a null pointer.
  lwtest::TPackageRegistration package(false);
  ASSERT_NE(DelphiOptions(), nullptr);
  DelphiOptions()->SetResourceCompilerLocation("C:\\VS\\rc.exe");

  page_.ReadActionData(&action_);
  // The first entry of the compiler list is the one that needs no location or parameters, so both
  // fields are disabled while it is chosen.
  EXPECT_FALSE(page_.txtCompilerLocation->IsEnabled());
  EXPECT_FALSE(page_.txtCompilerParams->IsEnabled());
  // Two blanks count as no parameters, so choosing an own compiler replaces them by the default
  // "%1%" just as it would an empty text.
  page_.txtCompilerParams->SetText("  ");
  page_.cboCompiler->UserSelect(1);
  EXPECT_EQ(page_.txtCompilerLocation->Text(), "C:\\VS\\rc.exe");
  EXPECT_EQ(page_.txtCompilerParams->Text(), "%1%");
  EXPECT_TRUE(page_.txtCompilerLocation->IsEnabled());

  // Texts the user gave stay when another own compiler is chosen.
  page_.txtCompilerLocation->UserType("/opt/windres");
  page_.txtCompilerParams->UserType("-i %1% -o %2%");
  page_.cboCompiler->UserSelect(2);
  EXPECT_EQ(page_.txtCompilerLocation->Text(), "/opt/windres");
  // Going back to the first entry disables the fields but does not clear them, and the path is
  // still written to the action. A user who switches back finds the old texts.
  page_.cboCompiler->UserSelect(0);
  EXPECT_FALSE(page_.txtCompilerLocation->IsEnabled());
  EXPECT_EQ(page_.txtCompilerParams->Text(), "-i %1% -o %2%");

  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.GetResourceCompilerType(), TLWDelphiResourceCompiler::rcBorland);
  EXPECT_EQ(action_.ResourceCompilerPath, "/opt/windres");
}

TEST_F(ResourceCompilerPageTest, TheReleaseEnablesVclStylesFromXE2AndProjectResourcesFrom2009) {
  // The rows stand on both sides of each limit: 2007 and 2009 for project resources, XE and XE2
  // for styles. Moving a limit by one release makes a row fail.
  const struct {
    V version;
    bool styles, projectResources;
  } cases[] = {{V::Delphi2007, false, false},
               {V::Delphi2009, false, true},
               {V::DelphiXE, false, true},
               {V::DelphiXE2, true, true},
               {V::Delphi13, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CompilerVersionToString(c.version));
    action_.SetDelphiVersion(c.version);
    page_.ReadActionData(&action_);
    EXPECT_EQ(page_.txtVCLStyles->IsEnabled(), c.styles);
    EXPECT_EQ(page_.chkCompileProjectResources->IsEnabled(), c.projectResources);
    // Passing through Delphi 7 disables the styles field first. The change back has to enable it
    // again by itself and cannot pass on the state that ReadActionData left.
    page_.DelphiVersionChange(V::Delphi7, P::Win32, "", true);
    EXPECT_FALSE(page_.txtVCLStyles->IsEnabled());
    page_.DelphiVersionChange(c.version, P::Win32, "", true);
    EXPECT_EQ(page_.txtVCLStyles->IsEnabled(), c.styles);
    EXPECT_EQ(page_.chkCompileProjectResources->IsEnabled(), c.projectResources);
  }
}

TEST_F(ResourceCompilerPageTest, TheVclStylesButtonEditsTheListOfStyleFiles) {
  action_.SetDelphiVersion(V::Delphi11);
  action_.SetCustomVCLStyles("Carbon.vsf");
  page_.ReadActionData(&action_);
  // The function is run when the page opens the path editor, and plays the user there. The style
  // list arrives split into items.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    EXPECT_EQ(d.Caption(), "Custom VCL Styles");
    EXPECT_EQ(d.Items(), std::vector<std::string>{"Carbon.vsf"});
    d.txtEditPath->UserType("Glow.vsf");
    // Gives the form an idle pass between typing and clicking, as the message loop of the running
    // program would.
    Application().Idle();
    d.btnAdd->UserClick();
    d.btnOK->UserClick();
  }));
  page_.txtVCLStyles->UserPressButton();
  page_.WriteActionData(&action_);
  // The new style is added at the end, and the list goes back into one text with semicolons.
  EXPECT_EQ(action_.GetCustomVCLStyles(), "Carbon.vsf;Glow.vsf");
}

// Which of the SDK page's controls a user can edit.
struct SdkEnabling {
  bool source, file, root, libs, frameworks;
  // Compares all five flags, so a single EXPECT_EQ covers the whole page.
  bool operator==(const SdkEnabling&) const = default;
};

// The values are assigned by position and must follow the order of the fields in SdkEnabling. Two
// exchanged flags would still compile.
SdkEnabling EnablingOf(const TPlatformSDKFrame& page) {
  return {page.cboSDKSource->IsEnabled(), page.txtSDKFile->IsEnabled(), page.txtSysRoot->IsEnabled(),
          page.txtLibPaths->IsEnabled(), page.txtFrameworkPaths->IsEnabled()};
}

// Found by the test library because it stands in the same namespace as the type. A failure then
// names each flag.
std::ostream& operator<<(std::ostream& out, const SdkEnabling& e) {
  return out << "source " << e.source << " file " << e.file << " root " << e.root << " libs " << e.libs
             << " frameworks " << e.frameworks;
}

TEST(PlatformSDKPage, TheReleasePlatformAndSourceDecideWhatCanBeEdited) {
  const SdkEnabling none{}, sourceOnly{true, false, false, false, false};
  // Three things decide. Before XE5, and on the Windows platforms, nothing can be edited.
  // Otherwise the source is open: the project's SDK adds no field, a file adds the file field, and
  // a custom SDK adds the root plus frameworks on macOS or library paths on Linux.
  const struct {
    V version;
    P platform;
    TPlatformSDKType source;
    SdkEnabling expected;
  } cases[] = {
      {V::DelphiXE4, P::OSX32, TPlatformSDKType::CustomSDK, none},
      {V::Delphi12, P::Win64, TPlatformSDKType::CustomSDK, none},
      {V::Delphi12, P::Win64x, TPlatformSDKType::FileSDK, none},
      {V::DelphiXE5, P::OSX32, TPlatformSDKType::ProjectSDK, sourceOnly},
      {V::DelphiXE5, P::OSX32, TPlatformSDKType::FileSDK, {true, true, false, false, false}},
      {V::Delphi12, P::OSXARM64, TPlatformSDKType::CustomSDK, {true, false, true, false, true}},
      {V::Delphi11, P::OSX64, TPlatformSDKType::CustomSDK, {true, false, true, false, true}},
      {V::Delphi10_3, P::Linux64, TPlatformSDKType::CustomSDK, {true, false, true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CompilerVersionToString(c.version) + " " + PlatformToString(c.platform));
    // A new action and page for each row, so that no enabling is left over from the row before.
    TDelphiCompilerAction action;
    action.SetDelphiVersion(c.version);
    action.SetPlatform(c.platform);
    action.PlatformSDKType = c.source;
    TPlatformSDKFrame page;
    page.ReadActionData(&action);
    EXPECT_EQ(EnablingOf(page), c.expected);
    EXPECT_EQ(page.lblCompilerVersion->Caption(), CompilerVersionToString(c.version));
    EXPECT_EQ(page.lblPlatform->Caption(), PlatformToString(c.platform));
  }
}

TEST(PlatformSDKPage, ChangesOfSourceAndPlatformReachTheFieldsAndAreWrittenBack) {
  TDelphiCompilerAction action;
  action.SetDelphiVersion(V::Delphi12);
  action.SetPlatform(P::Linux64);
  TPlatformSDKFrame page;
  EXPECT_EQ(page.PageName(), "Platform SDK");
  page.ReadActionData(&action);
  EXPECT_EQ(page.cboSDKSource->Items(),
            (std::vector<std::string>{"Use Project SDK Settings", "Use Custom SDK Settings File",
                                      "Use Custom SDK Settings"}));
  // The index follows the order of the list above: 1 is the settings file and 2 the custom
  // settings, which comes back as CustomSDK when the page is written.
  page.cboSDKSource->UserSelect(2);
  EXPECT_EQ(EnablingOf(page), (SdkEnabling{true, false, true, true, false}));
  // The new platform is the first argument and the old one the second. Going from Linux to macOS
  // exchanges the library paths for the framework paths.
  page.DelphiPlatformChange(P::OSX64, P::Linux64, true);
  EXPECT_EQ(EnablingOf(page), (SdkEnabling{true, false, true, false, true}));
  EXPECT_EQ(page.lblPlatform->Caption(), "OSX64");
  page.DelphiVersionChange(V::DelphiXE3, P::OSX32, "Release", true);
  EXPECT_EQ(EnablingOf(page), SdkEnabling{});

  // All fields are disabled at this point, so the texts are set by code. Writing back still stores
  // them, as well as the source: disabling a field does not drop its value.
  page.txtSysRoot->SetText("/sdk/root");
  page.txtFrameworkPaths->SetText("/sdk/System/Library/Frameworks");
  page.WriteActionData(&action);
  EXPECT_EQ(action.PlatformSDKType, TPlatformSDKType::CustomSDK);
  EXPECT_EQ(action.PlatformSDKSysRoot, "/sdk/root");
  EXPECT_EQ(action.PlatformSDKFrameworkPath, "/sdk/System/Library/Frameworks");
}

TEST(PlatformSDKPage, ThePathButtonsEditTheirListsAndTheFileButtonOffersSdkFiles) {
  // This test has no fixture to look after the shared dialog queue, so it empties the queue itself
  // and checks at the end that nothing is pending.
  UIDialogs().Reset();
  TDelphiCompilerAction action;
  action.SetDelphiVersion(V::Delphi12);
  action.SetPlatform(P::Linux64);
  action.PlatformSDKType = TPlatformSDKType::CustomSDK;
  action.PlatformSDKLibPath = "/usr/lib;/lib";
  TPlatformSDKFrame page;
  page.ReadActionData(&action);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    EXPECT_EQ(d.Caption(), "SDK Library Paths");
    EXPECT_EQ(d.RzGroupBox1->Caption(), "Library Paths");
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"/usr/lib", "/lib"}));
    // Index 1 is "/lib", the second of the two folders. Deleting it leaves "/usr/lib" as the whole
    // text, without a semicolon.
    d.lstSPath->SetItemIndex(1);
    Application().Idle();
    d.btnDelete->UserClick();
    d.btnOK->UserClick();
  }));
  page.txtLibPaths->UserPressButton();
  EXPECT_EQ(page.txtLibPaths->Text(), "/usr/lib");

  // The file field can be edited only with this source, so it is chosen before its button is
  // pressed.
  page.cboSDKSource->UserSelect(1);
  UIDialogs().Push(TDialogAnswer::Confirm("/sdks/Ubuntu.sdk"));
  page.txtSDKFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select SDK Settings File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "SDK files (*.sdk)|*.sdk");
  page.WriteActionData(&action);
  EXPECT_EQ(action.PlatformSDKType, TPlatformSDKType::FileSDK);
  EXPECT_EQ(action.PlatformSDKFile, "/sdks/Ubuntu.sdk");
  // The library path edited earlier is stored too, although the source has changed to a file
  // since.
  EXPECT_EQ(action.PlatformSDKLibPath, "/usr/lib");
  EXPECT_EQ(UIDialogs().Pending(), 0u);
  UIDialogs().Reset();
}

class CBuilderOutputPageTest : public ::testing::Test {
 protected:
  // Fills the page from the action and then announces the same release and platform, so both ways
  // by which the page learns the release have been taken before a test checks anything.
  void Read(V version, P platform = P::Win32) {
    action_.SetDelphiVersion(version);
    action_.SetPlatform(platform);
    page_.ReadActionData(&action_);
    page_.DelphiVersionChange(version, platform, "Release", false);
  }
  // True only when all three boxes are enabled. A false result says that at least one of them is
  // disabled, not that all are.
  bool CheckBoxesEnabled() const {
    return page_.cbIncludeNamespaces->IsEnabled() && page_.cbExportAllSymbols->IsEnabled() &&
           page_.cbGenerateHPP->IsEnabled();
  }

  TDelphiCompilerAction action_;
  TCBuilderOutputFrame page_;
};

TEST_F(CBuilderOutputPageTest, AReleaseBefore2006ReplacesAllCBuilderFilesByDcus) {
  // The stored number names a button: 0 is rbGenerateBPUs, 1 C objects, 2 C++ objects and 3 all
  // C++Builder files.
  action_.Options().SetLinkerOutput(3);
  Read(V::Delphi2007);
  EXPECT_TRUE(page_.rbGenerateAllCBuilder->Checked());
  EXPECT_TRUE(page_.rbGenerateAllCBuilder->IsEnabled());
  EXPECT_FALSE(CheckBoxesEnabled());
  // The release no longer offers the checked button, so the choice falls back to rbGenerateBPUs.
  // Disabling the button alone would leave 3 to be written back instead of 0.
  page_.DelphiVersionChange(V::Delphi2005, P::Win32, "Release", true);
  EXPECT_TRUE(page_.rbGenerateBPUs->Checked());
  EXPECT_FALSE(page_.rbGenerateAllCBuilder->Checked());
  EXPECT_FALSE(page_.rbGenerateAllCBuilder->IsEnabled());
  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.Options().GetLinkerOutput(), 0);
}

TEST_F(CBuilderOutputPageTest, TheOutputChoiceEnablesTheCheckBoxesAndWin64xHasNoObjectFiles) {
  Read(V::Delphi12, P::Win64);
  EXPECT_EQ(page_.PageName(), "CBuilder");
  EXPECT_TRUE(page_.rbGenerateBPUs->Checked());
  // The three check boxes belong to the C++ object output. Plain C objects and rbGenerateBPUs both
  // disable them.
  page_.rbGenerateCPPObjs->UserClick();
  EXPECT_TRUE(CheckBoxesEnabled());
  page_.rbGenerateCObjs->UserClick();
  EXPECT_FALSE(CheckBoxesEnabled());
  page_.rbGenerateBPUs->UserClick();
  EXPECT_FALSE(CheckBoxesEnabled());

  // Win64x disables the two object file choices but keeps the one for all C++Builder files.
  page_.DelphiPlatformChange(P::Win64x, P::Win64, true);
  EXPECT_FALSE(page_.rbGenerateCObjs->IsEnabled());
  EXPECT_FALSE(page_.rbGenerateCPPObjs->IsEnabled());
  EXPECT_FALSE(page_.cbGenerateHPP->IsEnabled());
  EXPECT_TRUE(page_.rbGenerateAllCBuilder->IsEnabled());
  page_.DelphiPlatformChange(P::Win32, P::Win64x, true);
  EXPECT_TRUE(page_.rbGenerateCPPObjs->IsEnabled());
  EXPECT_TRUE(CheckBoxesEnabled());
}

TEST_F(CBuilderOutputPageTest, OutputFoldersAreShownAndWrittenFrom2009Only) {
  IDelphiCompilerOptions& options = action_.Options();
  options.SetOBJOutputDir("obj");
  options.SetHPPOutputDir("hpp");
  options.SetLinkerOutput(2);
  options.SetGenerateHPP(true);
  Read(V::Delphi2007);
  EXPECT_EQ(page_.txtOBJOutputDir->Text(), "");
  EXPECT_FALSE(page_.txtOBJOutputDir->IsEnabled());
  EXPECT_TRUE(page_.rbGenerateCPPObjs->Checked());
  EXPECT_TRUE(page_.cbGenerateHPP->Checked());
  page_.cbGenerateHPP->UserClick();
  page_.WriteActionData(&action_);
  // For Delphi 2007 the folder fields are blank and disabled. Writing the page must keep the
  // stored folders and not replace them by the blank texts, while the check box clicked above is
  // stored as usual.
  EXPECT_EQ(options.GetOBJOutputDir(), "obj");
  EXPECT_EQ(options.GetHPPOutputDir(), "hpp");
  EXPECT_FALSE(options.GetGenerateHPP());

  Read(V::Delphi2009);
  EXPECT_EQ(page_.txtOBJOutputDir->Text(), "obj");
  EXPECT_TRUE(page_.txtOBJOutputDir->IsEnabled());
  UIDialogs().Reset();
  UIDialogs().Push(TDialogAnswer::Confirm("/out/bpi"));
  page_.txtBPIOutputDir->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
  // From 2009 on a blank field is a real choice, so clearing it clears the stored folder, unlike
  // the blank field of 2007 above.
  page_.txtOBJOutputDir->UserType("");
  page_.WriteActionData(&action_);
  EXPECT_EQ(options.GetBPIOutputDir(), "/out/bpi");
  EXPECT_EQ(options.GetOBJOutputDir(), "");
  UIDialogs().Reset();
}

TEST_F(CBuilderOutputPageTest, AStoredOutputNamingNoButtonChecksNoneAndIsKept) {
  // No button stands for 7, so none is checked. Writing back with no button checked must keep the
  // number and not turn it into 0.
  action_.Options().SetLinkerOutput(7);
  Read(V::Delphi11);
  for (TRadioButton* b :
       {page_.rbGenerateBPUs, page_.rbGenerateCObjs, page_.rbGenerateCPPObjs, page_.rbGenerateAllCBuilder})
    EXPECT_FALSE(b->Checked()) << b->Name();
  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.Options().GetLinkerOutput(), 7);
}

// The page goes with the linker settings. A release chosen while it was
// disabled decides its controls once it is enabled again.
TEST_F(CBuilderOutputPageTest, ReEnabledAfterLinkerSettingsCameFromTheProjectTheReleaseRulesHold) {
  Read(V::Delphi2009);
  // The settings are a set of bits, one for each group that comes from the project. The enum value
  // gives the position of the bit.
  const TLWUseProjectSettings linker = 1u << static_cast<int>(TLWUseProjectSetting::usLinker);
  page_.SettingsSourceChanged(linker);
  EXPECT_FALSE(page_.txtOBJOutputDir->IsEnabled());
  EXPECT_TRUE(page_.lblDisabled->Visible());
  page_.DelphiVersionChange(V::Delphi2005, P::Win32, "Release", true);
  // The linker bit is no longer set, so the page is enabled again. The compiler bit shows that
  // other groups do not matter to it.
  page_.SettingsSourceChanged(1u << static_cast<int>(TLWUseProjectSetting::usCompiler));
  EXPECT_FALSE(page_.lblDisabled->Visible());
  EXPECT_TRUE(page_.rbGenerateBPUs->IsEnabled());
  // The folder field was enabled for 2009 before the page was disabled. It stays disabled now
  // because the rules of Delphi 2005 are applied afresh and the earlier states are not simply put
  // back.
  EXPECT_FALSE(page_.txtOBJOutputDir->IsEnabled());
  EXPECT_FALSE(page_.rbGenerateAllCBuilder->IsEnabled());
}

TEST_F(CBuilderOutputPageTest, LoadedProjectSettingsReachTheControls) {
  Read(V::Delphi10_4);
  TDelphiCompilerOptions loaded;
  loaded.SetLinkerOutput(1);
  loaded.SetExportAllSymbols(true);
  loaded.SetBPIOutputDir("bpi");
  // The project file does not have to exist here, since the page takes its values from the loaded
  // options. The number 1 has to move the check mark from rbGenerateBPUs to the C objects.
  page_.LoadSettingsFromProject("/p/App.dpr", loaded);
  EXPECT_TRUE(page_.rbGenerateCObjs->Checked());
  EXPECT_FALSE(page_.rbGenerateBPUs->Checked());
  EXPECT_TRUE(page_.cbExportAllSymbols->Checked());
  EXPECT_EQ(page_.txtBPIOutputDir->Text(), "bpi");
}

}  // namespace
