/*
 * Builds the pages on which a user edits Subversion actions, and moves values between the controls
 * and the action. A page's constructor creates named controls and wires their browse buttons;
 * ReadActionData then fills the controls from an action, and WriteActionData stores them back.
 * Command pages share a base that handles the common fields and ends each pass by calling
 * ReadDetails or WriteDetails for what is special to the command. Option pages share one frame
 * that creates the full set of option controls and shows those named in a set given by the
 * subclass. The generic and pin-externals pages stand apart from both bases and find their
 * controls by name, so those name strings must agree between constructor, read and write.
 */
#include "PlugIns/Subversion/LWSubversionPages.h"

#include "PlugIns/Subversion/LWSubversionActions.h"
#include "PlugIns/Subversion/LWSubversionDialogs.h"
#include "PlugIns/Subversion/LWSubversionGeneric.h"
#include "PlugIns/Subversion/LWSubversionInfo.h"
#include "PlugIns/Subversion/LWSubversionPinExternals.h"
#include "PlugIns/Subversion/LWSubversionStatus.h"
#include "PlugIns/Subversion/LWSubversionUtils.h"

#include "Forms/LWFramePage.h"
#include "Platform/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace lw {
namespace {

// In a dialog filter the text before the bar is what the user sees and the text after it is the
// pattern that selects files.
const char* const kAllFiles = "All Files (*.*)|*.*";
const char* const kExecutables = "Executable Files (*.exe)|*.exe";

}  // namespace

// Selects the first item equal to the text, compared exactly and with case. With items "A" and
// "B", the text "B" selects index 1, while "b" selects -1, which clears the selection instead of
// leaving the previous one in place.
void SelectExactItem(TComboBox& list, const std::string& text) {
  const std::vector<std::string> items = list.Items();
  auto found = std::find(items.begin(), items.end(), text);
  list.SetItemIndex(found == items.end() ? -1 : static_cast<int>(found - items.begin()));
}

// Counterpart of SelectExactItem: an index of -1 becomes empty text, so Item is not asked for a
// position that does not exist.
std::string SelectedItem(const TComboBox& list) { return list.ItemIndex() < 0 ? "" : list.Item(list.ItemIndex()); }

// ------------------------------------------------------------ base page

TSubversionBaseActionFrame::TSubversionBaseActionFrame() : TLWFramePage("Command Options") {
  // These two edits exist on each page derived from this one, and they are built before the
  // derived constructor runs. That is why derived constructors can hide path_, rename its label or
  // replace its handlers straight away.
  TGroupBox& files = AddGroup("grpFiles", "File and folder options");
  path_ = &AddEdit(files, "edtPath", "Path :");
  path_->SetAltBtnVisible(true);
  path_->OnButtonClick = [this] {
    // The dialog helper takes the text as its starting value and changes this local copy. The edit
    // is touched only when the helper returns true, so otherwise the user's text stays as it was.
    // The other browse handlers follow the same pattern.
    std::string paths = path_->Text();
    if (GetSubversionPaths(paths, WorkFolderText(), pdtBoth, Action())) path_->SetText(paths);
  };
  path_->OnAltBtnClick = [this] { BrowseMultiURL(*path_); };
  workFolder_ = &AddEdit(files, "edtWorkFolder", "Work folder :");
  workFolder_->SetButtonHint("Select Work Folder");
  workFolder_->OnButtonClick = [this] { BrowseFolderInto(Action(), *workFolder_, "Select Work Folder"); };
}

TGroupBox& TSubversionBaseActionFrame::AddGroup(const std::string& name, const std::string& caption) {
  return AddCaptioned<TGroupBox>(*this, name, caption);
}

TButtonEdit& TSubversionBaseActionFrame::AddEdit(TWinControl& parent, const std::string& name,
                                                 const std::string& caption) {
  return AddLabelled<TButtonEdit>(parent, name, caption);
}

// Calling this is what makes a page handle svoRevision. ReadActionData and WriteActionData test
// revision_ for null, so a page that leaves this call out neither shows nor overwrites the option.
// AddCommentMemo and AddSecurity work the same way for their own fields.
TButtonEdit& TSubversionBaseActionFrame::AddRevision() {
  revision_ = &AddEdit(*this, "edtRevision", "Revision :");
  revision_->OnButtonClick = [this] { BrowseRevision(*revision_); };
  return *revision_;
}

// Sets comment_, which the base read and write tie to svoMessage. A page with its own message
// control must not call this as well, or two controls would write the same option.
TMemo& TSubversionBaseActionFrame::AddCommentMemo() {
  TGroupBox& group = AddGroup("grpComment", "Commit message");
  comment_ = &group.Add<TMemo>("memComment");
  return *comment_;
}

// Creates both credentials fields together; the base then loads and stores them as svoUsername and
// svoPassword, so derived pages need no code of their own for them.
void TSubversionBaseActionFrame::AddSecurity() {
  TGroupBox& group = AddGroup("grpSecurity", "Security");
  user_ = &AddLabelled<TEdit>(group, "txtUser", "User name :");
  password_ = &AddLabelled<TPasswordEdit>(group, "edtPassword", "Password :");
}

// Adds a check box with an explanatory label. The label's name drops the three-letter prefix of
// the box name: "chkServerSideCopy" gives "lblServerSideCopyNote". The name therefore needs at
// least three characters, since substr throws when the start lies past the end.
TCheckBox& TSubversionBaseActionFrame::AddOption(const std::string& name, const std::string& caption,
                                                 const std::string& note) {
  TCheckBox& box = Control<TCheckBox>(name, caption);
  AddLabel(*this, "lbl" + name.substr(3) + "Note", note);
  return box;
}

void TSubversionBaseActionFrame::BrowseSingleFolder(TButtonEdit& edit) {
  std::string folder = edit.Text();
  if (GetSubversionFolder(folder, Action(), WorkFolderText())) edit.SetText(folder);
}

// Gives one edit two ways to browse: the main button picks a folder and the alternate button picks
// a URL. The handlers hold a reference to the edit, so it must be a control that lives on the
// page, not a temporary.
void TSubversionBaseActionFrame::BrowseFolderOrURL(TButtonEdit& edit) {
  edit.SetAltBtnVisible(true);
  edit.OnButtonClick = [this, &edit] { BrowseSingleFolder(edit); };
  edit.OnAltBtnClick = [this, &edit] { BrowseSingleURL(edit); };
}

