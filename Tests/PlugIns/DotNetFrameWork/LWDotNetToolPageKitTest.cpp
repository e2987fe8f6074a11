// The pages of the SDK and framework tool actions, driven through the UI
// kit's user operations and the scripted dialog queue: what reading shows,
// what the controls enable, what the browse buttons ask, and what writing
// stores.

#include "PlugIns/DotNetFrameWork/DotNetFixture.h"

#include "Host/Pages.h"
#include "Host/Variables.h"
#include "Forms/LWPageRows.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGACPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetMagePages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetSNPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTLBPages.h"
#include "PlugIns/DotNetFrameWork/LWNGen20Pages.h"

namespace {

using namespace lw;
using lwtest::DotNetFramework;
using lwtest::ScopedDotNetFrameworks;

// The tests follow one path: ReadActionData fills the controls from an action, the User calls act
// as a person would, and WriteActionData stores the controls back. Dialogs do not wait for anyone;
// they take the next answer from a queue, so an answer has to be pushed before the step that opens
// the dialog.
class SdkToolPagesTest : public dotnettest::DotNetTest {
 protected:
  void SetUp() override {
    DotNetTest::SetUp();
    UIDialogs().Reset();
  }
  // An answer still in the queue means that a dialog the test counted on never opened. The count
  // has to be read before Reset empties the queue, and the base class is torn down last, in
  // reverse order of SetUp.
  void TearDown() override {
    EXPECT_EQ(UIDialogs().Pending(), 0u);
    UIDialogs().Reset();
    DotNetTest::TearDown();
  }
  // The message of the one error box a page showed.
  std::string ErrorBox() {
    // Only the latest dialog is looked at, so call this straight after the Validate that showed
    // the box. The expectations do not stop the test, and the text is returned even when the
    // dialog was of another kind.
    EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::Message);
    EXPECT_EQ(UIDialogs().LastAsked().Type, mtError);
    return UIDialogs().LastAsked().Text;
  }

  ScopedDotNetFrameworks frameworks_{{DotNetFramework("v2.0", "/fw20", "", "/sdk20")}, "v2.0"};
};

TEST_F(SdkToolPagesTest, KeyPairPageProposesAFileNameAndRefusesABlankOne) {
  TSNGenerateKeyPair action;
  TSNGenerateKeyPairFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.lblMain->Caption(), "Output file");

  // The edit is empty at this point, so the dialog proposes a default name. The confirmed path
  // goes into the edit first and reaches the action only with WriteActionData.
  UIDialogs().Push(TDialogAnswer::Confirm("/keys/build.snk"));
  page.txtFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "keypair.snk");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Key File (*.snk)|*.snk");
  EXPECT_EQ(page.txtFile->Text(), "/keys/build.snk");
  EXPECT_TRUE(page.Validate());
  page.WriteActionData(&action);
  EXPECT_EQ(action.OutputFile, "/keys/build.snk");

  page.txtFile->UserType("");
  // Validate shows its message in a dialog, so an answer to close it must already be waiting.
  UIDialogs().Push(TDialogAnswer::Ok());
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(ErrorBox(), "Output file cannot be blank");
}

// The page stores what every edit holds, not only the edit of the chosen option. Here the
// clipboard is chosen, yet the key file and the CSV name are stored too, so a user who switches
// the choice back finds the text again.
TEST_F(SdkToolPagesTest, ExtractPageStoresEveryEditWhateverIsChosen) {
  TSNExtractPublicKey action;
  action.ExtractToType = TSNExtractToType::extractToCSV;
  TSNExtractKeyFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(page.rbInputKeyFile->Checked());
  EXPECT_TRUE(page.rbOutputCSV->Checked());
  page.rbInputContainer->UserClick();
  page.rbOutputClipboard->UserClick();
  EXPECT_TRUE(page.rbInputContainer->Checked()) << "the two choices are groups of their own";
  page.txtOutputKeyFile->UserType("pub.snk");
  page.txtCSV->UserType("pub.csv");
  page.txtContainer->UserType("Keys");
  // A key container is given by name and is not a file to pick, so this edit offers no browse
  // button.
  EXPECT_FALSE(page.txtContainer->ButtonVisible());
  page.WriteActionData(&action);
  EXPECT_EQ(action.ExtractFromType, TSNExtractFromType::extractFromContainer);
  EXPECT_EQ(action.ExtractToType, TSNExtractToType::extractToClipboard);
  EXPECT_EQ(action.ToKeyFile, "pub.snk");
  EXPECT_EQ(action.ToCSV, "pub.csv");
  EXPECT_EQ(action.FromContainer, "Keys");
}

