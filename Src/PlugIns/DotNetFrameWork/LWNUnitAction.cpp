/*
 * Runs an NUnit console runner and turns the XML it writes into a unit test run for the host.
 * Execute clears the state of the last run and hands over to the base class; building the command
 * line then picks the results file, and InterpretResult loads that same file once the runner has
 * ended. resultsFile_ and usingTemporaryFile_ link these stages, so a command line has to be built
 * before results can be read. A temporary results file is deleted on every way out of Execute,
 * while a file the user named is left in place.
 */
#include "PlugIns/DotNetFrameWork/LWNUnitAction.h"

#include "Host/Quaytrail.h"
#include "Host/ToolArguments.h"
#include "Host/UnitTestRun.h"
#include "PlugIns/DotNetFrameWork/LWNUnitOptions.h"
#include "Platform/Format.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <stdexcept>

namespace lw {

namespace {

// The order matters: NUnitVersionName picks entry 1 for Version30 and entry 0 for any other value.
const char* const kVersionNames[] = {"NUnit 2.6", "NUnit 3.0"};

}  // namespace

const char* NUnitVersionName(TNUnitVersion version) {
  return version == Version30 ? kVersionNames[1] : kVersionNames[0];
}

TLWNUnitAction::TLWNUnitAction() {
  // The runner's lines reach the log as it runs, standard error among them;
  // the runners write UTF-8 here.
  LiveCapture = true;
  RedirectStdErr = true;
  OutputCodePage = 65001;
}

const TClassInfo& TLWNUnitAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWNUnitAction>(
      "TLWNUnitAction", "action.nunit.execute", &TLWExecuteAbstractAction::ClassInfo(),
      [](TClassBuilder<TLWNUnitAction>& c) {
        // The defaults given here repeat the member initialisers in the class; a change to one
        // needs the same change in the other.
        c.Boolean("UseProjectFile", &TLWNUnitAction::UseProjectFile, true);
        c.String("ProjectFile", &TLWNUnitAction::ProjectFile);
        c.List("Assemblies", &TLWNUnitAction::Assemblies);
        c.String("Fixture", &TLWNUnitAction::Fixture);
        c.String("XMLOutputFile", &TLWNUnitAction::XMLOutputFile);
        c.String("TransformFile", &TLWNUnitAction::TransformFile);
        c.Boolean("NoLogo", &TLWNUnitAction::NoLogo);
        c.Boolean("XMLToConsole", &TLWNUnitAction::XMLToConsole);
        c.String("ProjectConfig", &TLWNUnitAction::ProjectConfig);
        c.Boolean("FailIfNoTests", &TLWNUnitAction::FailIfNoTests);
        c.Boolean("NoThread", &TLWNUnitAction::NoThread);
        c.Boolean("SetFrameworkVer", &TLWNUnitAction::SetFrameworkVer);
        c.String("FrameworkVer", &TLWNUnitAction::FrameworkVer);
        c.Boolean("NoShadow", &TLWNUnitAction::NoShadow);
        c.Enum("NUnitVersion", &TLWNUnitAction::NUnitVersion, {"Version26", "Version30"}, Version26);
        c.String("WhereExpression", &TLWNUnitAction::WhereExpression);
        c.String("CategoryMask", &TLWNUnitAction::CategoryMask);
        // The names stand in the order in which the enum declares its values, so a new mask type
        // has to be added at the same position in both.
        c.Enum("CategoryMaskType", &TLWNUnitAction::CategoryMaskType, {"None", "Include", "Exclude"},
               TNUnitCategoryMaskType::None);
        c.Boolean("QuaytrailRegisterResults", &TLWNUnitAction::QuaytrailRegisterResults);
        c.Boolean("QuaytrailFailIfTestsFail", &TLWNUnitAction::QuaytrailFailIfTestsFail, true);
        c.Boolean("QuaytrailFailIfTestsError", &TLWNUnitAction::QuaytrailFailIfTestsError, true);
        c.Boolean("QuaytrailQuiet", &TLWNUnitAction::QuaytrailQuiet);
        c.Boolean("QuaytrailVerbose", &TLWNUnitAction::QuaytrailVerbose);
      });
  return info;
}

