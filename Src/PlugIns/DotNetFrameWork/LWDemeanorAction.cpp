#include "PlugIns/DotNetFrameWork/LWDemeanorAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDemeanorOptions.h"
#include "PlugIns/DotNetFrameWork/LWObfuscatorKit.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StringList.h"

namespace lw {

namespace {

// One row serves three lists: Name=Caption, Name=Help and, from IsEnterprise on, the bare Name as
// a hidden setting. Name must be spelled as in ClassInfo, since it is the key that ties the text
// to the setting.
struct TCaptionRow {
  const char* Name;
  const char* Caption;
  const char* Help;
};

// The settings in declaration order; the enterprise ones start at
// kFirstEnterpriseRow.
// clang-format off
const TCaptionRow kDemeanorRows[] = {
    {"AssemblyName", "Assembly Name", "Filename of the assembly to obfuscate."},
    {"ObfuscateAll", "Obfuscate All", "Obfuscate as many symbols as possible ignoring the visibility of the type."},
    {"CompilerControlled", "Compiler Controlled Obfuscation", "Requests to change the accessibility of obfuscated methods and fields to compiler-controlled (a.k.a. privatescope) accessibility."},
    {"Exclude", "Exclude", "Do not obfuscate the specified types or members"},
    {"InSitu", "Obfuscate In Situ", "Obfuscate the metadata in situ and leave the rest of the portable-executable (PE) file untouched"},
    {"OutputFolder", "Output Folder", "Directory in which to place the obfuscated assembly. The directory cannot be the same as the directory containing the input assembly."},
    {"Naming", "Naming", "Forces obfuscation to use either alphabetic Latin characters, numbers or Unicode code points as the obfuscated names."},
    {"ReportFile", "Report File", "Creates an XML-based obfuscation report file in the output directory."},
    {"ObfuscateCategories", "Obfuscate Elements", "These diagnostic options allow you to disable all obfuscation of the specified category of types or members."},
    {"ForceParameters", "Force Parameters", "Forces all parameter names to be obfuscated, for obfuscated and unobfuscated methods."},
    {"RegularExpressions", "Regular Expressions", "Do not obfuscate types and members that match the specified regular expressions."},
    {"Verbose", "Verbose Output", "Display obfuscation statistics to the console."},
    {"IsEnterprise", "Is Enterprise", "Specifies whether the Personal or the Enterprise Edition is installed. Some options are only supported in the Enterpise Edition."},
    {"EnterpriseAssemblyName", "Assembly Name", "Adds an assembly to the set of assemblies obfuscated when you specify the Obfuscate Application option."},
    {"EnterpriseExcludeAssemblyName", "Exclude Assembly Name", "Excludes an assembly from the set of assemblies obfuscated when you specify the Obfuscate Application option."},
    {"EnterpriseApplication", "Obfuscate Application", "Requests obfuscation of an entire application plus all dependent private assemblies that are statically referenced by the specified application, plus their statically referenced dependent private assemblies, and so on."},
    {"EnterpriseConfigFile", "Configuration File", "Reads a previously written report file and use the information in the file when performing the current obfuscation."},
    {"EnterpriseEncryptStrings", "Encrypt Strings", "Encrypts the literal strings present in the obfuscated assemblies."},
    {"EnterpriseNoSerializable", "No Serializable", "Does not obfuscate the name of types to which you have applied the [Serializable] attribute."},
    {"EnterpriseSatelliteAssemblies", "Satellite Assemblies", "Updates the names of managed resources in culture-specific satellite resource assemblies."},
};
// clang-format on
constexpr size_t kFirstEnterpriseRow = 13;

// The expanded settings. A set setting is passed even when it expands to
// nothing, and a failed expansion is reported by the expander's reason, as
// these settings always were.
// clang-format off
constexpr TToolArgument kOutputFolder{"/out", "Output Folder", TArgumentUse::KeptWhenEmpty, kArgQuoted, false, TExpansionReport::ReasonAlone};
constexpr TToolArgument kReportFile{"/report", "Report File", TArgumentUse::KeptWhenEmpty, kArgQuoted, false, TExpansionReport::ReasonAlone};
constexpr TToolArgument kAssemblyName{"", "Assembly Name", TArgumentUse::KeptWhenEmpty, kArgValue, false, TExpansionReport::ReasonAlone};
// clang-format on
// Each expression with its switch stands as one value, quoted as a whole.
constexpr TToolArgument kRegularExpression{
    .Switch = "/xr:", .Caption = "Regular Expressions", .Use = TArgumentUse::KeptWhenEmpty, .SwitchInValue = true};

// The switches of the categories left out of the obfuscation, in the order
// of TDemeanorCategory.
const char* const kCategorySwitches[] = {"/noEnumerations", "/noEvents",     "/noFields", "/noMethods",
                                         "/noParameters",   "/noProperties", "/noTypes",  "/noResources"};

}  // namespace

TLWDemeanorAction::TLWDemeanorAction() {
  LiveCapture = true;
  RedirectStdErr = true;
}

// The description is built once, at the first call, and the same object is returned from then on.
// A setting added here also needs a row in kDemeanorRows, or it has no caption and no help text.
const TClassInfo& TLWDemeanorAction::ClassInfo() {
  using T = TLWDemeanorAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWDemeanorAction", "action.demeanor.execute", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("AssemblyName", &T::AssemblyName);
        c.Boolean("ObfuscateAll", &T::ObfuscateAll);
        c.Boolean("CompilerControlled", &T::CompilerControlled);
        c.List("Exclude", &T::Exclude);
        c.Boolean("InSitu", &T::InSitu);
        c.String("OutputFolder", &T::OutputFolder);
        // The names stand in the order of the enumerators, so dnoNumeric, with value 1, is the
        // second.
        c.Enum("Naming", &T::Naming, {"dnoName", "dnoNumeric", "dnoUnicode"}, dnoName);
        c.String("ReportFile", &T::ReportFile);
        // The names follow the bit order of TDemeanorCategory: dcFields is category 2 and so bit
        // 0x04. The default 0xFF has all eight bits set.
        c.Set("ObfuscateCategories", &T::ObfuscateCategories,
              {"dcEnumerations", "dcEvents", "dcFields", "dcMethods", "dcParameters", "dcProperties", "dcTypes",
               "dcResources"},
              kAllDemeanorCategories);
        c.Boolean("ForceParameters", &T::ForceParameters);
        c.List("RegularExpressions", &T::RegularExpressions);
        c.Boolean("Verbose", &T::Verbose);
        c.Boolean("IsEnterprise", &T::IsEnterprise);
        c.String("EnterpriseAssemblyName", &T::EnterpriseAssemblyName);
        c.List("EnterpriseExcludeAssemblyName", &T::EnterpriseExcludeAssemblyName);
        c.Boolean("EnterpriseApplication", &T::EnterpriseApplication);
        c.String("EnterpriseConfigFile", &T::EnterpriseConfigFile);
        c.Boolean("EnterpriseEncryptStrings", &T::EnterpriseEncryptStrings);
        c.Boolean("EnterpriseNoSerializable", &T::EnterpriseNoSerializable);
        c.List("EnterpriseSatelliteAssemblies", &T::EnterpriseSatelliteAssemblies);
      });
  return info;
}

