// The pages of the text, folder, date, attribute and file-set actions,
// driven through the UI kit as a user would.

#include "PlugIns/FileAndMiscPackage/LWDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/LWDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileAttribActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/LWTextFileActions.h"

#include "Host/Host.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Gives each test a design-time host with three variables, one of them a DateTime, and makes that
// host current. The combo provider and the current host are process-wide settings, so the
// destructor takes both back. Its body runs before host_ is destroyed, so neither setting outlives
// the object it relies on.
class LWFileActionPagesTest : public ::testing::Test {
 protected:
  LWFileActionPagesTest() : host_(THost::Mode::DesignTime) {
    SetCurrentHost(&host_);
    host_.Variables().Define("Out", TVariableType::String, "");
    host_.Variables().Define("When", TVariableType::DateTime, "");
    host_.Variables().Define("Dir", TVariableType::String, "/data");
    TVariableCombo::SetDefaultProvider([](bool) { return std::vector<std::string>{"Out", "When", "Dir"}; });
    // Drops answers and questions left by an earlier test, which would otherwise be served to the
    // first dialog here.
    UIDialogs().Reset();
  }
  ~LWFileActionPagesTest() override {
    TVariableCombo::SetDefaultProvider(nullptr);
    SetCurrentHost(nullptr);
  }
  // The page's frame, after the container read the action.
  template <class C>
  C& Control(TPropertyPageContainer& pages, const std::string& name) {
    // Looks at the first page only. Casting to a reference means a page that is not a TFrame
    // throws std::bad_cast and does not yield a null pointer.
    return dynamic_cast<TFrame&>(*pages.GetPage(0)).Find<C>(name);
  }

  THost host_;
};

TEST_F(LWFileActionPagesTest, ConcatPageBrowsesFromTheExpandedNameAndStoresTheMode) {
  TConcatAction action;
  action.SetHost(&host_);
  action.SourceFile1 = "%Dir%/a.txt";
  action.DestExistsAction = AppendIfExists;
  TPropertyPageContainer pages(action, TConcatActionPages());
  pages.Read();
  EXPECT_TRUE(Control<TRadioButton>(pages, "rbAppend").Checked());
  // The answer has to be queued before the button is pressed, because the press itself opens the
  // dialog and consumes it.
  UIDialogs().Push(TDialogAnswer::Confirm("/data/b.txt"));
  Control<TButtonEdit>(pages, "txtSource1").UserPressButton();
  // Dir holds /data, so %Dir%/a.txt opens the dialog at /data/a.txt. The chosen path then replaces
  // the whole text, variable reference included.
  EXPECT_EQ(UIDialogs().LastAsked().Initial, "/data/a.txt");
  Control<TRadioButton>(pages, "rbOverwrite").UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.SourceFile1, "/data/b.txt");
  EXPECT_EQ(action.DestExistsAction, OverwriteIfExists);
}

TEST_F(LWFileActionPagesTest, RenamePageEnablesOverwriteOnlyForFiles) {
  TRenameDirAction action;
  action.SetHost(&host_);
  TPropertyPageContainer pages(action, TRenameDirActionPages());
  pages.Read();
  auto& overwrite = Control<TCheckBox>(pages, "chkOverwrite");
  EXPECT_FALSE(overwrite.IsEnabled());
  // A simulated click on a disabled control throws and is not silently ignored, so this proves the
  // box is out of reach. The same reference accepts the click once rbFile is chosen.
  EXPECT_THROW(overwrite.UserClick(), EUIError);
  Control<TRadioButton>(pages, "rbFile").UserClick();
  overwrite.UserClick();
  Control<TEdit>(pages, "edtNewName").UserType("b.txt");
  ASSERT_TRUE(pages.Apply());
  EXPECT_FALSE(action.RenameDir);
  EXPECT_TRUE(action.OverWriteExisting);
  EXPECT_EQ(action.NewDirName, "b.txt");
}

TEST_F(LWFileActionPagesTest, DateTimePageRefusesMissingVariablesAndDisablesTheFormatForDateVariables) {
  TDateTimeAction action;
  action.SetHost(&host_);
  TPropertyPageContainer pages(action, TDateTimeActionPages());
  pages.Read();
  Control<TRadioButton>(pages, "rbVariable").UserClick();
  // A refused Apply reports through a message dialog, so its Ok must be waiting first. Both
  // missing selections are gathered into one text, one per line, and the page does not stop at the
  // first.
  UIDialogs().Push(TDialogAnswer::Ok());
  EXPECT_FALSE(pages.Apply());
  EXPECT_EQ(UIDialogs().LastAsked().Text, "No Input variable selected\r\nNo Output variable selected");

  auto& output = Control<TVariableCombo>(pages, "cbVariables");
  // When is defined as a DateTime, so choosing it as output turns the format box off and shows the
  // type in the label.
  output.UserSelect(output.IndexOf("When"));
  EXPECT_FALSE(Control<TEdit>(pages, "edtFormat").IsEnabled());
  EXPECT_EQ(Control<TLabel>(pages, "lblVariableType").Caption(), "DateTime");
  auto& input = Control<TVariableCombo>(pages, "cbInputVariable");
  // Dir is a String holding /data, yet Apply accepts it: the page checks that an input variable is
  // chosen, not that its value is a date.
  input.UserSelect(input.IndexOf("Dir"));
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.DateSource, UseInputVariable);
  EXPECT_EQ(action.InputVariable, "Dir");
  EXPECT_EQ(action.LWVariable, "When");
}

