/*
 * Turns a separator-joined string into an editable list and back. EditPath builds the dialog,
 * configures it and shows it modally; the constructor splits the string into lstSPath, and GetPath
 * joins the items again after OK. Buttons run actions whose OnExecute handlers change the list and
 * whose OnUpdate handlers enable them from the selection and the edit text. While it lives, the
 * dialog also replaces the application-wide hint handler, so nested instances must be destroyed in
 * reverse order of creation.
 */
#include "Forms/LWPathEditor.h"

#include "Forms/LWDialogButtons.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Keyboard.h"

namespace lw {

std::vector<std::string> SplitPathList(const std::string& path, char separator) {
  // A trailing separator (or an empty path) adds no empty item.
  std::vector<std::string> items = SplitString(path, std::string_view(&separator, 1));
  // Just one empty piece is removed: with ';', "a;b;" becomes "a", "b", while "a;;" keeps "a" and
  // one empty item. back() needs at least one piece from SplitString, even for an empty path.
  if (items.back().empty()) {
    items.pop_back();
  }
  return items;
}

std::string JoinPathList(const std::vector<std::string>& items, char separator) {
  std::string joined;
  for (const std::string& item : items) {
    // The test looks at the text built so far, not at the position: "", "a", "", "b" joins to
    // "a;;b", losing the leading empty item but keeping the inner one.
    if (!joined.empty()) {
      joined += separator;
    }
    joined += item;
  }
  return joined;
}

// The handlers reach controls through members, and some of these, such as actDelete and
// txtEditPath, are created further down. No handler may run before the constructor has filled them
// in.
TLWPathEdit::TLWPathEdit(const std::string& path, char separator) : FSeparator(separator) {
  SetName("LWPathEdit");
  SetCaption("Search path");
  RzGroupBox1 = &Add<TGroupBox>("RzGroupBox1");
  RzGroupBox1->SetCaption("  Ordered List of Search Paths");
  lstSPath = &RzGroupBox1->Add<TListBox>("lstSPath");
  lstSPath->SetItems(SplitPathList(path, separator));
  lstSPath->OnClick = [this] {
    if (lstSPath->ItemIndex() >= 0) {
      txtEditPath->SetText(lstSPath->Item(lstSPath->ItemIndex()));
    }
  };
  lstSPath->OnKeyDown = [this](uint16_t& key, unsigned) {
    // Shares the Delete button's action; DeleteItem ignores the call when nothing is selected.
    // Setting key to 0 marks the keystroke as handled.
    if (key == VK_DELETE) {
      actDelete->Execute();
      key = 0;
    }
  };

  ActionList = &Add<TActionList>("ActionList1");
  actReplace = &ActionList->AddAction("actReplace", "Replace");
  actAdd = &ActionList->AddAction("actAdd", "Add");
  actDelete = &ActionList->AddAction("actDelete", "Delete");
  actMoveUp = &ActionList->AddAction("actMoveUp", "");
  actMoveDown = &ActionList->AddAction("actMoveDown", "");
  actReplace->OnExecute = [this] { ReplaceItem(); };
  actAdd->OnExecute = [this] { AddItem(); };
  actDelete->OnExecute = [this] { DeleteItem(); };
  actMoveUp->OnExecute = [this] { MoveItem(-1); };
  actMoveDown->OnExecute = [this] { MoveItem(1); };
  actReplace->OnUpdate = [this] { actReplace->SetEnabled(!txtEditPath->Text().empty() && lstSPath->ItemIndex() >= 0); };
  actAdd->OnUpdate = [this] { actAdd->SetEnabled(!txtEditPath->Text().empty()); };
  actDelete->OnUpdate = [this] { actDelete->SetEnabled(lstSPath->ItemIndex() >= 0); };
  // Index 0 is already at the top and -1 means no selection, so both disable the action.
  actMoveUp->OnUpdate = [this] { actMoveUp->SetEnabled(lstSPath->ItemIndex() > 0); };
  actMoveDown->OnUpdate = [this] {
    int index = lstSPath->ItemIndex();
    actMoveDown->SetEnabled(index >= 0 && index < lstSPath->Count() - 1);
  };
  auto button = [](TWinControl& parent, const std::string& name, TAction* action) {
    TButton& b = parent.Add<TButton>(name);
    b.SetAction(action);
    return &b;
  };
  btnReplace = button(*RzGroupBox1, "btnReplace", actReplace);
  btnAdd = button(*RzGroupBox1, "btnAdd", actAdd);
  btnDelete = button(*RzGroupBox1, "btnDelete", actDelete);
  btnMoveUp = button(*this, "btnMoveUp", actMoveUp);
  btnMoveDown = button(*this, "btnMoveDown", actMoveDown);

  txtEditPath = &Add<TButtonEdit>("txtEditPath");
  txtEditPath->OnButtonClick = [this] { Browse(); };

  AddOkCancelButtons(*this, btnOK, btnCancel);
  btnHelp = &Add<TButton>("btnHelp");
  btnHelp->SetCaption("Help");
  btnHelp->OnClick = [this] { Application().HelpContext(btnHelp->HelpContext()); };

  // The old handler must be saved before the assignment, or the destructor would put back a
  // handler bound to this dialog.
  previous_hint_handler_ = Application().OnShowHint;
  Application().OnShowHint = [this](TControl& control, THintInfo& hint) { ShowHint(control, hint); };
}

// Without this the application would go on calling a handler that captures a destroyed dialog.
TLWPathEdit::~TLWPathEdit() { Application().OnShowHint = previous_hint_handler_; }

// The Help button's click reads the context from btnHelp, so the form's value is copied there as
// well.
void TLWPathEdit::SetHelpContext(int context) {
  TForm::SetHelpContext(context);
  btnHelp->SetHelpContext(context);
}

void TLWPathEdit::AddItem() {
  const std::string text = txtEditPath->Text();
  // A refused duplicate leaves the text in the edit for correction; a successful add clears it.
  if (lstSPath->IndexOf(text) >= 0) {
    MessageDlg("You can't add duplicate items", mtError, mbOK);
    return;
  }
  lstSPath->AddItem(text);
  txtEditPath->SetText("");
}

void TLWPathEdit::ReplaceItem() {
  int index = lstSPath->ItemIndex();
  if (index >= 0) {
    lstSPath->SetItemText(index, txtEditPath->Text());
  }
}

void TLWPathEdit::DeleteItem() {
  int index = lstSPath->ItemIndex();
  if (index < 0) {
    return;
  }
  lstSPath->DeleteItem(index);
  if (lstSPath->Count() > 0) {
    // Selects the item that moved into the gap, or the new last one: deleting index 2 of 3 leaves
    // 2 items, and min(2, 1) selects index 1.
    lstSPath->SetItemIndex(std::min(index, lstSPath->Count() - 1));
  }
}

void TLWPathEdit::MoveItem(int by) {
  int index = lstSPath->ItemIndex();
  int target = index + by;
  if (index < 0 || target < 0 || target >= lstSPath->Count()) {
    return;
  }
  lstSPath->MoveItem(index, target);
  // The selection follows the moved item, so repeated clicks keep moving the same one.
  lstSPath->SetItemIndex(target);
}

// The choice goes into the edit alone; the list changes when Add or Replace is executed.
void TLWPathEdit::Browse() {
  if (FOptions == poSelectDir) {
    std::string folder = txtEditPath->Text();
    if (SelectDirectory("Select Directory", "", folder)) {
      txtEditPath->SetText(folder);
    }
    return;
  }
  TOpenDialog dialog;
  dialog.Title = "Select File";
  dialog.Filter = FFileSpec;
  dialog.FileName = txtEditPath->Text();
  if (dialog.Execute()) {
    txtEditPath->SetText(dialog.FileName);
  }
}

void TLWPathEdit::ShowHint(TControl& control, THintInfo& hint) {
  auto* edit = dynamic_cast<TEdit*>(&control);
  // The handler is application-wide, so other controls reach it too; they and empty edits keep the
  // hint they came with.
  if (edit == nullptr || edit->Text().empty()) {
    return;
  }
  if (FExpander == nullptr) {
    hint.Text = edit->Text();
    return;
  }
  try {
    hint.Text = FExpander->ExpandString(edit->Text(), true);
  } catch (const std::exception& e) {
    // A failed expansion becomes the hint's text, in the error colour, instead of an exception
    // leaving the handler.
    hint.Text = e.what();
    hint.Color = kExpandErrorHintColor;
  }
}

bool EditPath(ILWAction* action, std::string& path, const std::string& caption, const std::string& title,
              const std::string& fileSpec, int helpContext, char separator, TLWPathEditOptions options,
              bool hideBrowse) {
  TLWPathEdit dialog(path, separator);
  dialog.SetHelpContext(helpContext);
  dialog.SetCaption(caption);
  dialog.SetTitle(title);
  dialog.SetFileSpec(fileSpec);
  dialog.SetOptions(options);
  dialog.SetHideBrowse(hideBrowse);
  // The cast gives nullptr when there is no action or it cannot expand strings, and ShowHint then
  // shows the raw text.
  dialog.SetExpander(dynamic_cast<IStringExpand*>(action));
  if (dialog.ShowModal() != mrOk) {
    return false;
  }
  path = dialog.GetPath();
  return true;
}

}  // namespace lw