void TSubversionBaseActionFrame::BrowseSingleURL(TButtonEdit& edit) {
  std::string url = edit.Text();
  if (GetSubversionURL(Action(), url)) edit.SetText(url);
}

void TSubversionBaseActionFrame::BrowseMultiURL(TButtonEdit& edit) {
  std::string urls = edit.Text();
  if (GetSubversionURLs(Action(), urls)) edit.SetText(urls);
}

// The helper receives the current text twice, once as the value to start from and once as the
// variable that takes the result.
void TSubversionBaseActionFrame::BrowseRevision(TButtonEdit& edit) {
  std::string revision = edit.Text();
  if (GetRevision(edit.Text(), revision)) edit.SetText(revision);
}

void TSubversionBaseActionFrame::BrowseFile(TButtonEdit& edit, const std::string& title) {
  BrowseFileInto(Action(), edit, title, kAllFiles);
}

// Disables browsing while the text contains a variable, and enables it again once the variable is
// gone. The handler takes over OnChange, so a page cannot also use that event on the same edit. It
// acts only when a change is reported, not at the moment of this call. Pass alsoAlt as true when
// the edit has a working alternate button too.
void TSubversionBaseActionFrame::WatchVariables(TButtonEdit& edit, bool alsoAlt) {
  edit.OnChange = [&edit, alsoAlt] {
    const bool free = !LWStringContainsVariable(edit.Text());
    edit.SetButtonEnabled(free);
    if (alsoAlt) edit.SetAltBtnEnabled(free);
  };
}

// Loads the shared fields first and the command's own fields last. The guard covers the whole
// method, including ReadDetails, so loading_ marks changes made by the program rather than the
// user. svnAction_ keeps the action's address and not a copy, so the action has to outlive the
// page's use of it.
void TSubversionBaseActionFrame::ReadActionData(ILWAction* action) {
  TLWSubversionBaseAction& svn = PageAction<TLWSubversionBaseAction>(action, PageName());
  TLoadingGuard guard(loading_);
  svnAction_ = &svn;
  Remember(action);
  path_->SetText(svn.GetPath());
  workFolder_->SetText(svn.GetWorkFolder());
  // A null pointer here means that the page's constructor did not add the control, so the option
  // is not read.
  if (revision_) revision_->SetText(svn.GetArgumentOption(svoRevision));
  if (comment_) comment_->SetText(svn.GetArgumentOption(svoMessage));
  if (user_) user_->SetText(svn.GetArgumentOption(svoUsername));
  if (password_) password_->SetText(svn.GetArgumentOption(svoPassword));
  ReadDetails(svn);
}

// Mirrors ReadActionData field by field. WriteDetails runs last, so if a derived page stores an
// option that was already set here, the derived value is the one that stays.
void TSubversionBaseActionFrame::WriteActionData(ILWAction* action) {
  TLWSubversionBaseAction& svn = PageAction<TLWSubversionBaseAction>(action, PageName());
  svn.SetPath(path_->Text());
  svn.SetWorkFolder(workFolder_->Text());
  if (revision_) svn.SetArgumentOption(svoRevision, revision_->Text());
  if (comment_) svn.SetArgumentOption(svoMessage, comment_->Text());
  if (user_) svn.SetArgumentOption(svoUsername, user_->Text());
  if (password_) svn.SetArgumentOption(svoPassword, password_->Text());
  WriteDetails(svn);
}

// ------------------------------------------------------------ details pages

TSubversionAddFrame::TSubversionAddFrame() {
  // The targets file is an extra input beside the base path edit; both are loaded and stored.
  targets_ = &AddEdit(*this, "edtTargets", "Targets :");
  targets_->SetButtonHint("Select Targets File");
  targets_->OnButtonClick = [this] { BrowseFile(*targets_, "Select Targets File"); };
}

void TSubversionAddFrame::ReadDetails(TLWSubversionBaseAction& action) {
  targets_->SetText(action.GetArgumentOption(svoTargets));
}

void TSubversionAddFrame::WriteDetails(TLWSubversionBaseAction& action) {
  action.SetArgumentOption(svoTargets, targets_->Text());
}

// Hides the edit and its label but keeps them in place. The base still reads the path into the
// hidden edit and writes it back, so a stored path survives an edit on a page that does not show
// it.
void TSubversionSourceDestinationFrame::HidePath() {
  path_->SetVisible(false);
  Find<TLabel>("lblPath").SetVisible(false);
}

// Creates the two edits without browse handlers, because each command accepts different things at
// each end. The derived constructor must call this before wiring source_ or destination_, and
// ReadDetails and WriteDetails use both pointers without a null test.
void TSubversionSourceDestinationFrame::AddSourceAndDestination() {
  source_ = &AddEdit(*this, "edtSource", "Source :");
  destination_ = &AddEdit(*this, "edtDestination", "Destination :");
}

void TSubversionSourceDestinationFrame::ReadDetails(TLWSubversionBaseAction& action) {
  source_->SetText(action.GetSource());
  destination_->SetText(action.GetDestination());
}

void TSubversionSourceDestinationFrame::WriteDetails(TLWSubversionBaseAction& action) {
  action.SetSource(source_->Text());
  action.SetDestination(destination_->Text());
}

TSubversionCheckoutFrame::TSubversionCheckoutFrame() {
  HidePath();
  AddRevision();
  AddSourceAndDestination();
  // A checkout can take several URLs as its source but goes to one local folder, hence the
  // different browse methods.
  source_->OnButtonClick = [this] { BrowseMultiURL(*source_); };
  destination_->OnButtonClick = [this] { BrowseSingleFolder(*destination_); };
  // The destination has only the main button here, so the alternate button is left out of the
  // watch.
  WatchVariables(*destination_, false);
  AddSecurity();
}

TSubversionCommitFrame::TSubversionCommitFrame() {
  // The inherited path edit is reused for the items to commit; only its label changes, and the
  // value still travels through GetPath and SetPath.
  Find<TLabel>("lblPath").SetCaption("Items to commit :");
  AddCommentMemo();
  AddSecurity();
}

