// Pages of the text file actions: TConcatFilesFrame, TCreateFileFrame and
// TReadFileFrame.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWTextFileActions.h"

#include "Platform/PathUtils.h"

namespace lw {

namespace {

// The page keeps no copy of the settings: they live in the controls between ReadActionData and
// WriteActionData. Both look the controls up by the names given in the constructor, so a renamed
// control must be changed in all three places.
class TConcatFilesFrame : public TLWFramePage {
 public:
  TConcatFilesFrame() : TLWFramePage("Concat Files") {
    Add<TLabel>("lblSource1").SetCaption("Source file one:");
    auto& s1 = Add<TButtonEdit>("txtSource1");
    Add<TLabel>("lblSource2").SetCaption("Source file two (optional if appending file 1 to destination):");
    auto& s2 = Add<TButtonEdit>("txtSource2");
    Add<TLabel>("lblDest").SetCaption("Destination file:");
    auto& dest = Add<TButtonEdit>("txtDest");
    auto& group = Add<TGroupBox>("grpExists");
    group.SetCaption("If destination file exists");
    group.Add<TRadioButton>("rbFail").SetCaption("Fail if exists");
    group.Add<TRadioButton>("rbAppend").SetCaption("Append to if exists");
    group.Add<TRadioButton>("rbOverwrite").SetCaption("Overwrite if exists");
    BrowseOpen(s1);
    BrowseOpen(s2);
    // Captures the edit box by reference, so the box has to live as long as its handler. A
    // cancelled dialog leaves the typed path alone.
    dest.OnButtonClick = [this, &dest] {
      TSaveDialog dialog;
      dialog.FileName = BrowseStartText(action_, dest.Text());
      if (dialog.Execute()) dest.SetText(dialog.FileName);
    };
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TConcatAction>(action, "Concat Files");
    Find<TButtonEdit>("txtSource1").SetText(a.SourceFile1);
    Find<TButtonEdit>("txtSource2").SetText(a.SourceFile2);
    Find<TButtonEdit>("txtDest").SetText(a.DestinationFile);
    static const char* const radios[] = {"rbFail", "rbAppend", "rbOverwrite"};
    // The array follows the order of TDestExistsAct, whose value is the index: AppendIfExists is 1
    // and checks "rbAppend". The value must stay within 0 to 2, and a new enum value needs a radio
    // name at the same position.
    Find<TRadioButton>(radios[a.DestExistsAction]).SetChecked(true);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TConcatAction>(action, "Concat Files");
    a.SourceFile1 = Find<TButtonEdit>("txtSource1").Text();
    a.SourceFile2 = Find<TButtonEdit>("txtSource2").Text();
    a.DestinationFile = Find<TButtonEdit>("txtDest").Text();
    // With neither "rbAppend" nor "rbOverwrite" checked the result is FailIfExists, so a page
    // without a selection gives the choice that leaves an existing destination alone.
    a.DestExistsAction = Find<TRadioButton>("rbAppend").Checked()      ? AppendIfExists
                         : Find<TRadioButton>("rbOverwrite").Checked() ? OverwriteIfExists
                                                                       : FailIfExists;
  }

