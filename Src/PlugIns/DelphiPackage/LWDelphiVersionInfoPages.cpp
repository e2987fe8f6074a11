/*
 * Moves the settings of a version resource between a Delphi compiler action and a page of
 * controls, and keeps those controls enabled according to where the numbers come from. The
 * constructor builds the controls and ties their events to the enabling rules; ReadActionData then
 * fills them from the action and WriteActionData stores them back. LoadSettingsFromProject hands
 * the frame itself to a filer, whose setter calls land in the same controls. That read uses the
 * release, platform and configuration stored by the change notifications, so these must arrive
 * first. Version keys live in the grid between calls and are turned into "key=value" lines when
 * needed.
 */
#include "PlugIns/DelphiPackage/LWDelphiVersionInfoPages.h"

#include "Host/Project.h"
#include "Platform/StrUtils.h"
#include "Platform/TextLines.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiOptionPages.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lw {

namespace {

// Stored by WriteActionData when no language is selected in the list.
constexpr int kDefaultLocale = 3081;
// Serves both as the first text of the code page box and as the fallback for text that is no
// usable number.
constexpr int kDefaultCodePage = 1252;

// Enables or disables a panel and every control inside it that takes
// input, at any depth; labels keep their own state, and so does the panel
// skip with everything inside it.
void SetPanelEnabled(TWinControl& panel, bool enabled, const TControl* skip = nullptr) {
  panel.SetEnabled(enabled);
  for (TControl* child : panel.Controls()) {
    if (child == skip || dynamic_cast<TLabel*>(child)) continue;
    // The skipped panel may sit deeper than the first level: pnlVersionNumbers lies inside
    // gbVersionNumbers, so skip has to travel down with the recursion.
    if (auto* inner = dynamic_cast<TWinControl*>(child)) SetPanelEnabled(*inner, enabled, skip);
    else child->SetEnabled(enabled);
  }
}

// Empty lines are dropped so that they take no grid row: "A=1", an empty line and "B=2" give two
// lines. A line of blanks is not empty and stays.
std::vector<std::string> SplitKeyText(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  return lines;
}

// The code page a text names; the default when it is no whole number.
int CodePageOf(const std::string& text) {
  int64_t value = 0;
  // Parsing in 64 bits lets a number too large for int be seen and refused instead of being cut
  // down by the cast: "3000000000" parses, exceeds INT_MAX and gives 1252.
  if (!TryStrToInt64(text, value) || value < INT_MIN || value > INT_MAX) return kDefaultCodePage;
  return static_cast<int>(value);
}

}  // namespace

// ReadActionData lists the sets of these kinds. The second kind must stay the same text as
// kWin32VersionInfoKind, which UpdateCtrls compares with the kind of the chosen set.
std::string GetWin32PropertySetsStrs() { return "\"Win32 Version Numbers\",\"Win32 Version Info\""; }

