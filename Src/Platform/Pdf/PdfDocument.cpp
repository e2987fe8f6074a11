/*
 * Loads, merges, stamps with text, saves and renders PDF files. qpdf holds the editable document,
 * while poppler reads a separate view of its bytes that is made on demand and dropped after each
 * edit. Text to be stamped is laid out by pango and cairo as a small PDF of its own, whose pages
 * are then placed on the target's pages as form objects. Page numbers count from 1 for callers and
 * from 0 inside the libraries.
 */
#include "Platform/Pdf/PdfDocument.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/Pdf/PdfHtmlText.h"
#include "Platform/Pdf/PdfLibraries.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace lw {

namespace {

// Points per pixel of the positions callers give (96 pixels to the inch).
constexpr double kPointsPerPixel = 72.0 / 96.0;
// The key that carries a copied form field's own name across the copy, so
// a merge without renaming can give it back.
const char* const kOriginalNameKey = "/LWOriginalT";

std::string ReadWholeFile(const std::string& path) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(path), bytes, &error)) throw EPdfError(error);
  return bytes;
}

// A parsed file together with the bytes it reads from: qpdf reads stream
// data lazily, so the bytes live as long as anything copied from the file.
struct ParsedFile {
  // Declared before pdf so that it is destroyed after it; the QPDF object points into this buffer.
  std::string bytes;
  std::unique_ptr<QPDF> pdf;
};

std::unique_ptr<ParsedFile> ParseFile(const std::string& description, std::string bytes) {
  auto file = std::make_unique<ParsedFile>();
  file->bytes = std::move(bytes);
  file->pdf = std::make_unique<QPDF>();
  file->pdf->setSuppressWarnings(true);
  // qpdf keeps the pointer and does not copy the data, so the bytes are moved to their final place
  // first. The struct lives on the heap because a short string stores its characters inside itself
  // and would move with it.
  file->pdf->processMemoryFile(description.c_str(), file->bytes.data(), file->bytes.size());
  // Parse the page tree now, so a damaged file fails here and not later.
  file->pdf->getAllPages();
  return file;
}

// A direct scalar (number, name, boolean, string) of another file as an
// object of this one.
QPDFObjectHandle CopyScalar(QPDFObjectHandle value) {
  // An indirect value would unparse to a reference such as "12 0 R", and that number means another
  // object, or none, in this file. Null takes its place.
  if (value.isIndirect()) return QPDFObjectHandle::newNull();
  return QPDFObjectHandle::parse(value.unparse());
}

// Links item in as the last child of parent. The old /Last has to be read before it is
// overwritten, since it becomes the item's /Prev; a first child becomes both /First and /Last.
void AppendOutlineChild(QPDFObjectHandle parent, QPDFObjectHandle item) {
  item.replaceKey("/Parent", parent);
  if (parent.hasKey("/Last") && parent.getKey("/Last").isDictionary()) {
    QPDFObjectHandle last = parent.getKey("/Last");
    last.replaceKey("/Next", item);
    item.replaceKey("/Prev", last);
  } else {
    parent.replaceKey("/First", item);
  }
  parent.replaceKey("/Last", item);
}

int OutlineCount(QPDFObjectHandle node) {
  return node.hasKey("/Count") && node.getKey("/Count").isInteger() ? node.getKey("/Count").getIntValueAsInt() : 0;
}

// Copies one outline item of an appended file, with its children, below
// parent; its destination points at the appended copy of its page.
// Answers how many items it adds to the parent's open count.
int CopyOutlineItem(QPDF& target, QPDFOutlineObjectHelper& source, QPDFObjectHandle parent,
                    const std::map<QPDFObjGen, QPDFObjectHandle>& pageMap) {
  // The item must be an indirect object, because its siblings, children and parent refer to it by
  // reference.
  QPDFObjectHandle item = target.makeIndirectObject(QPDFObjectHandle::newDictionary());
  item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(source.getTitle()));
  QPDFObjectHandle dest = source.getDest();
  if (dest.isArray() && dest.getArrayNItems() > 0) {
    auto page = pageMap.find(dest.getArrayItem(0).getObjGen());
    // A destination whose page was not copied is left out; the item keeps its title and children
    // but leads nowhere.
    if (page != pageMap.end()) {
      QPDFObjectHandle copy = QPDFObjectHandle::newArray();
      copy.appendItem(page->second);
      for (int i = 1; i < dest.getArrayNItems(); ++i) copy.appendItem(CopyScalar(dest.getArrayItem(i)));
      item.replaceKey("/Dest", copy);
    }
  }
  QPDFObjectHandle sourceDict = source.getObjectHandle();
  for (const char* key : {"/C", "/F"})
    if (sourceDict.hasKey(key)) item.replaceKey(key, CopyScalar(sourceDict.getKey(key)));
  AppendOutlineChild(parent, item);

  int openDescendants = 0;
  for (auto& kid : source.getKids()) openDescendants += CopyOutlineItem(target, kid, item, pageMap);
  // In an outline a negative /Count marks a closed item. With two leaf children an open item gets
  // /Count 2 and answers 3, while a closed one gets -2 and answers 1, because its children are
  // hidden from the levels above.
  bool open = source.getCount() >= 0;
  if (!source.getKids().empty())
    item.replaceKey("/Count", QPDFObjectHandle::newInteger(open ? openDescendants : -openDescendants));
  return 1 + (open ? openDescendants : 0);
}

