/*
 * Builds a mage.exe command line from the action's properties and judges the run by its output as
 * well as its exit code. GetCommandLine picks one of three argument sets by ManifestType, and each
 * of them adds the shared arguments through SetGlobalArguments. After the run OnProcessOutput has
 * to see the collected lines before InterpretResult is asked, because the two share
 * rejectedArgument_.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetMageAction.h"

#include "Host/ToolArguments.h"
#include "Platform/PathUtils.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

// Listed in the order of the TLWDotNetManifestMode enumerators; keep the two in step.
const std::vector<std::string> kManifestModeNames = {"mmApplication", "mmDeployment", "mmUpdate"};

// What the tool prints when it does not know an argument.
constexpr const char* kRejectedArgumentText = "Unrecognized command line argument";

constexpr TToolArgument kName{"-Name", "ProjectName", TArgumentUse::Required};
constexpr TToolArgument kVersion{"-Version", "Version"};
// The value msil is also the default of TargetProcessor in the header and in ClassInfo, so change
// all three together. The same goes for Intranet and TrustLevel.
constexpr TToolChoice kProcessor{"-Processor", "msil"};
constexpr TToolArgument kCertificate{"-CertFile", "Certificate"};
constexpr TToolArgument kPassword = PasswordArgument("-Password", "CertPassword");
// Shared by AppToFile and DeployToFile, which is why its second text is neither property's name.
constexpr TToolArgument kToFile{"-ToFile", "ToFilename"};
constexpr TToolChoice kTrustLevel{"-TrustLevel", "Intranet"};
constexpr TToolArgument kFromDirectory{"-FromDirectory", "ApplicationFilesPath", TArgumentUse::Required};
constexpr TToolArgument kAppManifest{"-AppManifest", "AppManifestPath", TArgumentUse::Required};
constexpr TToolArgument kProviderUrl{"-ProviderUrl", "ProviderUrl", TArgumentUse::Required};
constexpr TToolArgument kTargetManifest{"", "TargetManifest", TArgumentUse::Required};

// The folder without one trailing delimiter, so the tool reads the folder's
// name rather than an escaped quote.
std::string WithoutTrailingDelimiter(std::string folder) {
  // "C:\App\" becomes "C:\App", while a lone "\" is kept because removing it would leave nothing.
  if (folder.size() > 1 && IsPathDelimiter(folder.back())) folder.pop_back();
  return folder;
}

}  // namespace

TLWMageAction::TLWMageAction() {
  // The output is judged after the run, so it is collected rather than
  // handed over line by line; standard error stays with standard output.
  CaptureOutput = true;
  LiveCapture = false;
}

const TClassInfo& TLWMageAction::ClassInfo() {
  using T = TLWMageAction;
  // Built once, on the first call, and shared by all instances.
  static const TClassInfo info =
      DefineClass<T>("TLWMageAction", "action.dotnet.mage", &TLWDotNetAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("ProjectPath", &T::ProjectPath);
        c.String("ProjectName", &T::ProjectName);
        c.String("Version", &T::Version);
        c.Enum("ManifestType", &T::ManifestType, kManifestModeNames, TLWDotNetManifestMode::mmApplication);
        c.String("ApplicationFilesPath", &T::ApplicationFilesPath);
        c.String("AppToFile", &T::AppToFile);
        c.String("DeployToFile", &T::DeployToFile);
        c.String("AppManifestPath", &T::AppManifestPath);
        c.String("ProviderUrl", &T::ProviderUrl);
        c.Boolean("InstallLocal", &T::InstallLocal, true);
        c.String("UpdateTarget", &T::UpdateTarget);
        c.String("TargetProcessor", &T::TargetProcessor, "msil");
        c.String("TrustLevel", &T::TrustLevel, "Intranet");
        c.String("Certificate", &T::Certificate);
        c.String("CertPassword", &T::CertPassword).encrypted = true;
        c.Boolean("SignManifest", &T::SignManifest);
      });
  return info;
}

std::string TLWMageAction::GetFormattedDescription() { return DescribeWith(GetActionName(), ProjectName); }

bool TLWMageAction::Validate(ILWActionValidationError& errors) {
  using M = TLWDotNetManifestMode;
  // The base class check runs first and its result goes in with the rows. The two path rows apply
  // only to their own manifest kind: an empty AppManifestPath is an error for mmDeployment but not
  // for mmApplication. A certificate without a password passes; a password without a certificate
  // does not.
  return ReportValidation(
      errors, TLWDotNetAction::Validate(errors),
      {{ProjectPath.empty(), "Project Path", "Project path is not set"},
       {ProjectName.empty(), "Project Name", "Project name is not set"},
       {ManifestType == M::mmApplication && ApplicationFilesPath.empty(), "Application Files",
        "Application files path is not set"},
       {ManifestType == M::mmDeployment && AppManifestPath.empty(), "Application Manifest Path", "Path not set"},
       {Certificate.empty() && !CertPassword.empty(), "Certificate Password", "A Certificate has not been set"}});
}

void TLWMageAction::AddOptional(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& text) {
  std::string value;
  // Gives no result, so callers cannot mistake a dropped optional argument for a failed command
  // line.
  if (ExpandToolArgument(*this, row, text, value)) AddExpandedToolArgument(builder, row, value);
}

bool TLWMageAction::SetGlobalArguments(ICommandLineBuilder& builder) {
  // A name that does not expand fails the set, but the other arguments are
  // still added, so the logged command shows them.
  const bool ok = AddToolArgument(*this, builder, kName, ProjectName);
  AddOptional(builder, kVersion, Version);
  AddToolChoice(builder, kProcessor, TargetProcessor);
  AddOptional(builder, kCertificate, Certificate);
  AddOptional(builder, kPassword, CertPassword);
  return ok;
}

bool TLWMageAction::SetApplicationArguments(ICommandLineBuilder& builder) {
  builder.AddFlag("-New Application");
  bool ok = SetGlobalArguments(builder);
  AddOptional(builder, kToFile, AppToFile);
  AddToolChoice(builder, kTrustLevel, TrustLevel);
  std::string files;
  // Expanded by hand instead of through AddToolArgument, because the trailing delimiter can only
  // be judged on the expanded text.
  if (ExpandToolArgument(*this, kFromDirectory, ApplicationFilesPath, files))
    AddExpandedToolArgument(builder, kFromDirectory, WithoutTrailingDelimiter(files));
  else ok = false;
  return ok;
}

bool TLWMageAction::SetDeploymentArguments(ICommandLineBuilder& builder) {
  builder.AddFlag("-New Deployment");
  bool ok = SetGlobalArguments(builder);
  AddOptional(builder, kToFile, DeployToFile);
  // The call stands before && ok so that it still runs after an earlier failure; the other way
  // round, short-circuiting would leave the argument out of the logged command.
  ok = AddToolArgument(*this, builder, kAppManifest, AppManifestPath) && ok;
  ok = AddToolArgument(*this, builder, kProviderUrl, ProviderUrl) && ok;
  builder.AddArgument("-Install", InstallLocal ? "true" : "false");
  return ok;
}

bool TLWMageAction::SetUpdateArguments(ICommandLineBuilder& builder) {
  builder.AddFlag("-Update");
  // The manifest path follows -Update directly, so the shared arguments come after it here.
  bool ok = AddToolArgument(*this, builder, kTargetManifest, UpdateTarget);
  return SetGlobalArguments(builder) && ok;
}

bool TLWMageAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Stays false for a ManifestType outside the three cases, so no command is accepted for it.
  bool ok = false;
  switch (ManifestType) {
    case TLWDotNetManifestMode::mmApplication: ok = SetApplicationArguments(builder); break;
    case TLWDotNetManifestMode::mmDeployment: ok = SetDeploymentArguments(builder); break;
    case TLWDotNetManifestMode::mmUpdate: ok = SetUpdateArguments(builder); break;
  }
  // Logged for a failed set as well, which shows how far the arguments got.
  SendMessage(builder.GetCommandText(), stInfo);
  return ok;
}

std::string TLWMageAction::GetStartingDir(const std::string&) { return ExpandWorkingDirectory(*this, ProjectPath); }

void TLWMageAction::OnProcessOutput(const std::vector<std::string>& lines) {
  TLWDotNetAction::OnProcessOutput(lines);
  // Cleared for each batch of output, so a rejection in an earlier run does not fail this one.
  rejectedArgument_ = false;
  for (const std::string& line : lines)
    if (line.find(kRejectedArgumentText) != std::string::npos) rejectedArgument_ = true;
}

bool TLWMageAction::InterpretResult(uint32_t exitCode) {
  // Exit code 0 with a rejected argument is passed on as a failure, together with the unchanged
  // code 0.
  return OnInterpretResultScript(exitCode == 0 && !rejectedArgument_, exitCode);
}

}  // namespace lw
