/*
 * Runs one outside program, or one command through the command interpreter, and turns its exit
 * code into success or failure. GetCommandLine expands the settings and hands the parameters to
 * the builder as one raw argument, while GetExecutable and GetStartingDir give the program and
 * folder; InterpretResult later stores the code and judges it. The DOS command reuses that path
 * and changes only how its text is quoted, which program receives it and what Validate demands.
 * Both actions publish their settings through PublishSettings, and the property editors and the
 * registration of the interpreter variable close the code.
 */
#include "PlugIns/FileAndMiscPackage/LWRunProg.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

// Both sides are unsigned, so a program that exits with -1 arrives as 4294967295: it fails "at
// most 0" and passes "greater than 0".
bool CompareReturnCode(uint32_t exitCode, TLWRunReturnCodeComparator comparator, uint32_t value) {
  switch (comparator) {
    case rcLessThan: return exitCode < value;
    case rcLessThanEqualTo: return exitCode <= value;
    case rcEqualTo: return exitCode == value;
    case rcNotEqual: return exitCode != value;
    case rcGreaterThanEqualTo: return exitCode >= value;
    case rcGreaterThan: return exitCode > value;
  }
  return false;
}

// ------------------------------------------------- TCustomRunProgramAction

TCustomRunProgramAction::TCustomRunProgramAction() {
  SetEnableTimeout(false);
  SetTimeoutLength(0);
}

// The static is built on the first call and asks the parent for its info while being built, so the
// parent's info exists first whatever class is asked for first.
const TClassInfo& TCustomRunProgramAction::ClassInfo() {
  static const TClassInfo info("TCustomRunProgramAction", "", &TLWExecuteAbstractAction::ClassInfo(), nullptr);
  return info;
}

// The body of this template is in this source file, so only the classes here can instantiate it;
// an action defined elsewhere would need the definition moved to the header.
template <class T>
void TCustomRunProgramAction::PublishSettings(TClassBuilder<T>& c, bool withProgramName) {
  if (withProgramName) c.String("ProgramName", &T::GetProgramName, &T::SetProgramName);
  c.String("Params", &T::GetParams, &T::SetParams);
  c.String("StartInDir", &T::GetStartInDir, &T::SetStartInDir);
  c.Boolean("LogOutput", &T::GetLogOutput, &T::SetLogOutput, true);
  c.Boolean("WaitForCompletion", &T::WaitForCompletion, true);
  c.Boolean("HideWindow", &T::HideWindow, true);
  // A second name for ReturnCodeToCheck whose setter also changes the comparator. It is marked as
  // not stored because reading it back would force "at most" over a comparator the user had
  // chosen.
  TPropInfo& successRC = c.Cardinal("SuccessRC", &T::GetSuccessRC, &T::SetSuccessRC);
  successRC.stored = false;
  successRC.hidden = true;
  // Without a setter the value can only be read; it holds kNoReturnCode until InterpretResult has
  // run.
  TPropInfo& returnCode = c.Cardinal("ReturnCode", &T::GetReturnCode, nullptr, kNoReturnCode);
  returnCode.stored = false;
  returnCode.hidden = true;
  c.Boolean("RedirectStdErr", &T::RedirectStdErr, true);
  c.Boolean("EnableLiveCapture", &T::GetEnableLiveCapture, &T::SetEnableLiveCapture, true);
  // LogOutput above reads and writes this same field, so the two names cannot hold different
  // values.
  c.Boolean("CaptureOutput", &T::CaptureOutput, true).hidden = true;
  c.String("InputFile", &T::InputFile);
  c.Integer("OutputCodePage", &T::OutputCodePage, 1);
  c.Boolean("EnableReturnCodeCheck", &T::GetEnableReturnCodeCheck, &T::SetEnableReturnCodeCheck, true);
  c.Cardinal("ReturnCodeToCheck", &T::GetReturnCodeToCheck, &T::SetReturnCodeToCheck, 0);
  // The names stand in the order of the enumerator values 0 to 5; keep the two lists in step when
  // adding a comparator.
  c.template Enum<TLWRunReturnCodeComparator>(
      "ReturnCodeComparator", &T::GetReturnCodeComparator, &T::SetReturnCodeComparator,
      {"rcLessThan", "rcLessThanEqualTo", "rcEqualTo", "rcNotEqual", "rcGreaterThanEqualTo", "rcGreaterThan"},
      rcEqualTo);
  c.Cardinal("ProcessID", &T::GetProcessID, nullptr).stored = false;
}

