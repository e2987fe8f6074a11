/*
 * Translates Windows-style paths into native ones through a process-wide table of drive letters.
 * Letters are stored and looked up in upper case, so either case finds the same folder.
 */
#include "Platform/PathMapping.h"

#include <cctype>

namespace lw {

DriveMap& DriveMap::Instance() {
  static DriveMap map = [] {
    DriveMap m;
    m.Set('C', "/");
    return m;
  }();
  return map;
}

void DriveMap::Set(char letter, std::string folder) {
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = std::move(folder);
}

void DriveMap::Clear() { drives_.clear(); }

bool DriveMap::Lookup(char letter, std::string& folder) const {
  auto it = drives_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (it == drives_.end()) return false;
  folder = it->second;
  return true;
}

bool HasDriveLetter(std::string_view path) {
  // Something like "C:x" is refused, so NativePath leaves its letter unmapped.
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path.size() == 2 || IsPathDelimiter(path[2]));
}

// With C mapped to "/", "C:\a\b" loses "C:", becomes "/a/b" and is returned as such. With D mapped
// to "/mnt/d/", "D:\a" gives "/mnt/d" + "/a".
std::string NativePath(std::string_view path) {
  std::string rest;
  std::string prefix;
  if (HasDriveLetter(path)) {
    std::string folder;
    if (DriveMap::Instance().Lookup(path[0], folder)) {
      prefix = folder;
      rest = std::string(path.substr(2));
    } else {
      rest = std::string(path);
    }
  } else {
    rest = std::string(path);
  }
  for (auto& c : rest)
    if (c == '\\') c = '/';
  if (prefix.empty()) return rest;
  // Join the mapped folder and the rest with exactly one "/".
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (rest.empty()) return prefix;
  if (rest.front() != '/') rest.insert(rest.begin(), '/');
  // Joining the root with a rest that already starts with "/" would double the delimiter.
  if (prefix == "/") return rest;
  return prefix + rest;
}

}  // namespace lw
