/*
 * Gives edits with a button their click handlers and offers the error box for a refused page. Each
 * handler holds a reference to its edit and the address of the page's action pointer, so both must
 * live as long as the handler can fire.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

#include "Platform/UI/Dialogs.h"

namespace lw {

namespace {

// The text expanded through the action; text that does not expand, and any
// text without an action, as it stands.
std::string ExpandedOrAsWritten(ILWAction* action, const std::string& text) {
  // A null action and one without IStringExpand both make the cast null, so both take the plain
  // text.
  auto* expand = dynamic_cast<IStringExpand*>(action);
  if (!expand) return text;
  try {
    return expand->ExpandString(text, false);
  } catch (const std::exception&) {
    return text;
  }
}

}  // namespace

void WireGetFile(TButtonEdit& edit, ILWAction* const* action, const std::string& filter) {
  edit.OnButtonClick = [&edit, action, filter] { GetFile(*action, edit, filter); };
}

void WireOpenDialog(TButtonEdit& edit, ILWAction* const* action, const std::string& filter,
                    const std::string& emptyName) {
  edit.OnButtonClick = [&edit, action, filter, emptyName] {
    TOpenDialog dialog;
    dialog.FileName = ExpandedOrAsWritten(*action, edit.Text());
    if (dialog.FileName.empty()) dialog.FileName = emptyName;
    dialog.Filter = filter;
    // Cancelling leaves the edit alone; a choice replaces any expression in it with the plain
    // path.
    if (dialog.Execute()) edit.SetText(dialog.FileName);
  };
}

void WireSelectDirectory(TButtonEdit& edit, ILWAction* const* action, const std::string& caption) {
  edit.OnButtonClick = [&edit, action, caption] {
    std::string folder = ExpandedOrAsWritten(*action, edit.Text());
    if (SelectDirectory(caption, "", folder)) edit.SetText(folder);
  };
}

bool RefusePage(const std::string& message) {
  MessageDlg(message, mtError, mbOK);
  return false;
}

}  // namespace lw