// The options are one string in the action and separate lines in the memo. Writing joins the lines
// with CR LF and adds none at the end, so text that was only read and written stays the same.
TEST_F(SdkToolPagesTest, GenericPageKeepsTheOptionsAsLinesAndBrowsesForTheWorkingFolder) {
  host_.Variables().Define("Root", TVariableType::String, "/srv");
  TALGenericAL action;
  action.Options = "/out:Lib.dll\r\n/embed:a.resources";
  action.StartDir = "%Root%/build";
  TALGenericFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.lblMain->Caption(), "AL.EXE command line options");
  EXPECT_EQ(page.Memo1->Lines(), (std::vector<std::string>{"/out:Lib.dll", "/embed:a.resources"}));
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/other"));
  page.txtStartDir->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::SelectDirectory);
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select the working folder");
  // The start folder is expanded for the dialog: with Root as "/srv", "%Root%/build" opens at
  // "/srv/build". The folder chosen there then replaces the text with the variable.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/srv/build");
  page.WriteActionData(&action);
  EXPECT_EQ(action.Options, "/out:Lib.dll\r\n/embed:a.resources");
  EXPECT_EQ(action.StartDir, "/srv/other");
}

TEST_F(SdkToolPagesTest, GACInstallPageEnablesTheReferenceOnlyWithReferenceCounting) {
  TGACInstallAction action;
  action.AssemblyPath = "a.dll";
  TGACInstallFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(page.rbAssemblyPath->Checked());
  for (TControl* control :
       std::initializer_list<TControl*>{page.pnlReference, page.txtScheme, page.txtID, page.txtDescription})
    EXPECT_FALSE(control->Enabled()) << control->Name();
  // One click on the check box turns on the whole group that was disabled after reading.
  page.chkRefCount->UserClick();
  EXPECT_TRUE(page.txtScheme->Enabled());
  EXPECT_TRUE(page.txtDescription->Enabled());

  page.txtScheme->UserType("UNINSTALL_KEY");
  page.txtID->UserType("App");
  UIDialogs().Push(TDialogAnswer::Ok());
  // Two of the three reference fields are filled, and the blank description is enough to refuse
  // the page. Once it is typed in, the same call passes.
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(ErrorBox(), "Scheme, ID, and Description are all required for reference counting.");
  page.txtDescription->UserType("My application");
  EXPECT_TRUE(page.Validate());

  // The page now depends on the list file, which is still empty. The assembly path read earlier
  // remains filled but does not help, since only the chosen source is checked.
  page.rbAssemblyListfile->UserClick();
  UIDialogs().Push(TDialogAnswer::Ok());
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(ErrorBox(), "Assembly Listfile is required.");
  UIDialogs().Push(TDialogAnswer::Confirm("/lists/assemblies.txt"));
  page.txtAssemblyListFile->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Kind, TDialogKind::OpenFile);
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  page.WriteActionData(&action);
  EXPECT_TRUE(action.UseListFile);
  EXPECT_TRUE(action.ReferenceCount);
  EXPECT_EQ(action.AssemblyListFile, "/lists/assemblies.txt");
  EXPECT_EQ(action.RefDescription, "My application");
}

