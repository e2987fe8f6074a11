/*
 * Builds a check list from default lines, lays the caller's changes over it and reads the ticks
 * back as text. Item i of the box stands for line i of FDefaults, and the methods depend on that
 * shared index. LoadDefaults has to run before ApplyChanges, because it rebuilds the items and
 * would wipe the changes. GetChanged and GetList both fill FResult, so a call to either overwrites
 * what an earlier returned reference shows.
 */
#include "Forms/LWCheckListForm.h"

#include "Forms/LWDialogButtons.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// Both suffixes are two characters long, the length LoadDefaults cuts from a value.
constexpr const char* kOnSuffix = "|1";
constexpr const char* kOffSuffix = "|0";

// A changed-list value as a Boolean: "0"/"False" off, other integers and
// "True" on; false when it is neither.
bool TryReadBool(const std::string& text, bool& value) {
  int64_t number = 0;
  if (TryStrToInt64(text, number)) {
    value = number != 0;
    return true;
  }
  if (SameText(text, "True") || SameText(text, "False")) {
    value = SameText(text, "True");
    return true;
  }
  return false;
}

}  // namespace

TLWCheckListDialog::TLWCheckListDialog(const std::string& caption, int helpContext, const TStringList& list,
                                       const TStringList& changed) {
  SetName("LWCheckListDialog");
  chkList = &Add<TCheckListBox>("chkList");
  btnDefaults = &Add<TButton>("btnDefaults");
  btnDefaults->SetCaption("&Defaults");
  btnDefaults->OnClick = [this] { LoadDefaults(); };
  AddOkCancelButtons(*this, btnOK, btnCancel, "&OK", "&Cancel");
  btnHelp = &Add<TButton>("btnHelp");
  btnHelp->SetCaption("&Help");
  // The help number is read at the click, so it may be set after this handler is assigned.
  btnHelp->OnClick = [this] { Application().HelpContext(btnHelp->HelpContext()); };

  FDefaults.Assign(list);
  SetCaption(caption);
  SetHelpContext(helpContext);
  btnHelp->SetHelpContext(helpContext);
  LoadDefaults();
  ApplyChanges(changed);
}

// The line wrap=Word wrap|1 becomes a ticked item captioned "Word wrap". As the Defaults button's
// action it also discards the changes passed to the constructor.
void TLWCheckListDialog::LoadDefaults() {
  chkList->ClearItems();
  for (int i = 0; i < FDefaults.Count(); ++i) {
    std::string value = FDefaults.Values(FDefaults.Names(i));
    bool on = value.size() >= 2 && value.compare(value.size() - 2, 2, kOnSuffix) == 0;
    // A value too short to hold a suffix gives an empty caption instead of an out-of-range cut.
    int index = chkList->AddItem(value.substr(0, value.size() >= 2 ? value.size() - 2 : 0));
    chkList->SetChecked(index, on);
  }
}

void TLWCheckListDialog::ApplyChanges(const TStringList& changed) {
  for (int i = 0; i < changed.Count(); ++i) {
    int index = FDefaults.IndexOfName(changed.Names(i));
    // Names that are not among the defaults are ignored.
    if (index < 0) {
      continue;
    }
    bool on = false;
    if (!TryReadBool(changed.ValueFromIndex(i), on)) {
      // A value that is neither a number nor True or False flips the current tick.
      on = !chkList->Checked(index);
    }
    chkList->SetChecked(index, on);
  }
}

const TStringList& TLWCheckListDialog::GetChanged() {
  FResult.Clear();
  for (int i = 0; i < FDefaults.Count(); ++i) {
    const std::string& line = FDefaults[i];
    bool defaultOn = !line.empty() && line.back() == '1';
    bool checked = chkList->Checked(i);
    if (checked != defaultOn) {
      // With wrap on by default, clearing its box yields wrap=0; leaving it ticked yields no line.
      FResult.Add(FDefaults.Names(i) + (checked ? "=1" : "=0"));
    }
  }
  return FResult;
}

const TStringList& TLWCheckListDialog::GetList() {
  FResult.Clear();
  for (int i = 0; i < FDefaults.Count(); ++i) {
    FResult.Add(FDefaults.Names(i) + "=" + chkList->Item(i) + (chkList->Checked(i) ? kOnSuffix : kOffSuffix));
  }
  return FResult;
}

bool DisplayCheckListForm(TComponent* owner, const std::string& caption, int helpContext, const TStringList& list,
                          TStringList& changed) {
  // The dialog is placed over its owner; without a screen the owner only
  // names where it would appear.
  (void)owner;
  TLWCheckListDialog dialog(caption, helpContext, list, changed);
  if (dialog.ShowModal() != mrOk) {
    return false;
  }
  TStringList result;
  // GetChanged returns a reference into the dialog, so the lines are copied before the caller's
  // list is cleared.
  result.Assign(dialog.GetChanged());
  changed.Clear();
  changed.AddStrings(result);
  return true;
}

}  // namespace lw
