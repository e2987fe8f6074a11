// The optical drives of the machine as libburn's scan lists them. The scan
// only inquires: every drive it found is forgotten again (released and
// unlocked) before it returns. libburn passes over drives it may not open
// for reading and writing; the kernel's optical block devices that it did
// not list are named in the result's messages with the reason.

#include "Platform/Disc/Engine/DiscEngineParts.h"

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/Libburn.h"
#include "Platform/StrUtils.h"
#include "Platform/Utf8Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <libburn/libburn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace lw::disc {

using namespace burn;

namespace {

// The kernel's optical drives (/sys/class/block/sr*) as device files.
std::vector<std::string> KernelOpticalDevices() {
  std::vector<std::string> devices;
  DIR* dir = ::opendir("/sys/class/block");
  if (!dir) return devices;
  while (dirent* entry = ::readdir(dir))
    if (std::strncmp(entry->d_name, "sr", 2) == 0) devices.push_back(std::string("/dev/") + entry->d_name);
  ::closedir(dir);
  std::sort(devices.begin(), devices.end());
  return devices;
}

std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Why libburn passed over device: it cannot be opened for reading and
// writing; empty when it can.
std::string WhyNotListed(const std::string& device) {
  int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return "";
  }
  int err = errno;
  std::string text = "The drive " + device + " cannot be opened for reading and writing: " + std::strerror(err);
  if (err == EACCES || err == EPERM) text += " (its group, usually cdrom, has access)";
  return text;
}

}  // namespace

TDriveScanResult ScanLibburnDrives() {
  static std::mutex scanning;
  std::lock_guard<std::mutex> lock(scanning);
  InitializeLibburn();
  burn_drive_info* infos = nullptr;
  unsigned int count = 0;
  int r = 0;
  // The scan answers 0 until it is complete.
  while ((r = burn_drive_scan(&infos, &count)) == 0) ::usleep(10000);
  if (r < 0) {
    // Refused: libburn scans only while this process holds no drive.
    std::vector<std::string> messages = TakeLibburnWarnings();
    std::string why = messages.empty() ? "libburn refused the drive scan" : JoinStrings(messages, "; ");
    throw EDiscError(kGeneralFailure, why);
  }
  TDriveScanResult result;
  for (unsigned int i = 0; i < count; ++i) {
    char address[BURN_DRIVE_ADR_LEN] = {};
    if (burn_drive_d_get_adr(infos[i].drive, address) <= 0) continue;
    // What the drive answers is not always text.
    result.drives.push_back(
        {ToValidUtf8(address), ToValidUtf8(Trim(infos[i].vendor)), ToValidUtf8(Trim(infos[i].product))});
  }
  if (infos) burn_drive_info_free(infos);
  result.messages = TakeLibburnWarnings();
  for (const std::string& device : KernelOpticalDevices()) {
    bool listed = std::any_of(result.drives.begin(), result.drives.end(),
                              [&](const TFoundDrive& d) { return Resolved(d.address) == Resolved(device); });
    if (listed) continue;
    std::string why = WhyNotListed(device);
    if (!why.empty()) result.messages.push_back(why);
  }
  return result;
}

}  // namespace lw::disc