// Two flags describe three choices, so one combination is ambiguous: with both set, the path wins.
// Writing the page settles this. For the first case UseListFile goes in as true and comes out as
// false, with UseAssemblyPath alone set. With neither flag set the assembly name is chosen.
TEST_F(SdkToolPagesTest, GACUninstallPageShowsTheModeThePathWinsIn) {
  struct Case {
    bool useListFile, useAssemblyPath;
    const char* checked;
  };
  for (const Case& c : {Case{true, true, "rbAssemblyPath"}, Case{true, false, "rbAssemblyListfile"},
                        Case{false, false, "rbAssemblyName"}}) {
    TGACUninstallAction action;
    action.UseListFile = c.useListFile;
    action.UseAssemblyPath = c.useAssemblyPath;
    TGACUninstallFrame page;
    page.ReadActionData(&action);
    EXPECT_TRUE(page.Find<TRadioButton>(c.checked).Checked()) << c.checked;
    page.WriteActionData(&action);
    EXPECT_EQ(action.UseListFile, std::string(c.checked) == "rbAssemblyListfile") << c.checked;
    EXPECT_EQ(action.UseAssemblyPath, std::string(c.checked) == "rbAssemblyPath") << c.checked;
  }
}

TEST_F(SdkToolPagesTest, DownloadCachePageListsEveryFramework) {
  // This local list takes the place of the fixture's one for the length of the test. It includes a
  // version older than v2.0 to show that the page applies no minimum to what it lists.
  ScopedDotNetFrameworks frameworks({DotNetFramework("v0.9", "/fw09"), DotNetFramework("v2.0", "/fw20", "", "/sdk20"),
                                     DotNetFramework("v4.0", "/fw40")},
                                    "v2.0");
  TGACListAction action;
  TGACListFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.cbSDKs->Items(), (std::vector<std::string>{"v0.9", "v2.0", "v4.0"}));
  EXPECT_EQ(page.cbSDKs->Text(), "v2.0");
  EXPECT_TRUE(page.rbUseDefaultSDK->Checked());
  EXPECT_TRUE(page.rbList->Checked());
  page.rbUseSDK->UserClick();
  // The index counts from zero, so 2 picks "v4.0". It takes effect in the action because the
  // choice to use a given version was clicked before, which writing stores as the override.
  page.cbSDKs->UserSelect(2);
  page.rbDelete->UserClick();
  EXPECT_TRUE(page.rbUseSDK->Checked()) << "the version and the action are groups of their own";
  page.WriteActionData(&action);
  EXPECT_TRUE(action.DeleteDownloadCache);
  EXPECT_TRUE(action.GetOverrideSDKDefault());
  EXPECT_EQ(action.GetSDKVersion(), "v4.0");
}

TEST_F(SdkToolPagesTest, ManifestPagesShowOnlyListedChoicesAndKeepDisabledEdits) {
  TLWMageAction action;
  // This value is not among the choices of the list. The page then selects nothing, index -1, and
  // applying stores an empty string in place of the unknown value.
  action.TargetProcessor = "arm64";
  action.ApplicationFilesPath = "/app/bin";
  action.CertPassword = "pw";
  TPropertyPageContainer pages(action, PageList<TLWMageActionFrame, TLWMageModeFrame>());
  pages.Read();
  auto* general = dynamic_cast<TLWMageActionFrame*>(pages.FindPage("Mage Options"));
  auto* mode = dynamic_cast<TLWMageModeFrame*>(pages.FindPage("Manifest Options"));
  ASSERT_NE(general, nullptr);
  ASSERT_NE(mode, nullptr);
  EXPECT_FALSE(general->lblMain->Visible());
  EXPECT_EQ(general->ComboBoxTargetProcessor->ItemIndex(), -1);
  EXPECT_EQ(general->ComboBoxTrustLevel->Text(), "Intranet");
  EXPECT_EQ(general->EditCertificatePassword->Text(), "pw");
  EXPECT_TRUE(mode->RzButtonEditApplicationFiles->Enabled());
  EXPECT_FALSE(mode->RzEditProviderUrl->Enabled());

  // Changing the manifest type swaps which fields are enabled but clears none of them. The
  // application files path stays visible in its disabled edit and is stored by Apply, so changing
  // the type back loses nothing.
  mode->RadioButtonDeploymentManifest->UserClick();
  EXPECT_FALSE(mode->RzButtonEditApplicationFiles->Enabled());
  EXPECT_TRUE(mode->RzEditProviderUrl->Enabled());
  EXPECT_TRUE(mode->CheckBoxAllowLocal->Enabled());
  EXPECT_FALSE(mode->RzButtonEditUpdateTargetManifest->Enabled());
  EXPECT_EQ(mode->RzButtonEditApplicationFiles->Text(), "/app/bin");
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.TargetProcessor, "");
  EXPECT_EQ(action.ManifestType, TLWDotNetManifestMode::mmDeployment);
  EXPECT_EQ(action.ApplicationFilesPath, "/app/bin");
  EXPECT_EQ(action.CertPassword, "pw");
}

