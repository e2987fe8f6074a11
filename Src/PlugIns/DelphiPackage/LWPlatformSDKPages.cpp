/*
 * Edits where a Delphi compile action takes its platform SDK from, and enables only the fields
 * that matter for the current compiler, platform and source. The page keeps its own copy of
 * compiler version and platform, set when an action is read and by the two change handlers. All of
 * these paths, and a change of the source list, end in UpdateEnabling, which works out the enabled
 * state afresh.
 */
#include "PlugIns/DelphiPackage/LWPlatformSDKPages.h"

#include "Forms/LWPathEditor.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"

namespace lw {

namespace {

bool IsWindowsPlatform(TPlatform platform) {
  return platform == TPlatform::Win32 || platform == TPlatform::Win64 || platform == TPlatform::Win64x;
}

bool IsMacPlatform(TPlatform platform) {
  return platform == TPlatform::OSX32 || platform == TPlatform::OSX64 || platform == TPlatform::OSXARM64;
}

}  // namespace

TPlatformSDKFrame::TPlatformSDKFrame() : TLWDelphiEditFrame("Platform SDK") {
  AddLabel(*this, "lblCompilerVersionCaption", "Compiler Version :");
  lblCompilerVersion = &AddLabel(*this, "lblCompilerVersion", "");
  AddLabel(*this, "lblPlatformCaption", "Platform :");
  lblPlatform = &AddLabel(*this, "lblPlatform", "");
  cboSDKSource = &Control<TComboBox>("cboSDKSource");
  cboSDKSource->SetStyle(csDropDownList);
  // The index is cast to and from TPlatformSDKType, so the items must stay in the order of that
  // enum.
  cboSDKSource->SetItems({"Use Project SDK Settings", "Use Custom SDK Settings File", "Use Custom SDK Settings"});
  cboSDKSource->SetItemIndex(0);
  cboSDKSource->OnChange = [this] { UpdateEnabling(); };

  txtSDKFile = &LabelledField<TButtonEdit>(*this, "SDKFile", "SDK Settings File :", "txt");
  txtSDKFile->OnButtonClick = [this] {
    BrowseFileInto(action_, *txtSDKFile, "Select SDK Settings File", "SDK files (*.sdk)|*.sdk");
  };
  txtSysRoot = &LabelledField<TButtonEdit>(*this, "SysRoot", "SDK Root :", "txt");
  txtSysRoot->OnButtonClick = [this] { BrowseFolderInto(action_, *txtSysRoot, "Select Sys Root Folder"); };
  txtLibPaths = &LabelledField<TButtonEdit>(*this, "LibPaths", "Library Paths :", "txt");
  txtLibPaths->OnButtonClick = [this] { EditPaths(*txtLibPaths, "SDK Library Paths", "Library Paths"); };
  txtFrameworkPaths = &LabelledField<TButtonEdit>(*this, "FrameworkPaths", "Framework Paths :", "txt");
  txtFrameworkPaths->OnButtonClick = [this] {
    EditPaths(*txtFrameworkPaths, "SDK Framework Paths", "Framework Paths");
  };
  // Has to come last, since UpdateEnabling dereferences the edit fields created above.
  UpdateEnabling();
}

// The dialog works on a copy, so the field changes only when EditPath returns true.
void TPlatformSDKFrame::EditPaths(TButtonEdit& edit, const std::string& caption, const std::string& title) {
  std::string paths = edit.Text();
  if (EditPath(action_, paths, caption, title, "", HelpContext(), ';', poSelectDir, false)) edit.SetText(paths);
}

void TPlatformSDKFrame::UpdateEnabling() {
  // Both conditions must hold: XE5 with Win64 needs no SDK, and neither does a release before XE5
  // on any platform.
  const bool needsSDK =
      Ordinal(FCompilerVersion) >= Ordinal(TCompilerVersion::DelphiXE5) && !IsWindowsPlatform(FPlatform);
  cboSDKSource->SetEnabled(needsSDK);
  // When no SDK is needed, -1 stands in for the selection, so it matches neither source below and
  // the dependent fields go disabled while the list keeps its choice.
  const int source = needsSDK ? cboSDKSource->ItemIndex() : -1;
  const bool custom = source == static_cast<int>(TPlatformSDKType::CustomSDK);
  txtSDKFile->SetEnabled(source == static_cast<int>(TPlatformSDKType::FileSDK));
  txtSysRoot->SetEnabled(custom);
  // With custom settings, Linux64 gets the root and the library paths, a macOS platform the root
  // and the framework paths, and any other non-Windows platform just the root.
  txtLibPaths->SetEnabled(custom && FPlatform == TPlatform::Linux64);
  txtFrameworkPaths->SetEnabled(custom && IsMacPlatform(FPlatform));
}

void TPlatformSDKFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  Remember(action);
  FCompilerVersion = a.GetDelphiVersion();
  FPlatform = a.GetPlatform();
  txtSDKFile->SetText(a.PlatformSDKFile);
  txtSysRoot->SetText(a.PlatformSDKSysRoot);
  txtLibPaths->SetText(a.PlatformSDKLibPath);
  txtFrameworkPaths->SetText(a.PlatformSDKFrameworkPath);
  // Selected before the call below, so that the enabling is worked out from the action's own
  // source.
  cboSDKSource->SetItemIndex(static_cast<int>(a.PlatformSDKType));
  // Fills both captions and refreshes the enabling in one pass.
  DelphiVersionChange(FCompilerVersion, FPlatform, a.GetConfigName(), true);
}

// Stores the text of disabled fields too, so paths entered for one source survive a switch to
// another. An empty source selection leaves the action's type as it was.
void TPlatformSDKFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  if (cboSDKSource->ItemIndex() >= 0) a.PlatformSDKType = static_cast<TPlatformSDKType>(cboSDKSource->ItemIndex());
  a.PlatformSDKFile = txtSDKFile->Text();
  a.PlatformSDKSysRoot = txtSysRoot->Text();
  a.PlatformSDKLibPath = txtLibPaths->Text();
  a.PlatformSDKFrameworkPath = txtFrameworkPaths->Text();
}

void TPlatformSDKFrame::DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string&,
                                            bool mustReload) {
  FCompilerVersion = version;
  lblCompilerVersion->SetCaption(CompilerVersionToString(version));
  // Continues into the platform handler, which sets the new platform before it refreshes the
  // enabling; refreshing here would still see the old platform.
  DelphiPlatformChange(platform, FPlatform, mustReload);
}

// Needs neither the old platform nor the reload flag, because the enabling depends only on the
// current state.
void TPlatformSDKFrame::DelphiPlatformChange(TPlatform newPlatform, TPlatform, bool) {
  FPlatform = newPlatform;
  lblPlatform->SetCaption(PlatformToString(newPlatform));
  UpdateEnabling();
}

}  // namespace lw
