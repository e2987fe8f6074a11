// Pages of the text actions: the deprecated replace, write to text file,
// sort and get text at index.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWTextListActions.h"
#include "PlugIns/FileAndMiscPackage/LWTextReplaceAction.h"

namespace lw {
namespace {

// Shared by TTextSourceFrame, so the sort and get-line pages offer the same two file types. Labels
// and masks alternate between the bars, and each label needs its mask right after it.
const char* kTextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// Edits the settings of a TCustomTextReplaceAction. ReadActionData fills the controls from the
// action and WriteActionData copies them back. In between nothing reaches the action, so edits
// count only once WriteActionData runs. The cast to the base class lets the page serve any action
// derived from it.
class TfrmTextReplace : public TLWFramePage {
 public:
  TfrmTextReplace() : TLWFramePage("Details") {
    const char* filter = "Text Files (*.txt)|*.txt|INI Files (*.ini)|*.ini|All Files (*.*)|*.*";
    Control<TLabel>("lblFilename", "Filename:");
    txtFilename = &FileEdit("txtFilename", "Select File", filter, true, "*.*");
    Control<TLabel>("lblNewFileName", "New filename (leave blank to overwrite original file):");
    txtNewFileName = &FileEdit("txtNewFileName", "Select File", filter, false, "*.*");
    chkReplaceVariables = &Control<TCheckBox>("chkReplaceVariables", "Replace variables");
    chkReplaceText = &Control<TCheckBox>("chkReplaceText", "Replace text");
    // The search and replace controls go into this panel rather than straight onto the page, so
    // UpdateEnabled can switch the group with one call. The two file names, the variable option
    // and the byte order mark option stay outside because they don't depend on "Replace text".
    pnlReplace = &Add<TPanel>("pnlReplace");
    pnlReplace->Add<TLabel>("lblSearch").SetCaption("Search text:");
    edtSearch = &pnlReplace->Add<TEdit>("edtSearch");
    pnlReplace->Add<TLabel>("lblReplace").SetCaption("Replace text:");
    edtReplace = &pnlReplace->Add<TEdit>("edtReplace");
    pnlReplace->Add<TLabel>("lblRepeat").SetCaption("Max replacements:");
    speRepeat = &pnlReplace->Add<TSpinEdit>("speRepeat");
    speRepeat->SetMaxValue(1000000);
    pnlReplace->Add<TLabel>("lblUnlimited").SetCaption("(0 = Unlimited)");
    chkCaseSensitive = &pnlReplace->Add<TCheckBox>("chkCaseSensitive");
    chkCaseSensitive->SetCaption("Case sensitive");
    chkWholeWords = &pnlReplace->Add<TCheckBox>("chkWholeWords");
    chkWholeWords->SetCaption("Replace whole words only");
    chkRegEx = &pnlReplace->Add<TCheckBox>("chkRegEx");
    chkRegEx->SetCaption("Match search string as regular expression");
    chkFailLess = &pnlReplace->Add<TCheckBox>("chkFailLess");
    chkFailLess->SetCaption("Fail if less than");
    speFailCount = &pnlReplace->Add<TSpinEdit>("speFailCount");
    speFailCount->SetMaxValue(1000000);
    pnlReplace->Add<TLabel>("lblReplacementsMade").SetCaption("replacements made");
    chkWriteBOM = &Control<TCheckBox>("chkWriteBOM", "Write byte order mark");
    // Both check boxes feed UpdateEnabled, so both need the handler. The lambdas capture this, so
    // the page must outlive its controls' events.
    chkReplaceText->OnClick = [this] { UpdateEnabled(); };
    chkRegEx->OnClick = [this] { UpdateEnabled(); };
    // Must come after all controls are created, because UpdateEnabled follows the pointers that
    // the lines above assign.
    UpdateEnabled();
  }
  // The cast is to a reference, so an action of another class raises std::bad_cast instead of
  // giving a null pointer. The closing UpdateEnabled brings the enabled state in line with the
  // loaded check boxes without relying on their click events.
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TCustomTextReplaceAction&>(*action);
    txtFilename->SetText(a.Filename);
    txtNewFileName->SetText(a.NewFileName);
    chkReplaceVariables->SetChecked(a.DoReplaceVariables);
    chkReplaceText->SetChecked(a.DoReplaceText);
    edtSearch->SetText(a.SearchText);
    edtReplace->SetText(a.ReplaceText);
    speRepeat->SetValue(a.DoRepeat);
    chkCaseSensitive->SetChecked(a.CaseSensitive);
    chkWholeWords->SetChecked(a.WholeWordsOnly);
    chkRegEx->SetChecked(a.MatchRegularExpression);
    chkFailLess->SetChecked(a.FailOnFewReplacements);
    speFailCount->SetValue(a.FailMinimumCount);
    chkWriteBOM->SetChecked(a.WriteBOM);
    UpdateEnabled();
  }
  // Values of disabled controls are stored too. Turning "Replace text" off therefore keeps the
  // search text and its options for the next time it is turned on.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TCustomTextReplaceAction&>(*action);
    a.Filename = txtFilename->Text();
    a.NewFileName = txtNewFileName->Text();
    a.DoReplaceVariables = chkReplaceVariables->Checked();
    a.DoReplaceText = chkReplaceText->Checked();
    a.SearchText = edtSearch->Text();
    a.ReplaceText = edtReplace->Text();
    a.DoRepeat = static_cast<int>(speRepeat->Value());
    a.CaseSensitive = chkCaseSensitive->Checked();
    a.WholeWordsOnly = chkWholeWords->Checked();
    a.MatchRegularExpression = chkRegEx->Checked();
    a.FailOnFewReplacements = chkFailLess->Checked();
    a.FailMinimumCount = static_cast<int>(speFailCount->Value());
    a.WriteBOM = chkWriteBOM->Checked();
  }