// The button appends whatever the edit holds and then empties it. The first press comes with an
// empty edit and adds a blank entry, the second adds the text with its variable unexpanded.
// Together with the first reference this gives three entries, the blank one in the middle.
TEST_F(SdkToolPagesTest, ReferencesPageAppendsTheEditAsItStands) {
  TTLBImportAction action;
  action.References = {"a.dll"};
  TTLBImportReferencesFrame page;
  page.ReadActionData(&action);
  page.txtRef->UserPressAltButton();
  page.txtRef->UserType("%Lib%/b.dll");
  page.txtRef->UserPressAltButton();
  EXPECT_EQ(page.txtRef->Text(), "");
  page.WriteActionData(&action);
  EXPECT_EQ(action.References, (std::vector<std::string>{"a.dll", "", "%Lib%/b.dll"}));
}

TEST_F(SdkToolPagesTest, RegasmPageFollowsTheModeAndExcludesOneFileByTheOther) {
  TLWRegasmAction action;
  action.RegAsmMode = TRegAsmMode::asmGenAndRegTLB;
  TLWRegasmActionFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(page.cbTlb->Caption(), "Generate and register type library:");
  EXPECT_TRUE(page.cbTlb->Checked());
  // The type library and the registry file exclude each other, so ticking one unticks the other.
  // Both directions are tried, and the type library ends up ticked for the steps that follow.
  page.cbGenRegFile->UserClick();
  EXPECT_FALSE(page.cbTlb->Checked());
  page.cbTlb->UserClick();
  EXPECT_FALSE(page.cbGenRegFile->Checked());
  // Unregistering has no use for a registry file, so its check box and edit are disabled. The type
  // library box stays and takes a caption for the other task; going back to registering enables
  // the edit again.
  page.rbUnreg->UserClick();
  EXPECT_EQ(page.cbTlb->Caption(), "Unregister type library (/tlb):");
  EXPECT_FALSE(page.cbGenRegFile->Enabled());
  EXPECT_FALSE(page.txtRegFile->Enabled());
  page.rbAssemblyReg->UserClick();
  EXPECT_EQ(page.cbTlb->Caption(), "Generate and register type library (/tlb):");
  EXPECT_TRUE(page.txtRegFile->Enabled());
  // The tick in the type library box survives the mode changes, and its meaning follows the mode.
  // Written while unregistering, it becomes UnregisterTlb.
  page.rbUnreg->UserClick();
  page.WriteActionData(&action);
  EXPECT_EQ(action.RegAsmMode, TRegAsmMode::asmUnregister);
  EXPECT_TRUE(action.UnregisterTlb);

  // A new page starts with no state from the clicks above, so it shows that the stored action
  // alone is enough to restore the mode, the tick and the caption.
  TLWRegasmActionFrame reread;
  reread.ReadActionData(&action);
  EXPECT_TRUE(reread.rbUnreg->Checked());
  EXPECT_TRUE(reread.cbTlb->Checked());
  EXPECT_EQ(reread.cbTlb->Caption(), "Unregister type library (/tlb):");
}

