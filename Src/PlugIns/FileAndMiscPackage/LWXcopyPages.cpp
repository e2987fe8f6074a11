/*
 * Builds the property pages on which a user edits an XCopy action. Each frame creates its controls
 * in the constructor, fills them from the action in ReadActionData and stores them back in
 * WriteActionData; until then edits stay in the controls. The option and attribute frames pair
 * check boxes with action fields through bindings_, so loading and storing use the same list.
 * Click handlers keep dependent boxes consistent, and these rules are applied again after loading,
 * because an action may hold combinations the pages do not offer.
 */
#include "PlugIns/FileAndMiscPackage/LWXcopyPages.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

namespace {

// Gives null for a null action as well as for one of another type; the read and write methods then
// leave the controls or the action as they are.
TLWXCopyAction* AsXCopy(ILWAction* action) { return dynamic_cast<TLWXCopyAction*>(action); }

TCheckBox& AddCheck(TWinControl& parent, const std::string& name, const std::string& caption) {
  auto& box = parent.Add<TCheckBox>(name);
  box.SetCaption(caption);
  return box;
}

TRadioButton& AddRadio(TWinControl& parent, const std::string& name, const std::string& caption) {
  auto& radio = parent.Add<TRadioButton>(name);
  radio.SetCaption(caption);
  return radio;
}

}  // namespace

// ------------------------------------------------------------------- Main

TXCopyMainFrame::TXCopyMainFrame() : TLWFramePage("Main") {
  SetName("XCopyMainFrame");
  auto& locations = Add<TGroupBox>("gbLocations");
  locations.SetCaption("File locations");
  edtSource = &locations.Add<TButtonEdit>("edtSource");
  edtSource->SetHint("Source (file, directory, or directory with filespec)");
  locations.Add<TLabel>("lblSource").SetCaption("Source (file, directory, or directory with filespec)");
  edtDestination = &locations.Add<TButtonEdit>("edtDestination");
  locations.Add<TLabel>("lblDestination").SetCaption("Destination directory");
  locations.Add<TLabel>("lblOverwrite").SetCaption("(existing destination files will be overwritten)");
  pmSource = &Add<TPopupMenu>("pmSource");
  menuFile = &pmSource->AddItem("menuFile", "File...");
  menuFolder = &pmSource->AddItem("menuFolder", "Folder...");
  menuFile->OnClick = [this] { BrowseFile(); };
  menuFolder->OnClick = [this] { BrowseFolder(); };
  // The source button opens a menu at the right edge of the edit, since a source may be a file or
  // a folder. The destination button goes straight to the folder dialog.
  edtSource->OnButtonClick = [this] { pmSource->Popup(edtSource->Left() + edtSource->Width(), edtSource->Top()); };
  edtDestination->OnButtonClick = [this] { BrowseDestination(); };

  auto& logging = Add<TGroupBox>("gbLogging");
  logging.SetCaption("Logging options");
  rbLogNormal = &AddRadio(logging, "rbLogNormal", "Normal");
  rbLogQuiet = &AddRadio(logging, "rbLogQuiet", "Quiet");
  rbLogVerbose = &AddRadio(logging, "rbLogVerbose", "Verbose");
  auto& modes = Add<TGroupBox>("gbModes");
  modes.SetCaption("Modes");
  rbModeNormal = &AddRadio(modes, "rbModeNormal", "Normal file/directory copy mode");
  rbModeRecursive = &AddRadio(modes, "rbModeRecursive", "Recursive file/directory copy mode");
  rbModeTest = &AddRadio(modes, "rbModeTest", "Test mode (displays files that would be copied)");
  rbModeDirStructure = &AddRadio(modes, "rbModeDirStructure", "Create directory structure (does not copy files)");
}

// The menu handlers do not know which edit they serve, so focus decides: the destination if it is
// focused, otherwise the source.
TButtonEdit& TXCopyMainFrame::TargetEdit() { return edtDestination->Focused() ? *edtDestination : *edtSource; }

