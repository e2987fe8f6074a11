// A reader for the RTF that documents commonly use: paragraphs and their
// alignment, runs with font, size, bold, italic, underline and colour,
// line and page breaks, tabs, tables as tab-separated text, Unicode and
// code-page characters. Pictures, objects, headers, footers, footnotes,
// field instructions, style sheets and document information are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

struct TRtfRun {
  std::string text;  // UTF-8; "\n" is a line break inside the paragraph
  std::string font;  // empty: the document's default
  double sizePoints = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t colour = 0;  // 0xRRGGBB
};

enum class TRtfAlignment { Left, Centre, Right, Justify };

struct TRtfParagraph {
  std::vector<TRtfRun> runs;
  TRtfAlignment alignment = TRtfAlignment::Left;
  bool pageBreakBefore = false;
};

struct TRtfDocument {
  std::vector<TRtfParagraph> paragraphs;
};

// Raises EPdfError for text that does not start as an RTF document or
// whose groups nest too deep.
TRtfDocument ReadRtf(const std::string& bytes);

// The document's text: paragraphs ended by "\n".
std::string RtfPlainText(const TRtfDocument& document);

// The characters first to last (counted in code points from 0, a
// paragraph's end counting as one; last -1: to the end) of the document.
TRtfDocument SliceRtf(const TRtfDocument& document, int first, int last);

}  // namespace lw
