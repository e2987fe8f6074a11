/*
 * Edits the two input files, the output file and the three options of a merge. Each control stands
 * for one setting of the action, copied in by ReadActionData and back by WriteActionData without
 * checks; the action itself finds out whether the files exist.
 */
#include "PlugIns/PdfPackage/LWPDFMergeFrame.h"

#include "PlugIns/PdfPackage/LWPDFMergeAction.h"
#include "PlugIns/PdfPackage/LWPDFPageKit.h"

namespace lw {

TPDFMergeFrame::TPDFMergeFrame() {
  SetName("PDFMergeFrame");
  auto& files = AddPDFGroup(*this, "grpFiles", "PDF files to merge");
  AddPDFControl<TLabel>(files, "lblFile1", "File 1");
  // File 1 and File 2 keep their places through to the action, which passes them to the merge in
  // that order.
  file1_ = &AddPDFFileBox(files, "File1", kPDFFileFilter, action_);
  AddPDFControl<TLabel>(files, "lblFile2", "File 2");
  file2_ = &AddPDFFileBox(files, "File2", kPDFFileFilter, action_);
  output_ = &AddPDFFileBox(AddPDFGroup(*this, "grpOutput", "Output file"), "Output", kPDFFileFilter, action_);
  auto& options = AddPDFGroup(*this, "grpOptions", "Options");
  outlines_ = &AddPDFControl<TCheckBox>(options, "chkIncludeOutlines", "Include outlines");
  formFields_ = &AddPDFControl<TCheckBox>(options, "chkIncludeFormFields", "Include form fields");
  // Independent of the form field box: it can be ticked alone, and the action passes it on all the
  // same.
  rename_ = &AddPDFControl<TCheckBox>(options, "chkRenameLikeNameFields", "Rename likename fields");
}

void TPDFMergeFrame::ReadActionData(ILWAction* action) {
  // Until this first read action_ is null.
  action_ = action;
  auto& a = PDFPageAction<TLWPDFMergeAction>(action, PageName());
  file1_->SetText(a.PDFFile1);
  file2_->SetText(a.PDFFile2);
  output_->SetText(a.OutputPDFFile);
  outlines_->SetChecked(a.IncludeOutlines);
  formFields_->SetChecked(a.IncludeFormFields);
  rename_->SetChecked(a.RenameLikeNameFields);
}

void TPDFMergeFrame::WriteActionData(ILWAction* action) {
  auto& a = PDFPageAction<TLWPDFMergeAction>(action, PageName());
  a.PDFFile1 = file1_->Text();
  a.PDFFile2 = file2_->Text();
  a.OutputPDFFile = output_->Text();
  a.IncludeOutlines = outlines_->Checked();
  a.IncludeFormFields = formFields_->Checked();
  a.RenameLikeNameFields = rename_->Checked();
}

}  // namespace lw
