/*
 * Keeps the items and the selection behind list boxes, combo boxes and list views. The entry-based
 * controls share one vector of entries and one item index, which inserting, deleting, moving and
 * sorting adjust so that it follows its entry. The list view instead owns separately allocated
 * items that each carry a selected flag, and works out its index from those flags. The User
 * methods run between BeginUser and EndUser, check the index, change the state and only then fire
 * events, so handlers see the new state.
 */
#include "Platform/UI/Lists.h"

#include "Platform/StrUtils.h"

#include <algorithm>
#include <numeric>

namespace lw {

// ---- TCustomListControl ----

void TCustomListControl::CheckIndex(int index) const {
  // Refuses -1 too, so setters that accept -1 as "no item" test for it before calling this.
  if (index < 0 || index >= Count()) {
    throw EUIError("Item index " + std::to_string(index) + " out of range in " + Describe() + " (" +
                   std::to_string(Count()) + " items)");
  }
}

const std::string& TCustomListControl::Item(int index) const {
  CheckIndex(index);
  return entries_[index].Text;
}

void* TCustomListControl::Object(int index) const {
  CheckIndex(index);
  return entries_[index].Object;
}

std::vector<std::string> TCustomListControl::Items() const {
  std::vector<std::string> items;
  for (const auto& e : entries_) {
    items.push_back(e.Text);
  }
  return items;
}

// Returns where the entry landed, which in a sorted list is seldom the end. upper_bound puts a
// text after those comparing equal: "b" added to "a", "B", "c" gets index 2.
int TCustomListControl::AddItem(const std::string& text, void* object) {
  int index = Count();
  if (sorted_) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), text,
                               [](const std::string& t, const TListEntry& e) { return CompareText(t, e.Text) < 0; });
    index = static_cast<int>(at - entries_.begin());
  }
  entries_.insert(entries_.begin() + index, TListEntry{text, object});
  // Keeps the index on the entry it named before the insertion: with 1 selected, inserting at 1
  // makes it 2. When nothing is selected, -1 stays, since a position is at least 0.
  if (item_index_ >= index) {
    ++item_index_;
  }
  return index;
}

void TCustomListControl::InsertItem(int index, const std::string& text, void* object) {
  if (sorted_) {
    throw EUIError("Cannot insert at a position in the sorted list " + Describe());
  }
  // Count() itself is a valid position and appends.
  if (index < 0 || index > Count()) {
    throw EUIError("Insert position " + std::to_string(index) + " out of range in " + Describe());
  }
  entries_.insert(entries_.begin() + index, TListEntry{text, object});
  if (item_index_ >= index) {
    ++item_index_;
  }
}

void TCustomListControl::SetItemText(int index, const std::string& text) {
  CheckIndex(index);
  entries_[index].Text = text;
  // The new text may belong elsewhere; Sort carries the item index along with its entry.
  if (sorted_) {
    Sort();
  }
}

void TCustomListControl::DeleteItem(int index) {
  CheckIndex(index);
  entries_.erase(entries_.begin() + index);
  if (item_index_ == index) {
    SetItemIndex(-1);
  } else if (item_index_ > index) {
    --item_index_;
  }
}

// Here "to" is the final position, counted after the entry has been taken out. Moving 1 to 3 in A,
// B, C, D gives A, C, D, B.
void TCustomListControl::MoveItem(int from, int to) {
  if (sorted_) {
    throw EUIError("Cannot move items of the sorted list " + Describe());
  }
  CheckIndex(from);
  CheckIndex(to);
  TListEntry entry = entries_[from];
  entries_.erase(entries_.begin() + from);
  entries_.insert(entries_.begin() + to, entry);
  if (item_index_ == from) {
    item_index_ = to;
  } else if (from < item_index_ && item_index_ <= to) {
    --item_index_;
  } else if (to <= item_index_ && item_index_ < from) {
    ++item_index_;
  }
}

void TCustomListControl::ClearItems() {
  entries_.clear();
  SetItemIndex(-1);
}

// Clearing first drops the selection, and adding through AddItem keeps the order of a sorted list.
void TCustomListControl::SetItems(const std::vector<std::string>& items) {
  ClearItems();
  for (const auto& item : items) {
    AddItem(item);
  }
}

