// The page of PDF Insert Text: source and output files, position, page
// range and the HTML text.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TPDFEditFrame : public TLWFramePage {
 public:
  TPDFEditFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  // The output box is used exactly when the source file is not edited.
  void UpdateOutputBox();

  TButtonEdit* input_;
  TCheckBox* editSource_;
  TButtonEdit* output_;
  TEdit* x_;
  TEdit* y_;
  TEdit* pageRange_;
  TMemo* html_;
};

}  // namespace lw
