/*
 * Grabs one optical drive, or a file or block device standing in for one, through libburn and
 * offers its media state, reading, writing, erasing and ejecting. A write runs on three sides at
 * once: a feeder thread pushes the caller's stream into a socket, libburn burns from the other
 * end, and the calling thread polls the drive and passes progress on. Media queries ask libburn
 * afresh on each call, and overwritable media are judged by the ISO 9660 descriptor at block 16.
 * Operations take libburn's queued messages before they start, so that the text of a failure
 * belongs to that failure.
 */
#include "Platform/Disc/Engine/DiscEngineParts.h"

#include "Platform/Disc/BurnDrive.h"
#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/DiscRecorder.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Disc/Engine/Libburn.h"

#include <libburn/libburn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace lw::disc {

using namespace burn;

namespace {

constexpr uint64_t kBlock = 2048;
constexpr uint64_t kSessionAlign = 32;  // blocks: sessions start on 64 KiB boundaries

// Maps the MMC profile number to the media type. Profiles that differ only in recording mode share
// a type: 0x13 and 0x14 both give mtDVDDashRW, 0x41 and 0x42 both give mtBDR.
int MediaTypeOfProfile(int profile) {
  switch (profile) {
    case 0x08: return mtCDROM;
    case 0x09: return mtCDR;
    case 0x0a: return mtCDRW;
    case 0x10: return mtDVDROM;
    case 0x11: return mtDVDDashR;
    case 0x12: return mtDVDRAM;
    case 0x13:
    case 0x14: return mtDVDDashRW;
    case 0x15:
    case 0x16: return mtDVDDashRDualLayer;
    case 0x1a: return mtDVDPlusRW;
    case 0x1b: return mtDVDPlusR;
    case 0x2a: return mtDVDPlusRWDualLayer;
    case 0x2b: return mtDVDPlusRDualLayer;
    case 0x40: return mtBDROM;
    case 0x41:
    case 0x42: return mtBDR;
    case 0x43: return mtBDRE;
    case 0xffff: return mtDisk;  // a pseudo-drive: a file or a block device
    default: return mtUnknown;
  }
}

// Copies the stream into one end of a socket pair while libburn reads the
// other; a socket, so that a reader gone early fails the send instead of
// raising SIGPIPE.
class TStreamFeeder {
 public:
  // The stream and the cancel flag are held by reference and used on the feeder's thread, so both
  // must outlive this object.
  TStreamFeeder(IDiscDataStream& stream, uint64_t size, const std::atomic<bool>& cancel)
      : stream_(stream), size_(size), cancel_(cancel) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
      throw EDiscError(kGeneralFailure, "Cannot make the pipe that feeds the drive");
    readFd_ = fds[0];
    writeFd_ = fds[1];
  }
  // Joins before closing, since the thread uses writeFd_ and may close it itself. The join waits
  // for good if the reading end is still open and nobody reads it, so that end must be gone by
  // now.
  ~TStreamFeeder() {
    if (thread_.joinable()) thread_.join();
    if (readFd_ >= 0) ::close(readFd_);
    if (writeFd_ >= 0) ::close(writeFd_);
  }
  // The read end, handed over to libburn, which closes it.
  int TakeReadFd() {
    int fd = readFd_;
    readFd_ = -1;
    return fd;
  }
  void Start() {
    thread_ = std::thread([this] { Run(); });
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  uint64_t Fed() const { return fed_; }
  std::exception_ptr Failure() const { return failure_; }

 private:
  // Runs on the feeder's thread. It ends when size bytes were sent, on cancel, when the stream
  // runs dry or fails, or when the reader is gone.
  void Run() {
    try {
      std::vector<unsigned char> buffer(32 * kBlock);
      // The flag is looked at once per piece of up to 64 KiB. A send that is already blocked does
      // not notice it and returns only when the reader reads or closes its end.
      while (fed_ < size_ && !cancel_) {
        size_t n = stream_.Read(buffer.data(), buffer.size());
        // An early end is no exception here: Fed() stays below the size, which Write turns into an
        // error.
        if (n == 0) break;
        size_t done = 0;
        // A socket may accept part of a piece, so the rest is sent again from where it stopped: if
        // 40000 of 65536 bytes went through, the next send offers 25536.
        while (done < n) {
          ssize_t w = ::send(writeFd_, buffer.data() + done, n - done, MSG_NOSIGNAL);
          if (w < 0 && errno == EINTR) continue;
          if (w <= 0) {
            Close();
            return;  // the drive stopped reading: libburn says why
          }
          done += static_cast<size_t>(w);
        }
        fed_ += n;
      }
    } catch (...) {
      // An exception leaving a thread's function would terminate the process, so it is kept for
      // Write to raise on the calling thread.
      failure_ = std::current_exception();
    }
    // Closing the write end is what tells libburn that the data has ended; otherwise it would wait
    // for more.
    Close();
  }
  void Close() {
    ::close(writeFd_);
    // The destructor closes writeFd_ unless it is negative. Without this reset it would close the
    // number a second time, perhaps after another part of the process had been given it.
    writeFd_ = -1;
  }

  IDiscDataStream& stream_;
  uint64_t size_;
  const std::atomic<bool>& cancel_;
  int readFd_ = -1, writeFd_ = -1;
  std::thread thread_;
  // Atomic, so Fed() may be called while the thread runs. The failure below is a plain field and
  // may be read only after Join().
  std::atomic<uint64_t> fed_{0};
  std::exception_ptr failure_;
};

// Waits while libburn works, passing each progress report on.
void WaitWhileBusy(burn_drive* drive, const std::function<void(burn_drive_status, const burn_progress&)>& report) {
  while (burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING) ::usleep(20000);
  burn_progress progress{};
  for (;;) {
    burn_drive_status status = burn_drive_get_status(drive, &progress);
    // Idle ends the loop before report is called, so work that finishes quickly may produce no
    // report at all. The final 100 percent therefore has to come from the caller.
    if (status == BURN_DRIVE_IDLE) break;
    // report must not throw: the exception would leave this wait while libburn is still working.
    // Both callers catch inside their lambdas.
    report(status, progress);
    ::usleep(100000);
  }
}

// Gives 0 while the total is unknown and clamps the rest to 0..100; sector 50 of 200 gives 25. The
// product is formed in 64 bits because from 21474837 sectors on it no longer fits an int.
int Percent(const burn_progress& p) {
  if (p.sectors <= 0) return 0;
  int percent = static_cast<int>(static_cast<int64_t>(p.sector) * 100 / p.sectors);
  return percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

// One grabbed libburn drive.
class TLibburnDrive final : public TBurnDrive {
 public:
  explicit TLibburnDrive(const std::string& address);
  ~TLibburnDrive() override;

  std::string Vendor() const override;
  std::string Product() const override;
  bool MediaPresent() const override;
  bool Blank() const override;
  bool Appendable() const override;
  bool Erasable() const override;
  bool Overwritable() const override;
  int MediaType() const override;
  uint32_t NextWritableAddress() const override;
  uint32_t LastSessionStart() const override;
  int64_t FreeBlocks() const override;
  std::string MediaReport() const override;
  std::vector<std::string> TakeWarnings() override { return TakeLibburnWarnings(); }
  bool Write(IDiscDataStream& stream, uint64_t size, uint32_t startBlock, bool close, const std::atomic<bool>& cancel,
             const std::function<void(int phase, int percent)>& progress) override;
  void Read(uint64_t byteAddress, void* buffer, size_t count) override;
  void WriteAt(uint64_t byteAddress, const void* data, size_t count) override;
  void Erase(bool full, const std::function<void(int percent)>& progress) override;
  void Eject() override;

 private:
  // The drive for a libburn call; throws once the drive was ejected, so callers need no null
  // check.
  burn_drive* Handle() const;
  // Overwritable media: the blocks of the volume the descriptors at the
  // start describe; 0 when block 16 holds no ISO 9660 descriptor.
  uint32_t VolumeBlocksAtStart() const;

  // The array libburn allocated for the grab, freed in the destructor. It outlives an eject, which
  // is why Vendor() and Product() still answer then, while drive_ is null.
  burn_drive_info* info_ = nullptr;
  burn_drive* drive_ = nullptr;
};

}  // namespace

TLibburnDrive::TLibburnDrive(const std::string& address) : TBurnDrive(address) {
  InitializeLibburn();
  TakeLibburnMessage();
  // libburn takes the address as a writable C string, hence the copy with its own terminator.
  std::vector<char> name(address.begin(), address.end());
  name.push_back('\0');
  if (burn_drive_scan_and_grab(&info_, name.data(), 1) != 1 || !info_) {
    info_ = nullptr;
    throw EDiscError(kRecorderRequired, WithLibburnMessage("The drive " + address + " cannot be grabbed"));
  }
  drive_ = info_[0].drive;
}

// The drive is released before the array that described it is freed. After Eject() there is
// nothing left to release, and the tray is not moved here.
TLibburnDrive::~TLibburnDrive() {
  if (drive_) burn_drive_release(drive_, 0);
  if (info_) burn_drive_info_free(info_);
}

burn_drive* TLibburnDrive::Handle() const {
  if (!drive_) throw EDiscError(kMediaNoMedia, "The drive " + Address() + " was ejected");
  return drive_;
}

// Releases the drive with its tray opened. Clearing drive_ keeps the destructor from releasing it
// twice and makes Handle() throw from then on; a second Eject() does nothing.
void TLibburnDrive::Eject() {
  if (drive_) burn_drive_release(drive_, 1);
  drive_ = nullptr;
}

std::string TLibburnDrive::Vendor() const { return info_[0].vendor; }
std::string TLibburnDrive::Product() const { return info_[0].product; }

// A closed or unsuitable disc counts as present; what is excluded is no disc, a drive that is not
// ready and one not grabbed.
bool TLibburnDrive::MediaPresent() const {
  burn_disc_status s = burn_disc_get_status(Handle());
  return s != BURN_DISC_EMPTY && s != BURN_DISC_UNREADY && s != BURN_DISC_UNGRABBED;
}

// Overwritable media are judged by what they hold, whatever state libburn
// gives them.
bool TLibburnDrive::Blank() const {
  // An overwritable medium without an ISO 9660 descriptor at block 16 counts as blank, and
  // NextWritableAddress() then gives 0.
  if (Overwritable()) return MediaPresent() && VolumeBlocksAtStart() == 0;
  return burn_disc_get_status(Handle()) == BURN_DISC_BLANK;
}

bool TLibburnDrive::Appendable() const {
  if (Overwritable()) return MediaPresent();
  burn_disc_status s = burn_disc_get_status(Handle());
  return s == BURN_DISC_BLANK || s == BURN_DISC_APPENDABLE;
}

// Overwritable means that libburn can start writing at a chosen address but keeps no sessions on
// the medium. A failed query counts as not overwritable.
bool TLibburnDrive::Overwritable() const {
  burn_multi_caps* caps = nullptr;
  bool overwritable = false;
  if (burn_disc_get_multi_caps(Handle(), BURN_WRITE_NONE, &caps, 0) >= 0 && caps)
    overwritable = caps->start_adr == 1 && caps->multi_session == 0;
  if (caps) burn_disc_free_multi_caps(&caps);
  return overwritable;
}

uint32_t TLibburnDrive::VolumeBlocksAtStart() const {
  unsigned char block[kBlock] = {};
  off_t got = 0;
  // Quietly: a blank medium has nothing to read.
  if (burn_read_data(Handle(), 16 * static_cast<off_t>(kBlock), reinterpret_cast<char*>(block), kBlock, &got, 2 | 4) !=
          1 ||
      got != static_cast<off_t>(kBlock))
    return 0;
  TakeLibburnMessage();
  // Type 1 followed by "CD001" marks the primary volume descriptor; anything else gives 0.
  if (block[0] != 1 || std::memcmp(block + 1, "CD001", 5) != 0) return 0;
  // The volume space size, both-endian: its little-endian half.
  return static_cast<uint32_t>(block[80]) | static_cast<uint32_t>(block[81]) << 8 |
         static_cast<uint32_t>(block[82]) << 16 | static_cast<uint32_t>(block[83]) << 24;
}

bool TLibburnDrive::Erasable() const { return burn_disc_erasable(Handle()) == 1; }

int TLibburnDrive::MediaType() const {
  int profile = 0;
  char name[80] = {};
  if (burn_disc_get_profile(Handle(), &profile, name) != 1) return mtUnknown;
  return MediaTypeOfProfile(profile);
}

uint32_t TLibburnDrive::NextWritableAddress() const {
  if (Overwritable()) {
    // Sessions start on 64 KiB boundaries, as growisofs lays them out.
    uint64_t blocks = VolumeBlocksAtStart();
    // Rounds up to a multiple of 32: 1000 blocks give 1031 / 32 * 32 = 1024, while 1024 stays 1024
    // and 0 stays 0.
    return static_cast<uint32_t>((blocks + kSessionAlign - 1) / kSessionAlign * kSessionAlign);
  }
  if (Blank()) return 0;
  burn_write_opts* opts = burn_write_opts_new(Handle());
  int lba = 0, nwa = 0;
  int ok = burn_disc_track_lba_nwa(Handle(), opts, 0, &lba, &nwa);
  burn_write_opts_free(opts);
  // 0 also stands for an address libburn could not tell, so it does not prove that the disc is
  // blank.
  return ok > 0 && nwa > 0 ? static_cast<uint32_t>(nwa) : 0;
}

uint32_t TLibburnDrive::LastSessionStart() const {
  // Overwritable media hold a single volume whose descriptors lie at the start, so there is no
  // later session to look for.
  if (Overwritable()) return 0;
  int start = 0;
  if (burn_disc_get_msc1(Handle(), &start) != 1 || start < 0)
    throw EDiscError(kDataInvalidMediaState,
                     WithLibburnMessage("The last session of the disc in " + Address() + " cannot be found"));
  return static_cast<uint32_t>(start);
}

int64_t TLibburnDrive::FreeBlocks() const {
  burn_write_opts* opts = burn_write_opts_new(Handle());
  off_t bytes = burn_disc_available_space(Handle(), opts);
  burn_write_opts_free(opts);
  int64_t blocks = bytes > 0 ? static_cast<int64_t>(bytes / static_cast<off_t>(kBlock)) : 0;
  // On overwritable media the space counts from the start of the disc.
  if (blocks > 0 && Overwritable()) blocks -= NextWritableAddress();
  return blocks > 0 ? blocks : 0;
}

std::string TLibburnDrive::MediaReport() const {
  // Taken before anything else, because Blank() below may read block 16 and discard what is
  // queued.
  std::string complaint = TakeLibburnMessage();
  if (!drive_) return "The drive " + Address() + " was ejected";
  const char* state = "in an unknown state";
  switch (burn_disc_get_status(drive_)) {
    case BURN_DISC_UNREADY: state = "not ready"; break;
    case BURN_DISC_BLANK: state = "blank"; break;
    case BURN_DISC_EMPTY: state = "no disc"; break;
    case BURN_DISC_APPENDABLE: state = "appendable"; break;
    case BURN_DISC_FULL: state = "closed"; break;
    case BURN_DISC_UNGRABBED: state = "not grabbed"; break;
    case BURN_DISC_UNSUITABLE: state = "unsuitable"; break;
  }
  // Replaces the state found above, since libburn's own status does not tell whether an
  // overwritable medium holds a volume.
  if (Overwritable()) state = Blank() ? "blank, overwritable" : "holding a session, overwritable";
  int profile = 0;
  char name[80] = {};
  std::string medium = burn_disc_get_profile(drive_, &profile, name) == 1 && name[0] ? name : "no known medium";
  std::string report = "libburn reports the disc in " + Address() + ": " + medium + ", " + state + ", " +
                       (burn_disc_erasable(drive_) == 1 ? "erasable" : "not erasable");
  return complaint.empty() ? report : report + " (" + complaint + ")";
}

// Fills the whole buffer or throws; a short read is a failure too. The message names the block, so
// byte address 32768 is reported as block 16.
void TLibburnDrive::Read(uint64_t byteAddress, void* buffer, size_t count) {
  TakeLibburnMessage();
  off_t got = 0;
  int r = burn_read_data(Handle(), static_cast<off_t>(byteAddress), static_cast<char*>(buffer),
                         static_cast<off_t>(count), &got, 0);
  if (r != 1 || got != static_cast<off_t>(count))
    throw EDiscError(
        kUnexpectedResponseFromDevice,
        WithLibburnMessage("Reading " + std::to_string(count) + " bytes at block " +
                           std::to_string(byteAddress / kBlock) + " of the disc in " + Address() + " failed"));
}

void TLibburnDrive::WriteAt(uint64_t byteAddress, const void* data, size_t count) {
  TakeLibburnMessage();
  // libburn wants a pointer to writable bytes, so the caller's const data is copied. The final 1
  // in the call below makes the drive flush its buffer after writing.
  std::vector<char> bytes(static_cast<const char*>(data), static_cast<const char*>(data) + count);
  if (burn_random_access_write(Handle(), static_cast<off_t>(byteAddress), bytes.data(), static_cast<off_t>(count), 1) !=
      1)
    throw EDiscError(kUnexpectedResponseFromDevice,
                     WithLibburnMessage("Writing at block " + std::to_string(byteAddress / kBlock) +
                                        " of the disc in " + Address() + " failed"));
}

// Returns true when the whole image was written, false when the write was cancelled, and throws on
// failure. The stream is read on the feeder's thread, while progress is called on the caller's.
bool TLibburnDrive::Write(IDiscDataStream& stream, uint64_t size, uint32_t startBlock, bool close,
                          const std::atomic<bool>& cancel,
                          const std::function<void(int phase, int percent)>& progress) {
  TakeLibburnMessage();
  TStreamFeeder feeder(stream, size, cancel);
  burn_source* fdSource = burn_fd_source_new(feeder.TakeReadFd(), -1, static_cast<off_t>(size));
  if (!fdSource) throw EDiscError(kGeneralFailure, WithLibburnMessage("libburn cannot read the image"));
  // Buffers 512 chunks of 2048 bytes, 1 MiB, between socket and drive. The fifo keeps its own
  // reference to fdSource, so ours is dropped right after; the track, session and disc below are
  // handed on in the same way.
  burn_source* fifo = burn_fifo_source_new(fdSource, static_cast<int>(kBlock), 512, 0);
  burn_source_free(fdSource);
  if (!fifo) throw EDiscError(kGeneralFailure, WithLibburnMessage("libburn cannot buffer the image"));

  burn_disc* disc = burn_disc_create();
  burn_session* session = burn_session_create();
  burn_track* track = burn_track_create();
  burn_disc_add_session(disc, session, BURN_POS_END);
  // The 1 asks libburn to fill up an incomplete last sector with zeros.
  burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
  burn_track_set_source(track, fifo);
  burn_source_free(fifo);
  burn_session_add_track(session, track, BURN_POS_END);
  burn_track_free(track);
  burn_session_free(session);

  burn_write_opts* opts = burn_write_opts_new(Handle());
  burn_write_opts_set_perform_opc(opts, 0);
  // Media that take one session only (a pseudo-drive's file among them)
  // are written closed.
  bool multi = !close;
  burn_multi_caps* caps = nullptr;
  if (multi && burn_disc_get_multi_caps(Handle(), BURN_WRITE_NONE, &caps, 0) >= 0 && caps)
    multi = caps->multi_session != 0;
  if (caps) burn_disc_free_multi_caps(&caps);
  burn_write_opts_set_multi(opts, multi ? 1 : 0);
  burn_write_opts_set_underrun_proof(opts, 1);
  // Other media continue where the drive says, and startBlock is not used for them. The casts keep
  // the product in off_t: block 2097152 is already byte 4 GiB, too much for 32 bits.
  if (Overwritable()) burn_write_opts_set_start_byte(opts, static_cast<off_t>(startBlock) * static_cast<off_t>(kBlock));
  // Declared after feeder and so destroyed before it: when an exception leaves Write, the disc
  // goes first, then the feeder joins its thread. Free() may run twice, as it clears both
  // pointers.
  struct TCleanup {
    burn_disc* disc;
    burn_write_opts* opts;
    void Free() {
      if (opts) burn_write_opts_free(opts);
      if (disc) burn_disc_free(disc);
      opts = nullptr;
      disc = nullptr;
    }
    ~TCleanup() { Free(); }
  } cleanup{disc, opts};
  char reasons[BURN_REASONS_LEN] = {};
  if (burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE)
    throw EDiscError(kDataMediaNotSupported, "The drive " + Address() + " cannot write this disc: " + reasons);
  burn_drive_set_speed(Handle(), 0, 0);

  feeder.Start();
  // Returns while libburn works on in its own thread; the outcome is known only after the wait.
  burn_disc_write(opts, disc);
  bool cancelled = false;
  // libburn owns the disc until the drive is idle again: a failing
  // progress handler cancels the write and is raised once it has ended.
  std::exception_ptr progressFailure;
  WaitWhileBusy(Handle(), [&](burn_drive_status status, const burn_progress& p) {
    // cancelled makes sure the drive is told once, although this runs about ten times a second
    // until it is idle.
    if ((cancel || progressFailure) && !cancelled) {
      cancelled = true;
      burn_drive_cancel(Handle());
    }
    if (progressFailure) return;
    try {
      if (status == BURN_DRIVE_WRITING || status == BURN_DRIVE_WRITING_LEADIN || status == BURN_DRIVE_WRITING_PREGAP)
        progress(wdWritingData, Percent(p));
      else if (status == BURN_DRIVE_CLOSING_TRACK || status == BURN_DRIVE_CLOSING_SESSION ||
               status == BURN_DRIVE_WRITING_LEADOUT)
        progress(wdFinalization, 100);
    } catch (...) {
      progressFailure = std::current_exception();
    }
  });
  bool wroteWell = burn_drive_wrote_well(Handle()) == 1;
  // The source is closed with the disc, which ends a feeder still waiting.
  cleanup.Free();
  // Failure() and Fed() are final only after this join, which must follow the release of the disc:
  // a feeder blocked in send would otherwise never return.
  feeder.Join();
  if (progressFailure) std::rethrow_exception(progressFailure);
  // The flag alone decides, so a cancel that arrives just as the write completes also returns
  // false.
  if (cancel || cancelled) return false;
  // Raised ahead of the drive's verdict, because a stream that fails usually spoils the write as
  // well and its exception names the cause.
  if (feeder.Failure()) std::rethrow_exception(feeder.Failure());
  if (!wroteWell)
    throw EDiscError(kUnexpectedResponseFromDevice, WithLibburnMessage("Writing to " + Address() + " failed"));
  if (feeder.Fed() != size)
    throw EDiscError(kUnexpectedResponseFromDevice, "The image ended before its announced size");
  progress(wdWritingData, 100);
  return true;
}

void TLibburnDrive::Erase(bool full, const std::function<void(int percent)>& progress) {
  TakeLibburnMessage();
  // The second argument asks for a fast erase, hence 0 for a full one.
  burn_disc_erase(Handle(), full ? 0 : 1);
  // An erase cannot be cancelled: a failing progress handler is raised
  // once the drive is idle again.
  std::exception_ptr progressFailure;
  WaitWhileBusy(Handle(), [&](burn_drive_status status, const burn_progress& p) {
    if (status != BURN_DRIVE_ERASING || progressFailure) return;
    try {
      progress(Percent(p));
    } catch (...) {
      progressFailure = std::current_exception();
    }
  });
  if (progressFailure) std::rethrow_exception(progressFailure);
  // The erase call returns no result, so success is read from the disc's status once the drive is
  // idle.
  if (burn_disc_get_status(Handle()) != BURN_DISC_BLANK)
    throw EDiscError(kEraseDriveFailedEraseCommand, WithLibburnMessage("Erasing the disc in " + Address() + " failed"));
  progress(100);
}

// Throws when the drive cannot be grabbed. Destroying the returned object releases the drive.
std::unique_ptr<TBurnDrive> GrabLibburnDrive(const std::string& address) {
  return std::make_unique<TLibburnDrive>(address);
}

}  // namespace lw::disc
