/*
 * Connects the Close Process settings page with its action. The constructor creates the controls
 * with their captions and fixes the time-out limits and the default choice; after that, reading
 * copies the action's settings into the controls and writing copies them back. The page keeps no
 * pointer to the action, so both calls work on the action they are handed.
 */
#include "PlugIns/FileAndMiscPackage/LWCloseProcessPages.h"

#include "PlugIns/FileAndMiscPackage/LWCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include <algorithm>

namespace lw {

TCloseProcessFrame::TCloseProcessFrame()
    : TLWFramePage("Close Process"),
      lblProcess(AddCaptioned<TLabel>(*this, "lblProcess", "Process")),
      lblProcessID(AddCaptioned<TLabel>(*this, "lblProcessID", "Process ID of process to close:")),
      edtProcessID(AddCaptioned<TEdit>(*this, "edtProcessID", "")),
      lblMessage(AddCaptioned<TLabel>(*this, "lblMessage", "Message")),
      rbQuit(AddCaptioned<TRadioButton>(*this, "rbQuit", "Send WM_QUIT message")),
      rbClose(AddCaptioned<TRadioButton>(*this, "rbClose",
                                         "Send WM_CLOSE message (will confirm closing unsaved documents)")),
      lblOptions(AddCaptioned<TLabel>(*this, "lblOptions", "Options")),
      chkTimeout(AddCaptioned<TCheckBox>(*this, "chkTimeout", "Terminate process if it has not ended after")),
      spnTimeoutLimit(AddCaptioned<TSpinEdit>(*this, "spnTimeoutLimit", "")),
      lblSeconds(AddCaptioned<TLabel>(*this, "lblSeconds", "seconds.")) {
  SetCaption("Close Process");
  lblProcessID.SetFocusControl(&edtProcessID);
  // WriteActionData clamps to these bounds, so a time-out of 0 is stored as 1 second and one of
  // 5000 as 1000.
  spnTimeoutLimit.SetMinValue(1);
  spnTimeoutLimit.SetMaxValue(1000);
  rbQuit.SetChecked(true);
}

void TCloseProcessFrame::ReadActionData(ILWAction* action) {
  TLWCloseProcessAction& close = ActionAs<TLWCloseProcessAction>(action);
  edtProcessID.SetText(close.GetProcessID());
  if (close.GetSendWMClose()) rbClose.SetChecked(true);
  else rbQuit.SetChecked(true);
  chkTimeout.SetChecked(close.GetTimeout());
  spnTimeoutLimit.SetValue(close.GetTimeoutLimit());
}

void TCloseProcessFrame::WriteActionData(ILWAction* action) {
  TLWCloseProcessAction& close = ActionAs<TLWCloseProcessAction>(action);
  // The ID goes over as plain text with no number check here; the action parses it after
  // expansion.
  close.SetProcessID(edtProcessID.Text());
  close.SetSendWMClose(rbClose.Checked());
  close.SetTimeout(chkTimeout.Checked());
  // Typed text beyond the bounds counts as the bound, as the spin edit shows it.
  close.SetTimeoutLimit(
      static_cast<int>(std::clamp(spnTimeoutLimit.Value(), spnTimeoutLimit.MinValue(), spnTimeoutLimit.MaxValue())));
}

std::vector<TPropertyPageFactory> TLWCloseProcessActionPages() { return {PageFactory<TCloseProcessFrame>()}; }

}  // namespace lw
