// The page of PDF Merge Files: the two files to merge, the output file and
// the merge options.
#pragma once

#include "Host/Pages.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TPDFMergeFrame : public TFrame, public IPropertyPage {
 public:
  TPDFMergeFrame();
  std::string PageName() override { return "Merge Options"; }
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  ILWAction* action_ = nullptr;  // kept for the browse buttons
  TButtonEdit* file1_;
  TButtonEdit* file2_;
  TButtonEdit* output_;
  TCheckBox* outlines_;
  TCheckBox* formFields_;
  TCheckBox* rename_;
};

}  // namespace lw
