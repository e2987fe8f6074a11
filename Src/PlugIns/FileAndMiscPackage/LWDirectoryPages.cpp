// Pages of the folder actions: TFileOrDirFrame with TCreateDirectoryFrame
// and TDeleteDirFrame, TMoveDirectoryFrame and TRenameDirFrame.

#include "PlugIns/FileAndMiscPackage/LWDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

namespace lw {

namespace {

// Common page for the create and delete actions. The constructor adds the controls under fixed
// names, and the read and write methods look them up again by those names, so a renamed control
// must be changed in both places. Derived pages add their own controls after these.
class TFileOrDirFrame : public TLWFramePage {
 public:
  TFileOrDirFrame(const std::string& label, const std::string& heading) : TLWFramePage("Details") {
    Add<TLabel>("lblHeading").SetCaption(heading);
    Add<TLabel>("lblFileOrDir").SetCaption(label);
    BrowseFolderButton(Add<TButtonEdit>("txtFileOrDir"), "Select Directory");
    Add<TCheckBox>("chkForce").SetCaption("Force directories");
    Add<TCheckBox>("chkDeleteTree").SetCaption("Delete tree");
  }

  // Loads through the base action type, so the same code serves both descendants; what differs
  // between them comes from GetFlags and from the cast to the delete action.
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TFileOrDirectoryAction>(action, "Details");
    Find<TButtonEdit>("txtFileOrDir").SetText(a.FileOrDirectory);
    auto& force = Find<TCheckBox>("chkForce");
    // With the create action 17 & 16 gives 16 and the box shows; with the delete action 1 & 16
    // gives 0 and it stays hidden.
    force.SetVisible((a.GetFlags() & kFileOrDirShowForce) != 0);
    force.SetChecked(a.Force);
    auto& tree = Find<TCheckBox>("chkDeleteTree");
    // The cast gives null for a create action, which is why del is tested before DeleteTree is
    // read below.
    auto* del = dynamic_cast<TDeleteDirectoryAction*>(&a);
    tree.SetVisible(false);  // the delete page shows its own "Delete tree" option
    tree.SetChecked(del && del->DeleteTree);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TFileOrDirectoryAction>(action, "Details");
    a.FileOrDirectory = Find<TButtonEdit>("txtFileOrDir").Text();
    // Visibility stands for the flag tested on loading, so saving a delete action does not touch
    // its Force value.
    if (Find<TCheckBox>("chkForce").Visible()) a.Force = Find<TCheckBox>("chkForce").Checked();
  }
};

class TCreateDirectoryFrame : public TFileOrDirFrame {
 public:
  TCreateDirectoryFrame() : TFileOrDirFrame("New directory name", "Create directory") {
    Add<TLabel>("lblNote").SetCaption(
        "Use force directories to create a directory and all parent directories that do not already exist.");
  }
};

// Adds the delete options to the common page. Its chkTree is a different control from the base
// page's hidden chkDeleteTree, and DeleteTree is saved from chkTree alone.
class TDeleteDirFrame : public TFileOrDirFrame {
 public:
  TDeleteDirFrame() : TFileOrDirFrame("Directory", "Delete directory") {
    auto& options = Add<TGroupBox>("grpOptions");
    options.SetCaption("Options");
    options.Add<TCheckBox>("chkTree").SetCaption("Delete all files in all subdirectories (\"Delete tree\")");
    options.Add<TCheckBox>("chkReadOnly").SetCaption("Delete read only directories");
    options.Add<TCheckBox>("chkHidden").SetCaption("Delete hidden directories");
    options.Add<TCheckBox>("chkLog").SetCaption("Log each file and directory deleted");
    options.Add<TCheckBox>("chkFailIfMissing").SetCaption("Fail if directory does not exist");
  }

  void ReadActionData(ILWAction* action) override {
    // The base call fills in the path and sets action_; the lines after it deal only with the
    // options this page adds.
    TFileOrDirFrame::ReadActionData(action);
    auto& a = PageAction<TDeleteDirectoryAction>(action, "Details");
    Find<TCheckBox>("chkTree").SetChecked(a.DeleteTree);
    Find<TCheckBox>("chkReadOnly").SetChecked(a.DeleteReadOnly);
    Find<TCheckBox>("chkHidden").SetChecked(a.DeleteHidden);
    Find<TCheckBox>("chkLog").SetChecked(a.LogDeletedFiles);
    Find<TCheckBox>("chkFailIfMissing").SetChecked(a.FailIfNoDirectory);
  }

