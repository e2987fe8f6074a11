/*
 * Builds one page for the export action and four for the import action. The import pages share out
 * the fields of a single action type between them: files and general options, references, strong
 * name, and logging, with no field bound on two pages. Each constructor creates its controls and
 * then binds them, an order that matters because the bindings dereference the control pointers.
 * Only the references page has behaviour of its own, a button that moves a file name into the
 * list.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetTLBPages.h"

namespace lw {

namespace {

constexpr const char* kAssemblyFilter = "Assembly (*.dll, *.exe)|*.dll;*.exe";
// Unlike kAssemblyFilter this one also offers all files, so an output name with another extension
// can be picked.
constexpr const char* kAssembliesFilter = "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*";
constexpr const char* kKeyFileFilter = "Key File (*.snk)|*.snk|All Files|*.*";

}  // namespace

TTLBExportFrame::TTLBExportFrame() : TBoundToolPage("TLB Export Options") {
  using A = TTLBExportAction;
  Heading("Files");
  AddLabel(*this, "lblAssembly", "Assembly");
  txtAssembly = &GetFileEdit(*this, "txtAssembly", kAssemblyFilter);
  AddLabel(*this, "lblOutput", "Type library output file");
  txtOutput = &GetFileEdit(*this, "txtOutput", "TypeLibrary Files (*.tlb)|*.tlb");
  AddLabel(*this, "lblCapFile", "Capitalization file");
  txtCapFile = &GetFileEdit(*this, "txtCapFile", "Capitalization File (*.txt)|*.txt|All Files|*.*");
  AddLabel(*this, "lblOptions", "Options");
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Don't display Logo");
  // Bound to Silent below, which becomes the /silent switch of the export.
  chkNoSuccess = &Control<TCheckBox>("chkNoSuccess", "Don't display success messages");
  bindings_.Text(*txtAssembly, &A::AssemblyName);
  bindings_.Text(*txtOutput, &A::OutputFile);
  bindings_.Text(*txtCapFile, &A::NamesCaseFile);
  bindings_.Check(*chkNoLogo, &A::NoLogo);
  bindings_.Check(*chkNoSuccess, &A::Silent);
}

// The doubled ampersand shows as a single one, since one alone in a caption marks the shortcut
// letter. The file filter further down is not a caption and uses a plain ampersand.
TTLBImportFrame::TTLBImportFrame() : TBoundToolPage("Files && Options") {
  using A = TTLBImportAction;
  Heading("Files");
  AddLabel(*this, "lblTypeLibrary", "Type library name");
  // This edit holds the type library to read and is bound to TypeLibraryName; the assembly to
  // write is in txtOutput.
  txtAssembly = &GetFileEdit(
      *this, "txtAssembly",
      "TLB & DLL Files (*.tlb;*.dll)|*.tlb;*.dll|TLB Files (*.tlb)|*.tlb|DLL Files (*.dll)|*.dll|All Files|*.*");
  txtResourceID = &LabelledField<TEdit>(*this, "ResourceID", "Resource ID", "txt");
  AddLabel(*this, "lblOutput", "Assembly output file");
  txtOutput = &GetFileEdit(*this, "txtOutput", kAssembliesFilter);
  edtNamespace = &LabelledField<TEdit>(*this, "Namespace", "Namespace");
  edtVersionNum = &LabelledField<TEdit>(*this, "VersionNum", "Version number of assembly");
  AddLabel(*this, "lblOptions", "Options");
  chkUnsafe = &Control<TCheckBox>("chkUnsafe", "Produce interfaces without runtime security checks (/unsafe)");
  chkPrimary = &Control<TCheckBox>("chkPrimary", "Produce a primary interop assembly (/primary)");
  chkSysArray = &Control<TCheckBox>("chkSysArray", "Import SAFEARRAY as System.Array (/sysarray)");
  chkTransform = &Control<TCheckBox>(
      "chkTransform", "Apply the [out, retval] parameter transformation to methods of disp only interfaces");
  bindings_.Text(*txtAssembly, &A::TypeLibraryName);
  bindings_.Text(*txtResourceID, &A::ResourceID);
  bindings_.Text(*txtOutput, &A::AssemblyOutFile);
  bindings_.Text(*edtNamespace, &A::Namespace);
  bindings_.Text(*edtVersionNum, &A::AsmVersion);
  bindings_.Check(*chkUnsafe, &A::AllowUnsafe);
  bindings_.Check(*chkPrimary, &A::Primary);
  bindings_.Check(*chkSysArray, &A::SysArray);
  bindings_.Check(*chkTransform, &A::Transform);
}

// The memo is the list itself, and txtRef is only a place to pick the next entry.
TTLBImportReferencesFrame::TTLBImportReferencesFrame() : TBoundToolPage("References") {
  AddLabel(*this, "lblReferences", "References");
  chkStrict = &Control<TCheckBox>("chkStrict", "Only use assemblies specified here");
  memReferences = &Add<TMemo>("memReferences");
  txtRef = &GetFileEdit(*this, "txtRef", "Assemblies (*.dll, *.exe)|*.dll;*.exe");
  txtRef->SetAltBtnVisible(true);
  // Appends the edit's text to the memo and empties the edit for the next one. With a.dll in the
  // memo and b.dll in the edit, the memo ends up with a.dll and b.dll. The handler captures the
  // page, so it must not be called after the page is gone.
  txtRef->OnAltBtnClick = [this] {
    // The lines are changed in a local vector, so they have to be handed back with SetLines for
    // the memo to show the new one.
    std::vector<std::string> lines = memReferences->Lines();
    lines.push_back(txtRef->Text());
    memReferences->SetLines(lines);
    txtRef->SetText("");
  };
  bindings_.Check(*chkStrict, &TTLBImportAction::StrictRef);
  // Only the memo is bound. A name still sitting in txtRef, not yet added with the button, does
  // not reach the action.
  bindings_.Lines(*memReferences, &TTLBImportAction::References);
}

TTLBImportSNFrame::TTLBImportSNFrame() : TBoundToolPage("Strong Name") {
  using A = TTLBImportAction;
  AddLabel(*this, "lblStrongName", "Strong name");
  AddLabel(*this, "lblPublicKeyFile", "Public key file");
  txtPublicKeyFile = &GetFileEdit(*this, "txtPublicKeyFile", kKeyFileFilter);
  AddLabel(*this, "lblKeyFile", "Key file");
  txtKeyFile = &GetFileEdit(*this, "txtKeyFile", kKeyFileFilter);
  AddLabel(*this, "lblKeyContainer", "Key container");
  // A container is known by name and not by path, so this edit has no browse button, unlike the
  // two key files above.
  txtKeyContainerFile = &NoBrowseEdit(*this, "txtKeyContainerFile");
  chkDelaySign = &Control<TCheckBox>("chkDelaySign", "Delay sign");
  bindings_.Text(*txtPublicKeyFile, &A::PublicKeyFile);
  bindings_.Text(*txtKeyFile, &A::KeyFile);
  bindings_.Text(*txtKeyContainerFile, &A::KeyContainer);
  bindings_.Check(*chkDelaySign, &A::DelaySign);
}

// The three boxes are bound to separate flags, and ticking one does not change another.
TTLBImpLoggingFrame::TTLBImpLoggingFrame() : TBoundToolPage("Logging") {
  using A = TTLBImportAction;
  AddLabel(*this, "lblLogging", "Logging options");
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Supress logo (/nologo)");
  chkSilent = &Control<TCheckBox>("chkSilent", "Suppress all output except errors (/silent)");
  chkVerbose = &Control<TCheckBox>("chkVerbose", "Display extra information (/verbose)");
  bindings_.Check(*chkNoLogo, &A::NoLogo);
  bindings_.Check(*chkSilent, &A::Silent);
  bindings_.Check(*chkVerbose, &A::Verbose);
}

}  // namespace lw
