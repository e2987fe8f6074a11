/*
 * Carries out the state changes of the standard controls and decides when their events fire.
 * Setting a text, memo lines, a check state or a radio choice first compares with the old value
 * and stops when they are equal, so a handler that sets the same value again does not loop. User
 * operations run between BeginUser and EndUser, and typing, spinning and checking then use the
 * same setters as code does. Spin and numeric edits store no number: their value is parsed from
 * the text each time and written back through SetText.
 */
#include "Platform/UI/StdControls.h"

#include "Platform/StrUtils.h"
#include "Platform/UI/Forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lw {

// ---- TButton ----

void TButton::UserClick() {
  BeginUser("click");
  if (TForm* form = ParentForm()) {
    form->SetModalResult(modal_result_);
  }
  Click();
  EndUser();
}

// ---- TEdit ----

void TEdit::SetText(const std::string& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  Change();
}

void TEdit::Change() {
  if (OnChange) {
    OnChange();
  }
}

void TEdit::UserType(const std::string& text) {
  BeginUser("type into");
  if (read_only_) {
    throw EUIError("Cannot type into " + Describe() + ": it is read-only");
  }
  // Set before the text, so an OnChange handler already sees it; it is set even when the typed
  // text equals the old one and OnChange stays silent.
  modified_ = true;
  SetText(text);
  EndUser();
}

void TButtonEdit::UserPressButton() {
  PressButton("press the button of", button_visible_, button_enabled_, OnButtonClick);
}

void TButtonEdit::UserPressAltButton() {
  PressButton("press the second button of", alt_visible_, alt_enabled_, OnAltBtnClick);
}

void TButtonEdit::PressButton(const std::string& operation, bool visible, bool enabled, const TNotifyEvent& onClick) {
  // BeginUser is asked about the edit as a whole; the two flags below concern just the one button.
  BeginUser(operation);
  if (!visible) {
    throw EUIError("Cannot " + operation + " " + Describe() + ": the button is hidden");
  }
  if (!enabled) {
    throw EUIError("Cannot " + operation + " " + Describe() + ": the button is disabled");
  }
  if (onClick) {
    onClick();
  }
  EndUser();
}

// ---- TMemo ----

void TMemo::SetLines(const std::vector<std::string>& lines) {
  if (lines == lines_) {
    return;
  }
  lines_ = lines;
  if (OnChange) {
    OnChange();
  }
}

std::string TMemo::Text() const { return JoinStrings(lines_, "\r\n"); }

void TMemo::SetText(const std::string& text) {
  std::vector<std::string> lines;
  // An empty text means no lines, not one empty line. A final line break ends the last line and
  // starts no new one: "a\r\nb\r\n" splits into "a\r", "b\r" and "", and ends as "a" and "b".
  if (!text.empty()) {
    lines = SplitString(text, "\n");
    for (auto& line : lines) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
    }
    if (text.back() == '\n') {
      lines.pop_back();
    }
  }
  SetLines(lines);
}

void TMemo::UserType(const std::string& text) {
  BeginUser("type into");
  if (read_only_) {
    throw EUIError("Cannot type into " + Describe() + ": it is read-only");
  }
  modified_ = true;
  SetText(text);
  EndUser();
}

// ---- TCheckBox, TRadioButton, TRadioGroup ----

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == state_) {
    return;
  }
  state_ = state;
  Click();
}

void TCheckBox::UserClick() {
  BeginUser("click");
  switch (state_) {
    case cbUnchecked: SetState(allow_grayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
  EndUser();
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) {
    return;
  }
  checked_ = checked;
  // Unchecking is silent and may leave the group with no button checked.
  if (!checked) {
    return;
  }
  // The group is found among the components of the same Owner. The others are cleared before
  // Click, so a handler finds this button alone checked.
  if (TComponent* owner = Owner()) {
    for (size_t i = 0; i < owner->ComponentCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(&owner->Component(i));
      if (sibling != nullptr && sibling != this) {
        sibling->checked_ = false;
      }
    }
  }
  Click();
}

void TRadioButton::UserClick() {
  BeginUser("click");
  SetChecked(true);
  EndUser();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // An index past the new end is dropped without a Click; one still in range is kept, even if
  // another item now stands there.
  if (item_index_ >= static_cast<int>(items_.size())) {
    item_index_ = -1;
  }
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    throw EUIError("Item index " + std::to_string(index) + " out of range in " + Describe() + " (" +
                   std::to_string(items_.size()) + " items)");
  }
  if (index == item_index_) {
    return;
  }
  item_index_ = index;
  Click();
}

void TRadioGroup::UserSelect(int index) {
  BeginUser("select in");
  // Code may pass -1 to SetItemIndex to select nothing, but a user cannot.
  if (index < 0) {
    throw EUIError("Cannot select item " + std::to_string(index) + " in " + Describe());
  }
  SetItemIndex(index);
  EndUser();
}

