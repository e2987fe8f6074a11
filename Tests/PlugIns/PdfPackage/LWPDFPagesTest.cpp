// The pages of the PDF actions through the UI kit: what they read and
// write, their browse buttons, and the output format of Convert PDF.

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Host/Registration.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherPages.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"
#include "PlugIns/PdfPackage/LWPDFConvertToPDFPages.h"
#include "PlugIns/PdfPackage/LWPDFEditAction.h"
#include "PlugIns/PdfPackage/LWPDFEditPages.h"
#include "PlugIns/PdfPackage/LWPDFMergeAction.h"
#include "PlugIns/PdfPackage/LWPDFMergePages.h"

#include "Support/PackageRegistration.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Pages and dialogs work on process-wide state: the current host, the registrations and the queue
// of dialog answers. This fixture sets it up and clears it so that no test sees what another left.
class PdfPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the test as well as after it, in case a test outside this fixture left
    // answers queued.
    UIDialogs().Reset();
    SetCurrentHost(&host_);
  }
  void TearDown() override {
    // The host is taken back while host_ still exists, so the global pointer does not outlive the
    // object.
    SetCurrentHost(nullptr);
    TRegistrations::Instance().Clear();
    UIDialogs().Reset();
  }
  THost host_{THost::Mode::DesignTime};
};

// Registering the package with its designer part must give four entries with one page each. Their
// order is part of the check.
TEST_F(PdfPagesTest, WithTheDesignerEachActionGetsItsOnePageInOrder) {
  lwtest::TPackageRegistration package(true);
  const auto& pages = TRegistrations::Instance().pages;
  ASSERT_EQ(pages.size(), 4u);
  std::vector<std::string> order, names;
  for (const auto& entry : pages) {
    order.push_back(entry.actionClass->PersistenceId());
    ASSERT_EQ(entry.pages.size(), 1u);
    // The registration holds a factory, so a page is created here just to ask for its name.
    names.push_back(entry.pages[0]()->PageName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"action.pdf.merge", "action.pdf.convert.to", "action.pdf.convert.from",
                                             "action.pdf.edit"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Merge Options", "Convert Options", "Convert to Options",
                                             "Insert Text Options"}));
}

// Reads an action into the page, changes some controls as a user would, and writes it back; fields
// that were not touched must survive the trip.
TEST_F(PdfPagesTest, MergePageCopiesEverySettingBothWays) {
  TLWPDFMergeAction action;
  action.PDFFile1 = "%IN%/a.pdf";
  action.PDFFile2 = "b.pdf";
  action.OutputPDFFile = "c.pdf";
  action.IncludeFormFields = true;
  TPDFMergeFrame page;
  page.ReadActionData(&action);
  // The variable reference is shown unexpanded, so writing the page back keeps it instead of a
  // resolved path.
  EXPECT_EQ(page.Find<TButtonEdit>("edtFile1").Text(), "%IN%/a.pdf");
  EXPECT_TRUE(page.Find<TCheckBox>("chkIncludeFormFields").Checked());
  EXPECT_EQ(page.Find<TButtonEdit>("edtOutput").ButtonHint(), "Click to browse for location");
  page.Find<TButtonEdit>("edtFile2").UserType("other.pdf");
  page.Find<TCheckBox>("chkIncludeOutlines").UserClick();
  page.Find<TCheckBox>("chkRenameLikeNameFields").UserClick();
  // This box was ticked by the read, so the click clears it, while the two clicks before it set
  // theirs. Both directions of a checkbox are covered.
  page.Find<TCheckBox>("chkIncludeFormFields").UserClick();
  page.WriteActionData(&action);
  EXPECT_EQ(action.PDFFile1, "%IN%/a.pdf");
  EXPECT_EQ(action.PDFFile2, "other.pdf");
  EXPECT_TRUE(action.IncludeOutlines);
  EXPECT_TRUE(action.RenameLikeNameFields);
  EXPECT_FALSE(action.IncludeFormFields);
  TLWPDFEditAction other;
  // The page accepts only its own kind of action; another class is reported by an exception and
  // not read in part.
  EXPECT_THROW(page.ReadActionData(&other), std::invalid_argument);
}

