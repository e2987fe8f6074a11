/*
 * Turns the action's settings into arguments for the ASP.NET precompiler and supplies the folder
 * it starts in. GetCommandLine lets the base class contribute first, then adds the application,
 * the target, the error-stack flag and the strong name, in that order. The private helpers each
 * handle one choice and answer false when a value it needs cannot be added. ClassInfo describes
 * the same settings by property name and default, and BeforeExecute logs the finished command
 * text.
 */
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerAction.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

// One name for each enumerator, in the same order: apMetabase has the value 1 and its name stands
// at index 1. Reordering only one side would break that match; the same holds for the strong-name
// list below.
const std::vector<std::string> kPathSpecifierNames = {"apVirtual", "apMetabase", "apVirtualPhysical"};
const std::vector<std::string> kStrongNameNames = {"snNone", "snKeyFile", "snKeyContainer"};

constexpr TToolArgument kMetabase{"-m", "Full IIS Metabase Path", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kVirtual{"-v", "Virtual Directory Path", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kPhysical{"-p", "Physical Directory Path", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kTargetDir{"", "Target Directory Path", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kKeyFile{"-keyfile", "Key File Path", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kKeyContainer{"-keycontainer", "Key Container Name", TArgumentUse::Required, kArgPath};

}  // namespace

const TClassInfo& TASPNetCompilerAction::ClassInfo() {
  using T = TASPNetCompilerAction;
  static const TClassInfo info =
      DefineClass<T>("TASPNetCompilerAction", "action.dotnet.asp.net.compiler", &TLWDotNetAction::ClassInfo(),
                     [](TClassBuilder<T>& c) {
                       // The defaults given here repeat the member initialisers in the class, such
                       // as apVirtual and "/", so a change to one belongs in both places.
                       c.Enum("UsePathSpecifier", &T::UsePathSpecifier, kPathSpecifierNames, TPathSpecifier::apVirtual);
                       c.String("VirtualDirPath", &T::VirtualDirPath, "/");
                       c.String("FullMetabasePath", &T::FullMetabasePath);
                       c.String("PhysicalDirPath", &T::PhysicalDirPath);
                       c.Boolean("UseTargetDir", &T::UseTargetDir);
                       c.String("TargetDirPath", &T::TargetDirPath);
                       c.Boolean("MakeUpdatable", &T::MakeUpdatable);
                       c.Boolean("Overwrite", &T::Overwrite);
                       c.Boolean("Debug", &T::Debug);
                       c.Boolean("FixedNames", &T::FixedNames);
                       c.Boolean("FullRebuild", &T::FullRebuild);
                       c.Boolean("ErrorStack", &T::ErrorStack);
                       c.Enum("UseStrongName", &T::UseStrongName, kStrongNameNames, TStrongName::snNone);
                       c.String("KeyFilePath", &T::KeyFilePath);
                       c.String("KeyContainerName", &T::KeyContainerName);
                       c.Boolean("AllowPartiallyTrusted", &T::AllowPartiallyTrusted);
                       c.Boolean("DelaySigning", &T::DelaySigning);
                       c.String("StartingDirectory", &T::StartingDirectory);
                     });
  return info;
}

std::string TASPNetCompilerAction::GetFormattedDescription() {
  return DescribeWith(GetActionName(),
                      UsePathSpecifier == TPathSpecifier::apMetabase ? FullMetabasePath : VirtualDirPath);
}

bool TASPNetCompilerAction::Validate(ILWActionValidationError&) { return true; }

// The metabase path stands alone: with apMetabase neither -v nor -p is added, even if those fields
// still hold text. Otherwise -v comes first, and -p follows only for apVirtualPhysical.
bool TASPNetCompilerAction::AddApplication(ICommandLineBuilder& builder) {
  if (UsePathSpecifier == TPathSpecifier::apMetabase)
    return AddToolArgument(*this, builder, kMetabase, FullMetabasePath);
  if (!AddToolArgument(*this, builder, kVirtual, VirtualDirPath)) return false;
  return UsePathSpecifier != TPathSpecifier::apVirtualPhysical ||
         AddToolArgument(*this, builder, kPhysical, PhysicalDirPath);
}

bool TASPNetCompilerAction::AddTarget(ICommandLineBuilder& builder) {
  // In place, only the rebuild flag counts. The update, overwrite, debug and fixed-names settings
  // are left out even when set, and no value is expanded, so this branch cannot fail.
  if (!UseTargetDir) {
    AddToolFlags(builder, {{FullRebuild, "-c"}});
    return true;
  }
  // FullRebuild is not consulted once a target folder is used. With Overwrite and FixedNames set,
  // the order is -f, the folder, then -fixednames.
  AddToolFlags(builder, {{MakeUpdatable, "-u"}, {Overwrite, "-f"}, {Debug, "-d"}});
  if (!AddToolArgument(*this, builder, kTargetDir, TargetDirPath)) return false;
  AddToolFlags(builder, {{FixedNames, "-fixednames"}});
  return true;
}

bool TASPNetCompilerAction::AddStrongName(ICommandLineBuilder& builder) {
  switch (UseStrongName) {
    case TStrongName::snKeyFile: return AddToolArgument(*this, builder, kKeyFile, KeyFilePath);
    case TStrongName::snKeyContainer: {
      // The result is held back so that both flags still reach the command text when the container
      // name fails. They are added for a key container only, never for a key file.
      const bool ok = AddToolArgument(*this, builder, kKeyContainer, KeyContainerName);
      AddToolFlags(builder, {{AllowPartiallyTrusted, "-aptca"}, {DelaySigning, "-delaySign"}});
      return ok;
    }
    case TStrongName::snNone: break;
  }
  return true;
}

bool TASPNetCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  // A failure in the base class is remembered rather than returned at once, so the remaining
  // arguments are still added; the final result is false all the same.
  bool ok = TLWDotNetAction::GetCommandLine(builder);
  // An application or target that does not expand ends the building; the
  // later parts only add to what the log shows.
  if (!AddApplication(builder) || !AddTarget(builder)) return false;
  AddToolFlags(builder, {{ErrorStack, "-errorstack"}});
  return AddStrongName(builder) && ok;
}

void TASPNetCompilerAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWDotNetAction::BeforeExecute(builder);
  SendMessage("Command Line: " + GetDotNetTool() + " " + builder.GetCommandText(), stInfo);
}

// The default folder passed in is ignored. A failed expansion gives an empty string, not that
// default.
std::string TASPNetCompilerAction::GetStartingDir(const std::string&) {
  std::string folder;
  if (!TryExpandExpression("Starting Directory", StartingDirectory, folder, false)) return "";
  return folder;
}

}  // namespace lw
