/*
 * Puts a generated configuration file in the place of the user's own and swaps it back afterwards.
 * SetAside has to succeed before Write, which replaces whatever bears the name. CleanUp undoes
 * only what setAside_ and written_ say was done, and the destructor runs it when no caller has.
 */
#include "PlugIns/DelphiPackage/LWDelphiConfigFile.h"

#include "PlugIns/DelphiPackage/LWDelphiCfgGenerator.h"
#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"

namespace lw {

TDelphiConfigFile::~TDelphiConfigFile() {
  // A destructor has no way to report a failed restore, so a caller who wants the message must
  // call CleanUp first.
  std::string ignored;
  CleanUp(false, ignored);
}

std::string TDelphiConfigFile::BackupName() const { return ChangeFileExt(fileName_, ".cfb"); }
std::string TDelphiConfigFile::UsedName() const { return ChangeFileExt(fileName_, ".used"); }

bool TDelphiConfigFile::SetAside(std::string& error) {
  savedAttributes_ = faNormal;
  if (!FileExists(fileName_)) {
    if (record_) record_->RecordConfiguration(recordName_, false, faNormal);
    return true;
  }
  // A .cfb already there is no backup of this run's: it stays, and so does
  // the user's file.
  if (FileExists(BackupName())) {
    error = "Cannot rename " + fileName_ + " to " + BackupName() + " : " + SysErrorMessage(kErrorAlreadyExists);
    return false;
  }
  const uint32_t attributes = GetFileAttributes(fileName_);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = SysErrorMessage(GetLastError());
    return false;
  }
  if (record_) record_->RecordConfiguration(recordName_, true, attributes);
  if (!SetFileAttributes(fileName_, faNormal)) {
    error = SysErrorMessage(GetLastError());
    return false;
  }
  if (!RenameFile(fileName_, BackupName())) {
    error = "Cannot rename " + fileName_ + " to " + BackupName() + " : " + SysErrorMessage(GetLastError());
    // The attributes were already cleared above, so a failed rename has to put them back.
    SetFileAttributes(fileName_, attributes);
    return false;
  }
  // Set only after the rename, so CleanUp never restores from a .cfb this object did not make.
  savedAttributes_ = attributes;
  setAside_ = true;
  return true;
}

void TDelphiConfigFile::Write(const TStringVector& lines) {
  if (record_) record_->RecordGeneratedConfiguration(CfgFileBytes(lines));
  // Set before saving, so that CleanUp also removes the file if the save raises after creating it.
  written_ = true;
  SaveCFGFile(fileName_, lines);
}

bool TDelphiConfigFile::CleanUp(bool keepCopy, std::string& error) {
  if (cleanedUp_) return true;
  // Marked before the work starts: a failed restore is not tried again, not even by the
  // destructor.
  cleanedUp_ = true;
  const std::string used = UsedName();
  if (FileExists(used)) DeleteFile(used);
  if (written_ && FileExists(fileName_)) {
    if (keepCopy) CopyFile(fileName_, used, false);
    // Frees the name for the rename that brings the backup home.
    DeleteFile(fileName_);
  }
  if (!setAside_) return true;
  if (!RenameFile(BackupName(), fileName_)) {
    error = "Cannot restore " + fileName_ + " from " + BackupName() + " : " + SysErrorMessage(GetLastError());
    return false;
  }
  SetFileAttributes(fileName_, savedAttributes_);
  return true;
}

}  // namespace lw