void TLWDemeanorAction::GetPropertyAlias(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyAlias(lines);
  lines.push_back("[Demeanor (All Versions)]");
  for (size_t i = 0; i < std::size(kDemeanorRows); ++i) {
    // The heading goes in just before row 13, EnterpriseAssemblyName. It keeps apart the two rows
    // captioned "Assembly Name". IsEnterprise, row 12, still falls under the first heading.
    if (i == kFirstEnterpriseRow) lines.push_back("[Demeanor (Enterprise Only)]");
    lines.push_back(std::string(kDemeanorRows[i].Name) + "=" + kDemeanorRows[i].Caption);
  }
}

void TLWDemeanorAction::GetPropertyHelp(TStringVector& lines) {
  TLWExecuteAbstractAction::GetPropertyHelp(lines);
  for (const TCaptionRow& row : kDemeanorRows) lines.push_back(std::string(row.Name) + "=" + row.Help);
}

void TLWDemeanorAction::GetHiddenProperties(TStringVector& names) {
  TLWExecuteAbstractAction::GetHiddenProperties(names);
  // Starts one row before the enterprise block, so that IsEnterprise is hidden as well: rows 12 to
  // 19, eight names. A row inserted above them means kFirstEnterpriseRow must move too.
  for (size_t i = kFirstEnterpriseRow - 1; i < std::size(kDemeanorRows); ++i) names.push_back(kDemeanorRows[i].Name);
}

