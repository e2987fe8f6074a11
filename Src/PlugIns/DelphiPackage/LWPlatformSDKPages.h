// The "Platform SDK" page of Build Delphi: where the SDK of a macOS or
// Linux target comes from (the project's, an .sdk file, or folders given
// here). Windows targets and releases before XE5 need none, so the page is
// disabled for them.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>

namespace lw {

class TPlatformSDKFrame : public TLWDelphiEditFrame {
 public:
  TPlatformSDKFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLWUseProjectSettings GetFrameSettingType() override { return 0; }
  void LoadSettingsFromProject(const std::string&, IDelphiCompilerOptions&) override {}
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;
  void DelphiPlatformChange(TPlatform newPlatform, TPlatform oldPlatform, bool mustReload) override;

  TLabel* lblCompilerVersion = nullptr;
  TLabel* lblPlatform = nullptr;
  TComboBox* cboSDKSource = nullptr;
  TButtonEdit* txtSDKFile = nullptr;
  TButtonEdit* txtSysRoot = nullptr;
  TButtonEdit* txtLibPaths = nullptr;
  TButtonEdit* txtFrameworkPaths = nullptr;

 private:
  void UpdateEnabling();
  void EditPaths(TButtonEdit& edit, const std::string& caption, const std::string& title);

  TCompilerVersion FCompilerVersion = TCompilerVersion::Delphi7;
  TPlatform FPlatform = TPlatform::Win32;
};

}  // namespace lw
