/*
 * Provides the settings pages for copying, moving and deleting files. Copy and move share one
 * frame, which adapts itself to the action it is given; delete has a simpler one. Reading keeps
 * the action in action_ for the browse buttons and fills the controls, while writing casts its own
 * argument. On the copy page, handlers keep dependent boxes consistent, with filling_ holding the
 * option rules back during loading and updating_ stopping re-entry. An action of another type is
 * ignored in both directions.
 */
#include "LWCopyFrame.h"

#include "LWFileClasses.h"
#include "Forms/LWFramePage.h"

#include "Platform/PathUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {
namespace {

constexpr const char* kFileTitle = "Select File";
constexpr const char* kFileFilter = "All Files (*.*)|*.*";

// The action's SetFileSpec applies the same test, so page and action agree on when a wildcard
// forces a directory target.
bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

}  // namespace

// ------------------------------------------------------------ TCopyFrame

TCopyFrame::TCopyFrame() {
  auto& source = Add<TGroupBox>("grpSource");
  source.SetCaption("Source");
  edtSource = &source.Add<TButtonEdit>("edtSource");
  edtSource->SetHint("Source Files");
  auto& destination = Add<TGroupBox>("grpDestination");
  destination.SetCaption("Destination");
  edtDestination = &destination.Add<TButtonEdit>("edtDestination");
  edtDestination->SetHint("Destination");

  auto& options = Add<TGroupBox>("grpOptions");
  options.SetCaption("Options");
  chkTargetIsDir = &options.Add<TCheckBox>("chkTargetIsDir");
  chkTargetIsDir->SetCaption("Destination is a directory");
  chkForce = &options.Add<TCheckBox>("chkForce");
  chkForce->SetCaption("Force directories (create directory structure)");
  chkRecurse = &options.Add<TCheckBox>("chkRecurse");
  chkRecurse->SetCaption("Recurse");
  chkClearAttributes = &options.Add<TCheckBox>("chkClearAttributes");
  chkClearAttributes->SetCaption("Clear attributes");
  chkFailIfZeroFiles = &options.Add<TCheckBox>("chkFailIfZeroFiles");
  chkFailIfZeroFiles->SetCaption("Fail if zero files ");
  chkLogFiles = &options.Add<TCheckBox>("chkLogFiles");
  chkLogFiles->SetCaption("Log files ");
  chkTargetIsDir->SetTop(0);
  chkForce->SetTop(20);
  chkRecurse->SetTop(40);
  chkClearAttributes->SetTop(60);
  chkFailIfZeroFiles->SetTop(80);
  chkLogFiles->SetTop(100);

  auto& existing = Add<TGroupBox>("grpExisting");
  existing.SetCaption("Existing files");
  rbFailIfExists = &existing.Add<TRadioButton>("rbFailIfExists");
  rbFailIfExists->SetCaption("Fail if any destination files exist");
  rbSkipExisting = &existing.Add<TRadioButton>("rbSkipExisting");
  rbSkipExisting->SetCaption("Skip existing files");
  rbOverwrite = &existing.Add<TRadioButton>("rbOverwrite");
  rbOverwrite->SetCaption("Overwrite existing files");
  chkOverwriteReadOnly = &existing.Add<TCheckBox>("chkOverwriteReadOnly");
  chkOverwriteReadOnly->SetCaption("Overwrite read-only files");

  // Loading sets the controls one by one, so the rules wait while filling_ is set; otherwise they
  // would judge a mix of new and old values.
  auto update = [this] {
    if (!filling_) UpdateOptions();
  };
  edtSource->OnChange = update;
  edtDestination->OnChange = update;
  chkRecurse->OnClick = update;
  chkTargetIsDir->OnClick = update;
  for (TRadioButton* rb : {rbFailIfExists, rbSkipExisting, rbOverwrite})
    rb->OnClick = [this] { UpdateOverwriteReadOnly(); };
  edtSource->OnButtonClick = [this] { BrowseSource(); };
  edtDestination->OnButtonClick = [this] { BrowseDestination(); };
}