TEST_F(SdkToolPagesTest, RegsvcsPageStoresATypeLibraryBesideTheAssemblyRelativeToIt) {
  struct Case {
    const char* chosen;
    const char* stored;
  };
  // With the assembly in "/srv/app", a library below that folder is stored relative to it:
  // "/srv/app/tlb/svc.tlb" becomes "tlb/svc.tlb". A library elsewhere keeps its full path. The
  // third case starts with the same characters as the assembly's folder but lies in
  // "/srv/application", so the comparison must end at a folder boundary and not just match a
  // prefix.
  for (const Case& c : {Case{"/srv/app/tlb/svc.tlb", "tlb/svc.tlb"}, Case{"/other/svc.tlb", "/other/svc.tlb"},
                        Case{"/srv/application/svc.tlb", "/srv/application/svc.tlb"}}) {
    // A new action and page for each case keep the type library edit empty, which the check of the
    // starting folder depends on.
    TRegsvcsAction action;
    action.AssemblyFile = "/srv/app/svc.dll";
    TRegSvcsFrame page;
    page.ReadActionData(&action);
    UIDialogs().Push(TDialogAnswer::Confirm(c.chosen));
    page.txtTLBFile->UserPressButton();
    EXPECT_EQ(UIDialogs().LastAsked().Initial, "/srv/app") << "an empty edit starts in the assembly's folder";
    EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Type Library File");
    page.WriteActionData(&action);
    EXPECT_EQ(action.TlbFileName, c.stored) << c.chosen;
  }
}

TEST_F(SdkToolPagesTest, RegsvcsShowsTheVersionPageSecond) {
  TRegsvcsAction action;
  action.CreateMode = TSvcCreateMode::raCreate;
  // The pages appear in the order of the types in this list, and GetPage counts from zero, so the
  // version page is at index 1.
  TPropertyPageContainer pages(action, PageList<TRegSvcsFrame, TDotNetToolGenericVersionFrame>());
  pages.Read();
  ASSERT_EQ(pages.GetPageCount(), 2);
  EXPECT_EQ(pages.GetPage(1)->PageName(), "Framework Version");
  auto* options = dynamic_cast<TRegSvcsFrame*>(pages.GetPage(0));
  EXPECT_TRUE(options->rbCreateRegister->Checked());
  options->rbUninstall->UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.CreateMode, TSvcCreateMode::raUninstall);
}

