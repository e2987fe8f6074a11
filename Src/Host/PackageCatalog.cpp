#include "Host/PackageCatalog.h"

#include "Host/PackageIndex.h"
#include "Host/Reflection.h"
#include "Platform/StrUtils.h"

#include <dlfcn.h>

#include <algorithm>
#include <string_view>

namespace lw {

namespace {

// Where the shared object holding address (or the package of handle) is
// mapped.
const void* ImageOf(const void* address) {
  Dl_info info{};
  return address && ::dladdr(address, &info) ? info.dli_fbase : nullptr;
}
const void* ImageBase(void* handle) { return ImageOf(::dlsym(handle, "LWRegister")); }

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void TPackageCatalog::AddFolder(const std::string& folder, std::vector<std::string>& errors) {
  TPackageIndex index = TPackageIndex::Read(folder);
  struct TCandidate {
    std::string name;
    // The identity is taken before the file is opened: a file replaced in
    // between is then one whose entry no longer matches, never one whose
    // entry describes another file.
    TPackageFileIdentity identity;
    bool known = false;
    bool described = false;
  };
  std::vector<TCandidate> candidates;
  std::vector<std::string> names;
  const size_t first = files_.size();
  size_t undescribedEnd = 0;  // the files before it are opened now
  for (const std::string& path : PackageFiles(folder)) {
    TCandidate c;
    c.name = FileNameOf(path);
    c.known = ReadPackageFileIdentity(path, c.identity);
    TPackageFile file;
    file.path = path;
    if (const TPackageIndexEntry* entry = c.known ? index.Find(c.name, c.identity) : nullptr) {
      c.described = true;
      file.isPackage = entry->isPackage;
      file.classIds = entry->classIds;
    } else {
      undescribedEnd = candidates.size() + 1;
    }
    names.push_back(c.name);
    candidates.push_back(std::move(c));
    files_.push_back(std::move(file));
  }
  // A file that must be learnt is opened, and with it every file before it
  // (of this folder and the ones before), so packages register in the
  // order of a start that opens them all.
  bool changed = false;
  const size_t openEnd = undescribedEnd == 0 ? 0 : first + undescribedEnd;
  for (size_t i = 0; i < openEnd; ++i) {
    TPackageFile& file = files_[i];
    if (i < first || candidates[i - first].described) {
      Open(file, errors);
      continue;
    }
    const TCandidate& c = candidates[i - first];
    const size_t classesBefore = TSerializationRegistry::Classes().size();
    std::string error;
    file.opened = true;
    file.isPackage = loader_.LoadPackage(file.path, false, error);
    if (!file.isPackage && !error.empty()) {
      // A package that fails is not described: it is tried again, and its
      // failure reported, at every start.
      errors.push_back(error);
    } else if (c.known) {
      // The package's own classes: a class of the host (or of a library)
      // that its registration was the first to register is the host's, and
      // classes without an id (abstract bases) are never looked up by one.
      const void* base = file.isPackage ? ImageBase(loader_.Packages().back().handle) : nullptr;
      const std::vector<const TClassInfo*> classes = TSerializationRegistry::Classes();
      for (size_t k = classesBefore; k < classes.size(); ++k)
        if (!classes[k]->PersistenceId().empty() && ImageOf(classes[k]) == base)
          file.classIds.push_back(classes[k]->PersistenceId());
      index.Set({c.name, c.identity, file.isPackage, file.classIds});
      changed = true;
    }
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

bool TPackageCatalog::SharesClassIds() const {
  // Ids are compared folded to ASCII lower case (most are lower case
  // already and are compared as they stand); one that is not ASCII counts
  // as shared, so that no folding is assumed for it.
  std::vector<std::string> foldedCopies;
  std::vector<std::string_view> ids;
  for (const TPackageFile& file : files_)
    for (const std::string& id : file.classIds) {
      bool upper = false;
      for (const char c : id) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
        upper = upper || (c >= 'A' && c <= 'Z');
      }
      if (!upper) {
        ids.push_back(id);
        continue;
      }
      std::string folded = id;
      for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      foldedCopies.push_back(std::move(folded));
    }
  for (const std::string& folded : foldedCopies) ids.push_back(folded);
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

bool TPackageCatalog::AllOpen() const {
  return std::all_of(files_.begin(), files_.end(), [](const TPackageFile& f) { return f.opened; });
}

}  // namespace lw