TDelphiVersionInfoFrame::TDelphiVersionInfoFrame() : TLWDelphiEditFrame("Version Info") {
  // Stays outside pnlVersionInfo, because UpdateCtrls disables that panel while this box is clear
  // and the user must still be able to tick it.
  cbIncludeVerInfo = &Control<TCheckBox>("cbIncludeVerInfo", "Include &version information in project");
  cbIncludeVerInfo->OnClick = [this] { UpdateCtrls(); };

  pnlVersionInfo = &Add<TPanel>("pnlVersionInfo");
  auto& numbers = pnlVersionInfo->Add<TGroupBox>("gbVersionNumbers");
  numbers.SetCaption("Module version number");
  // The numbers have a panel of their own inside the group box so that UpdateCtrls can leave them
  // out of the general enabling and treat them by their own rules.
  pnlVersionNumbers = &numbers.Add<TPanel>("pnlVersionNumbers");
  spMajorVer = &AddNumber(*pnlVersionNumbers, "spMajorVer", "&Major version");
  spMinorVer = &AddNumber(*pnlVersionNumbers, "spMinorVer", "Mi&nor version");
  spReleaseVer = &AddNumber(*pnlVersionNumbers, "spReleaseVer", "&Release");
  spBuildNo = &AddNumber(*pnlVersionNumbers, "spBuildNo", "&Build");
  cbIncBuildNum = &pnlVersionNumbers->Add<TCheckBox>("cbIncBuildNum");
  cbIncBuildNum->SetCaption("&Auto-increment build number");
  chkUseVersionFromDOF = &pnlVersionNumbers->Add<TCheckBox>("chkUseVersionFromDOF");
  chkUseVersionFromDOF->SetCaption("Use version numbers from project settings file");
  chkUseVersionFromDOF->OnClick = [this] { ApplyVersionNumbersRule(); };

  pnlAttribs = &pnlVersionInfo->Add<TGroupBox>("pnlAttribs");
  pnlAttribs->SetCaption("Module attributes");
  cbDebugBuild = &AddCaptioned<TCheckBox>(*pnlAttribs, "cbDebugBuild", "&Debug build");
  cbPreRelease = &AddCaptioned<TCheckBox>(*pnlAttribs, "cbPreRelease", "Pre-r&elease ");
  cbPrivateBuild = &AddCaptioned<TCheckBox>(*pnlAttribs, "cbPrivateBuild", "&Private build");
  cbSpecialBuild = &AddCaptioned<TCheckBox>(*pnlAttribs, "cbSpecialBuild", "&Special build");
  cbDLL = &AddCaptioned<TCheckBox>(*pnlAttribs, "cbDLL", "D&LL");

  cbAutoUpdateFileVersion =
      &AddCaptioned<TCheckBox>(*pnlVersionInfo, "cbAutoUpdateFileVersion", "Auto-update FileVersion string");
  cbAutoUpdateFileVersion->OnClick = [this] { UpdateFileVersionRow(); };
  cbAutoUpdateProductVersion =
      &AddCaptioned<TCheckBox>(*pnlVersionInfo, "cbAutoUpdateProductVersion", "Auto-update ProductVersion string");
  cbAutoUpdateProductVersion->OnClick = [this] { UpdateFileVersionRow(); };
  cbLinkProductVersion =
      &AddCaptioned<TCheckBox>(*pnlVersionInfo, "cbLinkProductVersion", "Link ProductVersion to FileVersion");
  cbLinkProductVersion->OnClick = [this] { ApplyVersionNumbersRule(); };

  auto& language = pnlVersionInfo->Add<TGroupBox>("gbLanguage");
  language.SetCaption("Language");
  cbLocale = &LabelledField<TComboBox>(language, "Locale", "Locale &ID:", "cb");
  // A drop-down list takes no typed text, so the choice is an entry of the list or none; a
  // negative language id is handled as none.
  cbLocale->SetStyle(csDropDownList);
  cbLocale->SetSorted(true);
  cbLocale->OnChange = [this] { ShowLocaleID(); };
  lblLocaleID = &language.Add<TLabel>("lblLocaleID");
  txtCodePage = &LabelledField<TEdit>(language, "CodePage", "Code Page :", "txt");
  txtCodePage->SetText(std::to_string(kDefaultCodePage));

  VersionKeyGrid = &pnlVersionInfo->Add<TStringGrid>("VersionKeyGrid");
  VersionKeyGrid->SetColCount(2);
  // The count includes the header, so 20 rows leave 19 for keys.
  VersionKeyGrid->SetRowCount(kKeyGridRows);
  // No fixed column, so that the key names can be edited as well as their values.
  VersionKeyGrid->SetFixedCols(0);
  VersionKeyGrid->SetFixedRows(1);
  VersionKeyGrid->SetEditing(true);
  SetHeaderCells();

  chkIncludeDate = &AddCaptioned<TCheckBox>(*pnlVersionInfo, "chkIncludeDate", "Include compile date in version info");
  chkIncludeDate->OnClick = [this] { UpdateCtrls(); };
  chkUpdateDOF =
      &AddCaptioned<TCheckBox>(*pnlVersionInfo, "chkUpdateDOF", "Update project settings file with VersionInfo");
  // UpdateCtrls applies the same dependency in both of its branches; a change to the rule has to
  // be made in all three places.
  chkUpdateDOF->OnClick = [this] { chkUpdateVersionInfoKeys->SetEnabled(chkUpdateDOF->Checked()); };
  chkUpdateVersionInfoKeys =
      &AddCaptioned<TCheckBox>(*pnlVersionInfo, "chkUpdateVersionInfoKeys", "Update VersionInfo keys setting");
  chkUpdateVersionInfoKeys->OnClick = [this] { UpdateCtrls(); };
  chkUsePropSet = &AddCaptioned<TCheckBox>(*pnlVersionInfo, "chkUsePropSet", "Use property set for version info");
  chkUsePropSet->OnClick = [this] { UsePropSetClicked(); };
  cbPropSets = &pnlVersionInfo->Add<TComboBox>("cbPropSets");
  // The set is looked up by the text of the box, so a typed name counts as much as a chosen one,
  // and both events run the rules again.
  cbPropSets->OnChange = [this] { UpdateCtrls(); };
  cbPropSets->OnSelect = [this] { UpdateCtrls(); };
}

