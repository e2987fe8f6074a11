/*
 * Builds one browse edit per field descriptor and carries text between the edits and an options
 * object's locations. The constructor fills edits_ in the order of fields_, so a single index
 * names the same row in descriptors, edits and locations. Browse changes just the edit; the
 * options change when WriteOptions runs.
 */
#include "Forms/LWToolLocationPages.h"

#include "Platform/PathUtils.h"

namespace lw {

// fields_ is a view, not a copy: the descriptor array must outlive the page, since Browse reads it
// on later clicks.
TLWToolLocationPage::TLWToolLocationPage(std::string pageName, std::string_view heading,
                                         std::span<const TToolLocationField> fields)
    : TLWFrameOptionPage(std::move(pageName)), fields_(fields) {
  Add<TLabel>("lblHeading").SetCaption(std::string(heading));
  for (size_t i = 0; i < fields_.size(); ++i) {
    const TToolLocationField& field = fields_[i];
    TLabel* label = nullptr;
    if (!field.Caption.empty()) {
      label = &Add<TLabel>("lbl" + std::string(field.EditName));
      label->SetCaption(std::string(field.Caption));
    }
    TButtonEdit& edit = Add<TButtonEdit>(std::string(field.EditName));
    if (label) label->SetFocusControl(&edit);
    if (!field.Hint.empty()) edit.SetHint(std::string(field.Hint));
    if (!field.ButtonHint.empty()) edit.SetButtonHint(std::string(field.ButtonHint));
    edit.OnButtonClick = [this, i] { Browse(i); };
    edits_.push_back(&edit);
  }
}

void TLWToolLocationPage::ReadOptions(TLWOptionsObject* options) {
  auto* locations = dynamic_cast<TLWToolLocationOptions*>(options);
  if (!locations) return;
  // The shorter side ends the loop: with three edits and two locations, the third edit keeps its
  // text.
  for (size_t i = 0; i < edits_.size() && i < locations->LocationCount(); ++i)
    edits_[i]->SetText(locations->Location(i));
}

void TLWToolLocationPage::WriteOptions(TLWOptionsObject* options) {
  auto* locations = dynamic_cast<TLWToolLocationOptions*>(options);
  if (!locations) return;
  for (size_t i = 0; i < edits_.size() && i < locations->LocationCount(); ++i)
    locations->SetLocation(i, edits_[i]->Text());
}

void TLWToolLocationPage::Browse(size_t index) {
  const TToolLocationField& field = fields_[index];
  TButtonEdit& edit = *edits_[index];
  if (field.SelectFolder) {
    std::string folder;
    if (BrowseForActionFolder(nullptr, edit.Text(), std::string(field.DialogTitle), folder)) edit.SetText(folder);
    return;
  }
  TOpenDialog dialog;
  if (!field.DialogTitle.empty()) dialog.Title = std::string(field.DialogTitle);
  dialog.Filter = std::string(field.Filter);
  dialog.Options |= field.DialogOptions;
  // For "C:\Tools\x.exe" the dialog starts in "C:\Tools"; an empty edit leaves InitialDir as the
  // dialog has it.
  if (!edit.Text().empty()) dialog.InitialDir = ExtractFileDir(edit.Text());
  if (field.StartWithFileName) dialog.FileName = edit.Text();
  if (dialog.Execute()) edit.SetText(dialog.FileName);
}

}  // namespace lw
