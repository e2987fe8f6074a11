// The run of Build Delphi: the project and settings files, the settings
// and version information taken from the project, the compiler of the
// release, the resource and type-library steps, the configuration file and
// the package source set up for the compile, the compile itself and the
// clean-up that puts the user's files back on every road.
#include "PlugIns/DelphiPackage/LWDelphi.h"

#include "Host/ToolArguments.h"
#include "Platform/Errors.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWEurekaLogPaths.h"
#include "PlugIns/DelphiPackage/LWDelphiConfigFile.h"
#include "PlugIns/DelphiPackage/LWDelphiPackageSource.h"
#include "PlugIns/DelphiPackage/LWDelphiRestoreRecord.h"
#include "PlugIns/DelphiPackage/LWDelphiVariables.h"

#include <algorithm>
#include <climits>

namespace lw {
namespace {

using V = TCompilerVersion;

// Removes "." segments and folds "name\.." pairs, keeping the path's own
// delimiters and a leading "..".
std::string CompressRelativePath(const std::string& path) {
  if (path.empty()) return path;
  // One delimiter serves the whole result: a path holding any backslash is rejoined with
  // backslashes, so "a/b\c" comes out as "a\b\c".
  const char delimiter = path.find('\\') != std::string::npos ? '\\' : '/';
  std::vector<std::string> parts;
  std::string part;
  // Ends one segment. A ".." takes away the part before it only when that part is a real name: in
  // "..\..\x" both ".." stay, and the empty part that stands for a leading delimiter is kept. For
  // "src\lib\..\a.dpr" the parts grow to src, lib, then lib is popped and a.dpr added, giving
  // "src\a.dpr".
  auto flush = [&] {
    if (part == ".") {
    } else if (part == ".." && !parts.empty() && parts.back() != ".." && !parts.back().empty()) {
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
  };
  for (const char c : path) {
    if (c == '\\' || c == '/') flush();
    else part += c;
  }
  // The last segment has no delimiter behind it, so the loop never ends it; without this call the
  // file name would be lost.
  flush();
  std::string out;
  // Empty parts are joined like the others, so the two empty parts at the front of
  // "\\server\share" give both leading backslashes back.
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, delimiter) : "") + parts[i];
  return out;
}

// Returns the first match in list order, or an empty string when no folder holds the file. Blank
// entries are passed over, so they never mean the current folder.
std::string SearchAlongPath(const std::string& pathList, const std::string& name) {
  const char separator = pathList.find(';') != std::string::npos ? ';' : ':';
  for (const std::string& folder : SplitString(pathList, std::string(1, separator))) {
    if (Trim(folder).empty()) continue;
    const std::string candidate = IncludeTrailingPathDelimiter(Trim(folder)) + name;
    if (FileExists(candidate)) return candidate;
  }
  return "";
}

// The enum value is a bit position, not a mask: for a setting with ordinal 3 the bit tested is 8,
// so settings of 10 (8 + 2) answer true and settings of 4 answer false.
bool HasSetting(int64_t settings, TLWUseProjectSetting setting) { return (settings >> static_cast<int>(setting)) & 1; }

// The project file as the configuration step names it: one given without a
// folder lies in the starting folder.
std::string ProjectFileInFolder(const std::string& projectFile, const std::string& startingDir) {
  // "App.dpr" with the starting folder "C:\Work\" becomes "C:\Work\App.dpr"; the trailing
  // delimiter is dropped first so that it is not doubled. With no starting folder the bare name is
  // returned.
  if (ExtractFilePath(projectFile).empty() && !startingDir.empty())
    return ExcludeTrailingPathDelimiter(startingDir) + "\\" + projectFile;
  return projectFile;
}

// The compiler's arguments, taken from values the build has already
// expanded. The project is always passed (an empty one as ""); the extra
// options and FastDCC's options are the user's own switches, passed as
// written; EurekaLog's compiler is told the compiler it stands in for
// ("--el_compiler=<path>").
constexpr TToolArgument kCompilerProjectFile{"", "Project", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kCompilerExtraOptions{"", "ExtraCommandline", TArgumentUse::Optional, kArgRaw};
constexpr TToolArgument kEurekaLogOriginalCompiler{"--el_compiler=", "Compiler", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kFastDccOptions{"", "FastDCCOptions", TArgumentUse::Optional, kArgRaw};

}  // namespace

// Builds the name, percent signs included, of the variable that holds the compiler's path.
// GetCompilerExe depends on this form, since it compares the expanded text with the name to see
// whether the variable exists.
std::string TCustomDelphiCompilerAction::CompilerVariableName() const {
  const TCompilerVersionInfo& row = CompilerVersionInfo(delphiVersion_);
  // The number comes from the enum's position, so an ordinal of 5 gives "%BCB3DCC%". Inserting a
  // value ahead of the C++Builder entries in TCompilerVersion would change these names.
  if (IsCBuilder(delphiVersion_)) return "%BCB" + std::to_string(Ordinal(delphiVersion_) - 2) + "DCC%";
  if (delphiVersion_ < V::DelphiXE2) return std::string("%") + row.variablePrefix + "%";
  // From Delphi XE2 on the platform is part of the name. Win64 and Win64x share one variable, and
  // the "_x64" suffix is added only for the Windows platforms from Delphi 12 on: with prefix P,
  // Win64 gives "%PWIN64%" or "%PWIN64_x64%".
  std::string part;
  switch (platform_) {
    case TPlatform::Win32: part = "WIN32"; break;
    case TPlatform::Win64:
    case TPlatform::Win64x: part = "WIN64"; break;
    case TPlatform::OSX32: part = "OSX32"; break;
    case TPlatform::Linux64: part = "LINUX64"; break;
    case TPlatform::OSX64: part = "OSX64"; break;
    case TPlatform::OSXARM64: part = "OSXARM64"; break;
  }
  if (delphiVersion_ >= V::Delphi12 && Use64bitCompiler &&
      (platform_ == TPlatform::Win32 || platform_ == TPlatform::Win64 || platform_ == TPlatform::Win64x))
    part += "_x64";
  return std::string("%") + row.variablePrefix + part + "%";
}

std::string TCustomDelphiCompilerAction::GetCompilerExe() {
  const std::string name = CompilerVariableName();
  const std::string expanded = ExpandExpression(name, false);
  // A variable that does not exist leaves its reference: no compiler.
  return expanded == name ? "" : Trim(expanded);
}

// Sets up a compiler process for both the main compile and the Delphi 5 second pass. With
// fullTimeout false, the time since Execute began is taken off the limit: with 10 minutes allowed
// and 4 spent on earlier steps, the compiler gets 6.
std::unique_ptr<IProcess> TCustomDelphiCompilerAction::NewBuildProcess(const std::string& exe,
                                                                       const std::string& folder, bool fullTimeout) {
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetWaitForExit(true);
  process->SetStartingDir(folder);
  process->SetMergeStdErr(false);
  process->SetAbortEvent(&StopEvent());
  process->SetCallback(this);
  if (enableTimeout_) {
    int64_t left = TimeoutMilliseconds();
    if (!fullTimeout) {
      const auto spent =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
      left -= spent;
    }
    // A used-up limit becomes 1 ms, so the process still times out at once. A negative rest such
    // as -5000 would wrap in the cast below to a limit of about 49 days.
    if (left <= 0) left = 1;
    process->SetTimeout(static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX)));
    process->SetTimeoutEnabled(true);
  }
  return process;
}

