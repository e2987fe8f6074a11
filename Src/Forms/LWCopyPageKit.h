// Small pieces shared by the xcopy and robocopy pages: check boxes bound to
// Boolean settings and set members bound to check boxes.
#pragma once

#include "Host/Action.h"
#include "Platform/UI/StdControls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// Check boxes that show Boolean settings of an action of class A.
template <class A>
class TCheckBindings {
 public:
  void Bind(TCheckBox& box, bool A::*setting) { bindings_.push_back({&box, setting}); }
  void Read(const A& action) const {
    for (const auto& b : bindings_) b.box->SetChecked(action.*b.setting);
  }
  void Write(A& action) const {
    for (const auto& b : bindings_) action.*b.setting = b.box->Checked();
  }

 private:
  struct Binding {
    TCheckBox* box;
    bool A::*setting;
  };
  std::vector<Binding> bindings_;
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
