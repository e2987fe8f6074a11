// Path helpers named as Delphi's SysUtils names them. Every function
// accepts "\" as well as "/" as a delimiter; what they compose uses "/".
// They work on the text only and never touch the file system (except
// ExpandFileName, which reads the current folder).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/PathMapping.h"

namespace lw {

// True when s[index] (0-based) is "\" or "/".
bool IsPathDelimiter(std::string_view s, size_t index);

// The path with one "/" at the end (an empty path stays empty).
std::string IncludeTrailingPathDelimiter(std::string_view path);
// The path without its last delimiter; the root "/" stays as it is.
std::string ExcludeTrailingPathDelimiter(std::string_view path);

// Folder part including the last delimiter (or the drive's ":"); "" when none.
std::string ExtractFilePath(std::string_view path);
// Folder part without the last delimiter, except for a root ("/", "C:\").
std::string ExtractFileDir(std::string_view path);
// The part after the last delimiter or drive ":".
std::string ExtractFileName(std::string_view path);
// The extension with its dot ("a/b.tar.gz" gives ".gz"); "" when none.
std::string ExtractFileExt(std::string_view path);
// The path with its extension replaced by ext (ext with its dot, or "").
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// "C:" for a drive-letter path, "//server/share" for a UNC path, else "".
std::string ExtractFileDrive(std::string_view path);
// True unless the path starts with a delimiter or a drive letter.
bool IsRelativePath(std::string_view path);

// The absolute native path: drive letters mapped, relative paths taken
// from the current folder, "." and ".." removed (by text; links are not
// resolved). A trailing delimiter is kept.
std::string ExpandFileName(std::string_view path);

// folder + "/" + name; name as it stands when it is absolute or folder empty.
std::string CombinePath(std::string_view folder, std::string_view name);

// The host's path utilities built on the functions above.
class TPathUtils {
 public:
  // The parent of a file or folder (a trailing delimiter is ignored):
  // "/a/b/" and "/a/b" give "/a"; the root gives itself.
  static std::string GetParentDir(std::string_view path);
  // path made absolute against base (the current folder when base is
  // empty), "." and ".." removed; an absolute path is only normalised.
  static std::string ExpandRelativePath(std::string_view base, std::string_view path);
  // The temporary folder with a trailing "/" ($TMPDIR, else /tmp).
  static std::string GetTemporaryPath();
};

}  // namespace lw
