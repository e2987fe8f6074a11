/*
 * Builds the settings pages for the copy, move and delete file actions and carries values between
 * their controls and the action being edited. Each frame's constructor creates the controls and
 * records bindings; ReadActionData fills the controls through those bindings, and WriteActionData
 * sends them back the same way. On the copy and move page some boxes depend on others, so its
 * handlers are held back during a fill and the dependent states are worked out once at the end.
 * The order of its bindings matters too, because some setters of the action change other settings.
 */
#include "PlugIns/FileAndMiscPackage/LWCopyPages.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

#include "Platform/PathUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {
namespace {

constexpr const char* kFileTitle = "Select File";
constexpr const char* kFileFilter = "All Files (*.*)|*.*";
// The logging captions; the page adds the action's past-tense verb.
constexpr const char* kFailIfZeroFiles = "Fail if zero files ";
constexpr const char* kLogFiles = "Log files ";

// Looks at the text as typed. Nothing is expanded first, so a wildcard that comes only from a
// variable's value is not noticed.
bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

}  // namespace

// ------------------------------------------------------------ TCopyFrame

TCopyFrame::TCopyFrame() : TLWFramePage("Details") {
  auto& source = Control<TGroupBox>("grpSource", "Source");
  edtSource = &source.Add<TButtonEdit>("edtSource");
  edtSource->SetHint("Source Files");
  auto& destination = Control<TGroupBox>("grpDestination", "Destination");
  edtDestination = &destination.Add<TButtonEdit>("edtDestination");
  edtDestination->SetHint("Destination");

  auto& options = Control<TGroupBox>("grpOptions", "Options");
  chkTargetIsDir = &AddCaptioned<TCheckBox>(options, "chkTargetIsDir", "Destination is a directory");
  chkForce = &AddCaptioned<TCheckBox>(options, "chkForce", "Force directories (create directory structure)");
  chkRecurse = &AddCaptioned<TCheckBox>(options, "chkRecurse", "Recurse");
  chkClearAttributes = &AddCaptioned<TCheckBox>(options, "chkClearAttributes", "Clear attributes");
  chkFailIfZeroFiles = &AddCaptioned<TCheckBox>(options, "chkFailIfZeroFiles", kFailIfZeroFiles);
  chkLogFiles = &AddCaptioned<TCheckBox>(options, "chkLogFiles", kLogFiles);
  // The rows are 20 apart. ReadActionData relies on this spacing when it closes the gap left by
  // the hidden recursion box.
  chkTargetIsDir->SetTop(0);
  chkForce->SetTop(20);
  chkRecurse->SetTop(40);
  chkClearAttributes->SetTop(60);
  chkFailIfZeroFiles->SetTop(80);
  chkLogFiles->SetTop(100);

  auto& existing = Control<TGroupBox>("grpExisting", "Existing files");
  rbFailIfExists = &AddCaptioned<TRadioButton>(existing, "rbFailIfExists", "Fail if any destination files exist");
  rbSkipExisting = &AddCaptioned<TRadioButton>(existing, "rbSkipExisting", "Skip existing files");
  rbOverwrite = &AddCaptioned<TRadioButton>(existing, "rbOverwrite", "Overwrite existing files");
  chkOverwriteReadOnly = &AddCaptioned<TCheckBox>(existing, "chkOverwriteReadOnly", "Overwrite read-only files");

  // Stays quiet while ReadActionData fills the controls, so that boxes are not adjusted from a mix
  // of old and new values. That method calls UpdateOptions itself once all values are in place.
  auto update = [this] {
    if (!filling_) UpdateOptions();
  };
  edtSource->OnChange = update;
  edtDestination->OnChange = update;
  chkRecurse->OnClick = update;
  chkTargetIsDir->OnClick = update;
  // These need no test of filling_: the handler only derives an enabled state, so running it
  // halfway through a fill changes no setting.
  for (TRadioButton* rb : {rbFailIfExists, rbSkipExisting, rbOverwrite})
    rb->OnClick = [this] { UpdateOverwriteReadOnly(); };
  BrowseFileButton(*edtSource, kFileTitle, kFileFilter, "", 0);
  edtDestination->OnButtonClick = [this] { BrowseDestination(); };
  // Has to come last, as the bindings dereference the control pointers set above.
  BindSettings();
}