TSpinEdit& TDelphiVersionInfoFrame::AddNumber(TWinControl& parent, const std::string& name,
                                              const std::string& caption) {
  // The label's name replaces the two-letter prefix: "spMajorVer" gives "lblMajorVer". A name
  // shorter than two characters would make substr throw.
  auto& label = parent.Add<TLabel>("lbl" + name.substr(2));
  label.SetCaption(caption);
  auto& spin = parent.Add<TSpinEdit>(name);
  // Lets the letter marked with & in the caption move the focus to the spin edit.
  label.SetFocusControl(&spin);
  // The range is that of an unsigned 16-bit word, which is how a Win32 version resource stores
  // each of the four numbers.
  spin.SetMinValue(0);
  spin.SetMaxValue(65535);
  // Assigned after the range is set: UpdateFileVersionRow reads cbAutoUpdateFileVersion, which the
  // constructor has not created yet, so an event raised by setting the range would go through a
  // null pointer.
  spin.OnChange = [this] { UpdateFileVersionRow(); };
  return spin;
}

void TDelphiVersionInfoFrame::SetHeaderCells() {
  VersionKeyGrid->SetCell(0, 0, "Key");
  VersionKeyGrid->SetCell(1, 0, "Value");
}

// A value beside an empty key is left out, and a key without a value comes out as "Comments=". Row
// order and repeated keys are kept.
std::vector<std::string> TDelphiVersionInfoFrame::GridKeyLines() const {
  std::vector<std::string> lines;
  for (int row = 1; row < VersionKeyGrid->RowCount(); ++row) {
    const std::string& key = VersionKeyGrid->Cell(0, row);
    if (!key.empty()) lines.push_back(key + "=" + VersionKeyGrid->Cell(1, row));
  }
  return lines;
}

// The largest of three demands sets the row count. Three lines with minRows 0 give 4 rows, 25
// lines with minRows 20 give 26, and no lines with minRows 0 give 2.
void TDelphiVersionInfoFrame::FillKeyGrid(const std::vector<std::string>& lines, int minRows) {
  // One row below the header stays even without keys: the grid cannot be
  // left with its header alone.
  const int rows = std::max({minRows, static_cast<int>(lines.size()) + 1, 2});
  VersionKeyGrid->SetRowCount(rows);
  SetHeaderCells();
  for (int row = 1; row < rows; ++row) {
    std::string key, value;
    if (row <= static_cast<int>(lines.size())) {
      const std::string& line = lines[static_cast<size_t>(row - 1)];
      // The first "=" divides the line, so "Comments=a=b" becomes the key "Comments" and the value
      // "a=b". Without one, substr takes the whole line as the key and the value stays empty.
      const size_t eq = line.find('=');
      key = line.substr(0, eq);
      if (eq != std::string::npos) value = line.substr(eq + 1);
    }
    VersionKeyGrid->SetCell(0, row, key);
    VersionKeyGrid->SetCell(1, row, value);
  }
}

void TDelphiVersionInfoFrame::UpdateFileVersionRow() {
  if (!cbAutoUpdateFileVersion->Checked()) return;
  for (int row = 1; row < VersionKeyGrid->RowCount(); ++row) {
    if (VersionKeyGrid->Cell(0, row) != "FileVersion") continue;
    VersionKeyGrid->SetCell(1, row,
                            std::to_string(spMajorVer->Value()) + "." + std::to_string(spMinorVer->Value()) + "." +
                                std::to_string(spReleaseVer->Value()) + "." + std::to_string(spBuildNo->Value()));
    return;
  }
}

void TDelphiVersionInfoFrame::ShowLocaleID() {
  const int lcid = SelectedLanguage(*cbLocale);
  // The sign is tested before the cast, since a negative id would turn into a very large unsigned
  // one.
  lblLocaleID->SetCaption(lcid < 0 ? "" : LocaleIDText(static_cast<uint32_t>(lcid)));
}

