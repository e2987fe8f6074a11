/*
 * Turns the stored settings of two .NET build tools, resgen and ilasm, into their command lines.
 * Each action registers its fields with the class system, reports missing settings in Validate and
 * appends its arguments in GetCommandLine. Settings are expanded on the way to the builder, and a
 * failed expansion returns false at once, giving up the command line. Arguments appear in the
 * order of the calls, and the ilasm action also changes the builder's separator between groups of
 * switches, so its calls must not be reordered.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILActions.h"

#include "Host/ToolArguments.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

// Serves both input paths of AddInputFiles: it adds the single file directly, and it expands each
// entry of a longer list, so an input is treated as required either way.
constexpr TToolArgument kInputFile{"", "InputFiles", TArgumentUse::Required};
constexpr TToolArgument kOutputFile{"", "OutputFile", TArgumentUse::Optional, kArgPath};
// The class switch and the type assembly stand with their values in one
// pair of quotes when they hold a blank.
constexpr TToolArgument kClassFields{
    .Switch = "/str:", .Caption = "Strongly-Typed Class", .Use = TArgumentUse::KeptWhenEmpty, .SwitchInValue = true};
constexpr TToolArgument kTypeAssembly{.Switch = "/r:", .Caption = "Type Assembly File Name", .SwitchInValue = true};

// The versions whose resource generator takes one input file only.
bool TakesOneInputFile(const std::string& version) { return SameText(version, "v1.0") || SameText(version, "v1.1"); }

}  // namespace

// ---------------------------------------------------------------- resgen

const TClassInfo& TLWResGenAction::ClassInfo() {
  using T = TLWResGenAction;
  // A local static is built once, on the first call. That call also builds the parent's info
  // first, so no order of initialization between source files matters.
  static const TClassInfo info =
      DefineClass<T>("TLWResGenAction", "action.dotnet.resgen", &TLWDotNetAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.List("InputFiles", &T::InputFiles);
        c.String("OutputFile", &T::OutputFile);
        c.Boolean("CreateClassFile", &T::CreateClassFile);
        c.String("ClassLanguage", &T::ClassLanguage);
        c.String("Namespace", &T::Namespace);
        c.String("StrongClassName", &T::StrongClassName);
        c.String("ClassFileName", &T::ClassFileName);
        c.Boolean("IsPublicClass", &T::IsPublicClass);
        c.String("TypeAssemblyFileName", &T::TypeAssemblyFileName);
        c.String("WorkingDirectory", &T::WorkingDirectory);
        c.String("TypeFile", &T::TypeFile);
      });
  return info;
}

// With no input the bare action name is shown, with one the file joins it, and with three the text
// is "Resource Compiler [ResGen] [ Input Files: 3 ]".
std::string TLWResGenAction::GetFormattedDescription() {
  if (InputFiles.empty()) return GetActionName();
  if (InputFiles.size() == 1) return DescribeWith(GetActionName(), InputFiles[0]);
  return GetActionName() + " [ Input Files: " + std::to_string(InputFiles.size()) + " ]";
}

// Each row holds a condition that is true when something is wrong, then the setting and the
// message for it. Several input files are refused only while a class file is wanted; without one
// they are accepted.
bool TLWResGenAction::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TLWDotNetAction::Validate(errors),
                          {{InputFiles.empty(), "Input files", "The input file(s) need to be specified"},
                           {CreateClassFile && InputFiles.size() > 1, "Input Files",
                            "Creating Strongly-Typed Class Files is only allowed with a single input file"}});
}

// "/str:" and the language, namespace, class name and class file, separated
// by commas. The tool reads the fields by their place, so an empty field
// keeps its place ("C#,,Strings" names a class without a namespace); only
// empty fields at the end are left out.
bool TLWResGenAction::AddClassArguments(ICommandLineBuilder& builder) {
  // The language goes first and unexpanded, being a fixed word; the three parts after it may hold
  // expressions and are expanded in the loop.
  std::vector<std::string> fields{ClassLanguage};
  const std::pair<const char*, const std::string*> parts[] = {
      {"Namespace", &Namespace}, {"Class", &StrongClassName}, {"Class Filename", &ClassFileName}};
  for (const auto& [caption, setting] : parts) {
    std::string value;
    // Returning here leaves the builder untouched, since the switch is added only after all the
    // fields are known.
    if (!ExpandToolArgument(*this, {"", caption}, *setting, value)) return false;
    fields.push_back(value);
  }
  while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  // Language "VisualBasic" and namespace "App" with no class or file make four fields; the two
  // empty ones are dropped and "VisualBasic,App" is passed. The first field is never dropped, even
  // when empty.
  AddExpandedToolArgument(builder, kClassFields, JoinStrings(fields, ","));
  return true;
}

bool TLWResGenAction::AddInputFiles(ICommandLineBuilder& builder) {
  // An empty list is no failure here; Validate is the step that reports it.
  if (InputFiles.empty()) return true;
  // This form passes the first entry and the output file, which has a place on the command line
  // only here.
  if (InputFiles.size() == 1 || TakesOneInputFile(GetSDKVersion())) {
    if (!AddToolArgument(*this, builder, kInputFile, InputFiles[0])) return false;
    return AddToolArgument(*this, builder, kOutputFile, OutputFile);
  }
  // Several files go to "/compile", each quoted on its own, so a name with
  // a blank or a quote stays one file.
  std::string files;
  for (const std::string& line : InputFiles) {
    std::string file;
    if (!ExpandToolArgument(*this, kInputFile, line, file)) return false;
    files += " " + QuoteCommandLineArgument(file);
  }
  // Passed raw because each name already has its own quoting; quoting the joined text again would
  // turn the whole list into one argument.
  builder.AddArgument("/compile", files, kArgRaw);
  return true;
}

// Options come first and the input files last. Any step that fails ends the build, so the
// arguments added before it are of no use to the caller.
bool TLWResGenAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (CreateClassFile && !AddClassArguments(builder)) return false;
  if (IsPublicClass) builder.AddFlag("/publicClass");
  if (!AddToolArgument(*this, builder, kTypeAssembly, TypeAssemblyFileName)) return false;
  return AddInputFiles(builder);
}

// The default directory offered by the caller is ignored; the setting alone decides, expanded on
// each call.
std::string TLWResGenAction::GetStartingDir(const std::string&) { return ExpandExpression(WorkingDirectory, false); }

// ----------------------------------------------------------------- ilasm

const TClassInfo& TLWMSILAssemblerAction::ClassInfo() {
  using T = TLWMSILAssemblerAction;
  // Each Override flag is stored beside its number, so a number can be kept without being sent,
  // and 0 remains a value that can be sent on purpose.
  static const TClassInfo info = DefineClass<T>("TLWMSILAssemblerAction", "action.dotnet.msil.assember",
                                                &TLWDotNetAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("SourceFile", &T::SourceFile);
                                                  c.String("OutputFile", &T::OutputFile);
                                                  c.String("ResourceFile", &T::ResourceFile);
                                                  c.Boolean("BuildDLL", &T::BuildDLL);
                                                  c.Boolean("Debug", &T::Debug);
                                                  c.Boolean("Quiet", &T::Quiet);
                                                  c.Boolean("UseKey", &T::UseKey);
                                                  c.String("Key", &T::Key);
                                                  c.Boolean("OverrideFileAlignment", &T::OverrideFileAlignment);
                                                  c.Integer("FileAlignment", &T::FileAlignment);
                                                  c.Boolean("OverrideImageBase", &T::OverrideImageBase);
                                                  c.Integer("ImageBase", &T::ImageBase);
                                                  c.Boolean("OverrideImageSubsystem", &T::OverrideImageSubsystem);
                                                  c.Integer("ImageSubsystem", &T::ImageSubsystem);
                                                  c.Boolean("OverrideImageFlags", &T::OverrideImageFlags);
                                                  c.Integer("ImageFlags", &T::ImageFlags);
                                                });
  return info;
}

std::string TLWMSILAssemblerAction::GetFormattedDescription() { return DescribeWith(GetActionName(), SourceFile); }

bool TLWMSILAssemblerAction::Validate(ILWActionValidationError& errors) {
  return ReportValidation(errors, TLWDotNetAction::Validate(errors),
                          {{SourceFile.empty(), "Source File(s)", "No source file specified."}});
}

bool TLWMSILAssemblerAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWDotNetAction::GetCommandLine(builder)) return false;
  // The separator stands between a switch and its value. Here an alignment of 512 with its
  // override set gives "/alignment=512"; the file switches further down need ":" instead.
  builder.SetSeparator("=");
  AddToolNumbers(builder,
                 {{OverrideFileAlignment, "/alignment", FileAlignment},
                  {OverrideImageBase, "/base", ImageBase},
                  {OverrideImageSubsystem, "/subsystem", ImageSubsystem},
                  {OverrideImageFlags, "/flags", ImageFlags}},
                 kArgRaw);
  builder.SetSeparator("");
  // The two opposite conditions on BuildDLL make sure that exactly one of "/dll" and "/exe" is
  // passed.
  AddToolFlags(builder, {{Debug, "/debug"}, {BuildDLL, "/dll"}, {!BuildDLL, "/exe"}, {Quiet, "/quiet"}});
  builder.SetSeparator(":");
  // Key is looked at only while UseKey is set, so a key left in the settings does no harm when
  // signing is off.
  if (UseKey &&
      !AddToolArgument(*this, builder, {"/key", "Key File/Key Source", TArgumentUse::Required, kArgPath}, Key))
    return false;
  if (!AddToolArgument(*this, builder, {"/res", "Resource File", TArgumentUse::Optional, kArgPath}, ResourceFile))
    return false;
  if (!AddToolArgument(*this, builder, {"/output", "Output file name", TArgumentUse::Optional, kArgPath}, OutputFile))
    return false;
  // The sources have no switch, so the separator of the file switches is cleared before they are
  // added.
  builder.SetSeparator("");
  std::string sources;
  // Expansion comes before the split, so an expression that yields several lines gives several
  // source files.
  if (!ExpandToolArgument(*this, {"", "Source file", TArgumentUse::Required}, SourceFile, sources)) return false;
  for (std::string line : SplitString(sources, "\n")) {
    // Splitting "a.il\r\nb.il" at the line feed leaves "a.il\r" and "b.il"; the carriage return
    // must go or it would become part of the file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Trim serves only to detect blank lines; the line is passed with its own blanks.
    if (!Trim(line).empty()) builder.AddArgument("", line, kArgPath);
  }
  return true;
}

void TLWMSILAssemblerAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWDotNetAction::BeforeExecute(builder);
  // Logged after the base step, so the text shows the builder as that step left it.
  SendMessage("Command line : ilasm " + builder.GetCommandText(), stInfo);
}

}  // namespace lw
