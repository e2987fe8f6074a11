/*
 * Runs the Help & Manual compiler for an action: it writes a parameter file named after the
 * project, starts the compiler with both paths, and turns the exit code and compiler text into
 * messages, metrics and a result. Derived actions supply the format blocks through GenerateHMIni,
 * building each with AppendHMBlock. Run keeps a fixed order: expand and check the paths, collect
 * the lines, let the script change them, check and write them, clear an old log, then start the
 * process. The process callbacks fill outputLines_, which outputMutex_ guards and Run reads once
 * the process has ended.
 */
#include "PlugIns/HelpAndManualPackage/LWHMBaseAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/HelpAndManualPackage/LWHMOptions.h"
#include "Platform/AtomicFile.h"
#include "Platform/CommandLine.h"
#include "Platform/Encoding.h"
#include "Platform/Errors.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

#include <charconv>

namespace lw {

// Names by position for HMVersion, so a new version must take the same place here as among the
// enumerators. ClassInfo publishes the property with this list.
const std::vector<std::string>& HelpAndManualVersionNames() {
  static const std::vector<std::string> names = {"hm3", "hm4", "hm5", "hm53", "hm6", "hm7", "hm8", "hm9"};
  return names;
}

// Runs on each finished line, script changes included, because an embedded break would split one
// setting into two. The line "I=CHM\nKEY" is refused, and the message spells the break out as \n
// so that it stays on one line itself. Run counts the number from 1.
void CheckParameterLine(size_t number, const std::string& line) {
  if (line.find_first_of("\r\n") != std::string::npos)
    throw EHMParameterError("line " + std::to_string(number) + " (\"" +
                            ReplaceAll(ReplaceAll(line, "\r", "\\r"), "\n", "\\n") +
                            "\") holds a line break, which would add a line of its own");
}

// Writes one format's block, headed by its key line and followed by template, options, variables
// and skins. Key "CHM", file "a.chm", options "CHM", variables "v.txt" and skin "s1;s2" give
// "CHM=a.chm", "I=CHM", "V=v.txt" and then two "O=" lines.
void AppendHMBlock(TStringVector& lines, const THMOutputBlock& block, const std::string& variablesFile) {
  lines.push_back(block.file.empty() ? block.key : block.key + "=" + block.file);
  if (block.templateFile && !block.templateFile->empty()) lines.push_back("Template=" + *block.templateFile);
  if (!block.options.empty()) lines.push_back("I=" + block.options);
  // The variables file is the same for the whole run, but each block gets its own "V=" line.
  std::string variables = Trim(variablesFile);
  if (!variables.empty()) lines.push_back("V=" + variables);
  // An unset skin and an empty one differ: unset writes nothing, empty goes on to a bare "O=".
  if (!block.skin) return;
  if (block.skin->find(';') == std::string::npos) {
    lines.push_back("O=" + *block.skin);
    return;
  }
  for (const auto& piece : SplitString(*block.skin, ";")) lines.push_back("O=" + DoubleQuoteString(piece, true));
}

// The new extension has no dot, so "Manual.hmx" gives "ManualLW.ini" in the project's folder.
std::string HMParameterFileName(const std::string& projectFile) { return ChangeFileExt(projectFile, "LW.ini"); }

std::string HMParameterFileBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  std::string bytes = EncodeText(text, TEncoding::Ansi());
  // A character the page lacks would become "?" and name another file.
  if (DecodeText(bytes, TEncoding::Ansi()) != text) {
    // The whole text has already failed the round trip; going line by line finds the first line to
    // name in the error.
    for (const auto& line : lines)
      if (DecodeText(EncodeText(line, TEncoding::Ansi()), TEncoding::Ansi()) != line)
        throw EHMParameterError("The parameter file line \"" + line + "\" holds characters that code page " +
                                std::to_string(TEncoding::AnsiCodePage()) + " cannot hold");
  }
  return bytes;
}

