/*
 * Drives the file selections form over a small folder tree on disk and checks the selection lines
 * it hands back. Play() hooks a lambda into the modal loop, where it clicks, types and drags like
 * a user, and returns the modal result once the form closes. Selections are compared as saved text
 * lines, which covers their seven values at once. The form also remembers a folder in the
 * registry, so the fixture builds on a sandbox and has helpers that read and write that value.
 * Keyboard state is shared between tests and is reset around them.
 */
#include "Forms/LWFileSelectionsForm.h"
#include "Platform/Registry.h"
#include "Platform/UI/Keyboard.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

class FileSelectionsFormTest : public lwtest::DesignerSandboxTest {
 protected:
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    Keyboard().Reset();
    // The files hold 10 bytes. A file dropped from the shell list takes its size text, "1 KB",
    // while files found by expanding a folder get "0KB"; the expected lines below depend on both.
    for (const char* name : {"tree/x/a.txt", "tree/x/sub/b.txt", "tree/pack.zip", "tree/top.txt"}) {
      dir_.Write(name, "0123456789");
    }
    tree_ = dir_ / "tree";
  }
  void TearDown() override {
    Keyboard().Reset();
    DesignerSandboxTest::TearDown();
  }
  // Shows the form and plays it; the answer is the modal result.
  TModalResult Play(TFrmFileSelections& form, std::function<void(TFrmFileSelections&)> play) {
    // Capturing by reference is fine here because ShowModal() plays the lambda before it returns.
    form.OnModal = [&](TForm&) { play(form); };
    return form.ShowModal();
  }
  // ASSERT_GE needs a function returning void and leaves just this helper on failure; the calling
  // test carries on.
  static void SelectShellItem(TFrmFileSelections& f, const std::string& name) {
    int index = f.PTShellList1->IndexOfName(name);
    ASSERT_GE(index, 0) << name;
    f.PTShellList1->UserClickItem(index);
  }
  static std::vector<std::string> Lines(const TFileSelectionList& list) {
    std::vector<std::string> lines;
    list.SaveSelections(lines);
    return lines;
  }
  static void WriteLastPath(const std::string& path) {
    TRegistry registry;
    registry.OpenKey(kFileSelectionsRegistryKey, true);
    registry.WriteString("LastPath", path);
  }
  // Opens the key for reading, so that asking does not create it, and tells a missing key apart
  // from a value that is empty.
  static std::string ReadLastPath() {
    TRegistry registry(KEY_READ);
    if (!registry.OpenKeyReadOnly(kFileSelectionsRegistryKey)) return "<no key>";
    return registry.ReadString("LastPath");
  }

  lwtest::TempDir dir_;
  std::string tree_;
};

TEST_F(FileSelectionsFormTest, CancelLeavesTheCallersListAndOkGivesANewOne) {
  TFileSelectionList mine;
  mine.AddSelection(R"("FILE","","/a.txt","","NO","\","NO")");
  const std::vector<std::string> before = Lines(mine);
  {
    // The form edits its own copy: removing the row and cancelling must change neither the
    // caller's list nor the registry.
    TFrmFileSelections form;
    form.Initialise(&mine);
    EXPECT_EQ(Play(form,
                   [](TFrmFileSelections& f) {
                     EXPECT_EQ(f.lvSelections->Count(), 1);
                     EXPECT_EQ(f.edtCurrDir->Text(), "/a.txt") << "the first row is selected and loaded";
                     f.lvSelections->UserClickItem(0);
                     Application().Idle();
                     f.btnRemove->UserClick();
                     f.btnCancel->UserClick();
                   }),
              mrCancel);
  }
  EXPECT_EQ(Lines(mine), before);
  EXPECT_EQ(ReadLastPath(), "<no key>") << "Cancel writes nothing";

  auto list = std::make_unique<TFileSelectionList>();
  list->AddSelection(R"("FILE","","/a.txt","","NO","\","NO")");
  // EditFileSelections() creates the form itself, so the test can't set OnModal on it and plays it
  // through a queued answer instead.
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& f = dynamic_cast<TFrmFileSelections&>(form);
    f.PTShellTree1->UserSelectFolder(tree_);
    Application().Idle();
    f.btnAdd->UserClick();
    f.btnOK->UserClick();
  }));
  // Kept for comparing addresses only. OK puts a new object into the unique_ptr, and the old one
  // may be gone by then, so it must not be dereferenced.
  TFileSelectionList* old = list.get();
  ASSERT_TRUE(EditFileSelections(list));
  EXPECT_NE(list.get(), old);
  EXPECT_EQ(Lines(*list), (std::vector<std::string>{R"("FILE","","/a.txt","","NO","\","NO")",
                                                    "\"FOLDER\",\"\",\"" + tree_ + R"(","*.*","NO","\","NO")"}));
  EXPECT_EQ(ReadLastPath(), tree_) << "OK keeps the tree's folder";
}

