/*
 * Builds the compiler page's controls and carries their values to and from the compiler options
 * and the action. Most check boxes are bound to their option through one table that reading and
 * writing both walk; alignment, inlining, the warnings and the action's own switches are handled
 * by hand beside it. FDelphiVersion decides which controls are offered and also which alignment
 * control is written back, so it must be set before DoUpdateState or WriteOptions runs. Edits stay
 * in the page until WriteActionData stores them.
 */
#include "PlugIns/DelphiPackage/LWDelphiCompilerPages.h"

#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWCompilerWarningsForm.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"

namespace lw {

namespace {

using V = TCompilerVersion;

// Both ends are included, and the comparison goes by Ordinal, so the result depends on the order
// that function gives the releases.
bool InRange(V version, V first, V last) {
  return Ordinal(version) >= Ordinal(first) && Ordinal(version) <= Ordinal(last);
}

// The constructor keeps the address of the returned control in the frame's fields, so the box has
// to live as long as the frame uses it.
TCheckBox& Box(TWinControl& group, const std::string& name, const std::string& caption) {
  auto& box = group.Add<TCheckBox>(name);
  box.SetCaption(caption);
  return box;
}

// The drop-down style lets the user pick an item but not type one, which lets the callers treat
// the item index as the value.
TComboBox& FixedList(TWinControl& group, const std::string& name, const std::vector<std::string>& items) {
  auto& combo = group.Add<TComboBox>(name);
  combo.SetStyle(csDropDownList);
  combo.SetItems(items);
  return combo;
}

TGroupBox& Group(TWinControl& page, const std::string& name, const std::string& caption) {
  auto& group = page.Add<TGroupBox>(name);
  group.SetCaption(caption);
  return group;
}

// The options hold the warnings as a vector while the page and its dialog work on a TStringList;
// this and ToVector copy between the two, keeping the order.
TStringList ToList(const TStringVector& lines) {
  TStringList list;
  for (const auto& line : lines) list.Add(line);
  return list;
}

TStringVector ToVector(const TStringList& list) {
  TStringVector lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

}  // namespace

TDelphiCompilerFrame::TDelphiCompilerFrame() : TLWDelphiEditFrame("Compiler") {
  FWarningsList = LoadCompilerWarningsList();

  auto& code = Group(*this, "gbCodeGeneration", " Code generation ");
  cbOptimization = &Box(code, "cbOptimization", "&Optimization");
  cbPentiumSafe = &Box(code, "cbPentiumSafe", "Pentiu&m-safe FDIV");
  cbRecordAlign = &Box(code, "cbRecordAlign", "&Aligned record fields");
  lblRecordAlign = &code.Add<TLabel>("lblRecordAlign");
  lblRecordAlign->SetCaption("Record field &alignment");
  // The item index is cast to and from TFieldAlign, so the items must stand in the order of that
  // enumeration; inserting a size in the middle would shift the meaning of those after it.
  cboRecordAlign = &FixedList(code, "cboRecordAlign", {"1", "2", "4", "8", "16"});
  lblRecordAlign->SetFocusControl(cboRecordAlign);
  cbStackFrames = &Box(code, "cbStackFrames", "Stac&k frames");
  cbStringChecks = &Box(code, "cbStringChecks", "String checks");
  auto& inliningLabel = code.Add<TLabel>("lblCodeInlining");
  inliningLabel.SetCaption("Code inlining :");
  // The order is bound to TLWInlining in the same way, by a cast of the item index.
  cboCodeInlining = &FixedList(code, "cboCodeInlining", {"On", "Off", "Auto"});
  inliningLabel.SetFocusControl(cboCodeInlining);

  auto& syntax = Group(*this, "gbSyntaxOptions", " Syntax options ");
  cbVarStrCheck = &Box(syntax, "cbVarStrCheck", "Strict &var-strings");
  cbFullBoolEval = &Box(syntax, "cbFullBoolEval", "Complete &boolean eval");
  cbExtSyntax = &Box(syntax, "cbExtSyntax", "E&xtended syntax");
  cbTypedPointers = &Box(syntax, "cbTypedPointers", "&Typed @ operator");
  cbOpenParameters = &Box(syntax, "cbOpenParameters", "Open &parameters");
  cbHugeStrings = &Box(syntax, "cbHugeStrings", "Huge &strings");
  cbAssignConst = &Box(syntax, "cbAssignConst", "Assignabl&e typed constants");

  auto& runtime = Group(*this, "gbRuntimeErrors", " Runtime errors ");
  cbRangeCheck = &Box(runtime, "cbRangeCheck", "&Range checking");
  cbInOutCheck = &Box(runtime, "cbInOutCheck", "&I/O checking");
  cbOverflowCheck = &Box(runtime, "cbOverflowCheck", "Overflow checking (&Q)");

  auto& debugging = Group(*this, "gbDebugging", " Debugging ");
  cbDebugInfo = &Box(debugging, "cbDebugInfo", "&Debug information");
  cbLocalSymbols = &Box(debugging, "cbLocalSymbols", "&Local symbols");
  cbSymbolInfo = &Box(debugging, "cbSymbolInfo", "Reference info (&Y)");
  cbDefinitionsOnly = &Box(debugging, "cbDefinitionsOnly", "De&finitions only");
  cbAssertions = &Box(debugging, "cbAssertions", "Assertions (&C)");
  cbDebugDCU = &Box(debugging, "cbDebugDCU", "&Use debug DCUs");

  auto& messages = Group(*this, "gbMessages", " Messages ");
  cbShowHints = &Box(messages, "cbShowHints", "Show hi&nts");
  cbShowWarnings = &Box(messages, "cbShowWarnings", "Show &warnings");
  btnWarnings = &messages.Add<TButton>("btnWarnings");
  btnWarnings->SetCaption("Warnings");
  // Stays off until DoUpdateState has seen a release that takes single warnings.
  btnWarnings->SetEnabled(false);
  cbHintsAsErrors = &Box(messages, "cbHintsAsErrors", "Treat hints as errors");
  cbWarningsAsErrors = &Box(messages, "cbWarningsAsErrors", "Treat warnings as errors");
  cbAllowImplicitImport = &Box(messages, "cbAllowImplicitImport", "Allow implicit unit import");

  auto& other = Group(*this, "gbOther", "");
  chkKeepCFG = &Box(other, "chkKeepCFG", "&Keep generated .cfg File");
  cbGenerateDoc = &Box(other, "cbGenerateDoc", "Generate documentation");

  // "Definitions only" depends on this box, so each click works out its enabled state again.
  cbSymbolInfo->OnClick = [this] { DoUpdateState(); };
  btnWarnings->OnClick = [this] { EditWarnings(); };
}

// Binds a check box to its getter and setter by member pointers, so one new row makes an option
// both read and written. The table is built on the first call and shared by the page's instances;
// it holds no object, which is why the callers apply it with ->* and .* to their own.
const std::vector<TDelphiCompilerFrame::TOptionBox>& TDelphiCompilerFrame::OptionBoxes() {
  using F = TDelphiCompilerFrame;
  using O = IDelphiCompilerOptions;
  // clang-format off
  static const std::vector<TOptionBox> boxes = {
      {&F::cbOptimization,    &O::GetOptimisation,          &O::SetOptimisation},
      {&F::cbPentiumSafe,     &O::GetSafeDivide,            &O::SetSafeDivide},
      {&F::cbStackFrames,     &O::GetStackFrames,           &O::SetStackFrames},
      {&F::cbStringChecks,    &O::GetStringChecks,          &O::SetStringChecks},
      {&F::cbVarStrCheck,     &O::GetVarStringChecks,       &O::SetVarStringChecks},
      {&F::cbFullBoolEval,    &O::GetBoolEval,              &O::SetBoolEval},
      {&F::cbExtSyntax,       &O::GetExtendedSyntax,        &O::SetExtendedSyntax},
      {&F::cbTypedPointers,   &O::GetTypedPointers,         &O::SetTypedPointers},
      {&F::cbOpenParameters,  &O::GetOpenStrings,           &O::SetOpenStrings},
      {&F::cbHugeStrings,     &O::GetHugeStrings,           &O::SetHugeStrings},
      {&F::cbAssignConst,     &O::GetAssignableConst,       &O::SetAssignableConst},
      {&F::cbRangeCheck,      &O::GetRangeChecking,         &O::SetRangeChecking},
      {&F::cbInOutCheck,      &O::GetIOChecking,            &O::SetIOChecking},
      {&F::cbOverflowCheck,   &O::GetOverflowChecking,      &O::SetOverflowChecking},
      {&F::cbDebugInfo,       &O::GetDebugInfo,             &O::SetDebugInfo},
      {&F::cbLocalSymbols,    &O::GetLocalSymbols,          &O::SetLocalSymbols},
      {&F::cbSymbolInfo,      &O::GetReferenceInfo,         &O::SetReferenceInfo},
      {&F::cbDefinitionsOnly, &O::GetDefinitionsOnly,       &O::SetDefinitionsOnly},
      {&F::cbAssertions,      &O::GetAssertions,            &O::SetAssertions},
      {&F::cbDebugDCU,        &O::GetUseDebugDCU,           &O::SetUseDebugDCU},
      {&F::cbShowHints,       &O::GetShowHints,             &O::SetShowHints},
      {&F::cbShowWarnings,    &O::GetShowWarnings,          &O::SetShowWarnings},
      {&F::cbGenerateDoc,     &O::GetGenerateDocumentation, &O::SetGenerateDocumentation},
  };
  // clang-format on
  return boxes;
}

// DoUpdateState uses this to choose the visible control and WriteOptions to choose the one it
// reads, so what is stored comes from the control the user sees.
bool TDelphiCompilerFrame::ShowsAlignmentSizes(TCompilerVersion version) {
  // Delphi 3 to 5 and C++Builder 3 to 5 only switch alignment on or off.
  return !InRange(version, V::Delphi3, V::Delphi5) && !InRange(version, V::BCB3, V::BCB5);
}

// Delphi 7 is tested by itself because the range begins at Delphi 2005; a release ordered between
// the two gets no button. A release after Delphi 13 needs the upper end moved.
bool TDelphiCompilerFrame::HasWarningSwitches(TCompilerVersion version) {
  return version == V::Delphi7 || InRange(version, V::Delphi2005, V::Delphi13);
}

TLWUseProjectSettings TDelphiCompilerFrame::GetFrameSettingType() {
  // The setting's ordinal is a bit position in the set: an ordinal of 3, for example, would give
  // the mask 8.
  return static_cast<TLWUseProjectSettings>(1u << static_cast<int>(TLWUseProjectSetting::usCompiler));
}

// Fills the controls from the options given, be they the action's or a project's. Both alignment
// controls are set whatever the release, so a later change of release shows a matching value in
// the other one.
void TDelphiCompilerFrame::ReadOptions(const IDelphiCompilerOptions& options) {
  for (const auto& row : OptionBoxes()) (this->*row.box)->SetChecked((options.*row.get)());
  const TFieldAlign align = options.GetRecordFieldAlign();
  cbRecordAlign->SetChecked(align != TFieldAlign::fa1);
  cboRecordAlign->SetItemIndex(static_cast<int>(align));
  cboCodeInlining->SetItemIndex(static_cast<int>(options.GetInlining()));
  // Repeated here because LoadSettingsFromProject calls this method without DoUpdateState after
  // it.
  cbDefinitionsOnly->SetEnabled(cbSymbolInfo->Checked());
  // Replaces the page's list, so warnings edited but not yet written are dropped when project
  // settings are loaded.
  FWarnings = ToList(options.GetCompilerWarnings());
}

void TDelphiCompilerFrame::WriteOptions(IDelphiCompilerOptions& options) const {
  for (const auto& row : OptionBoxes()) (options.*row.set)((this->*row.box)->Checked());
  // The check box knows two states only: for a release without sizes, an alignment of fa4 reads as
  // checked and is written as fa8, while unchecked gives fa1. With sizes, an index below 0 means
  // nothing is selected, and the option keeps its value.
  if (!ShowsAlignmentSizes(FDelphiVersion))
    options.SetRecordFieldAlign(cbRecordAlign->Checked() ? TFieldAlign::fa8 : TFieldAlign::fa1);
  else if (cboRecordAlign->ItemIndex() >= 0)
    options.SetRecordFieldAlign(static_cast<TFieldAlign>(cboRecordAlign->ItemIndex()));
  // Without a selection the inlining option is left as it was, since -1 is no value to cast.
  if (cboCodeInlining->ItemIndex() >= 0) options.SetInlining(static_cast<TLWInlining>(cboCodeInlining->ItemIndex()));
  options.SetCompilerWarnings(ToVector(FWarnings));
}

void TDelphiCompilerFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TCustomDelphiCompilerAction>(action);
  Remember(action);
  // The project page broadcasts its release when it is read; until then
  // the page follows the action's, so that it writes by the right rules
  // also when it is read on its own.
  FDelphiVersion = a.GetDelphiVersion();
  // The boxes must be filled before DoUpdateState at the end, which reads the state of
  // cbSymbolInfo.
  ReadOptions(a.Options());
  cbWarningsAsErrors->SetChecked(a.WarningsAsError);
  cbHintsAsErrors->SetChecked(a.HintsAsError);
  chkKeepCFG->SetChecked(a.KeepCFG);
  cbAllowImplicitImport->SetChecked(a.AllowImplicitImport);
  DoUpdateState();
}

// Mirror of ReadActionData. The four switches below belong to the action and not to its compiler
// options, so the table does not cover them.
void TDelphiCompilerFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TCustomDelphiCompilerAction>(action);
  WriteOptions(a.Options());
  a.WarningsAsError = cbWarningsAsErrors->Checked();
  a.HintsAsError = cbHintsAsErrors->Checked();
  a.KeepCFG = chkKeepCFG->Checked();
  a.AllowImplicitImport = cbAllowImplicitImport->Checked();
}

