/*
 * Plays the user against the path-list editor, the check-list dialog and the file-and-folder list
 * frame, with scripted answers in place of a person. An answer is pushed on the shared UIDialogs()
 * queue before the click that opens a dialog, because the dialog takes it while the click is still
 * running. A PlayForm answer runs a lambda inside the modal form. Application().Idle() brings the
 * enabled state of buttons up to date, so it comes between an edit and a click or check that
 * depends on that state. Results are read from the controls, from LastAsked() or from arguments
 * passed by reference.
 */
#include "Forms/LWCheckListForm.h"
#include "Forms/LWFileAndDirListFrame.h"
#include "Forms/LWPathEditor.h"
#include "Forms/LWVariableEditor.h"
#include "Platform/UI/Keyboard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lw {
namespace {

// UIDialogs() and Keyboard() outlive a test, so they are reset on both sides of it: leftover
// answers or recorded key events would otherwise reach the next one.
class EditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UIDialogs().Reset();
    Keyboard().Reset();
  }
  void TearDown() override {
    UIDialogs().Reset();
    Keyboard().Reset();
  }
};

// ---- path-list editor ----

struct SplitCase {
  std::string path;
  std::vector<std::string> items;
  std::string joined;
};

// The round trip loses pieces at the edges. One separator at the very end adds no piece, so "a;"
// gives {"a"} while "a;;" gives {"a", ""}. Joining drops an empty first piece, so ";a" splits to
// {"", "a"} but comes back as "a". Empty pieces in the middle survive.
TEST(PathList, SplitAndJoinWithEmptyPieces) {
  const SplitCase cases[] = {{"a;;b", {"a", "", "b"}, "a;;b"},
                             {";a", {"", "a"}, "a"},
                             {"a;", {"a"}, "a"},
                             {"", {}, ""},
                             {"a;;", {"a", ""}, "a;"}};
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitPathList(c.path, ';'), c.items) << c.path;
    EXPECT_EQ(JoinPathList(c.items, ';'), c.joined) << c.path;
  }
}

// Serves both as the action for ReadActionData and as the expander for SetExpander; %BAD% makes it
// throw, which reaches the error path of a hint.
class FakeExpander : public ILWAction, public IStringExpand {
 public:
  std::string GetActionName() override { return "Fake"; }
  std::string ExpandString(const std::string& text, bool) override {
    if (text.find("%BAD%") != std::string::npos) throw std::runtime_error("Unknown variable BAD");
    return ReplaceVar(text);
  }
  static std::string ReplaceVar(std::string text) {
    size_t at = text.find("%SRC%");
    return at == std::string::npos ? text : text.replace(at, 5, "/src");
  }
};

// The path goes in and out by reference, and the return value tells OK from Cancel. Cancel must
// leave the string alone even after an item was added in the dialog.
TEST_F(EditorsTest, EditPathConfirmsTheEditedListAndCancelKeepsIt) {
  std::string path = "a;;b";
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    EXPECT_EQ(d.Caption(), "Library path");
    EXPECT_EQ(d.RzGroupBox1->Caption(), "Paths");
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"a", "", "b"}));
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(EditPath(nullptr, path, "Library path", "Paths", "", 0, ';', poSelectDir, false));
  EXPECT_EQ(path, "a;;b");

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    d.txtEditPath->UserType("c");
    Application().Idle();
    d.btnAdd->UserClick();
    d.btnCancel->UserClick();
  }));
  EXPECT_FALSE(EditPath(nullptr, path, "x", "y", "", 0, ';', poSelectDir, false));
  EXPECT_EQ(path, "a;;b");

  std::string empty;
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) { dynamic_cast<TLWPathEdit&>(form).btnOK->UserClick(); }));
  EXPECT_TRUE(EditPath(nullptr, empty, "x", "y", "", 0, ';', poSelectDir, false));
  EXPECT_EQ(empty, "");
}