// Ignores case and returns the first match, so later duplicates are not reachable this way.
int TCustomListControl::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(entries_[i].Text, text)) {
      return i;
    }
  }
  return -1;
}

int TCustomListControl::IndexOfObject(const void* object) const {
  for (int i = 0; i < Count(); ++i) {
    if (entries_[i].Object == object) {
      return i;
    }
  }
  return -1;
}

// Switching sorting off leaves the entries in their present order; the earlier order is not
// restored.
void TCustomListControl::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted_) {
    Sort();
  }
}

// Sorts positions rather than entries, so the selected entry can be traced to its new place. For
// "c", "a", "b" the order is 1, 2, 0, and a selected "c" moves from 0 to 2. Equal texts keep their
// relative order.
void TCustomListControl::Sort() {
  std::vector<int> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](int a, int b) { return CompareText(entries_[a].Text, entries_[b].Text) < 0; });
  std::vector<TListEntry> sorted;
  int current = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    sorted.push_back(entries_[order[i]]);
    if (order[i] == item_index_) {
      current = i;
    }
  }
  entries_ = std::move(sorted);
  item_index_ = current;
}

void TCustomListControl::SetItemIndex(int index) {
  if (index != -1) {
    CheckIndex(index);
  }
  item_index_ = index;
}

// ---- TComboBox ----

std::string TComboBox::Text() const {
  if (style_ == csDropDownList) {
    return item_index_ >= 0 ? entries_[item_index_].Text : std::string();
  }
  return text_;
}

// A drop-down list selects the first match without regard to case, and a text it lacks clears the
// selection. Other styles keep any text and select an entry only on an exact match, so "ABC" does
// not select "abc".
void TComboBox::SetText(const std::string& text) {
  if (style_ == csDropDownList) {
    item_index_ = IndexOf(text);
    return;
  }
  text_ = text;
  item_index_ = -1;
  for (int i = 0; i < Count(); ++i) {
    if (entries_[i].Text == text) {
      item_index_ = i;
      break;
    }
  }
}

void TComboBox::SetItemIndex(int index) {
  // Goes first because it throws on a bad index, before the entry is read.
  TCustomListControl::SetItemIndex(index);
  text_ = index >= 0 ? entries_[index].Text : std::string();
}

void TComboBox::UserSelect(int index) {
  BeginUser("select in");
  // SetItemIndex would accept -1, but a user can only pick an existing item.
  CheckIndex(index);
  SetItemIndex(index);
  Click();
  // OnSelect takes the place of OnChange: with both set, only OnSelect fires.
  if (OnSelect) {
    OnSelect();
  } else if (OnChange) {
    OnChange();
  }
  EndUser();
}

void TComboBox::UserType(const std::string& text) {
  BeginUser("type into");
  if (style_ == csDropDownList) {
    throw EUIError("Cannot type into " + Describe() + ": it is a drop-down list");
  }
  SetText(text);
  if (OnChange) {
    OnChange();
  }
  EndUser();
}

// ---- TVariableCombo ----

namespace {

// Built on first use, so it is ready whichever code asks for it first. It may hold no function,
// which Refresh tests for.
TVariableNamesProvider& DefaultVariableProvider() {
  static TVariableNamesProvider provider;
  return provider;
}

}  // namespace

TVariableCombo::TVariableCombo() {
  SetStyle(csDropDownList);
  Refresh();
}

// Combos already filled keep their names until their next Refresh.
void TVariableCombo::SetDefaultProvider(TVariableNamesProvider provider) {
  DefaultVariableProvider() = std::move(provider);
}

void TVariableCombo::SetProvider(TVariableNamesProvider provider) {
  provider_ = std::move(provider);
  Refresh();
}

void TVariableCombo::SetUpdatableOnly(bool value) {
  updatable_only_ = value;
  Refresh();
}

// Rebuilds the names while keeping the choice by its text, since positions may change. The blank
// entry is added even without a provider, so index 0 exists and serves as the fallback when the
// old name is gone.
void TVariableCombo::Refresh() {
  std::string selected = Text();
  ClearItems();
  AddItem("");
  const TVariableNamesProvider& provider = provider_ ? provider_ : DefaultVariableProvider();
  if (provider) {
    for (const auto& name : provider(updatable_only_)) {
      AddItem(name);
    }
  }
  SetItemIndex(std::max(0, IndexOf(selected)));
}

