// Unit-test programs of the two Delphi test frameworks (DUnit and DUnitX):
// the program runs with the path of the XML report it is to write, and the
// report becomes the step's verdict, counters in variables, the
// "Unit_Tests" metrics, the unit-test results entry and, under the CI
// server, the service line that makes the server import the report.
#pragma once

#include "Host/ExecuteAction.h"
#include "Host/ToolArguments.h"
#include "Host/UnitTestRun.h"
#include "Platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lw {

// Reads a report's "time" attribute: seconds with "." as the decimal
// separator (the frameworks write it so whatever the machine's locale),
// as whole milliseconds; nullopt when the text is no number.
std::optional<int64_t> ReadDUnitSeconds(const std::string& text);

// The test-case elements of a report, in document order; the run clock
// starts at startTime and advances by each executed test's duration.
// Raises std::runtime_error for a malformed Boolean attribute.
TLWArrayOfNUnitTestResult ReadDUnitTestCases(class XmlDocument& report, TDateTime startTime);

// What the two actions share; each framework adds its command line, its
// accepted exit codes and its texts.
class TLWDUnitBaseAction : public TLWExecuteAbstractAction {
 public:
  TLWDUnitBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetExecutable() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  bool InterpretResult(uint32_t exitCode) override;

  std::string TestExecutable;
  std::string XMLReportFile;
  bool FailIfTestFailures = true;
  std::string PassedVariableName;
  std::string FailedVariableName;
  std::string TestTimeVariable;
  bool QuaytrailRegisterResults = false;
  bool QuaytrailFailIfTestsFail = false;
  bool QuaytrailFailIfTestsError = false;
  bool QuaytrailQuiet = false;
  bool QuaytrailVerbose = false;
  std::string XMLLoggerType = "nunit";

  int GetTestsRun() const { return testsRun_; }
  int GetTestsPassed() const { return testsPassed_; }
  int64_t GetTestTimeMS() const { return testTimeMS_; }
  int GetTestsNotRun() const { return testsNotRun_; }

 protected:
  // The row that gives the program the report path (the XMLReportFile
  // setting, required), its switch joined by ":".
  virtual const TToolArgument& ReportArgument() const = 0;
  virtual bool IsAcceptedExitCode(uint32_t exitCode) const = 0;
  virtual std::string ExitCodeMessage(uint32_t exitCode) const = 0;
  virtual std::string MissingExecutableMessage() const = 0;

 private:
  void WriteQuaytrailLine();
  // Fills results from the report; false (with the reason logged) when
  // the report is missing or not XML.
  bool InterpretReportFile(TLWArrayOfNUnitTestResult& results);

  std::string reportPath_;
  TDateTime runClock_ = 0;
  int testsRun_ = 0;
  int testsPassed_ = 0;
  int testsFailed_ = 0;
  int testsNotRun_ = 0;
  int64_t testTimeMS_ = 0;  // a total of many tests may pass 2^31 ms
};

class TDUnitAction : public TLWDUnitBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "DUnit"; }

 protected:
  const TToolArgument& ReportArgument() const override;
  bool IsAcceptedExitCode(uint32_t exitCode) const override { return exitCode == 0; }
  std::string ExitCodeMessage(uint32_t exitCode) const override;
  std::string MissingExecutableMessage() const override { return "Please specify a DUnit test executable"; }
};

class TDUnitXAction : public TLWDUnitBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "DUnitX"; }

 protected:
  const TToolArgument& ReportArgument() const override;
  bool IsAcceptedExitCode(uint32_t exitCode) const override { return exitCode == 0 || exitCode == 1; }
  std::string ExitCodeMessage(uint32_t exitCode) const override;
  std::string MissingExecutableMessage() const override { return "Please specify a DUnitX test executable"; }
};

}  // namespace lw
