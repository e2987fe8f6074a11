// Pages of the iterators.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWIterators.h"

#include "Forms/LWVariableEditor.h"

namespace lw {
namespace {

// Edits a TCustomFileIterator. The constructor builds the controls and links the check boxes,
// ReadActionData fills them from the action and WriteActionData copies them back. The click
// handlers repeat on screen the rules of the iterator's setters: recursion needs the file path,
// and file path and relative path exclude each other. A change to those setters has to be made
// here as well, or the page will show combinations that the action then alters on saving.
class TFileIteratorFrame : public TLWFramePage {
 public:
  TFileIteratorFrame() : TLWFramePage("Details") {
    rbFileSpec = &Control<TRadioButton>("rbFileSpec", "Iterate file spec (ie c:\\MyDir\\*.exe)");
    rbFileSet = &Control<TRadioButton>("rbFileSet", "Iterate FileSet");
    rbFileSpec->SetChecked(true);
    txtFileSpec = &FileEdit("txtFileSpec", "Select File", "All Files(*.*)|*.*");
    cboFileSet = &Add<TComboBox>("cboFileSet");
    cboFileSet->SetStyle(csDropDownList);
    chkRecurse = &Control<TCheckBox>("chkRecurse", "Recurse");
    chkPath = &Control<TCheckBox>("chkPath", "Include path when setting variable");
    chkRelative = &Control<TCheckBox>("chkRelative", "Include relative path when setting variable");
    chkHidden = &Control<TCheckBox>("chkHidden", "Include hidden and system files");
    chkStrict = &Control<TCheckBox>("chkStrict", "Strict extension match");
    chkRefreshBefore = &Control<TCheckBox>("chkRefreshBefore", "Refresh FileSet contents before first iteration");
    chkRefreshAfter = &Control<TCheckBox>("chkRefreshAfter", "Refresh FileSet contents after each iteration");
    cmbFilesAndDirectories = &Add<TComboBox>("cmbFilesAndDirectories");
    cmbFilesAndDirectories->SetStyle(csDropDownList);
    cmbFilesAndDirectories->SetItems({"Files only", "Directories only", "Files & directories"});
    cboVariable = &VariableCombo("cboVariable");
    Control<TLabel>("lblRelative",
                    "Only available on FileSets. Uses base folder of FileSet to determine relative path.");
    // Recursion brings in files from several folders, whose bare names could not be told apart, so
    // ticking it also ticks the path. SetRecurse does the same in the iterator.
    chkRecurse->OnClick = [this] {
      if (!loading_ && chkRecurse->Checked()) chkPath->SetChecked(true);
    };
    // Ticking the path drops the relative path, and unticking it drops recursion, matching
    // SetIncludeFilePath.
    chkPath->OnClick = [this] {
      if (loading_) return;
      if (chkPath->Checked()) chkRelative->SetChecked(false);
      else chkRecurse->SetChecked(false);
    };
    // Full and relative path are alternatives, so ticking this box clears the other one.
    chkRelative->OnClick = [this] {
      if (loading_) return;
      if (chkRelative->Checked()) chkPath->SetChecked(false);
      else chkRecurse->SetChecked(false);
    };
    // Both buttons share one handler that reads the checked state afresh, so it does not matter
    // which of the two reports the click.
    rbFileSpec->OnClick = [this] { UpdateEnabled(); };
    rbFileSet->OnClick = [this] { UpdateEnabled(); };
  }
  // The action must be a file iterator, as the reference cast throws std::bad_cast for another
  // type. loading_ is raised while the controls are filled, so that a check box handler running in
  // between cannot change a box that was already loaded.
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TCustomFileIterator&>(*action);
    loading_ = true;
    cboFileSet->ClearItems();
    // Entry 0 is blank. A stored name that is not in the list gives a negative index, which
    // std::max below raises to 0, so the blank entry is shown.
    cboFileSet->AddItem("");
    for (const std::string& name : ProjectFileSetNames(action)) cboFileSet->AddItem(name);
    (a.UseFileSet ? rbFileSet : rbFileSpec)->SetChecked(true);
    txtFileSpec->SetText(a.FileSpec);
    cboFileSet->SetItemIndex(std::max(0, cboFileSet->IndexOf(a.FileSetName)));
    chkRecurse->SetChecked(a.GetRecurse());
    chkPath->SetChecked(a.GetIncludeFilePath());
    chkRelative->SetChecked(a.GetIncludeRelativePath());
    chkHidden->SetChecked(a.FindAnyFile);
    chkStrict->SetChecked(a.StrictExtensionMatch);
    chkRefreshBefore->SetChecked(a.FileSetRefreshBefore);
    chkRefreshAfter->SetChecked(a.FileSetRefreshAfterEach);
    // The list position is the attribute value itself: 0 for files, 1 for directories, 2 for both.
    // A value outside that range, such as 5, is shown as 0.
    cmbFilesAndDirectories->SetItemIndex(a.IncludedAttributes >= 0 && a.IncludedAttributes <= 2 ? a.IncludedAttributes
                                                                                                : 0);
    SelectListedVariable(*cboVariable, a.GetLWVariable());
    loading_ = false;
    UpdateEnabled();
  }
  // The order of the three path setters decides which box wins if the ticks conflict, because each
  // setter may change the flags of the others. With Recurse ticked and the path unticked,
  // SetRecurse(true) turns the path on, then SetIncludeFilePath(false) turns both off. The
  // relative path comes last and so overrides the full path.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TCustomFileIterator&>(*action);
    a.SetLWVariable(cboVariable->Text());
    a.FileSpec = txtFileSpec->Text();
    a.SetRecurse(chkRecurse->Checked());
    a.StrictExtensionMatch = chkStrict->Checked();
    a.SetIncludeFilePath(chkPath->Checked());
    a.FindAnyFile = chkHidden->Checked();
    a.UseFileSet = rbFileSet->Checked();
    a.FileSetName = cboFileSet->Text();
    a.FileSetRefreshBefore = chkRefreshBefore->Checked();
    a.FileSetRefreshAfterEach = chkRefreshAfter->Checked();
    a.SetIncludeRelativePath(chkRelative->Checked());
    // No selection gives a negative index, which is stored as 0, files only.
    int index = cmbFilesAndDirectories->ItemIndex();
    a.IncludedAttributes = index >= 0 && index <= 2 ? index : 0;
  }

