// Temporary files.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// The temporary folder with a trailing "/": $TMPDIR when set, else "/tmp".
std::string GetTempPath();

class TFileInfo {
 public:
  // Creates a new empty file named prefix + random hex digits + ".tmp" in
  // folder (the temporary folder when empty), exclusively (O_EXCL) with
  // mode 0600, and returns its path. Raises std::runtime_error saying which
  // folder failed when no file can be created (the last error is set too),
  // and std::invalid_argument for a prefix containing a path delimiter.
  static std::string GetTemporaryFileName(const std::string& prefix, const std::string& folder = std::string());
  // The CRC-32 (zlib's, the one of zip and PNG) of a file's bytes as "0x"
  // and eight upper-case hexadecimal digits, a form TryStrToInt64 reads
  // back. Raises std::runtime_error naming the file when it cannot be read.
  static std::string GetFileCRC(const std::string& fileName);
  static uint32_t GetFileCRCValue(const std::string& fileName);
};

}  // namespace lw
