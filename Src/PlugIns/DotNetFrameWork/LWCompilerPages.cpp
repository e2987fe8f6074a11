/*
 * Builds the controls of the compiler pages and moves settings between them and an action. Each
 * constructor creates its controls and registers text fields and check boxes with bindings_;
 * ReadActionData later fills the page from an action and WriteActionData stores it back. Combo
 * boxes and the J# package list are not bound, so those two methods carry them by hand, using list
 * positions that equal enum values. Language differences are settled at compile time by three
 * flags, and the instantiations at the end generate the code for the three actions.
 */
#include "PlugIns/DotNetFrameWork/LWCompilerPages.h"

#include "Forms/LWPathEditor.h"
#include "Platform/StrUtils.h"
#include "Platform/CodePageNames.h"
#include "PlugIns/DotNetFrameWork/LWCodePagePicker.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceListForm.h"

#include <type_traits>

namespace lw {

namespace {

// These flags are meant for "if constexpr": in a template the branch not taken is discarded, so
// naming a member such as A::DocFile compiles even for an action class that lacks it. A plain "if"
// would not allow that.
template <class A>
constexpr bool kCSharp = std::is_same_v<A, TCSharpAction>;
template <class A>
constexpr bool kVB = std::is_same_v<A, TVBAction>;
template <class A>
constexpr bool kJSharp = std::is_same_v<A, TJSharpAction>;

constexpr const char* kResourceFilter =
    "Resource Files (*.resource)|*.resource|Resources Files (*.resources)|*.resources|All Files (*.*)|*.*";
constexpr const char* kWin32ResourceFilter = "Resource Files (*.res)|*.res|All Files (*.*)|*.*";

// A browse edit whose button opens the path-list editor on its text.
void PathListButton(TButtonEdit& edit, ILWAction*& action, const std::string& caption, const std::string& title,
                    const std::string& fileSpec, char separator, TLWPathEditOptions options, bool hideBrowse = false) {
  // The edit and the action pointer are captured by reference, so both must outlive the handler.
  // The pointer is still unset or stale when the page is built; the reference lets a click use the
  // action current at that moment. Captions and file specification are copied, because callers
  // pass temporaries.
  edit.OnButtonClick = [&edit, &action, caption, title, fileSpec, separator, options, hideBrowse] {
    std::string path = edit.Text();
    // The editor works on a local copy, and the edit changes only when EditPath reports success.
    if (EditPath(action, path, caption, title, fileSpec, 0, separator, options, hideBrowse)) edit.SetText(path);
  };
}

// A browse edit whose button opens GetFile with the filter.
void FileButton(TButtonEdit& edit, ILWAction*& action, const std::string& filter) {
  // The action is again captured by reference for its value at click time, and the filter by value
  // because it is often a temporary. GetFile receives the edit itself, so nothing is copied back
  // here.
  edit.OnButtonClick = [&edit, &action, filter] { GetFile(action, edit, filter); };
}

// A browse edit whose button opens the resource list editor.
void ResourceListButton(TButtonEdit& edit) {
  // Needs no action, unlike the two helpers above. The list is edited in a copy and put back only
  // when the editor returns true.
  edit.OnButtonClick = [&edit] {
    std::string list = edit.Text();
    if (EditResourceList("Resource Files", kResourceFilter, list)) edit.SetText(list);
  };
}

// Selects the item of a list by index; an index outside the list leaves it.
void SelectIndex(TComboBox& combo, int index) {
  // Guards the casts from enum to position. With six items, 0 to 5 are accepted, while -1 or 6
  // keeps the selection that was there before.
  if (index >= 0 && index < combo.Count()) combo.SetItemIndex(index);
}

// Same order as TCSharpFileAlign, because the options page selects by the enum's value and stores
// the matching position: "2048" is item 3, and fa2048 is 3.
const std::vector<std::string>& FileAlignItems() {
  static const std::vector<std::string> items{"Default", "512", "1024", "2048", "4096", "8192"};
  return items;
}

}  // namespace

// Shared by reading, which indexes it with the target's value, and writing, which turns a matching
// position back into a target. Reordering it without the enum would change the meaning of both.
const std::vector<std::string>& CompilerTargetItems() {
  static const std::vector<std::string> items{"Executable", "Library", "Module", "Windows Executable"};
  return items;
}

// ---- files and folders ----

template <class A>
TCompilerFilesPage<A>::TCompilerFilesPage() : TDotNetToolBaseFrame("Files && Directories") {
  edtProjectDir = &LabelledField<TButtonEdit>(*this, "ProjectDir", "Project directory:");
  BrowseFolderButton(*edtProjectDir, "Select the working folder");
  edtFiles = &LabelledField<TButtonEdit>(*this, "Files", "File(s) to compile:");
  // Entries are joined with semicolons here, whereas the assembly and resource lists use commas.
  // The C# page opens the editor in folder mode, the other two in file mode.
  PathListButton(*edtFiles, action_, "Files to compile", "Files", "*.*", ';', kCSharp<A> ? poSelectDir : poSelectFile);
  if constexpr (kCSharp<A>) {
    edtDocFile = &LabelledField<TButtonEdit>(*this, "DocFile", "Documentation comments to XML file:");
    FileButton(*edtDocFile, action_, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    bindings_.Text(*edtDocFile, &A::DocFile);
  }
  edtOutputFile = &LabelledField<TButtonEdit>(*this, "OutputFile", "Output file:");
  FileButton(*edtOutputFile, action_, kCSharp<A> ? "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" : "");
  // Not registered with bindings_, which here carries only text and check boxes; ReadActionData
  // and WriteActionData transfer the target themselves.
  cbTarget = &LabelledField<TComboBox>(*this, "Target", "Target type:", "cb");
  cbTarget->SetStyle(csDropDownList);
  cbTarget->SetItems(CompilerTargetItems());
  grpRecurse = &Control<TGroupBox>("grpRecurse", "Find source files in subdirectories");
  // The two recursion fields belong to the group box instead of the page, yet are bound like the
  // rest below.
  edtRecurseDir = &LabelledField<TEdit>(*grpRecurse, "RecurseDir", "Sub-directory:");
  edtRecurseFiles = &LabelledField<TEdit>(*grpRecurse, "RecurseFiles", "Files:");
  if constexpr (kVB<A>) {
    chkTargetCF = &Control<TCheckBox>("chkTargetCF", "Target the .NET Compact Framework");
    bindings_.Check(*chkTargetCF, &A::TargetCF);
  }
  // Binding only pairs a control with a member of the action class. No action is needed yet; Read
  // and Write supply the object later.
  bindings_.Text(*edtProjectDir, &A::ProjectDir);
  bindings_.Text(*edtFiles, &A::Files);
  bindings_.Text(*edtOutputFile, &A::OutputFile);
  bindings_.Text(*edtRecurseDir, &A::RecurseDir);
  bindings_.Text(*edtRecurseFiles, &A::RecurseFiles);
}

template <class A>
void TCompilerFilesPage<A>::ReadActionData(ILWAction* action) {
  // The base page handles its own part of the same action first, as it does when writing.
  TDotNetToolBaseFrame::ReadActionData(action);
  const A& compiler = ActionAs<A>(action);
  bindings_.Read(compiler);
  // The list is indexed without a range check, so Target must lie between 0 and 3. A value of 2
  // shows "Module".
  cbTarget->SetText(CompilerTargetItems()[static_cast<int>(compiler.Target)]);
}

template <class A>
void TCompilerFilesPage<A>::WriteActionData(ILWAction* action) {
  TDotNetToolBaseFrame::WriteActionData(action);
  A& compiler = ActionAs<A>(action);
  bindings_.Write(compiler);
  const auto& items = CompilerTargetItems();
  // Compares the shown text with the items and stores the position as the target, so "Library"
  // gives value 1. If nothing matches, the action keeps its earlier target.
  for (size_t i = 0; i < items.size(); ++i) {
    if (cbTarget->Text() == items[i]) compiler.Target = static_cast<TDotNetTarget>(i);
  }
}

// ---- options ----

template <class A>
TCompilerOptionsPage<A>::TCompilerOptionsPage() : TLWFramePage("Options") {
  if constexpr (kCSharp<A>) {
    // The alignment list has no binding; it is selected by position when reading and matched by
    // text when writing.
    cbFileAlign = &LabelledField<TComboBox>(*this, "FileAlign", "File alignment:", "cb");
    cbFileAlign->SetStyle(csDropDownList);
    cbFileAlign->SetItems(FileAlignItems());
  }
  chkOptimize = &Control<TCheckBox>("chkOptimize", "Optimize");
  bindings_.Check(*chkOptimize, &A::Optimize);
  edtDefines = &LabelledField<TButtonEdit>(*this, "Defines", "Define preprocessor symbols:");
  // The path-list editor serves here as a plain list editor for symbols separated by semicolons.
  // The final true hides browsing, since a symbol is not a file.
  PathListButton(*edtDefines, action_, "Define Preprocessor Symbols", "Preprocessor Symbols", "", ';', poSelectDir,
                 true);
  bindings_.Text(*edtDefines, &A::Defines);
  edtBaseAddress = &LabelledField<TEdit>(*this, "BaseAddress", "Base address:");
  bindings_.Text(*edtBaseAddress, &A::BaseAddress);
  // VB.NET gets neither the code page field nor its label, so both pointers stay null there, which
  // ShowCodePageName relies on.
  if constexpr (!kVB<A>) {
    edtCodePage = &LabelledField<TButtonEdit>(*this, "CodePage", "Code page:");
    lblCodePageName = &AddLabel(*this, "lblCodePageName", "");
    // Keeps the name beside the field in step with typing. The label is created before the handler
    // is attached, so the handler has something to write to.
    edtCodePage->OnChange = [this] { ShowCodePageName(); };
    edtCodePage->OnButtonClick = [this] {
      TCodePageForm picker;
      // The picker refuses OK without a selection, so the 0 that GetCodePage returns for no
      // selection is not written by this path. Cancel leaves the field alone.
      if (picker.ShowModal() == mrOk) edtCodePage->SetText(IntToStr(picker.GetCodePage()));
    };
    bindings_.Text(*edtCodePage, &A::CodePage);
  }
  edtMainClass = &LabelledField<TEdit>(*this, "MainClass", "Main method or main class:");
  bindings_.Text(*edtMainClass, &A::MainClass);
  if constexpr (kCSharp<A>) {
    chkIncremental = &Control<TCheckBox>("chkIncremental", "Enable incremental compilation");
    bindings_.Check(*chkIncremental, &A::Incremental);
    chkNoConfig = &Control<TCheckBox>("chkNoConfig", "Do not compile with the csc.rsp file (/noconfig)");
    bindings_.Check(*chkNoConfig, &A::NoConfig);
  }
  chkNoLogo = &Control<TCheckBox>("chkNoLogo", "Suppress compiler banner information");
  bindings_.Check(*chkNoLogo, &A::NoLogo);
  if constexpr (kCSharp<A>) {
    chkUnsafe = &Control<TCheckBox>("chkUnsafe", "Enable unsafe mode");
    bindings_.Check(*chkUnsafe, &A::CompileUnsafe);
  }
  chkUTF8Output = &Control<TCheckBox>("chkUTF8Output", "Display compiler output using UTF-8 encoding");
  bindings_.Check(*chkUTF8Output, &A::OutputInUTF8);
  if constexpr (kVB<A>) {
    edtSDKPath = &LabelledField<TButtonEdit>(*this, "SDKPath",
                                             "SDK path (location of mscorlib.dll and microsoft.visualbasic.dll)");
    BrowseFolderButton(*edtSDKPath, "Select the SDK directory");
    bindings_.Text(*edtSDKPath, &A::SDKPath);
    edtRootNameSpace = &LabelledField<TEdit>(*this, "RootNameSpace", "Root namespace:");
    bindings_.Text(*edtRootNameSpace, &A::RootNameSpace);
    chkVerbose = &Control<TCheckBox>("chkVerbose", "Output extra information during compilation");
    bindings_.Check(*chkVerbose, &A::Verbose);
  }
  if constexpr (kJSharp<A>) {
    chkDisableLangExt = &Control<TCheckBox>("chkDisableLangExt", "Disable language extensions");
    bindings_.Check(*chkDisableLangExt, &A::DisableLangExt);
    vlePackages = &Add<TValueListEditor>("vlePackages");
    vlePackages->SetTitleCaptions("Package", "Namespace");
    vlePackages->SetKeyEdit(true);
    // Created before the change handler and the two buttons, because all of them use it. The
    // handler dereferences it without a test, so attaching the handler earlier would risk a null
    // pointer.
    packageActions_ = std::make_unique<TValueListActions>(*this, *vlePackages);
    vlePackages->OnStringsChange = [this] { packageActions_->Update(); };
    btnAdd = &Add<TButton>("btnAdd");
    btnAdd->SetAction(&packageActions_->AddAction());
    btnDelete = &Add<TButton>("btnDelete");
    btnDelete->SetAction(&packageActions_->DeleteAction());
  }
}

template <class A>
void TCompilerOptionsPage<A>::ShowCodePageName() {
  // ReadActionData calls this for all three languages. On the VB.NET page the label is null, and
  // so is the code page field read next, so the return has to come first.
  if (!lblCodePageName) return;
  const std::string text = Trim(edtCodePage->Text());
  // Blank text clears the name. Otherwise " 1252 " is trimmed and looked up as 1252, and text that
  // is not a number is looked up as 0.
  lblCodePageName->SetCaption(text.empty() ? "" : CodePageToString(static_cast<int>(StrToInt64Def(text, 0))));
}

template <class A>
void TCompilerOptionsPage<A>::ReadActionData(ILWAction* action) {
  Remember(action);
  const A& compiler = ActionAs<A>(action);
  bindings_.Read(compiler);
  // Selects by the enum's value: fa1024 is 2 and picks the third item, "1024".
  if constexpr (kCSharp<A>) SelectIndex(*cbFileAlign, static_cast<int>(compiler.FileAlign));
  if constexpr (kJSharp<A>) {
    // The package list is replaced as a whole, then the add and delete actions are brought up to
    // date with it.
    vlePackages->SetLines(compiler.JCPA);
    packageActions_->Update();
  }
  // Runs after the bindings have filled the field, so the name matches the action just read
  // without depending on the change handler.
  ShowCodePageName();
}

template <class A>
void TCompilerOptionsPage<A>::WriteActionData(ILWAction* action) {
  A& compiler = ActionAs<A>(action);
  bindings_.Write(compiler);
  if constexpr (kCSharp<A>) {
    // Both sides are upper-cased, so the match ignores case. "4096" is found at position 4 and
    // stored as fa4096; text that matches no item leaves the alignment as it was.
    const std::string text = UpperCase(cbFileAlign->Text());
    const auto& items = FileAlignItems();
    for (size_t i = 0; i < items.size(); ++i) {
      if (text == UpperCase(items[i])) compiler.FileAlign = static_cast<TCSharpFileAlign>(i);
    }
  }
  if constexpr (kJSharp<A>) compiler.JCPA = vlePackages->Lines();
}

// ---- debugging ----

template <class A>
TCompilerDebuggingPage<A>::TCompilerDebuggingPage() : TLWFramePage("Debugging") {
  if constexpr (kCSharp<A>) {
    chkChecked = &Control<TCheckBox>("chkChecked", "Check integer arithmetic at run time");
    bindings_.Check(*chkChecked, &A::Checked);
  }
  cbDebug = &LabelledField<TComboBox>(*this, "Debug", "Debug information:", "cb");
  cbDebug->SetStyle(csDropDownList);
  // Position is the stored value: reading selects by the cast enum and writing casts the index
  // back, so "Full Debug" stands for value 1. The items must keep the order of
  // TDotNetDebugOptions.
  cbDebug->SetItems({"Debug Off", "Full Debug", "Debug PDB Only"});
  if constexpr (kCSharp<A>) {
    chkFullPaths = &Control<TCheckBox>("chkFullPaths", "Specify the absolute path to the file in compiler output");
    bindings_.Check(*chkFullPaths, &A::FullPaths);
  }
  // VB.NET has no warning level list. The pointer stays null there, and reading and writing repeat
  // this same condition before touching it.
  if constexpr (!kVB<A>) {
    cbWarningLevel = &LabelledField<TComboBox>(*this, "WarningLevel", "Warning level:", "cb");
    cbWarningLevel->SetStyle(csDropDownList);
    // Each item begins with its own position, so choosing the "4 - " line stores value 4, which
    // the C# action then writes as the number of "/warn".
    cbWarningLevel->SetItems({"0 - Turns off emission of all warning messages.",
                              "1 - Displays severe warning messages.",
                              "2 - Displays level 1 warnings plus certain, less-severe warnings.",
                              "3 - Displays level 2 warnings plus certain, less-severe warnings",
                              "4 - Displays all level 3 warnings plus informational warnings."});
  }
  if constexpr (kVB<A>) {
    chkQuiet =
        &Control<TCheckBox>("chkQuiet", "Prevent compiler from displaying code for syntax-related errors and warnings");
    bindings_.Check(*chkQuiet, &A::Quiet);
    chkRemoveIntChecks = &Control<TCheckBox>("chkRemoveIntChecks", "Disable interger overflow checking");
    bindings_.Check(*chkRemoveIntChecks, &A::RemoveIntChecks);
  }
  chkWarnAsError = &Control<TCheckBox>("chkWarnAsError", "Promote warnings to errors");
  bindings_.Check(*chkWarnAsError, &A::WarnAsError);
  edtSupressWarnings = &LabelledField<TEdit>(*this, "SupressWarnings", "Supress warnings:");
  bindings_.Text(*edtSupressWarnings, &A::SupressWarnings);
}

template <class A>
void TCompilerDebuggingPage<A>::ReadActionData(ILWAction* action) {
  Remember(action);
  const A& compiler = ActionAs<A>(action);
  bindings_.Read(compiler);
  // A value outside the list keeps the previous selection, as SelectIndex ignores it.
  SelectIndex(*cbDebug, static_cast<int>(compiler.Debug));
  if constexpr (!kVB<A>) SelectIndex(*cbWarningLevel, static_cast<int>(compiler.WarningLevel));
}

template <class A>
void TCompilerDebuggingPage<A>::WriteActionData(ILWAction* action) {
  A& compiler = ActionAs<A>(action);
  bindings_.Write(compiler);
  // The index is negative when nothing is selected. The test keeps the action's setting in that
  // case instead of casting -1 to an enum; the warning level below is treated alike.
  if (cbDebug->ItemIndex() >= 0) compiler.Debug = static_cast<TDotNetDebugOptions>(cbDebug->ItemIndex());
  if constexpr (!kVB<A>) {
    if (cbWarningLevel->ItemIndex() >= 0) {
      compiler.WarningLevel = static_cast<TDotNetWarningLevels>(cbWarningLevel->ItemIndex());
    }
  }
}

// ---- assemblies ----

template <class A>
TCompilerAssembliesPage<A>::TCompilerAssembliesPage() : TLWFramePage("Assemblies") {
  if constexpr (kCSharp<A>) {
    chkNoSTDLib = &Control<TCheckBox>("chkNoSTDLib", "Do not import standard library (mscorlib.dll)");
    bindings_.Check(*chkNoSTDLib, &A::NoSTDLib);
  }
  // The J# page has no modules field, and its pointer stays null.
  if constexpr (!kJSharp<A>) {
    edtModules = &LabelledField<TButtonEdit>(*this, "Modules", "Modules to be part of this assembly");
    // This list and the other path lists on this page are joined with commas, so text typed by
    // hand should use the same separator for the editor to split it.
    PathListButton(*edtModules, action_, "Modules to be part of the assembly", "Add Modules", "*.*", ',', poSelectDir);
    bindings_.Text(*edtModules, &A::Modules);
  }
  edtLibLocations =
      &LabelledField<TButtonEdit>(*this, "LibLocations", "Location of assemblies referenced by means of /reference");
  PathListButton(*edtLibLocations, action_, "Location of Assemblies", "Add Assembly Locations", "*.*", ',',
                 poSelectDir);
  bindings_.Text(*edtLibLocations, &A::LibLocations);
  edtReferences = &LabelledField<TButtonEdit>(*this, "References",
                                              "Import metadata from a file that contains an assembly (/reference)");
  PathListButton(*edtReferences, action_, "Import metadata from files that contain assemblies", "Add References", "*.*",
                 ',', poSelectDir);
  bindings_.Text(*edtReferences, &A::References);
  if constexpr (kVB<A>) {
    chkDelaySign = &Control<TCheckBox>("chkDelaySign", "Partially sign the assembly (/delaysign)");
    bindings_.Check(*chkDelaySign, &A::DelaySign);
    edtImports =
        &LabelledField<TButtonEdit>(*this, "Imports", "Import a namespace from a specified assembly (/imports)");
    // Namespaces are edited as a bare list: as with the preprocessor symbols, the final true hides
    // browsing.
    PathListButton(*edtImports, action_, "Edit Namespaces Import", "Namespaces", "*.*", ',', poSelectDir, true);
    bindings_.Text(*edtImports, &A::Imports);
    edtKeyContainer = &LabelledField<TButtonEdit>(*this, "KeyContainer", "Key container:");
    FileButton(*edtKeyContainer, action_, "");
    bindings_.Text(*edtKeyContainer, &A::KeyContainer);
    edtKeyFile = &LabelledField<TButtonEdit>(*this, "KeyFile", "Key file:");
    FileButton(*edtKeyFile, action_, "");
    bindings_.Text(*edtKeyFile, &A::KeyFile);
  }
  if constexpr (kJSharp<A>) {
    chkSecureScoping = &Control<TCheckBox>("chkSecureScoping", "Make package-scoped members internal to the assembly");
    bindings_.Check(*chkSecureScoping, &A::SecureScoping);
  }
}

template <class A>
void TCompilerAssembliesPage<A>::ReadActionData(ILWAction* action) {
  Remember(action);
  // This page has only text fields and check boxes, so the bindings carry everything in both
  // directions. A combo box added here would need its own transfer code.
  bindings_.Read(ActionAs<A>(action));
}

template <class A>
void TCompilerAssembliesPage<A>::WriteActionData(ILWAction* action) {
  bindings_.Write(ActionAs<A>(action));
}

// ---- resources ----

template <class A>
TCompilerResourcesPage<A>::TCompilerResourcesPage() : TLWFramePage(kVB<A> ? "Resources && Language" : "Resources") {
  edtLinkResources = &LabelledField<TButtonEdit>(
      *this, "LinkResources", kCSharp<A> ? "Create links to a managed resources" : "Create links to managed resources");
  // Both resource fields use the resource list editor and not the path list, so their text must
  // stay in the form that EditResourceList takes and returns.
  ResourceListButton(*edtLinkResources);
  bindings_.Text(*edtLinkResources, &A::LinkResources);
  edtResources = &LabelledField<TButtonEdit>(*this, "Resources", "Embed .NET Framework resources into the output file");
  ResourceListButton(*edtResources);
  bindings_.Text(*edtResources, &A::Resources);
  if constexpr (!kJSharp<A>) {
    edtIcon = &LabelledField<TButtonEdit>(*this, "Icon", "Insert .ico files into the output file");
    // C# accepts several icons joined with commas, which its action splits again when writing
    // arguments; the VB.NET page picks a single file. J# has no icon field at all.
    if constexpr (kCSharp<A>) {
      PathListButton(*edtIcon, action_, "Insert ico file into output file", "Add Icons", "*.ico", ',', poSelectDir);
    } else {
      FileButton(*edtIcon, action_, "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*");
    }
    bindings_.Text(*edtIcon, &A::Icon);
  }
  edtWin32Resources =
      &LabelledField<TButtonEdit>(*this, "Win32Resources", "Insert Win32 resources into the output file");
  // The same split as for icons, except that J# shares the single-file form with VB.NET.
  if constexpr (kCSharp<A>) {
    PathListButton(*edtWin32Resources, action_, "Insert Resource Files into output file", "Resource Files", "*.res",
                   ',', poSelectDir);
  } else {
    FileButton(*edtWin32Resources, action_, kWin32ResourceFilter);
  }
  bindings_.Text(*edtWin32Resources, &A::Win32Resources);
  if constexpr (kVB<A>) {
    chkOptionExplicit = &Control<TCheckBox>("chkOptionExplicit", "Require explicit declaration of variables");
    bindings_.Check(*chkOptionExplicit, &A::OptionExplicit);
    chkOptionStrict = &Control<TCheckBox>("chkOptionStrict", "Enforce strict type sematics");
    bindings_.Check(*chkOptionStrict, &A::OptionStrict);
    cbOptionCompare = &LabelledField<TComboBox>(*this, "OptionCompare", "String comparisons:", "cb");
    cbOptionCompare->SetStyle(csDropDownList);
    // Stored by position, so the first item is value 0 of TVBDotNetOptionCompare and the second is
    // value 1.
    cbOptionCompare->SetItems({"Binary (default)", "Use Locale-specific text semantics"});
  }
}

template <class A>
void TCompilerResourcesPage<A>::ReadActionData(ILWAction* action) {
  Remember(action);
  const A& compiler = ActionAs<A>(action);
  bindings_.Read(compiler);
  if constexpr (kVB<A>) SelectIndex(*cbOptionCompare, static_cast<int>(compiler.OptionCompare));
}

template <class A>
void TCompilerResourcesPage<A>::WriteActionData(ILWAction* action) {
  A& compiler = ActionAs<A>(action);
  bindings_.Write(compiler);
  if constexpr (kVB<A>) {
    // With nothing selected the action keeps its comparison mode.
    if (cbOptionCompare->ItemIndex() >= 0) {
      compiler.OptionCompare = static_cast<TVBDotNetOptionCompare>(cbOptionCompare->ItemIndex());
    }
  }
}

// The member functions are defined in this source file, so their code exists for other sources
// only because it is instantiated here, five pages for three actions. Another language needs its
// five lines here and the matching extern lines in the header.
template class TCompilerFilesPage<TCSharpAction>;
template class TCompilerFilesPage<TVBAction>;
template class TCompilerFilesPage<TJSharpAction>;
template class TCompilerOptionsPage<TCSharpAction>;
template class TCompilerOptionsPage<TVBAction>;
template class TCompilerOptionsPage<TJSharpAction>;
template class TCompilerDebuggingPage<TCSharpAction>;
template class TCompilerDebuggingPage<TVBAction>;
template class TCompilerDebuggingPage<TJSharpAction>;
template class TCompilerAssembliesPage<TCSharpAction>;
template class TCompilerAssembliesPage<TVBAction>;
template class TCompilerAssembliesPage<TJSharpAction>;
template class TCompilerResourcesPage<TCSharpAction>;
template class TCompilerResourcesPage<TVBAction>;
template class TCompilerResourcesPage<TJSharpAction>;

}  // namespace lw
