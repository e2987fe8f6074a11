/*
 * Copies the shared settings of a help build action into the page's controls and back, and fits
 * the offered outputs to the chosen version. ReadActionData loads the fields and then calls
 * VersionChange, which also runs when the user picks another version; it hides outputs and clears
 * their checks. WriteActionData stores the checks as they then stand, so an output the version
 * lacks is saved as off. The list index ties the parts together: it is the version's enum value
 * less one.
 */
#include "PlugIns/HelpAndManualPackage/LWHMSettingsPages.h"

#include "PlugIns/HelpAndManualPackage/LWHMOutputPages.h"
#include "Platform/PathUtils.h"

namespace lw {

namespace {

constexpr const char* kHM5ProjectFilter = "Help & Manual 5 Files (*.hmxz, *.hmxp)|*.hmxz;*.hmxp";
constexpr const char* kHM4ProjectFilter = "Help & Manual 4 Files (*.hmx)|*.hmx";
constexpr const char* kNewerProjectFilter = "Help & Manual 5/6/7 Files (*.hmxz, *.hmxp)|*.hmxz;*.hmxp";
constexpr const char* kLogFilter = "Help & Manual Log Files(*.log;*.txt)|*.log;*.txt";

// The version list's entries stand for hm4 to hm9.
constexpr int kEPubFromIndex = 3;  // 6.0
// Also the first index at which WinHelp and the RTF manual are no longer offered.
constexpr int kMobiFromIndex = 4;  // 7.0

}  // namespace

// Builds the controls for both actions; what does not suit the action's version is hidden later,
// in ReadActionData and VersionChange.
THM3SettingsFrame::THM3SettingsFrame() : TLWFramePage("Options") {
  AddLabel(*this, "lblFileLocations", "File locations");
  AddLabel(*this, "lblOptions", "Options");
  AddLabel(*this, "lblHelpTypes", "Type of help files to create");
  lblVersion = &AddLabel(*this, "lblVersion", "H && M version ");
  edtProjectFile = &LabelledField<TButtonEdit>(*this, "ProjectFile", "Project file :");
  edtProjectFile->OnButtonClick = [this] { BrowseProject(); };
  edtErrorLogFile = &LabelledField<TButtonEdit>(*this, "ErrorLogFile", "Error log file :");
  edtErrorLogFile->OnButtonClick = [this] { BrowseLog(); };
  edtVariablesFile = &LabelledField<TButtonEdit>(*this, "VariablesFile", "Variables file :");
  edtVariablesFile->OnButtonClick = [this] { BrowseVariables(); };
  chkDontClose = &Control<TCheckBox>("chkDontClose", "Don't close");
  chkCompileWinHelp = &Control<TCheckBox>("chkCompileWinHelp", "Compile WinHelp");
  chkCompileHTMLHelp = &Control<TCheckBox>("chkCompileHTMLHelp", "Compile HTMLHelp");
  chkCompileMSHelp2 = &Control<TCheckBox>("chkCompileMSHelp2", "Compile MS help 2.0");
  chkCompileBrowserHelp = &Control<TCheckBox>("chkCompileBrowserHelp", "Compile browser help");
  chkCreatePDF = &Control<TCheckBox>("chkCreatePDF", "Create PDF");
  chkCreateManual = &Control<TCheckBox>("chkCreateManual", "Create manual (RTF)");
  chkCreateMMHelp = &Control<TCheckBox>("chkCreateMMHelp", "Create MultiMedia help file (exe)");
  chkKeepTemp = &Control<TCheckBox>("chkKeepTemp", "Keep temp files");
  chkFailOnWarnings =
      &Control<TCheckBox>("chkFailOnWarnings", "Fail on warnings (error log file must be set for this to work)");
  chkCreateEPub = &Control<TCheckBox>("chkCreateEPub", "Create ePub help");
  chkCreateMobi = &Control<TCheckBox>("chkCreateMobi", "Create Mobi Help");
  chkCreateDocx = &Control<TCheckBox>("chkCreateDocx", "Create Docx Help");
  cbxVersion = &Add<TComboBox>("cbxVersion");
  cbxVersion->SetStyle(csDropDownList);
  // The order is fixed by the enum and by the two index constants above; an entry put in the
  // middle would shift the stored versions and the outputs offered.
  cbxVersion->SetItems({"Help & Manual 4", "Help & Manual 5", "Help & Manual 5.3", "Help & Manual 6.0",
                        "Help & Manual 7.0", "Help & Manual 8.0", "Help & Manual 9.0"});
  cbxVersion->OnChange = [this] { VersionChange(); };
  OpenDialog = &Add<TOpenDialog>("OpenDialog");
  OpenDialog->Title = "Select Project File";
  OpenDialog->Filter = kHM5ProjectFilter;
  SaveDialog = &Add<TSaveDialog>("SaveDialog");
  SaveDialog->Filter = kLogFilter;
}

void THM3SettingsFrame::ReadActionData(ILWAction* action) {
  Remember(action);
  auto* a = dynamic_cast<TCustomHMAction*>(action);
  // Another kind of action, or null, leaves the controls untouched.
  if (!a) return;
  edtProjectFile->SetText(a->ProjectFile);
  chkDontClose->SetChecked(a->DontClose);
  chkCompileWinHelp->SetChecked(a->CompileWinHelp);
  chkCompileHTMLHelp->SetChecked(a->CompileHTMLHelp);
  chkCompileMSHelp2->SetChecked(a->CompileMSHelp2);
  chkCompileBrowserHelp->SetChecked(a->CompileBrowserhlp);
  chkCreatePDF->SetChecked(a->CompilePDF);
  chkCreateManual->SetChecked(a->CompileRTF);
  chkCreateMMHelp->SetChecked(a->CompileMMH);
  chkCreateEPub->SetChecked(a->CompileEPub);
  chkCreateMobi->SetChecked(a->CompileMobiHelp);
  chkCreateDocx->SetChecked(a->CompileDocxHelp);
  chkKeepTemp->SetChecked(a->KeepTemp);
  chkFailOnWarnings->SetChecked(a->FailOnWarnings);
  edtErrorLogFile->SetText(a->ErrorLogFile);
  edtVariablesFile->SetText(a->VariablesFile);
  // Version 3 is not in the list, so the list and its label are hidden. The hidden state later
  // tells WriteActionData and BrowseProject to leave the list out of account.
  if (a->HMVersion == hm3) {
    OpenDialog->Filter = "Help & Manual3 Files(*.hm3)|*.hm3";
    cbxVersion->SetVisible(false);
    lblVersion->SetVisible(false);
    chkCreateEPub->SetVisible(false);
  } else {
    // For example, enum value 4 selects index 3, "Help & Manual 6.0"; WriteActionData adds the 1
    // back.
    cbxVersion->SetItemIndex(static_cast<int>(a->HMVersion) - 1);
  }
  // Must come after the checks and the index are set: it reads the index and clears checks, and
  // loading the checks later would undo that.
  VersionChange();
}

// Stores hidden check boxes too, which is why VersionChange clears them as well as hiding them.
void THM3SettingsFrame::WriteActionData(ILWAction* action) {
  auto* a = dynamic_cast<TCustomHMAction*>(action);
  if (!a) return;
  a->ProjectFile = edtProjectFile->Text();
  a->DontClose = chkDontClose->Checked();
  a->CompileWinHelp = chkCompileWinHelp->Checked();
  a->CompileHTMLHelp = chkCompileHTMLHelp->Checked();
  a->CompileMSHelp2 = chkCompileMSHelp2->Checked();
  a->CompileBrowserhlp = chkCompileBrowserHelp->Checked();
  a->CompilePDF = chkCreatePDF->Checked();
  a->CompileRTF = chkCreateManual->Checked();
  a->CompileMMH = chkCreateMMHelp->Checked();
  a->CompileEPub = chkCreateEPub->Checked();
  a->CompileMobiHelp = chkCreateMobi->Checked();
  a->CompileDocxHelp = chkCreateDocx->Checked();
  a->KeepTemp = chkKeepTemp->Checked();
  a->FailOnWarnings = chkFailOnWarnings->Checked();
  a->ErrorLogFile = edtErrorLogFile->Text();
  a->VariablesFile = edtVariablesFile->Text();
  // The version-3 action keeps hm3: its page hides the list.
  if (cbxVersion->Visible() && cbxVersion->ItemIndex() >= 0)
    a->HMVersion = static_cast<THelpAndManualVersion>(cbxVersion->ItemIndex() + 1);
}

// Works from the index alone, so it can be run again at any time. An index of -1, no selection,
// counts as older than 6.0: ePub, Mobi and Docx are hidden and cleared, WinHelp and the manual
// stay.
void THM3SettingsFrame::VersionChange() {
  const int index = cbxVersion->ItemIndex();
  chkCreateEPub->SetVisible(index >= kEPubFromIndex);
  chkCreateMobi->SetVisible(index >= kMobiFromIndex);
  chkCreateDocx->SetVisible(index >= kMobiFromIndex);
  chkCompileWinHelp->SetVisible(index < kMobiFromIndex);
  chkCreateManual->SetVisible(index < kMobiFromIndex);
  // Clearing is lasting: going from 6.0 to 5 and back shows the ePub box again, but unchecked.
  if (index < kEPubFromIndex) chkCreateEPub->SetChecked(false);
  // Above 3 means 7.0 or later, the same limit as kMobiFromIndex. At 6.0, index 3, the else branch
  // runs, so WinHelp and the manual keep their checks and ePub is left alone too.
  if (index > kEPubFromIndex) {
    chkCompileWinHelp->SetChecked(false);
    chkCreateManual->SetChecked(false);
  } else {
    chkCreateMobi->SetChecked(false);
    chkCreateDocx->SetChecked(false);
  }
}

void THM3SettingsFrame::BrowseProject() {
  std::string start = ExpandedOrText(action_, edtProjectFile->Text());
  // With the list hidden, -1 matches neither case below and the version-3 filter set by
  // ReadActionData stays in force.
  const int index = cbxVersion->Visible() ? cbxVersion->ItemIndex() : -1;
  // The filter is chosen at each click because the version may have changed since the last one.
  if (index == 0) OpenDialog->Filter = kHM4ProjectFilter;
  // 8.0 and 9.0 open the same project files as 5 to 7.
  else if (index >= 1) OpenDialog->Filter = kNewerProjectFilter;
  // Filter indexes count from 1, so this selects the first entry.
  OpenDialog->FilterIndex = 1;
  OpenDialog->InitialDir = ExtractFilePath(start);
  OpenDialog->FileName = start;
  OpenDialog->Title = "Select Project File";
  if (OpenDialog->Execute()) edtProjectFile->SetText(OpenDialog->FileName);
}

// SaveDialog is shared with BrowseVariables, so filter and title are set again before each use;
// otherwise the other button's would show.
void THM3SettingsFrame::BrowseLog() {
  SaveDialog->FileName = ExpandedOrText(action_, edtErrorLogFile->Text());
  SaveDialog->Filter = kLogFilter;
  SaveDialog->Title = "Select Log File";
  if (SaveDialog->Execute()) edtErrorLogFile->SetText(SaveDialog->FileName);
}

// The *.* mask accepts a file of any extension, and the empty DefaultExt keeps the dialog from
// adding one to a typed name.
void THM3SettingsFrame::BrowseVariables() {
  SaveDialog->FileName = ExpandedOrText(action_, edtVariablesFile->Text());
  SaveDialog->Filter = "Help & Manual Variables Files(*.*)|*.*";
  SaveDialog->DefaultExt = "";
  SaveDialog->FilterIndex = 1;
  SaveDialog->Title = "Select Variables File";
  if (SaveDialog->Execute()) edtVariablesFile->SetText(SaveDialog->FileName);
}

}  // namespace lw
