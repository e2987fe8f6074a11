/*
 * Builds the page that edits a NAnt action and moves the settings between its controls and the
 * action. The constructor creates the controls, ReadActionData fills them from an action and
 * WriteActionData copies them back. The browse handlers change only the text of a field, so a
 * chosen file reaches the action with the next WriteActionData. Both combo boxes exchange their
 * item index with an enum, which ties the order of their items to the enumerators.
 */
#include "PlugIns/DotNetFrameWork/LWNAntPages.h"

#include "Host/Pages.h"

namespace lw {

namespace {

const TToolLocationField kNAntFields[] = {
    {.EditName = "edtNAntLocation",
     .Filter = "NAnt (nant.exe)|nant.exe",
     .DialogOptions = ofPathMustExist | ofFileMustExist},
};

}  // namespace

TNAntFrame::TNAntFrame() : TLWFramePage("NAnt") {
  txtBuildFile = &LabelledField<TButtonEdit>(*this, "BuildFile", "Build file:", "txt");
  txtBuildFile->OnButtonClick = [this] { BrowseBuildFile(); };
  txtTargets = &LabelledField<TEdit>(*this, "Targets", "Targets", "txt");
  AddLabel(*this, "lblTargetsNote", "separate multiple targets with spaces");
  veProps = &Add<TValueListEditor>("veProps");
  veProps->SetTitleCaptions("Property", "Value");
  veProps->SetKeyEdit(true);
  // Needs veProps to exist, and must itself exist before the two buttons take their actions from
  // it.
  gridActions = std::make_unique<TValueListActions>(*this, *veProps);
  btnAdd = &Add<TButton>("btnAdd");
  btnAdd->SetAction(&gridActions->AddAction());
  btnDelete = &Add<TButton>("btnDelete");
  btnDelete->SetAction(&gridActions->DeleteAction());
  cbLogLevel = &LabelledField<TComboBox>(*this, "LogLevel", "Logging level:", "cb");
  cbLogLevel->SetStyle(csDropDownList);
  // In the order of TNAntLogLevel: "Verbose" is item 2, as is llVerbose.
  cbLogLevel->SetItems({"Quiet", "Normal", "Verbose", "Debug"});
  cbIndent = &LabelledField<TComboBox>(*this, "Indent", "Indentation level:", "cb");
  cbIndent->SetStyle(csDropDownList);
  // In the order of TNAntIndent: "<default>" is item 0 and "3" is item 4, the value of i3.
  cbIndent->SetItems({"<default>", "0", "1", "2", "3", "4", "5", "6"});
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Suppress display of logo banner");
  chkLogFile = &Control<TCheckBox>("chkLogFile", "Output to log file");
  txtLogFile = &LabelledField<TButtonEdit>(*this, "LogFile", "Log file:", "txt");
  txtLogFile->OnButtonClick = [this] { BrowseLogFile(); };
  txtFramework = &LabelledField<TEdit>(*this, "Framework", "Target framework:", "txt");
}

void TNAntFrame::BrowseBuildFile() {
  TOpenDialog dialog;
  dialog.Filter = "Build Files (*.build)|*.build|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*";
  dialog.FileName = BrowseStartText(action_, txtBuildFile->Text());
  if (dialog.Execute()) txtBuildFile->SetText(dialog.FileName);
}

void TNAntFrame::BrowseLogFile() {
  TSaveDialog dialog;
  dialog.FileName = BrowseStartText(action_, txtLogFile->Text());
  if (dialog.Execute()) txtLogFile->SetText(dialog.FileName);
}

void TNAntFrame::ReadActionData(ILWAction* action) {
  auto& nant = ActionAs<TNAntAction>(action);
  Remember(action);
  txtBuildFile->SetText(nant.BuildFile);
  txtTargets->SetText(nant.Targets);
  // One empty row to type a new property into.
  std::vector<std::string> lines = nant.Properties;
  // Goes into a copy, so showing the page does not change the action's own list.
  lines.push_back("=");
  veProps->SetLines(lines);
  veProps->SetCurrentRow(0);
  cbLogLevel->SetItemIndex(static_cast<int>(nant.LogLevel));
  cbIndent->SetItemIndex(static_cast<int>(nant.IndentLevel));
  chkNoLogo->SetChecked(nant.NoLogo);
  chkLogFile->SetChecked(nant.OutputToLog);
  txtLogFile->SetText(nant.LogFile);
  txtFramework->SetText(nant.Framework);
  gridActions->Update();
}

// PropFile has no control here, so its stored value stays as it is.
void TNAntFrame::WriteActionData(ILWAction* action) {
  auto& nant = ActionAs<TNAntAction>(action);
  nant.BuildFile = txtBuildFile->Text();
  nant.Targets = txtTargets->Text();
  nant.Properties = TValueListActions::FilledLines(*veProps);
  // A negative index, which means that no item is selected, keeps the action's value instead of
  // being cast to a level that does not exist.
  if (cbLogLevel->ItemIndex() >= 0) nant.LogLevel = static_cast<TNAntLogLevel>(cbLogLevel->ItemIndex());
  if (cbIndent->ItemIndex() >= 0) nant.IndentLevel = static_cast<TNAntIndent>(cbIndent->ItemIndex());
  nant.NoLogo = chkNoLogo->Checked();
  nant.OutputToLog = chkLogFile->Checked();
  nant.LogFile = txtLogFile->Text();
  nant.Framework = txtFramework->Text();
}

TNAntOptionsFrame::TNAntOptionsFrame() : TLWToolLocationPage("NAnt", "NAnt location", kNAntFields) {}

}  // namespace lw
