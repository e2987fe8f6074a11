/*
 * Shows the RTF source and the PDF output of the conversion in two file boxes. ReadActionData
 * fills them from the action and WriteActionData stores them back as typed; expressions are
 * expanded and files checked when the action runs.
 */
#include "PlugIns/PdfPackage/LWPDFConvertToPDFFrame.h"

#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

TPDFConvertToPDFFrame::TPDFConvertToPDFFrame() {
  SetName("PDFConvertToPDFFrame");
  auto& source = AddPDFGroup(*this, "grpSource", "Source file");
  source_ = &AddPDFFileBox(source, "Source", "RTF Files (*.rtf)|*.rtf|All Files|*.*", action_);
  AddPDFControl<TLabel>(source, "lblFormats", "The following formats are supported: RTF");
  output_ = &AddPDFFileBox(AddPDFGroup(*this, "grpOutput", "Output PDF file"), "Output", kPDFFileFilter, action_);
}

void TPDFConvertToPDFFrame::ReadActionData(ILWAction* action) {
  // The pointer is null until this call, so the page must be read before action_ is of use.
  action_ = action;
  auto& a = PDFPageAction<TLWPDFConvertToPDFAction>(action, PageName());
  source_->SetText(a.SourceFile);
  output_->SetText(a.OutputPDFFile);
}

void TPDFConvertToPDFFrame::WriteActionData(ILWAction* action) {
  auto& a = PDFPageAction<TLWPDFConvertToPDFAction>(action, PageName());
  a.SourceFile = source_->Text();
  a.OutputPDFFile = output_->Text();
}

}  // namespace lw
