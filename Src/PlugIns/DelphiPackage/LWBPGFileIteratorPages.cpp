/*
 * Edits a BPG iterator's two settings on a property page. The constructor creates the controls
 * that reading and writing then dereference.
 */
#include "PlugIns/DelphiPackage/LWBPGFileIteratorPages.h"

#include "PlugIns/DelphiPackage/LWBPGFileIterator.h"

namespace lw {

TBPGFileIteratorFrame::TBPGFileIteratorFrame() : TLWFramePage("Details") {
  edtBPG = &LabelledField<TButtonEdit>(*this, "BPG", "BPG file :");
  BrowseFileButton(*edtBPG, "Select File", "BPG Files(*.bpg)|*.bpg");
  AddLabel(*this, "lblVariables", "Variable :");
  cbVariables = &VariableCombo("cbVariables");
}

void TBPGFileIteratorFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TBPGFileIterator>(action);
  Remember(action);
  edtBPG->SetText(a.BPGFile);
  SelectListedVariable(*cbVariables, a.GetVariable());
}

// Stores both texts as typed; the file name is expanded only when the loop starts, so variable
// references survive editing.
void TBPGFileIteratorFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TBPGFileIterator>(action);
  a.SetVariable(cbVariables->Text());
  a.BPGFile = edtBPG->Text();
}

std::vector<TPropertyPageFactory> BPGFileIteratorPages() { return {PageFactory<TBPGFileIteratorFrame>()}; }

}  // namespace lw
