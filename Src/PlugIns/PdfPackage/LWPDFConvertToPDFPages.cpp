/*
 * Lets the user edit the source and output files of the RTF to PDF conversion, on the shared frame
 * page base. Text passes unchanged between the boxes and the action, which expands and checks it
 * only when it runs.
 */
#include "PlugIns/PdfPackage/LWPDFConvertToPDFPages.h"

#include "PlugIns/PdfPackage/LWPDFConvertToPDFAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

TPDFConvertToPDFFrame::TPDFConvertToPDFFrame() : TLWFramePage("Convert Options") {
  SetName("PDFConvertToPDFFrame");
  auto& source = AddCaptioned<TGroupBox>(*this, "grpSource", "Source file");
  source_ = &AddPDFFileBox(source, "Source", "RTF Files (*.rtf)|*.rtf|All Files|*.*", action_);
  AddCaptioned<TLabel>(source, "lblFormats", "The following formats are supported: RTF");
  output_ =
      &AddPDFFileBox(AddCaptioned<TGroupBox>(*this, "grpOutput", "Output PDF file"), "Output", kPDFFileFilter, action_);
}

void TPDFConvertToPDFFrame::ReadActionData(ILWAction* action) {
  // Remember takes the action as given, before the cast to its concrete type.
  Remember(action);
  auto& a = ActionAs<TLWPDFConvertToPDFAction>(action);
  source_->SetText(a.SourceFile);
  output_->SetText(a.OutputPDFFile);
}

// Writes to the action passed in, which need not be the one last read.
void TPDFConvertToPDFFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWPDFConvertToPDFAction>(action);
  a.SourceFile = source_->Text();
  a.OutputPDFFile = output_->Text();
}

}  // namespace lw