// Warns but does not block: the result is true in either case, so a page with an empty message can
// still be accepted. The text is trimmed first, so a message of spaces alone also brings up the
// warning.
bool TSubversionCommitFrame::Validate() {
  if (Trim(comment_->Text()).empty()) MessageDlg("Warning: the commit message is empty", mtWarning, mbOK);
  return true;
}

TSubversionCopyFrame::TSubversionCopyFrame() {
  HidePath();
  AddRevision();
  AddSourceAndDestination();
  BrowseFolderOrURL(*source_);
  BrowseFolderOrURL(*destination_);
  // BrowseFolderOrURL gave the destination two working buttons, so both are switched off while its
  // text holds a variable.
  WatchVariables(*destination_, true);
  AddCommentMemo();
  serverSide_ = &AddOption("chkServerSideCopy", "Server side copy",
                           "Enable this option when both source and destination are server side locations and a "
                           "working folder is not required");
  // A server side copy needs no work folder, so the edit is disabled while the box is checked. Its
  // text is not cleared, and the base still stores it.
  serverSide_->OnClick = [this] { workFolder_->SetEnabled(!serverSide_->Checked()); };
  AddSecurity();
}

// Overrides the source and destination version, so it must call that one itself or both edits
// would stay unfilled.
void TSubversionCopyFrame::ReadDetails(TLWSubversionBaseAction& action) {
  auto& copy = PageAction<TLWCustomSubversionCopy>(&action, PageName());
  TSubversionSourceDestinationFrame::ReadDetails(copy);
  serverSide_->SetChecked(copy.GetServerSideCopy());
  // Sets the enabled state directly, so it matches the loaded value even if SetChecked raises no
  // click, for example because the box already had that value.
  workFolder_->SetEnabled(!serverSide_->Checked());
}

void TSubversionCopyFrame::WriteDetails(TLWSubversionBaseAction& action) {
  auto& copy = PageAction<TLWCustomSubversionCopy>(&action, PageName());
  TSubversionSourceDestinationFrame::WriteDetails(copy);
  copy.SetServerSideCopy(serverSide_->Checked());
}

TSubversionDeleteFrame::TSubversionDeleteFrame() {
  // Uses a single-line edit in place of the comment memo. As AddCommentMemo is not called, the
  // base skips svoMessage, and the two methods below load and store it instead.
  message_ = &AddLabelled<TEdit>(*this, "edtComment", "Commit message :");
}

void TSubversionDeleteFrame::ReadDetails(TLWSubversionBaseAction& action) {
  message_->SetText(action.GetArgumentOption(svoMessage));
}

void TSubversionDeleteFrame::WriteDetails(TLWSubversionBaseAction& action) {
  action.SetArgumentOption(svoMessage, message_->Text());
}

TSubversionExportFrame::TSubversionExportFrame() {
  HidePath();
  AddRevision();
  AddSourceAndDestination();
  // An export can start from a working copy or from the repository, so the source offers both a
  // folder and a URL, while the destination is a local folder.
  BrowseFolderOrURL(*source_);
  destination_->OnButtonClick = [this] { BrowseSingleFolder(*destination_); };
  AddSecurity();
}

TSubversionImportFrame::TSubversionImportFrame() {
  HidePath();
  AddSourceAndDestination();
  // The directions are the reverse of a checkout: the source is a local folder and the destination
  // a repository URL. No revision field is added, as an import creates a new one.
  source_->OnButtonClick = [this] { BrowseSingleFolder(*source_); };
  destination_->OnButtonClick = [this] { BrowseSingleURL(*destination_); };
  AddCommentMemo();
  AddSecurity();
}

// The Info action's variable fields, in the grid's row order.
namespace {
using TInfoField = std::string TLWCustomSubversionInfo::*;
// Each entry is a pointer to a string member, and its index is the grid row. Index 5, for example,
// is RevisionTargetVariable and belongs to the label "Revision :". A new entry needs a label at
// the same position in VariableLabels, because the grid's row count comes from the labels while
// the read and write loops run over this table.
const TInfoField kInfoFields[] = {
    &TLWCustomSubversionInfo::PathTargetVariable,           &TLWCustomSubversionInfo::URLTargetVariable,
    &TLWCustomSubversionInfo::UUIDTargetVariable,           &TLWCustomSubversionInfo::RootTargetVariable,
    &TLWCustomSubversionInfo::NodeTargetVariable,           &TLWCustomSubversionInfo::RevisionTargetVariable,
    &TLWCustomSubversionInfo::AuthorTargetVariable,         &TLWCustomSubversionInfo::ChangedTargetVariable,
    &TLWCustomSubversionInfo::ChangedRevisionTargetVariable};
}  // namespace

// Fills the fixed first column and sets the number of rows. The order must match kInfoFields,
// since nothing but the position links a label to its variable.
const std::vector<std::string>& TSubversionInfoFrame::VariableLabels() {
  static const std::vector<std::string> labels = {"Path :",
                                                  "URL :",
                                                  "Repository UUID :",
                                                  "Repository root :",
                                                  "Node kind :",
                                                  "Revision :",
                                                  "Last change author :",
                                                  "Last change date :",
                                                  "Last change revision :"};
  return labels;
}

