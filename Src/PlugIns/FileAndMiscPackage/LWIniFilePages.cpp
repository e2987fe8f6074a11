// The "Details" pages of the INI actions and their inspector editors.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWIniFile.h"

#include "Platform/StrUtils.h"

namespace lw {
namespace {

// Captions and patterns alternate, separated by bars. Both pages use this filter; the inspector
// editor below passes its own.
const char* const kIniFilter = "Configuration Files(*.ini)|*.ini|All Files|*.*";

// The value of one of three types, edited in one of three controls with
// three radio buttons (tags 0, 1, 2) choosing which is shown.
class TIniValueEditor {
 public:
  // Has to run before Read or Value, which use the control pointers without a null test. The name
  // of the text box is a parameter because the two pages name it differently; the other names are
  // fixed.
  void Build(TLWFramePage& page, TWinControl& parent, const std::string& textName) {
    text_ = &parent.Add<TEdit>(textName);
    check_ = &parent.Add<TCheckBox>("chkBoolean");
    number_ = &parent.Add<TNumericEdit>("txtInteger");
    number_->SetIntegerOnly(true);
    auto& types = parent.Add<TPanel>("pnlValueType");
    string_ = &types.Add<TRadioButton>("optString");
    boolean_ = &types.Add<TRadioButton>("optBoolean");
    integer_ = &types.Add<TRadioButton>("optInteger");
    string_->SetCaption("String");
    boolean_->SetCaption("Boolean");
    integer_->SetCaption("Integer");
    // The tags are TIniValueType values, which the click handler casts back, so tag 2 selects
    // vtInteger. The String button keeps tag 0, which is vtString.
    boolean_->SetTag(1);
    integer_->SetTag(2);
    // This handler and the next capture this, so the editor must stay at the same address for as
    // long as its controls can fire.
    check_->OnClick = [this] { check_->SetCaption(check_->Checked() ? "True" : "False"); };
    for (TRadioButton* b : {string_, boolean_, integer_}) b->OnClick = [this, b] { Switch(TIniValueType(b->Tag())); };
    (void)page;
  }

  // Loads all three controls from the same text, not just the visible one. The text 42 gives the
  // number 42 and an unchecked box; True gives a checked box and the number 0.
  void Read(const std::string& value, TIniValueType type) {
    // Set before a radio button is checked: should that raise a click, Switch finds the type
    // unchanged and converts nothing. OnTypeChange is not raised for a load, so the page must
    // update dependent controls itself.
    shown_ = type;
    text_->SetText(value);
    check_->SetChecked(LowerCase(Trim(value)) == "true");
    check_->SetCaption(check_->Checked() ? "True" : "False");
    int64_t number = 0;
    number_->SetValue(static_cast<double>(TryStrToInt64(value, number) ? number : 0));
    (type == vtBool ? boolean_ : type == vtInteger ? integer_ : string_)->SetChecked(true);
    Show();
  }

  TIniValueType Type() const { return shown_; }
  // Takes the value from the visible control alone; whatever the hidden ones still hold is
  // ignored.
  std::string Value() const {
    switch (shown_) {
      case vtBool: return check_->Checked() ? "True" : "False";
      case vtInteger: return number_->Text();
      case vtString: break;
    }
    return text_->Text();
  }

 private:
  // Carries the current value over to the new control. True becomes 1, the number 5 becomes True,
  // and 0 or -1 becomes False. Text that is no number becomes 0, so going from abc to Integer and
  // back leaves 0, not abc.
  void Switch(TIniValueType to) {
    if (to == shown_) return;
    if (to == vtString) {
      text_->SetText(shown_ == vtBool ? (check_->Checked() ? "True" : "False") : std::to_string(number_->IntValue()));
    } else if (to == vtBool) {
      check_->SetChecked(shown_ == vtString ? LowerCase(Trim(text_->Text())) == "true" : number_->IntValue() > 0);
    } else {
      int64_t number = 0;
      if (shown_ == vtString) number_->SetValue(static_cast<double>(TryStrToInt64(text_->Text(), number) ? number : 0));
      else number_->SetValue(check_->Checked() ? 1 : 0);
    }
    // Must follow the conversion, which reads shown_ to know the source control, and must precede
    // Show and OnTypeChange, which rely on the new type.
    shown_ = to;
    Show();
    // The handler is optional; the write page sets none.
    if (OnTypeChange) OnTypeChange();
  }
  void Show() {
    text_->SetVisible(shown_ == vtString);
    check_->SetVisible(shown_ == vtBool);
    number_->SetVisible(shown_ == vtInteger);
  }