// Only sends the message. Whether the build fails is still decided by the exit code the caller
// holds.
void TCustomDelphiCompilerAction::ReportTimeout(const IProcess& process) {
  if (process.GetTimedOut())
    SendMessage("Action timed out after " + std::to_string(timeoutLength_) + " minutes.", stError);
}

// Expects extra, originalCompiler and fastDccOptions already expanded by ResolveProjectFiles and
// SelectCompiler. The switches go in ahead of the project and the user's own options after it.
void TCustomDelphiCompilerAction::BuildCommandLine(ICommandLineBuilder& builder, const std::string& projectFile,
                                                   const std::string& extra, const std::string& originalCompiler,
                                                   const std::string& fastDccOptions) const {
  // Exactly one of /B (build all units) and /M (make the changed ones) is passed. The --no-config
  // switch is held back for releases before Delphi XE2 even when the option is set.
  AddToolFlags(builder, {{options_->GetNoConfig() && delphiVersion_ >= V::DelphiXE2, "--no-config"},
                         {BuildAll, "/B"},
                         {!BuildAll, "/M"}});
  AddExpandedToolArgument(builder, kCompilerProjectFile, projectFile);
  AddExpandedToolArgument(builder, kCompilerExtraOptions, extra);
  AddToolFlags(builder, {{!VerboseOutput, "/Q"}});
  if (UseEurekaLogCompiler && platform_ == TPlatform::Win64) {
    // The separator is emptied for this one argument so that the path follows the "=" directly,
    // then put back for the arguments after it.
    builder.SetSeparator("");
    AddExpandedToolArgument(builder, kEurekaLogOriginalCompiler, originalCompiler);
    builder.SetSeparator(TCommandLine::kDefaultSeparator);
  }
  AddToolFlags(builder, {{UseEurekaLogCompiler && EurekalogVerboseLogging, "--el_verbose"}});
  if (!UseEurekaLogCompiler && UseFastDCCCompiler) AddExpandedToolArgument(builder, kFastDccOptions, fastDccOptions);
}

