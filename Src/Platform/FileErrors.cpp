/*
 * Turns an errno value into the last error, looking at the parent folder when the entry is
 * missing.
 */
#include "Platform/FileErrors.h"

#include <sys/stat.h>

#include <cerrno>

#include "Platform/Errors.h"

namespace lw {

uint32_t SetFileError(int err, const std::string& nativePath) {
  if (err == ENOENT) {
    // Trailing slashes go first: "a/b//" checks "a", "/x" checks "/", a bare "x" checks ".".
    std::string folder = nativePath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    size_t p = folder.rfind('/');
    folder = p == std::string::npos ? "." : (p == 0 ? "/" : folder.substr(0, p));
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(kErrorPathNotFound);
      return kErrorPathNotFound;
    }
  }
  return SetLastErrorFromErrno(err);
}

}  // namespace lw
