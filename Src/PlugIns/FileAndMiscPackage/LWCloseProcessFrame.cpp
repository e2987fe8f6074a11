/*
 * Builds the settings page of the Close Process action and moves its values between the controls
 * and the action. The constructor makes the controls and sets the spin edit's bounds, which the
 * write step later clamps against. Reading fills the controls from an action and writing stores
 * them back; both first go through one checked cast, so a wrong action raises an error before
 * anything is touched.
 */
#include "LWCloseProcessFrame.h"

#include "LWCloseProcessAction.h"
#include "LWFileClasses.h"

#include <algorithm>

namespace lw {

namespace {

template <class T>
T& Captioned(TFrame& frame, const std::string& name, const std::string& caption) {
  // The reference returned here initialises a reference member of the frame, so the members are
  // bound to their controls before the constructor body runs.
  auto& control = static_cast<TWinControl&>(frame).Add<T>(name);
  control.SetCaption(caption);
  return control;
}

// A null action and one of another type both make the cast yield null, so both end in the
// exception.
TLWCloseProcessAction& CloseAction(ILWAction* action) {
  auto* close = dynamic_cast<TLWCloseProcessAction*>(action);
  if (!close) throw EUIError("The Close Process page needs a Close Process action");
  return *close;
}

}  // namespace

TCloseProcessFrame::TCloseProcessFrame()
    : TLWFramePage("Close Process"),
      lblProcess(Captioned<TLabel>(*this, "lblProcess", "Process")),
      lblProcessID(Captioned<TLabel>(*this, "lblProcessID", "Process ID of process to close:")),
      edtProcessID(Captioned<TEdit>(*this, "edtProcessID", "")),
      lblMessage(Captioned<TLabel>(*this, "lblMessage", "Message")),
      rbQuit(Captioned<TRadioButton>(*this, "rbQuit", "Send WM_QUIT message")),
      rbClose(Captioned<TRadioButton>(*this, "rbClose",
                                      "Send WM_CLOSE message (will confirm closing unsaved documents)")),
      lblOptions(Captioned<TLabel>(*this, "lblOptions", "Options")),
      chkTimeout(Captioned<TCheckBox>(*this, "chkTimeout", "Terminate process if it has not ended after")),
      spnTimeoutLimit(Captioned<TSpinEdit>(*this, "spnTimeoutLimit", "")),
      lblSeconds(Captioned<TLabel>(*this, "lblSeconds", "seconds.")) {
  SetCaption("Close Process");
  lblProcessID.SetFocusControl(&edtProcessID);
  spnTimeoutLimit.SetMinValue(1);
  spnTimeoutLimit.SetMaxValue(1000);
  rbQuit.SetChecked(true);
}

void TCloseProcessFrame::ReadActionData(ILWAction* action) {
  TLWCloseProcessAction& close = CloseAction(action);
  edtProcessID.SetText(close.GetProcessID());
  if (close.GetSendWMClose()) rbClose.SetChecked(true);
  else rbQuit.SetChecked(true);
  chkTimeout.SetChecked(close.GetTimeout());
  spnTimeoutLimit.SetValue(close.GetTimeoutLimit());
}

void TCloseProcessFrame::WriteActionData(ILWAction* action) {
  TLWCloseProcessAction& close = CloseAction(action);
  close.SetProcessID(edtProcessID.Text());
  // rbClose alone decides the flag: when it is unchecked, false is stored, which is also the
  // action's own default.
  close.SetSendWMClose(rbClose.Checked());
  close.SetTimeout(chkTimeout.Checked());
  // Typed text beyond the bounds counts as the bound, as the spin edit shows it.
  close.SetTimeoutLimit(static_cast<int>(
      std::clamp(spnTimeoutLimit.Value(), spnTimeoutLimit.MinValue(), spnTimeoutLimit.MaxValue())));
}

std::vector<TPropertyPageFactory> TLWCloseProcessActionPages() {
  return {[] { return std::make_unique<TCloseProcessFrame>(); }};
}

}  // namespace lw
