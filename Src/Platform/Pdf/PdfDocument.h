// The PDF document component: one PDF document in memory that can be
// loaded, merged with further files, written on, rendered page by page and
// saved. Every failure raises EPdfError (or another std::runtime_error of
// the PDF library) whose message names the file and what went wrong.
#pragma once

#include "Platform/Pdf/PdfCanvas.h"
#include "Platform/Pdf/PdfError.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

// What MergeDocs takes over from the files it appends.
enum TgtMergeOption : unsigned {
  moIncludeOutlines = 1,       // their outlines (bookmarks), pointing at the appended pages
  moIncludeFormFields = 2,     // their form fields
  moRenameLikeNameFields = 4,  // appended fields whose names clash are renamed
};

// How RenderToCanvas treats text; the one precision there is.
enum TgtTextPrecision { tpDefault };

// The document is an interface: the PDF package reaches the back end only
// through the objects LWPdfBackEnd() makes (Platform/Pdf/PdfBackEnd.h),
// so it need not link the back end's libraries.
class TgtPDFDocument {
 public:
  virtual ~TgtPDFDocument() = default;

  // Saving never opens a dialog or a viewer here; the settings are kept
  // for callers that set them.
  bool ShowSetupDialog = false;
  bool OpenAfterSave = false;

  // Merge options (TgtMergeOption bits) for the next MergeDocs.
  unsigned MergeOptions = 0;

  // Reads the whole file into memory and parses it, so the file is not held
  // open and may be overwritten by SaveToFile.
  virtual void LoadFromFile(const std::string& path) = 0;
  // Loads the first file, then appends the pages of every further file in
  // order, with the outlines and form fields MergeOptions asks for.
  virtual void MergeDocs(const std::vector<std::string>& paths) = 0;
  // Draws HTML-formatted text on every page of pageRange with its top left
  // corner at x, y pixels (96 to the inch) from the page's top left corner.
  // The range is page numbers and from-to ranges separated by commas
  // ("1", "2-4", "1,3,5-", "-2"); "" means page 1.
  virtual void TextOut(const std::string& html, const std::string& pageRange, double x, double y) = 0;
  // Writes the whole document as a new file; an existing file is replaced
  // only once the new one is complete.
  virtual void SaveToFile(const std::string& path, bool incremental = false, bool reload = false) = 0;

  virtual int GetPageCount() const = 0;
  virtual bool IsLoaded() const = 0;
  // Draws page (counted from 1) onto canvas at its own size.
  virtual void RenderToCanvas(int page, TgtCanvas& canvas, TgtTextPrecision precision = tpDefault,
                              int rotation = 0) = 0;
  // Unloads the document.
  virtual void Reset() = 0;
};

// A new document with nothing loaded (inside the back end; others use
// LWPdfBackEnd()).
std::unique_ptr<TgtPDFDocument> NewPdfDocument();

// The pages a range text names in a document of pageCount pages, in
// ascending order without repeats; raises EPdfError for text that is not a
// range or names no page of the document.
std::vector<int> ParsePageRange(const std::string& range, int pageCount);

}  // namespace lw
