/*
 * Presents the merge settings on the shared frame page base. The file boxes and option ticks are
 * filled from the action on reading and copied back on writing, one control to one setting. File
 * names may be expressions, so they are kept as typed and expanded only when the merge runs.
 */
#include "PlugIns/PdfPackage/LWPDFMergePages.h"

#include "PlugIns/PdfPackage/LWPDFMergeAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

TPDFMergeFrame::TPDFMergeFrame() : TLWFramePage("Merge Options") {
  SetName("PDFMergeFrame");
  auto& files = AddCaptioned<TGroupBox>(*this, "grpFiles", "PDF files to merge");
  AddCaptioned<TLabel>(files, "lblFile1", "File 1");
  file1_ = &AddPDFFileBox(files, "File1", kPDFFileFilter, action_);
  AddCaptioned<TLabel>(files, "lblFile2", "File 2");
  file2_ = &AddPDFFileBox(files, "File2", kPDFFileFilter, action_);
  output_ =
      &AddPDFFileBox(AddCaptioned<TGroupBox>(*this, "grpOutput", "Output file"), "Output", kPDFFileFilter, action_);
  auto& options = AddCaptioned<TGroupBox>(*this, "grpOptions", "Options");
  // The three ticks do not affect one another on this page; the action turns each into its own bit
  // of the merge options.
  outlines_ = &AddCaptioned<TCheckBox>(options, "chkIncludeOutlines", "Include outlines");
  formFields_ = &AddCaptioned<TCheckBox>(options, "chkIncludeFormFields", "Include form fields");
  rename_ = &AddCaptioned<TCheckBox>(options, "chkRenameLikeNameFields", "Rename likename fields");
}

void TPDFMergeFrame::ReadActionData(ILWAction* action) {
  Remember(action);
  auto& a = ActionAs<TLWPDFMergeAction>(action);
  file1_->SetText(a.PDFFile1);
  file2_->SetText(a.PDFFile2);
  output_->SetText(a.OutputPDFFile);
  outlines_->SetChecked(a.IncludeOutlines);
  formFields_->SetChecked(a.IncludeFormFields);
  rename_->SetChecked(a.RenameLikeNameFields);
}

// A new setting needs a line here and one in ReadActionData; with only one of them, an edit would
// be lost or the control would not show the stored value.
void TPDFMergeFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWPDFMergeAction>(action);
  a.PDFFile1 = file1_->Text();
  a.PDFFile2 = file2_->Text();
  a.OutputPDFFile = output_->Text();
  a.IncludeOutlines = outlines_->Checked();
  a.IncludeFormFields = formFields_->Checked();
  a.RenameLikeNameFields = rename_->Checked();
}

}  // namespace lw
