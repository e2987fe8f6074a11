/*
 * Lists disc recorders, and writes, verifies and erases discs either through a libburn drive or on
 * a plain file that plays the disc. A master collects ids, a recorder turns an id into a
 * TSimulatedDrive, and the two formats work through that recorder. Operations ask Burn() first: a
 * pointer means the real drive, null means the file path with its settings from the recorder file.
 * TSimulatedDrive objects are cached for the life of the process, so recorders opened on the same
 * id share ejection, exclusive access and the grabbed drive. InitializeDiscRecorder has to succeed
 * before a recorder's other operations, or they fail with kRecorderRequired.
 */
#include "Platform/Disc/DiscRecorder.h"

#include "Platform/Disc/BurnDrive.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Disc/DriveScan.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace lw::disc {

namespace {

// Bytes per block. Addresses and capacities here count blocks, while file offsets and stream sizes
// count bytes.
constexpr uint64_t kBlock = 2048;
constexpr uint64_t kSessionAlign = 32;  // blocks: sessions start on 64 KiB boundaries
constexpr size_t kChunk = 64 * kBlock;

// Blank starts writing at block 0, Appendable continues after the existing data, and Closed
// refuses further writing.
enum class TDiscState { Blank, Appendable, Closed };

// Guards the recorder file name, the clock, and the caches of drives. It is not recursive, so code
// holding it must not call ClockNow, RecorderFile or another function that locks it. The
// function-local static also makes it usable during static initialization.
std::mutex& StateMutex() {
  static std::mutex m;
  return m;
}
std::string& RecorderFileName() {
  static std::string name;
  return name;
}
TDiscClock& ClockFunction() {
  static TDiscClock clock;
  return clock;
}

// Copies the clock under the lock but calls it after unlocking, so a clock that itself uses
// SetDiscClock does not deadlock. An empty clock means the system time.
std::chrono::system_clock::time_point ClockNow() {
  TDiscClock clock;
  {
    std::lock_guard<std::mutex> lock(StateMutex());
    clock = ClockFunction();
  }
  return clock ? clock() : std::chrono::system_clock::now();
}

// Empty or unrecognized text yields def, so a misspelt setting behaves like an absent one.
bool ParseBool(const std::string& text, bool def) {
  std::string t = LowerCase(Trim(text));
  if (t == "yes" || t == "true" || t == "1" || t == "on") return true;
  if (t == "no" || t == "false" || t == "0" || t == "off") return false;
  return def;
}

// Base 0 lets the text be decimal or 0x-prefixed hexadecimal. Text that does not parse to its end,
// such as "12abc", becomes kGeneralFailure, so a badly written failure setting still causes a
// failure.
uint32_t ParseCode(const std::string& text) {
  std::string t = Trim(text);
  try {
    size_t used = 0;
    unsigned long v = std::stoul(t, &used, 0);
    if (used == t.size()) return static_cast<uint32_t>(v);
  } catch (const std::exception&) {
  }
  return kGeneralFailure;
}

int ParseMediaType(const std::string& text) {
  // clang-format off
  static const std::map<std::string, int> names = {
      {"CD-ROM", mtCDROM}, {"CD-R", mtCDR},       {"CD-RW", mtCDRW},     {"DVD-ROM", mtDVDROM},
      {"DVD-RAM", mtDVDRAM}, {"DVD+R", mtDVDPlusR}, {"DVD+RW", mtDVDPlusRW}, {"DVD-R", mtDVDDashR},
      {"DVD-RW", mtDVDDashRW}, {"BD-ROM", mtBDROM}, {"BD-R", mtBDR},     {"BD-RE", mtBDRE},
      {"DISK", mtDisk}};
  // clang-format on
  std::string t = UpperCase(Trim(text));
  // Dual-layer and HD DVD types have no name in the table; they can be given by their number,
  // which is taken without a range check. Other text becomes mtUnknown, which IsWritableType
  // rejects.
  auto it = names.find(t);
  if (it != names.end()) return it->second;
  int64_t n = 0;
  return TryStrToInt64(t, n) ? static_cast<int>(n) : mtUnknown;
}

// Supplies the default for the Rewritable setting, which may override it in either direction.
bool IsRewritableType(int type) {
  return type == mtCDRW || type == mtDVDRAM || type == mtDVDPlusRW || type == mtDVDDashRW ||
         type == mtDVDPlusRWDualLayer || type == mtHDDVDRAM || type == mtBDRE;
}

// Excludes just the unknown and read-only types, so mtDisk and unfamiliar numbers count as
// writable.
bool IsWritableType(int type) {
  return type != mtUnknown && type != mtCDROM && type != mtDVDROM && type != mtHDDVDROM && type != mtBDROM;
}

// Capacity in 2048-byte blocks when the recorder file gives none: 2295104 blocks are 4,700,372,992
// bytes, for instance. Zero for mtDisk means no limit, and Write then skips its size check.
int64_t DefaultCapacity(int type) {
  switch (type) {
    case mtCDR:
    case mtCDRW:
    case mtCDROM: return 359847;
    case mtDVDPlusRDualLayer:
    case mtDVDDashRDualLayer:
    case mtDVDPlusRWDualLayer: return 4173824;
    case mtBDR:
    case mtBDRE:
    case mtBDROM: return 12219392;
    case mtDisk: return 0;
    default: return 2295104;
  }
}

// A file that cannot be examined counts as empty, so a disc file not yet created looks like a
// blank disc.
uint64_t FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// FNV-1a over the bytes written, so a read-back can be compared.
uint64_t Hash(uint64_t h, const unsigned char* p, size_t n) {
  // The running value comes in as h, so hashing data in pieces gives the same result as one pass.
  // Read-back may therefore split the bytes differently from the write.
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}
constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;

// Saves errno before building the message, since the string work could change it. A full file
// system becomes Windows error 112 (0x80070070), and other causes become 29 (0x8007001D).
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
  int err = errno;
  throw EDiscError(CodeFromWinError(err == ENOSPC ? 112u : 29u),
                   what + " " + path + ": " + std::string(std::strerror(err)));
}

}  // namespace