// ---- TListBox ----

void TListBox::SetMultiSelect(bool value) {
  multi_select_ = value;
  for (int i = 0; i < Count(); ++i) {
    entries_[i].Selected = multi_select_ && i == item_index_;
  }
}

bool TListBox::Selected(int index) const {
  CheckIndex(index);
  return multi_select_ ? entries_[index].Selected : index == item_index_;
}

void TListBox::SetSelected(int index, bool selected) {
  CheckIndex(index);
  if (multi_select_) {
    entries_[index].Selected = selected;
  } else if (selected) {
    SetItemIndex(index);
  } else if (index == item_index_) {
    SetItemIndex(-1);
  }
}

int TListBox::SelCount() const {
  if (!multi_select_) {
    return item_index_ >= 0 ? 1 : 0;
  }
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const TListEntry& e) { return e.Selected; }));
}

// In a multi-select list the item index stays where it is; only the flags go.
void TListBox::ClearSelection() {
  for (auto& e : entries_) {
    e.Selected = false;
  }
  if (!multi_select_) {
    item_index_ = -1;
  }
}

void TListBox::SetItemIndex(int index) {
  TCustomListControl::SetItemIndex(index);
  // Adds to the selection without deselecting others, which is why UserSelect calls ClearSelection
  // first.
  if (multi_select_ && index >= 0) {
    entries_[index].Selected = true;
  }
}

void TListBox::UserSelect(int index) {
  BeginUser("select in");
  CheckIndex(index);
  ClearSelection();
  SetItemIndex(index);
  Click();
  EndUser();
}

void TListBox::UserToggleSelect(int index) {
  BeginUser("Ctrl+click in");
  CheckIndex(index);
  if (!multi_select_) {
    throw EUIError("Cannot select several items in " + Describe() + ": it is not multi-select");
  }
  bool selected = !entries_[index].Selected;
  // The base version moves the index without setting the selected flag, which the next line sets
  // either way.
  TCustomListControl::SetItemIndex(index);
  entries_[index].Selected = selected;
  Click();
  EndUser();
}

void TListBox::UserDoubleClickItem(int index) {
  // The first click runs as a complete user action of its own, so Click comes before OnDblClick.
  UserSelect(index);
  BeginUser("double-click in");
  if (OnDblClick) {
    OnDblClick();
  }
  EndUser();
}

// ---- TCheckListBox ----

TCheckBoxState TCheckListBox::State(int index) const {
  CheckIndex(index);
  return entries_[index].State;
}

void TCheckListBox::SetState(int index, TCheckBoxState state) {
  CheckIndex(index);
  entries_[index].State = state;
}

bool TCheckListBox::ItemEnabled(int index) const {
  CheckIndex(index);
  return entries_[index].Enabled;
}

void TCheckListBox::SetItemEnabled(int index, bool enabled) {
  CheckIndex(index);
  entries_[index].Enabled = enabled;
}

void TCheckListBox::UserClickCheck(int index) {
  BeginUser("check an item of");
  CheckIndex(index);
  if (!entries_[index].Enabled) {
    throw EUIError("Cannot check item " + std::to_string(index) + " (\"" + entries_[index].Text + "\") of " +
                   Describe() + ": the item is disabled");
  }
  // With multi-select on, checking an item leaves the selection and the item index alone.
  if (!MultiSelect()) {
    SetItemIndex(index);
  }
  TCheckBoxState& state = entries_[index].State;
  // Cycles unchecked, grayed, checked and back to unchecked, or skips grayed when it is not
  // allowed. An item already grayed still goes to checked.
  state = state == cbUnchecked ? (allow_grayed_ ? cbGrayed : cbChecked) : state == cbChecked ? cbUnchecked : cbChecked;
  if (OnClickCheck) {
    OnClickCheck();
  }
  EndUser();
}

// ---- TListView ----

TListColumn& TListView::AddColumn(const std::string& caption, int width) {
  columns_.push_back(TListColumn{caption, width});
  return columns_.back();
}

