/*
 * Runs modal forms without a message loop and holds the application object they share. ShowModal
 * finds a player, puts the form on the application's modal stack and lets the player work; the
 * call succeeds only if CheckModalClose has accepted a result by the end.
 */
#include "Platform/UI/Forms.h"

#include "Platform/UI/Actions.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Timers.h"

#include <algorithm>

namespace lw {

std::string ModalResultName(TModalResult result) {
  // Indexed by the mr constants, so the order must follow their values.
  static const char* const kNames[] = {"None", "OK", "Cancel", "Abort",   "Retry",    "Ignore",
                                       "Yes",  "No", "All",    "NoToAll", "YesToAll", "Close"};
  if (result >= 0 && result < static_cast<int>(std::size(kNames))) {
    return kNames[result];
  }
  return std::to_string(result);
}

// ---- TForm ----

TForm::~TForm() {
  auto& stack = Application().modal_forms_;
  // Keeps ModalForm() from returning a destroyed form.
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void TForm::SetModalResult(TModalResult result) { modal_result_ = result; }

void TForm::CheckModalClose() {
  // Once closed_ is set, further calls do nothing, so OnClose fires once although ShowModal checks
  // again after the player.
  if (!showing_modal_ || closed_ || modal_result_ == mrNone) {
    return;
  }
  bool canClose = true;
  if (OnCloseQuery) {
    OnCloseQuery(canClose);
  }
  if (!canClose) {
    // Clearing the refused result lets the player go on and set another.
    modal_result_ = mrNone;
    return;
  }
  closed_ = true;
  if (OnClose) {
    OnClose();
  }
}

TModalResult TForm::ShowModal() {
  if (showing_modal_) {
    throw EUIError("The form " + Describe() + " is showing modally already");
  }
  TDialogRequest request;
  request.Kind = TDialogKind::Form;
  request.Title = Caption();
  request.HelpContext = HelpContext();
  // A copy, so the running player survives a change of OnModal.
  std::function<void(TForm&)> play = OnModal;
  if (play) {
    UIDialogs().Record(request);
  } else {
    TDialogAnswer answer = UIDialogs().Take(request);
    if (answer.Kind != TDialogAnswer::TKind::PlayForm || !answer.Play) {
      throw EUIError("The answer for the modal form " + Describe() + " does not play a form");
    }
    play = answer.Play;
  }

  // A result left from an earlier showing would otherwise close the form at once.
  modal_result_ = mrNone;
  closed_ = false;
  showing_modal_ = true;
  Application().modal_forms_.push_back(this);
  // The destructor also runs when a handler or the player throws, so the form can be shown again.
  struct Ending {
    TForm* form;
    ~Ending() {
      form->showing_modal_ = false;
      form->closed_ = false;
      auto& stack = Application().modal_forms_;
      stack.erase(std::remove(stack.begin(), stack.end(), form), stack.end());
    }
  } ending{this};

  if (OnShow) {
    OnShow();
  }
  play(*this);
  CheckModalClose();
  if (!closed_) {
    throw EUIError("The modal form " + Describe() + " was left open: no button or result closed it");
  }
  return modal_result_;
}

// ---- TApplication ----

void TApplication::Idle() {
  // Works on a copy because handlers may change the registered lists during the loop.
  std::vector<TActionList*> lists = action_lists_;
  for (TActionList* list : lists) {
    // A handler may have destroyed a later list.
    if (std::find(action_lists_.begin(), action_lists_.end(), list) != action_lists_.end()) {
      list->UpdateActions();
    }
  }
}

THintInfo TApplication::HintFor(TControl& control) {
  THintInfo hint;
  hint.Text = control.Hint();
  if (OnShowHint) {
    OnShowHint(control, hint);
  }
  return hint;
}

TTimerClock& TApplication::Clock() {
  static TSystemTimerClock system_clock;
  return clock_ != nullptr ? *clock_ : system_clock;
}

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace lw
