// The project page of the Build Delphi action: the project file, release,
// platform and configuration, the icon, the starting folder, extra options,
// runtime packages, and which groups of settings come from the project's
// settings file at build time. It drives the other pages of the action: it
// tells them of every change of release, platform and configuration, finds
// the project's settings file and lists its configurations, extracts the
// project icon, and loads all settings of the project into every page.
#pragma once

#include "Platform/UI/Menus.h"
#include "Platform/UI/Timers.h"
#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>
#include <vector>

namespace lw {

class TDelphiCompilerAction;

// The build configurations a .dproj file declares: for Delphi 2007 the
// names in its property groups' conditions, from Delphi 2009 on its
// BuildConfiguration items except "Base"; other releases have none. Raises
// std::runtime_error when the file does not load.
std::vector<std::string> LoadProjectConfigurations(const std::string& fileName, TCompilerVersion version);

// True when list, a ";"-separated list of package names, holds name as one
// of its entries (without regard to case).
bool PackageListContains(const std::string& list, const std::string& name);

class TDelphiProjectPage : public TLWDelphiEditFrame, public IPropertyPageActivate, public IPropertyPageValidation {
 public:
  static constexpr const char* kProjectFilter =
      "Delphi Project Files (*.dpr)|*.dpr|Delphi Package Files (*.dpk)|*.dpk|Delphi Unit Files (*.pas)|*.pas|"
      "Delphi Packages and Projects (*.dpk, *.dpr)|*.dpk;*.dpr|All Delphi Files|*.dpk;*.dpr;*.pas";
  // Where the project dialog's last file type is kept (HKEY_CURRENT_USER).
  static constexpr const char* kOptionsKey = "\\Software\\Corvane\\Loomwright\\8.0\\Options\\BorlandDelphi";
  static constexpr const char* kProjectFilterValue = "ProjectFilter";

  TDelphiProjectPage();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void OnPageActivate() override;
  void OnPageDeActivate() override {}
  bool Validate() override;

  TLWUseProjectSettings GetFrameSettingType() override { return 0; }
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;

  // Finds the project's settings file, its configurations, resource file
  // and icon.
  void LoadProject();
  // Refills the configuration list from the settings file, keeping the
  // current choice where the file offers it; config is selected when given
  // and listed.
  void DoLoadConfigNames(const std::string& config);
  // Looks for the release's settings file beside the project.
  void UpdateLoadSettingsButton();

  // The settings file found beside the project (.dof in the first, .bdsproj
  // or .dproj in the second; at most one is set) and the resource file.
  const std::string& DofFileName() const { return FDOFFileName; }
  const std::string& BdsProjFileName() const { return FBDSProjFileName; }
  const std::string& ResFileName() const { return FResFileName; }
  TCompilerVersion CompilerVersion() const { return FCompilerVersion; }
  TPlatform Platform() const { return FPlatform; }
  TLWUseProjectSettings UseProjectSettings() const { return FUseProjectSettings; }

  TButtonEdit* txtProjectFile = nullptr;
  TMenuButton* cmdLoadDOFSettings = nullptr;
  TPopupMenu* mnuLoadDOF = nullptr;
  TMenuItem* mnuLoadProjectSettings = nullptr;
  TMenuItem* mnuRegenerateManifest = nullptr;
  TButtonEdit* txtIconFile = nullptr;
  TImage* IconDisplay = nullptr;
  TComboBox* cboCompilerVersion = nullptr;
  TComboBox* cboPlatform = nullptr;
  TCheckBox* chkD5WorkAround = nullptr;
  TCheckBox* chkUseEurekaLog = nullptr;
  TCheckBox* chkUseFastDCC = nullptr;
  TCheckBox* chkUse64BitCompiler = nullptr;
  TCheckBox* chkUseProjectSettings = nullptr;
  TCheckBox* chkUsePackageSettingsFromProject = nullptr;
  TCheckBox* chkUseCompilerSettingsFromProject = nullptr;
  TCheckBox* chkUseLinkerSettingsFromProject = nullptr;
  TCheckBox* chkUseDirectorySettingsFromProject = nullptr;
  TCheckBox* chkUseVersionInfoSettingsFromProject = nullptr;
  TLabel* lblProjectConfig = nullptr;
  TComboBox* cboConfigName = nullptr;
  TCheckBox* chkUpdateDOF = nullptr;
  TCheckBox* chkBuildAll = nullptr;
  TCheckBox* chkRegenRes = nullptr;
  TCheckBox* chkUpdatePackageSrc = nullptr;
  TCheckBox* chkUsePackages = nullptr;
  TButtonEdit* txtPackages = nullptr;
  TButtonEdit* txtStartDir = nullptr;
  TEdit* txtExtraOptions = nullptr;
  TTimer* statusUpdateTimer = nullptr;
  TTimer* tmrProjectLoad = nullptr;
  TOpenDialog* dlgProject = nullptr;
  TOpenDialog* dlgIcon = nullptr;

 private:
  void InitPage();
  void FinishReading();
  void CompilerVersionChanged();
  void PlatformChanged();
  void ConfigChanged();
  void ProjectFileChanged();
  void SettingsSourceClicked();
  void UpdateRegenerateResource();
  void LoadProjectSettingsClicked();
  void RegenerateManifestClicked();
  void BrowseProject();
  void BrowseIcon();
  void BrowsePackage();
  void BrowseStartDir();
  // A settings file chosen in place of the project: the .dpr or .dpk of the
  // same name when the user takes it.
  std::string CheckChosenProject(const std::string& fileName);
  void ShowIcon(const std::string& fileName);
  void ShowProjectIcon(const std::string& projectFile);
  std::vector<TCheckBox*> GroupBoxes() const;
  // Expansion through the kept action: the text as it stood when it does
  // not expand, or empty.
  std::string Expand(const std::string& text) const;
  std::string Resolve(const std::string& text) const;

  TDelphiCompilerAction* FAction = nullptr;
  std::string FDOFFileName;
  std::string FBDSProjFileName;
  std::string FResFileName;
  TCompilerVersion FCompilerVersion = TCompilerVersion::Delphi10_3;
  TPlatform FPlatform = TPlatform::Win32;
  TLWUseProjectSettings FUseProjectSettings = 0;
  bool FLoading = false;
  bool FUpdatingSource = false;
};

}  // namespace lw
