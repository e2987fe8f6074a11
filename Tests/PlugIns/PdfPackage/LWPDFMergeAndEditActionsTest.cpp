// PDF Merge Files and PDF Insert Text end to end: lwrun runs the actions,
// qpdf, pdfinfo and pdftotext read what they wrote.

#include "PlugIns/PdfPackage/PdfRun.h"

namespace {

using lwtest::PathExists;
using lwtest::ReadFile;
using pdftest::PdfRunTest;
using pdftest::PdfSpec;

// "title:page" per outline item of a file, in order.
std::string Outlines(const std::string& path) {
  // Prints each item before its children, so nested bookmarks come out in the order a reader lists
  // them. The page is a position counted from one within the file, which lets the tests see
  // whether destinations were shifted by a merge. check=True turns a failure of qpdf into a Python
  // exception, so no outlines are printed from a file it cannot read.
  return pdftest::Python(R"(
import json, subprocess, sys
data = json.loads(subprocess.run(['qpdf', '--json=2', '--json-key=outlines', sys.argv[1]],
                                 capture_output=True, check=True).stdout)
def walk(items):
    for item in items:
        print('%s:%s' % (item['title'], item['destpageposfrom1']))
        walk(item['kids'])
walk(data['outlines'])
)",
                         {path})
      .out;
}

// The full names of a file's form fields, one a line.
std::string FieldNames(const std::string& path) {
  // A name that two fields share is printed twice; the merge tests rely on this to tell a kept
  // clash from a renamed one.
  return pdftest::Python(R"(
import json, subprocess, sys
data = json.loads(subprocess.run(['qpdf', '--json=2', '--json-key=acroform', sys.argv[1]],
                                 capture_output=True, check=True).stdout)
for field in data['acroform']['fields']:
    print(field['fullname'])
)",
                         {path})
      .out;
}

// Fixture for merging a.pdf with a second file. Tests must create a.pdf themselves before they
// call Merge.
class MergeTest : public PdfRunTest {
 protected:
  // second is passed on as it stands, so callers wrap it in Path. The map is taken by value
  // because the file settings are added to it.
  lwtest::LwrunResult Merge(const std::string& second, std::map<std::string, std::string> more = {}) {
    more["PDFFile1"] = Path("a.pdf");
    more["PDFFile2"] = second;
    // Only the output can be overridden through the map; the two inputs are set above in any case.
    if (!more.count("OutputPDFFile")) more["OutputPDFFile"] = Path("out.pdf");
    return Run("action.pdf.merge", more);
  }
};

// Bookmarks of the second file have to move with its pages: "Beta 1" pointed at page 1 and must
// now point at 3 + 1 = 4.
TEST_F(MergeTest, PagesOfTheSecondFileFollowAndItsBookmarksPointAtThem) {
  Pdf("a.pdf", {.pages = 3, .label = "Alpha", .outlines = true});
  Pdf("b.pdf", {.pages = 2, .label = "Beta", .outlines = true});
  auto r = Merge(Path("b.pdf"), {{"IncludeOutlines", "True"}});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Merged documents"), std::string::npos) << r.out;
  EXPECT_EQ(pdftest::QpdfCheck(Path("out.pdf")), "ok");
  EXPECT_EQ(pdftest::PdfPageCount(Path("out.pdf")), 5);
  // Checking the pages on both sides of the seam shows that the order is right, which the total of
  // 3 + 2 = 5 alone would not.
  EXPECT_NE(pdftest::PdfText(Path("out.pdf"), 3, 3).find("Alpha page 3"), std::string::npos);
  EXPECT_NE(pdftest::PdfText(Path("out.pdf"), 4, 4).find("Beta page 1"), std::string::npos);
  EXPECT_NE(pdftest::PdfText(Path("out.pdf"), 5, 5).find("Beta page 2"), std::string::npos);
  EXPECT_EQ(Outlines(Path("out.pdf")), "Alpha 1:1\nAlpha 2:2\nAlpha 3:3\nBeta 1:4\nBeta 2:5\n");
}

