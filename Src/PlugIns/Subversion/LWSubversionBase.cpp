/*
 * Turns a Subversion action's settings into a client command line, runs it and reports the
 * outcome. Before the command line is built the work folder is expanded; the options the command
 * permits are then written from the option table, and subclasses append their items. During the
 * run standard output is collected line by line, and afterwards those lines are counted to report
 * the files processed. The global options supply the client's location, defaults and credentials
 * and may be null. Command text is passed through MaskPassword before it goes into a message.
 */
#include "PlugIns/Subversion/LWSubversionBase.h"

#include "Host/ToolArguments.h"

#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"

namespace lw {

// Sets the starting values the subclass constructors may then override. The tokenizer splits at
// blanks and treats double quotes as grouping, which AddMultiple relies on.
TLWSubversionBaseAction::TLWSubversionBaseAction() : options_(CreateSVNOptions()), pathTokens_("", ' ', '"') {
  SetFlagOption(svoQuiet, false);
  SetFlagOption(svoNonRecursive, false);
  SetFlagOption(svoNonInteractive, true);
  // Without global options the work folder and source keep their initial values, and Validate
  // later reports the missing location.
  if (ILWSubversionOptions* global = SubversionOptions()) {
    SetArgumentOption(svoConfigDir, global->GetConfigDir());
    workFolder_ = global->GetDefaultWorkFolder();
    source_ = global->GetDefaultRepository();
    SetArgumentOption(svoFile, global->GetArgsFile());
  }
  // The run has to be waited for and captured: InterpretResult needs the exit code, and the file
  // counts come from the captured output.
  WaitForCompletion = true;
  HideWindow = true;
  CaptureOutput = true;
  LiveCapture = true;
  RedirectStdErr = true;
  // The client writes UTF-8 under the UTF-8 locale the host runs it in.
  OutputCodePage = 65001;
  SetFlagOption(svoForceLog, true);
}

const TClassInfo& TLWSubversionBaseAction::ClassInfo() {
  using T = TLWSubversionBaseAction;
  // The description is assembled in a lambda so that the static is initialised in one step and can
  // be const. These four settings are published once here for the base.
  static const TClassInfo info = [] {
    TClassInfo i("TLWSubversionBaseAction", "", &TLWExecuteAbstractAction::ClassInfo(), nullptr);
    TSubversionClassBuilder<T> c(i);
    c.Argument(svoConfigDir);
    c.String("WorkFolder", &T::GetWorkFolder, &T::SetWorkFolder);
    c.String("ExtraCommandLineArgs", &T::GetExtraCommandLineArgs, &T::SetExtraCommandLineArgs);
    c.Boolean("UseAbsolutePaths", &T::GetUseAbsolutePaths, &T::SetUseAbsolutePaths);
    return i;
  }();
  return info;
}

std::string TLWSubversionBaseAction::MaskPassword(const std::string& text) {
  // The one argument after the switch, read by the Windows rules the client
  // splits its command line by: unquoted characters and quoted parts, each
  // quoted part up to its own closing quote (\" and "" inside stay in it).
  // So an empty password ("") is masked, and the next argument never is.
  static const char* const kPasswordArgument = R"(--password (?:\\\\|\\"|[^ \t"]|"(?:\\\\|\\"|""|[^"])*(?:"|$))+)";
  // For example, --password "a b" --quiet becomes --password [suppressed] --quiet. A quoted part
  // that is never closed is masked to the end of the text.
  return RegEx::Replace(text, kPasswordArgument, "--password [suppressed]", RegExOptions(roIgnoreCase));
}

// Does not stop at the first problem, so one call reports everything that is missing. The parent's
// verdict is kept in ok and can only be lowered.
bool TLWSubversionBaseAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  ILWSubversionOptions* global = SubversionOptions();
  if (!global || global->GetSubversionLocation().empty()) {
    errors.AddError("Subversion Location",
                    "Subversion location has not been set, please check location in Tools->Options");
    ok = false;
  }
  if (workFolder_.empty()) {
    errors.AddError("Work Folder", "Work Folder has not been set");
    ok = false;
  }
  return ok;
}

void TLWSubversionBaseAction::GetHiddenProperties(TStringVector& names) {
  TLWExecuteAbstractAction::GetHiddenProperties(names);
  // The parent's names are kept and these are added to them.
  for (const char* n : {"RevisionType", "OverrideRepository", "PromptForComment", "Cookie"}) names.push_back(n);
}

void TLWSubversionBaseAction::GetPropertyAlias(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyAlias(lines);
  lines.push_back("[Subversion]");
  // Covers the whole option table and not just the options of the current command, so an alias
  // line may name a setting the action does not publish.
  for (int i = 0; i < kSVNOptionCount; ++i) {
    std::string name = SVNOptionProperties(static_cast<TSVNOption>(i)).LWProperty;
    lines.push_back(name + "=" + name);
  }
  for (const char* l : {"Path=Path", "Source=Source", "Destination=Destination", "WorkFolder=WorkFolder"})
    lines.push_back(l);
}

void TLWSubversionBaseAction::GetPropertyHelp(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyHelp(lines);
  for (int i = 0; i < kSVNOptionCount; ++i) {
    const auto& row = SVNOptionProperties(static_cast<TSVNOption>(i));
    // A row becomes the property name, the switch in brackets and then its help text, the form
    // that Switch copies for Relocate.
    lines.push_back(Format("%s=[%s] %s", {row.LWProperty, row.Text, row.LWPropertyHelp}));
  }
  lines.push_back("Path=Starting folder for action (relative to WorkFolder)");
  lines.push_back("Source=URL or path to be used as the source for the action");
  lines.push_back("Destination=URL or path to be used as the destination for the action");
  lines.push_back("WorkFolder=Current directory when action is executed");
}

std::string TLWSubversionBaseAction::GetQuickHelpFilename() { return SVNCommandProperties(command_).HelpFileName; }
int TLWSubversionBaseAction::GetHelpTopicID() { return SVNCommandProperties(command_).HelpTopicID; }

// The logged parameters are masked here, while the builder itself keeps the real password for the
// client.
std::string TLWSubversionBaseAction::GetParametersStrToLog(const ICommandLineBuilder& builder) {
  return MaskPassword(builder.GetCommandText());
}

// Must run before GetCommandLine and BeforeExecute, which depend on what it prepares. The debug
// setting is read once per run, so the messages of one run stay consistent even if the option
// changes meanwhile. A work folder that cannot be expanded stops the run.
bool TLWSubversionBaseAction::BeforeGetCommandLine() {
  if (!TLWExecuteAbstractAction::BeforeGetCommandLine()) return false;
  ILWSubversionOptions* global = SubversionOptions();
  debugLogging_ = global && global->GetSubversionDebugLogging();
  return TryExpandExpression("WorkFolder", workFolder_, expandedWorkFolder_, false);
}

// Writes the subcommand, its permitted options and the extra arguments, in that order. Subclasses
// call this first and append their items only if it returns true.
bool TLWSubversionBaseAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWExecuteAbstractAction::GetCommandLine(builder)) return false;
  const TSVNCommandProperties& command = SVNCommandProperties(command_);
  builder.AddFlag(command.Text);
  ILWSubversionOptions* global = SubversionOptions();
  bool result = true;
  for (int i = 0; i < kSVNOptionCount && result; ++i) {
    auto option = static_cast<TSVNOption>(i);
    // Drops options the command does not accept, even if a constructor or the user has set them.
    if (!command.Options.test(static_cast<size_t>(i))) continue;
    const TSVNOptionProperties& row = SVNOptionProperties(option);
    if (row.Kind == svkFlag) {
      AddToolFlags(builder, {{GetFlagOption(option), row.Text}});
      continue;
    }
    const TToolArgument argument{row.Text, row.LWProperty, TArgumentUse::Optional, kArgPath, option == svoPassword};
    // A setting that does not expand is reported and left out; the command
    // still runs.
    std::string value;
    bool expanded = ExpandToolArgument(*this, argument, GetArgumentOption(option), value);
    if (option == svoPassword || option == svoUsername) {
      // An empty or unexpandable user name or password falls back to the global default, or to an
      // empty text when there are no global options. The action's own value wins whenever it
      // expands to something.
      if (!expanded || value.empty())
        value = !global ? "" : option == svoPassword ? global->GetDefPassword() : global->GetDefUser();
      AddExpandedToolArgument(builder, argument, value);
      continue;
    }
    if (!expanded || value.empty()) continue;
    if (option == svoMessage) {
      // Quoted by the Windows rules, so the client gets the text exactly:
      // inner quotes escaped, backslashes before a quote doubled.
      builder.AddArgument(row.Text, JoinCommandLine({value}), kArgRaw);
    } else if (row.IsFileName() && !FileExists(NativePath(value))) {
      // Unlike a setting that does not expand, a missing file fails the command: the false result
      // ends the loop and is returned below. The check uses the native form of the path, while the
      // command line gets the value as expanded.
      SendMessage(Format("Error: %s file (%s) does not exist", {row.LWProperty, value}), stError);
      result = false;
    } else {
      AddExpandedToolArgument(builder, argument, value);
    }
  }
  // The extra arguments go in raw, so any quoting is up to whoever enters them. They stand after
  // the options and before the items. This call comes first in the &&, so it runs even when result
  // is already false.
  return AddToolArgument(*this, builder, {"", "ExtraCommandLineArgs", TArgumentUse::Optional, kArgRaw}, extraArgs_) &&
         result;
}

