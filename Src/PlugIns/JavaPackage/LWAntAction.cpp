/*
 * Runs Ant through a temporary shell script. Execute creates the script file and hands over to the
 * base class; GetCommandLine then gathers the arguments, quotes them and writes the script, and
 * GetExecutable names it as the program to run. Lines on standard error are noted during the run,
 * and InterpretResult weighs that note together with the exit code. wrapperPath_ is filled only
 * during Execute, so the methods that use it depend on being called from there.
 */
#include "PlugIns/JavaPackage/LWAntAction.h"

#include "Host/ToolArguments.h"

#include "PlugIns/JavaPackage/LWJDKOptions.h"
#include "Platform/TempFiles.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <cerrno>
#include <cstring>

namespace lw {

// Single quotes keep the shell from expanding dollar signs, blanks and the like. No escape works
// inside them, so an inner quote closes the text, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string ShellSingleQuote(const std::string& text) { return "'" + ReplaceAll(text, "'", "'\\''") + "'"; }

std::vector<std::string> ShellWords(const ICommandLineBuilder& builder) {
  std::vector<std::string> words;
  for (const auto& arg : builder.GetArgumentList()) {
    // Raw text is split, so "clean  test" gives two words and the empty piece between the blanks
    // is dropped. Values of other kinds stay whole, which keeps a path with blanks in one word.
    if (arg.Kind == kArgRaw) {
      for (const auto& word : SplitString(arg.Switch + arg.Separator + arg.Value, " "))
        if (!Trim(word).empty()) words.push_back(Trim(word));
    } else if (arg.Switch.empty()) {
      words.push_back(arg.Value);
    } else if (arg.Value.empty()) {
      words.push_back(arg.Switch);
    } else if (Trim(arg.Separator).empty()) {
      // With a blank separator, -buildfile and its path become two words. With "=" as separator,
      // switch and value stay together as one.
      words.push_back(arg.Switch);
      words.push_back(arg.Value);
    } else {
      words.push_back(arg.Switch + arg.Separator + arg.Value);
    }
  }
  return words;
}

TAntAction::TAntAction() {
  // Standard error arrives apart from standard output, so FailOnWarnings can
  // see it, and lines reach the log while Ant runs.
  RedirectStdErr = false;
  LiveCapture = true;
  // The shell and Ant write UTF-8 here.
  OutputCodePage = 65001;
}

const TClassInfo& TAntAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TAntAction>(
      "TAntAction", "action.ant.execute", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<TAntAction>& c) {
        c.String("BuildFile", &TAntAction::BuildFile);
        c.List("Properties", &TAntAction::Properties);
        c.String("PropFile", &TAntAction::PropFile);
        // The names stand in the order of the enum values. The default repeats the field's
        // initializer in the class, as it does for FailOnWarnings below; keep them equal.
        c.Enum("LogLevel", &TAntAction::LogLevel, {"llQuiet", "llNormal", "llVerbose"}, llNormal);
        c.Boolean("EmacsFlag", &TAntAction::EmacsFlag);
        c.Boolean("OutputToLog", &TAntAction::OutputToLog);
        c.String("LogFile", &TAntAction::LogFile);
        c.String("Targets", &TAntAction::Targets);
        c.Boolean("CustomLogger", &TAntAction::CustomLogger);
        c.String("LoggerClass", &TAntAction::LoggerClass);
        c.Boolean("FailOnWarnings", &TAntAction::FailOnWarnings, true);
      });
  return info;
}

// Collects both errors instead of stopping at the first. It looks only at whether the settings are
// filled; expanding them and finding the build file is left to the run.
bool TAntAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  ILWAntOptions* options = AntOptions();
  if (!options || options->GetAntLocation().empty()) {
    errors.AddError("Ant location", "The Ant Location has not been set, please check Tools->Options");
    ok = false;
  }
  if (BuildFile.empty()) {
    errors.AddError("Build File", "The Build File has not been set");
    ok = false;
  }
  return ok;
}

bool TAntAction::Execute() {
  try {
    // Mode 0700 lets only the owner read, write and start the script. The execute bit is needed
    // because the script itself is the program that is run.
    wrapperPath_ = CreateExclusiveTempFile("LWAntWrapper", ".sh", 0700);
  } catch (const std::exception& e) {
    SendMessage(std::string("Failed to create temporary wrapper batch file in Temp directory : ") + e.what(), stError);
    return false;
  }
  TTempFileGuard wrapper(wrapperPath_);
  // A destructor does the clean-up, so it happens on a normal return and when an exception passes
  // through. Being declared after the guard, cleanup is destroyed first, while the guard still
  // exists. A script that cannot be deleted gives a warning and leaves the result of Execute as it
  // is.
  struct Cleanup {
    TAntAction& self;
    TTempFileGuard& wrapper;
    ~Cleanup() {
      if (!wrapper.Remove())
        self.SendMessage(
            "WARNING : Failed to delete wrapper batch file " + wrapper.Path() + " : " + std::strerror(errno),
            stWarning);
      self.wrapperPath_.clear();
    }
  } cleanup{*this, wrapper};
  return TLWExecuteAbstractAction::Execute();
}