// One recorder: a recorder entry of the recorder file (a simulated
// recorder or a device entry) or a drive the scan found, with its settings
// and what happened to it in this process.
struct TSimulatedDrive {
  // The section name in the recorder file, or the drive address for a scanned drive.
  std::string id;
  // The recorder file this entry came from, where SaveState writes; empty for a scanned drive.
  std::string configFile;
  std::vector<std::string> volumePaths;
  std::string productId, vendorId;
  std::string mediaFile;
  int mediaType = mtDVDPlusRW;
  bool rewritable = true;
  // Governs the simulated disc alone; a libburn drive is asked for its own state.
  TDiscState state = TDiscState::Blank;
  // In blocks; zero or less means no limit.
  int64_t capacity = 0;
  bool presentAtStart = true;
  std::optional<int> arrivesAfter;  // seconds
  bool recorderSupported = true;
  bool burnVerification = true;
  // Operation name to the code it must fail with, consulted by MaybeFail.
  std::map<std::string, uint32_t> failures;
  std::string device;                          // a libburn drive address, empty for a simulated disc
  std::optional<uint32_t> damageBeforeVerify;  // a block of the session spoilt before it is read back

  // In this process.
  std::optional<std::chrono::system_clock::time_point> firstUse, ejectedAt;
  // The client holding exclusive access, empty when free. It exists in memory only, so other
  // processes do not see it.
  std::string exclusiveClient;
  // Weak because the drive caches keep this object for the life of the process; a strong pointer
  // would keep the TBurnDrive alive after the last recorder dropped it.
  std::weak_ptr<TBurnDrive> burnDrive;

  // Runs at each lookup of a recorder file entry and sets every setting afresh, so an edited file
  // takes effect and a removed key returns to its default. The in-process fields below the
  // settings are left alone.
  void Load(const IniDocument& ini) {
    auto value = [&](const std::string& key, const std::string& def = "") {
      std::string v;
      return ini.FindValue(id, key, v) ? v : def;
    };
    volumePaths.clear();
    for (const std::string& p : SplitString(value("VolumePaths"), ","))
      if (!Trim(p).empty()) volumePaths.push_back(Trim(p));
    device = Trim(value("Device"));
    productId = value("ProductId");
    vendorId = value("VendorId", "LOOMSIM");
    mediaFile = value("MediaFile");
    // A relative disc file is taken from the recorder file's folder, not the working directory.
    // This comes before State is read because the fallback there looks at the file's size.
    if (!mediaFile.empty() && mediaFile[0] != '/') mediaFile = CombinePath(ExtractFilePath(configFile), mediaFile);
    mediaType = ParseMediaType(value("MediaType", "DVD+RW"));
    rewritable = ParseBool(value("Rewritable"), IsRewritableType(mediaType));
    // Without a recognized State the file decides: one holding data is appendable, an empty or
    // absent one is blank.
    std::string s = LowerCase(Trim(value("State")));
    if (s == "closed") state = TDiscState::Closed;
    else if (s == "appendable") state = TDiscState::Appendable;
    else if (s == "blank") state = TDiscState::Blank;
    else state = FileSize(mediaFile) > 0 ? TDiscState::Appendable : TDiscState::Blank;
    int64_t blocks = 0;
    capacity = TryStrToInt64(Trim(value("CapacityBlocks")), blocks) ? blocks : DefaultCapacity(mediaType);
    presentAtStart = ParseBool(value("MediaPresent"), true);
    int64_t seconds = 0;
    // A negative or unreadable delay counts as none, so the disc does not arrive by itself.
    if (TryStrToInt64(Trim(value("MediaArrivesAfter")), seconds) && seconds >= 0)
      arrivesAfter = static_cast<int>(seconds);
    else arrivesAfter.reset();
    recorderSupported = ParseBool(value("RecorderSupported"), true);
    burnVerification = ParseBool(value("BurnVerification"), true);
    failures.clear();
    // The keys are these names with "Fail" in front. FailWrite=0xC0AA0404, for example, makes
    // Write throw kDataStreamTooLarge. A new operation must be added here before MaybeFail can act
    // on it.
    for (const char* op : {"Write", "Eject", "CloseTray", "Erase", "MediaCheck", "ExclusiveAccess", "Verify"}) {
      std::string code = value(std::string("Fail") + op);
      if (!Trim(code).empty()) failures[op] = ParseCode(code);
    }
    int64_t damaged = 0;
    if (TryStrToInt64(Trim(value("DamageBeforeVerify")), damaged) && damaged >= 0)
      damageBeforeVerify = static_cast<uint32_t>(damaged);
    else damageBeforeVerify.reset();
  }

  // A drive libburn's scan found: no settings but what the drive reports.
  void Take(const TFoundDrive& found, std::vector<std::string> roots) {
    // A non-empty device is what sends SharedBurn to libburn. The remaining settings keep their
    // initial values, so a scanned drive has no injected failures.
    device = found.address;
    volumePaths = std::move(roots);
    productId = found.product;
    vendorId = found.vendor;
  }

  void MaybeFail(const std::string& op) const {
    auto it = failures.find(op);
    if (it != failures.end()) throw EDiscError(it->second);
  }

