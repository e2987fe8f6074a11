/*
 * Runs MSBuild, or mono's xbuild in its place, on one project file and turns its output into log
 * messages and counts. The locator picks the program from version and architecture, and the
 * command line is then fitted to that program. Output lines go to the helper in output_, whose
 * error and warning counts are later read for the metrics and for the failure message.
 * StructuredLogging decides the path throughout: it adds the loggers, routes the output and
 * silences messages the tagged log makes redundant.
 */
#include "PlugIns/DotNetFrameWork/LWMSBuildAction.h"

#include "Host/PackageLoader.h"
#include "Host/ToolArguments.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildLocator.h"

#include <utility>
#include <vector>

namespace lw {

namespace {

// Targets in MSBuild's quoting, each on its own ("Clean";"Build"); the
// project file always in quotes.
constexpr TToolArgument kTargets{"/target:", "Targets", TArgumentUse::Optional, kArgQuotedEntries};
constexpr TToolArgument kProjectFile{"", "Project File", TArgumentUse::Required, kArgQuoted};

// Indexed by the numeric value of TMSLogLevel, so both must keep the same order: llQuiet is 0 and
// llDiagnostic is 4.
constexpr const char* kVerbosity[] = {"/v:quiet", "/v:minimal", "/v:normal", "/v:detailed", "/v:diagnostic"};

// The name of a "name=value" line and the value the first line of that name
// (without regard to case) gives, as a string list's lookup does.
std::string LineName(const std::string& line) {
  // A line without "=" is a name as a whole. Only the first "=" splits, so "A=b=c" has the name
  // "A".
  const size_t eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(0, eq);
}

// Lines without "=" are passed over, and a name not found gives an empty string.
std::string ValueOf(const TStringVector& lines, const std::string& name) {
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(line.substr(0, eq), name)) return line.substr(eq + 1);
  }
  return "";
}

}  // namespace

// The helper keeps to this action, which owns it. output_ is declared last in the class, so the
// settings already have their initial values when the helper is made.
TMSBuildAction::TMSBuildAction() : output_(std::make_unique<TLWMSBuildStructuredOutputHelper>(*this)) {
  // A new MSBuild action follows the host's default framework.
  SetOverrideSDKDefault(false);
  // The host's logger writes UTF-8, and so does mono's xbuild here.
  OutputCodePage = 65001;
}

const TClassInfo& TMSBuildAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TMSBuildAction>(
      "TMSBuildAction", "action.msbuild.execute", &TLWDotNetAction::ClassInfo(), [](TClassBuilder<TMSBuildAction>& c) {
        c.String("BuildFile", &TMSBuildAction::BuildFile);
        c.List("Properties", &TMSBuildAction::Properties);
        c.Enum("LogLevel", &TMSBuildAction::LogLevel,
               {"llQuiet", "llMinimal", "llNormal", "llDetailed", "llDiagnostic"}, TMSLogLevel::llNormal);
        c.Boolean("OutputToLog", &TMSBuildAction::OutputToLog);
        c.String("Targets", &TMSBuildAction::Targets);
        c.Boolean("NoLogo", &TMSBuildAction::NoLogo, true);
        c.Boolean("StructuredLogging", &TMSBuildAction::StructuredLogging, true);
        c.Integer("MaxCPUCount", &TMSBuildAction::MaxCPUCount);
        c.Boolean("DesignTimeShowAllTargets", &TMSBuildAction::DesignTimeShowAllTargets);
        c.Boolean("DesignTimeShowAllProperties", &TMSBuildAction::DesignTimeShowAllProperties);
        c.Boolean("DisableNodeReuse", &TMSBuildAction::DisableNodeReuse, true);
        // The default vUnknown doubles as the mark for "not stored", which Loaded looks for.
        c.Enum("MSBuildVersion", &TMSBuildAction::MSBuildVersion, MSBuildVersionNames(), TMSBuildVersion::vUnknown);
        c.String("WorkingDirectory", &TMSBuildAction::WorkingDirectory);
      });
  return info;
}

std::string TMSBuildAction::GetFormattedDescription() { return GetActionName() + " [ " + BuildFile + " ]"; }

void TMSBuildAction::GetPropertyAlias(TStringVector& lines) {
  TLWDotNetAction::GetPropertyAlias(lines);
  for (const char* line :
       {"[Extra Command Line Parameters]", "ExtraCmdLineParamsAtStart=Extra Params At Start",
        "ExtraCmdLineParamsAtEnd=Extra Params At End", "[Logging]", "LogProcessParameters=Log Process Parameters"})
    lines.push_back(line);
}

