// The pages of Shell Execute, Generate Random Number, Clean Directory and
// Get DateTime Difference.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWSmallActions.h"

#include <algorithm>

namespace lw {
namespace {

constexpr const char* kWildcardMessage =
    "Wildcards are not allowed.  Use with the FileIterator action to perform action on multiple files.";

// Edits a TLWShellExecute. The verb travels as text, so the order of its list has no meaning for
// the stored action, unlike the index-based lists of the date page below.
class TLWShellExecuteFrame : public TLWFramePage, public IPropertyPageValidation {
 public:
  TLWShellExecuteFrame() : TLWFramePage("Details") {
    auto& spec = AddCaptioned<TGroupBox>(*this, "grpFileSpec", "File spec");
    fileSpec_ = &AddFileEdit(spec, "txtFileSpec", "Select File", "All Files(*.*)|*.*");
    // The hint is built when the mouse arrives, not when the text changes, so the expansion is
    // done afresh at that moment.
    fileSpec_->OnMouseEnter = [this] { fileSpec_->SetHint(FileSpecHint()); };
    AddLabel(*this, "lblAction", "Action:");
    verb_ = &Add<TComboBox>("cboAction");
    verb_->SetItems({"edit", "explore", "find", "open", "print", "properties"});
    AddLabel(*this, "lblParameters", "Parameters:");
    parameters_ = &Add<TEdit>("edtParameters");
    AddLabel(*this, "lblWorkingDir", "Working dir:");
    workingDir_ = &Add<TEdit>("edtWorkingDir");
    wait_ = &AddCaptioned<TCheckBox>(*this, "cboWait", "Wait for ShellExecute to complete");
    wait_->SetHint(
        "Waits up to one minute for the ShellExecute to complete.  Recommended anytime the action is used inside a "
        "loop.");
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    // Kept for FileSpecHint, which expands the text through the action.
    action_ = action;
    auto& a = ActionAs<TLWShellExecute>(action);
    fileSpec_->SetText(a.GetFileSpec());
    verb_->SetText(a.GetAction());
    parameters_->SetText(a.GetParameters());
    workingDir_->SetText(a.GetWorkingDir());
    wait_->SetChecked(a.WaitForCompletion);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWShellExecute>(action);
    // SetFileSpec refuses wildcards by itself and keeps the old value, so text that had not passed
    // Validate would not reach the action.
    a.SetFileSpec(fileSpec_->Text());
    a.SetAction(verb_->Text());
    a.SetParameters(parameters_->Text());
    a.SetWorkingDir(workingDir_->Text());
    a.WaitForCompletion = wait_->Checked();
  }

  // The action refuses wildcards; saying so here keeps the page open with
  // the text the user typed.
  bool Validate() override {
    if (fileSpec_->Text().find_first_of("*?") == std::string::npos) return true;
    MessageDlg(kWildcardMessage, mtError, mbOK);
    return false;
  }