void TCopyFrame::UpdateOverwriteReadOnly() { chkOverwriteReadOnly->SetEnabled(rbOverwrite->Checked()); }

void TCopyFrame::UpdateOptions() {
  // Checking a box below may run its OnClick handler, which leads back here; the flag ends that
  // second pass at once.
  if (updating_) return;
  updating_ = true;
  // A spec such as *.txt can match several files, so the destination has to be a directory.
  // Clearing the box by hand brings the check back.
  if (HasWildcards(edtSource->Text())) chkTargetIsDir->SetChecked(true);
  // Recursion needs a directory target with its subfolders created, so both boxes are checked and
  // locked. Turning it off only unlocks them; their checks stay.
  if (chkRecurse->Checked()) {
    chkForce->SetChecked(true);
    chkTargetIsDir->SetChecked(true);
    chkForce->SetEnabled(false);
    chkTargetIsDir->SetEnabled(false);
  } else {
    chkForce->SetEnabled(true);
    chkTargetIsDir->SetEnabled(true);
  }
  updating_ = false;
}

void TCopyFrame::BrowseSource() {
  std::string path;
  if (BrowseForActionFile(action_, edtSource->Text(), kFileTitle, kFileFilter, "", 0, path)) edtSource->SetText(path);
}

void TCopyFrame::BrowseDestination() {
  std::string path;
  const std::string start = BrowseStartText(action_, edtDestination->Text());
  if (chkTargetIsDir->Checked()) {
    // Browsing starts from the folder part: /data/out/a.txt gives /data/out/. An empty start text
    // is passed on as empty.
    const std::string folder = start.empty() ? "" : IncludeTrailingPathDelimiter(ExtractFilePath(start));
    if (TUIFunctions::ActionBrowseForDirectory(BrowseCaller(action_), folder, "Select Destination Directory", path))
      edtDestination->SetText(path);
  } else if (TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), start, kFileTitle, kFileFilter, "", 0, path)) {
    edtDestination->SetText(path);
  }
}

void TCopyFrame::ReadActionData(ILWAction* action) {
  action_ = dynamic_cast<TCustomCopyFilesAction*>(action);
  if (!action_) return;
  filling_ = true;
  const std::string past = action_->VerbPast();
  // The constructor's captions end in a space so that the action's past-tense verb can complete
  // them here.
  chkFailIfZeroFiles->SetCaption(chkFailIfZeroFiles->Caption() + past);
  chkLogFiles->SetCaption(chkLogFiles->Caption() + past);
  edtSource->SetText(action_->GetFileSpec());
  edtDestination->SetText(action_->Target);
  chkTargetIsDir->SetChecked(action_->GetTargetIsDir());
  chkForce->SetChecked(action_->Force);
  chkRecurse->SetChecked(action_->GetRecurse());
  chkClearAttributes->SetChecked(action_->ClearAttributes);
  chkFailIfZeroFiles->SetChecked(action_->FailIfZeroFiles);
  chkLogFiles->SetChecked(action_->LogFilesAffected);
  // FailIfExists is tested first, as the action does when it meets an existing file, so it wins if
  // Overwrite is set too. With neither set, existing files are skipped.
  if (action_->FailIfExists) rbFailIfExists->SetChecked(true);
  else if (action_->Overwrite) rbOverwrite->SetChecked(true);
  else rbSkipExisting->SetChecked(true);
  chkOverwriteReadOnly->SetChecked(action_->OverwriteReadOnly);
  if (dynamic_cast<TMoveFilesAction*>(action_)) {
    // The move has no recursion: the logging boxes move up into its place.
    chkRecurse->SetVisible(false);
    // The boxes sit 20 apart, so hiding the one at 40 leaves a gap; the three below it go from 60,
    // 80 and 100 to 40, 60 and 80.
    chkClearAttributes->SetTop(40);
    chkFailIfZeroFiles->SetTop(60);
    chkLogFiles->SetTop(80);
  }
  filling_ = false;
  UpdateOverwriteReadOnly();
  // This can check boxes the action had off: with Recurse on, Force shows as checked and is stored
  // that way by the next write.
  UpdateOptions();
}

void TCopyFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TCustomCopyFilesAction*>(action);
  if (!a) return;
  a->FailIfExists = rbFailIfExists->Checked();
  a->Overwrite = rbOverwrite->Checked();
  a->OverwriteReadOnly = chkOverwriteReadOnly->Checked();
  // The order of the setters matters: a new wildcard spec and SetRecurse(true) both turn the
  // directory flag on, and SetTargetIsDir(false) clears recursion. If it came after them, a clear
  // box would undo both.
  a->SetTargetIsDir(chkTargetIsDir->Checked());
  a->SetFileSpec(edtSource->Text());
  a->Target = edtDestination->Text();
  a->Force = chkForce->Checked();
  a->SetRecurse(chkRecurse->Checked());
  a->ClearAttributes = chkClearAttributes->Checked();
  a->FailIfZeroFiles = chkFailIfZeroFiles->Checked();
  a->LogFilesAffected = chkLogFiles->Checked();
}

// ------------------------------------------------------------ TDeleteFilesFrame

TDeleteFilesFrame::TDeleteFilesFrame() : TLWFramePage("Details") {
  auto& spec = Add<TGroupBox>("grpFileSpec");
  spec.SetCaption("File spec");
  edtFileSpec = &spec.Add<TButtonEdit>("edtFileSpec");
  edtFileSpec->SetHint("Source Files");
  auto& options = Add<TGroupBox>("grpOptions");
  options.SetCaption("Options");
  chkDeleteReadOnly = &options.Add<TCheckBox>("chkDeleteReadOnly");
  chkDeleteReadOnly->SetCaption("Delete read only files");
  chkDeleteHidden = &options.Add<TCheckBox>("chkDeleteHidden");
  chkDeleteHidden->SetCaption("Delete hidden files");
  chkFailIfNoFile = &options.Add<TCheckBox>("chkFailIfNoFile");
  chkFailIfNoFile->SetCaption("Fail if zero files affected");
  // The path is taken over only when the browse call returns true; otherwise the typed spec stays.
  edtFileSpec->OnButtonClick = [this] {
    std::string path;
    if (BrowseForActionFile(action_, edtFileSpec->Text(), kFileTitle, kFileFilter, "", 0, path))
      edtFileSpec->SetText(path);
  };
}

void TDeleteFilesFrame::ReadActionData(ILWAction* action) {
  action_ = dynamic_cast<TCustomDeleteFilesAction*>(action);
  if (!action_) return;
  edtFileSpec->SetText(action_->FileSpec);
  chkDeleteReadOnly->SetChecked(action_->DeleteReadOnly);
  chkDeleteHidden->SetChecked(action_->DeleteHidden);
  chkFailIfNoFile->SetChecked(action_->FailIfNoFile);
}

void TDeleteFilesFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TCustomDeleteFilesAction*>(action);
  if (!a) return;
  a->FileSpec = edtFileSpec->Text();
  a->DeleteReadOnly = chkDeleteReadOnly->Checked();
  a->DeleteHidden = chkDeleteHidden->Checked();
  a->FailIfNoFile = chkFailIfNoFile->Checked();
}

std::vector<TPropertyPageFactory> TCopyFilesActionPages() { return {PageFactory<TCopyFrame>()}; }
// Moving uses the copy frame too; its ReadActionData recognises a TMoveFilesAction and hides the
// recursion box.
std::vector<TPropertyPageFactory> TMoveFilesActionPages() { return {PageFactory<TCopyFrame>()}; }
std::vector<TPropertyPageFactory> TDeleteFilesActionPages() { return {PageFactory<TDeleteFilesFrame>()}; }

}  // namespace lw
