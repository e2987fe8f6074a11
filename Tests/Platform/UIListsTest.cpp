/*
 * Checks combo boxes, list boxes, check lists and list views, above all how a selection behaves
 * while items are added, sorted, moved or deleted. Calls named User... play the user and fire
 * events, or raise EUIError where the control would not allow the action. Changes made by code are
 * silent in the check list, but the list view reports them as well. The tests gather events in a
 * log or counter, so both their number and their order count.
 */
#include "Platform/UI/Lists.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(UILists, ComboItemsCarryObjectsAndKeepTheirSelectionWhenSorted) {
  TFrame frame;
  auto& combo = frame.Add<TComboBox>("cmbFileSets");
  combo.SetStyle(csDropDownList);
  int release = 1;
  int debug = 2;
  combo.AddItem("Release", &release);
  // Selected before sorting is on: "Debug" then goes in at 0 and pushes "Release" to 1, and the
  // index must move with it.
  combo.SetItemIndex(0);
  combo.SetSorted(true);
  EXPECT_EQ(combo.AddItem("Debug", &debug), 0) << "sorted insertion";
  EXPECT_EQ(combo.ItemIndex(), 1) << "the selection follows its item";
  EXPECT_EQ(combo.Text(), "Release");
  EXPECT_EQ(combo.Object(combo.IndexOf("DEBUG")), &debug);
  // A sorted list chooses the position itself, so inserting at a given place is refused.
  EXPECT_THROW(combo.InsertItem(0, "Beta"), EUIError);

  // A drop-down list can only show one of its items, so an unknown text clears the selection
  // instead of being kept.
  combo.SetText("absent");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_THROW(combo.SetItemIndex(2), EUIError);
  EXPECT_THROW(combo.UserType("typed"), EUIError) << "a drop-down list takes no typing";
}

TEST(UILists, EditableComboTextAndUserEvents) {
  TFrame frame;
  auto& combo = frame.Add<TComboBox>("cmbCommand");
  combo.SetItems({"checkout", "update", "commit"});
  std::string log;
  combo.OnClick = [&] { log += "click "; };
  combo.OnChange = [&] { log += "change "; };
  // Typing fires only the change event, while picking an item fires click and then change. Two
  // typed texts and one pick thus give "change change click change".
  combo.UserType("update");
  EXPECT_EQ(combo.ItemIndex(), 1) << "typed text equal to an item selects it";
  combo.UserType("propset");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "propset");
  combo.UserSelect(2);
  EXPECT_EQ(combo.Text(), "commit");
  EXPECT_EQ(log, "change change click change ");

  combo.OnSelect = [&] { log += "select "; };
  log.clear();
  combo.UserSelect(0);
  EXPECT_EQ(log, "click select ") << "OnSelect takes the place of OnChange";
}

TEST(UILists, VariableComboOffersAnEmptyEntryAndTheProvidersNames) {
  bool askedUpdatable = false;
  TFrame frame;
  auto& combo = frame.Add<TVariableCombo>("cmbDestVariable");
  // Setting the provider calls it at once, so the items are there without a separate refresh.
  combo.SetProvider([&](bool updatableOnly) {
    askedUpdatable = updatableOnly;
    return std::vector<std::string>{"BUILD_DIR", "VERSION"};
  });
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"", "BUILD_DIR", "VERSION"}));
  EXPECT_EQ(combo.ItemIndex(), 0);
  // The name is matched without regard to case, and the combo then shows the item's own spelling.
  combo.SetText("version");
  combo.SetUpdatableOnly(true);
  EXPECT_TRUE(askedUpdatable);
  EXPECT_EQ(combo.Text(), "VERSION") << "a refresh keeps the selected name";

  // The default provider is shared by all combos of this type. It has to be set before the combo
  // is created, which fills itself from it, and is cleared again so that later tests do not see
  // it; the items already fetched stay.
  TVariableCombo::SetDefaultProvider([](bool) { return std::vector<std::string>{"FROM_HOST"}; });
  auto& other = frame.Add<TVariableCombo>("cmbVariables");
  TVariableCombo::SetDefaultProvider(nullptr);
  EXPECT_EQ(other.Items(), (std::vector<std::string>{"", "FROM_HOST"}));
}

