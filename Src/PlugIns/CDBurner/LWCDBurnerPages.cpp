/*
 * Builds the editing pages of the disc actions, the options page for burner aliases and the dialog
 * that defines one alias. A page creates its named controls in the constructor, copies an action's
 * fields into them in ReadActionData and copies them back in WriteActionData; Find ties the three
 * together by control name, so a renamed control must change in each place. The options page keeps
 * its aliases as list box lines of the form "alias [burner]", which are split again on writing.
 * The dialog composes the burner text that InitBurner later parses, so both must agree on its
 * format.
 */
#include "PlugIns/CDBurner/LWCDBurnerPages.h"

#include "Forms/LWDialogButtons.h"
#include "Forms/LWFileSelectionsForm.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

#include <stdexcept>

namespace lw {

namespace {

// The order is significant: the item index is stored as the action's TIMAPI2BurnVerificationLevel,
// so "Full" is saved as 2. A new entry in the middle would change the meaning of saved actions.
const std::vector<std::string> kVerificationItems = {"None", "Quick", "Full"};
// An item's position is the number of its TCheckDiscActionType, from 0 for "Nothing" to 8 for the
// last entry. Reordering the texts would relabel the steps of existing actions, and a longer list
// also needs the upper bound in TCheckDiscFrame::WriteActionData raised.
const std::vector<std::string> kCheckDiscItems = {"Nothing",
                                                  "Eject disc",
                                                  "Load disc",
                                                  "Pause 5 seconds",
                                                  "Pause 10 seconds",
                                                  "Pause 30 seconds",
                                                  "Pause 60 seconds",
                                                  "Check disc ready (10 sec timeout) - fail if not ready",
                                                  "Check disc ready (10 sec timeout) - continue if not ready"};
const char* const kIsoFilter = "ISO Image Files (*.iso)|*.ISO|All Files (*.*)|*.*";

// Gives a page its action in the concrete type whose fields it edits, and throws before any
// control or field is touched when the types do not fit. The action must not be null, because the
// error text asks it for its name.
template <class A>
A& ActionOf(ILWAction* action, const std::string& page) {
  auto* typed = dynamic_cast<A*>(action);
  if (!typed) throw std::invalid_argument("The page \"" + page + "\" cannot show " + action->GetActionName());
  return *typed;
}

TCheckBox& Check(TWinControl& parent, const std::string& name, const std::string& caption) {
  TCheckBox& box = parent.Add<TCheckBox>(name);
  box.SetCaption(caption);
  return box;
}

// The name "Burner" and the prefix "cmb" make up "cmbBurner", the name under which the pages look
// the control up. The drop-down list style allows a choice among the listed aliases but no typed
// text.
TComboBox& BurnerCombo(TWinControl& parent, const std::string& note) {
  TComboBox& combo = LabelledField<TComboBox>(parent, "Burner", "CD/DVD Burner Alias", "cmb");
  combo.SetStyle(csDropDownList);
  parent.Add<TLabel>("lblAliasNote").SetCaption(note);
  return combo;
}

// Fills the alias drop-down and selects the stored alias (none when it is
// not defined).
void ReadBurner(TComboBox& combo, const std::string& alias) {
  // The list has to be filled first, since the index is looked up among the items just added.
  PopulateCmbWithBurnerAliases(combo);
  combo.SetItemIndex(combo.IndexOf(alias));
}

TComboBox& ListCombo(TWinControl& parent, const std::string& name, const std::string& caption,
                     const std::vector<std::string>& items) {
  TComboBox& combo = LabelledField<TComboBox>(parent, name, caption, "cmb");
  combo.SetStyle(csDropDownList);
  combo.SetItems(items);
  return combo;
}

// The range of 1 to 10000 is shared by the image size limit of both image pages and by the default
// size on the options page.
TSpinEdit& SizeSpin(TWinControl& parent, const std::string& name) {
  TSpinEdit& spin = parent.Add<TSpinEdit>(name);
  spin.SetMinValue(1);
  spin.SetMaxValue(10000);
  return spin;
}

// The boot image of both image pages: a file-open dialog from the edit's text.
TButtonEdit& BootImageEdit(TWinControl& parent) {
  TButtonEdit& edit = LabelledField<TButtonEdit>(parent, "BootImage", "Bootable image file");
  // The handler refers to the very edit that stores it, so the reference lives as long as the
  // handler does. Cancelling the dialog leaves the text as it was.
  edit.OnButtonClick = [&edit] {
    TOpenDialog dialog;
    dialog.Title = "Bootable Image File";
    dialog.Filter = "All Files(*.*)|*.*";
    dialog.FileName = edit.Text();
    if (dialog.Execute()) edit.SetText(dialog.FileName);
  };
  return edit;
}

}  // namespace

// Clears before filling, so that a repeated read does not list the aliases twice. Without
// registered options the drop-down is left empty.
void PopulateCmbWithBurnerAliases(TComboBox& combo) {
  combo.ClearItems();
  if (ILWCDOptions* options = CDOptions())
    for (const std::string& alias : options->GetBurnerAliases()) combo.AddItem(alias);
}

// The lines are for display: item i stands for selection i, and saving works from the selection
// list rather than from these texts. The box must therefore be redrawn whenever the selections are
// replaced.
void DisplayFileSelections(TListBox& list, TFileSelectionList& selections) {
  list.ClearItems();
  for (int i = 0; i < selections.GetSelectionCount(); ++i) {
    TFileSelection& selection = selections.GetSelectionAtIndex(i);
    list.AddItem(selection.GetSelection() + " -> " + selection.Destination());
  }
}

// ---- Burn CD/DVD ----

TBurnCDFrame::TBurnCDFrame() : TLWFramePage("Burn CD/DVD") {
  BurnerCombo(*this, "Set up burner aliases in Tools | Options menu");
  ListCombo(*this, "Verification", "Burn verification level", kVerificationItems);
  LabelledField<TEdit>(*this, "VolumeLabel", "Volume label");
  Check(*this, "chkJoliet", "Joliet file system");
  Check(*this, "chkUDF", "UDF file system");
  Check(*this, "chkCloseDisc", "Close disc (finalize)");
  Check(*this, "chkTestWrite", "Test write");
  Check(*this, "chkEject", "Eject after write");
  // The two radio buttons show one boolean. ReadActionData checks the one that applies, and
  // WriteActionData looks at rbImportSession alone.
  Add<TRadioButton>("rbImportSession").SetCaption("Import last session");
  Add<TRadioButton>("rbNoImport").SetCaption("Do not import last session");
  BootImageEdit(*this);
  Check(*this, "chkFailIfBig", "Fail if image size greater than:");
  SizeSpin(*this, "spnMaxImageSize");
  Check(*this, "chkPreserveTimes", "Preserve file creation && modification DateTimes");
}

// The alias drop-down is refilled on each read, so aliases defined since the page was created show
// up the next time an action is loaded.
void TBurnCDFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDBurnCDAction>(action, PageName());
  ReadBurner(Find<TComboBox>("cmbBurner"), a.CDBurner);
  Find<TComboBox>("cmbVerification").SetItemIndex(a.BurnVerificationLevel);
  Find<TEdit>("edtVolumeLabel").SetText(a.VolumeLabel);
  Find<TCheckBox>("chkJoliet").SetChecked(a.JolietFS);
  Find<TCheckBox>("chkUDF").SetChecked(a.UDFFS);
  Find<TCheckBox>("chkCloseDisc").SetChecked(a.CloseDisc);
  Find<TCheckBox>("chkTestWrite").SetChecked(a.TestWrite);
  Find<TCheckBox>("chkEject").SetChecked(a.EjectAfter);
  Find<TRadioButton>(a.ImportSession ? "rbImportSession" : "rbNoImport").SetChecked(true);
  Find<TButtonEdit>("edtBootImage").SetText(a.BootImage);
  Find<TCheckBox>("chkFailIfBig").SetChecked(a.FailIfBigImage);
  Find<TSpinEdit>("spnMaxImageSize").SetValue(a.MaxImageSize);
  Find<TCheckBox>("chkPreserveTimes").SetChecked(a.PreserveFileDateTime);
}

void TBurnCDFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDBurnCDAction>(action, PageName());
  a.CDBurner = Find<TComboBox>("cmbBurner").Text();
  // Without a selected item the index is -1, which is stored as level 0 ("None") instead of being
  // cast to a level that does not exist.
  int level = Find<TComboBox>("cmbVerification").ItemIndex();
  a.BurnVerificationLevel = static_cast<TIMAPI2BurnVerificationLevel>(level < 0 ? 0 : level);
  a.VolumeLabel = Find<TEdit>("edtVolumeLabel").Text();
  a.JolietFS = Find<TCheckBox>("chkJoliet").Checked();
  a.UDFFS = Find<TCheckBox>("chkUDF").Checked();
  a.CloseDisc = Find<TCheckBox>("chkCloseDisc").Checked();
  a.TestWrite = Find<TCheckBox>("chkTestWrite").Checked();
  a.EjectAfter = Find<TCheckBox>("chkEject").Checked();
  a.ImportSession = Find<TRadioButton>("rbImportSession").Checked();
  a.BootImage = Find<TButtonEdit>("edtBootImage").Text();
  a.FailIfBigImage = Find<TCheckBox>("chkFailIfBig").Checked();
  a.MaxImageSize = Find<TSpinEdit>("spnMaxImageSize").Value();
  a.PreserveFileDateTime = Find<TCheckBox>("chkPreserveTimes").Checked();
}

