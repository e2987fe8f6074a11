/*
 * Shows the folder, path, define, alias and namespace settings of a Delphi compiler action and
 * writes the edited texts back. ReadActionData and LoadSettingsFromProject both fill the fields
 * through ShowOptions, and WriteActionData copies the fields into the action's options. The
 * version and platform notifications keep FDelphiVer and FPlatform current, and these two decide
 * which default library path and which namespace prefixes the page puts in. FLoading is set while
 * ShowOptions runs, so that stored prefixes are not replaced by a framework's defaults.
 */
#include "PlugIns/DelphiPackage/LWDelphiDirectoriesPages.h"

#include "Forms/LWPathEditor.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiRegistryPaths.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"

namespace lw {

namespace {

// The width of the prefix field while the framework choice shows beside it.
constexpr int kPrefixesWidthWithFramework = 225;
// The aliases and prefixes fields both start at this width; DelphiVersionChange later narrows or
// restores the prefixes field.
constexpr int kListFieldWidth = 345;

// DelphiPlatformChange forces the framework to FMX for a platform that is not one of these three.
bool IsWindowsPlatform(TPlatform platform) {
  return platform == TPlatform::Win32 || platform == TPlatform::Win64 || platform == TPlatform::Win64x;
}

}  // namespace

// SwapLibraryPath recognises an untouched path by comparing it with this result for the old
// release or platform, so a text that differs from it counts as the user's own.
std::string DefaultLibraryPath(TCompilerVersion version, TPlatform platform) {
  return UseRegistryForLibraryPath() ? GetLibraryPathFromRegistry(version, platform)
                                     : GetDelphiLibraryPath(version, platform);
}

TDelphiDirFrame::TDelphiDirFrame() : TLWDelphiEditFrame("Directories") {
  SetName("DelphiDirFrame");
  // Builds one folder field with its browse button; the returned pointer goes into the member that
  // the load and write methods use.
  auto folderEdit = [this](const std::string& name, const std::string& caption, const std::string& hint) {
    auto& edit = LabelledField<TButtonEdit>(*this, name, caption, "txt");
    edit.SetHint(hint);
    // The capture of edit refers to the control itself, not to the lambda's local name, so the
    // handler still works after folderEdit has returned. action_ is read at the time of the click,
    // not when the page is built.
    edit.OnButtonClick = [this, &edit] { BrowseFolderInto(action_, edit, "Select Directory"); };
    return &edit;
  };
  txtOutputDir = folderEdit("OutputDir", "&Output directory :", "Output Directory");
  txtUnitOutputDir = folderEdit("UnitOutputDir", "&Unit output directory :", "Unit Output Directory");
  txtBPLOutputDir = folderEdit("BPLOutputDir", "&BPL output directory :", "Package Output Directory");
  txtDCPOutputDir = folderEdit("DCPOutputDir", "DC&P output directory :", "DCP Output Directory");

  txtDirSearch = &LabelledField<TButtonEdit>(*this, "DirSearch", "&Search path :", "txt");
  txtDirSearch->SetHint("Search Path");
  // The last argument leaves browsing available, since the entries are folders; the alias and
  // prefix lists below pass true because theirs are not.
  txtDirSearch->OnButtonClick = [this] { EditList(*txtDirSearch, "Search Path", "Search Paths", false); };
  chkUseDOFSearchPath = &Control<TCheckBox>("chkUseDOFSearchPath", "Always use search path from project settings File");
  chkUseDOFSearchPath->OnClick = [this] { UpdateFieldStates(); };

  txtLibraryPath = &LabelledField<TButtonEdit>(*this, "LibraryPath", "Library path :", "txt");
  txtLibraryPath->SetHint("Library Path");
  txtLibraryPath->SetButtonHint("Edit Library Path");
  txtLibraryPath->OnButtonClick = [this] { EditList(*txtLibraryPath, "Library Path", "Library Paths", false); };
  txtLibraryPath->SetAltBtnVisible(true);
  txtLibraryPath->SetAltBtnHint("Reload Library Path");
  // The second button replaces the whole text by the default, while the main button edits the list
  // that is there.
  txtLibraryPath->OnAltBtnClick = [this] { ReloadLibraryPath(); };
  chkUseDelphiLibraryPath = &Control<TCheckBox>("chkUseDelphiLibraryPath", "Use global delphi library path");
  chkUseDelphiLibraryPath->OnClick = [this] { UpdateFieldStates(); };

  txtConditionals = &LabelledField<TEdit>(*this, "Conditionals", "&Conditional defines :", "txt");
  txtConditionals->SetHint("Conditional Defines");
  chkUseConditionalsFromDOF =
      &Control<TCheckBox>("chkUseConditionalsFromDOF", "Use conditionals from project settings file");
  chkUseConditionalsFromDOF->OnClick = [this] { UpdateFieldStates(); };

  txtAliases = &LabelledField<TButtonEdit>(*this, "Aliases", "Unit &aliases :", "txt");
  txtAliases->SetWidth(kListFieldWidth);
  txtAliases->OnButtonClick = [this] { EditList(*txtAliases, "Unit Aliases", "Unit Aliases", true); };
  txtNameSpacePrefixes = &LabelledField<TButtonEdit>(*this, "NameSpacePrefixes", "Namespace prefixes :", "txt");
  txtNameSpacePrefixes->SetWidth(kListFieldWidth);
  txtNameSpacePrefixes->OnButtonClick = [this] {
    EditList(*txtNameSpacePrefixes, "NameSpace Prefixes", "NameSpace Prefixes", true);
  };
  txtDefaultNamespace = &LabelledField<TEdit>(*this, "DefaultNamespace", "Default namespace :", "txt");

  lblFrameworkType = &AddLabel(*this, "lblFrameworkType", "Framework :");
  cboFrameWorkType = &Add<TComboBox>("cboFrameWorkType");
  lblFrameworkType->SetFocusControl(cboFrameWorkType);
  cboFrameWorkType->SetStyle(csDropDownList);
  // The items stand for TFrameWorkType by index.
  cboFrameWorkType->SetItems({"None", "VCL", "FMX"});
  cboFrameWorkType->SetItemIndex(static_cast<int>(TFrameWorkType::None));
  cboFrameWorkType->OnChange = [this] { FrameworkChanged(); };
}

TLWUseProjectSettings TDelphiDirFrame::GetFrameSettingType() {
  // The set is a bit mask with one bit per setting, so the enum's ordinal becomes a shift: an
  // ordinal of 2 would give the mask 4.
  return static_cast<TLWUseProjectSettings>(1u << static_cast<unsigned>(TLWUseProjectSetting::usDirectories));
}

// A ticked box only disables its field. The text stays and WriteActionData still stores it, so
// clearing the box later brings the old value back into use.
void TDelphiDirFrame::UpdateFieldStates() {
  txtDirSearch->SetEnabled(!chkUseDOFSearchPath->Checked());
  txtLibraryPath->SetEnabled(!chkUseDelphiLibraryPath->Checked());
  txtConditionals->SetEnabled(!chkUseConditionalsFromDOF->Checked());
}

void TDelphiDirFrame::DoUpdateState() { UpdateFieldStates(); }

void TDelphiDirFrame::ShowOptions(const IDelphiCompilerOptions& options, bool withLibraryPath) {
  // While this is set FrameworkChanged returns at once. Without it, a change event raised during
  // the load could overwrite the prefixes just read from the options.
  FLoading = true;
  try {
    txtOutputDir->SetText(options.GetOutputDir());
    txtUnitOutputDir->SetText(options.GetUnitOutputDir());
    txtBPLOutputDir->SetText(options.GetBPLOutputDir());
    txtDCPOutputDir->SetText(options.GetDCPOutputDir());
    txtConditionals->SetText(options.GetConditionals());
    txtDirSearch->SetText(options.GetSearchPath());
    txtAliases->SetText(options.GetUnitAliases());
    chkUseDOFSearchPath->SetChecked(options.GetAlwaysUseDOFSearchPath());
    chkUseConditionalsFromDOF->SetChecked(options.GetAlwaysUseConditionalsFromDOF());
    // Project settings come in with false here, which leaves both the path and its check box as
    // the action had them.
    if (withLibraryPath) {
      txtLibraryPath->SetText(options.GetLibraryPath());
      chkUseDelphiLibraryPath->SetChecked(options.GetAlwaysUseDelphiLibraryPath());
    }
    // Called directly once the boxes are set, so the enabled states do not depend on whether
    // SetChecked raises a click.
    UpdateFieldStates();
    txtNameSpacePrefixes->SetText(options.GetNamespacePrefix());
    txtDefaultNamespace->SetText(options.GetDefaultNamespace());
    cboFrameWorkType->SetItemIndex(static_cast<int>(options.GetFrameworkType()));
  } catch (...) {
    // The flag has to be cleared on failure too, or later framework choices would no longer update
    // the prefixes.
    FLoading = false;
    throw;
  }
  FLoading = false;
}

void TDelphiDirFrame::ReadActionData(ILWAction* action) {
  auto& delphi = ActionAs<TDelphiCompilerAction>(action);
  Remember(action);
  ShowOptions(delphi.Options(), true);
}

void TDelphiDirFrame::LoadSettingsFromProject(const std::string& /*projectFile*/, IDelphiCompilerOptions& settings) {
  ShowOptions(settings, false);
}

void TDelphiDirFrame::WriteActionData(ILWAction* action) {
  IDelphiCompilerOptions& options = ActionAs<TDelphiCompilerAction>(action).Options();
  options.SetOutputDir(txtOutputDir->Text());
  options.SetUnitOutputDir(txtUnitOutputDir->Text());
  options.SetBPLOutputDir(txtBPLOutputDir->Text());
  options.SetDCPOutputDir(txtDCPOutputDir->Text());
  options.SetConditionals(txtConditionals->Text());
  options.SetSearchPath(txtDirSearch->Text());
  options.SetUnitAliases(txtAliases->Text());
  options.SetLibraryPath(txtLibraryPath->Text());
  options.SetAlwaysUseDOFSearchPath(chkUseDOFSearchPath->Checked());
  options.SetAlwaysUseDelphiLibraryPath(chkUseDelphiLibraryPath->Checked());
  options.SetAlwaysUseConditionalsFromDOF(chkUseConditionalsFromDOF->Checked());
  options.SetNamespacePrefix(txtNameSpacePrefixes->Text());
  options.SetDefaultNameSpace(txtDefaultNamespace->Text());
  const int framework = cboFrameWorkType->ItemIndex();
  // An index of -1 means that nothing is selected; the options then keep the framework they have.
  if (framework >= 0) options.SetFrameWorkType(static_cast<TFrameWorkType>(framework));
}

void TDelphiDirFrame::OnPageActivate() {
  // A hidden or disabled field cannot take the focus, so the page opens without moving it in that
  // case.
  if (txtOutputDir->Showing() && txtOutputDir->IsEnabled()) txtOutputDir->SetFocus();
}

void TDelphiDirFrame::GetHint(std::string& hint) { hint = TDelphiVariables::ExpandVariables(FDelphiVer, hint); }

void TDelphiDirFrame::SwapLibraryPath(const std::string& oldDefault, const std::string& newDefault) {
  const std::string current = txtLibraryPath->Text();
  // The comparison ignores case, so a default that differs only in capitals is still replaced. A
  // path with one extra folder matches neither test and stays.
  if (current.empty() || SameText(current, oldDefault)) txtLibraryPath->SetText(newDefault);
}

void TDelphiDirFrame::DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string& /*config*/,
                                          bool mustReload) {
  // Kept before FDelphiVer is overwritten, because the old release's default is needed to tell
  // whether the path was edited.
  const TCompilerVersion previous = FDelphiVer;
  FDelphiVer = version;
  FPlatform = platform;
  if (mustReload) SwapLibraryPath(DefaultLibraryPath(previous, FPlatform), DefaultLibraryPath(FDelphiVer, FPlatform));
  const bool hasFramework = FDelphiVer >= TCompilerVersion::DelphiXE2;
  // The framework choice needs room beside the prefixes: from DelphiXE2 on the field is 225 wide,
  // before that as wide as the aliases field.
  txtNameSpacePrefixes->SetWidth(hasFramework ? kPrefixesWidthWithFramework : txtAliases->Width());
  lblFrameworkType->SetVisible(hasFramework);
  cboFrameWorkType->SetVisible(hasFramework);
  // Prefixes depend on the release, so they are set again even when mustReload is false. Releases
  // without the framework choice keep the text they have.
  if (hasFramework) FrameworkChanged();
}

