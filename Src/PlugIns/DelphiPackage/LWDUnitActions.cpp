/*
 * Runs a DUnit or DUnitX test program and turns the XML report it writes into counters, variables,
 * a unit-test run entry and the step's success or failure. The shared base class does the work,
 * and the two subclasses supply the report argument, the accepted exit codes and the messages.
 * GetCommandLine has to come first, since it expands the report path into reportPath_, which the
 * later steps use. BeforeExecute then removes an old report and stamps the run clock, and
 * InterpretResult reads the new report once the program has ended. The counters stay in the
 * object, where the read-only properties expose them.
 */
#include "PlugIns/DelphiPackage/LWDUnitActions.h"

#include "Host/Quaytrail.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/Xml.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace lw {

namespace {

// "True" or "False" in any letter case, or a number (0 is false); anything
// else, an absent attribute included, is a malformed report.
bool ReadReportBoolean(const XmlNode& element, const char* name) {
  // Letter case and outer blanks do not matter, and the number must fill the whole text: "1" is
  // true, "0" is false, and "1x" or a number too large for 64 bits raises the error below.
  const std::optional<std::string> text = element.GetAttribute(name);
  if (text) {
    const std::string value = Trim(*text);
    if (SameText(value, "true")) return true;
    if (SameText(value, "false")) return false;
    long long number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, number);
    if (ec == std::errc() && ptr == end && !value.empty()) return number != 0;
  }
  throw std::runtime_error("'" + text.value_or("") + "' is not a valid Boolean value for the attribute \"" + name +
                           "\" of the test case \"" + element.GetAttribute("name").value_or("") + "\"");
}

// Gives an empty string when the path finds nothing, so a failure without a message or stack trace
// is still accepted.
std::string ChildText(const XmlNode& element, const char* path) {
  const XmlNode child = element.SelectSingleNode(path);
  return child ? Trim(child.Text()) : std::string();
}

// TestTimeMS: read only, never stored, and kept in 64 bits, since the
// times of a long run add up past 2^31 ms.
TPropInfo TestTimeProperty() {
  TPropInfo p;
  p.name = "TestTimeMS";
  p.kind = TPropKind::Integer;
  p.defaultValue = TValue(int64_t{0});
  p.stored = false;
  p.readOnly = true;
  // The cast is valid only for objects of this class or its subclasses, so the property may be
  // added to no other class info.
  p.get = [](const TSerializableObject& o) {
    return TValue(static_cast<const TLWDUnitBaseAction&>(o).GetTestTimeMS());
  };
  return p;
}

}  // namespace

// from_chars ignores the locale, and the whole text has to be consumed: "0.0156" gives 15.6 and
// rounds to 16 ms, while "1,5" stops at the comma and gives nullopt. The isfinite test is needed
// because from_chars also accepts "inf" and "nan".
std::optional<int64_t> ReadDUnitSeconds(const std::string& text) {
  const std::string value = Trim(text);
  double seconds = 0;
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, seconds);
  if (value.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds)) return std::nullopt;
  return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

TLWArrayOfNUnitTestResult ReadDUnitTestCases(XmlDocument& report, TDateTime startTime) {
  TLWArrayOfNUnitTestResult results;
  TDateTime clock = startTime;
  // The path finds test cases at any depth, so nested suites are flattened into one list.
  for (const XmlNode& element : report.SelectNodes("//test-case")) {
    TLWUnitTestResult result;
    result.name = element.GetAttribute("name").value_or("");
    result.executed = ReadReportBoolean(element, "executed");
    if (result.executed) {
      // Read only for executed tests, so a skipped case may lack the "success" attribute without
      // making the report malformed.
      result.success = ReadReportBoolean(element, "success");
      // A missing or unreadable time counts as 0 ms instead of rejecting the report.
      result.durationMS = ReadDUnitSeconds(element.GetAttribute("time").value_or("")).value_or(0);
      // Start and end times are derived by laying the tests end to end: with durations of 20 and
      // 30 ms the second test starts at startTime + 20 and ends at startTime + 50. Tests that were
      // not executed do not move the clock.
      result.startTime = clock;
      clock = IncMilliSecond(clock, result.durationMS);
      result.endTime = clock;
      if (!result.success) {
        result.message = ChildText(element, "failure/message");
        result.stackTrace = ChildText(element, "failure/stack-trace");
      }
    }
    results.push_back(std::move(result));
  }
  return results;
}

TLWDUnitBaseAction::TLWDUnitBaseAction() {
  // The test program's lines reach the log as it runs.
  LiveCapture = true;
  RedirectStdErr = true;
}

