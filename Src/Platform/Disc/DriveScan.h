// The optical recorders attached to this machine, as libburn's drive scan
// finds them, and the drive roots ("E:\") the drive map ([Drives] of the
// host's Options.ini) gives each: the letters mapped to the drive's device
// or to a folder the device is mounted on.
//
// The scan runs in the disc engine, which it opens on first use. Tests set
// a scan of their own (SetDriveScan) so that they run on machines without
// a drive.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lw::disc {

struct TFoundDrive {
  std::string address;  // libburn's address of the drive: its device file (/dev/sr0)
  std::string vendor;   // as the drive reports them, trimmed
  std::string product;
};

struct TDriveScanResult {
  std::vector<TFoundDrive> drives;
  // What libburn said during the scan (warnings and worse), such as a
  // device it was not allowed to open.
  std::vector<std::string> messages;
};

// A drive scan; raises an exception when the drives cannot be listed.
using TDriveScan = std::function<TDriveScanResult()>;

// Replaces the scan of the machine; empty: libburn's scan.
void SetDriveScan(TDriveScan scan);

// Lists the drives; raises EDiscError when they cannot be listed (the disc
// engine cannot be loaded, libburn refuses the scan).
TDriveScanResult ScanDrives();

// The drive roots of the letters the drive map gives the device at address
// (a libburn address; "stdio:" is dropped) or one of its mount points
// (/proc/self/mounts and /etc/fstab), in letter order.
std::vector<std::string> DriveRootsOf(const std::string& address);

}  // namespace lw::disc
