// Convert PDF: every page of a PDF file rendered into one of nine formats.
#pragma once

#include "PlugIns/PdfPackage/LWPDFBaseAction.h"

namespace lw {

enum TPDFOutputType { otUnknown, otHTML, otBMP, otEMF, otExcel, otJPEG, otRTF, otText, otTIFF, otXHTML };

class TgtCustomDocumentEngine;

class TLWPDFConvertPDFToOtherAction : public TLWPDFBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Convert PDF"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 7990; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ConvertPDF.html"; }

  std::string OutputTypeToText(TPDFOutputType type) const;

  std::string OutputFile;
  std::string SourcePDFFile;
  TPDFOutputType OutputType = otUnknown;

 protected:
  bool DoPDFOperation(TgtPDFDocument& document) override;
};

// The engine of an output type with its settings; nullptr for otUnknown.
std::unique_ptr<TgtCustomDocumentEngine> NewExportEngine(TPDFOutputType type);

}  // namespace lw
