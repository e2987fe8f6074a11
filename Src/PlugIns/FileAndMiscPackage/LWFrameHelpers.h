// Building blocks of the LWFile pages: a frame that is a property page,
// browse edits and variable combos set up the way every page uses them.
#pragma once

#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

// A frame that answers IPropertyPage; the page keeps the action it read
// for its browse buttons.
class TLWActionFrame : public TFrame, public IPropertyPage {
 public:
  explicit TLWActionFrame(std::string pageName) : pageName_(std::move(pageName)) {}
  std::string PageName() override { return pageName_; }

 protected:
  // A check box, a radio button, an edit, ... added with a caption.
  template <class T>
  T& Control(const std::string& name, const std::string& caption = "") {
    T& control = Add<T>(name);
    if (!caption.empty()) control.SetCaption(caption);
    return control;
  }
  // An edit whose button browses for a file; mustExist asks for an existing file.
  TButtonEdit& FileEdit(const std::string& name, const std::string& title, const std::string& filter,
                        bool mustExist = false, const std::string& defaultExt = "");
  TButtonEdit& FolderEdit(const std::string& name, const std::string& title);
  // The host's variable combo: an empty entry, then the updatable variables.
  TVariableCombo& VariableCombo(const std::string& name);
  // Selects the entry equal to the name, the first (empty) one when none is.
  static void SelectVariable(TVariableCombo& combo, const std::string& name);

  ILWAction* action_ = nullptr;

 private:
  std::string pageName_;
};

}  // namespace lw
