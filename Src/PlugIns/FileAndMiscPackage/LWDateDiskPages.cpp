// Pages of "Get DateTime" (TGetDateTimeFrame) and "Get Disk Free Space"
// (TDiskFreeSpaceFrame).

#include "PlugIns/FileAndMiscPackage/LWDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

#include "Platform/StrUtils.h"

namespace lw {

namespace {

// Edits a TDateTimeAction. The controls are created once under fixed names and looked up by name
// where they are needed, so a name changed in the constructor must change in each Find too.
// ReadActionData fills the controls and ends in UpdateState, which enables the inputs that fit the
// chosen source and then refreshes the example; the radio buttons and the output variable take the
// same path when the user changes them.
class TGetDateTimeFrame : public TLWFramePage, public IPropertyPageValidation {
 public:
  TGetDateTimeFrame() : TLWFramePage("GetDateTime") {
    auto& source = Add<TPanel>("pnlSource");
    source.Add<TRadioButton>("rbCurrent").SetCaption("Use current date/time (when action is run)");
    source.Add<TRadioButton>("rbUTC").SetCaption("Use current UTC date/time (when action is run)");
    source.Add<TRadioButton>("rbSpecific").SetCaption("Use specific date/time");
    source.Add<TRadioButton>("rbVariable").SetCaption("Use DateTime Variable");
    Add<TDateTimePicker>("dtpDate").SetKind(dtkDate);
    Add<TDateTimePicker>("dtpTime").SetKind(dtkTime);
    Add<TVariableCombo>("cbInputVariable");
    auto& type = Add<TComboBox>("cbManipulationType");
    type.SetStyle(csDropDownList);
    // The item index is cast to TManipulationType when the page is written, so the items must
    // stand in the order of the enum.
    type.SetItems({"Add", "Subtract"});
    Add<TEdit>("edtManipulationValue");
    auto& unit = Add<TComboBox>("cbManipulationUnit");
    unit.SetStyle(csDropDownList);
    // Index and TManipulationUnit value are converted into each other, so this order must match
    // the enum as well.
    unit.SetItems({"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years"});
    Add<TLabel>("lblVariable").SetCaption("Put into variable");
    auto& variables = Add<TVariableCombo>("cbVariables");
    variables.SetUpdatableOnly(true);
    Add<TLabel>("lblVariableType");
    Add<TLabel>("lblFormat").SetCaption("Date/Time format (not available for DateTime Variables)");
    Add<TEdit>("edtFormat");
    Add<TLabel>("lblExample");
    Add<TCheckBox>("chkForceSeparators").SetCaption("Force date separators");
    // The source decides both which inputs are enabled and which moment the example shows, so a
    // click goes through the full update.
    for (const char* name : {"rbCurrent", "rbUTC", "rbSpecific", "rbVariable"})
      Find<TRadioButton>(name).OnClick = [this] { UpdateState(); };
    variables.OnSelect = [this] { UpdateState(); };
    // The format and the pickers affect nothing but the example, so these three skip the state
    // update.
    Find<TEdit>("edtFormat").OnChange = [this] { UpdateExample(); };
    Find<TDateTimePicker>("dtpDate").OnChange = [this] { UpdateExample(); };
    Find<TDateTimePicker>("dtpTime").OnChange = [this] { UpdateExample(); };
  }