// Drops the form field widgets from a page and keeps its other annotations, such as links. The
// page gets a new array, or no /Annots at all when nothing is left.
void RemoveWidgets(QPDFObjectHandle page) {
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (!annots.isArray()) return;
  QPDFObjectHandle kept = QPDFObjectHandle::newArray();
  for (auto& annot : annots.aitems())
    if (!(annot.isDictionary() && annot.getKey("/Subtype").isNameAndEquals("/Widget"))) kept.appendItem(annot);
  if (kept.getArrayNItems() == 0) page.removeKey("/Annots");
  else page.replaceKey("/Annots", kept);
}

// Cairo calls this for each piece of output; closure is the string that collects them.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A page's visible box: its crop box, and the size a reader shows it at
// (width and height swapped on a page turned by a quarter).
struct PageBox {
  QPDFObjectHandle::Rectangle crop;
  double width = 612, height = 792;
};

PageBox VisibleBox(QPDFPageObjectHelper& page) {
  PageBox box;
  box.crop = page.getCropBox(false, false).getArrayAsRectangle();
  box.width = std::abs(box.crop.urx - box.crop.llx);
  box.height = std::abs(box.crop.ury - box.crop.lly);
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  // Brings any multiple of 90 into 0 to 3, negative ones too: -90 gives -1, then 3, which is odd,
  // so a 612 x 792 page is shown as 792 x 612.
  int quarterTurns = rotate.isInteger() ? static_cast<int>(((rotate.getIntValue() / 90) % 4 + 4) % 4) : 0;
  if (quarterTurns % 2) std::swap(box.width, box.height);
  return box;
}

// One overlay page per target page, each the target's size, with the text
// laid out by pango at (x, y) points from the top left corner.
std::string LayOutOverlay(const std::string& markup, const std::vector<PageBox>& boxes, double x, double y) {
  std::string bytes;
  // Needs at least one box. ParsePageRange ensures that, as it returns one page or more or raises.
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendToString, &bytes, boxes.front().width, boxes.front().height);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(kDefaultTextFont);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_markup(layout, markup.c_str(), -1);
  for (const PageBox& box : boxes) {
    // The size applies to the current page, so it is set before anything is drawn on it. One page
    // is shown per box, which keeps overlay pages in step with the boxes.
    cairo_pdf_surface_set_size(surface, box.width, box.height);
    cairo_move_to(cr, x, y);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_show_page(cr);
  }
  g_object_unref(layout);
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF into bytes. The status is read after that, to catch late
  // errors, and before the surface is destroyed.
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw EPdfError(std::string("Cannot lay out the text: ") + cairo_status_to_string(status));
  return bytes;
}

int ParsePageNumber(const std::string& text, const std::string& range) {
  // At most nine digits are accepted, so the largest value, 999999999, fits an int and stoi cannot
  // overflow. Signs and inner blanks are refused as well.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    throw EPdfError("Invalid page range: " + range);
  return std::stoi(text);
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Turns a list of pages and spans into ascending page numbers without duplicates. For 5 pages, "3,
// 1-2, 2" gives 1, 2, 3; "-2" gives 1, 2; "4-" gives 4, 5. An empty range means page 1, and "-"
// alone means all pages.
std::vector<int> ParsePageRange(const std::string& range, int pageCount) {
  std::string text = Trimmed(range);
  if (text.empty()) text = "1";
  std::set<int> pages;
  size_t start = 0;
  // The test is <= so that a trailing comma is noticed: in "1," the next start equals the size,
  // the last part is empty, and the range is refused. Without a comma, start moves past the size
  // and the loop ends.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string part = Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    if (part.empty()) throw EPdfError("Invalid page range: " + range);
    // Only the first dash splits the part; in "1-2-3" the right side "2-3" then fails as a number.
    size_t dash = part.find('-');
    int from, to;
    if (dash == std::string::npos) {
      from = to = ParsePageNumber(part, range);
    } else {
      std::string left = Trimmed(part.substr(0, dash)), right = Trimmed(part.substr(dash + 1));
      from = left.empty() ? 1 : ParsePageNumber(left, range);
      to = right.empty() ? pageCount : ParsePageNumber(right, range);
    }
    if (from < 1 || to < from || to > pageCount)
      throw EPdfError("Page range " + range + " does not fit the document's " + std::to_string(pageCount) + " pages");
    for (int p = from; p <= to; ++p) pages.insert(p);
  }
  return {pages.begin(), pages.end()};
}

