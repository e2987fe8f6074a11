/*
 * Runs the page that edits an action's resource compiler, manifest, VCL style and project resource
 * settings. ReadActionData copies the action into the controls and WriteActionData copies them
 * back, so edits stay in the controls until then. Loading a project or regenerating its manifest
 * can also write a manifest file to disk, taken from the .res file beside the project. The combo
 * box index doubles as the compiler type, and the browse handlers and ManifestTarget work through
 * the action held in action_.
 */
#include "PlugIns/DelphiPackage/LWDelphiResCompilerPages.h"

#include "Forms/LWPathEditor.h"
#include "Platform/Errors.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/ResourceFile.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"
#include "Platform/TextFile.h"
#include "Platform/Utf8Text.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"

#include <exception>
#include <string_view>

namespace lw {

namespace {

const char* const kNoResFile = "The projects res file does not exist. Unable to create manifest file. \r\n[%s]";
const char* const kNoManifestResource =
    "The projects res file does not contain any manifest information. Unable to create manifest file. \r\n[%s]";

std::string WithFileName(const char* text, const std::string& fileName) { return ReplaceAll(text, "%s", fileName); }

void ShowError(const std::string& text) { MessageDlg(text, mtError, mbOK); }

// "<folder>/App" + "Manifest.xml" for the project "<folder>/App.dpr".
std::string DefaultManifestName(const std::string& projectFile) {
  return ChangeFileExt(projectFile, "") + "Manifest.xml";
}

std::string ResFileName(const std::string& projectFile) { return ChangeFileExt(projectFile, ".res"); }

// The manifest resource (type 24, named 1) of a .res file; nullptr when the
// file holds none. Raises std::runtime_error when the file cannot be read.
const TResourceEntry* FindManifestResource(const TResourceFile& resources) { return resources.Find(RT_MANIFEST, "1"); }

// Writes the manifest resource's text as UTF-8 with a byte-order mark, one
// line per line, replacing the file in one step. Resource compilers may pad
// the text with NULs and keep a mark of their own; neither is text. Raises
// EFileError naming the file when it cannot be written.
void WriteManifest(const TResourceEntry& manifest, const std::string& fileName) {
  // The view borrows the bytes of manifest.data, so trimming copies nothing and the entry must
  // outlive it. For example, a mark, "<a/>" and two NULs shrink to just "<a/>".
  std::string_view text(reinterpret_cast<const char*>(manifest.data.data()), manifest.data.size());
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  // SaveToFile is told below to write a mark, so one left in the text would appear twice.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  TStringList lines;
  lines.SetText(ToValidUtf8(text));
  lines.SetWriteBOM(true);
  lines.SaveToFile(fileName, TEncoding::UTF8());
}

}  // namespace

TDelphiResourceCompilerFrame::TDelphiResourceCompilerFrame() : TLWDelphiEditFrame("Resource Compiler") {
  cboCompiler = &LabelledField<TComboBox>(*this, "Compiler", "Compiler", "cbo");
  cboCompiler->SetStyle(csDropDownList);
  // The order must match TLWDelphiResourceCompiler, because ReadActionData and WriteActionData
  // cast between index and enum value.
  cboCompiler->SetItems({"Embarcadero (BRCC32.EXE)", "Microsoft (RC.EXE)", "Other"});
  cboCompiler->SetItemIndex(0);
  cboCompiler->OnClick = [this] { CompilerChosen(); };
  txtCompilerLocation = &LabelledField<TButtonEdit>(*this, "CompilerLocation", "Resource compiler location", "txt");
  txtCompilerLocation->OnButtonClick = [this] { BrowseCompiler(); };
  txtCompilerParams = &LabelledField<TEdit>(*this, "CompilerParams", "Resource compiler parameters", "txt");
  lblNote = &AddLabel(*this, "lblNote",
                      "Note : %1% will be replaced by the resource script file name at runtime.\r\n"
                      "%2% will be replaced by the output file name at runtime.");

  grpManifest = &Control<TGroupBox>("grpManifest", "Manifest");
  chkIncludeManifest =
      &AddCaptioned<TCheckBox>(*grpManifest, "chkIncludeManifest", "Include manifest file in resources");
  txtManifestFile = &grpManifest->Add<TButtonEdit>("txtManifestFile");
  txtManifestFile->OnButtonClick = [this] { BrowseManifest(); };

  txtVCLStyles = &LabelledField<TButtonEdit>(*this, "VCLStyles", "Custom VCL styles", "txt");
  txtVCLStyles->SetHint("Custom VCL Styles");
  txtVCLStyles->OnButtonClick = [this] { EditVCLStyles(); };
  chkCompileProjectResources =
      &Control<TCheckBox>("chkCompileProjectResources", "Compile project resources (D2009 or later)");
  // The starting index was set before OnClick was assigned, so the enabled states have to be
  // brought in line here.
  UpdateCompilerFields();
}

void TDelphiResourceCompilerFrame::UpdateCompilerFields() {
  // Index 0 is the Embarcadero compiler, which GetBorlandResourceCompiler sets up without the
  // location or parameters. No selection (-1) disables both fields too.
  const bool ownCompiler = cboCompiler->ItemIndex() > 0;
  txtCompilerLocation->SetEnabled(ownCompiler);
  txtCompilerParams->SetEnabled(ownCompiler);
}

void TDelphiResourceCompilerFrame::CompilerChosen() {
  UpdateCompilerFields();
  if (cboCompiler->ItemIndex() <= 0) return;
  // Only blank fields get defaults, so switching between the Microsoft compiler and "Other" keeps
  // what the user typed. Text made of blanks counts as empty.
  if (Trim(txtCompilerLocation->Text()).empty()) {
    if (const TLWDelphiOptions* options = DelphiOptions())
      txtCompilerLocation->SetText(options->GetResourceCompilerLocation());
  }
  if (Trim(txtCompilerParams->Text()).empty()) txtCompilerParams->SetText("%1%");
}

void TDelphiResourceCompilerFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  Remember(action);
  txtCompilerLocation->SetText(a.ResourceCompilerPath);
  txtCompilerParams->SetText(a.ResourceCompilerOptions);
  cboCompiler->SetItemIndex(static_cast<int>(a.GetResourceCompilerType()));
  // CompilerChosen would also fill blank fields with defaults, and the page would then show values
  // the action does not hold. Only the enabled states are refreshed here.
  UpdateCompilerFields();
  txtManifestFile->SetText(a.ManifestFile);
  chkIncludeManifest->SetChecked(a.IncludeManifest);
  txtVCLStyles->SetText(a.GetCustomVCLStyles());
  // The comparison is strict, so DelphiXE itself leaves the field disabled. DelphiVersionChange
  // repeats both version limits, and the two places must change together. A disabled field keeps
  // its value, and WriteActionData still stores it.
  txtVCLStyles->SetEnabled(Ordinal(a.GetDelphiVersion()) > Ordinal(TCompilerVersion::DelphiXE));
  chkCompileProjectResources->SetChecked(a.CompileProjectResources);
  chkCompileProjectResources->SetEnabled(Ordinal(a.GetDelphiVersion()) > Ordinal(TCompilerVersion::Delphi2007));
}

void TDelphiResourceCompilerFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  a.ResourceCompilerPath = txtCompilerLocation->Text();
  // Has to be stored before the compiler type is set: in the reverse order, blank text from the
  // field would overwrite the "%1%" that the setter supplies.
  a.ResourceCompilerOptions = txtCompilerParams->Text();
  // Through the setter: choosing the Microsoft compiler gives blank
  // parameters their "%1%".
  const int index = cboCompiler->ItemIndex();
  // With nothing selected the index is -1, which is no enum value, so the action keeps its current
  // type.
  if (index >= 0) a.SetResourceCompilerType(static_cast<TLWDelphiResourceCompiler>(index));
  a.ManifestFile = txtManifestFile->Text();
  a.IncludeManifest = chkIncludeManifest->Checked();
  a.SetCustomVCLStyles(txtVCLStyles->Text());
  a.CompileProjectResources = chkCompileProjectResources->Checked();
}

void TDelphiResourceCompilerFrame::DelphiVersionChange(TCompilerVersion version, TPlatform, const std::string&, bool) {
  txtVCLStyles->SetEnabled(Ordinal(version) > Ordinal(TCompilerVersion::DelphiXE));
  chkCompileProjectResources->SetEnabled(Ordinal(version) > Ordinal(TCompilerVersion::Delphi2007));
}

