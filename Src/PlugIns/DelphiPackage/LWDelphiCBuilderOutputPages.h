// The "CBuilder" page of Build Delphi: what the compiler produces for
// C++Builder (DCUs, C or C++ object files, all C++Builder files, header
// files) and where. It belongs to the linker settings, so it is disabled
// with the linker page while those come from the project file.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>

namespace lw {

class TCBuilderOutputFrame : public TLWDelphiEditFrame {
 public:
  TCBuilderOutputFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLWUseProjectSettings GetFrameSettingType() override {
    return 1u << static_cast<int>(TLWUseProjectSetting::usLinker);
  }
  // Re-applies the release's and platform's rules when the page is enabled
  // again, since changes that came while it was disabled are undone then.
  void DoUpdateState() override;
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;
  void DelphiPlatformChange(TPlatform newPlatform, TPlatform oldPlatform, bool mustReload) override;

  TGroupBox* grpLinkerOutput = nullptr;
  TRadioButton* rbGenerateBPUs = nullptr;
  TRadioButton* rbGenerateCObjs = nullptr;
  TRadioButton* rbGenerateCPPObjs = nullptr;
  TRadioButton* rbGenerateAllCBuilder = nullptr;
  TCheckBox* cbIncludeNamespaces = nullptr;
  TCheckBox* cbExportAllSymbols = nullptr;
  TCheckBox* cbGenerateHPP = nullptr;
  TButtonEdit* txtOBJOutputDir = nullptr;
  TButtonEdit* txtBPIOutputDir = nullptr;
  TButtonEdit* txtHPPOutputDir = nullptr;

 private:
  void ReadOptions(const IDelphiCompilerOptions& options);
  void EnableCheckBoxes(bool enabled);
  void EnableFolders(bool enabled);
  TRadioButton* OutputButton(int index) const;

  TCompilerVersion FDelphiVersion = TCompilerVersion::Delphi7;
  TPlatform FPlatform = TPlatform::Win32;
};

}  // namespace lw
