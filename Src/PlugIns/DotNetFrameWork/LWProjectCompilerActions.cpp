/*
 * Turns a project file into the settings of a command-line compiler and then into its command
 * line. The GetCommandLine of each action goes through one shared routine, which loads the project
 * first and builds the command line from the fields the load has filled. The Load overrides copy
 * attributes or options of the project's XML into those fields, so the project decides their
 * values at each run. The VB.NET and J# class-name lookups also depend on the load, because they
 * put the loaded root namespace in front of the name.
 */
#include "PlugIns/DotNetFrameWork/LWProjectCompilerActions.h"

#include "Host/ToolArguments.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"
#include "PlugIns/DotNetFrameWork/LWCSBuilderProjectLoading.h"
#include "PlugIns/DotNetFrameWork/LWNameSpaceDetection.h"

namespace lw {

namespace {

// The run of every project compiler: load the project, put the device
// switches ahead of the response file, compile in the project's folder.
bool ProjectCommandLine(TLWManagedCompilerAction& action, ICommandLineBuilder& builder,
                        const std::vector<const char*>& deviceSwitches) {
  // Required makes the expansion below the place where a missing project file ends the run, before
  // anything is loaded.
  static constexpr TToolArgument kProjectFile{"", "ProjectFile", TArgumentUse::Required};
  std::string projectFile;
  if (!ExpandToolArgument(action, kProjectFile, action.ProjectFile, projectFile)) return false;
  // The result is kept rather than returned at once: ProjectDir is still set after a failed load,
  // and the failure is answered at the end.
  bool loaded = action.LoadProjectFile(projectFile);
  if (action.IsCompactFramework()) {
    // Added before the base class builds its part, so these switches stand on the command line
    // itself, in the order of the list.
    for (const char* flag : deviceSwitches) builder.AddFlag(flag);
  }
  // The path is made absolute first, so a bare "App.csproj" still gives a full folder and not an
  // empty one.
  action.ProjectDir = ExtractFileDir(ExpandFileName(projectFile));
  // The qualified name switches off virtual dispatch. A plain call would reach the override that
  // called this function and recurse without end. A failed load short-circuits, so no command line
  // is built from half-loaded settings.
  return loaded && action.TLWManagedCompilerAction::GetCommandLine(builder);
}

// Both checks run even when the first fails, so the user sees the two errors together. Only
// emptiness is tested; whether the file exists or holds that configuration is not checked here.
bool ValidateProjectAndConfiguration(const TManagedCompilerSettings& s, ILWActionValidationError& errors) {
  bool ok = true;
  if (s.ProjectFile.empty()) {
    errors.AddError("Project File", "Project file has not been set", nullptr);
    ok = false;
  }
  if (s.ConfigName.empty()) {
    errors.AddError("Configuration", "The configuration to use has not been set", nullptr);
    ok = false;
  }
  return ok;
}

// The Visual Studio version of a project whose settings element is lang.
TDotNetVSVersion VSVersionOf(const XmlNode& root, const std::string& lang) {
  // A null root or an empty element name gives vsInvalid, as do a missing element and a missing
  // SchemaVersion further down, so the caller gets an answer for a document of another kind too.
  if (!root || lang.empty()) return TDotNetVSVersion::vsInvalid;
  XmlNode node = root.SelectSingleNode(lang);
  if (!node) return TDotNetVSVersion::vsInvalid;
  std::optional<std::string> schema = node.GetAttribute("SchemaVersion");
  if (!schema) return TDotNetVSVersion::vsInvalid;
  // Only the exact text "1.0" means 2002. Every other value that is present, such as "2.0", is
  // taken as 2003.
  return *schema == "1.0" ? TDotNetVSVersion::vs2002 : TDotNetVSVersion::vs2003;
}

// The path may hold variables, and its extension picks the XML element name, so it is expanded
// before the extension is looked at.
std::string ExpandedProjectFile(TLWAction& action, const std::string& projectFile) {
  return action.ExpandExpression(projectFile, false);
}

// The project stores a yes or no, so the result is full symbols or none; no setting in between can
// come from here.
TDotNetDebugOptions DebugSymbols(const XmlNode& config) {
  return ProjectBoolean(config, "DebugSymbols") ? TDotNetDebugOptions::DebugFull : TDotNetDebugOptions::DebugOff;
}

}  // namespace

// The comparison is exact, case included: "Library" selects Lib, while "library" or an empty text
// changes nothing and the caller's earlier target stays in force.
void ProjectOutputType(const std::string& text, TDotNetTarget& target) {
  if (text == "Library") target = TDotNetTarget::Lib;
  else if (text == "Exe") target = TDotNetTarget::Exe;
  else if (text == "Module") target = TDotNetTarget::Module;
  else if (text == "WinExe") target = TDotNetTarget::WindowsExe;
}

// Compares text and parses no number, so "3" gives level 3 but "03", "5" and an empty attribute
// all give WarnOff.
TDotNetWarningLevels ProjectWarningLevel(const std::string& text) {
  if (text == "1") return TDotNetWarningLevels::WarnLevel1;
  if (text == "2") return TDotNetWarningLevels::WarnLevel2;
  if (text == "3") return TDotNetWarningLevels::WarnLevel3;
  if (text == "4") return TDotNetWarningLevels::WarnLevel4;
  return TDotNetWarningLevels::WarnOff;
}

// Works on the symbols as a list of name=value items, so a flag becomes an item of its own:
// "LEVEL=2" with both flags set becomes "LEVEL=2,DEBUG=True,TRACE=True". A flag that is off
// removes nothing, so a DEBUG already written in the text stays.
std::string VBDefinesWithDebugAndTrace(const std::string& defines, bool defineDebug, bool defineTrace) {
  TStringList list;
  list.SetCommaText(defines);
  if (defineDebug) list.SetValue("DEBUG", "True");
  if (defineTrace) list.SetValue("TRACE", "True");
  return list.CommaText();
}

// ---- C# project ----

TLWCSProjCompilerAction::TLWCSProjCompilerAction() { AddScript(kResolveProjectReferenceEvent); }

// The description is a function-local static, built once on the first call. The parent's ClassInfo
// is called while it is being built, so the parent's description exists first. The quoted names
// identify the properties apart from the C++ members, so renaming a member does not require
// changing its text.
const TClassInfo& TLWCSProjCompilerAction::ClassInfo() {
  using T = TLWCSProjCompilerAction;
  static const TClassInfo info = DefineClass<T>("TLWCSProjCompilerAction", "action.dotnet.csproj",
                                                &TLWCustomCSharpCompilerAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("ProjectFile", &T::ProjectFile);
                                                  c.String("ConfigName", &T::ConfigName);
                                                  c.String("LibLocations", &T::LibLocations);
                                                  c.String("CFResGen", &T::CFResGen);
                                                  c.Boolean("CopyConfigFiles", &T::CopyConfigFiles);
                                                  c.String("SDKPath", &T::SDKPath);
                                                });
  return info;
}

