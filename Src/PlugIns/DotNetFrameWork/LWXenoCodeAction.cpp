/*
 * Turns a stored set of XenoCode settings into one run of the command-line tool. Validate checks
 * the raw texts beforehand; GetCommandLine then expands them, checks them again where expansion
 * can change the answer, and hands them to the builder in a fixed order. The chosen version runs
 * through all of it: it picks the executable through the shared options object and decides the
 * form of some switches. A helper that returns false has stopped the whole command line, and
 * InterpretResult turns the exit code into a message and the final outcome.
 */
#include "PlugIns/DotNetFrameWork/LWXenoCodeAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"

namespace lw {

namespace {

// The pass phrase goes to the tool always in double quotes and never into
// the logged text.
constexpr TToolArgument kPassPhrase = PasswordArgument("/passphrase", "Passphrase", kArgQuoted);
constexpr TToolArgument kSourceMsi{"/msi", "Path to source MSI", TArgumentUse::Optional, kArgPath};
// A failed expansion of these is reported by the expander's reason, as it
// always was; the configuration file is checked to exist, a set map file is
// passed even when it expands to nothing.
// clang-format off
constexpr TToolArgument kConfigFile{"", "Configuration File", TArgumentUse::Optional, kArgValue, false, TExpansionReport::ReasonAlone};
constexpr TToolArgument kMapFile{"/m", "Map File", TArgumentUse::KeptWhenEmpty, kArgPath, false, TExpansionReport::ReasonAlone};
// clang-format on

}  // namespace

// A new action starts with the version from the options; where the host has no options object, the
// XenoCode2007 given in the class stays. Asking for the version can set off the options' search
// for installed programs.
TLWXenoCodeAction::TLWXenoCodeAction() {
  if (ILWXenoCodeOptions* options = XenoCodeOptions()) XenoCodeVersion = options->GetXenoCodeVersion();
}

const TClassInfo& TLWXenoCodeAction::ClassInfo() {
  using T = TLWXenoCodeAction;
  // Built once, at the first call, and chained to the base action's class info. The published
  // names are tied to the fields here, so a renamed field can keep its published name.
  static const TClassInfo info = DefineClass<T>(
      "TLWXenoCodeAction", "action.xenocode.execute", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("ConfigFile", &T::ConfigFile);
        c.String("OutputFolder", &T::OutputFolder);
        c.String("MapFile", &T::MapFile);
        c.List("Watermarks", &T::Watermarks);
        // The names stand in the order of TXenoCodePreset, which differs from the order of the
        // page's list: xcpNull is fourth here and last there.
        c.Enum("Preset", &T::Preset,
               {"xcpUseDefault", "xcpAgressive", "xcpConservative", "xcpNull", "xpcSize", "xpcMeta"}, xcpUseDefault);
        c.String("PassPhrase", &T::PassPhrase).encrypted = true;
        c.Boolean("EncryptStrings", &T::EncryptStrings);
        c.Enum("XenoCodeVersion", &T::XenoCodeVersion,
               {"XenoCode2004", "XenoCode2005", "XenoCode2006", "XenoCode2007", "XenoCode2008"}, XenoCode2007);
        c.String("PathPrefix", &T::PathPrefix);
        c.String("PathReplacement", &T::PathReplacement);
        c.Boolean("SuppressMarker", &T::SuppressMarker);
        c.String("MSIPath", &T::MSIPath);
      });
  return info;
}

// Collects all the errors instead of stopping at the first, so ok is only ever lowered after the
// base class has had its say. The tests see the texts as typed: a path pattern made of a variable
// that expands to nothing passes here and is caught by AddPathMap.
bool TLWXenoCodeAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  // GetExecutable asks the options, which look for the program while its location is empty, so
  // this error means that the search found nothing either, or that there are no options.
  if (GetExecutable().empty()) {
    errors.AddError("XenoCode Option", "XenoCode Executable path not set", XenoCodeOptionsObject());
    ok = false;
  }
  if (ConfigFile.empty()) {
    errors.AddError("Configuration File", "Configuration file is not set");
    ok = false;
  }
  // The two patterns are valid only as a pair. Both empty is fine and gives no path map.
  if (PathPrefix.empty() && !PathReplacement.empty()) {
    errors.AddError("Path Prefix", "You must specify a path prefix pattern if you specify a path replacement pattern");
    ok = false;
  } else if (!PathPrefix.empty() && PathReplacement.empty()) {
    errors.AddError("Path Replacement",
                    "You must specify a path replacement pattern if you specify a path prefix pattern");
    ok = false;
  }
  return ok;
}

std::string TLWXenoCodeAction::GetExecutable() {
  ILWXenoCodeOptions* options = XenoCodeOptions();
  return options ? options->GetXenoCodeExe(XenoCodeVersion) : std::string();
}

// The tool starts in the folder of the expanded configuration file, and the default folder passed
// in is ignored. An expansion that fails gives an empty string.
std::string TLWXenoCodeAction::GetStartingDir(const std::string& /*defaultDir*/) {
  std::string file;
  if (!TryExpandExpression("Configuration File", ConfigFile, file, true)) return "";
  return ExtractFilePath(file);
}

