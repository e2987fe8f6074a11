#include "Platform/Disc/DriveScan.h"

#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/DiscEngine.h"
#include "Platform/PathMapping.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace lw::disc {

namespace {

std::mutex& ScanMutex() {
  static std::mutex m;
  return m;
}
TDriveScan& ScanFunction() {
  static TDriveScan scan;
  return scan;
}

// A path as the drive map and the mount tables are compared: links
// resolved where the path exists, no trailing "/".
std::string Canonical(const std::string& path) {
  std::string p = path;
  char resolved[PATH_MAX];
  if (::realpath(p.c_str(), resolved)) p = resolved;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// A field of a mount table, whose blanks and backslashes are octal escapes.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// The folders device is mounted on, or is to be mounted on, by the tables.
void AddMountPoints(const std::string& table, const std::string& device, std::set<std::string>& folders) {
  std::ifstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string source, target;
    if (!(fields >> source >> target) || source.empty() || source[0] == '#') continue;
    if (Canonical(Unescape(source)) == device) folders.insert(Canonical(Unescape(target)));
  }
}

}  // namespace

void SetDriveScan(TDriveScan scan) {
  std::lock_guard<std::mutex> lock(ScanMutex());
  ScanFunction() = std::move(scan);
}

TDriveScanResult ScanDrives() {
  TDriveScan scan;
  {
    std::lock_guard<std::mutex> lock(ScanMutex());
    scan = ScanFunction();
  }
  if (scan) return scan();
  return DiscEngine().ScanDrives();
}

std::vector<std::string> DriveRootsOf(const std::string& address) {
  std::string device = address.rfind("stdio:", 0) == 0 ? address.substr(6) : address;
  if (device.empty()) return {};
  device = Canonical(device);
  std::set<std::string> places = {device};
  AddMountPoints("/proc/self/mounts", device, places);
  AddMountPoints("/etc/fstab", device, places);
  std::vector<std::string> roots;
  for (const auto& [letter, folder] : DriveMap::Instance().Entries())
    if (!folder.empty() && places.count(Canonical(folder))) roots.push_back(std::string(1, letter) + ":\\");
  return roots;
}

}  // namespace lw::disc
