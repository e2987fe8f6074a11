// TFileInfo::GetFileCRC: zlib's CRC-32 over the file, read in large blocks.

#include "Platform/Errors.h"
#include "Platform/FileInfo.h"
#include "Platform/PathMapping.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace lw {

uint32_t TFileInfo::GetFileCRCValue(const std::string& fileName) {
  const std::string path = NativePath(fileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    throw std::runtime_error("Cannot open " + fileName + ": " + SysErrorMessage(SetLastErrorFromErrno(err)));
  }
  std::vector<unsigned char> buffer(1 << 20);
  uLong crc = crc32(0L, Z_NULL, 0);
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw std::runtime_error("Cannot read " + fileName + ": " + SysErrorMessage(SetLastErrorFromErrno(err)));
    }
    if (n == 0) break;
    crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
  }
  ::close(fd);
  return static_cast<uint32_t>(crc);
}

std::string TFileInfo::GetFileCRC(const std::string& fileName) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", GetFileCRCValue(fileName));
  return text;
}

}  // namespace lw
