// The "Resource Compiler" page of Build Delphi: which resource compiler
// builds the project's resources and with which parameters, the manifest put
// into the resources (taken out of the project's .res file when the project
// has none beside it), the custom VCL styles and the compilation of the
// project's resource list.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>

namespace lw {

class TDelphiResourceCompilerFrame : public TLWDelphiEditFrame {
 public:
  TDelphiResourceCompilerFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLWUseProjectSettings GetFrameSettingType() override { return 0; }
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;
  // Fills in the project's manifest when the field is empty: the
  // "<project>Manifest.xml" beside the project, or the manifest resource of
  // its .res file written out under that name; then the VCL styles.
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  // Writes the manifest resource of the project's .res file over the
  // manifest file, keeping the old file as "<manifest>.bak".
  void RegenerateManifestFile(const std::string& projectFile) override;

  TComboBox* cboCompiler = nullptr;
  TButtonEdit* txtCompilerLocation = nullptr;
  TEdit* txtCompilerParams = nullptr;
  TLabel* lblNote = nullptr;
  TGroupBox* grpManifest = nullptr;
  TCheckBox* chkIncludeManifest = nullptr;
  TButtonEdit* txtManifestFile = nullptr;
  TButtonEdit* txtVCLStyles = nullptr;
  TCheckBox* chkCompileProjectResources = nullptr;

 private:
  void CompilerChosen();
  void UpdateCompilerFields();
  void BrowseCompiler();
  void BrowseManifest();
  void EditVCLStyles();
  // The manifest file the page writes: the field's text expanded through
  // the action, or "<project>Manifest.xml" while the field is empty; empty
  // (after telling the user) when the text does not expand.
  std::string ManifestTarget(const std::string& projectFile);
};

}  // namespace lw