bool TLWCSProjCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The C# compiler ignores /noconfig inside a response file, so for device projects it has to be
  // given on the command line.
  return ProjectCommandLine(*this, builder, {"/noconfig", "/nostdlib"});
}

bool TLWCSProjCompilerAction::Validate(ILWActionValidationError& errors) {
  return ValidateProjectAndConfiguration(*this, errors);
}

std::string TLWCSProjCompilerAction::GetFormattedDescription() { return GetActionName() + " [ " + ProjectFile + " ]"; }

std::string TLWCSProjCompilerAction::GetProjectFilter() {
  // Labels and patterns alternate between the bars, so entries must be added in pairs. The project
  // page passes this text to its file dialog.
  return "C# Project Files (*.csproj)|*.csproj|C# CF Project Files(*.csdproj)|*.csdproj|All Files (*.*)|*.*";
}

std::string TLWCSProjCompilerAction::GetCompilerTypeInProjectFile(const std::string& projectFile) {
  // The result is the name of an XML element and is matched with its case, so it must stay in
  // capitals. The extension is lowered first, so "App.CSDPROJ" also gives "ECSHARP".
  return LowerCase(ExtractFileExt(projectFile)) == ".csdproj" ? "ECSHARP" : "CSHARP";
}

bool TLWCSProjCompilerAction::IsCompactFramework() { return LowerCase(ExtractFileExt(ProjectFile)) == ".csdproj"; }

