// The base of every page of the Build Delphi action. The pages tell one
// another, through the action's page container, when the release, the
// platform or the configuration changes, when settings were loaded from the
// project's settings file, when the manifest is to be regenerated, and when
// groups of settings switch between being set on the pages and being taken
// from the project's settings file at build time (a page of such a group is
// then disabled and says so in its red label).
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace lw {

class IDelphiCompilerOptions;

// What a Build Delphi page answers to its sibling pages.
class ILWDelphiEditFrame {
 public:
  virtual ~ILWDelphiEditFrame() = default;
  virtual void RegenerateManifestFile(const std::string& projectFile) = 0;
  virtual void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) = 0;
  virtual void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                                   bool mustReload) = 0;
  virtual void DelphiPlatformChange(TPlatform newPlatform, TPlatform oldPlatform, bool mustReload) = 0;
  virtual void DelphiConfigChange(const std::string& config, bool mustReload) = 0;
  virtual void SettingsSourceChanged(TLWUseProjectSettings value) = 0;
};

// Calls op on every page of the container that answers ILWDelphiEditFrame,
// first to last; nothing without a container.
void BroadcastToDelphiPages(IPropertyPageContainer* container, const std::function<void(ILWDelphiEditFrame&)>& op);

class TLWDelphiEditFrame : public TLWFramePage, public ILWDelphiEditFrame {
 public:
  static constexpr const char* kDisabledCaption =
      "This page is disabled,  settings will be loaded from the project file (see Project tab.)";

  explicit TLWDelphiEditFrame(std::string pageName);

  // The groups of settings the page edits; the page is disabled while any
  // of them is taken from the project's settings file.
  virtual TLWUseProjectSettings GetFrameSettingType() = 0;
  // Refreshes the page's own enabling and visibility.
  virtual void DoUpdateState() {}

  void RegenerateManifestFile(const std::string& /*projectFile*/) override {}
  void DelphiVersionChange(TCompilerVersion /*version*/, TPlatform /*platform*/, const std::string& /*config*/,
                           bool /*mustReload*/) override {}
  void DelphiPlatformChange(TPlatform /*newPlatform*/, TPlatform /*oldPlatform*/, bool /*mustReload*/) override {}
  void DelphiConfigChange(const std::string& /*config*/, bool /*mustReload*/) override {}
  // Disables the page when it edits a group in value, enables it again
  // (and refreshes its state) otherwise; the red label shows while disabled.
  void SettingsSourceChanged(TLWUseProjectSettings value) final;

  TLabel* lblDisabled = nullptr;
  // The names of the controls the page disabled, to enable them again.
  const std::vector<std::string>& DisabledControlNames() const { return disabledNames_; }

 protected:
  // Calls op on every Build Delphi page of this page's container, this one
  // included.
  void Broadcast(const std::function<void(ILWDelphiEditFrame&)>& op);

 private:
  void DisableControls();
  void EnableControls();

  std::vector<std::string> disabledNames_;
};

}  // namespace lw