TEST_F(SdkToolPagesTest, ResourcePagesEnableTheClassControlsAndAddTypedFiles) {
  TLWResGenAction action;
  action.CreateClassFile = true;
  action.ClassLanguage = "VisualBasic";
  action.Namespace = "My.Ns";
  TPropertyPageContainer pages(action, PageList<TResGenFrame, TResGenInputFrame>());
  pages.Read();
  auto* resources = dynamic_cast<TResGenFrame*>(pages.FindPage("Resources"));
  auto* inputs = dynamic_cast<TResGenInputFrame*>(pages.FindPage("Input Files"));
  ASSERT_NE(resources, nullptr);
  ASSERT_NE(inputs, nullptr);
  EXPECT_EQ(resources->RzComboBoxLanguage->Text(), "VisualBasic");
  EXPECT_TRUE(resources->RzEditNamespace->Enabled());
  // The box was ticked by reading, so this click unticks it and disables everything that describes
  // the class file. The values stay in the disabled controls and are still stored by Apply below.
  resources->CheckBoxCreateStrongType->UserClick();
  for (TControl* control : std::initializer_list<TControl*>{resources->RzComboBoxLanguage,
                                                            resources->CheckBoxPublicClass, resources->RzEditNamespace,
                                                            resources->RzEditClass, resources->RzButtonEditClassFile})
    EXPECT_FALSE(control->Enabled()) << control->Name();
  EXPECT_EQ(resources->RzEditNamespace->Text(), "My.Ns");

  inputs->txtInputFiles->UserType("a.resx");
  // The add button has two ways to work. With text in the edit it adds that text and empties the
  // edit, without a dialog. With an empty edit, as in the next press, it opens the file dialog and
  // adds the chosen file directly.
  inputs->btnAdd->UserClick();
  EXPECT_EQ(inputs->txtInputFiles->Text(), "");
  UIDialogs().Push(TDialogAnswer::Confirm("/res/b.txt"));
  inputs->btnAdd->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "") << "an empty edit browses without a start";
  inputs->txtInputFiles->UserType("c.resx");
  // Applying also adds the text still standing in the edit, and does not empty it. The list holds
  // "a.resx" and "/res/b.txt"; the first Apply adds "c.resx" and the second adds it once more,
  // which gives the four entries expected.
  ASSERT_TRUE(pages.Apply());
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.InputFiles, (std::vector<std::string>{"a.resx", "/res/b.txt", "c.resx", "c.resx"}));
  EXPECT_FALSE(action.CreateClassFile);
  EXPECT_EQ(action.Namespace, "My.Ns");
  EXPECT_EQ(action.ClassLanguage, "VisualBasic");

  inputs->RzListBoxFiles->UserSelect(0);
  inputs->btnRemove->UserClick();
  // The edit is emptied so that this Apply adds nothing more. Only the removal of the first entry
  // then shows, and four entries become three.
  inputs->txtInputFiles->UserType("");
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.InputFiles, (std::vector<std::string>{"/res/b.txt", "c.resx", "c.resx"}));
}

TEST_F(SdkToolPagesTest, ILPageAddsEachSourceOnALineOfItsOwn) {
  TLWMSILAssemblerAction action;
  action.SourceFile = "a.il";
  action.OverrideImageBase = true;
  action.ImageBase = 4194304;
  TMSILAssemblerFrame page;
  page.ReadActionData(&action);
  EXPECT_TRUE(page.rbCreateExe->Checked());
  // The number is shown with group separators, and writing must take them out again: "4,194,304"
  // is stored as 4194304.
  EXPECT_EQ(page.edtBase->Text(), "4,194,304");
  UIDialogs().Push(TDialogAnswer::Confirm("/src/b.il"));
  page.btnAddFile->UserClick();
  UIDialogs().Push(TDialogAnswer::Confirm("/src/c.il"));
  page.btnAddFile->UserClick();
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/src/b.il") << "the dialog starts from the last file chosen";
  page.rbCreateDLL->UserClick();
  page.WriteActionData(&action);
  // Each added file starts a new line after the text already there, and the stored string has no
  // line break at the end.
  EXPECT_EQ(action.SourceFile, "a.il\r\n/src/b.il\r\n/src/c.il");
  EXPECT_TRUE(action.BuildDLL);
  EXPECT_EQ(action.ImageBase, 4194304);

  // Blank lines and the spaces around a name are dropped when writing, so a loosely typed list is
  // stored as the bare name.
  page.txtSource->UserType("\r\n  a.il\r\n\r\n");
  page.WriteActionData(&action);
  EXPECT_EQ(action.SourceFile, "a.il");
}

