#include "Platform/FileAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Platform/Errors.h"
#include "Platform/FileErrors.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

namespace lw {
namespace {

// Parses "0x22" (optionally NUL-terminated, as Samba writes it).
uint32_t ParseDosAttrib(const char* text, ssize_t len) {
  std::string value(text, static_cast<size_t>(len));
  while (!value.empty() && value.back() == '\0') value.pop_back();
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return 0;
  char* end = nullptr;
  unsigned long bits = std::strtoul(value.c_str() + 2, &end, 16);
  if (end == value.c_str() + 2) return 0;
  return static_cast<uint32_t>(bits) & kStoredDosAttributes;
}

// Stores the flags (removing the attribute when there are none). A file
// system without extended attributes fails only for flags that were asked
// for and are lost; a hidden flag is kept by a dot name.
bool StoreDosAttributes(const std::string& native, uint32_t stored) {
  int err = 0;
  if (stored == 0) {
    if (::removexattr(native.c_str(), kDosAttribXattr) != 0 && errno != ENODATA && errno != ENOTSUP) err = errno;
  } else {
    char text[16];
    int len = std::snprintf(text, sizeof(text), "0x%x", stored);
    if (::setxattr(native.c_str(), kDosAttribXattr, text, static_cast<size_t>(len), 0) != 0) err = errno;
  }
  if (err == 0) return true;
  if (err == ENOTSUP) {
    uint32_t lost = stored;
    if (IsDotHiddenName(ExtractFileName(ExcludeTrailingPathDelimiter(native)))) lost &= ~faHidden;
    if (lost == 0) return true;
  }
  SetFileError(err, native);
  return false;
}

}  // namespace

bool IsDotHiddenName(const std::string& name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

uint32_t ReadStoredDosAttributes(const std::string& nativePath) {
  char buf[64];
  ssize_t n = ::getxattr(nativePath.c_str(), kDosAttribXattr, buf, sizeof(buf));
  if (n <= 0) return 0;
  return ParseDosAttrib(buf, n);
}

uint32_t GetFileAttributes(const std::string& path) {
  std::string native = NativePath(path);
  struct stat link {};
  if (::lstat(native.c_str(), &link) != 0) {
    SetFileError(errno, native);
    return INVALID_FILE_ATTRIBUTES;
  }
  uint32_t attrs = 0;
  struct stat st = link;
  if (S_ISLNK(link.st_mode)) {
    attrs |= faSymLink;
    // A link reports what it points at; a dangling one only the link bit.
    if (::stat(native.c_str(), &st) != 0) st = link;
  } else {
    // Links cannot carry user extended attributes on Linux.
    attrs |= ReadStoredDosAttributes(native);
  }
  if (S_ISDIR(st.st_mode)) attrs |= faDirectory;
  if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) attrs |= faReadOnly;
  if (IsDotHiddenName(ExtractFileName(ExcludeTrailingPathDelimiter(native)))) attrs |= faHidden;
  return attrs == 0 ? faNormal : attrs;
}

bool SetFileAttributes(const std::string& path, uint32_t attributes) {
  std::string native = NativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) {
    SetFileError(errno, native);
    return false;
  }
  // The owner needs write access to change extended attributes, so a file
  // is made writable before and read-only after storing the flags.
  mode_t mode = st.st_mode & 07777;
  bool read_only = (attributes & faReadOnly) != 0;
  mode_t wanted = read_only ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
  if (!read_only && wanted != mode && ::chmod(native.c_str(), wanted) != 0) {
    SetFileError(errno, native);
    return false;
  }
  if (!StoreDosAttributes(native, attributes & kStoredDosAttributes)) return false;
  if (read_only && wanted != mode && ::chmod(native.c_str(), wanted) != 0) {
    SetFileError(errno, native);
    return false;
  }
  return true;
}

}  // namespace lw
