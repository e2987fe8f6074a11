/*
 * Drives two file-picking forms without a user: a queued dialog answer acts in the user's place
 * once a dialog opens, so each answer has to be pushed before the call or click that opens it. The
 * first test checks what the selection dialog hands back on OK and on Cancel, the second how the
 * list editor turns chosen or typed names into lines. The fixture builds a small folder tree and
 * clears the shared dialog state before and after each test.
 */
#include "Forms/LWFileListEdit.h"
#include "Forms/LWSelectDirOrFile.h"
#include "Platform/UI/Dialogs.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

class PickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDialogs().Reset();
    for (const char* name : {"pick/g.pas", "pick/h.txt", "pick/sub/f.pas"}) {
      dir_.Write(name, "x");
    }
    pick_ = dir_ / "pick";
  }
  void TearDown() override { UIDialogs().Reset(); }

  lwtest::TempDir dir_;
  std::string pick_;
};

TEST_F(PickersTest, SelectFileOrDirectoryStartsAtTheSelectionsFolder) {
  std::string selection = pick_ + "/g.pas";
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& d = dynamic_cast<TLWSelectFileOrDirectory&>(form);
    EXPECT_EQ(d.Caption(), "Choose");
    EXPECT_EQ(d.lblSelection->Caption(), "Selection : " + pick_ + "/g.pas");
    EXPECT_EQ(d.ShellTree->SelectedFolder(), pick_);
    EXPECT_LT(d.ShellList->IndexOfName("h.txt"), 0) << "the file list is filtered";
    int item = d.ShellList->IndexOfName("g.pas");
    // A failed ASSERT_GE leaves only this lambda, not the test, so the checks after the call still
    // run.
    ASSERT_GE(item, 0);
    d.ShellList->UserClickItem(item);
    EXPECT_EQ(d.lblSelection->Caption(), "Selection : g.pas");
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(SelectFileOrDirectory("Choose", selection, "*.pas"));
  EXPECT_EQ(selection, "g.pas") << "the file list gives the item's caption";

  // Cancel still hands back the dialog's selection; a folder that cannot
  // be used leaves the tree without a selection.
  selection = "/no/such/folder/x";
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    auto& d = dynamic_cast<TLWSelectFileOrDirectory&>(form);
    EXPECT_EQ(d.ShellTree->SelectedFolder(), "");
    d.ShellTree->UserSelectFolder(pick_ + "/sub");
    d.btnCancel->UserClick();
  }));
  EXPECT_FALSE(SelectFileOrDirectory("Choose", selection, "*.pas"));
  EXPECT_EQ(selection, pick_ + "/sub");
}

TEST_F(PickersTest, FileListEditorAddsChosenOrTypedFiles) {
  TFileListEditor editor;
  EXPECT_EQ(editor.Caption(), "File List");
  editor.SetTitle("Units");
  EXPECT_EQ(editor.Caption(), "Units");

  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/a/one file.pas"}));
  editor.txtAddFiles->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Files");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "All Files (*.*)|*.*");
  EXPECT_EQ(editor.txtAddFiles->Text(), "/a/one file.pas") << "one file as it is";
  editor.btnAccept->UserClick();

  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/a/two.pas", "/a/three file.pas"}));
  editor.txtAddFiles->UserPressButton();
  // With several files the names are joined by commas, and the one holding a space is quoted.
  EXPECT_EQ(editor.txtAddFiles->Text(), "/a/two.pas,\"/a/three file.pas\"");
  editor.btnAccept->UserClick();

  editor.txtAddFiles->UserType("/b/x.pas");
  editor.btnAccept->UserClick();
  // Three accepts give four lines: the pair is split at its comma and loses its quotes, while the
  // single name with a space, never quoted, stays whole.
  EXPECT_EQ(editor.txtFiles->Lines(),
            (std::vector<std::string>{"/a/one file.pas", "/a/two.pas", "/a/three file.pas", "/b/x.pas"}));
}

}  // namespace
}  // namespace lw
