// Convert to PDF: an RTF file laid out as a PDF file.
#pragma once

#include "PlugIns/PdfPackage/LWPDFBaseAction.h"

namespace lw {

class TLWPDFConvertToPDFAction : public TLWPDFBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Convert to PDF"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 7970; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ConvertToPDF.html"; }

  std::string OutputPDFFile;
  std::string SourceFile;

 protected:
  bool DoPDFOperation(TgtPDFDocument& document) override;
};

}  // namespace lw
