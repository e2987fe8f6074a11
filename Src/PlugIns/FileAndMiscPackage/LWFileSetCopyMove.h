// "FileSet Copy/Move": copies or moves every file of a project file set
// into one folder, flat or below the set's base folder's hierarchy, with
// overall progress in bytes and the stop request as the copy's cancel flag.
#pragma once

#include "Host/Action.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lw {

class ECopyMoveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum TCopyOverwriteMode { owFail = 0, owOverwrite = 1, owReadOnly = 2, owIgnore = 3 };

class TLWFileSetCopyMoveAction : public TFileSetBaseAction {
 public:
  TLWFileSetCopyMoveAction() { SetCanTerminate(true); }
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "FileSet Copy/Move"; }
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 6330; }
  std::string GetQuickHelpFilename() override { return "FileSets.html"; }
  bool DoFileSetOperation(ILWFileSet& fileSet) override;

  std::string DestinationFolder;
  bool RecreateHierarchy = true;
  bool Move = false;
  bool FailIfFileNotFound = false;
  bool RefreshBefore = false;
  TCopyOverwriteMode OverwriteMode = owFail;
  bool ClearAttributes = false;

 private:
  std::string Verb() const { return Move ? "Moving" : "Copying"; }
  void ProcessFile(const std::string& source, const std::string& target);
  void Progress(uint64_t fileTotal, uint64_t transferred);

  uint64_t total_ = 0;
  uint64_t done_ = 0;
  uint64_t fileSize_ = 0;
  int lastPercent_ = -1;
  std::string progressText_;
};

}  // namespace lw