TDotNetVSVersion TLWCSProjCompilerAction::DetectVSVersion(const XmlNode& root) {
  // The element name follows from the file's extension: "App.csproj" makes the lookup search for
  // CSHARP below the root, and a root without it gives vsInvalid.
  return VSVersionOf(root, GetCompilerTypeInProjectFile(ExpandedProjectFile(*this, ProjectFile)));
}

void TLWCSProjCompilerAction::LoadSettingsFromProjFile(const XmlNode& settings) {
  Icon = ProjectAttribute(settings, "ApplicationIcon");
  // Taken as the project writes it; no extension or folder is added at this point.
  OutputFile = ProjectAttribute(settings, "AssemblyName");
  RootNameSpace = ProjectAttribute(settings, "RootNamespace");
  MainClass = ProjectAttribute(settings, "StartupObject");
  // Target is passed by reference because an unknown output type must leave it as it was.
  ProjectOutputType(ProjectAttribute(settings, "OutputType"), Target);
}

void TLWCSProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) {
  CompileUnsafe = ProjectBoolean(config, "AllowUnsafeBlocks");
  BaseAddress = ProjectAttribute(config, "BaseAddress");
  Checked = ProjectBoolean(config, "CheckForOverflowUnderflow");
  Defines = ProjectAttribute(config, "DefineConstants");
  DocFile = ProjectAttribute(config, "DocumentationFile");
  Debug = DebugSymbols(config);
  std::string align = ProjectAttribute(config, "FileAlignment");
  // Only these five sizes are recognised. "4096" gives fa4096, while an empty attribute or another
  // number falls through to faDefault.
  FileAlign = align == "512"    ? TCSharpFileAlign::fa512
              : align == "1024" ? TCSharpFileAlign::fa1024
              : align == "2048" ? TCSharpFileAlign::fa2048
              : align == "4096" ? TCSharpFileAlign::fa4096
              : align == "8192" ? TCSharpFileAlign::fa8192
                                : TCSharpFileAlign::faDefault;
  Incremental = ProjectBoolean(config, "IncrementalBuild");
  NoSTDLib = ProjectBoolean(config, "NoStdLib");
  // Must come after NoStdLib has been read, or the project's own value would overwrite the forced
  // one. The two fields agree with the switches GetCommandLine adds for device projects.
  if (IsCompactFramework()) {
    NoSTDLib = true;
    NoConfig = true;
  }
  SupressWarnings = ProjectAttribute(config, "NoWarn");
  Optimize = ProjectBoolean(config, "Optimize");
  WarnAsError = ProjectBoolean(config, "TreatWarningsAsErrors");
  WarningLevel = ProjectWarningLevel(ProjectAttribute(config, "WarningLevel"));
}

bool TLWCSProjCompilerAction::DetectNameSpace(const std::string& sourceFile, std::string& name) {
  // C# source spells out its whole namespace, so RootNameSpace is not passed on, unlike in the
  // VB.NET and J# versions.
  return DetectCSharpClassName(ReadSourceLines(sourceFile), name);
}

// ---- VB.NET project ----

TLWVBProjCompilerAction::TLWVBProjCompilerAction() { AddScript(kResolveProjectReferenceEvent); }

const TClassInfo& TLWVBProjCompilerAction::ClassInfo() {
  using T = TLWVBProjCompilerAction;
  static const TClassInfo info = DefineClass<T>("TLWVBProjCompilerAction", "action.vb.net.project",
                                                &TLWCustomVBDotNetCompilerAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("ProjectFile", &T::ProjectFile);
                                                  c.String("ConfigName", &T::ConfigName);
                                                  c.String("CFResGen", &T::CFResGen);
                                                  c.String("LibLocations", &T::LibLocations);
                                                  c.String("SDKPath", &T::SDKPath);
                                                  c.Boolean("CopyConfigFiles", &T::CopyConfigFiles);
                                                });
  return info;
}