TEST(UILists, MultiSelectListBox) {
  TFrame frame;
  auto& list = frame.Add<TListBox>("lbFiles");
  list.SetMultiSelect(true);
  list.SetItems({"a.txt", "b.txt", "c.txt", "d.txt"});
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  // Trace of the selection: {1}, then {1, 3} after the toggle, {0, 2} once item 0 is deleted, and
  // {1} after the plain click. The deletion fires no click, so three are counted.
  list.UserSelect(1);
  list.UserToggleSelect(3);
  EXPECT_EQ(list.SelCount(), 2);
  EXPECT_TRUE(list.Selected(1));
  EXPECT_TRUE(list.Selected(3));
  list.DeleteItem(0);
  EXPECT_TRUE(list.Selected(0)) << "selection moves with the items";
  EXPECT_TRUE(list.Selected(2));
  list.UserSelect(1);
  EXPECT_EQ(list.SelCount(), 1) << "a plain click selects only that item";
  EXPECT_EQ(clicks, 3);

  auto& single = frame.Add<TListBox>("lstSPath");
  single.SetItems({"x", "y", "z"});
  EXPECT_THROW(single.UserToggleSelect(0), EUIError);
  single.SetItemIndex(0);
  // The target is the index the item has afterwards: "x" goes from 0 to 2, the others move up, and
  // the selection goes with it.
  single.MoveItem(0, 2);
  EXPECT_EQ(single.Items(), (std::vector<std::string>{"y", "z", "x"}));
  EXPECT_EQ(single.ItemIndex(), 2);
  EXPECT_THROW(single.Selected(3), EUIError);
}

TEST(UILists, CheckListBoxChecksInCodeSilentlyAndByUserWithEvent) {
  TFrame frame;
  auto& list = frame.Add<TCheckListBox>("chkList");
  list.SetItems({"Unsafe type", "Unsafe code"});
  int checks = 0;
  list.OnClickCheck = [&] { ++checks; };
  list.SetChecked(0, true);
  EXPECT_EQ(checks, 0);
  // A user's click on the check box also selects its item.
  list.UserClickCheck(1);
  EXPECT_TRUE(list.Checked(1));
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(checks, 1);
  list.SetItemEnabled(0, false);
  EXPECT_THROW(list.UserClickCheck(0), EUIError);
}

TEST(UILists, ListViewSelectionEventsFireForCodeChangesToo) {
  TFrame frame;
  auto& view = frame.Add<TListView>("lvSelections");
  view.SetMultiSelect(true);
  view.SetViewStyle(vsReport);
  view.AddColumn("Type", 50);
  for (const char* name : {"one", "two", "three"}) {
    // AddItem returns the stored item, so its further columns can be filled through the reference.
    TListItem& item = view.AddItem(name);
    item.SubItems = {"Yes", std::string(name) + ".txt"};
  }
  std::string log;
  // Trace of the log: code selects 0 ("0+"), a plain click on 2 first drops 0 ("0- 2+"), and the
  // toggle adds 1 while leaving 2 selected ("1+").
  view.OnSelectItem = [&](int index, bool selected) { log += std::to_string(index) + (selected ? "+ " : "- "); };
  view.SetItemSelected(0, true);
  view.UserClickItem(2);
  view.UserToggleItem(1);
  EXPECT_EQ(log, "0+ 0- 2+ 1+ ");
  EXPECT_EQ(view.SelCount(), 2);
  EXPECT_EQ(view.ItemIndex(), 1);
  // Taken before the deletion, which moves this item from index 2 to 1; callers may hold such a
  // reference while other items go.
  TListItem& last = view.Item(2);
  view.DeleteItem(0);
  EXPECT_EQ(&view.Item(1), &last) << "items keep their address";
  EXPECT_EQ(view.Item(1).SubItems[1], "three.txt");
  EXPECT_THROW(view.UserCheckItem(0), EUIError) << "no check boxes shown";
}

}  // namespace
}  // namespace lw