 private:
  // Called at the end of construction, after loading and on each click of the two check boxes it
  // reads. It changes only what can be edited, never the values.
  void UpdateEnabled() {
    pnlReplace->SetEnabled(chkReplaceText->Checked());
    // Case and whole-word options act only in the line-by-line search. ReplaceRegEx ignores both
    // and always matches without regard to case, so they are greyed out when a regular expression
    // is chosen.
    const bool lineRoad = chkReplaceText->Checked() && !chkRegEx->Checked();
    chkCaseSensitive->SetEnabled(lineRoad);
    chkWholeWords->SetEnabled(lineRoad);
  }
  // These pointers have no initial value. The constructor assigns each one, and a new control must
  // be created there before anything reads its pointer.
  TButtonEdit *txtFilename, *txtNewFileName;
  TCheckBox *chkReplaceVariables, *chkReplaceText, *chkCaseSensitive, *chkWholeWords, *chkRegEx, *chkFailLess,
      *chkWriteBOM;
  TPanel* pnlReplace;
  TEdit *edtSearch, *edtReplace;
  TSpinEdit *speRepeat, *speFailCount;
};

// Edits a TLWWriteToTextFileAction. Its IgnoreNoContent setting has no control here, and
// WriteActionData leaves that field as it was.
class TWriteToTextFileFrame : public TLWFramePage {
 public:
  TWriteToTextFileFrame() : TLWFramePage("Details") {
    edtNewFile = &FileEdit("edtNewFile", "Select File", "Text Files (*.txt)|*.txt|All Files|*.*");
    cboEncoding = &Add<TComboBox>("cboEncoding");
    cboEncoding->SetStyle(csDropDownList);
    // The item position is stored directly as the action's Encoding number, so the order must
    // stay: 2 is UTF16, the same number SetUnicode(true) stores. A new entry belongs at the end,
    // and the range check in ReadActionData must grow with it.
    cboEncoding->SetItems({"Ansi", "UTF8", "UTF16", "UTF16 Big Endian"});
    rbStart = &Control<TRadioButton>("rbStart", "Insert at start of file");
    rbEnd = &Control<TRadioButton>("rbEnd", "Append to end of file");
    rbOverwrite = &Control<TRadioButton>("rbOverwrite", "Overwrite File");
    chkCreate = &Control<TCheckBox>("chkCreate", "Create file if missing");
    chkExpand = &Control<TCheckBox>("chkExpand", "Expand variables in content");
    chkWriteBOM = &Control<TCheckBox>("chkWriteBOM", "Write byte order mark");
    memFileContents = &Add<TMemo>("memFileContents");
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TLWWriteToTextFileAction&>(*action);
    edtNewFile->SetText(a.FileName);
    // A number outside 0 to 3 has no item in the list and is shown as Ansi. Saving the page then
    // stores 0, so an Encoding of 7 becomes 0 even if the user changes nothing.
    cboEncoding->SetItemIndex(a.Encoding >= 0 && a.Encoding <= 3 ? a.Encoding : 0);
    rbStart->SetChecked(a.WriteToPosition == toStart);
    rbEnd->SetChecked(a.WriteToPosition == toEnd);
    rbOverwrite->SetChecked(a.WriteToPosition == toOverwrite);
    chkCreate->SetChecked(a.CreateIfNotExists);
    chkExpand->SetChecked(a.ExpandVariables);
    chkWriteBOM->SetChecked(a.WriteBOM);
    memFileContents->SetText(a.NewContent);
  }
  // Overwrites every setting the page shows, and rebuilds the content from the memo's lines
  // instead of taking its text as one piece.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWWriteToTextFileAction&>(*action);
    a.FileName = edtNewFile->Text();
    // A combo box without a selection reports -1, which max turns into 0, the first entry.
    a.Encoding = std::max(0, cboEncoding->ItemIndex());
    // Appending is the fallback: if neither of the other two buttons is checked the result is
    // toEnd, which is also the action's own default.
    a.WriteToPosition = rbStart->Checked() ? toStart : rbOverwrite->Checked() ? toOverwrite : toEnd;
    a.CreateIfNotExists = chkCreate->Checked();
    a.ExpandVariables = chkExpand->Checked();
    a.WriteBOM = chkWriteBOM->Checked();
    std::string content;
    // Every line gets a CRLF, the last one included, so lines "a" and "b" become "a\r\nb\r\n".
    // Text appended later then starts on a line of its own. An empty line list gives empty
    // content.
    for (const std::string& line : memFileContents->Lines()) content += line + "\r\n";
    a.NewContent = content;
  }

 private:
  TButtonEdit* edtNewFile;
  TComboBox* cboEncoding;
  TRadioButton *rbStart, *rbEnd, *rbOverwrite;
  TCheckBox *chkCreate, *chkExpand, *chkWriteBOM;
  TMemo* memFileContents;
};

