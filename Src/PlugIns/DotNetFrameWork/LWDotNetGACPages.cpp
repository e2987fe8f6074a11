/*
 * Builds the pages that edit the cache actions and ties their controls to the action's fields.
 * Simple fields go through bindings_; AfterRead and AfterWrite handle what one binding cannot
 * express, such as a three-way choice kept in two flags. Install and uninstall share a template
 * frame whose constructor makes an empty assembly panel; the derived constructor fills it and then
 * calls AddOptions for the common part. Their Validate methods check the chosen source first and
 * the reference texts last. The download cache page has its own list of framework versions.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetGACPages.h"

namespace lw {

namespace {

constexpr const char* kListFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr const char* kReferenceMessage = "Scheme, ID, and Description are all required for reference counting.";

}  // namespace

// ------------------------------------------------------ TGACAssemblyFrame

template <class A>
TGACAssemblyFrame<A>::TGACAssemblyFrame(std::string pageName) : TBoundToolPage<A>(std::move(pageName)) {
  this->Heading("Assembly");
  pnlAssembly = &this->template Add<TPanel>("pnlAssembly");
}

// Call this at the end of a derived constructor, once it has created txtAssemblyPath and
// txtAssemblyListFile. Both start as null and are dereferenced here for their bindings, so an
// earlier call would crash.
template <class A>
void TGACAssemblyFrame<A>::AddOptions(const char* forceCaption, const char* refCountCaption) {
  this->AddLabel(*this, "lblOptions", "Options");
  chkReinstall = &this->template Control<TCheckBox>("chkReinstall", forceCaption);
  chkRefCount = &this->template Control<TCheckBox>("chkRefCount", refCountCaption);
  chkRefCount->OnClick = [this] { UpdateReferencePanel(); };
  pnlReference = &this->template Add<TPanel>("pnlReference");
  txtScheme = &LabelledField<TEdit>(*pnlReference, "Scheme", "Scheme :", "txt");
  txtID = &LabelledField<TEdit>(*pnlReference, "ID", "ID :", "txt");
  txtDescription = &LabelledField<TEdit>(*pnlReference, "Description", "Description :", "txt");
  this->bindings_.Text(*txtAssemblyPath, &A::AssemblyPath);
  this->bindings_.Text(*txtAssemblyListFile, &A::AssemblyListFile);
  this->bindings_.Check(*chkReinstall, &A::Force);
  this->bindings_.Check(*chkRefCount, &A::ReferenceCount);
  this->bindings_.Text(*txtScheme, &A::RefScheme);
  this->bindings_.Text(*txtID, &A::RefID);
  this->bindings_.Text(*txtDescription, &A::RefDescription);
}

template <class A>
void TGACAssemblyFrame<A>::UpdateReferencePanel() {
  // Each control on the panel is switched as well as the panel itself; the cast passes over
  // components that are not controls. The texts stay in place, so clearing the check box and
  // setting it again loses nothing the user typed.
  const bool on = chkRefCount->Checked();
  pnlReference->SetEnabled(on);
  for (size_t i = 0; i < pnlReference->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(&pnlReference->Component(i))) control->SetEnabled(on);
}

template <class A>
bool TGACAssemblyFrame<A>::ValidateReference() {
  // The texts matter only while the box is checked. One blank among the three is enough to refuse
  // the page: a scheme and an ID without a description do not pass.
  if (!chkRefCount->Checked()) return true;
  if (txtScheme->Text().empty() || txtID->Text().empty() || txtDescription->Text().empty())
    return RefusePage(kReferenceMessage);
  return true;
}

// The frame's members live here, not in the header: instantiate them for the
// two GAC actions, so every build emits them, however much it inlines.
template class TGACAssemblyFrame<TGACInstallAction>;
// The frame used with another action type from a different source file needs its own line here;
// without it the member bodies are not found at link time.
template class TGACAssemblyFrame<TGACUninstallAction>;

// ------------------------------------------------------- TGACInstallFrame

TGACInstallFrame::TGACInstallFrame() : TGACAssemblyFrame("GAC Install") {
  rbAssemblyPath = &Place<TRadioButton>(*pnlAssembly, "rbAssemblyPath",
                                        "Assembly path (name of a file which contains an assembly manifest)");
  txtAssemblyPath = &Place<TButtonEdit>(*pnlAssembly, "txtAssemblyPath");
  // The address of action_ is handed over, not its value, because the constructor runs before
  // ReadActionData has supplied an action.
  WireOpenDialog(*txtAssemblyPath, &action_, "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*");
  rbAssemblyListfile = &Place<TRadioButton>(*pnlAssembly, "rbAssemblyListfile", "Assembly list file");
  txtAssemblyListFile = &Place<TButtonEdit>(*pnlAssembly, "txtAssemblyListFile");
  WireOpenDialog(*txtAssemblyListFile, &action_, kListFileFilter);
  // Two buttons share one flag with opposite values: UseListFile false stands for the path button,
  // true for the list file button. No AfterRead or AfterWrite of its own is needed for the choice.
  bindings_.Radio(*rbAssemblyPath, &TGACInstallAction::UseListFile, false);
  bindings_.Radio(*rbAssemblyListfile, &TGACInstallAction::UseListFile, true);
  AddOptions("Force re-install (will overwrite an existing assembly with the same name)", "Add reference count");
}

// Tests the field beside the selected button and ignores the other, which may stay blank. The
// first failure ends the check, so the user sees one message at a time.
bool TGACInstallFrame::Validate() {
  if (rbAssemblyPath->Checked() && txtAssemblyPath->Text().empty()) return RefusePage("Assembly Path is required.");
  if (rbAssemblyListfile->Checked() && txtAssemblyListFile->Text().empty())
    return RefusePage("Assembly Listfile is required.");
  return ValidateReference();
}

// ----------------------------------------------------- TGACUninstallFrame

TGACUninstallFrame::TGACUninstallFrame() : TGACAssemblyFrame("GAC Uninstall") {
  rbAssemblyName = &Place<TRadioButton>(*pnlAssembly, "rbAssemblyName", "Assembly name");
  txtAssemblyName = &Place<TEdit>(*pnlAssembly, "txtAssemblyName");
  rbAssemblyListfile = &Place<TRadioButton>(*pnlAssembly, "rbAssemblyListfile", "Assembly list file");
  txtAssemblyListFile = &Place<TButtonEdit>(*pnlAssembly, "txtAssemblyListFile");
  WireOpenDialog(*txtAssemblyListFile, &action_, kListFileFilter);
  rbAssemblyPath = &Place<TRadioButton>(*pnlAssembly, "rbAssemblyPath", "Assembly path");
  txtAssemblyPath = &Place<TButtonEdit>(*pnlAssembly, "txtAssemblyPath");
  WireOpenDialog(*txtAssemblyPath, &action_, "Assembly Files (*.dll)|*.dll|All Files (*.*)|*.*");
  bindings_.Text(*txtAssemblyName, &TGACUninstallAction::AssemblyName);
  AddOptions("Force uninstall (removes all references to the assembly)", "Uninstall reference to assembly");
}

void TGACUninstallFrame::AfterRead(TGACUninstallAction& action) {
  if (action.UseAssemblyPath) rbAssemblyPath->SetChecked(true);
  else if (action.UseListFile) rbAssemblyListfile->SetChecked(true);
  else rbAssemblyName->SetChecked(true);
  // This override replaces the frame's AfterRead, which sets the reference panel to match the
  // check box. Without the call the panel could stay enabled for an action that counts no
  // references.
  TGACAssemblyFrame::AfterRead(action);
}

// Stores the three buttons as two flags: name gives false and false, list file sets UseListFile
// alone, path sets UseAssemblyPath alone. Both flags are written each time, so a flag from an
// earlier choice cannot linger.
void TGACUninstallFrame::AfterWrite(TGACUninstallAction& action) {
  action.UseListFile = rbAssemblyListfile->Checked();
  action.UseAssemblyPath = rbAssemblyPath->Checked();
}

bool TGACUninstallFrame::Validate() {
  if (rbAssemblyName->Checked() && txtAssemblyName->Text().empty()) return RefusePage("Assembly Name is required.");
  if (rbAssemblyListfile->Checked() && txtAssemblyListFile->Text().empty())
    return RefusePage("Assembly Listfile is required.");
  if (rbAssemblyPath->Checked() && txtAssemblyPath->Text().empty()) return RefusePage("Assembly Path is required.");
  return ValidateReference();
}

// ---------------------------------------------------------- TGACListFrame

TGACListFrame::TGACListFrame() : TBoundToolPage("GAC Download Cache") {
  AddLabel(*this, "lblSDKVer", "SDK version");
  auto& version = Add<TPanel>("pnlSDKVersion");
  rbUseDefaultSDK = &Place<TRadioButton>(version, "rbUseDefaultSDK", "Use default SDK version");
  rbUseSDK = &Place<TRadioButton>(version, "rbUseSDK", "Use");
  cbSDKs = &Place<TComboBox>(version, "cbSDKs");
  // This style allows no free typing, so the text read back in AfterWrite is one of the listed
  // names.
  cbSDKs->SetStyle(csDropDownList);
  AddLabel(*this, "lblAction", "Action");
  auto& mode = Add<TPanel>("pnlAction");
  rbList = &Place<TRadioButton>(mode, "rbList", "Lists the contents of the downloaded files cache");
  rbDelete = &Place<TRadioButton>(mode, "rbDelete", "Deletes the contents of the download cache");
  bindings_.Radio(*rbList, &TGACListAction::DeleteDownloadCache, false);
  bindings_.Radio(*rbDelete, &TGACListAction::DeleteDownloadCache, true);
}

void TGACListFrame::AfterRead(TGACListAction& action) {
  if (action.GetOverrideSDKDefault()) rbUseSDK->SetChecked(true);
  else rbUseDefaultSDK->SetChecked(true);
  // Emptied first, as a second read of the page would otherwise list each framework twice.
  cbSDKs->ClearItems();
  TDotNetFrameworkInfoService& service = DotNetFrameWorkInfoService();
  for (int index = 0; index < service.GetFrameworkCount(); ++index)
    if (TDotNetFrameworkPtr framework = service.GetFrameworkByIndex(index)) cbSDKs->AddItem(framework->VersionName());
  // The version is looked up by name, not by the service's index, because the loop skips null
  // frameworks and positions can shift. A stored version found third gives index 2; one that is
  // not listed falls back to 0, the first entry; an empty list gives -1, no selection.
  const int selected = cbSDKs->IndexOf(action.GetSDKVersion());
  cbSDKs->SetItemIndex(selected >= 0 ? selected : (cbSDKs->Count() > 0 ? 0 : -1));
}

void TGACListFrame::AfterWrite(TGACListAction& action) {
  action.SetOverrideSDKDefault(rbUseSDK->Checked());
  // With no framework listed the stored version stays as it was.
  if (cbSDKs->ItemIndex() >= 0) action.SetSDKVersion(cbSDKs->Text());
}

}  // namespace lw
