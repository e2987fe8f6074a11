// The page of Convert to PDF: the RTF source and the PDF file to write.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TPDFConvertToPDFFrame : public TLWFramePage {
 public:
  TPDFConvertToPDFFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  TButtonEdit* source_;
  TButtonEdit* output_;
};

}  // namespace lw
