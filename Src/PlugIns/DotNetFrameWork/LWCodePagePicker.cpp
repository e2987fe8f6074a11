/*
 * Lists the supported code pages as text and reads the chosen number back out of that text.
 */
#include "PlugIns/DotNetFrameWork/LWCodePagePicker.h"

#include "Forms/LWDialogButtons.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/CodePageNames.h"

namespace lw {

TCodePageForm::TCodePageForm() {
  SetName("CodePageForm");
  SetCaption("Choose a Code page");
  lblCodePages = &Add<TLabel>("lblCodePages");
  lblCodePages->SetCaption("Available code pages");
  lstCodePages = &Add<TListBox>("lstCodePages");
  lblCodePages->SetFocusControl(lstCodePages);
  AddOkCancelButtons(*this, btnOK, btnCancel);
  for (int codePage : SupportedCodePages()) {
    lstCodePages->AddItem(IntToStr(codePage) + " - " + CodePageToString(codePage));
  }
  // Only OK is held back without a selection; Cancel closes the form regardless.
  OnCloseQuery = [this](bool& canClose) {
    if (ModalResult() == mrOk && lstCodePages->ItemIndex() < 0) {
      MessageDlg("Please select a code page.", mtWarning, mbOK);
      canClose = false;
    }
  };
}

// Takes the digits before the first space, so an entry starting "1252 - " gives 1252. The
// constructor's entry format must keep the number first.
int TCodePageForm::GetCodePage() const {
  if (lstCodePages->ItemIndex() < 0) return 0;
  const std::string& entry = lstCodePages->Item(lstCodePages->ItemIndex());
  return static_cast<int>(StrToInt64Def(entry.substr(0, entry.find(' ')), 0));
}

}  // namespace lw
