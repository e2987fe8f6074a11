/*
 * Builds the two option pages for the regasm and regsvcs actions and moves values between their
 * controls and the action's properties. Simple fields go through bindings_, set up once in each
 * constructor. The regasm mode has no single control, so AfterRead and AfterWrite translate
 * between RegAsmMode and a mix of radio buttons and check boxes, while the regsvcs mode maps one
 * radio button to one value. The regsvcs page also shortens a chosen type library path to one
 * relative to the assembly's folder.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationPages.h"

#include "Platform/PathUtils.h"

namespace lw {

namespace {

constexpr const char* kUnregisterTlbCaption = "Unregister type library (/tlb):";
constexpr const char* kRegisterTlbCaption = "Generate and register type library (/tlb):";

}  // namespace

// --------------------------------------------------------------- regasm

TLWRegasmActionFrame::TLWRegasmActionFrame() : TBoundToolPage("Regasm Options") {
  using A = TLWRegasmAction;
  Heading("RegAsm mode");
  auto& mode = Add<TPanel>("pnlMode");
  rbAssemblyReg = &Place<TRadioButton>(mode, "rbAssemblyReg", "Register assembly");
  // Set before the click handler is attached: UpdateMode uses check boxes and an edit that are
  // created further down, so it must not run before they exist.
  rbAssemblyReg->SetChecked(true);
  rbUnreg = &Place<TRadioButton>(mode, "rbUnreg", "Unregister assembly");
  rbAssemblyReg->OnClick = rbUnreg->OnClick = [this] { UpdateMode(); };
  AddLabel(*this, "lblAssembly", "Assembly");
  txtAssemblyPath = &GetFileEdit(*this, "txtAssemblyPath", "Assembly (*.dll, *.exe)|*.dll;*.exe");
  cbGenRegFile = &Control<TCheckBox>("cbGenRegFile", "Generate reg file (/reg):");
  txtRegFile = &GetFileEdit(*this, "txtRegFile", "Reg File (*.reg)|*.reg");
  cbTlb = &Control<TCheckBox>("cbTlb", "Generate and register type library:");
  txtTlbFile = &GetFileEdit(*this, "txtTlbFile", "TypeLibrary File (*.tlb)|*.tlb");
  // The two files exclude each other.
  cbGenRegFile->OnClick = [this] {
    // Each handler acts only when its own box is checked, so clearing the other box cannot set off
    // a chain of changes back and forth.
    if (cbGenRegFile->Checked()) cbTlb->SetChecked(false);
  };
  cbTlb->OnClick = [this] {
    if (cbTlb->Checked() && cbGenRegFile->Checked()) cbGenRegFile->SetChecked(false);
  };
  AddLabel(*this, "lblOptions", "Options");
  chkCodebase = &Control<TCheckBox>("chkCodebase", "Create a codebase entry in the registry");
  chkRegistered = &Control<TCheckBox>("chkRegistered", "Only refer to already registered type libraries");
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Suppres the Microsoft startup banner");
  chkSilent = &Control<TCheckBox>("chkSilent", "Suppress success messages");
  chkVerbose = &Control<TCheckBox>("chkVerbose", "Verbose output");
  // The radio buttons, cbGenRegFile and cbTlb are left out on purpose: together they make up
  // RegAsmMode and UnregisterTlb, which AfterRead and AfterWrite handle.
  bindings_.Text(*txtAssemblyPath, &A::AssemblyPath);
  bindings_.Text(*txtRegFile, &A::GenRegFile);
  bindings_.Text(*txtTlbFile, &A::ExportToTLB);
  bindings_.Check(*chkCodebase, &A::Codebase);
  bindings_.Check(*chkRegistered, &A::Registered);
  bindings_.Check(*chkNoLogo, &A::NoLogo);
  bindings_.Check(*chkSilent, &A::Silent);
  bindings_.Check(*chkVerbose, &A::Verbose);
}

void TLWRegasmActionFrame::UpdateMode() {
  const bool unregister = rbUnreg->Checked();
  // The box is disabled but keeps its check mark, so going back to register mode restores the
  // choice. AfterWrite tests the unregister button first, so a leftover mark does no harm.
  cbGenRegFile->SetEnabled(!unregister);
  txtRegFile->SetEnabled(cbGenRegFile->Enabled());
  // The same box has two meanings: export and register a type library, or unregister one along
  // with the assembly.
  cbTlb->SetCaption(unregister ? kUnregisterTlbCaption : kRegisterTlbCaption);
}

void TLWRegasmActionFrame::AfterRead(TLWRegasmAction& action) {
  // Only switches controls on and clears none for the other modes, so it counts on the state the
  // constructor left: register selected and both boxes empty.
  switch (action.RegAsmMode) {
    case TRegAsmMode::asmUnregister:
      rbUnreg->SetChecked(true);
      // UnregisterTlb is shown only in this mode; elsewhere the box stands for asmGenAndRegTLB.
      cbTlb->SetChecked(action.UnregisterTlb);
      // Called directly so that the caption and the disabled reg file controls match the mode
      // without relying on a click event.
      UpdateMode();
      break;
    case TRegAsmMode::asmGenerateRegFile: cbGenRegFile->SetChecked(true); break;
    case TRegAsmMode::asmGenAndRegTLB: cbTlb->SetChecked(true); break;
    case TRegAsmMode::asmRegister: break;
  }
}

void TLWRegasmActionFrame::AfterWrite(TLWRegasmAction& action) {
  // The order sets the priority: unregister wins over both boxes, then the reg file, then the type
  // library. For example, unregister with cbTlb checked gives asmUnregister and UnregisterTlb
  // true, not asmGenAndRegTLB.
  if (rbUnreg->Checked()) action.RegAsmMode = TRegAsmMode::asmUnregister;
  else if (cbGenRegFile->Checked()) action.RegAsmMode = TRegAsmMode::asmGenerateRegFile;
  else if (cbTlb->Checked()) action.RegAsmMode = TRegAsmMode::asmGenAndRegTLB;
  else action.RegAsmMode = TRegAsmMode::asmRegister;
  // Stored in every mode, so generating a type library also sets it to true. That has no effect
  // there, since GetCommandLine reads it only when unregistering.
  action.UnregisterTlb = cbTlb->Checked();
}

// -------------------------------------------------------------- regsvcs

TRegSvcsFrame::TRegSvcsFrame() : TBoundToolPage("Regsvcs Options") {
  using A = TRegsvcsAction;
  using M = TSvcCreateMode;
  AddLabel(*this, "lblMode", "RegSvcs mode");
  txtAssemblyPath = &LabelledField<TButtonEdit>(*this, "AssemblyPath", "Assembly", "txt");
  txtAssemblyPath->OnButtonClick = [this] { BrowseAssembly(); };
  auto& mode = Add<TPanel>("pnlMode");
  rbFindCreate = &Place<TRadioButton>(mode, "rbFindCreate", "Find or create COM+ application and register types (/fc)");
  rbFindCreate->SetChecked(true);
  rbFindRegister =
      &Place<TRadioButton>(mode, "rbFindRegister", "Find existing COM+ application and register types (/fc /exapp)");
  rbCreateRegister =
      &Place<TRadioButton>(mode, "rbCreateRegister", "Create new COM+ application and register types (/c)");
  rbUninstall = &Place<TRadioButton>(mode, "rbUninstall", "Uninstall types (/u)");
  AddLabel(*this, "lblAppOptions", "COM+ application options");
  edtAppName = &LabelledField<TEdit>(*this, "AppName", "Application name (/appname):");
  edtAppDir = &LabelledField<TEdit>(*this, "AppDir", "Application root dir (/appdir):");
  edtParName = &LabelledField<TEdit>(*this, "ParName", "Partition name (/parname):");
  cbNoReconfig = &Control<TCheckBox>("cbNoReconfig", "Do not reconfigure target application (/noreconfig)");
  AddLabel(*this, "lblTypeLibrary", "Type library file");
  txtTLBFile = &LabelledField<TButtonEdit>(*this, "TLBFile", "Install specific type library (/tlb):", "txt");
  txtTLBFile->OnButtonClick = [this] { BrowseTypeLibrary(); };
  cbExtlb = &Control<TCheckBox>("cbExtlb", "Use existing type library (/extlb)");
  cbCompOnly = &Control<TCheckBox>("cbCompOnly", "Configure components only (/componly)");

  bindings_.Text(*txtAssemblyPath, &A::AssemblyFile);
  // Four buttons share one property, each standing for one value, so a new TSvcCreateMode needs
  // its own button and binding here.
  bindings_.Radio(*rbFindCreate, &A::CreateMode, M::raFindCreate);
  bindings_.Radio(*rbFindRegister, &A::CreateMode, M::raFindExpect);
  bindings_.Radio(*rbCreateRegister, &A::CreateMode, M::raCreate);
  bindings_.Radio(*rbUninstall, &A::CreateMode, M::raUninstall);
  bindings_.Text(*edtAppName, &A::AppName);
  bindings_.Text(*edtAppDir, &A::AppRootDir);
  bindings_.Text(*edtParName, &A::PartitionName);
  bindings_.Check(*cbNoReconfig, &A::NoReconfigure);
  bindings_.Text(*txtTLBFile, &A::TlbFileName);
  bindings_.Check(*cbExtlb, &A::UseExistingTypeLibrary);
  // QuietMode has no control on this page, so none of these bindings shows or changes it.
  bindings_.Check(*cbCompOnly, &A::ComponentsOnly);
}

void TRegSvcsFrame::BrowseAssembly() {
  std::string path;
  // The field changes only when the browse call reports success; otherwise the old text stays.
  if (TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), txtAssemblyPath->Text(), "Select Assembly to Register",
                                        "DLL Files (*.dll)|*.dll|All Files (*.*)|*.*", "", 0, path))
    txtAssemblyPath->SetText(path);
}

void TRegSvcsFrame::BrowseTypeLibrary() {
  const std::string folder = ExtractFileDir(txtAssemblyPath->Text());
  // Browsing starts at the library already entered, or else in the assembly's folder.
  const std::string start = txtTLBFile->Text().empty() ? folder : txtTLBFile->Text();
  std::string path;
  if (!TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), start, "Select Type Library File",
                                         "TLB files (*.tlb)|*.tlb|All Files (*.*)|*.*", "", 0, path))
    return;
  // Makes the path relative when it lies below the assembly's folder, which works because
  // TRegsvcsAction::GetStartingDir starts the tool there. With folder "C:\app\bin" (10
  // characters), "C:\app\bin\my.tlb" has a delimiter at index 10 and loses 11 characters, leaving
  // "my.tlb"; "C:\app\bin2\my.tlb" has a "2" there and stays whole. The length test keeps that
  // index in range and leaves at least one character. The comparison is exact, so a folder in
  // different letter case also keeps the full path.
  if (!folder.empty() && path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
      IsPathDelimiter(path[folder.size()]))
    path.erase(0, folder.size() + 1);
  txtTLBFile->SetText(path);
}

}  // namespace lw