// Chooses text and severity for a failed run; Run does not call it for code 0. The severity is for
// the message alone: codes 2 and 3 give a warning, yet Run still returns false.
std::pair<std::string, TStatusTag> HMExitCodeMessage(uint32_t exitCode) {
  switch (exitCode) {
    case 1: return {"An error occurred, compilation could not be finished.", stError};
    case 2:
      return {
          "A serious warning occurred, compilation might be finished but the result is not ok (this concerns, "
          "for instance, dead links, missing images, etc.)",
          stWarning};
    case 3:
      return {
          "An error occurred, compilation could be completed but the resulting help file might not work "
          "(missing child projects, failed image conversion, incomplete full-text index, etc.)",
          stWarning};
    default: return {"An unknown error occured, compiled exit code : " + std::to_string(exitCode), stError};
  }
}

namespace {

// Ties a pattern to a metric name. ReadStatistics takes the number from capture group 1, so each
// pattern needs that group around its count.
struct TStatistic {
  const char* pattern;
  const char* metric;
};

// HTML Help compiler summary lines. Counts may carry thousands separators.
const TStatistic kHtmlHelpStatistics[] = {
    {".* ([\\d,]+)\\tTopics", "Topics"},
    {".* ([\\d,]+)\\tLocal links", "Local_Links"},
    {".* ([\\d,]+)\\tInternet links", "Internet_Links"},
    {".* ([\\d,]+)\\tGraphics", "Graphics"},
    {".* ([\\d,]+) bytes", "File_Size"},
};

// clang-format off
const TStatistic kWinHelpStatistics[] = {
    {"Topics\\s([^\\c^\\s^\\t]+)", "Topics"},
    {"Jumps\\s([^\\c^\\s^\\t]+)", "Local_Links"},
    {"Keywords\\s([^\\c^\\s^\\t]+)", "Keywords"},
    {"Bitmaps\\s([^\\c^\\s^\\t]+)", "Graphics"},
    {".*\\s([^\\c^\\s^\\t]+)\\sbytes", "File_Size"},
    {".* ([^\\c^\\s^\\t]+)\\snotes, ", "Notes"},
    {"([^\\c^\\s^\\t]+)\\swarnings", "Warnings"},
};
// clang-format on

const TStatistic kIndexerStatistics[] = {
    {"Files indexed: ([\\d,]+) ", "Files_Indexed"},
    {"Files skipped: ([\\d,]+) ", "Files_Skipped"},
    {"Files filtered: ([\\d,]+) ", "Files_Filtered"},
    {"Files downloaded: ([\\d,]+) ", "Files_Downloaded"},
    {"Unique words found: ([\\d,]+) ", "Unique_Words"},
    {"Total words found: ([\\d,]+) ", "Total_Words"},
    {"Avg. unique words per page: ([\\d,]+) ", "Ave_Unique_Words_Per_Page"},
    {"Avg. words per page: ([\\d,]+) ", "Ave_Words_Per_Page"},
    {"Errors: ([\\d,]+) ", "Errors"},
    {"Total bytes scanned/downloaded: ([\\d,]+) ", "Total_Bytes"},
};

// The count a statistic captured: separators removed, 0 when it is no number.
int64_t StatisticValue(const std::string& captured) {
  std::string digits = ReplaceAll(captured, ",", "");
  int64_t value = 0;
  // from_chars stops at the first character that does not fit, so the end is checked too: "12,345"
  // gives 12345, while "12x", an empty text or a number too large for 64 bits gives 0.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

template <size_t N>
void ReadStatistics(const std::string& line, const TStatistic (&table)[N],
                    std::vector<std::pair<std::string, int64_t>>& metrics) {
  for (const auto& statistic : table) {
    int64_t value = 0;
    try {
      RegExMatch match = RegEx::Match(line, statistic.pattern, roIgnoreCase);
      // No match adds no metric, whereas a pattern or match that throws adds one with value 0.
      if (!match.Success()) continue;
      value = StatisticValue(match.Group(1).Value);
    } catch (const std::exception&) {
      value = 0;
    }
    metrics.emplace_back(statistic.metric, value);
  }
}

}  // namespace

// Scans the lines once. The tests are independent, so one line can count as a warning and also
// feed a statistics table. A line counts as one warning however often "[Warning]" appears in it,
// and metrics repeat when several lines carry a summary.
std::vector<std::pair<std::string, int64_t>> HelpCompilerMetrics(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, int64_t>> metrics;
  int64_t warnings = 0;
  for (const auto& line : lines) {
    if (line.find("[Warning]") != std::string::npos) ++warnings;
    if (line.find("Microsoft HTML Help Compiler") != std::string::npos)
      ReadStatistics(line, kHtmlHelpStatistics, metrics);
    if (line.find("Microsoft (R) Help Compiler HCRTF") != std::string::npos)
      ReadStatistics(line, kWinHelpStatistics, metrics);
    if (line.find("[Compiler Results] Start indexing (offline mode) Indexing completed INDEX SUMMARY") !=
        std::string::npos)
      ReadStatistics(line, kIndexerStatistics, metrics);
  }
  // Must stay last and be added even when it is 0, because ProcessOutput takes the count from the
  // final entry. The name would not do, since the WinHelp table can add a "Warnings" metric too.
  metrics.emplace_back("Warnings", warnings);
  return metrics;
}

// ------------------------------------------------------------ TCustomHMAction

namespace {

// The compiler's command line: the project (quoted when it holds a blank),
// then its parameter file, always quoted.
constexpr TToolArgument kProjectArgument{"", "Project File", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kParameterFileArgument{"", "Parameter file", TArgumentUse::Required, kArgQuoted};

}  // namespace

// Adds the script event that RunGenerateParametersScript later looks up. Termination goes with the
// stop event that Run gives to the process.
TCustomHMAction::TCustomHMAction() {
  SetCanTerminate(true);
  AddScript(kGenerateParametersEvent);
}

const TClassInfo& TCustomHMAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TCustomHMAction>(
      "TCustomHMAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TCustomHMAction>& c) {
        c.Enum("HMVersion", &TCustomHMAction::HMVersion, HelpAndManualVersionNames(), hm3);
        c.String("ProjectFile", &TCustomHMAction::ProjectFile);
        c.Boolean("CompileDocxHelp", &TCustomHMAction::CompileDocxHelp);
        c.Boolean("CompileMobiHelp", &TCustomHMAction::CompileMobiHelp);
        c.Boolean("CompileWinHelp", &TCustomHMAction::CompileWinHelp);
        c.Boolean("CompileHTMLHelp", &TCustomHMAction::CompileHTMLHelp);
        c.Boolean("CompileMSHelp2", &TCustomHMAction::CompileMSHelp2);
        c.Boolean("CompileBrowserhlp", &TCustomHMAction::CompileBrowserhlp);
        c.Boolean("CompilePDF", &TCustomHMAction::CompilePDF);
        c.Boolean("CompileRTF", &TCustomHMAction::CompileRTF);
        c.Boolean("CompileMMH", &TCustomHMAction::CompileMMH);
        c.Boolean("CompileEPub", &TCustomHMAction::CompileEPub);
        c.String("MobiHelpFile", &TCustomHMAction::MobiHelpFile);
        c.String("DocxHelpFile", &TCustomHMAction::DocxHelpFile);
        c.String("WinHelpFile", &TCustomHMAction::WinHelpFile);
        c.String("HTMLHelpFile", &TCustomHMAction::HTMLHelpFile);
        c.String("MSHelp2File", &TCustomHMAction::MSHelp2File);
        c.String("BrowserHelpFile", &TCustomHMAction::BrowserHelpFile);
        c.String("PDFFile", &TCustomHMAction::PDFFile);
        c.String("RTFFile", &TCustomHMAction::RTFFile);
        c.String("MMHFile", &TCustomHMAction::MMHFile);
        c.String("EPubFile", &TCustomHMAction::EPubFile);
        c.String("SkinFileName", &TCustomHMAction::SkinFileName);
        c.Boolean("DontClose", &TCustomHMAction::DontClose);
        c.String("ErrorLogFile", &TCustomHMAction::ErrorLogFile);
        c.String("PDFTemplateFile", &TCustomHMAction::PDFTemplateFile);
        c.String("DocxTemplateFile", &TCustomHMAction::DocxTemplateFile);
        c.String("VariablesFile", &TCustomHMAction::VariablesFile);
        c.Boolean("KeepTemp", &TCustomHMAction::KeepTemp);
        c.Boolean("FailOnWarnings", &TCustomHMAction::FailOnWarnings);
        // Has no setter and is not stored: the value comes from the last run and is no setting.
        c.Integer("ExitCode", &TCustomHMAction::GetExitCode, nullptr).stored = false;
      });
  return info;
}

