/*
 * Turns message boxes, input boxes, file dialogs and folder dialogs into a TDialogRequest and
 * answers them from the one script behind UIDialogs(). The public functions fill in the request;
 * AskMessage, AskFiles or AskValue then takes an answer, checks that it fits and translates it
 * into a button, file names or a string. Take records the request before it looks for an answer,
 * so a dialog that raises is still on record. Answers are used in queue order, and a save dialog
 * that asks about overwriting uses up more than one.
 */
#include "Platform/UI/Dialogs.h"

#include "Platform/PathMapping.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace lw {

std::string DialogKindName(TDialogKind kind) {
  switch (kind) {
    case TDialogKind::Message: return "message box";
    case TDialogKind::Input: return "input box";
    case TDialogKind::OpenFile: return "open dialog";
    case TDialogKind::SaveFile: return "save dialog";
    case TDialogKind::SelectDirectory: return "folder dialog";
    case TDialogKind::BrowseForFile: return "file browse dialog";
    case TDialogKind::BrowseForDirectory: return "folder browse dialog";
    case TDialogKind::Form: return "modal form";
  }
  // Reached only by a value outside the enumerators, since the switch covers all of them.
  return "dialog";
}

namespace {

// Names the dialog in error texts: a message box titled Confirm with the text Delete? becomes
// message box "Confirm" (Delete?). Without a text the parentheses are left out.
std::string RequestText(const TDialogRequest& request) {
  std::string text = DialogKindName(request.Kind) + " \"" + request.Title + "\"";
  if (!request.Text.empty()) {
    text += " (" + request.Text + ")";
  }
  return text;
}

TModalResult AskMessage(const TDialogRequest& request) {
  TDialogAnswer answer = UIDialogs().Take(request);
  TModalResult chosen = mrNone;
  if (answer.Kind == TDialogAnswer::TKind::Press) {
    chosen = answer.Button;
  } else if (answer.Kind == TDialogAnswer::TKind::Cancel) {
    // Cancel is turned into a button here and must still pass the check below, so cancelling a box
    // that offers only Yes and No raises.
    chosen = mrCancel;
  } else {
    throw EUIError("The answer to the " + RequestText(request) + " must press one of its buttons");
  }
  if (std::find(request.Buttons.begin(), request.Buttons.end(), chosen) == request.Buttons.end()) {
    std::string offered;
    for (TModalResult b : request.Buttons) {
      // The separator goes before every name but the first, so Yes and No give "Yes, No".
      offered += (offered.empty() ? "" : ", ") + ModalResultName(b);
    }
    throw EUIError("The " + RequestText(request) + " has no " + ModalResultName(chosen) + " button (it offers " +
                   offered + ")");
  }
  return chosen;
}

// Adds the default extension to a file name that has none; an extension the name already carries
// wins.
std::string WithDefaultExt(const std::string& file, const std::string& defaultExt) {
  std::string ext = defaultExt;
  // Strips leading stars and dots, so "*.txt", ".txt" and "txt" all mean "txt". If nothing else is
  // left, find_first_not_of gives npos, the whole string is erased and the file name comes back
  // unchanged.
  ext.erase(0, ext.find_first_not_of("*."));
  // Only a dot after the last separator counts as an extension. With "txt", "C:\v1.2\report"
  // becomes "C:\v1.2\report.txt" although its folder has a dot. Both slash styles are accepted.
  size_t name = file.find_last_of("/\\");
  name = name == std::string::npos ? 0 : name + 1;
  if (ext.empty() || file.find('.', name) != std::string::npos) {
    return file;
  }
  return file + "." + ext;
}

// Runs a file dialog until the user confirms or cancels; a file type the
// user picked on the way is handed to onTypePicked.
bool AskFiles(const TDialogRequest& request, std::vector<std::string>& files,
              const std::function<void(int)>& onTypePicked = {}) {
  // Each pass takes a fresh answer from the script; only a refused overwrite starts another pass.
  while (true) {
    TDialogAnswer answer = UIDialogs().Take(request);
    // Reported before the answer is examined, so the picked type takes effect even when the dialog
    // is then cancelled.
    if (answer.FilterIndex > 0 && onTypePicked) {
      onTypePicked(answer.FilterIndex);
    }
    if (answer.Kind == TDialogAnswer::TKind::Cancel) {
      return false;
    }
    if (answer.Kind != TDialogAnswer::TKind::Confirm || answer.Values.empty()) {
      throw EUIError("The answer to the " + RequestText(request) + " must confirm a file or cancel");
    }
    if (answer.Values.size() > 1 && (request.Options & ofAllowMultiSelect) == 0) {
      throw EUIError("The " + RequestText(request) + " takes one file, the answer gives " +
                     std::to_string(answer.Values.size()));
    }
    // An earlier pass whose overwrite was refused has left its names here.
    files.clear();
    for (const auto& file : answer.Values) {
      files.push_back(WithDefaultExt(file, request.DefaultExt));
    }
    // The test uses the name with the default extension already added, because that is the name
    // the caller receives.
    if (request.Kind == TDialogKind::SaveFile && (request.Options & ofOverwritePrompt) != 0) {
      // With an error_code, exists returns false on a failed lookup instead of throwing, and no
      // question is asked.
      std::error_code ec;
      if (std::filesystem::exists(NativePath(files[0]), ec)) {
        // The question is a dialog of its own and takes the next answer. Queued as confirm a.txt,
        // No, confirm b.txt, with only a.txt existing, the dialog ends with b.txt, and three
        // requests are on record.
        TDialogRequest question;
        question.Kind = TDialogKind::Message;
        question.Title = request.Title.empty() ? "Confirm Save As" : request.Title;
        question.Text = files[0] + " already exists.\nDo you want to replace it?";
        question.Type = mtWarning;
        question.Buttons = {mrYes, mrNo};
        // No as the default also ends an unattended run whose queue stops after the file name: the
        // question gets No, the next pass gets Cancel, and the existing file is not chosen.
        question.DefaultButton = mrNo;
        if (AskMessage(question) != mrYes) {
          continue;
        }
      }
    }
    return true;
  }
}

// Shared by input boxes and folder dialogs. The value is written only after the answer has been
// accepted, so a cancel or an exception leaves the caller's string as it was.
bool AskValue(const TDialogRequest& request, std::string& value) {
  TDialogAnswer answer = UIDialogs().Take(request);
  if (answer.Kind == TDialogAnswer::TKind::Cancel) {
    return false;
  }
  // Counts the values but does not look at them: one empty string is a valid confirmation.
  if (answer.Kind != TDialogAnswer::TKind::Confirm || answer.Values.size() != 1) {
    throw EUIError("The answer to the " + RequestText(request) + " must confirm one value or cancel");
  }
  value = answer.Values[0];
  return true;
}

}  // namespace

