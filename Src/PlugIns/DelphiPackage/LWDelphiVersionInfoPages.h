// The "Version Info" page of the Build Delphi action: whether a version
// resource is written into the project, its four numbers and how they are
// kept up to date, the module attributes, language and code page, the grid
// of version keys, and whether the numbers come from the project's
// settings file or from a property set of the build project. The page can
// also read a project's own version information into its controls: it is
// the version view the project's version-information filer fills.
#pragma once

#include "Host/VersionInformation.h"
#include "Platform/UI/Grids.h"
#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>
#include <vector>

namespace lw {

// The kinds of property set that hold Win32 version information, as one
// text: each kind in double quotes, separated by commas.
std::string GetWin32PropertySetsStrs();
// The kind whose sets hold the whole version resource, not only numbers.
inline constexpr const char* kWin32VersionInfoKind = "Win32 Version Info";

class TDelphiVersionInfoFrame : public TLWDelphiEditFrame, public IWritableVersionInformation {
 public:
  // Rows of the key grid, the header included, when it is filled from the
  // action; it grows when the action holds more keys.
  static constexpr int kKeyGridRows = 20;

  TDelphiVersionInfoFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLWUseProjectSettings GetFrameSettingType() override {
    return TLWUseProjectSettings(1u << static_cast<int>(TLWUseProjectSetting::usVersionInfo));
  }
  void DoUpdateState() override { UpdateCtrls(); }
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;
  void DelphiPlatformChange(TPlatform newPlatform, TPlatform oldPlatform, bool mustReload) override;
  void DelphiConfigChange(const std::string& config, bool mustReload) override;

  // IWritableVersionInformation: a filer reading a project sets the
  // controls through these.
  void SetMajorVersion(int value) override { spMajorVer->SetValue(value); }
  void SetMinorVersion(int value) override { spMinorVer->SetValue(value); }
  void SetReleaseVersion(int value) override { spReleaseVer->SetValue(value); }
  void SetBuildVersion(int value) override { spBuildNo->SetValue(value); }
  void SetIsDebugFlag(bool value) override { cbDebugBuild->SetChecked(value); }
  void SetIsPrivateFlag(bool value) override { cbPrivateBuild->SetChecked(value); }
  void SetIsPreReleaseFlag(bool value) override { cbPreRelease->SetChecked(value); }
  void SetIsSpecialFlag(bool value) override { cbSpecialBuild->SetChecked(value); }
  void SetIsDLLFileType(bool value) override { cbDLL->SetChecked(value); }
  void SetLocale(int value) override;
  void SetCodePage(int value) override { txtCodePage->SetText(std::to_string(value)); }
  void SetVersionInfoKeys(const std::string& text) override;
  void SetIncludeCompileDate(bool value) override { chkIncludeDate->SetChecked(value); }
  void SetLinkFileAndProductVersion(bool value) override { cbLinkProductVersion->SetChecked(value); }
  void SetAutoUpdateFileVersionString(bool value) override { cbAutoUpdateFileVersion->SetChecked(value); }
  void SetAutoUpdateProductVersionString(bool value) override { cbAutoUpdateProductVersion->SetChecked(value); }
  void SetAutoIncBuild(bool value) override { cbIncBuildNum->SetChecked(value); }
  void SetIncludeVerInfo(bool value) override { cbIncludeVerInfo->SetChecked(value); }
  void SetProductVersionString(const std::string& value) override { SetVersionInfoKey("ProductVersion", value); }
  void SetFileVersionString(const std::string& value) override { SetVersionInfoKey("FileVersion", value); }
  void SetVersionInfoKey(const std::string& key, const std::string& value) override;
  void RemoveVersionInfoKey(const std::string&) override {}

  // The key lines the grid holds below its header: rows with a key, as
  // key "=" value.
  std::vector<std::string> GridKeyLines() const;

  // The enabling rules, run after every change that affects them.
  void UpdateCtrls();

  // The last release, platform and configuration the project page
  // announced: the project's version information is read for them.
  TCompilerVersion CompilerVersion() const { return compilerVersion_; }
  TPlatform Platform() const { return platform_; }
  const std::string& ConfigName() const { return configName_; }

  TCheckBox* cbIncludeVerInfo = nullptr;
  TPanel* pnlVersionInfo = nullptr;
  TPanel* pnlVersionNumbers = nullptr;
  TSpinEdit* spMajorVer = nullptr;
  TSpinEdit* spMinorVer = nullptr;
  TSpinEdit* spReleaseVer = nullptr;
  TSpinEdit* spBuildNo = nullptr;
  TCheckBox* cbIncBuildNum = nullptr;
  TCheckBox* chkUseVersionFromDOF = nullptr;
  TGroupBox* pnlAttribs = nullptr;
  TCheckBox* cbDebugBuild = nullptr;
  TCheckBox* cbPreRelease = nullptr;
  TCheckBox* cbPrivateBuild = nullptr;
  TCheckBox* cbSpecialBuild = nullptr;
  TCheckBox* cbDLL = nullptr;
  TCheckBox* cbAutoUpdateFileVersion = nullptr;
  TCheckBox* cbAutoUpdateProductVersion = nullptr;
  TCheckBox* cbLinkProductVersion = nullptr;
  TComboBox* cbLocale = nullptr;
  TLabel* lblLocaleID = nullptr;
  TEdit* txtCodePage = nullptr;
  TStringGrid* VersionKeyGrid = nullptr;
  TCheckBox* chkIncludeDate = nullptr;
  TCheckBox* chkUpdateDOF = nullptr;
  TCheckBox* chkUpdateVersionInfoKeys = nullptr;
  TCheckBox* chkUsePropSet = nullptr;
  TComboBox* cbPropSets = nullptr;

 private:
  TSpinEdit& AddNumber(TWinControl& parent, const std::string& name, const std::string& caption);
  // Puts the key lines into the rows below the header, in order, with at
  // least minRows rows; rows left over are emptied.
  void FillKeyGrid(const std::vector<std::string>& lines, int minRows);
  void SetHeaderCells();
  // Locks the numbers and both auto-update boxes while the numbers come
  // from the project's settings file.
  void ApplyVersionNumbersRule();
  // Writes the four numbers into the "FileVersion" row while that key is
  // kept up to date.
  void UpdateFileVersionRow();
  void ShowLocaleID();
  void UsePropSetClicked();

  TCompilerVersion compilerVersion_ = TCompilerVersion::Delphi7;
  TPlatform platform_ = TPlatform::Win32;
  std::string configName_;
};

}  // namespace lw