// Resets what belongs to a single run before Run starts, so a second run of the same action does
// not begin with the first one's output or configuration. The start time set here is the point
// NewBuildProcess counts the time limit from.
bool TCustomDelphiCompilerAction::Execute() {
  output_.Reset();
  started_ = std::chrono::steady_clock::now();
  // A working copy: the OnAfterCompileResource script may change it for this run, while
  // updateDofFile_ keeps the configured value.
  updateSettingsFile_ = updateDofFile_;
  runConfig_.clear();
  options_->SetNoConfig(noConfig_);
  SendProgress("Preparing project files...", 5);
  UpdateVariableNameSpace();
  return Run();
}

// The steps run in order of need and the first failure ends the run. Version numbers are settled
// before the resource script is compiled. RunFromConfiguration comes last because it sets the
// user's files aside, and from there on no step may return past its clean-up.
bool TCustomDelphiCompilerAction::Run() {
  TBuildInputs in;
  if (!ResolveProjectFiles(in) || !CheckOutputFolders()) return false;
  runConfig_ = in.config;
  if (!LoadProjectSettings(in) || !SelectCompiler(in)) return false;
  // Full version information from the project takes precedence: the property set is read only when
  // that setting is off.
  const bool fullVersionInfo = HasSetting(UseProjectSettings, TLWUseProjectSetting::usVersionInfo);
  if (versionInfo_.GetIncludeVerInfo() && UsePropertySet && !fullVersionInfo && !TakeVersionInfoFromPropertySet())
    return false;
  // Comes after the project and the property set, so the script has the last word on the four
  // numbers, and before the resource step that uses them.
  if (!RunSetVersionNumbersEvent()) return false;
  if (RegenerateResource && ExtractFileExt(in.projectFile) != ".pas" && !CompileProjectResourceScript(in)) return false;
  if (delphiVersion_ >= V::Delphi2009 && !in.settingsFile.empty()) {
    if (CompileProjectResources && !DoCompileProjectResources(in.startingDir, in.settingsFile)) return false;
    if (CompileRIDL && !DoTypeLibGen(in.startingDir, in.settingsFile)) return false;
  }
  return RunFromConfiguration(in);
}

