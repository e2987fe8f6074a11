/*
 * Builds the FxCop command line, starts the program and turns its exit code and output into log
 * entries and a metric. BeforeGetCommandLine expands the program path into program_.
 * GetCommandLine then adds the arguments and sets startingDir_, which GetStartingDir merely
 * returns, so it has to run first. After the run InterpretResult decodes the exit code, logs the
 * collected output_ and empties it. The path arguments go through AddPath, which also puts in the
 * FxCop folder.
 */
#include "PlugIns/DotNetFrameWork/LWFxCopAction.h"

#include "PlugIns/DotNetFrameWork/LWFxCopOptions.h"
#include "Platform/Errors.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

#include <exception>

namespace lw {

namespace {

// One bit of the exit code and the text logged when it is set.
struct TExitBit {
  uint32_t bit;
  const char* text;
};

// The exit code is a set of bits, so several of these can apply to one run. The order of the rows
// is the order in the log.
const TExitBit kExitBits[] = {
    {0x1, "No analysis performed"},
    {0x2, "An exception occurred"},
    {0x4, "Could not load the project file"},
    {0x8, "Could not load an assembly"},
    {0x10, "Could not load a rules library"},
    {0x20, "Could not import a report"},
    {0x40, "Could not create the output"},
    {0x80, "Invalid command-line"},
    {0x100, "Initialization error"},
    {0x200, "Assembly reference error"},
    {0x1000000, "Unknown error"},
};

// Compared character by character, including the two spaces before the colon.
constexpr const char* kMessagesPrefix = "Messages  : ";

// The common shape of the path rows: optional and quoted, so a folder name with spaces stays one
// argument.
constexpr TToolArgument Path(std::string_view switchText, std::string_view caption) {
  return {switchText, caption, TArgumentUse::Optional, kArgQuoted};
}

constexpr TToolArgument kProject = Path("/p", "FxCop Project File");
constexpr TToolArgument kTargets = Path("/f", "Target Assemblies");
constexpr TToolArgument kRules = Path("/r", "Rule Assemblies");
constexpr TToolArgument kDirectories = Path("/directory", "Target Dependency Folders");
constexpr TToolArgument kImportReports = Path("/i", "Imported Reports and Projects");
constexpr TToolArgument kExcludeRules{"/rid", "Exclude Rules", TArgumentUse::Optional, kArgRaw};
constexpr TToolArgument kOutputFile = Path("/o", "Output Filename");
constexpr TToolArgument kPlatformFolder = Path("/plat", "MsCorLib Folder");
constexpr TToolArgument kAnalyzeTypes{"/t", "Types To Analyze", TArgumentUse::Optional, kArgRaw};
constexpr TToolArgument kTransformation = Path("/cXsl", "Transformation XSL");
constexpr TToolArgument kOutXsl = Path("/oXsl", "Out XSL");
constexpr TToolChoice kCulture{"/culture", "", kArgRaw};
constexpr TToolArgument kAdditional{"", "Additional Command Line Arguments", TArgumentUse::Optional, kArgRaw};

// Splits by the comma-text rules of TStringList and copies the items into a plain vector.
std::vector<std::string> CommaItems(const std::string& text) {
  TStringList list;
  list.SetCommaText(text);
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

}  // namespace

TLWFxCopAction::TLWFxCopAction() {
  // FxCop's output is collected and logged after the run, as FxCop writes it.
  LiveCapture = false;
  // Windows code page 65001 is UTF-8.
  OutputCodePage = 65001;
}

const TClassInfo& TLWFxCopAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWFxCopAction>(
      "TLWFxCopAction", "action.fxcop", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<TLWFxCopAction>& c) {
        c.String("ProjectFile", &TLWFxCopAction::ProjectFile);
        c.String("Targets", &TLWFxCopAction::Targets);
        c.String("Rules", &TLWFxCopAction::Rules);
        c.String("Directories", &TLWFxCopAction::Directories);
        c.String("OutputFilename", &TLWFxCopAction::OutputFilename);
        c.String("ImportReports", &TLWFxCopAction::ImportReports);
        c.String("PlatformFolder", &TLWFxCopAction::PlatformFolder);
        c.String("AnalyzeTypes", &TLWFxCopAction::AnalyzeTypes);
        c.String("TransformationXSL", &TLWFxCopAction::TransformationXSL);
        c.String("OutXSL", &TLWFxCopAction::OutXSL);
        c.Boolean("IgnoreGenerated", &TLWFxCopAction::IgnoreGenerated);
        c.String("Culture", &TLWFxCopAction::Culture);
        // On unless stored otherwise, so a new action meets the output rule of ExecuteValidate
        // without an output file.
        c.Boolean("CaptureOutput", &TLWFxCopAction::CaptureOutput, true);
        c.Boolean("SummaryReport", &TLWFxCopAction::SummaryReport);
        c.Boolean("VerboseReport", &TLWFxCopAction::VerboseReport);
        c.Boolean("UpdateProjectFile", &TLWFxCopAction::UpdateProjectFile);
        c.Boolean("ApplyXSLToReport", &TLWFxCopAction::ApplyXSLToReport);
        c.String("AdditionalCommandLineArgs", &TLWFxCopAction::AdditionalCommandLineArgs);
        c.String("ExludeRules", &TLWFxCopAction::ExludeRules);
        c.Boolean("SearchGac", &TLWFxCopAction::SearchGac);
      });
  return info;
}