std::string TLWNUnitAction::GetFormattedDescription() {
  std::string text;
  if (UseProjectFile) {
    text = ProjectFile;
  } else {
    std::vector<std::string> names;
    // Only file names are shown, to keep the text short: C:\a\One.dll and C:\b\Two.dll give "NUnit
    // [ One.dll, Two.dll ]". InterpretResult expands this same text to name the test run.
    for (const auto& line : Assemblies) names.push_back(ExtractFileName(line));
    text = JoinStrings(names, ", ");
  }
  return GetActionName() + " [ " + text + " ]";
}

bool TLWNUnitAction::Validate(ILWActionValidationError& errors) {
  // No check returns early, so the user sees every problem in one pass.
  bool ok = TLWAction::Validate(errors);
  std::string executable;
  // GetExecutable throws for an unknown version. Validation turns that into an empty path, so it
  // is reported like a runner whose location was not set.
  try {
    executable = GetExecutable();
  } catch (const std::exception&) {
    executable.clear();
  }
  if (executable.empty()) {
    errors.AddError("NUnit Options",
                    "Path to nunit-console.exe not defined for [" + std::string(NUnitVersionName(NUnitVersion)) + "]",
                    NUnitOptionsObject());
    ok = false;
  }
  if (UseProjectFile && ProjectFile.empty()) {
    errors.AddError("Project File", "Project file has not been set");
    ok = false;
  }
  if (!UseProjectFile && Assemblies.empty()) {
    errors.AddError("Assemblies", "No assemblies have been specified");
    ok = false;
  }
  return ok;
}

bool TLWNUnitAction::Execute() {
  // The object can be executed again, so the previous run's file must not be mistaken for this
  // one's. This has to happen before the base class starts building the command line.
  resultsFile_.clear();
  usingTemporaryFile_ = false;
  // A destructor does the clean-up, so it also happens when the base Execute throws or stops
  // before the runner is started.
  struct RemoveAfterRun {
    TLWNUnitAction& self;
    ~RemoveAfterRun() { self.RemoveTemporaryResultsFile(); }
  } removeAfterRun{*this};
  return TLWExecuteAbstractAction::Execute();
}

std::string TLWNUnitAction::GetExecutable() {
  // Without an options object the path is empty, which Validate reports as an undefined runner
  // location. The throw below the switch is reached only by a value that matches neither case.
  ILWNUnitOptions* options = NUnitOptions();
  switch (NUnitVersion) {
    case Version26: return options ? options->GetNUnitLocation() : std::string();
    case Version30: return options ? options->GetNUnit30Location() : std::string();
  }
  throw std::runtime_error("Unknown NUnit version selected in action. Unable to get NUnit console runners location.");
}

std::string TLWNUnitAction::GetStartingDir(const std::string& defaultDir) {
  std::string input;
  bool expanded = false;
  // Only the first assembly decides the folder, even when the list spans several. A failed
  // expansion or a bare file name yields no folder, and the caller's default is used.
  if (UseProjectFile) expanded = TryExpandExpression("ProjectFile", ProjectFile, input, false);
  else if (!Assemblies.empty()) expanded = TryExpandExpression("Assembly", Assemblies.front(), input, false);
  const std::string folder = expanded ? ExtractFilePath(input) : std::string();
  return folder.empty() ? defaultDir : folder;
}

std::string TLWNUnitAction::GetFrameworkVersion() const { return ReplaceAll(FrameworkVer, "v", ""); }

bool TLWNUnitAction::GetCommandLine(ICommandLineBuilder& builder) {
  switch (NUnitVersion) {
    case Version26: return GetCommandLineFor2_6(builder);
    case Version30: return GetCommandLineFor3_0(builder);
  }
  throw std::runtime_error("Unknown NUnit version selected in action. Unable to generate command line.");
}

bool TLWNUnitAction::AddInputFiles(ICommandLineBuilder& builder) {
  // A project file replaces the assembly list entirely; lines still held in Assemblies are
  // ignored.
  if (UseProjectFile) return AddToolArgument(*this, builder, {"", "Project File", TArgumentUse::Required}, ProjectFile);
  for (const auto& line : Assemblies) {
    std::string assembly;
    // The first line that cannot be expanded abandons the command line, so the runner is not
    // started on part of the list.
    if (!ExpandToolArgument(*this, {"", "Assembly"}, line, assembly)) return false;
    // An assembly line that expands to nothing keeps its place as an
    // empty argument, so the runner reports it rather than testing less.
    builder.AddArgument("", assembly, kArgValue);
  }
  return true;
}

