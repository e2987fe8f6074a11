/*
 * Plays dialogs without a screen: a test pushes answers on the queue behind UIDialogs(), then runs
 * code that opens message boxes, input boxes, file dialogs or modal forms, and each takes its
 * answer from that queue. Questions are recorded in the order asked, and the tests read them back
 * through Asked() and LastAsked(). An answer that does not fit the dialog raises EUIError, as does
 * an empty queue while no unattended handler is set. Queue and record are shared state, so an
 * answer must be pushed before the call that consumes it, and the fixture resets them around each
 * test.
 */
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

class UIDialogsTest : public ::testing::Test {
 protected:
  // Resetting before and after keeps answers left by a test that stopped early, say at a failed
  // ASSERT, from being taken by the next test's dialogs.
  void SetUp() override { UIDialogs().Reset(); }
  void TearDown() override { UIDialogs().Reset(); }
};

// Unattended, an empty queue is no error: each dialog takes its default
// answer (the box's default button, else Cancel) and the handler hears of it;
// queued answers still come first.
TEST_F(UIDialogsTest, UnattendedDialogsTakeTheirDefaultAnswer) {
  std::vector<std::string> lines;
  UIDialogs().SetUnattended([&](const TDialogRequest& request, const TDialogAnswer& answer) {
    lines.push_back(TDialogScript::UnattendedLine(request, answer));
  });
  // The first box uses up this No, so the same question asked again falls back to Yes. The handler
  // is not told of queued answers, which is why three lines are expected from four dialogs.
  UIDialogs().Push(TDialogAnswer::No());
  EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, mbYesNo), mrYes);
  // The default is not simply the first button: of Abort, Retry and Ignore it is Retry.
  EXPECT_EQ(MessageDlg("Give up?", mtWarning, mbAbort | mbRetry | mbIgnore), mrRetry);
  TOpenDialog open;
  open.Title = "Select File";
  EXPECT_FALSE(open.Execute());
  // Without a handler an empty queue is an error again. The handler also holds a reference to the
  // local vector, so it must not be called once this test has ended.
  UIDialogs().SetUnattended(nullptr);
  EXPECT_THROW(MessageDlg("Again?", mtConfirmation, mbYesNo), EUIError);
  EXPECT_EQ(lines, (std::vector<std::string>{"Message box \"Confirm\": Replace? (answered Yes)",
                                             "Message box \"Warning\": Give up? (answered Retry)",
                                             "Open dialog \"Select File\" (answered Cancel)"}));
}

// A file type picked in the open dialog is its new index, and the dialog
// says so at once, also when the user then cancels.
TEST_F(UIDialogsTest, AFileTypePickedInTheOpenDialogFiresOnTypeChange) {
  TOpenDialog open;
  open.Filter = "Projects|*.dpr|Packages|*.dpk|All|*.*";
  open.FilterIndex = 3;
  std::vector<int> changes;
  // Reading the index inside the handler shows that the dialog has stored the new value before it
  // fires the event.
  open.OnTypeChange = [&] { changes.push_back(open.FilterIndex); };
  // Trace of the index: it starts at 3, this pick makes it 2 and fires although Execute returns
  // false, the second pick finds 2 already set, and the third answer picks nothing.
  UIDialogs().Push(TDialogAnswer::Cancel().PickingFilter(2));
  UIDialogs().Push(TDialogAnswer::Confirm("/src/app.dpk").PickingFilter(2));
  UIDialogs().Push(TDialogAnswer::Confirm("/src/app.dpr"));
  EXPECT_FALSE(open.Execute());
  // The record keeps the index the dialog opened with, so it still says 3 although the pick has
  // since changed the dialog to 2.
  EXPECT_EQ(UIDialogs().LastAsked().FilterIndex, 3);
  EXPECT_TRUE(open.Execute());
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(UIDialogs().LastAsked().FilterIndex, 2);
  // The second pick is the type the dialog already had: nothing changed.
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(UIDialogsTest, AnswersComeInOrderAndEveryQuestionIsRecorded) {
  // Dialogs of different kinds share one queue, so these four answers must stand in the order of
  // the four calls below.
  UIDialogs().Push(TDialogAnswer::Yes());
  UIDialogs().Push(TDialogAnswer::Confirm("*.pas"));
  UIDialogs().Push(TDialogAnswer::Cancel());
  UIDialogs().Push(TDialogAnswer::Confirm("/src/app.dpr"));

  EXPECT_EQ(MessageDlg("Delete the entry?", mtConfirmation, mbYesNo), mrYes);
  EXPECT_EQ(InputBox("Other Filespec", "Filespec:", "*.*"), "*.pas");
  std::string value = "kept";
  // On Cancel the variable passed in keeps its old value, so callers can go on using it without
  // checking the result.
  EXPECT_FALSE(InputQuery("Edit value", "New value:", value));
  EXPECT_EQ(value, "kept");
  // Only the address matters: the dialog records it.
  int actionStandIn = 0;
  const void* action = &actionStandIn;
  std::string path;
  EXPECT_TRUE(TUIFunctions::ActionBrowseForFile(action, "$(SRC)", "Select File", "All Files|*.*", "", 0, path));
  EXPECT_EQ(path, "/src/app.dpr");
  // Zero pending shows that each call took exactly one answer; a dialog that was skipped would
  // leave one behind.
  EXPECT_EQ(UIDialogs().Pending(), 0u);

  const auto& asked = UIDialogs().Asked();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].Kind, TDialogKind::Message);
  EXPECT_EQ(asked[0].Title, "Confirm");
  EXPECT_EQ(asked[0].Text, "Delete the entry?");
  // The button set becomes an ordered list, Yes before No.
  EXPECT_EQ(asked[0].Buttons, (std::vector<TModalResult>{mrYes, mrNo}));
  EXPECT_EQ(asked[0].DefaultButton, mrYes);
  EXPECT_EQ(asked[1].Title, "Other Filespec");
  EXPECT_EQ(asked[1].Initial, "*.*");
  EXPECT_EQ(asked[3].Kind, TDialogKind::BrowseForFile);
  // The starting path is recorded as it was passed, with the variable reference not expanded.
  EXPECT_EQ(asked[3].Initial, "$(SRC)");
  EXPECT_EQ(asked[3].Filter, "All Files|*.*");
  EXPECT_EQ(asked[3].Action, action);
}

