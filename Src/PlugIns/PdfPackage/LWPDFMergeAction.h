// PDF Merge Files: a new PDF file made of the pages of two PDF files.
#pragma once

#include "PlugIns/PdfPackage/LWPDFBaseAction.h"

namespace lw {

class TLWPDFMergeAction : public TLWPDFBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "PDF Merge Files"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 7960; }
  std::string GetQuickHelpFilename() override { return "Plugins\\PDFMerge.html"; }

  std::string PDFFile1;
  std::string PDFFile2;
  std::string OutputPDFFile;
  bool IncludeOutlines = false;
  bool IncludeFormFields = false;
  bool RenameLikeNameFields = false;

 protected:
  bool DoPDFOperation(TgtPDFDocument& document) override;
};

}  // namespace lw
