/*
 * Edits one text in a modal memo and hands it back only on OK. With etoVariables set, a combo and
 * a button also let the user insert variable references.
 */
#include "Forms/LWTextFieldEditor.h"

#include "Forms/LWDialogButtons.h"

namespace lw {

TLWTextFieldEditor::TLWTextFieldEditor(const std::string& text, unsigned options) {
  SetName("LWTextFieldEditor");
  SetCaption("Edit Text");
  memText = &Add<TMemo>("memText");
  memText->SetText(text);
  cmbVariables = &Add<TVariableCombo>("cmbVariables");
  cmbVariables->SetStyle(csDropDownList);
  btnInsertVariable = &Add<TButton>("btnInsertVariable");
  btnInsertVariable->SetCaption("Insert");
  const bool variables = (options & etoVariables) != 0;
  cmbVariables->SetVisible(variables);
  btnInsertVariable->SetVisible(variables);
  if (variables) cmbVariables->Refresh();
  btnInsertVariable->OnClick = [this] {
    const std::string name = cmbVariables->Text();
    // The reference goes at the end of the text, whatever the cursor position: choosing Dir turns
    // "a" into "a%Dir%".
    if (!name.empty()) memText->SetText(memText->Text() + "%" + name + "%");
  };
  AddOkCancelButtons(*this, btnOK, btnCancel);
}

bool EditTextField(std::string& text, unsigned options) {
  TLWTextFieldEditor editor(text, options);
  if (editor.ShowModal() != mrOk) return false;
  text = editor.Text();
  return true;
}

}  // namespace lw
