// Pages of "Set File Attributes" (TFileAttributeFrame), "If File/Folder
// Exists" (TCheckFileFrame) and "Touch File(s)" (TTouchFrame), and the
// touch date dialog TTouchFileEditForm with its inspector editor.

#include "PlugIns/FileAndMiscPackage/LWFileAttribActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

#include "Platform/StrUtils.h"
#include "Platform/UI/Forms.h"

#include <functional>
#include <string>

namespace lw {

namespace {

// The names go in before the selection, so that the selected text is set against the current list
// and not the one from an earlier call.
void FillFileSets(TComboBox& list, const std::vector<std::string>& names, const std::string& selected) {
  list.SetItems(names);
  list.SetText(selected);
}

// The file source the three pages share: "rbFileSpec" or "rbFileSet", the
// edit of the file pattern (named by the page) and the "cbFileSet" list of
// the project's file sets.
struct TFileSource {
  // Chooses between the two texts below. Both travel together whatever the choice, so switching
  // the source on a page and back doesn't lose the text that was not in use.
  bool useFileSet = false;
  std::string spec;
  std::string fileSetName;
};

// The two radio buttons, in parent; a click on either runs onClick.
void AddFileSourceButtons(TWinControl& parent, const std::string& specCaption, const std::function<void()>& onClick) {
  auto& spec = parent.Add<TRadioButton>("rbFileSpec");
  spec.SetCaption(specCaption);
  auto& set = parent.Add<TRadioButton>("rbFileSet");
  set.SetCaption("FileSet");
  // The handler is set on both buttons because it recomputes the enabled state from scratch. It
  // looks controls up by name, so the page must have added its edit, its list and its check boxes
  // before a click can arrive.
  spec.OnClick = onClick;
  set.OnClick = onClick;
}

// Moves the stored source into the controls. One button is checked, chosen by useFileSet, but the
// edit and the list are both filled. It leaves the enabled state alone, so the caller runs its
// UpdateEnabled afterwards. The specEdit argument must be the name the page gave its own edit,
// "edtFile" or "edtFileSpec".
void ReadFileSource(TLWFramePage& page, ILWAction* action, const char* specEdit, const TFileSource& source) {
  page.Find<TRadioButton>(source.useFileSet ? "rbFileSet" : "rbFileSpec").SetChecked(true);
  page.Find<TButtonEdit>(specEdit).SetText(source.spec);
  FillFileSets(page.Find<TComboBox>("cbFileSet"), ProjectFileSetNames(action), source.fileSetName);
}

// The reverse of ReadFileSource. It reads the disabled control as well, so the text of the source
// that isn't chosen is kept in the action. The values are listed in the field order of
// TFileSource.
TFileSource WrittenFileSource(const TLWFramePage& page, const char* specEdit) {
  return {page.Find<TRadioButton>("rbFileSet").Checked(), page.Find<TButtonEdit>(specEdit).Text(),
          page.Find<TComboBox>("cbFileSet").Text()};
}

// Enables the pattern's edit when a file pattern is chosen and the list
// when a file set is; true for a file pattern.
bool EnableFileSource(const TLWFramePage& page, const char* specEdit) {
  // This one button decides both states: exactly one of the edit and the list ends up enabled. The
  // result lets a page switch further options that apply to a file pattern alone.
  const bool spec = page.Find<TRadioButton>("rbFileSpec").Checked();
  page.Find<TButtonEdit>(specEdit).SetEnabled(spec);
  page.Find<TComboBox>("cbFileSet").SetEnabled(!spec);
  return spec;
}

// The attribute rows are built and looked up by names composed from kRows, so the constructor, the
// read and the write must agree on the pattern "rb" + row + suffix, as in "rbReadOnlySet".
class TFileAttributeFrame : public TLWFramePage {
 public:
  TFileAttributeFrame() : TLWFramePage("Details") {
    auto& source = Add<TGroupBox>("grpSource");
    source.SetCaption("File Source");
    AddFileSourceButtons(source, "File spec (eg C:\\MyDir\\*.exe)", [this] { UpdateEnabled(); });
    auto& edit = Add<TButtonEdit>("edtFileSpec");
    edit.SetHint("File Spec");
    BrowseFileButton(edit, "Select File", "All Files (*.*)|*.*");
    Add<TComboBox>("cbFileSet").SetStyle(csDropDownList);
    auto& options = Add<TGroupBox>("grpOptions");
    options.SetCaption("Options");
    for (const auto& [row, caption] : kRows) {
      // Each attribute has its own panel, which keeps its three radio buttons a separate group.
      // With one shared parent, choosing a state for Archive would uncheck the one for Read Only.
      auto& panel = options.Add<TPanel>(std::string("pnl") + row);
      panel.Add<TLabel>(std::string("lbl") + row).SetCaption(caption);
      panel.Add<TRadioButton>(std::string("rb") + row + "None").SetCaption("Don't touch");
      panel.Add<TRadioButton>(std::string("rb") + row + "Set").SetCaption("Set attribute");
      panel.Add<TRadioButton>(std::string("rb") + row + "Clear").SetCaption("Clear attribute");
    }
    options.Add<TCheckBox>("chkRecurse").SetCaption("Recurse directories");
    options.Add<TCheckBox>("chkLogAll").SetCaption("Log all affected files");
    options.Add<TCheckBox>("chkFailIfNotFound").SetCaption("Fail if no files are found");
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TCustomSetFileAttributesAction>(action, "Details");
    ReadFileSource(*this, action, "edtFileSpec", {a.UseFileSet, a.FileSpec, a.FileSetName});
    // The values must stand in the order of kRows, since the loop pairs them by index. The
    // suffixes follow the numbers of TAttributeSetting: Archive at asClear (2) is row 1 with
    // suffix[2], so "rbArchiveClear" gets checked.
    const TAttributeSetting values[] = {a.ReadOnly, a.Archive, a.SystemFile, a.Hidden};
    static const char* const suffix[] = {"None", "Set", "Clear"};
    for (size_t i = 0; i < 4; ++i)
      Find<TRadioButton>(std::string("rb") + kRows[i].first + suffix[values[i]]).SetChecked(true);
    Find<TCheckBox>("chkRecurse").SetChecked(a.Recurse);
    Find<TCheckBox>("chkLogAll").SetChecked(a.LogAllFiles);
    Find<TCheckBox>("chkFailIfNotFound").SetChecked(a.FailIfFileNotFound);
    // Called last because it depends on the source button that ReadFileSource has checked.
    UpdateEnabled();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TCustomSetFileAttributesAction>(action, "Details");
    const TFileSource source = WrittenFileSource(*this, "edtFileSpec");
    a.UseFileSet = source.useFileSet;
    a.FileSpec = source.spec;
    a.FileSetName = source.fileSetName;
    // Pointers to the action's fields, again in kRows order, so that one loop can assign all four.
    // A new attribute needs an entry here, in kRows and in the values of ReadActionData, and a
    // higher loop bound in both methods.
    TAttributeSetting* targets[] = {&a.ReadOnly, &a.Archive, &a.SystemFile, &a.Hidden};
    for (size_t i = 0; i < 4; ++i) {
      const std::string row = std::string("rb") + kRows[i].first;
      *targets[i] = Find<TRadioButton>(row + "Set").Checked()     ? asSet
                    : Find<TRadioButton>(row + "Clear").Checked() ? asClear
                                                                  : asNone;
    }
    a.Recurse = Find<TCheckBox>("chkRecurse").Checked();
    a.LogAllFiles = Find<TCheckBox>("chkLogAll").Checked();
    a.FailIfFileNotFound = Find<TCheckBox>("chkFailIfNotFound").Checked();
  }

