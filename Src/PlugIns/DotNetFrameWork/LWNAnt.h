// The "NAnt Project" action: runs nant.exe on a build file with targets,
// properties, a log level, an optional log file and a target framework.
// Which switch names the framework depends on the version of the installed
// nant.exe: "-targetframework:" from 0.85 on, "-defaultframework:" before.
#pragma once

#include "Host/ExecuteAction.h"

#include <string>

namespace lw {

enum TNAntLogLevel { llQuiet, llNormal, llVerbose, llDebug };
enum TNAntIndent { iDefault, i0, i1, i2, i3, i4, i5, i6 };

// The file version of a program as major "." minor (0.85, 0.9, 1.0); 0
// when the file has no version information or is no PE file.
double NAntProgramVersion(const std::string& program);

class TNAntAction : public TLWExecuteAbstractAction {
 public:
  // nant.exe from this version on takes "-targetframework:".
  static constexpr double kTargetFrameworkVersion = 0.85;

  TNAntAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "NAnt Project"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + BuildFile + " ]"; }
  int GetHelpTopicID() override { return 2590; }
  std::string GetQuickHelpFilename() override { return "Plugins\\NAnt.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string BuildFile;
  TStringVector Properties;
  std::string PropFile;  // kept in the project file; nothing uses it
  TNAntLogLevel LogLevel = llNormal;
  bool OutputToLog = false;
  std::string LogFile;
  std::string Targets;
  TNAntIndent IndentLevel = iDefault;
  bool NoLogo = false;
  std::string Framework;

 private:
  bool AddProperties(ICommandLineBuilder& builder);
};

}  // namespace lw