void TDelphiResourceCompilerFrame::LoadSettingsFromProject(const std::string& projectFile,
                                                           IDelphiCompilerOptions& settings) {
  // Comes ahead of the early returns below, so the project's styles replace the field's text even
  // when a manifest is already chosen.
  txtVCLStyles->SetText(settings.GetCustomVCLStyles());
  // A manifest already named is left alone, along with its check box, and no file is written.
  if (!txtManifestFile->Text().empty()) return;
  const std::string manifest = DefaultManifestName(projectFile);
  if (FileExists(manifest)) {
    txtManifestFile->SetText(manifest);
    chkIncludeManifest->SetChecked(true);
    return;
  }
  const std::string resFile = ResFileName(projectFile);
  if (!FileExists(resFile)) return;
  try {
    const TResourceFile resources = TResourceFile::Load(resFile);
    // The entry points into resources, so resources has to stay alive until WriteManifest is done.
    const TResourceEntry* resource = FindManifestResource(resources);
    // A project without a manifest resource is normal when loading, so nothing is reported.
    // RegenerateManifestFile, which is asked for a manifest, shows an error in the same case.
    if (resource == nullptr) return;
    // A manifest that cannot be written is left out: the field stays empty.
    try {
      WriteManifest(*resource, manifest);
    } catch (const EFileError&) {
      return;
    }
    // Reached only after the file was written, so the field does not name a manifest that failed
    // to save.
    txtManifestFile->SetText(manifest);
    chkIncludeManifest->SetChecked(true);
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
}

std::string TDelphiResourceCompilerFrame::ManifestTarget(const std::string& projectFile) {
  const std::string text = txtManifestFile->Text();
  if (text.empty()) return DefaultManifestName(projectFile);
  // A null action_ also gives a null cast result, and then the text is used as typed, with any
  // variables unexpanded.
  auto* expand = dynamic_cast<IStringExpand*>(action_);
  if (expand == nullptr) return text;
  try {
    return expand->ExpandString(text, true);
  } catch (const std::exception& e) {
    ShowError("Unable to expand the manifest file name : " + std::string(e.what()));
    return "";
  }
}

void TDelphiResourceCompilerFrame::RegenerateManifestFile(const std::string& projectFile) {
  const std::string manifest = ManifestTarget(projectFile);
  // When expansion failed, ManifestTarget has already shown the message, so stopping quietly
  // avoids a second one.
  if (manifest.empty()) return;
  // The old manifest is touched only once a new one is at hand, and the new
  // one replaces it in one step: whatever fails, the user keeps a manifest.
  const std::string resFile = ResFileName(projectFile);
  if (!FileExists(resFile)) {
    ShowError(WithFileName(kNoResFile, resFile));
    return;
  }
  try {
    const TResourceFile resources = TResourceFile::Load(resFile);
    const TResourceEntry* resource = FindManifestResource(resources);
    if (resource == nullptr) {
      ShowError(WithFileName(kNoManifestResource, resFile));
      return;
    }
    // The false argument lets CopyFile overwrite an earlier backup, so only the latest is kept:
    // "AppManifest.xml" goes to "AppManifest.xml.bak". Without an existing manifest the copy is
    // skipped. A failed copy stops before the old file is replaced.
    if (FileExists(manifest) && !CopyFile(manifest, manifest + ".bak", false)) {
      ShowError("Unable to copy the manifest file to " + manifest + ".bak : " + SysErrorMessage(GetLastError()));
      return;
    }
    WriteManifest(*resource, manifest);
  } catch (const std::exception& e) {
    ShowError(e.what());
    return;
  }
  // Text already in the field stays as the user wrote it, so variable references are not replaced
  // by their expanded path.
  if (txtManifestFile->Text().empty()) txtManifestFile->SetText(manifest);
  chkIncludeManifest->SetChecked(true);
}

void TDelphiResourceCompilerFrame::BrowseCompiler() {
  std::string chosen;
  if (BrowseForActionFile(action_, txtCompilerLocation->Text(), "Select resource compiler", "Executable(*.exe)|*.exe",
                          "", 0, chosen))
    txtCompilerLocation->SetText(chosen);
}

void TDelphiResourceCompilerFrame::BrowseManifest() {
  TOpenDialog dialog;
  dialog.Title = "Select Manifest File";
  dialog.Filter = "Manifest Files (*.xml)|*.xml|All Files (*.*)|*.*";
  if (!txtManifestFile->Text().empty()) {
    // The dialog needs a real path, while the field may hold text that is relative to the action's
    // variables; the folder on the next line is taken from this converted name.
    dialog.FileName = BrowseStartText(action_, txtManifestFile->Text());
    dialog.InitialDir = ExtractFileDir(dialog.FileName);
  }
  // Cancelling leaves the field unchanged; accepting replaces its whole text, including any
  // variable references, with the chosen path.
  if (dialog.Execute()) txtManifestFile->SetText(dialog.FileName);
}

void TDelphiResourceCompilerFrame::EditVCLStyles() {
  // The editor works on a copy, which goes back to the field only when EditPath returns true. The
  // ';' separator must stay the one GenerateResource splits the styles on.
  std::string styles = txtVCLStyles->Text();
  if (EditPath(action_, styles, "Custom VCL Styles", "Custom VCL Styles", "*.vsf", HelpContext(), ';', poSelectFile,
               false))
    txtVCLStyles->SetText(styles);
}

}  // namespace lw
