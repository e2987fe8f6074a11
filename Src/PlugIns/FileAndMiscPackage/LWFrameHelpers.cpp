/*
 * Creates browse edits and variable combos whose callbacks do their work later, on a click or a
 * list refresh. The browse callbacks read action_ at that moment, so a page has to set it when it
 * reads its action.
 */
#include "LWFrameHelpers.h"

namespace lw {

TButtonEdit& TLWActionFrame::FileEdit(const std::string& name, const std::string& title, const std::string& filter,
                                      bool mustExist, const std::string& defaultExt) {
  TButtonEdit& edit = Add<TButtonEdit>(name);
  // The strings are captured by value because they must outlive this call; the edit is captured by
  // reference and must live as long as its handler.
  edit.OnButtonClick = [this, &edit, title, filter, mustExist, defaultExt] {
    std::string path = edit.Text();
    unsigned options = ofHideReadOnly | ofEnableSizing | (mustExist ? ofFileMustExist : 0u);
    // The text is replaced only when the dialog reports a choice, so cancelling keeps it.
    if (TUIFunctions::ActionBrowseForFile(action_, edit.Text(), title, filter, defaultExt, options, path))
      edit.SetText(path);
  };
  return edit;
}

TButtonEdit& TLWActionFrame::FolderEdit(const std::string& name, const std::string& title) {
  TButtonEdit& edit = Add<TButtonEdit>(name);
  edit.OnButtonClick = [this, &edit, title] {
    std::string path = edit.Text();
    if (TUIFunctions::ActionBrowseForDirectory(action_, edit.Text(), title, path)) edit.SetText(path);
  };
  return edit;
}

TVariableCombo& TLWActionFrame::VariableCombo(const std::string& name) {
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

void TLWActionFrame::SelectVariable(TVariableCombo& combo, const std::string& name) {
  // Reloaded first, so the index refers to the current variables.
  combo.Refresh();
  int index = combo.IndexOf(name);
  combo.SetItemIndex(index >= 0 ? index : 0);
}

}  // namespace lw