// Changes three settings at once: a value of 3 makes the codes 0 to 3 count as success, even if
// the check was switched off before. A comparator set afterwards replaces the one chosen here.
void TCustomRunProgramAction::SetSuccessRC(uint32_t value) {
  returnCodeToCheck_ = value;
  comparator_ = rcLessThanEqualTo;
  enableReturnCodeCheck_ = true;
}

// Trimming comes after expansion, so blanks that a variable's value brings in at either end go
// too.
std::string TCustomRunProgramAction::GetCommandLineParams() { return Trim(ExpandExpression(params_, true)); }

bool TCustomRunProgramAction::BeforeGetCommandLine() {
  SetLogProcessParameters(GetShowCommandLine());
  return TLWExecuteAbstractAction::BeforeGetCommandLine();
}

bool TCustomRunProgramAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Only a warning: the run goes on, without output.
  if (!WaitForCompletion && GetLogOutput())
    SendMessage("WARNING: To Capture Output you must enable Wait For Completion. No output will be captured.",
                stWarning);
  // Cleared before anything can fail, so a run that stops during expansion does not leave the code
  // of the previous run behind.
  returnCode_ = kNoReturnCode;
  std::string params;
  try {
    params = GetCommandLineParams();
    // The result is dropped on purpose: expanding here makes a bad start folder raise now, so the
    // action stops with a message before a program is started.
    ExpandExpression(startInDir_, true);
  } catch (const std::exception& e) {
    SendMessage("Unable to Execute Program  : ", stError);
    SendMessage(std::string("--> ") + e.what(), stError);
    return false;
  }
  builder.AddArgument("", ParametersArgument(params), kArgRaw);
  return true;
}

void TCustomRunProgramAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWExecuteAbstractAction::BeforeExecute(builder);
  // The base applies OutputCodePage itself (1, the OEM page, included).
  LiveCapture = enableLiveCapture_;
}

// Returns an empty name when the expansion fails. One enclosing pair of quotes is removed, so
// "/opt/my tool" in quotes becomes the bare path. The size test keeps a single quote character
// from being taken as both ends of a pair.
std::string TCustomRunProgramAction::GetExecutable() {
  std::string name;
  if (!TryExpandExpression("Program Name", programName_, name, true)) return "";
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  return name;
}

// A failed expansion gives an empty folder, not defaultDir, which is ignored.
std::string TCustomRunProgramAction::GetStartingDir(const std::string& defaultDir) {
  (void)defaultDir;
  std::string dir;
  if (!TryExpandExpression("Start In Directory", startInDir_, dir, false)) return "";
  return dir;
}

bool TCustomRunProgramAction::InterpretResult(uint32_t exitCode) {
  returnCode_ = exitCode;
  const std::string code = std::to_string(exitCode);
  // Without waiting there is no final code to judge: only kExitCodeStillActive counts as success,
  // and neither the return code check nor the script is consulted.
  if (!WaitForCompletion) {
    if (exitCode == kExitCodeStillActive) {
      SendMessage("Program started.", stInfo);
      return true;
    }
    SendMessage("Program execution failed with error code " + code, stError);
    return false;
  }
  bool ok = true;
  // With the check off, ok stays true for whatever code came back. The script then receives this
  // verdict and its answer is the one that counts.
  if (enableReturnCodeCheck_) ok = CompareReturnCode(exitCode, comparator_, returnCodeToCheck_);
  bool result = OnInterpretResultScript(ok, exitCode);
  // A checked success with logged output ends quietly. The message below is therefore for
  // failures, for runs without the check and for runs whose output is not logged. With "equal to
  // 0", exit code 5 is reported as an error unless the script overrules it.
  if (result && GetLogOutput() && enableReturnCodeCheck_) return true;
  TStatusTag tag = !result ? stError : (enableReturnCodeCheck_ ? stSuccess : stInfo);
  SendMessage("Program returned code  : " + code, tag);
  // A run stopped by the timeout can end with the same code, so it is excluded here. The message
  // does not change the result.
  if (exitCode == kExitCodeTerminated && !(GetEnableTimeout() && LastRunTimedOut()))
    SendMessage("Terminated by user", stError);
  return result;
}

