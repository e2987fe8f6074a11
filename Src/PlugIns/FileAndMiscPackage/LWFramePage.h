// The base of LWFile's property pages: a UI-kit frame that answers
// IPropertyPage, with the helpers its pages use to add labelled controls,
// browse edits, variable combos and file-set lists.
#pragma once

#include "Host/Action.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

// The names of the project's file sets, in the project's order; empty
// without an action or a host, or when the project cannot say.
std::vector<std::string> ProjectFileSetNames(ILWAction* action);

// Reloads a variable list and selects the stored name. A stored name the
// list does not offer (a variable defined later, or one typed in the
// inspector) is added, so reading and writing a page keeps the setting.
void SelectVariable(TVariableCombo& combo, const std::string& name);

class TLWFramePage : public TFrame, public IPropertyPage {
 public:
  explicit TLWFramePage(std::string pageName) : pageName_(std::move(pageName)) { SetName(pageName_); }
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
  // A check box, a radio button, an edit, ... added to the page, with a
  // caption when one is given.
  template <class T>
  T& Control(const std::string& name, const std::string& caption = "") {
    T& control = Add<T>(name);
    if (!caption.empty()) control.SetCaption(caption);
    return control;
  }

  // Wires edit's button to a file dialog that starts from the edit's
  // expanded text and replaces the text with the chosen file.
  void BrowseFileButton(TButtonEdit& edit, const std::string& title, const std::string& filter,
                        const std::string& defaultExt = "", unsigned options = 0);
  // The same with a folder dialog; alt puts it on the edit's second button.
  void BrowseFolderButton(TButtonEdit& edit, const std::string& title, bool alt = false);
  // A browse edit added to parent whose button asks for a file.
  TButtonEdit& AddFileEdit(TWinControl& parent, const std::string& name, const std::string& title,
                           const std::string& filter, const std::string& defaultExt = "") {
    auto& edit = parent.Add<TButtonEdit>(name);
    BrowseFileButton(edit, title, filter, defaultExt);
    return edit;
  }
  TButtonEdit& AddFolderEdit(TWinControl& parent, const std::string& name, const std::string& title) {
    auto& edit = parent.Add<TButtonEdit>(name);
    BrowseFolderButton(edit, title);
    return edit;
  }
  // A browse edit added to the page; mustExist asks for an existing file.
  TButtonEdit& FileEdit(const std::string& name, const std::string& title, const std::string& filter,
                        bool mustExist = false, const std::string& defaultExt = "") {
    auto& edit = Add<TButtonEdit>(name);
    BrowseFileButton(edit, title, filter, defaultExt,
                     ofHideReadOnly | ofEnableSizing | (mustExist ? ofFileMustExist : 0u));
    return edit;
  }
  TButtonEdit& FolderEdit(const std::string& name, const std::string& title) { return AddFolderEdit(*this, name, title); }

  // The host's variable combo: an empty entry, then the updatable variables.
  TVariableCombo& VariableCombo(const std::string& name);
  // Selects the entry equal to the name, the first (empty) one when none is.
  static void SelectListedVariable(TVariableCombo& combo, const std::string& name);

  // The action being edited, for the browse functions.
  void Remember(ILWAction* action) { action_ = action; }
  ILWAction* action_ = nullptr;

 private:
  std::string pageName_;
};

// Casts the page's action to the class it edits; raises EUIError otherwise.
template <class T>
T& PageAction(ILWAction* action, const char* page) {
  auto* typed = dynamic_cast<T*>(action);
  if (!typed) throw EUIError(std::string("The page ") + page + " was given an action of another kind");
  return *typed;
}

}  // namespace lw