TEST_F(EditorsTest, PathEditorRefusesDuplicatesAndMovesEntries) {
  TLWPathEdit d("C:\\Lib;D:\\Src;E:\\Out", ';');
  d.OnModal = [](TForm& form) {
    auto& d = dynamic_cast<TLWPathEdit&>(form);
    // Differs from "C:\Lib" only in case, so the duplicate check has to ignore case. A refused
    // item leaves the count at 3.
    d.txtEditPath->UserType("c:\\lib");
    Application().Idle();
    UIDialogs().Push(TDialogAnswer::Ok());
    d.btnAdd->UserClick();
    EXPECT_EQ(UIDialogs().LastAsked().Text, "You can't add duplicate items");
    EXPECT_EQ(d.lstSPath->Count(), 3);

    d.lstSPath->UserSelect(0);
    EXPECT_EQ(d.txtEditPath->Text(), "C:\\Lib") << "a click copies the item";
    Application().Idle();
    EXPECT_FALSE(d.btnMoveUp->IsEnabled());
    // The selection travels with the moved entry: index 0 becomes 1, so the second click carries
    // "C:\Lib" on to index 2 without selecting it again.
    d.btnMoveDown->UserClick();
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"D:\\Src", "C:\\Lib", "E:\\Out"}));
    EXPECT_EQ(d.lstSPath->ItemIndex(), 1);
    d.btnMoveDown->UserClick();
    Application().Idle();
    EXPECT_FALSE(d.btnMoveDown->IsEnabled()) << "the last item";
    d.btnMoveUp->UserClick();
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"D:\\Src", "C:\\Lib", "E:\\Out"}));

    d.txtEditPath->UserType("F:\\New");
    Application().Idle();
    d.btnReplace->UserClick();
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"D:\\Src", "F:\\New", "E:\\Out"}));

    // Deleting the last entry, index 2, moves the selection back to 1. The Delete button then
    // removes "F:\New" there and leaves "D:\Src" selected at 0.
    d.lstSPath->UserSelect(2);
    d.lstSPath->UserPressKey(VK_DELETE);
    EXPECT_EQ(d.lstSPath->ItemIndex(), 1) << "the new last item";
    Application().Idle();
    d.btnDelete->UserClick();
    EXPECT_EQ(d.Items(), (std::vector<std::string>{"D:\\Src"}));
    EXPECT_EQ(d.lstSPath->ItemIndex(), 0);
    d.btnOK->UserClick();
  };
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(d.GetPath(), "D:\\Src");
}

TEST_F(EditorsTest, PathEditorBrowsesAndShowsExpandedHints) {
  FakeExpander action;
  TLWPathEdit d("", ';');
  d.SetExpander(&action);
  d.SetFileSpec("Units|*.pas");
  // The hint shows the expanded text. When expansion throws, the exception's message becomes the
  // hint, in the error colour, instead of escaping to the caller.
  d.txtEditPath->SetText("%SRC%/lib");
  EXPECT_EQ(Application().HintFor(*d.txtEditPath).Text, "/src/lib");
  d.txtEditPath->SetText("%BAD%");
  THintInfo hint = Application().HintFor(*d.txtEditPath);
  EXPECT_EQ(hint.Text, "Unknown variable BAD");
  EXPECT_EQ(hint.Color, kExpandErrorHintColor);

  // The box still holds text that can't be expanded; browsing opens anyway and starts from the raw
  // "%BAD%".
  UIDialogs().Push(TDialogAnswer::Confirm("/chosen"));
  d.txtEditPath->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select Directory");
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "%BAD%");
  EXPECT_EQ(d.txtEditPath->Text(), "/chosen");

  d.SetOptions(poSelectFile);
  UIDialogs().Push(TDialogAnswer::Confirm("/chosen/a.pas"));
  d.txtEditPath->UserPressButton();
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select File");
  EXPECT_EQ(UIDialogs().LastAsked().Filter, "Units|*.pas");
  EXPECT_EQ(d.txtEditPath->Text(), "/chosen/a.pas");

  d.SetHideBrowse(true);
  EXPECT_THROW(d.txtEditPath->UserPressButton(), EUIError);
}

// ---- check-list dialog ----

TStringList Strings(std::initializer_list<const char*> lines) {
  TStringList list;
  for (const char* line : lines) list.Add(line);
  return list;
}

std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

