/*
 * Assembles and reports on a Subversion client call whose subcommand is free text. GetCommandLine
 * appends the expanded subcommand, the paths, the free parameters and then the credentials, and
 * gives up with false at the first mandatory step that fails. Validate and the two outcome
 * handlers work on the same subcommand field, but in its unexpanded form.
 */
#include "PlugIns/Subversion/LWSubversionGeneric.h"

#include "Host/ToolArguments.h"

namespace lw {

TLWCustomSubversionGeneric::TLWCustomSubversionGeneric() { ReportSuccess = true; }

bool TLWCustomSubversionGeneric::GetCommandLine(ICommandLineBuilder& builder) {
  std::string command;
  if (!TryExpandExpression("Subversion Command", SubVersionCommand, command, true)) return false;
  builder.AddFlag(command);
  AddPath(builder, false);  // a Path that cannot be expanded does not stop the build
  // Empty parameters add no flag. With "info" and "--xml" the order is info, paths, --xml,
  // password, user name.
  std::string parameters;
  if (!ExpandToolArgument(*this, {"", "Command line parameters"}, CommandLine, parameters)) return false;
  if (!parameters.empty()) builder.AddFlag(parameters);
  if (!AddToolArgument(*this, builder,
                       {SVNOptionProperties(svoPassword).Text, "Password", TArgumentUse::Optional, kArgPath, true},
                       GetArgumentOption(svoPassword)))
    return false;
  if (!AddToolArgument(*this, builder, {"--username", "User Name", TArgumentUse::Optional, kArgPath},
                       GetArgumentOption(svoUsername)))
    return false;
  return true;
}

void TLWCustomSubversionGeneric::OnSuccess() {
  // Shows the text as entered, so a variable in it appears by name, not by value.
  if (ReportSuccess) SendMessage("Subversion " + SubVersionCommand + " successful.", stSuccess);
}

void TLWCustomSubversionGeneric::OnFailure(uint32_t exitCode) { ReportFailure(SubVersionCommand, exitCode); }

bool TLWCustomSubversionGeneric::Validate(ILWActionValidationError& errors) {
  // Tests the raw text only; expansion happens later, in GetCommandLine.
  if (!SubVersionCommand.empty()) return true;
  errors.AddError("SubVersion Command", "SubVersion command has not been set");
  return false;
}

const TClassInfo& TLWSubversionGeneric::ClassInfo() {
  using T = TLWSubversionGeneric;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionGeneric", "action.svn.generic", [](auto& c) {
    c.Path();
    c.String("SubVersionCommand", &T::SubVersionCommand);
    c.String("CommandLine", &T::CommandLine);
    c.Credentials();
    // Keep this default equal to the value the constructor sets.
    c.Boolean("ReportSuccess", &T::ReportSuccess, true);
  });
  return info;
}

}  // namespace lw