std::string TCustomHMAction::GetFormattedDescription() { return GetActionName() + " [ " + ProjectFile + " ]"; }

void TCustomHMAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  for (const char* line : {"[Project]",
                           "ProjectFile=Project File",
                           "DontClose=Dont Close",
                           "ErrorLogFile=Error LogFile",
                           "VariablesFile=Variables File",
                           "[WinHelp]",
                           "CompileWinHelp=Compile WinHelp",
                           "WinHelpFile=WinHelp File",
                           "[HTMLHelp]",
                           "CompileHTMLHelp=Compile HTMLHelp",
                           "HTMLHelpFile=HTMLHelp File",
                           "[BrowserHelp]",
                           "CompileBrowserhlp=Compile BrowserHelp",
                           "BrowserHelpFile=BrowserHelp Dir",
                           "[MSHelp2]",
                           "CompileMSHelp2=Compile MSHelp2",
                           "MSHelp2File=MSHelp2 File",
                           "[PDF]",
                           "CompilePDF=Compile PDF",
                           "PDFFile=PDF File",
                           "PDFTemplateFile=Template File",
                           "[RTF]",
                           "CompileRTF=Compile RTF",
                           "RTFFile=RTF File",
                           "[MM Help]",
                           "CompileMMH=Compile MMH",
                           "MMHFile=MMH File",
                           "[ePub]",
                           "CompileEPub=Compile ePub",
                           "EPubFile=ePub File"})
    lines.push_back(line);
}

void TCustomHMAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  for (const char* line : {"ProjectFile=Project File",
                           "CompileWinHelp=Output a Windows Help(.hlp) File",
                           "CompileHTMLHelp=Output an HTMLHelp (.chm) File",
                           "CompileMSHelp2=Output an MSHelp2 File (not available yet)",
                           "CompileBrowserhlp=Output Browser based (.html) Help",
                           "CompilePDF=Output Adobe Acrobat(.pdf) File",
                           "CompileRTF=Output Manual (.rtf)",
                           "CompileMMH=Output Multi-Media Help (.exe)",
                           "CompileEPub=Output ePub Help (.epub)",
                           "WinHelpFile=The WinHelp output file.",
                           "HTMLHelpFile=The HTMLHelp output file.",
                           "MSHelp2File=The MSHelp2 output file",
                           "BrowserHelpFile=The BrowserHelp output directory",
                           "PDFFile=The PDF output file.",
                           "RTFFile=The RTF output file.",
                           "MMHFile=The Multi-Media Help output file",
                           "EPubFile=The ePub output file.",
                           "DontClose=Don't close Help && Manual after compiling completes",
                           "ErrorLogFile=Location of the output Error Log File",
                           "PDFTemplateFile=The template file(.mnl) for the pdf file",
                           "VariablesFile=Variables File"})
    lines.push_back(line);
}

// Returns the configured text unexpanded, since Run expands it as HMLocation. Empty stands for no
// options object, an unset path or an unlisted version, and Validate reports it as an error.
std::string TCustomHMAction::CompilerLocation() const {
  ILWHM3Options* options = HMOptions();
  if (!options) return "";
  switch (HMVersion) {
    case hm3: return options->GetHM3Location();
    case hm4: return options->GetHM4Location();
    // hm53 has no location of its own and uses that of hm5.
    case hm5:
    case hm53: return options->GetHM5Location();
    case hm6: return options->GetHM6Location();
    case hm7: return options->GetHM7Location();
    case hm8: return options->GetHM8Location();
    case hm9: return options->GetHM9Location();
  }
  return "";
}

// Collects both problems in one pass instead of stopping at the first. It tests only that the
// settings are filled in; whether the files exist is left to Run, after expansion.
bool TCustomHMAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  if (CompilerLocation().empty()) {
    ILWHM3Options* options = HMOptions();
    errors.AddError("Help & Manual Options", "Path to HelpMan.exe not defined",
                    options ? &options->GetImplementation() : nullptr);
    ok = false;
  }
  if (ProjectFile.empty()) {
    errors.AddError("Project File", "Project file has not been set");
    ok = false;
  }
  return ok;
}