// Returns false only if the setting cannot be expanded or is refused as required. An optional
// setting that expands to nothing adds no argument and still counts as success.
bool TLWSubversionBaseAction::AddItems(ICommandLineBuilder& builder, const std::string& caption,
                                       const std::string& text, bool required) {
  std::string expanded;
  const TToolArgument row{"", caption, required ? TArgumentUse::Required : TArgumentUse::Optional, kArgPath};
  if (!ExpandToolArgument(*this, row, text, expanded)) return false;
  if (!expanded.empty()) AddMultiple(builder, expanded);
  return true;
}

bool TLWSubversionBaseAction::AddPath(ICommandLineBuilder& b, bool required) {
  return AddItems(b, "Path", path_, required);
}
bool TLWSubversionBaseAction::AddSource(ICommandLineBuilder& b, bool required) {
  return AddItems(b, "Source", source_, required);
}
bool TLWSubversionBaseAction::AddDestination(ICommandLineBuilder& b, bool required) {
  return AddItems(b, "Destination", destination_, required);
}

// One setting can hold several items: a.txt "b c.txt" gives the two arguments a.txt and b c.txt. A
// path with blanks must therefore be quoted in the setting, or it is split.
void TLWSubversionBaseAction::AddMultiple(ICommandLineBuilder& builder, const std::string& text) {
  pathTokens_.SetTokenString(text);
  for (const std::string& token : pathTokens_.Items()) builder.AddArgument("", token, kArgPath);
}

void TLWSubversionBaseAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWExecuteAbstractAction::BeforeExecute(builder);
  // Cleared before each run, so a repeated action does not count the previous run's files or find
  // its conflicts again.
  outputLines_.clear();
  if (debugLogging_) {
    SendMessage("SVN Work Folder = " + expandedWorkFolder_, stInfo);
    SendMessage("SVN Command = " + GetExecutable() + " " + MaskPassword(builder.GetCommandText()), stInfo);
  }
  if (GetFlagOption(svoDryRun))
    SendMessage("SVN --dry-run enabled. Command will have no effect on disk files or repository", stInfo);
  if (useAbsolutePaths_) {
    SendMessage("SVN Using Absolute Paths to work around path length limitation", stInfo);
    // Appended after the items that GetCommandLine has already added, using the folder expanded
    // earlier.
    builder.AddArgument("", expandedWorkFolder_, kArgPath);
  }
}

// Joins the location, a path delimiter if one is lacking, the command name and .exe; it is read
// afresh on each call, so a changed location takes effect at once.
std::string TLWSubversionBaseAction::GetExecutable() {
  ILWSubversionOptions* global = SubversionOptions();
  std::string location = global ? global->GetSubversionLocation() : "";
  return IncludeTrailingPathDelimiter(location) + GetCommand() + ".exe";
}