void TXCopyMainFrame::BrowseFile() {
  TButtonEdit& target = TargetEdit();
  std::string path;
  // The edit is changed only when the dialog reports a choice; otherwise the old text stays.
  if (BrowseForActionFile(action_, target.Text(), "Select File", "All Files|*.*", "", ofHideReadOnly | ofEnableSizing,
                          path))
    target.SetText(path);
}

void TXCopyMainFrame::BrowseFolder() {
  TButtonEdit& target = TargetEdit();
  std::string folder;
  if (!BrowseForActionFolder(action_, target.Text(), "Select Directory", folder)) return;
  folder = WithTrailingDelimiter(folder);
  target.SetText(&target == edtSource ? folder + "*.*" : folder);
}

// Works on the destination edit whatever has the focus, unlike BrowseFolder, and adds no file
// pattern.
void TXCopyMainFrame::BrowseDestination() {
  std::string folder;
  if (BrowseForActionFolder(action_, edtDestination->Text(), "Select Directory", folder))
    edtDestination->SetText(WithTrailingDelimiter(folder));
}

void TXCopyMainFrame::ReadActionData(ILWAction* action) {
  // Kept for the browse dialogs, which receive the action on later clicks. The pointer is not
  // owned, so the action must live as long as the page can be clicked.
  action_ = action;
  auto* xcopy = AsXCopy(action);
  if (!xcopy) return;
  edtSource->SetText(xcopy->Source);
  edtDestination->SetText(xcopy->Destination);
  TRadioButton* logs[] = {rbLogNormal, rbLogQuiet, rbLogVerbose};
  // The array follows the order of TLWXCopyLogMode, so the value serves as index; anything outside
  // 0 to 2 selects Normal.
  logs[xcopy->XCopyLogMode >= logNormal && xcopy->XCopyLogMode <= logVerbose ? xcopy->XCopyLogMode : 0]->SetChecked(
      true);
  TRadioButton* modes[] = {rbModeNormal, rbModeRecursive, rbModeTest, rbModeDirStructure};
  // Same scheme for the modes, with 0 to 3 as the valid range.
  modes[xcopy->XCopyMode >= mdNormal && xcopy->XCopyMode <= mdDirStructure ? xcopy->XCopyMode : 0]->SetChecked(true);
}

void TXCopyMainFrame::WriteActionData(ILWAction* action) {
  auto* xcopy = AsXCopy(action);
  if (!xcopy) return;
  xcopy->Source = edtSource->Text();
  xcopy->Destination = edtDestination->Text();
  // Normal is the fallback when neither of the other buttons is checked, so a valid value is
  // stored in any case. The mode below works the same way.
  xcopy->XCopyLogMode = rbLogQuiet->Checked() ? logQuiet : rbLogVerbose->Checked() ? logVerbose : logNormal;
  xcopy->XCopyMode = rbModeRecursive->Checked()      ? mdRecursive
                     : rbModeTest->Checked()         ? mdTest
                     : rbModeDirStructure->Checked() ? mdDirStructure
                                                     : mdNormal;
}

// ---------------------------------------------------------------- Options