// Fills in the project, settings file, configuration, extra options and starting folder, which the
// later steps take as expanded. It also puts back the files of an interrupted run, which has to
// happen before anything in the project is read.
bool TCustomDelphiCompilerAction::ResolveProjectFiles(TBuildInputs& in) {
  std::string& projectFile = in.projectFile;
  try {
    projectFile = CompressRelativePath(ExpandExpression(ProjectFile, true));
    const std::string ext = LowerCase(ExtractFileExt(projectFile));
    if (ext != ".dpr" && ext != ".dpk" && ext != ".pas") {
      SendMessage("Invalid file extension: " + ExtractFileExt(projectFile), stError);
      SendMessage("The Delphi compiler requires either .dpr, .dpk or .pas files", stError);
      return false;
    }
    in.settingsFile = CompressRelativePath(ExpandExpression(SettingsFile, true));
    // A blank settings file is derived from the project's name: "App.dpr" gives "App.bdsproj" for
    // Delphi 2005 and 2006, "App.dproj" from Delphi 2007 on and "App.dof" for the others.
    if (in.settingsFile.empty()) {
      const char* settingsExt = delphiVersion_ == V::Delphi2005 || delphiVersion_ == V::Delphi2006 ? ".bdsproj"
                                : delphiVersion_ >= V::Delphi2007                                  ? ".dproj"
                                                                                                   : ".dof";
      in.settingsFile = ChangeFileExt(projectFile, settingsExt);
    }
  } catch (const std::exception& e) {
    SendMessage(std::string("Error in Project File property : ") + e.what(), stError);
    return false;
  }

  if (delphiVersion_ >= V::Delphi2007) {
    if (!TryExpandExpression("ConfigName", configName_, in.config, false)) return false;
    if (in.config.empty() && UseProjectSettings != AllProjectSettings) {
      SendMessage("No configuration specified, unable to load settings from project.", stError);
      return false;
    }
  }

  if (projectFile.empty()) {
    SendMessage("No Project File Specified", stError);
    return false;
  }
  // A run of this project that was killed may have left the user's
  // configuration file and package source set aside: they come back first
  // (a package source even when the kill came between its two renames).
  auto restoreInterruptedRun = [this](const std::string& project) {
    TBuildRestoreRecord record(project);
    std::string error;
    if (record.RestoreInterrupted([this](const std::string& line) { SendMessage(line, stWarning); }, error))
      return true;
    SendMessage(error, stError);
    return false;
  };
  // A project named without a folder lies in the starting folder, known below.
  const bool projectHasFolder = !ExtractFilePath(projectFile).empty();
  // Must stay ahead of the existence check: a package source caught between its two renames is
  // absent from disk until it is restored, and the build would stop with "not found".
  if (projectHasFolder && !restoreInterruptedRun(projectFile)) return false;
  if (!FileExists(projectFile)) {
    SendMessage("Error : Project file not found : " + projectFile, stError);
    return false;
  }

  try {
    in.extra = ExpandExpression(ExtraCommandline, true);
  } catch (const std::exception& e) {
    SendMessage(std::string("Error in ExtraCommandline property : ") + e.what(), stError);
    return false;
  }
  try {
    in.startingDir = CompressRelativePath(ExpandExpression(StartingDir, true));
  } catch (const std::exception& e) {
    SendMessage(std::string("Error in StartingDir property : ") + e.what(), stError);
    return false;
  }
  // ExtractFilePath gives nothing for a bare project name, so the starting folder can still be
  // empty after this line.
  if (in.startingDir.empty()) in.startingDir = ExtractFilePath(projectFile);

  // A bare name is placed in its folder by the same function RunFromConfiguration uses, so the
  // record is looked for under the name it was written with.
  return projectHasFolder || restoreInterruptedRun(ProjectFileInFolder(projectFile, in.startingDir));
}

bool TCustomDelphiCompilerAction::CheckOutputFolders() {
  // Output folders that are set must not expand to nothing.
  try {
    const std::pair<std::string, const char*> folders[] = {
        {options_->GetOutputDir(), "Error: Output directory variable is blank [%s]."},
        {options_->GetUnitOutputDir(), "Error: Unit output directory variable is blank [%s]."},
        {options_->GetBPLOutputDir(), "Error: Bpl output directory variable is blank [%s]."},
        {options_->GetDCPOutputDir(), "Error: Dcp output directory variable is blank [%s]."}};
    for (const auto& [setting, message] : folders) {
      // An unset folder is allowed. One set to a variable that expands to nothing stops the build,
      // and the message shows the setting as written so the user can see which variable is blank.
      if (setting.empty() || !ExpandExpression(setting, true).empty()) continue;
      SendMessage(ReplaceAll(message, "%s", setting), stError);
      return false;
    }
  } catch (const std::exception& e) {
    SendMessage(std::string("Error in output directories : ") + e.what(), stError);
    return false;
  }
  return true;
}

