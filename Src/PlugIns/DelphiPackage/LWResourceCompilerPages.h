// The page of the resource compiler action: the script, the compiler's
// options, and the release whose compiler runs, with the choice of compiler
// file shown only for the releases that have one.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWSettingBindings.h"
#include "Host/Registration.h"

#include <vector>

namespace lw {

class TCustomBorlandResourceCompilerAction;

class TResourceCompilerFrame : public TLWFramePage {
 public:
  TResourceCompilerFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // The compiler-file panel shows while the selected release chooses its
  // compiler file (Delphi 2010 and later).
  void CompilerVersionChanged();

  TButtonEdit* txtResourceScript = nullptr;
  TEdit* txtOutputFile = nullptr;
  TEdit* txtIncludePath = nullptr;
  TEdit* txtExtraParams = nullptr;
  TCheckBox* chkVerbose = nullptr;
  TCheckBox* chkMCBS = nullptr;
  TComboBox* cboCompilerVersion = nullptr;
  TPanel* PanelResCompiler = nullptr;
  TComboBox* cboResCompiler = nullptr;

 private:
  void FillCompilerVersions();

  TSettingBindings<TCustomBorlandResourceCompilerAction> bindings_;
};

std::vector<TPropertyPageFactory> ResourceCompilerPages();

}  // namespace lw