TXCopyOptionsFrame::TXCopyOptionsFrame() : TLWFramePage("Options") {
  SetName("XCopyOptionsFrame");
  auto& group = Add<TGroupBox>("gbCopyOptions");
  group.SetCaption("Copy options");
  using A = TLWXCopyAction;
  chkOnlyExisting = &AddCheck(group, "chkOnlyExisting", "Only copy files which already exist in destination");
  chkShortNames = &AddCheck(group, "chkShortNames", "Copy using short names");
  chkNetworked = &AddCheck(group, "chkNetworked", "Copy networked files in restartable mode");
  chkNewer = &AddCheck(group, "chkNewer", "Only copy newer files");
  chkChangedAfter = &AddCheck(group, "chkChangedAfter", "Copy files changed after:");
  dtChangedAfter = &group.Add<TDateTimePicker>("dtChangedAfter");
  chkVerify = &AddCheck(group, "chkVerify", "Verify files after copying");
  chkIgnoreErrors = &AddCheck(group, "chkIgnoreErrors", "Continue copying if error occurs");
  chkEmptyDirs = &AddCheck(group, "chkEmptyDirs", "Copy empty directories (recursive copies only)");
  // Each binding ties a box to one action field for both directions. A new option needs its box,
  // its binding, its property in ClassInfo and its switch in GetCommandLine.
  bindings_.Check(*chkOnlyExisting, &A::OnlyFilesThatAlreadyExist);
  bindings_.Check(*chkShortNames, &A::CopyUsingShortNames);
  bindings_.Check(*chkNetworked, &A::CopyNetworkedFiles);
  bindings_.Check(*chkNewer, &A::CopyNewerFiles);
  bindings_.Check(*chkChangedAfter, &A::CopyFilesChnagedAfter);
  bindings_.Check(*chkVerify, &A::Verify);
  bindings_.Check(*chkIgnoreErrors, &A::IgnoreErrors);
  bindings_.Check(*chkEmptyDirs, &A::CopyEmptyDirectories);
  // "Newer" and "changed after" exclude each other.
  chkNewer->OnClick = [this] {
    if (!loading_ && chkNewer->Checked()) chkChangedAfter->SetChecked(false);
  };
  chkChangedAfter->OnClick = [this] {
    if (!loading_ && chkChangedAfter->Checked()) chkNewer->SetChecked(false);
  };
}

void TXCopyOptionsFrame::ReadActionData(ILWAction* action) {
  auto* xcopy = AsXCopy(action);
  if (!xcopy) return;
  loading_ = true;
  bindings_.Read(*xcopy);
  // The date has no binding, so it is loaded here and stored in WriteActionData by hand.
  dtChangedAfter->SetDateTime(xcopy->ChangedAfterDate);
  loading_ = false;
  // Settles an action that has both settings on: "newer" wins and "changed after" is cleared. The
  // action itself changes only when the page is written back.
  if (chkNewer->Checked()) chkChangedAfter->SetChecked(false);
}

void TXCopyOptionsFrame::WriteActionData(ILWAction* action) {
  auto* xcopy = AsXCopy(action);
  if (!xcopy) return;
  bindings_.Write(*xcopy);
  // Stored even when "changed after" is off, so the chosen date is kept for when the option is
  // turned on again.
  xcopy->ChangedAfterDate = dtChangedAfter->Date();
}

// ------------------------------------------------- Attributes && Security

TXCopyAttribFrame::TXCopyAttribFrame() : TLWFramePage("Attributes && Security") {
  SetName("XCopyAttribFrame");
  using A = TLWXCopyAction;
  auto& attributes = Add<TGroupBox>("gbAttributes");
  attributes.SetCaption("Attributes");
  chkOnlyArchive = &AddCheck(attributes, "chkOnlyArchive", "Only copy files with the archive bit set");
  chkTurnOffArchive = &AddCheck(attributes, "chkTurnOffArchive", "and turn off archive bit of files copied");
  chkHiddenAndSys = &AddCheck(attributes, "chkHiddenAndSys", "Copy hidden and system files also");
  chkOverwriteReadOnly = &AddCheck(attributes, "chkOverwriteReadOnly", "Overwrite readOnly files");
  chkCopyAttributes =
      &AddCheck(attributes, "chkCopyAttributes", "Copy attributes (normally read-only attributes will be reset)");
  auto& security = Add<TGroupBox>("gbSecurity");
  security.SetCaption("Security options");
  chkOwnershipAndACL = &AddCheck(security, "chkOwnershipAndACL", "Copy file ownership and ACL information");
  chkAuditSettings = &AddCheck(security, "chkAuditSettings", "Copy file audit settings");
  chkEncrypted = &AddCheck(security, "chkEncrypted",
                           "Allow copying of encrypted files to destination that does not support encryption");
  bindings_.Check(*chkOnlyArchive, &A::OnlyArchiveFiles);
  bindings_.Check(*chkTurnOffArchive, &A::TurnOffArchiveBit);
  bindings_.Check(*chkHiddenAndSys, &A::CopyHiddenAndSys);
  bindings_.Check(*chkOverwriteReadOnly, &A::OverwriteReadOnly);
  bindings_.Check(*chkCopyAttributes, &A::CopyAttributes);
  bindings_.Check(*chkOwnershipAndACL, &A::CopyOwnershipAndACL);
  bindings_.Check(*chkAuditSettings, &A::CopyFileAuditSettings);
  bindings_.Check(*chkEncrypted, &A::CopyEncryptedIfNotSupportedInDest);
  chkOnlyArchive->OnClick = [this] { ApplyRules(); };
  chkAuditSettings->OnClick = [this] { ApplyRules(); };
  // No action has been loaded yet, so this call sets the starting state: "turn off archive bit" is
  // disabled while the archive box is unchecked.
  ApplyRules();
}

