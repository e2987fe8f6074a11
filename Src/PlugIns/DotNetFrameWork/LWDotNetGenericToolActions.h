// The generic tool actions: a command line of the user's own passed to the
// strong-name tool, the assembly linker or the ASP.NET IIS registration
// tool, run in a working folder the user names.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetSNAction.h"

#include <atomic>
#include <string>

namespace lw {

// The options text expanded as optional under "Options" and added as it
// stands; false when it does not expand.
bool AddGenericToolOptions(TLWAction& action, ICommandLineBuilder& builder, const std::string& options);

class TSNGenericSN : public TSNBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Run SN.EXE"; }
  int GetHelpTopicID() override { return 2740; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetRunSN.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string& defaultDir) override;

  std::string Options;
  std::string StartDir;
};

// The assembly linker's family base: al.exe from the framework folder, or
// the SDK's when the framework has none. A new action starts on the default
// version.
class TALBaseAction : public TLWDotNetAction {
 public:
  TALBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetDotNetTool() const override { return "al.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::FrameworkThenSDK; }
};

class TALGenericAL : public TALBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Run AL.EXE"; }
  int GetHelpTopicID() override { return 2750; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetAL.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string& defaultDir) override;

  std::string Options;
  std::string StartDir;
};

class TASPIISRegBaseAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetDotNetTool() const override { return "Aspnet_regiis.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
};

// The IIS registration tool prints its usage text and may still end with
// exit code 0 when it rejects its arguments, and reports failures on
// standard error: either fails the run.
class TASPIISRegGeneric : public TASPIISRegBaseAction {
 public:
  // Standard error is kept apart from standard output, so that a line on
  // it can fail the run.
  TASPIISRegGeneric() { RedirectStdErr = false; }
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "ASP.Net IIS Registration"; }
  int GetHelpTopicID() override { return 2760; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetASPIISReg.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  void OnStdOutData(IProcess& process, const std::string& line) override;
  void OnStdErrData(IProcess& process, const std::string& line) override;
  bool InterpretResult(uint32_t exitCode) override;

  std::string Options;
  std::string StartDir;

 private:
  // True while the tool shows no sign of failure; written by the output
  // handlers (possibly on the reader's thread), read after the tool ended.
  std::atomic<bool> runOk_{true};
};

}  // namespace lw
