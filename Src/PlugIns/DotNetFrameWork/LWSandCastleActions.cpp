/*
 * Turns the settings of three documentation actions into the program, working folder and command
 * line of a run. The program paths come from the shared Sandcastle options, and the working folder
 * from the folder of one of the action's own file settings. Validation looks at the settings as
 * written, while the command line is built from their expanded values, so a setting can pass the
 * first and still stop the second. Where a tool writes an output file, its folder is created while
 * the command line is built, before the program can start.
 */
#include "PlugIns/DotNetFrameWork/LWSandCastleActions.h"

#include "Host/ProjectObjects.h"
#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"
#include "PlugIns/DotNetFrameWork/LWSandCastleOptions.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The folder part of a setting expanded as a working folder; "" when it
// does not expand.
std::string FolderOf(TLWAction& action, const std::string& setting) {
  // A bare file name has no folder part and so gives "" too; the callers cannot tell this from a
  // failed expansion.
  std::string path;
  if (!action.TryExpandExpression("Working Directory", setting, path, false)) return "";
  return ExtractFilePath(path);
}

// The files of a project file set, in its order; none when the project has
// no set of that name. The set is given back on every road.
std::vector<std::string> FileSetFiles(TLWAction& action, const std::string& name) {
  IProjectObjectService& service = action.GetProjectObjectService();
  std::shared_ptr<ILWProjectObject> object = service.AcquireProjectObject(name, kFileSetObject);
  struct TRelease {
    // Holds references, so service and object must be declared before it: locals are destroyed in
    // reverse order, and both are then still alive when the release runs. The release is also
    // called when no object was found and the pointer is null.
    IProjectObjectService& service;
    const std::shared_ptr<ILWProjectObject>& object;
    ~TRelease() { service.ReleaseProjectObject(object); }
  } release{service, object};
  // A missing object, or one that is not a file set, makes the cast give null and leaves this list
  // empty. Empty pieces, such as one after a final line end, are dropped.
  std::vector<std::string> files;
  if (auto* set = dynamic_cast<ILWFileSet*>(object.get()))
    for (const std::string& line : SplitString(set->GetFileListText(2, "\r\n"), "\r\n"))
      if (!line.empty()) files.push_back(line);
  return files;
}

// The tools write their output file into a folder that must exist, and
// MRefBuilder also starts in it: it is made before the run.
bool MakeOutputFileFolder(TLWAction& action, const std::string& output) {
  // An output given as a bare file name has no folder to create and counts as success.
  const std::string folder = ExtractFileDir(output);
  return folder.empty() || CreateOutputFolder(action, folder, "Could not create the folder of the output file ");
}

// Takes the getter as a member pointer, so the three actions share one null check. Without an
// options object the path is empty instead of a null pointer being followed.
std::string ProgramPath(std::string (ILWSandCastleOptions::*path)() const) {
  ILWSandCastleOptions* options = SandCastleOptions();
  return options ? (options->*path)() : std::string();
}

}  // namespace

// ---- MRefBuilder ----

const TClassInfo& TLWSandCastleMRefBuilderAction::ClassInfo() {
  using T = TLWSandCastleMRefBuilderAction;
  // Built on the first call and shared by all instances from then on. The quoted names are
  // separate from the C++ members, so renaming a member leaves the property name as it was.
  static const TClassInfo info = DefineClass<T>("TLWSandCastleMRefBuilderAction", "action.sandcastle.mrefbuilder",
                                                &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.Boolean("UseInputFileSet", &T::UseInputFileSet);
                                                  c.String("InputFileSetName", &T::InputFileSetName);
                                                  c.List("Assemblies", &T::Assemblies);
                                                  c.String("OutputFile", &T::OutputFile);
                                                  c.List("DependencyAssemblies", &T::DependencyAssemblies);
                                                  c.Boolean("UseDependencyFileSet", &T::UseDependencyFileSet);
                                                  c.String("DependencyFileSetName", &T::DependencyFileSetName);
                                                  c.Boolean("IncludeInternal", &T::IncludeInternal);
                                                  // The default given here repeats the member's
                                                  // initial value in the class; the two must be
                                                  // changed together.
                                                  c.Boolean("IncludeNamespace", &T::IncludeNamespace, true);
                                                });
  return info;
}

