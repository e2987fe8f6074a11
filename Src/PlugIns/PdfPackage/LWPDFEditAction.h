// PDF Insert Text: HTML-formatted text drawn at a position on a range of
// pages, saved to a second file or over the input file.
#pragma once

#include "PlugIns/PdfPackage/LWPDFBaseAction.h"

namespace lw {

class TLWPDFEditAction : public TLWPDFBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "PDF Insert Text"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 7980; }
  std::string GetQuickHelpFilename() override { return "Plugins\\PDFInsertText.html"; }

  std::string InputPDFFile;
  std::string OutputPDFFile;
  std::string HTMLTextOut;
  std::string TextOutX;
  std::string TextOutY;
  std::string PageRange;
  bool EditInputFile = false;

 protected:
  bool DoPDFOperation(TgtPDFDocument& document) override;
};

}  // namespace lw
