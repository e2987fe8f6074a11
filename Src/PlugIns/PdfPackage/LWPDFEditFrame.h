// The page of PDF Insert Text: source and output files, position, page
// range and the HTML text.
#pragma once

#include "Host/Pages.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TPDFEditFrame : public TFrame, public IPropertyPage {
 public:
  TPDFEditFrame();
  std::string PageName() override { return "Insert Text Options"; }
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  // The output box is used exactly when the source file is not edited.
  void UpdateOutputBox();

  ILWAction* action_ = nullptr;  // kept for the browse buttons
  TButtonEdit* input_;
  TCheckBox* editSource_;
  TButtonEdit* output_;
  TEdit* x_;
  TEdit* y_;
  TEdit* pageRange_;
  TMemo* html_;
};

}  // namespace lw
