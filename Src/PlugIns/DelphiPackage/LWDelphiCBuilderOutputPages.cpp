/*
 * Moves the C++Builder output settings between a compiler action's options and the page's
 * controls, and greys out what the chosen release or platform does not offer. ReadActionData notes
 * the action's release and platform before it fills the controls, because ReadOptions consults the
 * release. WriteActionData goes the other way under the same release test. Sibling pages report
 * later changes through DelphiVersionChange and DelphiPlatformChange, which keep FDelphiVersion
 * and FPlatform up to date for DoUpdateState to apply again.
 */
#include "PlugIns/DelphiPackage/LWDelphiCBuilderOutputPages.h"

#include "PlugIns/DelphiPackage/LWDelphi.h"

namespace lw {

namespace {

// Releases from Delphi 2009 on keep the three output folders.
bool HasOutputFolders(TCompilerVersion version) { return Ordinal(version) > Ordinal(TCompilerVersion::Delphi2007); }

}  // namespace

TCBuilderOutputFrame::TCBuilderOutputFrame() : TLWDelphiEditFrame("CBuilder") {
  grpLinkerOutput = &Control<TGroupBox>("grpLinkerOutput", " Linker output ");
  rbGenerateBPUs = &AddCaptioned<TRadioButton>(*grpLinkerOutput, "rbGenerateBPUs", "Generate DC&Us");
  rbGenerateCObjs = &AddCaptioned<TRadioButton>(*grpLinkerOutput, "rbGenerateCObjs", "Generate C &object files");
  rbGenerateCPPObjs = &AddCaptioned<TRadioButton>(*grpLinkerOutput, "rbGenerateCPPObjs", "&Generate C++ object files");
  rbGenerateAllCBuilder =
      &AddCaptioned<TRadioButton>(*grpLinkerOutput, "rbGenerateAllCBuilder", "&Generate All C++ Builder files");
  rbGenerateBPUs->SetChecked(true);
  // The handlers use check boxes that are created further down, so they must not run before the
  // constructor has got there.
  rbGenerateCObjs->OnClick = [this] { EnableCheckBoxes(false); };
  rbGenerateAllCBuilder->OnClick = [this] { EnableCheckBoxes(false); };
  rbGenerateCPPObjs->OnClick = [this] { EnableCheckBoxes(true); };

  cbIncludeNamespaces = &Control<TCheckBox>("cbIncludeNamespaces", "Include na&mespaces");
  cbExportAllSymbols = &Control<TCheckBox>("cbExportAllSymbols", "Export &all symbols");
  cbGenerateHPP = &Control<TCheckBox>("cbGenerateHPP", "Generate .hpp files");
  EnableCheckBoxes(false);

  txtOBJOutputDir = &LabelledField<TButtonEdit>(*this, "OBJOutputDir", "Obj/Lib output directory :", "txt");
  txtBPIOutputDir = &LabelledField<TButtonEdit>(*this, "BPIOutputDir", "BPI output directory :", "txt");
  txtHPPOutputDir = &LabelledField<TButtonEdit>(*this, "HPPOutputDir", "HPP output directory :", "txt");
  // The loop variable is captured by value, so each button keeps its own field; action_ is read
  // through this at the time of the click.
  for (TButtonEdit* edit : {txtOBJOutputDir, txtBPIOutputDir, txtHPPOutputDir})
    edit->OnButtonClick = [this, edit] { BrowseFolderInto(action_, *edit, "Select Directory"); };
}

// The index is the number kept in the options as linker output, so ReadOptions and WriteActionData
// both depend on this order.
TRadioButton* TCBuilderOutputFrame::OutputButton(int index) const {
  switch (index) {
    case 0: return rbGenerateBPUs;
    case 1: return rbGenerateCObjs;
    case 2: return rbGenerateCPPObjs;
    case 3: return rbGenerateAllCBuilder;
    default: return nullptr;
  }
}

void TCBuilderOutputFrame::EnableCheckBoxes(bool enabled) {
  for (TCheckBox* box : {cbIncludeNamespaces, cbExportAllSymbols, cbGenerateHPP}) box->SetEnabled(enabled);
}

void TCBuilderOutputFrame::EnableFolders(bool enabled) {
  for (TButtonEdit* edit : {txtOBJOutputDir, txtBPIOutputDir, txtHPPOutputDir}) edit->SetEnabled(enabled);
}

void TCBuilderOutputFrame::ReadOptions(const IDelphiCompilerOptions& options) {
  // A stored value that names no button leaves all four unchecked.
  const int output = options.GetLinkerOutput();
  // The other buttons are cleared before the right one is set. A stored 2 clears 0, 1 and 3 and
  // then checks rbGenerateCPPObjs; a stored 7 clears all four.
  for (int i = 0; i < 4; ++i) {
    if (i != output) OutputButton(i)->SetChecked(false);
  }
  if (TRadioButton* button = OutputButton(output)) button->SetChecked(true);
  cbIncludeNamespaces->SetChecked(options.GetIncludeNamespaces());
  cbExportAllSymbols->SetChecked(options.GetExportAllSymbols());
  cbGenerateHPP->SetChecked(options.GetGenerateHPP());
  // For a release without these folders the fields keep the text they had.
  if (HasOutputFolders(FDelphiVersion)) {
    txtOBJOutputDir->SetText(options.GetOBJOutputDir());
    txtBPIOutputDir->SetText(options.GetBPIOutputDir());
    txtHPPOutputDir->SetText(options.GetHPPOutputDir());
  }
}

void TCBuilderOutputFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  Remember(action);
  FDelphiVersion = a.GetDelphiVersion();
  FPlatform = a.GetPlatform();
  ReadOptions(a.Options());
}

void TCBuilderOutputFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  IDelphiCompilerOptions& options = a.Options();
  // With no button checked SetLinkerOutput is not called, so a stored number that the page could
  // not show survives a read and a write.
  for (int i = 0; i < 4; ++i) {
    if (OutputButton(i)->Checked()) options.SetLinkerOutput(i);
  }
  options.SetIncludeNamespaces(cbIncludeNamespaces->Checked());
  options.SetExportAllSymbols(cbExportAllSymbols->Checked());
  options.SetGenerateHPP(cbGenerateHPP->Checked());
  // Older releases never showed the folders, so their stored values stay.
  if (HasOutputFolders(FDelphiVersion)) {
    options.SetOBJOutputDir(txtOBJOutputDir->Text());
    options.SetBPIOutputDir(txtBPIOutputDir->Text());
    options.SetHPPOutputDir(txtHPPOutputDir->Text());
  }
}

// The settings arrive already loaded, so the file name is not needed; the release noted earlier
// decides whether the folders are taken over.
void TCBuilderOutputFrame::LoadSettingsFromProject(const std::string&, IDelphiCompilerOptions& settings) {
  ReadOptions(settings);
}

void TCBuilderOutputFrame::DelphiVersionChange(TCompilerVersion version, TPlatform platform, const std::string&, bool) {
  FDelphiVersion = version;
  if (Ordinal(version) < Ordinal(TCompilerVersion::Delphi2006)) {
    EnableFolders(false);
    // The choice has to move to the DCU button before its own button is disabled, or an
    // unavailable output would stay selected.
    if (rbGenerateAllCBuilder->Checked()) rbGenerateBPUs->SetChecked(true);
    rbGenerateAllCBuilder->SetEnabled(false);
  } else if (!HasOutputFolders(version)) {
    rbGenerateAllCBuilder->SetEnabled(true);
    EnableFolders(false);
  } else {
    rbGenerateAllCBuilder->SetEnabled(true);
    EnableFolders(true);
    // The platform's rules come last because they restrict the object file buttons further.
    DelphiPlatformChange(platform, FPlatform, true);
  }
}

// Win64x is the one platform that turns off both object file buttons and the three check boxes.
void TCBuilderOutputFrame::DelphiPlatformChange(TPlatform newPlatform, TPlatform, bool) {
  FPlatform = newPlatform;
  const bool objectFiles = newPlatform != TPlatform::Win64x;
  rbGenerateCObjs->SetEnabled(objectFiles);
  rbGenerateCPPObjs->SetEnabled(objectFiles);
  EnableCheckBoxes(objectFiles);
}

// Replays the remembered release; the empty configuration and the false are ignored by
// DelphiVersionChange.
void TCBuilderOutputFrame::DoUpdateState() { DelphiVersionChange(FDelphiVersion, FPlatform, "", false); }

}  // namespace lw
