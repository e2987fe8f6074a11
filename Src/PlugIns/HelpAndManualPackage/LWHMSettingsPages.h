// The "Options" page both help build actions share: the project, error log
// and variables files, which outputs to build, and (for the 4+ action) the
// Help & Manual version, which decides the outputs offered.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/HelpAndManualPackage/LWHMBaseAction.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class THM3SettingsFrame : public TLWFramePage {
 public:
  THM3SettingsFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // Shows and clears the outputs the selected version offers.
  void VersionChange();

  TLabel* lblVersion = nullptr;
  TButtonEdit* edtProjectFile = nullptr;
  TButtonEdit* edtErrorLogFile = nullptr;
  TButtonEdit* edtVariablesFile = nullptr;
  TCheckBox* chkDontClose = nullptr;
  TCheckBox* chkCompileWinHelp = nullptr;
  TCheckBox* chkCompileHTMLHelp = nullptr;
  TCheckBox* chkCompileMSHelp2 = nullptr;
  TCheckBox* chkCompileBrowserHelp = nullptr;
  TCheckBox* chkCreatePDF = nullptr;
  TCheckBox* chkCreateManual = nullptr;
  TCheckBox* chkCreateMMHelp = nullptr;
  TCheckBox* chkKeepTemp = nullptr;
  TCheckBox* chkFailOnWarnings = nullptr;
  TCheckBox* chkCreateEPub = nullptr;
  TCheckBox* chkCreateMobi = nullptr;
  TCheckBox* chkCreateDocx = nullptr;
  TComboBox* cbxVersion = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;

 private:
  void BrowseProject();
  void BrowseLog();
  void BrowseVariables();
};

}  // namespace lw