// ---- Files ----

TCDFileSelectionFrame::TCDFileSelectionFrame()
    : TLWFramePage("Files"), selections_(std::make_unique<TFileSelectionList>()) {
  // selections_ already holds an empty list at this point, so EditList and WriteActionData have
  // something to work on even before an action has been read.
  TListBox& list = Add<TListBox>("lstFiles");
  list.OnDblClick = [this] { EditList(); };
  Add<TButton>("btnEditList").SetCaption("Edit List");
  Find<TButton>("btnEditList").OnClick = [this] { EditList(); };
  Add<TRadioButton>("rbUseFileSet").SetCaption("Use FileSet");
  Add<TRadioButton>("rbSpecifyFiles").SetCaption("Specify Files");
  Add<TComboBox>("cmbFileSet");
  Check(*this, "chkFailIfMissing", "Fail if files or folders don't exist");
  Check(*this, "chkReportAdded", "Report each file or folder added");
  Check(*this, "chkIncludeHidden", "Include Hidden Files and Directories");
}

void TCDFileSelectionFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDImageAction>(action, PageName());
  // The page works on its own list object built from the action's lines. Changes made through
  // EditList gather there until WriteActionData saves them back.
  selections_ = std::make_unique<TFileSelectionList>(a.FileListStr);
  DisplayFileSelections(Find<TListBox>("lstFiles"), *selections_);
  TComboBox& sets = Find<TComboBox>("cmbFileSet");
  // The names offered are the file sets known to the action's project. The stored name is then set
  // as text and not by index, so no lookup in the list is needed.
  sets.SetItems(a.GetProjectObjectService().GetObjectNames(kFileSetObject));
  sets.SetText(a.FileSetName);
  Find<TRadioButton>(a.UseFileSet ? "rbUseFileSet" : "rbSpecifyFiles").SetChecked(true);
  Find<TCheckBox>("chkFailIfMissing").SetChecked(a.FailIfFilesMissing);
  Find<TCheckBox>("chkReportAdded").SetChecked(a.ReportFilesAdded);
  Find<TCheckBox>("chkIncludeHidden").SetChecked(a.IncludeHiddenFiles);
}

void TCDFileSelectionFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDImageAction>(action, PageName());
  // Both the file list and the file set name are saved whichever radio button is checked, so
  // switching between the two modes does not discard the other one's data.
  selections_->SaveSelections(a.FileListStr);
  a.UseFileSet = Find<TRadioButton>("rbUseFileSet").Checked();
  a.FileSetName = Find<TComboBox>("cmbFileSet").Text();
  a.FailIfFilesMissing = Find<TCheckBox>("chkFailIfMissing").Checked();
  a.ReportFilesAdded = Find<TCheckBox>("chkReportAdded").Checked();
  a.IncludeHiddenFiles = Find<TCheckBox>("chkIncludeHidden").Checked();
}

void TCDFileSelectionFrame::EditList() {
  auto dialog = std::make_unique<TFrmFileSelections>();
  dialog->Initialise(selections_.get());
  // Leaving the dialog in any way but OK returns here, before the selections or the hidden-files
  // check box change.
  if (dialog->ShowModal() != mrOk) return;
  // The dialog's list replaces the page's own, and the list box is redrawn from the new one. The
  // hidden-files choice made in the dialog overrides the check box on this page as well.
  selections_ = dialog->GetFileSelections();
  Find<TCheckBox>("chkIncludeHidden").SetChecked(dialog->RzCheckBoxShowHidden->Checked());
  DisplayFileSelections(Find<TListBox>("lstFiles"), *selections_);
}