void TDelphiCompilerFrame::OnPageActivate() {
  // A hidden or disabled box is passed over, and the focus then stays where it is.
  if (cbOptimization->Showing() && cbOptimization->IsEnabled()) cbOptimization->SetFocus();
}

// Only the compiler options come from the project; the four action switches keep what the page
// shows. The settings arrive already loaded, so the file name is not needed.
void TDelphiCompilerFrame::LoadSettingsFromProject(const std::string& /*projectFile*/,
                                                   IDelphiCompilerOptions& settings) {
  ReadOptions(settings);
}

// A new release changes which controls are offered, not their values: nothing is read again here,
// and platform, configuration and the reload flag play no part.
void TDelphiCompilerFrame::DelphiVersionChange(TCompilerVersion version, TPlatform /*platform*/,
                                               const std::string& /*config*/, bool /*mustReload*/) {
  FDelphiVersion = version;
  DoUpdateState();
}

// Works out each state afresh from FDelphiVersion and cbSymbolInfo, so it can be called repeatedly
// and in any order with the same result. Exactly one form of the alignment setting is visible at a
// time.
void TDelphiCompilerFrame::DoUpdateState() {
  btnWarnings->SetEnabled(HasWarningSwitches(FDelphiVersion));
  const bool sizes = ShowsAlignmentSizes(FDelphiVersion);
  cbRecordAlign->SetVisible(!sizes);
  cboRecordAlign->SetVisible(sizes);
  lblRecordAlign->SetVisible(sizes);
  cbDefinitionsOnly->SetEnabled(cbSymbolInfo->Checked());
}

void TDelphiCompilerFrame::EditWarnings() {
  // FWarningsList supplies the known warnings and FWarnings the page's own choice; what the dialog
  // leaves in FWarnings reaches the options only through WriteOptions.
  EditCompilerWarnings(this, FDelphiVersion, HelpContext(), FWarningsList, FWarnings);
}

}  // namespace lw
