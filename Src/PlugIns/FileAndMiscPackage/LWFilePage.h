// The base of LWFile's property pages: a frame of the UI kit that is an
// IPropertyPage, with helpers that add labelled controls.
#pragma once

#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <stdexcept>
#include <string>

namespace lw {

class TLWFilePage : public TFrame, public IPropertyPage {
 public:
  explicit TLWFilePage(std::string pageName) : pageName_(std::move(pageName)) {}
  std::string PageName() override { return pageName_; }

 protected:
  template <class T>
  static T& ActionAs(ILWAction* action) {
    auto* typed = dynamic_cast<T*>(action);
    if (!typed) throw std::invalid_argument("Page: the action is not a " + T::ClassInfo().ClassName());
    return *typed;
  }
  TLabel& AddLabel(TWinControl& parent, const std::string& name, const std::string& caption) {
    auto& label = parent.Add<TLabel>(name);
    label.SetCaption(caption);
    return label;
  }
  template <class T>
  T& AddCaptioned(TWinControl& parent, const std::string& name, const std::string& caption) {
    auto& control = parent.Add<T>(name);
    control.SetCaption(caption);
    return control;
  }
  // A browse edit whose button asks for a file, starting from the edit's
  // text, and takes the chosen one.
  TButtonEdit& AddFileEdit(TWinControl& parent, const std::string& name, const std::string& title,
                           const std::string& filter, const std::string& defaultExt = "") {
    auto& edit = parent.Add<TButtonEdit>(name);
    edit.OnButtonClick = [this, &edit, title, filter, defaultExt] {
      std::string chosen;
      if (TUIFunctions::ActionBrowseForFile(action_, Expanded(edit.Text()), title, filter, defaultExt, 0, chosen))
        edit.SetText(chosen);
    };
    return edit;
  }
  TButtonEdit& AddFolderEdit(TWinControl& parent, const std::string& name, const std::string& title) {
    auto& edit = parent.Add<TButtonEdit>(name);
    edit.OnButtonClick = [this, &edit, title] {
      std::string chosen;
      if (TUIFunctions::ActionBrowseForDirectory(action_, Expanded(edit.Text()), title, chosen)) edit.SetText(chosen);
    };
    return edit;
  }
  // The action being edited, for the browse functions.
  void Remember(ILWAction* action) { action_ = action; }
  // Browse dialogs start from the expanded text; text that does not expand
  // starts them empty.
  std::string Expanded(const std::string& text) const {
    auto* expand = dynamic_cast<IStringExpand*>(action_);
    if (!expand) return text;
    try {
      return expand->ExpandString(text, true);
    } catch (const std::exception&) {
      return "";
    }
  }

 private:
  std::string pageName_;
  ILWAction* action_ = nullptr;
};

}  // namespace lw