TSubversionInfoFrame::TSubversionInfoFrame() {
  AddRevision();
  path_->SetButtonHint("Select Path");
  // Replaces the base handler: this page browses for one folder through BrowseRelativeFolder,
  // where the base lets the user pick several paths. The alternate button is likewise narrowed to
  // one URL.
  path_->OnButtonClick = [this] {
    std::string path = path_->Text();
    if (BrowseRelativeFolder(Action(), WorkFolderText(), "Select Path", path)) path_->SetText(path);
  };
  path_->OnAltBtnClick = [this] { BrowseSingleURL(*path_); };
  WatchVariables(*path_, false);
  TGroupBox& group = AddGroup("grpVariables", "Target variables");
  grid_ = &group.Add<TStringGrid>("grdVariables");
  grid_->SetColCount(2);
  // Column 0 holds the labels and is fixed; column 1 holds the variable names. There is no header
  // row, so grid row numbers equal table indexes without an offset.
  grid_->SetFixedCols(1);
  grid_->SetFixedRows(0);
  grid_->SetRowCount(static_cast<int>(VariableLabels().size()));
  for (int row = 0; row < grid_->RowCount(); ++row) grid_->SetCell(0, row, VariableLabels()[static_cast<size_t>(row)]);
  // One combo box serves the whole grid. Selecting a cell moves the editing to that row, and only
  // the row matters, so a click on either column has the same effect.
  grid_->OnSelectCell = [this](int, int row, bool&) { PlaceCombo(row); };
  combo_ = &group.Add<TVariableCombo>("cmbVariable");
  combo_->SetUpdatableOnly(true);
  combo_->SetVisible(false);
  // Picking a value and leaving the combo both store the text. When both happen in turn, the
  // second call finds comboRow_ at -1 and does nothing.
  combo_->OnSelect = [this] { TakeCombo(); };
  combo_->OnExit = [this] { TakeCombo(); };
  AddSecurity();
}

// Stores the row being edited before the combo is loaded for the new one. Moving from row 2 to row
// 5 first puts the combo's text into cell (1, 2), then shows the text of cell (1, 5). In the
// opposite order row 2 would receive row 5's text. comboRow_ is set last, so a combo event raised
// during the setup finds no active row and changes nothing.
void TSubversionInfoFrame::PlaceCombo(int row) {
  TakeCombo();
  combo_->Refresh();
  combo_->SetText(grid_->Cell(1, row));
  combo_->SetVisible(true);
  comboRow_ = row;
}

// Ends the edit in progress, if there is one. A negative comboRow_ means that the combo belongs to
// no row, which makes the method harmless to call at any time and more than once.
void TSubversionInfoFrame::TakeCombo() {
  if (comboRow_ < 0) return;
  grid_->SetCell(1, comboRow_, combo_->Text());
  combo_->SetVisible(false);
  comboRow_ = -1;
}

void TSubversionInfoFrame::ReadDetails(TLWSubversionBaseAction& action) {
  auto& info = PageAction<TLWCustomSubversionInfo>(&action, PageName());
  // The member pointer picks the string that belongs to the row, so one loop replaces an
  // assignment per variable.
  for (size_t row = 0; row < std::size(kInfoFields); ++row)
    grid_->SetCell(1, static_cast<int>(row), info.*kInfoFields[row]);
}

void TSubversionInfoFrame::WriteDetails(TLWSubversionBaseAction& action) {
  auto& info = PageAction<TLWCustomSubversionInfo>(&action, PageName());
  // The last text may still be in the combo and not yet in the grid. Without this call the loop
  // would store the cell's old value.
  TakeCombo();
  for (size_t row = 0; row < std::size(kInfoFields); ++row)
    info.*kInfoFields[row] = grid_->Cell(1, static_cast<int>(row));
}

TSubversionMkDirFrame::TSubversionMkDirFrame() {
  // A new directory is given here as one URL on the main button, so the alternate button of the
  // base is not needed.
  path_->SetAltBtnVisible(false);
  path_->OnButtonClick = [this] { BrowseSingleURL(*path_); };
  AddCommentMemo();
  serverSide_ = &AddOption("chkServerSideDir", "Server side directory",
                           "Use this option when creating a server side directory and no working folder is required");
  // Same rule as on the copy page: with the box checked the work folder is not required, so its
  // edit is disabled but keeps its text.
  serverSide_->OnClick = [this] { workFolder_->SetEnabled(!serverSide_->Checked()); };
  AddSecurity();
}

// The path and message are already loaded by the base; only the check box and the enabled state
// that depends on it are left.
void TSubversionMkDirFrame::ReadDetails(TLWSubversionBaseAction& action) {
  serverSide_->SetChecked(PageAction<TLWCustomSubversionMkDir>(&action, PageName()).GetServerSideDir());
  workFolder_->SetEnabled(!serverSide_->Checked());
}

void TSubversionMkDirFrame::WriteDetails(TLWSubversionBaseAction& action) {
  PageAction<TLWCustomSubversionMkDir>(&action, PageName()).SetServerSideDir(serverSide_->Checked());
}

// The order is part of the stored meaning. The constructor puts an empty entry in front, so each
// caption's list index is its position here plus one: "Total Items Modified" is index 1 and "Total
// Items Unmodified" index 2. ReadDetails and WriteDetails convert that index directly to and from
// TFailCond, so moving a caption would change what existing actions test.
const std::vector<std::string>& TSubversionStatusFrame::ConditionCaptions() {
  // clang-format off
  static const std::vector<std::string> captions = {
      "Total Items Modified",           "Total Items Unmodified",
      "Total Items Added",              "Total Items Deleted",
      "Total Items in Conflict",        "Total Items related to Externals Definition",
      "Total Items Ignored",            "Total Items Not Under Version Control",
      "Total Items Missing",            "Total Items with Type Mismatch",
      "Total Properties Modified",      "Total Properties UnModified",
      "Total Properties in Conflict",   "Total Items Unlocked",
      "Total Items Locked",             "Total Items with History with Commit",
      "Total Items Switched",           "Total Items with Newer Revisions"};
  // clang-format on
  return captions;
}

// The position in this list is used directly as the TFailLogic value, with no empty entry in
// front, so "Less than" is 0 and "Equal" is 2. Keep the order in step with that enum.
const std::vector<std::string>& TSubversionStatusFrame::LogicCaptions() {
  static const std::vector<std::string> captions = {"Less than", "Less than or Equal", "Equal", "Greater than",
                                                    "Greater than or Equal"};
  return captions;
}

