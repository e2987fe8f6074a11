// The directories page of the Build Delphi action: the output folders,
// search and library paths, conditional defines, unit aliases, namespace
// prefixes and framework of the action's compiler options. The library
// path and the prefixes follow the release and platform the project page
// announces.
#pragma once

#include "Host/Pages.h"
#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>

namespace lw {

// The library path a new action of a release and platform starts with: the
// IDE's registry value, or the global options' path when they keep their own.
std::string DefaultLibraryPath(TCompilerVersion version, TPlatform platform);

class TDelphiDirFrame : public TLWDelphiEditFrame, public IPropertyPageActivate, public IPropertyPageGetHint {
 public:
  TDelphiDirFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void OnPageActivate() override;
  void OnPageDeActivate() override {}
  // IDE variables of the current release in a hint appear resolved.
  void GetHint(std::string& hint) override;

  TLWUseProjectSettings GetFrameSettingType() override;
  void DoUpdateState() override;
  // Everything but the library path and the switch that takes the global
  // one comes from the project.
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;
  void DelphiPlatformChange(TPlatform newPlatform, TPlatform oldPlatform, bool mustReload) override;

  TCompilerVersion DelphiVersion() const { return FDelphiVer; }
  TPlatform Platform() const { return FPlatform; }

  TButtonEdit* txtOutputDir = nullptr;
  TButtonEdit* txtUnitOutputDir = nullptr;
  TButtonEdit* txtBPLOutputDir = nullptr;
  TButtonEdit* txtDCPOutputDir = nullptr;
  TButtonEdit* txtDirSearch = nullptr;
  TCheckBox* chkUseDOFSearchPath = nullptr;
  // Its button edits the path; the second one reloads the default.
  TButtonEdit* txtLibraryPath = nullptr;
  TCheckBox* chkUseDelphiLibraryPath = nullptr;
  TEdit* txtConditionals = nullptr;
  TCheckBox* chkUseConditionalsFromDOF = nullptr;
  TButtonEdit* txtAliases = nullptr;
  TButtonEdit* txtNameSpacePrefixes = nullptr;
  TEdit* txtDefaultNamespace = nullptr;
  TLabel* lblFrameworkType = nullptr;
  TComboBox* cboFrameWorkType = nullptr;

 private:
  void ShowOptions(const IDelphiCompilerOptions& options, bool withLibraryPath);
  void UpdateFieldStates();
  // Puts the new default in place of an empty path or of the old default;
  // a path the user made stays.
  void SwapLibraryPath(const std::string& oldDefault, const std::string& newDefault);
  // The selected framework's default prefixes replace the field's text.
  void FrameworkChanged();
  void EditList(TButtonEdit& edit, const std::string& caption, const std::string& title, bool hideBrowse);
  void ReloadLibraryPath();

  TCompilerVersion FDelphiVer = TCompilerVersion::Delphi3;
  TPlatform FPlatform = TPlatform::Win32;
  bool FLoading = false;
};

}  // namespace lw