std::string TCustomRunProgramAction::GetFormattedDescription() { return GetActionName() + " [ " + programName_ + " ]"; }

void TCustomRunProgramAction::GetPropertyAlias(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[Program]", "ProgramName=Program File", "Params=Parameters",
                             "StartInDir=Start In Directory", "WaitForCompletion=Wait For Completion",
                             "LogOutput=Log Output", "EnableLiveCapture=Live Output Capture", "HideWindow=Hide Window",
                             "[Return Code]", "EnableReturnCodeCheck=Check Return Code", "ReturnCodeToCheck=Value",
                             "ReturnCodeComparator=Comparator"});
}

void TCustomRunProgramAction::GetPropertyHelp(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyHelp(lines);
  lines.insert(
      lines.end(),
      {"ProgramName=Fully qualified path to the Program File", "Params=Command line Parameters to pass to the program",
       "StartInDir=Start In Directory",
       "LogOutput=Capture Output and send to action log. (Wait For Completion must be enabled for this option to "
       "work.)",
       "HideWindow=Hide program's Window while running",
       "WaitForCompletion=Wait For program to terminate before continuing build.",
       "EnableReturnCodeCheck=Enable this option to check the return code from the program (Wait For Completion "
       "must be enabled.)",
       "EnableLiveCapture=Enable this option to capture output \"Live\" from the program. (Both Wait For Completion "
       "and Capture Output must be enabled for this option to work.)"});
}

void TCustomRunProgramAction::GetHiddenProperties(TStringVector& names) {
  TLWExecuteAbstractAction::GetHiddenProperties(names);
  names.insert(names.end(), {"ReturnCode", "CaptureOutput", "SuccessRC"});
}

bool TCustomRunProgramAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  // Only an empty name is refused; the text may hold variables that are not expanded until the
  // run.
  if (programName_.empty()) {
    errors.AddError("Program", "The program to execute has not been set");
    ok = false;
  }
  return ok;
}

// ------------------------------------------------------ TRunProgramAction

const TClassInfo& TRunProgramAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TRunProgramAction>(
      "TRunProgramAction", "action.process.execute", &TCustomRunProgramAction::ClassInfo(),
      [](TClassBuilder<TRunProgramAction>& c) { PublishSettings(c, true); });
  return info;
}

// -------------------------------------------------- TCustomRunDosCMDAction

const TClassInfo& TCustomRunDosCMDAction::ClassInfo() {
  static const TClassInfo info("TCustomRunDosCMDAction", "", &TCustomRunProgramAction::ClassInfo(), nullptr);
  return info;
}

// An existing "my build.bat" becomes one quoted word, so the interpreter does not split it at the
// blank. "build.bat /q" does not end in the extension and stays as it is, as does text that
// already contains quotes.
std::string TCustomRunDosCMDAction::GetCommandLineParams() {
  std::string command = TCustomRunProgramAction::GetCommandLineParams();
  // Exactly ".bat": the check is meant for batch files and nothing else.
  if (ExtractFileExt(command) == ".bat" && command.find_first_of("\"'") == std::string::npos &&
      (FileExists(command) || FileExists(IncludeTrailingPathDelimiter(GetStartInDir()) + command)))
    command = "\"" + command + "\"";
  return command;
}

// The switch has to come before the command, which the inherited method adds as the next argument.
bool TCustomRunDosCMDAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The POSIX interpreter's switch; the Windows one takes "/c".
  builder.AddArgument("", "-c", kArgRaw);
  return TCustomRunProgramAction::GetCommandLine(builder);
}