 private:
  // The first text is the part of the control names and the second the label. Changing the first
  // renames the controls; changing the second affects the display alone.
  static constexpr std::pair<const char*, const char*> kRows[] = {
      {"ReadOnly", "Read Only :"}, {"Archive", "Archive :"}, {"System", "System :"}, {"Hidden", "Hidden :"}};

  // Recursion and the not-found failure are offered for a file pattern and greyed out for a file
  // set. Their check marks stay as they are and are still written to the action.
  void UpdateEnabled() {
    const bool spec = EnableFileSource(*this, "edtFileSpec");
    Find<TCheckBox>("chkRecurse").SetEnabled(spec);
    Find<TCheckBox>("chkFailIfNotFound").SetEnabled(spec);
  }
};

// The action stores its source choice the other way round from the other two pages, as
// UseFileSpec, so the flag is negated on reading and taken from "rbFileSpec" on writing.
class TCheckFileFrame : public TLWFramePage {
 public:
  TCheckFileFrame() : TLWFramePage("Details") {
    AddFileSourceButtons(*this, "File spec or folder name", [this] { UpdateEnabled(); });
    auto& edit = Add<TButtonEdit>("edtFile");
    edit.SetHint("Filespec or Directory");
    edit.SetButtonHint("Browse for File");
    edit.SetAltBtnHint("Browse for Folder");
    BrowseFileButton(edit, "Select File", "All Files(*.*)|*.*");
    // The same edit takes a file or a folder, so it gets two browse buttons, told apart by the two
    // hints set above.
    BrowseFolderButton(edit, "Select Directory", true);
    Add<TComboBox>("cbFileSet").SetStyle(csDropDownList);
    // The group box keeps these radio buttons apart from the file source buttons, which sit
    // directly on the page.
    auto& mode = Add<TGroupBox>("grpMode");
    mode.SetCaption("Fail action if");
    mode.Add<TRadioButton>("rbMissing").SetCaption("File or folder is missing");
    mode.Add<TRadioButton>("rbExists").SetCaption("File or folder exists");
    mode.Add<TRadioButton>("rbNoFail").SetCaption("Do not fail");
    Add<TLabel>("lblVariable").SetCaption("Set variable");
    // The action stores its result in this variable, so the list is limited to variables that can
    // be updated.
    Add<TVariableCombo>("cbVariable").SetUpdatableOnly(true);
    Add<TLabel>("lblNote").SetCaption("The variable will be set to true if the file/folder is found, false otherwise");
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TFileExistsAction>(action, "Details");
    ReadFileSource(*this, action, "edtFile", {!a.UseFileSpec, a.FileOrDirectory, a.FileSet});
    // Indexed by TFileExistsMode, so the order must follow the enum and not the order on the page:
    // feFailIfMissing is 1 and gives "rbMissing".
    static const char* const modes[] = {"rbExists", "rbMissing", "rbNoFail"};
    Find<TRadioButton>(modes[a.ExistsMode]).SetChecked(true);
    auto& variable = Find<TVariableCombo>("cbVariable");
    // The list is refreshed before the text is set, so the stored name meets the current
    // variables.
    variable.Refresh();
    variable.SetText(a.Variable);
    UpdateEnabled();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TFileExistsAction>(action, "Details");
    const TFileSource source = WrittenFileSource(*this, "edtFile");
    a.UseFileSpec = Find<TRadioButton>("rbFileSpec").Checked();
    a.FileOrDirectory = source.spec;
    a.FileSet = source.fileSetName;
    // feFailIfMissing, which is also the action's default, is the result when neither of the other
    // two buttons is checked.
    a.ExistsMode = Find<TRadioButton>("rbExists").Checked()   ? feFailIfExists
                   : Find<TRadioButton>("rbNoFail").Checked() ? feIgnore
                                                              : feFailIfMissing;
    a.Variable = Find<TVariableCombo>("cbVariable").Text();
  }

