/*
 * Runs a resource compiler on one script and reports success by its exit code. Execute first
 * resolves the compiler from the release's host variable, then has BuildCommandLine produce the
 * real arguments, a readable copy for the log and the start folder. The process runs with the
 * action's stop event, and its output goes to the log. Failures end as error lines and a false
 * result, not as exceptions.
 */
#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/StrUtils.h"

#include <stdexcept>

namespace lw {

namespace {

// The compiler's arguments. The output name and the include path are
// joined to their switches ("-fo<name>", "-i<path>") and passed whenever
// their setting is set, also when it expands to nothing; the extra
// parameters are the user's own switches, passed as written; the script
// comes last.
constexpr TToolArgument kOutputFile{"-fo", "OutputFileName", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kIncludePath{"-i", "IncludePath", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kExtraParams{"", "ExtraParams", TArgumentUse::Optional, kArgRaw};
constexpr TToolArgument kScriptFile{"", "ScriptFile", TArgumentUse::KeptWhenEmpty, kArgPath};

// A switch and its value as the logged parameters show them: the value in
// double quotes as it stands, whatever it holds, set off by blanks.
std::string ShownSwitchValue(const TToolArgument& row, const std::string& value) {
  return " " + std::string(row.Switch) + "\"" + value + "\" ";
}

// Strips one enclosing pair of quotes. The length test comes first, so front() is not called on an
// empty string and a lone quote is not taken for both ends.
std::string DequotedPath(const std::string& path) {
  return path.size() >= 2 && path.front() == '"' && path.back() == '"' ? path.substr(1, path.size() - 2) : path;
}

}  // namespace

// The default branch covers rc and any value outside the enum.
const char* ResCompilerFileName(TResCompiler compiler) {
  switch (compiler) {
    case brcc32: return "brcc32.exe";
    case cgrc: return "cgrc.exe";
    default: return "rc.exe";
  }
}

const std::vector<int>& OfferedResourceCompilerVersions() {
  static const std::vector<int> versions = [] {
    std::vector<int> v;
    // Each loop includes both ends and relies on the releases between them having consecutive
    // ordinals; a release inserted inside a range is offered without a change here.
    for (int i = Ordinal(TCompilerVersion::Delphi3); i <= Ordinal(TCompilerVersion::Delphi7); ++i) v.push_back(i);
    for (int i = Ordinal(TCompilerVersion::Delphi2005); i <= Ordinal(TCompilerVersion::Delphi13); ++i) v.push_back(i);
    for (int i = Ordinal(TCompilerVersion::BCB3); i <= Ordinal(TCompilerVersion::BCB6); ++i) v.push_back(i);
    return v;
  }();
  return versions;
}

bool ChoosesResCompiler(int compilerVersion) { return compilerVersion >= Ordinal(TCompilerVersion::Delphi2010); }

// Termination can be offered because Execute hands StopEvent() to the running process.
TCustomBorlandResourceCompilerAction::TCustomBorlandResourceCompilerAction() { SetCanTerminate(true); }

const TClassInfo& TCustomBorlandResourceCompilerAction::ClassInfo() {
  using T = TCustomBorlandResourceCompilerAction;
  static const TClassInfo info =
      DefineClass<T>("TCustomBorlandResourceCompilerAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("ScriptFile", &T::ScriptFile);
        c.String("OutputFileName", &T::OutputFileName);
        c.Boolean("VerboseOutput", &T::VerboseOutput);
        // 26 repeats the member's initialiser in the header; change both together.
        c.Integer("CompilerVersion", &T::CompilerVersion, 26);
        c.String("IncludePath", &T::IncludePath);
        c.Boolean("EnableMBCS", &T::EnableMBCS);
        c.String("ExtraParams", &T::ExtraParams);
        // The names stand in the order of the enum's values, 0 to 2.
        c.Enum("ResCompiler", &T::ResCompiler, {"brcc32", "cgrc", "rc"}, rc);
      });
  return info;
}

const TClassInfo& TBorlandResourceCompilerAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TBorlandResourceCompilerAction>(
      "TBorlandResourceCompilerAction", "action.brcc32.execute", &TCustomBorlandResourceCompilerAction::ClassInfo(),
      [](TClassBuilder<TBorlandResourceCompilerAction>&) {});
  return info;
}

// The text before each "=" is a property name from ClassInfo, so renaming a property means
// changing it here and in GetPropertyHelp too.
void TCustomBorlandResourceCompilerAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(),
               {"[Compiler]", "ScriptFile=Script File", "EnableMBCS=Enable MBCS", "VerboseOutput=Verbose Output",
                "CompilerVersion=Compiler Version", "ResCompiler=Resource Compiler", "OutputFileName=Output File Name",
                "IncludePath=Include Path", "ExtraParams=Extra Parameters"});
}

void TCustomBorlandResourceCompilerAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(lines.end(),
               {"ScriptFile=Resource Script File (.rc) to compile", "EnableMBCS=Enable Multi-Byte character Support",
                "VerboseOutput=Enable Verbose Compiler Output",
                "CompilerVersion=Resource Compiler Version (ie brcc32 from which version of Delphi)",
                "ResCompiler=When using Delphi 2010 or above allows you to select which resource compiler to use",
                "OutputFileName=Output File Name", "IncludePath=Include Path",
                "ExtraParams=Use to pass other parameters to brcc32"});
}

