// "Copy File(s)" and "Move File(s)": one walk over a file specification
// (optionally into subfolders), shared rules for existing and read-only
// destination files, per-file progress and one summary.
#pragma once

#include "Host/Action.h"
#include "Platform/FileCopy.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class TCustomCopyFilesAction : public TLWAction {
 public:
  TCustomCopyFilesAction();
  ~TCustomCopyFilesAction() override;
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;

  // "Copy" / "Copying" / "Copied" and the move's words.
  virtual std::string Verb() = 0;
  virtual std::string VerbTrans() = 0;
  virtual bool DoCopyMove(const std::string& source, const std::string& destination) = 0;
  virtual std::string VerbPast() = 0;
  // Whether a file that would land on itself fails the action before the
  // destination checks (a copy), or goes on to DoCopyMove (a move).
  virtual bool RefusesSameFile() const { return true; }
  // Whether small files may be copied several at once (see
  // TParallelFileCopier): into a folder this run made, and over writable
  // files the settings let it overwrite.
  virtual bool QueuesSmallCopies() const { return false; }

  // Settings (published by the derived classes). The setters keep the
  // invariants: a new wildcard FileSpec and Recurse set TargetIsDir;
  // clearing TargetIsDir clears Recurse.
  std::string GetFileSpec() const { return fileSpec_; }
  void SetFileSpec(const std::string& value);
  std::string Target;
  bool Force = false;
  bool GetTargetIsDir() const { return targetIsDir_; }
  void SetTargetIsDir(bool value);
  bool FailIfExists = false;
  bool Overwrite = true;
  bool OverwriteReadOnly = false;
  bool GetRecurse() const { return recurse_; }
  void SetRecurse(bool value);
  bool ClearAttributes = false;
  bool FailIfZeroFiles = true;
  int GetFilesAffected() const { return filesAffected_; }
  void SetFilesAffected(int) {}
  bool LogFilesAffected = true;

 protected:
  // The copy routine's progress callback: sends the progress text when the
  // whole percentage changes; cancels when the user asked the run to stop.
  bool OnCopyProgress(uint64_t totalBytes, uint64_t transferred);
  void LogFailure(const std::string& source, const std::string& destination, const std::string& reason);

 private:
  bool Walk(const std::string& path, const std::string& target, bool topLevel);
  // destinationIsNew: the destination's folder was made by this listing, so
  // nothing there can be overwritten or skipped and no existence test is needed.
  // size: the source's size as listed.
  bool ProcessFile(const std::string& source, const std::string& destination, bool destinationIsNew, int64_t size);
  // The log lines and count of a file copied or moved.
  void FileDone(const std::string& source, const std::string& destination);
  // Copies the files queued so far, several at once, and reports them in
  // the order they were queued; false at the first failure, after which
  // none of the later ones is left.
  bool FinishQueuedCopies();
  void CloseGroup();

  std::string fileSpec_;
  bool targetIsDir_ = false;
  bool recurse_ = false;
  int filesAffected_ = 0;
  std::string progressText_;
  int lastPercent_ = 0;
  bool groupOpen_ = false;
  std::string topTargetFolder_;                  // absolute; subfolders equal to it are not walked
  std::string forcedFolder_;                     // the target folder made last, so each is made once
  std::vector<TQueuedFileCopy> queued_;          // small files not yet copied
  std::unique_ptr<TParallelFileCopier> copier_;  // made with the first batch of a run
};

class TCopyFilesAction : public TCustomCopyFilesAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Copy File(s)"; }
  int GetHelpTopicID() override { return 554; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CopyFiles.html"; }

  std::string Verb() override { return "Copy"; }
  std::string VerbTrans() override { return "Copying"; }
  bool DoCopyMove(const std::string& source, const std::string& destination) override;
  std::string VerbPast() override { return "Copied"; }
  bool QueuesSmallCopies() const override { return true; }
};

class TMoveFilesAction : public TCustomCopyFilesAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Move File(s)"; }
  int GetHelpTopicID() override { return 555; }
  std::string GetQuickHelpFilename() override { return "Plugins\\MoveFiles.html"; }

  std::string Verb() override { return "Move"; }
  std::string VerbTrans() override { return "Moving"; }
  bool DoCopyMove(const std::string& source, const std::string& destination) override;
  std::string VerbPast() override { return "Moved"; }
  bool RefusesSameFile() const override { return false; }
};

}  // namespace lw
