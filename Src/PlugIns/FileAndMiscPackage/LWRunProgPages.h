// The pages of Execute Program ("Program") and Run DOS Command (the same
// page dressed for a command, and a read-me page).
#pragma once

#include "Forms/LWFramePage.h"

#include "Host/Pages.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TCustomRunProgramAction;

class TRunProgramFrame : public TLWFramePage {
 public:
  // The code pages of the list, in list order; "Custom" takes the number
  // of the numeric edit.
  enum TCodePageItem { cpDefault = 0, cpAnsi = 1, cpUtf8 = 2, cpCustom = 3 };
  static constexpr const char* kProgramFilter =
      "Program Files (*.exe,*.com)|*.exe;*.com|Batch Files (*.bat)|*.bat|All Files (*.*)|*.*";

  TRunProgramFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLabel& lblProgramFile;
  TButtonEdit& edtProgram;
  TLabel& lblExecuteParams;
  TLabel& lblParams;
  TButtonEdit& edtParams;
  TLabel& lblStartIn;
  TButtonEdit& edtStartIn;
  TLabel& lblOptions;
  TCheckBox& chkWait;
  TCheckBox& chkLogOutput;
  TCheckBox& chkHideWindow;
  TCheckBox& chkCheckReturnCode;
  TComboBox& cboComparator;
  TSpinEdit& spnReturnCode;
  TLabel& lblCodePage;
  TComboBox& cboCodePage;
  TNumericEdit& edtCustomCodePage;

 private:
  void UpdateControls();
  void BrowseProgram();
  void BrowseStartDir();
};

// Run DOS Command's main page: the program page without the program file.
class TRunDosCmdFrame : public TRunProgramFrame {
 public:
  TRunDosCmdFrame();
};

// Run DOS Command's "Read Me" page; reads and writes nothing.
class TRunDOSReadme : public TLWFramePage {
 public:
  TRunDOSReadme();
  void ReadActionData(ILWAction*) override {}
  void WriteActionData(ILWAction*) override {}

  TLabel& lblHeading;
  TMemo& memReadMe;
};

}  // namespace lw
