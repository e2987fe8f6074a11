/*
 * Runs three .NET tools, the strong name tool, the assembly linker and the IIS registration tool,
 * with options the user types freely. Each action stores an option text and a starting folder,
 * requires the folder, and passes the text on through AddGenericToolOptions. The IIS action also
 * watches the tool's output: GetCommandLine sets runOk_, the output handlers can clear it, and
 * InterpretResult combines it with the exit code, so the calls depend on that order.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolActions.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

// The three actions have different base classes, so their two common settings are published
// through a template that needs just the members Options and StartDir in T.
template <class T>
void DefineGenericSettings(TClassBuilder<T>& c) {
  c.String("Options", &T::Options);
  c.String("StartDir", &T::StartDir);
}

// The lines of the IIS registration tool's usage text and argument error.
constexpr const char* kIISRejectedTexts[] = {"Invalid arguments", "ASP.NET REGISTRATION OPTIONS"};

}  // namespace

bool AddGenericToolOptions(TLWAction& action, ICommandLineBuilder& builder, const std::string& options) {
  // The user's text as it stands: the tool splits it as it would split a
  // command line typed in a console.
  static constexpr TToolArgument kOptions{"", "Options", TArgumentUse::Optional, kArgRaw};
  // Because the text goes in raw, quoting is up to the user: a path with a space, as in -k "C:\My
  // Keys\a.snk", needs its quotes in Options itself.
  builder.SetSeparator(" ");
  return AddToolArgument(action, builder, kOptions, options);
}

// ------------------------------------------------------------- TSNGenericSN

const TClassInfo& TSNGenericSN::ClassInfo() {
  using T = TSNGenericSN;
  static const TClassInfo info = DefineClass<T>("TSNGenericSN", "action.dotnet.sn.execute", &TSNBaseAction::ClassInfo(),
                                                [](TClassBuilder<T>& c) { DefineGenericSettings(c); });
  return info;
}

bool TSNGenericSN::Validate(ILWActionValidationError& errors) {
  // An empty Options is accepted, in line with its Optional use in the command line; the folder is
  // the one setting this class insists on.
  return ReportValidation(errors, TSNBaseAction::Validate(errors),
                          {{StartDir.empty(), "Starting directory", "Starting directory has not been set"}});
}

bool TSNGenericSN::GetCommandLine(ICommandLineBuilder& builder) {
  return AddGenericToolOptions(*this, builder, Options);
}

// The folder proposed by the caller is ignored in favour of the action's own StartDir, which
// Validate requires.
std::string TSNGenericSN::GetStartingDir(const std::string&) { return ExpandWorkingDirectory(*this, StartDir); }

// ------------------------------------------------------------------- AL

TALBaseAction::TALBaseAction() { SetOverrideSDKDefault(false); }

const TClassInfo& TALBaseAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TALBaseAction>("TALBaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

const TClassInfo& TALGenericAL::ClassInfo() {
  using T = TALGenericAL;
  static const TClassInfo info = DefineClass<T>("TALGenericAL", "action.dotnet.al", &TALBaseAction::ClassInfo(),
                                                [](TClassBuilder<T>& c) { DefineGenericSettings(c); });
  return info;
}

bool TALGenericAL::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TALBaseAction::Validate(errors),
                          {{StartDir.empty(), "Working folder", "Working folder has not been set"}});
}

bool TALGenericAL::GetCommandLine(ICommandLineBuilder& builder) {
  return AddGenericToolOptions(*this, builder, Options);
}

std::string TALGenericAL::GetStartingDir(const std::string&) { return ExpandWorkingDirectory(*this, StartDir); }

// ------------------------------------------------------ IIS registration

const TClassInfo& TASPIISRegBaseAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TASPIISRegBaseAction>("TASPIISRegBaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

const TClassInfo& TASPIISRegGeneric::ClassInfo() {
  using T = TASPIISRegGeneric;
  static const TClassInfo info =
      DefineClass<T>("TASPIISRegGeneric", "action.dotnet.aspnet.iis", &TASPIISRegBaseAction::ClassInfo(),
                     [](TClassBuilder<T>& c) { DefineGenericSettings(c); });
  return info;
}

bool TASPIISRegGeneric::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TASPIISRegBaseAction::Validate(errors),
                          {{StartDir.empty(), "Working folder", "Working folder has not been set"}});
}

bool TASPIISRegGeneric::GetCommandLine(ICommandLineBuilder& builder) {
  if (!AddGenericToolOptions(*this, builder, Options)) return false;
  // Starts each run with a clean result, so a rejection seen in an earlier run of the same action
  // does not fail this one. From here on the flag is only ever cleared, never set again.
  runOk_ = true;
  return true;
}

std::string TASPIISRegGeneric::GetStartingDir(const std::string&) { return ExpandWorkingDirectory(*this, StartDir); }

void TASPIISRegGeneric::OnStdOutData(IProcess& process, const std::string& line) {
  TASPIISRegBaseAction::OnStdOutData(process, line);
  // The match is case-sensitive and may lie anywhere in the line. One hit settles the run: later
  // ordinary lines do not restore the flag.
  for (const char* text : kIISRejectedTexts)
    if (line.find(text) != std::string::npos) runOk_ = false;
}

void TASPIISRegGeneric::OnStdErrData(IProcess& process, const std::string& line) {
  TASPIISRegBaseAction::OnStdErrData(process, line);
  // Whatever the line says, output on the error stream counts as failure, even when the tool exits
  // with 0.
  runOk_ = false;
}

bool TASPIISRegGeneric::InterpretResult(uint32_t exitCode) {
  // Both signs must be good. Exit code 0 after a line with "Invalid arguments" gives false, and so
  // does exit code 1 with unremarkable output. The script hook receives this verdict with the
  // unchanged exit code, and its return value is the final result.
  return OnInterpretResultScript(exitCode == 0 && runOk_, exitCode);
}

}  // namespace lw