void TLWFxCopAction::GetPropertyAlias(TStringVector& lines) {
  // Starts from the lines of TLWAction, passing over the direct base TLWExecuteAbstractAction;
  // GetPropertyHelp does the same.
  TLWAction::GetPropertyAlias(lines);
  for (const char* line :
       {"[FxCop]", "ProjectFile=FxCop Project File", "Targets=Target Assemblies", "Rules=Rule Assemblies",
        "Directories=Target Dependency Folders", "OutputFilename=Output Filename",
        "ImportReports=Imported Reports and Projects", "PlatformFolder=MsCorLib Folder",
        "AnalyzeTypes=Types To Analyze", "TransformationXSL=Output XSL Transform FIle", "CaptureOutput=Capture Output",
        "SummaryReport=Include Summary In Report", "VerboseReport=Verbose Report",
        "UpdateProjectFile=Update Project File"})
    lines.push_back(line);
}

void TLWFxCopAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  for (const char* line : {
           "ProjectFile=The FxCop Project File to read settings from. Can be combined with Target Assemblies. If not "
           "set, both Targets and Rules must be set.",
           "Targets=Assemblies or folders containing assemblies to check with FxCop.",
           "Rules=Assemblies or folders with assemblies containing FxCop rules.",
           "Directories=Directories where assemblies required by the targets are located.",
           "OutputFilename=The file to save the output to. If not specified, Capture Output must be set to true.",
           "ImportReports=Reports and/or FxCop Projects to import in this run.",
           "PlatformFolder=The location of the version of mscorlib.dll used to build the target assemblies. Not "
           "needed if the target assemblies use the same mscorlib as FxCop.",
           "AnalyzeTypes=List of types and members that should be analyzed. If empty, all types and members are "
           "analyzed.",
           "TransformationXSL=XSL or XSLT file used to transform the output to another format.",
           "CaptureOutput=Indicates whether the output should be captured or not. If this property is false, Output "
           "Filename must be set to a valid filename.",
           "SummaryReport=Indicates whether a sumary report should be added to the output.",
           "VerboseReport=Indicates whether the output is verbose or not.",
           "UpdateProjectFile=Indicates whether the project file should be updated with the result of this run or "
           "not. Only valid if Project Filename is set.",
       })
    lines.push_back(line);
}

bool TLWFxCopAction::ExpandActionMacro(const std::string& name, std::string& value) {
  if (!SameText(name, "FxCopDir")) return false;
  // The macro yields the placeholder, not the folder. In a list, the first expansion leaves this
  // mark in the items and AddPath then has ReplaceFxCopDir handle it.
  value = TLWFxCopOptions::kFxCopDirPlaceholder;
  return true;
}

// All the checks run, so one pass reports every problem. What must be given depends on SearchGac:
// Targets without Rules or a project passes when it is on, and fails when it is off.
bool TLWFxCopAction::ExecuteValidate(ILWActionValidationError& errors) {
  bool ok = true;
  ILWFxCopOptions* options = FxCopOptions();
  if (!options || options->GetFxCopExe().empty()) {
    errors.AddError("FxCop Options", "The path to FxCopCmd.exe has not been set in the options", FxCopOptionsObject());
    ok = false;
  }
  // With neither a file nor captured output the results of the run would go nowhere.
  if (OutputFilename.empty() && !CaptureOutput) {
    errors.AddError("OutputFilename", "Either OutputFilename or CaptureOutput must be set");
    ok = false;
  }
  if (SearchGac) {
    if (ProjectFile.empty() && Targets.empty()) {
      errors.AddError("ProjectFile", "Either ProjectFile or Targets must be specified");
      ok = false;
    }
  } else if (ProjectFile.empty() && (Targets.empty() || Rules.empty())) {
    errors.AddError("ProjectFile", "Either ProjectFile or both Targets and Rules must be specified");
    ok = false;
  }
  return ok;
}