// Takes the compiler options, the package manager's variables and the version information from the
// project, each reported separately. A failure to read the options or the version information ends
// the build; one with the package manager's settings does not.
bool TCustomDelphiCompilerAction::LoadProjectSettings(const TBuildInputs& in) {
  const TDelphiProjectTarget target = Target(in.config);
  if (UseProjectSettings != 0) {
    std::string error;
    if (!ReadProjectSettings(target, in.settingsFile, static_cast<TLWUseProjectSettings>(UseProjectSettings), *options_,
                             error)) {
      SendMessage("Error loading settings from project : " + error, stError);
      return false;
    }
    if (HasSetting(UseProjectSettings, TLWUseProjectSetting::usDirectories)) {
      options_->SetAlwaysUseDOFSearchPath(true);
      options_->SetAlwaysUseDelphiLibraryPath(true);
      options_->SetAlwaysUseConditionalsFromDOF(true);
    }
  }

  {
    TStringVector dpm;
    std::string error;
    // There are three outcomes: lines to register, a failure with an error text, or a failure
    // without one, which is handled as a project that has no such settings.
    if (ReadPackageManagerSettings(target, in.settingsFile, dpm, error)) {
      for (const std::string& line : dpm) {
        // Splits at the first "=" only, so "Name=a=b" registers the value "a=b". A line without
        // "=" is passed over.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        TDelphiVariables::RegisterOrSetVariable(delphiVersion_, line.substr(0, eq), line.substr(eq + 1));
      }
      UpdateVariableNameSpace();
    } else if (!error.empty()) {
      SendMessage("Error loading DPM settings from project : " + error, stError);
    } else {
      // Registers the variable as empty, so that a value from a project built earlier is not
      // carried into this one.
      TDelphiVariables::RegisterOrSetVariable(delphiVersion_, "DPMSearch", "");
    }
  }

  const bool fullVersionInfo = HasSetting(UseProjectSettings, TLWUseProjectSetting::usVersionInfo);
  if (UseVersionFromDOF || fullVersionInfo) {
    std::string error;
    if (!ReadProjectVersionInfo(target, Expander(), in.projectFile, versionInfo_, !fullVersionInfo, error)) {
      SendMessage(error, stError);
      return false;
    }
    versionInfo_.SetAutoUpdateProductVersionString(false);
    versionInfo_.SetAutoUpdateFileVersionString(true);
    versionInfo_.SetLinkFileAndProductVersion(true);
    versionInfo_.SetIncludeCompileDate(false);
    // Switching the compile date off above does not rely on the key being absent; one that came in
    // with the project's version information is removed here.
    versionInfo_.RemoveVersionInfoKey("CompileDate");
  }
  return true;
}

bool TCustomDelphiCompilerAction::SelectCompiler(TBuildInputs& in) {
  std::string& compilerExe = in.compilerExe;
  compilerExe = GetCompilerExe();
  std::string notFound =
      "Delphi compiler not found. Please make sure you have specified the correct Delphi compiler version";
  if (UseEurekaLogCompiler) {
    in.originalCompiler = compilerExe;
    // Only the file name is exchanged: "C:\D\bin\dcc32.exe" becomes "C:\D\bin\ecc32.exe".
    compilerExe = ExtractFilePath(compilerExe) + "ecc32.exe";
    notFound =
        "EurekaLog command-line compiler not found. Please make sure you have specified the correct Delphi compiler "
        "version and that EurekaLog is correctly installed for that version.";
  } else if (UseFastDCCCompiler) {
    in.originalCompiler = compilerExe;
    if (platform_ == TPlatform::Win32) compilerExe = ExtractFilePath(compilerExe) + "fastdcc32.exe";
    else if (platform_ == TPlatform::Win64) compilerExe = ExtractFilePath(compilerExe) + "fastdcc64.exe";
    else {
      SendMessage("FastDCC only supported on Win32 & Win64 Platforms", stError);
      return false;
    }
    if (!TryExpandExpression("FastDCCOptions", FastDCCOptions, in.fastDccOptions, false)) return false;
    notFound =
        "FastDCC command-line compiler not found. Please make sure you have specified the correct Delphi compiler "
        "version and that FastDCC is correctly installed for that version.";
  }
  SendMessage("Compiler selected is : " + compilerExe, stInfo);
  // A path starting with two backslashes (a network path) is accepted without looking for the
  // file, so a wrong one shows up only when the process is started.
  if (compilerExe.rfind("\\\\", 0) == 0 || FileExists(compilerExe)) return true;
  if (!UseEurekaLogCompiler) {
    SendMessage(notFound, stError);
    return false;
  }
  const TIDEPersonality personality =
      IsCBuilder(delphiVersion_) ? TIDEPersonality::ipCBuilder : TIDEPersonality::ipDelphi;
  // Only EurekaLog gets this far. Its compiler is looked for in the highest installed EurekaLog
  // version first, then along the host's PATH variable.
  std::string found =
      ELCompiler(GetHighestInstalledEurekalogVersion(), CompilerToEurekaCompilerVersion(delphiVersion_), personality);
  if (found.empty() || !FileExists(found)) {
    const auto path = Host().Variables().Find("PATH");
    found = path ? SearchAlongPath(path->value, "ecc32.exe") : "";
  }
  // Testing for an empty string is enough: a path from the installation had its existence checked
  // above, and SearchAlongPath returns only files that exist.
  if (found.empty()) {
    SendMessage(notFound, stError);
    return false;
  }
  compilerExe = found;
  return true;
}