// ---- answers and the script ----

TDialogAnswer TDialogAnswer::Press(TModalResult button) {
  TDialogAnswer a;
  a.Kind = TKind::Press;
  a.Button = button;
  return a;
}

TDialogAnswer TDialogAnswer::Confirm(const std::string& value) { return ConfirmFiles({value}); }

TDialogAnswer TDialogAnswer::ConfirmFiles(const std::vector<std::string>& files) {
  TDialogAnswer a;
  a.Kind = TKind::Confirm;
  a.Values = files;
  return a;
}

// Relies on the member defaults of TDialogAnswer, whose Kind starts as Cancel.
TDialogAnswer TDialogAnswer::Cancel() { return TDialogAnswer{}; }

TDialogAnswer TDialogAnswer::PlayForm(std::function<void(TForm&)> play) {
  TDialogAnswer a;
  a.Kind = TKind::PlayForm;
  a.Play = std::move(play);
  return a;
}

// The reference points into the record, so the next recorded request or a Reset can invalidate it;
// copy the request to keep it longer.
const TDialogRequest& TDialogScript::LastAsked() const {
  if (asked_.empty()) {
    throw EUIError("No dialog was asked");
  }
  return asked_.back();
}

void TDialogScript::Reset() {
  answers_.clear();
  asked_.clear();
}

