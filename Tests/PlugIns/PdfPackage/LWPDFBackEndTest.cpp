// The parts of the PDF back end with rules of their own: page ranges, the
// HTML that inserted text may carry, the RTF reader and the names of
// per-page image files.

#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfExport.h"
#include "Platform/Pdf/PdfHtmlText.h"
#include "Platform/Pdf/RtfReader.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Feeds small texts to the parsers and naming functions and compares the results, without writing
// any document. Ranges, HTML and file names are single calls with one result each. RTF goes
// through ReadRtf into a document of paragraphs and runs, which RtfPlainText flattens and SliceRtf
// cuts. Refused input is reported as EPdfError.
TEST(PageRangeTest, RangesNameTheirPagesAndBadTextIsRefused) {
  struct Case {
    std::string range;
    std::vector<int> pages;
  } cases[] = {{"", {1}},
               {"  ", {1}},
               {"3", {3}},
               {"2-4", {2, 3, 4}},
               {"4-", {4, 5}},
               {"-2", {1, 2}},
               {"5,1, 3", {1, 3, 5}},
               {"1-3,2-4", {1, 2, 3, 4}}};
  // The document has five pages. An empty or blank range means page 1, "4-" runs to page 5 and
  // "-2" starts at page 1. Results are sorted and free of duplicates, so "1-3,2-4" gives 1 to 4.
  for (const Case& c : cases) EXPECT_EQ(ParsePageRange(c.range, 5), c.pages) << c.range;
  // 0 and 6 lie just outside the five pages, "3-2" runs backwards, and the last number is too
  // large for a 32-bit int and must be refused rather than wrap around.
  for (std::string bad : {"0", "6", "3-2", "a", "1,,2", "1-2-3", "2.5", "99999999999"})
    EXPECT_THROW(ParsePageRange(bad, 5), EPdfError) << bad;
}

TEST(HtmlTextTest, HtmlBecomesPangoMarkup) {
  // Pango sizes are in 1024ths of a point, so font size 5, taken as 18 points, becomes 18432. An
  // unknown colour leaves no span at all. Open tags are closed innermost first, and a late closing
  // tag is dropped. An unknown entity stays as escaped text.
  struct Case {
    std::string html, markup;
  } cases[] = {
      {"plain  text\n here", "plain text here"},
      {"<b>bold</b> <I>it</I> <u>u</u>", "<b>bold</b> <i>it</i> <u>u</u>"},
      {"a<br>b<BR/>c", "a\nb\nc"},
      {"<p>one</p><p>two</p>", "one\ntwo"},
      {"<font color=\"red\" size=\"5\" face=\"Serif\">x</font>",
       "<span foreground=\"red\" size=\"18432\" font_family=\"Serif\">x</span>"},
      {"<font color=\"no-such-colour\">x</font>", "x"},
      {"1 &lt; 2 &amp;&amp; &#65;&#x42; &nbsp;&bogus;", "1 &lt; 2 &amp;&amp; AB \xC2\xA0&amp;bogus;"},
      {"<b>unclosed <i>both", "<b>unclosed <i>both</i></b>"},
      {"<b>crossed <i>tags</b> end</i>", "<b>crossed <i>tags</i></b> end"},
      {"<script>x</script><!-- note -->y", "xy"},
      {"it's \"quoted\"", "it&apos;s &quot;quoted&quot;"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlToPangoMarkup(c.html), c.markup) << c.html;
}

TEST(RtfReaderTest, RunsCarryTheirFormattingAndSkippedGroupsLeaveNoText) {
  // \fs counts half points, so 36 reads as 18 points. \deff0 makes font 0, Arial, the font of the
  // title, and \pard takes the centring away again for the second paragraph.
  TRtfDocument doc = ReadRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset238 Times;}}"
      "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}{\\*\\generator Writer;}"
      "\\pard\\qc\\fs36\\b Title\\b0\\par"
      "\\pard Plain \\i it\\i0 , \\ul under\\ulnone , \\cf1 red\\cf0 , \\f1 \\'b9\\f0 .\\par"
      "{\\header Header text\\par}{\\pict 0102ff}"
      "Tab\\tab end\\line next\\par}");
  // The \par inside the header group adds no paragraph, since the whole group is skipped.
  ASSERT_EQ(doc.paragraphs.size(), 3u);
  const TRtfParagraph& title = doc.paragraphs[0];
  EXPECT_EQ(title.alignment, TRtfAlignment::Centre);
  ASSERT_EQ(title.runs.size(), 1u);
  EXPECT_EQ(title.runs[0].text, "Title");
  EXPECT_TRUE(title.runs[0].bold);
  EXPECT_EQ(title.runs[0].sizePoints, 18);
  EXPECT_EQ(title.runs[0].font, "Arial");
  const TRtfParagraph& body = doc.paragraphs[1];
  EXPECT_EQ(body.alignment, TRtfAlignment::Left);
  std::string text;
  // Runs are recognised by their text, so the test does not depend on how many there are. The
  // joined text is compared afterwards.
  for (const auto& run : body.runs) {
    text += run.text;
    if (run.text == "it") EXPECT_TRUE(run.italic);
    if (run.text == "under") EXPECT_TRUE(run.underline);
    if (run.text == "red") EXPECT_EQ(run.colour, 0xFF0000u);
    if (run.font == "Times") EXPECT_EQ(run.text, "\xC4\x85");  // 0xB9 in code page 1250
  }
  EXPECT_EQ(text, "Plain it, under, red, \xC4\x85.");
  // \line breaks the line inside its paragraph, so the last paragraph reads as two lines here.
  EXPECT_EQ(RtfPlainText(doc), "Title\nPlain it, under, red, \xC4\x85.\nTab\tend\nnext\n");
}

