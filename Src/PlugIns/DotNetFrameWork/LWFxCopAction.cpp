#include "PlugIns/DotNetFrameWork/LWFxCopAction.h"

#include "PlugIns/DotNetFrameWork/LWFxCopOptions.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

#include <exception>

namespace lw {

namespace {

struct TExitBit {
  uint32_t bit;
  const char* text;
};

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

constexpr const char* kMessagesPrefix = "Messages  : ";

std::vector<std::string> CommaItems(const std::string& text) {
  TStringList list;
  list.SetCommaText(text);
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

}  // namespace

TLWFxCopAction::TLWFxCopAction() = default;

const TClassInfo& TLWFxCopAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWFxCopAction>(
      "TLWFxCopAction", "action.fxcop", &TLWAction::ClassInfo(), [](TClassBuilder<TLWFxCopAction>& c) {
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
  value = TLWFxCopOptions::kFxCopDirPlaceholder;
  return true;
}

bool TLWFxCopAction::ExecuteValidate(ILWActionValidationError& errors) {
  bool ok = true;
  ILWFxCopOptions* options = FxCopOptions();
  if (!options || options->GetFxCopExe().empty()) {
    errors.AddError("FxCop Options", "The path to FxCopCmd.exe has not been set in the options", FxCopOptionsObject());
    ok = false;
  }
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
  const bool inherited = TLWAction::Validate(errors);
  const bool own = ExecuteValidate(errors);
  return inherited && own;
}

bool TLWFxCopAction::Quoted(const std::string& caption, const std::string& text, std::string& quoted) {
  ILWFxCopOptions* options = FxCopOptions();
  std::string expanded;
  if (!TryExpandExpression(caption, options ? options->ReplaceFxCopDir(text) : text, expanded, false)) return false;
  quoted = DoubleQuoteString(expanded, true);
  return true;
}

bool TLWFxCopAction::AddListItems(std::string& params, const std::string& caption, const std::string& value,
                                  const std::string& switchText) {
  std::string expanded;
  if (!TryExpandExpression(caption, value, expanded, false)) return false;
  for (const auto& item : CommaItems(expanded)) {
    std::string quoted;
    if (!Quoted(caption, item, quoted)) return false;
    params += switchText + quoted + " ";
  }
  return true;
}

bool TLWFxCopAction::GetParams(std::string& params) {
  params.clear();
  startingDir_.clear();
  if (!ProjectFile.empty()) {
    ILWFxCopOptions* options = FxCopOptions();
    std::string project;
    if (!TryExpandExpression("FxCop Project File", options ? options->ReplaceFxCopDir(ProjectFile) : ProjectFile,
                             project, false))
      return false;
    params += "/p:" + DoubleQuoteString(project, true) + " ";
    startingDir_ = ExtractFilePath(project);
  }
  if (!AddListItems(params, "Target Assemblies", Targets, "/f:")) return false;
  if (!AddListItems(params, "Rule Assemblies", Rules, "/r:")) return false;
  if (!AddListItems(params, "Target Dependency Folders", Directories, "/directory:")) return false;
  if (!AddListItems(params, "Imported Reports and Projects", ImportReports, "/i:")) return false;

  std::string excluded;
  if (!TryExpandExpression("Exclude Rules", ExludeRules, excluded, false)) return false;
  for (const auto& rule : CommaItems(excluded)) params += "/rid:-" + rule + " ";

  std::string quoted;
  if (!OutputFilename.empty()) {
    if (!Quoted("Output Filename", OutputFilename, quoted)) return false;
    params += "/o:" + quoted + " ";
  }
  if (!PlatformFolder.empty()) {
    if (!Quoted("MsCorLib Folder", PlatformFolder, quoted)) return false;
    params += "/plat:" + quoted + " ";
  }
  if (!AnalyzeTypes.empty()) {
    std::string types;
    if (!TryExpandExpression("Types To Analyze", AnalyzeTypes, types, false)) return false;
    params += "/t:" + types + " ";
  }
  std::string xsl;
  if (!TryExpandExpression("Transformation XSL", TransformationXSL, xsl, false)) return false;
  if (!xsl.empty()) {
    if (!Quoted("Transformation XSL", TransformationXSL, quoted)) return false;
    params += "/cXsl:" + quoted + " ";
    if (ApplyXSLToReport) params += "/aXsl ";
  }
  std::string outXsl;
  if (!TryExpandExpression("Out XSL", OutXSL, outXsl, false)) return false;
  if (!outXsl.empty()) {
    if (!Quoted("Out XSL", OutXSL, quoted)) return false;
    params += "/oXsl:" + quoted + " ";
  }
  if (CaptureOutput) params += "/c ";
  if (SummaryReport) params += "/s ";
  if (VerboseReport) params += "/v ";
  if (UpdateProjectFile) params += "/u ";
  if (SearchGac) params += "/searchgac ";
  if (!Culture.empty()) params += "/culture:" + Culture + " ";
  if (IgnoreGenerated) params += "/igc ";
  std::string additional;
  if (!TryExpandExpression("Additional Command Line Arguments", AdditionalCommandLineArgs, additional, false))
    return false;
  if (!additional.empty()) params += additional + " ";
  params = Trim(params);
  return true;
}

std::vector<std::string> TLWFxCopAction::ExitCodeErrors(uint32_t exitCode) {
  std::vector<std::string> texts;
  for (const auto& bit : kExitBits)
    if (exitCode & bit.bit) texts.push_back(bit.text);
  return texts;
}

bool TLWFxCopAction::SendErrorMessage(uint32_t exitCode) {
  if (exitCode == 0) return true;
  const std::vector<std::string> texts = ExitCodeErrors(exitCode);
  if (!texts.empty()) {
    SendMessage("FXCOP ERROR(S):", stError);
    for (const auto& text : texts) SendMessage(text, stError);
  }
  return false;
}

bool TLWFxCopAction::ReadMessageCount(const std::string& line, int64_t& count) {
  if (line.rfind(kMessagesPrefix, 0) != 0) return false;
  const std::string rest = line.substr(std::string(kMessagesPrefix).size());
  const std::string number = Trim(rest.substr(0, rest.find(' ')));
  if (!TryStrToInt64(number, count)) count = 0;
  return true;
}

bool TLWFxCopAction::Execute() {
  ILWFxCopOptions* options = FxCopOptions();
  std::string program;
  if (!TryExpandExpression("FxCopExe", options ? options->GetFxCopExe() : std::string(), program, false)) return false;
  if (program.empty()) {
    SendMessage("The path to the FxCop executable has not been set under Tools->Options->.NET Tools", stError);
    return false;
  }
  std::string params;
  if (!GetParams(params)) return false;

  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(program);
  if (!startingDir_.empty()) process->SetStartingDir(NativePath(startingDir_));
  process->SetParameters(params);
  process->SetMergeStdErr(true);
  process->SetAbortEvent(&StopEvent());
  SendMessage("Calling FxCop with command line: " + process->GetParameters(), stInfo);

  std::vector<std::string> lines;
  uint32_t exitCode = 0;
  try {
    exitCode = process->ExecuteAndCapture(lines);
  } catch (const std::exception& e) {
    SendMessage(std::string("Error running FXCop : ") + e.what(), stError);
    return false;
  }
  const bool result = SendErrorMessage(exitCode);
  if (!result || CaptureOutput) {
    for (const auto& line : lines) {
      SendMessage(line, stInfo);
      int64_t count = 0;
      if (ReadMessageCount(line, count)) SendMetricInt("Static_Analysis", "Messages", count);
    }
  }
  return result;
}

}  // namespace lw
