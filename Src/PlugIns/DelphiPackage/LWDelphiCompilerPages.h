// The compiler page of the Build Delphi action: the code-generation,
// syntax, runtime-check, debugging and message switches of the compiler
// options, four switches of the action, and the list of single compiler
// warnings, edited in the check-list dialog up to Delphi 2007 and in the
// three-state grid from Delphi 2009 on.
//
// The page follows the release the project page broadcasts: it offers the
// warnings button only where the compiler takes single warnings, and shows
// record alignment as a check box for the releases that only switch it on
// or off, as a list of sizes for the others.
#pragma once

#include "Host/Pages.h"
#include "Platform/StringList.h"
#include "Platform/UI/Controls.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"
#include "PlugIns/DelphiPackage/LWDelphiBaseEditPages.h"

#include <string>
#include <vector>

namespace lw {

class IDelphiCompilerOptions;

class TDelphiCompilerFrame : public TLWDelphiEditFrame, public IPropertyPageActivate {
 public:
  // Reads the list of all warnings from the program's folder; raises the
  // file error when it is missing, so the page is not built.
  TDelphiCompilerFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void OnPageActivate() override;
  void OnPageDeActivate() override {}

  TLWUseProjectSettings GetFrameSettingType() override;
  void DoUpdateState() override;
  void LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions& settings) override;
  void DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& config,
                           bool mustReload) override;

  // The release whose rules the page follows.
  TCompilerVersion DelphiVersion() const { return FDelphiVersion; }
  // The warnings that differ from their default ("-w-IDENT=d"), as the
  // page will write them.
  const TStringList& Warnings() const { return FWarnings; }
  const TStringList& WarningsList() const { return FWarningsList; }

  // Whether a release shows record alignment as the list of sizes (the
  // others have the on/off check box).
  static bool ShowsAlignmentSizes(TCompilerVersion version);
  // Whether a release's compiler takes single warnings.
  static bool HasWarningSwitches(TCompilerVersion version);

  TCheckBox* cbOptimization = nullptr;
  TCheckBox* cbPentiumSafe = nullptr;
  TCheckBox* cbRecordAlign = nullptr;
  TLabel* lblRecordAlign = nullptr;
  TComboBox* cboRecordAlign = nullptr;
  TCheckBox* cbStackFrames = nullptr;
  TCheckBox* cbStringChecks = nullptr;
  TComboBox* cboCodeInlining = nullptr;
  TCheckBox* cbVarStrCheck = nullptr;
  TCheckBox* cbFullBoolEval = nullptr;
  TCheckBox* cbExtSyntax = nullptr;
  TCheckBox* cbTypedPointers = nullptr;
  TCheckBox* cbOpenParameters = nullptr;
  TCheckBox* cbHugeStrings = nullptr;
  TCheckBox* cbAssignConst = nullptr;
  TCheckBox* cbRangeCheck = nullptr;
  TCheckBox* cbInOutCheck = nullptr;
  TCheckBox* cbOverflowCheck = nullptr;
  TCheckBox* cbDebugInfo = nullptr;
  TCheckBox* cbLocalSymbols = nullptr;
  TCheckBox* cbSymbolInfo = nullptr;
  TCheckBox* cbDefinitionsOnly = nullptr;
  TCheckBox* cbAssertions = nullptr;
  TCheckBox* cbDebugDCU = nullptr;
  TCheckBox* cbShowHints = nullptr;
  TCheckBox* cbShowWarnings = nullptr;
  TButton* btnWarnings = nullptr;
  TCheckBox* cbHintsAsErrors = nullptr;
  TCheckBox* cbWarningsAsErrors = nullptr;
  TCheckBox* cbAllowImplicitImport = nullptr;
  TCheckBox* chkKeepCFG = nullptr;
  TCheckBox* cbGenerateDoc = nullptr;

 private:
  // One check box bound to a Boolean option, in the order they are written.
  struct TOptionBox {
    TCheckBox* TDelphiCompilerFrame::*box;
    bool (IDelphiCompilerOptions::*get)() const;
    void (IDelphiCompilerOptions::*set)(bool);
  };
  static const std::vector<TOptionBox>& OptionBoxes();

  void ReadOptions(const IDelphiCompilerOptions& options);
  void WriteOptions(IDelphiCompilerOptions& options) const;
  void EditWarnings();

  TCompilerVersion FDelphiVersion = TCompilerVersion::Delphi3;
  TStringList FWarningsList;
  TStringList FWarnings;
};

}  // namespace lw
