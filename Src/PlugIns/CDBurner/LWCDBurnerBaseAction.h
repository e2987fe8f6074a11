// The base of the disc actions: the settings they share, the resolution of
// the action's burner alias into a recorder before the action's own work,
// and one object lock for all of them, so no two disc actions ever run at
// the same time, whichever recorder they use.
#pragma once

#include "Host/Action.h"
#include "Platform/Disc/DiscRecorder.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace lw {

inline constexpr const char* kDiscClientName = "Loomwright";

// Points the disc platform at the recorder entries of the host's settings
// folder; the machine's drives are found by the disc master's scan.
void PrepareDiscPlatform();

class TLWCDBurnerBaseAction : public TLWAction {
 public:
  TLWCDBurnerBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // InitBurner, then DoAction; the recorder is dropped afterwards in every case.
  bool Execute() override;
  std::string GetObjectLockID() override { return "VidovEVIdevez"; }

  // Resolves CDBurner into the current recorder; false after its report.
  virtual bool InitBurner();
  // Whether the action needs a recorder.
  virtual bool UseDrive() { return true; }
  virtual bool DoAction() = 0;

  TStringVector FileListStr;
  bool CloseDisc = false;
  bool TestWrite = false;
  bool JolietFS = true;
  bool UDFFS = false;
  bool EjectAfter = false;
  std::string CDBurner;  // an alias of the burner options; never expanded

 protected:
  // Burn CD/DVD and Create ISO Image refuse UDF before any work.
  bool RefuseUdf();
  std::shared_ptr<disc::TDiscRecorder2> CurrentRecorder() const { return recorder_; }
  // Points the format at the current recorder with this system's client
  // name and Close Disc; false after its report when the recorder cannot
  // write data discs.
  bool PrepareBurnFormat(disc::TDiscFormat2Data& format);
  // False after its report when the drive holds no medium the format can
  // write; otherwise reports the medium's type.
  bool CheckMediaToBurn(disc::TDiscFormat2Data& format);
  // On a libburn drive, logs what libburn reports of the medium (after a
  // medium that does not do); nothing for a simulated recorder.
  void ReportDriveMedia();
  // Sets the verification level (a TIMAPI2BurnVerificationLevel), or warns
  // when the format cannot verify.
  void SetBurnVerification(disc::TDiscFormat2Data& format, int level);
  // Burns the stream with the prepared format (Test Write only says so),
  // with progress until stop is set; closeStream then lets go of the
  // stream (after a failed write too, before the error is reported).
  // Reports an error, a stop or success, and ejects the media of
  // the current recorder after a burn when Eject After is set. False after
  // an error or a stop.
  bool BurnStream(disc::TDiscFormat2Data& format, disc::IDiscDataStream& stream, const std::atomic<bool>& stop,
                  const std::function<void()>& closeStream);

 private:
  // Logs what libburn warned of while the action used its drive.
  void LogDriveWarnings() noexcept;
  void DoneWithBurner();
  // Makes the master's recorder at root with that product id the current
  // one; false when it lists none.
  bool FindRecorder(const disc::TDiscMaster2& master, const std::string& root, const std::string& product);
  std::shared_ptr<disc::TDiscRecorder2> recorder_;
};

}  // namespace lw