bool TLWFxCopAction::Validate(ILWActionValidationError& errors) {
  const bool inherited = TLWExecuteAbstractAction::Validate(errors);
  // Called in a statement of its own; inside the && below, a failed inherited check would skip it
  // and hide its entries.
  const bool own = ExecuteValidate(errors);
  return inherited && own;
}

// Replaces the FxCop folder first and expands the result afterwards. Without options the text is
// expanded as written. The argument is added even when the expansion is empty, so callers test
// optional settings beforehand.
bool TLWFxCopAction::AddPath(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& text) {
  ILWFxCopOptions* options = FxCopOptions();
  std::string expanded;
  if (!ExpandToolArgument(*this, row, options ? options->ReplaceFxCopDir(text) : text, expanded)) return false;
  builder.AddArgument(row.Switch, expanded, row.Kind);
  return true;
}

// Expands the whole list before splitting it, so one macro may supply several items. "a.dll,b.dll"
// for Targets gives two /f arguments, one for each file. AddPath expands each item once more after
// handling the folder placeholder. A failing item ends the build, and arguments already added stay
// in the builder.
bool TLWFxCopAction::AddListItems(ICommandLineBuilder& builder, const TToolArgument& row, const std::string& value) {
  std::string expanded;
  if (!ExpandToolArgument(*this, row, value, expanded)) return false;
  for (const auto& item : CommaItems(expanded))
    if (!AddPath(builder, row, item)) return false;
  return true;
}

bool TLWFxCopAction::BeforeGetCommandLine() {
  ILWFxCopOptions* options = FxCopOptions();
  // Missing options give an empty text, which is left for the test below, so the user gets the
  // message that says where to set the path.
  if (!TryExpandExpression("FxCopExe", options ? options->GetFxCopExe() : std::string(), program_, false)) return false;
  if (program_.empty()) {
    SendMessage("The path to the FxCop executable has not been set under Tools->Options->.NET Tools", stError);
    return false;
  }
  return true;
}

bool TLWFxCopAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Set before the first argument, as switch and value are joined by a colon, as in "/rid:-X".
  builder.SetSeparator(":");
  // Cleared so that a run without a project file does not start in the folder of an earlier one.
  startingDir_.clear();
  if (!ProjectFile.empty()) {
    if (!AddPath(builder, kProject, ProjectFile)) return false;
    // Reads back the argument just added, because its value is the expanded path. It must stay
    // directly after AddPath, before another argument becomes the last.
    startingDir_ = ExtractFilePath(builder.GetArgumentList().back().Value);
  }
  if (!AddListItems(builder, kTargets, Targets)) return false;
  if (!AddListItems(builder, kRules, Rules)) return false;
  if (!AddListItems(builder, kDirectories, Directories)) return false;
  if (!AddListItems(builder, kImportReports, ImportReports)) return false;

  std::string excluded;
  if (!ExpandToolArgument(*this, kExcludeRules, ExludeRules, excluded)) return false;
  // Each rule gets its own switch and a leading minus: "A,B" gives "-A" and "-B".
  for (const auto& rule : CommaItems(excluded)) builder.AddArgument(kExcludeRules.Switch, "-" + rule, kArgRaw);

  // Blank settings are skipped here because AddPath would add the switch with an empty value.
  if (!OutputFilename.empty() && !AddPath(builder, kOutputFile, OutputFilename)) return false;
  if (!PlatformFolder.empty() && !AddPath(builder, kPlatformFolder, PlatformFolder)) return false;
  if (!AnalyzeTypes.empty()) {
    // An empty expansion still gives the bare switch.
    std::string types;
    if (!ExpandToolArgument(*this, kAnalyzeTypes, AnalyzeTypes, types)) return false;
    builder.AddArgument(kAnalyzeTypes.Switch, types, kArgRaw);
  }
  std::string xsl;
  // Expanded here only to see whether anything remains, since a setting that is not blank can
  // still expand to nothing. AddPath then starts again from the setting itself, because the folder
  // replacement belongs before the expansion.
  if (!ExpandToolArgument(*this, kTransformation, TransformationXSL, xsl)) return false;
  if (!xsl.empty()) {
    if (!AddPath(builder, kTransformation, TransformationXSL)) return false;
    // Applying the style sheet makes sense only with a transformation, so the flag is added only
    // in this branch.
    AddToolFlags(builder, {{ApplyXSLToReport, "/aXsl"}});
  }
  std::string outXsl;
  if (!ExpandToolArgument(*this, kOutXsl, OutXSL, outXsl)) return false;
  if (!outXsl.empty() && !AddPath(builder, kOutXsl, OutXSL)) return false;
  AddToolFlags(builder, {{CaptureOutput, "/c"},
                         {SummaryReport, "/s"},
                         {VerboseReport, "/v"},
                         {UpdateProjectFile, "/u"},
                         {SearchGac, "/searchgac"}});
  AddToolChoice(builder, kCulture, Culture);
  AddToolFlags(builder, {{IgnoreGenerated, "/igc"}});
  std::string additional;
  if (!ExpandToolArgument(*this, kAdditional, AdditionalCommandLineArgs, additional)) return false;
  // Trimmed after the expansion, so blanks that came from a macro go as well.
  AddExpandedToolArgument(builder, kAdditional, Trim(additional));
  return true;
}

