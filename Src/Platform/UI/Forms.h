// Modal forms and the application object. ShowModal has no message loop:
// it hands the form to a player (the form's OnModal callback, or the next
// PlayForm answer of the dialog script) that operates the controls as a
// user would; a button with a modal result, or SetModalResult, closes it.
#pragma once

#include "Platform/UI/Controls.h"

#include <functional>
#include <string>
#include <vector>

namespace lw {

class TActionList;
class TTimerClock;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

// "OK", "Cancel", ... for messages; the number for an unknown result.
std::string ModalResultName(TModalResult result);

class TForm : public TWinControl {
 public:
  ~TForm() override;

  // Shows the form modally and returns how it was closed. Raises EUIError
  // when the player leaves the form open, or no player is there.
  TModalResult ShowModal();
  bool IsShowingModal() const { return showing_modal_; }
  // True between the close and the return of ShowModal.
  bool IsClosed() const { return closed_; }

  TModalResult ModalResult() const { return modal_result_; }
  // A result other than mrNone asks the form to close (OnCloseQuery may
  // refuse, which sets the result back to mrNone).
  void SetModalResult(TModalResult result);

  // The test's user: called when ShowModal starts.
  std::function<void(TForm&)> OnModal;
  TNotifyEvent OnShow;
  std::function<void(bool& canClose)> OnCloseQuery;
  TNotifyEvent OnClose;

  // Closes the form when its result was set (after each user operation).
  void CheckModalClose();

 protected:
  bool IsNamingRoot() const override { return true; }

 private:
  TModalResult modal_result_ = mrNone;
  bool showing_modal_ = false;
  bool closed_ = false;
};

// What the hint window shows.
struct THintInfo {
  std::string Text;
  TColor Color = clInfoBk;
};

// The application: idle-time action updates, the timer clock, help
// requests and the stack of modal forms.
class TApplication {
 public:
  std::string Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // What the message loop does when it runs out of messages: every action
  // list updates its actions (their OnUpdate enabling rules).
  void Idle();

  // The clock timers run on; a test installs a TTestClock (nullptr puts
  // the system clock back). Timers stay on the clock they were made with.
  TTimerClock& Clock();
  void SetClock(TTimerClock* clock) { clock_ = clock; }

  // Opens help at a topic; recorded here for tests.
  void HelpContext(int context) { help_requests_.push_back(context); }
  const std::vector<int>& HelpRequests() const { return help_requests_; }
  void ClearHelpRequests() { help_requests_.clear(); }

  // A message box with Windows MB_* flags; returns IDOK, IDCANCEL, ...
  // (the numbers of the modal results). Answered from the dialog script.
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

  // The hint shown while the mouse rests on a control: its Hint on the
  // info colour, as OnShowHint may change both.
  THintInfo HintFor(TControl& control);
  std::function<void(TControl& control, THintInfo& hint)> OnShowHint;

  // The innermost form showing modally, or nullptr.
  TForm* ModalForm() const { return modal_forms_.empty() ? nullptr : modal_forms_.back(); }

 private:
  friend class TActionList;
  friend class TForm;
  std::string title_;
  TTimerClock* clock_ = nullptr;
  std::vector<int> help_requests_;
  std::vector<TActionList*> action_lists_;
  std::vector<TForm*> modal_forms_;
};

TApplication& Application();

}  // namespace lw
