/*
 * Builds the command lines for the .NET strong name tool: making, installing and extracting keys,
 * and verifying and re-signing assemblies. Each action checks its stored settings in Validate,
 * then expands them in GetCommandLine and adds them as a switch with its file followed by any
 * second argument. Where two arguments are needed, both are expanded before either is added, so a
 * failure leaves the builder as it was. The actions share a base that registers no properties of
 * its own, and only verification interprets the tool's exit code itself.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetSNAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

const std::vector<std::string> kExtractFromNames = {"extractFromKeyFile", "extractFromAssembly",
                                                    "extractFromContainer"};
const std::vector<std::string> kExtractToNames = {"extractToKeyFile", "extractToCSV", "extractToClipboard"};

// The pairs of source and destination the tool can extract, with its switch.
struct TExtractPair {
  TSNExtractFromType From;
  TSNExtractToType To;
  const char* Switch;
};
// A pair not listed here is refused, such as assembly to CSV. CSV and clipboard share "-o"; what
// sets them apart is whether a destination follows the source. Each pair appears once, so the
// order of the rows does not matter.
constexpr TExtractPair kExtractPairs[] = {
    {TSNExtractFromType::extractFromAssembly, TSNExtractToType::extractToKeyFile, "-e"},
    {TSNExtractFromType::extractFromKeyFile, TSNExtractToType::extractToCSV, "-o"},
    {TSNExtractFromType::extractFromKeyFile, TSNExtractToType::extractToClipboard, "-o"},
    {TSNExtractFromType::extractFromKeyFile, TSNExtractToType::extractToKeyFile, "-p"},
    {TSNExtractFromType::extractFromContainer, TSNExtractToType::extractToKeyFile, "-pc"},
};

}  // namespace

// ------------------------------------------------------------ TSNBaseAction

TSNBaseAction::TSNBaseAction() { SetOverrideSDKDefault(false); }

const TClassInfo& TSNBaseAction::ClassInfo() {
  // Adds no properties; it gives the actions below a common parent in the class system, itself
  // linked to TLWDotNetAction.
  static const TClassInfo info =
      DefineClass<TSNBaseAction>("TSNBaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

// ------------------------------------------------------- TSNGenerateKeyPair

const TClassInfo& TSNGenerateKeyPair::ClassInfo() {
  using T = TSNGenerateKeyPair;
  static const TClassInfo info =
      DefineClass<T>("TSNGenerateKeyPair", "action.dotnet.sn.keypair.generate", &TSNBaseAction::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.String("OutputFile", &T::OutputFile); });
  return info;
}

// Looks at the setting as stored, before any expression in it is expanded; the expanded text is
// first seen in GetCommandLine.
bool TSNGenerateKeyPair::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TSNBaseAction::Validate(errors),
                          {{OutputFile.empty(), "Output file", "Output filename has not been set"}});
}

bool TSNGenerateKeyPair::GetCommandLine(ICommandLineBuilder& builder) {
  // The tool expects the switch and its file as separate arguments, so a blank stands between
  // them, as in "-k key.snk".
  builder.SetSeparator(" ");
  return AddToolArgument(*this, builder, {"-k", "Output File", TArgumentUse::Required}, OutputFile);
}

// -------------------------------------------------------- TSNVerifyAssembly

const TClassInfo& TSNVerifyAssembly::ClassInfo() {
  using T = TSNVerifyAssembly;
  static const TClassInfo info = DefineClass<T>("TSNVerifyAssembly", "action.dotnet.sn.verify",
                                                &TSNBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("Assembly", &T::Assembly);
                                                  c.Boolean("Force", &T::Force);
                                                  c.Boolean("FailIfValid", &T::FailIfValid);
                                                });
  return info;
}

bool TSNVerifyAssembly::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TSNBaseAction::Validate(errors),
                          {{Assembly.empty(), "Assembly", "Assembly filename has not been set"}});
}

bool TSNVerifyAssembly::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(" ");
  // Force changes only the switch: "-vf" verifies even where verification has been turned off for
  // the assembly. The assembly is passed the same way in both cases.
  return AddToolArgument(*this, builder, {Force ? "-vf" : "-v", "Assembly", TArgumentUse::Required}, Assembly);
}

// FailIfValid turns the test around: exit code 0 then counts as failure and any other code as
// success, while without it only 0 succeeds. That verdict goes with the unchanged exit code to
// OnInterpretResultScript, whose answer is the final one.
bool TSNVerifyAssembly::InterpretResult(uint32_t exitCode) {
  return OnInterpretResultScript(FailIfValid ? exitCode != 0 : exitCode == 0, exitCode);
}

// -------------------------------------------------------- TSNInstallKeyPair

const TClassInfo& TSNInstallKeyPair::ClassInfo() {
  using T = TSNInstallKeyPair;
  static const TClassInfo info = DefineClass<T>("TSNInstallKeyPair", "action.dotnet.sn.keypair.install",
                                                &TSNBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("KeyFile", &T::KeyFile);
                                                  c.String("ContainerFile", &T::ContainerFile);
                                                });
  return info;
}

bool TSNInstallKeyPair::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TSNBaseAction::Validate(errors),
                          {{KeyFile.empty(), "Key file", "Key filename has not been set"}});
}

bool TSNInstallKeyPair::GetCommandLine(ICommandLineBuilder& builder) {
  // Only the first row carries a switch; the container follows as a plain argument, told apart by
  // its place alone.
  const TToolArgument keyRow{"-i", "Key File", TArgumentUse::Required};
  const TToolArgument containerRow{"", "Container File", TArgumentUse::Required};
  std::string key, container;
  // Both are expanded before anything is added.
  if (!ExpandToolArgument(*this, keyRow, KeyFile, key)) return false;
  // If this fails, the builder has not yet received "-i" and the key file, so no half-finished
  // command is left behind.
  if (!ExpandToolArgument(*this, containerRow, ContainerFile, container)) return false;
  builder.SetSeparator(" ");
  // The order is fixed by the tool: key file "key.snk" and container "Build" give "-i key.snk
  // Build".
  AddExpandedToolArgument(builder, keyRow, key);
  AddExpandedToolArgument(builder, containerRow, container);
  return true;
}

// ------------------------------------------------------ TSNExtractPublicKey

const TClassInfo& TSNExtractPublicKey::ClassInfo() {
  using T = TSNExtractPublicKey;
  static const TClassInfo info = DefineClass<T>(
      "TSNExtractPublicKey", "action.dotnet.sn.publickey.extract", &TSNBaseAction::ClassInfo(),
      [](TClassBuilder<T>& c) {
        c.String("FromKeyFile", &T::FromKeyFile);
        c.String("FromAssembly", &T::FromAssembly);
        c.String("FromContainer", &T::FromContainer);
        c.String("ToKeyFile", &T::ToKeyFile);
        c.String("ToCSV", &T::ToCSV);
        // Key file to key file is the default pair for both enums, which selects "-p" in
        // kExtractPairs.
        c.Enum("ExtractFromType", &T::ExtractFromType, kExtractFromNames, TSNExtractFromType::extractFromKeyFile);
        c.Enum("ExtractToType", &T::ExtractToType, kExtractToNames, TSNExtractToType::extractToKeyFile);
      });
  return info;
}

// Looks up the chosen source and destination together and returns the tool's switch, or nullptr
// when the tool has none for that pair. The result points into the constant table, so it stays
// valid and must not be freed.
const char* TSNExtractPublicKey::ValidateOptions() const {
  for (const TExtractPair& pair : kExtractPairs)
    if (pair.From == ExtractFromType && pair.To == ExtractToType) return pair.Switch;
  return nullptr;
}

bool TSNExtractPublicKey::Validate(ILWActionValidationError& errors) {
  using From = TSNExtractFromType;
  using To = TSNExtractToType;
  // Only the settings of the chosen source and destination are checked, so names left over for the
  // other choices cannot cause an error. The clipboard has no row because it needs no name.
  // Whether the pair itself is possible is decided in GetCommandLine.
  return ReportValidation(
      errors, TSNBaseAction::Validate(errors),
      {{ExtractFromType == From::extractFromKeyFile && FromKeyFile.empty(), "Key File", "Key file has not been set"},
       {ExtractFromType == From::extractFromAssembly && FromAssembly.empty(), "Assembly",
        "Assembly filename has not been set"},
       {ExtractFromType == From::extractFromContainer && FromContainer.empty(), "Container",
        "Container has not been set"},
       {ExtractToType == To::extractToKeyFile && ToKeyFile.empty(), "Key File",
        "Extract to key filename has not been set"},
       {ExtractToType == To::extractToCSV && ToCSV.empty(), "CSV File", "Extract to CSV filename has not been set"}});
}

bool TSNExtractPublicKey::GetCommandLine(ICommandLineBuilder& builder) {
  // Checked before any expansion: without a switch there is nothing to build, and the user gets a
  // message in place of a tool error.
  const char* extractSwitch = ValidateOptions();
  if (!extractSwitch) {
    SendMessage("The options for the infile and outfile are not valid", stError);
    return false;
  }
  // Starts with the key file and is redirected for the other two sources. A pointer is enough,
  // since the setting is only read.
  const std::string* source = &FromKeyFile;
  if (ExtractFromType == TSNExtractFromType::extractFromAssembly) source = &FromAssembly;
  else if (ExtractFromType == TSNExtractFromType::extractFromContainer) source = &FromContainer;
  // The switch belongs to the source row, so it stands in front of the source and the destination
  // follows bare.
  const TToolArgument sourceRow{extractSwitch, "Extract From", TArgumentUse::Required};
  std::string from;
  if (!ExpandToolArgument(*this, sourceRow, *source, from)) return false;

  // The destination: a key file must be named; a CSV file may be left to
  // the tool; the clipboard takes no argument.
  TToolArgument destinationRow{"", "Extract To", TArgumentUse::Required};
  const std::string* destination = &ToKeyFile;
  if (ExtractToType == TSNExtractToType::extractToCSV) {
    // Relaxes the row from Required, so an empty CSV name does not stop the command line. A key
    // file destination keeps the stricter rule.
    destinationRow.Use = TArgumentUse::Optional;
    destination = &ToCSV;
  }
  std::string to;
  const bool toClipboard = ExtractToType == TSNExtractToType::extractToClipboard;
  // For the clipboard the expansion is skipped altogether; ToKeyFile, to which the pointer still
  // leads, may well be empty and would fail as a required value.
  if (!toClipboard && !ExpandToolArgument(*this, destinationRow, *destination, to)) return false;

  // Nothing was added before this point, so every failure above leaves the builder unchanged. A
  // container "Build" extracted to "pub.snk" gives "-pc", "Build" and "pub.snk", in that order.
  AddExpandedToolArgument(builder, sourceRow, from);
  if (!toClipboard) AddExpandedToolArgument(builder, destinationRow, to);
  return true;
}

// -------------------------------------------------------- TSNResignAssembly

const TClassInfo& TSNResignAssembly::ClassInfo() {
  using T = TSNResignAssembly;
  static const TClassInfo info = DefineClass<T>("TSNResignAssembly", "action.dotnet.sn.resign",
                                                &TSNBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("Assembly", &T::Assembly);
                                                  c.String("KeyFile", &T::KeyFile);
                                                  c.String("Container", &T::Container);
                                                  // Registered with true as its default, so an action
                                                  // that has no stored value for it signs with a key
                                                  // file.
                                                  c.Boolean("UseKeyFile", &T::UseKeyFile, true);
                                                });
  return info;
}

// Besides the assembly, exactly one of KeyFile and Container is required, as UseKeyFile decides;
// the other may be empty or hold an old value.
bool TSNResignAssembly::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TSNBaseAction::Validate(errors),
                          {{Assembly.empty(), "Assembly", "Assembly filename has not been set"},
                           {UseKeyFile && KeyFile.empty(), "Key File", "Key file has not been set"},
                           {!UseKeyFile && Container.empty(), "Container", "Container has not been set"}});
}

bool TSNResignAssembly::GetCommandLine(ICommandLineBuilder& builder) {
  // The two rows differ only in the caption; neither has a switch, because the choice between file
  // and container is expressed by the assembly's switch.
  const TToolArgument keyRow = UseKeyFile ? TToolArgument{"", "Key File", TArgumentUse::Required}
                                          : TToolArgument{"", "Container", TArgumentUse::Required};
  const TToolArgument assemblyRow{UseKeyFile ? "-R" : "-Rc", "Assembly", TArgumentUse::Required};
  std::string key, assembly;
  // Uses the same test as the switch above. If the two disagreed, a container name would be passed
  // where the tool expects a key file.
  if (!ExpandToolArgument(*this, keyRow, UseKeyFile ? KeyFile : Container, key)) return false;
  if (!ExpandToolArgument(*this, assemblyRow, Assembly, assembly)) return false;
  // The key was expanded first but is added last, as the tool wants the assembly right after the
  // switch: "-R lib.dll key.snk", or "-Rc lib.dll Build" with a container.
  AddExpandedToolArgument(builder, assemblyRow, assembly);
  AddExpandedToolArgument(builder, keyRow, key);
  return true;
}

}  // namespace lw
