/*
 * Creates two buttons on a form, stores their addresses in the caller's pointers and gives each
 * the modal result it closes the form with.
 */
#include "Forms/LWDialogButtons.h"

namespace lw {

void AddOkCancelButtons(TWinControl& form, TButton*& ok, TButton*& cancel, const std::string& okCaption,
                        const std::string& cancelCaption) {
  ok = &form.Add<TButton>("btnOK");
  ok->SetCaption(okCaption);
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  cancel = &form.Add<TButton>("btnCancel");
  cancel->SetCaption(cancelCaption);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
}

}  // namespace lw
