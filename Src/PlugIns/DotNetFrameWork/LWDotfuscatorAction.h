// The "Dotfuscator" action: runs Dotfuscator.exe on a configuration file
// made in Dotfuscator's own program, with property values, a verbosity and
// an investigate-only mode.
#pragma once

#include "Host/ExecuteAction.h"

#include <cstdint>
#include <string>

namespace lw {

enum TLWDotfuscatorVerbosity { dvQuiet, dvNormal, dvVerbose };

class TLWDotfuscatorAction : public TLWExecuteAbstractAction {
 public:
  TLWDotfuscatorAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Dotfuscator"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + ConfigurationFile + " ]"; }
  int GetHelpTopicID() override { return 3830; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Dotfuscator.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool InterpretResult(uint32_t exitCode) override;

  bool InvestigateOnly = false;
  TStringVector Properties;  // name=value lines for the configuration file
  std::string ConfigurationFile;
  TLWDotfuscatorVerbosity Verbosity = dvNormal;
  bool ShowDotfuscatorWindow = false;

 private:
  // The "/p=" text of the property lines: name=quoted value pairs joined by
  // commas; lines of two characters or fewer are left out. False (logged)
  // when a name or value does not expand.
  bool PropertyText(std::string& text);
};

}  // namespace lw
