/*
 * Turns the settings of a VB.NET compile into response-file lines and publishes them as properties
 * of the action. The custom class holds the settings, their reset and the generation of the lines,
 * and leaves the settings common to managed compilers to its base. The action class adds only the
 * published properties, so another compiler action can build on the same logic with its own set.
 * Generation writes the VB lines first and then lets the base add the rest.
 */
#include "PlugIns/DotNetFrameWork/LWVBDotNetCompilerAction.h"

namespace lw {

namespace {

// Rows for settings written as one option each, through AddResponseOption. The second text is the
// setting's readable name.
constexpr TResponseOption kImports{ResponseOptionRow("/imports", "Import namespace")};
constexpr TResponseOption kKeyContainer{ResponseOptionRow("/keycontainer", "Key Container")};
constexpr TResponseOption kKeyFile{ResponseOptionRow("/keyfile", "Key File")};
constexpr TResponseOption kSDKPath{ResponseOptionRow("/sdkpath", "SDK Path")};
constexpr TResponseOption kRootNameSpace{ResponseOptionRow("/rootnamespace", "Root NameSpace")};
// Rows for settings that may hold several entries, written through AddToolArgumentList.
constexpr TToolArgument kLibraryPaths = QuotedListRow("/libpath", "Library Paths");
constexpr TToolArgument kIcons = QuotedListRow("/win32icon", "Icons");
constexpr TToolArgument kWin32Resources = QuotedListRow("/win32resource", "Win32 Resources");

}  // namespace

// Must stay in the order of the enum, so that position 0 is OptCompareBinary and position 1 is
// OptCompareText.
const std::vector<std::string>& VBDotNetOptionCompareNames() {
  static const std::vector<std::string> names{"OptCompareBinary", "OptCompareText"};
  return names;
}

// Publishes no properties at this level, hence the empty callback; it only links the managed
// compiler base with the classes derived from this one.
const TClassInfo& TLWCustomVBDotNetCompilerAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWCustomVBDotNetCompilerAction>(
      "TLWCustomVBDotNetCompilerAction", "", &TLWManagedCompilerAction::ClassInfo(),
      [](TClassBuilder<TLWCustomVBDotNetCompilerAction>&) {});
  return info;
}

// Calls the private helper and not the virtual ResetOptions, as the base has already set up its
// own part by then.
TLWCustomVBDotNetCompilerAction::TLWCustomVBDotNetCompilerAction() { ResetVBOptions(); }

// Resets just the members that this class declares, which lets the constructor and ResetOptions
// share it. A new VB setting needs a line here too, or it would survive a reset.
void TLWCustomVBDotNetCompilerAction::ResetVBOptions() {
  Verbose = false;
  TargetCF = false;
  Imports.clear();
  RemoveIntChecks = false;
  Quiet = false;
  OptionExplicit = false;
  OptionStrict = false;
  OptionCompare = TVBDotNetOptionCompare::OptCompareBinary;
  DelaySign = false;
  KeyContainer.clear();
  KeyFile.clear();
}

// The base resets first. RootNameSpace is an inherited member, so it is cleared here and not in
// the helper.
void TLWCustomVBDotNetCompilerAction::ResetOptions() {
  TLWManagedCompilerAction::ResetOptions();
  ResetVBOptions();
  RootNameSpace.clear();
}

