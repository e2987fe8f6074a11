/*
 * Builds the pages on which the robocopy actions and the robocopy path are edited, and lists for
 * each action which pages it gets. A page creates its controls in the constructor, fills them in
 * ReadActionData and copies them back in WriteActionData. Both cast the action to the class that
 * holds the needed fields and copy nothing if it is of another type, which lets several actions
 * share a page. Plain check boxes are tied to bool fields through bindings_; sets, numbers, texts
 * and lists are copied by hand. Reading has to come before writing, or the controls' initial
 * values replace the action's settings.
 */
#include "PlugIns/FileAndMiscPackage/LWRobocopyPages.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyOptions.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

namespace {

// Ten million fits into both int and uint32_t, so the narrowing casts in the WriteActionData
// methods lose nothing while a spin edit stays within its limits.
constexpr int64_t kSpinMax = 10000000;

// Gives nullptr for a null action as well as for one of another class, so a single test in the
// caller covers both cases.
template <class A>
A* As(ILWAction* action) {
  return dynamic_cast<A*>(action);
}

// The parent holds the new box. The frames keep its address as a plain pointer and must not delete
// it.
TCheckBox& AddCheck(TWinControl& parent, const std::string& name, const std::string& caption) {
  auto& box = parent.Add<TCheckBox>(name);
  box.SetCaption(caption);
  return box;
}

// The limits are in place before the value, and the value starts at the lower one, so the control
// is within range even before an action is read. Callers pass 0 where zero is a useful setting,
// such as retries or delay, and 1 for sizes and days.
TSpinEdit& AddSpin(TWinControl& parent, const std::string& name, int64_t min) {
  auto& spin = parent.Add<TSpinEdit>(name);
  spin.SetMinValue(min);
  spin.SetMaxValue(kSpinMax);
  spin.SetValue(min);
  return spin;
}

// The attribute boxes of the include and exclude pages, in the pages' order.
void AddAttribBoxes(TWinControl& parent, const std::string& prefix, TSetBoxes& boxes) {
  // clang-format off
  const std::pair<const char*, int> attributes[] = {
      {"Read only", aReadOnly}, {"System", aSystem},       {"Hidden", aHidden},
      {"Archive", aArchive},    {"Not content indexed", aNotContentIndexed},
      {"Temporary", aTemporary}, {"Encrypted", aEncrypted}, {"Offline", aOffline},
      {"Compressed", aCompressed}};
  // clang-format on
  for (const auto& [caption, member] : attributes)
    boxes.Bind(AddCheck(parent, prefix + std::to_string(member), caption), member);
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

// ---------------------------------------------------------------- Settings

TRobocopyMainFrame::TRobocopyMainFrame() : TLWFramePage("Settings") {
  SetName("RobocopyMainFrame");
  auto& dirs = Add<TGroupBox>("gbDirs");
  // A single ampersand in a caption marks the shortcut letter, so it is doubled here to show one.
  dirs.SetCaption("Robocopy source && destination");
  dirs.Add<TLabel>("lblSourceDir").SetCaption("Source directory");
  edtSourceDir = &dirs.Add<TButtonEdit>("edtSourceDir");
  dirs.Add<TLabel>("lblDestDir").SetCaption("Destination directory");
  edtDestDir = &dirs.Add<TButtonEdit>("edtDestDir");
  // The handler captures the frame, not the current action; Browse picks up whichever action was
  // read last.
  edtSourceDir->OnButtonClick = [this] { Browse(*edtSourceDir); };
  edtDestDir->OnButtonClick = [this] { Browse(*edtDestDir); };
  auto& retries = Add<TGroupBox>("gbRetries");
  retries.SetCaption("Retries");
  retries.Add<TLabel>("lblRetries").SetCaption("Num of retries: ");
  seRetries = &AddSpin(retries, "seRetries", 0);
  retries.Add<TLabel>("lblRetryWait").SetCaption("Wait time (sec): ");
  seRetryWait = &AddSpin(retries, "seRetryWait", 0);
  AddLabel(*this, "lblExtra", "Extra command line options");
  memExtraCmdLine = &Add<TMemo>("memExtraCmdLine");
}

// The text changes only when the dialog reports success, so cancelling keeps what was typed.
void TRobocopyMainFrame::Browse(TButtonEdit& edit) {
  std::string folder;
  if (BrowseForActionFolder(action_, edit.Text(), "Select Directory", folder)) edit.SetText(folder);
}

void TRobocopyMainFrame::ReadActionData(ILWAction* action) {
  // Remembered before the type test because the browse buttons need it later. The frame does not
  // own the action, so it must stay alive as long as the buttons can be clicked.
  action_ = action;
  auto* robocopy = As<TLWRobocopyAction>(action);
  if (!robocopy) return;
  edtSourceDir->SetText(robocopy->SourceDir);
  edtDestDir->SetText(robocopy->DestDir);
  seRetries->SetValue(robocopy->Retries);
  seRetryWait->SetValue(robocopy->RetryWaitSec);
  memExtraCmdLine->SetLines(robocopy->ExtraCmdLine);
}

void TRobocopyMainFrame::WriteActionData(ILWAction* action) {
  auto* robocopy = As<TLWRobocopyAction>(action);
  if (!robocopy) return;
  robocopy->SourceDir = edtSourceDir->Text();
  robocopy->DestDir = edtDestDir->Text();
  // Retries and the wait time are int fields, while the spin edit works with 64-bit values.
  robocopy->Retries = static_cast<int>(seRetries->Value());
  robocopy->RetryWaitSec = static_cast<int>(seRetryWait->Value());
  robocopy->SetExtraCmdLine(memExtraCmdLine->Lines());
}

// ------------------------------------------------------ copy options

TRobocopyCopyOptionsFrame::TRobocopyCopyOptionsFrame() : TLWFramePage("Options") {
  SetName("RobocopyCopyOptionsFrame");
  using A = TLWRobocopyCopyAction;
  chkIncludeSubDirs = &AddCheck(*this, "chkIncludeSubDirs", "Include subdirectories");
  chkIncludeEmptyDirs = &AddCheck(*this, "chkIncludeEmptyDirs", "Include empty subdirectories");
  // Together with the next handler this keeps one rule: empty subdirectories are never chosen
  // without subdirectories. Each handler reacts to one direction only, this one to checking and
  // the other to clearing, so they cannot set each other off in a loop.
  chkIncludeEmptyDirs->OnClick = [this] {
    if (chkIncludeEmptyDirs->Checked()) chkIncludeSubDirs->SetChecked(true);
  };
  // Clearing this box takes the dependent one with it. Checking it leaves the other as it is,
  // since subdirectories without the empty ones are a valid choice.
  chkIncludeSubDirs->OnClick = [this] {
    if (!chkIncludeSubDirs->Checked()) chkIncludeEmptyDirs->SetChecked(false);
  };
  auto& flags = Add<TGroupBox>("gbCopyFlags");
  flags.SetCaption("Copy flags");
  // Indexed by the ordinal of TRobocopyCopyFlags, so the texts must stay in the order of the enum
  // and number as many as its members.
  const char* flagCaptions[] = {
      "Data", "Attributes", "Timestamps", "Security (NTFS ACLs)", "Ownership information", "Auditing information"};
  for (int flag = cfData; flag <= cfAuditing; ++flag)
    copyFlags_.Bind(AddCheck(flags, "chkCopyFlag" + std::to_string(flag), flagCaptions[flag]), flag);
  auto& attributes = Add<TGroupBox>("gbSetAttrib");
  attributes.SetCaption("Set specified attributes in copied files");
  // In the order of TRobocopyAttribs up to aTemporary, with "Archive" at index 3 for aArchive.
  // This differs from the order in AddAttribBoxes, which pairs each caption with its member
  // instead.
  const char* attribCaptions[] = {"Read only", "System", "Not content indexed", "Archive", "Hidden", "Temporary"};
  for (int member = aReadOnly; member <= aTemporary; ++member) {
    chkSetAttrib[member] = &AddCheck(attributes, "chkSetAttrib" + std::to_string(member), attribCaptions[member]);
    // Three answers are needed: checked sets the attribute, unchecked clears it, and grayed leaves
    // it as it is on the copied file.
    chkSetAttrib[member]->SetAllowGrayed(true);
  }
  chkOnlyListFiles = &AddCheck(*this, "chkOnlyListFiles",
                               "List files without copying, deleting or applying a time stamp to any files");
  chkWaitForShares =
      &AddCheck(*this, "chkWaitForShares",
                "Wait for share names to be defined on a " + Quoted("Network name not found") + " error");
  chkRestartable = &AddCheck(*this, "chkRestartable", "Copy files in restart mode");
  AddLabel(*this, "lblDelay", "Insert delay after each 64k chunk of file data is copied (free up bandwith)");
  seDelay = &AddSpin(*this, "seDelay", 0);
  AddLabel(*this, "lblDelayUnit", "milliseconds");
  // The subdirectory box is bound before the empty-subdirectory box, and reading relies on that.
  // Take an action with IncludeSubDirs false and IncludeEmptyDirs true: in this order the second
  // box checks the first again and both end up checked. The other way round, clearing the
  // subdirectory box would clear the empty-subdirectory setting too.
  bindings_.Check(*chkIncludeSubDirs, &A::IncludeSubDirs);
  bindings_.Check(*chkIncludeEmptyDirs, &A::IncludeEmptyDirs);
  bindings_.Check(*chkOnlyListFiles, &A::OnlyListFiles);
  bindings_.Check(*chkWaitForShares, &A::WaitForSharesToBeDefined);
  bindings_.Check(*chkRestartable, &A::RestartableMode);
}

void TRobocopyCopyOptionsFrame::ReadActionData(ILWAction* action) {
  auto* copy = As<TLWRobocopyCopyAction>(action);
  if (!copy) return;
  // The sub-folder box first: the empty-folders box may then check it.
  bindings_.Read(*copy);
  // Bit i belongs to the box bound with ordinal i, so the default mask 7 checks Data, Attributes
  // and Timestamps.
  copyFlags_.Read(copy->CopyFlags);
  for (int member = aReadOnly; member <= aTemporary; ++member) {
    const int64_t bit = SetBit(member);
    const bool set = (copy->SetAttribInCopiedFiles & bit) != 0;
    const bool cleared = (copy->TurnOffAttribInCopiedFiles & bit) != 0;
    // With a set mask of 1 and a turn-off mask of 8, Read only is checked, Archive is unchecked
    // and the other four are grayed. A bit found in both masks also shows as grayed, and writing
    // the page then drops it from both.
    chkSetAttrib[member]->SetState(set && !cleared ? cbChecked : cleared && !set ? cbUnchecked : cbGrayed);
  }
  seDelay->SetValue(copy->DelayToFreeUpBandwidth);
}

void TRobocopyCopyOptionsFrame::WriteActionData(ILWAction* action) {
  auto* copy = As<TLWRobocopyCopyAction>(action);
  if (!copy) return;
  bindings_.Write(*copy);
  copy->CopyFlags = copyFlags_.Value();
  // Both masks start from zero because the loop can only add bits; without this, an attribute
  // changed to another state would keep its old bit. A grayed box adds to neither mask.
  copy->SetAttribInCopiedFiles = 0;
  copy->TurnOffAttribInCopiedFiles = 0;
  for (int member = aReadOnly; member <= aTemporary; ++member) {
    if (chkSetAttrib[member]->State() == cbChecked) copy->SetAttribInCopiedFiles |= SetBit(member);
    else if (chkSetAttrib[member]->State() == cbUnchecked) copy->TurnOffAttribInCopiedFiles |= SetBit(member);
  }
  copy->DelayToFreeUpBandwidth = static_cast<uint32_t>(seDelay->Value());
}

// ------------------------------------------------------ move and mirror

TRobocopyMoveOptionsFrame::TRobocopyMoveOptionsFrame() : TLWFramePage("Move Options") {
  SetName("RobocopyMoveOptionsFrame");
  auto& group = Add<TGroupBox>("gbMoveOptions");
  group.SetCaption("Move options");
  chkPreserveSourceDirTree = &AddCheck(group, "chkPreserveSourceDirTree", "Preserve source directory tree");
}

void TRobocopyMoveOptionsFrame::ReadActionData(ILWAction* action) {
  if (auto* move = As<TLWRobocopyMoveAction>(action)) chkPreserveSourceDirTree->SetChecked(move->PreserveSourceDirTree);
}

void TRobocopyMoveOptionsFrame::WriteActionData(ILWAction* action) {
  if (auto* move = As<TLWRobocopyMoveAction>(action)) move->PreserveSourceDirTree = chkPreserveSourceDirTree->Checked();
}

TRobocopyMirrorOptionsFrame::TRobocopyMirrorOptionsFrame() : TLWFramePage("Options") {
  SetName("RobocopyMirrorOptionsFrame");
  // Mirroring offers this single box instead of the copy page's pair, so no click handlers are
  // needed to keep two boxes in step.
  chkIncludeEmptyDirs = &AddCheck(*this, "chkIncludeEmptyDirs", "Include empty subdirectories");
}

void TRobocopyMirrorOptionsFrame::ReadActionData(ILWAction* action) {
  if (auto* mirror = As<TLWRobocopyMirrorAction>(action)) chkIncludeEmptyDirs->SetChecked(mirror->IncludeEmptyDirs);
}

void TRobocopyMirrorOptionsFrame::WriteActionData(ILWAction* action) {
  if (auto* mirror = As<TLWRobocopyMirrorAction>(action)) {
    // One box drives both fields, so after a write they are either both on or both off. Reading
    // looks at IncludeEmptyDirs alone.
    mirror->IncludeSubDirs = chkIncludeEmptyDirs->Checked();
    mirror->IncludeEmptyDirs = chkIncludeEmptyDirs->Checked();
  }
}

// ----------------------------------------------------------------- Include

TRobocopyIncludeFrame::TRobocopyIncludeFrame() : TLWFramePage("Include") {
  SetName("RobocopyIncludeFrame");
  using A = TLWRobocopyMainAction;
  auto& attributes = Add<TGroupBox>("gbIncludeAttrib");
  attributes.SetCaption("Include files with attributes");
  chkDoIncludeUsingAttrib =
      &AddCheck(attributes, "chkDoIncludeUsingAttrib", "Only include files with the following attributes");
  AddAttribBoxes(attributes, "chkIncludeAttrib", includeAttrib);
  // Only the enabled state changes. The checked attributes stay, so switching the filter off and
  // on again brings back the same selection.
  chkDoIncludeUsingAttrib->OnClick = [this] { includeAttrib.SetEnabled(chkDoIncludeUsingAttrib->Checked()); };
  auto& other = Add<TGroupBox>("gbOtherInclusions");
  other.SetCaption("Other inclusions");
  auto& archive = AddCheck(other, "chkOnlyArchive",
                           "Only include files with archive bit set and reset archive bit on copied files");
  auto& same = AddCheck(other, "chkTaggedSame", "Include files tagged as " + Quoted("Same"));
  auto& tweaked = AddCheck(other, "chkTaggedTweaked", "Include files tagged as " + Quoted("Tweaked"));
  bindings_.Check(*chkDoIncludeUsingAttrib, &A::DoIncludeUsingAttrib);
  bindings_.Check(archive, &A::OnlyArchiveFilesAndClearArchiveBit);
  bindings_.Check(same, &A::IncludeTaggedSame);
  bindings_.Check(tweaked, &A::IncludeTaggedTweaked);
  // Matches the switch box, which is still unchecked before an action has been read.
  includeAttrib.SetEnabled(false);
}

void TRobocopyIncludeFrame::ReadActionData(ILWAction* action) {
  auto* main = As<TLWRobocopyMainAction>(action);
  if (!main) return;
  bindings_.Read(*main);
  includeAttrib.Read(main->IncludeFilesAttrib);
  // Set directly from the loaded switch, so the attribute boxes are right even if the loaded state
  // equals the old one and no click handler has run.
  includeAttrib.SetEnabled(chkDoIncludeUsingAttrib->Checked());
}

void TRobocopyIncludeFrame::WriteActionData(ILWAction* action) {
  auto* main = As<TLWRobocopyMainAction>(action);
  if (!main) return;
  bindings_.Write(*main);
  // Stored whether or not the filter is on; DoIncludeUsingAttrib decides if it counts.
  main->IncludeFilesAttrib = includeAttrib.Value();
}

// ----------------------------------------------------------------- Exclude

namespace {

// Describes one age row by pointers to the fields it edits, so that the constructor and the read
// and write methods can treat the four limits in one loop. The pointers name fields of the class;
// the action they apply to is supplied at the point of use.
struct TAgeSettings {
  bool TLWRobocopyMainAction::*on;
  bool TLWRobocopyMainAction::*useDays;
  uint32_t TLWRobocopyMainAction::*days;
  TDateTime TLWRobocopyMainAction::*date;
  const char* caption;
};

using M = TLWRobocopyMainAction;
// Entry i belongs to row i of the page. The loops run up to ages.size(), so this table must have
// at least that many entries, and a new limit needs both a table entry and a larger array of rows.
const TAgeSettings kAgeSettings[] = {
    {&M::ExcludeOldFiles, &M::UseMaxAgeDays, &M::MaxAgeDays, &M::MaxAgeDate,
     "Exclude with last modified date older than:"},
    {&M::ExcludeNewFiles, &M::UseMinAgeDays, &M::MinAgeDays, &M::MinAgeDate,
     "Exclude with last modified date newer than:"},
    {&M::ExcludeLADOldFiles, &M::UseMaxLADDays, &M::MaxLADDays, &M::MaxLADDate,
     "Exclude with last access date older than:"},
    {&M::ExcludeLADNewFiles, &M::UseMinLADDays, &M::MinLADDays, &M::MinLADDate,
     "Exclude with last access date newer than:"},
};

}  // namespace

TRobocopyExcludeFrame::TRobocopyExcludeFrame() : TLWFramePage("Exclude") {
  SetName("RobocopyExcludeFrame");
  auto& attributes = Add<TGroupBox>("gbExcludeAttrib");
  attributes.SetCaption("Exclude files with attributes");
  AddAttribBoxes(attributes, "chkExcludeAttrib", excludeAttrib);
  auto& other = Add<TGroupBox>("gbOtherExclusions");
  other.SetCaption("Other Exclusions");
  bindings_.Check(AddCheck(other, "chkJunctionPoints", "Exclude junction points"), &M::ExcludeJunctionPoints);
  bindings_.Check(AddCheck(other, "chkTaggedChanged", "Exclude files tagged as " + Quoted("Changed")),
                  &M::ExcludeTaggedChanged);
  bindings_.Check(AddCheck(other, "chkTaggedNewer", "Exclude files tagged as " + Quoted("Newer")),
                  &M::ExcludeTaggedNewer);
  bindings_.Check(AddCheck(other, "chkTaggedOlder", "Exclude files tagged as " + Quoted("Older")),
                  &M::ExcludeTaggedOlder);
  bindings_.Check(AddCheck(other, "chkTaggedLonely", "Exclude files and directories tagged as " + Quoted("Lonely")),
                  &M::ExcludeTaggedLonely);
  bindings_.Check(AddCheck(other, "chkTaggedExtra", "Exclude files and directories tagged as " + Quoted("Extra")),
                  &M::ExcludeTaggedExtra);
  chkExcludeLarge = &AddCheck(other, "chkExcludeLarge", "Exclude files larger than:");
  seMaxSize = &AddSpin(other, "seMaxSize", 1);
  other.Add<TLabel>("lblMaxSizeUnit").SetCaption("bytes");
  chkExcludeSmall = &AddCheck(other, "chkExcludeSmall", "Exclude files smaller than: ");
  seMinSize = &AddSpin(other, "seMinSize", 1);
  other.Add<TLabel>("lblMinSizeUnit").SetCaption("bytes");
  // The bindings cover just the two switches; the sizes beside them are copied separately in the
  // read and write methods.
  bindings_.Check(*chkExcludeLarge, &M::ExcludeLargeFiles);
  bindings_.Check(*chkExcludeSmall, &M::ExcludeSmallFiles);
  for (size_t i = 0; i < ages.size(); ++i) {
    const std::string n = std::to_string(i);
    TRobocopyAgeRow& row = ages[i];
    row.check = &AddCheck(other, "chkAge" + n, kAgeSettings[i].caption);
    // Each row gets a panel of its own so that its two radio buttons form a separate group.
    // Directly in the group box, the eight buttons of the four rows would compete for one
    // selection.
    row.panel = &other.Add<TPanel>("pnlAge" + n);
    row.rbDays = &row.panel->Add<TRadioButton>("rbAgeDays" + n);
    row.seDays = &AddSpin(*row.panel, "seAgeDays" + n, 1);
    row.panel->Add<TLabel>("lblAgeDays" + n).SetCaption("days");
    row.rbDate = &row.panel->Add<TRadioButton>("rbAgeDate" + n);
    row.dtDate = &row.panel->Add<TDateTimePicker>("dtAgeDate" + n);
    // A click refreshes the four rows together. That is harmless, as EnableAgeRows derives the
    // state from the check boxes and gives the same result however often it runs.
    row.check->OnClick = [this] { EnableAgeRows(); };
  }
  EnableAgeRows();
}

// Switches the controls inside the panel as well as the panel itself. The check box sits outside
// the panel, so it stays usable and can turn the row on again.
void TRobocopyExcludeFrame::EnableAgeRows() {
  for (auto& row : ages) {
    const bool on = row.check->Checked();
    row.panel->SetEnabled(on);
    for (TControl* control : row.panel->Controls()) control->SetEnabled(on);
  }
}

void TRobocopyExcludeFrame::ReadActionData(ILWAction* action) {
  auto* main = As<TLWRobocopyMainAction>(action);
  if (!main) return;
  bindings_.Read(*main);
  excludeAttrib.Read(main->ExcludeFilesAttrib);
  seMaxSize->SetValue(main->MaxFileSizeBytes);
  seMinSize->SetValue(main->MinFileSizeBytes);
  for (size_t i = 0; i < ages.size(); ++i) {
    const TAgeSettings& s = kAgeSettings[i];
    // With ExcludeOldFiles and UseMaxAgeDays true and MaxAgeDays 30, row 0 becomes checked, its
    // days button is selected and its spin edit shows 30. The date is loaded too, although it is
    // not the active limit.
    ages[i].check->SetChecked(main->*s.on);
    (main->*s.useDays ? ages[i].rbDays : ages[i].rbDate)->SetChecked(true);
    ages[i].seDays->SetValue(main->*s.days);
    ages[i].dtDate->SetDateTime(main->*s.date);
  }
  // Runs after the loop because it depends on the check boxes just loaded.
  EnableAgeRows();
}

void TRobocopyExcludeFrame::WriteActionData(ILWAction* action) {
  auto* main = As<TLWRobocopyMainAction>(action);
  if (!main) return;
  bindings_.Write(*main);
  main->ExcludeFilesAttrib = excludeAttrib.Value();
  main->MaxFileSizeBytes = static_cast<uint32_t>(seMaxSize->Value());
  main->MinFileSizeBytes = static_cast<uint32_t>(seMinSize->Value());
  for (size_t i = 0; i < ages.size(); ++i) {
    const TAgeSettings& s = kAgeSettings[i];
    main->*s.on = ages[i].check->Checked();
    // The two buttons exclude each other, so the days button alone records the choice; false means
    // the date applies.
    main->*s.useDays = ages[i].rbDays->Checked();
    // Days and date are both written whichever button is selected, so the unused limit is still
    // there when the user changes over.
    main->*s.days = static_cast<uint32_t>(ages[i].seDays->Value());
    main->*s.date = ages[i].dtDate->Date();
  }
}

// ------------------------------------------------------------ list pages

TRobocopyListFrame::TRobocopyListFrame(const std::string& name, const std::string& heading, const std::string& caption,
                                       TList list)
    : TFilesAndDirListFrame(caption), list_(list) {
  // Passed in because three pages share this class and need different names.
  SetName(name);
  SetupDialog(heading, "*.*", "");
  SetFileMultiSel(true);
}

// list_ was fixed by the derived page's constructor and tells which of the main action's string
// lists this page edits. The include-files, exclude-files and exclude-directories pages differ in
// that pointer and in their setup, not in how they copy.
void TRobocopyListFrame::ReadActionData(ILWAction* action) {
  if (auto* main = As<TLWRobocopyMainAction>(action)) lbFiles->SetItems(main->*list_);
}

// Replaces the action's list as a whole, so entries removed on the page disappear from the action
// too.
void TRobocopyListFrame::WriteActionData(ILWAction* action) {
  if (auto* main = As<TLWRobocopyMainAction>(action)) main->*list_ = lbFiles->Items();
}

// Accepts files but no folders, like the exclude-files page; the directory page turns these two
// settings around.
TLWRobocopyIncludeFilesFrame::TLWRobocopyIncludeFilesFrame()
    : TRobocopyListFrame("IncludeFiles", "Include Files", "Include Files", &TLWRobocopyMainAction::IncludeFiles) {
  SetAllowFiles(true);
  SetAllowFolders(false);
  SetAllowOther(true);
  SetFileSpec("*.*");
}

TLWRobocopyExcludeFilesFrame::TLWRobocopyExcludeFilesFrame()
    : TRobocopyListFrame("ExcludeFiles", "Exclude Files", "Exclude Files", &TLWRobocopyMainAction::ExcludeFiles) {
  SetAllowFiles(true);
  SetAllowFolders(false);
  SetAllowOther(true);
  SetFileSpec("*.*");
}

// The file specification stays empty because this page does not take files.
TLWRobocopyExcludeDirFrame::TLWRobocopyExcludeDirFrame()
    : TRobocopyListFrame("ExcludeDirs", "Exclude Directories", "Exclude Dirs", &TLWRobocopyMainAction::ExcludeDirs) {
  SetAllowFiles(false);
  SetAllowFolders(true);
  SetAllowOther(true);
  SetFileSpec("");
}

// Does not use TRobocopyListFrame, since that one holds a pointer to a list of
// TLWRobocopyMainAction and the job list lives in TLWRobocopyJobAction, which is not derived from
// it.
TRobocopyJobsFrame::TRobocopyJobsFrame() : TFilesAndDirListFrame("Job Files") {
  SetName("RobocopyJobFilesFrame");
  SetupDialog("Job Files", DefOtherWld(), DefFolderWld());
  SetAllowFiles(true);
  SetAllowFolders(false);
  SetAllowOther(false);
  // The text before the bar is what the dialog shows, the part after it is the pattern that
  // filters the files.
  SetFileSpec("Job Files (*.rcj)|*.rcj");
  SetFileMultiSel(true);
}

void TRobocopyJobsFrame::ReadActionData(ILWAction* action) {
  if (auto* job = As<TLWRobocopyJobAction>(action)) lbFiles->SetItems(job->JobFiles);
}

void TRobocopyJobsFrame::WriteActionData(ILWAction* action) {
  if (auto* job = As<TLWRobocopyJobAction>(action)) job->SetJobFiles(lbFiles->Items());
}

// ----------------------------------------------------------------- Logging

TRobocopyLogOptionsFrame::TRobocopyLogOptionsFrame() : TLWFramePage("Logging") {
  SetName("RobocopyLogOptionsFrame");
  using A = TLWRobocopyAction;
  auto& group = Add<TGroupBox>("gbLogging");
  group.SetCaption("Logging options");
  // Pairs each caption with the field it edits, so a further logging switch takes one more line
  // here. The control names count up from chkLog0 to chkLog9 by position; adding at the end keeps
  // the existing names unchanged.
  const std::pair<const char*, bool A::*> boxes[] = {
      {"Report all files tagged as \"Extra\"", &A::ReportExtraFiles},
      {"Verbose output (including skipped files)", &A::VerboseOutput},
      {"Display source file timestamps", &A::DisplayFileTimestamps},
      {"Display full pathnames of files", &A::DisplayFullPathnames},
      {"Suppress output of Robocopy file classes", &A::SuppressFileClasses},
      {"Suppress output of file and directory sizes", &A::SuppressFileDirSizes},
      {"Disable logging of directory names", &A::DisableLoggingDirNames},
      {"Disable logging of file names", &A::DisableLoggingFileNames},
      {"Disable logging of job header", &A::DisableLoggingJobHeader},
      {"Disable logging of job summary", &A::DisableLoggingJobSummary}};
  int n = 0;
  for (const auto& [caption, setting] : boxes)
    bindings_.Check(AddCheck(group, "chkLog" + std::to_string(n++), caption), setting);
  group.Add<TLabel>("lblLogFile").SetCaption("Log to file");
  edtLogFile = &group.Add<TButtonEdit>("edtLogFile");
  // The chosen path comes back in a local variable and reaches the edit only on success, so a
  // cancelled dialog leaves the log file as it was.
  edtLogFile->OnButtonClick = [this] {
    std::string path;
    if (BrowseForActionFile(action_, edtLogFile->Text(), "Select File", "All Files|*.*", "",
                            ofHideReadOnly | ofEnableSizing, path))
      edtLogFile->SetText(path);
  };
  chkAppendToLogFile = &AddCheck(group, "chkAppendToLogFile", "Append to log file");
  bindings_.Check(*chkAppendToLogFile, &A::AppendToLogFile);
}

void TRobocopyLogOptionsFrame::ReadActionData(ILWAction* action) {
  // Kept for the browse button, and set even if the action turns out to be of another type.
  action_ = action;
  auto* robocopy = As<TLWRobocopyAction>(action);
  if (!robocopy) return;
  // The fields belong to the common base class, so this page works for copy, move, mirror and job
  // actions alike.
  bindings_.Read(*robocopy);
  edtLogFile->SetText(robocopy->LogFile);
}

void TRobocopyLogOptionsFrame::WriteActionData(ILWAction* action) {
  auto* robocopy = As<TLWRobocopyAction>(action);
  if (!robocopy) return;
  bindings_.Write(*robocopy);
  robocopy->LogFile = edtLogFile->Text();
}

// ------------------------------------------------------------ option page

TRobocopyOptionsFrame::TRobocopyOptionsFrame() : TLWFrameOptionPage("Robocopy") {
  SetName("RobocopyOptionsFrame");
  auto& group = Add<TGroupBox>("gbLocation");
  group.SetCaption("Robocopy location");
  edtLocation = &group.Add<TButtonEdit>("edtLocation");
  edtLocation->SetButtonHint("Click to browse for location");
  group.Add<TLabel>("lblNote").SetCaption("Robocopy is included in the Microsoft\u00ae Windows\u00ae Resource Kit.");
  // There is no action behind an options page, hence the nullptr where the action pages pass
  // theirs.
  edtLocation->OnButtonClick = [this] {
    BrowseFileInto(nullptr, *edtLocation, "Select File", "Robocopy.exe|Robocopy.exe");
  };
}

// ILWRobocopyOptions is not derived from TLWOptionsObject; the cast crosses over between two bases
// of the same object. It needs the dynamic form and gives nullptr for the options of another tool,
// in which case the edit stays as it is.
void TRobocopyOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  if (auto* robocopy = dynamic_cast<ILWRobocopyOptions*>(options)) edtLocation->SetText(robocopy->GetRobocopyPath());
}

void TRobocopyOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  if (auto* robocopy = dynamic_cast<ILWRobocopyOptions*>(options)) robocopy->SetRobocopyPath(edtLocation->Text());
}