TDialogAnswer TDialogScript::Take(const TDialogRequest& request) {
  // Recorded first, so a test can still inspect a dialog that raises for lack of an answer.
  asked_.push_back(request);
  // Queued answers go first even in unattended mode; the handler only comes in once the queue is
  // empty.
  if (answers_.empty() && unattended_) {
    // A message box without a default button gets Cancel like the other kinds, which AskMessage
    // then accepts only if the box has a Cancel button.
    const TDialogAnswer answer = request.Kind == TDialogKind::Message && request.DefaultButton != mrNone
                                     ? TDialogAnswer::Press(request.DefaultButton)
                                     : TDialogAnswer::Cancel();
    unattended_(request, answer);
    return answer;
  }
  if (answers_.empty()) {
    throw EUIError("Unexpected " + RequestText(request) + ": no answer is queued");
  }
  // Moved out before pop_front destroys the queue's element.
  TDialogAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

// Builds the report line for an unattended answer. A save dialog titled Export gives: Save dialog
// "Export" (answered Cancel). Only message boxes include their text.
std::string TDialogScript::UnattendedLine(const TDialogRequest& request, const TDialogAnswer& answer) {
  const std::string answered =
      " (answered " + (answer.Kind == TDialogAnswer::TKind::Press ? ModalResultName(answer.Button) : "Cancel") + ")";
  if (request.Kind == TDialogKind::Message) return "Message box \"" + request.Title + "\": " + request.Text + answered;
  std::string kind = DialogKindName(request.Kind);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  if (!kind.empty()) kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
  return kind + " \"" + request.Title + "\"" + answered;
}

TDialogScript& UIDialogs() {
  // Created on the first call and shared by the whole process, so answers left in the queue carry
  // over to later dialogs until Reset.
  static TDialogScript script;
  return script;
}

// ---- message and input boxes ----

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  // The table order, not the order in which flags are combined, decides the order of the request's
  // buttons. mbHelp has no entry, so a dialog with mbHelp alone raises below.
  static const std::pair<TMsgDlgButtons, TModalResult> kButtons[] = {
      {mbYes, mrYes},     {mbNo, mrNo},         {mbOK, mrOk},   {mbCancel, mrCancel},   {mbAbort, mrAbort},
      {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll},
      {mbClose, mrClose}};
  // Indexed by TMsgDlgType, so the order must match the enum. mtCustom lies past the end and is
  // therefore tested before the lookup.
  static const char* const kTitles[] = {"Warning", "Error", "Information", "Confirm"};
  TDialogRequest request;
  request.Kind = TDialogKind::Message;
  request.Title = type == mtCustom ? Application().Title() : kTitles[type];
  request.Text = message;
  request.Type = type;
  request.HelpContext = helpContext;
  for (const auto& [flag, result] : kButtons) {
    if ((buttons & flag) != 0) {
      request.Buttons.push_back(result);
    }
  }
  if (request.Buttons.empty()) {
    throw EUIError("The message dialog (" + message + ") has no button to close it");
  }
  auto offers = [&](TModalResult r) {
    return std::find(request.Buttons.begin(), request.Buttons.end(), r) != request.Buttons.end();
  };
  // Prefers OK, then Yes, then Retry, and otherwise the first button in table order: mbNo with
  // mbCancel defaults to No.
  request.DefaultButton = offers(mrOk) ? mrOk : offers(mrYes) ? mrYes : offers(mrRetry) ? mrRetry : request.Buttons[0];
  return AskMessage(request);
}

