/*
 * Edits the settings of the text insertion: files, position, page range and HTML. The tick for
 * editing the source decides whether the output box is enabled, both on a click and after the page
 * is read. Position and range stay plain text here, since the action expands and parses them when
 * it runs.
 */
#include "PlugIns/PdfPackage/LWPDFEditFrame.h"

#include "PlugIns/PdfPackage/LWPDFEditAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

TPDFEditFrame::TPDFEditFrame() {
  SetName("PDFEditFrame");
  auto& source = AddPDFGroup(*this, "grpSource", "Source file");
  input_ = &AddPDFFileBox(source, "Input", kPDFFileFilter, action_);
  editSource_ = &AddPDFControl<TCheckBox>(source, "chkEditSource", "Edit Source File");
  // The handler uses output_, which is set on the next line, so it must not run before then.
  editSource_->OnClick = [this] { UpdateOutputBox(); };
  output_ = &AddPDFFileBox(AddPDFGroup(*this, "grpOutput", "Output PDF file"), "Output", kPDFFileFilter, action_);
  auto& text = AddPDFGroup(*this, "grpText", "Insert text");
  AddPDFControl<TLabel>(text, "lblX", "X location");
  x_ = &text.Add<TEdit>("edtX");
  AddPDFControl<TLabel>(text, "lblY", "Y location");
  y_ = &text.Add<TEdit>("edtY");
  AddPDFControl<TLabel>(text, "lblPageRange", "Page range");
  pageRange_ = &text.Add<TEdit>("edtPageRange");
  AddPDFControl<TLabel>(text, "lblHTML", "HTML formatted text");
  html_ = &text.Add<TMemo>("memHTML");
  AddPDFControl<TLabel>(text, "lblNote", "NOTE: Co-ordinates are \nmeasured from the top \nleft hand corner");
}

// A ticked box disables the output box but does not clear it, so its file name is back in use when
// the tick is removed.
void TPDFEditFrame::UpdateOutputBox() { output_->SetEnabled(!editSource_->Checked()); }

void TPDFEditFrame::ReadActionData(ILWAction* action) {
  action_ = action;
  auto& a = PDFPageAction<TLWPDFEditAction>(action, PageName());
  input_->SetText(a.InputPDFFile);
  output_->SetText(a.OutputPDFFile);
  html_->SetText(a.HTMLTextOut);
  x_->SetText(a.TextOutX);
  y_->SetText(a.TextOutY);
  pageRange_->SetText(a.PageRange);
  editSource_->SetChecked(a.EditInputFile);
  // Called outright so that the output box is right whether or not SetChecked raises OnClick.
  UpdateOutputBox();
}

void TPDFEditFrame::WriteActionData(ILWAction* action) {
  auto& a = PDFPageAction<TLWPDFEditAction>(action, PageName());
  a.InputPDFFile = input_->Text();
  // Stored even while the box is disabled, so the name is not lost.
  a.OutputPDFFile = output_->Text();
  a.HTMLTextOut = html_->Text();
  a.TextOutX = x_->Text();
  a.TextOutY = y_->Text();
  a.PageRange = pageRange_->Text();
  a.EditInputFile = editSource_->Checked();
}

}  // namespace lw