bool TAntAction::BuildAntArguments(ICommandLineBuilder& builder) {
  builder.SetSeparator(" ");
  if (!IsVariableDefined("ANT_HOME")) {
    SendMessage("ANT_HOME environment variable not set.", stError);
    return false;
  }
  if (!IsVariableDefined("JAVA_HOME")) {
    SendMessage("JAVA_HOME environment variable not set.", stError);
    return false;
  }
  // The normal level adds no switch.
  AddToolFlags(builder, {{LogLevel == llQuiet, "-quiet"}, {LogLevel == llVerbose, "-verbose"}});

  std::string buildFile;
  if (!ExpandToolArgument(*this, {"-buildfile", "Build File", TArgumentUse::Required}, BuildFile, buildFile))
    return false;
  // Tested after expansion, since the setting itself may hold an expression rather than a path.
  if (!FileExists(buildFile)) {
    SendMessage("Build file does not exist : " + buildFile, stError);
    return false;
  }
  builder.AddArgument("-buildfile", NativePath(buildFile), kArgValue);

  // Lines without an equals sign or with a blank name are skipped. With the lines "a=1" and "a=2",
  // both passes find the first line, so -Da=1 is added twice.
  for (const auto& line : Properties) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    if (Trim(name).empty()) continue;
    // The first line with this name gives the value, as a name=value list does.
    std::string value;
    for (const auto& other : Properties) {
      size_t otherEq = other.find('=');
      if (otherEq != std::string::npos && SameText(other.substr(0, otherEq), name)) {
        // Only the first equals sign divides the line, so "opts=x=y" has the value "x=y".
        value = other.substr(otherEq + 1);
        break;
      }
    }
    std::string expandedName, expandedValue;
    if (!ExpandToolArgument(*this, {"-D", "Property", TArgumentUse::Required}, name, expandedName)) return false;
    // An empty value is a property set to nothing ("b=" gives -Db=), so
    // only a failed expansion stops the run here.
    if (!ExpandToolArgument(*this, {"-D", "Value"}, value, expandedValue)) return false;
    builder.AddFlag("-D" + expandedName + "=" + expandedValue);
  }

  // A property file of blanks only is no property file.
  std::string propFile;
  const TToolArgument propFileRow{"-propertyfile", "Property file"};
  // Expanded before the blank test, so an expression that yields only blanks also counts as no
  // file.
  if (!ExpandToolArgument(*this, propFileRow, PropFile, propFile)) return false;
  if (!Trim(propFile).empty()) AddExpandedToolArgument(builder, propFileRow, propFile);
  AddToolFlags(builder, {{EmacsFlag, "-emacs"}});
  // The file name is required only while OutputToLog is set; a name left over from earlier cannot
  // stop the run. LoggerClass depends on CustomLogger in the same way.
  if (OutputToLog && !AddToolArgument(*this, builder, {"-logfile", "Logfile", TArgumentUse::Required}, LogFile))
    return false;
  if (CustomLogger &&
      !AddToolArgument(*this, builder, {"-logger", "Custom Logger Class", TArgumentUse::Required, kArgPath},
                       LoggerClass))
    return false;
  // Targets are added last and as raw text, so that ShellWords makes one word of each. They may be
  // empty, in which case Ant runs the project's default target.
  return AddToolArgument(*this, builder, {"", "Targets", TArgumentUse::Optional, kArgRaw}, Targets);
}

std::string TAntAction::WrapperScript(const std::string& antCommand) {
  // The exit code has to be saved straight after the Ant command, because echo would overwrite $?.
  // The final exit hands it on to InterpretResult.
  return "#!/bin/sh\n" + antCommand +
         "\n"
         "code=$?\n"
         "echo \"Ant.bat returned exit code $code\"\n"
         "exit $code\n";
}

bool TAntAction::GetCommandLine(ICommandLineBuilder& /*builder*/) {
  // The arguments go into a local list because they end up in the script, not on the command line
  // of the script.
  TCommandLine antArguments;
  if (!BuildAntArguments(antArguments)) return false;
  ILWAntOptions* options = AntOptions();
  std::string location;
  if (!TryExpandExpression("Ant Location", options ? options->GetAntLocation() : std::string(), location, true)) {
    SendMessage("Ant.bat not found, check location in Options", stError);
    return false;
  }
  // The program path is quoted like the arguments, so a folder name with a blank does not split
  // the command.
  std::string command = ShellSingleQuote(NativePath(location));
  for (const auto& word : ShellWords(antArguments)) command += " " + ShellSingleQuote(word);
  SendMessage("Ant Command : " + command, stInfo);
  try {
    // Fills the file that Execute created. If that fails the run is refused, as the script would
    // lack the command.
    WriteExistingFile(wrapperPath_, WrapperScript(command));
  } catch (const std::exception& e) {
    SendMessage("Failed to write out Ant.bat wrapper batch file " + wrapperPath_ + ". Error : " + e.what(), stError);
    return false;
  }
  return true;
}

// The run starts in the build file's folder, and the default passed in is ignored. If the path
// cannot be expanded, the result is empty.
std::string TAntAction::GetStartingDir(const std::string& /*defaultDir*/) {
  std::string buildFile;
  if (!TryExpandExpression("Build File", BuildFile, buildFile, false)) return "";
  return ExtractFilePath(NativePath(buildFile));
}

void TAntAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWExecuteAbstractAction::BeforeExecute(builder);
  // Cleared for each run; otherwise a line from an earlier run could fail this one.
  stdErrSeen_ = false;
}

void TAntAction::OnStdErrData(IProcess& process, const std::string& line) {
  TLWExecuteAbstractAction::OnStdErrData(process, line);
  stdErrSeen_ = true;
}

bool TAntAction::InterpretResult(uint32_t exitCode) {
  // Exit code 0 with a line on standard error fails only when FailOnWarnings is set. A nonzero
  // code fails in either case, without this message.
  if (exitCode == 0 && FailOnWarnings && stdErrSeen_) {
    SendMessage("\"Fail on Warnings\" property enabled. Failing because of Error/Warning log messages.", stError);
    return false;
  }
  return exitCode == 0;
}

void TAntAction::OnFailure(uint32_t /*exitCode*/) { SendMessage("Failed", stError); }

}  // namespace lw
