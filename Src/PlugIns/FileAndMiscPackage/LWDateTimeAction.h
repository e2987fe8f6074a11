// "Get DateTime": a date and time (now, UTC now, a fixed one or one read
// from a variable), optionally shifted, into a variable as a date value or
// as formatted text. "Get Disk Free Space": the free bytes of a drive
// letter's mount, through TAboutDisk.
#pragma once

#include "Host/Action.h"
#include "Platform/DateTime.h"

#include <cstdint>
#include <string>

namespace lw {

enum TDateSource { UseCurrent = 0, UseSpecified = 1, UseInputVariable = 2, UseUTC = 3 };
enum TManipulationType { Add = 0, Subtract = 1 };
enum TManipulationUnit { Seconds = 0, Minutes, Hours, Days, Weeks, Months, Years };

// dt moved by n units (months and years keep the day where the target
// month has it, else take its last day).
TDateTime ShiftDateTime(TDateTime dt, TManipulationUnit unit, int64_t n);
// The format with every ":" and "/" made a quoted literal.
std::string ForceFormatSeparators(const std::string& format);
// A date-time variable's text as a date: a number, an ISO 8601 text or a
// date and time in the locale's format. EConvertError-like
// std::invalid_argument when it is none of these.
TDateTime VariableTextToDateTime(const std::string& text);
// The text a date-time variable is given for a date.
std::string DateTimeToVariableText(TDateTime dt);

class TDateTimeAction : public TLWAction {
 public:
  TDateTimeAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Get DateTime"; }
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 1560; }
  std::string GetQuickHelpFilename() override { return "Plugins\\GetDateTime.html"; }
  bool Execute() override;

  bool GetUseNow() const { return DateSource == UseCurrent; }
  void SetUseNow(bool value) { DateSource = value ? UseCurrent : UseSpecified; }

  std::string DateFormat = "ddMMyyyy";
  TDateSource DateSource = UseCurrent;
  double TheDate = 0;
  TVariableName LWVariable;
  bool ForceSeparators = false;
  TVariableName InputVariable;
  TManipulationType ManipulationType = Add;
  TManipulationUnit ManipulationUnit = Seconds;
  std::string ManipulationValue;
};

// The volume behind a drive letter, mapped through the host's drive table.
// DiskSize and DiskFree are -1 when the drive is not mapped or cannot be
// read.
class TAboutDisk {
 public:
  enum TDriveType { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };

  TAboutDisk() { SetDisk('C'); }
  char Disk() const { return disk_; }
  // Upper-cases the letter; one outside A to Z changes nothing.
  void SetDisk(char letter);
  const std::string& Folder() const { return folder_; }  // the mount read; empty when unmapped
  std::string SerialNumberStr() const;
  uint32_t SerialNumber() const { return serial_; }
  const std::string& VolumeLabel() const { return label_; }
  const std::string& FileSystem() const { return fileSystem_; }
  TDriveType DriveType() const { return driveType_; }
  int64_t DiskSize() const { return size_; }
  int64_t DiskFree() const { return free_; }

 private:
  char disk_ = 'C';
  std::string folder_;
  uint32_t serial_ = 0;
  std::string label_, fileSystem_;
  TDriveType driveType_ = dtUnknown;
  int64_t size_ = -1, free_ = -1;
};

class TDiskInfoAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Get Disk Free Space"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 1570; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DiskFreeSpace.html"; }
  std::string GetActionKeywords() override { return "Drive"; }
  bool Execute() override;

  std::string Drive = "C";
  TVariableName LWVariable;
  TVariableName DriveVariable;
  bool DriveFromVariable = false;
};

}  // namespace lw
