// The PDF back end's one entry point. The PDF package opens liblwpdf.so
// with dlopen when its first action runs and makes its documents and
// engines through this object, so lwrun's start-up never loads qpdf,
// poppler, cairo, pango, libtiff or libjpeg.
#pragma once

#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfExport.h"

#include <memory>

namespace lw {

enum class TgtEngineKind { HTML, XHTML, Text, RTF, Excel, EMF, JPEG };

class IPdfBackEnd {
 public:
  virtual std::unique_ptr<TgtPDFDocument> NewDocument() const = 0;
  virtual std::unique_ptr<TgtRichTextEngine> NewPDFEngine() const = 0;
  virtual std::unique_ptr<TgtCustomDocumentEngine> NewEngine(TgtEngineKind kind) const = 0;
  virtual std::unique_ptr<TgtCustomDocumentEngine> NewBMPEngine(TgtPixelFormat format) const = 0;
  virtual std::unique_ptr<TgtCustomDocumentEngine> NewTIFFEngine(TgtTIFFCompression compression,
                                                                 bool multiPage) const = 0;

 protected:
  ~IPdfBackEnd() = default;
};

}  // namespace lw

// The object lives as long as the process.
extern "C" const lw::IPdfBackEnd* LWPdfBackEnd();