 private:
  void UpdateEnabled() { EnableFileSource(*this, "edtFile"); }
};

// Date and time are two pickers for the action's single DateTime value, split on reading and added
// together on writing. Entry 0 of the variable list means that no variable is used.
class TTouchFrame : public TLWFramePage {
 public:
  TTouchFrame() : TLWFramePage("Details") {
    AddFileSourceButtons(*this, "File spec (eg C:\\MyDir\\*.exe)", [this] { UpdateEnabled(); });
    auto& edit = Add<TButtonEdit>("edtFileSpec");
    edit.SetHint("File Spec");
    BrowseFileButton(edit, "Select File", "All Files (*.*)|*.*");
    Add<TComboBox>("cbFileSet").SetStyle(csDropDownList);
    auto& date = Add<TDateTimePicker>("calDate");
    date.SetKind(dtkDate);
    date.SetHint("File Date");
    auto& time = Add<TDateTimePicker>("dtpTime");
    time.SetKind(dtkTime);
    time.SetHint("File Time");
    Add<TCheckBox>("chkTouchDate").SetCaption("Touch date");
    Add<TCheckBox>("chkTouchTime").SetCaption("Touch time");
    Add<TCheckBox>("chkTouchReadOnly").SetCaption("Touch read only files");
    Add<TCheckBox>("chkRecurse").SetCaption("Recurse directories");
    auto& useNow = Add<TCheckBox>("chkUseNow");
    useNow.SetCaption("Use now for date/time");
    Add<TCheckBox>("chkLog").SetCaption("Log files affected");
    auto& operation = Add<TGroupBox>("grpOperation");
    operation.Add<TRadioButton>("rbFiles").SetCaption("Files only");
    operation.Add<TRadioButton>("rbDirs").SetCaption("Directories only");
    operation.Add<TRadioButton>("rbBoth").SetCaption("Files and directories");
    auto& variable = Add<TVariableCombo>("cbVariable");
    // A variable and "Use now" exclude each other: picking a real entry, above index 0, clears the
    // check box, and checking the box returns the list to entry 0. Neither handler reacts to the
    // state the other one sets, so they can't trigger each other endlessly.
    variable.OnSelect = [this, &variable, &useNow] {
      if (variable.ItemIndex() > 0) useNow.SetChecked(false);
    };
    useNow.OnClick = [&variable, &useNow] {
      if (useNow.Checked()) variable.SetItemIndex(0);
    };
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TCustomTouchFilesAction>(action, "Details");
    ReadFileSource(*this, action, "edtFileSpec", {a.UseFileSet, a.GetFileSpec(), a.FileSetName});
    // The whole part of DateTime is the day and the fraction the time of day: 45000.75 puts day
    // 45000 in the date picker and 0.75, which is 18:00, in the time picker.
    Find<TDateTimePicker>("calDate").SetDateTime(DateOf(a.DateTime));
    Find<TDateTimePicker>("dtpTime").SetDateTime(TimeOf(a.DateTime));
    Find<TCheckBox>("chkTouchDate").SetChecked(a.TouchDate);
    Find<TCheckBox>("chkTouchTime").SetChecked(a.TouchTime);
    Find<TCheckBox>("chkTouchReadOnly").SetChecked(a.TouchReadOnly);
    Find<TCheckBox>("chkRecurse").SetChecked(a.Recurse);
    Find<TCheckBox>("chkLog").SetChecked(a.LogFilesAffected);
    // Indexed by TTouchOperation: toFiles 0, toDirs 1, toFilesDirs 2. Reordering the enum would
    // check the wrong button.
    static const char* const operations[] = {"rbFiles", "rbDirs", "rbBoth"};
    Find<TRadioButton>(operations[a.TouchOperation]).SetChecked(true);
    auto& variable = Find<TVariableCombo>("cbVariable");
    variable.Refresh();
    int index = variable.IndexOf(a.VariableName);
    // An empty name, or one no longer in the list (a negative index), selects entry 0. Writing the
    // page back then stores an empty name, so a stale variable name is dropped.
    variable.SetItemIndex(a.VariableName.empty() || index < 0 ? 0 : index);
    Find<TCheckBox>("chkUseNow").SetChecked(a.UseNow);
    UpdateEnabled();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TCustomTouchFilesAction>(action, "Details");
    const TFileSource source = WrittenFileSource(*this, "edtFileSpec");
    a.UseFileSet = source.useFileSet;
    a.SetFileSpec(source.spec);
    a.FileSetName = source.fileSetName;
    // Each picker contributes just its own part, so a time carried by the date picker or a day
    // carried by the time picker can't distort the sum.
    a.DateTime =
        DateOf(Find<TDateTimePicker>("calDate").DateTime()) + TimeOf(Find<TDateTimePicker>("dtpTime").DateTime());
    a.TouchDate = Find<TCheckBox>("chkTouchDate").Checked();
    a.TouchTime = Find<TCheckBox>("chkTouchTime").Checked();
    a.TouchReadOnly = Find<TCheckBox>("chkTouchReadOnly").Checked();
    a.Recurse = Find<TCheckBox>("chkRecurse").Checked();
    a.UseNow = Find<TCheckBox>("chkUseNow").Checked();
    a.LogFilesAffected = Find<TCheckBox>("chkLog").Checked();
    a.TouchOperation = Find<TRadioButton>("rbDirs").Checked()   ? toDirs
                       : Find<TRadioButton>("rbBoth").Checked() ? toFilesDirs
                                                                : toFiles;
    auto& variable = Find<TVariableCombo>("cbVariable");
    // Entry 0 is stored as an empty name and not as its displayed text, which matches how
    // ReadActionData selects it.
    a.VariableName = variable.ItemIndex() > 0 ? variable.Text() : "";
  }

