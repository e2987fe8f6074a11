// The SDK and framework tool actions in project files: every action saves
// and loads back to the same settings, and the manifest action's
// certificate password is stored encrypted, never in the clear.

#include "Host/Host.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGACAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetMageAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetSNAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTLBActions.h"
#include "PlugIns/DotNetFrameWork/LWNGen20Actions.h"
#include "Support/DotNetFrameworks.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace lw;

// Loading a project has to turn saved action names back into objects, so the plug-in's actions
// must be registered first. The registry is shared by the whole process, hence the clearing both
// before and after each test.
class SdkToolProjectFileTest : public ::testing::Test {
 protected:
  // The registry is emptied before LWRegister runs, so registrations left by another test cannot
  // mix with these. The settings folder is moved to the temporary one to keep the test apart from
  // the user's own settings.
  void SetUp() override {
    TRegistrations::Instance().Clear();
    TPackageLoadContext context(false);
    LWRegister(context);
    SetSettingsFolder(home_.Path());
    // The last argument makes setenv replace a key that the environment already holds, so the
    // result does not depend on the shell. TearDown removes the variable and does not bring an
    // earlier value back.
    setenv("LOOMWRIGHT_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
  }
  void TearDown() override {
    unsetenv("LOOMWRIGHT_KEY");
    TRegistrations::Instance().Clear();
  }

  lwtest::TempDir home_;
  // As a member this exists before SetUp runs and until after TearDown, so the framework list is
  // in place while the actions are registered, created and loaded.
  lwtest::ScopedDotNetFrameworks frameworks_{{lwtest::DotNetFramework("v2.0", "/fw20", "", "/sdk20")}, "v2.0"};
};

// The project is saved, loaded and saved again, and the two texts must be equal. This compares all
// the saved settings of every action without naming them one by one. A few loaded values are then
// read directly from the object.
TEST_F(SdkToolProjectFileTest, EveryActionLoadsBackTheSettingsItSaved) {
  TProject project;
  auto mage = std::make_shared<TLWMageAction>();
  mage->ManifestType = TLWDotNetManifestMode::mmUpdate;
  mage->InstallLocal = false;
  auto extract = std::make_shared<TSNExtractPublicKey>();
  extract->ExtractFromType = TSNExtractFromType::extractFromContainer;
  extract->ExtractToType = TSNExtractToType::extractToClipboard;
  auto tlb = std::make_shared<TTLBImportAction>();
  // The blank entry in the middle must come back in its place; a loader that drops empty items
  // would give two references and a different text.
  tlb->References = {"a.dll", "", "b.dll"};
  auto regasm = std::make_shared<TLWRegasmAction>();
  regasm->RegAsmMode = TRegAsmMode::asmGenAndRegTLB;
  auto regsvcs = std::make_shared<TRegsvcsAction>();
  regsvcs->CreateMode = TSvcCreateMode::raUninstall;
  auto resgen = std::make_shared<TLWResGenAction>();
  resgen->InputFiles = {"a.resx", "b.txt"};
  auto precompiler = std::make_shared<TASPNetCompilerAction>();
  precompiler->UsePathSpecifier = TPathSpecifier::apVirtualPhysical;
  precompiler->UseStrongName = TStrongName::snKeyContainer;
  auto ilasm = std::make_shared<TLWMSILAssemblerAction>();
  // A negative number checks that the sign survives the way through text.
  ilasm->ImageFlags = -1;
  auto ngen = std::make_shared<TLWNGen20InstallAction>();
  ngen->SetOverrideSDKDefault(true);
  // This version is not in the fixture's framework list, which holds only v2.0. Loading must keep
  // it as saved and not swap it for a version that is present.
  ngen->SetSDKVersion("v4.0");
  // The order matters to the checks below: the install action is twelfth in the list, so it is
  // read back at index 11. An action added before it moves that index, and any added action
  // changes the expected count.
  project.actions = {mage,
                     std::make_shared<TSNGenerateKeyPair>(),
                     std::make_shared<TSNVerifyAssembly>(),
                     std::make_shared<TSNInstallKeyPair>(),
                     extract,
                     std::make_shared<TSNResignAssembly>(),
                     tlb,
                     std::make_shared<TTLBExportAction>(),
                     std::make_shared<TSNGenericSN>(),
                     std::make_shared<TALGenericAL>(),
                     resgen,
                     ngen,
                     std::make_shared<TLWNGen20UninstallAction>(),
                     std::make_shared<TLWNGen20UpdateAction>(),
                     ilasm,
                     std::make_shared<TASPIISRegGeneric>(),
                     precompiler,
                     std::make_shared<TGACInstallAction>(),
                     std::make_shared<TGACUninstallAction>(),
                     std::make_shared<TGACListAction>(),
                     regasm,
                     regsvcs};
  const std::string text = TProjectFile::Serialize(project);
  std::vector<TProjectWarning> warnings;
  auto loaded = TProjectFile::LoadFromText(text, "p.lwproj", warnings);
  // The streamed part is evaluated only when the check fails, so front() is reached only when
  // there is at least one warning.
  EXPECT_TRUE(warnings.empty()) << warnings.front().Text("p.lwproj");
  // A wrong count ends the test here, before the loaded list is indexed.
  ASSERT_EQ(loaded->actions.size(), 22u);
  EXPECT_EQ(TProjectFile::Serialize(*loaded), text);
  auto* loadedNgen = dynamic_cast<TLWNGen20InstallAction*>(loaded->actions[11].get());
  ASSERT_NE(loadedNgen, nullptr);
  EXPECT_EQ(loadedNgen->GetSDKVersion(), "v4.0");
  // The priority was never set above, so this is the default, still there after loading.
  EXPECT_EQ(loadedNgen->QueuePriority, 3);
}

// Two halves belong together: the saved text must not contain the password, and loading with the
// same key must give it back. The first alone would also hold if the password were simply lost.
TEST_F(SdkToolProjectFileTest, TheCertificatePasswordIsStoredEncrypted) {
  TProject project;
  auto mage = std::make_shared<TLWMageAction>();
  mage->CertPassword = "s3cret-pw";
  project.actions = {mage};
  const std::string text = TProjectFile::Serialize(project);
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  std::vector<TProjectWarning> warnings;
  auto loaded = TProjectFile::LoadFromText(text, "p.lwproj", warnings);
  auto* loadedMage = dynamic_cast<TLWMageAction*>(loaded->actions.at(0).get());
  ASSERT_NE(loadedMage, nullptr);
  EXPECT_EQ(loadedMage->CertPassword, "s3cret-pw");
}

}  // namespace
