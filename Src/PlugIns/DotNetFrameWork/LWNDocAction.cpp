/*
 * Builds the NDocConsole command line for one of three sources: a project file, a list of
 * assemblies or a search folder. NDocMode picks the source, and Validate, GetStartingDir and
 * GetCommandLine each look only at the settings of that mode. The constructor and Loaded fill the
 * property lists with lines of the form "name=", which the user may give a value; lines still
 * without one are left off the command line. The helpers of GetCommandLine return false on
 * failure, and that ends the building.
 */
#include "PlugIns/DotNetFrameWork/LWNDocAction.h"

#include "Host/ToolArguments.h"
#include "Platform/PathUtils.h"

namespace lw {

namespace {

// Leaves out docDefault, which has no property list: InitProperties dereferences the pointer for
// each entry without a check.
const TDocumenter kListedDocumenters[] = {docHtmlHelp2, docJavaDoc,  docLaTeX, docLinearHtml,
                                          docMSDN,      docMSDN2003, docXML,   docVSDotNet2003};

// A line without "=" is all name, so an assembly without documentation can be listed as a plain
// path. "lib.dll=lib.xml" splits into "lib.dll" and "lib.xml"; "lib.dll" alone gives "lib.dll" and
// an empty value.
std::string NamePart(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(0, eq);
}

std::string ValuePart(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

}  // namespace

TLWNDocAction::TLWNDocAction() {
  LiveCapture = true;
  RedirectStdErr = true;
  OutputCodePage = 65001;
  // Gives a new action its full lists; Loaded repeats the call, which adds only names that are
  // absent.
  InitProperties();
}

const TClassInfo& TLWNDocAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWNDocAction>(
      "TLWNDocAction", "action.ndoc.execute", &TLWExecuteAbstractAction::ClassInfo(),
      [](TClassBuilder<TLWNDocAction>& c) {
        c.Enum("NDocMode", &TLWNDocAction::NDocMode, {"ndocUseProjectFile", "ndocAssemblies", "ndocFindAssemblies"},
               ndocUseProjectFile);
        c.List("HtmlHelp2Props", &TLWNDocAction::HtmlHelp2Props);
        c.List("JavaDocProps", &TLWNDocAction::JavaDocProps);
        c.List("VSDotNet2003Props", &TLWNDocAction::VSDotNet2003Props);
        c.List("LaTeXProps", &TLWNDocAction::LaTeXProps);
        c.List("LinearHtmlProps", &TLWNDocAction::LinearHtmlProps);
        c.List("MSDNProps", &TLWNDocAction::MSDNProps);
        c.List("MSDN2003Props", &TLWNDocAction::MSDN2003Props);
        c.List("XMLProps", &TLWNDocAction::XMLProps);
        c.Enum("Documenter", &TLWNDocAction::Documenter,
               {"docDefault", "docHtmlHelp2", "docJavaDoc", "docLaTeX", "docLinearHtml", "docMSDN", "docMSDN2003",
                "docXML", "docVSDotNet2003"},
               docDefault);
        c.String("ProjectFile", &TLWNDocAction::ProjectFile);
        c.String("FindDirectory", &TLWNDocAction::FindDirectory);
        c.String("MaximumDepth", &TLWNDocAction::MaximumDepth);
        c.Boolean("Verbose", &TLWNDocAction::Verbose);
        c.String("NamespaceSummFile", &TLWNDocAction::NamespaceSummFile);
        c.List("Assemblies", &TLWNDocAction::Assemblies);
        c.Enum("NDocVersion", &TLWNDocAction::NDocVersion, {"NDoc12", "NDoc13"}, NDoc12);
      });
  return info;
}

// The pointer leads to a member of this action, so changes made through it change the action, and
// it is valid only as long as the action lives.
TStringVector* TLWNDocAction::DocumenterProperties(TDocumenter documenter) {
  switch (documenter) {
    case docHtmlHelp2: return &HtmlHelp2Props;
    case docJavaDoc: return &JavaDocProps;
    case docLaTeX: return &LaTeXProps;
    case docLinearHtml: return &LinearHtmlProps;
    case docMSDN: return &MSDNProps;
    case docMSDN2003: return &MSDN2003Props;
    case docXML: return &XMLProps;
    case docVSDotNet2003: return &VSDotNet2003Props;
    case docDefault: break;
  }
  return nullptr;
}

void TLWNDocAction::InitProperties() {
  for (TDocumenter documenter : kListedDocumenters)
    CompleteDocumenterProperties(documenter, *DocumenterProperties(documenter));
}

std::string TLWNDocAction::GetFormattedDescription() {
  switch (NDocMode) {
    case ndocUseProjectFile: return GetActionName() + " [ Project File: " + ProjectFile + " ]";
    case ndocAssemblies: return GetActionName() + " [ Assemblies: " + std::to_string(Assemblies.size()) + " ]";
    case ndocFindAssemblies: return GetActionName() + " [ Search Dir: " + FindDirectory + " ]";
  }
  // Reached only when NDocMode holds a value outside the enumerators.
  return GetActionName();
}

bool TLWNDocAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  // GetExecutable follows NDocVersion, so this tests the location of the selected version and not
  // the other one.
  if (GetExecutable().empty()) {
    errors.AddError("NDoc Options", "Path to NDocConsole.exe not defined", NDocOptionsObject());
    ok = false;
  }
  // One chain, so at most one error about the input is added; an empty field of another mode is no
  // error.
  if (NDocMode == ndocUseProjectFile && ProjectFile.empty()) {
    errors.AddError("Project File", "Project file has not been set");
    ok = false;
  } else if (NDocMode == ndocAssemblies && Assemblies.empty()) {
    errors.AddError("Assemblies", "Please specify at least one assembly");
    ok = false;
  } else if (NDocMode == ndocFindAssemblies && FindDirectory.empty()) {
    errors.AddError("Directory", "Search directory has not been set");
    ok = false;
  }
  return ok;
}

