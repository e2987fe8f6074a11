// The PDF export engine: rich text laid out with pango onto cairo PDF pages.

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfExport.h"
#include "Platform/Pdf/PdfLibraries.h"
#include "Platform/Pdf/RtfReader.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <memory>

namespace lw {

namespace {

constexpr double kPointsPerInch = 72.0;

// Cairo calls this repeatedly with consecutive pieces of the PDF. The closure is the string in
// WriteDocument, which must therefore outlive the surface.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Justify falls through to left on purpose: pango sets justification by a separate switch, and
// this alignment still governs lines that are not stretched.
PangoAlignment PangoAlign(TRtfAlignment alignment) {
  switch (alignment) {
    case TRtfAlignment::Centre: return PANGO_ALIGN_CENTER;
    case TRtfAlignment::Right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

// One paragraph as a pango layout of the frame's width.
PangoLayout* ParagraphLayout(cairo_t* cr, const TRtfParagraph& paragraph, double width) {
  // The caller owns the returned layout and must release it with g_object_unref.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(kDefaultTextFont);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  // Pango counts in units of 1/1024 point, so a frame 468 points wide is passed as 479232.
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, PangoAlign(paragraph.alignment));
  pango_layout_set_justify(layout, paragraph.alignment == TRtfAlignment::Justify);
  std::string text;
  PangoAttrList* attributes = pango_attr_list_new();
  auto add = [&](PangoAttribute* a, size_t start, size_t end) {
    // Pango attribute ranges are byte offsets into the UTF-8 text, which is why they are taken
    // from text.size() and not from character counts.
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    // The list takes ownership of the attribute, so it is not freed here.
    pango_attr_list_insert(attributes, a);
  };
  for (const TRtfRun& run : paragraph.runs) {
    size_t start = text.size();
    // Line breaks inside a paragraph are line separators to pango.
    for (char c : run.text) {
      // A plain newline would start a new pango paragraph. The separator is longer than the byte
      // it replaces, so run offsets must come from the built text, not from run.text.
      if (c == '\n') text += "\u2028";
      else text += c;
    }
    size_t end = text.size();
    if (start == end) continue;
    if (!run.font.empty()) add(pango_attr_family_new(run.font.c_str()), start, end);
    add(pango_attr_size_new(static_cast<int>(run.sizePoints * PANGO_SCALE)), start, end);
    if (run.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
    if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
    if (run.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    // Colour 0 adds no attribute; such runs are drawn in the black that Frame sets as the source.
    // Multiplying by 257 spreads 8 bits over 16: 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
    if (run.colour)
      add(pango_attr_foreground_new(static_cast<guint16>(((run.colour >> 16) & 0xFF) * 257),
                                    static_cast<guint16>(((run.colour >> 8) & 0xFF) * 257),
                                    static_cast<guint16>((run.colour & 0xFF) * 257)),
          start, end);
  }
  // An empty paragraph keeps the height of a line in its font size.
  if (text.empty() && !paragraph.runs.empty())
    pango_attr_list_insert(attributes,
                           pango_attr_size_new(static_cast<int>(paragraph.runs.front().sizePoints * PANGO_SCALE)));
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_attributes(layout, attributes);
  // The layout holds its own reference to the list by now, so only ours is dropped.
  pango_attr_list_unref(attributes);
  return layout;
}

// Lays out frames onto a cairo PDF surface, starting pages as the text
// flows on.
class FrameWriter {
 public:
  // The surface and context are borrowed: the caller destroys them, after the writer's last use.
  FrameWriter(cairo_surface_t* surface, cairo_t* cr, double pageWidth, double pageHeight)
      : surface_(surface), cr_(cr), width_(pageWidth), height_(pageHeight) {}

  // Page counts from 0. With one page done, a request for page 3 emits two pages; a page already
  // reached or passed emits none.
  void StartPageUntil(size_t page) {
    while (pagesDone_ < page) NextPage();
  }
  size_t CurrentPage() const { return pagesDone_; }

  // Places the document line by line, with y as the top of the next line. The frame is kept in
  // members so that Fill can paint the same background again on each page the text flows onto.
  void Frame(const TRtfDocument& document, double left, double top, double right, double bottom, uint32_t background) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    background_ = background;
    Fill();
    double y = top_;
    for (const TRtfParagraph& paragraph : document.paragraphs) {
      // A break before anything has been placed in the frame is ignored, as it would only leave an
      // empty page.
      if (paragraph.pageBreakBefore && y > top_) {
        NextPage();
        Fill();
        y = top_;
      }
      PangoLayout* layout = ParagraphLayout(cr_, paragraph, right_ - left_);
      PangoLayoutIter* iter = pango_layout_get_iter(layout);
      do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        int y0, y1;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        // The y range and baseline are relative to the whole layout, so y0 is subtracted to make
        // them relative to the line. With y0 20480, y1 36864 and baseline 32768, the line is 16
        // points high and its baseline lies 12 points below its top.
        double lineHeight = (y1 - y0) / double(PANGO_SCALE);
        double baseline = (pango_layout_iter_get_baseline(iter) - y0) / double(PANGO_SCALE);
        // A line taller than the frame is still drawn when it is at the top; without the second
        // test it would first leave a blank page.
        if (y + lineHeight > bottom_ && y > top_) {
          NextPage();
          Fill();
          y = top_;
        }
        // Drawing a single line ignores the layout's alignment, so the offset of centred or
        // right-aligned text is added through logical.x.
        cairo_move_to(cr_, left_ + logical.x / double(PANGO_SCALE), y + baseline);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        pango_cairo_show_layout_line(cr_, line);
        y += lineHeight;
      } while (pango_layout_iter_next_line(iter));
      pango_layout_iter_free(iter);
      g_object_unref(layout);
    }
  }

  // Emits the page still being drawn. Call it once, after the last frame.
  void Finish() { cairo_show_page(cr_); }

 private:
  void NextPage() {
    // The size must be set before anything is drawn on the new page, hence directly after the old
    // one is shown.
    cairo_show_page(cr_);
    cairo_pdf_surface_set_size(surface_, width_, height_);
    ++pagesDone_;
  }
  void Fill() {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, ((background_ >> 16) & 0xFF) / 255.0, ((background_ >> 8) & 0xFF) / 255.0,
                         (background_ & 0xFF) / 255.0);
    cairo_rectangle(cr_, left_, top_, right_ - left_, bottom_ - top_);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  cairo_surface_t* surface_;
  cairo_t* cr_;
  double width_, height_;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  uint32_t background_ = 0xFFFFFF;
  // Pages already emitted, which is also the index from 0 of the current page.
  size_t pagesDone_ = 0;
};

}  // namespace

// Only reads and records the text; layout waits until WriteDocument. The page current at this call
// is stored as the frame's starting page.
void TgtPDFEngine::ExportRichText(const std::string& rtfPath, double left, double top, double right, double bottom,
                                  int first, int last, uint32_t background) {
  Canvas();  // raises before BeginDoc
  // Written as negated comparisons so that a NaN edge is rejected too.
  if (!(right > left) || !(bottom > top)) throw EPdfError("The frame for the rich text is empty");
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(rtfPath), bytes, &error)) throw EPdfError(error);
  TRtfDocument document;
  // Reader errors are raised again with the path in front, so the message names the file.
  try {
    document = SliceRtf(ReadRtf(bytes), first, last);
  } catch (const EPdfError& e) {
    throw EPdfError(rtfPath + ": " + e.what());
  }
  frames_.push_back({std::move(document), left, top, right, bottom, background, CurrentPageIndex()});
}

void TgtPDFEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  // There is at least one page here, since BeginDoc adds it and EndDoc refuses to run without
  // BeginDoc. The first page's size is used for the whole PDF.
  const double width = pages.front().widthPoints, height = pages.front().heightPoints;
  std::string out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &out, width, height);
  cairo_t* cr = cairo_create(surface);
  {
    FrameWriter writer(surface, cr, width, height);
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      writer.StartPageUntil(f.page);
      writer.Frame(f.document, f.left * kPointsPerInch, f.top * kPointsPerInch, f.right * kPointsPerInch,
                   f.bottom * kPointsPerInch, f.background);
    }
    // Adds blank pages if the caller started more pages than the frames filled.
    writer.StartPageUntil(pages.size() - 1);
    writer.Finish();
  }
  cairo_destroy(cr);
  // Finishing flushes the rest of the PDF into out, so out is complete only after this, and the
  // status must be read before the surface is destroyed.
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // Cleared before the status check, so that a failed export leaves no frames behind for the next
  // document.
  frames_.clear();
  if (status != CAIRO_STATUS_SUCCESS)
    throw EPdfError("Cannot write " + FileName + ": " + cairo_status_to_string(status));
  WriteFile(FileName, out);
}

}  // namespace lw