TEST(RtfReaderTest, UnicodeTablesAndPageBreaks) {
  TRtfDocument doc = ReadRtf(
      "{\\rtf1\\uc1 caf\\u233?\\par \\uc2 \\u-10179\\'3f\\'3f\\u-8694?? smile\\par"
      "\\trowd\\cellx1000 A\\cell B\\cell\\row\\page After\\par}");
  // Each \cell ends in a tab and \row ends the paragraph.
  EXPECT_EQ(RtfPlainText(doc), "caf\xC3\xA9\n\xF0\x9F\x98\x8A smile\nA\tB\t\nAfter\n");
  ASSERT_EQ(doc.paragraphs.size(), 4u);
  EXPECT_TRUE(doc.paragraphs[3].pageBreakBefore);
  EXPECT_FALSE(doc.paragraphs[2].pageBreakBefore);
}

TEST(RtfReaderTest, TextThatIsNoRtfAndEndlessNestingAreRefused) {
  EXPECT_THROW(ReadRtf("plain text"), EPdfError);
  EXPECT_THROW(ReadRtf(""), EPdfError);
  // Groups nested this deep must end in the exception, not in an exhausted stack.
  EXPECT_THROW(ReadRtf("{\\rtf1 " + std::string(100000, '{')), EPdfError);
  // A document cut short still gives the text it has.
  EXPECT_EQ(RtfPlainText(ReadRtf("{\\rtf1 cut {\\b short")), "cut short\n");
}

// Both ends are zero-based and inclusive, -1 means up to the end, and a paragraph end counts as
// one character. In "abcd", "ef" the range 3 to 5 covers d, the paragraph end and e.
TEST(RtfReaderTest, ASliceKeepsTheCharactersOfItsRange) {
  TRtfDocument doc = ReadRtf("{\\rtf1 ab\\b cd\\par ef\\par}");
  EXPECT_EQ(RtfPlainText(SliceRtf(doc, 0, -1)), "abcd\nef\n");
  EXPECT_EQ(RtfPlainText(SliceRtf(doc, 1, 2)), "bc\n");
  EXPECT_EQ(RtfPlainText(SliceRtf(doc, 3, 5)), "d\ne\n");
}

// The arguments are path, page and page count, and a single page keeps the name as it is. The
// number goes before the last dot of the file name. A dot in a directory or at the start of the
// name does not begin an extension, and backslashes separate directories too.
TEST(ImageFileNameTest, PagesOfLongerDocumentsGetNumberedNames) {
  EXPECT_EQ(TgtSingleImageEngine::PageFileName("/o/out.bmp", 1, 1), "/o/out.bmp");
  EXPECT_EQ(TgtSingleImageEngine::PageFileName("/o/out.bmp", 2, 3), "/o/out-2.bmp");
  EXPECT_EQ(TgtSingleImageEngine::PageFileName("/o.d/out", 1, 2), "/o.d/out-1");
  EXPECT_EQ(TgtSingleImageEngine::PageFileName("/o/.hidden", 1, 2), "/o/.hidden-1");
  EXPECT_EQ(TgtSingleImageEngine::PageFileName("C:\\o\\a.b.jpg", 3, 3), "C:\\o\\a.b-3.jpg");
}

}  // namespace