 private:
  // Shared by both source boxes. The start text is worked out at the click, not here, because
  // action_ is set only by ReadActionData and the user may have typed a new path since.
  void BrowseOpen(TButtonEdit& edit) {
    edit.OnButtonClick = [this, &edit] {
      TOpenDialog dialog;
      dialog.FileName = BrowseStartText(action_, edit.Text());
      if (dialog.Execute()) edit.SetText(dialog.FileName);
    };
  }
};

class TCreateFileFrame : public TLWFramePage {
 public:
  TCreateFileFrame() : TLWFramePage("Create Text File") {
    Add<TLabel>("lblNewFile").SetCaption("New file location");
    auto& file = Add<TButtonEdit>("edtNewFile");
    Add<TLabel>("lblEncoding").SetCaption("Encoding :");
    auto& encoding = Add<TComboBox>("cbEncoding");
    encoding.SetStyle(csDropDownList);
    // The position in this list is the number stored in Encoding and read by TextFileEncoding: 0
    // ANSI, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE. Moving an item would change the meaning of stored
    // actions.
    encoding.SetItems({"Ansi", "UTF8", "UTF16", "UTF16 Big Endian"});
    Add<TCheckBox>("chkOverwrite").SetCaption("Overwrite existing file");
    Add<TCheckBox>("chkCreateDir").SetCaption("Create directory if required");
    Add<TCheckBox>("chkWriteBOM").SetCaption("Write byte order mark");
    Add<TLabel>("lblContents").SetCaption("File contents");
    Add<TMemo>("memContents");
    file.OnButtonClick = [this, &file] {
      TSaveDialog dialog;
      dialog.Filter = "Text Files (*.txt)|*.txt|All Files|*.*";
      dialog.DefaultExt = "*.txt";
      // Only the folder of the current path is handed to the dialog; the file name itself is not
      // filled in.
      dialog.InitialDir = ExtractFileDir(BrowseStartText(action_, file.Text()));
      if (dialog.Execute()) file.SetText(dialog.FileName);
    };
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TLWCreateTextFileAction>(action, "Create Text File");
    Find<TButtonEdit>("edtNewFile").SetText(a.NewFileName);
    // An encoding outside 0 to 3 shows as "Ansi", which agrees with TextFileEncoding: a stored 7
    // selects item 0. Writing the page back then stores 0 in place of the 7.
    Find<TComboBox>("cbEncoding").SetItemIndex(a.Encoding >= 0 && a.Encoding <= 3 ? a.Encoding : 0);
    Find<TCheckBox>("chkOverwrite").SetChecked(a.OverwriteExisting);
    Find<TCheckBox>("chkCreateDir").SetChecked(a.CreateDirectory);
    Find<TCheckBox>("chkWriteBOM").SetChecked(a.WriteBOM);
    Find<TMemo>("memContents").SetText(a.FileContents);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TLWCreateTextFileAction>(action, "Create Text File");
    a.NewFileName = Find<TButtonEdit>("edtNewFile").Text();
    // A combo box without a selection reports -1, which becomes 0 (ANSI) here.
    a.Encoding = std::max(0, Find<TComboBox>("cbEncoding").ItemIndex());
    a.OverwriteExisting = Find<TCheckBox>("chkOverwrite").Checked();
    a.CreateDirectory = Find<TCheckBox>("chkCreateDir").Checked();
    a.WriteBOM = Find<TCheckBox>("chkWriteBOM").Checked();
    a.FileContents = Find<TMemo>("memContents").Text();
  }
};

// Moves the settings of the read action to and from the controls. "Put in variable", the variable
// name and the escape flag are stored independently, so unchecking the first does not lose the
// other two.
class TReadFileFrame : public TLWFramePage {
 public:
  TReadFileFrame() : TLWFramePage("Read File") {
    Add<TLabel>("lblFile").SetCaption("Filename");
    auto& file = Add<TButtonEdit>("edtFile");
    Add<TCheckBox>("chkAllowShared").SetCaption("Allow reading of files in use by other processes.");
    Add<TCheckBox>("chkPutInVar").SetCaption("Put file contents into Variable");
    Add<TVariableCombo>("cbVariable").SetUpdatableOnly(true);
    Add<TCheckBox>("chkEscape").SetCaption("Escape any variables");
    BrowseFileButton(file, "Select File", "Text files (*.txt)|*.txt|All Files|*.*");
  }

  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = PageAction<TLWReadTextFileAction>(action, "Read File");
    Find<TButtonEdit>("edtFile").SetText(a.FileName);
    Find<TCheckBox>("chkAllowShared").SetChecked(a.AllowSharedReading);
    Find<TCheckBox>("chkPutInVar").SetChecked(a.PutContentsInVar);
    auto& variable = Find<TVariableCombo>("cbVariable");
    // The list is refreshed before the name is set, so that the action's variable name is the last
    // thing put into the box.
    variable.Refresh();
    variable.SetText(a.LWVariable);
    Find<TCheckBox>("chkEscape").SetChecked(a.EscapeVariables);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = PageAction<TLWReadTextFileAction>(action, "Read File");
    a.FileName = Find<TButtonEdit>("edtFile").Text();
    a.AllowSharedReading = Find<TCheckBox>("chkAllowShared").Checked();
    a.PutContentsInVar = Find<TCheckBox>("chkPutInVar").Checked();
    a.LWVariable = Find<TVariableCombo>("cbVariable").Text();
    a.EscapeVariables = Find<TCheckBox>("chkEscape").Checked();
  }
};

}  // namespace

// The frames are local to this source, so these three functions are the way for other code to get
// at the pages. Each returns a list with a single factory.
std::vector<TPropertyPageFactory> TConcatActionPages() { return {PageFactory<TConcatFilesFrame>()}; }
std::vector<TPropertyPageFactory> TLWCreateTextFileActionPages() { return {PageFactory<TCreateFileFrame>()}; }
std::vector<TPropertyPageFactory> TLWReadTextFileActionPages() { return {PageFactory<TReadFileFrame>()}; }

}  // namespace lw
