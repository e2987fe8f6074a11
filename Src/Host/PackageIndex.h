// What the package files of a folder register, learnt when each was last
// opened, so that a start opens only the packages its project uses.
//
// The index is a text file in the package folder itself (kPackageIndexName).
// Each entry names a file of the folder with its identity when it was
// opened (device, inode, size and modification time): an entry is used only
// while the file still has that identity, so a package that was rebuilt,
// replaced or renamed is opened again and learnt anew. (The change time is
// left out: every hard link made to a file or removed changes it, and
// program folders are often made of links.) A missing, unreadable or
// malformed index is an empty one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

inline constexpr const char* kPackageIndexName = "lwrun-packages.index";

struct TPackageFileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const TPackageFileIdentity&) const = default;
};

// The identity of the file at path; false when it cannot be read.
bool ReadPackageFileIdentity(const std::string& path, TPackageFileIdentity& identity);

struct TPackageIndexEntry {
  std::string fileName;  // the name in the folder, no path
  TPackageFileIdentity identity;
  // False for a library of the folder that exports no LWRegister (LWForms):
  // it is never opened as a package.
  bool isPackage = true;
  // The persistence ids of the classes the package registered (actions and
  // the settings objects project files name), in registration order.
  std::vector<std::string> classIds;
  bool operator==(const TPackageIndexEntry&) const = default;
};

class TPackageIndex {
 public:
  // The index of folder; empty when there is none or it cannot be read
  // whole.
  static TPackageIndex Read(const std::string& folder);
  // Writes the index into folder through the replace layer; false (with
  // error) when it cannot be written.
  bool Write(const std::string& folder, std::string* error = nullptr) const;

  // The text the file holds, and its reader: a text that is not an index
  // as Format writes it, to its last line, gives false.
  std::string Format() const;
  static bool Parse(const std::string& text, TPackageIndex& index);

  // The entry of fileName, only when it was made for the file as it is now.
  const TPackageIndexEntry* Find(const std::string& fileName, const TPackageFileIdentity& identity) const;
  void Set(TPackageIndexEntry entry);
  // Drops the entries of files not in fileNames.
  void Keep(const std::vector<std::string>& fileNames);

  const std::vector<TPackageIndexEntry>& Entries() const { return entries_; }
  bool operator==(const TPackageIndex&) const = default;

 private:
  std::vector<TPackageIndexEntry> entries_;
};

}  // namespace lw
