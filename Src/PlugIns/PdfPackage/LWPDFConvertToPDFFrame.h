// The page of Convert to PDF: the RTF source and the PDF file to write.
#pragma once

#include "Host/Pages.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TPDFConvertToPDFFrame : public TFrame, public IPropertyPage {
 public:
  TPDFConvertToPDFFrame();
  std::string PageName() override { return "Convert Options"; }
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  ILWAction* action_ = nullptr;  // kept for the browse buttons
  TButtonEdit* source_;
  TButtonEdit* output_;
};

}  // namespace lw
