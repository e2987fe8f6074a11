// Execute Program and Run DOS Command: the two actions that run one outside
// program through the host's execute base and judge its exit code, and the
// inspector editors of the program file and the start folder.
#pragma once

#include "Host/ExecuteAction.h"
#include "Host/Pages.h"

#include <cstdint>
#include <string>

namespace lw {

// How the exit code is compared with ReturnCodeToCheck.
enum TLWRunReturnCodeComparator : int {
  rcLessThan = 0,
  rcLessThanEqualTo = 1,
  rcEqualTo = 2,
  rcNotEqual = 3,
  rcGreaterThanEqualTo = 4,
  rcGreaterThan = 5,
};

// exitCode compared with value by comparator, both unsigned; false for a
// comparator outside the enumeration.
bool CompareReturnCode(uint32_t exitCode, TLWRunReturnCodeComparator comparator, uint32_t value);

// The logic of both actions; TRunProgramAction publishes it.
class TCustomRunProgramAction : public TLWExecuteAbstractAction {
 public:
  static constexpr uint32_t kNoReturnCode = 2147483647;  // no run has ended

  TCustomRunProgramAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // ---- the three operations the DOS command overrides ----
  // Params expanded (a failed expansion raises) and trimmed.
  virtual std::string GetCommandLineParams();
  // Whether the base logs the command line it runs.
  virtual bool GetShowCommandLine() { return true; }
  virtual void SetParams(const std::string& params) { params_ = params; }

  // ---- the execute base's protocol ----
  bool BeforeGetCommandLine() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool InterpretResult(uint32_t exitCode) override;
  void OnFailure(uint32_t exitCode) override { (void)exitCode; }

  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;
  bool Validate(ILWActionValidationError& errors) override;

  // ---- settings ----
  std::string GetProgramName() const { return programName_; }
  void SetProgramName(const std::string& value) { programName_ = value; }
  std::string GetParams() const { return params_; }
  std::string GetStartInDir() const { return startInDir_; }
  void SetStartInDir(const std::string& value) { startInDir_ = value; }
  bool GetLogOutput() const { return CaptureOutput; }
  void SetLogOutput(bool value) { CaptureOutput = value; }
  bool GetEnableLiveCapture() const { return enableLiveCapture_; }
  void SetEnableLiveCapture(bool value) { enableLiveCapture_ = value; }
  bool GetEnableReturnCodeCheck() const { return enableReturnCodeCheck_; }
  void SetEnableReturnCodeCheck(bool value) { enableReturnCodeCheck_ = value; }
  uint32_t GetReturnCodeToCheck() const { return returnCodeToCheck_; }
  void SetReturnCodeToCheck(uint32_t value) { returnCodeToCheck_ = value; }
  TLWRunReturnCodeComparator GetReturnCodeComparator() const { return comparator_; }
  void SetReturnCodeComparator(TLWRunReturnCodeComparator value) { comparator_ = value; }
  // The older form of the check: "the exit code is at most value".
  uint32_t GetSuccessRC() const { return returnCodeToCheck_; }
  void SetSuccessRC(uint32_t value);
  uint32_t GetReturnCode() const { return returnCode_; }
  uint32_t GetProcessID() const { return ProcessID; }

 protected:
  // The text the parameters become in the builder: one raw argument.
  virtual std::string ParametersArgument(const std::string& params) { return params; }
  // Publishes the settings both actions share, ProgramName only when asked.
  template <class T>
  static void PublishSettings(TClassBuilder<T>& c, bool withProgramName);

 private:
  std::string programName_;
  std::string params_;
  std::string startInDir_;
  bool enableLiveCapture_ = true;
  bool enableReturnCodeCheck_ = true;
  uint32_t returnCodeToCheck_ = 0;
  TLWRunReturnCodeComparator comparator_ = rcEqualTo;
  uint32_t returnCode_ = kNoReturnCode;
};

class TRunProgramAction : public TCustomRunProgramAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Execute Program"; }
  int GetHelpTopicID() override { return 511; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RunProgram.html"; }
  std::string GetActionKeywords() override { return "Run Launch Application Executable"; }
};

// Runs its command through the command interpreter (%DOSCMD%) with "-c".
class TCustomRunDosCMDAction : public TCustomRunProgramAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // Params, in double quotes when it names an existing batch file.
  std::string GetCommandLineParams() override;
  bool GetShowCommandLine() override { return false; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetExecutable() override;

  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;
  bool Validate(ILWActionValidationError& errors) override;

 protected:
  // The interpreter gets the whole command as one argument, byte for byte.
  std::string ParametersArgument(const std::string& params) override;
};

class TRunDosCMDAction : public TCustomRunDosCMDAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Run DOS Command / Batch File"; }
  int GetHelpTopicID() override { return 512; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RunDosCommand.html"; }

  std::string GetCommand() const { return GetParams(); }
  // Stores only a changed text.
  void SetCommand(const std::string& value);
};

// Inspector editor of ProgramName: a file dialog for programs. It adds no
// default extension: programs here have none, and ".exe" would be appended
// to every name chosen.
class TRunProgEditor : public TDCDsgnPropertyEditor {
 public:
  static constexpr const char* kFilter = "Program Files (*.exe)|*.exe|All Files (*.*)|*.*";
  static constexpr const char* kTitle = "Select Program File";
  int GetAttributes() override { return paDialog; }
  void Edit() override;
};

// Inspector editor of StartInDir: a folder dialog.
class TStartDirectoryEditor : public TDCDsgnPropertyEditor {
 public:
  static constexpr const char* kTitle = "Select Start Directory";
  int GetAttributes() override { return paDialog; }
  void Edit() override;
};

// The command interpreter Run DOS Command runs its text with.
constexpr const char* kCommandInterpreterVariable = "DOSCMD";
constexpr const char* kCommandInterpreter = "/bin/sh";
// Registers %DOSCMD% as a host system variable unless a package already did.
void RegisterCommandInterpreterVariable(IPackageLoadContext& context);

}  // namespace lw