TEST_F(UIDialogsTest, UnexpectedOrMismatchedAnswersNameTheDialog) {
  try {
    MessageDlg("You can't add duplicate items", mtError, mbOK);
    // Reached only if the box returns normally, so the test cannot pass when nothing is thrown.
    FAIL() << "no answer was queued";
  } catch (const EUIError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("Unexpected message box \"Error\""), std::string::npos) << message;
    EXPECT_NE(message.find("You can't add duplicate items"), std::string::npos) << message;
  }
  // The request is recorded before an answer is looked for, so a failed dialog can still be
  // inspected afterwards.
  EXPECT_EQ(UIDialogs().LastAsked().Text, "You can't add duplicate items") << "recorded even so";

  // Each pair below puts an answer of the wrong shape to a dialog: a button the box lacks, a text
  // where a button is needed, a bare OK where a path is needed, and two files where one is
  // allowed.
  UIDialogs().Push(TDialogAnswer::Yes());
  EXPECT_THROW(MessageDlg("Saved.", mtInformation, mbOK), EUIError) << "no Yes button";
  UIDialogs().Push(TDialogAnswer::Confirm("x"));
  EXPECT_THROW(ShowMessage("Selections Loaded."), EUIError) << "a message box needs a button";
  UIDialogs().Push(TDialogAnswer::Ok());
  std::string folder;
  EXPECT_THROW(SelectDirectory("Select a folder", "", folder), EUIError) << "a folder dialog needs a folder";
  TOpenDialog single;
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"a", "b"}));
  EXPECT_THROW(single.Execute(), EUIError) << "two files without multi-select";
}

TEST_F(UIDialogsTest, ApplicationMessageBoxButtonsFromFlags) {
  // The flags decide the whole box: OK and Cancel as buttons, the warning icon as type mtWarning,
  // and the second button, Cancel, as default. The result is the platform's IDCANCEL, and the
  // caption keeps its leading space.
  UIDialogs().Push(TDialogAnswer::Cancel());
  int result = Application().MessageBox("Turning Non-Interactive off ...", " Usage Warning",
                                        MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_EQ(result, IDCANCEL);
  const TDialogRequest& asked = UIDialogs().LastAsked();
  EXPECT_EQ(asked.Title, " Usage Warning");
  EXPECT_EQ(asked.Type, mtWarning);
  EXPECT_EQ(asked.DefaultButton, mrCancel);
}

TEST_F(UIDialogsTest, FileDialogsApplyTheirOptions) {
  lwtest::TempDir dir;
  std::string existing = dir.Write("out.iso", "x");

  TOpenDialog open;
  open.Filter = "All files (*.*)|*.*";
  open.Options |= ofAllowMultiSelect;
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/a/one.txt", "/a/two.txt"}));
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.Files, (std::vector<std::string>{"/a/one.txt", "/a/two.txt"}));
  // With several files chosen, FileName is the first of them.
  EXPECT_EQ(open.FileName, "/a/one.txt");

  // Replacing an existing file is asked; No goes back to the dialog.
  TSaveDialog save;
  save.DefaultExt = ".iso";
  save.Options |= ofOverwritePrompt;
  // The extension is added before the disk is checked: "out" becomes "out.iso", which exists, so a
  // message box follows. Its No opens the save dialog again, and "new.iso" does not exist, so it
  // is taken without a question. With the open dialog above that makes four records: open, save,
  // message, save.
  UIDialogs().Push(TDialogAnswer::Confirm(dir / "out"));
  UIDialogs().Push(TDialogAnswer::No());
  UIDialogs().Push(TDialogAnswer::Confirm(dir / "new.iso"));
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, dir / "new.iso");
  const auto& asked = UIDialogs().Asked();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[2].Text, existing + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(asked[3].Kind, TDialogKind::SaveFile);
}