void TDelphiVersionInfoFrame::ApplyVersionNumbersRule() {
  const bool fromSettingsFile = chkUseVersionFromDOF->Checked();
  // Numbers taken from the settings file could disagree with strings typed by hand, so both
  // strings are set to follow them. Unticking the box later unlocks the two auto-update boxes but
  // does not bring back their former state.
  if (fromSettingsFile) {
    cbAutoUpdateFileVersion->SetChecked(true);
    cbAutoUpdateProductVersion->SetChecked(true);
  }
  // UpdateCtrls opens the whole number panel before calling here, so this test is what closes the
  // four numbers again while no version information is included.
  const bool editable = !fromSettingsFile && cbIncludeVerInfo->Checked();
  for (TControl* control :
       {static_cast<TControl*>(spMajorVer), static_cast<TControl*>(spMinorVer), static_cast<TControl*>(spReleaseVer),
        static_cast<TControl*>(spBuildNo), static_cast<TControl*>(cbAutoUpdateFileVersion),
        static_cast<TControl*>(cbAutoUpdateProductVersion)})
    control->SetEnabled(editable);
}

void TDelphiVersionInfoFrame::UpdateCtrls() {
  // The version-number panel greys with pnlVersionInfo; its own controls
  // are set below, so a property-set name that leads nowhere leaves them.
  SetPanelEnabled(*pnlVersionInfo, cbIncludeVerInfo->Checked(), pnlVersionNumbers);
  // The attributes and the grid start each run open, so that the lock of a full-kind set does not
  // outlast the choice of that set.
  SetPanelEnabled(*pnlAttribs, true);
  // Without a property set, the number panel is opened below and this box with it; on the
  // property-set paths it stays off.
  cbIncBuildNum->SetEnabled(false);
  VersionKeyGrid->SetEnabled(true);
  VersionKeyGrid->SetColor(clWindow);

  if (!chkUsePropSet->Checked()) {
    // Opening the panel has to come before ApplyVersionNumbersRule, which narrows it again; the
    // other way round its locks would be undone.
    SetPanelEnabled(*pnlVersionNumbers, true);
    chkUpdateVersionInfoKeys->SetEnabled(chkUpdateDOF->Checked());
    ApplyVersionNumbersRule();
    return;
  }

  // The numbers, and with a set of the full kind the whole resource, come
  // from the property set; a name that leads to no set changes nothing more.
  auto* action = dynamic_cast<TLWAction*>(action_);
  // Without a TLWAction there is no object service to ask, so the controls keep the state set so
  // far. A null action_ ends here too, as the cast then yields null.
  if (!action) return;
  IProjectObjectService& objects = action->GetProjectObjectService();
  auto object = objects.AcquireProjectObject(cbPropSets->Text(), kPropertySetObject);
  // What is needed from the object is reduced to two flags before it is released, so nothing below
  // touches it. Being a property set and being of the full kind are separate tests, because the
  // kind is read through TProjectPropertySet.
  const bool isSet = dynamic_cast<ILWPropertySet*>(object.get()) != nullptr;
  const auto* projectSet = dynamic_cast<const TProjectPropertySet*>(object.get());
  const bool fullResource = projectSet && projectSet->Kind() == kWin32VersionInfoKind;
  // Release pairs with the acquire above and precedes the return below; otherwise a name leading
  // to some other object would leave that object acquired.
  if (object) objects.ReleaseProjectObject(object);
  if (!isSet) return;

  // A property set excludes the other sources of the numbers, so both boxes are cleared, but not
  // before the name has proved to lead to a set. Clearing comes before locking the panel: should
  // it run the click handler, ApplyVersionNumbersRule could enable the spin edits again.
  cbIncBuildNum->SetChecked(false);
  chkUseVersionFromDOF->SetChecked(false);
  SetPanelEnabled(*pnlVersionNumbers, false);
  chkUpdateVersionInfoKeys->SetEnabled(chkUpdateDOF->Checked());
  // A set with numbers alone leaves the keys, language and attributes editable; the full kind
  // locks them. Their contents are not cleared, and WriteActionData still stores them.
  if (fullResource) {
    VersionKeyGrid->SetEnabled(false);
    VersionKeyGrid->SetColor(clBtnFace);
    for (TControl* control :
         {static_cast<TControl*>(cbAutoUpdateFileVersion), static_cast<TControl*>(cbAutoUpdateProductVersion),
          static_cast<TControl*>(cbLinkProductVersion), static_cast<TControl*>(chkIncludeDate),
          static_cast<TControl*>(cbLocale), static_cast<TControl*>(txtCodePage)})
      control->SetEnabled(false);
    SetPanelEnabled(*pnlAttribs, false);
  }
}

