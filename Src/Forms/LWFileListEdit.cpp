/*
 * Lets the user collect file names in a memo. Browse puts the chosen names into the one-line edit,
 * and Accept splits that text and appends the parts to the memo, so nothing reaches the list until
 * Accept runs.
 */
#include "Forms/LWFileListEdit.h"

#include "Forms/LWDialogButtons.h"
#include "Platform/StringList.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

TFileListEditor::TFileListEditor() : TFileListEditor(nullptr) {}

TFileListEditor::TFileListEditor(IStringExpand* expander) : expander_(expander) {
  SetName("FileListEditor");
  SetTitle("File List");
  txtFiles = &Add<TMemo>("txtFiles");
  txtAddFiles = &Add<TButtonEdit>("txtAddFiles");
  txtAddFiles->OnButtonClick = [this] { Browse(); };
  btnAccept = &Add<TButton>("btnAccept");
  btnAccept->SetHint("Add File To List");
  btnAccept->OnClick = [this] { Accept(); };
  AddOkCancelButtons(*this, btnOK, btnCancel);
}

void TFileListEditor::SetTitle(const std::string& title) {
  title_ = title;
  SetCaption(title);
}

void TFileListEditor::Browse() {
  TOpenDialog dialog;
  dialog.Title = "Select Files";
  dialog.Filter = "All Files (*.*)|*.*";
  dialog.Options |= ofAllowMultiSelect;
  if (!dialog.Execute()) {
    return;
  }
  // A single name is shown as it is; several are joined as comma text, which Accept can split
  // again.
  if (dialog.Files.size() == 1) {
    txtAddFiles->SetText(dialog.Files[0]);
    return;
  }
  TStringList files;
  for (const std::string& file : dialog.Files) {
    files.Add(file);
  }
  txtAddFiles->SetText(files.CommaText());
}

void TFileListEditor::Accept() {
  TStringList parts;
  const std::string& text = txtAddFiles->Text();
  if (text.find(',') != std::string::npos) {
    parts.SetCommaText(text);
  } else {
    // Comma text also splits at blanks, so text without a comma takes this path to keep a name
    // with spaces whole.
    parts.SetText(text);
  }
  // Existing lines are kept, and repeated names are not filtered out.
  std::vector<std::string> lines = txtFiles->Lines();
  for (int i = 0; i < parts.Count(); ++i) {
    lines.push_back(parts[i]);
  }
  txtFiles->SetLines(lines);
}

}  // namespace lw
