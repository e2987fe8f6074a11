/*
 * Turns the settings into one Dotfuscator run and judges its exit code. Validate checks that the
 * program path and the configuration file are set; GetCommandLine expands the texts and builds the
 * arguments, and stops the run by returning false when an expansion fails or the file is missing.
 * The program path comes from the shared Dotfuscator options, which may be absent, so their
 * pointer is tested before each use.
 */
#include "PlugIns/DotNetFrameWork/LWDotfuscatorAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotfuscatorOptions.h"
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/Utf16Text.h"

namespace lw {

TLWDotfuscatorAction::TLWDotfuscatorAction() {
  LiveCapture = true;
  RedirectStdErr = true;
}

const TClassInfo& TLWDotfuscatorAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWDotfuscatorAction>(
      "TLWDotfuscatorAction", "action.dotfuscator.execute", &TLWExecuteAbstractAction::ClassInfo(),
      [](TClassBuilder<TLWDotfuscatorAction>& c) {
        c.Boolean("InvestigateOnly", &TLWDotfuscatorAction::InvestigateOnly);
        c.List("Properties", &TLWDotfuscatorAction::Properties);
        c.String("ConfigurationFile", &TLWDotfuscatorAction::ConfigurationFile);
        // The names stand in the order of the enum; a setting that is not stored falls back to
        // dvNormal.
        c.Enum("Verbosity", &TLWDotfuscatorAction::Verbosity, {"dvQuiet", "dvNormal", "dvVerbose"}, dvNormal);
        c.Boolean("ShowDotfuscatorWindow", &TLWDotfuscatorAction::ShowDotfuscatorWindow);
      });
  return info;
}

void TLWDotfuscatorAction::GetPropertyAlias(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyAlias(lines);
  for (const char* line :
       {"[Dotfuscator]", "InvestigateOnly=Investigate Only", "Properties=Properties",
        "ConfigurationFile=Configuration File", "Verbosity=Verbosity", "ShowDotfuscatorWindow=Show Dotfuscator Window"})
    lines.push_back(line);
}

void TLWDotfuscatorAction::GetPropertyHelp(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyHelp(lines);
  for (const char* line :
       {"InvestigateOnly=If activated, Dotfuscator runs without writing anything to the output. For testing only",
        "Properties=List of additional properties needéd to configure the configuration file. Optional",
        "ConfigurationFile=THe file containing the configuration for the obfuscation. This file should be created "
        "in the Dotfuscator GUI. Required",
        "Verbosity=Sets the analysis report level.",
        "ShowDotfuscatorWindow=Show Dotfuscator window, useful for community edition as it pops up a dialog"})
    lines.push_back(line);
}

// Both checks run before returning, so one pass lists both problems. The first entry also carries
// the options object, since the path is kept there and not in the action.
bool TLWDotfuscatorAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  ILWDotfuscatorOptions* options = DotfuscatorOptions();
  if (!options || options->GetDotfuscatorExe().empty()) {
    errors.AddError("Dotfuscation Option", "Dotfuscator Executable path not set", DotfuscatorOptionsObject());
    ok = false;
  }
  if (ConfigurationFile.empty()) {
    errors.AddError("Configuration File", "Configuration file is not set");
    ok = false;
  }
  return ok;
}

std::string TLWDotfuscatorAction::GetExecutable() {
  ILWDotfuscatorOptions* options = DotfuscatorOptions();
  // Without registered options the path is empty, the same case that Validate reports as not set.
  return options ? options->GetDotfuscatorExe() : std::string();
}

std::string TLWDotfuscatorAction::GetStartingDir(const std::string& /*defaultDir*/) {
  std::string file;
  // The folder is taken from the expanded name, since an expression may itself supply the
  // directory part. A failed expansion gives an empty folder.
  if (!TryExpandExpression("Configuration File", ConfigurationFile, file, true)) return "";
  return ExtractFilePath(file);
}