bool TMSBuildAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWDotNetAction::Validate(errors);
  if (BuildFile.empty()) {
    errors.AddError("Project File", "Project file has not been set", nullptr);
    ok = false;
  }
  return ok;
}

// Only vUnknown is replaced; a chosen version stays. A framework "v3.5" gives v35, and a name the
// locator doesn't list gives v4.
void TMSBuildAction::Loaded() {
  TLWDotNetAction::Loaded();
  // Projects saved before the version setting existed build with the
  // MSBuild of their framework.
  if (MSBuildVersion == TMSBuildVersion::vUnknown)
    MSBuildVersion = TMSBuildLocator::GetMSBuildVersionFromName(GetSDKVersion());
}

// Excludes just v2 and v3, so vUnknown counts as a version that takes the switches.
bool TMSBuildAction::TakesParallelSwitches() const {
  return MSBuildVersion != TMSBuildVersion::v2 && MSBuildVersion != TMSBuildVersion::v3;
}

// An empty return means no program was found, and the error has then been sent already.
std::string TMSBuildAction::GetExecutable() {
  const std::string path = TMSBuildLocator::LocateOrXBuild(GetArchitecture(), MSBuildVersion);
  if (path.empty()) {
    const std::string name = TMSBuildLocator::GetMSBuildVersionName(MSBuildVersion);
    SendMessage("No MSBuild was found for the version " + (name.empty() ? std::string("(none chosen)") : name) +
                    (GetArchitecture() == TLWDotNetArchitectureVer::dnArch64 ? " 64-bit" : ""),
                stError);
    return "";
  }
  SendLogMessage("Using : " + path, stInfo);
  return path;
}

// A working directory of blanks counts as not set. Otherwise the folder comes from the expanded
// project file, and an expression that can't be expanded gives an empty string.
std::string TMSBuildAction::GetStartingDir(const std::string& /*defaultDir*/) {
  if (!Trim(WorkingDirectory).empty()) return ExpandString(WorkingDirectory, false);
  std::string buildFile;
  if (!TryExpandExpression("Project File", BuildFile, buildFile, true)) return "";
  const std::string folder = ExtractFilePath(Trim(buildFile));
  SendLogMessage("Working Folder : " + folder, stInfo);
  return folder;
}

// Expands names and values separately, so either may hold expressions. "Configuration=Release"
// ends up as a /p: switch for Configuration with the value Release. The first failed expansion
// ends the work with false.
bool TMSBuildAction::AddProperties(ICommandLineBuilder& builder) {
  std::vector<std::pair<std::string, std::string>> shown;
  for (const std::string& line : Properties) {
    const std::string rawName = LineName(line);
    // Skips empty lines and lines such as "=x", which name no property.
    if (Trim(rawName).empty()) continue;
    const std::string nameCaption = "Property name " + rawName;
    std::string name;
    if (!ExpandToolArgument(*this, {"", nameCaption, TArgumentUse::Required}, rawName, name)) return false;
    // An empty value is passed too: it sets the property to nothing.
    const std::string switchText = "/p:" + name + "=";
    const std::string valueCaption = "Value of " + name;
    const TToolArgument valueRow{switchText, valueCaption, TArgumentUse::KeptWhenEmpty, kArgEscapedQuoted};
    std::string value;
    // The value is looked up by the unexpanded name, because that is what the lines contain. When
    // a name is repeated, each of its lines gets the value of the first.
    if (!ExpandToolArgument(*this, valueRow, ValueOf(Properties, rawName), value)) return false;
    AddExpandedToolArgument(builder, valueRow, value);
    shown.emplace_back(name, value);
  }
  // The group is written after the loop, so it shows expanded values and appears only when every
  // property succeeded.
  if (StructuredLogging && !shown.empty()) {
    StartMessageGroup("Setting Project Properties", 2, stInfo);
    for (const auto& [name, value] : shown) SendMessage(name + " : " + value, stInfo);
    EndMessageGroup(stInfo);
  }
  return true;
}

// The assembly is chosen by MSBuildVersion and taken from the host's program folder. /noconlog
// turns off MSBuild's console logger, leaving the output to the loggers named here.
void TMSBuildAction::AddLoggers(ICommandLineBuilder& builder) {
  if (!StructuredLogging) return;
  const std::string assembly = IncludeTrailingPathDelimiter(ProgramFolder()) +
                               TLWMSBuildStructuredOutputHelper::GetLoggerAssembly(MSBuildVersion);
  builder.AddArgument("/logger:LoomwrightLogger,", assembly, kArgQuoted);
  if (LogLevel == TMSLogLevel::llQuiet) builder.AddArgument("/logger:NullLogger,", assembly, kArgQuoted);
  builder.AddFlag("/noconlog");
}