 private:
  // Only the controls of the chosen source can be edited. Disabled ones keep their contents, and
  // WriteActionData still saves them, so switching the source back and forth loses nothing. The
  // file path box is left alone because it applies to both sources.
  void UpdateEnabled() {
    const bool set = rbFileSet->Checked();
    txtFileSpec->SetEnabled(!set);
    chkRecurse->SetEnabled(!set);
    chkHidden->SetEnabled(!set);
    cboFileSet->SetEnabled(set);
    chkRefreshBefore->SetEnabled(set);
    chkRefreshAfter->SetEnabled(set);
    chkRelative->SetEnabled(set);
  }
  // True only while ReadActionData fills the controls; the three check box handlers return or do
  // nothing then.
  bool loading_ = false;
  TRadioButton *rbFileSpec, *rbFileSet;
  TButtonEdit* txtFileSpec;
  TComboBox *cboFileSet, *cmbFilesAndDirectories;
  TCheckBox *chkRecurse, *chkPath, *chkRelative, *chkHidden, *chkStrict, *chkRefreshBefore, *chkRefreshAfter;
  TVariableCombo* cboVariable;
};

// Edits a TFolderIterator. Recursion and the folder path are tied together as in the iterator's
// setters: recursion needs the path.
class TFolderIteratorFrame : public TLWFramePage {
 public:
  TFolderIteratorFrame() : TLWFramePage("Details") {
    cboVariable = &VariableCombo("cboVariable");
    txtDir = &FolderEdit("txtDir", "Select Directory");
    chkPath = &Control<TCheckBox>("chkPath", "Include path");
    chkRecurse = &Control<TCheckBox>("chkRecurse", "Recurse");
    chkHidden = &Control<TCheckBox>("chkHidden", "Iterate hidden and system directories");
    // These two handlers need no loading guard. ReadActionData sets the path before Recurse, and
    // the iterator's setters keep the same rule, so a handler that runs during loading agrees with
    // the values being loaded.
    chkRecurse->OnClick = [this] {
      if (chkRecurse->Checked()) chkPath->SetChecked(true);
    };
    chkPath->OnClick = [this] {
      if (!chkPath->Checked()) chkRecurse->SetChecked(false);
    };
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TFolderIterator&>(*action);
    SelectListedVariable(*cboVariable, a.GetLWVariable());
    txtDir->SetText(a.StartingFolder);
    chkPath->SetChecked(a.GetIncludeFolderPath());
    chkRecurse->SetChecked(a.GetRecurse());
    chkHidden->SetChecked(a.IncludeHiddenSystem);
  }
  // SetRecurse comes after SetIncludeFolderPath, so if Recurse were ticked without the path, the
  // path would be switched on, not recursion off.
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TFolderIterator&>(*action);
    a.SetLWVariable(cboVariable->Text());
    a.StartingFolder = txtDir->Text();
    a.SetIncludeFolderPath(chkPath->Checked());
    a.SetRecurse(chkRecurse->Checked());
    a.IncludeHiddenSystem = chkHidden->Checked();
  }

 private:
  TVariableCombo* cboVariable;
  TButtonEdit* txtDir;
  TCheckBox *chkPath, *chkRecurse, *chkHidden;
};

