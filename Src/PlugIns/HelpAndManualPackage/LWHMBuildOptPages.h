// The include-option list of the help output pages. For the version-3
// action it is the fixed list of 13 options, one bit of a mask each; for
// the 4+ action a list of option names: nine fixed builds, the skin
// options on pages whose format has a skin, then the user's own builds,
// which Add and Remove edit.
#pragma once

#include "Forms/LWFramePage.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

// Appends an entry and answers its index.
int CheckListAddEx(TCheckListBox& list, const std::string& value, bool checked);
// Checks or unchecks every entry, disabled and grayed ones too.
void CheckListCheckAll(TCheckListBox& list);
void CheckListUnCheckAll(TCheckListBox& list);

class THMOptionsFrame : public TLWPageFrame {
 public:
  // The entries before the skin options and user builds on a list of names.
  static constexpr int kFixedNames = 9;

  THMOptionsFrame();

  bool AllowAddRemove() const { return allowAddRemove_; }
  // Rebuilds the list for the new value (nothing happens when it is
  // unchanged): a list of names with the buttons shown, or the mask list.
  void SetAllowAddRemove(bool value);
  bool SupportsSkins() const { return supportsSkins_; }
  void SetSupportsSkins(bool value) { supportsSkins_ = value; }

  // The mask of the checked entries of the 13-entry list.
  int GetOptions() const;
  void SetOptions(int mask);
  // The option names of the checked entries joined by ",".
  std::string GetStringOptions() const;
  // Checks the entries the names give; an unknown name is added, in
  // capitals, as a checked entry. Nothing is unchecked.
  void SetStringOptions(const std::string& text);

  TCheckListBox* clSettings = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnRemove = nullptr;
  TAction* actAdd = nullptr;
  TAction* actRemove = nullptr;

 private:
  void AddCustomBuild();
  void RemoveSelected();
  void FillMaskList();

  bool allowAddRemove_ = false;
  bool supportsSkins_ = false;
};

}  // namespace lw
