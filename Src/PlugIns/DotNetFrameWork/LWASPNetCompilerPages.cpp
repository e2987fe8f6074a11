/*
 * Builds the three settings pages of the ASP.NET precompiler and keeps their controls in step with
 * the action. Each constructor creates the controls and binds most of them to action members.
 * UpdateEnabled then greys out whatever the current radio choice makes irrelevant, both on a click
 * and after the action has been read. The path choice has no binding of its own, so the
 * application page translates it by hand in AfterRead and AfterWrite.
 */
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerPages.h"

namespace lw {

// -------------------------------------------------- application page

TASPNetCompilerFrame::TASPNetCompilerFrame() : TBoundToolPage("Compiler Options") {
  using A = TASPNetCompilerAction;
  Heading("Application");
  auto& application = Add<TPanel>("pnlApplication");
  btnUseFullMetabase = &Place<TRadioButton>(application, "btnUseFullMetabase", "Full IIS metabase path: (-m)");
  txtMetabasePath = &Place<TEdit>(application, "txtMetabasePath");
  btnUseVirtual = &Place<TRadioButton>(application, "btnUseVirtual", "IIS virtual path: (-v)");
  // Checked before any click handler is attached, so UpdateEnabled cannot run while some of the
  // control pointers are still unset.
  btnUseVirtual->SetChecked(true);
  txtVirtualPath = &Place<TEdit>(application, "txtVirtualPath");
  // The physical-folder choice is a second pair of radio buttons in a panel of its own. AfterWrite
  // needs an answer from both pairs, so one button of each has to be checked at the same time.
  auto& physical = Place<TPanel>(application, "pnlPhysical");
  btnNoPhysical =
      &Place<TRadioButton>(physical, "btnNoPhysical", "Physical directory determined by IIS (default site)");
  btnNoPhysical->SetChecked(true);
  btnUsePhysical = &Place<TRadioButton>(physical, "btnUsePhysical", "Use physical directory: (-p)");
  txtPhysicalPath = &Place<TButtonEdit>(physical, "txtPhysicalPath");
  BrowseFolderButton(*txtPhysicalPath, "Select Physical Directory");
  // Attached once every control that UpdateEnabled touches exists. All four buttons share the
  // handler, because a click on either pair can change which path fields apply.
  for (TRadioButton* button : {btnUseFullMetabase, btnUseVirtual, btnNoPhysical, btnUsePhysical})
    button->OnClick = [this] { UpdateEnabled(); };
  auto& starting = Add<TPanel>("pnlStartingDirectory");
  txtStartingDirectory = &LabelledField<TButtonEdit>(starting, "StartingDirectory", "Starting directory:", "txt");
  BrowseFolderButton(*txtStartingDirectory, "Select Starting Directory");
  // Only the text fields are bound. UsePathSpecifier has three values spread over two pairs of
  // buttons, which no single radio binding here expresses.
  bindings_.Text(*txtMetabasePath, &A::FullMetabasePath);
  bindings_.Text(*txtVirtualPath, &A::VirtualDirPath);
  bindings_.Text(*txtPhysicalPath, &A::PhysicalDirPath);
  bindings_.Text(*txtStartingDirectory, &A::StartingDirectory);
}

void TASPNetCompilerFrame::UpdateEnabled() {
  txtMetabasePath->SetEnabled(btnUseFullMetabase->Checked());
  const bool virtualPath = btnUseVirtual->Checked();
  txtVirtualPath->SetEnabled(virtualPath);
  btnNoPhysical->SetEnabled(virtualPath);
  btnUsePhysical->SetEnabled(virtualPath);
  // Reads the enabled state set on the line before, so the order matters. If the metabase path is
  // chosen while "Use physical directory" is still checked, that button is disabled and the folder
  // field is disabled with it.
  txtPhysicalPath->SetEnabled(btnUsePhysical->Enabled() && btnUsePhysical->Checked());
}

void TASPNetCompilerFrame::AfterRead(TASPNetCompilerAction& action) {
  if (action.UsePathSpecifier == TPathSpecifier::apMetabase) btnUseFullMetabase->SetChecked(true);
  else btnUseVirtual->SetChecked(true);
  // apVirtualPhysical needs two buttons: the lines above have already checked the virtual path,
  // and this adds the physical folder. UpdateEnabled comes last because it works from the checked
  // states.
  if (action.UsePathSpecifier == TPathSpecifier::apVirtualPhysical) btnUsePhysical->SetChecked(true);
  UpdateEnabled();
}

// Rebuilds the specifier from both pairs. The metabase test comes first because the physical pair
// keeps its selection while disabled: with the metabase path and "Use physical directory" both
// checked, the result is apMetabase.
void TASPNetCompilerFrame::AfterWrite(TASPNetCompilerAction& action) {
  if (!btnUseVirtual->Checked()) action.UsePathSpecifier = TPathSpecifier::apMetabase;
  else if (btnUsePhysical->Checked()) action.UsePathSpecifier = TPathSpecifier::apVirtualPhysical;
  else action.UsePathSpecifier = TPathSpecifier::apVirtual;
}

// ------------------------------------------------------- target page

TASPNetTargetFrame::TASPNetTargetFrame() : TBoundToolPage("Target") {
  using A = TASPNetCompilerAction;
  AddLabel(*this, "lblTarget", "Target output directory");
  auto& target = Add<TPanel>("pnlTarget");
  btnNoTargetDir = &Place<TRadioButton>(target, "btnNoTargetDir", "Compile the application in-place");
  btnNoTargetDir->SetChecked(true);
  btnUseTargetDir = &Place<TRadioButton>(target, "btnUseTargetDir", "Compile the application to target directory:");
  btnNoTargetDir->OnClick = btnUseTargetDir->OnClick = [this] { UpdateEnabled(); };
  txtTargetDir = &Add<TButtonEdit>("txtTargetDir");
  BrowseFolderButton(*txtTargetDir, "Select Target Directory");
  boxUpdate = &Control<TCheckBox>("boxUpdate", "Create updatable application (-u)");
  boxOverwrite = &Control<TCheckBox>("boxOverwrite", "Overwrite the target directory (-f)");
  boxDebug = &Control<TCheckBox>("boxDebug", "Emit debug information (-d)");
  boxRebuild = &Control<TCheckBox>("boxRebuild", "Fully rebuild target application (-c)");
  boxFixedNames = &Control<TCheckBox>("boxFixedNames", "Use fixed names for compiled assemblies (-fixednames)");
  chkErrorStack = &Control<TCheckBox>("chkErrorStack", "Show error stack if fails to compile (-errorstack)");
  // Two buttons share one Boolean: each is bound with the value it stands for, false for in place
  // and true for a target folder.
  bindings_.Radio(*btnNoTargetDir, &A::UseTargetDir, false);
  bindings_.Radio(*btnUseTargetDir, &A::UseTargetDir, true);
  bindings_.Text(*txtTargetDir, &A::TargetDirPath);
  bindings_.Check(*boxUpdate, &A::MakeUpdatable);
  bindings_.Check(*boxOverwrite, &A::Overwrite);
  bindings_.Check(*boxDebug, &A::Debug);
  bindings_.Check(*boxRebuild, &A::FullRebuild);
  bindings_.Check(*boxFixedNames, &A::FixedNames);
  bindings_.Check(*chkErrorStack, &A::ErrorStack);
}

void TASPNetTargetFrame::UpdateEnabled() {
  const bool target = btnUseTargetDir->Checked();
  // A target folder is always compiled in full.
  boxRebuild->SetEnabled(!target);
  // A tick is only added here, never removed. Choosing a target turns an empty box into false ||
  // true, which is ticked; going back to in place gives true || false, so it stays ticked but can
  // be edited again.
  boxRebuild->SetChecked(boxRebuild->Checked() || target);
  // The error-stack box is left out on purpose of the list: GetCommandLine adds -errorstack for
  // both kinds of target. The element type is spelled out because the pointers are of different
  // control classes.
  for (TControl* control :
       std::initializer_list<TControl*>{boxFixedNames, boxUpdate, boxOverwrite, boxDebug, txtTargetDir})
    control->SetEnabled(target);
}

void TASPNetTargetFrame::AfterRead(TASPNetCompilerAction& action) {
  // Shows the rebuild box ticked for a target folder whatever FullRebuild holds. The forced tick
  // has no effect on the command line, since AddTarget adds -c only when compiling in place.
  boxRebuild->SetChecked(action.UseTargetDir || action.FullRebuild);
  UpdateEnabled();
}

// -------------------------------------------------- strong-name page

TASPNetStrongNameFrame::TASPNetStrongNameFrame() : TBoundToolPage("Strong Name") {
  using A = TASPNetCompilerAction;
  using S = TStrongName;
  AddLabel(*this, "lblStrongName", "Create strong name assembly");
  auto& choice = Add<TPanel>("pnlStrongName");
  btnNoStrongName = &Place<TRadioButton>(choice, "btnNoStrongName", "Do not sign assembly with strong name key");
  btnNoStrongName->SetChecked(true);
  btnUseKeyFile = &Place<TRadioButton>(choice, "btnUseKeyFile", "Use strong name key file: (-keyfile)");
  txtKeyFilePath = &Place<TButtonEdit>(choice, "txtKeyFilePath");
  BrowseFileButton(*txtKeyFilePath, "Select Key File", "Key File (*.snk)|*.snk|All Files (*.*)|*.*");
  btnUseKeyContainer =
      &Place<TRadioButton>(choice, "btnUseKeyContainer", "Use strong name key container: (-keycontainer)");
  txtKeyContainerName = &Place<TEdit>(choice, "txtKeyContainerName");
  // A click on any of the three buttons re-evaluates the whole page, so the fields of the choice
  // just left are disabled as well.
  for (TRadioButton* button : {btnNoStrongName, btnUseKeyFile, btnUseKeyContainer})
    button->OnClick = [this] { UpdateEnabled(); };
  boxAllowPartially = &Control<TCheckBox>("boxAllowPartially", "Allow partially trusted callers (-aptca)");
  boxDelaySign = &Control<TCheckBox>("boxDelaySign", "Do not fully sign assembly at creation (-delaysign)");
  // Each button carries one enumerator, so the strong-name choice needs no translation in
  // AfterWrite, unlike the path choice on the application page.
  bindings_.Radio(*btnNoStrongName, &A::UseStrongName, S::snNone);
  bindings_.Radio(*btnUseKeyFile, &A::UseStrongName, S::snKeyFile);
  bindings_.Radio(*btnUseKeyContainer, &A::UseStrongName, S::snKeyContainer);
  bindings_.Text(*txtKeyFilePath, &A::KeyFilePath);
  bindings_.Text(*txtKeyContainerName, &A::KeyContainerName);
  bindings_.Check(*boxAllowPartially, &A::AllowPartiallyTrusted);
  bindings_.Check(*boxDelaySign, &A::DelaySigning);
}

void TASPNetStrongNameFrame::UpdateEnabled() {
  txtKeyFilePath->SetEnabled(btnUseKeyFile->Checked());
  const bool container = btnUseKeyContainer->Checked();
  // Both check boxes follow the container button, matching AddStrongName, which adds -aptca and
  // -delaySign for a key container only. Disabling them leaves their ticks as they were.
  for (TControl* control : std::initializer_list<TControl*>{txtKeyContainerName, boxAllowPartially, boxDelaySign})
    control->SetEnabled(container);
}

}  // namespace lw