namespace {

struct DocumentState {
  std::unique_ptr<ParsedFile> main;
  // Files whose pages or overlays were copied into main: qpdf copies their
  // stream data only when main is written.
  std::vector<std::unique_ptr<ParsedFile>> sources;
  // The poppler view of the document, made on the first render.
  std::shared_ptr<std::string> renderBytes;
  // Reads straight from renderBytes, which poppler does not copy, so the two must be kept and
  // dropped together.
  std::shared_ptr<poppler::document> renderDoc;
  bool modified = false;

  QPDF& Pdf() {
    if (!main) throw EPdfError("No PDF document is loaded");
    return *main->pdf;
  }
  // Has to follow every edit of the qpdf document; otherwise RenderDoc would go on showing the old
  // pages.
  void Changed() {
    modified = true;
    renderDoc.reset();
    renderBytes.reset();
  }
  std::string Write() {
    QPDFWriter writer(Pdf());
    writer.setOutputMemory();
    writer.write();
    // getBuffer passes ownership to the caller, hence the unique_ptr.
    std::unique_ptr<Buffer> buffer(writer.getBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  }
  poppler::document& RenderDoc() {
    if (!renderDoc) {
      Pdf();  // raises when nothing is loaded
      // Poppler cannot see qpdf's objects, so an edited document is written out to memory first.
      // An unedited one is shown from its original bytes, which saves that work.
      renderBytes = std::make_shared<std::string>(modified ? Write() : main->bytes);
      SilencePoppler();
      renderDoc.reset(
          poppler::document::load_from_raw_data(renderBytes->data(), static_cast<int>(renderBytes->size())));
      if (!renderDoc || renderDoc->is_locked()) throw EPdfError("The PDF document cannot be rendered");
    }
    return *renderDoc;
  }
};

class TPdfDocument final : public TgtPDFDocument {
 public:
  void LoadFromFile(const std::string& path) override;
  void MergeDocs(const std::vector<std::string>& paths) override;
  void TextOut(const std::string& html, const std::string& pageRange, double x, double y) override;
  void SaveToFile(const std::string& path, bool incremental, bool reload) override;
  int GetPageCount() const override;
  bool IsLoaded() const override;
  void RenderToCanvas(int page, TgtCanvas& canvas, TgtTextPrecision precision, int rotation) override;
  void Reset() override;