void TDelphiDirFrame::DelphiPlatformChange(TPlatform newPlatform, TPlatform oldPlatform, bool mustReload) {
  FPlatform = newPlatform;
  // Without a reload only the platform is noted, for later defaults; path, framework and prefixes
  // stay.
  if (!mustReload) return;
  SwapLibraryPath(DefaultLibraryPath(FDelphiVer, oldPlatform), DefaultLibraryPath(FDelphiVer, newPlatform));
  // Leaving Windows selects FMX whatever was chosen, and coming back turns FMX into VCL. A choice
  // of None therefore becomes FMX and then VCL after a round trip, while a change from Win32 to
  // Win64 leaves None alone.
  if (!IsWindowsPlatform(newPlatform)) cboFrameWorkType->SetItemIndex(static_cast<int>(TFrameWorkType::FMX));
  else if (cboFrameWorkType->ItemIndex() == static_cast<int>(TFrameWorkType::FMX))
    cboFrameWorkType->SetItemIndex(static_cast<int>(TFrameWorkType::VCL));
  // Called even when the selection stayed the same, because the prefixes also depend on the
  // platform.
  FrameworkChanged();
}

void TDelphiDirFrame::FrameworkChanged() {
  if (FLoading) return;
  const int index = cboFrameWorkType->ItemIndex();
  // With no selection the prefixes are those of None, which also avoids casting -1 to the enum.
  const auto framework = index >= 0 ? static_cast<TFrameWorkType>(index) : TFrameWorkType::None;
  txtNameSpacePrefixes->SetText(GetNamespacePrefixes(FDelphiVer, FPlatform, framework));
}

void TDelphiDirFrame::EditList(TButtonEdit& edit, const std::string& caption, const std::string& title,
                               bool hideBrowse) {
  // The dialog works on a copy, and the field changes only when EditPath reports true. Entries are
  // separated by semicolons.
  std::string list = edit.Text();
  if (EditPath(action_, list, caption, title, "", HelpContext(), ';', poSelectDir, hideBrowse)) edit.SetText(list);
}

void TDelphiDirFrame::ReloadLibraryPath() {
  // Asks first because this replaces a path the user made as well, which SwapLibraryPath would
  // keep.
  if (MessageDlg("Reload Library Path?", mtConfirmation, mbOKCancel) != mrOk) return;
  txtLibraryPath->SetText(DefaultLibraryPath(FDelphiVer, FPlatform));
}

}  // namespace lw