std::string TLWSandCastleMRefBuilderAction::GetFormattedDescription() {
  // Shows the source that will really be used: the set's name, or the number of assembly lines as
  // entered, counted before any of them is expanded.
  if (UseInputFileSet) return GetActionName() + " [ " + InputFileSetName + " ]";
  return GetActionName() + " [ Assemblies: " + std::to_string(Assemblies.size()) + " ]";
}

bool TLWSandCastleMRefBuilderAction::Validate(ILWActionValidationError& errors) {
  // The base class's result is passed in along with this action's own conditions. The two input
  // conditions exclude each other through UseInputFileSet, so a leftover value in the unused
  // setting raises no error. Dependencies are optional and are not checked.
  return ReportValidation(
      errors, TLWExecuteAbstractAction::Validate(errors),
      {{!UseInputFileSet && Assemblies.empty(), "Assemblies", "One or more input assemblies must be specified"},
       {UseInputFileSet && InputFileSetName.empty(), "Input File Set",
        "The file set to retrieve the input assemblies from must be specified"},
       {OutputFile.empty(), "Output File", "An output file must be specified"}});
}

std::string TLWSandCastleMRefBuilderAction::GetExecutable() {
  return ProgramPath(&ILWSandCastleOptions::GetMRefBuilderPath);
}

std::string TLWSandCastleMRefBuilderAction::GetStartingDir(const std::string&) { return FolderOf(*this, OutputFile); }

std::vector<std::string> TLWSandCastleMRefBuilderAction::Inputs(bool useFileSet, const std::string& fileSet,
                                                                const TStringVector& lines,
                                                                const std::string& caption) {
  // Paths from a file set are taken as the set lists them; expansion applies only to lines typed
  // into the action.
  if (useFileSet) return FileSetFiles(*this, fileSet);
  std::vector<std::string> paths;
  for (const std::string& line : lines) {
    std::string path;
    if (TryExpandExpression(caption, line, path, false) && !path.empty()) paths.push_back(path);
  }
  return paths;
}

namespace {

// Optional is the default use, so a row that must have a value has to say so, as the manifest and
// configuration rows do.
constexpr TToolArgument Path(std::string_view switchText, std::string_view caption,
                             TArgumentUse use = TArgumentUse::Optional) {
  return {switchText, caption, use, kArgPath};
}

constexpr TToolArgument kAssembly = Path("", "Assembly");
constexpr TToolArgument kDependency = Path("/dep", "Dependency Assembly");
constexpr TToolArgument kOutputFile = Path("/out", "Output File");
constexpr TToolArgument kManifest = Path("", "Manifest", TArgumentUse::Required);
constexpr TToolArgument kConfiguration = Path("/config", "Configuration", TArgumentUse::Required);
constexpr TToolArgument kTransformFile = Path("/xsl", "Transform File");
constexpr TToolArgument kInputFile = Path("", "Input File");
// The one row here that is not a path: its kind is raw, so a "name=value" line is not treated like
// a file name.
constexpr TToolArgument kArgument{"/arg", "Argument", TArgumentUse::Optional, kArgRaw};

// An input or output file is given to the tool also when its setting
// expands to nothing (as an empty argument of its own or a bare switch).
void AddKeptToolArgument(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value) {
  // Goes straight to the builder and looks only at the row's switch and kind. Whether the row is
  // Optional plays no part, which is what keeps an empty value on the command line.
  builder.AddArgument(row.Switch, value, row.Kind);
}

}  // namespace

bool TLWSandCastleMRefBuilderAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The assemblies have no switch and are added before the separator is set; each dependency then
  // gets a switch of its own, as in "/dep:a.dll /dep:b.dll".
  for (const std::string& path : Inputs(UseInputFileSet, InputFileSetName, Assemblies, "Assembly"))
    AddExpandedToolArgument(builder, kAssembly, path);
  builder.SetSeparator(":");
  for (const std::string& path :
       Inputs(UseDependencyFileSet, DependencyFileSetName, DependencyAssemblies, "Dependency Assembly"))
    AddExpandedToolArgument(builder, kDependency, path);
  std::string output;
  // Expansion must come first, since the folder to create is known only from the expanded path. A
  // failure of either step returns false before the output switch is added.
  if (!ExpandToolArgument(*this, kOutputFile, OutputFile, output)) return false;
  if (!MakeOutputFileFolder(*this, output)) return false;
  AddKeptToolArgument(builder, kOutputFile, output);
  // The conditions are opposites, so exactly one of the two switches is passed and the tool's own
  // default never decides.
  AddToolFlags(builder, {{IncludeInternal, "/internal+"}, {!IncludeInternal, "/internal-"}});
  SendMessage("Calling MRefBuilder with parameters: " + builder.GetCommandText(), stInfo);
  return true;
}

