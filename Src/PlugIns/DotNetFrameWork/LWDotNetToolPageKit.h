// What the pages of the SDK and framework tool actions share: a page whose
// controls are bound to the settings of its action class (on the version
// page base or on a plain frame), and the three kinds of browse button
// these pages use. The binding is the Forms one (TSettingBindings); this
// page exists only to read the version panel of the .NET base page first.
#pragma once

#include "Forms/LWSettingBindings.h"
#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"

#include <string>
#include <type_traits>

namespace lw {

// Wires the edit's button to GetFile with the filter: the host's file
// dialog "Select File", started from the edit's text expanded through the
// action. The page's action is read when the button is pressed.
void WireGetFile(TButtonEdit& edit, ILWAction* const* action, const std::string& filter);

// Wires the edit's button to an open dialog of the page's own: its file name
// is the edit's text expanded through the action (text that does not expand
// is taken as it stands), or emptyName when that is empty; the chosen file
// replaces the text.
void WireOpenDialog(TButtonEdit& edit, ILWAction* const* action, const std::string& filter,
                    const std::string& emptyName = "");

// Wires the edit's button to the system's folder dialog with the caption,
// started from the edit's text expanded through the action.
void WireSelectDirectory(TButtonEdit& edit, ILWAction* const* action, const std::string& caption);

// Shows the message of a failed page check in an error box; false.
bool RefusePage(const std::string& message);

// A page of action class A whose controls are bound to its settings.
// Reading runs the version panel of the base page first (when Base is the
// version page base), then the bindings, then AfterRead; writing likewise
// with AfterWrite.
template <class A, class Base = TDotNetToolBaseFrame>
class TBoundToolPage : public Base {
 public:
  explicit TBoundToolPage(std::string pageName) : Base(std::move(pageName)) {}

  void ReadActionData(ILWAction* action) override {
    if constexpr (std::is_base_of_v<TDotNetToolBaseFrame, Base>) Base::ReadActionData(action);
    A& typed = this->template ActionAs<A>(action);
    this->Remember(action);
    bindings_.Read(typed);
    AfterRead(typed);
  }
  void WriteActionData(ILWAction* action) override {
    if constexpr (std::is_base_of_v<TDotNetToolBaseFrame, Base>) Base::WriteActionData(action);
    A& typed = this->template ActionAs<A>(action);
    bindings_.Write(typed);
    AfterWrite(typed);
  }

 protected:
  virtual void AfterRead(A& action) { (void)action; }
  virtual void AfterWrite(A& action) { (void)action; }

  // Sets the caption of the base page's heading.
  void Heading(const std::string& caption) {
    if constexpr (std::is_base_of_v<TDotNetToolBaseFrame, Base>) this->lblMain->SetCaption(caption);
  }
  // Controls added to parent (the page itself unless given), with their
  // caption where one is given.
  template <class C>
  C& Place(TWinControl& parent, const std::string& name, const std::string& caption = "") {
    C& control = parent.template Add<C>(name);
    if (!caption.empty()) control.SetCaption(caption);
    return control;
  }
  TButtonEdit& GetFileEdit(TWinControl& parent, const std::string& name, const std::string& filter) {
    TButtonEdit& edit = parent.template Add<TButtonEdit>(name);
    WireGetFile(edit, &this->action_, filter);
    return edit;
  }
  TButtonEdit& NoBrowseEdit(TWinControl& parent, const std::string& name) {
    TButtonEdit& edit = parent.template Add<TButtonEdit>(name);
    edit.SetButtonVisible(false);
    return edit;
  }

  TSettingBindings<A> bindings_;
};

}  // namespace lw
