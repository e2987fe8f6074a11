/*
 * Builds the command lines that install, uninstall and update native images with ngen.exe, and
 * publishes the settings each action saves. The base class writes the command word and supplies
 * shared steps for the assembly, scenarios and configuration; the concrete actions call these in
 * turn and end with their own queue and verbose switches. The base GetCommandLine has to run
 * first, because it sets the separator the later arguments are joined with. A setting that cannot
 * be expanded ends the build by an exception rather than by a false result.
 */
#include "PlugIns/DotNetFrameWork/LWNGen20Actions.h"

#include "Host/ToolArguments.h"
#include "Platform/PathUtils.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

#include <stdexcept>

namespace lw {

namespace {

// The settings the install and uninstall actions publish, in saved order.
template <class T>
void DefineAssemblySettings(TClassBuilder<T>& c) {
  // The fields belong to the shared base, so one template serves both actions. QueuePriority is
  // left to the install action, the one command that writes it.
  c.Boolean("UseAssemblyName", &T::UseAssemblyName);
  c.String("AssemblyName", &T::AssemblyName);
  c.String("AssemblyPath", &T::AssemblyPath);
  c.Boolean("Debug", &T::Debug);
  c.Boolean("Profile", &T::Profile);
  c.Boolean("NoDep", &T::NoDep);
  c.Boolean("UseExecConfig", &T::UseExecConfig);
  c.String("ExeConfigPath", &T::ExeConfigPath);
  c.Boolean("UseAppBase", &T::UseAppBase);
  c.String("AppBasePath", &T::AppBasePath);
  c.Boolean("Queued", &T::Queued);
}

// Expands a required setting; a failure (already logged under the caption)
// raises the given message.
std::string ExpandOrRaise(TLWAction& action, const char* caption, const std::string& text, const std::string& message) {
  std::string value;
  if (!ExpandToolArgument(action, {"", caption, TArgumentUse::Required}, text, value))
    throw std::runtime_error(message);
  return value;
}

}  // namespace

// ------------------------------------------------------------------- base

const TClassInfo& TLWNGen20BaseAction::ClassInfo() {
  // Built on the first call and kept for the life of the program. Asking for the parent's
  // ClassInfo inside the initialiser makes sure the parent description exists first. The empty
  // lambda publishes nothing, so each concrete class names the settings it saves.
  static const TClassInfo info =
      DefineClass<TLWNGen20BaseAction>("TLWNGen20BaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

bool TLWNGen20BaseAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The separator goes in before any valued switch, so that "/queue" and 3 come out as "/queue:3".
  // The command word follows at once because ngen expects it ahead of its arguments.
  builder.SetSeparator(":");
  builder.AddFlag(GetNGenCommand());
  return true;
}

void TLWNGen20BaseAction::BeforeExecute(ICommandLineBuilder& builder) {
  // The inherited preparation runs before the text is read, so the log shows the builder as that
  // step leaves it.
  TLWDotNetAction::BeforeExecute(builder);
  SendMessage("Command line : ngen " + builder.GetCommandText(), stInfo);
}

void TLWNGen20BaseAction::AddAssemblyName(ICommandLineBuilder& builder) {
  // The caption does double duty: it labels the expansion and opens the error text. With
  // UseAssemblyName off, a failure raises "Assembly Path could not be expanded."
  const char* caption = UseAssemblyName ? "Assembly Name" : "Assembly Path";
  const std::string name = ExpandOrRaise(*this, caption, UseAssemblyName ? AssemblyName : AssemblyPath,
                                         std::string(caption) + " could not be expanded.");
  // A name with blanks (a path, or a display name with its properties) is
  // one argument; a name that brings its own quotes is taken as written.
  builder.AddArgument("", name, kArgBlankQuoted);
}

void TLWNGen20BaseAction::AddScenarios(ICommandLineBuilder& builder) {
  AddToolFlags(builder, {{Debug, "/Debug"}, {Profile, "/Profile"}, {NoDep, "/NoDependencies"}});
}

void TLWNGen20BaseAction::AddConfig(ICommandLineBuilder& builder) {
  // Each switch depends on its own flag alone, and its text is expanded only when that flag is
  // set, so a stale path behind a cleared flag cannot fail the run. Keeping the two choices apart
  // is the work of the options page.
  if (UseExecConfig)
    builder.AddArgument(
        "/ExeConfig", ExpandOrRaise(*this, "Exe Config Path", ExeConfigPath, "Exe Config Path is invalid."), kArgPath);
  if (UseAppBase)
    builder.AddArgument("/AppBase", ExpandOrRaise(*this, "App base path", AppBasePath, "App base path is invalid."),
                        kArgPath);
}

std::string TLWNGen20BaseAction::AssemblyFolder() {
  // An assembly named by display name has no file to take a folder from, so the starting directory
  // is left empty.
  if (UseAssemblyName) return "";
  std::string path;
  // Failure here is only a warning, unlike in AddAssemblyName: the starting folder is a
  // convenience, while the same path as an argument is essential and raises there.
  if (!TryExpandExpression("Assembly Path", AssemblyPath, path, true)) {
    SendMessage("Warning : Assembly Path could not be expanded.", stWarning);
    return "";
  }
  return ExtractFileDir(path);
}

std::string TLWNGen20BaseAction::DescribeAssembly() {
  // The setting is handed over as stored, without expansion here, so a description can be made
  // before any variable has a value.
  return DescribeWith(GetActionName(), UseAssemblyName ? AssemblyName : AssemblyPath);
}

// ---------------------------------------------------------------- install

const TClassInfo& TLWNGen20InstallAction::ClassInfo() {
  using T = TLWNGen20InstallAction;
  static const TClassInfo info = DefineClass<T>("TLWNGen20InstallAction", "action.dotnet.ngen.install",
                                                &TLWNGen20BaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  DefineAssemblySettings(c);
                                                  // The default of 3 equals the value the constructor
                                                  // assigns; change both together.
                                                  c.Integer("QueuePriority", &T::QueuePriority, 3);
                                                  c.Boolean("Verbose", &T::Verbose);
                                                });
  return info;
}

bool TLWNGen20InstallAction::GetCommandLine(ICommandLineBuilder& builder) {
  // With Debug and Queued set and priority 2, the pieces come out in the order install, assembly,
  // /Debug, /queue:2.
  TLWNGen20BaseAction::GetCommandLine(builder);
  AddAssemblyName(builder);
  AddScenarios(builder);
  AddConfig(builder);
  // The priority is dropped altogether when the action is not queued. It is passed raw because
  // std::to_string yields plain digits that need no quoting.
  if (Queued) builder.AddArgument("/queue", std::to_string(QueuePriority), kArgRaw);
  AddToolFlags(builder, {{Verbose, "/verbose"}});
  return true;
}

// -------------------------------------------------------------- uninstall

const TClassInfo& TLWNGen20UninstallAction::ClassInfo() {
  using T = TLWNGen20UninstallAction;
  static const TClassInfo info = DefineClass<T>("TLWNGen20UninstallAction", "action.dotnet.ngen.uninstall",
                                                &TLWNGen20BaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  DefineAssemblySettings(c);
                                                  c.Boolean("Verbose", &T::Verbose);
                                                });
  return info;
}