// Edits a TReadTextFileIterator. The file name is stored as typed, and the iterator expands
// expressions in it when the loop starts.
class TReadTextFileIteratorFrame : public TLWFramePage {
 public:
  TReadTextFileIteratorFrame() : TLWFramePage("Details") {
    edtFile = &FileEdit("edtFile", "Select File", "Text files (*.txt)|*.txt|All Files|*.*");
    cbVariable = &VariableCombo("cbVariable");
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TReadTextFileIterator&>(*action);
    edtFile->SetText(a.TextFileName);
    SelectListedVariable(*cbVariable, a.GetLWVariable());
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TReadTextFileIterator&>(*action);
    a.TextFileName = edtFile->Text();
    a.SetLWVariable(cbVariable->Text());
  }

 private:
  TButtonEdit* edtFile;
  TVariableCombo* cbVariable;
};

// Edits a TIniFileIterator, which loops over either the section names of an INI file or the
// entries of one section. The fields of both modes stay filled and are saved together, so changing
// the mode keeps the settings of the other.
class TIniFileIteratorFrame : public TLWFramePage {
 public:
  TIniFileIteratorFrame() : TLWFramePage("Details") {
    edtIni = &FileEdit("edtIni", "Select Ini File", "Configuration Files(*.ini)|*.ini|All Files|*.*");
    rbSections = &Control<TRadioButton>("rbSections", "Iterate sections");
    rbValues = &Control<TRadioButton>("rbValues", "Iterate section values");
    cbSectVar = &VariableCombo("cbSectVar");
    edtSection = &Add<TEdit>("edtSection");
    cbVarForName = &VariableCombo("cbVarForName");
    cbVarForValue = &VariableCombo("cbVarForValue");
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TIniFileIterator&>(*action);
    edtIni->SetText(a.IniFilename);
    (a.IteratorMode == iiSections ? rbSections : rbValues)->SetChecked(true);
    SelectListedVariable(*cbSectVar, a.SectionsVar);
    edtSection->SetText(a.SectionName);
    SelectListedVariable(*cbVarForName, a.NameVariable);
    SelectListedVariable(*cbVarForValue, a.ValueVariable);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TIniFileIterator&>(*action);
    a.IniFilename = edtIni->Text();
    // Sections is the fallback if neither button is checked.
    a.IteratorMode = rbValues->Checked() ? iiValues : iiSections;
    a.SectionsVar = cbSectVar->Text();
    a.SectionName = edtSection->Text();
    a.NameVariable = cbVarForName->Text();
    a.ValueVariable = cbVarForValue->Text();
  }

 private:
  TButtonEdit* edtIni;
  TRadioButton *rbSections, *rbValues;
  TVariableCombo *cbSectVar, *cbVarForName, *cbVarForValue;
  TEdit* edtSection;
};