namespace {

// Raw, because PropertyText has already put the quotes around each value; the configuration file
// below is a plain value.
constexpr TToolArgument kProperties{"", "Properties", TArgumentUse::Optional, kArgRaw};
constexpr TToolArgument kConfigurationFile{"", "Configuration File", TArgumentUse::Required, kArgValue};
// The names and values of the property lines; a failed expansion is
// reported by the expander's reason, as it always was.
// clang-format off
constexpr TToolArgument kPropertyName{"", "Property name", TArgumentUse::Optional, kArgRaw, false, TExpansionReport::ReasonAlone};
constexpr TToolArgument kPropertyValue{"", "Property value", TArgumentUse::Optional, kArgRaw, false, TExpansionReport::ReasonAlone};
// clang-format on

}  // namespace

// The lines "a=1" and "key=x y" become a="1",key="x y". Names and values are expanded separately,
// after the split, so an "=" or a comma inside an expanded value cannot change how the pairs are
// divided.
bool TLWDotfuscatorAction::PropertyText(std::string& text) {
  text.clear();
  for (const std::string& line : Properties) {
    // The length counts UTF-16 units, not bytes, so an accented letter counts as one. "a=" has two
    // and is left out; "a=1" has three and stays.
    if (Utf16Length(line) <= 2) continue;
    const size_t eq = line.find('=');
    std::string name, value;
    // Only the first "=" divides the line, so "a=b=c" has the value "b=c". Without an "=", substr
    // takes the whole line as the name and the value is empty.
    if (!ExpandToolArgument(*this, kPropertyName, line.substr(0, eq), name)) return false;
    if (!ExpandToolArgument(*this, kPropertyValue, eq == std::string::npos ? std::string() : line.substr(eq + 1),
                            value))
      return false;
    // The tool reads name="value" pairs inside its one "/p=" argument.
    text += name + "=" + DoubleQuoteString(value, true) + ",";
  }
  // Every pair ends in a comma; the last one is dropped here, and the test keeps pop_back off an
  // empty string.
  if (!text.empty()) text.pop_back();
  return true;
}

bool TLWDotfuscatorAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Derived anew at each build, so the window follows the current setting.
  HideWindow = !ShowDotfuscatorWindow;
  // dvNormal adds no switch, since it matches neither verbosity test.
  AddToolFlags(builder, {{Verbosity == dvQuiet, "/q"}, {Verbosity == dvVerbose, "/v"}, {InvestigateOnly, "/i"}});
  // The quoted values stand in the command text as they are, so the tool
  // reads "/p=" and every pair as one argument.
  std::string properties;
  if (!PropertyText(properties)) return false;
  if (!properties.empty()) AddExpandedToolArgument(builder, kProperties, "/p=" + properties);

  std::string file;
  // Expanded before the file test, which needs the real path and not the expression.
  if (!ExpandToolArgument(*this, kConfigurationFile, ConfigurationFile, file)) return false;
  if (!FileExists(file)) {
    SendMessage("Error: Configuration file does not exists or not specified", stError);
    return false;
  }
  AddExpandedToolArgument(builder, kConfigurationFile, file);
  // Logged after the last argument has been added, so the text shows the whole command line.
  if (Verbosity != dvQuiet) SendMessage("Using commandline: " + builder.GetCommandText(), stInfo);
  return true;
}

bool TLWDotfuscatorAction::InterpretResult(uint32_t exitCode) {
  // A quiet run that succeeds logs only "Done". Any other run shows its code in hexadecimal, so a
  // failure is reported even when quiet.
  if (exitCode == 0 && Verbosity == dvQuiet) SendMessage("Done", stSuccess);
  else SendMessage("Return value is: $" + ExitCodeHex(exitCode), exitCode == 0 ? stSuccess : stError);
  // The script hook receives the verdict and the code, and its answer becomes the result of the
  // action.
  return OnInterpretResultScript(exitCode == 0, exitCode);
}

}  // namespace lw
