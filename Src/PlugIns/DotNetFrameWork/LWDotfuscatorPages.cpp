/*
 * Builds the settings page of the action and copies its values both ways. The constructor creates
 * the controls, ReadActionData fills them from the action and WriteActionData stores them back.
 * The options page needs no such code, as its base class works from the field table.
 */
#include "PlugIns/DotNetFrameWork/LWDotfuscatorPages.h"

#include "PlugIns/DotNetFrameWork/LWDotfuscatorAction.h"

namespace lw {

namespace {

// One row for the single location of the options object; the dialog flags demand an existing path
// and file.
const TToolLocationField kDotfuscatorFields[] = {
    {.EditName = "edDotfuscatorExe",
     .Filter = "Dotfuscator.Exe|Dotfuscator.Exe",
     .DialogOptions = ofPathMustExist | ofFileMustExist},
};

}  // namespace

TDotfuscatorFrame::TDotfuscatorFrame() : TLWFramePage("Settings") {
  AddLabel(*this, "lblConfigFile", "Configuration file");
  edConfigFile = &FileEdit("edConfigFile", "Select File", "Configuration files (*.xml)|*.xml|All files (*.*)|*.*)");
  cbVerbosity = &LabelledField<TComboBox>(*this, "Verbosity", "Verbosity:", "cb");
  cbVerbosity->SetStyle(csDropDownList);
  // The items must keep the order of TLWDotfuscatorVerbosity, since reading and writing cast
  // between index and enum: "Verbose" is index 2, dvVerbose.
  cbVerbosity->SetItems({"Quiet", "Normal", "Verbose"});
  AddLabel(*this, "lblProperties", "Properties:");
  vleProperties = &Add<TValueListEditor>("vleProperties");
  vleProperties->SetTitleCaptions("Name", "Value");
  vleProperties->SetKeyEdit(true);
  // Needs the finished grid, and must exist before the two buttons take their actions from it.
  gridActions = std::make_unique<TValueListActions>(*this, *vleProperties);
  btnAdd = &Add<TButton>("btnAdd");
  btnAdd->SetAction(&gridActions->AddAction());
  btnDelete = &Add<TButton>("btnDelete");
  btnDelete->SetAction(&gridActions->DeleteAction());
  AddLabel(*this, "lblOptions", "Options");
  chkInvestigateOnly = &Control<TCheckBox>("chkInvestigateOnly", "Investigate only");
  chkShowWindow = &Control<TCheckBox>("chkShowWindow", "Show window (for community edition as it pops up a dialog)");
}

void TDotfuscatorFrame::ReadActionData(ILWAction* action) {
  auto& dotfuscator = ActionAs<TLWDotfuscatorAction>(action);
  Remember(action);
  edConfigFile->SetText(dotfuscator.ConfigurationFile);
  cbVerbosity->SetItemIndex(static_cast<int>(dotfuscator.Verbosity));
  vleProperties->SetLines(dotfuscator.Properties);
  chkInvestigateOnly->SetChecked(dotfuscator.InvestigateOnly);
  chkShowWindow->SetChecked(dotfuscator.ShowDotfuscatorWindow);
  // Comes last, when the grid already holds the action's lines.
  gridActions->Update();
}

void TDotfuscatorFrame::WriteActionData(ILWAction* action) {
  auto& dotfuscator = ActionAs<TLWDotfuscatorAction>(action);
  dotfuscator.ConfigurationFile = edConfigFile->Text();
  // With nothing selected the index is negative; the action then keeps its verbosity instead of
  // receiving a value outside the enum.
  if (cbVerbosity->ItemIndex() >= 0)
    dotfuscator.Verbosity = static_cast<TLWDotfuscatorVerbosity>(cbVerbosity->ItemIndex());
  dotfuscator.Properties = vleProperties->Lines();
  dotfuscator.InvestigateOnly = chkInvestigateOnly->Checked();
  dotfuscator.ShowDotfuscatorWindow = chkShowWindow->Checked();
}

TDotfuscatorOptionsFrame::TDotfuscatorOptionsFrame()
    : TLWToolLocationPage("Dotfuscator", "Dotfuscator location", kDotfuscatorFields) {}

}  // namespace lw