// Declares what the parameter script sees; RunGenerateParametersScript fills in the values just
// before the script runs. Other events keep what the base class set up.
void TCustomHMAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  TLWAction::InitialiseScriptParams(event, params);
  if (!SameText(event, kGenerateParametersEvent)) return;
  params.Add("Action", TScriptParamType::Object);
  // The script changes the list in place: its value is read back.
  params.Add("Settings", TScriptParamType::StringList, true);
}

// Receives the compiler's output while the process runs. The message goes out before the lock is
// taken, so the mutex is held only for the append.
void TCustomHMAction::OnStdOutData(IProcess& /*process*/, const std::string& line) {
  SendMessage(line, stInfo);
  std::lock_guard<std::mutex> lock(outputMutex_);
  outputLines_.push_back(line);
}

void TCustomHMAction::OnStdErrData(IProcess& /*process*/, const std::string& line) {
  SendMessage(line, stError);
  std::lock_guard<std::mutex> lock(outputMutex_);
  // Error lines join the same list, so a "[Warning]" among them counts as well.
  outputLines_.push_back(line);
}

// Sends the metrics of a run and decides whether warnings fail it. With FailOnWarnings set, one
// "[Warning]" line is enough to return false; the metrics have been sent by then.
bool TCustomHMAction::ProcessOutput(const std::vector<std::string>& lines) {
  int64_t warnings = 0;
  for (const auto& [name, value] : HelpCompilerMetrics(lines)) {
    SendMetricInt(kMetricCategory, name, value, false);
    warnings = value;  // the last metric is the "[Warning]" count
  }
  if (FailOnWarnings && warnings > 0) {
    SendMessage("Warnings found - failing", stError);
    return false;
  }
  return true;
}

// Lets the script rewrite the generated lines. They are put into the "Settings" parameter, and the
// list is read back from it afterwards; without a script or parameters the lines stay as they are.
void TCustomHMAction::RunGenerateParametersScript(TStringVector& lines) {
  const std::string* script = GetScriptByName(kGenerateParametersEvent);
  if (!script) return;
  TScriptParams& params = ScriptParams(kGenerateParametersEvent);
  if (params.All().empty()) return;
  params.SetObject("Action", this);
  params.Set("Settings", lines);
  bool result = true;
  // The script's outcome is not checked; a failing script has logged why.
  ExecuteScript(kGenerateParametersEvent, result);
  // Needs "Settings" to be among the parameters, as InitialiseScriptParams arranges. If the script
  // left a value of another type there, the generated lines are kept.
  if (auto* changed = std::get_if<TStringVector>(&params.Find("Settings")->value)) lines = *changed;
}

// Stops exceptions at the action's edge: a standard exception that Run does not handle itself
// becomes an error message and a failed result.
bool TCustomHMAction::Execute() {
  try {
    return Run();
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
    return false;
  }
}

