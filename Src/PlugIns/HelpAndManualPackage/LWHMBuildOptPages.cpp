/*
 * Fills and reads a check list of build options that works in one of two modes. In mask mode a row
 * stands for a bit by its position, and GetOptions and SetOptions convert between the checks and
 * an integer. In names mode the checks travel as comma-separated text through GetStringOptions and
 * SetStringOptions. SetAllowAddRemove switches the mode and rebuilds the list, which drops the
 * checks, so the mode has to be set before a value is loaded.
 */
#include "PlugIns/HelpAndManualPackage/LWHMBuildOptPages.h"

#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

namespace {

struct TMaskEntry {
  const char* text;
  int bit;
};

// clang-format off
const TMaskEntry kMaskEntries[] = {
    {"Microsoft Help 2.0", 2}, {"HTML Help", 4},         {"WinHelp", 8},           {"Browser Help", 16},
    {"Print Manual", 32},      {"PDF Export", 64},       {"EBook", 128},           {"Demo Build", 256},
    {"Docx", 512},             {"User Defined 1", 8192}, {"User Defined 2", 16384}, {"User Defined 3", 32768},
    {"User Defined 4", 65536},
};
// clang-format on

struct TNameEntry {
  const char* text;
  // Matched against upper-cased input in SetStringOptions, so a code with a small letter here
  // would never be found.
  const char* name;
};

// clang-format off
const TNameEntry kNameEntries[THMOptionsFrame::kFixedNames] = {
    {"Microsoft Help 2.0", "HXS"}, {"HTML Help", "CHM"},   {"WinHelp", "HLP"},
    {"Browser Help", "HTML"},      {"Print Manual", "RTF"}, {"PDF Export", "PDF"},
    {"eWriter Exe", "EBOOK"},      {"eWriter eBook", "EPUB"}, {"Docx Help", "DOCX"},
};
// clang-format on

const char* const kSkinOptions[] = {
    "3-frame layout",   "Breadcrumb trail", "Feedback button", "Print button",    "Toggle toggles button",
    "WebHelp subtitle", "URL link display", "Auto-TOC",        "Sortable tables", "Show/Hide Navigation Pane button"};

}  // namespace

int CheckListAddEx(TCheckListBox& list, const std::string& value, bool checked) {
  int index = list.AddItem(value);
  list.SetChecked(index, checked);
  return index;
}

void CheckListCheckAll(TCheckListBox& list) {
  for (int i = 0; i < list.Count(); ++i) list.SetChecked(i, true);
}

void CheckListUnCheckAll(TCheckListBox& list) {
  for (int i = 0; i < list.Count(); ++i) list.SetChecked(i, false);
}

THMOptionsFrame::THMOptionsFrame() {
  clSettings = &Add<TCheckListBox>("clSettings");
  clSettings->SetHelpContext(1010);
  actAdd = &Add<TAction>("actAdd");
  actAdd->SetCaption("&Add");
  actAdd->OnExecute = [this] { AddCustomBuild(); };
  actRemove = &Add<TAction>("actRemove");
  actRemove->SetCaption("&Remove");
  actRemove->OnExecute = [this] { RemoveSelected(); };
  // The nine fixed entries keep their places.
  actRemove->OnUpdate = [this] { actRemove->SetEnabled(clSettings->ItemIndex() >= kFixedNames); };
  btnAdd = &Add<TButton>("btnAdd");
  btnAdd->SetAction(actAdd);
  // Hidden to agree with allowAddRemove_, which starts false: SetAllowAddRemove returns early for
  // an unchanged value and would not hide them.
  btnAdd->SetVisible(false);
  btnRemove = &Add<TButton>("btnRemove");
  btnRemove->SetAction(actRemove);
  btnRemove->SetVisible(false);
  FillMaskList();
}

void THMOptionsFrame::FillMaskList() {
  clSettings->ClearItems();
  for (const auto& entry : kMaskEntries) CheckListAddEx(*clSettings, entry.text, false);
}

