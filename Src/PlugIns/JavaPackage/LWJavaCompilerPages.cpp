/*
 * Carries a Java compile action's settings into editable controls and back, on two pages that have
 * to agree on the compiler in use. Reading fills the controls from the action, user edits stay in
 * the controls, and writing stores them in the action. When the chosen JDK has another compiler
 * type, the options page tells the custom page through ILWJavaCustomFrame, and that page swaps the
 * settings page embedded in it. The options page must have been read first, because reading finds
 * the custom page and records the compiler type that later choices are compared with.
 */
#include "PlugIns/JavaPackage/LWJavaCompilerPages.h"

#include "Forms/LWFramePage.h"
#include "Forms/LWPathEditor.h"
#include "PlugIns/JavaPackage/LWJDKOptions.h"
#include "Platform/UI/Dialogs.h"

#include <stdexcept>
#include <vector>

namespace lw {

// ---------------------------------------------------------- TLWJavaCustFrame

TLWJavaCustFrame::TLWJavaCustFrame() : TLWFramePage("Custom Settings") {
  // Stays visible as long as no settings page is embedded: CreateSettingsPage hides it as its last
  // step but one, and DropSettingsPage shows it again.
  lblNoOptions = &Add<TLabel>("lblNoOptions");
  lblNoOptions->SetCaption("This Compiler does not have any Custom Options");
}

// The settings page goes before the label it covers.
TLWJavaCustFrame::~TLWJavaCustFrame() { DropSettingsPage(); }

// The settings object is shared with the action, not copied, but this page calls WriteSettings on
// it only in WriteActionData. An action of another type, or one without settings, leaves the page
// as it was.
void TLWJavaCustFrame::ReadActionData(ILWAction* action) {
  auto* compile = dynamic_cast<TCustomJavaCompilerAction*>(action);
  if (!compile || !compile->GetCompilerSettings()) return;
  FCompilerSettings = compile->GetCompilerSettings();
  CreateSettingsPage(FCompilerSettings);
}

void TLWJavaCustFrame::WriteActionData(ILWAction* action) {
  // Settings whose compiler has no page reach the action unchanged, since there are no controls to
  // read them from.
  if (FCompilerSettings && FSettingsIntf) FSettingsIntf->WriteSettings(*FCompilerSettings);
  if (auto* compile = dynamic_cast<TCustomJavaCompilerAction*>(action)) compile->SetCompilerSettings(FCompilerSettings);
  // The page gives up its share, so from here on the action holds the object.
  FCompilerSettings.reset();
}

// Works on a new object from the factory. The action's own settings stay untouched until
// WriteActionData, which is what lets ReReadSettings bring them back when the user returns to the
// first JDK.
void TLWJavaCustFrame::CompilerChanged(const std::string& name) {
  DropSettingsPage();
  FCompilerSettings = LWJavaCompilerFactory().CreateSettings(name);
  CreateSettingsPage(FCompilerSettings);
}

void TLWJavaCustFrame::ReReadSettings(ILWAction* action) {
  DropSettingsPage();
  // Back to the action's own settings: a compiler without settings must not
  // keep the object made for the JDK the user left.
  FCompilerSettings.reset();
  ReadActionData(action);
}

// FSettingsPage and FSettingsIntf point to the same frame, so both must be cleared together once
// it is freed. With no page shown, this just resets the state.
void TLWJavaCustFrame::DropSettingsPage() {
  if (FSettingsPage) Extract(*FSettingsPage);  // the returned owner frees it
  FSettingsPage = nullptr;
  FSettingsIntf = nullptr;
  FCurrentCompiler.clear();
  lblNoOptions->SetVisible(true);
}

// Each early return comes before the label is hidden, so a compiler without settings or without a
// page ends up showing the "no options" text. CompilerChanged and ReReadSettings drop the old page
// before they call this.
void TLWJavaCustFrame::CreateSettingsPage(const TLWJavaCompilerSettingsPtr& settings) {
  if (!settings) return;
  // The page is looked up by the class of the settings object, not by the compiler's name, so it
  // fits the object even if that came from the action rather than from the factory.
  TLWJavaCompilerSettingsPageClass pageClass =
      LWJavaCompilerFactory().GetSettingsPageClass(settings->GetClassInfo().ClassName());
  if (!pageClass) return;
  std::unique_ptr<TFrame> created = pageClass();
  // Taken before ownership moves to Adopt; the frame itself stays where it is, so the pointer
  // remains valid. A frame without this interface is freed by the unique_ptr on return.
  auto* intf = dynamic_cast<ILWJavaCompilerSettingsPage*>(created.get());
  if (!intf) return;
  created->SetColor(Color());
  TFrame& page = Adopt(std::move(created));
  FSettingsPage = &page;
  FSettingsIntf = intf;
  FSettingsIntf->ReadSettings(*settings);
  if (settings != FCompilerSettings)
    FCompilerSettings = std::dynamic_pointer_cast<TLWJavaCompilerSettings>(settings->Clone());
  lblNoOptions->SetVisible(false);
  SetHelpContext(page.HelpContext());
}

// ---------------------------------------------------------- TLWJavaCompFrame

TLWJavaCompFrame::TLWJavaCompFrame() : TLWFramePage("Options") {
  AddLabel(*this, "lblJDK", "JDK :");
  cboJDKs = &Add<TComboBox>("cboJDKs");
  cboJDKs->SetStyle(csDropDownList);
  cboJDKs->OnChange = [this] { JDKChanged(); };
  lblCompiler = &Add<TLabel>("lblCompiler");

  edtBaseDir = &LabelledField<TButtonEdit>(*this, "BaseDir", "Base directory :");
  edtBaseDir->OnButtonClick = [this] { BrowseDirectory(*edtBaseDir, "Select Base Project Directory"); };
  edtSourcePath = &LabelledField<TButtonEdit>(*this, "SourcePath", "Source path :");
  edtSourcePath->OnButtonClick = [this] { BrowsePath(*edtSourcePath, "Source Path", "*.java;*.jar"); };
  edtDestDir = &LabelledField<TButtonEdit>(*this, "DestDir", "Destination directory :");
  edtDestDir->OnButtonClick = [this] { BrowseDirectory(*edtDestDir, "Select Destination Directory"); };

  chkDisableWarnings = &Control<TCheckBox>("chkDisableWarnings", "Disable warning messages");
  chkDeprecation = &Control<TCheckBox>("chkDeprecation", "Deprecation");
  chkVerbose = &Control<TCheckBox>("chkVerbose", "Verbose");
  chkAssertions = &Control<TCheckBox>("chkAssertions", "Assertions");

  AddLabel(*this, "lblTarget", "Target :");
  cboTarget = &Add<TComboBox>("cboTarget");
  cboTarget->SetStyle(csDropDownList);
  // The item order must match TJavaTarget, as the index is cast straight to the enum: "Default" is
  // 0 (jtDefault), "1.4" is 4 (jt14), "1.8" is 8 (jt18).
  cboTarget->SetItems({"Default", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8"});
  cboTarget->OnChange = [this] { TargetChanged(); };

  edtEncoding = &LabelledField<TEdit>(*this, "Encoding", "Encoding :");
  edtClassPath = &LabelledField<TButtonEdit>(*this, "ClassPath", "Class path :");
  edtClassPath->OnButtonClick = [this] { BrowsePath(*edtClassPath, "Class Path", "*.jar"); };
  edtBootClassPath = &LabelledField<TButtonEdit>(*this, "BootClassPath", "Boot class path :");
  edtBootClassPath->OnButtonClick = [this] { BrowsePath(*edtBootClassPath, "Boot Class Path", "*.jar"); };
  edtExtDirs = &LabelledField<TEdit>(*this, "ExtDirs", "Extension directories :");
  edtJVMOptions = &LabelledField<TEdit>(*this, "JVMOptions", "JVM options :");
  edtAdditionalArgs = &LabelledField<TEdit>(*this, "AdditionalArgs", "Additional arguments :");
  edtSourceFiles = &LabelledField<TEdit>(*this, "SourceFiles", "Source files :");

  chkDebug = &Control<TCheckBox>("chkDebug", "Generate debug info");
  chkDebug->OnClick = [this] { DebugClicked(); };
  chkDebugSource = &Control<TCheckBox>("chkDebugSource", "Source");
  chkDebugLines = &Control<TCheckBox>("chkDebugLines", "Lines");
  chkDebugVars = &Control<TCheckBox>("chkDebugVars", "Vars");
}

void TLWJavaCompFrame::ReadActionData(ILWAction* action) {
  // Without an owner the search is skipped; JDKChanged then throws as soon as it needs the custom
  // page to follow a new compiler type.
  if (IPropertyPage::Owner()) {
    FCustomPage = FindPageInterface<ILWJavaCustomFrame>(IPropertyPage::Owner());
    if (!FCustomPage) throw std::logic_error("FCustomPage = nil in set custom settings page");
  }
  std::vector<std::string> names;
  ILWJDKOptions* options = JDKOptions();
  if (options) options->GetJDKList(names);
  // The combo's index is later passed to getJDKInfo, so the items must keep the order in which
  // GetJDKList gave them.
  cboJDKs->SetItems(names);

  // Kept as a plain pointer for JDKChanged and the browse buttons, so the action must outlive its
  // use here.
  FAction = dynamic_cast<TCustomJavaCompilerAction*>(action);
  if (!FAction) return;
  edtBaseDir->SetText(FAction->GetBaseDirectory());
  edtSourcePath->SetText(FAction->GetSourcePath());
  edtDestDir->SetText(FAction->GetDestDirectory());

  cboJDKs->SetItemIndex(cboJDKs->IndexOf(FAction->GetJDK()));
  // The action names a JDK that is not in the list, so the default one is offered. If it stays
  // selected, WriteActionData stores its name in the action.
  if (cboJDKs->ItemIndex() < 0 && cboJDKs->Count() > 0 && options) {
    if (IJDKInfoPtr fallback = options->getDefaultJDK()) cboJDKs->SetText(fallback->getName());
  }
  // Setting the current type before JDKChanged makes that call see no difference, so it updates
  // only the caption and leaves the custom page with the settings the action brought.
  if (cboJDKs->ItemIndex() >= 0 && options)
    if (IJDKInfoPtr jdk = options->getJDKInfo(cboJDKs->ItemIndex())) FCurrentCompiler = jdk->GetCompilerType();
  JDKChanged();

  chkDisableWarnings->SetChecked(FAction->GetWarnings());
  chkDeprecation->SetChecked(FAction->GetDeprication());
  chkVerbose->SetChecked(FAction->GetVerbose());
  chkAssertions->SetChecked(FAction->GetAssertions());
  cboTarget->SetItemIndex(FAction->GetTarget());
  // Must follow the loading of both chkAssertions and the target, because it adjusts the first to
  // suit the second.
  TargetChanged();
  edtEncoding->SetText(FAction->GetEncoding());
  edtClassPath->SetText(FAction->GetClassPath());
  edtBootClassPath->SetText(FAction->GetBootClassPath());
  edtExtDirs->SetText(FAction->GetExtDirs());
  edtJVMOptions->SetText(FAction->GetJVMOptions());
  edtAdditionalArgs->SetText(FAction->GetAdditionalArgs());
  edtSourceFiles->SetText(FAction->GetSourceFiles());

  const TJavaDebugOptions debug = FAction->GetDebugOptions();
  // The main box is not stored by itself: it is on when at least one kind is set. Source and
  // lines, for example, are 1 | 2 = 3, which ticks it and the first two kinds.
  chkDebug->SetChecked(debug != 0);
  chkDebugSource->SetChecked((debug & DebugOptionBit(doSource)) != 0);
  chkDebugLines->SetChecked((debug & DebugOptionBit(doLines)) != 0);
  chkDebugVars->SetChecked((debug & DebugOptionBit(doVars)) != 0);
  DebugClicked();
}

void TLWJavaCompFrame::WriteActionData(ILWAction* action) {
  auto* compile = dynamic_cast<TCustomJavaCompilerAction*>(action);
  if (!compile) return;
  compile->SetBaseDirectory(edtBaseDir->Text());
  compile->SetSourcePath(edtSourcePath->Text());
  compile->SetDestDirectory(edtDestDir->Text());
  // With nothing selected, an empty JDK name is stored.
  compile->SetJDK(cboJDKs->ItemIndex() >= 0 ? cboJDKs->Item(cboJDKs->ItemIndex()) : std::string());
  compile->SetWarnings(chkDisableWarnings->Checked());
  compile->SetDeprication(chkDeprecation->Checked());
  compile->SetVerbose(chkVerbose->Checked());
  // No selection leaves the action's target as it is.
  if (cboTarget->ItemIndex() >= 0) compile->SetTarget(static_cast<TJavaTarget>(cboTarget->ItemIndex()));
  compile->SetAssertions(chkAssertions->Checked());
  compile->SetEncoding(edtEncoding->Text());
  compile->SetClassPath(edtClassPath->Text());
  compile->SetBootClassPath(edtBootClassPath->Text());
  compile->SetExtDirs(edtExtDirs->Text());
  compile->SetJVMOptions(edtJVMOptions->Text());
  compile->SetAdditionalArgs(edtAdditionalArgs->Text());
  compile->SetSourceFiles(edtSourceFiles->Text());
  TJavaDebugOptions debug = 0;
  // With the main box off, the ticks of the three kinds are ignored and 0 is stored. The same 0
  // results when the box is on but no kind is ticked, so the next read shows it off.
  if (chkDebug->Checked()) {
    if (chkDebugSource->Checked()) debug |= DebugOptionBit(doSource);
    if (chkDebugLines->Checked()) debug |= DebugOptionBit(doLines);
    if (chkDebugVars->Checked()) debug |= DebugOptionBit(doVars);
  }
  compile->SetDebugOptions(debug);
}

void TLWJavaCompFrame::JDKChanged() {
  ILWJDKOptions* options = JDKOptions();
  IJDKInfoPtr jdk = options && cboJDKs->ItemIndex() >= 0 ? options->getJDKInfo(cboJDKs->ItemIndex()) : nullptr;
  if (!jdk) return;
  const std::string type = jdk->GetCompilerType();
  // Compares compiler types, not JDK names: moving between two JDKs with the same type keeps the
  // settings being edited.
  if (type != FCurrentCompiler) {
    if (!FCustomPage) throw std::logic_error("FCustomPage = nil in cboJDKsChange");
    // Returning to the JDK stored in the action restores the action's own settings; another JDK
    // gets fresh defaults. With the action on A (type X), choosing B (type Y) creates Y settings,
    // and going back to A shows the stored X settings again.
    if (!FAction || jdk->getName() != FAction->GetJDK()) FCustomPage->CompilerChanged(type);
    else FCustomPage->ReReadSettings(FAction);
    FCurrentCompiler = type;
  }
  lblCompiler->SetCaption("Compiler : " + type);
}

void TLWJavaCompFrame::TargetChanged() {
  const bool allowed = cboTarget->ItemIndex() >= jt13;
  // WriteActionData reads the box even while it is disabled, so the tick has to be removed as
  // well.
  if (!allowed) chkAssertions->SetChecked(false);
  chkAssertions->SetEnabled(allowed);
}

// Only disables the kinds and keeps their ticks, so switching the main box off and on again brings
// back the same choice.
void TLWJavaCompFrame::DebugClicked() {
  const bool on = chkDebug->Checked();
  chkDebugSource->SetEnabled(on);
  chkDebugLines->SetEnabled(on);
  chkDebugVars->SetEnabled(on);
}

void TLWJavaCompFrame::BrowseDirectory(TButtonEdit& field, const std::string& title) {
  BrowseFolderInto(FAction, field, title);
}

void TLWJavaCompFrame::BrowsePath(TButtonEdit& field, const std::string& caption, const std::string& fileSpec) {
  // The dialog edits a copy, which reaches the field only when EditPath returns true.
  std::string path = field.Text();
  if (EditPath(FAction, path, caption, "Selected directories", fileSpec, 0, ';', poSelectDir, false))
    field.SetText(path);
}

}  // namespace lw
