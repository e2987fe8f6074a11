// Deleting and walking folder trees.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lw {

// Deletes a folder with everything in it (or a single file or link). Links
// are never followed: a link is removed, its target is left alone. The
// Windows refusals hold inside the tree too: a read-only file or folder is
// not deleted (error 5), and the folders above it stay. Everything else
// that can go is deleted; false with the last error of the first failure.
bool DeleteTree(const std::string& path);

struct TTreeEntry {
  std::string Path;          // full path, composed with "/"
  std::string RelativePath;  // below the walked folder, composed with "/"
  std::string Name;
  uint32_t Attr = 0;  // GetFileAttributes of the entry
  int Depth = 0;      // 0 for the entries of the walked folder itself
  // A link to a folder that is already on the current path: the walk
  // reports it but does not descend, so loops of links end.
  bool IsLoop = false;
};

// Visits every entry below root, each folder before its contents, entries
// in name order (ignoring case). Links to folders are followed; a folder
// already on the current path (same device and inode) is reported with
// IsLoop and not entered. The visitor returns false to stop the walk.
// False with the last error when root cannot be read; a subfolder that
// cannot be read is reported and skipped.
bool WalkTree(const std::string& root, const std::function<bool(const TTreeEntry&)>& visit);

}  // namespace lw
