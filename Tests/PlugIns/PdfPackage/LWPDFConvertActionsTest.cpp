// Convert PDF and Convert to PDF end to end: lwrun converts small files,
// and a reader of each target format checks what was written.

#include "PlugIns/PdfPackage/PdfRun.h"

#include <algorithm>

namespace {

using lwtest::PathExists;
using lwtest::ReadFile;
using pdftest::PdfRunTest;
using pdftest::PdfSpec;
using pdftest::Python;

// Fixture for conversions out of PDF. It runs the real action through lwrun, so the tests judge
// the exit code, the printed lines and the files left on disk.
class ConvertPdfTest : public PdfRunTest {
 protected:
  lwtest::LwrunResult Convert(const std::string& type, const std::string& output,
                              const std::string& source = "in.pdf") {
    // Both names pass through Path, so tests give bare file names while the action gets full
    // paths, the form in which its messages are checked.
    std::map<std::string, std::string> settings = {{"SourcePDFFile", Path(source)}, {"OutputFile", Path(output)}};
    // An empty type leaves the setting out altogether instead of passing an empty value.
    if (!type.empty()) settings["OutputType"] = type;
    return Run("action.pdf.convert.from", settings);
  }
};

// What a reader of each format makes of the converted file: every script
// prints the words it finds, or the page count and size it reads.
struct FormatCase {
  // check is Python source that gets the converted file as sys.argv[1]; each entry of expected
  // must occur somewhere in what it prints, in no particular order.
  std::string type, file, check;
  std::vector<std::string> expected;
};

// clang-format off
const FormatCase kFormats[] = {
    {"otHTML", "out.htm",
     "import html.parser, sys\n"
     "class P(html.parser.HTMLParser):\n"
     "    def __init__(s): super().__init__(); s.pages = 0; s.text = []\n"
     "    def handle_starttag(s, tag, attrs):\n"
     "        if tag == 'div' and ('class', 'page') in attrs: s.pages += 1\n"
     "    def handle_data(s, d): s.text.append(d)\n"
     "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
     "print('pages', p.pages); print(' '.join(' '.join(p.text).split()))\n",
     {"pages 2", "Conv page 1", "Conv page 2"}},
    {"otXHTML", "out.xhtml",
     "import xml.etree.ElementTree as E, sys\n"
     "root = E.parse(sys.argv[1]).getroot()\n"
     "ns = '{http://www.w3.org/1999/xhtml}'\n"
     "print('pages', len([d for d in root.iter(ns + 'div') if d.get('class') == 'page']))\n"
     "print(' '.join(''.join(root.itertext()).split()))\n",
     {"pages 2", "Conv page 1", "Conv page 2"}},
    {"otText", "out.txt",
     "import sys\nt = open(sys.argv[1], encoding='utf-8').read()\n"
     "print('pages', t.count('\\f') + 1); print(t)\n",
     {"pages 2", "Conv page 1\n", "Conv page 2\n"}},
    {"otRTF", "out.rtf",
     "import subprocess, sys\n"
     "t = open(sys.argv[1], encoding='ascii').read()\n"
     "print('pages', t.count('\\\\page') + 1)\n"
     "print(subprocess.run(['unrtf', '--text', sys.argv[1]], capture_output=True, text=True).stdout)\n",
     {"pages 2", "Conv page 1", "Conv page 2"}},
    {"otExcel", "out.xls",
     "import xlrd, sys\nb = xlrd.open_workbook(sys.argv[1])\nprint('pages', b.nsheets)\n"
     "for s in b.sheets(): print(s.name + ': ' + ' | '.join(s.cell_value(r, 0) for r in range(s.nrows)))\n",
     {"pages 2", "Page 1: Conv page 1", "Page 2: Conv page 2"}},
    {"otTIFF", "out.tiff",
     "import subprocess, sys\n"
     "info = subprocess.run(['tiffinfo', sys.argv[1]], capture_output=True, text=True).stdout\n"
     "print('pages', info.count('TIFF Directory'))\n"
     "print('lzw', info.count('Compression Scheme: LZW'))\n"
     "print('size' if 'Image Width: 816 Image Length: 1056' in info else info)\n",
     {"pages 2", "lzw 2", "size"}},
};
// clang-format on

TEST_F(ConvertPdfTest, EveryFormatIsReadBackByAReaderOfItsOwn) {
  // Two pages labelled Conv carry the words "Conv page 1" and "Conv page 2", which the text
  // formats must give back. The TIFF holds only pixels, so its row checks page count, compression
  // and size instead: 612 x 792 points at 96 pixels per 72 points make 816 x 1056.
  Pdf("in.pdf", {.pages = 2, .label = "Conv"});
  for (const FormatCase& c : kFormats) {
    auto r = Convert(c.type, c.file);
    // A failed conversion ends the whole test here, since the reader below would have no file to
    // open; the formats after it are then not tried.
    ASSERT_EQ(r.exitCode, 0) << c.type << r.out << r.err;
    EXPECT_NE(r.out.find("Output to " + Path(c.file)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Processed 2 pages"), std::string::npos) << r.out;
    // The reader's own exit code counts too. The XHTML script uses a strict XML parser, for
    // example, so markup that is not well formed raises an exception and fails the case even if
    // the words are in the file.
    auto read = Python(c.check, {Path(c.file)});
    EXPECT_EQ(read.exitCode, 0) << c.type << read.out;
    // The page counts rest on separators: one form feed in the text file, or one \page in the RTF,
    // gives 1 + 1 = "pages 2". A separator after the last page as well would give "pages 3" and
    // fail.
    for (const auto& e : c.expected) EXPECT_NE(read.out.find(e), std::string::npos) << c.type << ": " << read.out;
  }
}

// A TIFF can hold several pages, so three pages go into the one file named, without the numbered
// names that the single-image formats use.
TEST_F(ConvertPdfTest, ATiffOfThreePagesIsOneFileWithThreePages) {
  Pdf("in.pdf", {.pages = 3});
  auto r = Convert("otTIFF", "out.tiff");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  for (const char* line : {"Converting to TIFF", "Processed 3 pages"})
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  // tiffinfo prints one "TIFF Directory" heading per page, so counting the headings counts the
  // pages.
  auto info = pdftest::RunTool("tiffinfo " + lwtest::ShellQuote(Path("out.tiff")));
  size_t directories = 0;
  // The search resumes one character after the last hit, which finds each heading once and ends
  // when find returns npos.
  for (size_t at = info.out.find("TIFF Directory"); at != std::string::npos;
       at = info.out.find("TIFF Directory", at + 1))
    ++directories;
  EXPECT_EQ(directories, 3u) << info.out;
}

// Images of single-image formats: one file for a one-page document, one
// file per page named "<name>-<n><ext>" for longer ones.
const char* const kImageCheck =
    "import struct, subprocess, sys\n"
    "for path in sys.argv[1:]:\n"
    "    d = open(path, 'rb').read()\n"
    "    if d[:2] == b'BM':\n"
    "        w, h, planes, bpp = struct.unpack('<iiHH', d[18:30]); print('bmp', w, h, bpp)\n"
    "    elif d[40:44] == b' EMF':\n"
    "        size, records = struct.unpack('<II', d[48:56]); pos = 0; kinds = []\n"
    "        while pos < len(d):\n"
    "            t, n = struct.unpack('<II', d[pos:pos + 8]); kinds.append(t); pos += n\n"
    "        print('emf', size == len(d), records == len(kinds), kinds)\n"
    "    elif d[:2] == b'\\xff\\xd8':\n"
    "        pnm = subprocess.run(['djpeg', '-pnm', path], capture_output=True).stdout\n"
    "        print('jpeg', ' '.join(pnm.split(b'\\n')[1].decode().split()))\n";

// Each format is converted from a one-page and a three-page source. For EMF the script also walks
// the records by their stated lengths: the header's size must equal the file length, its record
// count must equal the number walked, and the record types must come as 1, 81, 14.
TEST_F(ConvertPdfTest, SingleImageFormatsWriteOneFilePerPage) {
  Pdf("one.pdf", {.pages = 1});
  Pdf("in.pdf", {.pages = 3});
  struct Case {
    std::string type, ext, expected;
  } cases[] = {{"otBMP", ".bmp", "bmp 816 1056 32"},
               {"otJPEG", ".jpg", "jpeg 816 1056"},
               {"otEMF", ".emf", "emf True True [1, 81, 14]"}};
  for (const Case& c : cases) {
    auto r = Convert(c.type, "one" + c.ext, "one.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    auto read = Python(kImageCheck, {Path("one" + c.ext)});
    // The whole output is compared, so a file with none of the three signatures, for which the
    // script prints nothing, fails as well.
    EXPECT_EQ(read.out, c.expected + "\n") << c.type;

    r = Convert(c.type, "many" + c.ext);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // For a longer document the plain name must not appear; only the numbered files stand for it.
    EXPECT_FALSE(PathExists(Path("many" + c.ext))) << c.type;
    read = Python(kImageCheck, {Path("many-1" + c.ext), Path("many-2" + c.ext), Path("many-3" + c.ext)});
    // The pages share one size, so the same line is expected three times, once per file.
    EXPECT_EQ(read.out, c.expected + "\n" + c.expected + "\n" + c.expected + "\n") << c.type << read.out;
  }
}

// Checks pixels, not just the header. 72 points are 96 pixels and 100 points about 133, so the
// script looks for dark pixels in x 96 to 399 and y 100 to 139. BMP rows are stored from the
// bottom up, hence h - 1 - y, and 4 bytes per pixel leave no row padding to skip.
TEST_F(ConvertPdfTest, TheRenderedImageShowsThePage) {
  Pdf("in.pdf", {.pages = 1});
  auto r = Convert("otBMP", "page.bmp");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Dark pixels where the text stands (72 pt from the left, 100 pt below
  // the top), white elsewhere.
  auto read = Python(
      "import struct, sys\n"
      "d = open(sys.argv[1], 'rb').read(); off = struct.unpack('<I', d[10:14])[0]\n"
      "w, h = struct.unpack('<ii', d[18:26])\n"
      "def px(x, y): p = off + ((h - 1 - y) * w + x) * 4; return sum(d[p:p + 3])\n"
      "dark = sum(1 for x in range(96, 400) for y in range(100, 140) if px(x, y) < 300)\n"
      "print('text' if dark > 50 else 'blank', 'margin' if px(10, 10) == 765 else 'dirty')\n",
      {Path("page.bmp")});
  // "text" needs more than 50 dark pixels in that box; "margin" needs the pixel at (10, 10) to be
  // pure white, 3 x 255 = 765.
  EXPECT_EQ(read.out, "text margin\n");
}

// Without a usable type the run must fail before it announces a conversion, and no output file may
// be left behind.
TEST_F(ConvertPdfTest, AnUnknownOutputTypeLoadsTheSourceAndFails) {
  Pdf("in.pdf", {});
  auto r = Convert("", "out.htm");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Unknown output type"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Converting to"), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("out.htm")));
}

// Two failures with different messages: a file that exists but cannot be parsed reports a
// conversion error, while a path that does not exist is reported as not found.
TEST_F(ConvertPdfTest, ACorruptSourceFailsAndLeavesNoOutput) {
  // The file starts with a proper PDF header, so a check of the first bytes alone would let it
  // through; the failure has to come from reading the rest.
  dir_.Write("bad.pdf", "%PDF-1.7\n\x01\x02 garbage");
  auto r = Convert("otText", "out.txt", "bad.pdf");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error converting: "), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("out.txt")));
  r = Convert("otText", "out.txt", "missing.pdf");
  EXPECT_NE(r.out.find("Source File not found: " + Path("missing.pdf")), std::string::npos) << r.out;
}

// 14400 points x 96 / 72 = 19200 pixels a side. At 4 bytes per pixel that bitmap would take about
// 1.5 GB, so the size has to be refused before memory is claimed for it.
TEST_F(ConvertPdfTest, AHugePageIsRefusedBeforeItIsRendered) {
  Pdf("in.pdf", {.pages = 1, .width = 14400, .height = 14400});
  auto r = Convert("otBMP", "out.bmp");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error converting: The page is too large to render: 19200 x 19200 pixels"), std::string::npos)
      << r.out;
  EXPECT_FALSE(PathExists(Path("out.bmp")));
}

// Fixture for the other direction, RTF to PDF, which is a separate action with its own setting
// names.
class ConvertToPdfTest : public PdfRunTest {
 protected:
  lwtest::LwrunResult Convert(const std::string& source, const std::string& output = "out.pdf") {
    return Run("action.pdf.convert.to", {{"SourceFile", Path(source)}, {"OutputPDFFile", Path(output)}});
  }
};

TEST_F(ConvertToPdfTest, TheWordsOfTheRtfFileComeOutInOrder) {
  dir_.Write("Report.rtf",
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
             "{\\colortbl;\\red200\\green0\\blue0;}"
             "{\\info{\\title Hidden Title}}"
             "\\pard\\f0\\fs32\\b Quarterly Report\\b0\\par "
             "\\pard\\fs24 Sales rose by \\i ten\\i0  per cent, \\cf1 na\\'efve\\cf0  caf\\u233?s grew.\\par "
             "\\trowd\\cellx2000\\cellx4000 North\\cell South\\cell\\row "
             "\\pard Last words.\\par}");
  auto r = Convert("Report.rtf");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Converted RTF file to PDF"), std::string::npos) << r.out;
  EXPECT_EQ(pdftest::QpdfCheck(Path("out.pdf")), "ok");
  // Runs of spaces, line ends and form feeds shrink to one space and leading ones vanish, so the
  // comparison does not depend on where lines wrap or how far apart the table cells stand.
  std::string words;
  std::string text = pdftest::RunTool("pdftotext " + lwtest::ShellQuote(Path("out.pdf")) + " -").out;
  for (char c : text)
    words +=
        (c == '\n' || c == '\f' || c == ' ') ? (words.empty() || words.back() == ' ' ? "" : " ") : std::string(1, c);
  EXPECT_NE(words.find("Quarterly Report Sales rose by ten per cent, naïve cafés grew. North South Last words."),
            std::string::npos)
      << words;
  // The title belongs to the document's information group, not to its body, so it must not be
  // drawn.
  EXPECT_EQ(words.find("Hidden"), std::string::npos) << words;
  // The words are text, not a picture of it: the file holds no image.
  auto images = pdftest::RunTool("pdfimages -list " + lwtest::ShellQuote(Path("out.pdf")));
  EXPECT_EQ(images.exitCode, 0);
  // pdfimages -list prints two heading lines even when there is nothing to list, so exactly two
  // line ends mean no image.
  EXPECT_EQ(std::count(images.out.begin(), images.out.end(), '\n'), 2) << images.out;
}

TEST_F(ConvertToPdfTest, LongTextFlowsOntoFurtherPagesAndPageBreaksStartNewOnes) {
  // Sixty paragraphs are more than one page holds, which forces a flow onto a second page; the
  // explicit \page then has to start another.
  std::string body = "{\\rtf1\\ansi ";
  for (int i = 1; i <= 60; ++i) body += "Paragraph number " + std::to_string(i) + " of the long text.\\par ";
  body += "\\page After the break.\\par}";
  // The upper-case extension is deliberate: the source type must be recognised whatever its case.
  dir_.Write("LONG.RTF", body);
  auto r = Convert("LONG.RTF");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  int pages = pdftest::PdfPageCount(Path("out.pdf"));
  // At least two pages for the paragraphs and one after the break. The exact number depends on
  // font metrics, so it is left open and used below to find the last page.
  EXPECT_GE(pages, 3);
  // The space after the number matters: without it "Paragraph number 1" would also match 10 to 19.
  EXPECT_NE(pdftest::PdfText(Path("out.pdf"), 1, 1).find("Paragraph number 1 "), std::string::npos);
  EXPECT_EQ(pdftest::PdfText(Path("out.pdf"), 1, 1).find("Paragraph number 60 "), std::string::npos);
  std::string last = pdftest::PdfText(Path("out.pdf"), pages, pages);
  EXPECT_NE(last.find("After the break."), std::string::npos) << last;
  // Nothing from before the break may share the last page.
  EXPECT_EQ(last.find("Paragraph"), std::string::npos) << last;
  // The text stays inside the frame: one inch from the left and the top.
  std::string bbox = pdftest::RunTool("pdftotext -bbox -f 1 -l 1 " + lwtest::ShellQuote(Path("out.pdf")) + " -").out;
  // pdftotext lists words in reading order, so the first one found is the first word of page 1.
  size_t word = bbox.find("<word xMin=\"");
  ASSERT_NE(word, std::string::npos);
  // 12 is the length of the searched text <word xMin=", so stod starts at the number and stops at
  // the closing quote. One inch is 72 points.
  EXPECT_NEAR(std::stod(bbox.substr(word + 12)), 72, 1);
}

// Name and content are checked separately: RTF content under a .doc name is refused for its
// extension, and plain text under an .rtf name for its content.
TEST_F(ConvertToPdfTest, OnlyRtfSourcesAreConverted) {
  dir_.Write("Report.doc", "{\\rtf1 looks like rtf}");
  auto r = Convert("Report.doc");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Source type unknown: Report.doc"), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("out.pdf")));
  dir_.Write("plain.rtf", "just text, no RTF");
  r = Convert("plain.rtf");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error converting to PDF: " + Path("plain.rtf") + ": The file is not an RTF document"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(PathExists(Path("out.pdf")));
}

}  // namespace
