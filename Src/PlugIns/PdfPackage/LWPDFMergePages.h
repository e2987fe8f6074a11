// The page of PDF Merge Files: the two files to merge, the output file and
// the merge options.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TPDFMergeFrame : public TLWFramePage {
 public:
  TPDFMergeFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  TButtonEdit* file1_;
  TButtonEdit* file2_;
  TButtonEdit* output_;
  TCheckBox* outlines_;
  TCheckBox* formFields_;
  TCheckBox* rename_;
};

}  // namespace lw
