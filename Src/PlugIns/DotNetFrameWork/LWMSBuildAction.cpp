#include "PlugIns/DotNetFrameWork/LWMSBuildAction.h"

#include "Host/PackageLoader.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DotNetFrameWork/MSBuildLocator.h"

#include <utility>
#include <vector>

namespace lw {

namespace {

constexpr const char* kVerbosity[] = {"/v:quiet", "/v:minimal", "/v:normal", "/v:detailed", "/v:diagnostic"};

// The name of a "name=value" line and the value the first line of that name
// (without regard to case) gives, as a string list's lookup does.
std::string LineName(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(0, eq);
}

std::string ValueOf(const TStringVector& lines, const std::string& name) {
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(line.substr(0, eq), name)) return line.substr(eq + 1);
  }
  return "";
}

}  // namespace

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

void TMSBuildAction::Loaded() {
  TLWDotNetAction::Loaded();
  // Projects saved before the version setting existed build with the
  // MSBuild of their framework.
  if (MSBuildVersion == TMSBuildVersion::vUnknown)
    MSBuildVersion = TMSBuildLocator::GetMSBuildVersionFromName(GetSDKVersion());
}

bool TMSBuildAction::TakesParallelSwitches() const {
  return MSBuildVersion != TMSBuildVersion::v2 && MSBuildVersion != TMSBuildVersion::v3;
}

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

std::string TMSBuildAction::GetStartingDir(const std::string& /*defaultDir*/) {
  if (!Trim(WorkingDirectory).empty()) return ExpandString(WorkingDirectory, false);
  std::string buildFile;
  if (!TryExpandExpression("Project File", BuildFile, buildFile, true)) return "";
  const std::string folder = ExtractFilePath(Trim(buildFile));
  SendLogMessage("Working Folder : " + folder, stInfo);
  return folder;
}

std::string TMSBuildAction::QuoteMSBuildArg(const std::string& value) {
  std::string text = StripQuotes(value);
  if (!text.empty() && text.back() == '\\' && (text.size() < 2 || text[text.size() - 2] != '\\')) text += '\\';
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

bool TMSBuildAction::GetCommandLine(ICommandLineBuilder& builder) {
  // mono's xbuild refuses the node-reuse and parallel-build switches (it
  // takes them for project files): they are left out and the log says so.
  const bool xbuild = TMSBuildLocator::IsXBuild(TMSBuildLocator::LocateOrXBuild(GetArchitecture(), MSBuildVersion));
  std::vector<std::string> leftOut;
  auto addParallelSwitch = [&](const std::string& flag) {
    if (xbuild) leftOut.push_back(flag);
    else builder.AddFlag(flag);
  };

  builder.SetSeparator("");
  builder.AddFlag(kVerbosity[static_cast<int>(LogLevel)]);
  if (DisableNodeReuse && TakesParallelSwitches()) addParallelSwitch("/nr:false");

  std::vector<std::pair<std::string, std::string>> shown;
  for (const std::string& line : Properties) {
    const std::string rawName = LineName(line);
    if (Trim(rawName).empty()) continue;
    std::string name;
    std::string value;
    if (!TryExpandExpression("Property name " + rawName, rawName, name, true)) return false;
    if (!TryExpandExpression("Value of " + name, ValueOf(Properties, rawName), value, false)) return false;
    builder.AddFlag("/p:" + name + "=" + QuoteMSBuildArg(value));
    shown.emplace_back(name, value);
  }
  if (StructuredLogging && !shown.empty()) {
    StartMessageGroup("Setting Project Properties", 2, stInfo);
    for (const auto& [name, value] : shown) SendMessage(name + " : " + value, stInfo);
    EndMessageGroup(stInfo);
  }

  if (NoLogo) builder.AddFlag("/nologo");
  std::string targets;
  if (!TryExpandExpression("Targets", Targets, targets, false)) return false;
  if (!targets.empty()) {
    // Each target quoted on its own: Clean;Build gives "Clean";"Build".
    std::string quoted;
    for (char c : targets) quoted += c == ';' ? std::string("\";\"") : std::string(1, c);
    builder.AddFlag("/target:\"" + quoted + "\"");
  }

  if (StructuredLogging) {
    const std::string assembly = "\"" + IncludeTrailingPathDelimiter(ProgramFolder()) +
                                 TLWMSBuildStructuredOutputHelper::GetLoggerAssembly(MSBuildVersion) + "\"";
    builder.AddArgument("/logger:", "LoomwrightLogger," + assembly, kArgRaw);
    if (LogLevel == TMSLogLevel::llQuiet) builder.AddArgument("/logger:", "NullLogger," + assembly, kArgRaw);
    builder.AddFlag("/noconlog");
  }

  std::string buildFile;
  if (!TryExpandExpression("Project File", BuildFile, buildFile, true)) return false;
  buildFile = Trim(buildFile);
  if (!FileExists(NativePath(buildFile))) {
    SendMessage("Project file does not exist : " + buildFile, stError);
    return false;
  }
  if (TakesParallelSwitches())
    addParallelSwitch(MaxCPUCount <= 0 ? std::string("/m") : "/m:" + std::to_string(MaxCPUCount));
  builder.AddArgument("", DoubleQuoteString(buildFile, true), kArgValue);
  if (!leftOut.empty())
    SendMessage("Left out for xbuild, which does not take them : " + JoinStrings(leftOut, " "), stInfo);
  return true;
}

bool TMSBuildAction::AfterGetCommandLine(ICommandLineBuilder& /*builder*/) {
  output_->Start(BuildFile, StructuredLogging);
  return true;
}

void TMSBuildAction::OnStdOutData(IProcess& process, const std::string& line) {
  if (StructuredLogging) {
    output_->ProcessLine(line);
    return;
  }
  TLWDotNetAction::OnStdOutData(process, line);
  output_->CheckForErrorsAndWarnings(line);
}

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

bool TMSBuildAction::GetLogProcessParameters() const {
  if (StructuredLogging && LogLevel != TMSLogLevel::llDiagnostic) return false;
  return TLWDotNetAction::GetLogProcessParameters();
}

}  // namespace lw