// ---- Create ISO Image ----

TCreateISOFrame::TCreateISOFrame() : TLWFramePage("Create ISO Image") {
  TButtonEdit& iso = LabelledField<TButtonEdit>(*this, "ISOFile", "ISO file");
  // A save dialog is used because this page names an image still to be created; the Burn ISO page
  // browses for an existing file instead.
  iso.OnButtonClick = [&iso] {
    TSaveDialog dialog;
    dialog.DefaultExt = "iso";
    dialog.Filter = kIsoFilter;
    dialog.FileName = iso.Text();
    if (dialog.Execute()) iso.SetText(dialog.FileName);
  };
  LabelledField<TEdit>(*this, "VolumeLabel", "Volume label");
  Check(*this, "chkJoliet", "Joliet file system");
  Check(*this, "chkUDF", "UDF file system");
  Check(*this, "chkFailIfBig", "Fail if image size greater than:");
  SizeSpin(*this, "spnMaxImageSize");
  BootImageEdit(*this);
  Check(*this, "chkPreserveTimes", "Preserve file creation && modification DateTimes");
}

// This action writes to a file, so unlike the other action pages with a volume label this one has
// no burner drop-down to fill.
void TCreateISOFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDCreateISOAction>(action, PageName());
  Find<TButtonEdit>("edtISOFile").SetText(a.ISOFile);
  Find<TEdit>("edtVolumeLabel").SetText(a.VolumeLabel);
  Find<TCheckBox>("chkJoliet").SetChecked(a.JolietFS);
  Find<TCheckBox>("chkUDF").SetChecked(a.UDFFS);
  Find<TCheckBox>("chkFailIfBig").SetChecked(a.FailIfBigImage);
  Find<TSpinEdit>("spnMaxImageSize").SetValue(a.MaxImageSize);
  Find<TButtonEdit>("edtBootImage").SetText(a.BootImage);
  Find<TCheckBox>("chkPreserveTimes").SetChecked(a.PreserveFileDateTime);
}

void TCreateISOFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDCreateISOAction>(action, PageName());
  a.ISOFile = Find<TButtonEdit>("edtISOFile").Text();
  a.VolumeLabel = Find<TEdit>("edtVolumeLabel").Text();
  a.JolietFS = Find<TCheckBox>("chkJoliet").Checked();
  a.UDFFS = Find<TCheckBox>("chkUDF").Checked();
  a.FailIfBigImage = Find<TCheckBox>("chkFailIfBig").Checked();
  a.MaxImageSize = Find<TSpinEdit>("spnMaxImageSize").Value();
  a.BootImage = Find<TButtonEdit>("edtBootImage").Text();
  a.PreserveFileDateTime = Find<TCheckBox>("chkPreserveTimes").Checked();
}

// ---- Burn ISO Image ----

TBurnISOFrame::TBurnISOFrame() : TLWFramePage("Burn ISO Image") {
  BurnerCombo(*this, "Set up burner aliases in Tools->Options menu").SetHint("CD Burner Alias");
  TButtonEdit& iso = LabelledField<TButtonEdit>(*this, "ISOFile", "ISO file");
  iso.SetHint("Select an ISO file to be burnt to CDR/RW");
  // The handler captures the page and reads action_ at the moment of the click, so it uses the
  // action loaded last. Before the first ReadActionData there is none to pass on. The edit changes
  // only when the browse call returns true.
  iso.OnButtonClick = [this, &iso] {
    std::string path;
    if (TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), iso.Text(), "Select File", kIsoFilter, "iso",
                                          ofHideReadOnly | ofEnableSizing, path))
      iso.SetText(path);
  };
  Check(*this, "chkCloseDisc", "Close disc (finalize)");
  Check(*this, "chkTestWrite", "Test write");
  Check(*this, "chkEject", "Eject after write");
  ListCombo(*this, "Verification", "Burn verification level", kVerificationItems);
}

void TBurnISOFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDBurnISOAction>(action, PageName());
  // Remembered after the type check, so an action that this page refuses never becomes the browse
  // caller. The pointer is not owned.
  action_ = action;
  ReadBurner(Find<TComboBox>("cmbBurner"), a.CDBurner);
  Find<TButtonEdit>("edtISOFile").SetText(a.ISOFile);
  Find<TCheckBox>("chkCloseDisc").SetChecked(a.CloseDisc);
  Find<TCheckBox>("chkTestWrite").SetChecked(a.TestWrite);
  Find<TCheckBox>("chkEject").SetChecked(a.EjectAfter);
  Find<TComboBox>("cmbVerification").SetItemIndex(a.BurnVerificationLevel);
}

void TBurnISOFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDBurnISOAction>(action, PageName());
  a.CDBurner = Find<TComboBox>("cmbBurner").Text();
  a.ISOFile = Find<TButtonEdit>("edtISOFile").Text();
  a.CloseDisc = Find<TCheckBox>("chkCloseDisc").Checked();
  a.TestWrite = Find<TCheckBox>("chkTestWrite").Checked();
  a.EjectAfter = Find<TCheckBox>("chkEject").Checked();
  // As on the Burn CD/DVD page, a missing selection (-1) is saved as level 0.
  int level = Find<TComboBox>("cmbVerification").ItemIndex();
  a.BurnVerificationLevel = static_cast<TIMAPI2BurnVerificationLevel>(level < 0 ? 0 : level);
}

// ---- Check Disc ----

TCheckDiscFrame::TCheckDiscFrame() : TLWFramePage("Check Disc") {
  BurnerCombo(*this, "Set up burner aliases in Tools->Options menu");
  // Creates cmbAction1 to cmbAction8, one for each step. The loops that read and write the steps
  // count from 0 to 7 and add 1 to get the control's name.
  for (int i = 1; i <= 8; ++i)
    ListCombo(*this, "Action" + std::to_string(i), "Action " + std::to_string(i), kCheckDiscItems);
}

void TCheckDiscFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDCheckReadyAction>(action, PageName());
  TComboBox& burner = Find<TComboBox>("cmbBurner");
  ReadBurner(burner, a.CDBurner);
  // Unlike the other burner pages, this one falls back to the first alias when the stored one is
  // not defined. Writing the page afterwards stores that first alias in the action.
  if (burner.ItemIndex() < 0 && burner.Count() > 0) burner.SetItemIndex(0);
  for (int i = 0; i < 8; ++i) {
    TComboBox& step = Find<TComboBox>("cmbAction" + std::to_string(i + 1));
    step.SetItems(kCheckDiscItems);
    // Step returns a pointer to the action's own slot, which is why the write loop can assign
    // through the same call.
    step.SetItemIndex(*a.Step(i));
  }
}

void TCheckDiscFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDCheckReadyAction>(action, PageName());
  a.CDBurner = Find<TComboBox>("cmbBurner").Text();
  for (int i = 0; i < 8; ++i) {
    // No selection gives -1 and "Nothing" gives 0; both are stored as cdatNothing. Indexes 1 to 8
    // are cast directly, so index 3, "Pause 5 seconds", becomes the enum value 3.
    int index = Find<TComboBox>("cmbAction" + std::to_string(i + 1)).ItemIndex();
    *a.Step(i) = index >= 1 && index <= 8 ? static_cast<TCheckDiscActionType>(index) : cdatNothing;
  }
}

// ---- Erase CD-RW ----

TEraseCDRWFrame::TEraseCDRWFrame() : TLWFramePage("Erase CD-RW") {
  BurnerCombo(*this, "Set up burner aliases in Tools->Options menu");
  Check(*this, "chkQuickErase", "Quick erase");
}

void TEraseCDRWFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDEraseCDRWAction>(action, PageName());
  ReadBurner(Find<TComboBox>("cmbBurner"), a.CDBurner);
  Find<TCheckBox>("chkQuickErase").SetChecked(a.QuickErase);
}

// The alias is saved by its text and not by its position, so reordering the aliases in the options
// leaves the action pointing at the same one.
void TEraseCDRWFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionOf<TLWCDEraseCDRWAction>(action, PageName());
  a.CDBurner = Find<TComboBox>("cmbBurner").Text();
  a.QuickErase = Find<TCheckBox>("chkQuickErase").Checked();
}

// ---- the options page ----