  // Reckons presence from the clock and starts counting at the first question. With
  // MediaPresent=no and MediaArrivesAfter=5, a disc first asked for at second 0 is there from
  // second 5; ejected at second 20, it is back at second 25. Without a delay, an ejected disc
  // stays out until CloseTray.
  bool Present() {
    auto now = ClockNow();
    if (!firstUse) firstUse = now;
    auto after = [&](std::chrono::system_clock::time_point from) {
      return arrivesAfter && now >= from + std::chrono::seconds(*arrivesAfter);
    };
    // An ejection outranks presentAtStart, which would otherwise report the disc as still there.
    if (ejectedAt) return after(*ejectedAt);
    return presentAtStart || after(*firstUse);
  }

  uint32_t NextWritableAddress() const {
    if (state == TDiscState::Blank) return 0;
    // Rounds the file up to whole blocks, then to the next session boundary. 100000 bytes are 49
    // blocks, so the next session starts at block 64. A blank disc gives 0 whatever its file still
    // holds, as after a quick erase.
    uint64_t blocks = (FileSize(mediaFile) + kBlock - 1) / kBlock;
    return static_cast<uint32_t>((blocks + kSessionAlign - 1) / kSessionAlign * kSessionAlign);
  }

  void SaveState() {
    // Loads the file again so that saving changes State alone and keeps edits made since the last
    // lookup. The saved value matters because the next Load overwrites the state in memory.
    IniDocument ini = IniDocument::Load(configFile);
    ini.Set(id, "State", state == TDiscState::Blank ? "blank" : state == TDiscState::Closed ? "closed" : "appendable");
    ini.Save(configFile);
  }
};

// Affects later listings and lookups; a drive already found keeps the file it came from.
void SetRecorderFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(StateMutex());
  RecorderFileName() = path;
}

std::string RecorderFile() {
  std::lock_guard<std::mutex> lock(StateMutex());
  return RecorderFileName();
}

// Passing an empty function brings back the system clock.
void SetDiscClock(TDiscClock clock) {
  std::lock_guard<std::mutex> lock(StateMutex());
  ClockFunction() = std::move(clock);
}

namespace {

// Turns reader exceptions into EDiscError, so callers have one exception type to handle and the
// message names the file.
IniDocument LoadRecorderFile(const std::string& file) {
  try {
    return IniDocument::Load(file);
  } catch (const std::exception& e) {
    throw EDiscError(kGeneralFailure, "The recorder list " + file + " cannot be read: " + e.what());
  }
}

// The drives of the last scan of the machine, by address, with their drive roots.
struct TAttachedDrive {
  TFoundDrive found;
  std::vector<std::string> roots;
};
// Hands out a reference to shared data, so the caller must hold StateMutex for as long as it uses
// the map.
std::map<std::string, TAttachedDrive>& AttachedDrives() {
  static std::map<std::string, TAttachedDrive> drives;
  return drives;
}

// The attached drive of that address, or null.
std::shared_ptr<TSimulatedDrive> FindAttachedDrive(const std::string& id) {
  // Keeps one object per address across scans, so exclusive access and the grabbed drive survive a
  // new scan. An address absent from the last scan gives null even if its object is still cached.
  static std::map<std::string, std::shared_ptr<TSimulatedDrive>> drives;
  std::lock_guard<std::mutex> lock(StateMutex());
  auto attached = AttachedDrives().find(id);
  if (attached == AttachedDrives().end()) return nullptr;
  auto& drive = drives[id];
  if (!drive) {
    drive = std::make_shared<TSimulatedDrive>();
    drive->id = id;
  }
  // Refreshes roots and names at each lookup, because a later scan may have found others.
  drive->Take(attached->second.found, attached->second.roots);
  return drive;
}

// Scans the machine's drives into the attached drives; the ids found, in
// the scan's order, and what the master warns of.
std::vector<std::string> ScanAttachedDrives(std::vector<std::string>& warnings) {
  TDriveScanResult scan;
  try {
    // A failed scan becomes a warning, so recorders from the recorder file can still be listed.
    // The early return leaves the results of the previous scan in place.
    scan = ScanDrives();
  } catch (const std::exception& e) {
    warnings.push_back(std::string("The disc recorders of this machine cannot be listed: ") + e.what());
    return {};
  }
  // Collected separately and then moved in whole, so the mutex is not held while drive roots are
  // looked up, and drives that have gone drop out of the list.
  std::map<std::string, TAttachedDrive> found;
  std::vector<std::string> ids;
  for (const TFoundDrive& drive : scan.drives) {
    // Skips drives without an address and repeated addresses, since the address serves as the
    // recorder's id.
    if (drive.address.empty() || found.count(drive.address)) continue;
    found[drive.address] = {drive, DriveRootsOf(drive.address)};
    ids.push_back(drive.address);
    // Aliases name recorders by drive letter.
    if (found[drive.address].roots.empty())
      warnings.push_back("The drive " + drive.address + " (" + Trim(drive.vendor + " " + drive.product) +
                         ") has no drive letter: map one to it in [Drives] of Options.ini");
  }
  {
    std::lock_guard<std::mutex> lock(StateMutex());
    AttachedDrives() = std::move(found);
  }
  // With no drive found, the scan's messages are joined into one warning as the reason; otherwise
  // each is passed on as its own warning.
  if (ids.empty()) {
    std::string why = scan.messages.empty() ? "" : " (" + JoinStrings(scan.messages, "; ") + ")";
    warnings.push_back("No disc recorder was found on this machine" + why);
  } else {
    warnings.insert(warnings.end(), scan.messages.begin(), scan.messages.end());
  }
  return ids;
}

// A scanned drive wins over a recorder file section with the same id. Null means neither source
// knows the id; an unreadable recorder file throws instead.
std::shared_ptr<TSimulatedDrive> FindDrive(const std::string& id) {
  if (std::shared_ptr<TSimulatedDrive> attached = FindAttachedDrive(id)) return attached;
  std::string file = RecorderFile();
  IniDocument ini = LoadRecorderFile(file);
  if (file.empty() || !ini.HasSection(id)) return nullptr;
  static std::map<std::string, std::shared_ptr<TSimulatedDrive>> drives;
  std::lock_guard<std::mutex> lock(StateMutex());
  // The cache key includes the file, so the same id in two recorder files gives two drives. The
  // newline keeps the parts distinct: "a" with "bc" cannot be confused with "ab" with "c".
  auto& drive = drives[file + "\n" + id];
  if (!drive) {
    drive = std::make_shared<TSimulatedDrive>();
    drive->id = id;
    drive->configFile = file;
  }
  // Also refreshes a drive that other recorders already hold, as they share this object.
  drive->Load(ini);
  return drive;
}

}  // namespace

