/*
 * Builds the pages that edit the Sandcastle actions and moves data between their controls and the
 * action objects. Each constructor creates the controls and keeps pointers to them; ReadActionData
 * then fills them from the action, and WriteActionData copies them back. The two MRefBuilder pages
 * share a base that handles the choice between a typed list and a project file set, while the path
 * lists on those pages and on the XslTransform page share one routine for their Add buttons. Pages
 * that edit the same action class write separate fields of it, so neither overwrites the other's
 * settings.
 */
#include "PlugIns/DotNetFrameWork/LWSandCastlePages.h"

#include "PlugIns/DotNetFrameWork/LWSandCastleActions.h"

#include <algorithm>

namespace lw {

namespace {

// The rows follow the order of TSandCastleTool, as the location table does. A filter alternates
// caption and pattern, so the program's own file name is offered first and all files second.
const TToolLocationField kSandCastleFields[] = {
    {.EditName = "edMRefBuilder",
     .Caption = "MRefBuilder location",
     .DialogTitle = "Select File",
     .Filter = "MRefBuilder.exe|MRefBuilder.exe|All Files|*.*",
     .StartWithFileName = true},
    {.EditName = "edBuildAssembler",
     .Caption = "BuildAssembler location",
     .DialogTitle = "Select File",
     .Filter = "BuildAssembler.exe|BuildAssembler.exe|All Files|*.*",
     .StartWithFileName = true},
    {.EditName = "edXslTransform",
     .Caption = "XslTransform location",
     .DialogTitle = "Select File",
     .Filter = "XslTransform.exe|XslTransform.exe|All Files|*.*",
     .StartWithFileName = true},
};

// Takes a copy of the lines, adds the text at the end and sets the whole list again. An empty box
// changes nothing, and a path that is already listed is added a second time.
void AppendBoxText(TSandCastlePathList& paths) {
  const std::string text = paths.Box->Text();
  if (text.empty()) return;
  TStringVector items = paths.List->Items();
  items.push_back(text);
  paths.List->SetItems(items);
  paths.Box->SetText("");
}

// The project's file sets, the stored name selected (none when the project
// has no such set).
void FillFileSets(TComboBox& combo, ILWAction* action, const std::string& selected) {
  // With the sets A and B, a stored name of B selects index 1, while a stored name of C selects
  // -1, which is no selection. The index is taken from the same vector that filled the combo, so
  // the two agree.
  const std::vector<std::string> names = ProjectFileSetNames(action);
  combo.SetItems(names);
  const auto found = std::find(names.begin(), names.end(), selected);
  combo.SetItemIndex(found == names.end() ? -1 : static_cast<int>(found - names.begin()));
}

}  // namespace

// Meant for a derived page's constructor: every control pointer of this base is null until it has
// run. The names come from the caller because the two pages differ in them, while the file-set
// controls have the same names on both.
void TSandCastleAssemblySourcePage::AddAssemblySource(const TControlNames& names) {
  rbSpecify = &Control<TRadioButton>(names.specifyName, names.specifyCaption);
  rbUseFileSet = &Control<TRadioButton>("rbUseFileSet", "Use FileSet");
  paths.Box = &FileEdit(names.boxName, "Select File", names.boxFilter);
  paths.Accept = &Control<TButton>(names.acceptName, "Add");
  paths.List = &Add<TListBox>(names.listName);
  // The handler captures the page itself, so it works on the path list as it is at the time of the
  // click, and the page must outlive its button's use of it.
  paths.Accept->OnClick = [this] { AppendBoxText(paths); };
  cbFileSets = &Add<TComboBox>("cbFileSets");
  cbFileSets->SetStyle(csDropDownList);
  rbSpecify->SetChecked(true);
  // Both buttons need the handler, since a click on either one changes which group of controls is
  // usable.
  rbSpecify->OnClick = [this] { UpdateEnabled(); };
  rbUseFileSet->OnClick = [this] { UpdateEnabled(); };
  // Has to come last, because it uses the box, the button, the list and the combo through their
  // pointers. It also sets the first enabled state, before any action has been read.
  UpdateEnabled();
}

// Only the enabled state changes here. The list and the file-set selection keep their contents
// when disabled, so switching to the other choice and back loses nothing.
void TSandCastleAssemblySourcePage::UpdateEnabled() {
  const bool listed = rbSpecify->Checked();
  paths.Box->SetEnabled(listed);
  paths.Accept->SetEnabled(listed);
  paths.List->SetEnabled(listed);
  cbFileSets->SetEnabled(rbUseFileSet->Checked());
}

// Fills both the list and the file sets whichever is chosen, so the data of the unused choice is
// there when the user switches to it.
void TSandCastleAssemblySourcePage::ReadAssemblySource(ILWAction* action, bool useFileSet,
                                                       const TStringVector& assemblies,
                                                       const std::string& fileSetName) {
  (useFileSet ? rbUseFileSet : rbSpecify)->SetChecked(true);
  paths.List->SetItems(assemblies);
  FillFileSets(*cbFileSets, action, fileSetName);
  // Called directly so that the enabled states match the loaded choice whether or not SetChecked
  // raises OnClick.
  UpdateEnabled();
}

// Stores the flag, the list and the file-set name together, including the part that is not in use.
// The action's flag alone then tells which of them applies.
void TSandCastleAssemblySourcePage::WriteAssemblySource(bool& useFileSet, TStringVector& assemblies,
                                                        std::string& fileSetName) const {
  useFileSet = rbUseFileSet->Checked();
  assemblies = paths.List->Items();
  fileSetName = cbFileSets->Text();
}

// The doubled ampersand in the title follows the Windows caption convention, where a single one
// would mark a shortcut key.
TSandCastleMRefBuilderFrame::TSandCastleMRefBuilderFrame() : TSandCastleAssemblySourcePage("Input && Output") {
  AddLabel(*this, "lblInput", "Input assemblies");
  AddAssemblySource({"rbSpecifyAssemblies", "Specify assemblies", "edAssembly",
                     ".Net Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*", "btnAddAssembly",
                     "lbAssemblies"});
  AddLabel(*this, "lblOutput", "Output file");
  edOutputFile = &FileEdit("edOutputFile", "Select File", "All Files (*.*)|*.*");
}

// Covers the input and output fields of the action; the dependency and content fields belong to
// the options page, which reads the same action class.
void TSandCastleMRefBuilderFrame::ReadActionData(ILWAction* action) {
  auto& mref = ActionAs<TLWSandCastleMRefBuilderAction>(action);
  Remember(action);
  ReadAssemblySource(action, mref.UseInputFileSet, mref.Assemblies, mref.InputFileSetName);
  edOutputFile->SetText(mref.OutputFile);
}

// The fields are passed by reference, so the base writes straight into the action. They must be
// the same three that ReadActionData passes, or a setting would be shown from one field and saved
// to another.
void TSandCastleMRefBuilderFrame::WriteActionData(ILWAction* action) {
  auto& mref = ActionAs<TLWSandCastleMRefBuilderAction>(action);
  WriteAssemblySource(mref.UseInputFileSet, mref.Assemblies, mref.InputFileSetName);
  mref.OutputFile = edOutputFile->Text();
}

TSandCastleMRefBuilderOptionsFrame::TSandCastleMRefBuilderOptionsFrame() : TSandCastleAssemblySourcePage("Options") {
  AddLabel(*this, "lblDependencies", "Dependency assemblies");
  AddAssemblySource({"rbSpecifyDependencies", "Specify dependency assemblies", "edDependency",
                     ".Net Assemblies|*.dll;*.exe|All Files|*.*", "btnAddDependency", "lbDependencies"});
  AddLabel(*this, "lblContent", "Output content");
  chkIncludeInternal = &Control<TCheckBox>("chkIncludeInternal", "Include internal APIs in output");
  chkIncludeNamespace = &Control<TCheckBox>("chkIncludeNamespace", "Include namespaces in output");
}

// Uses the dependency counterparts of the fields that the input page hands to the shared base,
// followed by the two content switches.
void TSandCastleMRefBuilderOptionsFrame::ReadActionData(ILWAction* action) {
  auto& mref = ActionAs<TLWSandCastleMRefBuilderAction>(action);
  Remember(action);
  ReadAssemblySource(action, mref.UseDependencyFileSet, mref.DependencyAssemblies, mref.DependencyFileSetName);
  chkIncludeInternal->SetChecked(mref.IncludeInternal);
  chkIncludeNamespace->SetChecked(mref.IncludeNamespace);
}

// Leaves the input assemblies and the output file of the action alone, as the other MRefBuilder
// page writes those.
void TSandCastleMRefBuilderOptionsFrame::WriteActionData(ILWAction* action) {
  auto& mref = ActionAs<TLWSandCastleMRefBuilderAction>(action);
  WriteAssemblySource(mref.UseDependencyFileSet, mref.DependencyAssemblies, mref.DependencyFileSetName);
  mref.IncludeInternal = chkIncludeInternal->Checked();
  mref.IncludeNamespace = chkIncludeNamespace->Checked();
}

TSandCastleBuildAssemblerFrame::TSandCastleBuildAssemblerFrame() : TLWFramePage("BuildAssembler Options") {
  AddLabel(*this, "lblOptions", "Options");
  AddLabel(*this, "lblManifest", "Manifest location");
  edManifest = &FileEdit("edManifest", "Select File", "XML Manifest (*.xml)|*.xml|All Files (*.*)|*.*");
  AddLabel(*this, "lblConfig", "Configuration file location");
  edConfig = &FileEdit("edConfig", "Select File", "Configuration File (*.config)|*.config|All Files (*.*)|*.*");
  AddLabel(*this, "lblNote",
           "Note: The working directory will be set to the directory that contains the configuration file.");
}

// Both paths are shown as stored; no check is made here that the files exist.
void TSandCastleBuildAssemblerFrame::ReadActionData(ILWAction* action) {
  auto& assembler = ActionAs<TLWSandCastleBuildAssemblerAction>(action);
  Remember(action);
  edManifest->SetText(assembler.ManifestFile);
  edConfig->SetText(assembler.ConfigFile);
}

// An emptied box is stored as an empty path, which replaces the earlier value.
void TSandCastleBuildAssemblerFrame::WriteActionData(ILWAction* action) {
  auto& assembler = ActionAs<TLWSandCastleBuildAssemblerAction>(action);
  assembler.ManifestFile = edManifest->Text();
  assembler.ConfigFile = edConfig->Text();
}

// The input and output files are single paths, one box each, while the transform files collect in
// a list through the box and its Add button.
TSandCastleXslTransformFrame::TSandCastleXslTransformFrame() : TLWFramePage("XslTransform Options") {
  AddLabel(*this, "lblLocations", "File locations");
  AddLabel(*this, "lblInputFile", "Input file");
  edInputFile = &FileEdit("edInputFile", "Select File", "Xml Files (*.xml)|*.xml|All Files (*.*)|*.*");
  AddLabel(*this, "lblOutputFile", "Output file");
  edOutputFile = &FileEdit("edOutputFile", "Select File", "Xml Files (*.xml)|*.xml|All Files (*.*)|*.*");
  AddLabel(*this, "lblTransforms", "Transform files");
  transforms.Box = &FileEdit("edTransform", "Select File", "Xsl Files (*.xsl)|*.xsl|All Files (*.*)|*.*");
  transforms.Accept = &Control<TButton>("btnAddTransform", "Add");
  transforms.List = &Add<TListBox>("lbTransforms");
  transforms.Accept->OnClick = [this] { AppendBoxText(transforms); };
}

// The list is replaced as a whole, so lines of an action shown earlier do not remain.
void TSandCastleXslTransformFrame::ReadActionData(ILWAction* action) {
  auto& xsl = ActionAs<TLWSandCastleXslTransformAction>(action);
  Remember(action);
  edInputFile->SetText(xsl.InputFile);
  edOutputFile->SetText(xsl.OutputFile);
  transforms.List->SetItems(xsl.TransformFiles);
}

// The transform files come from the list alone, in list order. A path typed in the box counts only
// after it has been added with the button.
void TSandCastleXslTransformFrame::WriteActionData(ILWAction* action) {
  auto& xsl = ActionAs<TLWSandCastleXslTransformAction>(action);
  xsl.InputFile = edInputFile->Text();
  xsl.OutputFile = edOutputFile->Text();
  xsl.TransformFiles = transforms.List->Items();
}

TSandCastleXslTransformArgumentsFrame::TSandCastleXslTransformArgumentsFrame() : TLWFramePage("Arguments") {
  AddLabel(*this, "lblArguments", "Arguments");
  vleArguments = &Add<TValueListEditor>("vleArguments");
  vleArguments->SetKeyEdit(true);
  // Must exist before the two buttons are set up, because they take their actions from it. The
  // page owns the object, whose handlers keep working on this grid for as long as the page is
  // used.
  gridActions = std::make_unique<TValueListActions>(*this, *vleArguments);
  btnAdd = &Add<TButton>("btnAdd");
  btnAdd->SetAction(&gridActions->AddAction());
  btnDelete = &Add<TButton>("btnDelete");
  btnDelete->SetAction(&gridActions->DeleteAction());
}

void TSandCastleXslTransformArgumentsFrame::ReadActionData(ILWAction* action) {
  auto& xsl = ActionAs<TLWSandCastleXslTransformAction>(action);
  Remember(action);
  vleArguments->SetLines(xsl.Arguments);
  // Whether Add and Delete are enabled depends on the rows, so it is worked out again once the new
  // lines are in the grid.
  gridActions->Update();
}

// The grid's lines replace the stored arguments as a whole.
void TSandCastleXslTransformArgumentsFrame::WriteActionData(ILWAction* action) {
  ActionAs<TLWSandCastleXslTransformAction>(action).Arguments = vleArguments->Lines();
}

// Has no code of its own beyond passing the field table; the base page does the reading and
// writing.
TSandCastleOptionsFrame::TSandCastleOptionsFrame()
    : TLWToolLocationPage("SandCastle Options", "SandCastle location", kSandCastleFields) {}

}  // namespace lw