// Written in this order: the destination-is-a-folder setting before the
// source (whose wildcards set it) and the recursion (which sets it too).
void TCopyFrame::BindSettings() {
  using A = TCustomCopyFilesAction;
  // The three existing-file buttons are one mode held in two settings.
  bindings_.Bind(
      [this](const A& a) {
        // FailIfExists is tested first, so an action with both settings true shows as "Fail" and
        // has Overwrite false once the page is written back.
        if (a.FailIfExists) rbFailIfExists->SetChecked(true);
        else if (a.Overwrite) rbOverwrite->SetChecked(true);
        else rbSkipExisting->SetChecked(true);
      },
      [this](A& a) {
        // "Skip existing files" has no setting of its own: it is stored as both of these being
        // false.
        a.FailIfExists = rbFailIfExists->Checked();
        a.Overwrite = rbOverwrite->Checked();
      });
  bindings_.Check(*chkOverwriteReadOnly, &A::OverwriteReadOnly);
  // Goes through the setter because clearing this setting also clears Recurse. The recursion is
  // written further down, so its own box has the last word.
  bindings_.Bind([this](const A& a) { chkTargetIsDir->SetChecked(a.GetTargetIsDir()); },
                 [this](A& a) { a.SetTargetIsDir(chkTargetIsDir->Checked()); });
  bindings_.Bind([this](const A& a) { edtSource->SetText(a.GetFileSpec()); },
                 [this](A& a) { a.SetFileSpec(edtSource->Text()); });
  bindings_.Text(*edtDestination, &A::Target);
  bindings_.Check(*chkForce, &A::Force);
  bindings_.Bind([this](const A& a) { chkRecurse->SetChecked(a.GetRecurse()); },
                 [this](A& a) { a.SetRecurse(chkRecurse->Checked()); });
  bindings_.Check(*chkClearAttributes, &A::ClearAttributes);
  bindings_.Check(*chkFailIfZeroFiles, &A::FailIfZeroFiles);
  bindings_.Check(*chkLogFiles, &A::LogFilesAffected);
}

// Only greys the box out. Its tick is kept and is still written to the action when another mode is
// chosen.
void TCopyFrame::UpdateOverwriteReadOnly() { chkOverwriteReadOnly->SetEnabled(rbOverwrite->Checked()); }

// Applies the rules between the boxes. They work in one direction: unticking the recursion unlocks
// the other two but leaves them ticked, and removing the wildcard from the source leaves the
// directory box ticked as well.
void TCopyFrame::UpdateOptions() {
  // chkTargetIsDir has this method behind its click handler, so changing it below could lead back
  // here. The flag makes such an inner call return at once.
  if (updating_) return;
  updating_ = true;
  // The box stays enabled, but unticking it runs this method again, which ticks it once more as
  // long as the source has a wildcard.
  if (HasWildcards(edtSource->Text())) chkTargetIsDir->SetChecked(true);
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

// Offers a folder or a file dialog according to the directory box. The destination changes only
// when the dialog reports a choice.
void TCopyFrame::BrowseDestination() {
  std::string path;
  const std::string start = BrowseStartText(action_, edtDestination->Text());
  if (chkTargetIsDir->Checked()) {
    // The last part of the start text counts as a name, so C:\Data\Out opens at C:\Data\. An empty
    // start text bypasses the path functions and stays empty, so it cannot turn into a lone
    // delimiter.
    const std::string folder = start.empty() ? "" : IncludeTrailingPathDelimiter(ExtractFilePath(start));
    if (TUIFunctions::ActionBrowseForDirectory(BrowseCaller(action_), folder, "Select Destination Directory", path))
      edtDestination->SetText(path);
  } else if (TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), start, kFileTitle, kFileFilter, "", 0, path)) {
    edtDestination->SetText(path);
  }
}