 public:
  TNotifyEvent OnTypeChange;

 private:
  TEdit* text_ = nullptr;
  TCheckBox* check_ = nullptr;
  TNumericEdit* number_ = nullptr;
  TRadioButton *string_ = nullptr, *boolean_ = nullptr, *integer_ = nullptr;
  // Both the type being edited and the choice of visible control.
  TIniValueType shown_ = vtString;
};

class TReadIniFrame : public TLWFramePage {
 public:
  TReadIniFrame() : TLWFramePage("Details") {
    AddLabel(*this, "lblIniFile", "Ini file:");
    file_ = &AddFileEdit(*this, "txtIniFile", "Select Ini File", kIniFilter, "*.ini");
    AddLabel(*this, "lblSection", "Section:");
    section_ = &Add<TEdit>("txtSection");
    AddLabel(*this, "lblValueName", "Value name:");
    valueName_ = &Add<TEdit>("txtValueName");
    AddLabel(*this, "lblVariable", "variable:");
    variables_ = &Add<TVariableCombo>("cboVariables");
    AddLabel(*this, "lblValueType", "Value type:");
    AddLabel(*this, "lblDefault", "Default value:");
    value_.Build(*this, *this, "txtDefaultValue");
    expand_ = &AddCaptioned<TCheckBox>(*this, "chkExpandVariables", "Expand variables in value");
    // Expansion of the value applies to strings only, so the box is disabled for the other types.
    value_.OnTypeChange = [this] { expand_->SetEnabled(value_.Type() == vtString); };
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TCustomReadIniFileAction>(action);
    file_->SetText(a.IniFile);
    section_->SetText(a.Section);
    valueName_->SetText(a.ValueName);
    // The list is refreshed first, so that the action's own name is the last thing put into the
    // combo box.
    variables_->Refresh();
    variables_->SetText(a.VariableName);
    value_.Read(a.DefaultValue, a.GetValueType());
    expand_->SetChecked(a.ExpandVariablesInValue);
    // Repeats what the OnTypeChange handler does, since value_.Read does not raise it.
    expand_->SetEnabled(value_.Type() == vtString);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TCustomReadIniFileAction>(action);
    a.IniFile = file_->Text();
    a.Section = section_->Text();
    a.ValueName = valueName_->Text();
    a.VariableName = variables_->Text();
    // The flag is cleared first and set again only for a string. A disabled box can still be
    // checked, so its state must not be copied for the other types.
    a.ExpandVariablesInValue = false;
    a.SetValueType(value_.Type());
    a.DefaultValue = value_.Value();
    if (value_.Type() == vtString) a.ExpandVariablesInValue = expand_->Checked();
  }