std::string TLWNDocAction::GetExecutable() {
  ILWNDocOptions* options = NDocOptions();
  if (!options) return "";
  return NDocVersion == NDoc13 ? options->GetNDoc13Location() : options->GetNDocLocation();
}

// In the ndocAssemblies mode nothing is expanded, path stays empty and defaultDir is used, since
// the assemblies may lie in different folders.
std::string TLWNDocAction::GetStartingDir(const std::string& defaultDir) {
  std::string path;
  if (NDocMode == ndocUseProjectFile) TryExpandExpression("Project File", ProjectFile, path, false);
  else if (NDocMode == ndocFindAssemblies) TryExpandExpression("Starting Directory", FindDirectory, path, false);
  // A search folder without a trailing delimiter thus starts in its parent.
  const std::string folder = ExtractFilePath(path);
  return folder.empty() ? defaultDir : folder;
}

// Adds one argument for each assembly: "a.dll=a.xml" becomes "a.dll,a.xml", and "a.dll" stays as
// it is. Both parts are expanded before they are joined.
bool TLWNDocAction::AddAssemblies(ICommandLineBuilder& builder) {
  if (Assemblies.empty()) {
    SendMessage("No assemblies found", stError);
    return false;
  }
  for (const auto& line : Assemblies) {
    std::string assembly;
    if (!ExpandToolArgument(*this, {"", "Assembly File"}, NamePart(line), assembly)) return false;
    // A name that expands to nothing drops its line without an error, and its documentation file
    // is not expanded.
    if (assembly.empty()) continue;
    std::string documentation;
    if (!ExpandToolArgument(*this, {"", "XML Doc File"}, ValuePart(line), documentation)) return false;
    builder.AddArgument("", documentation.empty() ? assembly : assembly + "," + documentation, kArgValue);
  }
  return true;
}

// "C:\bin\" with depth 2 gives "-recurse=C:\bin,2"; an empty depth leaves out the comma as well.
bool TLWNDocAction::AddSearchFolder(ICommandLineBuilder& builder) {
  std::string folder, depth;
  if (!ExpandToolArgument(*this, {"", "Starting Directory", TArgumentUse::Required}, FindDirectory, folder))
    return false;
  if (!ExpandToolArgument(*this, {"", "Maximum Depth"}, MaximumDepth, depth)) return false;
  // Done after the expansion, since the delimiter may come from an expanded value. A backslash
  // just before a closing quote would also escape that quote under the usual Windows argument
  // rules.
  folder = ExcludeTrailingPathDelimiter(folder);
  builder.AddArgument("-recurse=", depth.empty() ? folder : folder + "," + depth, kArgValue);
  return true;
}

// With docDefault the list is nullptr, so neither a documenter nor properties are passed; the
// verbose switch and the summaries file still apply.
bool TLWNDocAction::AddDocumenterAndOptions(ICommandLineBuilder& builder) {
  if (TStringVector* properties = DocumenterProperties(Documenter)) {
    builder.AddFlag(std::string("-documenter=") + DocumenterCommandName(Documenter));
    for (const auto& line : *properties) {
      // A property without a value is left to the documenter's default.
      if (ValuePart(line).empty()) continue;
      // "-name=value" stands as one value, quoted as a whole.
      const std::string caption = "Documenter Property: " + line;
      const TToolArgument row{
          .Switch = "-", .Caption = caption, .Use = TArgumentUse::KeptWhenEmpty, .SwitchInValue = true};
      // The whole line is expanded, so both the name and the value may hold expressions.
      if (!AddToolArgument(*this, builder, row, line)) return false;
    }
  }
  AddToolFlags(builder, {{Verbose, "-verbose"}});
  return AddToolArgument(*this, builder, {"-namespacesummaries=", "Namespace summaries file"}, NamespaceSummFile);
}

// In the project-file mode the property lists and the summaries file are not passed, and a
// documenter is named only when one is chosen. The other two modes add their input first and then
// share AddDocumenterAndOptions.
bool TLWNDocAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator("");
  switch (NDocMode) {
    case ndocUseProjectFile: {
      // The project file holds the documenter's settings itself.
      if (Documenter != docDefault) builder.AddFlag(std::string("-documenter=") + DocumenterCommandName(Documenter));
      if (!AddToolArgument(*this, builder, {"-project=", "ProjectFile", TArgumentUse::Required}, ProjectFile))
        return false;
      AddToolFlags(builder, {{Verbose, "-verbose"}});
      break;
    }
    case ndocAssemblies:
      if (!AddAssemblies(builder) || !AddDocumenterAndOptions(builder)) return false;
      break;
    case ndocFindAssemblies:
      if (!AddSearchFolder(builder) || !AddDocumenterAndOptions(builder)) return false;
      break;
  }
  // Every failure has returned by now, so the message shows a complete command line.
  SendMessage(builder.GetCommandText(), stInfo);
  return true;
}

}  // namespace lw
