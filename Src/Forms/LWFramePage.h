// The page kit every package builds its pages from: UI-kit frames that
// answer IPropertyPage (TLWFramePage, an action's page) or ILWOptionPage
// (TLWFrameOptionPage, an options object's page), with the helpers pages
// use to add labelled controls, browse edits, variable combos and file-set
// lists, the typed action cast and the page factories.
#pragma once

#include "Host/Action.h"
#include "Host/Options.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The action a page edits as the class the page is written for; raises
// std::invalid_argument naming the page and the action otherwise.
template <class T>
T& PageAction(ILWAction* action, std::string_view page) {
  if (auto* typed = dynamic_cast<T*>(action)) return *typed;
  throw std::invalid_argument("The page \"" + std::string(page) + "\" cannot edit the action \"" +
                              (action ? action->GetActionName() : std::string("(none)")) + "\"");
}

// The factory the host calls to create a page of class T (a property page or
// an option page) each time an action's or an options object's pages open.
template <class T, class... Args>
TPropertyPageFactory PageFactory(Args... args) {
  return [args...] { return std::unique_ptr<IPropertyPage>(std::make_unique<T>(args...)); };
}
template <class T>
TOptionPageFactory OptionPageFactory() {
  return [] { return std::unique_ptr<ILWOptionPage>(std::make_unique<T>()); };
}
// The same for a property editor of the inspector.
template <class T>
TPropertyEditorFactory EditorFactory() {
  return [] { return std::unique_ptr<IPropertyEditor>(std::make_unique<T>()); };
}

// The names of the project's file sets, in the project's order; empty
// without an action or a host, or when the project cannot say.
std::vector<std::string> ProjectFileSetNames(ILWAction* action);
// The names of the project's property sets of the given kinds (a comma
// text of kind names, each in double quotes), in the project's order;
// empty as ProjectFileSetNames.
std::vector<std::string> ProjectPropertySetNames(ILWAction* action, const std::string& kinds);

// Browses for a file for the setting shown in edit: the dialog starts from
// the edit's text expanded through the action (nullptr on an options page)
// and the choice replaces the text. False on Cancel.
bool BrowseFileInto(ILWAction* action, TEdit& edit, const std::string& title, const std::string& filter,
                    const std::string& defaultExt = "", unsigned options = ofHideReadOnly | ofEnableSizing);
// The same with a folder dialog.
bool BrowseFolderInto(ILWAction* action, TEdit& edit, const std::string& title);

// A field named fieldPrefix + name ("edt" + name unless a combo, a list or
// a memo names its own) added to parent after its label "lbl" + name, which
// shows caption and focuses the field.
template <class T>
T& LabelledField(TWinControl& parent, const std::string& name, const std::string& caption,
                 const std::string& fieldPrefix = "edt") {
  auto& label = parent.Add<TLabel>("lbl" + name);
  label.SetCaption(caption);
  auto& field = parent.Add<T>(fieldPrefix + name);
  label.SetFocusControl(&field);
  return field;
}

// Reloads a variable list and selects the stored name. A stored name the
// list does not offer (a variable defined later, or one typed in the
// inspector) is added, so reading and writing a page keeps the setting.
void SelectVariable(TVariableCombo& combo, const std::string& name);

// The frame under both kinds of page: the helpers that add controls and
// wire browse buttons. The browse dialogs start from the edit's text
// expanded through the remembered action (none on an options page).
class TLWPageFrame : public TFrame {
 protected:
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
  // The same, with the dialog's title as the button's hint.
  void HintedFileButton(TButtonEdit& edit, const std::string& title, const std::string& filter,
                        unsigned options = ofHideReadOnly | ofEnableSizing) {
    edit.SetButtonHint(title);
    BrowseFileButton(edit, title, filter, "", options);
  }
  void HintedFolderButton(TButtonEdit& edit, const std::string& title) {
    edit.SetButtonHint(title);
    BrowseFolderButton(edit, title);
  }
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
  TButtonEdit& FolderEdit(const std::string& name, const std::string& title) {
    return AddFolderEdit(*this, name, title);
  }

  // The host's variable combo: an empty entry, then the updatable variables.
  TVariableCombo& VariableCombo(const std::string& name);
  // Selects the entry equal to the name, the first (empty) one when none is.
  static void SelectListedVariable(TVariableCombo& combo, const std::string& name);

  // The action being edited, for the browse functions.
  void Remember(ILWAction* action) { action_ = action; }
  ILWAction* action_ = nullptr;
};

// A property page of an action; its frame is named after the page.
class TLWFramePage : public TLWPageFrame, public IPropertyPage {
 public:
  explicit TLWFramePage(std::string pageName) : pageName_(std::move(pageName)) { SetName(pageName_); }
  std::string PageName() override { return pageName_; }

 protected:
  // The edited action as the class this page is written for.
  template <class T>
  T& ActionAs(ILWAction* action) {
    return PageAction<T>(action, pageName_);
  }

 private:
  std::string pageName_;
};

// An option page of an options object; InitPage and OnPageActivate do
// nothing unless the page has something to prepare.
class TLWFrameOptionPage : public TLWPageFrame, public ILWOptionPage {
 public:
  explicit TLWFrameOptionPage(std::string pageName) : pageName_(std::move(pageName)) {}
  std::string GetPageName() override { return pageName_; }
  void InitPage(TLWOptionsObject*) override {}
  void OnPageActivate() override {}

 private:
  std::string pageName_;
};

}  // namespace lw
