/*
 * Moves data between the XenoCode action or options and their edit pages. Each page builds its
 * controls in the constructor, fills them in its Read method and copies them back in its Write
 * method; until then changes live only in the controls. The version radio buttons, the captions,
 * the file filters and the location fields all share the index order of TXenoCodeVersion, while
 * the preset list has an order of its own and is mapped through a table. The browse handlers need
 * the action that the Read method remembers, because they expand names through it.
 */
#include "PlugIns/DotNetFrameWork/LWXenoCodePages.h"

#include "PlugIns/DotNetFrameWork/LWXenoCodeAction.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include "Host/Pages.h"

namespace lw {

namespace {

// Indexed by version and used for the radio buttons of both the action page and the option page.
const char* const kVersionCaptions[] = {"XenoCode 2004", "XenoCode 2005", "XenoCode 2006", "XenoCode 2007",
                                        "XenoCode 2008"};

// Indexed by the ticked version, so the order must follow TXenoCodeVersion. Callers have to rule
// out -1 first.
const char* const kConfigFilters[] = {"XenoCode Configurations (*.xcConfig)|*.xcConfig|All files|*.*",
                                      "XenoCode Configurations (*.xcproj)|*.xcproj|All files|*.*",
                                      "XenoCode Project (*.postbuild)|*.postbuild|All files|*.*",
                                      "XenoCode Project (*.postbuild)|*.postbuild|All files|*.*", ""};
// The same indexing as kConfigFilters: 2004 has its own map extension, and the versions after it
// use another.
const char* const kMapFilters[] = {
    "XenoCode Map Files (*.map)|*.map|All files|*.*", "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*",
    "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*", "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*", ""};

// The presets in the order of the page's list.
const TXenoCodePreset kPresetOrder[] = {xcpUseDefault, xcpAgressive, xcpConservative, xpcSize, xpcMeta, xcpNull};

// The row number is the version: ReadOptions fills Field(i) with the program of version i, so a
// row out of place would show one version's path under another's caption.
const TToolLocationField kXenoCodeFields[] = {
    {.EditName = "edXenoCode2004",
     .Caption = "XenoCode 2004 location",
     .DialogTitle = "Select the XenoCode executable",
     .Filter = "XenoCode Executable(xc.exe)|xc.exe|All files|*.*",
     .StartWithFileName = true},
    {.EditName = "edXenoCode2005",
     .Caption = "XenoCode 2005 location",
     .DialogTitle = "Select the XenoCode executable",
     .Filter = "XenoCode Command Line Exe(xcc.exe)|xcc.exe|All files|*.*",
     .StartWithFileName = true},
    {.EditName = "edXenoCode2006",
     .Caption = "XenoCode 2006 location",
     .DialogTitle = "Select the XenoCode executable",
     .Filter = "XenoCode Command Line Exe(xbuild.exe)|xbuild.exe|All files|*.*",
     .StartWithFileName = true},
    {.EditName = "edXenoCode2007",
     .Caption = "XenoCode 2007 location",
     .DialogTitle = "Select the XenoCode executable",
     .Filter = "XenoCode Command Line Exe(xbuild.exe)|xbuild.exe|All files|*.*",
     .StartWithFileName = true},
    {.EditName = "edXenoCode2008",
     .Caption = "XenoCode 2008 location",
     .DialogTitle = "Select the XenoCode executable",
     .Filter = "XenoCode Command Line Exe(xbuild.exe)|xbuild.exe|All files|*.*",
     .StartWithFileName = true},
};

// The edit changes only when a file was chosen; when the dialog gives none, the text stays as it
// was and false is returned.
bool BrowseFile(ILWAction* action, TEdit& edit, const std::string& initial, const std::string& title,
                const std::string& filter) {
  std::string path;
  if (!BrowseForActionFile(action, initial, title, filter, "", 0, path)) return false;
  edit.SetText(path);
  return true;
}

}  // namespace

// Creates the controls and ties each button to its handler. The handlers capture this and run
// later, when the member pointers have been set.
TXenoCodeFrame::TXenoCodeFrame() : TLWFramePage("Settings") {
  AddLabel(*this, "lblFiles", "Files && directories");
  lblConfig = &AddLabel(*this, "lblConfig", "Configuration File:");
  edConfig = &Add<TButtonEdit>("edConfig");
  edConfig->OnButtonClick = [this] { BrowseConfig(); };
  AddLabel(*this, "lblOutFolder", "Output folder:");
  edOutFolder = &Add<TButtonEdit>("edOutFolder");
  edOutFolder->OnButtonClick = [this] { BrowseOutFolder(); };
  AddLabel(*this, "lblMapFile", "Map file:");
  edMapFile = &Add<TButtonEdit>("edMapFile");
  edMapFile->OnButtonClick = [this] { BrowseMapFile(); };
  AddLabel(*this, "lblMSIPath", "Path to source MSI package (XenoCode 2007 only):");
  edMSIPath = &Add<TButtonEdit>("edMSIPath");
  edMSIPath->OnButtonClick = [this] { BrowseMSI(); };
  AddLabel(*this, "lblVersion", "XenoCode version");
  for (size_t i = 0; i < rbVersions.size(); ++i) {
    // The control names come from the index: 0 gives rbXenoCode2004 and 4 gives rbXenoCode2008.
    // This holds only while the versions are consecutive years starting at 2004.
    rbVersions[i] = &Control<TRadioButton>("rbXenoCode" + std::to_string(2004 + i), kVersionCaptions[i]);
    rbVersions[i]->OnClick = [this] { UpdateConfigLabel(); };
  }
  AddLabel(*this, "lblPathMap", "Path map (XenoCode 2007+ only)");
  edtPathPrefix = &LabelledField<TEdit>(*this, "PathPrefix", "Path prefix pattern", "edt");
  edtPathReplacment = &LabelledField<TEdit>(*this, "PathReplacment", "Path replacement pattern", "edt");
}

// The position in rbVersions equals the enumerator's value, so the result can be cast to
// TXenoCodeVersion once -1 has been ruled out. No button is ticked before an action has been read.
int TXenoCodeFrame::TickedVersion() const {
  for (size_t i = 0; i < rbVersions.size(); ++i)
    if (rbVersions[i]->Checked()) return static_cast<int>(i);
  return -1;
}

// Called by a click on a version button and at the end of ReadActionData, so that the caption also
// fits a version that was loaded and not clicked.
void TXenoCodeFrame::UpdateConfigLabel() {
  const int version = TickedVersion();
  lblConfig->SetCaption(version == XenoCode2006 || version == XenoCode2007 ? "Project File:" : "Configuration File:");
}

std::string TXenoCodeFrame::ExpandedConfig() { return BrowseStartText(action_, edConfig->Text()); }

void TXenoCodeFrame::BrowseConfig() {
  // With no version ticked the filter is empty; the test also keeps -1 from being used as an
  // index.
  const int version = TickedVersion();
  BrowseFile(action_, *edConfig, edConfig->Text(), "Select File", version < 0 ? "" : kConfigFilters[version]);
}

// While the field is empty the dialog starts in the folder of the configuration file, which must
// be expanded first because it may hold variables. The chosen folder replaces the text only on
// success.
void TXenoCodeFrame::BrowseOutFolder() {
  const std::string initial = edOutFolder->Text().empty() ? ExtractFileDir(ExpandedConfig()) : edOutFolder->Text();
  std::string path;
  if (BrowseForActionFolder(action_, initial, "Select Assembly Output Folder", path)) edOutFolder->SetText(path);
}

void TXenoCodeFrame::BrowseMapFile() {
  const int version = TickedVersion();
  // An empty field proposes a map file beside the configuration file: C:\work\app.xcConfig gives
  // C:\work\app.map. The proposal only starts the dialog and is not put in the field unless it is
  // chosen.
  const std::string initial = edMapFile->Text().empty() ? ChangeFileExt(ExpandedConfig(), ".map") : edMapFile->Text();
  BrowseFile(action_, *edMapFile, initial, "Select File", version < 0 ? "" : kMapFilters[version]);
}

void TXenoCodeFrame::BrowseMSI() {
  BrowseFile(action_, *edMSIPath, edMSIPath->Text(), "Select source MSI Package", "");
}

// The action must be a TLWXenoCodeAction, as the page reads its fields directly. It is also
// remembered here for the browse handlers.
void TXenoCodeFrame::ReadActionData(ILWAction* action) {
  auto& xenoCode = ActionAs<TLWXenoCodeAction>(action);
  Remember(action);
  edConfig->SetText(xenoCode.ConfigFile);
  edOutFolder->SetText(xenoCode.OutputFolder);
  edMapFile->SetText(xenoCode.MapFile);
  edMSIPath->SetText(xenoCode.MSIPath);
  // The version serves directly as the index, so it must be within the five buttons. The label is
  // updated last, since it depends on the ticked button.
  rbVersions[xenoCode.XenoCodeVersion]->SetChecked(true);
  edtPathPrefix->SetText(xenoCode.PathPrefix);
  edtPathReplacment->SetText(xenoCode.PathReplacement);
  UpdateConfigLabel();
}

// Copies the texts as typed, with variables unexpanded; expansion happens only when the action
// runs.
void TXenoCodeFrame::WriteActionData(ILWAction* action) {
  auto& xenoCode = ActionAs<TLWXenoCodeAction>(action);
  xenoCode.ConfigFile = edConfig->Text();
  xenoCode.OutputFolder = edOutFolder->Text();
  xenoCode.MapFile = edMapFile->Text();
  xenoCode.MSIPath = edMSIPath->Text();
  // With no button ticked the action keeps the version it had, and -1 is never cast to a version.
  if (const int version = TickedVersion(); version >= 0)
    xenoCode.XenoCodeVersion = static_cast<TXenoCodeVersion>(version);
  xenoCode.PathPrefix = edtPathPrefix->Text();
  xenoCode.PathReplacement = edtPathReplacment->Text();
}

// Builds the second page of the action: preset, pass phrase, two switches and the watermark list.
// The list allows several selected rows for deleting, while editing works on the current row.
TXenoCodeOptFrame::TXenoCodeOptFrame() : TLWFramePage("") {
  SetName("XenoCodeOptFrame");
  cbPresets = &LabelledField<TComboBox>(*this, "Presets", "Presets:", "cb");
  cbPresets->SetStyle(csDropDownList);
  // The order must match kPresetOrder, not the enumeration: entry 3 is the size preset here, while
  // the enumerator with the value 3 is xcpNull.
  cbPresets->SetItems({"Default", "Aggressive", "Conservative", "Size (only for XenoCode 2005)",
                       "Metadata-only (only for XenoCode 2005)", "Null"});
  edPassPhrase = &LabelledField<TPasswordEdit>(*this, "PassPhrase", "Passphrase:", "ed");
  edPassPhrase->SetPasswordChar('*');
  AddLabel(*this, "lblOptions", "Options");
  chkEncrypt = &Control<TCheckBox>("chkEncrypt", "Encrypt all strings");
  chkSupressMarker = &Control<TCheckBox>("chkSupressMarker", "Suppress marker (XenoCode 2007 only)");
  AddLabel(*this, "lblWatermarks", "Watermarks");
  lbWatermarks = &Add<TListBox>("lbWatermarks");
  lbWatermarks->SetMultiSelect(true);
  lbWatermarks->OnClick = [this] { UpdateButtons(); };
  lbWatermarks->OnDblClick = [this] { EditWatermark(); };
  btnAdd = &Control<TButton>("btnAdd", "&Add...");
  btnAdd->OnClick = [this] { AddWatermark(); };
  btnEdit = &Control<TButton>("btnEdit", "&Edit...");
  btnEdit->OnClick = [this] { EditWatermark(); };
  btnDelete = &Control<TButton>("btnDelete", "&Delete");
  btnDelete->OnClick = [this] { DeleteWatermarks(); };
}

// The comparison ignores case, so "Demo" and "demo" count as the same watermark.
bool TXenoCodeOptFrame::Listed(const std::string& text) const {
  for (const std::string& item : lbWatermarks->Items())
    if (SameText(item, text)) return true;
  return false;
}

// A cancelled dialog, an empty answer and a name already listed all leave the list alone. The
// count is not tested here: the limit is kept by UpdateButtons, which runs at the end on every
// path and disables the button once the list is full.
void TXenoCodeOptFrame::AddWatermark() {
  std::string answer;
  if (InputQuery("Watermarks", "Name:", answer) && !answer.empty() && !Listed(answer)) {
    TStringVector items = lbWatermarks->Items();
    items.push_back(answer);
    lbWatermarks->SetItems(items);
    // The list allows several selected rows, so the old selection is dropped before the new last
    // row becomes the current one. With two rows before, its index is 2.
    lbWatermarks->ClearSelection();
    lbWatermarks->SetItemIndex(static_cast<int>(items.size()) - 1);
  }
  UpdateButtons();
}

void TXenoCodeOptFrame::EditWatermark() {
  const int index = lbWatermarks->ItemIndex();
  // A double click also leads here and does not depend on the Edit button being enabled, so the
  // case of no current row has to be handled.
  if (index < 0) return;
  TStringVector items = lbWatermarks->Items();
  std::string answer = items[static_cast<size_t>(index)];
  // Confirming the text unchanged ends here as well, because the row being edited is itself in the
  // list.
  if (!InputQuery("Watermarks", "Name:", answer) || answer.empty() || Listed(answer)) return;
  // The text is replaced in place, so the order of the watermarks, which is the order of their
  // "/w" arguments, stays the same. The row is made current again after the list has been set
  // anew.
  items[static_cast<size_t>(index)] = answer;
  lbWatermarks->SetItems(items);
  lbWatermarks->SetItemIndex(index);
}

// Collects the rows to keep and sets them as a whole, so no index shifts while the selection is
// being read: with the first and third of three rows selected, only the second remains.
void TXenoCodeOptFrame::DeleteWatermarks() {
  TStringVector kept;
  const TStringVector items = lbWatermarks->Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (!lbWatermarks->Selected(static_cast<int>(i))) kept.push_back(items[i]);
  lbWatermarks->SetItems(kept);
  UpdateButtons();
}

// Adding is possible while there are fewer than kMaxWatermarks rows: with two rows the button is
// enabled, with three it is not. It must run after every change of the rows or the selection.
void TXenoCodeOptFrame::UpdateButtons() {
  btnAdd->SetEnabled(lbWatermarks->Items().size() < kMaxWatermarks);
  const bool selected = lbWatermarks->SelCount() > 0;
  btnEdit->SetEnabled(selected);
  btnDelete->SetEnabled(selected);
}

void TXenoCodeOptFrame::ReadActionData(ILWAction* action) {
  auto& xenoCode = ActionAs<TLWXenoCodeAction>(action);
  Remember(action);
  // Turns the preset into its place in the list by searching kPresetOrder; xcpNull, for example,
  // selects entry 5. WriteActionData goes the other way by plain indexing.
  for (size_t i = 0; i < std::size(kPresetOrder); ++i)
    if (kPresetOrder[i] == xenoCode.Preset) cbPresets->SetItemIndex(static_cast<int>(i));
  edPassPhrase->SetText(xenoCode.PassPhrase);
  chkEncrypt->SetChecked(xenoCode.EncryptStrings);
  chkSupressMarker->SetChecked(xenoCode.SuppressMarker);
  lbWatermarks->SetItems(xenoCode.Watermarks);
  UpdateButtons();
}

void TXenoCodeOptFrame::WriteActionData(ILWAction* action) {
  auto& xenoCode = ActionAs<TLWXenoCodeAction>(action);
  // An index of -1 means that nothing is selected; the action then keeps its preset.
  if (const int index = cbPresets->ItemIndex(); index >= 0) xenoCode.Preset = kPresetOrder[index];
  xenoCode.PassPhrase = edPassPhrase->Text();
  xenoCode.EncryptStrings = chkEncrypt->Checked();
  xenoCode.SuppressMarker = chkSupressMarker->Checked();
  xenoCode.Watermarks = lbWatermarks->Items();
}

// The base class gets the field table for the five locations; only the buttons for the default
// version are added here. They have names of their own, rbDefault2004 to rbDefault2008.
TXenoCodeOptionsFrame::TXenoCodeOptionsFrame() : TLWToolLocationPage("XenoCode", "XenoCode location", kXenoCodeFields) {
  Add<TLabel>("lblDefaultVersion").SetCaption("Default XenoCode version");
  for (size_t i = 0; i < rbVersions.size(); ++i) {
    rbVersions[i] = &Add<TRadioButton>("rbDefault" + std::to_string(2004 + i));
    rbVersions[i]->SetCaption(kVersionCaptions[i]);
  }
}

// Options of another class are ignored and the controls stay as they are. Showing the page is not
// a pure read: GetXenoCodeVersion may run the detection, and GetXenoCodeExe searches for each
// empty location and stores a find, so the fields show found programs and not just typed ones.
void TXenoCodeOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  auto* xenoCode = dynamic_cast<TLWXenoCodeOptions*>(options);
  if (!xenoCode) return;
  rbVersions[xenoCode->GetXenoCodeVersion()]->SetChecked(true);
  for (int i = XenoCode2004; i <= XenoCode2008; ++i)
    Field(static_cast<size_t>(i)).SetText(xenoCode->GetXenoCodeExe(static_cast<TXenoCodeVersion>(i)));
}

void TXenoCodeOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  auto* xenoCode = dynamic_cast<TLWXenoCodeOptions*>(options);
  if (!xenoCode) return;
  // The base class takes care of the location fields; what follows adds only the version.
  TLWToolLocationPage::WriteOptions(options);
  for (size_t i = 0; i < rbVersions.size(); ++i)
    if (rbVersions[i]->Checked()) {
      // Storing the ticked version also ends a detection that is still pending, even when the
      // value is unchanged. With no button ticked the setter is not called and the version is left
      // alone.
      xenoCode->SetXenoCodeVersion(static_cast<TXenoCodeVersion>(i));
      break;
    }
}

}  // namespace lw