// ---- TSpinEdit ----

int64_t TSpinEdit::Value() const {
  int64_t value = 0;
  return TryStrToInt64(Text(), value) ? value : min_;
}

void TSpinEdit::SetValue(int64_t value) {
  // Equal bounds, as by default, mean no limit.
  if (max_ != min_) {
    value = std::max(min_, std::min(max_, value));
  }
  SetText(IntToStr(value));
}

void TSpinEdit::UserSpin(int steps) {
  BeginUser("spin");
  SetModified(true);
  // With bounds 0 to 10, increment 5 and text "9", one step gives 14, which SetValue cuts to 10.
  SetValue(Value() + steps * increment_);
  EndUser();
}

// ---- TNumericEdit ----

std::string FormatNumber(double value, const std::string& format, bool integerOnly) {
  // Just the part before the first ";" is used. It is cut into literal text before the first
  // placeholder, the number pattern, and literal text after the last placeholder.
  std::string section = format.substr(0, format.find(';'));
  size_t first = section.find_first_of("#0,.");
  if (first == std::string::npos) {
    if (integerOnly) {
      return section + IntToStr(static_cast<int64_t>(std::llround(value)));
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return section + buffer;
  }
  size_t last = section.find_last_of("#0,.");
  std::string prefix = section.substr(0, first);
  std::string body = section.substr(first, last - first + 1);
  std::string suffix = section.substr(last + 1);
  size_t point = body.find('.');
  bool grouped = body.substr(0, point).find(',') != std::string::npos;
  int fixed = 0;
  int optional = 0;
  if (point != std::string::npos && !integerOnly) {
    // "0.0##" counts one fixed and two optional decimals.
    for (char c : body.substr(point + 1)) {
      if (c == '0') {
        ++fixed;
      } else if (c == '#') {
        ++optional;
      }
    }
  }
  // The largest double has 309 digits before the point, hence the wide buffer.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", fixed + optional, integerOnly ? std::round(value) : value);
  std::string digits = buffer;
  size_t dot = digits.find('.');
  if (dot != std::string::npos) {
    // Zeros are trimmed down to the fixed decimals: with "0.0##", 2.5 prints as "2.500" and
    // becomes "2.5". With "0.##", 2 prints as "2.00", shrinks to "2." and then loses the bare
    // point.
    size_t keep = dot + 1 + fixed;
    while (digits.size() > keep && digits.back() == '0') {
      digits.pop_back();
    }
    if (digits.back() == '.') {
      digits.pop_back();
    }
  }
  // The sign is taken off while grouping, or -123456 would come out as "-,123,456".
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) {
    digits.erase(0, 1);
  }
  if (grouped) {
    // Commas go in from right to left, so the positions still to come do not move: "1234567.5"
    // gets one at 4, then one at 1, giving "1,234,567.5".
    size_t end = std::min(digits.find('.'), digits.size());
    for (size_t pos = end; pos > 3; pos -= 3) {
      digits.insert(pos - 3, ",");
    }
  }
  return prefix + (negative ? "-" : "") + digits + suffix;
}

double TNumericEdit::Value() const {
  std::string number;
  // Drops group commas and other characters a display format may add, so "1,234.50 m" reads as
  // 1234.5. If the rest is no number, the value is 0.
  for (char c : Text()) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E') {
      number += c;
    }
  }
  double value = 0;
  return TryStrToFloat(number, value) ? value : 0;
}

int64_t TNumericEdit::IntValue() const { return static_cast<int64_t>(std::llround(Value())); }

void TNumericEdit::SetValue(double value) {
  if (check_range_ && max_ > min_) {
    value = std::max(min_, std::min(max_, value));
  }
  SetText(Format(value));
}

void TNumericEdit::SetIntegerOnly(bool v) {
  integer_only_ = v;
  // Rewrites the text at once; decimals rounded away here are lost, as the text is the sole store,
  // and clearing the flag does not bring them back.
  SetValue(Value());
}

void TNumericEdit::SetDisplayFormat(const std::string& format) {
  double value = Value();
  display_format_ = format;
  SetValue(value);
}

std::string TNumericEdit::Format(double value) const { return FormatNumber(value, display_format_, integer_only_); }

void TNumericEdit::DoExit() {
  // Typed text is clamped and formatted before the inherited exit handling runs.
  SetValue(Value());
  TEdit::DoExit();
}

// ---- TDateTimePicker ----

double TDateTimePicker::Date() const { return std::floor(value_); }

// A value of 2.75 has date 2 and time 0.75, which is 18:00.
double TDateTimePicker::Time() const { return value_ - std::floor(value_); }

void TDateTimePicker::UserSetDateTime(double value) {
  BeginUser("pick a value in");
  value_ = value;
  // Fires even when the picked value equals the old one, unlike the edits.
  if (OnChange) {
    OnChange();
  }
  EndUser();
}

}  // namespace lw
