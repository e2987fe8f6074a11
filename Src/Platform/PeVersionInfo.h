// The version resource (VS_VERSIONINFO) of Windows executables and
// libraries (PE files), read straight from the file: the fixed part with
// the numeric versions and the strings of the first string table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lw {

// A file that is not a PE file, or whose resource data is damaged; the
// message names the file and what is wrong.
class EPeFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TPeVersionInfo {
  bool HasFixedInfo = false;
  uint32_t Signature = 0;        // 0xFEEF04BD in a valid fixed part
  uint16_t FileVersion[4] = {};  // major, minor, release, build
  uint16_t ProductVersion[4] = {};
  std::string StringTableKey;  // language and code page, "040904B0"
  // The strings of the first string table, in file order.
  std::vector<std::pair<std::string, std::string>> Strings;

  // The string of that name (without regard to case); false when absent.
  bool FindString(const std::string& name, std::string& value) const;
  // "1.2.3.4" from the fixed part.
  std::string FixedFileVersion() const;
  std::string FixedProductVersion() const;
};

// Reads the version resource of a PE file. False when the file is a PE file
// without one; EPeFormatError when it is not a PE file or the resource is
// damaged; std::runtime_error when the file cannot be read.
bool ReadPeVersionInfo(const std::string& fileName, TPeVersionInfo& info);

}  // namespace lw