void ShowMessage(const std::string& message) {
  TDialogRequest request;
  request.Kind = TDialogKind::Message;
  request.Title = Application().Title();
  request.Text = message;
  // With OK as the only button, a scripted Cancel raises instead of closing the box.
  request.Buttons = {mrOk};
  request.DefaultButton = mrOk;
  AskMessage(request);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // Indexed by the low four bits of the flags. MB_YESNO, MB_ICONQUESTION and MB_DEFBUTTON2
  // together are 0x124: set 4 gives Yes and No, 0x20 the confirmation type, and default index 1
  // the No button.
  static const std::vector<TModalResult> kSets[] = {
      {mrOk},        {mrOk, mrCancel},   {mrAbort, mrRetry, mrIgnore}, {mrYes, mrNo, mrCancel},
      {mrYes, mrNo}, {mrRetry, mrCancel}};
  unsigned set = flags & 0xF;
  if (set >= std::size(kSets)) {
    throw EUIError("Message box \"" + caption + "\": unsupported button flags " + std::to_string(set));
  }
  TDialogRequest request;
  request.Kind = TDialogKind::Message;
  request.Title = caption;
  request.Text = text;
  switch (flags & 0xF0) {
    case MB_ICONERROR: request.Type = mtError; break;
    case MB_ICONQUESTION: request.Type = mtConfirmation; break;
    case MB_ICONWARNING: request.Type = mtWarning; break;
    case MB_ICONINFORMATION: request.Type = mtInformation; break;
    default: request.Type = mtCustom;
  }
  request.Buttons = kSets[set];
  size_t defaultIndex = (flags & 0xF00) >> 8;
  // An index past the end falls back to the last button: MB_DEFBUTTON3 on a box with OK and Cancel
  // selects Cancel.
  request.DefaultButton = request.Buttons[std::min(defaultIndex, request.Buttons.size() - 1)];
  return AskMessage(request);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  TDialogRequest request;
  request.Kind = TDialogKind::Input;
  request.Title = caption;
  request.Text = prompt;
  request.Initial = value;
  return AskValue(request, value);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& proposal) {
  std::string value = proposal;
  // The result can be ignored because a cancel leaves value holding the proposal.
  InputQuery(caption, prompt, value);
  return value;
}

bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
  TDialogRequest request;
  request.Kind = TDialogKind::SelectDirectory;
  request.Title = caption;
  // The current directory is what the dialog proposes, while root travels separately as
  // InitialDir.
  request.Initial = directory;
  request.InitialDir = root;
  return AskValue(request, directory);
}

// ---- file dialogs ----

bool TOpenDialog::Execute() {
  TDialogRequest request;
  // Kind is virtual, so a save dialog runs through this same method and gets the overwrite
  // question from AskFiles.
  request.Kind = Kind();
  request.Title = Title;
  request.Initial = FileName;
  request.InitialDir = InitialDir;
  request.Filter = Filter;
  request.FilterIndex = FilterIndex;
  request.DefaultExt = DefaultExt;
  request.Options = Options;
  std::vector<std::string> files;
  const auto typePicked = [this](int index) {
    // Picking the type already in force is not a change and fires nothing. Otherwise FilterIndex
    // is updated first, so the handler sees the new type.
    if (index == FilterIndex) {
      return;
    }
    FilterIndex = index;
    if (OnTypeChange) {
      OnTypeChange();
    }
  };
  if (!AskFiles(request, files, typePicked)) {
    return false;
  }
  Files = files;
  // There is at least one file here, because AskFiles raises on a confirmation without values.
  FileName = files[0];
  return true;
}

bool TUIFunctions::ActionBrowseForFile(const void* caller, const std::string& initial, const std::string& title,
                                       const std::string& filter, const std::string& defaultExt, unsigned options,
                                       std::string& path) {
  TDialogRequest request;
  request.Kind = TDialogKind::BrowseForFile;
  request.Title = title;
  request.Initial = initial;
  request.Filter = filter;
  request.DefaultExt = defaultExt;
  request.Options = options;
  request.Action = caller;
  std::vector<std::string> files;
  // No type callback is passed, so a file type picked in the answer is dropped.
  if (!AskFiles(request, files)) {
    return false;
  }
  path = files[0];
  return true;
}

bool TUIFunctions::ActionBrowseForDirectory(const void* caller, const std::string& initial, const std::string& title,
                                            std::string& path) {
  TDialogRequest request;
  request.Kind = TDialogKind::BrowseForDirectory;
  request.Title = title;
  request.Initial = initial;
  request.Action = caller;
  return AskValue(request, path);
}

}  // namespace lw
