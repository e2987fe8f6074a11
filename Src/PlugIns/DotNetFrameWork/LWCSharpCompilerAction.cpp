/*
 * Turns the C# compiler settings into response-file arguments for csc.exe and publishes those
 * settings as named properties. The custom class holds the logic: its constructor and ResetOptions
 * share one private routine for the defaults, and GenerateResponseFile writes the C# arguments
 * before handing the same builder to the managed-compiler base for the rest. The derived class
 * adds no behaviour, only the table that ties property names to fields, many of them inherited.
 * File alignment and warning level are enums whose order matters to the name lists and to the
 * number written.
 */
#include "PlugIns/DotNetFrameWork/LWCSharpCompilerAction.h"

#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"

namespace lw {

// Position in this list equals the enum's value, fa2048 being 3 and "fa2048" standing at index 3.
// A new alignment has to go into the enum, this list and FileAlignValue at the same place.
const std::vector<std::string>& CSharpFileAlignNames() {
  static const std::vector<std::string> names{"faDefault", "fa512", "fa1024", "fa2048", "fa4096", "fa8192"};
  return names;
}

namespace {

// Gives the byte count as text. The default has no number and falls out of the switch to the empty
// result; GenerateResponseFile tests for it first, so no "/filealign" without a value is written.
const char* FileAlignValue(TCSharpFileAlign align) {
  switch (align) {
    case TCSharpFileAlign::fa512: return "512";
    case TCSharpFileAlign::fa1024: return "1024";
    case TCSharpFileAlign::fa2048: return "2048";
    case TCSharpFileAlign::fa4096: return "4096";
    case TCSharpFileAlign::fa8192: return "8192";
    case TCSharpFileAlign::faDefault: break;
  }
  return "";
}

constexpr TResponseOption kDocFile{{"/doc", "Doc to XML File", TArgumentUse::Optional, kArgBlankQuoted}};
// The whole "/lib:folders" stands in one pair of quotes.
constexpr TToolArgument kLibLocations{.Switch = "/lib:",
                                      .Caption = "Library Locations",
                                      .Use = TArgumentUse::KeptWhenEmpty,
                                      .Kind = kArgQuoted,
                                      .SwitchInValue = true};
constexpr TToolArgument kIcons{"/win32icon", "Icons", TArgumentUse::Optional, kArgQuoted};
constexpr TToolArgument kWin32Resources{"/win32res", "Win32 Resources", TArgumentUse::Optional, kArgQuoted};

}  // namespace

// The description is built on the first call and shared afterwards. Building it asks the base
// class for its own, so the parent is ready first. The builder function is empty because the
// properties are published by the derived class.
const TClassInfo& TLWCustomCSharpCompilerAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWCustomCSharpCompilerAction>(
      "TLWCustomCSharpCompilerAction", "", &TLWManagedCompilerAction::ClassInfo(),
      [](TClassBuilder<TLWCustomCSharpCompilerAction>&) {});
  return info;
}

// Calls the private routine, not the virtual ResetOptions, which would reset the already
// constructed base a second time.
TLWCustomCSharpCompilerAction::TLWCustomCSharpCompilerAction() { ResetCSharpOptions(); }

// Covers only the fields declared in this class; a new C# field needs its default here as well, or
// ResetOptions would leave its old value standing.
void TLWCustomCSharpCompilerAction::ResetCSharpOptions() {
  FileAlign = TCSharpFileAlign::faDefault;
  DocFile.clear();
  NoSTDLib = false;
  Checked = false;
  FullPaths = false;
  Incremental = false;
  NoConfig = false;
  CompileUnsafe = false;
  WarningLevel = TDotNetWarningLevels::WarnLevel4;
}

void TLWCustomCSharpCompilerAction::ResetOptions() {
  TLWManagedCompilerAction::ResetOptions();
  ResetCSharpOptions();
}

