// What the four PDF pages share beyond the Forms page kit: the file boxes,
// whose button browses for a file with the page's filter starting from the
// box's text as it stands, not expanded (a confirmed choice replaces the
// text).
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Action.h"
#include "Host/Pages.h"
#include "Platform/UI/Controls.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/StdControls.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace lw {

inline const char* const kPDFFileFilter = "PDF Files (*.pdf)|*.pdf|All Files|*.*";

// Adds the box "edt" + name to parent; action is the page's kept action,
// chosen runs after a confirmed choice.
inline TButtonEdit& AddPDFFileBox(TWinControl& parent, const std::string& name, const std::string& filter,
                                  ILWAction* const& action, std::function<void()> chosen = nullptr) {
  auto& box = parent.Add<TButtonEdit>("edt" + name);
  box.SetButtonHint("Click to browse for location");
  box.OnButtonClick = [&box, filter, &action, chosen] {
    std::string path;
    if (!TUIFunctions::ActionBrowseForFile(BrowseCaller(action), box.Text(), "Select File", filter, "", 0, path))
      return;
    box.SetText(path);
    if (chosen) chosen();
  };
  return box;
}

}  // namespace lw