// The source part the sort and get-line pages share.
class TTextSourceFrame : public TLWFramePage {
 protected:
  // The constructor is protected because this class serves only as a base. Its controls are
  // created before those of the derived page, whose constructor body runs afterwards.
  explicit TTextSourceFrame(const std::string& name) : TLWFramePage(name) {
    rbFile = &Control<TRadioButton>("rbFile", "File");
    rbText = &Control<TRadioButton>("rbText", "Text list");
    // Matches the actions' default of UseFile = false until ReadSource sets the real choice.
    rbText->SetChecked(true);
    edtFileOrDir = &FileEdit("edtFileOrDir", "Select File", kTextFilter);
    memText = &Add<TMemo>("memText");
    chkExpand = &Control<TCheckBox>("chkExpand", "Expand variables");
    cbxVariables = &VariableCombo("cbxVariables");
  }
  // Takes plain values rather than an action, because TLWSortAction and TLWTextGetLineAction share
  // no base class that holds these fields. Saving has no such helper: each derived page copies the
  // source fields back itself, so a new source field needs a line in both WriteActionData methods.
  void ReadSource(bool useFile, const std::string& file, const std::string& text, bool expand,
                  const std::string& variable) {
    (useFile ? rbFile : rbText)->SetChecked(true);
    edtFileOrDir->SetText(file);
    memText->SetText(text);
    chkExpand->SetChecked(expand);
    SelectListedVariable(*cbxVariables, variable);
  }
  TRadioButton *rbFile, *rbText;
  TButtonEdit* edtFileOrDir;
  TMemo* memText;
  TCheckBox* chkExpand;
  TVariableCombo* cbxVariables;
};

// Adds sort order and direction to the source controls, for a TLWSortAction. The enabled state of
// the direction buttons is first set in ReadActionData, not in the constructor.
class TSortFrame : public TTextSourceFrame {
 public:
  TSortFrame() : TTextSourceFrame("Sort options") {
    cbSort = &Add<TComboBox>("cbSort");
    cbSort->SetStyle(csDropDownList);
    // Positions are cast to and from TLWSortType, so the order must follow the enum: 0 natural, 1
    // ASCII, 2 case sensitive, 3 random.
    cbSort->SetItems({"Natural sort", "ASCII sort", "ASCII case sensitive sort", "Random"});
    rbAscending = &Control<TRadioButton>("rbAscending", "Ascending");
    rbDescending = &Control<TRadioButton>("rbDescending", "Descending");
    cbSort->OnChange = [this] { UpdateEnabled(); };
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TLWSortAction&>(*action);
    ReadSource(a.UseFile, a.FileName, a.SourceText, a.ExpandVars, a.OutVariable);
    cbSort->SetItemIndex(static_cast<int>(a.SortType));
    (a.Ascending ? rbAscending : rbDescending)->SetChecked(true);
    UpdateEnabled();
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWSortAction&>(*action);
    a.UseFile = rbFile->Checked();
    a.FileName = edtFileOrDir->Text();
    a.SourceText = memText->Text();
    a.ExpandVars = chkExpand->Checked();
    // The max keeps an empty selection (-1) from being cast to a value TLWSortType doesn't have;
    // it becomes 0, stNatural.
    a.SortType = static_cast<TLWSortType>(std::max(0, cbSort->ItemIndex()));
    // Stored for a random sort as well, so the direction is still there when the user returns to
    // an ordered sort.
    a.Ascending = rbAscending->Checked();
    a.OutVariable = cbxVariables->Text();
  }