TEST_F(LWFileActionPagesTest, AttributePageRoundTripsEachRowAndEnablesBySource) {
  TSetFileAttributesAction action;
  action.SetHost(&host_);
  action.Archive = asClear;
  TPropertyPageContainer pages(action, TSetFileAttributesActionPages());
  pages.Read();
  EXPECT_TRUE(Control<TRadioButton>(pages, "rbArchiveClear").Checked());
  // ReadOnly was not set on the action, so its row shows None, while Archive shows the value
  // assigned above.
  EXPECT_TRUE(Control<TRadioButton>(pages, "rbReadOnlyNone").Checked());
  Control<TRadioButton>(pages, "rbReadOnlySet").UserClick();
  EXPECT_TRUE(Control<TRadioButton>(pages, "rbArchiveClear").Checked());  // rows are independent
  Control<TRadioButton>(pages, "rbFileSet").UserClick();
  EXPECT_FALSE(Control<TButtonEdit>(pages, "edtFileSpec").IsEnabled());
  EXPECT_FALSE(Control<TCheckBox>(pages, "chkRecurse").IsEnabled());
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.ReadOnly, asSet);
  EXPECT_EQ(action.Archive, asClear);
  EXPECT_TRUE(action.UseFileSet);

  // The editor finds the property by name and ignores case when parsing: "clear" stores asClear
  // and reads back as "Clear". Unknown text falls back to asNone and raises no error.
  TFileAttributeEditor editor;
  editor.Attach(&action, "Hidden");
  editor.SetValue("clear");
  EXPECT_EQ(action.Hidden, asClear);
  EXPECT_EQ(editor.GetValue(), "Clear");
  editor.SetValue("whatever");
  EXPECT_EQ(action.Hidden, asNone);
}

TEST_F(LWFileActionPagesTest, TouchPageVariableAndUseNowExcludeEachOther) {
  TTouchFilesAction action;
  action.SetHost(&host_);
  action.UseNow = true;
  TPropertyPageContainer pages(action, TTouchFilesActionPages());
  pages.Read();
  auto& variable = Control<TVariableCombo>(pages, "cbVariable");
  // Choosing a variable unticks chkUseNow, though the action came in with UseNow true.
  variable.UserSelect(variable.IndexOf("When"));
  EXPECT_FALSE(Control<TCheckBox>(pages, "chkUseNow").Checked());
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.VariableName, "When");
  // Now the other direction: ticking the box moves the combo back to index 0. The page is still
  // live after the first Apply, so it can be edited and applied again.
  Control<TCheckBox>(pages, "chkUseNow").UserClick();
  EXPECT_EQ(variable.ItemIndex(), 0);
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.VariableName, "");
  EXPECT_TRUE(action.UseNow);
}

TEST_F(LWFileActionPagesTest, TouchDateEditorDialogWritesBackOnlyWhenConfirmed) {
  TTouchFilesAction action;
  // A TDateTime is a number of days, so a date and a time of day can simply be added. The expected
  // text shows the day before the month: 6 May 2020 reads 06/05/2020.
  action.DateTime = EncodeDate(2020, 5, 6) + EncodeTime(7, 8, 0, 0);
  TTouchFilesDateEditor editor;
  editor.Attach(&action, "DateTimeString");
  EXPECT_EQ(editor.GetValue(), "06/05/2020 07:08");
  // The lambda acts as the user inside the dialog and runs when Edit opens the form. Date and time
  // come from separate pickers and are joined into one value, and clicking chkTouchTime turns
  // TouchTime off.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    form.Find<TDateTimePicker>("calDate").UserSetDateTime(EncodeDate(2021, 1, 2));
    form.Find<TDateTimePicker>("dtpTime").UserSetDateTime(EncodeTime(3, 4, 0, 0));
    form.Find<TCheckBox>("chkTouchTime").UserClick();
    form.Find<TButton>("btnOK").UserClick();
  }));
  editor.Edit();
  EXPECT_DOUBLE_EQ(action.DateTime, EncodeDate(2021, 1, 2) + EncodeTime(3, 4, 0, 0));
  EXPECT_FALSE(action.TouchTime);
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) { form.Find<TButton>("btnCancel").UserClick(); }));
  editor.Edit();
  EXPECT_FALSE(action.TouchTime);
}

TEST_F(LWFileActionPagesTest, FileSetCopyPageOffersReadOnlyOverwriteOnlyWhenOverwriting) {
  TLWFileSetCopyMoveAction action;
  action.SetHost(&host_);
  TPropertyPageContainer pages(action, TLWFileSetCopyMoveActionPages());
  pages.Read();
  // The reference stays good through the later clicks, which change the state of the control and
  // do not replace it.
  auto& readOnly = Control<TCheckBox>(pages, "chkOverwriteReadOnly");
  EXPECT_FALSE(readOnly.IsEnabled());
  Control<TRadioButton>(pages, "rbOverwrite").UserClick();
  readOnly.UserClick();
  Control<TRadioButton>(pages, "rbMove").UserClick();
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.OverwriteMode, owReadOnly);
  EXPECT_TRUE(action.Move);
  // Skipping overrules the read-only box: the stored mode becomes owIgnore although the box was
  // clicked earlier.
  Control<TRadioButton>(pages, "rbSkip").UserClick();
  EXPECT_FALSE(readOnly.IsEnabled());
  ASSERT_TRUE(pages.Apply());
  EXPECT_EQ(action.OverwriteMode, owIgnore);
}

}  // namespace