bool TCustomDelphiCompilerAction::TakeVersionInfoFromPropertySet() {
  if (VersionInfoPropertySetName.empty()) {
    SendMessage("PropertySet name is blank", stError);
    return false;
  }
  IProjectObjectService& objects = GetProjectObjectService();
  auto object = objects.AcquireProjectObject(VersionInfoPropertySetName, kPropertySetObject);
  auto* set = dynamic_cast<ILWPropertySet*>(object.get());
  if (!set) {
    // An object of the wrong type has still been acquired and must be released before leaving; a
    // null one must not be.
    if (object) objects.ReleaseProjectObject(object);
    SendMessage("Unable to find property set: " + VersionInfoPropertySetName, stError);
    return false;
  }
  // The values are loaded before the release, because set points into the acquired object.
  versionInfo_.LoadFromPropertySet(*set);
  objects.ReleaseProjectObject(object);
  return true;
}

// Hands the four version numbers to the script and reads them back, so a number the script leaves
// alone returns unchanged. Without params the numbers stay as they are.
bool TCustomDelphiCompilerAction::RunSetVersionNumbersEvent() {
  TScriptParams* params = nullptr;
  const bool ran = RunScriptEvent(
      "OnSetVersionNumbers",
      [this](TScriptParams& p) {
        p.Set("MajorVersion", int64_t{versionInfo_.GetMajorVersion()});
        p.Set("MinorVersion", int64_t{versionInfo_.GetMinorVersion()});
        p.Set("ReleaseVersion", int64_t{versionInfo_.GetReleaseVersion()});
        p.Set("BuildVersion", int64_t{versionInfo_.GetBuildVersion()});
      },
      &params);
  if (!ran) return false;
  if (params) {
    auto number = [&](const char* name) {
      return static_cast<int>(TClassBuilder<TLWAction>::FromValue<int64_t>(params->Get(name)));
    };
    versionInfo_.SetMajorVersion(number("MajorVersion"));
    versionInfo_.SetMinorVersion(number("MinorVersion"));
    versionInfo_.SetReleaseVersion(number("ReleaseVersion"));
    versionInfo_.SetBuildVersion(number("BuildVersion"));
  }
  return true;
}

bool TCustomDelphiCompilerAction::CompileProjectResourceScript(const TBuildInputs& in) {
  try {
    SendProgress("Generating Resource File...", 10);
    if (!GenerateResource(in.projectFile, in.startingDir)) return false;
    SendProgress("Running Resource Compiler...", 15);
    TScriptParams* params = nullptr;
    if (!RunScriptEvent(
            "OnBeforeCompileResource", [](TScriptParams& p) { p.Set("SkipResource", false); }, &params))
      return false;
    bool skip = params && TClassBuilder<TLWAction>::FromValue<bool>(params->Get("SkipResource"));
    if (skip) {
      SendMessage("Skipped Running Resource compiler due to OnBeforeCompileResource script", stInfo);
    } else {
      // The script is named after the project but lies in the starting folder: "App.dpr" with
      // "C:\Work" gives "C:\Work\App.rc".
      const std::string rcFile =
          IncludeTrailingPathDelimiter(in.startingDir) + ChangeFileExt(ExtractFileName(in.projectFile), ".rc");
      if (!CompileResource(in.startingDir, rcFile, "")) return false;
    }
    // Sent after a skipped resource compile too.
    if (!RunScriptEvent(
            "OnAfterCompileResource", [this](TScriptParams& p) { p.Set("UpdateDOF", updateSettingsFile_); }, &params))
      return false;
    if (params) updateSettingsFile_ = TClassBuilder<TLWAction>::FromValue<bool>(params->Get("UpdateDof"));
  } catch (const std::exception& e) {
    std::string exe;
    // Expanding the name for the message can itself raise. That second error is dropped so the
    // first one is still reported, with an empty program name.
    try {
      exe = ExpandExpression(std::string("%") + CompilerVersionToVariablePrefix(delphiVersion_) + "_BRCC32%", false);
    } catch (const std::exception&) {
    }
    SendMessage("Unable to Execute Program  : " + exe, stError);
    SendMessage(std::string("--> ") + e.what(), stError);
    return false;
  }
  return true;
}