// ---- master ----

TDiscMaster2::TDiscMaster2(TRecorderListing listing) {
  // Scanned drives come first in the list, followed by the recorder file's sections in their
  // order, leaving out ids already present. Every section is taken as a recorder. Without
  // AllRecorders the machine is not scanned.
  if (listing == TRecorderListing::AllRecorders) ids_ = ScanAttachedDrives(warnings_);
  std::string file = RecorderFile();
  if (file.empty()) return;
  IniDocument ini = LoadRecorderFile(file);
  for (const std::string& section : ini.Sections())
    if (std::find(ids_.begin(), ids_.end(), section) == ids_.end()) ids_.push_back(section);
}

// Indexes start at 0, and one outside the list throws.
std::string TDiscMaster2::Item(int index) const {
  if (index < 0 || index >= Count()) throw EDiscError(kImageInvalidParam, "Recorder index out of range");
  return ids_[static_cast<size_t>(index)];
}

// ---- recorder ----

TDiscRecorder2::TDiscRecorder2() = default;

TDiscRecorder2::~TDiscRecorder2() {
  if (exclusive_) {
    // An exception leaving a destructor would end the program, so a failed release is swallowed
    // here.
    try {
      ReleaseExclusiveAccess();
    } catch (const std::exception&) {
    }
  }
}

void TDiscRecorder2::InitializeDiscRecorder(const std::string& uniqueId) {
  // Assigned before the test, so after a failed lookup the recorder has no drive and later calls
  // throw kRecorderRequired instead of using the former one.
  drive_ = FindDrive(uniqueId);
  if (!drive_) throw EDiscError(kRecorderRequired, "There is no recorder " + uniqueId);
}

TSimulatedDrive& TDiscRecorder2::Drive() const {
  if (!drive_) throw EDiscError(kRecorderRequired);
  return *drive_;
}

// The pointer is borrowed from burn_ and must not be kept past EjectMedia, which drops it. Null
// tells the caller to take the simulated path.
TBurnDrive* TDiscRecorder2::Burn() const { return SharedBurn().get(); }

// Looks for a drive in three steps: this recorder's own, then one another recorder on the same
// entry still holds, and last a new grab. The first call can therefore touch the hardware and
// throw, even from a plain query such as MediaPresent.
std::shared_ptr<TBurnDrive> TDiscRecorder2::SharedBurn() const {
  TSimulatedDrive& d = Drive();
  if (d.device.empty()) return nullptr;
  if (!burn_) {
    std::lock_guard<std::mutex> lock(StateMutex());
    burn_ = d.burnDrive.lock();
  }
  if (!burn_) {
    // Grabs without holding the mutex, so lookups of other drives do not wait for the hardware.
    std::shared_ptr<TBurnDrive> grabbed = TBurnDrive::Grab(d.device);
    std::lock_guard<std::mutex> lock(StateMutex());
    d.burnDrive = grabbed;
    burn_ = std::move(grabbed);
  }
  return burn_;
}

std::string TDiscRecorder2::MediaReport() const {
  TBurnDrive* b = Burn();
  return b ? b->MediaReport() : std::string();
}

std::vector<std::string> TDiscRecorder2::TakeDriveWarnings() {
  // Looks at burn_ directly instead of calling Burn(), so asking for warnings does not grab a
  // drive.
  return burn_ ? burn_->TakeWarnings() : std::vector<std::string>{};
}

std::string TDiscRecorder2::ActiveDiscRecorder() const { return Drive().id; }
std::vector<std::string> TDiscRecorder2::VolumePathNames() const { return Drive().volumePaths; }
std::string TDiscRecorder2::ProductId() const { return Drive().productId; }
std::string TDiscRecorder2::VendorId() const { return Drive().vendorId; }

void TDiscRecorder2::EjectMedia() {
  Drive().MaybeFail("Eject");
  if (TBurnDrive* b = Burn()) {
    b->Eject();
    // Drops the grabbed drive here and in the shared entry, so this recorder's next operation
    // grabs afresh instead of picking up the drive as it was before the eject.
    burn_.reset();
    std::lock_guard<std::mutex> lock(StateMutex());
    drive_->burnDrive.reset();
    return;
  }
  // Must be read before locking, because ClockNow takes the same mutex.
  auto now = ClockNow();
  std::lock_guard<std::mutex> lock(StateMutex());
  if (!drive_->firstUse) drive_->firstUse = now;
  drive_->ejectedAt = now;
}

void TDiscRecorder2::CloseTray() {
  Drive().MaybeFail("CloseTray");
  if (Burn()) return;  // grabbing the drive loaded its tray
  std::lock_guard<std::mutex> lock(StateMutex());
  // Presence then follows presentAtStart or the delay since firstUse again, so a disc that was
  // there at the start is back at once.
  drive_->ejectedAt.reset();
}

void TDiscRecorder2::AcquireExclusiveAccess(bool force, const std::string& clientName) {
  Drive().MaybeFail("ExclusiveAccess");
  if (clientName.empty()) throw EDiscError(kClientNameNotValid);
  std::lock_guard<std::mutex> lock(StateMutex());
  // A recorder that already holds access may acquire again under another name. For any other, a
  // taken drive fails with kRecorderLocked unless force is set, which replaces the holder's name.
  if (!drive_->exclusiveClient.empty() && !exclusive_ && !force) throw EDiscError(kRecorderLocked);
  drive_->exclusiveClient = clientName;
  exclusive_ = true;
}