// Stops with false at the first option that cannot be added, and lines added before that stay in
// the builder. The order of the calls is the order in which the lines are handed to the builder.
bool TLWCustomVBDotNetCompilerAction::GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& b) {
  // Either the setting or a Compact Framework target is enough for /netcf.
  AddToolFlags(b, {{TargetCF || IsCompactFramework(), "/netcf"}, {Verbose, "/verbose"}, {DelaySign, "/delaysign"}});
  if (!AddResponseOption(*this, b, kImports, Imports)) return false;
  if (!AddResponseOption(*this, b, kKeyContainer, KeyContainer)) return false;
  if (!AddResponseOption(*this, b, kKeyFile, KeyFile)) return false;
  // Only text comparison has a switch here; OptCompareBinary adds no line, so the compiler's own
  // default applies.
  AddToolFlags(b, {{Quiet, "/quiet"},
                   {RemoveIntChecks, "/removeintchecks"},
                   {OptionExplicit, "/optionexplicit"},
                   {OptionStrict, "/optionstrict"},
                   {OptionCompare == TVBDotNetOptionCompare::OptCompareText, "/optioncompare:text"}});
  if (!AddResponseOption(*this, b, kSDKPath, SDKPath)) return false;
  if (!AddResponseOption(*this, b, kRootNameSpace, RootNameSpace)) return false;
  // The three lists are passed with both semicolon and comma as separators.
  if (!AddToolArgumentList(*this, b, kLibraryPaths, LibLocations, ";,")) return false;
  if (!AddToolArgumentList(*this, b, kIcons, Icon, ";,")) return false;
  if (!AddToolArgumentList(*this, b, kWin32Resources, Win32Resources, ";,")) return false;
  // Runs only when all VB options were added, and its result becomes the result of the whole
  // generation.
  return TLWManagedCompilerAction::GenerateResponseFile(baseDir, b);
}

const TClassInfo& TLWVBDotNetCompilerAction::ClassInfo() {
  using T = TLWVBDotNetCompilerAction;
  // Built once, on the first call, and shared by all objects of the class. The properties include
  // inherited settings such as Target and References, which the custom class leaves unpublished.
  static const TClassInfo info = DefineClass<T>(
      "TLWVBDotNetCompilerAction", "action.vb.net", &TLWCustomVBDotNetCompilerAction::ClassInfo(),
      [](TClassBuilder<T>& c) {
        c.Boolean("NoLogo", &T::NoLogo);
        c.Boolean("OutputInUTF8", &T::OutputInUTF8);
        c.Boolean("Verbose", &T::Verbose);
        c.Boolean("Optimize", &T::Optimize);
        c.Boolean("TargetCF", &T::TargetCF);
        c.String("OutputFile", &T::OutputFile);
        // The enum properties each name a default value: Lib here, DebugFull for Debug and
        // OptCompareBinary for OptionCompare.
        c.Enum<TDotNetTarget>("Target", &T::Target, DotNetTargetNames(), TDotNetTarget::Lib);
        c.String("Modules", &T::Modules);
        c.Boolean("DelaySign", &T::DelaySign);
        c.String("Imports", &T::Imports);
        c.String("KeyContainer", &T::KeyContainer);
        c.String("KeyFile", &T::KeyFile);
        c.String("LibLocations", &T::LibLocations);
        c.String("References", &T::References);
        c.Enum<TDotNetDebugOptions>("Debug", &T::Debug, DotNetDebugOptionNames(), TDotNetDebugOptions::DebugFull);
        c.String("SupressWarnings", &T::SupressWarnings);
        c.Boolean("Quiet", &T::Quiet);
        c.Boolean("RemoveIntChecks", &T::RemoveIntChecks);
        c.Boolean("WarnAsError", &T::WarnAsError);
        c.Boolean("OptionExplicit", &T::OptionExplicit);
        c.Boolean("OptionStrict", &T::OptionStrict);
        c.Enum<TVBDotNetOptionCompare>("OptionCompare", &T::OptionCompare, VBDotNetOptionCompareNames(),
                                       TVBDotNetOptionCompare::OptCompareBinary);
        c.String("Defines", &T::Defines);
        c.String("LinkResources", &T::LinkResources);
        c.String("Resources", &T::Resources);
        c.String("Icon", &T::Icon);
        c.String("Win32Resources", &T::Win32Resources);
        c.String("BaseAddress", &T::BaseAddress);
        c.String("MainClass", &T::MainClass);
        c.String("RecurseDir", &T::RecurseDir);
        c.String("RecurseFiles", &T::RecurseFiles);
        c.String("RootNameSpace", &T::RootNameSpace);
        c.String("SDKPath", &T::SDKPath);
        c.String("Files", &T::Files);
        c.String("ProjectDir", &T::ProjectDir);
      });
  return info;
}

}  // namespace lw
