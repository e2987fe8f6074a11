/*
 * Makes the documents and export engines behind the back end's single C entry point. Each factory
 * method returns a fresh object that the caller owns, so the one shared factory keeps no state.
 * For bitmaps and TIFF it sets the format options before handing the engine over.
 */
#include "Platform/Pdf/PdfBackEnd.h"

namespace lw {

namespace {

class TPdfBackEnd final : public IPdfBackEnd {
 public:
  std::unique_ptr<TgtPDFDocument> NewDocument() const override { return NewPdfDocument(); }
  std::unique_ptr<TgtRichTextEngine> NewPDFEngine() const override { return std::make_unique<TgtPDFEngine>(); }
  std::unique_ptr<TgtCustomDocumentEngine> NewEngine(TgtEngineKind kind) const override {
    switch (kind) {
      case TgtEngineKind::HTML: return std::make_unique<TgtHTMLEngine>();
      case TgtEngineKind::XHTML: return std::make_unique<TgtXHTMLEngine>();
      case TgtEngineKind::Text: return std::make_unique<TgtTextEngine>();
      case TgtEngineKind::RTF: return std::make_unique<TgtRTFEngine>();
      case TgtEngineKind::Excel: return std::make_unique<TgtExcelEngine>();
      case TgtEngineKind::EMF: return std::make_unique<TgtEMFEngine>();
      case TgtEngineKind::JPEG: return std::make_unique<TgtJPEGEngine>();
    }
    // Reached only for a value outside the enumerators, since every named kind returns above; the
    // caller then gets null.
    return nullptr;
  }
  std::unique_ptr<TgtCustomDocumentEngine> NewBMPEngine(TgtPixelFormat format) const override {
    auto engine = std::make_unique<TgtBMPEngine>();
    engine->PixelFormat = format;
    return engine;
  }
  std::unique_ptr<TgtCustomDocumentEngine> NewTIFFEngine(TgtTIFFCompression compression,
                                                         bool multiPage) const override {
    auto engine = std::make_unique<TgtTIFFEngine>();
    engine->TIFFCompressionType = compression;
    engine->MultiPage = multiPage;
    return engine;
  }
};

}  // namespace

}  // namespace lw

extern "C" const lw::IPdfBackEnd* LWPdfBackEnd() {
  // Built on the first call, and C++ makes that initialisation thread-safe.
  static const lw::TPdfBackEnd backEnd;
  return &backEnd;
}
