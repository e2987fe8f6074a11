// The "XCopy" action: copies files and folder trees by running the system
// folder's xcopy.exe with a command line built from its settings. The
// exclude list reaches xcopy through a temporary file that lives only for
// one run.
#pragma once

#include "Host/ExecuteAction.h"
#include "Platform/DateTime.h"

#include <string>

namespace lw {

enum TLWXCopyMode : int { mdNormal = 0, mdRecursive = 1, mdTest = 2, mdDirStructure = 3 };
enum TLWXCopyLogMode : int { logNormal = 0, logQuiet = 1, logVerbose = 2 };

class TLWXCopyAction : public TLWExecuteAbstractAction {
 public:
  TLWXCopyAction();
  ~TLWXCopyAction() override;
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "XCopy"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 3240; }
  std::string GetQuickHelpFilename() override { return "Plugins\\XCopy.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  // Runs the base protocol; the temporary exclude file is removed whichever
  // way the run ends (success, failure, missing program, stop, exception).
  bool Execute() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool InterpretResult(uint32_t exitCode) override;

  // The temporary exclude file of the current run; empty outside a run.
  const std::string& ExcludeFileName() const { return excludeFileName_; }

  TStringVector GetExcludeFiles() const { return ExcludeFiles; }
  void SetExcludeFiles(const TStringVector& lines) { ExcludeFiles = lines; }

  std::string Source;
  std::string Destination;
  TStringVector ExcludeFiles;
  TLWXCopyMode XCopyMode = mdNormal;
  TLWXCopyLogMode XCopyLogMode = logNormal;
  bool OnlyArchiveFiles = false;
  bool TurnOffArchiveBit = false;
  bool CopyHiddenAndSys = false;
  bool OverwriteReadOnly = false;
  bool CopyAttributes = false;
  bool OnlyFilesThatAlreadyExist = false;
  bool CopyUsingShortNames = false;
  bool CopyNetworkedFiles = false;
  bool CopyNewerFiles = false;
  bool CopyFilesChnagedAfter = false;
  bool Verify = false;
  bool IgnoreErrors = false;
  TDateTime ChangedAfterDate = 0;
  bool CopyOwnershipAndACL = false;
  bool CopyFileAuditSettings = false;
  bool CopyEncryptedIfNotSupportedInDest = false;
  bool CopyEmptyDirectories = false;

 private:
  bool AddExcludeList(ICommandLineBuilder& builder);
  void RemoveExcludeFile();

  std::string excludeFileName_;
};

// The path with a trailing delimiter, in the path's own style: "\" for a
// Windows-style path, "/" otherwise; an empty path stays empty.
std::string WithTrailingDelimiter(const std::string& path);

}  // namespace lw