bool TCustomHMAction::Run() {
  // Cleared first, so a run that fails before the compiler starts does not show the code of the
  // run before.
  exitCode_ = 0;
  std::string location;
  if (!TryExpandExpression("HMLocation", CompilerLocation(), location, false)) return false;
  location = NativePath(location);
  if (location.empty() || !FileExists(location)) {
    SendMessage("HM location not set, please check options.", stError);
    return false;
  }

  {
    std::lock_guard<std::mutex> lock(outputMutex_);
    // Lines of an earlier run would otherwise be counted again in the metrics.
    outputLines_.clear();
  }
  std::string project;
  try {
    project = ExpandExpression(ProjectFile, true);
  } catch (const std::exception& e) {
    SendMessage("Error expanding ProjectFile", stError);
    SendMessage(e.what(), stError);
    return false;
  }
  if (!FileExists(NativePath(project))) {
    SendMessage("Project File : " + project + " - does not exist!", stError);
    return false;
  }
  std::string errorLog;
  try {
    errorLog = ExpandExpression(ErrorLogFile, true);
  } catch (const std::exception& e) {
    SendMessage("Error expanding ErrorLogFile", stError);
    SendMessage(e.what(), stError);
    return false;
  }
  std::string variablesFile;
  if (!TryExpandExpression("VariablesFile", VariablesFile, variablesFile, false)) return false;
  if (Trim(project).empty()) {
    SendMessage("No project file specified", stError);
    return false;
  }

  std::string projectPath = NativePath(project);
  std::string parameterFile = HMParameterFileName(projectPath);
  // The log is needed in two forms: the expanded text goes into the "L=" line, and this native
  // path is for deleting and reading the file here. Empty means that no log was asked for.
  std::string errorLogPath = Trim(errorLog).empty() ? std::string() : NativePath(Trim(errorLog));

  TStringVector lines;
  try {
    GenerateHMIni(lines, variablesFile);
  } catch (const std::exception& e) {
    SendMessage(std::string("The parameter file cannot be written: ") + e.what(), stError);
    return false;
  }
  // The script runs before the "L=" line is added, so it does not see that line, and before the
  // checks, so its own lines are checked with the rest.
  RunGenerateParametersScript(lines);
  if (!Trim(errorLog).empty()) lines.push_back("L=" + Trim(errorLog));

  std::string bytes;
  try {
    for (size_t i = 0; i < lines.size(); ++i) CheckParameterLine(i + 1, lines[i]);
    bytes = HMParameterFileBytes(lines);
  } catch (const std::exception& e) {
    SendMessage(std::string("The parameter file cannot be written: ") + e.what(), stError);
    return false;
  }
  std::string writeError;
  // Written only after all lines have passed, so a refused setting leaves an existing parameter
  // file untouched.
  if (!ReplaceFileContents(parameterFile, bytes, &writeError)) {
    SendMessage("Failed to write the parameter file " + parameterFile + " : " + writeError, stError);
    return false;
  }

  // Picks the source of warnings and statistics: from hm53 on the process output, before that the
  // error log.
  const bool capturesOutput = HMVersion >= hm53;
  // Older compilers only write the error log; a log left by an earlier run
  // must not be read as this run's.
  if (!capturesOutput && !errorLogPath.empty() && FileExists(errorLogPath) && !DeleteFile(errorLogPath)) {
    SendMessage("Failed to delete the old error log " + errorLogPath + " : " + SysErrorMessage(GetLastError()),
                stError);
    return false;
  }

  TCommandLine arguments;
  AddExpandedToolArgument(arguments, kProjectArgument, projectPath);
  AddExpandedToolArgument(arguments, kParameterFileArgument, parameterFile);

  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(location);
  process->SetArguments(arguments.GetArguments());
  process->SetWaitForExit(true);
  process->SetAbortEvent(&StopEvent());
  // Kept apart so that error output reaches OnStdErrData and is logged as an error.
  process->SetMergeStdErr(false);
  // Without a callback outputLines_ stays empty, which is why older versions take the log branch
  // below.
  process->SetCallback(capturesOutput ? this : nullptr);
  process->SetOutputDecoder([](uint32_t, std::string_view line) { return DecodeText(line, TEncoding::Ansi()); });
  uint32_t code = 0;
  try {
    code = process->Execute();
  } catch (const EProcessStartError& e) {
    SendMessage(std::string("Failed to start ") + location + " : " + e.what(), stError);
    return false;
  }
  // ExitCode is signed, so a code above 2147483647 shows as negative: 0xC0000005 becomes
  // -1073741819. The message below uses the unsigned value.
  exitCode_ = static_cast<int>(code);

  // Only code 0 succeeds. From here on the result can turn false but not true again.
  bool result = code == 0;
  if (!result) {
    auto [message, tag] = HMExitCodeMessage(code);
    SendMessage(message, tag);
  }

  if (capturesOutput) {
    std::vector<std::string> output;
    {
      std::lock_guard<std::mutex> lock(outputMutex_);
      output = outputLines_;
    }
    // Runs after a failed compile as well, so the metrics of that run are still sent.
    if (!ProcessOutput(output)) result = false;
  } else if (!errorLogPath.empty() && FileExists(errorLogPath)) {
    TStringList log;
    log.LoadFromFile(errorLogPath);
    std::vector<std::string> logLines;
    std::string text;
    for (int i = 0; i < log.Count(); ++i) {
      logLines.push_back(log[i]);
      // Puts breaks between the lines, so the log goes out as one message: "a" and "b" become
      // "a\nb".
      text += (i ? "\n" : "") + log[i];
    }
    if (!ProcessOutput(logLines)) result = false;
    // The whole log is tagged as an error when either the exit code or the warnings failed the
    // run.
    SendMessage(text, result ? stInfo : stError);
  }
  return result;
}

}  // namespace lw
