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

// What a walk does after an entry.
enum class TWalkStep {
  Continue,    // goes on (into the entry first, when it is a folder)
  SkipFolder,  // goes on without entering the entry (a folder)
  Stop,        // ends the walk
};

// The calls of a walk that tells where each folder's contents end.
struct TTreeVisitor {
  // Each entry as WalkTree visits it.
  std::function<TWalkStep(const TTreeEntry&)> Visit;
  // A folder the walk entered, once its contents have been visited (for a
  // subfolder that cannot be read, straight after it); not for the root.
  // False ends the walk. May be empty.
  std::function<bool(const TTreeEntry&)> Leave;
};

// WalkTree with those calls: the same entries in the same order, the same
// loops not entered, and the same result.
bool WalkTree(const std::string& root, const TTreeVisitor& visitor);

}  // namespace lw
