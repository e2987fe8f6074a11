/*
 * Drives timers, actions and popup menus without a real clock or user: TTestClock moves time,
 * Application().Idle() runs the update rules, and the User... calls stand for mouse and keyboard.
 * State set by an update rule reaches a linked button only when the rule runs, so the tests place
 * Idle calls deliberately. User calls throw EUIError where a user could not act, which lets a test
 * check a refusal directly.
 */
#include "Platform/UI/Actions.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Menus.h"
#include "Platform/UI/Timers.h"

#include <gtest/gtest.h>

#include <memory>

namespace lw {
namespace {

// Advance stops at each due time on its way, so a handler reads the time of its own occurrence and
// not the end of the step. From 99 to 300 that gives 100 and 200, then 250 from the slow timer,
// then 300.
TEST(UITimers, TestClockFiresEveryDueOccurrenceInTimeOrder) {
  TTestClock clock;
  TFrame frame;
  auto& fast = frame.Add<TTimer>("tmrFast");
  auto& slow = frame.Add<TTimer>("tmrSlow");
  fast.SetClock(&clock);
  slow.SetClock(&clock);
  std::string log;
  fast.SetInterval(100);
  slow.SetInterval(250);
  fast.SetOnTimer([&] { log += "f" + std::to_string(clock.NowMs()) + " "; });
  slow.SetOnTimer([&] { log += "s" + std::to_string(clock.NowMs()) + " "; });

  clock.Advance(99);
  EXPECT_EQ(log, "");
  clock.Advance(201);
  EXPECT_EQ(log, "f100 f200 s250 f300 ");
  EXPECT_EQ(clock.NowMs(), 300);

  // Disabling stops a timer; enabling starts its interval again from now.
  log.clear();
  // Stopped at 300 and started again at 400, the fast timer is next due at 500. The slow one kept
  // its rhythm of 250 and falls due at the same moment, after the fast one in the log.
  fast.SetEnabled(false);
  clock.Advance(100);
  fast.SetEnabled(true);
  clock.Advance(100);
  EXPECT_EQ(log, "f500 s500 ");
  EXPECT_THROW(clock.Advance(-1), EUIError);
}

TEST(UITimers, OneShotTimerThatDisablesItself) {
  TTestClock clock;
  Application().SetClock(&clock);
  auto timer = std::make_unique<TTimer>();  // on the application's clock
  // The timer took its clock when it was constructed, so resetting the application's clock does
  // not detach it.
  Application().SetClock(nullptr);
  int fired = 0;
  timer->SetInterval(50);
  // The handler disables its timer while Advance is still running. Ten intervals of 50 fit into
  // 500, but only the first may fire.
  timer->SetOnTimer([&] {
    ++fired;
    timer->SetEnabled(false);
  });
  clock.Advance(500);
  EXPECT_EQ(fired, 1);
  timer.reset();
  clock.Advance(500);  // a destroyed timer is gone from the clock
}

// A dialog with the "Add" rule of a path editor: enabled while the edit
// has text; the button is linked to the action.
struct PathDialog : TForm {
  TEdit& txtEditPath = Add<TEdit>("txtEditPath");
  // Must be declared before actAdd, whose initializer calls it; members are initialized in the
  // order of their declaration.
  TActionList& actions = Add<TActionList>("ActionList1");
  TAction& actAdd = actions.AddAction("actAdd", "Add");
  TButton& btnAdd = Add<TButton>("btnAdd");
  int added = 0;

  // The handlers capture this, so a dialog has to stay at its address for as long as they can run.
  PathDialog() {
    actAdd.OnUpdate = [this] { actAdd.SetEnabled(!txtEditPath.Text().empty()); };
    actAdd.OnExecute = [this] { ++added; };
    btnAdd.SetAction(&actAdd);
  }
};

TEST(UIActions, OnUpdateRunsOnIdleAndDecidesWhatTheUserCanPress) {
  PathDialog dialog;
  EXPECT_EQ(dialog.btnAdd.Caption(), "Add") << "the caption comes from the action";
  Application().Idle();
  EXPECT_FALSE(dialog.btnAdd.IsEnabled());
  EXPECT_THROW(dialog.btnAdd.UserClick(), EUIError);

  dialog.txtEditPath.UserType("C:\\lib");
  EXPECT_FALSE(dialog.btnAdd.IsEnabled()) << "nothing changes before the next idle";
  Application().Idle();
  dialog.btnAdd.UserClick();
  EXPECT_EQ(dialog.added, 1);

  // Execute runs the rule itself, so a stale state cannot run the action.
  dialog.txtEditPath.SetText("");
  EXPECT_FALSE(dialog.actAdd.Execute());
  EXPECT_EQ(dialog.added, 1);

  // Runs the rules of this list without waiting for an idle; the edit is still empty, so the
  // action stays disabled.
  dialog.actions.UpdateActions();
  EXPECT_FALSE(dialog.actAdd.Enabled());
}

TEST(UIActions, MenuItemsCanBeClickedOnlyWhileTheirMenuIsUp) {
  TFrame frame;
  auto& menu = frame.Add<TPopupMenu>("PopupMenu1");
  auto& files = menu.AddItem("menuFiles", "Files...");
  auto& folder = menu.AddItem("menuFolder", "Folder...");
  auto& add = frame.Add<TMenuButton>("btnAdd");
  add.SetCaption("Add");
  add.SetLeft(8);
  add.SetTop(200);
  add.SetHeight(25);
  add.SetDropDownMenu(&menu);
  int filesClicked = 0;
  add.OnClick = [&] { folder.SetEnabled(false); };
  files.OnClick = [&] { ++filesClicked; };

  EXPECT_THROW(files.UserClick(), EUIError) << "the menu is not popped up";
  add.UserClick();
  EXPECT_TRUE(menu.IsPoppedUp());
  // The menu opens at the lower edge of the button: top 200 plus height 25.
  EXPECT_EQ(menu.PopupY(), 225);
  EXPECT_THROW(folder.UserClick(), EUIError) << "disabled by the button's handler";
  // The refused click on the disabled item left the menu open, so this one still works.
  files.UserClick();
  EXPECT_EQ(filesClicked, 1);
  EXPECT_FALSE(menu.IsPoppedUp()) << "a click closes the menu";
  // The frame's search also reaches the items inside a menu.
  EXPECT_EQ(&frame.Find<TMenuItem>("menuFolder"), &folder);
}

}  // namespace
}  // namespace lw