TEST_F(PdfPagesTest, BrowseStartsFromTheBoxTextAsItStandsAndOnlyAConfirmationReplacesIt) {
  TLWPDFConvertToPDFAction action;
  action.SourceFile = "%DOCS%/report.rtf";
  TPDFConvertToPDFFrame page;
  page.ReadActionData(&action);
  auto& source = page.Find<TButtonEdit>("edtSource");
  // The answer has to be queued before the button is pressed, because the dialog takes it while
  // the press is being handled.
  UIDialogs().Push(TDialogAnswer::Cancel());
  source.UserPressButton();
  EXPECT_EQ(source.Text(), "%DOCS%/report.rtf");
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, "Select File");
  // The dialog starts from the box text without resolving %DOCS%, and after the cancel the box
  // still holds it.
  EXPECT_EQ(asked.Initial, "%DOCS%/report.rtf");
  EXPECT_EQ(asked.Filter, "RTF Files (*.rtf)|*.rtf|All Files|*.*");
  EXPECT_EQ(asked.DefaultExt, "");
  EXPECT_EQ(asked.Options, 0u);
  // The dialog is handed the very action the page was read from, so that action must stay alive
  // while the page is in use.
  EXPECT_EQ(asked.Action, &action);
  UIDialogs().Push(TDialogAnswer::Confirm("/srv/new.rtf"));
  source.UserPressButton();
  EXPECT_EQ(source.Text(), "/srv/new.rtf");
  page.WriteActionData(&action);
  EXPECT_EQ(action.SourceFile, "/srv/new.rtf");
}

TEST_F(PdfPagesTest, InsertTextPageEnablesTheOutputBoxOnlyWhileTheSourceIsNotEdited) {
  TLWPDFEditAction action;
  action.EditInputFile = true;
  action.HTMLTextOut = "<b>first</b>\nsecond line";
  action.TextOutX = "10";
  TPDFEditFrame page;
  page.ReadActionData(&action);
  auto& output = page.Find<TButtonEdit>("edtOutput");
  // Reading the action alone must bring the output box into the right state, without a click.
  EXPECT_FALSE(output.Enabled());
  // The memo's whole text, with the line breaks a memo gives.
  EXPECT_EQ(page.Find<TMemo>("memHTML").Text(), "<b>first</b>\r\nsecond line");
  // The box was ticked by the read, so this click clears it and the output becomes editable.
  page.Find<TCheckBox>("chkEditSource").UserClick();
  EXPECT_TRUE(output.Enabled());
  output.UserType("out.pdf");
  page.Find<TEdit>("edtPageRange").UserType("2-3");
  page.WriteActionData(&action);
  EXPECT_FALSE(action.EditInputFile);
  EXPECT_EQ(action.OutputPDFFile, "out.pdf");
  EXPECT_EQ(action.PageRange, "2-3");
  EXPECT_EQ(action.TextOutX, "10");
  // The memo turns "\n" into "\r\n", and the write stores it that way, so even text nobody edited
  // comes back with other line breaks.
  EXPECT_EQ(action.HTMLTextOut, "<b>first</b>\r\nsecond line");
  page.Find<TCheckBox>("chkEditSource").UserClick();
  EXPECT_FALSE(output.Enabled());
}

class ConvertPdfPageTest : public PdfPagesTest {
 protected:
  // Finds the chosen format by asking each button in turn, hidden ones included, since those can
  // be ticked from code. Returns null if none is.
  TRadioButton* Ticked() {
    for (const char* caption :
         {"HTML", "Bitmap", "XHTML", "EMF", "TIFF", "Excel", "Jpeg", "RTF", "Text", "PNG", "SVG", "WMF"})
      if (page_.FormatButton(caption).Checked()) return &page_.FormatButton(caption);
    return nullptr;
  }
  // Plays a user who browses for the output and confirms the given path.
  void Browse(const std::string& chosen) {
    UIDialogs().Push(TDialogAnswer::Confirm(chosen));
    page_.Find<TButtonEdit>("edtOutput").UserPressButton();
  }
  std::string Output() { return page_.Find<TButtonEdit>("edtOutput").Text(); }

  TLWPDFConvertPDFToOtherAction action_;
  TPDFConvertPDFToOtherFrame page_;
};

