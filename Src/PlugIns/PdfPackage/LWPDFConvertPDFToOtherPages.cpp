/*
 * Shows the settings of a PDF conversion and carries them between the controls and the action. The
 * table kFormats drives the format buttons: the constructor makes one button for each row and
 * keeps them in formats_ in the same order, so one index serves both when settings are read or
 * written. OutputChosen goes from the file name to the button, and FormatClicked from the button
 * to the file name. Ticking a button from code does not call OnMouseUp, so the first does not set
 * off the second.
 */
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherPages.h"

#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "PlugIns/PdfPackage/LWPDFConvertPDFToOtherAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

namespace {

// One row for each button. The place of a row matters, since formats_[i] is the button of
// kFormats[i]. The caption is also the key by which rows and buttons are found, so no two captions
// may differ in case alone.
struct FormatButtonInfo {
  const char* caption;
  const char* extension;  // what a click puts on the output file
  bool shown;
  TPDFOutputType type;  // otUnknown for the formats the action cannot write
};

// In the page's order: the nine formats shown, then the three hidden ones.
// clang-format off
const FormatButtonInfo kFormats[] = {
    {"HTML", ".html", true, otHTML},  {"Bitmap", ".bmp", true, otBMP},  {"XHTML", ".xhtml", true, otXHTML},
    {"EMF", ".emf", true, otEMF},     {"TIFF", ".tiff", true, otTIFF},  {"Excel", ".xls", true, otExcel},
    {"Jpeg", ".jpg", true, otJPEG},   {"RTF", ".rtf", true, otRTF},     {"Text", ".txt", true, otText},
    {"PNG", ".png", false, otUnknown}, {"SVG", ".svg", false, otUnknown}, {"WMF", ".wmf", false, otUnknown}};
// clang-format on

const char* const kOutputFilter =
    "HTML Files (*.htm,*.html)|*.htm;*.html|Bitmap Files (*.bmp)|*.bmp|Excel Files (*.xls)|*.xls|Jpeg Files "
    "(*.jpg)|*.jpg|EMF Files (*.emf)|*.emf|TIFF Files (*.tiff)|*.tiff|RTF Files (*.rtf)|*.rtf|Text Files "
    "(*.txt)|*.txt|All Files|*.*";

}  // namespace

TPDFConvertPDFToOtherFrame::TPDFConvertPDFToOtherFrame() : TLWFramePage("Convert to Options") {
  SetName("PDFConvertPDFToOtherFrame");
  source_ =
      &AddPDFFileBox(AddCaptioned<TGroupBox>(*this, "grpSource", "Source PDF file"), "Source", kPDFFileFilter, action_);
  output_ = &AddPDFFileBox(AddCaptioned<TGroupBox>(*this, "grpOutput", "Output file"), "Output", kOutputFilter, action_,
                           [this] { OutputChosen(); });
  auto& group = AddCaptioned<TGroupBox>(*this, "grpFormat", "Output format");
  for (const FormatButtonInfo& format : kFormats) {
    auto& button = AddCaptioned<TPDFFormatButton>(group, std::string("rb") + format.caption, format.caption);
    button.SetVisible(format.shown);
    std::string caption = format.caption;
    // The handler outlives this pass of the loop, so it holds its own copy of the caption.
    button.OnMouseUp = [this, caption] { FormatClicked(caption); };
    formats_.push_back(&button);
  }
}

// Searches by caption without regard to case, hidden buttons included. An unknown caption throws,
// so the captions used in OutputChosen must match rows of kFormats.
TPDFFormatButton& TPDFConvertPDFToOtherFrame::FormatButton(const std::string& caption) {
  for (TPDFFormatButton* button : formats_)
    if (SameText(button->Caption(), caption)) return *button;
  throw std::invalid_argument("No output format button \"" + caption + "\"");
}

void TPDFConvertPDFToOtherFrame::ReadActionData(ILWAction* action) {
  Remember(action);
  auto& a = ActionAs<TLWPDFConvertPDFToOtherAction>(action);
  source_->SetText(a.SourcePDFFile);
  output_->SetText(a.OutputFile);
  // An action with no format set is shown as HTML, and writing the page back then stores otHTML.
  TPDFOutputType type = a.OutputType == otUnknown ? otHTML : a.OutputType;
  // For otJPEG the match is row 6, so formats_[6] is ticked.
  for (size_t i = 0; i < formats_.size(); ++i)
    if (kFormats[i].shown && kFormats[i].type == type) formats_[i]->SetChecked(true);
}

void TPDFConvertPDFToOtherFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWPDFConvertPDFToOtherAction>(action);
  a.SourcePDFFile = source_->Text();
  a.OutputFile = output_->Text();
  // With no shown button ticked, OutputType keeps the value it had.
  for (size_t i = 0; i < formats_.size(); ++i)
    if (kFormats[i].shown && formats_[i]->Checked()) a.OutputType = kFormats[i].type;
}

void TPDFConvertPDFToOtherFrame::OutputChosen() {
  const std::string ext = ExtractFileExt(output_->Text());
  auto tick = [this](const char* caption) { FormatButton(caption).SetChecked(true); };
  // A name such as report.aspx becomes report.htm and ticks HTML.
  if (SameText(ext, ".HTM") || SameText(ext, ".HTML") || SameText(ext, ".ASPX") || SameText(ext, ".ASP")) {
    output_->SetText(ChangeFileExt(output_->Text(), ".htm"));
    tick("HTML");
  } else if (SameText(ext, ".xhtml") || SameText(ext, ".xhtm")) {
    output_->SetText(ChangeFileExt(output_->Text(), ".htm"));
    tick("XHTML");
  } else {
    static const std::pair<const char*, const char*> byExtension[] = {
        {".BMP", "Bitmap"}, {".xls", "Excel"}, {".EMF", "EMF"}, {".TIFF", "TIFF"}, {".RTF", "RTF"},
        {".Txt", "Text"},   {".jpg", "Jpeg"},  {".PNG", "PNG"}, {".wmf", "WMF"},   {".SVG", "SVG"}};
    // An extension outside this table, such as .tif, leaves both the file name and the ticked
    // format alone.
    for (const auto& [extension, caption] : byExtension)
      if (SameText(ext, extension)) tick(caption);
  }
}

void TPDFConvertPDFToOtherFrame::FormatClicked(const std::string& caption) {
  // Without this test an empty box would be given a bare extension as its file name.
  if (output_->Text().empty()) return;
  // A click on Jpeg turns report.txt into report.jpg.
  for (const FormatButtonInfo& format : kFormats)
    if (SameText(caption, format.caption)) output_->SetText(ChangeFileExt(output_->Text(), format.extension));
}

}  // namespace lw
