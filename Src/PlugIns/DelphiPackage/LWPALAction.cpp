/*
 * Runs the Pascal Analyzer command-line tool as a build action. The global options supply the
 * tool's folder, its version, the logging choice and the first values of some properties, and each
 * use allows for the options being absent. For a run, BeforeGetCommandLine notes whether to log,
 * GetCommandLine turns the properties into switches, and BeforeExecute stores and perhaps logs the
 * arguments before the outcome handlers report. Validate checks the setup separately, and the
 * class descriptions form a chain from the base action to TLWPALAction, which registers the
 * properties.
 */
#include "PlugIns/DelphiPackage/LWPALAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DelphiPackage/LWPALOptions.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

namespace lw {

namespace {

// Missing options and an unset location both come out as an empty string, so callers need a single
// test.
std::string PALLocation() {
  ILWPALOptions* options = PALOptions();
  return options ? options->GetPALLocation() : std::string();
}

const char* ParseSwitch(TPALParseOption option, int palVersion) {
  // The second generation of the tool knows only main file or all files.
  if (palVersion == 2) return option == poMain ? "/F-" : "/F+";
  switch (option) {
    case poMain: return "/FM";
    case poUsed: return "/FR";
    default: return "/FA";
  }
}

// The report format's switch; none for the tool's own default.
std::string_view ReportFormatSwitch(TPALReportFormat format) {
  switch (format) {
    case Text: return "/F=T";
    case HTML: return "/F=H";
    case XML: return "/F=X";
    default: return "";
  }
}

// The tool's arguments; its switches carry their own "=" ("/R=<folder>").
constexpr TToolArgument kProject{"", "Path", TArgumentUse::Required, kArgValue};
constexpr TToolArgument kReportRoot{"/R=", "ReportRoot"};
constexpr TToolArgumentRow<TLWPALBaseAction> kFileAndFolderArguments[] = {
    {{"/L=", "LimitsFile"}, &TLWPALBaseAction::LimitsFile},
    {{"/S=", "SearchFolders"}, &TLWPALBaseAction::SearchFolders},
    {{"/X=", "ExcludeFolders"}, &TLWPALBaseAction::ExcludeFolders},
};

}  // namespace

TLWPALBaseAction::TLWPALBaseAction() {
  WaitForCompletion = true;
  HideWindow = true;
  CaptureOutput = true;
  LiveCapture = true;
  RedirectStdErr = true;
  // The options are copied once at construction, so a later change to them leaves existing actions
  // as they are.
  if (ILWPALOptions* options = PALOptions()) {
    Quiet = options->GetQuiet();
    Compiler = options->GetDefaultCompiler();
  }
}

const TClassInfo& TLWPALBaseAction::ClassInfo() {
  // Calling the parent's ClassInfo here builds the parent's description first, whatever the order
  // of static initialization.
  static const TClassInfo info("TLWPALBaseAction", "", &TLWExecuteAbstractAction::ClassInfo(), nullptr);
  return info;
}

std::string TLWPALBaseAction::GetExecutable() {
  const std::string location = PALLocation();
  // With location "C:\Tools" and command "x" this gives "C:\Tools\x.exe"; without a location it is
  // just "x.exe".
  return (location.empty() ? std::string() : IncludeTrailingPathDelimiter(location)) + GetCommand() + ".exe";
}

std::string TLWPALBaseAction::GetStartingDir(const std::string& defaultDir) {
  const std::string location = PALLocation();
  return location.empty() ? defaultDir : location;
}

bool TLWPALBaseAction::BeforeGetCommandLine() {
  if (!TLWExecuteAbstractAction::BeforeGetCommandLine()) return false;
  ILWPALOptions* options = PALOptions();
  // Stored here for BeforeExecute. Without options, logging is on.
  logCommandLine_ = options ? options->GetPALDebugLogging() : true;
  return true;
}

bool TLWPALBaseAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWExecuteAbstractAction::GetCommandLine(builder)) return false;
  ILWPALOptions* options = PALOptions();
  // Without options the version is taken as 9, which selects the /FM, /FR and /FA switches, as any
  // version but 2 does.
  const int palVersion = options ? options->GetPALVersion() : 9;
  // The switches end in their own "=", so a separator would come between "/R=" and the folder.
  builder.SetSeparator("");

  // The tool needs the project even when it does not expand: the other
  // arguments are still built, so their failures are reported as well.
  std::string project;
  const bool projectExpanded = ExpandToolArgument(*this, kProject, ProjectFile, project);
  if (projectExpanded) AddExpandedToolArgument(builder, kProject, project);
  const std::string compilerSwitch = "/" + PALCompilerSwitch(Compiler);
  const std::string_view format = ReportFormatSwitch(ReportFormat);
  // Exactly one of /A+ and /A- is passed, so the tool's own default for form files does not
  // matter. With form files, poMain, version 9 and Quiet, the flags are /A+, /FM, /Q and the
  // compiler switch.
  AddToolFlags(builder, {{IncludeFormFiles, "/A+"},
                         {!IncludeFormFiles, "/A-"},
                         {true, ParseSwitch(ParseFiles, palVersion)},
                         {Quiet, "/Q"},
                         {true, compilerSwitch}});
  // A failure here ends the method at once, unlike a failed project, which is held back until the
  // end.
  if (!AddToolArgument(*this, builder, kReportRoot, ReportRoot)) return false;
  AddToolFlags(builder, {{!format.empty(), format}});
  if (!AddToolArguments<TLWPALBaseAction>(*this, builder, kFileAndFolderArguments)) return false;
  // Reports the project's failure now that the other arguments have been tried.
  return projectExpanded;
}

void TLWPALBaseAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWExecuteAbstractAction::BeforeExecute(builder);
  // Stored whether or not logging is on, so the arguments remain available after the run.
  lastArguments_ = GetParametersStrToLog(builder);
  if (logCommandLine_) SendLogMessage("Pascal Analyzer Command = " + GetExecutable() + " " + lastArguments_, stInfo);
}

void TLWPALBaseAction::OnSuccess() {
  TLWExecuteAbstractAction::OnSuccess();
  SendLogMessage("Pascal Analyzer successful", stSuccess);
}

void TLWPALBaseAction::OnFailure(uint32_t exitCode) {
  TLWExecuteAbstractAction::OnFailure(exitCode);
  // This exit code gets no messages here; the inherited handling has already run.
  if (exitCode == 1001) return;
  SendLogMessage("Pascal Analyzer Error: " + std::to_string(exitCode), stError);
  SendLogMessage("Parms: " + LastCommandLine(), stError);
}

void TLWPALBaseAction::OnExeNotFound(const std::string& executable) {
  SendLogMessage("Error executing " + executable + " - file does not exist!", stError);
  SendLogMessage(
      "Please make sure you have Peganze Pascal Analyzer installed, and that the PAL binaries path is configured "
      "correctly under Tools | Options | ???",
      stError);
}

const TClassInfo& TLWCustomPALAction::ClassInfo() {
  static const TClassInfo info("TLWCustomPALAction", "", &TLWPALBaseAction::ClassInfo(), nullptr);
  return info;
}

void TLWCustomPALAction::GetPropertyAlias(TStringVector& lines) {
  // The inherited lines come first, and this class adds to them; GetPropertyHelp works the same
  // way.
  TLWPALBaseAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[Pascal Analyzer]", "Quiet=Quiet", "Compiler=Compiler",
                             "IncludeFormFiles=IncludeFormFiles", "ParseFiles=ParseFiles", "ProjectFile=ProjectFile"});
}

void TLWCustomPALAction::GetPropertyHelp(TStringVector& lines) {
  TLWPALBaseAction::GetPropertyHelp(lines);
  lines.insert(lines.end(), {"Quiet=Quiet mode", "Compiler=Target compiler version",
                             "IncludeFormFiles=Whether the parse form (.DFM) as well as source files",
                             "ParseFiles=Sets the scope of source code analysis",
                             "ProjectFile=The Pascal Analyzer project or Delphi source files to analyze"});
}

bool TLWCustomPALAction::Validate(ILWActionValidationError& errors) {
  // Problems are collected without an early return, so one validation can report a bad location
  // and a missing project file together.
  bool ok = TLWPALBaseAction::Validate(errors);
  TPALOptions* options = PALOptionsObject();
  // An unset location would leave GetExecutable with a bare file name, so the file test runs only
  // when there is a folder. Both errors pass the options object, since the setting lives there and
  // not in this action.
  if (PALLocation().empty()) {
    errors.AddError("PAL Location", "PAL binary file location has not been set", options);
    ok = false;
  } else if (!FileExists(GetExecutable())) {
    errors.AddError("PAL Location", "PAL binary file not found at path specified in options", options);
    ok = false;
  }
  // Tests for empty text and not for an existing file, because GetCommandLine still has to expand
  // the value.
  if (ProjectFile.empty()) {
    errors.AddError("Project File", "Project File has not been set");
    ok = false;
  }
  return ok;
}

const TClassInfo& TLWPALAction::ClassInfo() {
  using T = TLWPALAction;
  // Unlike its two parents, which pass an empty identifier and nullptr, this class has an action
  // identifier and a property list.
  static const TClassInfo info = DefineClass<T>(
      "TLWPALAction", "action.pascal.analyzer.execute", &TLWCustomPALAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("ProjectFile", &T::ProjectFile);
        // The default named here is separate from the constructor's choice, so a new action can
        // start with the compiler set in the options instead of CD11W32.
        c.Enum<TPALCompilerVersion>("Compiler", &T::Compiler, PALCompilerNames(), CD11W32);
        c.Boolean("IncludeFormFiles", &T::IncludeFormFiles);
        c.Enum<TPALParseOption>("ParseFiles", &T::ParseFiles, {"poAll", "poMain", "poUsed"}, poAll);
        c.Boolean("Quiet", &T::Quiet);
        c.Enum<TPALReportFormat>("ReportFormat", &T::ReportFormat, {"Default", "Text", "HTML", "XML"}, Default);
        c.String("ReportRoot", &T::ReportRoot);
        c.String("LimitsFile", &T::LimitsFile);
        c.String("SearchFolders", &T::SearchFolders);
        c.String("ExcludeFolders", &T::ExcludeFolders);
        c.String("Conditionals", &T::Conditionals);
      });
  return info;
}

}  // namespace lw
