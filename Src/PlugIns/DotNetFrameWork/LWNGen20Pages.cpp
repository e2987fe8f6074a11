/*
 * Lays out the editing pages for the native image actions and ties their controls to the action's
 * fields. Plain text boxes and check boxes go through bindings_, set up in the constructors
 * against the shared base class, so one page can serve several commands. What a binding cannot
 * express, such as the radio pair and the priority list, is carried across by the AfterRead and
 * AfterWrite overrides. The options page also adapts its layout to the command word of the action
 * it is shown.
 */
#include "PlugIns/DotNetFrameWork/LWNGen20Pages.h"

namespace lw {

namespace {

// Both options pages use these captions, so the wording stays the same for all three commands.
constexpr const char* kQueueCaption = "Queue for execution by the native image service (/queue)";
constexpr const char* kVerboseCaption = "Verbose execution (/verbose)";

}  // namespace

// ---------------------------------------------------- assembly page

TNGen20AssemblyFrame::TNGen20AssemblyFrame() : TBoundToolPage("Assembly") {
  using A = TLWNGen20BaseAction;
  Heading("Assembly");
  auto& choice = Add<TPanel>("pnlAssembly");
  btnUseAssPath = &Place<TRadioButton>(choice, "btnUseAssPath", "Specify assembly by file:");
  // A fresh page starts on the file choice, which matches UseAssemblyName being false by default.
  btnUseAssPath->SetChecked(true);
  txtAssPath = &Place<TButtonEdit>(choice, "txtAssPath");
  BrowseFileButton(*txtAssPath, "Select Assembly", "Executables, Libraries (*.exe,*.dll)|*.exe;*.dll|All Files|*.*");
  btnUseAssName = &Place<TRadioButton>(choice, "btnUseAssName", "Specify an assembly in the global assembly cache:");
  txtAssName = &Place<TMemo>(choice, "txtAssName");
  AddLabel(*this, "lblAssNameNote",
           "Assembly properties follow the name after commas, as in: MyAssembly, Version=1.0.0.0, Culture=neutral");
  // Both texts are bound whichever button is selected, so switching between file and name does not
  // lose the other entry.
  bindings_.Text(*txtAssPath, &A::AssemblyPath);
  bindings_.Text(*txtAssName, &A::AssemblyName);
}

void TNGen20AssemblyFrame::AfterRead(TLWNGen20BaseAction& action) {
  // With the flag false the selection is left alone, which on a new page is the file button
  // checked by the constructor.
  if (action.UseAssemblyName) btnUseAssName->SetChecked(true);
}

void TNGen20AssemblyFrame::AfterWrite(TLWNGen20BaseAction& action) {
  // The name button alone decides the flag; the file button needs no test of its own.
  action.UseAssemblyName = btnUseAssName->Checked();
}

// ----------------------------------------------------- options page

TNGen20OptionsFrame::TNGen20OptionsFrame() : TBoundToolPage("Options") {
  using A = TLWNGen20BaseAction;
  AddLabel(*this, "lblScenarios", "Scenarios");
  boxDebug = &Control<TCheckBox>("boxDebug", "Generate images for use with a debugger (/Debug)");
  boxProfile = &Control<TCheckBox>("boxProfile", "Generate images for use with a profiler (/Profile)");
  boxNoDep =
      &Control<TCheckBox>("boxNoDep", "Minimise the native image dependencies that are generated (/NoDependencies)");
  AddLabel(*this, "lblConfiguration", "Configuration");
  boxExeConfig = &Control<TCheckBox>("boxExeConfig", "Configure using executable assembly (/ExeConfig:)");
  txtExeConfig = &Add<TButtonEdit>("txtExeConfig");
  boxAppBase = &Control<TCheckBox>("boxAppBase", "Configure using appbase directory (/AppBase:)");
  txtAppBase = &Add<TButtonEdit>("txtAppBase");
  // One configuration at a time; choosing a file or folder chooses its kind.
  boxExeConfig->OnClick = [this] {
    // The test matters: clearing a box must leave the other as it is, so that both can be off and
    // no configuration is sent.
    if (boxExeConfig->Checked()) boxAppBase->SetChecked(false);
  };
  boxAppBase->OnClick = [this] {
    if (boxAppBase->Checked()) boxExeConfig->SetChecked(false);
  };
  txtExeConfig->OnButtonClick = [this] {
    // The box is ticked only after a browse that reports success; otherwise the current choice
    // stands.
    if (BrowseFileInto(action_, *txtExeConfig, "Select Executable", "Executables|*.exe|All Files|*.*"))
      boxExeConfig->SetChecked(true);
  };
  txtAppBase->OnButtonClick = [this] {
    if (BrowseFolderInto(action_, *txtAppBase, "Select App Base Directory")) boxAppBase->SetChecked(true);
  };
  AddLabel(*this, "lblOptions", "Options");
  boxQueue = &Control<TCheckBox>("boxQueue", kQueueCaption);
  lblPriority = &AddLabel(*this, "lblPriority", "... with priority");
  cmbQueuePriority = &Add<TComboBox>("cmbQueuePriority");
  // A drop-down list accepts no typed text, so the priority can only be one of the three items.
  // Their order is significant, since the item index plus one is the stored priority.
  cmbQueuePriority->SetStyle(csDropDownList);
  cmbQueuePriority->SetItems({"1 (highest)", "2", "3 (lowest)"});
  boxVerbose = &Control<TCheckBox>("boxVerbose", kVerboseCaption);
  bindings_.Check(*boxDebug, &A::Debug);
  bindings_.Check(*boxProfile, &A::Profile);
  bindings_.Check(*boxNoDep, &A::NoDep);
  bindings_.Check(*boxExeConfig, &A::UseExecConfig);
  bindings_.Text(*txtExeConfig, &A::ExeConfigPath);
  bindings_.Check(*boxAppBase, &A::UseAppBase);
  bindings_.Text(*txtAppBase, &A::AppBasePath);
  bindings_.Check(*boxQueue, &A::Queued);
  bindings_.Check(*boxVerbose, &A::Verbose);
}

void TNGen20OptionsFrame::AfterRead(TLWNGen20BaseAction& action) {
  // Install and uninstall share this page, and the command word is what tells them apart.
  const bool install = action.GetNGenCommand() == "install";
  lblPriority->SetVisible(install);
  cmbQueuePriority->SetVisible(install);
  if (install) {
    // Priority 1 selects item 0 and priority 3 selects item 2. A value outside 1 to 3, such as 0,
    // selects nothing instead of pointing at a missing item.
    cmbQueuePriority->SetItemIndex(action.QueuePriority >= 1 && action.QueuePriority <= 3 ? action.QueuePriority - 1
                                                                                          : -1);
  } else {
    // With the priority row hidden, the verbose box moves up to fill the gap it leaves.
    boxVerbose->SetTop(lblPriority->Top());
  }
}

void TNGen20OptionsFrame::AfterWrite(TLWNGen20BaseAction& action) {
  // An empty selection (-1) keeps the stored priority, so opening and saving a page does not
  // replace an out-of-range value with 0. Item 1 is written back as priority 2.
  if (cmbQueuePriority->Visible() && cmbQueuePriority->ItemIndex() >= 0)
    action.QueuePriority = cmbQueuePriority->ItemIndex() + 1;
}

// ------------------------------------------------------ update page

TNGen20UpdateFrame::TNGen20UpdateFrame() : TBoundToolPage("Options") {
  Heading("Options");
  boxQueue = &Control<TCheckBox>("boxQueue", kQueueCaption);
  boxVerbose = &Control<TCheckBox>("boxVerbose", kVerboseCaption);
  // Update has no priority control, so the bindings cover the whole page and no read or write
  // override is needed.
  bindings_.Check(*boxQueue, &TLWNGen20BaseAction::Queued);
  bindings_.Check(*boxVerbose, &TLWNGen20BaseAction::Verbose);
}

}  // namespace lw