// Without the quoting, "ls -l" would reach the interpreter as two arguments after "-c", and it
// would run "ls" alone.
std::string TCustomRunDosCMDAction::ParametersArgument(const std::string& params) {
  return QuoteCommandLineArgument(params);
}

// Depends on the variable that RegisterCommandInterpreterVariable provides; the inherited program
// name plays no part.
std::string TCustomRunDosCMDAction::GetExecutable() {
  return ExpandExpression(std::string("%") + kCommandInterpreterVariable + "%", true);
}

std::string TCustomRunDosCMDAction::GetFormattedDescription() { return GetActionName() + " [ " + GetParams() + " ]"; }

void TCustomRunDosCMDAction::GetPropertyAlias(TStringVector& lines) {
  TCustomRunProgramAction::GetPropertyAlias(lines);
  lines.insert(lines.end(),
               {"[Dos Command]", "StartInDir=Start In Directory", "LogOutput=Capture Output", "HideWindow=Hide Window",
                "Command=DOS Command or batch file to run (including parameters)",
                "WaitForCompletion=Wait For Completion", "EnableLiveCapture=Live Output Capture"});
}

void TCustomRunDosCMDAction::GetPropertyHelp(TStringVector& lines) {
  TCustomRunProgramAction::GetPropertyHelp(lines);
  lines.insert(lines.end(), {"Command=DOS Command to execute",
                             "SuccessRC=Minimum return code to be considered a successfull execution"});
}

void TCustomRunDosCMDAction::GetHiddenProperties(TStringVector& names) {
  TCustomRunProgramAction::GetHiddenProperties(names);
  // Params is hidden because Command shows the same text.
  names.insert(names.end(), {"ProgramName", "Params", "SuccessRC"});
}

bool TCustomRunDosCMDAction::Validate(ILWActionValidationError& errors) {
  // Calls the execute base directly, skipping the parent, which would report the missing program
  // name that this action does not use.
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  if (GetParams().empty()) {
    errors.AddError("DOS Command", "The DOS command has not been set");
    ok = false;
  }
  return ok;
}

// -------------------------------------------------------- TRunDosCMDAction

const TClassInfo& TRunDosCMDAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TRunDosCMDAction>("TRunDosCMDAction", "action.doscmd.execute", &TCustomRunDosCMDAction::ClassInfo(),
                                    [](TClassBuilder<TRunDosCMDAction>& c) {
                                      PublishSettings(c, false);
                                      // Command has no field of its own: it reads and writes the
                                      // inherited Params.
                                      c.String("Command", &TRunDosCMDAction::GetCommand, &TRunDosCMDAction::SetCommand);
                                    });
  return info;
}

void TRunDosCMDAction::SetCommand(const std::string& value) {
  if (value != GetParams()) SetParams(value);
}

// ----------------------------------------------------------------- editors

void TRunProgEditor::Edit() {
  TOpenDialog dialog;
  dialog.Filter = kFilter;
  dialog.Title = kTitle;
  dialog.FileName = GetValue();
  // Cancelling the dialog leaves the property as it was.
  if (dialog.Execute()) SetValue(dialog.FileName);
}

void TStartDirectoryEditor::Edit() {
  std::string folder = GetValue();
  if (SelectDirectory(kTitle, "", folder)) SetValue(folder);
}

void RegisterCommandInterpreterVariable(IPackageLoadContext& context) {
  // Names are compared without regard to case, and the first registration wins, so a package that
  // supplies its own interpreter must register it before this call.
  for (const auto& v : TRegistrations::Instance().systemVariables)
    if (SameText(v.name, kCommandInterpreterVariable)) return;
  context.RegisterSystemVariable(kCommandInterpreterVariable, kCommandInterpreter,
                                 "The command interpreter Run DOS Command runs its command with");
}

// ------------------------------------------- what the registration refers to

std::unique_ptr<IPropertyEditor> NewTRunProgEditor() { return std::make_unique<TRunProgEditor>(); }
std::unique_ptr<IPropertyEditor> NewTStartDirectoryEditor() { return std::make_unique<TStartDirectoryEditor>(); }

}  // namespace lw
