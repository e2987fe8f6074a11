// "Options" page of Get File Size.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWGetFileSizeAction.h"

#include "Host/Pages.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TGetFileSizeFrame : public TLWFramePage {
 public:
  TGetFileSizeFrame();

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TRadioButton* rbFile;
  TButtonEdit* edtFileOrDir;  // button: file dialog; second button: folder dialog
  TRadioButton* rbFileSet;
  TComboBox* cmbFileSets;
  TVariableCombo* cmbFormattedVariable;
  TVariableCombo* cmbBytesVariable;

 private:
  TLWGetFileSizeAction* action_ = nullptr;
};

}  // namespace lw
