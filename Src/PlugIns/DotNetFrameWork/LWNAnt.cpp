/*
 * Turns the settings of a NAnt action into a command line for nant.exe. Validate checks the stored
 * settings, while GetCommandLine expands them, makes sure that the program and the build file
 * exist, and then adds the switches in order, with the targets last. It reads the version of
 * nant.exe on the way, because that decides the framework switch. A step that fails returns false
 * at once and leaves the builder partly filled, so its content counts only after true.
 */
#include "PlugIns/DotNetFrameWork/LWNAnt.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWNAntOptions.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/PeVersionInfo.h"
#include "Platform/StrUtils.h"

#include <charconv>
#include <exception>

namespace lw {

// Version "0.85" parses to the same double as the literal 0.85, so the >= test against
// kTargetFrameworkVersion holds exactly at the limit. An unreadable version gives 0, which selects
// the older switch.
double NAntProgramVersion(const std::string& program) {
  TPeVersionInfo info;
  try {
    if (!ReadPeVersionInfo(program, info) || !info.HasFixedInfo) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  // Major and minor written as a decimal number, so minor 85 gives 0.85
  // and minor 9 gives 0.9; read back with a point whatever the locale.
  const std::string text = std::to_string(info.FileVersion[0]) + "." + std::to_string(info.FileVersion[1]);
  double version = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
  return ec == std::errc() && end == text.data() + text.size() ? version : 0;
}

TNAntAction::TNAntAction() {
  LiveCapture = true;
  RedirectStdErr = true;
  OutputCodePage = 65001;
}

// The enum names stand in the order of the enumerators, and the defaults repeat the member
// initialisers; change them together.
const TClassInfo& TNAntAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TNAntAction>(
      "TNAntAction", "action.nant.execute", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<TNAntAction>& c) {
        c.String("BuildFile", &TNAntAction::BuildFile);
        c.List("Properties", &TNAntAction::Properties);
        c.String("PropFile", &TNAntAction::PropFile);
        c.Enum("LogLevel", &TNAntAction::LogLevel, {"llQuiet", "llNormal", "llVerbose", "llDebug"}, llNormal);
        c.Boolean("OutputToLog", &TNAntAction::OutputToLog);
        c.String("LogFile", &TNAntAction::LogFile);
        c.String("Targets", &TNAntAction::Targets);
        c.Enum("IndentLevel", &TNAntAction::IndentLevel, {"iDefault", "i0", "i1", "i2", "i3", "i4", "i5", "i6"},
               iDefault);
        c.Boolean("NoLogo", &TNAntAction::NoLogo);
        c.String("Framework", &TNAntAction::Framework);
      });
  return info;
}

// The checks do not stop at the first error, so a missing location and a missing build file are
// reported together.
bool TNAntAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  ILWNAntOptions* options = NAntOptions();
  if (!options || options->GetNAntLocation().empty()) {
    errors.AddError("NAnt Options", "Path to nant.exe not defined", NAntOptionsObject());
    ok = false;
  }
  if (BuildFile.empty()) {
    errors.AddError("Build File", "Build file has not been set");
    ok = false;
  }
  return ok;
}

std::string TNAntAction::GetExecutable() {
  ILWNAntOptions* options = NAntOptions();
  return options ? options->GetNAntLocation() : std::string();
}

// Runs NAnt in the build file's own folder; defaultDir is not used, and a failed expansion gives
// an empty string.
std::string TNAntAction::GetStartingDir(const std::string& /*defaultDir*/) {
  std::string buildFile;
  if (!TryExpandExpression("Starting Dir", BuildFile, buildFile, false)) return "";
  return ExtractFilePath(buildFile);
}

// Names are compared without regard to case, so the lines "a=1" and "A=2" give -D:a=1 and -D:A=1.
// Only the first "=" splits a line: "a=b=c" has the value "b=c".
bool TNAntAction::AddProperties(ICommandLineBuilder& builder) {
  // The value of a name is the first line's that has it, as a name=value
  // list looks values up.
  const auto valueOf = [this](const std::string& name) {
    for (const auto& line : Properties) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos && SameText(line.substr(0, eq), name)) return line.substr(eq + 1);
    }
    return std::string();
  };
  for (const auto& line : Properties) {
    const size_t eq = line.find('=');
    const std::string name = eq == std::string::npos ? std::string() : line.substr(0, eq);
    // Skips lines without "=", and lines such as "=5" whose name is blank.
    if (Trim(name).empty()) continue;
    std::string expandedName, expandedValue;
    if (!ExpandToolArgument(*this, {"-D:", "Property", TArgumentUse::Required}, name, expandedName)) return false;
    if (!ExpandToolArgument(*this, {"-D:", "Value", TArgumentUse::Required}, valueOf(name), expandedValue))
      return false;
    // One argument, quoted by the builder when it holds a blank or a quote.
    builder.AddArgument("-D:", expandedName + "=" + expandedValue, kArgValue);
  }
  return true;
}

bool TNAntAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Must come before the arguments, so that a switch and its value join without a gap, as in
  // "-indent:3".
  builder.SetSeparator("");
  const std::string program = ExpandExpression(GetExecutable(), false);
  if (!FileExists(program)) {
    SendMessage("[" + program + "] not found, check location in Options", stError);
    return false;
  }
  const bool targetFramework = NAntProgramVersion(program) >= kTargetFrameworkVersion;

  // At most one of these is added; llNormal needs no switch.
  AddToolFlags(builder,
               {{LogLevel == llQuiet, "-quiet"}, {LogLevel == llVerbose, "-verbose"}, {LogLevel == llDebug, "-debug"}});

  std::string buildFile;
  if (!ExpandToolArgument(*this, {"-buildfile:", "Build File", TArgumentUse::Required}, BuildFile, buildFile))
    return false;
  if (!FileExists(buildFile)) {
    SendMessage("Build file does not exist : " + buildFile, stError);
    return false;
  }
  builder.AddArgument("-buildfile:", buildFile, kArgValue);

  if (!AddToolArgument(*this, builder,
                       {targetFramework ? "-targetframework:" : "-defaultframework:", "Target Framework"}, Framework))
    return false;
  if (!AddProperties(builder)) return false;
  // A log file name kept while OutputToLog is off is ignored.
  if (OutputToLog && !AddToolArgument(*this, builder, {"-logfile:", "Logfile", TArgumentUse::Required}, LogFile))
    return false;
  AddToolFlags(builder, {{NoLogo, "-nologo"}});
  // i0 has the value 1, so i3 gives 4 - 1 = 3. iDefault lies outside the range and adds no switch.
  if (IndentLevel >= i0 && IndentLevel <= i6)
    builder.AddArgument("-indent:", std::to_string(static_cast<int>(IndentLevel) - static_cast<int>(i0)), kArgValue);
  // Raw, so that the blanks between several targets keep separating them.
  return AddToolArgument(*this, builder, {"", "Targets", TArgumentUse::Optional, kArgRaw}, Targets);
}

}  // namespace lw
