// Disc recorders and the formats that write and erase their media.
//
// The recorders of this machine are, in this order: the optical drives
// libburn's scan finds (DriveScan.h; unique id: the drive's address, such
// as /dev/sr0; volume paths: the drive letters [Drives] maps to the device
// or its mount point; product and vendor id: what the drive reports), then
// the recorder entries of the recorder file (SetRecorderFile; the host
// points it at SimulatedRecorders.ini in its settings folder): simulated
// recorders, whose disc is a file, and device entries (Device), drives
// named by their libburn address, such as pseudo-drives or drives the scan
// does not find. Each section is one recorder, the section name its unique
// id:
//
//   [SIM-DVD]
//   VolumePaths=E:\            drive roots, separated by ","
//   ProductId=DVD WRITER
//   VendorId=LOOMSIM
//   MediaFile=disc-e.iso       the disc's blocks (relative: to the recorder file's folder)
//   MediaType=DVD+RW           a physical media type: its number or CD-R, CD-RW, DVD+R,
//                              DVD+RW, DVD-R, DVD-RW, DVD-RAM, DVD-ROM, CD-ROM, BD-R, BD-RE
//   Rewritable=yes             default: from the media type
//   State=blank                blank, appendable or closed; written back after a burn or erase
//   CapacityBlocks=2298496     default: from the media type
//   MediaPresent=yes           a disc is in the drive at the start
//   MediaArrivesAfter=5        seconds on the host's clock after the recorder's first use,
//                              or after an eject, until a disc is in the drive
//   RecorderSupported=yes      the write and erase formats accept the recorder
//   BurnVerification=yes       the write format offers burn verification
//   Device=stdio:/tmp/disc.iso a device entry: a libburn drive address, a real recorder
//                              (/dev/sr0) or a pseudo-drive writing into a file; the recorder
//                              then burns, verifies, imports, erases and reports its medium
//                              through libburn, and MediaFile, MediaType, State, CapacityBlocks
//                              and the media keys are not used
//   FailWrite=0xC0AA0300       a failure code raised by Write (likewise FailEject,
//                              FailCloseTray, FailErase, FailMediaCheck, FailExclusiveAccess,
//                              FailVerify)
//   DamageBeforeVerify=100     device entries on overwritable media: that block of a written
//                              session is spoilt through the drive before it is read back
//
// A disc's blocks live in its media file (or, on overwritable media in a
// libburn drive, on the disc): the first session at block 0,
// each later session at the next 64 KiB boundary after the last, with the
// first 64 KiB rewritten to point at the newest session (as on overwritable
// media), so the file reads as an ISO image of the disc's newest state.
//
// Failures raise EDiscError with the codes of DiscErrors.h.
#pragma once

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/FileSystemImage.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw::disc {

// The file the recorder entries (simulated recorders, device entries) are
// read from.
void SetRecorderFile(const std::string& path);
std::string RecorderFile();

// The clock media arrival is measured on (the host's, during a run).
using TDiscClock = std::function<std::chrono::system_clock::time_point()>;
void SetDiscClock(TDiscClock clock);  // empty: the system clock

// Physical media types.
// clang-format off
enum TMediaType : int {
  mtUnknown = 0, mtCDROM = 1, mtCDR = 2, mtCDRW = 3, mtDVDROM = 4, mtDVDRAM = 5, mtDVDPlusR = 6,
  mtDVDPlusRW = 7, mtDVDPlusRDualLayer = 8, mtDVDDashR = 9, mtDVDDashRW = 10, mtDVDDashRDualLayer = 11,
  mtDisk = 12, mtDVDPlusRWDualLayer = 13, mtHDDVDROM = 14, mtHDDVDR = 15, mtHDDVDRAM = 16, mtBDROM = 17,
  mtBDR = 18, mtBDRE = 19,
};
// clang-format on

// Write phases reported by the data format.
// clang-format off
enum TFormatDataWriteAction : int {
  wdValidatingMedia = 0, wdFormattingMedia = 1, wdInitializingHardware = 2, wdCalibratingPower = 3,
  wdWritingData = 4, wdFinalization = 5, wdCompleted = 6, wdVerifying = 7,
};
// clang-format on

struct TSimulatedDrive;
class TBurnDrive;

// Which recorders a master lists.
enum class TRecorderListing {
  AllRecorders,     // the attached drives (libburn's scan), then the recorder entries
  RecorderEntries,  // the recorder entries alone: no drive scan
};

// Every recorder of the machine, by unique id: the attached drives, then
// the recorder entries.
class TDiscMaster2 {
 public:
  // Scans the machine's drives (unless listing says otherwise) and reads
  // the recorder file; raises EDiscError when the file cannot be read.
  explicit TDiscMaster2(TRecorderListing listing = TRecorderListing::AllRecorders);
  int Count() const { return static_cast<int>(ids_.size()); }
  // The unique id at index; kImageInvalidParam out of range.
  std::string Item(int index) const;
  // What the scan of the machine's drives warns of: it failed, found no
  // drive, or libburn said something while scanning. A scan never fails
  // the master; the recorder entries are listed all the same. Empty when
  // the master did not scan.
  const std::vector<std::string>& ScanWarnings() const { return warnings_; }

 private:
  std::vector<std::string> ids_;
  std::vector<std::string> warnings_;
};

class TDiscRecorder2 {
 public:
  TDiscRecorder2();
  ~TDiscRecorder2();
  // Binds the object to the recorder of that id; kRecorderRequired when
  // there is none.
  void InitializeDiscRecorder(const std::string& uniqueId);
  std::string ActiveDiscRecorder() const;
  std::vector<std::string> VolumePathNames() const;
  std::string ProductId() const;
  std::string VendorId() const;
  void EjectMedia();
  void CloseTray();
  // kRecorderLocked when another client holds it and force is off.
  void AcquireExclusiveAccess(bool force, const std::string& clientName);
  void ReleaseExclusiveAccess();

  // The medium's state, as the formats and the image read it.
  bool MediaPresent() const;
  uint32_t NextWritableAddress() const;
  int64_t FreeSectorsOnMedia() const;
  TSimulatedDrive& Drive() const;
  // The libburn drive of an attached drive or a device entry, grabbed on
  // first use and released with the last recorder object using it; null
  // for a simulated recorder.
  TBurnDrive* Burn() const;
  std::shared_ptr<TBurnDrive> SharedBurn() const;
  // For a libburn drive, what libburn reports of its medium (the actions
  // log it when the medium does not do); empty for a simulated recorder.
  std::string MediaReport() const;
  // libburn's warnings since the last call, for the log; empty for a
  // simulated recorder or a drive not grabbed.
  std::vector<std::string> TakeDriveWarnings();

 private:
  std::shared_ptr<TSimulatedDrive> drive_;
  mutable std::shared_ptr<TBurnDrive> burn_;
  bool exclusive_ = false;
};

// One progress report of a write: the phase and the times in seconds.
struct TDataWriteProgress {
  int CurrentAction = wdValidatingMedia;
  int ElapsedTime = 0;
  int RemainingTime = 0;
  int TotalTime = 0;
};

// Writes an image stream as one session to the medium of a recorder.
class TDiscFormat2Data {
 public:
  void SetClientName(const std::string& name) { clientName_ = name; }
  void SetRecorder(std::shared_ptr<TDiscRecorder2> recorder) { recorder_ = std::move(recorder); }
  void SetForceMediaToBeClosed(bool value) { forceClose_ = value; }
  bool IsRecorderSupported(TDiscRecorder2& recorder) const;
  // A disc that can take another session is in the drive.
  bool IsCurrentMediaSupported(TDiscRecorder2& recorder) const;
  int CurrentPhysicalMediaType() const;
  // The medium holds no session.
  bool MediaHeuristicallyBlank() const;
  // The previous session, for an image that appends to it.
  std::shared_ptr<TMultisessionInfo> MultisessionInterfaces() const;
  // False when the recorder offers no burn verification.
  bool SupportsBurnVerification() const;
  void SetBurnVerificationLevel(int level) { verificationLevel_ = level; }  // 0 none, 1 quick, 2 full

  // Called during Write with each phase and the progress of the data.
  std::function<void(const TDataWriteProgress&)> OnUpdate;
  // Burns the stream as one session at its start block, which must be the
  // medium's next writable block.
  void Write(IDiscDataStream& stream);
  // Ends a write in progress at its next block; Write then returns.
  void CancelWrite() { cancel_ = true; }

 private:
  TDiscRecorder2& Recorder() const;
  void Report(int action, int elapsed, int total);
  void Verify(uint64_t offset, uint64_t size, uint64_t expectedHash);
  void WriteThroughLibburn(TBurnDrive& drive, IDiscDataStream& stream);

  std::string clientName_;
  std::shared_ptr<TDiscRecorder2> recorder_;
  bool forceClose_ = false;
  int verificationLevel_ = 0;
  std::atomic<bool> cancel_{false};
};

// Erases a rewritable medium.
class TDiscFormat2Erase {
 public:
  void SetClientName(const std::string& name) { clientName_ = name; }
  void SetRecorder(std::shared_ptr<TDiscRecorder2> recorder) { recorder_ = std::move(recorder); }
  void SetFullErase(bool value) { fullErase_ = value; }
  bool FullErase() const { return fullErase_; }
  bool IsRecorderSupported(TDiscRecorder2& recorder) const;
  // A rewritable disc is in the drive.
  bool IsCurrentMediaSupported(TDiscRecorder2& recorder) const;
  int CurrentPhysicalMediaType() const;
  // Called with the elapsed and expected seconds.
  std::function<void(int elapsed, int expected)> OnUpdate;
  void EraseMedia();

 private:
  TDiscRecorder2& Recorder() const;
  std::string clientName_;
  std::shared_ptr<TDiscRecorder2> recorder_;
  bool fullErase_ = false;
};

}  // namespace lw::disc