// ---- BuildAssembler ----

const TClassInfo& TLWSandCastleBuildAssemblerAction::ClassInfo() {
  using T = TLWSandCastleBuildAssemblerAction;
  static const TClassInfo info = DefineClass<T>("TLWSandCastleBuildAssemblerAction", "action.sandcastle.buildassembler",
                                                &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("ManifestFile", &T::ManifestFile);
                                                  c.String("ConfigFile", &T::ConfigFile);
                                                });
  return info;
}

bool TLWSandCastleBuildAssemblerAction::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TLWExecuteAbstractAction::Validate(errors),
                          {{ManifestFile.empty(), "Manifest", "The Manifest file must be specified"},
                           {ConfigFile.empty(), "Configuration", "The Configuration file must be specified"}});
}

std::string TLWSandCastleBuildAssemblerAction::GetExecutable() {
  return ProgramPath(&ILWSandCastleOptions::GetBuildAssemblerPath);
}

std::string TLWSandCastleBuildAssemblerAction::GetStartingDir(const std::string&) {
  return FolderOf(*this, ConfigFile);
}

bool TLWSandCastleBuildAssemblerAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Matters for "/config:" only; the manifest has no switch to join. If the manifest fails, the &&
  // skips the configuration and the result is false.
  builder.SetSeparator(":");
  return AddToolArgument(*this, builder, kManifest, ManifestFile) &&
         AddToolArgument(*this, builder, kConfiguration, ConfigFile);
}

// ---- XslTransform ----

const TClassInfo& TLWSandCastleXslTransformAction::ClassInfo() {
  using T = TLWSandCastleXslTransformAction;
  static const TClassInfo info = DefineClass<T>("TLWSandCastleXslTransformAction", "action.sandcastle.xsltransform",
                                                &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.List("Arguments", &T::Arguments);
                                                  c.String("InputFile", &T::InputFile);
                                                  c.String("OutputFile", &T::OutputFile);
                                                  c.List("TransformFiles", &T::TransformFiles);
                                                });
  return info;
}

bool TLWSandCastleXslTransformAction::Validate(ILWActionValidationError& errors) {
  // At least one transform file is demanded as an entered line; whether any of them expands is
  // found out only when the command line is built.
  return ReportValidation(
      errors, TLWExecuteAbstractAction::Validate(errors),
      {{OutputFile.empty(), "Output File", "An output file must be specified"},
       {InputFile.empty(), "Input File", "An input file must be specified"},
       {TransformFiles.empty(), "Transform Files", "One or more transform files need to be specified"}});
}

std::string TLWSandCastleXslTransformAction::GetExecutable() {
  return ProgramPath(&ILWSandCastleOptions::GetXslTransformPath);
}

std::string TLWSandCastleXslTransformAction::GetStartingDir(const std::string&) { return FolderOf(*this, InputFile); }

bool TLWSandCastleXslTransformAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Set before the loop because the first argument added already needs it, as in "/xsl:a.xsl". The
  // transform files keep the order of the list, which matters as each works on the result of the
  // one before.
  builder.SetSeparator(":");
  // A transform file that cannot be expanded is logged and left out.
  for (const std::string& line : TransformFiles) {
    std::string path;
    if (ExpandToolArgument(*this, kTransformFile, line, path)) AddExpandedToolArgument(builder, kTransformFile, path);
  }
  std::string input, output;
  // Unlike a transform file, an input that cannot be expanded ends the build of the command line,
  // as there would be nothing to transform.
  if (!ExpandToolArgument(*this, kInputFile, InputFile, input)) return false;
  AddKeptToolArgument(builder, kInputFile, input);
  // The transform's own arguments are passed as written.
  for (const std::string& line : Arguments) AddExpandedToolArgument(builder, kArgument, line);
  // Expanded last, so a failure in the input setting returns before any output folder has been
  // created.
  if (!ExpandToolArgument(*this, kOutputFile, OutputFile, output)) return false;
  if (!MakeOutputFileFolder(*this, output)) return false;
  AddKeptToolArgument(builder, kOutputFile, output);
  // Logged after the last argument has been added, so the message shows the complete command line.
  SendMessage("Calling XslTransform with parameteres: " + builder.GetCommandText(), stInfo);
  return true;
}

}  // namespace lw