TEST_F(FileSelectionsFormTest, LastPathIsReadOnEveryShowing) {
  // Written before the form exists, so the folder found selected in the tree can have come only
  // from the registry.
  WriteLastPath(tree_ + "/x");
  TFrmFileSelections form;
  Play(form, [&](TFrmFileSelections& f) {
    EXPECT_EQ(f.PTShellTree1->SelectedFolder(), tree_ + "/x");
    EXPECT_GE(f.PTShellList1->IndexOfName("a.txt"), 0);
    f.btnCancel->UserClick();
  });
}

TEST_F(FileSelectionsFormTest, DroppingTheSameFileTwiceAddsOneSelection) {
  TFrmFileSelections form;
  Play(form, [&](TFrmFileSelections& f) {
    f.PTShellTree1->UserSelectFolder(tree_);
    SelectShellItem(f, "top.txt");
    f.PTShellList1->UserDragTo(*f.lvSelections);
    f.PTShellList1->UserDragTo(*f.lvSelections);
    EXPECT_THROW(f.edtCurrDir->UserDragTo(*f.lvSelections), EUIError) << "only the shell list drags";
    // A .zip that the shell shows as a folder (without a size) is added
    // as a file.
    SelectShellItem(f, "pack.zip");
    EXPECT_FALSE(f.edtFileSpec->Enabled());
    f.PTShellList1->UserDragTo(*f.lvSelections);
    // A real folder becomes a recursive folder selection.
    SelectShellItem(f, "x");
    EXPECT_TRUE(f.chkRecurse->Checked());
    f.PTShellList1->UserDragTo(*f.lvSelections);
    f.btnOK->UserClick();
  });
  auto list = form.GetFileSelections();
  // A folder dropped from the shell list gets its own path without the drive as destination, with
  // backslashes: "/t/tree/x" would give "\t\tree\x". Dropped files go to the root "\" instead.
  std::string strip = StripDrive(tree_);
  EXPECT_EQ(Lines(*list), (std::vector<std::string>{
                              "\"FILE\",\"1 KB\",\"" + tree_ + R"(/top.txt","","NO","\","NO")",
                              "\"FILE\",\"\",\"" + tree_ + R"(/pack.zip","","NO","\","NO")",
                              "\"FOLDER\",\"\",\"" + tree_ + "/x\",\"*.*\",\"YES\",\"" + strip + "\\x\",\"NO\""}));
}

TEST_F(FileSelectionsFormTest, CtrlAddsTheFolderFilesAndShiftKeepsToTheFolderItself) {
  for (unsigned keys : {unsigned(ssCtrl), unsigned(ssCtrl | ssShift)}) {
    TFrmFileSelections form;
    Play(form, [&](TFrmFileSelections& f) {
      f.PTShellTree1->UserSelectFolder(tree_);
      SelectShellItem(f, "x");
      // The keys must be down at the moment of the drop. Ctrl adds the files in the folder instead
      // of the folder itself, and Shift on top of it leaves out the subfolders. They are released
      // again before OK.
      Keyboard().SetShiftState(keys);
      f.PTShellList1->UserDragTo(*f.lvSelections);
      Keyboard().SetShiftState(0);
      f.btnOK->UserClick();
    });
    // Expanded files keep their place below the folder: a.txt goes to "\x\" and b.txt to
    // "\x\sub\", each behind the stripped path of the tree and with a closing backslash.
    std::string folder = StripDrive(tree_) + "\\x\\";
    std::vector<std::string> expected = {"\"FILE\",\"0KB\",\"" + tree_ + "/x/a.txt\",\"\",\"NO\",\"" + folder +
                                         "\",\"NO\""};
    if (keys == ssCtrl) {
      expected.push_back("\"FILE\",\"0KB\",\"" + tree_ + "/x/sub/b.txt\",\"\",\"NO\",\"" + folder + "sub\\\",\"NO\"");
    }
    EXPECT_EQ(Lines(*form.GetFileSelections()), expected) << keys;
  }
}

