// The larger text editor behind the ellipsis buttons of grid cells and
// edits: a memo on the text, and with the variable options a list of the
// project's variables whose "Insert" button puts "%NAME%" into the text.
#pragma once

#include "Platform/UI/Forms.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

enum TEditTextOptions : unsigned { etoNone = 0, etoVariables = 1 };
// The options the host's pages pass for settings that may hold variables.
constexpr unsigned VariableOptions = etoVariables;

class TLWTextFieldEditor : public TForm {
 public:
  TLWTextFieldEditor(const std::string& text, unsigned options);

  // The edited text: the memo's lines joined by CR LF.
  std::string Text() const { return memText->Text(); }

  TMemo* memText = nullptr;
  TVariableCombo* cmbVariables = nullptr;
  TButton* btnInsertVariable = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
};

// Opens the editor on text; on OK replaces text with the edited text and
// answers true, otherwise leaves it and answers false.
bool EditTextField(std::string& text, unsigned options);

}  // namespace lw