  void ReadActionData(ILWAction* action) override {
    // Must be set before UpdateState runs below, because ExpandedFormat uses it to expand the
    // format for the example.
    action_ = action;
    auto& a = PageAction<TDateTimeAction>(action, "GetDateTime");
    // Indexed by DateSource, whose order is not that of the buttons on the page: UTC comes last
    // here but second there.
    static const char* const radios[] = {"rbCurrent", "rbSpecific", "rbVariable", "rbUTC"};
    Find<TRadioButton>(radios[a.DateSource]).SetChecked(true);
    // The stored date is shown only for the specified source. The others start the pickers at the
    // current moment, in UTC or local time, and WriteActionData stores whatever the pickers hold.
    TDateTime shown = a.DateSource == UseUTC ? NowUTC() : a.DateSource == UseSpecified ? a.TheDate : Now();
    Find<TDateTimePicker>("dtpDate").SetDateTime(DateOf(shown));
    Find<TDateTimePicker>("dtpTime").SetDateTime(TimeOf(shown));
    auto& input = Find<TVariableCombo>("cbInputVariable");
    input.Refresh();
    input.SetText(a.InputVariable);
    Find<TComboBox>("cbManipulationType").SetItemIndex(a.ManipulationType);
    Find<TEdit>("edtManipulationValue").SetText(a.ManipulationValue);
    Find<TComboBox>("cbManipulationUnit").SetItemIndex(a.ManipulationUnit);
    auto& variables = Find<TVariableCombo>("cbVariables");
    variables.Refresh();
    variables.SetText(a.LWVariable);
    Find<TEdit>("edtFormat").SetText(a.DateFormat);
    Find<TCheckBox>("chkForceSeparators").SetChecked(a.ForceSeparators);
    UpdateState();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TDateTimeAction>(action, "GetDateTime");
    a.DateSource = Source();
    // A TDateTime counts days in its whole part and the time of day in its fraction, so adding the
    // two parts gives the full moment; noon, for example, adds 0.5.
    a.TheDate =
        DateOf(Find<TDateTimePicker>("dtpDate").DateTime()) + TimeOf(Find<TDateTimePicker>("dtpTime").DateTime());
    a.InputVariable = Find<TVariableCombo>("cbInputVariable").Text();
    // A list with nothing selected reports index -1, which is no value of the enum. The max turns
    // it into 0, the first item.
    a.ManipulationType = static_cast<TManipulationType>(std::max(0, Find<TComboBox>("cbManipulationType").ItemIndex()));
    a.ManipulationValue = Find<TEdit>("edtManipulationValue").Text();
    a.ManipulationUnit = static_cast<TManipulationUnit>(std::max(0, Find<TComboBox>("cbManipulationUnit").ItemIndex()));
    a.LWVariable = Find<TVariableCombo>("cbVariables").Text();
    a.DateFormat = Find<TEdit>("edtFormat").Text();
    a.ForceSeparators = Find<TCheckBox>("chkForceSeparators").Checked();
  }

  // Gathers both problems before showing them, so the user gets a single message. The input
  // variable is required only when it is the chosen source, the output variable in each case.
  bool Validate() override {
    std::string problems;
    if (Source() == UseInputVariable && Find<TVariableCombo>("cbInputVariable").Text().empty())
      problems += "No Input variable selected\r\n";
    if (Find<TVariableCombo>("cbVariables").Text().empty()) problems += "No Output variable selected";
    if (problems.empty()) return true;
    ShowMessage(problems);
    return false;
  }

 private:
  // Falls back to UseCurrent when none of the other three buttons is checked, so callers get a
  // usable value even before a button is set.
  TDateSource Source() {
    if (Find<TRadioButton>("rbUTC").Checked()) return UseUTC;
    if (Find<TRadioButton>("rbSpecific").Checked()) return UseSpecified;
    if (Find<TRadioButton>("rbVariable").Checked()) return UseInputVariable;
    return UseCurrent;
  }

  void UpdateState() {
    const TDateSource source = Source();
    Find<TDateTimePicker>("dtpDate").SetEnabled(source == UseSpecified);
    Find<TDateTimePicker>("dtpTime").SetEnabled(source == UseSpecified);
    Find<TVariableCombo>("cbInputVariable").SetEnabled(source == UseInputVariable);
    std::string typeName;
    bool isDate = false;
    const std::string name = Find<TVariableCombo>("cbVariables").Text();
    // Without a host, a name or a variable of that name, the type label stays blank and the format
    // remains editable.
    if (IActionHost* host = CurrentHost(); host && !name.empty())
      if (auto v = host->Variables().Find(name)) {
        typeName = VariableTypeName(v->type);
        isDate = v->type == TVariableType::DateTime;
      }
    Find<TLabel>("lblVariableType").SetCaption(typeName);
    // A DateTime variable receives its value in a fixed form and not through the format, so there
    // is nothing to edit for it.
    Find<TEdit>("edtFormat").SetEnabled(!isDate);
    UpdateExample();
  }

  // The format expanded without raising: text that does not expand shows
  // as it stands.
  std::string ExpandedFormat(const std::string& text) const {
    // A null action, or one that cannot expand strings, gives the text back as typed. An exception
    // gives an empty text, which makes UpdateExample hide the label.
    auto* expand = dynamic_cast<IStringExpand*>(action_);
    if (!expand) return text;
    try {
      return expand->ExpandString(text, false);
    } catch (const std::exception&) {
      return "";
    }
  }