// A modal form with an edit, OK (which validation may refuse) and Cancel.
struct EditDialog : TForm {
  TEdit& txtValue = Add<TEdit>("txtValue");
  TButton& btnOk = Add<TButton>("btnOk");
  TButton& btnCancel = Add<TButton>("btnCancel");

  EditDialog() {
    SetCaption("Edit value");
    btnOk.SetCaption("OK");
    btnOk.SetModalResult(mrOk);
    btnCancel.SetCaption("Cancel");
    btnCancel.SetModalResult(mrCancel);
    // Runs when a click tries to close the form, with the modal result already set. Only OK is
    // checked, so Cancel can leave with an empty edit. The lambda captures this, so a copy of the
    // dialog would still validate the original.
    OnCloseQuery = [this](bool& canClose) {
      if (ModalResult() == mrOk && txtValue.Text().empty()) {
        MessageDlg("A value is needed", mtError, mbOK);
        canClose = false;
      }
    };
  }
};

TEST_F(UIDialogsTest, ModalFormPlayedByItsCallback) {
  EditDialog dialog;
  // ShowModal calls this in place of a user and expects the form to be closed when it returns.
  dialog.OnModal = [](TForm& form) {
    auto& ok = form.Find<TButton>("btnOk");
    // The refusal opens its message box inside UserClick, so the answer has to be queued before
    // the click; otherwise the click itself would throw.
    UIDialogs().Push(TDialogAnswer::Ok());
    ok.UserClick();  // refused by validation: the form stays open
    EXPECT_FALSE(form.IsClosed());
    form.Find<TEdit>("txtValue").UserType("42");
    ok.UserClick();
    EXPECT_TRUE(form.IsClosed());
    EXPECT_THROW(form.Find<TButton>("btnCancel").UserClick(), EUIError) << "the form is closed";
  };
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.txtValue.Text(), "42");
  // The form is recorded when it opens, ahead of the message box that comes up while it is being
  // played.
  EXPECT_EQ(UIDialogs().Asked()[0].Kind, TDialogKind::Form);
  EXPECT_EQ(UIDialogs().Asked()[1].Text, "A value is needed");

  dialog.OnModal = [](TForm&) {};
  EXPECT_THROW(dialog.ShowModal(), EUIError) << "the player left the form open";
}

TEST_F(UIDialogsTest, FormWithoutPlayerTakesItsPlayFromTheQueueAndBlocksTheCaller) {
  TFrame page;
  auto& edit = page.Add<TButtonEdit>("edtValue");
  auto& other = page.Add<TCheckBox>("chkOther");
  // The dialog lives only inside this handler, so the test cannot set its OnModal and has to queue
  // the play instead. The edit takes the new text only on mrOk.
  edit.OnButtonClick = [&] {
    EditDialog dialog;
    dialog.txtValue.SetText(edit.Text());
    if (dialog.ShowModal() == mrOk) {
      edit.SetText(dialog.txtValue.Text());
    }
  };
  UIDialogs().Push(TDialogAnswer::PlayForm([&](TForm& form) {
    EXPECT_EQ(form.Caption(), "Edit value");
    EXPECT_THROW(other.UserClick(), EUIError) << "the page lies behind the modal form";
    form.Find<TEdit>("txtValue").UserType("new");
    form.Find<TButton>("btnOk").UserClick();
  }));
  edit.UserPressButton();
  EXPECT_EQ(edit.Text(), "new");
  // This click needs no expectation: were the page still blocked, it would throw and fail the
  // test.
  other.UserClick();  // usable again once the form is gone

  try {
    // The single play was used by the first press, so this one finds the queue empty. The
    // exception passes out through OnButtonClick and UserPressButton to the catch below.
    edit.UserPressButton();
    FAIL() << "no player queued";
  } catch (const EUIError& e) {
    EXPECT_NE(std::string(e.what()).find("Unexpected modal form \"Edit value\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lw
