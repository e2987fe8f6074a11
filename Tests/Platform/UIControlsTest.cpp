/*
 * Checks the behavior of controls inside frames: which events fire, how parents affect their
 * children, how names and focus are kept, and how edits treat their text. Changes made in code go
 * through setters and user operations through User... calls, since the two differ in events and in
 * what they refuse. Frames own the controls that Add creates and Adopt takes in, and the
 * references the tests hold point into them.
 */
#include "Platform/UI/Controls.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lw {
namespace {

// A page with one control of each kind whose events count.
struct CountingPage : TFrame {
  TEdit& edit = Add<TEdit>("edtName");
  TCheckBox& check = Add<TCheckBox>("chkRecurse");
  TComboBox& combo = Add<TComboBox>("cmbKind");
  TRadioButton& radioA = Add<TRadioButton>("rbA");
  TRadioButton& radioB = Add<TRadioButton>("rbB");
  int changes = 0;
  int clicks = 0;

  // The combo is filled before its handlers are attached, so setting it up cannot add to the
  // counters.
  CountingPage() {
    combo.SetStyle(csDropDownList);
    combo.SetItems({"All", "First Only", "Last Only"});
    edit.OnChange = [this] { ++changes; };
    combo.OnChange = [this] { ++changes; };
    check.OnClick = [this] { ++clicks; };
    combo.OnClick = [this] { ++clicks; };
    radioA.OnClick = [this] { ++clicks; };
    radioB.OnClick = [this] { ++clicks; };
  }
};

TEST(UIControls, EventsOfCodeChangesAndUserOperations) {
  struct Case {
    const char* what;
    std::function<void(CountingPage&)> act;
    int changes;
    int clicks;
  };
  // Text changes in an edit and state changes in a check box or radio button fire for code and
  // user alike, but only if something really changes. A combo box stays silent for code; a user's
  // pick fires both of its events.
  const Case cases[] = {
      {"edit text set in code", [](CountingPage& p) { p.edit.SetText("x"); }, 1, 0},
      {"edit text set to the same text", [](CountingPage& p) { p.edit.SetText(""); }, 0, 0},
      {"edit typed by the user", [](CountingPage& p) { p.edit.UserType("abc"); }, 1, 0},
      {"check box checked in code", [](CountingPage& p) { p.check.SetChecked(true); }, 0, 1},
      {"check box unchecked when unchecked", [](CountingPage& p) { p.check.SetChecked(false); }, 0, 0},
      {"check box state grayed in code", [](CountingPage& p) { p.check.SetState(cbGrayed); }, 0, 1},
      {"check box clicked by the user", [](CountingPage& p) { p.check.UserClick(); }, 0, 1},
      {"combo index set in code", [](CountingPage& p) { p.combo.SetItemIndex(2); }, 0, 0},
      {"combo text set in code", [](CountingPage& p) { p.combo.SetText("first only"); }, 0, 0},
      {"combo item picked by the user", [](CountingPage& p) { p.combo.UserSelect(1); }, 1, 1},
      {"radio button checked in code", [](CountingPage& p) { p.radioA.SetChecked(true); }, 0, 1},
      {"radio button clicked by the user", [](CountingPage& p) { p.radioB.UserClick(); }, 0, 1},
  };
  for (const auto& c : cases) {
    // A new page for each case, so the counts start at zero and no earlier state turns a change
    // into a repeat.
    CountingPage page;
    c.act(page);
    EXPECT_EQ(page.changes, c.changes) << c.what;
    EXPECT_EQ(page.clicks, c.clicks) << c.what;
  }
}

// Extract hands ownership back to the caller, so the frame and the focused edit in it live until
// taken is reset. The page must not hold on to that edit as the focused one afterwards.
TEST(UIControls, ExtractedFrameLeavesItsParentAndTakesItsFocusAlong) {
  TFrame page;
  auto& inner = page.Adopt(std::make_unique<TFrame>());
  auto& edit = inner.Add<TEdit>("edtInner");
  edit.SetFocus();
  ASSERT_TRUE(edit.Focused());
  std::unique_ptr<TComponent> taken = page.Extract(inner);
  EXPECT_EQ(page.ComponentCount(), 0u);
  EXPECT_EQ(taken->Owner(), nullptr);
  taken.reset();
  EXPECT_EQ(page.FindComponent("edtInner"), nullptr);
  // This edit was never placed in the page, so there is nothing to extract.
  TEdit other;
  EXPECT_THROW(page.Extract(other), EUIError);
  page.Add<TEdit>("edtOuter").UserFocus();  // would leave the freed edit: OnExit
  EXPECT_TRUE(page.Find<TEdit>("edtOuter").Focused());
}

// A handler can tell typing from loading by Modified, which works only if the flag is set before
// the event. UserType replaces the whole text: the result is "typed", not "loadedtyped".
TEST(UIControls, TypingMarksTheEditModifiedBeforeOnChangeRuns) {
  TFrame frame;
  auto& edit = frame.Add<TEdit>("edtPath");
  bool modifiedInHandler = false;
  edit.OnChange = [&] { modifiedInHandler = edit.Modified(); };
  edit.SetText("loaded");
  EXPECT_FALSE(modifiedInHandler);
  edit.UserType("typed");
  EXPECT_TRUE(modifiedInHandler);
  EXPECT_EQ(edit.Text(), "typed");
}

// With gray allowed the order is unchecked, grayed, checked; without it a click just switches
// between the other two.
TEST(UIControls, CheckBoxClickCyclesThroughGrayedOnlyWhenAllowed) {
  TFrame frame;
  auto& box = frame.Add<TCheckBox>("chkReadOnly");
  box.UserClick();
  EXPECT_EQ(box.State(), cbChecked);
  box.UserClick();
  EXPECT_EQ(box.State(), cbUnchecked);
  box.SetAllowGrayed(true);
  box.UserClick();
  EXPECT_EQ(box.State(), cbGrayed);
  box.UserClick();
  EXPECT_EQ(box.State(), cbChecked);
}

// The group is the parent: rbFile and rbVariable exclude each other in the frame, rbAll and rbEach
// in the panel. The single file click comes from SetChecked(true); losing the check later adds
// none.
TEST(UIControls, RadioButtonsExcludeTheirSiblingsOnly) {
  TFrame frame;
  auto& rbFile = frame.Add<TRadioButton>("rbFile");
  auto& rbVariable = frame.Add<TRadioButton>("rbVariable");
  auto& panel = frame.Add<TPanel>("pnlMatches");
  auto& rbAll = panel.Add<TRadioButton>("rbAll");
  auto& rbEach = panel.Add<TRadioButton>("rbEach");
  int fileClicks = 0;
  rbFile.OnClick = [&] { ++fileClicks; };

  rbFile.SetChecked(true);
  rbEach.SetChecked(true);
  rbVariable.UserClick();
  EXPECT_FALSE(rbFile.Checked());
  EXPECT_TRUE(rbVariable.Checked());
  EXPECT_TRUE(rbEach.Checked()) << "a radio button in another parent is not a sibling";
  rbAll.UserClick();
  EXPECT_FALSE(rbEach.Checked());
  EXPECT_EQ(fileClicks, 1) << "being unchecked by a sibling fires nothing";

  rbAll.UserClick();  // checked already: no click
  int allClicks = 0;
  rbAll.OnClick = [&] { ++allClicks; };
  rbAll.UserClick();
  EXPECT_EQ(allClicks, 0);
}

// Enabled is the control's own value, while IsEnabled also takes in its parents. That is why
// enabling the panel again is enough to make the spin edit usable.
TEST(UIControls, EnabledAndVisibleCascadeFromParents) {
  TFrame frame;
  auto& group = frame.Add<TGroupBox>("grpAge");
  auto& panel = group.Add<TPanel>("pnlAge");
  auto& days = panel.Add<TSpinEdit>("spnDays");
  panel.SetEnabled(false);
  EXPECT_TRUE(days.Enabled()) << "the own value stays";
  EXPECT_FALSE(days.IsEnabled());
  EXPECT_THROW(days.UserType("5"), EUIError);
  panel.SetEnabled(true);
  days.UserType("5");
  EXPECT_EQ(days.Value(), 5);

  group.SetVisible(false);
  EXPECT_FALSE(days.Showing());
  // The message is checked for the path through the parents and for the reason, which EXPECT_THROW
  // alone would not show.
  try {
    days.UserType("6");
    FAIL() << "typing into a hidden control";
  } catch (const EUIError& e) {
    EXPECT_NE(std::string(e.what()).find("grpAge.pnlAge.spnDays"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("not visible"), std::string::npos) << e.what();
  }
}

// A name must be unique in the nearest frame, however deep the panels between are. Adding,
// renaming and adopting all check this.
TEST(UIControls, NamesAreUniquePerFrameWithoutRegardToCase) {
  TFrame frame;
  auto& panel = frame.Add<TPanel>("pnlSource");
  panel.Add<TEdit>("edtSource");
  EXPECT_THROW(frame.Add<TEdit>("EDTSOURCE"), EUIError) << "a panel does not start a scope";
  frame.Add<TLabel>("");
  frame.Add<TLabel>("");  // unnamed controls never clash

  // A nested frame has a scope of its own: its controls may repeat names.
  auto nested = std::make_unique<TFrame>();
  nested->SetName("IncludeFiles");
  nested->Add<TEdit>("edtSource");
  auto& placed = frame.Adopt(std::move(nested));
  EXPECT_EQ(&frame.Find<TFrame>("IncludeFiles"), &placed);
  // Two edits now have this name; the owner shows that the one in the panel was found.
  EXPECT_EQ(frame.FindComponent("edtSource")->Owner(), &panel) << "the search stays out of the nested frame";
  // The name of a nested frame itself belongs to the outer scope, where the panel already has this
  // one.
  EXPECT_THROW(placed.SetName("pnlSource"), EUIError);

  // A container brought in with its children brings their names too.
  auto other = std::make_unique<TPanel>();
  // No clash yet, because the panel is not in the frame; the check comes when it is adopted with
  // its child.
  other->Add<TEdit>("edtSource");
  EXPECT_THROW(frame.Adopt(std::move(other)), EUIError);

  EXPECT_THROW(frame.Find<TEdit>("edtMissing"), EUIError);
  // Find checks the kind as well as the name, so a caller never gets a reference of the wrong
  // type.
  EXPECT_THROW(frame.Find<TCheckBox>("edtSource"), EUIError) << "wrong kind";
}

// The control being left gets OnExit before the next one gets OnEnter, so an exit handler can
// finish its edit first. UserExit leaves the second edit without giving focus to the first.
TEST(UIControls, FocusMovesWithEnterAndExit) {
  TFrame frame;
  auto& first = frame.Add<TNumericEdit>("edtFirst");
  auto& second = frame.Add<TEdit>("edtSecond");
  std::string log;
  first.OnEnter = [&] { log += "enter1 "; };
  first.OnExit = [&] { log += "exit1 "; };
  second.OnEnter = [&] { log += "enter2 "; };
  first.UserFocus();
  second.UserFocus();
  EXPECT_EQ(log, "enter1 exit1 enter2 ");
  EXPECT_TRUE(second.Focused());
  EXPECT_FALSE(first.Focused());
  second.UserExit();
  EXPECT_FALSE(second.Focused());
}

TEST(UIControls, ButtonEditButtonsRefuseWhenHiddenOrDisabled) {
  TFrame frame;
  auto& edit = frame.Add<TButtonEdit>("edtDestination");
  int browse = 0;
  int alt = 0;
  edit.OnButtonClick = [&] { ++browse; };
  edit.OnAltBtnClick = [&] { ++alt; };
  edit.UserPressButton();
  EXPECT_THROW(edit.UserPressAltButton(), EUIError) << "the second button is hidden by default";
  edit.SetAltBtnVisible(true);
  edit.UserPressAltButton();
  edit.SetButtonEnabled(false);
  EXPECT_THROW(edit.UserPressButton(), EUIError);
  // Each handler ran once, so the refused presses did not reach them.
  EXPECT_EQ(browse, 1);
  EXPECT_EQ(alt, 1);
}

TEST(UIControls, NumericEditsClampAndFormat) {
  struct Case {
    double value;
    const char* format;
    bool integerOnly;
    const char* text;
  };
  // A "0" forces a digit and a "#" drops a trailing zero: 2.5 gives "2.50" with "0.00", but
  // -1234.5 keeps one decimal with ",0.###". Rounding comes before grouping, so 999.6 as an
  // integer becomes 1000 and then "1,000".
  const Case cases[] = {
      {1234567.891, "#,##0.00", false, "1,234,567.89"},
      {-1234.5, ",0.###", false, "-1,234.5"},
      {2.5, "0.00", false, "2.50"},
      {999.6, "#,##0", true, "1,000"},
      {12, "", true, "12"},
      {0.25, "", false, "0.25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.format, c.integerOnly), c.text) << c.format;
  }

  // A spin edit limits a value set in code at once, so -3 becomes 0. UserSpin counts from the
  // typed value: 7 - 2 = 5.
  TFrame frame;
  auto& spin = frame.Add<TSpinEdit>("spnRetries");
  spin.SetMinValue(0);
  spin.SetMaxValue(10000000);
  spin.SetValue(-3);
  EXPECT_EQ(spin.Text(), "0");
  spin.UserType("abc");
  EXPECT_EQ(spin.Value(), 0) << "text that is no number reads as the minimum";
  spin.UserType("7");
  spin.UserSpin(-2);
  EXPECT_EQ(spin.Value(), 5);

  auto& number = frame.Add<TNumericEdit>("edtSize");
  number.SetDisplayFormat("#,##0");
  number.SetCheckRange(true);
  number.SetMin(1);
  number.SetMax(5000);
  number.UserType("123456");
  EXPECT_EQ(number.IntValue(), 123456) << "typing is not clamped until the edit is left";
  // Leaving the edit first clamps 123456 to the maximum of 5000 and then applies the display
  // format.
  number.UserExit();
  EXPECT_EQ(number.Text(), "5,000");
}

// Any line break is accepted, but Text joins the lines with CRLF and puts none after the last.
// Setting the same lines again is no change, so the counter stays at 1.
TEST(UIControls, MemoLinesAndText) {
  TFrame frame;
  auto& memo = frame.Add<TMemo>("txtSearchString");
  int changes = 0;
  memo.OnChange = [&] { ++changes; };
  memo.SetText("first\r\nsecond\nthird\r\n");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(memo.Text(), "first\r\nsecond\r\nthird");
  memo.SetLines({"first", "second", "third"});
  EXPECT_EQ(changes, 1);
  memo.SetText("");
  // Empty text means no lines at all, not one empty line.
  EXPECT_TRUE(memo.Lines().empty());
}

}  // namespace
}  // namespace lw