  void WriteActionData(ILWAction* action) override {
    // The base call stores the path. It leaves Force alone here, because that box is hidden for
    // the delete action.
    TFileOrDirFrame::WriteActionData(action);
    auto& a = PageAction<TDeleteDirectoryAction>(action, "Details");
    a.DeleteTree = Find<TCheckBox>("chkTree").Checked();
    a.DeleteReadOnly = Find<TCheckBox>("chkReadOnly").Checked();
    a.DeleteHidden = Find<TCheckBox>("chkHidden").Checked();
    a.LogDeletedFiles = Find<TCheckBox>("chkLog").Checked();
    a.FailIfNoDirectory = Find<TCheckBox>("chkFailIfMissing").Checked();
  }
};

// Edits the two paths of a move as plain text. Nothing is checked here, so empty paths are passed
// on to the action as they are.
class TMoveDirectoryFrame : public TLWFramePage {
 public:
  TMoveDirectoryFrame() : TLWFramePage("Move Directory") {
    Add<TLabel>("lblSource").SetCaption("Source");
    BrowseFolderButton(Add<TButtonEdit>("txtDirectory"), "Select Directory");
    Add<TLabel>("lblDestination").SetCaption("Destination");
    BrowseFolderButton(Add<TButtonEdit>("txtDestinationDirectory"), "Select Directory");
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TLWMoveDirectoryAction>(action, "Move Directory");
    Find<TButtonEdit>("txtDirectory").SetText(a.Directory);
    Find<TButtonEdit>("txtDestinationDirectory").SetText(a.DestinationDirectory);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TLWMoveDirectoryAction>(action, "Move Directory");
    a.Directory = Find<TButtonEdit>("txtDirectory").Text();
    a.DestinationDirectory = Find<TButtonEdit>("txtDestinationDirectory").Text();
  }
};

// One page for two modes. The radio buttons choose between renaming a directory and renaming a
// file, and UpdateEnabled makes the other controls follow that choice.
class TRenameDirFrame : public TLWFramePage {
 public:
  TRenameDirFrame() : TLWFramePage("Rename File or Directory") {
    auto& dir = Add<TRadioButton>("rbDir");
    dir.SetCaption("Rename directory");
    BrowseFolderButton(Add<TButtonEdit>("txtDir"), "Select the folder to rename");
    auto& file = Add<TRadioButton>("rbFile");
    file.SetCaption("Rename file");
    BrowseFileButton(Add<TButtonEdit>("txtFile"), "Select File", "All Files (*.*)|*.*");
    Add<TLabel>("lblNewName").SetCaption("New name");
    Add<TEdit>("edtNewName");
    Add<TCheckBox>("chkOverwrite").SetCaption("Overwrite Existing File");
    // Both buttons need the handler, since a click on either one changes the mode.
    dir.OnClick = [this] { UpdateEnabled(); };
    file.OnClick = [this] { UpdateEnabled(); };
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TRenameDirAction>(action, "Rename File or Directory");
    Find<TButtonEdit>("txtDir").SetText(a.SourceDirectory);
    Find<TButtonEdit>("txtFile").SetText(a.SourceFile);
    Find<TEdit>("edtNewName").SetText(a.NewDirName);
    Find<TCheckBox>("chkOverwrite").SetChecked(a.OverWriteExisting);
    // Checks the button for the stored mode. This must come before UpdateEnabled, which reads
    // rbFile to decide what to enable.
    Find<TRadioButton>(a.RenameDir ? "rbDir" : "rbFile").SetChecked(true);
    UpdateEnabled();
  }

  // Saves the texts of both modes, disabled boxes included, so the path of the inactive mode is
  // still there when the user switches back.
  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TRenameDirAction>(action, "Rename File or Directory");
    a.RenameDir = Find<TRadioButton>("rbDir").Checked();
    a.SourceDirectory = Find<TButtonEdit>("txtDir").Text();
    a.SourceFile = Find<TButtonEdit>("txtFile").Text();
    a.NewDirName = Find<TEdit>("edtNewName").Text();
    a.OverWriteExisting = Find<TCheckBox>("chkOverwrite").Checked();
  }

 private:
  // Derives the enabled state from rbFile alone: file mode enables the file box and the overwrite
  // option, directory mode enables the folder box. It must run after each change of mode, whether
  // from a click or from loading.
  void UpdateEnabled() {
    const bool file = Find<TRadioButton>("rbFile").Checked();
    Find<TButtonEdit>("txtDir").SetEnabled(!file);
    Find<TButtonEdit>("txtFile").SetEnabled(file);
    Find<TCheckBox>("chkOverwrite").SetEnabled(file);
  }
};

}  // namespace

// These four functions give each action its list of page factories, one page apiece. The frame
// classes are local to this source file, so the functions are the way to reach them from outside.
std::vector<TPropertyPageFactory> TCreateDirectoryActionPages() { return {PageFactory<TCreateDirectoryFrame>()}; }
std::vector<TPropertyPageFactory> TDeleteDirectoryActionPages() { return {PageFactory<TDeleteDirFrame>()}; }
std::vector<TPropertyPageFactory> TLWMoveDirectoryActionPages() { return {PageFactory<TMoveDirectoryFrame>()}; }
std::vector<TPropertyPageFactory> TRenameDirActionPages() { return {PageFactory<TRenameDirFrame>()}; }

}  // namespace lw
