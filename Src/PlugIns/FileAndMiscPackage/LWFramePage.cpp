/*
 * Supplies the page helpers that need the action or the host: file set names and browse dialogs
 * that open at the expanded form of the edit's text. Trouble with expansion or with the project
 * yields an empty result instead of an exception.
 */
#include "LWFramePage.h"

namespace lw {

// An action that cannot expand strings, or a null one, gives the text back unchanged; a failed
// expansion gives an empty start path.
std::string TLWFramePage::ExpandedOrEmpty(ILWAction* action, const std::string& text) {
  auto* expand = dynamic_cast<IStringExpand*>(action);
  if (!expand) return text;
  try {
    return expand->ExpandString(text, false);
  } catch (const std::exception&) {
    return "";
  }
}

std::vector<std::string> TLWFramePage::FileSetNames(ILWAction* action) {
  auto* lwAction = dynamic_cast<TLWAction*>(action);
  IActionHost* host = CurrentHost();
  if (!lwAction && !host) return {};
  try {
    // The action's own service is preferred. The host is used only when there is no such action,
    // and the check above ensures it is not null then.
    IProjectObjectService& service = lwAction ? lwAction->GetProjectObjectService() : host->ProjectObjects();
    return service.GetObjectNames(kFileSetObject);
  } catch (const std::exception&) {
    return {};
  }
}

void TLWFramePage::BrowseFileButton(TButtonEdit& edit, const std::string& title, const std::string& filter,
                                    const std::string& defaultExt, unsigned options) {
  edit.OnButtonClick = [this, &edit, title, filter, defaultExt, options] {
    std::string path;
    if (TUIFunctions::ActionBrowseForFile(action_, ExpandedOrEmpty(action_, edit.Text()), title, filter, defaultExt,
                                          options, path))
      edit.SetText(path);
  };
}

void TLWFramePage::BrowseFolderButton(TButtonEdit& edit, const std::string& title, bool alt) {
  // One handler serves either button, so the choice of button does not change how browsing works.
  TNotifyEvent browse = [this, &edit, title] {
    std::string path;
    if (TUIFunctions::ActionBrowseForDirectory(action_, ExpandedOrEmpty(action_, edit.Text()), title, path))
      edit.SetText(path);
  };
  if (alt) {
    edit.SetAltBtnVisible(true);
    edit.OnAltBtnClick = browse;
  } else {
    edit.OnButtonClick = browse;
  }
}

}  // namespace lw
