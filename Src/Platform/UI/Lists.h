// List controls: combo box, variable combo, list box, check list box and
// list view. Setting ItemIndex or a selection in code fires nothing (the
// list view excepted: as in the toolkit its selection events fire for code
// changes too); UserSelect and the other User* operations fire what a
// user's click fires.
#pragma once

#include "Platform/UI/StdControls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

struct TListEntry {
  std::string Text;
  void* Object = nullptr;  // not owned
  bool Selected = false;
  TCheckBoxState State = cbUnchecked;
  bool Enabled = true;
};

// The items shared by combo and list boxes; indexes are 0-based and a bad
// one raises EUIError.
class TCustomListControl : public TControl {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Item(int index) const;
  void* Object(int index) const;
  std::vector<std::string> Items() const;
  // Appends, or inserts at its sorted place; returns the item's index.
  int AddItem(const std::string& text, void* object = nullptr);
  // Not allowed on a sorted list, like MoveItem.
  void InsertItem(int index, const std::string& text, void* object = nullptr);
  void SetItemText(int index, const std::string& text);
  void DeleteItem(int index);
  void MoveItem(int from, int to);
  void ClearItems();
  void SetItems(const std::vector<std::string>& items);
  // Without regard to case; -1 when absent.
  int IndexOf(const std::string& text) const;
  int IndexOfObject(const void* object) const;
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

  int ItemIndex() const { return item_index_; }
  // Fires nothing; -1 selects nothing.
  virtual void SetItemIndex(int index);

 protected:
  void CheckIndex(int index) const;
  std::vector<TListEntry> entries_;
  int item_index_ = -1;

 private:
  void Sort();
  bool sorted_ = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TCustomListControl {
 public:
  TComboBox() { SetColor(clWindow); }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style) { style_ = style; }
  // A drop-down list shows its selected item; an editable combo its own text.
  std::string Text() const;
  // A drop-down list selects the item of that text (without regard to case;
  // none when absent); an editable combo takes the text and selects the
  // item that equals it exactly. Fires nothing.
  void SetText(const std::string& text);
  void SetItemIndex(int index) override;

  // A user picks an item: OnClick, then OnSelect (OnChange without one).
  void UserSelect(int index);
  // A user types into an editable combo: OnChange.
  void UserType(const std::string& text);

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;

 private:
  TComboBoxStyle style_ = csDropDown;
  std::string text_;
};

// Gives the names of the project's variables (only those a value can be
// stored in when updatableOnly is set).
using TVariableNamesProvider = std::function<std::vector<std::string>(bool updatableOnly)>;

// A drop-down list of the project's variables with an empty first entry
// (for "no variable"). The names come from its own provider or, without
// one, from the default provider the host installs.
class TVariableCombo : public TComboBox {
 public:
  TVariableCombo();
  static void SetDefaultProvider(TVariableNamesProvider provider);

  void SetProvider(TVariableNamesProvider provider);
  bool UpdatableOnly() const { return updatable_only_; }
  void SetUpdatableOnly(bool value);
  // Reloads the names, keeping the selected name when it is still there.
  void Refresh();

 private:
  TVariableNamesProvider provider_;
  bool updatable_only_ = false;
};

class TListBox : public TCustomListControl {
 public:
  TListBox() { SetColor(clWindow); }
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool value);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  void ClearSelection();
  // Single selection: the selection is exactly that item. Multi-selection:
  // the item gets the caret and is selected, the others keep their state.
  void SetItemIndex(int index) override;

  // A plain click: only that item is selected; OnClick.
  void UserSelect(int index);
  // A Ctrl+click on a multi-selection list: the item toggles; OnClick.
  void UserToggleSelect(int index);
  void UserDoubleClickItem(int index);

 private:
  bool multi_select_ = false;
};

class TCheckListBox : public TListBox {
 public:
  bool Checked(int index) const { return State(index) == cbChecked; }
  void SetChecked(int index, bool checked) { SetState(index, checked ? cbChecked : cbUnchecked); }
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState state);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool value) { allow_grayed_ = value; }

  // A click on an item's check box: the item becomes current, its state
  // moves on as a check box's does, then OnClickCheck.
  void UserClickCheck(int index);

  TNotifyEvent OnClickCheck;

 private:
  bool allow_grayed_ = false;
};

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

struct TListColumn {
  std::string Caption;
  int Width = 50;
  bool AutoSize = false;
  int MinWidth = 0;
};

class TListItem {
 public:
  std::string Caption;
  std::vector<std::string> SubItems;
  void* Data = nullptr;  // not owned
  int ImageIndex = -1;
  bool Selected() const { return selected_; }
  bool Checked() const { return checked_; }

 private:
  friend class TListView;
  bool selected_ = false;
  bool checked_ = false;
};

class TListView : public TControl {
 public:
  TListView() { SetColor(clWindow); }
  TListColumn& AddColumn(const std::string& caption, int width = 50);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TListColumn& Column(int index);

  // Items keep their address while others are added or deleted.
  TListItem& AddItem(const std::string& caption);
  TListItem& InsertItem(int index, const std::string& caption);
  void DeleteItem(int index);
  void ClearItems();
  int Count() const { return static_cast<int>(items_.size()); }
  TListItem& Item(int index) const;
  int IndexOf(const TListItem& item) const;

  // Changing a selection fires OnSelectItem and OnChange, in code as well.
  bool ItemSelected(int index) const { return Item(index).selected_; }
  void SetItemSelected(int index, bool selected);
  int SelCount() const;
  // The first selected item, -1 for none.
  int ItemIndex() const;
  // Only that item selected (-1: none).
  void SetItemIndex(int index);
  void ClearSelection();
  bool ItemChecked(int index) const { return Item(index).checked_; }
  void SetItemChecked(int index, bool checked) { Item(index).checked_ = checked; }

  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool value) { multi_select_ = value; }
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool value) { checkboxes_ = value; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  bool RowSelect() const { return row_select_; }
  void SetRowSelect(bool value) { row_select_ = value; }
  TViewStyle ViewStyle() const { return view_style_; }
  void SetViewStyle(TViewStyle style) { view_style_ = style; }

  // A plain click: only that item selected, then OnClick.
  void UserClickItem(int index);
  // A Ctrl+click on a multi-selection view: the item toggles, then OnClick.
  void UserToggleItem(int index);
  // A click on an item's check box: it toggles, then OnItemChecked.
  void UserCheckItem(int index);
  void UserDoubleClickItem(int index);

  std::function<void(int index, bool selected)> OnSelectItem;
  std::function<void(int index)> OnChange;
  std::function<void(int index)> OnItemChecked;
  // Before an item goes.
  std::function<void(int index)> OnDeletion;

 private:
  void CheckIndex(int index) const;
  std::vector<TListColumn> columns_;
  std::vector<std::unique_ptr<TListItem>> items_;
  bool multi_select_ = false;
  bool checkboxes_ = false;
  bool read_only_ = false;
  bool row_select_ = false;
  TViewStyle view_style_ = vsIcon;
};

}  // namespace lw