// A failing argument ends the work at once with false. Arguments added before it stay in the
// builder, so after false the builder holds a partial list.
bool TLWCustomCSharpCompilerAction::GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& b) {
  if (FileAlign != TCSharpFileAlign::faDefault) b.AddArgument("/filealign", FileAlignValue(FileAlign));
  // The documentation file is left out while Incremental is on, even when DocFile is filled in.
  if (!Incremental && !AddResponseOption(*this, b, kDocFile, DocFile)) return false;
  // Overflow checking is stated either way, "/checked+" or "/checked-", while the other three
  // switches appear only when their setting is on.
  AddToolFlags(b, {{Checked, "/checked+"},
                   {!Checked, "/checked-"},
                   {FullPaths, "/fullpaths"},
                   {Incremental, "/incremental+"},
                   {CompileUnsafe, "/unsafe"}});
  // Written for every level, since its condition is constant. The number is the enum's underlying
  // value, so the order of TDotNetWarningLevels decides what the compiler is told.
  AddToolNumbers(b, {{true, "/warn", static_cast<int>(WarningLevel)}});
  // kLibLocations is marked as kept when empty, so this test is what stops a blank setting from
  // reaching it.
  if (!Trim(LibLocations).empty() && !AddToolArgument(*this, b, kLibLocations, LibLocations)) return false;
  // Icon may hold several files, split at either a semicolon or a comma: "a.ico,b.ico" gives two
  // entries. Win32Resources is split the same way.
  if (!AddToolArgumentList(*this, b, kIcons, Icon, ";,")) return false;
  if (!AddToolArgumentList(*this, b, kWin32Resources, Win32Resources, ";,")) return false;
  return TLWManagedCompilerAction::GenerateResponseFile(baseDir, b);
}

const TClassInfo& TLWCSharpCompilerAction::ClassInfo() {
  using T = TLWCSharpCompilerAction;
  // The enum defaults given here repeat those of ResetCSharpOptions, such as WarnLevel4 for the
  // warning level, and the two places have to change together.
  static const TClassInfo info = DefineClass<T>(
      "TLWCSharpCompilerAction", "action.donet.csharp", &TLWCustomCSharpCompilerAction::ClassInfo(),
      [](TClassBuilder<T>& c) {
        c.Enum<TCSharpFileAlign>("FileAlign", &T::FileAlign, CSharpFileAlignNames(), TCSharpFileAlign::faDefault);
        c.Boolean("Optimize", &T::Optimize);
        c.String("DocFile", &T::DocFile);
        c.String("OutputFile", &T::OutputFile);
        c.Enum<TDotNetTarget>("Target", &T::Target, DotNetTargetNames(), TDotNetTarget::Lib);
        c.String("Modules", &T::Modules);
        c.String("LibLocations", &T::LibLocations);
        c.Boolean("NoSTDLib", &T::NoSTDLib);
        c.String("References", &T::References);
        c.Boolean("Checked", &T::Checked);
        c.Enum<TDotNetDebugOptions>("Debug", &T::Debug, DotNetDebugOptionNames(), TDotNetDebugOptions::DebugFull);
        c.Boolean("FullPaths", &T::FullPaths);
        c.String("SupressWarnings", &T::SupressWarnings);
        c.Enum<TDotNetWarningLevels>("WarningLevel", &T::WarningLevel, DotNetWarningLevelNames(),
                                     TDotNetWarningLevels::WarnLevel4);
        c.Boolean("WarnAsError", &T::WarnAsError);
        c.String("Defines", &T::Defines);
        c.String("LinkResources", &T::LinkResources);
        c.String("Resources", &T::Resources);
        c.String("Icon", &T::Icon);
        c.String("Win32Resources", &T::Win32Resources);
        c.Boolean("Incremental", &T::Incremental);
        c.String("MainClass", &T::MainClass);
        c.Boolean("NoConfig", &T::NoConfig);
        c.String("RecurseDir", &T::RecurseDir);
        c.String("RecurseFiles", &T::RecurseFiles);
        c.Boolean("CompileUnsafe", &T::CompileUnsafe);
        c.String("Files", &T::Files);
        c.String("ProjectDir", &T::ProjectDir);
        c.String("BaseAddress", &T::BaseAddress);
        c.String("CodePage", &T::CodePage);
        c.Boolean("NoLogo", &T::NoLogo);
        c.Boolean("OutputInUTF8", &T::OutputInUTF8);
      });
  return info;
}

}  // namespace lw