bool TCustomDelphiCompilerAction::RunFromConfiguration(const TBuildInputs& in) {
  const std::string projectFile = ProjectFileInFolder(in.projectFile, in.startingDir);
  using TConfigurationName = TBuildRestoreRecord::TConfigurationName;
  const TConfigurationName cfgKind = delphiVersion_ == V::Delphi3 || delphiVersion_ == V::BCB3
                                         ? TConfigurationName::Dcc32
                                         : TConfigurationName::Project;

  // From here the user's configuration file and package source come back
  // whatever happens: the clean-up below restores them on every road.
  // The record beside the project names what is set aside until then, so
  // a killed run's files come back on the next build.
  TBuildRestoreRecord record(projectFile);
  // cfg and package keep the record's address, so the record has to be declared before them and
  // thereby outlive them.
  TDelphiConfigFile cfg(record.ConfigurationFile(cfgKind));
  cfg.SetRecord(&record, cfgKind);
  TPackageSourceRewrite package;
  package.SetRecord(&record);

  // The first failing step keeps the later ones from running, but control still reaches the
  // clean-up. A return placed between here and the two restores would leave the user's files set
  // aside.
  bool result = WriteConfigurationFile(cfg, in, projectFile) && RewritePackageSource(package, projectFile) &&
                Compile(in, projectFile);

  std::string error;
  // Kept apart from result: after a failed compile whose files came back, the record must still be
  // removed.
  bool restored = true;
  if (!cfg.CleanUp(KeepCFG, error)) {
    SendMessage(error, stError);
    result = restored = false;
  }
  // Runs even when the configuration file could not be put back, so one failure does not hold up
  // the other file.
  if (!package.Restore(error)) {
    SendMessage(error, stError);
    result = restored = false;
  }
  // A file that could not be put back stays recorded for the next build.
  if (restored && !record.Remove())
    SendMessage("Cannot delete " + record.FileName() + " : " + SysErrorMessage(GetLastError()), stWarning);
  return result;
}

// Turns exceptions into messages and a false result, so that RunFromConfiguration goes on to its
// clean-up.
bool TCustomDelphiCompilerAction::WriteConfigurationFile(TDelphiConfigFile& cfg, const TBuildInputs& in,
                                                         const std::string& projectFile) {
  const std::string& cfgName = cfg.FileName();
  try {
    std::string error;
    // The user's file has to be out of the way before Write creates one under the same name.
    // Throwing sends the error through the same report as the other failures.
    if (!cfg.SetAside(error)) throw std::runtime_error(error);
    StartMessageGroup("Generating compiler configuration file...");
    try {
      TStringVector lines;
      GenerateCompilerConfiguration(*this, *options_, projectFile, in.settingsFile, Target(in.config), platform_,
                                    lines);
      TScriptParams* params = nullptr;
      // The script may replace the whole list of lines. A value of another type is ignored and the
      // generated lines are written.
      if (RunScriptEvent(
              "OnCFGGenerated", [&](TScriptParams& p) { p.Set("CFGStrings", lines); }, &params) &&
          params)
        if (auto* changed = std::get_if<TStringVector>(&params->Find("CFGStrings")->value)) lines = *changed;
      SendLogMessage("Saving compiler configuration file : " + cfgName, stInfo);
      cfg.Write(lines);
    } catch (...) {
      // Closes the group before the error leaves, so the messages sent by the outer handler do not
      // land inside it.
      EndMessageGroup();
      throw;
    }
    EndMessageGroup();
  } catch (const std::exception& e) {
    SendMessage("Error creating cfg file : " + cfgName, stError);
    SendMessage(std::string("--> ") + e.what(), stError);
    return false;
  }
  return true;
}

bool TCustomDelphiCompilerAction::RewritePackageSource(TPackageSourceRewrite& package, const std::string& projectFile) {
  // Having nothing to rewrite counts as success, since a false here would keep the compile from
  // running.
  if (LowerCase(ExtractFileExt(projectFile)) != ".dpk" || !UpdatePackageSource) return true;
  SendMessage("Updating package source with compiler settings.", stInfo);
  std::string error;
  if (package.Rewrite(projectFile, *options_, delphiVersion_, error)) return true;
  SendMessage(error, stError);
  return false;
}

