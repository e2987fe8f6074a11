// Standard controls: buttons, edits, memo, check boxes, radio buttons,
// spin, numeric and date edits.
//
// Events follow the toolkit, because page code guards its loading by them:
// setting an edit's text in code fires OnChange when the text changes;
// setting a check box's Checked or State fires OnClick when it changes;
// checking a radio button fires its OnClick. The User* operations do what a
// user's typing or clicking does, events included.
#pragma once

#include "Platform/UI/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class TButton : public TControl {
 public:
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool value) { default_ = value; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  // Hands the button's modal result to its form (mrNone included, so an
  // OnClick may still set one), then runs the action or OnClick.
  void UserClick() override;

 private:
  int modal_result_ = 0;
  bool default_ = false;
  bool cancel_ = false;
};

class TEdit : public TControl {
 public:
  TEdit() { SetColor(clWindow); }
  const std::string& Text() const { return text_; }
  // Fires OnChange when the text changes.
  void SetText(const std::string& text);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  // Set by typing, cleared by the code that loads the edit.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  // Replaces the text as typed by a user: Modified, then OnChange.
  void UserType(const std::string& text);

  TNotifyEvent OnChange;

 protected:
  virtual void Change();

 private:
  std::string text_;
  bool read_only_ = false;
  bool modified_ = false;
};

// An edit with a browse button and an optional second button.
class TButtonEdit : public TEdit {
 public:
  bool ButtonVisible() const { return button_visible_; }
  void SetButtonVisible(bool value) { button_visible_ = value; }
  bool ButtonEnabled() const { return button_enabled_; }
  void SetButtonEnabled(bool value) { button_enabled_ = value; }
  const std::string& ButtonHint() const { return button_hint_; }
  void SetButtonHint(const std::string& hint) { button_hint_ = hint; }
  bool AltBtnVisible() const { return alt_visible_; }
  void SetAltBtnVisible(bool value) { alt_visible_ = value; }
  bool AltBtnEnabled() const { return alt_enabled_; }
  void SetAltBtnEnabled(bool value) { alt_enabled_ = value; }
  const std::string& AltBtnHint() const { return alt_hint_; }
  void SetAltBtnHint(const std::string& hint) { alt_hint_ = hint; }

  void UserPressButton();
  void UserPressAltButton();

  TNotifyEvent OnButtonClick;
  TNotifyEvent OnAltBtnClick;

 private:
  // A user's press of one of the buttons: refused while it is hidden or
  // disabled, else its handler runs.
  void PressButton(const std::string& operation, bool visible, bool enabled, const TNotifyEvent& onClick);

  bool button_visible_ = true;
  bool button_enabled_ = true;
  std::string button_hint_;
  bool alt_visible_ = false;
  bool alt_enabled_ = true;
  std::string alt_hint_;
};

// An edit that shows its text masked; the text itself is plain.
class TPasswordEdit : public TEdit {
 public:
  char PasswordChar() const { return password_char_; }
  void SetPasswordChar(char c) { password_char_ = c; }

 private:
  char password_char_ = '*';
};

class TMemo : public TControl {
 public:
  TMemo() { SetColor(clWindow); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Fires OnChange when the lines change.
  void SetLines(const std::vector<std::string>& lines);
  // The lines joined by CR LF; setting splits at CR LF or LF.
  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  void UserType(const std::string& text);

  TNotifyEvent OnChange;

 private:
  std::vector<std::string> lines_;
  bool read_only_ = false;
  bool modified_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TControl {
 public:
  TCheckBoxState State() const { return state_; }
  // Fires OnClick when the state changes. Code may set cbGrayed whatever
  // AllowGrayed says; AllowGrayed only lets a user's click reach it.
  void SetState(TCheckBoxState state);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool value) { allow_grayed_ = value; }
  // Unchecked goes to grayed (with AllowGrayed) or checked, checked to
  // unchecked, grayed to checked.
  void UserClick() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allow_grayed_ = false;
};

// Radio buttons with the same parent exclude each other: checking one
// clears the others (silently) and fires its OnClick.
class TRadioButton : public TControl {
 public:
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // Checks the button; nothing happens when it is checked already.
  void UserClick() override;

 private:
  bool checked_ = false;
};

class TRadioGroup : public TControl {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item) { items_.push_back(item); }
  int ItemIndex() const { return item_index_; }
  // Fires OnClick when the index changes (-1 for none).
  void SetItemIndex(int index);
  void UserSelect(int index);

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
};

// An integer edit with bounds; the value is the text read as a number (the
// minimum when it is none), and setting it clamps when the bounds differ.
class TSpinEdit : public TEdit {
 public:
  TSpinEdit() { SetText("0"); }
  int64_t Value() const;
  void SetValue(int64_t value);
  int64_t MinValue() const { return min_; }
  void SetMinValue(int64_t v) { min_ = v; }
  int64_t MaxValue() const { return max_; }
  void SetMaxValue(int64_t v) { max_ = v; }
  int64_t Increment() const { return increment_; }
  void SetIncrement(int64_t v) { increment_ = v; }
  // The up or down arrow, steps times (negative for down).
  void UserSpin(int steps);

 private:
  int64_t min_ = 0;
  int64_t max_ = 0;
  int64_t increment_ = 1;
};

// A numeric edit: the text shows Value in DisplayFormat ("0.00", "#,##0",
// ",0.###": zeros after the point are kept, hashes shown when needed, a
// comma before the point groups thousands); leaving the edit reformats it.
class TNumericEdit : public TEdit {
 public:
  TNumericEdit() { SetValue(0); }
  double Value() const;
  int64_t IntValue() const;
  void SetValue(double value);
  double Min() const { return min_; }
  void SetMin(double v) { min_ = v; }
  double Max() const { return max_; }
  void SetMax(double v) { max_ = v; }
  // Clamp to Min..Max on SetValue and on leaving the edit.
  bool CheckRange() const { return check_range_; }
  void SetCheckRange(bool v) { check_range_ = v; }
  bool IntegerOnly() const { return integer_only_; }
  void SetIntegerOnly(bool v);
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(const std::string& format);

 protected:
  void DoExit() override;

 private:
  std::string Format(double value) const;
  double min_ = 0;
  double max_ = 0;
  bool check_range_ = false;
  bool integer_only_ = true;
  std::string display_format_;
};

// The text of a number in a display format (see TNumericEdit).
std::string FormatNumber(double value, const std::string& format, bool integerOnly);

enum TDateTimeKind { dtkDate, dtkTime };

// A date or time picker holding a TDateTime (days since 1899-12-30, the
// time of day as the fraction). Setting it in code fires nothing.
class TDateTimePicker : public TControl {
 public:
  TDateTimeKind Kind() const { return kind_; }
  void SetKind(TDateTimeKind kind) { kind_ = kind; }
  double DateTime() const { return value_; }
  void SetDateTime(double value) { value_ = value; }
  double Date() const;
  double Time() const;
  // A user picks a value: OnChange.
  void UserSetDateTime(double value);

  TNotifyEvent OnChange;

 private:
  TDateTimeKind kind_ = dtkDate;
  double value_ = 0;
};

}  // namespace lw