void TDiscRecorder2::ReleaseExclusiveAccess() {
  std::lock_guard<std::mutex> lock(StateMutex());
  // Without access of its own, a recorder leaves another client's name untouched, so releasing
  // twice does no harm.
  if (drive_ && exclusive_) drive_->exclusiveClient.clear();
  exclusive_ = false;
}

bool TDiscRecorder2::MediaPresent() const {
  if (TBurnDrive* b = Burn()) return b->MediaPresent();
  return Drive().Present();
}

uint32_t TDiscRecorder2::NextWritableAddress() const {
  if (TBurnDrive* b = Burn()) return b->NextWritableAddress();
  return Drive().NextWritableAddress();
}

int64_t TDiscRecorder2::FreeSectorsOnMedia() const {
  if (TBurnDrive* b = Burn()) {
    int64_t free = b->FreeBlocks();
    return free > 0 ? free : 1;  // 0 would mean "no limit"
  }
  TSimulatedDrive& d = Drive();
  if (d.capacity <= 0) return 0;
  int64_t free = d.capacity - static_cast<int64_t>(d.NextWritableAddress());
  return free > 0 ? free : 1;  // 0 would mean "no limit"
}

// ---- data format ----

TDiscRecorder2& TDiscFormat2Data::Recorder() const {
  if (!recorder_) throw EDiscError(kRecorderRequired);
  return *recorder_;
}

bool TDiscFormat2Data::IsRecorderSupported(TDiscRecorder2& recorder) const {
  return recorder.Drive().recorderSupported;
}

// An injected MediaCheck failure throws, while unsuitable media merely return false. Closed discs
// are refused because nothing can be appended to them.
bool TDiscFormat2Data::IsCurrentMediaSupported(TDiscRecorder2& recorder) const {
  TSimulatedDrive& d = recorder.Drive();
  d.MaybeFail("MediaCheck");
  if (TBurnDrive* b = recorder.Burn()) return b->MediaPresent() && IsWritableType(b->MediaType()) && b->Appendable();
  return d.Present() && IsWritableType(d.mediaType) && d.state != TDiscState::Closed;
}

int TDiscFormat2Data::CurrentPhysicalMediaType() const {
  if (TBurnDrive* b = Recorder().Burn()) return b->MediaPresent() ? b->MediaType() : mtUnknown;
  TSimulatedDrive& d = Recorder().Drive();
  return d.Present() ? d.mediaType : mtUnknown;
}

// Goes by the recorded state and not the file's size, as a quick-erased disc file still holds
// data.
bool TDiscFormat2Data::MediaHeuristicallyBlank() const {
  if (TBurnDrive* b = Recorder().Burn()) return b->Blank();
  return Recorder().Drive().state == TDiscState::Blank;
}

std::shared_ptr<TMultisessionInfo> TDiscFormat2Data::MultisessionInterfaces() const {
  TSimulatedDrive& d = Recorder().Drive();
  auto info = std::make_shared<TMultisessionInfo>();
  if (std::shared_ptr<TBurnDrive> b = Recorder().SharedBurn()) {
    // The newest session is read through the drive.
    if (b->Blank()) throw EDiscError(kDataInvalidMediaState, "The disc holds no session to import");
    info->drive = b;
    info->importStartBlock = b->LastSessionStart();
    info->nextWritableAddress = b->NextWritableAddress();
    return info;
  }
  if (d.state == TDiscState::Blank) throw EDiscError(kDataInvalidMediaState, "The disc holds no session to import");
  info->backingFile = d.mediaFile;
  // Block 0 serves even after several sessions, because Write puts the stream's OverwriteBuffer at
  // the start of the file, where the newest descriptors are then found.
  info->importStartBlock = 0;
  info->nextWritableAddress = d.NextWritableAddress();
  return info;
}

bool TDiscFormat2Data::SupportsBurnVerification() const { return Recorder().Drive().burnVerification; }

// Write passes percentages as times: 40 of 100 gives a RemainingTime of 60, which is not seconds.
// The remainder never goes below zero.
void TDiscFormat2Data::Report(int action, int elapsed, int total) {
  if (!OnUpdate) return;
  TDataWriteProgress p;
  p.CurrentAction = action;
  p.ElapsedTime = elapsed;
  p.TotalTime = total;
  p.RemainingTime = total > elapsed ? total - elapsed : 0;
  OnUpdate(p);
}

