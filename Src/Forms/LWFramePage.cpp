/*
 * Implements the helpers that pages share: lists of project object names, browse dialogs that
 * write into an edit, and variable combos. The name lists take the project service from the action
 * when it is a TLWAction and from the current host otherwise. Browse buttons are wired once but
 * read action_ at each click, so a page must call Remember before its dialogs can work with the
 * edited action.
 */
#include "Forms/LWFramePage.h"

#include "Host/Project.h"
#include "Platform/StringList.h"

namespace lw {

std::vector<std::string> ProjectFileSetNames(ILWAction* action) {
  auto* lwAction = dynamic_cast<TLWAction*>(action);
  IActionHost* host = CurrentHost();
  // Past this check host is used only when lwAction is null, and then it cannot be null itself.
  if (!lwAction && !host) return {};
  try {
    IProjectObjectService& service = lwAction ? lwAction->GetProjectObjectService() : host->ProjectObjects();
    return service.GetObjectNames(kFileSetObject);
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> ProjectPropertySetNames(ILWAction* action, const std::string& kinds) {
  TStringList wanted;
  wanted.SetCommaText(kinds);
  std::vector<std::string> names;
  auto* lwAction = dynamic_cast<TLWAction*>(action);
  IActionHost* host = CurrentHost();
  if (!lwAction && !host) return names;
  try {
    IProjectObjectService& service = lwAction ? lwAction->GetProjectObjectService() : host->ProjectObjects();
    for (const std::string& name : service.GetObjectNames(kPropertySetObject)) {
      auto object = service.AcquireProjectObject(name, kPropertySetObject);
      auto* set = dynamic_cast<TProjectPropertySet*>(object.get());
      // set points into object, so its kind has to be read before the release below. Objects of
      // other kinds are released too.
      if (set && wanted.IndexOf(set->Kind()) >= 0) names.push_back(name);
      service.ReleaseProjectObject(object);
    }
  } catch (const std::exception&) {
    // A failure midway drops the names gathered so far, so the caller gets a complete list or an
    // empty one.
    return {};
  }
  return names;
}

bool BrowseFileInto(ILWAction* action, TEdit& edit, const std::string& title, const std::string& filter,
                    const std::string& defaultExt, unsigned options) {
  std::string path = edit.Text();
  if (!BrowseForActionFile(action, edit.Text(), title, filter, defaultExt, options, path)) return false;
  edit.SetText(path);
  return true;
}

bool BrowseFolderInto(ILWAction* action, TEdit& edit, const std::string& title) {
  std::string path = edit.Text();
  if (!BrowseForActionFolder(action, edit.Text(), title, path)) return false;
  edit.SetText(path);
  return true;
}

void SelectVariable(TVariableCombo& combo, const std::string& name) {
  combo.Refresh();
  if (!name.empty() && combo.IndexOf(name) < 0) combo.AddItem(name);
  combo.SetText(name);
}

void TLWPageFrame::BrowseFileButton(TButtonEdit& edit, const std::string& title, const std::string& filter,
                                    const std::string& defaultExt, unsigned options) {
  // The handler runs after this call has returned, so the strings are copied into it. edit is held
  // by reference and must outlive the handler it carries.
  edit.OnButtonClick = [this, &edit, title, filter, defaultExt, options] {
    BrowseFileInto(action_, edit, title, filter, defaultExt, options);
  };
}

void TLWPageFrame::BrowseFolderButton(TButtonEdit& edit, const std::string& title, bool alt) {
  TNotifyEvent browse = [this, &edit, title] { BrowseFolderInto(action_, edit, title); };
  if (alt) {
    edit.SetAltBtnVisible(true);
    edit.OnAltBtnClick = browse;
  } else {
    edit.OnButtonClick = browse;
  }
}

TVariableCombo& TLWPageFrame::VariableCombo(const std::string& name) {
  TVariableCombo& combo = Add<TVariableCombo>(name);
  // The project's variables as the running host knows them.
  combo.SetProvider([](bool updatableOnly) {
    std::vector<std::string> names;
    if (IActionHost* host = CurrentHost()) {
      if (updatableOnly) names = host->Variables().UpdatableNames();
      else
        for (const TVariable& v : host->Variables().ProjectVariables()) names.push_back(v.name);
    }
    return names;
  });
  combo.SetUpdatableOnly(true);
  return combo;
}

void TLWPageFrame::SelectListedVariable(TVariableCombo& combo, const std::string& name) {
  combo.Refresh();
  int index = combo.IndexOf(name);
  // Unlike SelectVariable, an unlisted name is not added: IndexOf gives a negative index and entry
  // 0 is selected instead.
  combo.SetItemIndex(index >= 0 ? index : 0);
}

}  // namespace lw