// Edits the items, variable and blank handling of a TLWListIterator. How the text is cut into
// items is set on TListIteratorSeparatorFrame, which works on the same action.
class TListIteratorFrame : public TLWFramePage {
 public:
  TListIteratorFrame() : TLWFramePage("Details") {
    memItems = &Add<TMemo>("memItems");
    cbVars = &VariableCombo("cbVars");
    chkSkipBlank = &Control<TCheckBox>("chkSkipBlank", "Skip blank entries");
    // Opens the designer's variable editor, so a variable can be defined
    // while typing items that refer to it.
    btnVariables = &Control<TButton>("btnVariables", "Variables...");
    btnVariables->OnClick = [] { ShowVariableEditor(); };
  }
  void ReadActionData(ILWAction* action) override {
    action_ = action;
    auto& a = dynamic_cast<TLWListIterator&>(*action);
    memItems->SetLines(a.ListOfItems);
    SelectListedVariable(*cbVars, a.GetLWVariable());
    chkSkipBlank->SetChecked(a.SkipBlankLines);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWListIterator&>(*action);
    // The lines are stored unexpanded and unsplit. Separators and variables in them take effect
    // only in ExpandItemList, at run time.
    a.ListOfItems = memItems->Lines();
    a.SetLWVariable(cbVars->Text());
    a.SkipBlankLines = chkSkipBlank->Checked();
  }

 private:
  TMemo* memItems;
  TVariableCombo* cbVars;
  TCheckBox* chkSkipBlank;
  TButton* btnVariables;
};

// Second page for TLWListIterator. It touches just ListSeparator and SeparatorChar, which
// TListIteratorFrame leaves alone, so neither page overwrites what the other has saved.
class TListIteratorSeparatorFrame : public TLWFramePage {
 public:
  TListIteratorSeparatorFrame() : TLWFramePage("List Separator") {
    rbCRLF = &Control<TRadioButton>("rbCRLF", "Newline (CRLF)");
    rbTab = &Control<TRadioButton>("rbTab", "Tab");
    rbCustom = &Control<TRadioButton>("rbCustom", "Custom separator:");
    edtSeparator = &Add<TEdit>("edtSeparator");
    for (TRadioButton* rb : {rbCRLF, rbTab, rbCustom}) rb->OnClick = [this] { UpdateEnabled(); };
  }
  void ReadActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWListIterator&>(*action);
    (a.ListSeparator == lsCRLF ? rbCRLF : a.ListSeparator == lsTab ? rbTab : rbCustom)->SetChecked(true);
    // The custom text is loaded whatever separator is chosen, and saved likewise, so it survives a
    // switch to Tab and back.
    edtSeparator->SetText(a.SeparatorChar);
    UpdateEnabled();
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = dynamic_cast<TLWListIterator&>(*action);
    // Custom is the last case, chosen if neither of the other two buttons is checked.
    a.ListSeparator = rbCRLF->Checked() ? lsCRLF : rbTab->Checked() ? lsTab : lsCharacter;
    a.SeparatorChar = edtSeparator->Text();
  }

 private:
  void UpdateEnabled() { edtSeparator->SetEnabled(rbCustom->Checked()); }
  TRadioButton *rbCRLF, *rbTab, *rbCustom;
  TEdit* edtSeparator;
};

}  // namespace

// The page functions return factories, not pages, so a frame is built only when a factory is used.
std::vector<TPropertyPageFactory> TFileIteratorPages() { return {PageFactory<TFileIteratorFrame>()}; }
std::vector<TPropertyPageFactory> TFolderIteratorPages() { return {PageFactory<TFolderIteratorFrame>()}; }
std::vector<TPropertyPageFactory> TReadTextFileIteratorPages() { return {PageFactory<TReadTextFileIteratorFrame>()}; }
std::vector<TPropertyPageFactory> TIniFileIteratorPages() { return {PageFactory<TIniFileIteratorFrame>()}; }
// The list iterator has two pages, given here in the order items first, separator second.
std::vector<TPropertyPageFactory> TLWListIteratorPages() {
  return {PageFactory<TListIteratorFrame>(), PageFactory<TListIteratorSeparatorFrame>()};
}

}  // namespace lw