namespace {

// A null pointer fails the cast just like options of another type, so both end in the exception.
TLWCDOptions& CDOptionsOf(TLWOptionsObject* options) {
  auto* cd = dynamic_cast<TLWCDOptions*>(options);
  if (!cd) throw std::invalid_argument("The option page \"CD/DVD Burning\" needs the CD/DVD burning options");
  return *cd;
}

// SplitAliasLine is the inverse, and the pair is exact as long as the alias holds no "[", which
// TDefineAliasForm::CanClose enforces.
std::string AliasLine(const std::string& alias, const std::string& burner) { return alias + " [" + burner + "]"; }

// Splits "alias [burner]" at its first "[".
void SplitAliasLine(const std::string& line, std::string& alias, std::string& burner) {
  size_t bracket = line.find('[');
  if (bracket == std::string::npos) {
    alias = line;
    burner.clear();
    return;
  }
  alias = line.substr(0, bracket);
  // Removes one blank, the one AliasLine put in, so blanks that belong to the end of the alias
  // survive.
  if (!alias.empty() && alias.back() == ' ') alias.pop_back();
  burner = line.substr(bracket + 1);
  // Drops the last character, which is the closing bracket in a line made by AliasLine.
  if (!burner.empty()) burner.pop_back();
}

}  // namespace

TCDOptionsFrame::TCDOptionsFrame() : TLWFrameOptionPage("CD/DVD Burning") {
  TListBox& list = LabelledField<TListBox>(*this, "Aliases", "Defined CD/DVD Burner Aliases", "lst");
  list.OnClick = [this] { UpdateButtons(); };
  TButton& add = Add<TButton>("btnAdd");
  add.SetHint("Add CD Burner alias");
  add.OnClick = [this] { AddAlias(); };
  TButton& edit = Add<TButton>("btnEdit");
  edit.SetHint("Edit Selected Alias");
  edit.OnClick = [this] { EditAlias(); };
  TButton& del = Add<TButton>("btnDelete");
  del.SetHint("Delete Alias");
  del.OnClick = [this] { DeleteAlias(); };
  Check(*this, "chkCaptureAll", "Capture all debug messages");
  TLabel& sizeLabel = Add<TLabel>("lblDefaultMaxImageSize");
  sizeLabel.SetCaption("Default Maximum Image Size");
  // The spin edit is created inside this call, so that the label can name it as the control it
  // gives the focus to.
  sizeLabel.SetFocusControl(&SizeSpin(*this, "spnDefaultMaxImageSize"));
  Add<TLabel>("lblMB").SetCaption("MB");
  // Must follow the creation of the list and both buttons, which it looks up by name. With nothing
  // selected yet, Edit and Delete start disabled.
  UpdateButtons();
}

void TCDOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  TLWCDOptions& cd = CDOptionsOf(options);
  TListBox& list = Find<TListBox>("lstAliases");
  list.ClearItems();
  const TStringVector& aliases = cd.GetBurnerAliases();
  const TStringVector& burners = cd.GetBurnerList();
  // Lines are formed for complete pairs; an entry that has no partner in the other list is not
  // shown.
  for (size_t i = 0; i < aliases.size() && i < burners.size(); ++i) list.AddItem(AliasLine(aliases[i], burners[i]));
  Find<TCheckBox>("chkCaptureAll").SetChecked(cd.GetCaptureAllDebugMsgs());
  Find<TSpinEdit>("spnDefaultMaxImageSize").SetValue(cd.GetDefaultMaxImageSize());
  // Refilling the list is not a click, so the button states are brought up to date by a direct
  // call.
  UpdateButtons();
}

void TCDOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  TLWCDOptions& cd = CDOptionsOf(options);
  TStringVector aliases, burners;
  // Each line adds one entry to both lists, which keeps them equally long and in the order shown,
  // as SaveOptions asserts. The options object receives them after the whole box has been parsed.
  for (const std::string& line : Find<TListBox>("lstAliases").Items()) {
    std::string alias, burner;
    SplitAliasLine(line, alias, burner);
    aliases.push_back(alias);
    burners.push_back(burner);
  }
  cd.SetBurnerAliases(aliases);
  cd.SetBurnerList(burners);
  cd.SetCaptureAllDebugMsgs(Find<TCheckBox>("chkCaptureAll").Checked());
  cd.SetDefaultMaxImageSize(static_cast<int>(Find<TSpinEdit>("spnDefaultMaxImageSize").Value()));
}

void TCDOptionsFrame::UpdateButtons() {
  // An index of -1 means that no line is selected. Code that changes the list or its selection
  // calls this method itself, since OnClick covers the user's clicks.
  bool selected = Find<TListBox>("lstAliases").ItemIndex() >= 0;
  Find<TButton>("btnEdit").SetEnabled(selected);
  Find<TButton>("btnDelete").SetEnabled(selected);
}