 private:
  // These point to controls created in the constructor; the page does not delete them itself.
  TButtonEdit* file_;
  TEdit *section_, *valueName_;
  TVariableCombo* variables_;
  TIniValueEditor value_;
  TCheckBox* expand_;
};

// The page of the write action and, with the value panel hidden, of the
// erase action.
class TWriteIniFrame : public TLWFramePage {
 public:
  TWriteIniFrame() : TLWFramePage("Details") {
    AddLabel(*this, "lblIniFile", "INI file:");
    file_ = &AddFileEdit(*this, "txtIniFile", "Select Ini File", kIniFilter, "*.ini");
    AddLabel(*this, "lblSection", "Section :");
    section_ = &Add<TEdit>("txtSection");
    // Holds everything except the file and the section, so hiding this one panel leaves just the
    // fields the erase action needs.
    panel_ = &Add<TPanel>("pnlWriteOptions");
    AddLabel(*panel_, "lblValueName", "Value name:");
    valueName_ = &panel_->Add<TEdit>("txtValueName");
    AddLabel(*panel_, "lblNewValue", "New value:");
    value_.Build(*this, *panel_, "txtNewValue");
    allowCreate_ = &AddCaptioned<TCheckBox>(*panel_, "chkAllowCreate", "Allow file creation");
    deleteIfBlank_ = &AddCaptioned<TCheckBox>(*panel_, "chkDeleteIfBlank", "Delete entry if blank");
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TCustomIniFileAction>(action);
    file_->SetText(a.IniFile);
    section_->SetText(a.Section);
    // The cast tells the two actions apart: it gives null for an erase action, which has no
    // further settings to show.
    auto* write = dynamic_cast<TCustomWriteIniFileAction*>(action);
    panel_->SetVisible(write != nullptr);
    if (!write) return;
    valueName_->SetText(write->ValueName);
    value_.Read(write->NewValue, write->GetValueType());
    allowCreate_->SetChecked(write->AllowCreate);
    deleteIfBlank_->SetChecked(write->DeleteIfBlank);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TCustomIniFileAction>(action);
    a.IniFile = file_->Text();
    a.Section = section_->Text();
    auto* write = dynamic_cast<TCustomWriteIniFileAction*>(action);
    // For an erase action the hidden controls are not copied back.
    if (!write) return;
    write->ValueName = valueName_->Text();
    write->SetValueType(value_.Type());
    write->NewValue = value_.Value();
    write->AllowCreate = allowCreate_->Checked();
    write->DeleteIfBlank = deleteIfBlank_->Checked();
  }

 private:
  TButtonEdit* file_;
  TEdit *section_, *valueName_;
  TPanel* panel_;
  TIniValueEditor value_;
  TCheckBox *allowCreate_, *deleteIfBlank_;
};

// The file-name editor of the inspector for INI files.
class TIniFileNameEdit : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paDialog; }
  void Edit() override {
    std::string chosen;
    // If no file is chosen, the property keeps its value.
    if (BrowseForActionFile(dynamic_cast<ILWAction*>(Object()), GetValue(), "Select Ini File",
                            "Configuration files(*.ini)|*.ini", "*.ini", 0, chosen))
      SetValue(chosen);
  }
};

// The variable names the edited action can see, as a drop-down; the text
// is stored as typed.
class TIniVariableEditor : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paValueList; }
  // The names come from the current host; the action is only required to be there. Without either,
  // the list stays empty.
  void GetValues(std::vector<std::string>& values) override {
    auto* action = dynamic_cast<TLWAction*>(Object());
    IActionHost* host = CurrentHost();
    if (!action || !host) return;
    for (const auto& name : host->Variables().UpdatableNames()) values.push_back(name);
  }
};

}  // namespace

std::vector<TPropertyPageFactory> TReadIniFileActionPages() { return {PageFactory<TReadIniFrame>()}; }
std::vector<TPropertyPageFactory> TWriteIniFileActionPages() { return {PageFactory<TWriteIniFrame>()}; }
// The erase action shares the write page, which adapts itself when it reads the action.
std::vector<TPropertyPageFactory> TEraseIniFileSectionActionPages() { return TWriteIniFileActionPages(); }
// The editor classes are local to this source file, so other code obtains them through these
// functions, and the caller owns the result.
std::unique_ptr<IPropertyEditor> NewTIniFileNameEdit() { return std::make_unique<TIniFileNameEdit>(); }
std::unique_ptr<IPropertyEditor> NewTIniVariableEditor() { return std::make_unique<TIniVariableEditor>(); }

}  // namespace lw