TSubversionStatusFrame::TSubversionStatusFrame() {
  auto check = [this](const std::string& name, const std::string& caption) {
    TCheckBox& box = Add<TCheckBox>(name);
    box.SetCaption(caption);
    return &box;
  };
  showUpdates_ = check("chkShowUpdates", "Show updates (--show-updates)");
  verbose_ = check("chkVerbose", "Verbose (--verbose)");
  noIgnore_ = check("chkNoIgnore", "No ignore (--no-ignore)");
  subversion16_ = check("chkSubVersion16", "Subversion 1.6 or higher");
  TGroupBox& fail = AddGroup("grpFail", "Fail action if");
  // The empty text at index 0 lets the user choose no condition for a row.
  std::vector<std::string> conditions = {""};
  conditions.insert(conditions.end(), ConditionCaptions().begin(), ConditionCaptions().end());
  // Builds four rows of condition, comparison and count. The arrays count from 0, but the control
  // names count from 1, so cond_[0] is "cmbFailCond1".
  for (int n = 0; n < 4; ++n) {
    const std::string suffix = std::to_string(n + 1);
    cond_[n] = &fail.Add<TComboBox>("cmbFailCond" + suffix);
    cond_[n]->SetStyle(csDropDownList);
    cond_[n]->SetItems(conditions);
    logic_[n] = &fail.Add<TComboBox>("cmbFailLogic" + suffix);
    logic_[n]->SetStyle(csDropDownList);
    logic_[n]->SetItems(LogicCaptions());
    count_[n] = &fail.Add<TSpinEdit>("edtFailCount" + suffix);
    // WriteDetails casts the value to int, and this limit keeps the upper end within what an int
    // can hold.
    count_[n]->SetMaxValue(INT32_MAX);
  }
  // The two radio buttons have a group of their own and decide how the four conditions are
  // combined.
  TGroupBox& logic = AddGroup("grpLogic", "Comparison logic");
  and_ = &logic.Add<TRadioButton>("rbAnd");
  and_->SetCaption("AND terms");
  or_ = &logic.Add<TRadioButton>("rbOr");
  or_->SetCaption("OR terms");
}

void TSubversionStatusFrame::ReadDetails(TLWSubversionBaseAction& action) {
  auto& status = PageAction<TLWCustomSubversionStatus>(&action, PageName());
  showUpdates_->SetChecked(status.GetFlagOption(svoShowUpdates));
  verbose_->SetChecked(status.GetFlagOption(svoVerbose));
  noIgnore_->SetChecked(status.GetFlagOption(svoNoIgnore));
  subversion16_->SetChecked(status.GetSubVersion16OrHigher());
  for (int n = 0; n < 4; ++n) {
    // The action numbers its conditions from 1, so array index 0 goes with Condition(1) and index
    // 3 with Condition(4).
    const TStatusCondition& c = status.Condition(n + 1);
    cond_[n]->SetItemIndex(c.Cond);
    logic_[n]->SetItemIndex(c.Logic);
    count_[n]->SetValue(c.Count);
  }
  (status.GetFailComparisonLogicAND() ? and_ : or_)->SetChecked(true);
}

void TSubversionStatusFrame::WriteDetails(TLWSubversionBaseAction& action) {
  auto& status = PageAction<TLWCustomSubversionStatus>(&action, PageName());
  status.SetFlagOption(svoShowUpdates, showUpdates_->Checked());
  status.SetFlagOption(svoVerbose, verbose_->Checked());
  status.SetFlagOption(svoNoIgnore, noIgnore_->Checked());
  status.SetSubVersion16OrHigher(subversion16_->Checked());
  for (int n = 0; n < 4; ++n) {
    // This is a reference into the action, so the assignments below change the action itself and
    // no setter call follows.
    TStatusCondition& c = status.Condition(n + 1);
    // No selection is the empty first entry: no condition.
    c.Cond = static_cast<TFailCond>(std::max(0, cond_[n]->ItemIndex()));
    // An index of -1 means that no comparison is selected. It is no valid enum value, so flE is
    // stored in its place.
    c.Logic = logic_[n]->ItemIndex() < 0 ? flE : static_cast<TFailLogic>(logic_[n]->ItemIndex());
    c.Count = static_cast<int>(count_[n]->Value());
  }
  // Asks for the OR button rather than the AND button, so that AND is the result if neither is
  // checked.
  status.SetFailComparisonLogicAND(!or_->Checked());
}

TSubversionSwitchFrame::TSubversionSwitchFrame() {
  destination_ = &AddEdit(*this, "edtDestination", "Destination :");
  destination_->OnButtonClick = [this] { BrowseSingleURL(*destination_); };
  AddRevision();
  relocate_ = &Add<TCheckBox>("chkRelocate");
  relocate_->SetCaption("Relocate");
  // Relocate decides whether the source can be edited, so each click passes the state on to the
  // group.
  relocate_->OnClick = [this] { RelocateChanged(); };
  TGroupBox& source = AddGroup("grpSource", "Source :");
  source_ = &source.Add<TButtonEdit>("edtSource");
  source_->OnButtonClick = [this] { BrowseSingleURL(*source_); };
  // The check box has just been created and no action is loaded yet, so the source group starts
  // disabled; RelocateChanged enables it when needed.
  source.SetEnabled(false);
  // Replaces the base handler. The button picks one folder, and does nothing while Relocate is
  // checked.
  path_->OnButtonClick = [this] {
    if (!relocate_->Checked()) BrowseSingleFolder(*path_);
  };
  AddSecurity();
}

// Enables or disables the whole group, so the source edit and its button follow the check box
// together.
void TSubversionSwitchFrame::RelocateChanged() { Find<TGroupBox>("grpSource").SetEnabled(relocate_->Checked()); }

void TSubversionSwitchFrame::ReadDetails(TLWSubversionBaseAction& action) {
  auto& sw = PageAction<TLWCustomSubversionSwitch>(&action, PageName());
  destination_->SetText(sw.GetDestination());
  relocate_->SetChecked(sw.GetRelocate());
  source_->SetText(sw.GetSource());
  // Called directly so that the group matches the loaded value even when SetChecked did not change
  // the box and raised no click.
  RelocateChanged();
}

void TSubversionSwitchFrame::WriteDetails(TLWSubversionBaseAction& action) {
  auto& sw = PageAction<TLWCustomSubversionSwitch>(&action, PageName());
  sw.SetDestination(destination_->Text());
  sw.SetRelocate(relocate_->Checked());
  // The source has a meaning only for a relocate. With the box unchecked the action keeps the
  // source it already had, and the text in the disabled edit is ignored.
  if (relocate_->Checked()) sw.SetSource(source_->Text());
}

