#include "Host/PackageCatalog.h"

#include "Host/PackageIndex.h"
#include "Host/Reflection.h"
#include "Platform/StrUtils.h"

#include <algorithm>

namespace lw {

namespace {

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void TPackageCatalog::AddFolder(const std::string& folder, std::vector<std::string>& errors) {
  TPackageIndex index = TPackageIndex::Read(folder);
  bool changed = false;
  std::vector<std::string> names;
  for (const std::string& path : PackageFiles(folder)) {
    const std::string name = FileNameOf(path);
    names.push_back(name);
    TPackageFile file;
    file.path = path;
    // The identity is taken before the file is opened: a file replaced in
    // between is then one whose entry no longer matches, never one whose
    // entry describes another file.
    TPackageFileIdentity identity;
    const bool known = ReadPackageFileIdentity(path, identity);
    if (const TPackageIndexEntry* entry = known ? index.Find(name, identity) : nullptr) {
      file.isPackage = entry->isPackage;
      file.classIds = entry->classIds;
      files_.push_back(std::move(file));
      continue;
    }
    const size_t classesBefore = TSerializationRegistry::Classes().size();
    std::string error;
    file.opened = true;
    file.isPackage = loader_.LoadPackage(path, false, error);
    if (!file.isPackage && !error.empty()) {
      // A package that fails is not described: it is tried again, and its
      // failure reported, at every start.
      errors.push_back(error);
    } else if (known) {
      const std::vector<const TClassInfo*> classes = TSerializationRegistry::Classes();
      for (size_t i = classesBefore; i < classes.size(); ++i) file.classIds.push_back(classes[i]->PersistenceId());
      index.Set({name, identity, file.isPackage, file.classIds});
      changed = true;
    }
    files_.push_back(std::move(file));
  }
  const size_t entries = index.Entries().size();
  index.Keep(names);
  changed = changed || index.Entries().size() != entries;
  // An index that cannot be written (a read-only folder) leaves every start
  // opening the packages it would have described, as it did without one.
  if (changed) index.Write(folder);
}

void TPackageCatalog::Open(TPackageFile& file, std::vector<std::string>& errors) {
  if (file.opened) return;
  file.opened = true;
  std::string error;
  if (!loader_.LoadPackage(file.path, false, error) && !error.empty()) errors.push_back(error);
}

bool TPackageCatalog::OpenFor(const std::string& classId, std::vector<std::string>& errors) {
  bool found = false;
  for (TPackageFile& file : files_) {
    if (file.opened || !file.isPackage) continue;
    if (std::none_of(file.classIds.begin(), file.classIds.end(),
                     [&](const std::string& id) { return SameText(id, classId); }))
      continue;
    Open(file, errors);
    found = true;
  }
  return found;
}

void TPackageCatalog::OpenAll(std::vector<std::string>& errors) {
  // The files described as libraries too, as a start without an index
  // opens them: an entry is trusted for where to look first, never to
  // keep a package closed.
  for (TPackageFile& file : files_) Open(file, errors);
}

bool TPackageCatalog::AllOpen() const {
  return std::all_of(files_.begin(), files_.end(), [](const TPackageFile& f) { return f.opened; });
}

}  // namespace lw
