// Message boxes, input boxes, file and folder dialogs, and the scripted
// answers that play the user.
//
// No dialog is ever shown. Every dialog, and every modal form without a
// player of its own, takes the next answer from one queue (UIDialogs()),
// which a test fills in the order the user would answer: "press Yes",
// "confirm with path X", "cancel". Each dialog records what it asked, so a
// test can check what the user saw. A dialog that finds the queue empty, or
// an answer that does not fit it, raises EUIError naming the dialog, unless
// the process runs unattended (SetUnattended): then nobody is there to
// answer, and the dialog takes its default answer and reports it.
#pragma once

#include "Platform/UI/Forms.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace lw {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons of a message dialog, combined with |.
enum TMsgDlgButtons : unsigned {
  mbNone = 0,
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbAll = 1u << 7,
  mbNoToAll = 1u << 8,
  mbYesToAll = 1u << 9,
  mbHelp = 1u << 10,
  mbClose = 1u << 11,
};
constexpr TMsgDlgButtons operator|(TMsgDlgButtons a, TMsgDlgButtons b) {
  return static_cast<TMsgDlgButtons>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

// Windows message-box flags and results (the results equal mrOk, ...).
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
                   MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Options of the file dialogs (the bits of the toolkit's option set).
constexpr unsigned ofReadOnly = 1u << 0, ofOverwritePrompt = 1u << 1, ofHideReadOnly = 1u << 2, ofNoChangeDir = 1u << 3,
                   ofShowHelp = 1u << 4, ofNoValidate = 1u << 5, ofAllowMultiSelect = 1u << 6,
                   ofExtensionDifferent = 1u << 7, ofPathMustExist = 1u << 8, ofFileMustExist = 1u << 9,
                   ofCreatePrompt = 1u << 10, ofShareAware = 1u << 11, ofNoReadOnlyReturn = 1u << 12,
                   ofNoTestFileCreate = 1u << 13, ofEnableSizing = 1u << 19;

enum class TDialogKind { Message, Input, OpenFile, SaveFile, SelectDirectory, BrowseForFile, BrowseForDirectory, Form };
std::string DialogKindName(TDialogKind kind);

// What a dialog asked.
struct TDialogRequest {
  TDialogKind Kind = TDialogKind::Message;
  std::string Title;    // caption of the box, dialog or form
  std::string Text;     // message text or input prompt
  std::string Initial;  // proposed value, initial file or folder
  std::string InitialDir;
  std::string Filter;
  int FilterIndex = 0;  // a file dialog's file type when it opens (1 is the first)
  std::string DefaultExt;
  unsigned Options = 0;
  TMsgDlgType Type = mtCustom;
  std::vector<TModalResult> Buttons;  // a message box's buttons
  TModalResult DefaultButton = mrNone;
  int HelpContext = 0;
  // Who asked a browse function: the object the caller names (the action
  // being edited), recorded only, never used.
  const void* Action = nullptr;
};

// One scripted answer.
struct TDialogAnswer {
  enum class TKind { Press, Confirm, Cancel, PlayForm };
  TKind Kind = TKind::Cancel;
  TModalResult Button = mrNone;
  std::vector<std::string> Values;
  std::function<void(TForm&)> Play;
  // The file type the user picked in a file dialog before answering (1 is
  // the first); 0 leaves the type as the dialog opened with it.
  int FilterIndex = 0;

  // The same answer given after picking file type index in the dialog.
  TDialogAnswer PickingFilter(int index) const {
    TDialogAnswer a = *this;
    a.FilterIndex = index;
    return a;
  }

  // A message box's button.
  static TDialogAnswer Press(TModalResult button);
  static TDialogAnswer Ok() { return Press(mrOk); }
  static TDialogAnswer Yes() { return Press(mrYes); }
  static TDialogAnswer No() { return Press(mrNo); }
  // An input box's text, a file or a folder.
  static TDialogAnswer Confirm(const std::string& value);
  // Several files of a multi-select open dialog.
  static TDialogAnswer ConfirmFiles(const std::vector<std::string>& files);
  // Cancel of any dialog; for a message box its Cancel button.
  static TDialogAnswer Cancel();
  // Plays a modal form that has no player of its own.
  static TDialogAnswer PlayForm(std::function<void(TForm&)> play);
};

class TDialogScript {
 public:
  void Push(TDialogAnswer answer) { answers_.push_back(std::move(answer)); }
  size_t Pending() const { return answers_.size(); }
  const std::vector<TDialogRequest>& Asked() const { return asked_; }
  // The last request; raises when nothing was asked.
  const TDialogRequest& LastAsked() const;
  // Forgets the answers and the record (each test starts with this).
  void Reset();

  // For the dialogs: records the request and hands out the next answer.
  TDialogAnswer Take(const TDialogRequest& request);
  void Record(const TDialogRequest& request) { asked_.push_back(request); }

  // With a handler set, a dialog that finds the queue empty is answered by
  // its default (a message box's default button, Cancel for every other
  // dialog) and the handler is told what was asked and answered. An empty
  // handler ends unattended mode. Reset leaves the mode as it is.
  using TUnattendedHandler = std::function<void(const TDialogRequest&, const TDialogAnswer&)>;
  void SetUnattended(TUnattendedHandler handler) { unattended_ = std::move(handler); }
  // "Message box "<title>": <text> (answered <button>)", or for another
  // dialog its kind and title with "(answered Cancel)".
  static std::string UnattendedLine(const TDialogRequest& request, const TDialogAnswer& answer);

 private:
  std::deque<TDialogAnswer> answers_;
  std::vector<TDialogRequest> asked_;
  TUnattendedHandler unattended_;
};

TDialogScript& UIDialogs();

// The message dialog: its title is the type's ("Warning", "Error",
// "Information", "Confirm"; the application title for mtCustom).
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
void ShowMessage(const std::string& message);
// The proposal back on Cancel.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& proposal);
// True with value replaced on confirmation; value untouched on Cancel.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// The folder dialog; directory is the initial folder and the choice.
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory);

// A file-open dialog. Execute answers: confirmed files get DefaultExt when
// they have no extension; several files need ofAllowMultiSelect. A file
// type the user picks becomes FilterIndex and fires OnTypeChange, whether
// the dialog is then confirmed or cancelled.
class TOpenDialog : public TComponent {
 public:
  bool Execute();
  std::string FileName;
  std::vector<std::string> Files;
  std::string Filter;
  int FilterIndex = 1;
  TNotifyEvent OnTypeChange;
  std::string DefaultExt;
  std::string Title;
  std::string InitialDir;
  unsigned Options = ofHideReadOnly | ofEnableSizing;

 protected:
  virtual TDialogKind Kind() const { return TDialogKind::OpenFile; }
};

// A save dialog; with ofOverwritePrompt an existing file is confirmed by
// a Yes/No question (No returns to the dialog for another answer).
class TSaveDialog : public TOpenDialog {
 protected:
  TDialogKind Kind() const override { return TDialogKind::SaveFile; }
};

// The browse functions behind every browse button. The caller is only
// recorded: the initial value is shown as given, already expanded.
class TUIFunctions {
 public:
  static bool ActionBrowseForFile(const void* caller, const std::string& initial, const std::string& title,
                                  const std::string& filter, const std::string& defaultExt, unsigned options,
                                  std::string& path);
  static bool ActionBrowseForDirectory(const void* caller, const std::string& initial, const std::string& title,
                                       std::string& path);
};

}  // namespace lw
