// The check-list dialog: the user switches a fixed set of named options on
// and off against their defaults and gets back the options that now
// differ from their defaults.
//
// Defaults list: "name=caption|1" (on by default) or "name=caption|0".
// Changed list: "name=1" (now on) or "name=0" (now off).
#pragma once

#include "Platform/StringList.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Lists.h"

#include <string>

namespace lw {

class TLWCheckListDialog : public TForm {
 public:
  // Loads the defaults, then applies the changes passed in.
  TLWCheckListDialog(const std::string& caption, int helpContext, const TStringList& list, const TStringList& changed);

  // The defaults with each value replaced by the caption and "|1" when
  // checked, "|0" when not.
  const TStringList& GetList();
  const TStringList& List() { return GetList(); }
  // The options whose check differs from their default.
  const TStringList& GetChanged();
  const TStringList& ChangedList() { return GetChanged(); }

  TCheckListBox* chkList = nullptr;
  TButton* btnDefaults = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
  TButton* btnHelp = nullptr;

 private:
  void LoadDefaults();
  void ApplyChanges(const TStringList& changed);

  TStringList FDefaults;
  TStringList FResult;
};

// Shows the dialog (over owner); on OK replaces changed with the new
// changed list and answers true, otherwise leaves it and answers false.
bool DisplayCheckListForm(TComponent* owner, const std::string& caption, int helpContext, const TStringList& list,
                          TStringList& changed);

}  // namespace lw