void TLWFxCopAction::BeforeExecute(ICommandLineBuilder& builder) {
  SendMessage("Calling FxCop with command line: " + builder.GetCommandText(), stInfo);
}

std::string TLWFxCopAction::GetStartingDir(const std::string& defaultDir) {
  (void)defaultDir;
  // The default folder is ignored. Without a project file this is empty.
  return startingDir_;
}

void TLWFxCopAction::OnExeNotFound(const std::string& executable) {
  uint32_t code = 0;
  // Called for the system error code it leaves in code, which supplies the reason in the message;
  // its result is not used.
  ResolveExecutable(NativePath(executable), code);
  SendMessage("Error running FXCop : Cannot start \"" + executable + "\": " + SysErrorMessage(code), stError);
}

void TLWFxCopAction::OnStartError(const std::string& executable, const std::string& resolved,
                                  const EProcessStartError& error) {
  (void)executable;
  (void)resolved;
  SendMessage(std::string("Error running FXCop : ") + error.what(), stError);
}

// Tests every row against the code: 0x204 holds 0x4 and 0x200, so it gives "Could not load the
// project file" and then "Assembly reference error".
std::vector<std::string> TLWFxCopAction::ExitCodeErrors(uint32_t exitCode) {
  std::vector<std::string> texts;
  for (const auto& bit : kExitBits)
    if (exitCode & bit.bit) texts.push_back(bit.text);
  return texts;
}

bool TLWFxCopAction::SendErrorMessage(uint32_t exitCode) {
  if (exitCode == 0) return true;
  const std::vector<std::string> texts = ExitCodeErrors(exitCode);
  // A code made only of bits outside the table, such as 0x400, logs nothing here but still counts
  // as a failure.
  if (!texts.empty()) {
    SendMessage("FXCOP ERROR(S):", stError);
    for (const auto& text : texts) SendMessage(text, stError);
  }
  return false;
}

// Recognises the summary line and reads its number: "Messages  : 12 (3 new)" leaves "12 (3 new)",
// which is cut at the first space and gives 12. Other lines return false and leave count alone.
bool TLWFxCopAction::ReadMessageCount(const std::string& line, int64_t& count) {
  // Searching backwards from position 0 can only match at the start, so this is a starts-with
  // test.
  if (line.rfind(kMessagesPrefix, 0) != 0) return false;
  const std::string rest = line.substr(std::string(kMessagesPrefix).size());
  const std::string number = Trim(rest.substr(0, rest.find(' ')));
  // A summary line without a readable number still counts as one, with a count of 0.
  if (!TryStrToInt64(number, count)) count = 0;
  return true;
}

bool TLWFxCopAction::InterpretResult(uint32_t exitCode) {
  const bool result = SendErrorMessage(exitCode);
  // A failed run shows its output even when capturing is off, since the lines may explain the
  // failure. A successful run without capture logs no lines and so sends no metric.
  if (!result || CaptureOutput) {
    for (const auto& line : output_) {
      SendMessage(line, stInfo);
      int64_t count = 0;
      if (ReadMessageCount(line, count)) SendMetricInt("Static_Analysis", "Messages", count);
    }
  }
  // Emptied after use, so these lines do not show up again in the next run.
  output_.clear();
  return OnInterpretResultScript(result, exitCode);
}

}  // namespace lw