bool TLWNUnitAction::ChooseResultsFile() {
  std::string output;
  // Expansion comes first, so a failure here leaves the earlier choice of file untouched.
  if (!ExpandToolArgument(*this, {"", "XMLOutputFile"}, XMLOutputFile, output)) return false;
  // If the command line is built more than once in a run, the temporary file of the earlier build
  // would otherwise be left behind.
  RemoveTemporaryResultsFile();
  // Clearing the flag is what protects a file the user asked for, since removal acts only while
  // the flag is set.
  if (!output.empty()) {
    resultsFile_ = output;
    usingTemporaryFile_ = false;
    return true;
  }
  // Mode 0600 lets only the owner read and write the file. If none can be created the build fails,
  // because without a results file there would be nothing to interpret.
  try {
    // Made exclusively, so no other file can be put in its place.
    resultsFile_ = CreateExclusiveTempFile("LWN", ".xml", 0600);
  } catch (const std::exception& e) {
    SendMessage(std::string("Could not create a temporary file for the NUnit results: ") + e.what(), stError);
    return false;
  }
  // The guard takes charge of the path before the flag is raised, so the flag is not set for a
  // file the guard does not hold.
  temporaryResults_.Reset(resultsFile_);
  usingTemporaryFile_ = true;
  return true;
}

void TLWNUnitAction::RemoveTemporaryResultsFile() {
  // Failing to delete a temporary file never fails the action.
  if (usingTemporaryFile_) temporaryResults_.Remove();
}

bool TLWNUnitAction::GetCommandLineFor2_6(ICommandLineBuilder& builder) {
  // Every 2.x console reads switches that begin with "-" on every
  // platform, while "/" is taken for a file name outside Windows.
  builder.SetSeparator("");
  // The input files come straight after the executable, ahead of the switches. Each switch below
  // carries its own "=" or ":", which is why the separator is empty.
  if (!AddInputFiles(builder)) return false;
  // The switch ends in "net-" and the version has lost its "v", so "v4.0" becomes
  // -framework:net-4.0.
  if (SetFrameworkVer &&
      !AddToolArgument(*this, builder, {"-framework:net-", "FrameworkVer", TArgumentUse::Optional, kArgRaw},
                       GetFrameworkVersion()))
    return false;
  if (!AddToolArgument(*this, builder, {"-fixture=", "Fixture"}, Fixture)) return false;
  // This must come before the -xml switch, as it is what fills resultsFile_.
  if (!ChooseResultsFile()) return false;
  builder.AddArgument("-xml=", resultsFile_, kArgValue);
  if (!AddToolArgument(*this, builder, {"-transform=", "TransformFile"}, TransformFile)) return false;
  if (!AddToolArgument(*this, builder, {"-config=", "ProjectConfig"}, ProjectConfig)) return false;
  AddToolFlags(builder,
               {{NoLogo, "-nologo"}, {XMLToConsole, "-xmlConsole"}, {NoThread, "-nothread"}, {NoShadow, "-noshadow"}});
  // The mask is expanded only when a type is chosen. A mask of Fast gives -Include:Fast or
  // -Exclude:Fast.
  if (CategoryMaskType != TNUnitCategoryMaskType::None) {
    std::string mask;
    if (!ExpandToolArgument(*this, {"", "CategoryMask"}, CategoryMask, mask)) return false;
    builder.AddArgument(CategoryMaskType == TNUnitCategoryMaskType::Include ? "-Include:" : "-Exclude:", mask,
                        kArgValue);
  }
  SendMessage("Command Line: " + builder.GetCommandText(), stInfo);
  return true;
}

