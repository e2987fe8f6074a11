// The two pages of the manifest action: the general options with the
// signing certificate, and the manifest kind with its files.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetMageAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

class TLWMageActionFrame : public TBoundToolPage<TLWMageAction> {
 public:
  TLWMageActionFrame();

  TButtonEdit* RzButtonEditTlbFile;
  TEdit* EditProjectName;
  TEdit* EditProjectVersion;
  TComboBox* ComboBoxTargetProcessor;
  TComboBox* ComboBoxTrustLevel;
  TButtonEdit* RzButtonEditCertPath;
  TPasswordEdit* EditCertificatePassword;
};

// Each manifest kind enables its own controls; writing stores every edit,
// the disabled ones too.
class TLWMageModeFrame : public TBoundToolPage<TLWMageAction, TLWFramePage> {
 public:
  TLWMageModeFrame();

  TRadioButton* RadioButtonApplicationManifest;
  TRadioButton* RadioButtonDeploymentManifest;
  TRadioButton* RadioButtonUpdateManifest;
  TButtonEdit* RzButtonEditApplicationFiles;
  TButtonEdit* RzButtonEditApplicationToFile;
  TButtonEdit* RzButtonEditDeployToFile;
  TButtonEdit* RzButtonEditAppManifestPath;
  TEdit* RzEditProviderUrl;
  TCheckBox* CheckBoxAllowLocal;
  TButtonEdit* RzButtonEditUpdateTargetManifest;

 protected:
  void AfterRead(TLWMageAction&) override { UpdateMode(); }
  void UpdateMode();
};

}  // namespace lw