 private:
  void UpdateEnabled() {
    const bool spec = EnableFileSource(*this, "edtFileSpec");
    Find<TCheckBox>("chkRecurse").SetEnabled(spec);
  }
};

// The dialog of the touch date editor.
class TTouchFileEditForm : public TForm {
 public:
  TTouchFileEditForm() {
    SetName("TouchFileEditForm");
    SetCaption("Touch File(s)");
    auto& date = Add<TDateTimePicker>("calDate");
    date.SetKind(dtkDate);
    date.SetHint("File Date");
    auto& time = Add<TDateTimePicker>("dtpTime");
    time.SetKind(dtkTime);
    time.SetHint("File Time");
    time.SetDateTime(TimeOf(Now()));
    Add<TCheckBox>("chkTouchDate").SetCaption("Touch date");
    Add<TCheckBox>("chkTouchTime").SetCaption("Touch time");
    Add<TCheckBox>("chkTouchReadOnly").SetCaption("Touch read only files");
    Add<TCheckBox>("chkRecurse").SetCaption("Recurse directories");
    Add<TCheckBox>("chkUseNow").SetCaption("Use now for date/time");
    auto& ok = Add<TButton>("btnOK");
    ok.SetCaption("OK");
    // Edit compares the result of ShowModal with this value; any other result counts as cancelled.
    ok.SetModalResult(mrOk);
    ok.SetDefault(true);
    auto& cancel = Add<TButton>("btnCancel");
    cancel.SetCaption("Cancel");
    cancel.SetModalResult(mrCancel);
    cancel.SetCancel(true);
  }
};

}  // namespace

// Shows just the parts that will be touched. The time is added with a leading space, which Trim
// removes when there is no date before it; with both parts off the result is empty, as it is for
// an object of another class.
std::string TTouchFilesDateEditor::GetValue() {
  auto* action = dynamic_cast<TCustomTouchFilesAction*>(Object());
  if (!action) return "";
  std::string text;
  if (action->TouchDate) text = FormatDateTime("ddddd", action->DateTime);
  if (action->TouchTime) text += " " + FormatDateTime("t", action->DateTime);
  return Trim(text);
}

// Works on a dialog that lives for this call alone. The action is changed after OK and not before,
// so cancelling leaves it as it was. The file source, the touch operation and the variable are not
// part of the dialog and keep their values.
void TTouchFilesDateEditor::Edit() {
  auto* action = dynamic_cast<TCustomTouchFilesAction*>(Object());
  if (!action) return;
  TTouchFileEditForm form;
  form.Find<TDateTimePicker>("calDate").SetDateTime(DateOf(action->DateTime));
  form.Find<TCheckBox>("chkTouchDate").SetChecked(action->TouchDate);
  form.Find<TCheckBox>("chkTouchTime").SetChecked(action->TouchTime);
  form.Find<TCheckBox>("chkTouchReadOnly").SetChecked(action->TouchReadOnly);
  form.Find<TCheckBox>("chkRecurse").SetChecked(action->Recurse);
  form.Find<TCheckBox>("chkUseNow").SetChecked(action->UseNow);
  if (form.ShowModal() != mrOk) return;
  action->TouchDate = form.Find<TCheckBox>("chkTouchDate").Checked();
  action->TouchTime = form.Find<TCheckBox>("chkTouchTime").Checked();
  action->TouchReadOnly = form.Find<TCheckBox>("chkTouchReadOnly").Checked();
  action->Recurse = form.Find<TCheckBox>("chkRecurse").Checked();
  action->UseNow = form.Find<TCheckBox>("chkUseNow").Checked();
  action->DateTime = DateOf(form.Find<TDateTimePicker>("calDate").DateTime()) +
                     TimeOf(form.Find<TDateTimePicker>("dtpTime").DateTime());
}

// The frames are in the unnamed namespace, so other source files can't name them and get them
// through these factory functions instead.
std::vector<TPropertyPageFactory> TSetFileAttributesActionPages() { return {PageFactory<TFileAttributeFrame>()}; }
std::vector<TPropertyPageFactory> TFileExistsActionPages() { return {PageFactory<TCheckFileFrame>()}; }
std::vector<TPropertyPageFactory> TTouchFilesActionPages() { return {PageFactory<TTouchFrame>()}; }
// The caller owns the new editor.
std::unique_ptr<IPropertyEditor> NewTTouchFilesDateEditor() { return std::make_unique<TTouchFilesDateEditor>(); }

}  // namespace lw