bool TLWNUnitAction::GetCommandLineFor3_0(ICommandLineBuilder& builder) {
  builder.SetSeparator("");
  if (!AddInputFiles(builder)) return false;
  if (SetFrameworkVer &&
      !AddToolArgument(*this, builder, {"--framework:net-", "FrameworkVer", TArgumentUse::Optional, kArgRaw},
                       GetFrameworkVersion()))
    return false;
  if (!AddToolArgument(*this, builder, {"--test=", "Fixture"}, Fixture)) return false;
  std::string transform;
  // The 3.0 runner takes the transform as part of the result argument, so it has to be known
  // before that argument is written: out.xml with t.xslt gives --result=out.xml;transform=t.xslt.
  // Expanding it first also means that a failure here creates no temporary file.
  if (!ExpandToolArgument(*this, {"", "TransformFile"}, TransformFile, transform)) return false;
  if (!ChooseResultsFile()) return false;
  builder.AddArgument("--result=", transform.empty() ? resultsFile_ : resultsFile_ + ";transform=" + transform,
                      kArgValue);
  if (!AddToolArgument(*this, builder, {"--config=", "ProjectConfig"}, ProjectConfig)) return false;
  // The sense of NoShadow is reversed here. This runner copies assemblies only on request, so the
  // switch is added when NoShadow is off, whereas the 2.x console is told when not to copy.
  AddToolFlags(builder, {{NoLogo, "--noheader"}, {!NoShadow, "--shadowcopy"}});
  if (CategoryMaskType != TNUnitCategoryMaskType::None) {
    // The 3.0 runner selects with --where; the mask is still checked.
    std::string mask;
    if (!ExpandToolArgument(*this, {"", "CategoryMask"}, CategoryMask, mask)) return false;
  }
  if (!AddToolArgument(*this, builder, {"--where=", "WhereExpression"}, WhereExpression)) return false;
  builder.AddFlag("--trace=Verbose");
  SendMessage("Command Line: " + builder.GetCommandText(), stInfo);
  return true;
}

void TLWNUnitAction::OnFailure(uint32_t exitCode) {
  // InterpretResult can fail a run whose exit code is 0. When the results could not be read it has
  // logged the reason itself, and the base message about an exit code would add nothing.
  if (exitCode != 0) TLWExecuteAbstractAction::OnFailure(exitCode);
}

void TLWNUnitAction::ReportToQuaytrail() {
  if (!QuaytrailRegisterResults || !QuaytrailContext::IsRunningUnderQuaytrail()) return;
  // The service line only names the file for the CI server to import, and InterpretResult deletes
  // a temporary file right after this call, so only a file that stays is offered.
  if (usingTemporaryFile_) {
    SendLogMessage("Action using temporary file for results, cannot register with Quaytrail CI", stWarning);
    return;
  }
  TQuaytrailImportUnitTestResults import;
  import.type = "nunit";
  import.filePatterns = resultsFile_;
  import.failIfTestFails = QuaytrailFailIfTestsFail;
  import.failIfTestErrors = QuaytrailFailIfTestsError;
  import.quiet = QuaytrailQuiet;
  import.verbose = QuaytrailVerbose;
  SendLogMessage(QuaytrailImportUnitTestResultsLine(import), stInfo);
}

bool TLWNUnitAction::InterpretResult(uint32_t exitCode) {
  // A non-zero exit code fails the action whatever the results say; later steps can only turn
  // success into failure. The results are still loaded and reported, so failed tests appear in the
  // host.
  bool result = exitCode == 0;
  TLWArrayOfNUnitTestResult results;
  try {
    // The results file is read in the format of the selected version. If it is missing or
    // malformed the action fails, even when the runner itself ended with 0.
    results = TNUnitUtils::LoadNUnitResultsFile(NUnitVersion, resultsFile_, Now());
  } catch (const std::exception& e) {
    SendMessage(std::string("Could not interpret NUnit results: ") + e.what(), stError);
    SendMessage("NUnit test results file: " + resultsFile_, stError);
    RemoveTemporaryResultsFile();
    return false;
  }
  // The order is load, report, remove: both earlier steps depend on the file or its path.
  ReportToQuaytrail();
  RemoveTemporaryResultsFile();

  // The counts are taken before the list is moved into the run, after which results can no longer
  // be relied on.
  const TLWUnitTestCounts counts = CountUnitTestResults(results);
  TLWUnitTestRun run(std::move(results));
  run.SetName(ExpandExpression(GetFormattedDescription(), false));
  // The total is the sum of the three counts, so 8 passed, 1 failed and 2 not run are reported as
  // 11.
  run.SetCounts(counts.passed, counts.failed, counts.notRun, counts.passed + counts.failed + counts.notRun);
  run.SetTotalTime(static_cast<double>(counts.timeMS));
  SendUnitTestRun(*this, run);

  // Tests that were skipped do not count as having run: 0 passed, 0 failed and 5 not run fails the
  // action when this option is on. The run has already been sent, so the host still shows those
  // counts.
  if (FailIfNoTests && counts.passed == 0 && counts.failed == 0) result = false;
  return result;
}

}  // namespace lw