 private:
  std::unique_ptr<DocumentState> impl_ = std::make_unique<DocumentState>();
};

}  // namespace

std::unique_ptr<TgtPDFDocument> NewPdfDocument() { return std::make_unique<TPdfDocument>(); }

void TPdfDocument::LoadFromFile(const std::string& path) {
  // Emptied first, so a file that cannot be read or parsed leaves no document loaded instead of
  // the previous one.
  Reset();
  impl_->main = ParseFile(path, ReadWholeFile(path));
}

// Loads the first file as the document and appends the pages of the others in order, with their
// fields and outlines as MergeOptions asks. The first file's own fields and outline stay whatever
// the options say.
void TPdfDocument::MergeDocs(const std::vector<std::string>& paths) {
  if (paths.empty()) throw EPdfError("No PDF files to merge");
  LoadFromFile(paths.front());
  QPDF& target = impl_->Pdf();
  QPDFPageDocumentHelper targetPages(target);
  QPDFAcroFormDocumentHelper targetForm(target);
  const bool withFields = MergeOptions & moIncludeFormFields;
  const bool rename = MergeOptions & moRenameLikeNameFields;
  for (size_t i = 1; i < paths.size(); ++i) {
    impl_->sources.push_back(ParseFile(paths[i], ReadWholeFile(paths[i])));
    QPDF& source = *impl_->sources.back()->pdf;
    QPDFAcroFormDocumentHelper sourceForm(source);
    if (withFields)
      for (auto& field : sourceForm.getFormFields()) {
        QPDFObjectHandle top = field.getTopLevelField().getObjectHandle();
        // Stored in the source before its pages are copied, so the name travels with the field.
        // Several fields can share one top-level field, and the second check then leaves the first
        // entry alone.
        if (top.hasKey("/T") && !top.hasKey(kOriginalNameKey)) top.replaceKey(kOriginalNameKey, top.getKey("/T"));
      }
    std::map<QPDFObjGen, QPDFObjectHandle> pageMap;
    std::set<QPDFObjGen> newFields;
    for (auto& page : QPDFPageDocumentHelper(source).getAllPages()) {
      // The false appends the page at the end, which is why the last page of the target is its
      // copy.
      targetPages.addPage(page, false);
      QPDFObjectHandle copy = target.getAllPages().back();
      // Keyed by the source's page object, so that CopyOutlineItem can translate destinations.
      pageMap[page.getObjectHandle().getObjGen()] = copy;
      if (withFields) targetForm.fixCopiedAnnotations(copy, page.getObjectHandle(), sourceForm, &newFields);
      else RemoveWidgets(copy);
    }
    // Copied fields may have been renamed where names clash; without
    // renaming they get their own names back.
    for (const QPDFObjGen& og : newFields) {
      QPDFObjectHandle field = target.getObject(og);
      if (!field.isDictionary() || !field.hasKey(kOriginalNameKey)) continue;
      if (!rename) field.replaceKey("/T", CopyScalar(field.getKey(kOriginalNameKey)));
      // The helper key is removed in both cases, so it does not reach the saved file.
      field.removeKey(kOriginalNameKey);
    }
    // The names were changed behind the helper's back, so it must read the fields again before the
    // next file's names are compared with them.
    targetForm.invalidateCache();
    if (MergeOptions & moIncludeOutlines) {
      QPDFOutlineDocumentHelper sourceOutlines(source);
      auto top = sourceOutlines.getTopLevelOutlines();
      // Goes on to the next file, which works only while outlines are the last step of this loop.
      if (top.empty()) continue;
      QPDFObjectHandle root = target.getRoot();
      QPDFObjectHandle outlines = root.getKey("/Outlines");
      if (!outlines.isDictionary()) {
        outlines = target.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 0 >>"));
        root.replaceKey("/Outlines", outlines);
      }
      int added = 0;
      for (auto& item : top) added += CopyOutlineItem(target, item, outlines, pageMap);
      // The items just copied did not touch this count. An outline with /Count 5 that gains 3
      // visible items ends at 8.
      int count = OutlineCount(outlines);
      outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(std::abs(count) + added));
    }
  }
  impl_->Changed();
}

