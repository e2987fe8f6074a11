// The linker page of the Build Delphi action: the map file, the debug
// information, console and remote-debug switches, the memory sizes and the
// executable's description of the action's compiler options.
#pragma once

#include "Host/Pages.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lw {

// A memory size or address typed on the page: a whole number, decimal or
// hexadecimal after "$", from 0 to $FFFFFFFF (what the option holds);
// blanks around it are ignored. Nothing for any other text.
std::optional<uint32_t> ParseLinkerNumber(const std::string& text);
// "$" and eight upper-case hexadecimal digits: 16384 is "$00004000".
std::string FormatLinkerNumber(uint32_t value);

class TDelphiLinkerFrame : public TLWDelphiEditFrame, public IPropertyPageValidation {
 public:
  TDelphiLinkerFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  // Each number that is not one gets its own error box; false when any did.
  bool Validate() override;

  TLWUseProjectSettings GetFrameSettingType() override;
  void DoUpdateState() override;
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;

  TCompilerVersion CompilerVersion() const { return FCompilerVersion; }

  TRadioButton* rbMapFileOff = nullptr;
  TRadioButton* rbMapSegOnly = nullptr;
  TRadioButton* rbMapSegPubs = nullptr;
  TRadioButton* rbMapDetailed = nullptr;
  TCheckBox* cbIncludeTD32 = nullptr;
  TCheckBox* cbExternalTD32 = nullptr;
  TCheckBox* cbConsoleApp = nullptr;
  TCheckBox* cbRemoteDebug = nullptr;
  TEdit* txtStackSize = nullptr;
  TEdit* txtMaxStackSize = nullptr;
  TEdit* txtImageBase = nullptr;
  TEdit* txtExeDescription = nullptr;

 private:
  void ShowOptions(const IDelphiCompilerOptions& options);
  // A separate symbol file exists from Delphi XE on.
  void UpdateExternalTD32();
  TRadioButton* MapButton(int mapFile) const;
  // The number fields in the order they are checked and written: the edit,
  // the start of its error text and the option's setter.
  struct TNumberField {
    TEdit* edit;
    std::string errorText;
    void (IDelphiCompilerOptions::*set)(uint32_t);
  };
  std::array<TNumberField, 3> NumberFields() const;

  TCompilerVersion FCompilerVersion = TCompilerVersion::Delphi3;
};

}  // namespace lw
