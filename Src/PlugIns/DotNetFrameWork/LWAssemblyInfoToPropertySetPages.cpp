/*
 * Moves four settings between a TAssemblyInfoToPropSetAction and the controls of its editing page.
 * The constructor creates the controls, ReadActionData fills them from the action, and
 * WriteActionData copies them back without checking them. Both casts expect that action type.
 */
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetPages.h"

#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetPropertySets.h"

namespace lw {

TAssemblyInfoToPropSetFrame::TAssemblyInfoToPropSetFrame() : TLWFramePage("PropertySet from AssemblyInfo") {
  AddLabel(*this, "lblPropertySet", "Property set");
  cbPropertySet = &Add<TComboBox>("cbPropertySet");
  cbPropertySet->SetStyle(csDropDownList);
  AddLabel(*this, "lblAssemblyInfoFile", "AssemblyInfo file");
  txtAssemblyInfoFile = &Add<TButtonEdit>("txtAssemblyInfoFile");
  BrowseFileButton(*txtAssemblyInfoFile, "Select File", kAssemblyInfoFileFilter);
  AddLabel(*this, "lblOptions", "Options");
  chkFailIncompleteVersion =
      &Control<TCheckBox>("chkFailIncompleteVersion", "Fail if a complete AssemblyVersion attribute is not present");
  chkFailNoProperties = &Control<TCheckBox>("chkFailNoProperties", "Fail if no properties are assigned");
}

void TAssemblyInfoToPropSetFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TAssemblyInfoToPropSetAction>(action);
  Remember(action);
  cbPropertySet->ClearItems();
  // The list is built from the project's current property sets of the .NET kinds, so it has to be
  // refilled on each read. It must be complete before the next line, because the saved name is
  // selected by its position in the list.
  for (const std::string& name : FindPropertySets(action, GetDotNetPropertySetStrs())) cbPropertySet->AddItem(name);
  cbPropertySet->SetItemIndex(cbPropertySet->IndexOf(a.PropertySetName));
  txtAssemblyInfoFile->SetText(a.AssemblyInfoPath);
  chkFailIncompleteVersion->SetChecked(a.FailIncompleteVersion);
  chkFailNoProperties->SetChecked(a.FailNoProperties);
}

void TAssemblyInfoToPropSetFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TAssemblyInfoToPropSetAction>(action);
  // The selection is stored by name and not by index, as positions can change when property sets
  // are added or removed.
  a.PropertySetName = cbPropertySet->Text();
  a.AssemblyInfoPath = txtAssemblyInfoFile->Text();
  a.FailIncompleteVersion = chkFailIncompleteVersion->Checked();
  a.FailNoProperties = chkFailNoProperties->Checked();
}

}  // namespace lw
