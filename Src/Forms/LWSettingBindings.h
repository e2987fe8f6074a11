// Page controls bound to the settings of an action (or a settings object) of
// class A: a page lists each control once with the setting it shows, and
// Read and Write copy every binding in the order it was made. What a page
// does beyond the plain copy (enabling rules, modes worked out from several
// controls) stays in the page. TSetBoxes shows one set setting (a bit mask)
// as one check box per member.
#pragma once

#include "Host/Value.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lw {

template <class A>
class TSettingBindings {
 public:
  using TReader = std::function<void(const A&)>;
  using TWriter = std::function<void(A&)>;

  // Any pair of copies, for a setting behind accessors.
  void Bind(TReader read, TWriter write) { bindings_.push_back({std::move(read), std::move(write)}); }

  // An edit (a browse edit, a password edit) showing a string setting.
  void Text(TEdit& edit, std::string A::*setting) {
    Bind([&edit, setting](const A& a) { edit.SetText(a.*setting); },
         [&edit, setting](A& a) { a.*setting = edit.Text(); });
  }
  // A memo showing a string setting as lines; written back joined by CR LF.
  void Text(TMemo& memo, std::string A::*setting) {
    Bind([&memo, setting](const A& a) { memo.SetText(a.*setting); },
         [&memo, setting](A& a) { a.*setting = memo.Text(); });
  }
  // A memo showing a list setting, one entry per line.
  void Lines(TMemo& memo, TStringVector A::*setting) {
    Bind([&memo, setting](const A& a) { memo.SetLines(a.*setting); },
         [&memo, setting](A& a) { a.*setting = memo.Lines(); });
  }
  // A list box showing a list setting, one entry per item.
  void Lines(TListBox& list, TStringVector A::*setting) {
    Bind([&list, setting](const A& a) { list.SetItems(a.*setting); },
         [&list, setting](A& a) { a.*setting = list.Items(); });
  }
  void Check(TCheckBox& box, bool A::*setting) {
    Bind([&box, setting](const A& a) { box.SetChecked(a.*setting); },
         [&box, setting](A& a) { a.*setting = box.Checked(); });
  }
  // One radio button of a choice: reading checks it when the setting holds
  // value; writing stores value when it is checked, so a choice whose
  // buttons are all unchecked keeps the stored value.
  template <class E, class B>
  void Radio(TRadioButton& button, E B::*setting, std::type_identity_t<E> value) {
    static_assert(std::is_base_of_v<B, A>, "the setting belongs to the action class or one of its bases");
    Bind(
        [&button, setting, value](const A& a) {
          if (a.*setting == value) button.SetChecked(true);
        },
        [&button, setting, value](A& a) {
          if (button.Checked()) a.*setting = value;
        });
  }
  // A drop-down list of fixed texts: reading selects the entry equal to the
  // setting (none when it is not listed); writing stores the selected text,
  // empty when nothing is selected.
  void Choice(TComboBox& combo, std::string A::*setting) {
    Bind([&combo, setting](const A& a) { combo.SetText(a.*setting); },
         [&combo, setting](A& a) { a.*setting = combo.Text(); });
  }
  // A numeric edit showing a whole-number setting.
  void Number(TNumericEdit& edit, int A::*setting) {
    Bind([&edit, setting](const A& a) { edit.SetValue(a.*setting); },
         [&edit, setting](A& a) { a.*setting = static_cast<int>(edit.IntValue()); });
  }

  void Read(const A& action) const {
    for (const auto& binding : bindings_) binding.read(action);
  }
  void Write(A& action) const {
    for (const auto& binding : bindings_) binding.write(action);
  }

 private:
  struct TBinding {
    TReader read;
    TWriter write;
  };
  std::vector<TBinding> bindings_;
};

// One check box per member of a set setting (a bit mask).
class TSetBoxes {
 public:
  void Bind(TCheckBox& box, int member) { boxes_.push_back({&box, member}); }
  void Read(int64_t set) const {
    for (const auto& b : boxes_) b.box->SetChecked((set & (int64_t{1} << b.member)) != 0);
  }
  int64_t Value() const {
    int64_t set = 0;
    for (const auto& b : boxes_)
      if (b.box->Checked()) set |= int64_t{1} << b.member;
    return set;
  }
  void SetEnabled(bool enabled) const {
    for (const auto& b : boxes_) b.box->SetEnabled(enabled);
  }

 private:
  struct Box {
    TCheckBox* box;
    int member;
  };
  std::vector<Box> boxes_;
};

}  // namespace lw
