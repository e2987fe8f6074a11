/*
 * Builds the pages that edit an NUnit action and the page for the runner locations. A constructor
 * creates the controls and connects their handlers; ReadActionData then copies the action into the
 * controls, and WriteActionData copies the controls back. Small Apply rules enable or show
 * controls according to others; they run from the handlers and again at the end of a read, so the
 * page also matches values that were loaded rather than clicked. The location page relies on its
 * base class and adds the search for the 2.x runner.
 */
#include "PlugIns/DotNetFrameWork/LWNUnitPages.h"

#include "Host/DotNetFrameworks.h"
#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"
#include "PlugIns/DotNetFrameWork/LWNUnitOptions.h"

namespace lw {

namespace {

constexpr const char* kSelectFile = "Select File";
// Filters are pairs of a caption and a pattern separated by bars; a pattern may hold several masks
// separated by semicolons, as the assembly filter does.
constexpr const char* kProjectFilter = "NUnit Project (*.nunit)|*.nunit|All Files|*.*";
constexpr const char* kAssemblyFilter = "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*";
constexpr const char* kXmlFilter = "XML Files (*.xml)|*.xml|All Files|*.*";
constexpr const char* kTransformFilter = "Transform Files (*.xslt)|*.xslt|All Files|*.*";

// The order has to match the location indexes in the options: entry 0 is the 2.x runner and entry
// 1 the 3.0 runner. ReadOptions below relies on it when it fills Field(0).
const TToolLocationField kRunnerFields[] = {
    {.EditName = "edtNUnit26",
     .Caption = "Version 2.6",
     .DialogTitle = kSelectFile,
     .Filter = "NUnit 2.6 (nunit-console.exe)|nunit-console.exe"},
    {.EditName = "edtNUnit30",
     .Caption = "Version 3.0",
     .DialogTitle = kSelectFile,
     .Filter = "NUnit 3.0 (nunit-console.exe)|nunit3-console.exe"},
};

}  // namespace

// ---------------------------------------------------------- TNUnitActionFrame

TNUnitActionFrame::TNUnitActionFrame() : TLWFramePage("NUnit Files") {
  AddLabel(*this, "lblInput", "Input files");
  rbProjFile = &Control<TRadioButton>("rbProjFile", "NUnit project file");
  txtProjectFile = &Add<TButtonEdit>("txtProjectFile");
  // The handlers capture this, so action_ and the control pointers are read when the button is
  // clicked, not while the page is being built.
  txtProjectFile->OnButtonClick = [this] { GetFile(action_, *txtProjectFile, kProjectFilter); };
  rbAssemblies = &Control<TRadioButton>("rbAssemblies", "Assemblies");
  txtAssembly = &Add<TButtonEdit>("txtAssembly");
  txtAssembly->SetAltBtnVisible(true);
  txtAssembly->OnButtonClick = [this] { GetFile(action_, *txtAssembly, kAssemblyFilter); };
  txtAssembly->OnAltBtnClick = [this] { AppendAssembly(); };
  memAssemblies = &Add<TMemo>("memAssemblies");
  txtOutputFile = &LabelledField<TButtonEdit>(*this, "OutputFile", "XML output file", "txt");
  txtOutputFile->OnButtonClick = [this] { GetFile(action_, *txtOutputFile, kXmlFilter); };
  txtTransformFile = &LabelledField<TButtonEdit>(*this, "TransformFile", "Transform file", "txt");
  txtTransformFile->OnButtonClick = [this] { GetFile(action_, *txtTransformFile, kTransformFilter); };
  AddLabel(*this, "lblCINote", "The  options below only apply when Loomwright is being run from Quaytrail CI")
      .SetEnabled(false);
  chkRegWithQuaytrail = &Control<TCheckBox>("chkRegWithQuaytrail", "Register Test results with Quaytrail CI");
  // The handler may name check boxes that are created further down, because it runs only on a
  // click, when the constructor has finished.
  chkRegWithQuaytrail->OnClick = [this] { ApplyCIRule(); };
  chkCIFailIfTestsFail = &Control<TCheckBox>("chkCIFailIfTestsFail", "Fail CI Action if tests fail");
  chkCIFailIfTestsError = &Control<TCheckBox>("chkCIFailIfTestsError", "Fail CI Action if tests error");
  chkCIQuiet = &Control<TCheckBox>("chkCIQuiet", "Quiet");
  chkCIVerbose = &Control<TCheckBox>("chkCIVerbose", "Verbose");
  // Sets the first state. It must come after all five check boxes exist, since the rule uses every
  // one of them.
  ApplyCIRule();
}

void TNUnitActionFrame::ApplyCIRule() {
  const bool on = chkRegWithQuaytrail->Checked();
  for (TCheckBox* box : {chkCIFailIfTestsFail, chkCIFailIfTestsError, chkCIQuiet, chkCIVerbose}) box->SetEnabled(on);
}

// The memo's lines are fetched, extended and set again as a whole. Clearing the edit afterwards
// makes it ready for the next assembly and keeps a second click from adding the same text again.
void TNUnitActionFrame::AppendAssembly() {
  std::vector<std::string> lines = memAssemblies->Lines();
  lines.push_back(txtAssembly->Text());
  memAssemblies->SetLines(lines);
  txtAssembly->SetText("");
}

void TNUnitActionFrame::ReadActionData(ILWAction* action) {
  auto& nunit = ActionAs<TLWNUnitAction>(action);
  // Remember comes with the read, so the page knows its action before a file button can be used.
  Remember(action);
  txtProjectFile->SetText(nunit.ProjectFile);
  memAssemblies->SetLines(nunit.Assemblies);
  // Only the chosen button is set; turning the other one off is left to the radio group.
  if (nunit.UseProjectFile) rbProjFile->SetChecked(true);
  else rbAssemblies->SetChecked(true);
  txtOutputFile->SetText(nunit.XMLOutputFile);
  txtTransformFile->SetText(nunit.TransformFile);
  chkRegWithQuaytrail->SetChecked(nunit.QuaytrailRegisterResults);
  chkCIFailIfTestsFail->SetChecked(nunit.QuaytrailFailIfTestsFail);
  chkCIFailIfTestsError->SetChecked(nunit.QuaytrailFailIfTestsError);
  chkCIQuiet->SetChecked(nunit.QuaytrailQuiet);
  chkCIVerbose->SetChecked(nunit.QuaytrailVerbose);
  // Called directly, so the CI boxes fit the loaded values whether or not SetChecked raises a
  // click.
  ApplyCIRule();
}

// Both inputs are saved whichever radio button is on, so switching between project file and
// assemblies loses neither. The text in txtAssembly is not saved; an assembly counts once it has
// been appended to the memo.
void TNUnitActionFrame::WriteActionData(ILWAction* action) {
  auto& nunit = ActionAs<TLWNUnitAction>(action);
  nunit.ProjectFile = txtProjectFile->Text();
  nunit.Assemblies = memAssemblies->Lines();
  nunit.UseProjectFile = rbProjFile->Checked();
  nunit.XMLOutputFile = txtOutputFile->Text();
  nunit.TransformFile = txtTransformFile->Text();
  nunit.QuaytrailRegisterResults = chkRegWithQuaytrail->Checked();
  nunit.QuaytrailFailIfTestsFail = chkCIFailIfTestsFail->Checked();
  nunit.QuaytrailFailIfTestsError = chkCIFailIfTestsError->Checked();
  nunit.QuaytrailQuiet = chkCIQuiet->Checked();
  nunit.QuaytrailVerbose = chkCIVerbose->Checked();
}

// ---------------------------------------------------- TNUnitActionOptionFrame

TNUnitActionOptionFrame::TNUnitActionOptionFrame() : TLWFramePage("NUnit Options") {
  cmbNUnitVersion = &LabelledField<TComboBox>(*this, "NUnitVersion", "Version", "cmb");
  cmbNUnitVersion->SetStyle(csDropDownList);
  cmbNUnitVersion->OnChange = [this] { ApplyVersionRule(); };
  txtFixture = &LabelledField<TEdit>(*this, "Fixture", "Fixture", "txt");
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Don't display logo");
  chkXMLOutput = &Control<TCheckBox>("chkXMLOutput", "Display XML in output");
  txtProjConfig = &LabelledField<TEdit>(*this, "ProjConfig", "Project configuration", "txt");
  chkFailIfNoTests = &Control<TCheckBox>("chkFailIfNoTests", "Fail if no tests run");
  chkNoThreads = &Control<TCheckBox>("chkNoThreads", "No threads");
  chkFrameworkVer = &Control<TCheckBox>("chkFrameworkVer", "Set framework version");
  cboFrameworkVer = &Add<TComboBox>("cboFrameworkVer");
  cboFrameworkVer->SetStyle(csDropDownList);
  // Matches the unchecked box at the start; from then on the handler below keeps the list in step
  // with the box.
  cboFrameworkVer->SetEnabled(false);
  chkFrameworkVer->OnClick = [this] { cboFrameworkVer->SetEnabled(chkFrameworkVer->Checked()); };
  chkNoshadow = &Control<TCheckBox>("chkNoshadow", "Disable shadow copy");

  lblCategories = &AddLabel(*this, "lblCategories", "Categories");
  // The three choices exclude each other, and only each other.
  auto& categories = Add<TPanel>("pnlCategories");
  rbAllCategories = &AddCaptioned<TRadioButton>(categories, "rbAllCategories", "All");
  rbCategoryInclude = &AddCaptioned<TRadioButton>(categories, "rbCategoryInclude", "Include");
  rbCategoryExclude = &AddCaptioned<TRadioButton>(categories, "rbCategoryExclude", "Exclude");
  for (TRadioButton* button : {rbAllCategories, rbCategoryInclude, rbCategoryExclude})
    button->OnClick = [this] { ApplyMaskRule(); };
  // The mask sits in the same panel as the radio buttons, so hiding the panel in ApplyVersionRule
  // hides the buttons and the mask together.
  edtIncludeExcludeMask = &categories.Add<TEdit>("edtIncludeExcludeMask");
  edtWhere = &LabelledField<TEdit>(*this, "Where", "Where clause");
  // The label is found by name, so this has to stay after the LabelledField call for "Where" and
  // follow any change of that name.
  lblWhere = &Find<TLabel>("lblWhere");
}

void TNUnitActionOptionFrame::ApplyVersionRule() {
  const int index = cmbNUnitVersion->ItemIndex();
  // With no version selected the visibility stays as it was. The comparison works because the
  // items are added in the order of the TNUnitVersion values.
  if (index != Version26 && index != Version30) return;
  const bool v26 = index == Version26;
  // Only visibility changes. Hidden controls keep their contents, and WriteActionData saves them
  // as well, so changing the version and back does not lose the settings of the other one.
  for (TControl* control :
       std::initializer_list<TControl*>{lblCategories, &Find<TPanel>("pnlCategories"), chkNoThreads, chkXMLOutput})
    control->SetVisible(v26);
  lblWhere->SetVisible(!v26);
  edtWhere->SetVisible(!v26);
}

// The mask has a meaning only with Include or Exclude. With All it is disabled but not cleared, so
// the text is there again when another choice is made.
void TNUnitActionOptionFrame::ApplyMaskRule() {
  edtIncludeExcludeMask->SetEnabled(rbCategoryInclude->Checked() || rbCategoryExclude->Checked());
}

void TNUnitActionOptionFrame::ReadActionData(ILWAction* action) {
  auto& nunit = ActionAs<TLWNUnitAction>(action);
  Remember(action);
  // The list is refilled on each read, since a second read would otherwise add the versions twice.
  // Version26 has to come first: the item index is the enum value, here and in WriteActionData.
  cmbNUnitVersion->ClearItems();
  cmbNUnitVersion->AddItem(NUnitVersionName(Version26));
  cmbNUnitVersion->AddItem(NUnitVersionName(Version30));
  cmbNUnitVersion->SetItemIndex(static_cast<int>(nunit.NUnitVersion));

  txtFixture->SetText(nunit.Fixture);
  chkNoLogo->SetChecked(nunit.NoLogo);
  chkXMLOutput->SetChecked(nunit.XMLToConsole);
  txtProjConfig->SetText(nunit.ProjectConfig);
  chkFailIfNoTests->SetChecked(nunit.FailIfNoTests);
  chkNoThreads->SetChecked(nunit.NoThread);
  chkFrameworkVer->SetChecked(nunit.SetFrameworkVer);
  chkNoshadow->SetChecked(nunit.NoShadow);
  edtWhere->SetText(nunit.WhereExpression);
  switch (nunit.CategoryMaskType) {
    case TNUnitCategoryMaskType::None: rbAllCategories->SetChecked(true); break;
    case TNUnitCategoryMaskType::Include: rbCategoryInclude->SetChecked(true); break;
    case TNUnitCategoryMaskType::Exclude: rbCategoryExclude->SetChecked(true); break;
  }
  edtIncludeExcludeMask->SetText(nunit.CategoryMask);
  ApplyMaskRule();

  cboFrameworkVer->ClearItems();
  TDotNetFrameworkInfoService& frameworks = DotNetFrameWorkInfoService();
  // Lists each version name once, in the order of the service. Several frameworks may share a
  // name, so a name is compared with the items already added; with 2.0, 2.0 and 3.5 the list
  // becomes 2.0 and 3.5.
  for (int i = 0; i < frameworks.GetFrameworkCount(); ++i) {
    TDotNetFrameworkPtr framework = frameworks.GetFrameworkByIndex(i);
    if (!framework) continue;
    const std::string& name = framework->VersionName();
    bool listed = false;
    for (const auto& item : cboFrameworkVer->Items()) listed = listed || item == name;
    if (!listed) cboFrameworkVer->AddItem(name);
  }
  if (nunit.SetFrameworkVer && !nunit.FrameworkVer.empty()) {
    // Stays -1, which selects nothing, when the action's framework is not in the list.
    int found = -1;
    for (int i = 0; i < cboFrameworkVer->Count(); ++i)
      if (cboFrameworkVer->Item(i) == nunit.FrameworkVer) found = i;
    cboFrameworkVer->SetItemIndex(found);
  } else {
    // With no framework asked for, the last entry is offered: three items give index 2, and an
    // empty list gives -1, no selection.
    cboFrameworkVer->SetItemIndex(cboFrameworkVer->Count() - 1);
  }
  // The rules run after all values are loaded, because they read the check box and the version
  // list set above.
  cboFrameworkVer->SetEnabled(chkFrameworkVer->Checked());
  ApplyVersionRule();
}

void TNUnitActionOptionFrame::WriteActionData(ILWAction* action) {
  auto& nunit = ActionAs<TLWNUnitAction>(action);
  nunit.Fixture = txtFixture->Text();
  nunit.NoLogo = chkNoLogo->Checked();
  nunit.XMLToConsole = chkXMLOutput->Checked();
  nunit.ProjectConfig = txtProjConfig->Text();
  nunit.FailIfNoTests = chkFailIfNoTests->Checked();
  nunit.NoThread = chkNoThreads->Checked();
  nunit.SetFrameworkVer = chkFrameworkVer->Checked();
  nunit.NoShadow = chkNoshadow->Checked();
  nunit.CategoryMask = edtIncludeExcludeMask->Text();
  // None is the fallback, so the action gets a definite mask type even if no radio button is on.
  if (rbCategoryInclude->Checked()) nunit.CategoryMaskType = TNUnitCategoryMaskType::Include;
  else if (rbCategoryExclude->Checked()) nunit.CategoryMaskType = TNUnitCategoryMaskType::Exclude;
  else nunit.CategoryMaskType = TNUnitCategoryMaskType::None;
  // An unchecked box stores an empty version, so the entry offered in the disabled list is not
  // taken for a choice.
  nunit.FrameworkVer = chkFrameworkVer->Checked() ? cboFrameworkVer->Text() : std::string();
  const int version = cmbNUnitVersion->ItemIndex();
  // The check guards the cast: without a selection the index is -1, which is no TNUnitVersion, and
  // the action keeps the version it had.
  if (version == Version26 || version == Version30) nunit.NUnitVersion = static_cast<TNUnitVersion>(version);
  nunit.WhereExpression = edtWhere->Text();
}

// --------------------------------------------------------- TNUnitOptionsFrame

TNUnitOptionsFrame::TNUnitOptionsFrame() : TLWToolLocationPage("", "NUnit location", kRunnerFields) {}

// The base class fills the fields first; the 2.x field is then set again through GetNUnitLocation,
// which searches the registry when nothing is stored. In the reverse order the base class could
// overwrite the found path.
void TNUnitOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  TLWToolLocationPage::ReadOptions(options);
  if (auto* nunit = dynamic_cast<TLWNUnitOptions*>(options)) Field(0).SetText(nunit->GetNUnitLocation());
}

}  // namespace lw
