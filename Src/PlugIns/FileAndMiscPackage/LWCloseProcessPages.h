// The "Close Process" page of Close Process.
#pragma once

#include "Forms/LWFramePage.h"

#include "Host/Pages.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TCloseProcessFrame : public TLWFramePage {
 public:
  TCloseProcessFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // C++ initialises members in declaration order, so this order, not that of the constructor's
  // initialiser list, decides the order in which the controls are created.
  TLabel& lblProcess;
  TLabel& lblProcessID;
  TEdit& edtProcessID;
  TLabel& lblMessage;
  TRadioButton& rbQuit;
  TRadioButton& rbClose;
  TLabel& lblOptions;
  TCheckBox& chkTimeout;
  TSpinEdit& spnTimeoutLimit;
  TLabel& lblSeconds;
};

}  // namespace lw