bool TLWNGen20UninstallAction::GetCommandLine(ICommandLineBuilder& builder) {
  TLWNGen20BaseAction::GetCommandLine(builder);
  AddAssemblyName(builder);
  AddScenarios(builder);
  AddConfig(builder);
  // Here /queue is a bare flag without a priority, so a QueuePriority held by the base has no
  // effect on an uninstall.
  AddToolFlags(builder, {{Queued, "/queue"}, {Verbose, "/verbose"}});
  return true;
}

// ----------------------------------------------------------------- update

const TClassInfo& TLWNGen20UpdateAction::ClassInfo() {
  using T = TLWNGen20UpdateAction;
  static const TClassInfo info = DefineClass<T>("TLWNGen20UpdateAction", "action.dotnet.ngen.update",
                                                &TLWNGen20BaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  // Just the two settings that this action's
                                                  // GetCommandLine reads are published; the assembly
                                                  // and scenario fields it inherits play no part in an
                                                  // update.
                                                  c.Boolean("Queued", &T::Queued);
                                                  c.Boolean("Verbose", &T::Verbose);
                                                });
  return info;
}

bool TLWNGen20UpdateAction::GetCommandLine(ICommandLineBuilder& builder) {
  TLWNGen20BaseAction::GetCommandLine(builder);
  AddToolFlags(builder, {{Queued, "/queue"}, {Verbose, "/verbose"}});
  return true;
}

}  // namespace lw
