/*
 * Builds the two pages of the action and carries settings between their controls and a
 * TMSBuildAction: ReadActionData fills the controls, WriteActionData copies them back. The first
 * page also parses the named project when the file, the version or the imported-targets box
 * changes, and pushes its property names through the page list to the pages that accept them. The
 * second page keeps both name lists and offers the names its grid does not hold yet. Combo
 * positions double as enum values or counts, so the order of the items is part of the data.
 */
#include "PlugIns/DotNetFrameWork/LWMSBuildPages.h"

#include "Host/Pages.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildProjectInfo.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildLocator.h"

#include <cctype>
#include <exception>

namespace lw {

namespace {

constexpr const char* kProjectFilter =
    "MSBuild Files (*.*proj, *.sln)|*.*proj;*.sln|Project Files (*.proj; *.csproj; *.vbproj; *.vjsproj; *.wdproj, "
    "*.vcxproj)|*.proj;*.csproj;*.vbproj;*.vjsproj;*.wdproj;*.vcxproj|Solution Files (*.sln)|*.sln|Text Files "
    "(*.txt)|*.txt|All files|*.*";

// The version entries: the versions in order, without vUnknown.
constexpr int kVersionEntries = static_cast<int>(TMSBuildVersion::vUnknown);
// Versions from this entry on enable the CPU count and node reuse controls. It is compared with
// the combo's ItemIndex, which works because the entries are added in enum order.
constexpr int kFirstParallelEntry = static_cast<int>(TMSBuildVersion::v35);
// The last entry whose own name is used to look up a framework; ReloadProjectFile reads projects
// of later versions with the v4 framework.
constexpr int kLastFrameworkEntry = static_cast<int>(TMSBuildVersion::v4);

// Empty pieces are kept, so "a", a line break and nothing more gives "a" and "". Empty text gives
// no lines at all, not one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A count typed into the combo: a whole number of at least 0, else -1.
int TypedCount(const std::string& text) {
  const std::string trimmed = Trim(text);
  // At most six characters are accepted, so the value stays within 999999 and the sum below cannot
  // overflow an int.
  if (trimmed.empty() || trimmed.size() > 6) return -1;
  int value = 0;
  for (char c : trimmed) {
    // The cast is needed because isdigit is undefined for negative char values. A sign fails the
    // test too, so "-1" is refused.
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// ------------------------------------------------------- TMSBuildProjectFrame

TMSBuildProjectFrame::TMSBuildProjectFrame() : TLWFramePage("MS Build") {
  AddLabel(*this, "lblProjectFile", "Project file");
  txtBuildFile = &Add<TButtonEdit>("txtBuildFile");
  txtBuildFile->OnButtonClick = [this] { BrowseFileInto(action_, *txtBuildFile, "Select File", kProjectFilter); };
  // This also runs for a path still being typed; while it names no existing file, the reload
  // returns early and the lists stay.
  txtBuildFile->OnChange = [this] { ReloadProjectFile(); };

  AddLabel(*this, "lblLogOptions", "Log Options");
  cbLogLevel = &LabelledField<TComboBox>(*this, "LogLevel", "Logging level:", "cb");
  cbLogLevel->SetStyle(csDropDownList);
  // The position in this list is cast to and from TMSLogLevel, so the items must keep the order of
  // that enum.
  cbLogLevel->SetItems({"Quiet", "Minimal", "Normal", "Detailed", "Diagnostic"});
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Suppress display of logo banner");

  AddLabel(*this, "lblTargets", "Targets");
  txtTargets = &Add<TComboBox>("txtTargets");
  txtTargets->SetStyle(csDropDown);
  AddLabel(*this, "lblTargetsNote", "(Separate multiple targets with semi-colons)");
  chkAllTargets = &Control<TCheckBox>("chkAllTargets", "Show imported targets");
  chkAllTargets->OnClick = [this] { ReloadProjectFile(); };

  AddLabel(*this, "lblOtherOptions", "Other options");
  chkStructuredLog = &Control<TCheckBox>("chkStructuredLog", "Structured log output");
  lblMaxCPUs = &AddLabel(*this, "lblMaxCPUs", "Max CPUs:");
  cmbMaxCPUs = &Add<TComboBox>("cmbMaxCPUs");
  cmbMaxCPUs->SetStyle(csDropDown);
  // The position is the stored count: "All Available" is 0 and "4" is at position 4. An item
  // inserted or moved here would change what saved counts mean.
  cmbMaxCPUs->SetItems({"All Available", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  lblMaxCPUs->SetFocusControl(cmbMaxCPUs);
  chkDisableNodeReuse = &Control<TCheckBox>("chkDisableNodeReuse", "Disable node resuse");
  chkUse64BitMSBuild = &Control<TCheckBox>("chkUse64BitMSBuild", "Use 64-bit MSBuild");

  AddLabel(*this, "lblMSBuildVersion", "MSBuild version");
  cboMSBuildVersion = &Add<TComboBox>("cboMSBuildVersion");
  cboMSBuildVersion->SetStyle(csDropDownList);
  for (int entry = 0; entry < kVersionEntries; ++entry)
    cboMSBuildVersion->AddItem(TMSBuildLocator::GetMSBuildVersionName(static_cast<TMSBuildVersion>(entry)));
  // The version decides both which controls apply and which framework folder the project's imports
  // are looked up in, so the project is read again.
  cboMSBuildVersion->OnChange = [this] {
    UpdateEnabledState();
    ReloadProjectFile();
  };
  AddLabel(*this, "lblVersionNote", "Note : for versions < 12, the version should match the framework version.");
}

// With no version chosen the index is -1, below the first parallel entry, so the three controls
// are disabled.
void TMSBuildProjectFrame::UpdateEnabledState() {
  const bool parallel = cboMSBuildVersion->ItemIndex() >= kFirstParallelEntry;
  lblMaxCPUs->SetEnabled(parallel);
  cmbMaxCPUs->SetEnabled(parallel);
  chkDisableNodeReuse->SetEnabled(parallel);
}

void TMSBuildProjectFrame::ReadActionData(ILWAction* action) {
  FAction = &ActionAs<TMSBuildAction>(action);
  Remember(action);
  const int version = static_cast<int>(FAction->MSBuildVersion);
  // vUnknown equals kVersionEntries and so falls outside the range; it shows as no selection,
  // which WriteActionData turns back into vUnknown.
  cboMSBuildVersion->SetItemIndex(version >= 0 && version < kVersionEntries ? version : -1);
  chkUse64BitMSBuild->SetChecked(FAction->GetArchitecture() == TLWDotNetArchitectureVer::dnArch64);
  txtBuildFile->SetText(FAction->BuildFile);
  txtTargets->SetText(FAction->Targets);
  cbLogLevel->SetItemIndex(static_cast<int>(FAction->LogLevel));

  chkNoLogo->SetChecked(FAction->NoLogo);
  chkDisableNodeReuse->SetChecked(FAction->DisableNodeReuse);
  chkAllTargets->SetChecked(FAction->DesignTimeShowAllTargets);
  chkStructuredLog->SetChecked(FAction->StructuredLogging);
  // Has to follow the setting of the version and precede the CPU count, because the next test
  // reads the enabled state set here.
  UpdateEnabledState();
  // The combo has 11 entries, so a count of 4 selects entry 4, while 16 is put in as text. For
  // versions without parallel builds the combo is not filled; if it is empty, WriteActionData
  // keeps the stored count.
  if (cmbMaxCPUs->Enabled()) {
    // A count beyond the listed ones was typed: it shows as typed.
    if (FAction->MaxCPUCount >= 0 && FAction->MaxCPUCount < cmbMaxCPUs->Count())
      cmbMaxCPUs->SetItemIndex(FAction->MaxCPUCount);
    else cmbMaxCPUs->SetText(std::to_string(FAction->MaxCPUCount));
  }
}

void TMSBuildProjectFrame::WriteActionData(ILWAction* action) {
  TMSBuildAction& msbuild = ActionAs<TMSBuildAction>(action);
  msbuild.SetArchitecture(chkUse64BitMSBuild->Checked() ? TLWDotNetArchitectureVer::dnArch64
                                                        : TLWDotNetArchitectureVer::dnArch32);
  msbuild.BuildFile = txtBuildFile->Text();
  msbuild.Targets = txtTargets->Text();
  if (cbLogLevel->ItemIndex() >= 0) msbuild.LogLevel = static_cast<TMSLogLevel>(cbLogLevel->ItemIndex());
  msbuild.NoLogo = chkNoLogo->Checked();
  msbuild.DisableNodeReuse = chkDisableNodeReuse->Checked();
  msbuild.DesignTimeShowAllTargets = chkAllTargets->Checked();
  msbuild.StructuredLogging = chkStructuredLog->Checked();
  // A typed count is stored as the number it reads; text that is not a
  // count keeps the setting.
  if (cmbMaxCPUs->ItemIndex() >= 0) msbuild.MaxCPUCount = cmbMaxCPUs->ItemIndex();
  else if (TypedCount(cmbMaxCPUs->Text()) >= 0) msbuild.MaxCPUCount = TypedCount(cmbMaxCPUs->Text());
  // No version chosen: the version stays unknown, which loading maps to
  // the framework's MSBuild.
  const int version = cboMSBuildVersion->ItemIndex();
  msbuild.MSBuildVersion = version >= 0 ? static_cast<TMSBuildVersion>(version) : TMSBuildVersion::vUnknown;
}

// Reads the project before touching a control, then refreshes the targets, then the property
// pages. A solution returns early, as its text is not an XML project.
void TMSBuildProjectFrame::ReloadProjectFile() {
  const std::string typed = txtBuildFile->Text();
  std::string fileName = BrowseStartText(action_, typed);
  if (fileName.empty()) fileName = typed;
  if (fileName.empty() || !FileExists(NativePath(fileName)) || ExtractFileExt(fileName) == ".sln") return;
  try {
    const int version = cboMSBuildVersion->ItemIndex();
    // Entries up to v4 use their own name; no choice (-1) or a later version such as 12.0 uses the
    // name of v4.
    const std::string framework = version >= 0 && version <= kLastFrameworkEntry
                                      ? cboMSBuildVersion->Text()
                                      : TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion::v4);
    // The constructor does the whole parse and throws on failure, so an unreadable project reaches
    // the handler with the lists still unchanged.
    TMSBuildProjectInfo project(framework, fileName);
    // The typed targets are put back after SetItems, so replacing the drop-down list cannot lose
    // what the user entered.
    const std::string targets = txtTargets->Text();
    txtTargets->SetItems(SplitLines(project.GetTargetNames(chkAllTargets->Checked())));
    txtTargets->SetText(targets);
    // Without an owning page list only the targets are refreshed. Both name lists are sent, so a
    // page can switch between them without parsing the project again.
    if (IPropertyPageList* pages = IPropertyPage::Owner()) {
      const std::string own = project.GetPropertyNames(false);
      const std::string all = project.GetPropertyNames(true);
      for (int index = 0; index < pages->GetPageCount(); ++index)
        if (auto* propertyPage = dynamic_cast<ILWMSBuildPropertyPage*>(pages->GetPage(index)))
          propertyPage->SetPropertyList(own, all);
    }
  } catch (const std::exception&) {
    // The user can still type targets and properties.
  }
}

// ------------------------------------------------------ TMSBuildPropertyFrame

TMSBuildPropertyFrame::TMSBuildPropertyFrame() : TLWFramePage("Project Properties") {
  AddLabel(*this, "lblPropertiesToSet", "Project properties to set");
  veProperties = &Add<TFixedValueListEditor>("veProperties");
  veProperties->SetTitleCaptions("Property", "Value");
  veProperties->SetKeyEdit(true);
  veProperties->SetKeyUnique(true);
  veProperties->OnStringsChange = [this] { UpdateActions(); };

  AddLabel(*this, "lblProjectProperties", "Properties Defined In The Project");
  lbProjectProperties = &Add<TListBox>("lbProjectProperties");
  lbProjectProperties->SetSorted(true);
  lbProjectProperties->SetEnabled(false);
  lbProjectProperties->OnDblClick = [this] { AddListedProperty(); };
  AddLabel(*this, "lblDoubleClickHint", "Double-click a property to add it to the properties to set");
  chkShowImported = &Control<TCheckBox>("chkShowImported", "Show imported properties");
  chkShowImported->OnClick = [this] { RefreshPropertyList(); };

  alProperties = &Add<TActionList>("alProperties");
  actAddVariable = &alProperties->AddAction("actAddVariable", "&Add");
  actAddVariable->OnExecute = [this] { AddRow(); };
  // UpdateActions sets the state of both actions, so this one handler also serves Delete.
  actAddVariable->OnUpdate = [this] { UpdateActions(); };
  actDeleteVariable = &alProperties->AddAction("actDeleteVariable", "&Delete");
  actDeleteVariable->OnExecute = [this] { DeleteRow(); };
  btnAdd = &Control<TButton>("btnAdd", "&Add");
  btnAdd->SetAction(actAddVariable);
  btnDelete = &Control<TButton>("btnDelete", "&Delete");
  btnDelete->SetAction(actDeleteVariable);
  // Has to come after both actions are created, since UpdateActions uses their pointers.
  UpdateActions();
}

// The grid and the check box are filled before the list is refreshed, because the refresh reads
// both to decide which names to show.
void TMSBuildPropertyFrame::ReadActionData(ILWAction* action) {
  TMSBuildAction& msbuild = ActionAs<TMSBuildAction>(action);
  Remember(action);
  veProperties->SetLines(msbuild.Properties);
  chkShowImported->SetChecked(msbuild.DesignTimeShowAllProperties);
  RefreshPropertyList();
  UpdateActions();
}

void TMSBuildPropertyFrame::WriteActionData(ILWAction* action) {
  TMSBuildAction& msbuild = ActionAs<TMSBuildAction>(action);
  TStringVector lines = veProperties->Lines();
  // Rows without a name are dropped: "=x" goes, "Name=" stays. Walking backwards keeps the indexes
  // still to be visited valid after an erase.
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].empty() || lines[i][0] == '=') lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  msbuild.Properties = lines;
  msbuild.DesignTimeShowAllProperties = chkShowImported->Checked();
}

void TMSBuildPropertyFrame::SetPropertyList(const std::string& fromProject, const std::string& all) {
  FPropsFromProject = fromProject;
  FAllProperties = all;
  RefreshPropertyList();
}

// Rebuilds the list from the stored text each time, so a name removed from the grid appears again.
// An empty result disables the list.
void TMSBuildPropertyFrame::RefreshPropertyList() {
  lbProjectProperties->ClearItems();
  for (const std::string& name : SplitLines(chkShowImported->Checked() ? FAllProperties : FPropsFromProject))
    if (!name.empty() && veProperties->FindRow(name) < 0) lbProjectProperties->AddItem(name);
  lbProjectProperties->SetEnabled(lbProjectProperties->Count() > 0);
}

void TMSBuildPropertyFrame::AddListedProperty() {
  const int index = lbProjectProperties->ItemIndex();
  if (index < 0) return;
  // Copied, not referenced, because RefreshPropertyList clears the items before the method ends.
  const std::string name = lbProjectProperties->Items()[static_cast<size_t>(index)];
  if (veProperties->FindRow(name) >= 0) return;
  // An empty row left by Add or Delete takes the name.
  const int last = veProperties->RowCount() - 1;
  if (last >= 0 && veProperties->Key(last).empty() && veProperties->Value(last).empty())
    veProperties->SetKey(last, name);
  else veProperties->InsertRow(name, "", true);
  RefreshPropertyList();
  UpdateActions();
}

// The new row has no name, so the closing UpdateActions disables Add until it gets one.
void TMSBuildPropertyFrame::AddRow() {
  const int row = veProperties->InsertRow("", "", true);
  veProperties->SetCurrentRow(row);
  veProperties->SetFocus();
  UpdateActions();
}

void TMSBuildPropertyFrame::DeleteRow() {
  if (veProperties->RowCount() == 0) return;
  int row = veProperties->CurrentRow();
  if (row < 0) row = 0;
  // The only row is blanked instead of removed, which leaves the user a row to type in.
  if (veProperties->RowCount() == 1) {
    veProperties->SetKey(0, "");
    veProperties->SetValue(0, "");
  } else {
    veProperties->DeleteRow(row);
  }
  // Deleting the bottom row leaves the index one too high: with three rows and row 2 deleted, two
  // remain and row 1 becomes current.
  if (row >= veProperties->RowCount()) row = veProperties->RowCount() - 1;
  veProperties->SetCurrentRow(row);
  RefreshPropertyList();
  UpdateActions();
}

void TMSBuildPropertyFrame::UpdateActions() {
  const int rows = veProperties->RowCount();
  const int row = veProperties->CurrentRow();
  // A first row without a name cannot be deleted, but a later one can, even when blank. A current
  // row of -1 disables Delete. The rows > 0 test must precede Key(0), which needs a row.
  actDeleteVariable->SetEnabled((row == 0 && rows > 0 && !veProperties->Key(0).empty()) || (row > 0 && row < rows));
  // Add waits until the last row has a name, so blank rows do not pile up. The test for no rows
  // comes first to avoid asking for key -1.
  actAddVariable->SetEnabled(rows == 0 || !veProperties->Key(rows - 1).empty());
}

}  // namespace lw
