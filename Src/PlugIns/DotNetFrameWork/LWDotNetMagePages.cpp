/*
 * Builds the two designer pages that edit one TLWMageAction. Each constructor first creates its
 * controls and then binds them to the action's properties, an order it must keep because the
 * bindings dereference the control pointers. The second page also enables only the controls of the
 * chosen manifest kind: UpdateMode does this after a click on a radio button and after the page
 * has read the action.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetMagePages.h"

namespace lw {

namespace {

// Pairs of a shown text and its pattern, separated by bars. Used for the application manifest,
// both as the file to write and as the file a deployment refers to.
constexpr const char* kManifestFilter = "Manifest Files (*.manifest)|*.manifest|All Files|*.*";

}  // namespace

TLWMageActionFrame::TLWMageActionFrame() : TBoundToolPage("Mage Options") {
  using A = TLWMageAction;
  Heading("General options");
  lblMain->SetVisible(false);
  // Despite its name this edit holds ProjectPath, which the action also uses as the tool's working
  // folder.
  RzButtonEditTlbFile = &LabelledField<TButtonEdit>(*this, "TlbFile", "Project path", "RzButtonEdit");
  BrowseFolderButton(*RzButtonEditTlbFile, "Select Directory");
  EditProjectName = &LabelledField<TEdit>(*this, "ProjectName", "Project name", "Edit");
  EditProjectVersion = &LabelledField<TEdit>(*this, "ProjectVersion", "Project version", "Edit");
  ComboBoxTargetProcessor = &LabelledField<TComboBox>(*this, "TargetProcessor", "Target processor", "ComboBox");
  // A drop-down list allows no typed text, so a user can pick only the items set below. Keep msil
  // and Intranet among them, as they are the action's defaults.
  ComboBoxTargetProcessor->SetStyle(csDropDownList);
  ComboBoxTargetProcessor->SetItems({"msil", "x86", "ia64", "amd64"});
  ComboBoxTrustLevel = &LabelledField<TComboBox>(*this, "TrustLevel", "Trust level", "ComboBox");
  ComboBoxTrustLevel->SetStyle(csDropDownList);
  ComboBoxTrustLevel->SetItems({"Internet", "Intranet", "FullTrust"});
  auto& signing = Add<TGroupBox>("grpSigning");
  signing.SetCaption("Manifest signing");
  // The two signing fields take the group box as their parent instead of the page.
  RzButtonEditCertPath = &LabelledField<TButtonEdit>(signing, "CertPath", "Certificate path", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditCertPath, "Select File", "Certificate Files (*.pfx)|*.pfx|All Files|*.*");
  EditCertificatePassword =
      &LabelledField<TPasswordEdit>(signing, "CertificatePassword", "Certificate password", "Edit");

  // Both combo boxes are bound with Choice, so the action receives the item's text, which goes on
  // to the command line; a changed item changes the argument.
  bindings_.Text(*RzButtonEditTlbFile, &A::ProjectPath);
  bindings_.Text(*EditProjectName, &A::ProjectName);
  bindings_.Text(*EditProjectVersion, &A::Version);
  bindings_.Choice(*ComboBoxTargetProcessor, &A::TargetProcessor);
  bindings_.Choice(*ComboBoxTrustLevel, &A::TrustLevel);
  bindings_.Text(*RzButtonEditCertPath, &A::Certificate);
  bindings_.Text(*EditCertificatePassword, &A::CertPassword);
}

TLWMageModeFrame::TLWMageModeFrame() : TBoundToolPage("Manifest Options") {
  using A = TLWMageAction;
  using M = TLWDotNetManifestMode;
  AddLabel(*this, "lblManifestOptions", "Manifest options");
  auto& mode = Add<TPanel>("pnlMode");
  RadioButtonApplicationManifest = &Place<TRadioButton>(mode, "RadioButtonApplicationManifest", "Application manifest");
  RadioButtonDeploymentManifest = &Place<TRadioButton>(mode, "RadioButtonDeploymentManifest", "Deployment manifest");
  RadioButtonUpdateManifest = &Place<TRadioButton>(mode, "RadioButtonUpdateManifest", "Update manifest");
  // The handlers use edits that are created further down, so UpdateMode must not be called before
  // this constructor has finished.
  for (TRadioButton* button :
       {RadioButtonApplicationManifest, RadioButtonDeploymentManifest, RadioButtonUpdateManifest})
    button->OnClick = [this] { UpdateMode(); };

  RzButtonEditApplicationFiles =
      &LabelledField<TButtonEdit>(*this, "ApplicationFiles", "Application files", "RzButtonEdit");
  BrowseFolderButton(*RzButtonEditApplicationFiles, "Select Directory");
  RzButtonEditApplicationToFile =
      &LabelledField<TButtonEdit>(*this, "ApplicationToFile", "Filename (leave blank for default)", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditApplicationToFile, "Select File", kManifestFilter);
  RzButtonEditDeployToFile =
      &LabelledField<TButtonEdit>(*this, "DeployToFile", "Filename (leave blank for default)", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditDeployToFile, "Select File",
                   "Application Files (*.application)|*.application|All Files|*.*");
  RzButtonEditAppManifestPath =
      &LabelledField<TButtonEdit>(*this, "AppManifestPath", "Application manifest path", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditAppManifestPath, "Select File", kManifestFilter);
  RzEditProviderUrl = &LabelledField<TEdit>(*this, "ProviderUrl", "Provider URL", "RzEdit");
  CheckBoxAllowLocal = &Control<TCheckBox>("CheckBoxAllowLocal", "Allow local install");
  RzButtonEditUpdateTargetManifest =
      &LabelledField<TButtonEdit>(*this, "UpdateTargetManifest", "Target manifest", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditUpdateTargetManifest, "Select File", "All Files|*.*");

  // Three buttons share one property, each standing for one value of ManifestType.
  bindings_.Radio(*RadioButtonApplicationManifest, &A::ManifestType, M::mmApplication);
  bindings_.Radio(*RadioButtonDeploymentManifest, &A::ManifestType, M::mmDeployment);
  bindings_.Radio(*RadioButtonUpdateManifest, &A::ManifestType, M::mmUpdate);
  bindings_.Text(*RzButtonEditApplicationFiles, &A::ApplicationFilesPath);
  bindings_.Text(*RzButtonEditApplicationToFile, &A::AppToFile);
  bindings_.Text(*RzButtonEditDeployToFile, &A::DeployToFile);
  bindings_.Text(*RzButtonEditAppManifestPath, &A::AppManifestPath);
  bindings_.Text(*RzEditProviderUrl, &A::ProviderUrl);
  bindings_.Check(*CheckBoxAllowLocal, &A::InstallLocal);
  bindings_.Text(*RzButtonEditUpdateTargetManifest, &A::UpdateTarget);
}

// Works from the buttons, not from the action, so it follows a click before the page is written
// back. With Deployment checked, the deploy file, application manifest, provider URL and local
// install controls are enabled and the other three edits are disabled. With no button checked, all
// of them are disabled.
void TLWMageModeFrame::UpdateMode() {
  const bool application = RadioButtonApplicationManifest->Checked();
  const bool deployment = RadioButtonDeploymentManifest->Checked();
  const bool update = RadioButtonUpdateManifest->Checked();
  RzButtonEditApplicationToFile->SetEnabled(application);
  RzButtonEditApplicationFiles->SetEnabled(application);
  // The element type is spelled out because the pointers have different types and a plain braced
  // list could not deduce a common one.
  for (TControl* control : std::initializer_list<TControl*>{RzButtonEditDeployToFile, RzButtonEditAppManifestPath,
                                                            RzEditProviderUrl, CheckBoxAllowLocal})
    control->SetEnabled(deployment);
  RzButtonEditUpdateTargetManifest->SetEnabled(update);
}

}  // namespace lw
