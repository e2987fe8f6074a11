/*
 * Turns the saved settings of the cache actions into gacutil command lines. The base class writes
 * the switches that install and uninstall share; both call it first and then add their target,
 * which is a list file, a path or, for uninstall, a name. Description, validation and command line
 * of an action each make this choice separately but in the same order, list file first, so the
 * three have to change together. The download cache action bypasses the shared switches and writes
 * a single flag.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetGACAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

// The settings every GAC action publishes, in their saved order.
template <class T>
void DefineGACSettings(TClassBuilder<T>& c) {
  c.String("AssemblyName", &T::AssemblyName);
  c.String("AssemblyPath", &T::AssemblyPath);
  c.String("AssemblyListFile", &T::AssemblyListFile);
  c.Boolean("UseListFile", &T::UseListFile);
  c.Boolean("Force", &T::Force);
  c.Boolean("ReferenceCount", &T::ReferenceCount);
  c.String("RefScheme", &T::RefScheme);
  c.String("RefID", &T::RefID);
  c.String("RefDescription", &T::RefDescription);
}

// Path and name uninstall pass the same switch "/u" and differ in their label alone; the separate
// entries let the label match the setting that supplied the value.
constexpr TToolArgument kListFileInstall{"/il", "Assembly Listfile", TArgumentUse::Required};
constexpr TToolArgument kPathInstall{"/i", "Assembly Path", TArgumentUse::Required};
constexpr TToolArgument kListFileUninstall{"/ul", "Assembly Listfile", TArgumentUse::Required};
constexpr TToolArgument kPathUninstall{"/u", "Assembly Path", TArgumentUse::Required};
constexpr TToolArgument kNameUninstall{"/u", "Assembly", TArgumentUse::Required};

}  // namespace

// ------------------------------------------------------------- TLWGACAction

TLWGACAction::TLWGACAction() { SetOverrideSDKDefault(false); }

const TClassInfo& TLWGACAction::ClassInfo() {
  using T = TLWGACAction;
  // Built once, on the first call. The parent's ClassInfo() is an argument here, so the parent's
  // description exists before this one is defined from it.
  static const TClassInfo info = DefineClass<T>("TLWGACAction", "", &TLWDotNetAction::ClassInfo(),
                                                [](TClassBuilder<T>& c) { DefineGACSettings(c); });
  return info;
}

// Writes "/f" and, with reference counting on, "/r" and its three texts. The texts are expanded
// before "/r" is added, so a text that fails to expand ends the method without leaving a
// half-written reference behind. A false result must stop the caller, as "/f" may already be in
// the builder.
bool TLWGACAction::GetCommandLine(ICommandLineBuilder& builder) {
  AddToolFlags(builder, {{Force, "/f"}});
  if (!ReferenceCount) return true;
  std::string scheme, id, description;
  if (!ExpandToolArgument(*this, {"", "Scheme", TArgumentUse::Required}, RefScheme, scheme)) return false;
  if (!ExpandToolArgument(*this, {"", "ID", TArgumentUse::Required}, RefID, id)) return false;
  if (!ExpandToolArgument(*this, {"", "Description", TArgumentUse::Required}, RefDescription, description))
    return false;
  // The tool takes the reference as the three texts after "/r". Each is an
  // argument of its own, quoted by the builder where it needs it, so a
  // quote inside a text cannot end it early and add a switch.
  builder.AddFlag("/r");
  // The order is fixed: gacutil tells scheme, id and description apart by position. FILEPATH,
  // C:\App\a.exe and My App follow "/r" as three arguments, the last one in quotes because of its
  // space.
  for (const std::string* part : {&scheme, &id, &description}) builder.AddArgument("", *part, kArgValue);
  return true;
}

// -------------------------------------------------------- TGACInstallAction

const TClassInfo& TGACInstallAction::ClassInfo() {
  using T = TGACInstallAction;
  static const TClassInfo info = DefineClass<T>("TGACInstallAction", "action.dotnet.gac.install",
                                                &TLWGACAction::ClassInfo(), [](TClassBuilder<T>&) {});
  return info;
}

std::string TGACInstallAction::GetFormattedDescription() {
  if (UseListFile) return GetActionName() + " [ Assembly List: " + AssemblyListFile + " ]";
  return GetActionName() + " [ Assembly Path: " + AssemblyPath + " ]";
}

// The base check is an argument of ReportValidation, so it has run before that function starts,
// whatever the rows hold. A row whose condition is true describes an error; the two conditions
// need opposite values of UseListFile, so at most one of them applies.
bool TGACInstallAction::Validate(ILWActionValidationError& errors) {
  return ReportValidation(
      errors, TLWGACAction::Validate(errors),
      {{UseListFile && AssemblyListFile.empty(), "List File", "Assembly list file has not been set"},
       {!UseListFile && AssemblyPath.empty(), "Assembly Path", "Assembly path has not been set"}});
}

bool TGACInstallAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The shared switches come before the target: with Force set and a path chosen, "/f" is followed
  // by "/i" and the path.
  if (!TLWGACAction::GetCommandLine(builder)) return false;
  if (UseListFile) return AddToolArgument(*this, builder, kListFileInstall, AssemblyListFile);
  return AddToolArgument(*this, builder, kPathInstall, AssemblyPath);
}

// ------------------------------------------------------ TGACUninstallAction

const TClassInfo& TGACUninstallAction::ClassInfo() {
  using T = TGACUninstallAction;
  static const TClassInfo info =
      DefineClass<T>("TGACUninstallAction", "action.dotnet.gac.uninstall", &TLWGACAction::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.Boolean("UseAssemblyPath", &T::UseAssemblyPath); });
  return info;
}

std::string TGACUninstallAction::GetFormattedDescription() {
  if (UseListFile) return GetActionName() + " [ Assembly List: " + AssemblyListFile + " ]";
  if (UseAssemblyPath) return GetActionName() + " [ Assembly Path: " + AssemblyPath + " ]";
  return GetActionName() + " [ Assembly Name: " + AssemblyName + " ]";
}

bool TGACUninstallAction::Validate(ILWActionValidationError& errors) {
  // Exactly one of the three modes holds, and the list file wins. With UseListFile and
  // UseAssemblyPath both true, byPath and byName are false, so an empty path or name is no error;
  // with both false the name is required.
  const bool byPath = !UseListFile && UseAssemblyPath;
  const bool byName = !UseListFile && !UseAssemblyPath;
  return ReportValidation(
      errors, TLWGACAction::Validate(errors),
      {{UseListFile && AssemblyListFile.empty(), "List File", "Assembly list file has not been set"},
       {byPath && AssemblyPath.empty(), "Assembly Path", "Assembly path has not been set"},
       {byName && AssemblyName.empty(), "Assembly Name", "Assembly name has not been set"}});
}

bool TGACUninstallAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TLWGACAction::GetCommandLine(builder)) return false;
  if (UseListFile) return AddToolArgument(*this, builder, kListFileUninstall, AssemblyListFile);
  if (UseAssemblyPath) return AddToolArgument(*this, builder, kPathUninstall, AssemblyPath);
  return AddToolArgument(*this, builder, kNameUninstall, AssemblyName);
}

// ----------------------------------------------------------- TGACListAction

const TClassInfo& TGACListAction::ClassInfo() {
  using T = TGACListAction;
  static const TClassInfo info =
      DefineClass<T>("TGACListAction", "action.dotnet.gac.list", &TLWGACAction::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.Boolean("DeleteDownloadCache", &T::DeleteDownloadCache); });
  return info;
}

bool TGACListAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The base version is not called, since Force or ReferenceCount, inherited with the other
  // settings, would then add switches that belong to install and uninstall.
  builder.AddFlag(DeleteDownloadCache ? "/cdl" : "/ldl");
  return true;
}

}  // namespace lw