// Assembles the arguments in order, with the project file after the switches. Any setting that
// can't be expanded, or a project file that doesn't exist, ends it with false.
bool TMSBuildAction::GetCommandLine(ICommandLineBuilder& builder) {
  // mono's xbuild refuses the node-reuse and parallel-build switches (it
  // takes them for project files): they go to a command line of their own
  // that is only logged.
  const bool xbuild = TMSBuildLocator::IsXBuild(TMSBuildLocator::LocateOrXBuild(GetArchitecture(), MSBuildVersion));
  TCommandLine leftOut;
  ICommandLineBuilder& parallel = xbuild ? static_cast<ICommandLineBuilder&>(leftOut) : builder;

  // With an empty separator a prefix and its value form one argument, such as "/m:" and 4 giving
  // "/m:4".
  builder.SetSeparator("");
  leftOut.SetSeparator("");
  builder.AddFlag(kVerbosity[static_cast<int>(LogLevel)]);
  if (TakesParallelSwitches()) AddToolFlags(parallel, {{DisableNodeReuse, "/nr:false"}});
  if (!AddProperties(builder)) return false;
  AddToolFlags(builder, {{NoLogo, "/nologo"}});
  if (!AddToolArgument(*this, builder, kTargets, Targets)) return false;
  AddLoggers(builder);

  // The path is expanded and trimmed before the check, so surrounding blanks don't make an
  // existing file look missing. NativePath serves the check only; the command line gets the path
  // as expanded.
  std::string buildFile;
  if (!ExpandToolArgument(*this, kProjectFile, BuildFile, buildFile)) return false;
  buildFile = Trim(buildFile);
  if (!FileExists(NativePath(buildFile))) {
    SendMessage("Project file does not exist : " + buildFile, stError);
    return false;
  }
  if (TakesParallelSwitches()) {
    // A count of 0 or below asks for every processor.
    AddToolFlags(parallel, {{MaxCPUCount <= 0, "/m"}});
    // The two conditions exclude each other: a count of 4 gives "/m:4", a count of 0 just "/m".
    AddToolNumbers(parallel, {{MaxCPUCount > 0, "/m:", MaxCPUCount}});
  }
  AddExpandedToolArgument(builder, kProjectFile, buildFile);
  // With the default settings and xbuild this reports /nr:false and /m.
  if (!leftOut.GetArgumentList().empty())
    SendMessage("Left out for xbuild, which does not take them : " + leftOut.GetCommandText(), stInfo);
  return true;
}

// Gives the helper the project file as entered, not expanded, and the mode in which it will
// receive lines.
bool TMSBuildAction::AfterGetCommandLine(ICommandLineBuilder& /*builder*/) {
  output_->Start(BuildFile, StructuredLogging);
  return true;
}

// In structured mode the helper alone handles the line and the base class doesn't see it, as the
// raw text is tagged for the helper. Otherwise the base class takes the line first and the helper
// only counts.
void TMSBuildAction::OnStdOutData(IProcess& process, const std::string& line) {
  if (StructuredLogging) {
    output_->ProcessLine(line);
    return;
  }
  TLWDotNetAction::OnStdOutData(process, line);
  output_->CheckForErrorsAndWarnings(line);
}

// Sends the metrics whatever the base class decides, so a failed build reports its counts too.
bool TMSBuildAction::InterpretResult(uint32_t exitCode) {
  const bool ok = TLWDotNetAction::InterpretResult(exitCode);
  SendMetricInt("Compiler", "Warnings", output_->WarningCount(), false);
  SendMetricInt("Compiler", "Errors", output_->ErrorCount(), false);
  return ok;
}

void TMSBuildAction::OnFailure(uint32_t exitCode) {
  // The tagged error lines carry a failure; a failure without one still
  // gets its line, so a failed build never shows only success.
  if (!StructuredLogging || output_->ErrorCount() == 0) TLWDotNetAction::OnFailure(exitCode);
}

// In structured mode the setting counts only at the llDiagnostic level; at the other levels the
// answer is false whatever was chosen.
bool TMSBuildAction::GetLogProcessParameters() const {
  if (StructuredLogging && LogLevel != TMSLogLevel::llDiagnostic) return false;
  return TLWDotNetAction::GetLogProcessParameters();
}

}  // namespace lw
