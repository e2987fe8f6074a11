// The MSBuild action: builds a project or solution with the MSBuild of the
// chosen version and bitness (TMSBuildLocator), its command line built
// from the settings (properties, targets, verbosity, loggers, parallel
// build, node reuse; mono's xbuild, which plays every version not found
// otherwise, gets no node-reuse or parallel switches, which it refuses).
// With structured logging MSBuild writes through the host's tagged logger
// (MSBuildLogging/, built beside lwrun) and the output becomes message
// groups, warnings and errors (TLWMSBuildStructuredOutputHelper); without
// it the console output is logged and the totals are read from MSBuild's
// summary lines. Both counts are sent as the "Compiler" metrics.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildStructuredOutput.h"

#include <memory>
#include <string>

namespace lw {

enum class TMSLogLevel { llQuiet, llMinimal, llNormal, llDetailed, llDiagnostic };

class TMSBuildAction : public TLWDotNetAction {
 public:
  TMSBuildAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "MSBuild Project"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2600; }
  std::string GetQuickHelpFilename() override { return "Plugins\\MSBuild.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  void Loaded() override;

  std::string GetMinimumSDKVersion() const override { return "v1.2"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
  std::string GetDotNetTool() const override { return "msbuild.exe"; }

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool AfterGetCommandLine(ICommandLineBuilder& builder) override;
  void OnStdOutData(IProcess& process, const std::string& line) override;
  bool InterpretResult(uint32_t exitCode) override;
  void OnFailure(uint32_t exitCode) override;
  bool LogWithGroups() override { return !StructuredLogging; }
  bool GetLogProcessParameters() const override;

  const TLWMSBuildStructuredOutputHelper& Output() const { return *output_; }

  // ---- settings ----
  std::string BuildFile;
  TStringVector Properties;  // name=value lines
  TMSLogLevel LogLevel = TMSLogLevel::llNormal;
  bool OutputToLog = false;  // kept in project files; no effect
  std::string Targets;       // separated by ";"
  bool NoLogo = true;
  bool StructuredLogging = true;
  int MaxCPUCount = 0;  // 0: every processor
  bool DesignTimeShowAllTargets = false;
  bool DesignTimeShowAllProperties = false;
  bool DisableNodeReuse = true;
  TMSBuildVersion MSBuildVersion = TMSBuildVersion::vUnknown;
  std::string WorkingDirectory;  // empty: the project's folder

 private:
  // Versions from 3.5 on take parallel-build and node-reuse switches.
  bool TakesParallelSwitches() const;
  // One "/p:name=value" a property line, shown in a group of their own when
  // the log is structured.
  bool AddProperties(ICommandLineBuilder& builder);
  // The host's loggers, when the log is structured.
  void AddLoggers(ICommandLineBuilder& builder);

  std::unique_ptr<TLWMSBuildStructuredOutputHelper> output_;
};

}  // namespace lw
