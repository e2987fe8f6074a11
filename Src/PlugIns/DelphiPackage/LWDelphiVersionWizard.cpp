/*
 * Lets the user move a whole project to another Delphi release. Constructing the dialog takes a
 * snapshot of the project's matching actions and fills the release list; after a modal OK,
 * ApplySelectedVersion writes the chosen release to that same snapshot. The two action lists and
 * the number stored with a combo item carry the data between these steps.
 */
#include "PlugIns/DelphiPackage/LWDelphiVersionWizard.h"

#include "Forms/LWDialogButtons.h"
#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <cstdint>

namespace lw {

namespace {

TLabel& AddLabel(TForm& form, const std::string& name, const std::string& caption) {
  TLabel& label = form.Add<TLabel>(name);
  label.SetCaption(caption);
  return label;
}

}  // namespace

TChangeDelphiVersionForm::TChangeDelphiVersionForm() {
  SetName("ChangeDelphiVersionForm");
  SetCaption("Change Delphi Compiler Version");
  lblTop =
      &AddLabel(*this, "lblTop", "Change the Delphi compiler version on all Delphi actions in the selected project. ");
  AddLabel(*this, "lblDelphiActions", "Delphi actions found : ");
  lblDelphiActionsFound = &AddLabel(*this, "lblDelphiActionsFound", "");
  AddLabel(*this, "lblRCActions", "Resource  Compiler actions found : ");
  lblRCActionsFound = &AddLabel(*this, "lblRCActionsFound", "");
  AddLabel(*this, "lblCompilerVersion", "New Compiler Version");
  cboCompilerVersion = &Add<TComboBox>("cboCompilerVersion");
  cboCompilerVersion->SetStyle(csDropDownList);
  AddOkCancelButtons(*this, btnOK, btnCancel, "Ok", "Cancel");

  // Each list is queried by the type info of one class, which is what lets ApplySelectedVersion
  // use static_cast on its entries.
  FDelphiActionsFound = TCoreWizardService::GetActionsOfType(TDelphiCompilerAction::ClassInfo());
  FRCActionsFound = TCoreWizardService::GetActionsOfType(TBorlandResourceCompilerAction::ClassInfo());
  lblDelphiActionsFound->SetCaption(std::to_string(FDelphiActionsFound.size()));
  lblRCActionsFound->SetCaption(std::to_string(FRCActionsFound.size()));
  const bool any = !FDelphiActionsFound.empty() || !FRCActionsFound.empty();
  btnOK->SetEnabled(any);
  cboCompilerVersion->SetEnabled(any);
  if (!any) return;
  // The Delphi releases only, the newest selected.
  cboCompilerVersion->ClearItems();
  for (const auto& row : CompilerVersionTable()) {
    if (IsCBuilder(row.version)) continue;
    // The release number travels in the item's data pointer, because the skipped C++Builder rows
    // make an item's index differ from its table row.
    cboCompilerVersion->AddItem(row.displayName, reinterpret_cast<void*>(static_cast<intptr_t>(Ordinal(row.version))));
  }
  // Selects the last row added, so the table has to run from oldest to newest for this to be the
  // newest release.
  cboCompilerVersion->SetItemIndex(cboCompilerVersion->Count() - 1);
}

void TChangeDelphiVersionForm::ApplySelectedVersion() {
  const int index = cboCompilerVersion->ItemIndex();
  // No item is selected when the constructor returned before filling the list.
  if (index < 0) return;
  const int version = static_cast<int>(reinterpret_cast<intptr_t>(cboCompilerVersion->Object(index)));
  for (TLWAction* action : FDelphiActionsFound)
    static_cast<TDelphiCompilerAction*>(action)->SetDelphiVersion(static_cast<TCompilerVersion>(version));
  for (TLWAction* action : FRCActionsFound)
    static_cast<TBorlandResourceCompilerAction*>(action)->CompilerVersion = version;
  TCoreWizardService::MarkSelectedProjectAsModified();
}

// The form outlives ShowModal, so its lists and selection can still be read after it closes.
void TDelphiChangeCompilerVersionWizard::Execute() {
  auto form = std::make_unique<TChangeDelphiVersionForm>();
  if (form->ShowModal() == mrOk) form->ApplySelectedVersion();
}

}  // namespace lw
