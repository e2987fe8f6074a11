// The five disc actions: Burn CD/DVD, Create ISO Image, Burn ISO Image,
// Check CD Ready and Erase CD/DVD RW disc.
#pragma once

#include "PlugIns/CDBurner/LWCDBurnerBaseAction.h"
#include "PlugIns/CDBurner/LWIMAPI2Utils.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace lw {

// Burn CD/DVD and Create ISO Image: the image's settings and the file list.
class TLWCDImageAction : public TLWCDBurnerBaseAction {
 public:
  TLWCDImageAction();
  // Refuses UDF before any work, then runs as every disc action does.
  bool Execute() override;
  void TerminateAction() override;
  void GetHiddenProperties(TStringVector& names) override { names.push_back("FileListStr"); }

  std::string VolumeLabel;
  bool FailIfFilesMissing = true;
  bool ReportFilesAdded = false;
  bool FailIfBigImage = false;
  int64_t MaxImageSize = 640;
  bool UseFileSet = false;
  std::string FileSetName;
  bool IncludeHiddenFiles = true;
  std::string BootImage;
  bool PreserveFileDateTime = false;

  TCreateFileSystemParams& Params() { return params_; }

 protected:
  // Reports a missing file list, or a missing file set name when the file
  // set is used; false when it reported one.
  bool ValidateFileSelection(ILWActionValidationError& errors);
  // The file-selection lines, or the files of the file set (baseDir then
  // receives the set's base folder); false after its report.
  bool CollectFiles(TStringVector& names, std::string& baseDir);
  // Fills the builder's parameters that both actions set alike.
  void FillParams(const std::string& volumeName, const std::string& bootImage, TStringVector names,
                  const std::string& baseDir, int fileSystems);
  // Runs the builder; false after its report ("Failed to create ISO." or
  // the exception).
  bool BuildImage();

  TCreateFileSystemParams params_;
};

class TLWCDBurnCDAction : public TLWCDImageAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool DoAction() override;
  std::string GetActionName() override { return "Burn CD/DVD"; }
  std::string GetFormattedDescription() override;
  void GetReadOnlyProperties(TStringVector& names) override { names.push_back("CDBurner"); }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  int GetHelpTopicID() override { return 2130; }
  std::string GetQuickHelpFilename() override { return "Plugins\\BurnCD.html"; }

  bool ImportSession = false;
  TIMAPI2BurnVerificationLevel BurnVerificationLevel = bvlNone;
};

class TLWCDCreateISOAction : public TLWCDImageAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool UseDrive() override { return false; }
  bool DoAction() override;
  std::string GetActionName() override { return "Create ISO Image"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + ISOFile + " ]"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  int GetHelpTopicID() override { return 2140; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CreateISO.html"; }

  std::string ISOFile;

 private:
  bool ReadImageBlocks(disc::TImageStream& image, char* buffer, size_t count, size_t& read);
  bool WriteImageFile(disc::TFileWriteStream& file, const char* data, size_t count);
};

class TLWCDBurnISOAction : public TLWCDBurnerBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool DoAction() override;
  void TerminateAction() override;
  std::string GetActionName() override { return "Burn ISO Image"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + CDBurner + " - " + ISOFile + " ]"; }
  void GetReadOnlyProperties(TStringVector& names) override { names.push_back("CDBurner"); }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  int GetHelpTopicID() override { return 2150; }
  std::string GetQuickHelpFilename() override { return "Plugins\\BurnISO.html"; }

  std::string ISOFile;
  TIMAPI2BurnVerificationLevel BurnVerificationLevel = bvlNone;

 private:
  std::atomic<bool> stop_{false};
};

enum TCheckDiscActionType : int {
  cdatNothing = 0,
  cdatEject,
  cdatLoad,
  cdatWait5sec,
  cdatWait10sec,
  cdatWait30sec,
  cdatWait60sec,
  cdatCheckDiscReady_Fail,
  cdatCheckDiscReady_NoFail,
};

class TLWCDCheckReadyAction : public TLWCDBurnerBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool DoAction() override;
  std::string GetActionName() override { return "Check CD Ready"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + CDBurner + " ]"; }
  void GetReadOnlyProperties(TStringVector& names) override { names.push_back("CDBurner"); }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  int GetHelpTopicID() override { return 2160; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CheckCDReady.html"; }

  TCheckDiscActionType Action1 = cdatNothing, Action2 = cdatNothing, Action3 = cdatNothing, Action4 = cdatNothing,
                       Action5 = cdatNothing, Action6 = cdatNothing, Action7 = cdatNothing, Action8 = cdatNothing;
  // The eight steps in order.
  TCheckDiscActionType* Step(int index);

 private:
  enum class TStep { Continue, StopWithSuccess, Fail };
  TStep RunStep(TCheckDiscActionType step);
  bool CheckDiscReady(int budgetMs);
};

class TLWCDEraseCDRWAction : public TLWCDBurnerBaseAction {
 public:
  TLWCDEraseCDRWAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool DoAction() override;
  void TerminateAction() override;
  std::string GetActionName() override { return "Erase CD/DVD RW disc"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + CDBurner + " ]"; }
  void GetReadOnlyProperties(TStringVector& names) override { names.push_back("CDBurner"); }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  int GetHelpTopicID() override { return 2170; }
  std::string GetQuickHelpFilename() override { return "Plugins\\EraseCDRW.html"; }

  // A new action starts at the declared default, so a quick erase (not
  // written to project files, being the default) loads as it was saved.
  bool QuickErase = true;
};

// The write-progress handler of the burn actions: progress with the phase,
// a "STATUS : " line at each new phase, and on a stop "Aborting burn" and a
// cancelled write.
class TBurnUpdateHandler {
 public:
  TBurnUpdateHandler(TLWAction& action, disc::TDiscFormat2Data& format, const std::atomic<bool>& stop)
      : action_(action), format_(format), stop_(stop) {}
  void operator()(const disc::TDataWriteProgress& progress);

 private:
  TLWAction& action_;
  disc::TDiscFormat2Data& format_;
  const std::atomic<bool>& stop_;
  int lastPhase_ = disc::wdVerifying;
};

}  // namespace lw
