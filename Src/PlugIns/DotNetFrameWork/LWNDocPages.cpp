/*
 * Moves an NDoc action's settings between the action and two property pages, and the tool options
 * to and from an option page. Both property pages edit their own copies of the lists, which reach
 * the action in WriteActionData. A version chosen on the first page travels through the page
 * container to the documenter page, which refills its combo box and shows the matching property
 * list. That page keeps one working list per documenter, so its grid has to be saved before
 * another documenter is shown.
 */
#include "PlugIns/DotNetFrameWork/LWNDocPages.h"

#include "Forms/LWDialogButtons.h"
#include "Host/Pages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

namespace {

// docDefault has to stay last in the version lists, because NDocVersionChanged selects the last
// item to choose no documenter. HtmlHelp2 is offered for 1.2 only, MSDN2003 and VSDotNet2003 for
// 1.3 only.
const TDocumenter kNDoc12Documenters[] = {docHtmlHelp2, docJavaDoc, docLaTeX,  docLinearHtml,
                                          docMSDN,      docXML,     docDefault};
const TDocumenter kNDoc13Documenters[] = {docJavaDoc,  docLaTeX, docLinearHtml,   docMSDN,
                                          docMSDN2003, docXML,   docVSDotNet2003, docDefault};
const TDocumenter kDesignedDocumenters[] = {docHtmlHelp2, docJavaDoc, docLaTeX,        docLinearHtml, docMSDN,
                                            docMSDN2003,  docXML,     docVSDotNet2003, docDefault};

// A line splits at its first "=": "a.dll=a.xml" gives "a.dll" and "a.xml". Without "=", the whole
// line is the assembly and the documentation part is empty.
std::string AssemblyPart(const std::string& line) { return line.substr(0, line.find('=')); }
std::string DocumentationPart(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// The array's length is deduced from the argument, so lists of different lengths need no count.
// The old items are cleared first.
template <size_t N>
void FillDocumenters(TComboBox& combo, const TDocumenter (&documenters)[N]) {
  combo.ClearItems();
  for (TDocumenter documenter : documenters) combo.AddItem(DocumenterDisplayName(documenter));
}

}  // namespace

// ------------------------------------------------------ TNDocEditAssemblyForm

TNDocEditAssemblyForm::TNDocEditAssemblyForm(ILWAction* action) : action_(action) {
  SetName("NDocEditAssemblyForm");
  SetCaption("Add Assembly Filename and  XML Documentaion Filename");
  txtAss = &LabelledField<TButtonEdit>(*this, "Ass", "Assembly filename:", "txt");
  txtAss->OnButtonClick = [this] { BrowseAssembly(); };
  txtAss->OnChange = [this] { UpdateOk(); };
  txtDoc = &LabelledField<TButtonEdit>(*this, "Doc", "XML doc filename:", "txt");
  txtDoc->OnButtonClick = [this] { GetFile(action_, *txtDoc, "/doc Output files (*.xml)|*.xml|All Files|*.*"); };
  AddOkCancelButtons(*this, btnOK, btnCancel);
  // Checked again on showing, since SetLine may have filled the field after the constructor ran.
  OnShow = [this] { UpdateOk(); };
  UpdateOk();
}

// OK needs an assembly; the documentation file is optional.
void TNDocEditAssemblyForm::UpdateOk() { btnOK->SetEnabled(!txtAss->Text().empty()); }

// Fills in the documentation file as well when it can: for "C:\bin\Lib.dll" it tries
// "C:\bin\Lib.xml". A documentation name already entered is never replaced.
void TNDocEditAssemblyForm::BrowseAssembly() {
  GetFile(action_, *txtAss, "Assemblies (*.dll, *.exe)|*.dll;*.exe");
  if (!txtDoc->Text().empty()) return;
  // The compiler's /doc file usually lies beside the assembly.
  const std::string documentation = ChangeFileExt(txtAss->Text(), ".xml");
  if (!txtAss->Text().empty() && FileExists(documentation)) txtDoc->SetText(documentation);
}

void TNDocEditAssemblyForm::SetLine(const std::string& line) {
  txtAss->SetText(AssemblyPart(line));
  txtDoc->SetText(DocumentationPart(line));
}

// The "=" is written even without a documentation file, so "a.dll" alone becomes "a.dll=", which
// SetLine splits back into the same two fields.
std::string TNDocEditAssemblyForm::Line() const {
  if (txtAss->Text().empty()) return "";
  return txtAss->Text() + "=" + txtDoc->Text();
}

// ----------------------------------------------------------------- TNDOCFrame

TNDOCFrame::TNDOCFrame() : TLWFramePage("NDoc Options") {
  AddLabel(*this, "lblModes", "NDoc modes");
  auto& modes = Add<TPanel>("pnlModes");
  rbProj = &AddCaptioned<TRadioButton>(modes, "rbProj", "Use NDoc project file");
  rbAss = &AddCaptioned<TRadioButton>(modes, "rbAss", "Specify assemblies");
  rbFind = &AddCaptioned<TRadioButton>(modes, "rbFind", "Search for assembiles (specify a starting directory)");
  for (TRadioButton* mode : {rbProj, rbAss, rbFind}) mode->OnClick = [this] { ApplyModeRule(); };
  txtProjFile = &Add<TButtonEdit>("txtProjFile");
  txtProjFile->OnButtonClick = [this] { GetFile(action_, *txtProjFile, "NDoc Project Files (*.ndoc)|*.ndoc"); };
  lbAssemblies = &Add<TListBox>("lbAssemblies");
  lbAssemblies->OnClick = [this] { UpdateButtons(); };
  btnAdd = &Control<TButton>("btnAdd", "Add");
  btnAdd->OnClick = [this] { AddAssembly(); };
  btnEdit = &Control<TButton>("btnEdit", "Edit");
  btnEdit->OnClick = [this] { EditAssembly(); };
  btnRemove = &Control<TButton>("btnRemove", "Remove");
  btnRemove->OnClick = [this] { RemoveAssembly(); };
  txtFindDir = &Add<TButtonEdit>("txtFindDir");
  txtFindDir->OnButtonClick = [this] { BrowseFindDir(); };
  txtMaxDepth = &LabelledField<TEdit>(*this, "MaxDepth", "Maximum depth", "txt");

  AddLabel(*this, "lblOptions", "Options");
  chkVerbose = &Control<TCheckBox>("chkVerbose", "Verbose output");
  txtNamespaceSumm = &LabelledField<TButtonEdit>(*this, "NamespaceSumm", "Namespace summaries file:", "txt");
  txtNamespaceSumm->OnButtonClick = [this] {
    GetFile(action_, *txtNamespaceSumm, "Text Files (*.txt)|*.txt|All Files|*.*");
  };
  AddLabel(*this, "lblVersion", "NDoc version");
  auto& versions = Add<TPanel>("pnlVersion");
  rbNDoc12 = &AddCaptioned<TRadioButton>(versions, "rbNDoc12", "1.2");
  rbNDoc13 = &AddCaptioned<TRadioButton>(versions, "rbNDoc13", "1.3");
  rbNDoc12->OnClick = [this] { SendVersion(); };
  rbNDoc13->OnClick = [this] { SendVersion(); };
  // Nothing is selected yet, so Edit and Remove start out disabled.
  UpdateButtons();
}

// The verbose and summaries fields can be edited only when no project file is used. Disabling them
// keeps their values, and WriteActionData still stores them.
void TNDOCFrame::ApplyModeRule() {
  const bool options = !rbProj->Checked();
  chkVerbose->SetEnabled(options);
  txtNamespaceSumm->SetEnabled(options);
}

void TNDOCFrame::UpdateButtons() {
  const bool selected = lbAssemblies->ItemIndex() >= 0;
  btnEdit->SetEnabled(selected);
  btnRemove->SetEnabled(selected);
}

// Rebuilds the visible list from assemblies_, one item per line in the same order, so that an
// item's index is also the index of its line. "a.dll=C:\docs\a.xml" is shown as "a.dll (a.xml)",
// and "a.dll=" as "a.dll".
void TNDOCFrame::FillAssemblies() {
  std::vector<std::string> items;
  for (const auto& line : assemblies_) {
    const std::string documentation = DocumentationPart(line);
    items.push_back(documentation.empty() ? AssemblyPart(line)
                                          : AssemblyPart(line) + " (" + ExtractFileName(documentation) + ")");
  }
  lbAssemblies->SetItems(items);
  // Replacing the items can change the selection, so the buttons are set again.
  UpdateButtons();
}

void TNDOCFrame::AddAssembly() {
  TNDocEditAssemblyForm form(action_);
  if (form.ShowModal() != mrOk) return;
  assemblies_.push_back(form.Line());
  FillAssemblies();
}

void TNDOCFrame::EditAssembly() {
  const int index = lbAssemblies->ItemIndex();
  // No selection gives a negative index; the test also keeps the cast to size_t and the access
  // below within the vector.
  if (index < 0 || index >= static_cast<int>(assemblies_.size())) return;
  TNDocEditAssemblyForm form(action_);
  form.SetLine(assemblies_[static_cast<size_t>(index)]);
  // Cancelling leaves the line as it was, because the form works on its own fields.
  if (form.ShowModal() != mrOk) return;
  assemblies_[static_cast<size_t>(index)] = form.Line();
  FillAssemblies();
}

void TNDOCFrame::RemoveAssembly() {
  const int index = lbAssemblies->ItemIndex();
  if (index < 0 || index >= static_cast<int>(assemblies_.size())) return;
  if (MessageDlg("Are you sure you want to delete the selected assembly reference?", mtConfirmation, mbOKCancel) !=
      mrOk)
    return;
  assemblies_.erase(assemblies_.begin() + index);
  FillAssemblies();
}

void TNDOCFrame::BrowseFindDir() { BrowseFolderInto(action_, *txtFindDir, "Select the base directory"); }

// Passes the checked version to each page in the container that implements ILWNDocPropertyPage;
// other pages fail the cast and are skipped. Without a container there is nobody to tell.
void TNDOCFrame::SendVersion() {
  IPropertyPageContainer* pages = IPropertyPage::Owner();
  if (!pages) return;
  for (int i = 0; i < pages->GetPageCount(); ++i)
    if (auto* page = dynamic_cast<ILWNDocPropertyPage*>(pages->GetPage(i))) page->NDocVersionChanged(CheckedVersion());
}

void TNDOCFrame::ReadActionData(ILWAction* action) {
  auto& ndoc = ActionAs<TLWNDocAction>(action);
  Remember(action);
  switch (ndoc.NDocMode) {
    case ndocUseProjectFile: rbProj->SetChecked(true); break;
    case ndocAssemblies: rbAss->SetChecked(true); break;
    case ndocFindAssemblies: rbFind->SetChecked(true); break;
  }
  ApplyModeRule();
  txtProjFile->SetText(ndoc.ProjectFile);
  txtFindDir->SetText(ndoc.FindDirectory);
  txtMaxDepth->SetText(ndoc.MaximumDepth);
  txtNamespaceSumm->SetText(ndoc.NamespaceSummFile);
  chkVerbose->SetChecked(ndoc.Verbose);
  (ndoc.NDocVersion == NDoc13 ? rbNDoc13 : rbNDoc12)->SetChecked(true);
  // Has to follow the setting of the version button, since SendVersion reads the version from it.
  SendVersion();
  // This is a copy: adding, editing and removing change it alone until WriteActionData stores it.
  assemblies_ = ndoc.Assemblies;
  FillAssemblies();
}

void TNDOCFrame::WriteActionData(ILWAction* action) {
  auto& ndoc = ActionAs<TLWNDocAction>(action);
  // The project file mode is also the result when no mode button is checked.
  ndoc.NDocMode = rbAss->Checked() ? ndocAssemblies : rbFind->Checked() ? ndocFindAssemblies : ndocUseProjectFile;
  ndoc.ProjectFile = txtProjFile->Text();
  ndoc.FindDirectory = txtFindDir->Text();
  ndoc.MaximumDepth = txtMaxDepth->Text();
  ndoc.NamespaceSummFile = txtNamespaceSumm->Text();
  ndoc.Verbose = chkVerbose->Checked();
  ndoc.Assemblies = assemblies_;
  ndoc.NDocVersion = CheckedVersion();
}

// ------------------------------------------------------- TNDocDocumenterFrame

TNDocDocumenterFrame::TNDocDocumenterFrame() : TLWFramePage("Documenter") {
  cbDocumenter = &Add<TComboBox>("cbDocumenter");
  cbDocumenter->SetStyle(csDropDownList);
  FillDocumenters(*cbDocumenter, kDesignedDocumenters);
  cbDocumenter->OnChange = [this] { ShowDocumenter(); };
  lblProperties =
      &AddLabel(*this, "lblProperties", "Documenter properties (these have no effect if using an NDoc project file)");
  ValueListEditor1 = &Add<TValueListEditor>("ValueListEditor1");
  ValueListEditor1->SetTitleCaptions("Property", "Value");
  ValueListEditor1->SetKeyEdit(true);
  ValueListEditor1->SetKeyUnique(true);
  // The actions take a reference to the grid, so the grid is created first; the two buttons below
  // then get their actions from this object.
  gridActions = std::make_unique<TValueListActions>(*this, *ValueListEditor1);
  btnAdd = &Add<TButton>("btnAdd");
  btnAdd->SetAction(&gridActions->AddAction());
  btnDelete = &Add<TButton>("btnDelete");
  btnDelete->SetAction(&gridActions->DeleteAction());
}

// Gives the editable copy for a documenter, indexed by its enum value, or nullptr for docDefault
// and before ReadActionData has filled the copies. Callers take nullptr to mean that there is
// nothing to save or show.
TStringVector* TNDocDocumenterFrame::WorkingList(TDocumenter documenter) {
  if (!haveLists_ || documenter == docDefault) return nullptr;
  return &lists_[static_cast<size_t>(documenter)];
}

void TNDocDocumenterFrame::SaveGrid() {
  if (ValueListEditor1->RowCount() < 2) return;
  if (TStringVector* list = WorkingList(shown_)) *list = ValueListEditor1->Lines();
}

// Switches the grid to the documenter named in the combo box. Going from MSDN to JavaDoc stores
// the grid in lists_[5] and then loads lists_[2].
void TNDocDocumenterFrame::ShowDocumenter() {
  // Has to run before shown_ changes, or the old rows would be stored under the new documenter.
  SaveGrid();
  ValueListEditor1->SetEnabled(true);
  lblProperties->SetEnabled(true);
  TDocumenter documenter = docDefault;
  // A text that names no documenter counts as docDefault, which empties and disables the grid.
  if (!DocumenterFromDisplayName(cbDocumenter->Text(), documenter)) documenter = docDefault;
  shown_ = documenter;
  TStringVector* list = WorkingList(documenter);
  if (!list) {
    ValueListEditor1->Clear();
    ValueListEditor1->SetEnabled(false);
    lblProperties->SetEnabled(false);
  } else {
    ValueListEditor1->SetLines(*list);
    // Selects the first row, or none when the grid has no rows.
    ValueListEditor1->SetCurrentRow(ValueListEditor1->RowCount() > 0 ? 0 : -1);
  }
  gridActions->Update();
}

void TNDocDocumenterFrame::ReadActionData(ILWAction* action) {
  auto& ndoc = ActionAs<TLWNDocAction>(action);
  Remember(action);
  cbDocumenter->SetText(DocumenterDisplayName(ndoc.Documenter));
  shown_ = ndoc.Documenter;
  for (TDocumenter documenter : kDesignedDocumenters)
    if (TStringVector* list = ndoc.DocumenterProperties(documenter)) lists_[static_cast<size_t>(documenter)] = *list;
  // Set only once the copies are filled. A version message that arrives earlier finds no working
  // list and leaves the grid empty and disabled.
  haveLists_ = true;
  ShowDocumenter();
}

void TNDocDocumenterFrame::NDocVersionChanged(TNDocVersion version) {
  // Taken before the refill, which clears the combo box's items.
  const std::string remembered = cbDocumenter->Text();
  SaveGrid();
  if (version == NDoc13) FillDocumenters(*cbDocumenter, kNDoc13Documenters);
  else FillDocumenters(*cbDocumenter, kNDoc12Documenters);
  // A documenter the version does not have falls back to none.
  if ((shown_ == docVSDotNet2003 && version == NDoc12) || (shown_ == docHtmlHelp2 && version == NDoc13)) {
    cbDocumenter->SetItemIndex(cbDocumenter->Count() - 1);
  } else {
    // The item is found again by name because its index differs between versions: MSDN is item 3
    // for 1.3 but item 4 for 1.2.
    int found = -1;
    for (int i = 0; i < cbDocumenter->Count(); ++i)
      if (cbDocumenter->Item(i) == remembered) found = i;
    cbDocumenter->SetItemIndex(found);
  }
  // Brings grid and shown_ into line with the new selection. After a fallback to none, the former
  // documenter's rows stay in lists_ and reappear when it is chosen again.
  ShowDocumenter();
}

void TNDocDocumenterFrame::WriteActionData(ILWAction* action) {
  auto& ndoc = ActionAs<TLWNDocAction>(action);
  // Rows still in the grid go into their working list first, so that the loop below copies them
  // too.
  SaveGrid();
  // The lists of all documenters are written, not just the chosen one's. ReadActionData must have
  // run before, since the working lists start out empty.
  for (TDocumenter documenter : kDesignedDocumenters)
    if (TStringVector* list = ndoc.DocumenterProperties(documenter)) *list = lists_[static_cast<size_t>(documenter)];
  TDocumenter documenter = docDefault;
  // A text that names no documenter leaves the action's choice unchanged.
  if (DocumenterFromDisplayName(cbDocumenter->Text(), documenter)) ndoc.Documenter = documenter;
}

// ---------------------------------------------------------- TNDocOptionsFrame

TNDocOptionsFrame::TNDocOptionsFrame() : TLWFrameOptionPage("NDoc") {
  SetName("NDocOptionsFrame");
  AddLabel(*this, "lblHeading", "NDoc location");
  txtLocation = &LabelledField<TButtonEdit>(*this, "Location", "NDoc 1.2", "txt");
  txtLocation->OnButtonClick = [this] { Browse(*txtLocation); };
  txtNDoc13Location = &LabelledField<TButtonEdit>(*this, "NDoc13Location", "NDoc 1.3", "txt");
  txtNDoc13Location->OnButtonClick = [this] { Browse(*txtNDoc13Location); };
  AddLabel(*this, "lblDefaultVersion", "Default NDoc version");
  auto& versions = Add<TPanel>("pnlDefaultVersion");
  rbNDoc12 = &versions.Add<TRadioButton>("rbNDoc12");
  rbNDoc12->SetCaption("NDoc 1.2");
  rbNDoc13 = &versions.Add<TRadioButton>("rbNDoc13");
  rbNDoc13->SetCaption("NDoc 1.3");
}

// Starts in the folder of the current entry, if there is one, and accepts only an existing file.
// Cancelling keeps the entry.
void TNDocOptionsFrame::Browse(TButtonEdit& edit) {
  TOpenDialog dialog;
  dialog.Filter = "NDoc Console (NDocConsole.exe)|ndocconsole.exe";
  dialog.Options |= ofPathMustExist | ofFileMustExist;
  if (!edit.Text().empty()) dialog.InitialDir = ExtractFileDir(edit.Text());
  if (dialog.Execute()) edit.SetText(dialog.FileName);
}

void TNDocOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  // An options object of another type, or none, leaves the page untouched.
  auto* ndoc = dynamic_cast<TLWNDocOptions*>(options);
  if (!ndoc) return;
  txtLocation->SetText(ndoc->GetNDocLocation());
  txtNDoc13Location->SetText(ndoc->GetNDoc13Location());
  (ndoc->GetDefaultNDocVer() == NDoc13 ? rbNDoc13 : rbNDoc12)->SetChecked(true);
}

void TNDocOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  auto* ndoc = dynamic_cast<TLWNDocOptions*>(options);
  if (!ndoc) return;
  ndoc->SetNDocLocation(txtLocation->Text());
  ndoc->SetNDoc13Location(txtNDoc13Location->Text());
  // 1.2 is stored unless the 1.3 button is checked.
  ndoc->SetDefaultNDocVer(rbNDoc13->Checked() ? NDoc13 : NDoc12);
}

}  // namespace lw