 private:
  // A random order has no direction, so both buttons are greyed out for it. Their checked state is
  // left alone.
  void UpdateEnabled() {
    const bool random = cbSort->ItemIndex() == stRandom;
    rbAscending->SetEnabled(!random);
    rbDescending->SetEnabled(!random);
  }
  TComboBox* cbSort;
  TRadioButton *rbAscending, *rbDescending;
};

// Adds the choice of line and separator to the source controls, for a TLWTextGetLineAction. Fields
// that the current choice doesn't need are hidden, not cleared.
class TLWTextGetLineFrame : public TTextSourceFrame {
 public:
  TLWTextGetLineFrame() : TTextSourceFrame("Get Line Options") {
    cmbLineToGet = &Add<TComboBox>("cmbLineToGet");
    cmbLineToGet->SetStyle(csDropDownList);
    // Follows TLWLine, as the separator list below follows TLWLineSep. UpdateVisible compares
    // positions with tlIndex (1) and tlsCustom (4), so moving an entry would show the wrong field
    // as well as store the wrong value.
    cmbLineToGet->SetItems({"First", "Index", "Last"});
    speIndexToGet = &Add<TSpinEdit>("speIndexToGet");
    speIndexToGet->SetMaxValue(100);
    cmbLineSepType = &Add<TComboBox>("cmbLineSepType");
    cmbLineSepType->SetStyle(csDropDownList);
    cmbLineSepType->SetItems({"CRLF", "CR", "LF", "Tab", "Custom"});
    edtCustomChar = &Add<TEdit>("edtCustomChar");
    cmbLineToGet->OnChange = [this] { UpdateVisible(); };
    cmbLineSepType->OnChange = [this] { UpdateVisible(); };
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TLWTextGetLineAction&>(*action);
    ReadSource(a.UseFile, a.FileName, a.SourceText, a.ExpandVars, a.OutVariable);
    cmbLineToGet->SetItemIndex(static_cast<int>(a.LineToGet));
    speIndexToGet->SetValue(a.LineIndex);
    cmbLineSepType->SetItemIndex(static_cast<int>(a.LineSepType));
    edtCustomChar->SetText(a.CustomLineSepChar);
    // Needed after loading because the constructor only installs the handlers and doesn't set the
    // first visibility itself.
    UpdateVisible();
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWTextGetLineAction&>(*action);
    a.UseFile = rbFile->Checked();
    a.FileName = edtFileOrDir->Text();
    a.SourceText = memText->Text();
    a.ExpandVars = chkExpand->Checked();
    a.LineToGet = static_cast<TLWLine>(std::max(0, cmbLineToGet->ItemIndex()));
    // Saved even while the box is hidden, so switching from "Index" to "First" and back keeps the
    // number.
    a.LineIndex = static_cast<int>(speIndexToGet->Value());
    a.LineSepType = static_cast<TLWLineSep>(std::max(0, cmbLineSepType->ItemIndex()));
    // An empty edit keeps the separator the action has.
    a.SetCustomLineSepChar(edtCustomChar->Text());
    a.OutVariable = cbxVariables->Text();
  }

 private:
  // The two fields are independent: the index depends only on the line choice, the custom
  // character only on the separator choice.
  void UpdateVisible() {
    speIndexToGet->SetVisible(cmbLineToGet->ItemIndex() == tlIndex);
    edtCustomChar->SetVisible(cmbLineSepType->ItemIndex() == tlsCustom);
  }
  TComboBox *cmbLineToGet, *cmbLineSepType;
  TSpinEdit* speIndexToGet;
  TEdit* edtCustomChar;
};

}  // namespace

// Each of these four functions returns a list with one factory. They are the only way in from
// outside, since the page classes live in the unnamed namespace.
std::vector<TPropertyPageFactory> TTextReplaceActionPages() { return {PageFactory<TfrmTextReplace>()}; }
std::vector<TPropertyPageFactory> TLWWriteToTextFileActionPages() { return {PageFactory<TWriteToTextFileFrame>()}; }
std::vector<TPropertyPageFactory> TLWSortActionPages() { return {PageFactory<TSortFrame>()}; }
std::vector<TPropertyPageFactory> TLWTextGetLineActionPages() { return {PageFactory<TLWTextGetLineFrame>()}; }

}  // namespace lw