 private:
  // Shows the path as it expands, or a fixed text when the edit is empty. An action that is null
  // or does not implement IStringExpand gives the text as typed, and an exception from the
  // expansion becomes the hint instead of leaving the mouse handler.
  std::string FileSpecHint() const {
    const std::string text = fileSpec_->Text();
    if (text.empty()) return "Full path to the file to perform the action on.";
    try {
      auto* expand = dynamic_cast<IStringExpand*>(action_);
      const std::string expanded = expand ? expand->ExpandString(text, true) : text;
      return expanded.empty() ? "<Empty Variable>" : expanded;
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  ILWAction* action_ = nullptr;
  TButtonEdit* fileSpec_;
  TComboBox* verb_;
  TEdit *parameters_, *workingDir_;
  TCheckBox* wait_;
};

// Edits a TLWRandomNumberAction. The bounds are stored even when Real is chosen, although the
// action then draws between 0.0 and 1.0 and does not use them.
class TRandomFrame : public TLWFramePage {
 public:
  TRandomFrame() : TLWFramePage("Details") {
    auto& type = AddCaptioned<TGroupBox>(*this, "grpType", "Random number type");
    integer_ = &AddCaptioned<TRadioButton>(type, "rbInt", "Integer");
    real_ = &AddCaptioned<TRadioButton>(type, "rbReal", "Real");
    AddLabel(*this, "lblLowerRange", "Lower range (minimum value)");
    lower_ = AddSpin("spLowerRange");
    AddLabel(*this, "lblRange", "Upper range (maximum value)");
    upper_ = AddSpin("spRange");
    AddLabel(*this, "lblVar", "Save random number to variable");
    variable_ = &Add<TVariableCombo>("cbVar");
    variable_->SetUpdatableOnly(true);
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWRandomNumberAction>(action);
    (a.RandInt ? integer_ : real_)->SetChecked(true);
    lower_->SetValue(a.LowerRange);
    upper_->SetValue(a.Range);
    SelectVariable(*variable_, a.Variable);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWRandomNumberAction>(action);
    // The two buttons stand for one Boolean, so the state of integer_ is enough.
    a.RandInt = integer_->Checked();
    a.LowerRange = Bounded(*lower_);
    a.Range = Bounded(*upper_);
    a.Variable = variable_->Text();
  }

 private:
  TSpinEdit* AddSpin(const std::string& name) {
    auto& spin = Add<TSpinEdit>(name);
    spin.SetMinValue(0);
    // One below the largest 32-bit int, so a clamped value fits the int that Bounded returns.
    spin.SetMaxValue(2147483646);
    return &spin;
  }
  // Typed text beyond the bounds counts as the bound, as the spin edit shows it.
  static int Bounded(const TSpinEdit& spin) {
    // Clamping before the cast keeps a large number from being cut: 3000000000 is stored as
    // 2147483646.
    return static_cast<int>(std::clamp(spin.Value(), spin.MinValue(), spin.MaxValue()));
  }

  TRadioButton *integer_, *real_;
  TSpinEdit *lower_, *upper_;
  TVariableCombo* variable_;
};

// Edits the folder and the missing-folder rule of a TCleanDirectoryAction. EnableDelay has no
// control here, so WriteActionData leaves it as it was.
class TCleanDirectoryFrame : public TLWFramePage {
 public:
  TCleanDirectoryFrame() : TLWFramePage("Details") {
    auto& clean = AddCaptioned<TGroupBox>(*this, "grpDirectory", "Clean directory");
    directory_ = &AddFolderEdit(clean, "txtDirectory", "Select Directory");
    fail_ = &AddCaptioned<TCheckBox>(*this, "cbFailIfNoDir", "Fail if directory does not exist");
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TCleanDirectoryAction>(action);
    directory_->SetText(a.Directory);
    fail_->SetChecked(a.FailIfNoDirectory);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TCleanDirectoryAction>(action);
    a.Directory = directory_->Text();
    a.FailIfNoDirectory = fail_->Checked();
  }

 private:
  TButtonEdit* directory_;
  TCheckBox* fail_;
};

// One sample for each entry of the format type list, in the same order. UpdateExample picks by the
// list index, so a new format needs an entry in both.
constexpr const char* kFormatExamples[] = {
    "1 minute 5 seconds", "2 hours 1 minute 5 seconds", "1m 5s", "1:5.23", "1:05:023", "2h 1m 5s 23ms"};

// The project variables a result can be stored in: text for the formatted
// result, integers for the counts.
std::vector<std::string> ResultVariables(bool formatted) {
  std::vector<std::string> names;
  IActionHost* host = CurrentHost();
  // Without a host there are no project variables to offer, and the list stays empty.
  if (!host) return names;
  const TVariableType wanted = formatted ? TVariableType::String : TVariableType::Integer;
  // Read-only variables are left out because the action stores its result in the chosen one.
  for (const auto& v : host->Variables().ProjectVariables())
    if (!v.readOnly && v.type == wanted) names.push_back(v.name);
  return names;
}

// Edits a TDateDiffAction. The indexes of two lists are cast to TResultType and TTimeFormat, so
// items and enumerators must keep the same order. The output format drives the rest: it decides
// which variables the output list offers and whether a format type can be chosen.
class TDateDiffActionFrame : public TLWFramePage, public IPropertyPageVariableChange {
 public:
  TDateDiffActionFrame() : TLWFramePage("Date Diff") {
    AddLabel(*this, "lblStartVariable", "Start DateTime Variable");
    start_ = &Add<TVariableCombo>("cbStartVariable");
    start_->SetStyle(csDropDown);  // the name is expanded, so it may be typed as a reference
    auto& end = AddCaptioned<TGroupBox>(*this, "grpEndSource", "End DateTime Source");
    now_ = &AddCaptioned<TRadioButton>(end, "rbNow", "Now");
    variable_ = &AddCaptioned<TRadioButton>(end, "rbVariable", "Variable");
    end_ = &end.Add<TVariableCombo>("cbEndVariable");
    end_->SetStyle(csDropDown);
    now_->OnClick = [this] { UpdateControls(); };
    variable_->OnClick = [this] { UpdateControls(); };
    AddLabel(*this, "lblOutputFormat", "Output Format");
    outputFormat_ = &Add<TComboBox>("cbOutputFormat");
    outputFormat_->SetStyle(csDropDownList);
    outputFormat_->SetItems(
        {"Formatted", "Years", "Months", "Days", "Hours", "Minutes", "Seconds", "MilliSeconds", ""});
    // The output list is refreshed because a change between Formatted and a count changes the type
    // of variable it may offer. The handler uses output_, which is created further down, so it
    // must not run before the constructor has got there.
    outputFormat_->OnSelect = [this] {
      output_->Refresh();
      UpdateControls();
    };
    formatLabel_ = &AddLabel(*this, "lblFormatType", "Format Type");
    formatType_ = &Add<TComboBox>("cbFormatType");
    formatType_->SetStyle(csDropDownList);
    formatType_->SetItems({"Default", "Full", "Short Abbreviated", "Short Colon Separated",
                           "Short Colon Separated Zero Padded", "Full Time Abbreviated"});
    formatType_->OnSelect = [this] { UpdateExample(); };
    example_ = &AddLabel(*this, "lblFormatExample", "");
    AddLabel(*this, "lblOutputVariable", "Output Variable");
    output_ = &Add<TVariableCombo>("cbOutputVariable");
    // Index 0 is Formatted and -1 means no choice; both offer String variables, and the entries
    // after them Integer ones.
    output_->SetProvider([this](bool) { return ResultVariables(outputFormat_->ItemIndex() <= 0); });
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TDateDiffAction>(action);
    SelectVariable(*start_, a.StartDateVariableName);
    (a.EndDateSource == dsVariable ? variable_ : now_)->SetChecked(true);
    SelectVariable(*end_, a.EndDateVariableName);
    // A value outside the enum falls back to entry 0, Formatted. The index is set before the
    // output variable is selected, because the output list filters its names by it.
    outputFormat_->SetItemIndex(a.ResultType >= Formatted && a.ResultType <= MilliSeconds ? a.ResultType : 0);
    formatType_->SetItemIndex(a.TimeFormat >= tfDefault && a.TimeFormat <= tfFullTimeAbbreviated ? a.TimeFormat : 0);
    SelectVariable(*output_, a.ResultVariableName);
    // Brings the enabled states and the example in line with the values just loaded.
    UpdateControls();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TDateDiffAction>(action);
    a.StartDateVariableName = start_->Text();
    a.EndDateSource = variable_->Checked() ? dsVariable : dsNow;
    // Choosing Now clears the stored end variable, so its name is gone at the next read.
    a.EndDateVariableName = variable_->Checked() ? end_->Text() : "";
    // The empty last entry leaves the result type as it was.
    const int format = outputFormat_->ItemIndex();
    if (format >= Formatted && format <= MilliSeconds) a.ResultType = static_cast<TResultType>(format);
    // With nothing selected the index is -1 and the action keeps its format.
    if (formatType_->ItemIndex() >= 0) a.TimeFormat = static_cast<TTimeFormat>(formatType_->ItemIndex());
    a.ResultVariableName = output_->Text();
  }

  // The lists are filled when the page is read; a change of the project's
  // variables needs nothing here.
  void VariablesChanged() override {}

 private:
  // The end variable matters only for the Variable source and the format type only for Formatted,
  // so each is disabled otherwise. Both keep their contents meanwhile.
  void UpdateControls() {
    end_->SetEnabled(variable_->Checked());
    const bool formatted = outputFormat_->ItemIndex() == Formatted;
    formatLabel_->SetEnabled(formatted);
    formatType_->SetEnabled(formatted);
    UpdateExample();
  }
  // The bounds test also covers -1, no selection, which leaves the example empty. Index 2, Short
  // Abbreviated, shows "1m 5s".
  void UpdateExample() {
    const int index = formatType_->ItemIndex();
    example_->SetCaption(index >= 0 && index < static_cast<int>(std::size(kFormatExamples)) ? kFormatExamples[index]
                                                                                            : "");
  }

  TVariableCombo *start_, *end_, *output_;
  TRadioButton *now_, *variable_;
  TComboBox *outputFormat_, *formatType_;
  TLabel *formatLabel_, *example_;
};

}  // namespace

std::vector<TPropertyPageFactory> TLWShellExecutePages() { return {PageFactory<TLWShellExecuteFrame>()}; }
std::vector<TPropertyPageFactory> TLWRandomNumberActionPages() { return {PageFactory<TRandomFrame>()}; }
std::vector<TPropertyPageFactory> TCleanDirectoryActionPages() { return {PageFactory<TCleanDirectoryFrame>()}; }
std::vector<TPropertyPageFactory> TDateDiffActionPages() { return {PageFactory<TDateDiffActionFrame>()}; }

}  // namespace lw