void TCDOptionsFrame::AddAlias() {
  // Constructing the form already scans for recorders, so its list is current each time the dialog
  // is opened.
  TDefineAliasForm form;
  if (form.ShowModal() != mrOk) return;
  Find<TListBox>("lstAliases").AddItem(AliasLine(form.Alias(), form.BurnerText()));
  UpdateButtons();
}

void TCDOptionsFrame::EditAlias() {
  TListBox& list = Find<TListBox>("lstAliases");
  int index = list.ItemIndex();
  if (index < 0) return;
  std::string alias, burner;
  SplitAliasLine(list.Item(index), alias, burner);
  TDefineAliasForm form;
  // The form's constructor has filled its list by now, so the burner text can be looked up. If
  // that recorder is no longer found, nothing is selected and OK is refused until another one is
  // chosen.
  form.Select(burner, alias);
  if (form.ShowModal() != mrOk) return;
  // The line is replaced in place, so the alias keeps its position in the stored lists.
  list.SetItemText(index, AliasLine(form.Alias(), form.BurnerText()));
}

void TCDOptionsFrame::DeleteAlias() {
  TListBox& list = Find<TListBox>("lstAliases");
  int index = list.ItemIndex();
  if (index < 0) return;
  list.DeleteItem(index);
  // The selection is cleared explicitly, so that a second press of Delete cannot remove the line
  // that moved up. UpdateButtons then disables both buttons.
  list.SetItemIndex(-1);
  UpdateButtons();
}

// ---- the alias dialog ----

TDefineAliasForm::TDefineAliasForm() {
  SetCaption("Define Alias for CD Burner");
  burners_ = &LabelledField<TComboBox>(*this, "Burners", "Available CD/DVD Burners", "cmb");
  burners_->SetStyle(csDropDownList);
  alias_ = &LabelledField<TEdit>(*this, "Alias", "Alias");
  AddOkCancelButtons(*this, ok_, cancel_);
  // The checks apply to closing with OK; Cancel closes the form whatever it contains.
  OnCloseQuery = [this](bool& canClose) {
    if (ModalResult() == mrOk) canClose = CanClose();
  };
  // What the scan of the machine's drives warns of is shown below the list.
  TLabel& scanNote = Add<TLabel>("lblScanWarnings");
  try {
    // The platform has to know the recorder entries before the master is created, because the
    // master lists what it finds at that moment.
    PrepareDiscPlatform();
    disc::TDiscMaster2 master;
    scanNote.SetCaption(JoinStrings(master.ScanWarnings(), "\r\n"));
    for (int i = 0; i < master.Count(); ++i) {
      disc::TDiscRecorder2 recorder;
      recorder.InitializeDiscRecorder(master.Item(i));
      burners_->AddItem(JoinStrings(recorder.VolumePathNames(), ",") + " " + Trim(recorder.ProductId()));
    }
  } catch (const std::exception& e) {
    // A failure partway through would leave an incomplete list, so it is emptied. The form still
    // opens, but CanClose then refuses OK because there is no burner to choose.
    burners_->ClearItems();
    MessageDlg(std::string("Error getting drive list : ") + e.what() + "\r\nCheck that IMAPI2 is installed!", mtError,
               mbOK);
  }
}

void TDefineAliasForm::Select(const std::string& burnerText, const std::string& alias) {
  // The whole text must be among the listed items, paths and product together; otherwise the
  // drop-down has no selection.
  burners_->SetItemIndex(burners_->IndexOf(burnerText));
  alias_->SetText(alias);
}

bool TDefineAliasForm::CanClose() {
  // Returns false after showing the message, so that each check below can report and refuse in a
  // single statement. The first failing check ends the method, and the user sees one message at a
  // time.
  auto refuse = [](const std::string& message) {
    MessageDlg(message, mtError, mbOK);
    return false;
  };
  if (burners_->Count() == 0) return refuse("No CD Burners were found on this computer.");
  // An alias without a recorder would be stored with an empty burner text,
  // which ends the alias list the next time the options load.
  if (burners_->ItemIndex() < 0) return refuse("Please select a CD/DVD burner for the alias.");
  if (alias_->Text().empty()) return refuse("Please define an alias for the selected drive.");
  // Brackets separate alias and burner in the option page's lines: an alias "A[1]" would be split
  // into "A" and a burner text beginning with "1]".
  if (alias_->Text().find_first_of("[]") != std::string::npos) return refuse("Please don't use the characters [ or ]");
  return true;
}

}  // namespace lw
