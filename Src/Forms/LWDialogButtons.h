// The OK and Cancel buttons that close the modal dialogs of this library.
#pragma once

#include "Platform/UI/Forms.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

// Adds btnOK (the default button, closes with mrOk) and btnCancel (answers
// Esc, closes with mrCancel) to form, in that order.
void AddOkCancelButtons(TWinControl& form, TButton*& ok, TButton*& cancel, const std::string& okCaption = "OK",
                        const std::string& cancelCaption = "Cancel");

}  // namespace lw
