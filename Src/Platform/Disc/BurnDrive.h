// A drive driven through libburn: a real recorder (/dev/sr0) or one of
// libburn's pseudo-drives (stdio:/path writes the disc into that file).
// The drive is grabbed when the object is made and released when it goes.
// Failures raise EDiscError with the codes of DiscErrors.h and libburn's
// own message.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace burn {  // libburn's declarations, in C++
struct burn_drive;
struct burn_drive_info;
}  // namespace burn

namespace lw::disc {

class IDiscDataStream;

class TBurnDrive {
 public:
  // Grabs the drive at that libburn address; raises EDiscError
  // (kRecorderRequired) naming the address when it cannot be grabbed.
  explicit TBurnDrive(const std::string& address);
  ~TBurnDrive();
  TBurnDrive(const TBurnDrive&) = delete;
  TBurnDrive& operator=(const TBurnDrive&) = delete;

  const std::string& Address() const { return address_; }
  std::string Vendor() const;
  std::string Product() const;
  bool MediaPresent() const;
  bool Blank() const;
  bool Appendable() const;  // blank, or appendable: takes another session
  bool Erasable() const;
  int MediaType() const;  // a TMediaType
  uint32_t NextWritableAddress() const;
  int64_t FreeBlocks() const;

  // Writes size bytes of the stream as one data track in one session;
  // the session stays open for another unless close is set. progress gets
  // a TFormatDataWriteAction phase and the percentage written. A set
  // cancel ends the write; Write then returns false.
  bool Write(IDiscDataStream& stream, uint64_t size, bool close, const std::atomic<bool>& cancel,
             const std::function<void(int phase, int percent)>& progress);
  // Blanks the disc (fast: only its table of contents); progress gets the
  // percentage done.
  void Erase(bool full, const std::function<void(int percent)>& progress);
  // Releases the drive and opens its tray; the object is then unusable
  // (a new one grabs the drive again, which loads the tray).
  void Eject();

 private:
  burn::burn_drive* Handle() const;

  std::string address_;
  burn::burn_drive_info* info_ = nullptr;
  burn::burn_drive* drive_ = nullptr;
};

}  // namespace lw::disc
