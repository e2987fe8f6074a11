/*
 * Carries the text insertion settings between the controls and the action, on the shared frame
 * page base. UpdateOutputBox keeps the output box in step with the tick for editing the source,
 * after a read as well as on a click. Nothing is validated here: a wrong coordinate is reported
 * only when the action runs.
 */
#include "PlugIns/PdfPackage/LWPDFEditPages.h"

#include "PlugIns/PdfPackage/LWPDFEditAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

TPDFEditFrame::TPDFEditFrame() : TLWFramePage("Insert Text Options") {
  SetName("PDFEditFrame");
  auto& source = AddCaptioned<TGroupBox>(*this, "grpSource", "Source file");
  input_ = &AddPDFFileBox(source, "Input", kPDFFileFilter, action_);
  editSource_ = &AddCaptioned<TCheckBox>(source, "chkEditSource", "Edit Source File");
  // A click needs output_, which is assigned just after this, so the handler may run only once
  // that is done.
  editSource_->OnClick = [this] { UpdateOutputBox(); };
  output_ =
      &AddPDFFileBox(AddCaptioned<TGroupBox>(*this, "grpOutput", "Output PDF file"), "Output", kPDFFileFilter, action_);
  auto& text = AddCaptioned<TGroupBox>(*this, "grpText", "Insert text");
  x_ = &LabelledField<TEdit>(text, "X", "X location");
  y_ = &LabelledField<TEdit>(text, "Y", "Y location");
  pageRange_ = &LabelledField<TEdit>(text, "PageRange", "Page range");
  // The memo passes "mem" as well, an argument the three edit fields leave out.
  html_ = &LabelledField<TMemo>(text, "HTML", "HTML formatted text", "mem");
  AddCaptioned<TLabel>(text, "lblNote", "NOTE: Co-ordinates are \nmeasured from the top \nleft hand corner");
}

void TPDFEditFrame::UpdateOutputBox() { output_->SetEnabled(!editSource_->Checked()); }

void TPDFEditFrame::ReadActionData(ILWAction* action) {
  Remember(action);
  auto& a = ActionAs<TLWPDFEditAction>(action);
  input_->SetText(a.InputPDFFile);
  output_->SetText(a.OutputPDFFile);
  html_->SetText(a.HTMLTextOut);
  x_->SetText(a.TextOutX);
  y_->SetText(a.TextOutY);
  pageRange_->SetText(a.PageRange);
  editSource_->SetChecked(a.EditInputFile);
  // An action with EditInputFile set must open with the output box disabled, without waiting for a
  // click.
  UpdateOutputBox();
}

void TPDFEditFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWPDFEditAction>(action);
  a.InputPDFFile = input_->Text();
  // A disabled output box is still read, which keeps its name in the action.
  a.OutputPDFFile = output_->Text();
  a.HTMLTextOut = html_->Text();
  a.TextOutX = x_->Text();
  a.TextOutY = y_->Text();
  a.PageRange = pageRange_->Text();
  a.EditInputFile = editSource_->Checked();
}

}  // namespace lw