// Stores the default when no work folder was set, so later readers of expandedWorkFolder_ see the
// directory really used. The next BeforeGetCommandLine expands the setting anew.
std::string TLWSubversionBaseAction::GetStartingDir(const std::string& defaultDir) {
  if (expandedWorkFolder_.empty()) expandedWorkFolder_ = defaultDir;
  return expandedWorkFolder_;
}

void TLWSubversionBaseAction::OnStdOutData(IProcess& process, const std::string& line) {
  TLWExecuteAbstractAction::OnStdOutData(process, line);
  // A chunk may hold several lines, so it is split before storing. Trimming removes leading
  // blanks, which means the beginnings passed to CountLinesBeginning must not start with a blank;
  // empty lines are dropped.
  for (const std::string& piece : SplitString(line, "\r\n")) {
    std::string trimmed = Trim(piece);
    if (!trimmed.empty()) outputLines_.push_back(trimmed);
  }
}

void TLWSubversionBaseAction::OnStdErrData(IProcess& process, const std::string& line) {
  // Lines that arrive here go to the parent only and are not kept in outputLines_, so they take no
  // part in counting.
  TLWExecuteAbstractAction::OnStdErrData(process, line);
}

int TLWSubversionBaseAction::CountLinesBeginning(std::initializer_list<const char*> beginnings) const {
  int count = 0;
  for (const std::string& line : outputLines_)
    for (const char* b : beginnings)
      if (line.rfind(b, 0) == 0) {
        ++count;
        // Leaves the inner loop, so a line that matches two beginnings is still counted once.
        break;
      }
  return count;
}

// The parent alone decides success; the count only adds a message. ProcessedFileCount is answered
// by the subclass, and a count of 0 sends nothing.
bool TLWSubversionBaseAction::InterpretResult(uint32_t exitCode) {
  bool ok = TLWExecuteAbstractAction::InterpretResult(exitCode);
  int count = ProcessedFileCount();
  if (count == 1) SendMessage("1 file processed", stSuccess);
  else if (count > 1) SendMessage(std::to_string(count) + " files processed", stSuccess);
  return ok;
}

void TLWSubversionBaseAction::OnSuccess() {
  SendMessage(std::string("Subversion ") + SVNCommandProperties(command_).Text + " successful", stSuccess);
}

// With debug logging on, BeforeExecute has already shown the command line, so a short message is
// enough. Otherwise the masked command line follows the error, giving the reader what was run.
void TLWSubversionBaseAction::ReportFailure(const std::string& commandName, uint32_t exitCode) {
  if (debugLogging_) {
    SendMessage("Svn.exe failed with return code " + std::to_string(exitCode), stError);
    return;
  }
  SendMessage("Subversion " + commandName + " failed with return code " + std::to_string(exitCode), stError);
  SendMessage("Command line was : " + GetCommand() + " " + MaskPassword(LastCommandLine()), stInfo);
}

void TLWSubversionBaseAction::OnFailure(uint32_t exitCode) {
  ReportFailure(SVNCommandProperties(command_).Text, exitCode);
}

void TLWSubversionBaseAction::OnExeNotFound(const std::string& executable) {
  SendMessage("Error executing " + executable + " - file does not exist!", stError);
  SendMessage(
      "Please make sure you have Subversion installed, and that the Subversion binaries path is configured "
      "correctly under Tools | Options | Version Control Systems",
      stError);
}

}  // namespace lw