TEST_F(EditorsTest, CheckListGivesBackTheChangesAgainstTheDefaults) {
  const TStringList defaults = Strings({"W1=Warn one|1", "W2=Warn two|0", "W3=Three|1"});
  // The values are read in different ways: W2 goes from 0 to 1, W3 reads False as 0, X has no
  // default to belong to, and W1=maybe flips its default 1 to 0. The order differs from that of
  // the defaults, which is the one the results follow.
  TStringList changed = Strings({"W2=1", "W3=False", "X=1", "W1=maybe"});

  TLWCheckListDialog dialog("Warnings", 42, defaults, changed);
  EXPECT_EQ(dialog.chkList->Items(), (std::vector<std::string>{"Warn one", "Warn two", "Three"}));
  EXPECT_EQ(Lines(dialog.GetList()), (std::vector<std::string>{"W1=Warn one|0", "W2=Warn two|1", "W3=Three|0"}))
      << "a value that is no Boolean toggles the option";

  // Untouched: the known entries, normalised; the unknown one dropped.
  UIDialogs().Push(
      TDialogAnswer::PlayForm([](TForm& form) { dynamic_cast<TLWCheckListDialog&>(form).btnOK->UserClick(); }));
  // OK rewrites the list with just the options whose state differs from the default, without
  // captions. W1, W2 and W3 differ here, so they stay.
  EXPECT_TRUE(DisplayCheckListForm(nullptr, "Warnings", 42, defaults, changed));
  EXPECT_EQ(Lines(changed), (std::vector<std::string>{"W1=0", "W2=1", "W3=0"}));

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWCheckListDialog&>(form);
    d.chkList->UserClickCheck(0);
    d.btnCancel->UserClick();
  }));
  EXPECT_FALSE(DisplayCheckListForm(nullptr, "Warnings", 42, defaults, changed));
  EXPECT_EQ(Lines(changed), (std::vector<std::string>{"W1=0", "W2=1", "W3=0"}));

  // The Defaults button puts the boxes back to 1, 0, 1. Nothing differs any more, so OK leaves an
  // empty list.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWCheckListDialog&>(form);
    EXPECT_EQ(d.HelpContext(), 42);
    d.btnDefaults->UserClick();
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(DisplayCheckListForm(nullptr, "Warnings", 42, defaults, changed));
  EXPECT_TRUE(Lines(changed).empty());

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TLWCheckListDialog&>(form);
    d.chkList->UserClickCheck(1);
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(DisplayCheckListForm(nullptr, "Warnings", 42, defaults, changed));
  EXPECT_EQ(Lines(changed), (std::vector<std::string>{"W2=1"}));
}

// ---- file-and-folder list frame ----

// Refuses names containing "bad" and keeps names in small letters.
class LowerCaseListFrame : public TFilesAndDirListFrame {
 public:
  // The name is changed in place, and the frame lists what this leaves in it. Refused names are
  // counted too.
  bool CheckFileName(std::string& name) override {
    ++checks;
    if (name.find("bad") != std::string::npos) return false;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return true;
  }
  int checks = 0;
};

void ClickMenu(TFilesAndDirListFrame& frame, TMenuItem& item) {
  frame.btnAdd->UserClick();
  item.UserClick();
}

TEST_F(EditorsTest, ListFrameAddsThroughCheckFileName) {
  LowerCaseListFrame frame;
  EXPECT_EQ(frame.PageName(), "Unknown");
  frame.lbFiles->AddItem("/a/one.txt");
  // Two.TXT passes and is listed in small letters, bad.txt is refused, and ONE.txt equals the
  // listed /a/one.txt when case is ignored, so the check runs twice for three names.
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/a/Two.TXT", "/a/bad.txt", "/A/ONE.txt"}));
  ClickMenu(frame, *frame.menuFiles);
  EXPECT_EQ(frame.lbFiles->Items(), (std::vector<std::string>{"/a/one.txt", "/a/two.txt"}));
  EXPECT_EQ(frame.checks, 2) << "the entry already listed is skipped before the check";

  FakeExpander action;
  frame.ReadActionData(&action);
  // The second round offers a folder that is already listed. Its capitals survive, although the
  // check would have lowered them, which shows that folders bypass it.
  for (int i = 0; i < 2; ++i) {
    UIDialogs().Push(TDialogAnswer::Confirm("/Bad/Folder"));
    ClickMenu(frame, *frame.menuFolder);
  }
  EXPECT_EQ(UIDialogs().LastAsked().Title, "Select a folder");
  EXPECT_EQ(UIDialogs().LastAsked().Action, &action);
  EXPECT_EQ(frame.lbFiles->Items(), (std::vector<std::string>{"/a/one.txt", "/a/two.txt", "/Bad/Folder/*.*"}))
      << "folders are added once, without the check";

  UIDialogs().Push(TDialogAnswer::Cancel());
  ClickMenu(frame, *frame.menuOther);
  UIDialogs().Push(TDialogAnswer::Confirm(""));
  ClickMenu(frame, *frame.menuOther);
  EXPECT_EQ(frame.lbFiles->Count(), 3);
  UIDialogs().Push(TDialogAnswer::Confirm("*.BAK"));
  ClickMenu(frame, *frame.menuOther);
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "*.*");
  EXPECT_EQ(frame.lbFiles->Item(3), "*.bak");

  frame.SetAllowFiles(false);
  frame.btnAdd->UserClick();
  EXPECT_TRUE(frame.PopupMenu1->IsPoppedUp());
  EXPECT_EQ(frame.PopupMenu1->PopupY(), frame.btnAdd->Top() + frame.btnAdd->Height());
  EXPECT_THROW(frame.menuFiles->UserClick(), EUIError);
}