// Runs the stored types through the page and back. Only otUnknown changes on the way: it shows as
// HTML and is saved as otHTML.
TEST_F(ConvertPdfPageTest, TypesTickTheirButtonsAndAnUnknownTypeIsStoredAsHtml) {
  EXPECT_FALSE(page_.FormatButton("PNG").Visible());
  EXPECT_TRUE(page_.FormatButton("Jpeg").Visible());
  struct Case {
    TPDFOutputType type;
    std::string button;
  } cases[] = {{otUnknown, "HTML"}, {otHTML, "HTML"}, {otBMP, "Bitmap"}, {otEMF, "EMF"},   {otExcel, "Excel"},
               {otJPEG, "Jpeg"},    {otRTF, "RTF"},   {otText, "Text"},  {otTIFF, "TIFF"}, {otXHTML, "XHTML"}};
  for (const Case& c : cases) {
    action_.OutputType = c.type;
    // Set anew for each case, so a name changed by an earlier one cannot hide a failure; its odd
    // extension would show any rewriting.
    action_.OutputFile = "keep.name";
    page_.ReadActionData(&action_);
    ASSERT_NE(Ticked(), nullptr);
    EXPECT_EQ(Ticked()->Caption(), c.button) << c.type;
    EXPECT_EQ(Output(), "keep.name") << "ticking from code leaves the file as it is";
    page_.WriteActionData(&action_);
    EXPECT_EQ(action_.OutputType, c.type == otUnknown ? otHTML : c.type);
  }
}

TEST_F(ConvertPdfPageTest, AChosenFileTicksTheFormatOfItsExtension) {
  action_.OutputType = otText;
  page_.ReadActionData(&action_);
  // The chosen extension selects XHTML, yet the box then shows .htm. Only a click on the format
  // button, as below, puts .xhtml into the name.
  Browse("/out/page.xhtml");
  EXPECT_EQ(Output(), "/out/page.htm");
  EXPECT_EQ(Ticked()->Caption(), "XHTML");
  page_.FormatButton("XHTML").UserClick();
  EXPECT_EQ(Output(), "/out/page.xhtml");
  // The extension is compared without regard to case, and .aspx counts as HTML, so the name is
  // rewritten to .htm.
  Browse("/out/page.ASPX");
  EXPECT_EQ(Output(), "/out/page.htm");
  EXPECT_EQ(Ticked()->Caption(), "HTML");
  Browse("/out/page.Jpg");
  EXPECT_EQ(Ticked()->Caption(), "Jpeg");
  Browse("/out/page.doc");
  EXPECT_EQ(Ticked()->Caption(), "Jpeg") << "an unknown extension ticks nothing new";
  // A hidden format can be ticked; the page then keeps the stored type.
  Browse("/out/page.png");
  EXPECT_EQ(Ticked()->Caption(), "PNG");
  page_.WriteActionData(&action_);
  // Ticking PNG yields no type to store, so the action keeps the otText it was read with, while
  // the new file name is still written.
  EXPECT_EQ(action_.OutputType, otText);
  EXPECT_EQ(action_.OutputFile, "/out/page.png");
}

TEST_F(ConvertPdfPageTest, ClickingAFormatGivesTheOutputItsExtension) {
  page_.ReadActionData(&action_);
  // With no file name there is nothing to give an extension to, and a bare ".txt" must not appear.
  page_.FormatButton("Text").UserClick();
  EXPECT_EQ(Output(), "") << "an empty box stays empty";
  page_.Find<TButtonEdit>("edtOutput").UserType("/out/report");
  // A name without an extension gets one added; the next click replaces it, from .xls to .bmp,
  // instead of adding a second.
  page_.FormatButton("Excel").UserClick();
  EXPECT_EQ(Output(), "/out/report.xls");
  page_.FormatButton("Bitmap").UserClick();
  EXPECT_EQ(Output(), "/out/report.bmp");
  // Clicking the format that is already chosen must leave the name alone, with no doubled
  // extension.
  page_.FormatButton("Bitmap").UserClick();
  EXPECT_EQ(Output(), "/out/report.bmp");
  page_.WriteActionData(&action_);
  EXPECT_EQ(action_.OutputType, otBMP);
}

}  // namespace
