// The compiler configuration file (.cfg) of one build: the user's own file
// of that name is set aside as .cfb before the generated one is written,
// and comes back, with its attributes, when the build ends.
//
// Nothing is written before the user's file is safely renamed; the clean-up
// deletes only a file this build wrote and restores the user's file on
// every road (a failed, skipped or stopped compile, an exception), also
// from the destructor.
#pragma once

#include "Host/Value.h"
#include "PlugIns/DelphiPackage/LWDelphiRestoreRecord.h"

#include <cstdint>
#include <string>

namespace lw {

class TDelphiConfigFile {
 public:
  explicit TDelphiConfigFile(std::string fileName) : fileName_(std::move(fileName)) {}
  TDelphiConfigFile(const TDelphiConfigFile&) = delete;
  TDelphiConfigFile& operator=(const TDelphiConfigFile&) = delete;
  ~TDelphiConfigFile();

  const std::string& FileName() const { return fileName_; }
  // The run's record, told before the user's file is set aside and before
  // the generated file is written; not owned. name says which of the
  // record's configuration names this file is.
  void SetRecord(TBuildRestoreRecord* record, TBuildRestoreRecord::TConfigurationName name) {
    record_ = record;
    recordName_ = name;
  }
  // <name>.cfb and <name>.used.
  std::string BackupName() const;
  std::string UsedName() const;

  // Sets the user's file aside (made writable, renamed to .cfb); false with
  // error when that fails (a .cfb already there among the reasons), and
  // then nothing of the user's is changed. Raises when the record cannot
  // be written, before anything is changed.
  bool SetAside(std::string& error);
  // Writes the generated lines in the ANSI code page; raises EFileError
  // (or the record's error, before the file is written).
  void Write(const TStringVector& lines);

  // Deletes an old .used file, keeps a copy of the generated file as .used
  // when asked, deletes the generated file, and puts the user's file back
  // with its attributes. Runs once; later calls do nothing. false with
  // error when the user's file could not be put back.
  bool CleanUp(bool keepCopy, std::string& error);

 private:
  std::string fileName_;
  bool setAside_ = false;
  bool written_ = false;
  bool cleanedUp_ = false;
  uint32_t savedAttributes_ = 128;
  TBuildRestoreRecord* record_ = nullptr;
  TBuildRestoreRecord::TConfigurationName recordName_ = TBuildRestoreRecord::TConfigurationName::Project;
};

}  // namespace lw
