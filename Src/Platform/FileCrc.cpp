// TFileInfo::GetFileCRC: zlib's CRC-32 over the file, read ahead in large
// blocks.

#include "Platform/Errors.h"
#include "Platform/FileDescriptor.h"
#include "Platform/FileInfo.h"
#include "Platform/FileReadAhead.h"
#include "Platform/PathMapping.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>

namespace lw {

// Raises std::runtime_error when the file cannot be opened or read, with the last error set from
// errno first.
uint32_t TFileInfo::GetFileCRCValue(const std::string& fileName) {
  const std::string path = NativePath(fileName);
  TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) {
    // Saved at once, since building the message may itself change errno.
    int err = errno;
    throw std::runtime_error("Cannot open " + fileName + ": " + SysErrorMessage(SetLastErrorFromErrno(err)));
  }
  // With a null buffer zlib returns the starting value, 0, which is also the result for an empty
  // file.
  uLong crc = crc32(0L, Z_NULL, 0);
  // The next block is read while this one is summed.
  const bool read = ReadFileAhead(
      fd.Get(), [&crc](const uint8_t* data, size_t size) { crc = crc32(crc, data, static_cast<uInt>(size)); });
  if (!read) {
    int err = errno;
    throw std::runtime_error("Cannot read " + fileName + ": " + SysErrorMessage(SetLastErrorFromErrno(err)));
  }
  return static_cast<uint32_t>(crc);
}

std::string TFileInfo::GetFileCRC(const std::string& fileName) {
  // The text takes 11 bytes with its terminator: 0x1A2B becomes "0x00001A2B", padded with zeros to
  // eight digits.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", GetFileCRCValue(fileName));
  return text;
}

}  // namespace lw
