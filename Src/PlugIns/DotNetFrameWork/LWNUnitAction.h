// The "NUnit" action: runs an NUnit console runner (2.x or 3.0) over an
// NUnit project or a list of test assemblies, reads the XML results the
// runner writes, and reports the counts and times to the host as the
// "Unit_Tests" metrics and one unit-test results entry; under the CI
// server it can hand the results file over with a service line.
#pragma once

#include "Host/ExecuteAction.h"
#include "PlugIns/DotNetFrameWork/LWNUnitUtils.h"
#include "Platform/TempFiles.h"

#include <string>

namespace lw {

enum class TNUnitCategoryMaskType { None, Include, Exclude };

// The version names the action and its pages show, by TNUnitVersion.
const char* NUnitVersionName(TNUnitVersion version);

class TLWNUnitAction : public TLWExecuteAbstractAction {
 public:
  TLWNUnitAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "NUnit"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2610; }
  std::string GetQuickHelpFilename() override { return "Plugins\\NUnit.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  // Runs the runner; a temporary results file is removed afterwards, also
  // when the runner never started.
  bool Execute() override;
  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool InterpretResult(uint32_t exitCode) override;
  // A run that failed only because no test ran says nothing more.
  void OnFailure(uint32_t exitCode) override;

  bool GetCommandLineFor2_6(ICommandLineBuilder& builder);
  bool GetCommandLineFor3_0(ICommandLineBuilder& builder);
  // FrameworkVer without its "v"s ("v4.0" gives "4.0").
  std::string GetFrameworkVersion() const;

  // The results file of the current run and whether it is a temporary one.
  const std::string& ResultsFile() const { return resultsFile_; }
  bool UsingTemporaryResultsFile() const { return usingTemporaryFile_; }

  bool UseProjectFile = true;
  std::string ProjectFile;
  TStringVector Assemblies;
  std::string Fixture;
  std::string XMLOutputFile;
  std::string TransformFile;
  bool NoLogo = false;
  bool XMLToConsole = false;
  std::string ProjectConfig;
  bool FailIfNoTests = false;
  bool NoThread = false;
  bool SetFrameworkVer = false;
  std::string FrameworkVer;
  bool NoShadow = false;
  TNUnitVersion NUnitVersion = Version26;
  std::string WhereExpression;
  std::string CategoryMask;
  TNUnitCategoryMaskType CategoryMaskType = TNUnitCategoryMaskType::None;
  bool QuaytrailRegisterResults = false;
  bool QuaytrailFailIfTestsFail = true;
  bool QuaytrailFailIfTestsError = true;
  bool QuaytrailQuiet = false;
  bool QuaytrailVerbose = false;

 private:
  // The input of the runner: the project file or each assembly.
  bool AddInputFiles(ICommandLineBuilder& builder);
  // Chooses the results file: XMLOutputFile expanded, or a new temporary
  // file when that is empty.
  bool ChooseResultsFile();
  void RemoveTemporaryResultsFile();
  void ReportToQuaytrail();

  std::string resultsFile_;
  bool usingTemporaryFile_ = false;
  TTempFileGuard temporaryResults_;
};

}  // namespace lw
