// The optical drives of the machine as libburn's scan lists them. The scan
// only inquires: every drive it found is forgotten again (released and
// unlocked) before it returns.

#include "Platform/Disc/Engine/DiscEngineParts.h"

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/Libburn.h"
#include "Platform/StrUtils.h"

#include <libburn/libburn.h>
#include <unistd.h>

#include <mutex>

namespace lw::disc {

using namespace burn;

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
    result.drives.push_back({address, Trim(infos[i].vendor), Trim(infos[i].product)});
  }
  if (infos) burn_drive_info_free(infos);
  result.messages = TakeLibburnWarnings();
  return result;
}

}  // namespace lw::disc
