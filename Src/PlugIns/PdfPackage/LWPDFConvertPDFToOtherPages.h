// The page of Convert PDF: source and output files and the output format.
// Choosing an output file ticks the format its extension names; clicking
// a format gives the output file that format's extension.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/StdControls.h"

#include <string>
#include <vector>

namespace lw {

// A format button that tells when the mouse button is released over it,
// also when it was ticked already; ticking it from code tells nothing.
class TPDFFormatButton : public TRadioButton {
 public:
  void UserClick() override {
    TRadioButton::UserClick();
    if (OnMouseUp) OnMouseUp();
  }
  TNotifyEvent OnMouseUp;
};

class TPDFConvertPDFToOtherFrame : public TLWFramePage {
 public:
  TPDFConvertPDFToOtherFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  // The format button of a caption ("HTML", "Bitmap", ..., "PNG").
  TPDFFormatButton& FormatButton(const std::string& caption);

 private:
  void OutputChosen();
  void FormatClicked(const std::string& caption);

  TButtonEdit* source_;
  TButtonEdit* output_;
  std::vector<TPDFFormatButton*> formats_;
};

}  // namespace lw