// Returns false only when the preset does not fit the version, which ends GetCommandLine. The
// default preset adds no switch at all. Size and meta leave the switch for the version check
// below: xpcMeta with XenoCode2005 gives "/p" with "meta", while with XenoCode2004 it sends an
// error and adds nothing.
bool TLWXenoCodeAction::AddPreset(ICommandLineBuilder& builder) {
  switch (Preset) {
    case xcpUseDefault: return true;
    case xcpAgressive: builder.AddArgument("/p", "aggr", kArgValue); return true;
    case xcpConservative: builder.AddArgument("/p", "cons", kArgValue); return true;
    case xcpNull: builder.AddArgument("/p", "null", kArgValue); return true;
    case xpcSize:
    case xpcMeta: break;
  }
  const bool size = Preset == xpcSize;
  if (XenoCodeVersion == XenoCode2004) {
    SendMessage(size ? "Size preset not applicable for XenoCode 2004" : "Meta preset not applicable for XenoCode 2004",
                stError);
    return false;
  }
  builder.AddArgument("/p", size ? "size" : "meta", kArgValue);
  return true;
}

// Both patterns are expanded before they are compared, because only the expanded texts show
// whether the pair is complete. Two empty results mean that no path map is wanted and count as
// success; one empty result is an error.
bool TLWXenoCodeAction::AddPathMap(ICommandLineBuilder& builder) {
  std::string prefix, replacement;
  if (!TryExpandExpression("Path Prefix Pattern", PathPrefix, prefix, false)) return false;
  if (!TryExpandExpression("Path replacement pattern", PathReplacement, replacement, false)) return false;
  if (prefix.empty() && replacement.empty()) return true;
  if (prefix.empty() || replacement.empty()) {
    SendMessage("You must specify both a path prefix pattern and a path replacement pattern (or neither)", stError);
    return false;
  }
  // Two quoted patterns after the switch, each quoted by the command-line
  // rules so that a pattern ending in a backslash keeps its closing quote.
  builder.AddArgument("/pathmap", QuoteCommandLineArgument(prefix) + " " + QuoteCommandLineArgument(replacement),
                      kArgRaw);
  return true;
}

// The order of the steps is the order of the arguments, with the configuration file first. Any
// step that fails returns false at once, and the builder then holds only a part of the line. The
// output folder is created on the way, so calling this has an effect on the disk even before the
// tool runs.
bool TLWXenoCodeAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(" ");
  std::string config;
  if (!ExpandToolArgument(*this, kConfigFile, ConfigFile, config)) return false;
  if (!FileExists(config)) {
    SendMessage("Project/Configuration File not specified or not found. Unable to continue", stError);
    return false;
  }
  // The text was expanded above for the existence check, so the variant for expanded text is used
  // and the tool gets exactly the name that was checked.
  AddExpandedToolArgument(builder, kConfigFile, config);

  std::string folder;
  if (!TryExpandExpression("Output directory", OutputFolder, folder, false)) return false;
  // With the program at C:\Tools\xbuild.exe and no folder given, the output goes to
  // C:\Tools\XenoCode. The test comes after the expansion, so a variable that expands to nothing
  // leads here too.
  if (folder.empty()) folder = IncludeTrailingPathDelimiter(ExtractFileDir(GetExecutable())) + "XenoCode";
  if (!CreateOutputFolder(*this, folder, "Could not create output folder ", ". Unable to continue.")) return false;
  // For 2004 the folder is passed bare, without a switch, so its place right after the
  // configuration file matters; later versions take it after "/o".
  builder.AddArgument(XenoCodeVersion == XenoCode2004 ? "" : "/o", folder, kArgPath);

  // The emptiness test looks at the text as typed. It is needed because kMapFile is kept when
  // empty: without it, an action with no map file would still pass the switch.
  if (!MapFile.empty() && !AddToolArgument(*this, builder, kMapFile, MapFile)) return false;
  // A watermark that does not expand is passed as typed.
  for (const std::string& line : Watermarks) builder.AddArgument("/w", ExpandExpression(line, false), kArgPath);
  if (!AddPreset(builder)) return false;
  // Not expanded: a pass phrase is taken as typed.
  AddExpandedToolArgument(builder, kPassPhrase, PassPhrase);
  AddToolFlags(builder, {{EncryptStrings, "/allstrings"}, {SuppressMarker, "/suppressmarker"}});

  if (!AddToolArgument(*this, builder, kSourceMsi, MSIPath)) return false;
  if (!AddPathMap(builder)) return false;
  // The complete command line is logged only when there is no pass phrase to show; with one,
  // nothing is logged here.
  if (PassPhrase.empty()) SendMessage("Using command-line: " + builder.GetCommandText(), stInfo);
  return true;
}

// Zero is the only exit code taken as success; others are shown in hexadecimal after a "$". The
// message does not settle the result: the script hook gets the success flag and the code, and its
// answer is returned.
bool TLWXenoCodeAction::InterpretResult(uint32_t exitCode) {
  if (exitCode == 0) SendMessage("Done", stSuccess);
  else SendMessage("Return value is: $" + ExitCodeHex(exitCode), stError);
  return OnInterpretResultScript(exitCode == 0, exitCode);
}

}  // namespace lw
