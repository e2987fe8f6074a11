/*
 * Shows a project compiler's settings on one page and writes them back to the action. Reading an
 * action remembers it as FCompiler, fills the fields and then lists the project's configurations;
 * browsing for a project or pressing Reload lists them again. Until an action has been read,
 * listing does nothing.
 */
#include "PlugIns/DotNetFrameWork/LWProjectCompilerPages.h"

#include "Forms/LWPathEditor.h"
#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"

namespace lw {

TProjectCompilerFrame::TProjectCompilerFrame(std::string pageName, int helpContext)
    : TDotNetToolBaseFrame(std::move(pageName)) {
  SetHelpContext(helpContext);
  edtProjectFile = &LabelledField<TButtonEdit>(*this, "ProjectFile", "Project file");
  // The compiler supplies the file filter, so the button does nothing before ReadActionData has
  // set FCompiler. The list is reloaded only when a file was really picked.
  edtProjectFile->OnButtonClick = [this] {
    if (FCompiler && GetFile(action_, *edtProjectFile, FCompiler->GetProjectFilter())) LoadConfigurations();
  };
  cbConfiguration = &LabelledField<TComboBox>(*this, "Configuration", "Configuration", "cb");
  cbConfiguration->SetStyle(csDropDown);
  btnReload = &Control<TButton>("btnReload", "Reload");
  btnReload->OnClick = [this] { LoadConfigurations(); };
  edtSearchPaths = &LabelledField<TButtonEdit>(*this, "SearchPaths", "Assembly search paths");
  edtSearchPaths->OnButtonClick = [this] {
    // The dialog edits a copy, which reaches the field only when the dialog is confirmed. Folders
    // are separated by commas.
    std::string path = edtSearchPaths->Text();
    if (EditPath(action_, path, "Assembly Search Paths", "Add Search Path", "*.*", 0, ',', poSelectDir, false)) {
      edtSearchPaths->SetText(path);
    }
  };
  edtCFResGen = &LabelledField<TButtonEdit>(*this, "CFResGen", "Compact framework resource compiler");
  edtCFResGen->OnButtonClick = [this] {
    GetFile(action_, *edtCFResGen, "CF ResGen Compiler(CFResGen.exe)|CFResGen.exe");
  };
  edtCFPath = &LabelledField<TButtonEdit>(*this, "CFPath", "Compact framework path");
  BrowseFolderButton(*edtCFPath, "Select Compact Framework SDK Path");
  lblMSBuildNote = &AddLabel(*this, "lblMSBuildNote",
                             "(Use the MSBuild action for Visual Studio 2005/.NET Framework 2.0 and newer.)");
}

void TProjectCompilerFrame::ReadActionData(ILWAction* action) {
  TDotNetToolBaseFrame::ReadActionData(action);
  FCompiler = &ActionAs<TLWManagedCompilerAction>(action);
  edtProjectFile->SetText(FCompiler->ProjectFile);
  cbConfiguration->SetText(FCompiler->ConfigName);
  edtSearchPaths->SetText(FCompiler->LibLocations);
  edtCFResGen->SetText(FCompiler->CFResGen);
  edtCFPath->SetText(FCompiler->SDKPath);
  // Comes last because it reads the project file and the chosen configuration back from the
  // controls filled above.
  LoadConfigurations();
}

void TProjectCompilerFrame::LoadConfigurations() {
  if (!FCompiler) return;
  // Saved before the items are replaced, since that may change the text.
  const std::string chosen = cbConfiguration->Text();
  std::string projectFile = edtProjectFile->Text();
  try {
    projectFile = FCompiler->ExpandString(projectFile, true);
  } catch (const std::exception&) {
  }
  TStringVector configurations;
  FCompiler->LoadConfigListFromProject(projectFile, configurations);
  cbConfiguration->SetItems(configurations);
  bool listed = false;
  for (const std::string& name : configurations) listed = listed || name == chosen;
  // If "Release" was chosen and the new project lists only "Debug", the field becomes empty and
  // the user has to choose again.
  cbConfiguration->SetText(listed ? chosen : "");
}

void TProjectCompilerFrame::WriteActionData(ILWAction* action) {
  TDotNetToolBaseFrame::WriteActionData(action);
  // Writes to the action passed in, which need not be the one remembered in FCompiler.
  TLWManagedCompilerAction& compiler = ActionAs<TLWManagedCompilerAction>(action);
  compiler.ProjectFile = edtProjectFile->Text();
  compiler.ConfigName = cbConfiguration->Text();
  compiler.LibLocations = edtSearchPaths->Text();
  compiler.CFResGen = edtCFResGen->Text();
  compiler.SDKPath = edtCFPath->Text();
}

std::unique_ptr<IPropertyEditor> NewCSharpProjectEditor() { return std::make_unique<TLWCSharpProjectEditor>(); }

}  // namespace lw