const TClassInfo& TLWDUnitBaseAction::ClassInfo() {
  using T = TLWDUnitBaseAction;
  static const TClassInfo info =
      DefineClass<T>("TLWDUnitBaseAction", "", &TLWExecuteAbstractAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("TestExecutable", &T::TestExecutable);
        c.String("XMLReportFile", &T::XMLReportFile);
        // The defaults given here, true and "nunit" below, repeat the member initialisers in the
        // class; the two places must be changed together.
        c.Boolean("FailIfTestFailures", &T::FailIfTestFailures, true);
        c.Variable("PassedVariableName", &T::PassedVariableName);
        c.Variable("FailedVariableName", &T::FailedVariableName);
        c.Variable("TestTimeVariable", &T::TestTimeVariable);
        // The counters are results of a run, not settings, so they are marked as not stored.
        c.Integer("TestsRun", &T::GetTestsRun, nullptr).stored = false;
        c.Integer("TestsPassed", &T::GetTestsPassed, nullptr).stored = false;
        c.Info().Add(TestTimeProperty());
        c.Integer("TestsNotRun", &T::GetTestsNotRun, nullptr).stored = false;
        c.Boolean("QuaytrailRegisterResults", &T::QuaytrailRegisterResults);
        c.Boolean("QuaytrailFailIfTestsFail", &T::QuaytrailFailIfTestsFail);
        c.Boolean("QuaytrailFailIfTestsError", &T::QuaytrailFailIfTestsError);
        c.Boolean("QuaytrailQuiet", &T::QuaytrailQuiet);
        c.Boolean("QuaytrailVerbose", &T::QuaytrailVerbose);
        c.String("XMLLoggerType", &T::XMLLoggerType, "nunit");
      });
  return info;
}

std::string TLWDUnitBaseAction::GetFormattedDescription() {
  // For a TestExecutable of "C:\Out\Tests.exe" the DUnit action gives "DUnit [ Tests.exe ]". The
  // setting is used unexpanded here; InterpretResult expands the text when it names the run.
  return GetActionName() + " [ " + ExtractFileName(TestExecutable) + " ]";
}

bool TLWDUnitBaseAction::Validate(ILWActionValidationError& errors) {
  // The base class's verdict is the starting point and can only turn to false. Both settings are
  // checked without an early return, so the user sees both errors at once; a value of blanks alone
  // counts as missing.
  bool ok = TLWExecuteAbstractAction::Validate(errors);
  if (Trim(TestExecutable).empty()) {
    errors.AddError("TestExecutable", MissingExecutableMessage());
    ok = false;
  }
  if (Trim(XMLReportFile).empty()) {
    errors.AddError("XMLReportFile", "Please specify the XML Report File");
    ok = false;
  }
  return ok;
}

// An empty string stands for failure, whether the expression cannot be expanded or the file does
// not exist.
std::string TLWDUnitBaseAction::GetExecutable() {
  std::string path;
  if (!TryExpandExpression("TestExecutable", TestExecutable, path, true)) return "";
  if (!FileExists(path)) {
    SendLogMessage("File : [" + path + "] - does not exist", stError);
    return "";
  }
  return path;
}

bool TLWDUnitBaseAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Cleared first, so that a failed expansion does not leave the path of an earlier run behind.
  reportPath_.clear();
  const TToolArgument& report = ReportArgument();
  if (!ExpandToolArgument(*this, report, XMLReportFile, reportPath_)) return false;
  // The separator joins a switch to its value, as in "--xml:report.xml".
  builder.SetSeparator(":");
  AddExpandedToolArgument(builder, report, reportPath_);
  return true;
}

void TLWDUnitBaseAction::BeforeExecute(ICommandLineBuilder& builder) {
  TLWExecuteAbstractAction::BeforeExecute(builder);
  // The report's tests carry durations only as far as ReadDUnitTestCases uses them, so this time
  // is the start of the first executed test.
  runClock_ = Now();
  // A report left by an earlier run must never be read as this run's.
  if (FileExists(reportPath_) && !DeleteFile(reportPath_))
    SendLogMessage("Could not delete the previous report file : [" + reportPath_ + "]", stWarning);
}

void TLWDUnitBaseAction::WriteQuaytrailLine() {
  // Writes nothing unless registration is switched on, the process runs under the server and a
  // report exists, so a program that ended before writing one causes no import.
  if (!QuaytrailRegisterResults || !QuaytrailContext::IsRunningUnderQuaytrail() || !FileExists(reportPath_)) return;
  TQuaytrailImportUnitTestResults import;
  import.type = LowerCase(XMLLoggerType);
  import.filePatterns = reportPath_;
  import.failIfTestFails = QuaytrailFailIfTestsFail;
  import.failIfTestErrors = QuaytrailFailIfTestsError;
  import.quiet = QuaytrailQuiet;
  import.verbose = QuaytrailVerbose;
  SendLogMessage(QuaytrailImportUnitTestResultsLine(import), stInfo);
}

