// The document export engines: each writes a document page by page into
// one format. BeginDoc starts the first page, the caller draws onto Canvas
// (a PDF page rendered there, or rich text laid out by the PDF engine),
// NewPage starts the next one, and EndDoc writes the output file, replacing
// an existing one only once the new content is complete. Failures raise
// EPdfError naming the file.
#pragma once

#include "Platform/Pdf/PdfCanvas.h"
#include "Platform/Pdf/PdfError.h"
#include "Platform/Pdf/RtfReader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

struct TgtEnginePreferences {
  // No dialog before an export or program after it is ever shown here;
  // the settings are kept for callers that set them.
  bool ShowSetupDialog = false;
  bool OpenAfterCreate = false;
  bool EmailAfterCreate = false;
};

class TgtCustomDocumentEngine {
 public:
  virtual ~TgtCustomDocumentEngine() = default;

  std::string FileName;
  TgtEnginePreferences Preferences;

  // Inline, so that the PDF package, which makes its engines through
  // LWPdfBackEnd(), calls them without linking the back end.
  void BeginDoc() {
    pages_.clear();
    pages_.emplace_back();
    started_ = true;
  }
  TgtCanvas& Canvas() {
    if (!started_) throw EPdfError("The export has not begun: no page to draw on");
    return pages_.back();
  }
  void NewPage() {
    if (!started_) throw EPdfError("The export has not begun: no page to end");
    pages_.emplace_back();
  }
  void EndDoc() {
    if (!started_) throw EPdfError("The export has not begun: nothing to write");
    if (FileName.empty()) throw EPdfError("No output file name was given");
    started_ = false;
    std::vector<TgtCanvas> pages = std::move(pages_);
    pages_.clear();
    WriteDocument(pages);
  }

 protected:
  // The finished pages in order, handed over at EndDoc.
  virtual void WriteDocument(const std::vector<TgtCanvas>& pages) = 0;
  // The page being drawn, counted from 0.
  size_t CurrentPageIndex() const { return pages_.empty() ? 0 : pages_.size() - 1; }
  // Writes bytes to path through a temporary file.
  static void WriteFile(const std::string& path, const std::string& bytes);

 private:
  std::vector<TgtCanvas> pages_;
  bool started_ = false;
};

// An engine that lays out rich text. Only pure and inline members, so that
// callers outside the back end can hold one without linking it.
class TgtRichTextEngine : public TgtCustomDocumentEngine {
 public:
  // Lays out the whole RTF file inside the frame (inches from the page's
  // top left corner), continuing in the same frame on further pages.
  // Characters first to last (-1: to the end) of the text are laid out;
  // background (0xRRGGBB) fills the frame.
  virtual void ExportRichText(const std::string& rtfPath, double left, double top, double right, double bottom,
                              int first, int last, uint32_t background) = 0;
};

// Lays out rich text as PDF pages.
class TgtPDFEngine : public TgtRichTextEngine {
 public:
  void ExportRichText(const std::string& rtfPath, double left, double top, double right, double bottom, int first,
                      int last, uint32_t background) override;

 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;

 private:
  struct Frame {
    TRtfDocument document;
    double left, top, right, bottom;
    uint32_t background;
    size_t page;  // the page it starts on
  };
  std::vector<Frame> frames_;
};

class TgtHTMLEngine : public TgtCustomDocumentEngine {
 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;
  virtual bool Xhtml() const { return false; }
};

class TgtXHTMLEngine : public TgtHTMLEngine {
 protected:
  bool Xhtml() const override { return true; }
};

class TgtTextEngine : public TgtCustomDocumentEngine {
 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;
};

class TgtRTFEngine : public TgtCustomDocumentEngine {
 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;
};

// A workbook with one worksheet per page and one row per line of text.
class TgtExcelEngine : public TgtCustomDocumentEngine {
 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;
};

// Engines of formats that hold one image: a one-page document is written
// to FileName; a longer one writes page n (from 1) to FileName with "-n"
// put before its extension ("out.bmp" gives "out-1.bmp", "out-2.bmp", ...).
class TgtSingleImageEngine : public TgtCustomDocumentEngine {
 public:
  // The file a page goes to in a document of pageCount pages.
  static std::string PageFileName(const std::string& fileName, int page, int pageCount);

 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;
  virtual std::string EncodePage(const TgtCanvas& page) = 0;
};

enum TgtPixelFormat { pf24bit, pf32bit };

class TgtBMPEngine : public TgtSingleImageEngine {
 public:
  TgtPixelFormat PixelFormat = pf24bit;

 protected:
  std::string EncodePage(const TgtCanvas& page) override;
};

// Enhanced metafiles holding the page as a device-independent bitmap.
class TgtEMFEngine : public TgtSingleImageEngine {
 protected:
  std::string EncodePage(const TgtCanvas& page) override;
};

class TgtJPEGEngine : public TgtSingleImageEngine {
 public:
  int Quality = 90;

 protected:
  std::string EncodePage(const TgtCanvas& page) override;
};

enum TgtTIFFCompression { tcNone, tcLZW, tcPackBits };

class TgtTIFFEngine : public TgtCustomDocumentEngine {
 public:
  TgtTIFFCompression TIFFCompressionType = tcNone;
  // All pages in one file; otherwise one file per page, named as the
  // single-image engines name them.
  bool MultiPage = false;

 protected:
  void WriteDocument(const std::vector<TgtCanvas>& pages) override;
};

// Image encoders, also used on their own.
std::string EncodeBmp(const TRasterImage& image, TgtPixelFormat format);
std::string EncodeEmf(const TRasterImage& image, double widthPoints, double heightPoints);
std::string EncodeJpeg(const TRasterImage& image, int quality, double dpi);
// pageCount images, each made by page(i) when its turn comes (i from 0),
// as the pages of one TIFF file.
std::string EncodeTiff(int pageCount, const std::function<TRasterImage(int)>& page, TgtTIFFCompression compression,
                       double dpi);

}  // namespace lw
