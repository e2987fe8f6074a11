// The robocopy actions: "Robocopy" (copy a tree), "Robocopy Move",
// "Robocopy Mirror" and "Run Robocopy Job". They run the robocopy.exe of the
// "Robocopy" options with a command line built from their settings and
// judge its exit code, a bit mask in which 4 and above mean failure.
#pragma once

#include "Host/ExecuteAction.h"
#include "Platform/DateTime.h"

#include <cstdint>
#include <string>

namespace lw {

// The ordinals double as bit positions in TRobocopyCFSet and as indexes into the caption list of
// the copy options page. Inserting or reordering members changes the meaning of masks that already
// exist and shifts the captions, so a new member belongs at the end, together with a caption.
enum TRobocopyCopyFlags : int { cfData, cfAttrib, cfTimestamps, cfSecurity, cfOwnership, cfAuditing };
// The set types hold one bit per member (bit i for ordinal i).
using TRobocopyCFSet = int64_t;

// The order carries meaning. The first six members, ordinals 0 to 5, form the run that the copy
// options page walks from aReadOnly to aTemporary, while the include and exclude masks reach up to
// aEncrypted, ordinal 8. A member placed inside that run would need a caption and a box there as
// well.
enum TRobocopyAttribs : int {
  aReadOnly,
  aSystem,
  aNotContentIndexed,
  aArchive,
  aHidden,
  aTemporary,
  aCompressed,
  aOffline,
  aEncrypted
};
using TRobocopyAttribFullSet = int64_t;  // all nine attributes
using TRobocopyAttribSet = int64_t;      // aReadOnly .. aTemporary

// The 1 is widened to 64 bits before the shift, so the result is already of the set types' width.
// SetBit(aEncrypted) is 1 << 8 = 256. The member has to lie between 0 and 63, as the shift is
// undefined outside that range.
constexpr int64_t SetBit(int member) { return int64_t{1} << member; }

// Source, destination, retries, extra switches and logging; the exit code.
class TLWRobocopyAction : public TLWExecuteAbstractAction {
 public:
  TLWRobocopyAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Robocopy"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 3250; }
  bool Validate(ILWActionValidationError& errors) override;

  // The job action, the shared main action and the copy, move and mirror actions override this
  // again, so a switch added at one level concerns the classes below it as well.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& /*defaultDir*/) override { return ""; }
  // Below 4 succeeds; the single-bit codes log a line of their own.
  bool InterpretResult(uint32_t exitCode) override;

  // Move and Mirror return their own word; the copy and job actions inherit this one.
  virtual std::string GetVerb() { return "Copy"; }
  // The file names after source and destination; false aborts the run.
  virtual bool AddFilesParameter(ICommandLineBuilder& builder) {
    (void)builder;
    // Success with nothing added is the right default for an action without file selections, such
    // as the job action, which does not override this.
    return true;
  }

  TStringVector GetExtraCmdLine() const { return ExtraCmdLine; }
  void SetExtraCmdLine(const TStringVector& lines) { ExtraCmdLine = lines; }

  std::string SourceDir;
  std::string DestDir;
  // Signed, unlike the delay and limit fields further down. With these defaults a file that stays
  // locked costs up to 10 x 30 = 300 seconds of waiting before robocopy gives up on it.
  int Retries = 10;
  int RetryWaitSec = 30;
  TStringVector ExtraCmdLine;
  bool ReportExtraFiles = false;
  bool VerboseOutput = false;
  bool DisplayFileTimestamps = false;
  bool DisplayFullPathnames = false;
  bool SuppressFileClasses = false;
  bool SuppressFileDirSizes = false;
  bool DisableLoggingDirNames = false;
  bool DisableLoggingFileNames = false;
  bool DisableLoggingJobHeader = false;
  bool DisableLoggingJobSummary = false;
  std::string LogFile;
  bool AppendToLogFile = false;

 protected:
  // Each line of names expanded under caption + the line, without a
  // surrounding pair of quotes; false when one fails to expand.
  bool ExpandNames(const TStringVector& names, const std::string& caption, bool stripDelimiter,
                   TStringVector& expanded);
};

// Runs robocopy job files.
class TLWRobocopyJobAction : public TLWRobocopyAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Run Robocopy Job"; }
  int GetHelpTopicID() override { return 3251; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RobocopyJob.html"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  TStringVector GetJobFiles() const { return JobFiles; }
  void SetJobFiles(const TStringVector& lines) { JobFiles = lines; }
  TStringVector JobFiles;
};

// The selection settings shared by copy, move and mirror.
class TLWRobocopyMainAction : public TLWRobocopyAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool AddFilesParameter(ICommandLineBuilder& builder) override;