// ------------------------------------------------------------ page lists

namespace {

template <class F>
TPropertyPageFactory Page() {
  return PageFactory<F>();
}

}  // namespace

// Holds factories rather than finished frames, so building the list creates no controls. The
// general settings come first and logging last, as in the other action lists.
std::vector<TPropertyPageFactory> TLWRobocopyCopyActionPages() {
  return {PageFactory<TRobocopyMainFrame>(),           PageFactory<TRobocopyCopyOptionsFrame>(),
          PageFactory<TRobocopyIncludeFrame>(),        PageFactory<TRobocopyExcludeFrame>(),
          PageFactory<TLWRobocopyIncludeFilesFrame>(), PageFactory<TLWRobocopyExcludeFilesFrame>(),
          PageFactory<TLWRobocopyExcludeDirFrame>(),   PageFactory<TRobocopyLogOptionsFrame>()};
}

// Differs from the copy list in the second entry alone. The copy options page would find no
// TLWRobocopyCopyAction here and would neither load nor store anything.
std::vector<TPropertyPageFactory> TLWRobocopyMoveActionPages() {
  return {PageFactory<TRobocopyMainFrame>(),           PageFactory<TRobocopyMoveOptionsFrame>(),
          PageFactory<TRobocopyIncludeFrame>(),        PageFactory<TRobocopyExcludeFrame>(),
          PageFactory<TLWRobocopyIncludeFilesFrame>(), PageFactory<TLWRobocopyExcludeFilesFrame>(),
          PageFactory<TLWRobocopyExcludeDirFrame>(),   PageFactory<TRobocopyLogOptionsFrame>()};
}

// The options page comes just before logging here, not in second place as for copy and move.
std::vector<TPropertyPageFactory> TLWRobocopyMirrorActionPages() {
  return {PageFactory<TRobocopyMainFrame>(),           PageFactory<TRobocopyIncludeFrame>(),
          PageFactory<TRobocopyExcludeFrame>(),        PageFactory<TLWRobocopyIncludeFilesFrame>(),
          PageFactory<TLWRobocopyExcludeFilesFrame>(), PageFactory<TLWRobocopyExcludeDirFrame>(),
          PageFactory<TRobocopyMirrorOptionsFrame>(),  PageFactory<TRobocopyLogOptionsFrame>()};
}

// The selection pages are left out because the job action does not derive from
// TLWRobocopyMainAction and has none of the fields they edit. The settings and logging pages work
// on the common base and still apply.
std::vector<TPropertyPageFactory> TLWRobocopyJobActionPages() {
  return {PageFactory<TRobocopyMainFrame>(), PageFactory<TRobocopyJobsFrame>(),
          PageFactory<TRobocopyLogOptionsFrame>()};
}

std::vector<TOptionPageFactory> TLWRobocopyOptionsPages() { return {OptionPageFactory<TRobocopyOptionsFrame>()}; }

}  // namespace lw
