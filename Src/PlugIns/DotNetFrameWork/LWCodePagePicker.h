// The code page picker of the compiler pages: the code pages this system
// can convert, each shown as its number and name; OK needs a selection.
#pragma once

#include "Platform/UI/Forms.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

namespace lw {

class TCodePageForm : public TForm {
 public:
  TCodePageForm();

  // The selected entry's number; 0 when none is selected.
  int GetCodePage() const;

  TLabel* lblCodePages = nullptr;
  TListBox* lstCodePages = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
};

}  // namespace lw