TSubversionUpdateFrame::TSubversionUpdateFrame() {
  AddRevision();
  // The one setting that this page adds to the shared fields; it is a property of the action and
  // not a command-line flag option.
  failOnConflicts_ = &Add<TCheckBox>("chkFailOnConflicts");
  failOnConflicts_->SetCaption("Fail on conflicts");
  AddSecurity();
}

void TSubversionUpdateFrame::ReadDetails(TLWSubversionBaseAction& action) {
  failOnConflicts_->SetChecked(PageAction<TLWCustomSubversionUpdate>(&action, PageName()).GetFailOnConflicts());
}

void TSubversionUpdateFrame::WriteDetails(TLWSubversionBaseAction& action) {
  PageAction<TLWCustomSubversionUpdate>(&action, PageName()).SetFailOnConflicts(failOnConflicts_->Checked());
}

// ------------------------------------------------------------ Generic

const std::vector<std::string>& TSubversionGenericFrame::Commands() {
  // Suggestions for the command list. They are shown in this order, and the chosen command is
  // stored as text, so reordering them does not affect existing actions.
  static const std::vector<std::string> commands = {"checkout", "update",  "commit",  "add",      "rm",      "import",
                                                    "status",   "info",    "revert",  "resolved", "cleanup", "proplist",
                                                    "propget",  "propset", "propdel", "propedit", "diff",    "log",
                                                    "cp",       "mv",      "switch",  "merge",    "mkdir"};
  return commands;
}

TSubversionGenericFrame::TSubversionGenericFrame() : TLWFramePage("Details") {
  TComboBox& command = AddLabelled<TComboBox>(*this, "cmbCommand", "Subversion command");
  // This style lets the user type as well as choose, so a command outside the list can be entered
  // and is read back through Text.
  command.SetStyle(csDropDown);
  command.SetItems(Commands());
  TGroupBox& line = AddCaptioned<TGroupBox>(*this, "grpCommandLine", "Command line");
  line.Add<TMemo>("memCommandLine");
  TButtonEdit& path = AddLabelled<TButtonEdit>(*this, "edtPath", "Path :");
  path.OnButtonClick = [this, &path] {
    std::string paths = path.Text();
    // generic_ is set by ReadActionData. If the button is used before an action is loaded, the
    // work folder is taken as empty instead of going through a null pointer.
    std::string workFolder = generic_ ? generic_->GetWorkFolder() : "";
    if (GetSubversionPaths(paths, workFolder, pdtBoth, generic_)) path.SetText(paths);
  };
  TGroupBox& security = AddCaptioned<TGroupBox>(*this, "grpSecurity", "Security");
  AddLabelled<TEdit>(security, "txtUser", "User name :");
  AddLabelled<TPasswordEdit>(security, "edtPassword", "Password :");
}

// Keeps the action's address in generic_ for the browse button, then fills the controls. Each
// lookup needs both the name and the control type used in the constructor.
void TSubversionGenericFrame::ReadActionData(ILWAction* action) {
  auto& generic = PageAction<TLWCustomSubversionGeneric>(action, PageName());
  generic_ = &generic;
  Remember(action);
  Find<TComboBox>("cmbCommand").SetText(generic.SubVersionCommand);
  Find<TMemo>("memCommandLine").SetText(generic.CommandLine);
  Find<TButtonEdit>("edtPath").SetText(generic.GetPath());
  Find<TEdit>("txtUser").SetText(generic.GetArgumentOption(svoUsername));
  Find<TPasswordEdit>("edtPassword").SetText(generic.GetArgumentOption(svoPassword));
}

// Writes the same five values that ReadActionData loads. The command and command line are plain
// members of the action, while the credentials go through its argument options.
void TSubversionGenericFrame::WriteActionData(ILWAction* action) {
  auto& generic = PageAction<TLWCustomSubversionGeneric>(action, PageName());
  generic.SubVersionCommand = Find<TComboBox>("cmbCommand").Text();
  generic.CommandLine = Find<TMemo>("memCommandLine").Text();
  generic.SetPath(Find<TButtonEdit>("edtPath").Text());
  generic.SetArgumentOption(svoUsername, Find<TEdit>("txtUser").Text());
  generic.SetArgumentOption(svoPassword, Find<TPasswordEdit>("edtPassword").Text());
}

// ------------------------------------------------------------ Pin Externals

TSubversionPinExternalsFrame::TSubversionPinExternalsFrame() : TLWFramePage("Details") {
  TButtonEdit& workFolder = AddLabelled<TButtonEdit>(*this, "edtWorkFolder", "Work Folder :");
  workFolder.SetButtonHint("Select Work Folder");
  BrowseFolderButton(workFolder, "Select Work Folder");
  TButtonEdit& source = AddLabelled<TButtonEdit>(*this, "edtSource", "Source :");
  // The source can hold several URLs, so the helper that handles a list is used. The handler
  // refers to the edit itself, which belongs to the page.
  source.OnButtonClick = [this, &source] {
    std::string urls = source.Text();
    if (GetSubversionURLs(action_, urls)) source.SetText(urls);
  };
  AddLabelled<TEdit>(*this, "txtUser", "User Name :");
  AddLabelled<TPasswordEdit>(*this, "edtPassword", "Password :");
}

// Checks the action's type at run time. dynamic_cast gives null both for a null pointer and for an
// action of another kind, so either one ends in the same exception. Read and write call this
// first, so a wrong action is rejected before any control or field has changed.
TLWSubversionPinExternal& TSubversionPinExternalsFrame::PinAction(ILWAction* action) {
  auto* pin = dynamic_cast<TLWSubversionPinExternal*>(action);
  if (pin == nullptr) throw std::invalid_argument("The page \"Details\" needs a Subversion Pin Externals action");
  return *pin;
}

void TSubversionPinExternalsFrame::ReadActionData(ILWAction* action) {
  TLWSubversionPinExternal& pin = PinAction(action);
  Remember(action);
  // This action keeps its settings in plain string members, so they are copied directly and not
  // through argument options.
  Find<TButtonEdit>("edtWorkFolder").SetText(pin.WorkFolder);
  Find<TButtonEdit>("edtSource").SetText(pin.Source);
  Find<TEdit>("txtUser").SetText(pin.Username);
  Find<TPasswordEdit>("edtPassword").SetText(pin.Password);
}

