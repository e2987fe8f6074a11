// The project page of the Build Delphi action: the project file, release,
// platform and configuration, and which groups of settings come from the
// project's settings file. It drives the other pages of the action.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiBaseEditFrame.h"

namespace lw {

class TDelphiProjectPage : public TLWDelphiEditFrame {
 public:
  TDelphiProjectPage();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLWUseProjectSettings GetFrameSettingType() override { return 0; }
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
};

}  // namespace lw