TEST_F(FileSelectionsFormTest, DestinationsAreValidatedBeforeAddAndUpdate) {
  TFrmFileSelections form;
  Play(form, [&](TFrmFileSelections& f) {
    f.PTShellTree1->UserSelectFolder(tree_);
    // Two separate rules are tried: "dest" lacks the leading backslash, and "\a:b" has it but
    // contains a colon. Either one brings a message and leaves the list empty.
    f.edtDestination->UserType("dest");
    Application().Idle();
    UIDialogs().Push(TDialogAnswer::Ok());
    f.btnAdd->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text,
              "Unable to add/modify selection: \n\nThe destination must start with a \"\\\"");
    f.edtDestination->UserType("\\a:b");
    Application().Idle();
    UIDialogs().Push(TDialogAnswer::Ok());
    f.btnAdd->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text,
              "Unable to add/modify selection: \n\nThe destination directory can't contain the following "
              "characters:  / : * ? \" < > |");
    EXPECT_EQ(f.lvSelections->Count(), 0);

    f.edtDestination->UserType("");
    Application().Idle();
    f.btnAdd->UserClick();
    ASSERT_EQ(f.lvSelections->Count(), 1);
    EXPECT_EQ(f.lvSelections->Item(0).SubItems[2], "\\") << "an empty destination is the root";
    Application().Idle();
    EXPECT_FALSE(f.actAdd->Enabled()) << "the same selection again";
    EXPECT_FALSE(f.actUpdate->Enabled()) << "nothing changed";

    // Clicking the row makes it the one that Update changes. Update applies the same destination
    // rule as Add, and a refusal leaves the form open for another try.
    f.lvSelections->UserClickItem(0);
    f.edtDestination->UserType("bad");
    Application().Idle();
    ASSERT_TRUE(f.actUpdate->Enabled());
    UIDialogs().Push(TDialogAnswer::Ok());
    f.btnUpdate->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text,
              "Unable to add/modify selection: \n\nThe destination must start with a \"\\\"");
    // One Update applies both edits: the check box shows up in column 0 and the destination in
    // column 2.
    f.edtDestination->UserType("\\img");
    f.chkRecurse->UserClick();
    Application().Idle();
    f.btnUpdate->UserClick();
    EXPECT_EQ(f.lvSelections->Item(0).SubItems[0], "Yes");
    EXPECT_EQ(f.lvSelections->Item(0).SubItems[2], "\\img");
    Application().Idle();
    EXPECT_TRUE(f.actRemove->Enabled());
    f.btnRemove->UserClick();
    EXPECT_EQ(f.lvSelections->Count(), 0);
    f.btnOK->UserClick();
  });
  EXPECT_EQ(form.GetFileSelections()->GetSelectionCount(), 0);
  // Three answers were pushed for three refusals; none left over means that each message really
  // appeared.
  EXPECT_EQ(UIDialogs().Pending(), 0u);
}

TEST_F(FileSelectionsFormTest, TreeClickKeepsTheRememberedCheckBoxStates) {
  TFrmFileSelections form;
  Play(form, [&](TFrmFileSelections& f) {
    f.PTShellTree1->UserSelectFolder(tree_);
    Application().Idle();
    f.btnAdd->UserClick();
    ASSERT_EQ(f.lvSelections->Count(), 1);
    EXPECT_EQ(f.lvSelections->Item(0).SubItems[0], "No");
    // No row is clicked after Add, so the later Update acts on the row that was just added.
    f.chkRecurse->UserClick();
    // Clicking the same folder again loads the edits but not the check
    // boxes' states, so the changed check box can still be applied.
    f.PTShellTree1->UserSelectFolder(tree_);
    Application().Idle();
    ASSERT_TRUE(f.actUpdate->Enabled());
    f.btnUpdate->UserClick();
    EXPECT_EQ(f.lvSelections->Item(0).SubItems[0], "Yes");
    f.btnCancel->UserClick();
  });
}

TEST_F(FileSelectionsFormTest, LoadingAMalformedFileKeepsTheList) {
  std::string bad = dir_.Write("bad.txt", "\"FILE\",\"x\"\r\n");
  std::string good = dir_.Write("good.txt", "\"FILE\",\"\",\"/g\",\"\",\"NO\",\"\\\",\"NO\"\r\n");
  TFileSelectionList start;
  start.AddSelection(R"("FILE","","/a.txt","","NO","\","NO")");
  TFrmFileSelections form;
  form.Initialise(&start);
  Play(form, [&](TFrmFileSelections& f) {
    // The answers are used in order: the first picks the file, the second closes the message that
    // reports the outcome.
    UIDialogs().Push(TDialogAnswer::Confirm(bad));
    UIDialogs().Push(TDialogAnswer::Ok());
    f.btnLoad->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text,
              "Error loading selections: Invalid data, expecting 7 strings: "
              "\"\"FILE\",\"x\"\"");
    EXPECT_EQ(f.lvSelections->Count(), 1);
    // A successful load replaces the list rather than adding to it, so the count stays at 1 and
    // "/a.txt" is gone.
    UIDialogs().Push(TDialogAnswer::Confirm(good));
    UIDialogs().Push(TDialogAnswer::Ok());
    f.btnLoad->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text, "Selections Loaded.");
    ASSERT_EQ(f.lvSelections->Count(), 1);
    EXPECT_EQ(f.lvSelections->Item(0).SubItems[1], "/g");

    std::string saved = dir_ / "saved.txt";
    UIDialogs().Push(TDialogAnswer::Confirm(saved));
    UIDialogs().Push(TDialogAnswer::Ok());
    Application().Idle();
    f.btnSave->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text, "Selections Saved.");
    EXPECT_EQ(TFileSelectionList(saved).Selection(0).Path(), "/g");
    f.btnCancel->UserClick();
  });
}

// A drive letter or a server and share is cut off, and slashes turn into backslashes. A path that
// does not start at a root has nothing to keep and gives an empty string.
TEST(StripDrive, DrivesAndRoots) {
  EXPECT_EQ(StripDrive("C:\\src\\x"), "\\src\\x");
  EXPECT_EQ(StripDrive("\\\\server\\share\\dir"), "\\dir");
  EXPECT_EQ(StripDrive("/home/u/src"), "\\home\\u\\src");
  EXPECT_EQ(StripDrive("relative/x"), "");
}

}  // namespace
}  // namespace lw
