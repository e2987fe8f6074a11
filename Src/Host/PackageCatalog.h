// The packages of lwrun's folders, each opened when a run first needs it.
//
// Adding a folder reads its index (Host/PackageIndex.h) and opens at once
// every package file the index does not describe as the file is now,
// learning which classes it registers (and every file before it, so that
// packages register in their order); the folder's index is written back
// when that changed. The other packages stay closed until a class id one of
// them registered is asked for (OpenFor) or everything is needed (OpenAll).
// An index only ever says where to look first: an id it places nowhere, or
// in a package that then does not register it, leads to opening them all.
#pragma once

#include "Host/PackageLoader.h"

#include <string>
#include <vector>

namespace lw {

class TPackageCatalog {
 public:
  explicit TPackageCatalog(TPackageLoader& loader) : loader_(loader) {}

  void AddFolder(const std::string& folder, std::vector<std::string>& errors);
  // Opens the closed packages whose entries name classId; false when there
  // is none.
  bool OpenFor(const std::string& classId, std::vector<std::string>& errors);
  // Opens every file not open yet, in the order of the folders and of
  // their files (PackageFiles).
  void OpenAll(std::vector<std::string>& errors);
  bool AllOpen() const;
  // True when two package files (or one twice) registered the same class
  // id: the first registered is the one found, so such packages must open
  // in their order, which opening on demand does not keep.
  bool SharesClassIds() const;

 private:
  struct TPackageFile {
    std::string path;
    bool isPackage = true;
    bool opened = false;
    std::vector<std::string> classIds;
  };
  void Open(TPackageFile& file, std::vector<std::string>& errors);

  TPackageLoader& loader_;
  std::vector<TPackageFile> files_;
};

}  // namespace lw