TEST_F(SdkToolPagesTest, PrecompilerPagesEnableWhatTheChoicesAllow) {
  TASPNetCompilerAction action;
  TPropertyPageContainer pages(action, PageList<TASPNetCompilerFrame, TASPNetTargetFrame, TASPNetStrongNameFrame>());
  pages.Read();
  auto* application = dynamic_cast<TASPNetCompilerFrame*>(pages.GetPage(0));
  auto* target = dynamic_cast<TASPNetTargetFrame*>(pages.GetPage(1));
  auto* strongName = dynamic_cast<TASPNetStrongNameFrame*>(pages.GetPage(2));
  EXPECT_EQ(application->txtVirtualPath->Text(), "/");
  EXPECT_FALSE(application->txtMetabasePath->Enabled());
  EXPECT_FALSE(application->txtPhysicalPath->Enabled());
  application->btnUsePhysical->UserClick();
  EXPECT_TRUE(application->txtPhysicalPath->Enabled());
  // The full metabase path replaces both the virtual and the physical path, so all their controls
  // are disabled, including the physical path edit that the click before had enabled.
  application->btnUseFullMetabase->UserClick();
  EXPECT_TRUE(application->txtMetabasePath->Enabled());
  for (TControl* control : std::initializer_list<TControl*>{application->txtVirtualPath, application->btnNoPhysical,
                                                            application->btnUsePhysical, application->txtPhysicalPath})
    EXPECT_FALSE(control->Enabled()) << control->Name();

  EXPECT_FALSE(target->boxUpdate->Enabled());
  EXPECT_TRUE(target->boxRebuild->Enabled());
  // The two boxes take turns: updating needs a target folder, a full rebuild is offered only
  // without one. The rebuild box stays ticked while it is disabled, and Apply stores it, so
  // FullRebuild is still expected to be true at the end.
  target->btnUseTargetDir->UserClick();
  EXPECT_TRUE(target->boxUpdate->Enabled());
  EXPECT_FALSE(target->boxRebuild->Enabled());
  EXPECT_TRUE(target->boxRebuild->Checked());

  EXPECT_FALSE(strongName->txtKeyFilePath->Enabled());
  // The container choice enables what goes with signing in general but leaves the key file edit
  // disabled, since that belongs to the other source of the key.
  strongName->btnUseKeyContainer->UserClick();
  EXPECT_TRUE(strongName->boxAllowPartially->Enabled());
  EXPECT_FALSE(strongName->txtKeyFilePath->Enabled());

  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.UsePathSpecifier, TPathSpecifier::apMetabase);
  EXPECT_TRUE(action.UseTargetDir);
  EXPECT_TRUE(action.FullRebuild);
  EXPECT_EQ(action.UseStrongName, TStrongName::snKeyContainer);
}

TEST_F(SdkToolPagesTest, NativeImageOptionsOfferThePriorityForAnInstallOnly) {
  TLWNGen20InstallAction install;
  install.QueuePriority = 2;
  TNGen20OptionsFrame installPage;
  installPage.ReadActionData(&install);
  EXPECT_TRUE(installPage.cmbQueuePriority->Visible());
  EXPECT_EQ(installPage.cmbQueuePriority->Text(), "2");
  // The index is zero-based while the priorities start at 1, so choosing the first entry stores 1.
  installPage.cmbQueuePriority->UserSelect(0);
  installPage.WriteActionData(&install);
  EXPECT_EQ(install.QueuePriority, 1);

  TLWNGen20UninstallAction uninstall;
  // The page hides the priority for an uninstall. Writing must then leave the action's value
  // alone, and a number set here that must come back unchanged shows that the hidden control is
  // not stored.
  uninstall.QueuePriority = 7;
  TNGen20OptionsFrame page;
  page.ReadActionData(&uninstall);
  EXPECT_FALSE(page.cmbQueuePriority->Visible());
  EXPECT_FALSE(page.lblPriority->Visible());
  // The choice is first put on the configuration file, so the folder picked next has something to
  // change. The dialog's answer then moves the choice to the app base and fills its path.
  page.boxExeConfig->UserClick();
  UIDialogs().Push(TDialogAnswer::Confirm("/srv"));
  page.txtAppBase->UserPressButton();
  EXPECT_TRUE(page.boxAppBase->Checked()) << "choosing a folder chooses the app base";
  EXPECT_FALSE(page.boxExeConfig->Checked());
  page.WriteActionData(&uninstall);
  EXPECT_EQ(uninstall.QueuePriority, 7);
  EXPECT_TRUE(uninstall.UseAppBase);
  EXPECT_FALSE(uninstall.UseExecConfig);
  EXPECT_EQ(uninstall.AppBasePath, "/srv");
}

}  // namespace
