/*
 * Makes temporary files by trying random names until an exclusive create succeeds. The file is
 * closed again before its path is returned, so the name stays taken on disk and deleting it is
 * left to the caller.
 */
#include "Platform/FileInfo.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "Platform/Errors.h"
#include "Platform/FileErrors.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

namespace lw {
namespace {

// When getrandom fails or gives fewer than four bytes, a generator seeded once per thread steps
// in; being thread-local, it needs no lock.
uint32_t RandomWord() {
  uint32_t value = 0;
  if (::getrandom(&value, sizeof(value), 0) == static_cast<ssize_t>(sizeof(value))) return value;
  static thread_local std::mt19937 fallback{std::random_device{}()};
  return static_cast<uint32_t>(fallback());
}

}  // namespace

std::string GetTempPath() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir && *dir ? dir : "/tmp";
  return IncludeTrailingPathDelimiter(path);
}

std::string TFileInfo::GetTemporaryFileName(const std::string& prefix, const std::string& folder) {
  if (prefix.find_first_of("/\\") != std::string::npos)
    throw std::invalid_argument("Invalid temporary file prefix \"" + prefix + "\": it contains a path delimiter");
  std::string dir = IncludeTrailingPathDelimiter(folder.empty() ? GetTempPath() : NativePath(folder));
  int err = EEXIST;
  // Starting err as EEXIST lets the loop begin. Only a name collision is tried again; any other
  // error ends the loop at once, and 100 collisions leave EEXIST to report.
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%08X", RandomWord());
    std::string path = dir + prefix + hex + ".tmp";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    err = errno;
  }
  uint32_t code = SetFileError(err, dir + prefix);
  throw std::runtime_error("Cannot create a temporary file in " + dir + ": " + SysErrorMessage(code));
}

}  // namespace lw