bool TLWVBProjCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Tells the VB.NET compiler to target the Compact Framework; ordinary .vbproj projects do not
  // get it.
  return ProjectCommandLine(*this, builder, {"/netcf"});
}

bool TLWVBProjCompilerAction::Validate(ILWActionValidationError& errors) {
  return ValidateProjectAndConfiguration(*this, errors);
}

std::string TLWVBProjCompilerAction::GetFormattedDescription() { return GetActionName() + " [ " + ProjectFile + " ]"; }

std::string TLWVBProjCompilerAction::GetProjectFilter() {
  return "VB.Net Project Files (*.vbproj)|*.vbproj|VB.NET CF Project Files(*.vbdproj)|*.vbdproj|All Files (*.*)|*.*";
}

std::string TLWVBProjCompilerAction::GetCompilerTypeInProjectFile(const std::string& projectFile) {
  // Mixed case here, unlike the C# names, because the text has to equal the element name in the
  // XML. It also starts the path to the imports in LoadCompilerOtherSettings.
  return LowerCase(ExtractFileExt(projectFile)) == ".vbdproj" ? "EVisualBasic" : "VisualBasic";
}

bool TLWVBProjCompilerAction::IsCompactFramework() { return LowerCase(ExtractFileExt(ProjectFile)) == ".vbdproj"; }

TDotNetVSVersion TLWVBProjCompilerAction::DetectVSVersion(const XmlNode& root) {
  return VSVersionOf(root, GetCompilerTypeInProjectFile(ExpandedProjectFile(*this, ProjectFile)));
}

void TLWVBProjCompilerAction::LoadSettingsFromProjFile(const XmlNode& settings) {
  KeyContainer = ProjectAttribute(settings, "AssemblyKeyContainerName");
  Icon = ProjectAttribute(settings, "ApplicationIcon");
  OutputFile = ProjectAttribute(settings, "AssemblyName");
  ProjectOutputType(ProjectAttribute(settings, "OutputType"), Target);
  DelaySign = ProjectBoolean(settings, "DelaySign");
  OptionCompare = ProjectAttribute(settings, "OptionCompare") == "Binary" ? TVBDotNetOptionCompare::OptCompareBinary
                                                                          : TVBDotNetOptionCompare::OptCompareText;
  OptionExplicit = ProjectBoolean(settings, "OptionExplicit");
  OptionStrict = ProjectBoolean(settings, "OptionStrict");
  // DetectNameSpace puts this in front of the class names it finds, so the settings must be loaded
  // before any form's name is looked up.
  RootNameSpace = ProjectAttribute(settings, "RootNamespace");
  MainClass = ProjectAttribute(settings, "StartupObject");
}

void TLWVBProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) {
  BaseAddress = ProjectAttribute(config, "BaseAddress");
  // A VB.NET project keeps DEBUG and TRACE as two flags beside its constants, so they are merged
  // into one symbol list here. The C# loader has no such step and takes DefineConstants as it
  // stands.
  Defines = VBDefinesWithDebugAndTrace(ProjectAttribute(config, "DefineConstants"),
                                       ProjectBoolean(config, "DefineDebug"), ProjectBoolean(config, "DefineTrace"));
  Debug = DebugSymbols(config);
  SupressWarnings = ProjectAttribute(config, "NoWarn");
  Optimize = ProjectBoolean(config, "Optimize");
  WarnAsError = ProjectBoolean(config, "TreatWarningsAsErrors");
  RemoveIntChecks = ProjectBoolean(config, "RemoveIntegerChecks");
}

// Joins the project-wide imports with commas: "System" and "System.Data" become
// "System,System.Data". The list is appended to, so without the clearing a second load would
// repeat the names of the first.
bool TLWVBProjCompilerAction::LoadCompilerOtherSettings(const XmlNode& root) {
  // A project without imports loads with an empty list.
  Imports.clear();
  std::string lang = GetCompilerTypeInProjectFile(ExpandedProjectFile(*this, ProjectFile));
  // The path starts at the language element, so a device project is searched below EVisualBasic
  // and a desktop one below VisualBasic.
  for (const XmlNode& import : root.SelectNodes(lang + "/Build/Imports/Import")) {
    // The separator goes in front of every name but the first, which leaves no comma at the end.
    if (!Imports.empty()) Imports += ",";
    Imports += ProjectAttribute(import, "Namespace");
  }
  return true;
}