TListColumn& TListView::Column(int index) {
  if (index < 0 || index >= ColumnCount()) {
    throw EUIError("Column " + std::to_string(index) + " out of range in " + Describe());
  }
  return columns_[index];
}

void TListView::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw EUIError("Item index " + std::to_string(index) + " out of range in " + Describe() + " (" +
                   std::to_string(Count()) + " items)");
  }
}

TListItem& TListView::AddItem(const std::string& caption) { return InsertItem(Count(), caption); }

TListItem& TListView::InsertItem(int index, const std::string& caption) {
  if (index < 0 || index > Count()) {
    throw EUIError("Insert position " + std::to_string(index) + " out of range in " + Describe());
  }
  auto item = std::make_unique<TListItem>();
  item->Caption = caption;
  // Items are allocated one by one, so the returned reference stays valid while others are
  // inserted or deleted.
  return **items_.insert(items_.begin() + index, std::move(item));
}

void TListView::DeleteItem(int index) {
  CheckIndex(index);
  // Fires while the item is still in place, so the handler can read it at this index.
  if (OnDeletion) {
    OnDeletion(index);
  }
  items_.erase(items_.begin() + index);
}

void TListView::ClearItems() {
  // Deletes from the end so that OnDeletion fires for each item and the remaining indexes do not
  // shift.
  while (!items_.empty()) {
    DeleteItem(Count() - 1);
  }
}

TListItem& TListView::Item(int index) const {
  CheckIndex(index);
  return *items_[index];
}

int TListView::IndexOf(const TListItem& item) const {
  for (int i = 0; i < Count(); ++i) {
    // Compares addresses, not captions, so a copy of an item is not found.
    if (items_[i].get() == &item) {
      return i;
    }
  }
  return -1;
}

// Events fire only on a real change. In a single-select list the others are deselected first:
// going from item 0 to 2 reports 0 off, then 2 on.
void TListView::SetItemSelected(int index, bool selected) {
  CheckIndex(index);
  if (selected && !multi_select_) {
    for (int i = 0; i < Count(); ++i) {
      if (i != index && items_[i]->selected_) {
        SetItemSelected(i, false);
      }
    }
  }
  TListItem& item = *items_[index];
  if (item.selected_ == selected) {
    return;
  }
  item.selected_ = selected;
  if (OnSelectItem) {
    OnSelectItem(index, selected);
  }
  if (OnChange) {
    OnChange(index);
  }
}

int TListView::SelCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i->selected_; }));
}

// With several items selected this is the lowest one, not the last clicked.
int TListView::ItemIndex() const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[i]->selected_) {
      return i;
    }
  }
  return -1;
}

void TListView::ClearSelection() {
  for (int i = 0; i < Count(); ++i) {
    SetItemSelected(i, false);
  }
}

void TListView::SetItemIndex(int index) {
  if (index != -1) {
    CheckIndex(index);
  }
  // Deselects the others even in a multi-select list, unlike SetItemSelected. An item that is
  // already selected stays so and fires nothing.
  for (int i = 0; i < Count(); ++i) {
    if (i != index) {
      SetItemSelected(i, false);
    }
  }
  if (index >= 0) {
    SetItemSelected(index, true);
  }
}

void TListView::UserClickItem(int index) {
  BeginUser("click an item of");
  CheckIndex(index);
  SetItemIndex(index);
  Click();
  EndUser();
}

void TListView::UserToggleItem(int index) {
  BeginUser("Ctrl+click an item of");
  CheckIndex(index);
  if (!multi_select_) {
    throw EUIError("Cannot select several items in " + Describe() + ": it is not multi-select");
  }
  SetItemSelected(index, !items_[index]->selected_);
  Click();
  EndUser();
}

void TListView::UserCheckItem(int index) {
  BeginUser("check an item of");
  CheckIndex(index);
  if (!checkboxes_) {
    throw EUIError("Cannot check an item of " + Describe() + ": it shows no check boxes");
  }
  items_[index]->checked_ = !items_[index]->checked_;
  if (OnItemChecked) {
    OnItemChecked(index);
  }
  EndUser();
}

void TListView::UserDoubleClickItem(int index) {
  UserClickItem(index);
  BeginUser("double-click an item of");
  if (OnDblClick) {
    OnDblClick();
  }
  EndUser();
}

}  // namespace lw