TEST_F(MergeTest, WithoutIncludeOutlinesOnlyTheFirstFilesBookmarksStay) {
  Pdf("a.pdf", {.pages = 1, .label = "Alpha", .outlines = true});
  Pdf("b.pdf", {.pages = 1, .label = "Beta", .outlines = true});
  // IncludeOutlines is not given at all, so this pins its default as off.
  auto r = Merge(Path("b.pdf"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(Outlines(Path("out.pdf")), "Alpha 1:1\n");
}

TEST_F(MergeTest, FormFieldsOfTheSecondFileAreTakenOverOnlyWhenAskedAndRenamedOnlyWhenAsked) {
  // "name" is in both files and is the only clash; "first" and "second" show what happens to
  // fields that do not collide.
  Pdf("a.pdf", {.pages = 1, .label = "Alpha", .fields = {"name", "first"}});
  Pdf("b.pdf", {.pages = 1, .label = "Beta", .fields = {"name", "second"}});
  struct Case {
    bool include, rename;
    std::string fields;
  } cases[] = {
      {false, false, "name\nfirst\n"},
      {true, false, "name\nfirst\nname\nsecond\n"},
  };
  // The runs share one output path, so from the second on the merge also has to replace an
  // existing file.
  for (const Case& c : cases) {
    auto r = Merge(Path("b.pdf"), {{"IncludeFormFields", c.include ? "True" : "False"},
                                   {"RenameLikeNameFields", c.rename ? "True" : "False"}});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(pdftest::QpdfCheck(Path("out.pdf")), "ok");
    // With fields included but not renamed, the clash stays and "name" is listed twice.
    EXPECT_EQ(FieldNames(Path("out.pdf")), c.fields) << c.include << c.rename;
  }
  // Renaming is tested apart from the table because the new name is left open; only what must hold
  // for whatever name is chosen is checked.
  auto r = Merge(Path("b.pdf"), {{"IncludeFormFields", "True"}, {"RenameLikeNameFields", "True"}});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string names = FieldNames(Path("out.pdf"));
  // Position 0 means the first file's fields come first and keep their names.
  EXPECT_EQ(names.find("name\nfirst\n"), 0u) << names;
  // The first "name\n" is 5 characters long, so the search starts just behind it. A new name that
  // still ended in "name" would be found too and fail.
  EXPECT_EQ(names.find("name\n", 5), std::string::npos) << "the clashing name is renamed: " << names;
  EXPECT_NE(names.find("second\n"), std::string::npos) << names;
}

// The missing path is named in the message, and no output may be created from the first file
// alone.
TEST_F(MergeTest, AMissingSecondFileIsReportedAndNothingIsWritten) {
  Pdf("a.pdf", {});
  auto r = Merge(Path("gone.pdf"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("PDF File not found: " + Path("gone.pdf")), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("out.pdf")));
}

// The second file exists but is not a PDF. The success line must be absent, so reading the inputs
// has to come before it is printed.
TEST_F(MergeTest, ACorruptFileFailsWithTheLibrarysMessageAndLeavesNoOutput) {
  Pdf("a.pdf", {});
  dir_.Write("bad.pdf", "this is not a PDF file at all\n");
  auto r = Merge(Path("bad.pdf"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error merging PDF files: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bad.pdf"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Merged documents"), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("out.pdf")));
}

TEST_F(MergeTest, AFailedSaveFollowsTheSuccessLineAndLeavesWhatWasThere) {
  Pdf("a.pdf", {});
  Pdf("b.pdf", {});
  // Writing a file below it makes "taken" a directory, which a saved PDF cannot replace.
  dir_.Write("taken/keep.txt", "kept");
  auto r = Merge(Path("b.pdf"), {{"OutputPDFFile", Path("taken")}});
  EXPECT_NE(r.exitCode, 0);
  // "Merged documents" is printed once the pages are combined, before saving. A failed save
  // therefore shows both lines, and only the exit code and the later error tell that no file was
  // made.
  size_t merged = r.out.find("Merged documents"), failed = r.out.find("Error merging PDF files: ");
  ASSERT_NE(merged, std::string::npos) << r.out;
  ASSERT_NE(failed, std::string::npos) << r.out;
  EXPECT_LT(merged, failed);
  // The search starts at the error, so the path has to be named there or after it and not merely
  // in an earlier line.
  EXPECT_NE(r.out.find(Path("taken"), failed), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(Path("taken/keep.txt")), "kept");
  // An output in a folder that does not exist must fail without the folder being created.
  r = Merge(Path("b.pdf"), {{"OutputPDFFile", Path("missing/out.pdf")}});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error merging PDF files: "), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("missing")));
}

// The output replaces the first input, so its pages must not be lost while the new file is
// written: 2 + 1 = 3 pages have to come out intact.
TEST_F(MergeTest, TheOutputMayBeOneOfTheInputs) {
  Pdf("a.pdf", {.pages = 2, .label = "Alpha"});
  Pdf("b.pdf", {.pages = 1, .label = "Beta"});
  auto r = Merge(Path("b.pdf"), {{"OutputPDFFile", Path("a.pdf")}});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(pdftest::QpdfCheck(Path("a.pdf")), "ok");
  EXPECT_EQ(pdftest::PdfPageCount(Path("a.pdf")), 3);
  EXPECT_NE(pdftest::PdfText(Path("a.pdf"), 3, 3).find("Beta page 1"), std::string::npos);
}

// Fixture for drawing text into a PDF. Tests create in.pdf first and then state only the settings
// they are about.
class InsertTextTest : public PdfRunTest {
 protected:
  lwtest::LwrunResult Insert(std::map<std::string, std::string> settings) {
    // Defaults fill in only what a test left out, so a value given by the test, even a wrong one,
    // reaches the action unchanged.
    if (!settings.count("InputPDFFile")) settings["InputPDFFile"] = Path("in.pdf");
    if (!settings.count("OutputPDFFile")) settings["OutputPDFFile"] = Path("out.pdf");
    if (!settings.count("TextOutX")) settings["TextOutX"] = "96";
    if (!settings.count("TextOutY")) settings["TextOutY"] = "96";
    if (!settings.count("HTMLTextOut")) settings["HTMLTextOut"] = "<b>Stamped</b> copy";
    return Run("action.pdf.edit", settings);
  }
  // The xMin and yMin pdftotext reports for the first occurrence of word.
  std::pair<double, double> WordPosition(const std::string& path, int page, const std::string& word) {
    // First and last page are the same number, so the result covers that one page.
    std::string html = pdftest::RunTool("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                        " " + lwtest::ShellQuote(path) + " -")
                           .out;
    // The brackets around the word make it match a whole word only. The output is markup, so a
    // word with characters such as & would have to be given in escaped form.
    size_t at = html.find(">" + word + "</word>");
    // No word lies at a negative position here, so this result fails the callers' range checks
    // instead of stopping the test with an exception.
    if (at == std::string::npos) return {-1, -1};
    // Searching backwards from the word finds the tag that opens it, not that of an earlier word.
    size_t start = html.rfind("<word", at);
    std::string tag = html.substr(start, at - start);
    auto attribute = [&](const std::string& name) {
      size_t p = tag.find(name + "=\"");
      // The 2 skips the equals sign and the opening quote; stod then reads up to the closing
      // quote. name must be an attribute the tag has.
      return std::stod(tag.substr(p + name.size() + 2));
    };
    return {attribute("xMin"), attribute("yMin")};
  }
};

// Covers range, position, fonts and the untouched input in one run, on a document long enough to
// have pages on both sides of the range.
TEST_F(InsertTextTest, TextIsDrawnOnThePagesOfTheRangeOnlyAtThePositionGivenInPixels) {
  Pdf("in.pdf", {.pages = 4, .label = "Base"});
  auto r = Insert({{"PageRange", "2-3"}});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Added text to " + Path("out.pdf")), std::string::npos) << r.out;
  EXPECT_EQ(pdftest::QpdfCheck(Path("out.pdf")), "ok");
  EXPECT_EQ(pdftest::PdfPageCount(Path("out.pdf")), 4);
  for (int page = 1; page <= 4; ++page) {
    std::string text = pdftest::PdfText(Path("out.pdf"), page, page);
    EXPECT_NE(text.find("Base page " + std::to_string(page)), std::string::npos) << text;
    bool stamped = page == 2 || page == 3;
    // Pages 1 and 4 must stay unstamped, and the check above makes sure that stamping did not
    // remove a page's own text.
    EXPECT_EQ(text.find("Stamped copy") != std::string::npos, stamped) << page << ": " << text;
  }
  // 96 pixels are 72 points from the top left corner; the glyphs' box
  // starts a little below the line's top.
  auto [x, y] = WordPosition(Path("out.pdf"), 2, "Stamped");
  EXPECT_NEAR(x, 72, 2);
  // The top of the box may lie between 71.5 and 80 points, which leaves room for the font's ascent
  // without accepting a line further down.
  EXPECT_GE(y, 72 - 0.5);
  EXPECT_LE(y, 72 + 8);
  // Building the same spec again gives the same bytes, so this compares the input with its state
  // before the run; the spec must match the one used above.
  EXPECT_EQ(ReadFile(Path("in.pdf")), pdftest::MakePdf({.pages = 4, .label = "Base"})) << "input untouched";
  // <b> drew its word in the bold face, the rest in the regular one.
  std::string fonts = pdftest::RunTool("pdffonts " + lwtest::ShellQuote(Path("out.pdf"))).out;
  EXPECT_NE(fonts.find("Sans-Bold"), std::string::npos) << fonts;
}

TEST_F(InsertTextTest, OnATurnedPageTheTextStandsAtTheTopLeftCornerAReaderShows) {
  // The expected position is the same for all three turns because it is measured on the page as
  // displayed. Text placed in the page's unturned coordinates would land in another corner or run
  // sideways.
  for (int rotate : {90, 180, 270}) {
    Pdf("in.pdf", {.pages = 1, .label = "Base", .rotate = rotate});
    auto r = Insert({});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto [x, y] = WordPosition(Path("out.pdf"), 1, "Stamped");
    EXPECT_NEAR(x, 72, 2) << rotate;
    EXPECT_GE(y, 72 - 0.5) << rotate;
    EXPECT_LE(y, 72 + 8) << rotate;
    EXPECT_NE(pdftest::PdfText(Path("out.pdf")).find("Stamped copy"), std::string::npos)
        << "upright text, read as a line";
  }
}

TEST_F(InsertTextTest, AnOutputNamingTheInputFileItselfIsWrittenInPlace) {
  Pdf("in.pdf", {.pages = 1, .label = "Base"});
  // "./in.pdf" is another spelling of the same file, so comparing the two settings as strings
  // would miss that input and output are one.
  auto r = Insert({{"OutputPDFFile", Path("./in.pdf")}});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("Error creating output file"), std::string::npos) << r.out;
  EXPECT_NE(pdftest::PdfText(Path("in.pdf")).find("Stamped copy"), std::string::npos);
  EXPECT_EQ(pdftest::QpdfCheck(Path("in.pdf")), "ok");
}

// No PageRange is given, so only page 1 gets the text. The HTML also checks that an entity is
// decoded and that <br> starts a new line.
TEST_F(InsertTextTest, AnEmptyRangeDrawsOnPageOneAndADecimalPositionIsAccepted) {
  Pdf("in.pdf", {.pages = 2, .label = "Base"});
  auto r = Insert({{"TextOutX", "72.5"}, {"TextOutY", "400"}, {"HTMLTextOut", "First &amp; only<br>second line"}});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(pdftest::PdfText(Path("out.pdf"), 1, 1).find("First & only"), std::string::npos);
  EXPECT_NE(pdftest::PdfText(Path("out.pdf"), 1, 1).find("second line"), std::string::npos);
  EXPECT_EQ(pdftest::PdfText(Path("out.pdf"), 2, 2).find("First"), std::string::npos);
}

// Values must be refused whole: "1,5" must not pass as 1 with a rest, and "nan" needs refusing
// because common number parsers accept it.
TEST_F(InsertTextTest, PositionsThatAreNoNumbersAreRefused) {
  Pdf("in.pdf", {});
  struct Case {
    std::string setting, value, line;
  } cases[] = {{"TextOutX", "left", "X location is not a valid integer: left"},
               {"TextOutY", "1,5", "Y location is not a valid integer: 1,5"},
               {"TextOutX", "nan", "X location is not a valid integer: nan"}};
  for (const Case& c : cases) {
    // Only one setting is wrong per run; the other coordinate keeps the fixture's 96, so the
    // message can come from nothing else.
    auto r = Insert({{c.setting, c.value}});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    // The cases share one output path, so a file written by any of them would show here.
    EXPECT_FALSE(PathExists(Path("out.pdf"))) << c.value;
  }
}

// With EditInputFile on, the message names the input and the output path stays unused, even though
// one was given.
TEST_F(InsertTextTest, EditingTheInputFileRewritesItAndIgnoresTheOutputSetting) {
  Pdf("in.pdf", {.pages = 1, .label = "Base"});
  auto r = Insert({{"EditInputFile", "True"}, {"OutputPDFFile", Path("never.pdf")}});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Added text to " + Path("in.pdf")), std::string::npos) << r.out;
  EXPECT_FALSE(PathExists(Path("never.pdf")));
  EXPECT_EQ(pdftest::QpdfCheck(Path("in.pdf")), "ok");
  EXPECT_NE(pdftest::PdfText(Path("in.pdf")).find("Stamped copy"), std::string::npos);
}

// The input is copied to the output before it is edited. When the edit fails, that copy remains
// byte for byte, so an existing output file is no proof of success.
TEST_F(InsertTextTest, ADamagedInputFailsAndLeavesThePlainCopy) {
  std::string damaged = "%PDF-1.4\nnot really a PDF\n";
  dir_.Write("in.pdf", damaged);
  auto r = Insert({});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error inserting text: "), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(Path("out.pdf")), damaged);
}

// Page 3 of 2 is an error and is not cut down to the pages there are; the message gives both the
// range and the page count.
TEST_F(InsertTextTest, APageOutsideTheDocumentFailsTheRun) {
  Pdf("in.pdf", {.pages = 2});
  auto r = Insert({{"PageRange", "3"}});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Error inserting text: Page range 3 does not fit the document's 2 pages"), std::string::npos)
      << r.out;
}

}  // namespace
