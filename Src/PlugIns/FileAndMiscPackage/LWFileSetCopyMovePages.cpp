// The page of "FileSet Copy/Move": TFileSetCopyMoveFrame.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWFileSetCopyMove.h"
#include "Forms/LWFramePage.h"

namespace lw {

namespace {

// Edits the action through its controls, which are looked up by name, so the names given in the
// constructor must match those in ReadActionData, WriteActionData and UpdateEnabled. The four
// overwrite modes are spread over three radio buttons and one check box: owReadOnly is
// "rbOverwrite" with the read-only box ticked, owOverwrite the same button without it.
class TFileSetCopyMoveFrame : public TLWFramePage {
 public:
  TFileSetCopyMoveFrame() : TLWFramePage("FileSet Copy") {
    Add<TLabel>("lblFileSet").SetCaption("FileSet");
    Add<TComboBox>("cbFileSet").SetStyle(csDropDownList);
    Add<TLabel>("lblDestination").SetCaption("Destination directory");
    BrowseFolderButton(Add<TButtonEdit>("edtDestination"), "Select Destination Directory");
    // Copy/move and existing-file choices sit in separate group boxes, so that each set of radio
    // buttons has its own selection.
    auto& mode = Add<TGroupBox>("grpCopyMove");
    mode.SetCaption("Copy/Move files");
    mode.Add<TRadioButton>("rbCopy").SetCaption("Copy files");
    mode.Add<TRadioButton>("rbMove").SetCaption("Move files");
    auto& options = Add<TGroupBox>("grpOptions");
    options.SetCaption("Options");
    options.Add<TCheckBox>("chkRefresh").SetCaption("Refresh file set before starting");
    options.Add<TCheckBox>("chkRecreate").SetCaption("Recreate source hierarchy (relative to FileSet base directory)");
    options.Add<TCheckBox>("chkFailIfNotFound").SetCaption("Fail if any files not found");
    options.Add<TCheckBox>("chkClearAttributes").SetCaption("Clear attributes of created files");
    auto& existing = Add<TGroupBox>("grpExisting");
    existing.SetCaption("Existing files");
    auto& fail = existing.Add<TRadioButton>("rbFail");
    fail.SetCaption("Fail if any destination files exist");
    auto& skip = existing.Add<TRadioButton>("rbSkip");
    skip.SetCaption("Skip existing files");
    auto& overwrite = existing.Add<TRadioButton>("rbOverwrite");
    overwrite.SetCaption("Overwrite existing files");
    Add<TCheckBox>("chkOverwriteReadOnly").SetCaption("Overwrite read-only files");
    // Each of the three buttons gets the handler, because leaving "rbOverwrite" must disable the
    // read-only box just as choosing it enables the box.
    for (TRadioButton* rb : {&fail, &skip, &overwrite}) rb->OnClick = [this] { UpdateEnabled(); };
  }

  void ReadActionData(ILWAction* action) override {
    // The destination's browse button uses the stored action when it is clicked, long after this
    // call.
    action_ = action;
    auto& a = PageAction<TLWFileSetCopyMoveAction>(action, "FileSet Copy");
    auto& sets = Find<TComboBox>("cbFileSet");
    // The list is filled before the stored name is selected from it.
    sets.SetItems(ProjectFileSetNames(action));
    sets.SetText(a.FileSetName);
    Find<TButtonEdit>("edtDestination").SetText(a.DestinationFolder);
    Find<TRadioButton>(a.Move ? "rbMove" : "rbCopy").SetChecked(true);
    Find<TCheckBox>("chkRefresh").SetChecked(a.RefreshBefore);
    Find<TCheckBox>("chkRecreate").SetChecked(a.RecreateHierarchy);
    Find<TCheckBox>("chkFailIfNotFound").SetChecked(a.FailIfFileNotFound);
    Find<TCheckBox>("chkClearAttributes").SetChecked(a.ClearAttributes);
    // Both overwriting modes select "rbOverwrite"; the check box below tells them apart.
    const char* radio = a.OverwriteMode == owFail ? "rbFail" : a.OverwriteMode == owIgnore ? "rbSkip" : "rbOverwrite";
    Find<TRadioButton>(radio).SetChecked(true);
    Find<TCheckBox>("chkOverwriteReadOnly").SetChecked(a.OverwriteMode == owReadOnly);
    // Brings the read-only box in line with the loaded mode without relying on a click event.
    UpdateEnabled();
  }

  // Reverses ReadActionData. The read-only box counts only together with "rbOverwrite": ticked
  // while "rbSkip" is selected, it still gives owIgnore. When neither of those buttons is selected
  // the mode becomes owFail.
  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TLWFileSetCopyMoveAction>(action, "FileSet Copy");
    a.FileSetName = Find<TComboBox>("cbFileSet").Text();
    a.DestinationFolder = Find<TButtonEdit>("edtDestination").Text();
    a.Move = Find<TRadioButton>("rbMove").Checked();
    a.RefreshBefore = Find<TCheckBox>("chkRefresh").Checked();
    a.RecreateHierarchy = Find<TCheckBox>("chkRecreate").Checked();
    a.FailIfFileNotFound = Find<TCheckBox>("chkFailIfNotFound").Checked();
    a.ClearAttributes = Find<TCheckBox>("chkClearAttributes").Checked();
    if (Find<TRadioButton>("rbSkip").Checked()) a.OverwriteMode = owIgnore;
    else if (Find<TRadioButton>("rbOverwrite").Checked())
      a.OverwriteMode = Find<TCheckBox>("chkOverwriteReadOnly").Checked() ? owReadOnly : owOverwrite;
    else a.OverwriteMode = owFail;
  }

 private:
  // Only enables or disables the box; its tick is kept, so switching to another choice and back
  // does not lose it.
  void UpdateEnabled() {
    Find<TCheckBox>("chkOverwriteReadOnly").SetEnabled(Find<TRadioButton>("rbOverwrite").Checked());
  }
};

}  // namespace

// Hands out a factory rather than a frame, as the frame class is local to this source.
std::vector<TPropertyPageFactory> TLWFileSetCopyMoveActionPages() { return {PageFactory<TFileSetCopyMoveFrame>()}; }

}  // namespace lw