void THMOptionsFrame::SetAllowAddRemove(bool value) {
  if (value == allowAddRemove_) return;
  allowAddRemove_ = value;
  btnAdd->SetVisible(value);
  btnRemove->SetVisible(value);
  clSettings->ClearItems();
  for (const auto& entry : kNameEntries) CheckListAddEx(*clSettings, entry.text, false);
  if (value) {
    // The flag is read only during this rebuild, so SetSupportsSkins has to come before
    // SetAllowAddRemove(true); a later call leaves the rows as they are.
    if (supportsSkins_)
      for (const char* option : kSkinOptions) CheckListAddEx(*clSettings, option, false);
  } else {
    for (const char* text : {"Demo Build", "User Defined 1", "User Defined 2", "User Defined 3"})
      CheckListAddEx(*clSettings, text, false);
  }
}

int THMOptionsFrame::GetOptions() const {
  int mask = 0;
  // The second bound keeps the index inside the table when the list is longer. No bit occurs
  // twice, so adding works like OR: rows 1 and 5 checked give 4 + 64 = 68.
  for (int i = 0; i < clSettings->Count() && i < static_cast<int>(std::size(kMaskEntries)); ++i)
    if (clSettings->Checked(i)) mask += kMaskEntries[i].bit;
  return mask;
}

// Bits without a row, such as 1 or 1024, are ignored here, so they are gone from the mask
// GetOptions returns afterwards.
void THMOptionsFrame::SetOptions(int mask) {
  CheckListUnCheckAll(*clSettings);
  for (int i = 0; i < clSettings->Count() && i < static_cast<int>(std::size(kMaskEntries)); ++i)
    if (mask & kMaskEntries[i].bit) clSettings->SetChecked(i, true);
}

std::string THMOptionsFrame::GetStringOptions() const {
  std::string text;
  for (int i = 0; i < clSettings->Count(); ++i) {
    if (!clSettings->Checked(i)) continue;
    text += ",";
    // Rows past the fixed ones have no code and go out under their list text. With rows 1 and 5
    // checked the text grows to ",CHM,PDF", and the return drops the leading comma.
    text += i < kFixedNames ? std::string(kNameEntries[i].name) : clSettings->Item(i);
  }
  return text.empty() ? text : text.substr(1);
}

void THMOptionsFrame::SetStringOptions(const std::string& text) {
  if (text.empty()) return;
  for (const auto& piece : SplitString(text, ",")) {
    if (piece.empty()) continue;
    std::string name = UpperCase(piece);
    int index = -1;
    // The fixed rows are listed by caption, not by code, so the codes need this search of their
    // own: "chm" becomes "CHM" and gives row 1.
    for (int i = 0; i < kFixedNames && i < clSettings->Count(); ++i)
      if (name == kNameEntries[i].name) index = i;
    if (index < 0) index = clSettings->IndexOf(name);
    if (index < 0) index = CheckListAddEx(*clSettings, name, true);
    clSettings->SetChecked(index, true);
  }
}

void THMOptionsFrame::AddCustomBuild() {
  std::string name = InputBox("Add Custom Build", "Custom Build Name", "");
  // Asks again, offering the rejected name for editing, until the name is new or empty; an empty
  // name adds nothing.
  while (!name.empty() && clSettings->IndexOf(name) >= 0) {
    ShowMessage("A Custom Build Named : " + name + " - already exists!");
    name = InputBox("Add Custom Build", "Custom Build Name", name);
  }
  if (!name.empty()) CheckListAddEx(*clSettings, name, true);
}

void THMOptionsFrame::RemoveSelected() {
  int index = clSettings->ItemIndex();
  // Checks the row itself instead of relying on the action being disabled; the lower bound also
  // turns away a negative index.
  if (index >= kFixedNames && index < clSettings->Count()) clSettings->DeleteItem(index);
}

}  // namespace lw
