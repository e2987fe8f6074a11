/*
 * Transfers the updater's file selection and options between the action and the controls of this
 * page. The two version check boxes share one property set list, which is enabled while at least
 * one of them is ticked. Reading fills that list from the project before selecting the saved name,
 * and writing tidies the file lines before storing them.
 */
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterPages.h"

#include "Platform/PathUtils.h"
#include "PlugIns/DotNetFrameWork/LWDotNetPropertySets.h"

namespace lw {

// Captions and patterns alternate, separated by "|", so a new file type needs both parts. The
// property set page uses this filter too.
const char* const kAssemblyInfoFileFilter =
    "AssemblyInfo Files (AssemblyInfo.*)|AssemblyInfo.*|C# Files (*.cs)|*.cs|VB.Net Files (*.vb)|*.vb|J# Files "
    "(*.jsl)|*.jsl|C++ Files (*.cpp)|*.cpp|Delphi .Net Files (*.pas)|*.pas|All Files (*.*)|*.*";

TAssemblyInfoUpdaterFrame::TAssemblyInfoUpdaterFrame() : TLWFramePage("Options") {
  AddLabel(*this, "lblFiles", "File(s)");
  memFiles = &Add<TMemo>("memFiles");
  memFiles->SetHint("(Place each AssemblyInfo file on a new line.)");
  btnAddFile = &Control<TButton>("btnAddFile", "Add File...");
  btnAddFile->OnClick = [this] { AddFile(); };
  AddLabel(*this, "lblOptions", "Options");
  chkBackupFiles = &Control<TCheckBox>("chkBackupFiles", "Backup files before modifying");
  chkRecurse = &Control<TCheckBox>("chkRecurse", "Recurse subdirectories");
  chkUpdateOnly = &Control<TCheckBox>("chkUpdateOnly", "Update only (no new attributes)");
  AddLabel(*this, "lblUpdateVersion", "Update assembly version");
  chkAssemblyVersion = &Control<TCheckBox>("chkAssemblyVersion", "Update AssemblyVersion attribute from property set:");
  chkAssemblyFileVersion =
      &Control<TCheckBox>("chkAssemblyFileVersion", "Update AssemblyFileVersion attribute from property set:");
  cmbVersionPropertySet = &Add<TComboBox>("cmbVersionPropertySet");
  cmbVersionPropertySet->SetStyle(csDropDownList);
  // Both check boxes start unticked, so the list starts disabled to match.
  cmbVersionPropertySet->SetEnabled(false);
  chkFullyQualify = &Control<TCheckBox>("chkFullyQualify", "Fully Qualify propertyset attributes");
  chkAssemblyVersion->OnClick = [this] { UpdatePropertySetList(); };
  chkAssemblyFileVersion->OnClick = [this] { UpdatePropertySetList(); };
}

void TAssemblyInfoUpdaterFrame::UpdatePropertySetList() {
  cmbVersionPropertySet->SetEnabled(chkAssemblyVersion->Checked() || chkAssemblyFileVersion->Checked());
}

void TAssemblyInfoUpdaterFrame::AddFile() {
  const std::vector<std::string>& lines = memFiles->Lines();
  // The dialog opens in the folder of the last listed file, as further files are often near it. An
  // empty list gives no starting folder.
  const std::string folder = lines.empty() ? std::string() : ExtractFilePath(lines.back());
  std::string path;
  if (!BrowseForActionFile(action_, folder, "Select File", kAssemblyInfoFileFilter, "", ofHideReadOnly | ofEnableSizing,
                           path))
    return;
  // The lines are copied and the new path is appended, so existing entries stay. A cancelled
  // dialog has already returned and leaves the memo untouched.
  std::vector<std::string> updated = lines;
  updated.push_back(path);
  memFiles->SetLines(updated);
}

void TAssemblyInfoUpdaterFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TLWAssemblyInfoUpdaterAction>(action);
  Remember(action);
  cmbVersionPropertySet->ClearItems();
  for (const std::string& name : FindPropertySets(action, GetDotNetPropertySetStrs()))
    cmbVersionPropertySet->AddItem(name);
  memFiles->SetLines(a.Selection);
  chkBackupFiles->SetChecked(a.BackupFiles);
  chkRecurse->SetChecked(a.Recurse);
  chkUpdateOnly->SetChecked(a.UpdateOnly);
  chkAssemblyVersion->SetChecked(a.UpdateAssemblyVersion);
  chkAssemblyFileVersion->SetChecked(a.UpdateAssemblyFileVersion);
  // Called directly so that the list's state fits the loaded options without relying on SetChecked
  // to raise OnClick.
  UpdatePropertySetList();
  // The index is a position in the list filled above, so this has to follow the loop.
  cmbVersionPropertySet->SetItemIndex(cmbVersionPropertySet->IndexOf(a.PropertySetForVersion));
  chkFullyQualify->SetChecked(a.FullyQualifyPropSet);
}

void TAssemblyInfoUpdaterFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWAssemblyInfoUpdaterAction>(action);
  std::vector<std::string> lines = memFiles->Lines();
  // Walking backwards means an erased line doesn't shift those still to be visited. Only truly
  // empty lines go; a line of spaces is kept.
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].empty()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  // The memo gets the cleaned lines as well, so the page shows what the action holds.
  memFiles->SetLines(lines);
  a.Selection = lines;
  a.BackupFiles = chkBackupFiles->Checked();
  a.Recurse = chkRecurse->Checked();
  a.UpdateOnly = chkUpdateOnly->Checked();
  a.UpdateAssemblyVersion = chkAssemblyVersion->Checked();
  a.UpdateAssemblyFileVersion = chkAssemblyFileVersion->Checked();
  // The name is stored even with both check boxes off, so turning one on again later finds the
  // earlier choice.
  a.PropertySetForVersion = cmbVersionPropertySet->Text();
  a.FullyQualifyPropSet = chkFullyQualify->Checked();
}

}  // namespace lw