void TSubversionPinExternalsFrame::WriteActionData(ILWAction* action) {
  TLWSubversionPinExternal& pin = PinAction(action);
  pin.WorkFolder = Find<TButtonEdit>("edtWorkFolder").Text();
  pin.Source = Find<TButtonEdit>("edtSource").Text();
  pin.Username = Find<TEdit>("txtUser").Text();
  pin.Password = Find<TPasswordEdit>("edtPassword").Text();
}

// ------------------------------------------------------------ General Options

std::string NonInteractiveWarning() {
  // The last sentence explains what OK and CANCEL do, so it has to agree with the buttons and the
  // handling of the result in NonInteractiveClicked.
  return "Turning Non-Interactive off may affect Loomwright's ability to process this action, and could result in "
         "Loomwright APPEARING to hang when the action in run. It is strongly recommended that you do NOT turn off "
         "this option.\n\nClick OK to take your chances, or CANCEL to leave the Non-Interactive switch turned on.";
}

TSubversionBaseOptionFrame::TSubversionBaseOptionFrame(const std::set<TSubversionOptionControl>& visible)
    : TLWFramePage("General Options") {
  // All controls are created whatever the set contains, and those outside the set are only hidden.
  // Read and write can therefore use each pointer without a test, and an option that the page does
  // not show is loaded and stored back with the rest.
  TGroupBox& group = AddCaptioned<TGroupBox>(*this, "grpGeneral", "General options");
  // Holds a reference to the constructor's argument, so it may be used only while the constructor
  // runs and must not be captured by an event handler.
  auto shown = [&visible](TSubversionOptionControl control) { return visible.count(control) > 0; };
  // Creates an edit and gives its label the same visibility, so no label is left without its
  // field. The label is found by swapping the prefix: "edtConfigDir" leads to "lblConfigDir".
  auto edit = [&group, &shown](const std::string& name, const std::string& caption, TSubversionOptionControl control) {
    TButtonEdit& e = AddLabelled<TButtonEdit>(group, name, caption);
    e.SetVisible(shown(control));
    group.Find<TLabel>("lbl" + name.substr(3)).SetVisible(shown(control));
    return &e;
  };
  configDir_ = edit("edtConfigDir", "Config directory :", socConfigDir);
  configDir_->SetButtonHint("Select SVN Configuration Directory");
  BrowseFolderButton(*configDir_, "Select SVN Configuration Directory");
  diff3_ = edit("edtDiff3", "Path to diff3.exe :", socDiff3);
  diff3_->SetButtonHint("Select Diff3 Command File");
  // The handler reads action_ when the button is clicked, not when the page is built, so it works
  // with the action loaded by then.
  diff3_->OnButtonClick = [this] { BrowseFileInto(action_, *diff3_, "Select Diff3 Command File", kAllFiles); };
  argsFile_ = edit("edtArgsFile", "Commit message file :", socArgsFile);
  argsFile_->SetButtonHint("Select ArgsFile");
  argsFile_->OnButtonClick = [this] { BrowseFileInto(action_, *argsFile_, "Select ArgsFile", kAllFiles); };
  encoding_ = &AddLabelled<TComboBox>(group, "cmbEncoding", "Encoding :");
  encoding_->SetStyle(csDropDownList);
  encoding_->SetItems(SubversionEncodingNames());
  encoding_->SetVisible(shown(socEncoding));
  group.Find<TLabel>("lblEncoding").SetVisible(shown(socEncoding));
  editor_ = edit("edtEditor", "External editor :", socEditor);
  editor_->OnButtonClick = [this] { BrowseFileInto(action_, *editor_, "", kExecutables); };

  struct TFlagRow {
    const char* name;
    const char* caption;
    TSubversionOptionControl control;
    TSVNOption option;
  };
  // One row ties together a box's name, caption, visibility and stored option. The loop below
  // creates the boxes and fills flags_, so a new flag needs a row here and its control in the sets
  // of the pages that should show it.
  static const TFlagRow kFlags[] = {
      {"chkQuiet", "Output minimum text (--quiet)", socQuiet, svoQuiet},
      {"chkNoRecurse", "Don't recurse into subdirectories (--non-recursive)", socNoRecurse, svoNonRecursive},
      {"chkAutoProps", "Set properties automatically (--auto-props)", socAutoProps, svoAutoprops},
      {"chkNoAutoProps", "Don't set properties automatically (--no-auto-props)", socNoAutoProps, svoNoAutoprops},
      {"chkForce", "Override any warnings (--force)", socForce, svoForce},
      {"chkNoAuthCache", "Don't cache authentication information locally (--no-auth-cache)", socNoAuthCache,
       svoNoAuthCache},
      {"chkNonInteractive", "Non interactive (--non-interactive)", socNonInteractive, svoNonInteractive},
      {"chkRecurse", "Recursive (--recursive)", socRecurse, svoRecursive},
  };
  for (const TFlagRow& row : kFlags) {
    TCheckBox& box = group.Add<TCheckBox>(row.name);
    box.SetCaption(row.caption);
    box.SetVisible(shown(row.control));
    // ReadActionData and WriteActionData walk these pairs, so hidden boxes take part as well.
    flags_.emplace_back(&box, row.option);
  }
  TCheckBox& autoProps = group.Find<TCheckBox>("chkAutoProps");
  TCheckBox& noAutoProps = group.Find<TCheckBox>("chkNoAutoProps");
  // The two automatic property switches exclude each other, though both may be off. Checking one
  // clears the other, and a click raised by that clearing finds its own box unchecked and does
  // nothing, so the handlers cannot call each other endlessly.
  autoProps.OnClick = [&autoProps, &noAutoProps] {
    if (autoProps.Checked()) noAutoProps.SetChecked(false);
  };
  noAutoProps.OnClick = [&autoProps, &noAutoProps] {
    if (noAutoProps.Checked()) autoProps.SetChecked(false);
  };
  nonInteractive_ = &group.Find<TCheckBox>("chkNonInteractive");
  nonInteractive_->OnClick = [this] { NonInteractiveClicked(); };
}

