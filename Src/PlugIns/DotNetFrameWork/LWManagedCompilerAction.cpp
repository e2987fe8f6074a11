/*
 * Runs a managed command-line compiler by way of a response file: GetCommandLine writes the
 * settings to a file in the project folder and passes that file as the argument. Output lines come
 * in through OnStdOutData and raise the error and warning counters, InterpretResult sends the
 * counters as metrics, and OnSuccess or OnFailure deletes the file unless it is to be kept. These
 * steps share the file's path and the two counters, which AfterGetCommandLine sets to zero before
 * a run. ResolveProjectReference serves project loading instead and lets a script replace a
 * referenced assembly's path.
 */
#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"

#include "Host/ToolArguments.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

const TClassInfo& TLWManagedCompilerAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWManagedCompilerAction>(
      "TLWManagedCompilerAction", "", &TLWDotNetAction::ClassInfo(), [](TClassBuilder<TLWManagedCompilerAction>& c) {
        c.Boolean("KeepResponseFile", &TLWManagedCompilerAction::KeepResponseFile, true);
      });
  return info;
}

TLWManagedCompilerAction::TLWManagedCompilerAction() {
  ResetCompilerSettings();
  // ResetCompilerSettings leaves the search folders and the response-file choice alone, so the
  // constructor sets both itself.
  LibLocations.clear();
  KeepResponseFile = true;
}

bool TLWManagedCompilerAction::GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder) {
  return AppendBaseResponseArguments(*this, builder, *this, baseDir);
}

std::string TLWManagedCompilerAction::UnMangleConfigName(const std::string& name) {
  size_t bar = name.find('|');
  if (bar == std::string::npos) return name;
  std::string config = name.substr(0, bar);
  std::string platform = name.substr(bar + 1);
  // These two platforms add no folder level: "Debug|.NET" and "Debug|Pocket PC" both give "Debug".
  if (platform == ".NET" || platform == "Pocket PC") return config;
  return platform + "/" + config;
}

bool TLWManagedCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  std::string projectDir;
  if (!TryExpandExpression("Project Directory", ProjectDir, projectDir, true)) return false;
  projectDir = IncludeTrailingPathDelimiter(projectDir);

  TResponseFileArguments responseFile;
  if (!GenerateResponseFile(projectDir, responseFile)) return false;

  // Kept in the member because DeleteResponseFileUnlessKept needs the same path after the run.
  responseFileName_ = projectDir + kResponseFileName;
  if (!SaveResponseFile(responseFileName_, responseFile.Lines())) {
    SendMessage("Could not create the response file: " + responseFileName_, stError);
    return false;
  }
  // "@" joined to the quoted path: the compiler receives them as one argument.
  static constexpr TToolArgument kResponseFile{"@", "Response file", TArgumentUse::Required, kArgQuoted};
  // The empty separator must hold for this one argument only, so the builder's own is saved here
  // and put back afterwards.
  const std::string separator = builder.GetSeparator();
  builder.SetSeparator("");
  AddExpandedToolArgument(builder, kResponseFile, responseFileName_);
  builder.SetSeparator(separator);
  SendMessage("Using compiler response file : " + responseFileName_, stInfo);
  return true;
}

std::string TLWManagedCompilerAction::GetStartingDir(const std::string& defaultDir) {
  (void)defaultDir;
  std::string projectDir;
  try {
    projectDir = ExpandExpression(ProjectDir, true);
  } catch (const std::exception&) {
    SendMessage("ERROR! Unable to expand project directory", stError);
    return "";
  }
  return IncludeTrailingPathDelimiter(projectDir);
}

void TLWManagedCompilerAction::DeleteResponseFileUnlessKept() {
  // An empty name means that no run has got as far as naming a response file.
  if (!KeepResponseFile && !responseFileName_.empty() && FileExists(responseFileName_)) {
    DeleteFile(responseFileName_);
  }
}

void TLWManagedCompilerAction::OnSuccess() {
  TLWDotNetAction::OnSuccess();
  SendMessage("Project Compiled OK.", stSuccess);
  DeleteResponseFileUnlessKept();
}

void TLWManagedCompilerAction::OnFailure(uint32_t exitCode) {
  TLWDotNetAction::OnFailure(exitCode);
  DeleteResponseFileUnlessKept();
}

void TLWManagedCompilerAction::OnStdOutData(IProcess& process, const std::string& line) {
  TLWDotNetAction::OnStdOutData(process, line);
  OnStdOutLine(line);
}

void TLWManagedCompilerAction::OnStdOutLine(const std::string& line) {
  const TCompilerMessageMarkers markers = MessageMarkers();
  // The two tests are independent and count lines, not markers: "A.cs(3,7): error X" adds one
  // error however often the marker recurs in it.
  if (line.find(markers.error) != std::string::npos) ++errorCount_;
  if (line.find(markers.warning) != std::string::npos) ++warningCount_;
}

bool TLWManagedCompilerAction::AfterGetCommandLine(ICommandLineBuilder& builder) {
  errorCount_ = 0;
  warningCount_ = 0;
  return TLWDotNetAction::AfterGetCommandLine(builder);
}

bool TLWManagedCompilerAction::ValidateProjectDirAndFiles(ILWActionValidationError& errors, bool recurseFilesSuffice) {
  // The result is collected instead of returned early, so one validation reports the base's
  // errors, a missing folder and missing files together.
  bool ok = TLWDotNetAction::Validate(errors);
  if (ProjectDir.empty()) {
    errors.AddError("Project Directory", "Project directory has not been set", nullptr);
    ok = false;
  }
  if (Files.empty() && (!recurseFilesSuffice || RecurseFiles.empty())) {
    errors.AddError("Files", "Files to compile has not been set", nullptr);
    ok = false;
  }
  return ok;
}

std::string TLWManagedCompilerAction::GetFormattedDescription() {
  return GetActionName() + " [ " + IncludeTrailingPathDelimiter(ProjectDir) + Files + " ]";
}

bool TLWManagedCompilerAction::InterpretResult(uint32_t exitCode) {
  bool ok = TLWDotNetAction::InterpretResult(exitCode);
  // Sent for failed runs too; the counters do not alter the result, which is the base's alone.
  SendMetricInt("Compiler", "Warnings", warningCount_, false);
  SendMetricInt("Compiler", "Errors", errorCount_, false);
  return ok;
}

void TLWManagedCompilerAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  if (SameText(event, kResolveProjectReferenceEvent)) {
    params.Add("Action", TScriptParamType::Object);
    params.Add("AssemblyName", TScriptParamType::String);
    // The names must match those ResolveProjectReference sets; it reads this one back after the
    // script has run.
    params.Add("ResolvedAssemblyFilePath", TScriptParamType::String, true);
    return;
  }
  TLWDotNetAction::InitialiseScriptParams(event, params);
}

std::string TLWManagedCompilerAction::ResolveProjectReference(const std::string& assemblyName) {
  const std::string* script = GetScriptByName(kResolveProjectReferenceEvent);
  if (!script) return assemblyName;
  TScriptParams& params = ScriptParams(kResolveProjectReferenceEvent);
  if (params.All().empty()) return assemblyName;
  params.SetObject("Action", this);
  params.Set("AssemblyName", assemblyName);
  // Preset to the given name, so a script that leaves the parameter untouched changes nothing.
  params.Set("ResolvedAssemblyFilePath", assemblyName);
  bool result = true;
  if (!ExecuteScript(kResolveProjectReferenceEvent, result)) return assemblyName;
  return ValueToText(params.Get("ResolvedAssemblyFilePath"));
}

}  // namespace lw