bool TLWVBProjCompilerAction::DetectNameSpace(const std::string& sourceFile, std::string& name) {
  // With the root namespace "Shop", a class Main outside any namespace block is reported as
  // "Shop.Main".
  return DetectVBClassName(ReadSourceLines(sourceFile), RootNameSpace, name);
}

// ---- J# project ----

const TClassInfo& TLWJSProjCompilerAction::ClassInfo() {
  using T = TLWJSProjCompilerAction;
  // AdditionalOptions and JSharpRootNamespace are left out on purpose: they are refilled from the
  // project and are not part of the saved action.
  static const TClassInfo info = DefineClass<T>("TLWJSProjCompilerAction", "action.dotnet.jsharp.proj",
                                                &TLWCustomJSharpCompilerAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("ProjectFile", &T::ProjectFile);
                                                  c.String("ConfigName", &T::ConfigName);
                                                  c.String("CFResGen", &T::CFResGen);
                                                  c.String("LibLocations", &T::LibLocations);
                                                  c.Boolean("CopyConfigFiles", &T::CopyConfigFiles);
                                                });
  return info;
}

// The base class knows nothing of the two fields declared here, so they are cleared by hand;
// otherwise the options of an earlier project could reach the next response file.
void TLWJSProjCompilerAction::ResetOptions() {
  TLWCustomJSharpCompilerAction::ResetOptions();
  AdditionalOptions.clear();
  JSharpRootNamespace.clear();
}

// The project's options are added before the base class writes its own, so they come first in the
// file. They may hold several switches in one string, which is why they are passed raw and not
// quoted as a single argument. An empty string adds nothing.
bool TLWJSProjCompilerAction::GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder) {
  // The project's own options stand in the file as they are written.
  if (!AdditionalOptions.empty()) builder.AddArgument("", AdditionalOptions, kArgRaw);
  return TLWCustomJSharpCompilerAction::GenerateResponseFile(baseDir, builder);
}

bool TLWJSProjCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The switch list is empty, so the device branch adds nothing whatever IsCompactFramework
  // answers.
  return ProjectCommandLine(*this, builder, {});
}

bool TLWJSProjCompilerAction::Validate(ILWActionValidationError& errors) {
  // The base result is stored first and combined last. Writing "ok &&" in front would skip the
  // project checks after a base error and hide their messages.
  bool ok = TLWManagedCompilerAction::Validate(errors);
  return ValidateProjectAndConfiguration(*this, errors) && ok;
}

std::string TLWJSProjCompilerAction::GetFormattedDescription() { return GetActionName() + " [ " + ProjectFile + " ]"; }

std::string TLWJSProjCompilerAction::GetProjectFilter() {
  return "J# Project Files (*.vjsproj)|*.vjsproj|All Files (*.*)|*.*";
}

TDotNetVSVersion TLWJSProjCompilerAction::DetectVSVersion(const XmlNode& root) {
  // J# has a single project kind, so the element name is fixed and the path need not be expanded.
  return VSVersionOf(root, "VISUALJSHARP");
}

void TLWJSProjCompilerAction::LoadSettingsFromProjFile(const XmlNode& settings) {
  OutputFile = ProjectAttribute(settings, "AssemblyName");
  ProjectOutputType(ProjectAttribute(settings, "OutputType"), Target);
  // Kept in a field of this class and read again by DetectNameSpace.
  JSharpRootNamespace = ProjectAttribute(settings, "RootNamespace");
}

void TLWJSProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) {
  BaseAddress = ProjectAttribute(config, "BaseAddress");
  Defines = ProjectAttribute(config, "DefineConstants");
  Debug = DebugSymbols(config);
  SupressWarnings = ProjectAttribute(config, "NoWarn");
  Optimize = ProjectBoolean(config, "Optimize");
  WarnAsError = ProjectBoolean(config, "TreatWarningsAsErrors");
  WarningLevel = ProjectWarningLevel(ProjectAttribute(config, "WarningLevel"));
  // Used by GenerateResponseFile, so the configuration has to be loaded before the response file
  // is written.
  AdditionalOptions = ProjectAttribute(config, "AdditionalOptions");
}