// No check returns early, so one pass can report a missing tool and a missing assembly name
// together. The result of the base class is kept: later checks can only turn it to false.
bool TLWDemeanorAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  const std::string program = GetExecutable();
  if (program.empty() || !FileExists(program)) {
    errors.AddError("Demeanor Options", "Path to demeanor.exe not specified or not found", DemeanorOptionsObject());
    ok = false;
  }
  // Tests the setting as typed. Its expansion takes place later, in GetCommandLine, so a name that
  // expands to nothing passes here.
  if (AssemblyName.empty()) {
    errors.AddError("Assembly Name", "Assembly name has not been set");
    ok = false;
  }
  return ok;
}

std::string TLWDemeanorAction::GetExecutable() {
  // Without registered options the path is empty, which Validate reports in the same way as a file
  // that does not exist.
  ILWDemeanorOptions* options = DemeanorOptions();
  return options ? options->GetDemeanorExe() : std::string();
}

// Values that carry their own quotes (the comma text of the exclusions, the
// quoted folders) go into the command text as they stand, so the tool reads
// them by the usual command-line rules.
bool TLWDemeanorAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Switches carry their values after a colon.
  builder.SetSeparator(":");
  AddToolFlags(builder, {{ObfuscateAll, "/all"}, {CompilerControlled, "/cc"}, {InSitu, "/insitu"}, {Verbose, "/v"}});
  if (!Exclude.empty()) {
    // The names in Demeanor's comma text, quoted where they hold a blank.
    TStringList names;
    // The list is joined into one argument: the names A.B and C D become A.B,"C D". It is added
    // raw because the quotes are already in place.
    for (const std::string& line : Exclude) names.Add(line);
    builder.AddArgument("/x", names.CommaText(), kArgRaw);
  }
  // Each expression gets a switch of its own, and its text is passed as typed, without a call to
  // ExpandToolArgument.
  for (const std::string& line : RegularExpressions) AddExpandedToolArgument(builder, kRegularExpression, line);
  // Indexed by the value of Naming, so the order must match TDemeanorNamingOption. One of the
  // three is sent on every run, the default included.
  static const char* const kNamingSwitches[] = {"/names:alpha", "/names:numeric", "/names:unicode"};
  builder.AddFlag(kNamingSwitches[Naming]);
  if (!OutputFolder.empty()) {
    std::string folder;
    // Expanded first because the folder is created under its real name. The same expanded text
    // then goes to the builder, so the folder created and the folder passed are the same. On false
    // the builder keeps the switches added so far.
    if (!ExpandToolArgument(*this, kOutputFolder, OutputFolder, folder)) return false;
    if (!CreateOutputFolder(*this, folder, "Could not create the output folder ")) return false;
    AddExpandedToolArgument(builder, kOutputFolder, folder);
  }
  if (!ReportFile.empty()) {
    std::string report;
    if (!ExpandToolArgument(*this, kReportFile, ReportFile, report)) return false;
    // Only the folder part is created: C:\rep\out.xml needs C:\rep, while a bare out.xml has no
    // folder part and skips the step.
    const std::string folder = ExtractFileDir(report);
    if (!folder.empty() && !CreateOutputFolder(*this, folder, "Could not create the folder of the report file "))
      return false;
    AddExpandedToolArgument(builder, kReportFile, report);
  }
  // The test is inverted: a switch is sent for a category missing from the set. The default 0xFF
  // sends none; 0xFD, with bit 1 cleared, sends just /noEvents. The loop runs over int because a
  // plain enum has no ++, hence the cast.
  for (int category = dcEnumerations; category <= dcResources; ++category)
    if (!(ObfuscateCategories & DemeanorCategory(static_cast<TDemeanorCategory>(category))))
      builder.AddFlag(kCategorySwitches[category]);
  AddToolFlags(builder, {{ForceParameters, "/forceparameters"}});
  // Comes after all switches, so the assembly is the last argument.
  if (!AddToolArgument(*this, builder, kAssemblyName, AssemblyName)) return false;
  // Sent once everything has been added, so the message shows the complete text. The setting that
  // sends /v to the tool also turns on this message.
  if (Verbose) SendMessage("Using commandline: " + builder.GetCommandText(), stInfo);
  return true;
}

bool TLWDemeanorAction::InterpretResult(uint32_t exitCode) {
  // Goes out before the script is asked, so a nonzero code is reported even when the script then
  // accepts it.
  if (exitCode != 0) SendMessage("ReturnValue is $" + ExitCodeHex(exitCode), stError);
  // The script receives the default verdict, true for code 0 alone, together with the code itself;
  // what it returns is the final result.
  return OnInterpretResultScript(exitCode == 0, exitCode);
}

}  // namespace lw