TEST_F(EditorsTest, ListFrameEditsAndDeletes) {
  LowerCaseListFrame frame;
  frame.lbFiles->SetItems({"a", "b", "c", "d"});
  frame.lbFiles->UserSelect(0);
  // An edited entry is taken out and appended, and the selection follows it from index 0 to 3. The
  // check still applies, so "A2" becomes "a2".
  UIDialogs().Push(TDialogAnswer::Confirm("A2"));
  frame.btnEdit->UserClick();
  EXPECT_EQ(frame.lbFiles->Items(), (std::vector<std::string>{"b", "c", "d", "a2"})) << "moved to the end";
  EXPECT_EQ(frame.lbFiles->ItemIndex(), 3);

  frame.lbFiles->UserSelect(0);
  UIDialogs().Push(TDialogAnswer::Confirm("bad"));
  frame.btnEdit->UserClick();
  EXPECT_EQ(frame.lbFiles->Item(0), "b") << "refused: unchanged";
  // The refused edit left "b" selected, so this click edits the same entry again.
  UIDialogs().Push(TDialogAnswer::Confirm(""));
  frame.btnEdit->UserClick();
  EXPECT_EQ(frame.lbFiles->Items(), (std::vector<std::string>{"c", "d", "a2"})) << "emptied: removed";

  frame.lbFiles->UserSelect(0);
  frame.lbFiles->UserToggleSelect(2);
  frame.btnDelete->UserClick();
  EXPECT_EQ(frame.lbFiles->Items(), (std::vector<std::string>{"d"}));

  frame.SetFileMultiSel(false);
  EXPECT_EQ(frame.menuFiles->Caption(), "File...");
  UIDialogs().Push(TDialogAnswer::ConfirmFiles({"/x", "/y"}));
  EXPECT_THROW(ClickMenu(frame, *frame.menuFiles), EUIError) << "one file only";
}

TEST_F(EditorsTest, HeadingPlacesTheRuleAndTheVariableEditorKeyIsSent) {
  TFilesAndDirListFrame frame;
  EXPECT_EQ(frame.lblHeading->Caption(), "Exclude Files");
  frame.SetupDialog("Include Files", "*.pas", "*.dcu");
  // The rule starts 10 after the heading's right edge and ends at 490, so its width depends on the
  // caption's width.
  EXPECT_EQ(frame.Bevel1->Left(), frame.lblHeading->Left() + frame.lblHeading->Width() + 10);
  EXPECT_EQ(frame.Bevel1->Left() + frame.Bevel1->Width(), 490);
  EXPECT_EQ(frame.DefFolderWld(), "*.dcu");

  // One single event is expected, and it is a key release with no press before it.
  ShowVariableEditor();
  ASSERT_EQ(Keyboard().SentEvents().size(), 1u);
  EXPECT_EQ(Keyboard().SentEvents()[0].VirtualKey, 115);
  EXPECT_EQ(Keyboard().SentEvents()[0].ScanCode, 0x3E);
  EXPECT_TRUE(Keyboard().SentEvents()[0].KeyUp);
}

}  // namespace
}  // namespace lw