bool TLWJSProjCompilerAction::DetectNameSpace(const std::string& sourceFile, std::string& name) {
  // With the root namespace "Shop", the line "public class Main" gives "Shop.Main", since the name
  // is the third word.
  return DetectJSharpClassName(ReadSourceLines(sourceFile), JSharpRootNamespace, name);
}

// ---- C#Builder project ----

const TClassInfo& TLWBorlandCSBuilderProjCompilerAction::ClassInfo() {
  using T = TLWBorlandCSBuilderProjCompilerAction;
  // Built once, like the other descriptions, but without CopyConfigFiles, so that property is not
  // registered for this action.
  static const TClassInfo info =
      DefineClass<T>("TLWBorlandCSBuilderProjCompilerAction", "action.borland.csharp.project",
                     &TLWCustomCSharpCompilerAction::ClassInfo(), [](TClassBuilder<T>& c) {
                       c.String("ProjectFile", &T::ProjectFile);
                       c.String("ConfigName", &T::ConfigName);
                       c.String("LibLocations", &T::LibLocations);
                       c.String("CFResGen", &T::CFResGen);
                       c.String("SDKPath", &T::SDKPath);
                     });
  return info;
}

bool TLWBorlandCSBuilderProjCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  return ProjectCommandLine(*this, builder, {});
}

bool TLWBorlandCSBuilderProjCompilerAction::Validate(ILWActionValidationError& errors) {
  return ValidateProjectAndConfiguration(*this, errors);
}

std::string TLWBorlandCSBuilderProjCompilerAction::GetFormattedDescription() {
  return GetActionName() + " [ " + ProjectFile + " ]";
}

std::string TLWBorlandCSBuilderProjCompilerAction::GetProjectFilter() {
  return "C# Builder Files (*.bdsproj)|*.bdsproj|All Files (*.*)|*.*";
}

// A C#Builder option set holds what a Visual Studio project splits between settings and
// configuration. Output name, default namespace, target type and main class are therefore read
// here together with the compiler switches.
void TLWBorlandCSBuilderProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const XmlNode& set) {
  WarningLevel = ProjectWarningLevel(GetOptionValueString("Warning", set));
  Incremental = GetOptionValueBoolean("Incremental", set);
  DocFile = GetOptionValueString("DocumentationFile", set);
  RootNameSpace = GetOptionValueString("DefaultNamespace", set);
  Debug = ProjectBoolean(set, "DebugInformation") ? TDotNetDebugOptions::DebugFull : TDotNetDebugOptions::DebugOff;
  Optimize = GetOptionValueBoolean("Optimization", set);
  Checked = GetOptionValueBoolean("Overflow", set);
  CompileUnsafe = GetOptionValueBoolean("ivUnsafe", set);
  WarnAsError = GetOptionValueBoolean("WarningAsError", set);
  Defines = GetOptionValueString("Defines", set);
  OutputFile = GetOptionValueString("TargetName", set);
  std::string type = GetOptionValueString("TargetType", set);
  // The target names differ from those of Visual Studio, so ProjectOutputType cannot be used:
  // "Assembly" means a library and "Console" an Exe. As there, an unknown name leaves Target
  // unchanged.
  if (type == "Assembly") Target = TDotNetTarget::Lib;
  else if (type == "Console") Target = TDotNetTarget::Exe;
  else if (type == "Module") Target = TDotNetTarget::Module;
  else if (type == "Windows") Target = TDotNetTarget::WindowsExe;
  MainClass = GetOptionValueString("Main", set);
  BaseAddress = ProjectAttribute(set, "BaseAddress");
}

bool TLWBorlandCSBuilderProjCompilerAction::DetectNameSpace(const std::string& sourceFile, std::string& name) {
  // The source is ordinary C#, so the same reader serves as for Visual Studio projects and the
  // default namespace is not put in front.
  return DetectCSharpClassName(ReadSourceLines(sourceFile), name);
}

}  // namespace lw
