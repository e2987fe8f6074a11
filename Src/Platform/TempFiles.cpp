/*
 * A temporary file is made in two steps: CreateExclusiveTempFile leaves an empty file under a
 * fresh name, and WriteExistingFile later fills it by path but never creates it. TTempFileGuard
 * holds such a path and unlinks it. They share no state but the file system.
 */
#include "Platform/TempFiles.h"

#include "Platform/FileDescriptor.h"
#include "Platform/FileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

namespace lw {

std::string CreateExclusiveTempFile(const std::string& prefix, const std::string& extension, unsigned mode) {
  std::string folder = GetTempPath();
  std::random_device random;
  static const char kHex[] = "0123456789ABCDEF";
  int lastError = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 8; ++i) name += kHex[random() % 16];
    std::string path = folder + name + extension;
    TFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.Valid()) {
      // The process umask may have narrowed the mode.
      ::fchmod(fd.Get(), mode);
      return path;
    }
    lastError = errno;
    // Only a name that is already taken is worth another try; a different error ends the loop at
    // once and is reported.
    if (lastError != EEXIST) break;
  }
  throw std::runtime_error("Cannot create a temporary file in " + folder + ": " + std::strerror(lastError));
}

void WriteExistingFile(const std::string& path, const std::string& bytes) {
  TFd fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Valid()) throw std::runtime_error("Cannot open " + path + ": " + std::strerror(errno));
  size_t done = 0;
  // write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte 4 with
  // 6 left.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      throw std::runtime_error("Cannot write " + path + ": " + std::strerror(error));
    }
    done += static_cast<size_t>(n);
  }
  if (!fd.CloseChecked()) throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
}

bool TTempFileGuard::Remove() {
  if (path_.empty()) return true;
  bool ok = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
  // A failed unlink keeps the path, so the destructor tries again; after a success further calls
  // do nothing.
  if (ok) path_.clear();
  return ok;
}

}  // namespace lw
