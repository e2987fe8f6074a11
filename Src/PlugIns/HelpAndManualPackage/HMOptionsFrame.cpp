/*
 * Builds one label and browse edit per version and copies paths between these edits and a
 * TLWHM3Options object. The constructor fills edits_, which LocationEdit reads by version, so the
 * edits exist before ReadOptions or WriteOptions runs. Both of those ignore an object of another
 * type.
 */
#include "PlugIns/HelpAndManualPackage/HMOptionsFrame.h"

#include "Platform/PathUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

TLWHM3OptFrame::TLWHM3OptFrame() {
  Add<TLabel>("lblHeading").SetCaption("HelpMan.exe location");
  for (int version = TLWHM3Options::kFirstVersion; version <= TLWHM3Options::kLastVersion; ++version) {
    const std::string n = std::to_string(version);
    auto& label = Add<TLabel>("lblHM" + n);
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    label.SetCaption("Help && Manual " + n);
    auto& edit = Add<TButtonEdit>("edtHM" + n);
    edit.SetHint("Fully Qualified path to HelpMan.exe");
    edit.SetButtonHint("Click to Select File");
    edit.OnButtonClick = [this, &edit] { Browse(edit); };
    label.SetFocusControl(&edit);
    // The slot must agree with LocationEdit, which subtracts 3: version 9 goes to slot 6, the last
    // of seven.
    edits_[static_cast<size_t>(version - TLWHM3Options::kFirstVersion)] = &edit;
  }
}

void TLWHM3OptFrame::ReadOptions(TLWOptionsObject* options) {
  auto* hm = dynamic_cast<TLWHM3Options*>(options);
  if (!hm) return;
  for (int version = TLWHM3Options::kFirstVersion; version <= TLWHM3Options::kLastVersion; ++version)
    LocationEdit(version).SetText(hm->Location(version));
}

void TLWHM3OptFrame::WriteOptions(TLWOptionsObject* options) {
  auto* hm = dynamic_cast<TLWHM3Options*>(options);
  if (!hm) return;
  // Through the setters, so only changed values mark the options modified.
  for (int version = TLWHM3Options::kFirstVersion; version <= TLWHM3Options::kLastVersion; ++version)
    hm->SetLocation(version, LocationEdit(version).Text());
}

void TLWHM3OptFrame::Browse(TButtonEdit& edit) {
  TOpenDialog dialog;
  dialog.Title = "Help & Manual Location";
  dialog.Filter = "Help & Manual  Compiler (HelpMan.exe)|HelpMan.exe";
  dialog.InitialDir = ExtractFilePath(edit.Text());
  dialog.FileName = edit.Text();
  // Cancelling leaves the typed path as it was.
  if (dialog.Execute()) edit.SetText(dialog.FileName);
}

}  // namespace lw
