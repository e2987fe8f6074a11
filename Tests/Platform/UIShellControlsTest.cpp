/*
 * Checks the folder tree and file list against a real temporary directory, and key presses and
 * drags between plain list boxes. Choosing a folder in the tree fills the list linked to it.
 * Keyboard state is shared, so the test that sets it resets it at both ends.
 */
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/ShellControls.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(UIShellControls, TreeAndListShowTheFileSystemAndHiddenEntriesOnlyWhenAsked) {
  lwtest::TempDir dir;
  for (const char* name : {"b.txt", "a.pas", ".secret", "sub/x.txt", ".hid/y.txt", "arch.zip"}) {
    dir.Write(name, "12345");
  }
  TFrame frame;
  auto& tree = frame.Add<TShellTreeView>("tree");
  auto& list = frame.Add<TShellListView>("list");
  tree.SetShellList(&list);
  int changes = 0;
  tree.OnChange = [&] { ++changes; };

  tree.UserSelectFolder(dir.Path());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tree.SubFolders(dir.Path()), (std::vector<std::string>{"sub"}));
  // Reads the list anew at each call, so it shows the state after the latest change.
  auto names = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.Item(i).Caption);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"arch.zip", "sub", "a.pas", "b.txt"})) << "folders first";
  EXPECT_TRUE(list.Entry(0).IsFolder) << "an archive is shown as a folder";
  // The file has 5 bytes; sizes are rounded up to whole kilobytes.
  EXPECT_EQ(list.SizeText(3), "1 KB");
  EXPECT_EQ(list.ItemPath(3), dir.Path() + "/b.txt");
  EXPECT_THROW(tree.UserSelectFolder(dir / ".hid"), EUIError) << "hidden folders are not shown";

  // "b.txt" is at 3 here and at 5 once the hidden entries appear, so the selection has to follow
  // the entry and not the index.
  list.SetItemSelected(3, true);
  list.SetShowHidden(true);
  tree.SetShowHidden(true);
  list.Refresh();
  EXPECT_EQ(names(), (std::vector<std::string>{".hid", "arch.zip", "sub", ".secret", "a.pas", "b.txt"}));
  EXPECT_TRUE(list.ItemSelected(5)) << "the selection survives a refresh";
  // The mask filters files only: ".secret" goes, while folders and the archive stay.
  list.SetFileMask("*.pas;*.txt");
  EXPECT_EQ(names(), (std::vector<std::string>{".hid", "arch.zip", "sub", "a.pas", "b.txt"}));
  tree.UserSelectFolder(dir / ".hid");
  EXPECT_EQ(names(), (std::vector<std::string>{"y.txt"}));
  // For code a missing folder is a false result, not an exception as for the user.
  EXPECT_FALSE(tree.SetSelectedFolder(dir / "none"));
  tree.SetShellList(nullptr);
}

TEST(UIShellControls, KeysAndDragsReachTheirHandlers) {
  Keyboard().Reset();
  TFrame frame;
  auto& source = frame.Add<TListBox>("source");
  auto& target = frame.Add<TListBox>("target");
  unsigned seenShift = 0;
  uint16_t seenKey = 0;
  source.OnKeyDown = [&](uint16_t& key, unsigned shift) {
    seenKey = key;
    seenShift = shift;
  };
  // Must come before the key press, which passes the current shift state to the handler.
  Keyboard().SetShiftState(ssCtrl);
  source.UserPressKey(VK_DELETE);
  EXPECT_EQ(seenKey, VK_DELETE);
  EXPECT_EQ(seenShift, unsigned(ssCtrl));
  EXPECT_TRUE(source.Focused());

  EXPECT_THROW(source.UserDragTo(target), EUIError) << "no OnDragOver: refused";
  int drops = 0;
  // The target decides by the control dragged from, and a drop follows only if it agrees. Dragging
  // the target onto itself is therefore refused below.
  target.OnDragOver = [&](TControl& from) { return &from == &source; };
  target.OnDragDrop = [&](TControl&) { ++drops; };
  source.UserDragTo(target);
  EXPECT_EQ(drops, 1);
  EXPECT_THROW(target.UserDragTo(target), EUIError);
  Keyboard().Reset();
}

}  // namespace
}  // namespace lw