// Draws the text on each page of the range, with x and y in pixels of 1/96 inch: an x of 96
// becomes 72 points. The range is checked before anything is changed.
void TPdfDocument::TextOut(const std::string& html, const std::string& pageRange, double x, double y) {
  QPDF& target = impl_->Pdf();
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(target).getAllPages();
  std::vector<int> numbers = ParsePageRange(pageRange, static_cast<int>(pages.size()));
  std::vector<PageBox> boxes;
  for (int n : numbers) boxes.push_back(VisibleBox(pages[n - 1]));
  std::string overlay = LayOutOverlay(HtmlToPangoMarkup(html), boxes, x * kPointsPerPixel, y * kPointsPerPixel);
  impl_->sources.push_back(ParseFile("text overlay", std::move(overlay)));
  std::vector<QPDFPageObjectHelper> overlayPages = QPDFPageDocumentHelper(*impl_->sources.back()->pdf).getAllPages();
  for (size_t i = 0; i < numbers.size(); ++i) {
    QPDFPageObjectHelper& page = pages[numbers[i] - 1];
    QPDFObjectHandle form = target.copyForeignObject(overlayPages[i].getFormXObjectForPage(false));
    // Asks for a copy if the dictionary is inherited or shared, so the name added below does not
    // show up in the resources of other pages.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
      resources = QPDFObjectHandle::newDictionary();
      page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
      resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    int suffix = 0;
    // Picks a name the page does not use yet, so text from an earlier call stays in place.
    std::string name = resources.getUniqueResourceName("/LWText", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    // The page's own drawing is wrapped in q/Q, so a graphics state it
    // leaves behind cannot move or clip the text.
    page.addPageContents(QPDFObjectHandle::newStream(&target, "q\n"), true);
    // Placed with the page's rotation undone, so the text stands upright
    // at the top left corner a reader shows.
    std::string placement = page.placeFormXObject(form, name, boxes[i].crop, true, false, false);
    // Appended after the page's drawing: Q first ends the saved state, then the form is placed.
    // Shrinking and expanding are both switched off, so the text keeps the size pango gave it.
    page.addPageContents(QPDFObjectHandle::newStream(&target, "\nQ\n" + placement + "\n"), false);
  }
  impl_->Changed();
}

// Both flags are ignored: a complete file is written each time and the loaded document stays as it
// is. The bytes are finished before the target is touched, so saving over the file that was loaded
// works too.
void TPdfDocument::SaveToFile(const std::string& path, bool /*incremental*/, bool /*reload*/) {
  std::string bytes = impl_->Write();
  std::string error;
  if (!ReplaceFileContents(NativePath(path), bytes, &error)) throw EPdfError(error);
}

int TPdfDocument::GetPageCount() const {
  // Answers 0 with nothing loaded, where the editing and rendering methods raise an error.
  if (!impl_->main) return 0;
  return static_cast<int>(impl_->main->pdf->getAllPages().size());
}

bool TPdfDocument::IsLoaded() const { return impl_->main != nullptr; }

// Fills the canvas with the page's size and words and leaves it a function that makes the pixels
// later. The precision and rotation arguments have no effect here.
void TPdfDocument::RenderToCanvas(int pageNumber, TgtCanvas& canvas, TgtTextPrecision, int /*rotation*/) {
  poppler::document& doc = impl_->RenderDoc();
  if (pageNumber < 1 || pageNumber > doc.pages())
    throw EPdfError("Page " + std::to_string(pageNumber) + " is not in the document");
  std::shared_ptr<poppler::page> page(doc.create_page(pageNumber - 1));
  if (!page) throw EPdfError("Page " + std::to_string(pageNumber) + " cannot be read");
  // Cleared only once the page is known to exist, so a bad page number leaves the canvas as it
  // was.
  canvas.Clear();
  poppler::rectf box = page->page_rect(poppler::crop_box);
  canvas.widthPoints = box.width();
  canvas.heightPoints = box.height();
  // The crop box is given unturned; a page turned by a quarter swaps its sides to match what a
  // reader shows.
  if (page->orientation() == poppler::page::landscape || page->orientation() == poppler::page::seascape)
    std::swap(canvas.widthPoints, canvas.heightPoints);
  for (const poppler::text_box& word : page->text_list(poppler::page::text_list_include_font)) {
    poppler::rectf r = word.bbox();
    poppler::byte_array utf8 = word.text().to_utf8();
    TTextBox out;
    out.text.assign(utf8.begin(), utf8.end());
    out.x = r.x();
    out.y = r.y();
    out.width = r.width();
    out.height = r.height();
    out.fontSize = word.get_font_size();
    out.spaceAfter = word.has_space_after();
    canvas.words.push_back(std::move(out));
  }
  // The raster holds the document alive, not the page object of this call.
  auto held = impl_->renderDoc;
  auto bytes = impl_->renderBytes;
  double width = canvas.widthPoints, height = canvas.heightPoints;
  // Holds its own references to the view and its bytes, so the canvas can still be rasterised
  // after the document is changed, reset or destroyed, and shows the page as it was at this call.
  canvas.rasterise = [held, bytes, pageNumber, width, height](double dpi) {
    int w, h;
    // Called for its check alone, so an oversized page raises before poppler allocates the image.
    // The raster's real size is taken from the image below.
    RasterSize(width, height, dpi, w, h);
    std::unique_ptr<poppler::page> p(held->create_page(pageNumber - 1));
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_paper_color(0xFFFFFFFF);
    renderer.set_image_format(poppler::image::format_argb32);
    poppler::image image = renderer.render_page(p.get(), dpi, dpi);
    if (!image.is_valid()) throw EPdfError("Page " + std::to_string(pageNumber) + " cannot be rendered");
    TRasterImage raster;
    raster.width = image.width();
    raster.height = image.height();
    raster.pixels.resize(static_cast<size_t>(raster.width) * raster.height);
    // Copied row by row, because the image's rows may be padded beyond four bytes per pixel.
    for (int row = 0; row < raster.height; ++row)
      std::memcpy(&raster.pixels[static_cast<size_t>(row) * raster.width],
                  image.const_data() + row * image.bytes_per_row(), static_cast<size_t>(raster.width) * 4);
    return raster;
  };
}

void TPdfDocument::Reset() {
  impl_->Changed();
  // Cleared after Changed, which sets it, so that the next file loaded is rendered from its own
  // bytes.
  impl_->modified = false;
  // The document goes before the sources, since its copied streams may still read from them.
  impl_->main.reset();
  impl_->sources.clear();
}

}  // namespace lw