// An action that is neither a copy nor a move leaves the page as it was.
void TCopyFrame::ReadActionData(ILWAction* action) {
  auto* copy = dynamic_cast<TCustomCopyFilesAction*>(action);
  if (!copy) return;
  Remember(copy);
  filling_ = true;
  // "Copied" or "Moved" ends the two logging captions.
  const std::string past = copy->VerbPast();
  chkFailIfZeroFiles->SetCaption(std::string(kFailIfZeroFiles) + past);
  chkLogFiles->SetCaption(std::string(kLogFiles) + past);
  bindings_.Read(*copy);
  if (dynamic_cast<TMoveFilesAction*>(copy)) {
    // The move has no recursion: the logging boxes move up into its place.
    chkRecurse->SetVisible(false);
    // Each box goes up by one row: 60 to 40, 80 to 60 and 100 to 80.
    chkClearAttributes->SetTop(40);
    chkFailIfZeroFiles->SetTop(60);
    chkLogFiles->SetTop(80);
  }
  filling_ = false;
  // Makes up for the handlers held back during the fill. An action with Recurse on and Force off
  // therefore opens with Force ticked and locked, and writing the page stores it as on.
  UpdateOverwriteReadOnly();
  UpdateOptions();
}

void TCopyFrame::WriteActionData(ILWAction* action) {
  if (auto* copy = dynamic_cast<TCustomCopyFilesAction*>(action)) bindings_.Write(*copy);
}

// ------------------------------------------------------------ TDeleteFilesFrame

TDeleteFilesFrame::TDeleteFilesFrame() : TLWFramePage("Details") {
  auto& spec = Control<TGroupBox>("grpFileSpec", "File spec");
  edtFileSpec = &spec.Add<TButtonEdit>("edtFileSpec");
  edtFileSpec->SetHint("Source Files");
  auto& options = Control<TGroupBox>("grpOptions", "Options");
  chkDeleteReadOnly = &AddCaptioned<TCheckBox>(options, "chkDeleteReadOnly", "Delete read only files");
  chkDeleteHidden = &AddCaptioned<TCheckBox>(options, "chkDeleteHidden", "Delete hidden files");
  chkFailIfNoFile = &AddCaptioned<TCheckBox>(options, "chkFailIfNoFile", "Fail if zero files affected");
  BrowseFileButton(*edtFileSpec, kFileTitle, kFileFilter, "", 0);
  using A = TCustomDeleteFilesAction;
  // None of these settings affects another, so plain member bindings are enough and their order is
  // free.
  bindings_.Text(*edtFileSpec, &A::FileSpec);
  bindings_.Check(*chkDeleteReadOnly, &A::DeleteReadOnly);
  bindings_.Check(*chkDeleteHidden, &A::DeleteHidden);
  bindings_.Check(*chkFailIfNoFile, &A::FailIfNoFile);
}

void TDeleteFilesFrame::ReadActionData(ILWAction* action) {
  auto* del = dynamic_cast<TCustomDeleteFilesAction*>(action);
  if (!del) return;
  Remember(del);
  bindings_.Read(*del);
}

void TDeleteFilesFrame::WriteActionData(ILWAction* action) {
  if (auto* del = dynamic_cast<TCustomDeleteFilesAction*>(action)) bindings_.Write(*del);
}

// Copy and move get the same frame class. The frame learns which one it serves only when
// ReadActionData receives the action.
std::vector<TPropertyPageFactory> TCopyFilesActionPages() { return {PageFactory<TCopyFrame>()}; }
std::vector<TPropertyPageFactory> TMoveFilesActionPages() { return {PageFactory<TCopyFrame>()}; }
std::vector<TPropertyPageFactory> TDeleteFilesActionPages() { return {PageFactory<TDeleteFilesFrame>()}; }

}  // namespace lw
