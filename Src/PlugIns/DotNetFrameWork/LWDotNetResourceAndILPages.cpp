/*
 * Builds the pages on which the resgen and ilasm actions are edited and carries values between
 * controls and action. Each constructor creates its controls and, where a control maps to one
 * field, binds the two through bindings_. The AfterRead and AfterWrite hooks handle the rest: the
 * class language, the list of input files and the trimming of the source text. The two resgen
 * pages edit different fields of the same action, so neither may overwrite what the other holds.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILPages.h"

#include "Platform/StrUtils.h"

namespace lw {

namespace {

// Caption and pattern alternate, divided by "|"; the patterns within one entry are divided by ";".
// The input file dialogs and the class file dialog share this filter.
constexpr const char* kCompatibleFilter =
    "Compatible Files (*.txt *.resources *.resx)|*.txt;*.resources;*.resx|All Files|*.*";

// Blanks and line breaks around a text.
std::string TrimBlanksAndLineBreaks(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  // Text of nothing but blanks must be caught here, since substr throws when it starts at npos.
  if (first == std::string::npos) return "";
  // For " a.il\r\n" the first kept character is at 1 and the last at 4, so 4 - 1 + 1 = 4
  // characters remain: "a.il".
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

// --------------------------------------------------------- TResGenFrame

TResGenFrame::TResGenFrame() : TBoundToolPage("Resources") {
  using A = TLWResGenAction;
  Heading("Resources");
  AddLabel(*this, "lblOutputFile", "Output file");
  txtOuputFile = &GetFileEdit(*this, "txtOuputFile",
                              "Resources (*.resources)|*.resources|ResX Files (*.resx)|*.resx|Text Files "
                              "(*.txt)|*.txt|All Files (*.*)|*.*");
  RzButtonEditTypeAssembly = &LabelledField<TButtonEdit>(*this, "TypeAssembly", "Type assembly", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditTypeAssembly, "Select File", "Assemblies|*.dll;*.exe|All Files|*.*");
  CheckBoxCreateStrongType =
      &Control<TCheckBox>("CheckBoxCreateStrongType", "Create a strongly-typed resource class file");
  // The handler reaches the dependent controls through the members when it runs, so it can be set
  // before those controls are created.
  CheckBoxCreateStrongType->OnClick = [this] { UpdateClassControls(); };
  RzComboBoxLanguage = &LabelledField<TComboBox>(*this, "Language", "Language", "RzComboBox");
  RzComboBoxLanguage->SetStyle(csDropDownList);
  RzComboBoxLanguage->SetItems({"C#", "VisualBasic"});
  // Gives the page a language from the start, which AfterRead keeps when the action has none.
  RzComboBoxLanguage->SetItemIndex(0);
  CheckBoxPublicClass = &Control<TCheckBox>("CheckBoxPublicClass", "Public Class");
  RzEditNamespace = &LabelledField<TEdit>(*this, "Namespace", "Namespace", "RzEdit");
  RzEditClass = &LabelledField<TEdit>(*this, "Class", "Class", "RzEdit");
  RzButtonEditClassFile = &LabelledField<TButtonEdit>(*this, "ClassFile", "File", "RzButtonEdit");
  BrowseFileButton(*RzButtonEditClassFile, "Select File", kCompatibleFilter);
  AddLabel(*this, "lblClassNote", "Ignored if using multiple input files");
  RzButtonEditWorkingDir = &LabelledField<TButtonEdit>(*this, "WorkingDir", "Working directory", "RzButtonEdit");
  BrowseFolderButton(*RzButtonEditWorkingDir, "Select Directory");
  // Must follow the creation of all five class controls, because it uses each of their pointers.
  UpdateClassControls();

  // The language has no binding in this list: an empty one needs special treatment, so AfterRead
  // and AfterWrite carry it.
  bindings_.Text(*txtOuputFile, &A::OutputFile);
  bindings_.Text(*RzButtonEditTypeAssembly, &A::TypeAssemblyFileName);
  bindings_.Check(*CheckBoxCreateStrongType, &A::CreateClassFile);
  bindings_.Check(*CheckBoxPublicClass, &A::IsPublicClass);
  bindings_.Text(*RzEditNamespace, &A::Namespace);
  bindings_.Text(*RzEditClass, &A::StrongClassName);
  bindings_.Text(*RzButtonEditClassFile, &A::ClassFileName);
  bindings_.Text(*RzButtonEditWorkingDir, &A::WorkingDirectory);
}

// Runs on construction, on each click of the check box and after each read, so the enabled states
// have one source: the check box.
void TResGenFrame::UpdateClassControls() {
  const bool on = CheckBoxCreateStrongType->Checked();
  // The element type is spelled out because the pointers are of different control classes, from
  // which no common type would be deduced.
  for (TControl* control : std::initializer_list<TControl*>{RzComboBoxLanguage, CheckBoxPublicClass, RzEditNamespace,
                                                            RzEditClass, RzButtonEditClassFile})
    control->SetEnabled(on);
}

void TResGenFrame::AfterRead(TLWResGenAction& action) {
  // An empty language keeps the first entry; one not listed selects none.
  if (!action.ClassLanguage.empty()) RzComboBoxLanguage->SetText(action.ClassLanguage);
  // Reading may have changed the check box, so the enabled states are worked out again from it.
  UpdateClassControls();
}

// Written whether or not a class is wanted, so an action without a language is stored with "C#"
// once the page is written with its first entry showing.
void TResGenFrame::AfterWrite(TLWResGenAction& action) { action.ClassLanguage = RzComboBoxLanguage->Text(); }

// ---------------------------------------------------- TResGenInputFrame

TResGenInputFrame::TResGenInputFrame() : TBoundToolPage("Input Files") {
  AddLabel(*this, "lblInputFiles", "Input files");
  txtInputFiles = &Add<TButtonEdit>("txtInputFiles");
  BrowseFileButton(*txtInputFiles, "Select File", kCompatibleFilter);
  RzListBoxFiles = &Add<TListBox>("RzListBoxFiles");
  btnAdd = &Control<TButton>("btnAdd", "Add");
  btnAdd->OnClick = [this] { AddFile(); };
  btnRemove = &Control<TButton>("btnRemove", "Remove");
  btnRemove->OnClick = [this] {
    // A negative index means that no row is selected; Remove then does nothing.
    if (RzListBoxFiles->ItemIndex() >= 0) RzListBoxFiles->DeleteItem(RzListBoxFiles->ItemIndex());
  };
  btnClear = &Control<TButton>("btnClear", "Clear");
  btnClear->OnClick = [this] { RzListBoxFiles->ClearItems(); };
  AddLabel(*this, "lblNote", "Multiple input file support only available when using SDK versions above 2.0.");
}

// The button has two uses: it takes over a name typed in the edit, or, when the edit is empty,
// asks for a file. Neither way looks for duplicates, so a file can be listed twice.
void TResGenInputFrame::AddFile() {
  if (!txtInputFiles->Text().empty()) {
    RzListBoxFiles->AddItem(txtInputFiles->Text());
    // Clearing the edit matters beyond looks: AfterWrite adds whatever text is still there, so the
    // file would be listed a second time.
    txtInputFiles->SetText("");
    return;
  }
  std::string file;
  // Cancelling the dialog leaves the list as it was.
  if (TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), "", "Select File", kCompatibleFilter, "", 0, file))
    RzListBoxFiles->AddItem(file);
}

// The list is replaced, not extended, so reading the same action again does not double its rows.
void TResGenInputFrame::AfterRead(TLWResGenAction& action) { RzListBoxFiles->SetItems(action.InputFiles); }

// The pending text is added before the items are copied; in the other order it would show in the
// list but be absent from the action.
void TResGenInputFrame::AfterWrite(TLWResGenAction& action) {
  if (!txtInputFiles->Text().empty()) RzListBoxFiles->AddItem(txtInputFiles->Text());
  action.InputFiles = RzListBoxFiles->Items();
}

// -------------------------------------------------- TMSILAssemblerFrame

TMSILAssemblerFrame::TMSILAssemblerFrame() : TBoundToolPage("Assembly Source") {
  using A = TLWMSILAssemblerAction;
  AddLabel(*this, "lblSource", "Source file(s)");
  txtSource = &Add<TMemo>("txtSource");
  AddLabel(*this, "lblSourceNote", "(Put each source file on a new line)");
  btnAddFile = &Control<TButton>("btnAddFile", "Add file...");
  btnAddFile->OnClick = [this] { AddSourceFile(); };
  txtResFile = &LabelledField<TButtonEdit>(*this, "ResFile", "Resource file (optional):", "txt");
  BrowseFileButton(*txtResFile, "Select Resource File", "Resource Files (*.res)|*.res|All Files (*.*)|*.*");
  txtOutputFile = &LabelledField<TButtonEdit>(*this, "OutputFile", "Output file (optional):", "txt");
  BrowseFileButton(*txtOutputFile, "Select Output File",
                   "Executables, DLL files (*.exe,*.dll)|*.exe;*.dll|All Files (*.*)|*.*");
  AddLabel(*this, "lblCompilerOptions", "Compiler options");
  // The two target buttons share a panel of their own, which makes them one group in which
  // choosing one clears the other.
  auto& target = Add<TPanel>("pnlTarget");
  rbCreateExe = &Place<TRadioButton>(target, "rbCreateExe", "Create executable file (/exe)");
  // Matches the action, whose BuildDLL starts as false.
  rbCreateExe->SetChecked(true);
  rbCreateDLL = &Place<TRadioButton>(target, "rbCreateDLL", "Create DLL library file (/dll)");
  cbDebug = &Control<TCheckBox>("cbDebug", "Generate debug info (/debug)");
  cbQuiet = &Control<TCheckBox>("cbQuiet", "Suppress assembler progress output (/quiet)");
  cbUseKey = &Control<TCheckBox>("cbUseKey", "Sign with key (/key):");
  txtKey = &Add<TEdit>("txtKey");
  txtKey->SetHint("A key file name, or a key source written as @ followed by its name");
  AddLabel(*this, "lblOverrides", "Directive overrides");
  cbBase = &Control<TCheckBox>("cbBase", "Override image base (/base)");
  edtBase = &NumberEdit("edtBase");
  cbAlignment = &Control<TCheckBox>("cbAlignment", "Override alignment (/alignment)");
  edtAlignment = &NumberEdit("edtAlignment");
  cbFlags = &Control<TCheckBox>("cbFlags", "Override image flags (/flags)");
  edtFlags = &NumberEdit("edtFlags");
  cbSubsystem = &Control<TCheckBox>("cbSubsystem", "Override image subsytem (/subsystem)");
  edtSubsytem = &NumberEdit("edtSubsytem");

  // This binding fills the memo on reading; on writing, AfterWrite has the last word with the
  // trimmed text.
  bindings_.Text(*txtSource, &A::SourceFile);
  bindings_.Text(*txtResFile, &A::ResourceFile);
  bindings_.Text(*txtOutputFile, &A::OutputFile);
  // Both buttons are bound to the one field with opposite values, so the chosen one decides
  // BuildDLL.
  bindings_.Radio(*rbCreateExe, &A::BuildDLL, false);
  bindings_.Radio(*rbCreateDLL, &A::BuildDLL, true);
  bindings_.Check(*cbDebug, &A::Debug);
  bindings_.Check(*cbQuiet, &A::Quiet);
  bindings_.Check(*cbUseKey, &A::UseKey);
  bindings_.Text(*txtKey, &A::Key);
  // Each override binds its check box and its number separately; an unticked box keeps the number
  // in the action, where GetCommandLine passes it over.
  bindings_.Check(*cbBase, &A::OverrideImageBase);
  bindings_.Number(*edtBase, &A::ImageBase);
  bindings_.Check(*cbAlignment, &A::OverrideFileAlignment);
  bindings_.Number(*edtAlignment, &A::FileAlignment);
  bindings_.Check(*cbFlags, &A::OverrideImageFlags);
  bindings_.Number(*edtFlags, &A::ImageFlags);
  bindings_.Check(*cbSubsystem, &A::OverrideImageSubsystem);
  bindings_.Number(*edtSubsytem, &A::ImageSubsystem);
}

TNumericEdit& TMSILAssemblerFrame::NumberEdit(const std::string& name) {
  auto& edit = Add<TNumericEdit>(name);
  edit.SetIntegerOnly(true);
  // Affects only how the number looks: 65536 shows as 65,536 and -5 as (5).
  edit.SetDisplayFormat(",0;(,0)");
  return edit;
}

void TMSILAssemblerFrame::AddSourceFile() {
  std::string file;
  // The dialog is given the file chosen last on this page. Cancelling changes neither the memo nor
  // that file.
  if (!TUIFunctions::ActionBrowseForFile(BrowseCaller(action_), lastSourceFile_, "Select Source File",
                                         "MSIL Source Files (*.il)|*.il|All Files (*.*)|*.*", "", 0, file))
    return;
  std::string text = txtSource->Text();
  // A break is added only where one is missing: "a.il" becomes "a.il\r\nb.il", while text that
  // already ends in a break gets no blank line.
  if (!text.empty() && !text.ends_with("\r\n")) text += "\r\n";
  txtSource->SetText(text + file);
  lastSourceFile_ = file;
}

void TMSILAssemblerFrame::AfterWrite(TLWMSILAssemblerAction& action) {
  // A memo holding only blanks is stored as empty, which is what the action's Validate tests for.
  // Blank lines between files stay in the text and are skipped when the command line is built.
  action.SourceFile = TrimBlanksAndLineBreaks(txtSource->Text());
}

}  // namespace lw
