// Turns the paths found in settings into paths of this machine.
//
// Settings written on Windows use "\" and drive letters. Every path function
// of the platform layer accepts "\" as well as "/", and a leading drive
// letter maps through the drive table (the [Drives] section of the host's
// Options.ini, with C mapped to "/" unless configured otherwise).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lw {

class DriveMap {
 public:
  // The process-wide table the host fills from its settings at start-up.
  static DriveMap& Instance();

  // Maps letter (any case) to a folder of this machine.
  void Set(char letter, std::string folder);
  void Clear();
  // The folder for a drive letter; false when the letter is not mapped.
  bool Lookup(char letter, std::string& folder) const;
  // Every mapped letter (upper case) with its folder, in letter order.
  const std::map<char, std::string>& Entries() const { return drives_; }

 private:
  std::map<char, std::string> drives_;
};

// True for "C:", "C:\..." and "C:/...".
bool HasDriveLetter(std::string_view path);

// The path with "\" turned into "/" and a mapped drive letter replaced by
// its folder; an unmapped drive letter is left in place (the path then does
// not exist here, which callers report as a missing file).
std::string NativePath(std::string_view path);

// "\" and "/" both count as delimiters.
inline bool IsPathDelimiter(char c) { return c == '/' || c == '\\'; }

}  // namespace lw
