// The common part of LWFile's action pages: a UI-kit frame that answers
// IPropertyPage, with the helpers its browse buttons and file-set lists use.
#pragma once

#include "Host/Action.h"
#include "Host/Pages.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <string>
#include <vector>

namespace lw {

class TLWFramePage : public TFrame, public IPropertyPage {
 public:
  explicit TLWFramePage(std::string pageName) : pageName_(std::move(pageName)) { SetName(pageName_); }
  std::string PageName() override { return pageName_; }

 protected:
  // The text expanded through the action (flag False); empty when it does
  // not expand, so a browse dialog then starts without a name.
  static std::string ExpandedOrEmpty(ILWAction* action, const std::string& text);
  // The project's file-set names, for the file-set drop-downs.
  static std::vector<std::string> FileSetNames(ILWAction* action);
  // Wires edit's button to a file dialog that replaces the edit's text.
  void BrowseFileButton(TButtonEdit& edit, const std::string& title, const std::string& filter,
                        const std::string& defaultExt = "", unsigned options = 0);
  void BrowseFolderButton(TButtonEdit& edit, const std::string& title, bool alt = false);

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