// Covers a missing file and one that is not well-formed. A malformed Boolean attribute is raised
// by ReadDUnitTestCases instead and passes through to the handler in InterpretResult.
bool TLWDUnitBaseAction::InterpretReportFile(TLWArrayOfNUnitTestResult& results) {
  results.clear();
  if (!FileExists(reportPath_)) {
    SendLogMessage("Report File : [" + reportPath_ + "] not found.", stError);
    return false;
  }
  XmlDocumentPtr document = NewXMLDocument(true);
  if (!document->LoadFromFile(reportPath_)) {
    SendLogMessage("Error loading report file : " + reportPath_, stError);
    SendLogMessage(document->ParseError().Reason, stError);
    SendLogMessage(document->ParseError().SrcText, stError);
    return false;
  }
  results = ReadDUnitTestCases(*document, runClock_);
  return true;
}

bool TLWDUnitBaseAction::InterpretResult(uint32_t exitCode) {
  // The server imports the report of a failed run too.
  WriteQuaytrailLine();
  // An exit code that is not accepted fails the step before the report is read, so no run entry is
  // sent and no variable is set.
  if (!IsAcceptedExitCode(exitCode)) {
    SendLogMessage(ExitCodeMessage(exitCode), stError);
    return false;
  }
  // Zeroed before the report is read, so a report that cannot be used leaves zeros and not the
  // counts of an earlier run.
  testsRun_ = testsPassed_ = testsFailed_ = testsNotRun_ = testTimeMS_ = 0;

  TLWArrayOfNUnitTestResult results;
  try {
    if (!InterpretReportFile(results)) return false;
  } catch (const std::exception& e) {
    SendLogMessage(std::string("Could not interpret DUnit results: ") + e.what(), stError);
    SendLogMessage("DUnit test results file: " + reportPath_, stError);
    return false;
  }

  const TLWUnitTestCounts counts = CountUnitTestResults(results);
  testsPassed_ = counts.passed;
  testsFailed_ = counts.failed;
  testsNotRun_ = counts.notRun;
  testTimeMS_ = counts.timeMS;
  // Tests that were not run are left out: 3 passed, 1 failed and 2 not run give 4 tests run.
  testsRun_ = counts.passed + counts.failed;

  // The results are moved away here, so they must be counted before this line.
  TLWUnitTestRun run(std::move(results));
  run.SetName(ExpandExpression(GetFormattedDescription(), false));
  run.SetCounts(testsPassed_, testsFailed_, testsNotRun_, testsRun_);
  run.SetTotalTime(static_cast<double>(counts.timeMS));
  SendUnitTestRun(*this, run);

  // The variables are set before the failure check below, so later steps can read the counts of a
  // failing run too. A variable left unnamed is skipped.
  if (!PassedVariableName.empty()) SetVariable(PassedVariableName, std::to_string(testsPassed_));
  if (!FailedVariableName.empty()) SetVariable(FailedVariableName, std::to_string(testsFailed_));
  if (!TestTimeVariable.empty()) SetVariable(TestTimeVariable, std::to_string(testTimeMS_));

  // With the option off, failed tests are still counted and reported but the step succeeds.
  if (FailIfTestFailures && testsFailed_ > 0) {
    SendLogMessage("Fail if Failures is set and " + std::to_string(testsFailed_) + " tests failed", stError);
    return false;
  }
  return true;
}

const TClassInfo& TDUnitAction::ClassInfo() {
  // Adds no properties of its own; the settings and counters come from the base class info.
  static const TClassInfo info = DefineClass<TDUnitAction>(
      "TDUnitAction", "action.dunit.execute", &TLWDUnitBaseAction::ClassInfo(), [](TClassBuilder<TDUnitAction>&) {});
  return info;
}

// The program takes the report path as its first parameter.
const TToolArgument& TDUnitAction::ReportArgument() const {
  // Static because the method returns a reference, which has to outlive the call.
  static constexpr TToolArgument kReport{"", "XMLReportFile", TArgumentUse::Required, kArgPath};
  return kReport;
}

std::string TDUnitAction::ExitCodeMessage(uint32_t exitCode) const {
  return "Test executable returned non Zero [" + std::to_string(exitCode) + "]";
}

const TClassInfo& TDUnitXAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TDUnitXAction>(
      "TDUnitXAction", "action.dunitx.execute", &TLWDUnitBaseAction::ClassInfo(), [](TClassBuilder<TDUnitXAction>&) {});
  return info;
}

// "--xml:<report>".
const TToolArgument& TDUnitXAction::ReportArgument() const {
  static constexpr TToolArgument kReport{"--xml", "XMLReportFile", TArgumentUse::Required, kArgPath};
  return kReport;
}

std::string TDUnitXAction::ExitCodeMessage(uint32_t exitCode) const {
  // Reached only for codes other than 0 and 1. A run that ends with 1 goes on to the report, where
  // FailIfTestFailures decides the verdict.
  return "Test executable returned exit code [" + std::to_string(exitCode) + "]";
}

}  // namespace lw