// Keeps the base class's verdict and adds its own, so all errors are collected in one pass. The
// script setting is tested as entered, neither expanded nor looked up on disk.
bool TCustomBorlandResourceCompilerAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (ScriptFile.empty()) {
    errors.AddError("Script File", "Script file has not been set");
    ok = false;
  }
  return ok;
}

std::string TCustomBorlandResourceCompilerAction::CompilerExecutable() {
  // Checked before the cast, so only a known ordinal is turned into a variable prefix.
  if (!IsValidCompilerVersion(CompilerVersion))
    throw std::runtime_error("Invalid compiler version : " + std::to_string(CompilerVersion));
  const auto version = static_cast<TCompilerVersion>(CompilerVersion);
  const std::string reference = "%" + CompilerVersionToVariablePrefix(version) + "_BRCC32%";
  const std::string expanded = ExpandExpression(reference, false);
  // A release that is not installed has no variable: its reference stays.
  if (expanded == reference) return "";
  std::string exe = Trim(expanded);
  // With cgrc chosen, C:\Delphi\bin\brcc32.exe becomes C:\Delphi\bin\cgrc.exe; earlier releases
  // keep the variable's own file. The emptiness test matters: without it an empty variable would
  // yield a bare file name, and Execute would no longer see that no compiler was found.
  if (!exe.empty() && ChoosesResCompiler(CompilerVersion))
    exe = IncludeTrailingPathDelimiter(ExtractFileDir(exe)) + ResCompilerFileName(ResCompiler);
  return exe;
}

// Builds two versions side by side, the builder's arguments and the text for the log. An option
// added to one must be added to the other, in the same position, or the log will not match what
// ran.
void TCustomBorlandResourceCompilerAction::BuildCommandLine(ICommandLineBuilder& builder, std::string& scriptFolder,
                                                            std::string& shownParameters) {
  std::string shown;
  AddToolFlags(builder, {{EnableMBCS, "-m"}});
  if (EnableMBCS) shown += " -m ";
  // Set before the first path switch, so that "-fo" and "-i" run straight into their values.
  builder.SetSeparator("");
  if (!OutputFileName.empty()) {
    const std::string output = Trim(ExpandExpression(OutputFileName, true));
    AddExpandedToolArgument(builder, kOutputFile, output);
    shown += ShownSwitchValue(kOutputFile, output);
  }
  AddToolFlags(builder, {{VerboseOutput, "-v"}});
  if (VerboseOutput) shown += " -v ";
  if (!Trim(IncludePath).empty()) {
    const std::string include = Trim(ExpandExpression(IncludePath, true));
    AddExpandedToolArgument(builder, kIncludePath, include);
    shown += ShownSwitchValue(kIncludePath, include);
  }
  const std::string extra = ExpandExpression(ExtraParams, true);
  // Tested after expansion, unlike the two paths above: a variable that expands to blanks adds
  // nothing.
  if (!Trim(extra).empty()) {
    AddExpandedToolArgument(builder, kExtraParams, extra);
    shown += " " + extra + " ";
  }
  const std::string script = ExpandExpression(ScriptFile, true);
  scriptFolder = ExtractFileDir(script);
  AddExpandedToolArgument(builder, kScriptFile, script);
  // Affects the logged text only. C:\My Files\a.rc is shown in quotes, C:\res\a.rc as it is, and a
  // script already starting with a quote is not quoted twice.
  const bool quoteScript = (script.empty() || script.front() != '"') && script.find(' ') != std::string::npos;
  shown += " " + (quoteScript ? "\"" + script + "\"" : script);
  shownParameters = shown;
}

bool TCustomBorlandResourceCompilerAction::Execute() {
  // Declared outside the try so that the handler can still name the compiler.
  std::string exe;
  try {
    exe = CompilerExecutable();
    if (exe.empty()) {
      SendLogMessage("Unable to Execute resource compiler", stError);
      return false;
    }
    TCommandLine builder;
    std::string folder, shownParameters;
    BuildCommandLine(builder, folder, shownParameters);
    // The compiler's path as a command text would show it.
    if (exe.front() != '"' && exe.find(' ') != std::string::npos) exe = '"' + exe + '"';
    SendLogMessage("Running Resource compiler : " + exe);
    SendLogMessage("with : " + shownParameters);
    std::vector<std::string> output;
    // The path loses the quotes added for the log, since it is passed apart from the arguments.
    // Starting in the script's folder lets relative names resolve against that folder.
    const uint32_t exitCode = RunProcess(NativePath(DequotedPath(exe)), builder.GetRealCommandText(),
                                         NativePath(folder), output, &StopEvent());
    // Logged before the exit code is judged, so the compiler's messages also appear when it fails.
    if (!output.empty()) SendLogMessage(JoinStrings(output, "\n"));
    return exitCode == 0;
  } catch (const std::exception& e) {
    SendLogMessage("Unable to Execute Resource Compiler (" + exe + ") : " + exe, stError);
    SendLogMessage(std::string("--> ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