void TDelphiVersionInfoFrame::UsePropSetClicked() {
  // The first set is preselected before the rules run, because UpdateCtrls looks the set up by the
  // text of the box.
  if (chkUsePropSet->Checked() && cbPropSets->ItemIndex() < 0 && cbPropSets->Count() > 0) cbPropSets->SetItemIndex(0);
  UpdateCtrls();
}

void TDelphiVersionInfoFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TCustomDelphiCompilerAction>(action);
  try {
    UpdateCtrls();
  } catch (const std::exception&) {
    // The action is not known yet: the enabling is done again at the end.
  }
  Remember(action);
  // Cleared first so that reading a second action does not repeat the names or keep those of the
  // first.
  cbPropSets->ClearItems();
  for (const std::string& name : ProjectPropertySetNames(action, GetWin32PropertySetsStrs())) cbPropSets->AddItem(name);

  const TVersionInfoContainer& info = a.VersionInfo();
  cbIncludeVerInfo->SetChecked(info.GetIncludeVerInfo());
  spMajorVer->SetValue(info.GetMajorVersion());
  spMinorVer->SetValue(info.GetMinorVersion());
  spReleaseVer->SetValue(info.GetReleaseVersion());
  spBuildNo->SetValue(info.GetBuildVersion());
  cbIncBuildNum->SetChecked(info.GetAutoIncBuild());
  cbDebugBuild->SetChecked(info.GetIsDebugFlag());
  cbPreRelease->SetChecked(info.GetIsPreReleaseFlag());
  cbPrivateBuild->SetChecked(info.GetIsPrivateFlag());
  cbSpecialBuild->SetChecked(info.GetIsSpecialFlag());
  cbDLL->SetChecked(info.GetIsDLLFileType());
  cbAutoUpdateFileVersion->SetChecked(info.GetAutoUpdateFileVersionString());
  cbAutoUpdateProductVersion->SetChecked(info.GetAutoUpdateProductVersionString());
  cbLinkProductVersion->SetChecked(info.GetLinkFileAndProductVersion());

  // The grid grows beyond its twenty rows when the action holds more keys,
  // so that writing the page back keeps every key.
  std::vector<std::string> keys;
  for (const std::string& line : info.GetVersionInfoKeyLines())
    if (!line.empty()) keys.push_back(line);
  // Filled after the four numbers: a spin edit's change event may write into the FileVersion row
  // of the previous keys, and the stored lines then replace it.
  FillKeyGrid(keys, kKeyGridRows);

  FillLanguageList(*cbLocale, info.GetLocale());
  ShowLocaleID();

  txtCodePage->SetText(std::to_string(info.GetCodePage()));
  chkIncludeDate->SetChecked(info.GetIncludeCompileDate());
  chkUpdateDOF->SetChecked(a.GetUpdateDofFile());
  chkUpdateVersionInfoKeys->SetChecked(a.GetUpdateVersionInfoKeys());
  chkUseVersionFromDOF->SetChecked(a.UseVersionFromDOF);
  chkUsePropSet->SetChecked(a.UsePropertySet);
  // Set as text, not as an index, so that the stored name does not have to be among the listed
  // sets.
  cbPropSets->SetText(a.VersionInfoPropertySetName);
  // Runs after the boxes and the set name are in place, since chkUsePropSet picks the branch and
  // the name decides which set is looked up.
  UpdateCtrls();
}

void TDelphiVersionInfoFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TCustomDelphiCompilerAction>(action);
  TVersionInfoContainer& info = a.VersionInfo();
  // Values are stored whether or not their controls are enabled, so a setting locked by the rules
  // is kept.
  info.SetIncludeVerInfo(cbIncludeVerInfo->Checked());
  info.SetMajorVersion(static_cast<int>(spMajorVer->Value()));
  info.SetMinorVersion(static_cast<int>(spMinorVer->Value()));
  info.SetReleaseVersion(static_cast<int>(spReleaseVer->Value()));
  info.SetBuildVersion(static_cast<int>(spBuildNo->Value()));
  info.SetAutoIncBuild(cbIncBuildNum->Checked());
  info.SetAutoUpdateFileVersionString(cbAutoUpdateFileVersion->Checked());
  info.SetAutoUpdateProductVersionString(cbAutoUpdateProductVersion->Checked());
  info.SetLinkFileAndProductVersion(cbLinkProductVersion->Checked());
  info.SetIsDebugFlag(cbDebugBuild->Checked());
  info.SetIsPreReleaseFlag(cbPreRelease->Checked());
  info.SetIsPrivateFlag(cbPrivateBuild->Checked());
  info.SetIsSpecialFlag(cbSpecialBuild->Checked());
  info.SetIsDLLFileType(cbDLL->Checked());

  SetHeaderCells();
  // Replaces the action's key lines with those of the grid, so a key whose row was emptied is gone
  // afterwards.
  info.SetVersionInfoKeyLines(GridKeyLines());

  const int lcid = SelectedLanguage(*cbLocale);
  info.SetLocale(lcid < 0 ? kDefaultLocale : lcid);
  info.SetCodePage(CodePageOf(txtCodePage->Text()));
  info.SetIncludeCompileDate(chkIncludeDate->Checked());

  // While the version information is taken from the project file, the
  // project page owns this setting.
  if (!lblDisabled->Visible()) a.SetUpdateDofFile(chkUpdateDOF->Checked());

  a.UseVersionFromDOF = chkUseVersionFromDOF->Checked();
  a.SetUpdateVersionInfoKeys(chkUpdateVersionInfoKeys->Checked());
  a.UsePropertySet = chkUsePropSet->Checked();
  // Stored even while chkUsePropSet is clear, so the choice is still there when the box is ticked
  // again.
  a.VersionInfoPropertySetName = cbPropSets->Text();
}

void TDelphiVersionInfoFrame::SetLocale(int value) {
  SelectLanguage(*cbLocale, value);
  // The label is refreshed directly, so it does not depend on a selection made in code raising
  // OnChange.
  ShowLocaleID();
}

// Replaces the whole grid. With no minimum it shrinks to the keys read: four keys give five rows,
// and an empty text leaves one empty row.
void TDelphiVersionInfoFrame::SetVersionInfoKeys(const std::string& text) {
  const std::vector<std::string> lines = SplitKeyText(text);
  FillKeyGrid(lines, 0);
}

// A temporary container applies its own rule for setting a key to the lines now in the grid, and
// the result is put back. Empty rows vanish on the way: if the container ends with three lines, a
// grid of 20 rows shrinks to 4.
void TDelphiVersionInfoFrame::SetVersionInfoKey(const std::string& key, const std::string& value) {
  TVersionInfoContainer keys;
  keys.SetVersionInfoKeyLines(GridKeyLines());
  keys.SetVersionInfoKey(key, value);
  FillKeyGrid(keys.GetVersionInfoKeyLines(), 0);
}

void TDelphiVersionInfoFrame::LoadSettingsFromProject(const std::string& projectFile, IDelphiCompilerOptions&) {
  // Platforms count from XE2 on; earlier releases get an empty name.
  const std::string platformName =
      Ordinal(compilerVersion_) < Ordinal(TCompilerVersion::DelphiXE2) ? "" : PlatformToString(platform_);
  auto* action = dynamic_cast<TLWAction*>(action_);
  // A filer refuses a missing expand function even for a read, so without an action the text is
  // passed back unchanged.
  const TExpandExpressionProc expand = [action](const std::string& text) {
    return action ? action->ExpandExpression(text, false) : text;
  };
  std::string error;
  // The frame is passed as the view to fill, and false asks for flags, language and keys as well
  // as the numbers. A failure is shown to the user, and nothing here puts earlier control values
  // back.
  if (!ReadProjectVersionInfo(compilerVersion_, platformName, configName_, expand, projectFile, *this, false, error))
    ShowMessage(error);
}

void TDelphiVersionInfoFrame::DelphiVersionChange(TCompilerVersion version, TPlatform platform,
                                                  const std::string& config, bool) {
  // Stored for the next LoadSettingsFromProject; the controls are not touched here, whatever the
  // reload flag says.
  compilerVersion_ = version;
  // The platform comes with the release: a project read later is read for
  // the platform the action builds.
  platform_ = platform;
  configName_ = config;
}

void TDelphiVersionInfoFrame::DelphiPlatformChange(TPlatform newPlatform, TPlatform, bool) { platform_ = newPlatform; }

void TDelphiVersionInfoFrame::DelphiConfigChange(const std::string& config, bool) { configName_ = config; }

}  // namespace lw