// The result passes through several hands: the exit code is judged together with the output, may
// be replaced by the Delphi 5 second pass, and then by the OnAfterCompile script. Only a final 0
// stores the version information and reports success.
bool TCustomDelphiCompilerAction::Compile(const TBuildInputs& in, const std::string& projectFile) {
  try {
    TCommandLine commandLine;
    BuildCommandLine(commandLine, projectFile, in.extra, in.originalCompiler, in.fastDccOptions);

    TScriptParams* params = nullptr;
    if (!RunScriptEvent(
            "OnBeforeCompile", [](TScriptParams& p) { p.Set("SkipCompile", false); }, &params))
      return false;
    // A skipped compile succeeds but leaves before OnAfterCompile and StoreVersionInfo, so the
    // build number is not raised.
    if (params && TClassBuilder<TLWAction>::FromValue<bool>(params->Get("SkipCompile"))) {
      SendMessage("Compile Skipped due to OnBeforeCompile script", stInfo);
      return true;
    }

    SendProgress("Running Delphi Compiler...", 20);
    SendMessage("Running Delphi compiler....", stInfo);
    SendMessage("Using Command Line :  " + commandLine.GetCommandText(), stInfo);
    std::unique_ptr<IProcess> process = NewBuildProcess(in.compilerExe, in.startingDir, false);
    process->SetArguments(commandLine.GetArguments());
    uint32_t exitCode = process->Execute();
    ReportTimeout(*process);

    std::vector<std::string> messages;
    const TDelphiResultRules rules{AllowImplicitImport, WarningsAsError, HintsAsError};
    int code = DelphiResultCode(exitCode, output_, rules, messages);
    for (const std::string& line : messages) SendMessage(line, stError);
    SendCompilerMetrics();

    if (delphiVersion_ == V::Delphi5 && WorkAroundD5Bug && exitCode == 0)
      code = static_cast<int>(RunDelphi5SecondPass(in, projectFile));

    if (!RunScriptEvent(
            "OnAfterCompile", [code](TScriptParams& p) { p.Set("CompilerResult", int64_t{code}); }, &params))
      return false;
    // The script's value is final in both directions: a code of 1 changed to 0 makes the build
    // succeed, and a 0 changed to 1 makes it fail.
    if (params) code = static_cast<int>(TClassBuilder<TLWAction>::FromValue<int64_t>(params->Get("CompilerResult")));

    bool result = code == 0;
    // A version that cannot be written back fails the build even though the compile succeeded.
    if (result && versionInfo_.GetIncludeVerInfo()) result = StoreVersionInfo(in, projectFile);
    if (result) SendProgress("Project compiled OK!", 100);
    return result;
  } catch (const std::exception& e) {
    SendMessage("Unable to Execute Program  : " + in.compilerExe, stError);
    SendMessage(std::string("--> ") + e.what(), stError);
    return false;
  }
}

// Compiles the project again with /M, without the extra options of the first command line. It
// relies on the generated configuration file still being in place, which holds because the
// clean-up runs only after Compile returns.
uint32_t TCustomDelphiCompilerAction::RunDelphi5SecondPass(const TBuildInputs& in, const std::string& projectFile) {
  TCommandLine second;
  AddToolFlags(second, {{true, "/M"}});
  AddExpandedToolArgument(second, kCompilerProjectFile, projectFile);
  AddToolFlags(second, {{!VerboseOutput, "/Q"}});
  SendMessage("******************************************************", stInfo);
  SendMessage("Working around D5 Compiler Bug", stInfo);
  SendMessage("==============================", stInfo);
  SendMessage("Using Command Line :  " + second.GetCommandText(), stInfo);
  // The second pass gets the whole time limit, not what the first one left over.
  std::unique_ptr<IProcess> again = NewBuildProcess(in.compilerExe, in.startingDir, true);
  again->SetArguments(second.GetArguments());
  const uint32_t code = again->Execute();
  ReportTimeout(*again);
  SendMessage("******************************************************", stInfo);
  return code;
}

bool TCustomDelphiCompilerAction::StoreVersionInfo(const TBuildInputs& in, const std::string& projectFile) {
  // Called after a successful compile, so the raised number is meant for the next build: a project
  // compiled as build 41 has 42 stored.
  if (versionInfo_.GetAutoIncBuild()) versionInfo_.SetBuildVersion(versionInfo_.GetBuildVersion() + 1);
  // Nothing is written unless the settings file exists and either the update was asked for, or the
  // version came from the project and its build number is raised automatically. In the other cases
  // the call succeeds without writing.
  if (!FileExists(in.settingsFile) || !(updateSettingsFile_ || (UseVersionFromDOF && versionInfo_.GetAutoIncBuild())))
    return true;
  // Preset so that a failure that gives no text of its own still produces a message.
  std::string error = "(Unknown Error)";
  // The full information is written only when both flags are set. If just the automatic build
  // number led here, updateSettingsFile_ is false and only the numbers are stored.
  const bool numbersOnly = !(updateSettingsFile_ && updateVersionInfoKeys_);
  if (WriteProjectVersionInfo(Target(in.config), Expander(), projectFile, versionInfo_, numbersOnly, error))
    return true;
  SendMessage(error, stError);
  return false;
}

}  // namespace lw