void TXCopyAttribFrame::ApplyRules() {
  // Disabling leaves the check mark in place, so it can still be stored. That has no effect on the
  // copy, as GetCommandLine uses TurnOffArchiveBit only together with OnlyArchiveFiles.
  chkTurnOffArchive->SetEnabled(chkOnlyArchive->Checked());
  // In xcopy, /X implies /O, so audit settings bring ownership and ACL along. The rule works one
  // way: unchecking the audit box leaves the ownership box checked.
  if (chkAuditSettings->Checked()) chkOwnershipAndACL->SetChecked(true);
}

void TXCopyAttribFrame::ReadActionData(ILWAction* action) {
  auto* xcopy = AsXCopy(action);
  if (!xcopy) return;
  bindings_.Read(*xcopy);
  // Run after the boxes are filled, so the enabled state matches the loaded values. An action with
  // audit settings but no ownership shows both checked, and stores both when written.
  ApplyRules();
}

void TXCopyAttribFrame::WriteActionData(ILWAction* action) {
  auto* xcopy = AsXCopy(action);
  if (xcopy) bindings_.Write(*xcopy);
}

// ---------------------------------------------------------- Exclude Files

TLWXcopyExcludeFilesFrame::TLWXcopyExcludeFilesFrame() : TFilesAndDirListFrame("Exclude Files") {
  SetName("ExcludeFiles");
  SetupDialog("Exclude Files", DefOtherWld(), DefFolderWld());
}

void TLWXcopyExcludeFilesFrame::ReadActionData(ILWAction* action) {
  // Shows the entries unexpanded; AddExcludeList expands them on each run.
  if (auto* xcopy = AsXCopy(action)) lbFiles->SetItems(xcopy->ExcludeFiles);
}

void TLWXcopyExcludeFilesFrame::WriteActionData(ILWAction* action) {
  if (auto* xcopy = AsXCopy(action)) xcopy->SetExcludeFiles(lbFiles->Items());
}

// True accepts the entry, possibly with name rewritten; false rejects it. Only * is questioned
// here, so a ? passes and first draws the warning in AddExcludeList.
bool TLWXcopyExcludeFilesFrame::CheckFileName(std::string& name) {
  if (name.find('*') == std::string::npos) return true;
  std::string fileName = ExtractFileName(name);
  // Removing the * suits substring matching: for C:\data\*.tmp the proposal is .tmp, which makes
  // the entry C:\data\.tmp.
  std::string stripped = ReplaceAll(fileName, "*", "");
  std::string text = "Filename " + fileName + " contains wildcard character *. \r\n\r\n" +
                     "XCopy does not support wildcards, only substring matching. \r\n\r\n" + "Change " + fileName +
                     " to " + stripped + "?";
  switch (Application().MessageBox(text, "Invalid Wildcard", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
      size_t at = name.find(fileName);
      if (at != std::string::npos) name.replace(at, fileName.size(), stripped);
      return true;
    }
    // "No" keeps the wildcard as typed, while Cancel, or closing the box, takes the default branch
    // and rejects the entry.
    case IDNO: return true;
    default: return false;
  }
}

std::vector<TPropertyPageFactory> TLWXCopyActionPages() {
  // Hands out factories, not finished frames, so every set of pages gets its own controls, action_
  // pointer and loading_ flag.
  return {PageFactory<TXCopyMainFrame>(), PageFactory<TXCopyOptionsFrame>(), PageFactory<TXCopyAttribFrame>(),
          PageFactory<TLWXcopyExcludeFilesFrame>()};
}

}  // namespace lw
