/*
 * Splits, joins and normalises paths as text. The extracting functions rest on one search for the
 * last delimiter or drive colon, so they agree on where the folder ends and the name begins.
 * Absolute paths are made in a fixed order: the drive letter is mapped and backslashes turned,
 * then the current folder is put in front of a relative path, and last the "." and ".." parts are
 * removed.
 */
#include "Platform/PathUtils.h"

#include <unistd.h>

#include <cctype>
#include <vector>

#include "Platform/FileInfo.h"

namespace lw {
namespace {

// Looser than HasDriveLetter: "C:x" passes too, so the folder part of "C:x" is "C:" and its name
// is "x".
bool HasDriveColon(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Index of the last delimiter or drive ":"; npos when there is none.
size_t LastPathDelimiter(std::string_view path) {
  for (size_t i = path.size(); i-- > 0;) {
    if (IsPathDelimiter(path[i])) return i;
    // A colon counts only at index 1 after a letter; elsewhere it is an ordinary character of the
    // name.
    if (i == 1 && HasDriveColon(path)) return i;
  }
  return std::string_view::npos;
}

// Index of the dot that starts the extension; npos when there is none.
size_t ExtensionDot(std::string_view path) {
  size_t name_start = LastPathDelimiter(path);
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  size_t dot = path.rfind('.');
  // A dot in a folder name is no extension: in "a.b/c" the dot is at 1 but the name starts at 4. A
  // name such as ".profile" is all extension.
  if (dot == std::string_view::npos || dot < name_start) return std::string_view::npos;
  return dot;
}

std::string CurrentFolder() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    // Only a buffer that is too small is worth another try; other failures, such as a deleted
    // current folder, fall back to the root.
    if (errno != ERANGE) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// Removes ".", ".." and repeated delimiters from an absolute "/" path.
std::string NormaliseAbsolute(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (auto part : parts) {
    out += '/';
    out += part;
  }
  if (out.empty()) return "/";
  // The split loses a final "/", so it is put back here; the root has returned already and does
  // not get a second one.
  if (!path.empty() && path.back() == '/') out += '/';
  return out;
}

}  // namespace

bool IsPathDelimiter(std::string_view s, size_t index) { return index < s.size() && IsPathDelimiter(s[index]); }

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string out(path);
  if (!out.empty() && !IsPathDelimiter(out.back())) out += '/';
  return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  std::string out(path);
  // Removes one delimiter at most, and leaves a path of a single character alone.
  if (out.size() > 1 && IsPathDelimiter(out.back())) out.pop_back();
  return out;
}

std::string ExtractFilePath(std::string_view path) {
  size_t p = LastPathDelimiter(path);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
  size_t p = LastPathDelimiter(path);
  if (p == std::string_view::npos) return std::string();
  // Keep the delimiter of a root: "/x" gives "/", "C:\x" gives "C:\".
  bool root = p == 0 || (p == 2 && HasDriveColon(path)) || (p == 1 && HasDriveColon(path));
  // For "/a/b" the delimiter at 2 is no root and is dropped, giving "/a"; for "C:x" the colon at 1
  // is kept, giving "C:".
  if (p > 0 && IsPathDelimiter(path[p]) && !root) return std::string(path.substr(0, p));
  return std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t p = LastPathDelimiter(path);
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  size_t dot = ExtensionDot(path);
  std::string out(dot == std::string_view::npos ? path : path.substr(0, dot));
  out += ext;
  return out;
}

std::string ExtractFileDrive(std::string_view path) {
  if (HasDriveColon(path)) return std::string(path.substr(0, 2));
  // "\\server\share\..." or "//server/share/...": the server and share.
  if (path.size() > 2 && IsPathDelimiter(path[0]) && IsPathDelimiter(path[1]) && !IsPathDelimiter(path[2])) {
    size_t server_end = 2;
    while (server_end < path.size() && !IsPathDelimiter(path[server_end])) ++server_end;
    // A server without a share has no drive part, with or without a delimiter after it.
    if (server_end + 1 >= path.size()) return std::string();
    size_t share_end = server_end + 1;
    while (share_end < path.size() && !IsPathDelimiter(path[share_end])) ++share_end;
    // For "\\srv\shr\x" the server ends at 5 and the share at 9, which gives "//srv/shr".
    std::string out(path.substr(0, share_end));
    for (auto& c : out)
      if (c == '\\') c = '/';
    return out;
  }
  return std::string();
}

bool IsRelativePath(std::string_view path) { return !(IsPathDelimiter(path, 0) || HasDriveColon(path)); }

std::string ExpandFileName(std::string_view path) {
  if (path.empty()) return std::string();
  std::string native = NativePath(path);
  if (native.empty() || native.front() != '/') native = CurrentFolder() + "/" + native;
  return NormaliseAbsolute(native);
}

std::string CombinePath(std::string_view folder, std::string_view name) {
  if (folder.empty() || !IsRelativePath(name)) return std::string(name);
  return IncludeTrailingPathDelimiter(folder) + std::string(name);
}

std::string TPathUtils::GetParentDir(std::string_view path) {
  // Without this, "/a/b/" would give "/a/b", the folder itself, instead of its parent.
  std::string trimmed = ExcludeTrailingPathDelimiter(path);
  if (trimmed.size() == 1 && IsPathDelimiter(trimmed[0])) return trimmed;
  return ExtractFileDir(trimmed);
}

std::string TPathUtils::ExpandRelativePath(std::string_view base, std::string_view path) {
  if (path.empty()) return std::string();
  if (!IsRelativePath(path) || base.empty()) return ExpandFileName(path);
  // A relative base is itself taken from the current folder, since ExpandFileName sees the joined
  // path.
  return ExpandFileName(CombinePath(base, path));
}

std::string TPathUtils::GetTemporaryPath() { return GetTempPath(); }

}  // namespace lw
