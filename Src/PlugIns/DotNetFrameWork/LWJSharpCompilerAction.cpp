/*
 * Turns the J# settings into response-file lines and describes those settings to the host's class
 * registry. GenerateResponseFile adds the J# switches first and then hands the same builder to the
 * managed compiler base for the rest. Package mappings take a detour: they are saved to a file of
 * their own, and only a reference to that file goes into the main response file. The logic class
 * publishes no settings, so each concrete action built on it lists its own.
 */
#include "PlugIns/DotNetFrameWork/LWJSharpCompilerAction.h"

#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

constexpr TResponseOption kJcpa{{"/jcpa", "JCPA", TArgumentUse::Optional, kArgBlankQuoted}};
constexpr TResponseOption kLibLocations{{"/lib", "Library Locations", TArgumentUse::Optional, kArgBlankQuoted}};
constexpr TToolArgument kWin32Resources{"/win32res", "Win32 Resources", TArgumentUse::Optional, kArgQuoted};

}  // namespace

// The builder callback is empty on purpose: this entry only links the parent, and
// TLWJSharpCompilerAction registers the properties.
const TClassInfo& TLWCustomJSharpCompilerAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWCustomJSharpCompilerAction>(
      "TLWCustomJSharpCompilerAction", "", &TLWManagedCompilerAction::ClassInfo(),
      [](TClassBuilder<TLWCustomJSharpCompilerAction>&) {});
  return info;
}

// Calls the private helper and not the virtual ResetOptions, which inside a constructor would not
// reach a derived override.
TLWCustomJSharpCompilerAction::TLWCustomJSharpCompilerAction() { ResetJSharpOptions(); }

// Holds the J# defaults for both construction and ResetOptions. They repeat the field initialisers
// in the header, so change both together.
void TLWCustomJSharpCompilerAction::ResetJSharpOptions() {
  WarningLevel = TDotNetWarningLevels::WarnLevel4;
  SecureScoping = false;
  DisableLangExt = false;
  JCPA.clear();
}

void TLWCustomJSharpCompilerAction::ResetOptions() {
  TLWManagedCompilerAction::ResetOptions();
  ResetJSharpOptions();
}

// Stops at the first setting that fails and returns false; lines added before that stay in the
// builder.
bool TLWCustomJSharpCompilerAction::GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& b) {
  AddToolNumbers(b, {{true, "/warn", static_cast<int>(WarningLevel)}});
  AddToolFlags(b, {{SecureScoping, "/securescoping"}, {DisableLangExt, "/x"}});
  // Without mappings neither the file nor the switch is produced.
  if (!JCPA.empty()) {
    std::string projectDir;
    if (!TryExpandExpression("Project Directory", ProjectDir, projectDir, true)) return false;
    // The file goes to the expanded project directory, not to baseDir. A ProjectDir of C:\App
    // gives C:\App\jcpa.rsp and the option value @"C:\App\jcpa.rsp".
    std::string jcpaFile = IncludeTrailingPathDelimiter(projectDir) + kJcpaFileName;
    if (!SaveResponseFile(jcpaFile, JCPA)) {
      SendMessage("Could not create the jcpa file: " + jcpaFile, stError);
      return false;
    }
    if (!AddResponseOption(*this, b, kJcpa, "@\"" + jcpaFile + "\"")) return false;
  }
  if (!AddResponseOption(*this, b, kLibLocations, LibLocations)) return false;
  if (!AddToolArgumentList(*this, b, kWin32Resources, Win32Resources, ";,")) return false;
  return TLWManagedCompilerAction::GenerateResponseFile(baseDir, b);
}

const TClassInfo& TLWJSharpCompilerAction::ClassInfo() {
  using T = TLWJSharpCompilerAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWJSharpCompilerAction", "action.dotnet.jsharp", &TLWCustomJSharpCompilerAction::ClassInfo(),
      [](TClassBuilder<T>& c) {
        c.Boolean("Optimize", &T::Optimize);
        c.String("OutputFile", &T::OutputFile);
        c.Enum<TDotNetTarget>("Target", &T::Target, DotNetTargetNames(), TDotNetTarget::Lib);
        c.String("Modules", &T::Modules);
        c.String("LibLocations", &T::LibLocations);
        c.String("References", &T::References);
        c.Enum<TDotNetDebugOptions>("Debug", &T::Debug, DotNetDebugOptionNames(), TDotNetDebugOptions::DebugFull);
        c.String("SupressWarnings", &T::SupressWarnings);
        // The default named here must match the one in ResetJSharpOptions, WarnLevel4.
        c.Enum<TDotNetWarningLevels>("WarningLevel", &T::WarningLevel, DotNetWarningLevelNames(),
                                     TDotNetWarningLevels::WarnLevel4);
        c.Boolean("WarnAsError", &T::WarnAsError);
        c.String("Defines", &T::Defines);
        c.String("LinkResources", &T::LinkResources);
        c.String("Resources", &T::Resources);
        c.String("Win32Resources", &T::Win32Resources);
        c.String("MainClass", &T::MainClass);
        c.String("RecurseDir", &T::RecurseDir);
        c.String("RecurseFiles", &T::RecurseFiles);
        c.String("Files", &T::Files);
        c.String("ProjectDir", &T::ProjectDir);
        c.String("BaseAddress", &T::BaseAddress);
        c.String("CodePage", &T::CodePage);
        c.Boolean("NoLogo", &T::NoLogo);
        c.Boolean("OutputInUTF8", &T::OutputInUTF8);
        c.Boolean("SecureScoping", &T::SecureScoping);
        c.List("JCPA", &T::JCPA);
        c.Boolean("DisableLangExt", &T::DisableLangExt);
      });
  return info;
}

}  // namespace lw