// Asks for confirmation only when the user turns the switch off; loading a stored value or turning
// it on returns at once. Cancel is the default button and checks the box again. A click raised by
// that finds the box checked and returns, so the question is not repeated. OK leaves the switch
// off.
void TSubversionBaseOptionFrame::NonInteractiveClicked() {
  if (loading_ || nonInteractive_->Checked()) return;
  if (Application().MessageBox(NonInteractiveWarning(), " Usage Warning",
                               MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDCANCEL)
    nonInteractive_->SetChecked(true);
}

void TSubversionBaseOptionFrame::ReadActionData(ILWAction* action) {
  TLWSubversionBaseAction& svn = PageAction<TLWSubversionBaseAction>(action, PageName());
  // Keeps NonInteractiveClicked from showing its question while stored values are being loaded.
  TLoadingGuard guard(loading_);
  Remember(action);
  configDir_->SetText(svn.GetArgumentOption(svoConfigDir));
  diff3_->SetText(svn.GetArgumentOption(svoDiff3Cmd));
  argsFile_->SetText(svn.GetArgumentOption(svoFile));
  // The list accepts only its own entries, so the stored name must match one exactly to be
  // selected; otherwise nothing is selected.
  SelectExactItem(*encoding_, svn.GetArgumentOption(svoEncoding));
  editor_->SetText(svn.GetArgumentOption(svoEditorCmd));
  // The stored values as they are: the exclusion of the two automatic
  // property switches is the user's rule, not the loader's.
  for (auto& [box, option] : flags_) {
    // Takes the handler off while the value is set, then puts it back. If both automatic property
    // options were stored as on, a live handler on the second box would clear the first, and the
    // next write would lose it. The explicit null is needed because a moved-from function object
    // is not guaranteed to be empty.
    TNotifyEvent onClick = std::move(box->OnClick);
    box->OnClick = nullptr;
    box->SetChecked(svn.GetFlagOption(option));
    box->OnClick = std::move(onClick);
  }
}

// Stores the hidden controls as well as the visible ones. They still hold what ReadActionData put
// there, so a page must be loaded from an action before it is written to it.
void TSubversionBaseOptionFrame::WriteActionData(ILWAction* action) {
  TLWSubversionBaseAction& svn = PageAction<TLWSubversionBaseAction>(action, PageName());
  svn.SetArgumentOption(svoConfigDir, configDir_->Text());
  svn.SetArgumentOption(svoDiff3Cmd, diff3_->Text());
  svn.SetArgumentOption(svoFile, argsFile_->Text());
  svn.SetArgumentOption(svoEncoding, SelectedItem(*encoding_));
  svn.SetArgumentOption(svoEditorCmd, editor_->Text());
  for (auto& [box, option] : flags_) svn.SetFlagOption(option, box->Checked());
}

TSubversionAddOptionFrame::TSubversionAddOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socQuiet, socNoRecurse, socAutoProps, socNoAutoProps, socForce}) {}

// Reads the action back after writing, so the page shows what the action now holds and not merely
// what was typed.
void TSubversionAddOptionFrame::WriteActionData(ILWAction* action) {
  TSubversionBaseOptionFrame::WriteActionData(action);
  ReadActionData(action);
}

TSubversionCheckoutOptionFrame::TSubversionCheckoutOptionFrame()
    : TSubversionBaseOptionFrame(
          {socConfigDir, socDiff3, socQuiet, socNoRecurse, socForce, socNoAuthCache, socNonInteractive}) {}
// Cleanup shows no check boxes at all, just the two path fields.
TSubversionCleanupOptionFrame::TSubversionCleanupOptionFrame() : TSubversionBaseOptionFrame({socConfigDir, socDiff3}) {}
TSubversionCommitOptionFrame::TSubversionCommitOptionFrame()
    : TSubversionBaseOptionFrame(
          {socConfigDir, socArgsFile, socEncoding, socQuiet, socNoRecurse, socNoAuthCache, socNonInteractive}) {}
TSubversionCopyOptionFrame::TSubversionCopyOptionFrame()
    : TSubversionBaseOptionFrame(
          {socConfigDir, socArgsFile, socEncoding, socQuiet, socNoAuthCache, socNonInteractive}) {}
TSubversionDeleteOptionsFrame::TSubversionDeleteOptionsFrame() : TSubversionBaseOptionFrame({socConfigDir, socQuiet}) {}
TSubversionExportOptionFrame::TSubversionExportOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socQuiet, socNoRecurse, socForce, socNoAuthCache}) {}
// Import creates a commit, so it offers the message file, encoding and editor; it also adds files,
// so it shares the two automatic property switches with the add page.
TSubversionImportOptionFrame::TSubversionImportOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socArgsFile, socEncoding, socEditor, socQuiet, socNoRecurse,
                                  socAutoProps, socNoAutoProps, socNoAuthCache, socNonInteractive}) {}
TSubversionInfoOptionFrame::TSubversionInfoOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socArgsFile, socNoAuthCache, socNonInteractive}) {}
TSubversionMkDirOptionFrame::TSubversionMkDirOptionFrame()
    : TSubversionBaseOptionFrame(
          {socConfigDir, socArgsFile, socEncoding, socEditor, socQuiet, socNoAuthCache, socNonInteractive}) {}
// The only page with the recursive switch. The svn revert command does not descend into
// directories by default, so recursion is something to turn on here, while other pages offer a
// switch to turn it off.
TSubversionRevertOptionFrame::TSubversionRevertOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socQuiet, socRecurse}) {}
TSubversionStatusOptionFrame::TSubversionStatusOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socQuiet, socNoRecurse, socNoAuthCache, socNonInteractive}) {}
// Shows the message file without the encoding list; the encoding is still loaded and stored
// through the hidden control.
TSubversionSwitchOptionFrame::TSubversionSwitchOptionFrame()
    : TSubversionBaseOptionFrame(
          {socConfigDir, socDiff3, socArgsFile, socQuiet, socNoRecurse, socNoAuthCache, socNonInteractive}) {}
TSubversionUpdateOptionFrame::TSubversionUpdateOptionFrame()
    : TSubversionBaseOptionFrame({socConfigDir, socDiff3, socQuiet, socNoRecurse, socNoAuthCache, socNonInteractive}) {}

}  // namespace lw