// Checks the client, the recorder and the disc before touching the disc file, then copies the
// stream, puts the new descriptors at the start, syncs, stores the state and verifies. Cancelling
// returns normally, without a wdCompleted report, so a return alone does not prove that the
// session was written.
void TDiscFormat2Data::Write(IDiscDataStream& stream) {
  TDiscRecorder2& recorder = Recorder();
  TSimulatedDrive& d = recorder.Drive();
  // Clears an earlier cancellation, so a request made before this point has no effect on this
  // write.
  cancel_ = false;
  if (clientName_.empty()) throw EDiscError(kClientNameNotValid);
  if (!d.recorderSupported) throw EDiscError(kDataRecorderNotSupported);
  Report(wdValidatingMedia, 0, 0);
  if (TBurnDrive* b = recorder.Burn()) {
    WriteThroughLibburn(*b, stream);
    return;
  }
  if (!d.Present()) throw EDiscError(kMediaNoMedia);
  if (!IsWritableType(d.mediaType)) throw EDiscError(kDataMediaNotSupported);
  if (d.state == TDiscState::Closed) throw EDiscError(kDataInvalidMediaState);
  d.MaybeFail("Write");
  uint32_t nwa = d.NextWritableAddress();
  // File-system images carry absolute block numbers, so one laid out for another position would
  // point at the wrong blocks.
  if (stream.StartBlock() != nwa)
    throw EDiscError(kDataStreamNotSupported, "The image was laid out for block " +
                                                  std::to_string(stream.StartBlock()) +
                                                  "; the next writable block of the disc is " + std::to_string(nwa));
  uint64_t size = stream.Size();
  uint64_t blocks = (size + kBlock - 1) / kBlock;
  // A partly filled last block takes a whole one: 5000 bytes need 3 blocks, which from block 64
  // end at 67 and do not fit a capacity of 66.
  if (d.capacity > 0 && nwa + blocks > static_cast<uint64_t>(d.capacity)) throw EDiscError(kDataStreamTooLarge);
  Report(wdInitializingHardware, 0, 0);
  Report(wdCalibratingPower, 0, 0);

  int fd = ::open(d.mediaFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("Cannot open the disc file", d.mediaFile);
  // Closes the file on each way out, including the cancel returns and the exceptions.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  // Taken before the first write, as the length to return to on cancelling. A blank disc counts as
  // empty whatever its file holds.
  uint64_t oldSize = d.state == TDiscState::Blank ? 0 : FileSize(d.mediaFile);
  // Removes data a quick erase left behind. Otherwise a short new session would leave the file at
  // its old length, and the next writable address would be reckoned from that.
  if (d.state == TDiscState::Blank && ::ftruncate(fd, 0) != 0) ThrowErrno("Cannot write the disc file", d.mediaFile);

  std::vector<unsigned char> buffer(kChunk);
  uint64_t offset = static_cast<uint64_t>(nwa) * kBlock;
  uint64_t written = 0, hash = kHashSeed, firstHash = kHashSeed;
  int lastPercent = -1;
  const int kTotal = 100;
  while (written < size) {
    if (cancel_) {
      // A cancelled session leaves the disc as it was.
      if (::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) ThrowErrno("Cannot write the disc file", d.mediaFile);
      return;
    }
    size_t n = stream.Read(buffer.data(), buffer.size());
    // A stream that ends early leaves the loop here and is caught by the comparison of written
    // with size below.
    if (n == 0) break;
    if (::pwrite(fd, buffer.data(), n, static_cast<off_t>(offset + written)) != static_cast<ssize_t>(n))
      ThrowErrno("Cannot write the disc file", d.mediaFile);
    hash = Hash(hash, buffer.data(), n);
    // Covers what the first Read returned, while the quick check reads back the first min(size,
    // kChunk) bytes. The stream therefore has to fill the buffer on its first Read unless the
    // whole image is smaller.
    if (written == 0) firstHash = Hash(kHashSeed, buffer.data(), std::min<size_t>(n, kChunk));
    written += n;
    int percent = static_cast<int>(written * kTotal / (size ? size : 1));
    // Reports on a change of percentage instead of per chunk: a 1 GiB image has 8192 chunks but at
    // most 101 reports.
    if (percent != lastPercent) {
      lastPercent = percent;
      Report(wdWritingData, percent, kTotal);
    }
  }
  // Catches a cancellation that came in during the last chunk, after the loop's own test.
  if (cancel_) {
    if (::ftruncate(fd, static_cast<off_t>(oldSize)) != 0) ThrowErrno("Cannot write the disc file", d.mediaFile);
    return;
  }
  if (written != size) throw EDiscError(kUnexpectedResponseFromDevice, "The image ended before its announced size");
  // Written after the session's data, so the start of the disc points at the new session only once
  // that session is complete.
  const std::vector<uint8_t>& head = stream.OverwriteBuffer();
  if (!head.empty() && ::pwrite(fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
    ThrowErrno("Cannot write the disc file", d.mediaFile);
  // Comes before SaveState, so the recorder file does not announce a session whose data has not
  // reached the disk.
  if (::fsync(fd) != 0) ThrowErrno("Cannot write the disc file", d.mediaFile);
  Report(wdFinalization, kTotal, kTotal);
  d.state = forceClose_ ? TDiscState::Closed : TDiscState::Appendable;
  try {
    d.SaveState();
  } catch (const std::exception& e) {
    throw EDiscError(kGeneralFailure, std::string("The disc state cannot be stored: ") + e.what());
  }
  // Runs after the state is stored, so a failed verification throws but the session stays on the
  // disc and counts as written.
  if (verificationLevel_ > 0) {
    // The session's blocks are read back: a quick check reads its first
    // chunk, a full one all of it.
    Report(wdVerifying, 0, kTotal);
    d.MaybeFail("Verify");
    if (verificationLevel_ >= 2) Verify(offset, size, hash);
    else Verify(offset, std::min<uint64_t>(size, kChunk), firstHash);
  }
  Report(wdCompleted, kTotal, kTotal);
}

namespace {

// Passes a stream on while it hashes each chunk of it (128 KiB, 64
// blocks), so that the session can be compared with what the drive reads
// back.
class TChunkHashingStream final : public IDiscDataStream {
 public:
  explicit TChunkHashingStream(IDiscDataStream& stream) : stream_(stream) {}
  uint64_t Size() const override { return stream_.Size(); }
  uint32_t StartBlock() const override { return stream_.StartBlock(); }
  const std::vector<uint8_t>& OverwriteBuffer() const override { return stream_.OverwriteBuffer(); }
  // Splits at chunk borders counted from the start of the stream, whatever sizes the reader asks
  // for. After two reads of 100000 bytes, the second gives 31072 bytes to chunk 0 and 68928 to
  // chunk 1.
  size_t Read(void* buffer, size_t count) override {
    size_t n = stream_.Read(buffer, count);
    const auto* p = static_cast<const unsigned char*>(buffer);
    for (size_t done = 0; done < n;) {
      // A hash is started when the first byte of a chunk arrives, so an image that ends exactly on
      // a border has no extra, empty entry.
      if (read_ % kChunk == 0) hashes_.push_back(kHashSeed);
      size_t take = std::min<size_t>(n - done, kChunk - read_ % kChunk);
      hashes_.back() = Hash(hashes_.back(), p + done, take);
      done += take;
      read_ += take;
    }
    return n;
  }
  // The hash of each chunk read, in order.
  const std::vector<uint64_t>& Hashes() const { return hashes_; }

 private:
  // Borrowed, so the wrapped stream must outlive this object.
  IDiscDataStream& stream_;
  uint64_t read_ = 0;
  std::vector<uint64_t> hashes_;
};

// Spoils one block of a written session (an injected failure of the
// recorder file): its bytes are inverted through the drive.
void DamageBlock(TBurnDrive& drive, uint64_t block) {
  std::vector<unsigned char> bytes(kBlock);
  drive.Read(block * kBlock, bytes.data(), bytes.size());
  // Inverting changes each byte whatever it held, so even a block of zeros ends up different.
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(~b);
  drive.WriteAt(block * kBlock, bytes.data(), bytes.size());
}

// Reads the session of size bytes at startBlock back through the drive,
// chunk by chunk (a quick check reads only the first); the first chunk
// that differs fails the verification.
void VerifyThroughDrive(TBurnDrive& drive, uint32_t startBlock, uint64_t size, const std::vector<uint64_t>& hashes,
                        bool quick) {
  std::vector<unsigned char> buffer(kChunk);
  // A session without data has no hashes, so neither mode reads anything.
  size_t chunks = quick ? std::min<size_t>(hashes.size(), 1) : hashes.size();
  for (size_t i = 0; i < chunks; ++i) {
    uint64_t offset = static_cast<uint64_t>(i) * kChunk;
    // The last chunk may be short. For 200000 bytes the second chunk has 68928, and a difference
    // there is reported as blocks 64 to 97 when the session starts at block 0.
    size_t count = static_cast<size_t>(std::min<uint64_t>(kChunk, size - offset));
    uint64_t block = startBlock + offset / kBlock;
    // An unreadable chunk counts as a failed verification too; the drive's own message is appended
    // so the cause is not lost.
    try {
      drive.Read(static_cast<uint64_t>(startBlock) * kBlock + offset, buffer.data(), count);
    } catch (const EDiscError& e) {
      std::string text;
      DiscErrorDescription(kBurnVerificationFailed, text);
      throw EDiscError(kBurnVerificationFailed, text + " " + e.what());
    }
    if (Hash(kHashSeed, buffer.data(), count) != hashes[i]) {
      std::string text;
      DiscErrorDescription(kBurnVerificationFailed, text);
      uint64_t last = block + (count + kBlock - 1) / kBlock - 1;
      throw EDiscError(kBurnVerificationFailed, text + " Blocks " + std::to_string(block) + " to " +
                                                    std::to_string(last) + " read back from " + drive.Address() +
                                                    " differ from the image.");
    }
  }
}

}  // namespace

// The libburn counterpart of the file path in Write, which has already checked the client name and
// the recorder. The state is asked of the drive, and nothing is saved to the recorder file.
void TDiscFormat2Data::WriteThroughLibburn(TBurnDrive& drive, IDiscDataStream& stream) {
  if (!drive.MediaPresent()) throw EDiscError(kMediaNoMedia);
  if (!IsWritableType(drive.MediaType())) throw EDiscError(kDataMediaNotSupported);
  if (!drive.Appendable()) throw EDiscError(kDataInvalidMediaState);
  TSimulatedDrive& d = Recorder().Drive();
  d.MaybeFail("Write");
  uint32_t nwa = drive.NextWritableAddress();
  uint32_t start = stream.StartBlock();
  // Overwritable media also take an image laid out for block 0 (an ISO
  // file), which replaces what the disc held.
  bool overwritable = drive.Overwritable();
  if (start != nwa && !(overwritable && start == 0))
    throw EDiscError(kDataStreamNotSupported, "The image was laid out for block " + std::to_string(start) +
                                                  "; the next writable block of the disc is " + std::to_string(nwa));
  uint64_t size = stream.Size();
  uint64_t blocks = (size + kBlock - 1) / kBlock;
  int64_t free = drive.FreeBlocks();
  // Free blocks count from the next writable address, but an image for block 0 may also use the
  // blocks before it. With 5000 free and the address at 1000, it may take 6000.
  if (overwritable && start == 0 && free > 0) free += nwa;
  // A free count of zero or less sets no limit here.
  if (free > 0 && blocks > static_cast<uint64_t>(free)) throw EDiscError(kDataStreamTooLarge);
  Report(wdInitializingHardware, 0, 0);
  Report(wdCalibratingPower, 0, 0);
  const int kTotal = 100;
  int lastPhase = -1, lastPercent = -1;
  TChunkHashingStream hashing(stream);
  // The hashes are gathered while the drive pulls data through the wrapper, so the image is read
  // once. The callback drops repeats of the same phase and percentage.
  bool done = drive.Write(hashing, size, start, forceClose_, cancel_, [&](int phase, int percent) {
    if (phase == lastPhase && percent == lastPercent) return;
    lastPhase = phase;
    lastPercent = percent;
    Report(phase, percent, kTotal);
  });
  // An unfinished write ends here without an exception, before the descriptors at block 0 are
  // touched, and wdCompleted is not reported.
  if (!done) return;
  // Growing a file system on overwritable media: the descriptors at the
  // start now point at the new session, so every reader finds its tree.
  const std::vector<uint8_t>& head = stream.OverwriteBuffer();
  // An image starting at block 0 brings its own descriptors as part of its data, so this applies
  // to appended sessions.
  if (overwritable && start > 0 && !head.empty()) drive.WriteAt(0, head.data(), head.size());
  Report(wdFinalization, kTotal, kTotal);
  if (verificationLevel_ > 0) {
    Report(wdVerifying, 0, kTotal);
    d.MaybeFail("Verify");
    // The setting counts from the session's first block, and one beyond the session is ignored. A
    // quick check reads 64 blocks, so damage at block 64 or later shows up only at level 2.
    if (d.damageBeforeVerify && *d.damageBeforeVerify < blocks) DamageBlock(drive, start + *d.damageBeforeVerify);
    VerifyThroughDrive(drive, start, size, hashing.Hashes(), verificationLevel_ < 2);
  }
  Report(wdCompleted, kTotal, kTotal);
}

// Reads size bytes at offset back from the disc; they must hash to
// expectedHash.
void TDiscFormat2Data::Verify(uint64_t offset, uint64_t size, uint64_t expectedHash) {
  TSimulatedDrive& d = Recorder().Drive();
  int fd = ::open(d.mediaFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EDiscError(kBurnVerificationFailed);
  std::vector<unsigned char> buffer(kChunk);
  uint64_t done = 0, hash = kHashSeed;
  while (done < size) {
    ssize_t n =
        ::pread(fd, buffer.data(), std::min<uint64_t>(buffer.size(), size - done), static_cast<off_t>(offset + done));
    // An error or an early end of file leaves done short of size, which the test at the end turns
    // into a failed verification. Short reads are fine, as the hash runs on.
    if (n <= 0) break;
    hash = Hash(hash, buffer.data(), static_cast<size_t>(n));
    done += static_cast<uint64_t>(n);
  }
  ::close(fd);
  if (done != size || hash != expectedHash) throw EDiscError(kBurnVerificationFailed);
}

// ---- erase format ----

TDiscRecorder2& TDiscFormat2Erase::Recorder() const {
  if (!recorder_) throw EDiscError(kRecorderRequired);
  return *recorder_;
}

bool TDiscFormat2Erase::IsRecorderSupported(TDiscRecorder2& recorder) const {
  return recorder.Drive().recorderSupported;
}

// Unlike writing, erasing accepts a closed disc, as long as it is rewritable.
bool TDiscFormat2Erase::IsCurrentMediaSupported(TDiscRecorder2& recorder) const {
  TSimulatedDrive& d = recorder.Drive();
  d.MaybeFail("MediaCheck");
  if (TBurnDrive* b = recorder.Burn()) return b->MediaPresent() && b->Erasable();
  return d.Present() && d.rewritable;
}

int TDiscFormat2Erase::CurrentPhysicalMediaType() const {
  if (TBurnDrive* b = Recorder().Burn()) return b->MediaPresent() ? b->MediaType() : mtUnknown;
  TSimulatedDrive& d = Recorder().Drive();
  return d.Present() ? d.mediaType : mtUnknown;
}

// Checks the client, recorder and disc before erasing. For a libburn drive it stores no state,
// because blankness is later asked of the drive itself.
void TDiscFormat2Erase::EraseMedia() {
  TSimulatedDrive& d = Recorder().Drive();
  if (clientName_.empty()) throw EDiscError(kClientNameNotValid);
  if (!d.recorderSupported) throw EDiscError(kEraseRecorderNotSupported);
  if (TBurnDrive* b = Recorder().Burn()) {
    if (!b->MediaPresent()) throw EDiscError(kMediaNoMedia);
    if (!b->Erasable()) throw EDiscError(kEraseMediaNotErasable);
    d.MaybeFail("Erase");
    // Nominal seconds for the progress display. The callback scales the drive's percentage to
    // them, so 50 percent of a full erase is reported as 30 of 60.
    const int expected = fullErase_ ? 60 : 10;
    if (OnUpdate) OnUpdate(0, expected);
    b->Erase(fullErase_, [&](int percent) {
      if (OnUpdate) OnUpdate(expected * percent / 100, expected);
    });
    return;
  }
  if (!d.Present()) throw EDiscError(kMediaNoMedia);
  if (!d.rewritable) throw EDiscError(kEraseMediaNotErasable);
  d.MaybeFail("Erase");
  const int expected = fullErase_ ? 60 : 10;
  if (OnUpdate) OnUpdate(0, expected);
  int fd = ::open(d.mediaFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("Cannot open the disc file", d.mediaFile);
  bool ok;
  if (fullErase_) {
    ok = ::ftruncate(fd, 0) == 0;
  } else {
    // A quick erase removes only the descriptors; the data stays behind them.
    std::vector<unsigned char> zeros(kSessionAlign * kBlock, 0);
    uint64_t size = FileSize(d.mediaFile);
    // Limited to the file's length, so erasing a short or empty file does not make it grow.
    size_t n = static_cast<size_t>(std::min<uint64_t>(zeros.size(), size));
    ok = n == 0 || ::pwrite(fd, zeros.data(), n, 0) == static_cast<ssize_t>(n);
  }
  // fsync stands first so that it runs even if the erase step failed, and an earlier failure is
  // still kept in ok.
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  if (!ok) throw EDiscError(kEraseDriveFailedEraseCommand);
  if (OnUpdate) {
    OnUpdate(expected / 2, expected);
    OnUpdate(expected, expected);
  }
  // After a quick erase the file keeps its length, so without a stored "blank" the next Load could
  // take the disc for appendable. The next Write sees Blank and truncates the leftovers.
  d.state = TDiscState::Blank;
  try {
    d.SaveState();
  } catch (const std::exception& e) {
    throw EDiscError(kGeneralFailure, std::string("The disc state cannot be stored: ") + e.what());
  }
}

}  // namespace lw::disc
