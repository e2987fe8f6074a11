/*
 * Builds the page that chooses where replaced text goes and what it is replaced with, and moves
 * those settings to and from a TLWTextFindAction. ReadActionData remembers the action for the file
 * dialog, loads the controls and then calls UpdateEnabled; WriteActionData copies the controls
 * back. UpdateEnabled combines this page's radio buttons with the first page's current state,
 * obtained through ILWTextFindFrame, and so also runs when the page is activated.
 */
#include "PlugIns/FileAndMiscPackage/LWTextFindReplacePages.h"

#include "Forms/LWFramePage.h"

#include "Platform/UI/Dialogs.h"

namespace lw {

TTextFindReplaceFrame::TTextFindReplaceFrame() : TLWFramePage("Replace") {
  auto& options = Add<TGroupBox>("grpReplaceOptions");
  options.SetCaption("Replace options");
  rbNoReplace = &options.Add<TRadioButton>("rbNoReplace");
  rbNoReplace->SetCaption("Do not replace text");
  rbNoReplace->SetChecked(true);
  rbReplaceOriginalFile = &options.Add<TRadioButton>("rbReplaceOriginalFile");
  rbReplaceOriginalFile->SetCaption("Replace text and write back to source file");
  rbReplaceDestFile = &options.Add<TRadioButton>("rbReplaceDestFile");
  rbReplaceDestFile->SetCaption("Replace text and write to other file:");
  edtDestinationFile = &options.Add<TButtonEdit>("edtDestinationFile");
  rbReplaceDestVariable = &options.Add<TRadioButton>("rbReplaceDestVariable");
  rbReplaceDestVariable->SetCaption("Replace text and write to variable:");
  cmbDestVariable = &options.Add<TVariableCombo>("cmbDestVariable");
  cmbDestVariable->SetStyle(csDropDownList);
  cmbDestVariable->SetUpdatableOnly(true);
  chkWriteBOM = &options.Add<TCheckBox>("chkWriteBOM");
  chkWriteBOM->SetCaption("Always write Byte Order Mark. (Turn off to keep input file setting)");

  auto& replacement = Add<TGroupBox>("grpReplacement");
  replacement.SetCaption("Replacement string");
  txtReplaceString = &replacement.Add<TMemo>("txtReplaceString");
  chkExpandWhenReplacing = &replacement.Add<TCheckBox>("chkExpandWhenReplacing");
  chkExpandWhenReplacing->SetCaption("Expand variable names in replacement string");
  chkSubstituteRegExp = &replacement.Add<TCheckBox>("chkSubstituteRegExp");
  chkSubstituteRegExp->SetCaption("Substitute regular expression matches (syntax is $&&, $0, $1, $2, etc.)");

  // The four destinations share one handler, since enabling an input depends on which of them is
  // checked.
  for (TRadioButton* rb : {rbNoReplace, rbReplaceOriginalFile, rbReplaceDestFile, rbReplaceDestVariable})
    rb->OnClick = [this] { UpdateEnabled(); };
  edtDestinationFile->OnButtonClick = [this] { BrowseForFile(); };
}

// Offers the current text to the dialog and changes the edit only when the dialog reports a
// choice, so cancelling keeps the old path.
void TTextFindReplaceFrame::BrowseForFile() {
  std::string path;
  if (BrowseForActionFile(findAction_, edtDestinationFile->Text(), "Select Destination File", "All Files (*.*)|*.*", "",
                          0, path))
    edtDestinationFile->SetText(path);
}

// The order of steps matters: several lines read back the enabled state that an earlier line has
// just set.
void TTextFindReplaceFrame::UpdateEnabled() {
  txtReplaceString->SetEnabled(!rbNoReplace->Checked());
  chkExpandWhenReplacing->SetEnabled(txtReplaceString->Enabled());
  ILWTextFindFrame* find = FindPageInterface<ILWTextFindFrame>(IPropertyPage::Owner());
  // What follows depends on the search options and the source, so without the first page it is
  // left as it was.
  if (!find) return;
  // Substitution needs groups to refer to, which a plain text search lacks; it also needs a
  // replacement to be made at all.
  chkSubstituteRegExp->SetEnabled((find->RegExpEnabled() || find->WildCardsEnabled()) && txtReplaceString->Enabled());
  chkSubstituteRegExp->SetCaption(find->RegExpEnabled()
                                      ? "Substitute regular expression matches (syntax is $&&, $0, $1, $2, etc.)"
                                      : "Substitute wildcard matches (syntax is $1, $2, etc.)");
  // With a file set, one destination file or variable cannot stand for several sources, so only
  // "no replace" and "write back" remain available.
  rbReplaceDestFile->SetEnabled(!find->UsingFileSet());
  // Has to follow the line above, because the edit is enabled only while its radio button is both
  // checked and enabled.
  edtDestinationFile->SetEnabled(rbReplaceDestFile->Checked() && rbReplaceDestFile->Enabled());
  chkWriteBOM->SetEnabled(rbReplaceOriginalFile->Checked() || rbReplaceDestFile->Checked());
  rbReplaceDestVariable->SetEnabled(!find->UsingFileSet());
  cmbDestVariable->SetEnabled(rbReplaceDestVariable->Enabled() && rbReplaceDestVariable->Checked());
  // The buttons keep their meaning and only change their wording: trOriginalFile writes back to
  // the source, be it a file or a variable.
  if (find->UsingVariable()) {
    rbReplaceOriginalFile->SetCaption("Replace text and write back to variable");
    rbReplaceDestFile->SetCaption("Replace text and write to file:");
    rbReplaceDestVariable->SetCaption("Replace text and write to other variable:");
  } else {
    rbReplaceOriginalFile->SetCaption("Replace text and write back to source file");
    rbReplaceDestFile->SetCaption("Replace text and write to other file:");
    rbReplaceDestVariable->SetCaption("Replace text and write to variable:");
  }
}

void TTextFindReplaceFrame::ReadActionData(ILWAction* action) {
  // The pointer is kept after this call for BrowseForFile, so the action must outlive the page's
  // use of it. An action of another type sets it to null and leaves the controls alone.
  findAction_ = dynamic_cast<TLWTextFindAction*>(action);
  if (!findAction_) return;
  // Indexed by TLWReplaceMode, so the order must match the enum: trDestinationFile is 2 and picks
  // rbReplaceDestFile.
  TRadioButton* modes[] = {rbNoReplace, rbReplaceOriginalFile, rbReplaceDestFile, rbReplaceDestVariable};
  modes[findAction_->ReplacementMode]->SetChecked(true);
  chkWriteBOM->SetChecked(findAction_->WriteBOM);
  edtDestinationFile->SetText(findAction_->DestinationFile);
  cmbDestVariable->Refresh();
  cmbDestVariable->SetItemIndex(cmbDestVariable->IndexOf(findAction_->DestinationVariable));
  txtReplaceString->SetText(findAction_->ReplacementText);
  chkExpandWhenReplacing->SetChecked(findAction_->ExpandVarsWhenReplacing);
  chkSubstituteRegExp->SetChecked(findAction_->Substitute);
  // Comes last because the enabled states are worked out from the radio buttons loaded above.
  UpdateEnabled();
}

void TTextFindReplaceFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TLWTextFindAction*>(action);
  if (!a) return;
  TRadioButton* modes[] = {rbNoReplace, rbReplaceOriginalFile, rbReplaceDestFile, rbReplaceDestVariable};
  // The position in the array is the enum value, in the same order as in ReadActionData. If no
  // button is checked, the action keeps its mode.
  for (int i = 0; i < 4; ++i)
    if (modes[i]->Checked()) {
      a->ReplacementMode = static_cast<TLWReplaceMode>(i);
      break;
    }
  a->WriteBOM = chkWriteBOM->Checked();
  a->DestinationFile = edtDestinationFile->Text();
  a->DestinationVariable = cmbDestVariable->Text();
  a->ReplacementText = txtReplaceString->Text();
  a->ExpandVarsWhenReplacing = chkExpandWhenReplacing->Checked();
  // The tick is stored even while the box is disabled, so it returns when regular expressions or
  // wildcards are switched on again.
  a->Substitute = chkSubstituteRegExp->Checked();
}

}  // namespace lw