  void UpdateExample() {
    auto& example = Find<TLabel>("lblExample");
    const std::string format = ExpandedFormat(Find<TEdit>("edtFormat").Text());
    example.SetVisible(!format.empty());
    if (format.empty()) return;
    // The three other sources take what the pickers hold, even while these are disabled.
    TDateTime when = Source() == UseCurrent ? Now()
                                            : DateOf(Find<TDateTimePicker>("dtpDate").DateTime()) +
                                                  TimeOf(Find<TDateTimePicker>("dtpTime").DateTime());
    // The format may be half typed at this point. If it cannot be formatted, the bare word
    // replaces the previous example, which would no longer fit.
    try {
      example.SetCaption("Example: " + FormatDateTime(format, when));
    } catch (const std::exception&) {
      example.SetCaption("Example: ");
    }
  }
};

// Edits a TDiskInfoAction, whose drive is either a fixed letter or read from a variable at run
// time. The radio buttons pick one and UpdateEnabled enables only the matching list, but both
// values are written to the action whichever is in use.
class TDiskFreeSpaceFrame : public TLWFramePage {
 public:
  TDiskFreeSpaceFrame() : TLWFramePage("Get Drive Free Space") {
    auto& letter = Add<TRadioButton>("rbLetter");
    letter.SetCaption("Drive letter:");
    auto& drives = Add<TComboBox>("cbDrive");
    drives.SetStyle(csDropDownList);
    // Lists all 26 letters whether or not they are mapped to a folder; the action tests that when
    // it runs.
    for (char c = 'A'; c <= 'Z'; ++c) drives.AddItem(std::string(1, c));
    auto& fromVariable = Add<TRadioButton>("rbVariable");
    fromVariable.SetCaption("Drive letter from variable:");
    Add<TVariableCombo>("cbDriveVariable");
    Add<TLabel>("lblTarget").SetCaption("Read into variable:");
    Add<TVariableCombo>("cbVariable").SetUpdatableOnly(true);
    letter.OnClick = [this] { UpdateEnabled(); };
    fromVariable.OnClick = [this] { UpdateEnabled(); };
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TDiskInfoAction>(action, "Get Drive Free Space");
    Find<TRadioButton>(a.DriveFromVariable ? "rbVariable" : "rbLetter").SetChecked(true);
    Find<TComboBox>("cbDrive").SetText(a.Drive);
    SelectOrFirst(Find<TVariableCombo>("cbDriveVariable"), a.DriveVariable);
    SelectOrFirst(Find<TVariableCombo>("cbVariable"), a.LWVariable);
    UpdateEnabled();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TDiskInfoAction>(action, "Get Drive Free Space");
    a.DriveFromVariable = Find<TRadioButton>("rbVariable").Checked();
    std::string drive = Find<TComboBox>("cbDrive").Text();
    // With no letter selected, C is stored, which is also the default of the action's Drive
    // property.
    a.Drive = drive.empty() ? "C" : drive;
    a.DriveVariable = Find<TVariableCombo>("cbDriveVariable").Text();
    a.LWVariable = Find<TVariableCombo>("cbVariable").Text();
  }

 private:
  // Refreshes first, as the index must belong to the current list. A name that is not in it
  // selects the first entry, and writing the page then stores that entry instead of the old name.
  static void SelectOrFirst(TVariableCombo& combo, const std::string& name) {
    combo.Refresh();
    int index = combo.IndexOf(name);
    combo.SetItemIndex(index >= 0 ? index : 0);
  }
  void UpdateEnabled() {
    const bool fromVariable = Find<TRadioButton>("rbVariable").Checked();
    Find<TComboBox>("cbDrive").SetEnabled(!fromVariable);
    Find<TVariableCombo>("cbDriveVariable").SetEnabled(fromVariable);
  }
};

}  // namespace

// The frames are local to this source file, so other code obtains them through these two
// factories.
std::vector<TPropertyPageFactory> TDateTimeActionPages() { return {PageFactory<TGetDateTimeFrame>()}; }
std::vector<TPropertyPageFactory> TDiskInfoActionPages() { return {PageFactory<TDiskFreeSpaceFrame>()}; }

}  // namespace lw