  TStringVector GetIncludeFiles() const { return IncludeFiles; }
  void SetIncludeFiles(const TStringVector& lines) { IncludeFiles = lines; }
  TStringVector GetExcludeFiles() const { return ExcludeFiles; }
  void SetExcludeFiles(const TStringVector& lines) { ExcludeFiles = lines; }
  TStringVector GetExcludeDirs() const { return ExcludeDirs; }
  void SetExcludeDirs(const TStringVector& lines) { ExcludeDirs = lines; }

  // Two separate fields, although empty subdirectories make sense only along with subdirectories.
  // The pages keep them consistent: the copy page checks and clears the boxes together where
  // needed, and the mirror page writes one value to both. Code that sets the fields directly must
  // do the same.
  bool IncludeSubDirs = false;
  bool IncludeEmptyDirs = false;
  // Switch for IncludeFilesAttrib. The mask is stored even while this is off, so test the switch
  // before using the mask. ExcludeFilesAttrib has no such switch; an empty mask there names no
  // attribute.
  bool DoIncludeUsingAttrib = false;
  TRobocopyAttribFullSet IncludeFilesAttrib = 0;
  TRobocopyAttribFullSet ExcludeFilesAttrib = 0;
  bool OnlyArchiveFilesAndClearArchiveBit = false;
  bool ExcludeJunctionPoints = false;
  bool ExcludeTaggedChanged = false;
  bool ExcludeTaggedNewer = false;
  bool ExcludeTaggedOlder = false;
  bool ExcludeTaggedExtra = false;
  bool ExcludeTaggedLonely = false;
  bool ExcludeLargeFiles = false;
  uint32_t MaxFileSizeBytes = 0;
  bool ExcludeSmallFiles = false;
  uint32_t MinFileSizeBytes = 0;
  // First of four groups with the same shape: a switch, a choice between days and date, the number
  // of days, and the date. Max goes with old files and Min with new ones: with MaxAgeDays 30,
  // files older than 30 days are the excluded ones. The Use...Days field tells which of the two
  // limits counts; the other one keeps its value.
  bool ExcludeOldFiles = false;
  bool UseMaxAgeDays = false;
  uint32_t MaxAgeDays = 0;
  TDateTime MaxAgeDate = 0;
  bool ExcludeNewFiles = false;
  bool UseMinAgeDays = false;
  uint32_t MinAgeDays = 0;
  TDateTime MinAgeDate = 0;
  bool ExcludeLADOldFiles = false;
  bool UseMaxLADDays = false;
  uint32_t MaxLADDays = 0;
  TDateTime MaxLADDate = 0;
  bool ExcludeLADNewFiles = false;
  bool UseMinLADDays = false;
  uint32_t MinLADDays = 0;
  TDateTime MinLADDate = 0;
  TStringVector IncludeFiles;
  TStringVector ExcludeFiles;
  TStringVector ExcludeDirs;
  bool IncludeTaggedSame = false;
  bool IncludeTaggedTweaked = false;
  bool OnlyListFiles = false;
  bool WaitForSharesToBeDefined = false;
  // Milliseconds of pause per 64k chunk. A value of 10 adds about 160 ms to each megabyte, which
  // is 16 chunks.
  uint32_t DelayToFreeUpBandwidth = 0;
};

class TLWRobocopyCopyAction : public TLWRobocopyMainAction {
 public:
  TLWRobocopyCopyAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Robocopy"; }
  int GetHelpTopicID() override { return 3252; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RobocopyCopy.html"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  // Bits 0, 1 and 2, so the default mask is 1 + 2 + 4 = 7; security, ownership and auditing start
  // switched off.
  TRobocopyCFSet CopyFlags = SetBit(cfData) | SetBit(cfAttrib) | SetBit(cfTimestamps);
  // Works as a pair with TurnOffAttribInCopiedFiles: a bit here asks for the attribute to be set,
  // a bit there for it to be cleared, and a bit in neither leaves it alone. The copy page does not
  // write the same bit to both.
  TRobocopyAttribSet SetAttribInCopiedFiles = 0;
  TRobocopyAttribSet TurnOffAttribInCopiedFiles = 0;
  bool FATFileNames = false;
  bool FATFileTimes = false;
  bool RestartableMode = false;
};

class TLWRobocopyMoveAction : public TLWRobocopyMainAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Robocopy Move"; }
  int GetHelpTopicID() override { return 3254; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RobocopyMove.html"; }
  std::string GetVerb() override { return "Move"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  bool PreserveSourceDirTree = false;
};

// Has no settings of its own; its options page edits the inherited subdirectory fields.
class TLWRobocopyMirrorAction : public TLWRobocopyMainAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Robocopy Mirror"; }
  int GetHelpTopicID() override { return 3253; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RobocopyMirror.html"; }
  std::string GetVerb() override { return "Mirror"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
};

}  // namespace lw
