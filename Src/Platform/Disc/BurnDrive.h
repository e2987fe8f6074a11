// A drive driven through libburn: a real recorder (/dev/sr0) or one of
// libburn's pseudo-drives (stdio:/path writes the disc into that file).
// The drive is grabbed when the object is made and released when it goes.
// Failures raise EDiscError with the codes of DiscErrors.h and libburn's
// own message. The drives are made by the disc engine, which Grab opens
// on first use.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw::disc {

class IDiscDataStream;

class TBurnDrive {
 public:
  // Grabs the drive at that libburn address; raises EDiscError
  // (kRecorderRequired) naming the address when it cannot be grabbed, and
  // kGeneralFailure when the disc engine cannot be loaded.
  static std::unique_ptr<TBurnDrive> Grab(const std::string& address);
  virtual ~TBurnDrive() = default;
  TBurnDrive(const TBurnDrive&) = delete;
  TBurnDrive& operator=(const TBurnDrive&) = delete;

  const std::string& Address() const { return address_; }
  virtual std::string Vendor() const = 0;
  virtual std::string Product() const = 0;
  virtual bool MediaPresent() const = 0;
  // No session on the disc. On overwritable media (DVD+RW, DVD-RAM, BD-RE
  // and the files of pseudo-drives), which libburn always reports blank,
  // a disc holds a session when an ISO 9660 volume descriptor is at block 16.
  virtual bool Blank() const = 0;
  virtual bool Appendable() const = 0;  // blank, or appendable: takes another session
  virtual bool Erasable() const = 0;
  // Written at any block, with no sessions of its own: a new session goes
  // after the last one and the volume descriptors at the start are
  // rewritten to point at it (WriteAt).
  virtual bool Overwritable() const = 0;
  virtual int MediaType() const = 0;  // a TMediaType
  // Sequential media: the drive's next writable address. Overwritable
  // media: the 64 KiB boundary after the volume the descriptors at the
  // start describe (0 when there is none).
  virtual uint32_t NextWritableAddress() const = 0;
  // The block where the volume descriptors of the newest session are read
  // from: the start of the last session on sequential media, 0 on
  // overwritable media.
  virtual uint32_t LastSessionStart() const = 0;
  virtual int64_t FreeBlocks() const = 0;
  // What libburn reports of the drive's medium: its profile, its state and
  // whether it can be erased, with libburn's last complaint if it had one.
  virtual std::string MediaReport() const = 0;
  // libburn's warnings since the last call (each "libburn: " and its text),
  // for the log; its errors end in the text of the failure they caused.
  virtual std::vector<std::string> TakeWarnings() = 0;

  // Writes size bytes of the stream as one data track in one session at
  // startBlock (overwritable media; sequential media write at their next
  // writable address); the session stays open for another unless close is
  // set. progress gets a TFormatDataWriteAction phase and the percentage
  // written. A set cancel ends the write; Write then returns false.
  virtual bool Write(IDiscDataStream& stream, uint64_t size, uint32_t startBlock, bool close,
                     const std::atomic<bool>& cancel, const std::function<void(int phase, int percent)>& progress) = 0;
  // Reads count bytes at byteAddress (a multiple of 2048) from the disc;
  // raises EDiscError with libburn's message when they cannot be read.
  virtual void Read(uint64_t byteAddress, void* buffer, size_t count) = 0;
  // Overwrites count bytes at byteAddress (multiples of 2048) of
  // overwritable media; raises EDiscError with libburn's message.
  virtual void WriteAt(uint64_t byteAddress, const void* data, size_t count) = 0;
  // Blanks the disc (fast: only its table of contents); progress gets the
  // percentage done.
  virtual void Erase(bool full, const std::function<void(int percent)>& progress) = 0;
  // Releases the drive and opens its tray; the object is then unusable
  // (a new one grabs the drive again, which loads the tray).
  virtual void Eject() = 0;

 protected:
  explicit TBurnDrive(std::string address) : address_(std::move(address)) {}

 private:
  std::string address_;
};

}  // namespace lw::disc
