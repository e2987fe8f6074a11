/*
 * Implements the parts of a project that actions work with: property sets, file sets and the
 * lookup that finds them by name. A file set turns its rules into a sorted list of paths on first
 * use, then answers from that list until RefreshFileSet computes it again. Property values and
 * file lists are guarded by a mutex in their own object and handed out as copies, so a result does
 * not change under its caller. The lookup service searches the project's lists and counts the
 * objects it has given out.
 */
#include "Host/Project.h"

#include "Platform/DirectoryTree.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Platform/FileSearch.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <set>

#include <filesystem>

namespace lw {

// ------------------------------------------------------------- property sets

std::vector<std::pair<std::string, std::string>> TProjectPropertySet::GetValues() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_;
}

// On a miss value keeps what the caller put in it, so a default can be set beforehand.
bool TProjectPropertySet::GetValue(const std::string& name, std::string& value) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [n, v] : values_)
    if (SameText(n, name)) {
      value = v;
      return true;
    }
  return false;
}

// A replaced value keeps its position and the first spelling of its name: setting "Path" and then
// "PATH" leaves one entry, "Path", with the second value.
void TProjectPropertySet::SetValue(const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [n, v] : values_)
    if (SameText(n, name)) {
      v = value;
      return;
    }
  values_.emplace_back(name, value);
}

void TProjectPropertySet::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.clear();
}

// ------------------------------------------------------------ object service

std::shared_ptr<ILWProjectObject> TProjectObjectService::AcquireProjectObject(const std::string& name,
                                                                              const std::string& kind) {
  if (!project_) return nullptr;
  std::shared_ptr<ILWProjectObject> found;
  if (SameText(kind, kFileSetObject)) {
    for (const auto& f : project_->fileSets)
      if (SameText(f->GetName(), name)) found = f;
  } else if (SameText(kind, kPropertySetObject)) {
    for (const auto& p : project_->propertySets)
      if (SameText(p->GetName(), name)) found = p;
  }
  // A miss is not counted, so a caller that got nullptr has nothing to give back.
  if (found) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++outstanding_;
  }
  return found;
}

void TProjectObjectService::ReleaseProjectObject(const std::shared_ptr<ILWProjectObject>& object) {
  if (!object) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (outstanding_ > 0) --outstanding_;
}

std::vector<std::string> TProjectObjectService::GetObjectNames(const std::string& kind) const {
  std::vector<std::string> names;
  if (!project_) return names;
  if (SameText(kind, kFileSetObject))
    for (const auto& f : project_->fileSets) names.push_back(f->GetName());
  if (SameText(kind, kPropertySetObject))
    for (const auto& p : project_->propertySets) names.push_back(p->GetName());
  return names;
}

int TProjectObjectService::OutstandingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outstanding_;
}

// ----------------------------------------------------------------- file sets

TProjectFileSet::TProjectFileSet(std::string name, std::string baseFolder, std::vector<TFileSetRule> rules)
    : name_(std::move(name)), baseFolder_(std::move(baseFolder)), rules_(std::move(rules)) {}

void TProjectFileSet::EnsureLoaded() const {
  // The lock is held while Compute runs, so threads that ask at the same time share one
  // computation. Compute must therefore never take this mutex, for example through GetFiles,
  // because it is not recursive. If Compute throws, loaded_ stays false and the next call tries
  // again.
  std::lock_guard<std::mutex> lock(mutex_);
  if (loaded_) return;
  files_ = Compute();
  loaded_ = true;
}

void TProjectFileSet::RefreshFileSet(TLWAction*) {
  // Computed before the lock is taken, so readers can still get the previous list during a long
  // folder walk.
  auto files = Compute();
  std::lock_guard<std::mutex> lock(mutex_);
  files_ = std::move(files);
  loaded_ = true;
}

std::vector<std::string> TProjectFileSet::GetFiles() const {
  EnsureLoaded();
  std::lock_guard<std::mutex> lock(mutex_);
  return files_;
}

int TProjectFileSet::GetFileCount() const { return static_cast<int>(GetFiles().size()); }

std::string TProjectFileSet::GetFileListText(int kind, const std::string& separator) const {
  auto files = GetFiles();
  std::string base = baseFolder_;
  if (!base.empty() && base.back() != '/') base += '/';
  std::string text;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i) text += separator;
    // Kind 1 gives paths below the base folder: with base "/src" the file "/src/a/b.c" is written
    // as "a/b.c". A file outside the base keeps its full path.
    if (kind == 1 && StartsText(base, files[i])) text += files[i].substr(base.size());
    else text += files[i];
  }
  return text;
}

namespace {

// Searches the whole rule list, so an Exclude rule works the same before or after the Include rule
// it limits.
bool IsExcluded(const std::vector<TFileSetRule>& rules, const std::string& relativePath) {
  std::string name = ExtractFileName(relativePath);
  for (const auto& r : rules) {
    if (r.kind != TFileSetRule::Kind::Exclude) continue;
    std::string mask = NativePath(r.pattern);
    // A mask with a folder part matches the path below the base folder;
    // a bare mask matches the file name in any folder.
    if (mask.find('/') != std::string::npos ? MatchesMask(relativePath, mask) : MatchesMask(name, mask)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> TProjectFileSet::Compute() const {
  std::string base = ExcludeTrailingPathDelimiter(NativePath(baseFolder_));
  // The set gives the sorted order and drops a file that several rules find.
  std::set<std::string> found;
  std::string prefix = base;
  prefix.push_back('/');
  auto relative = [&](const std::string& path) {
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
  };
  for (const auto& r : rules_) {
    switch (r.kind) {
      case TFileSetRule::Kind::File: {
        std::string path = NativePath(r.pattern);
        if (IsRelativePath(path)) path = CombinePath(base, path);
        // A path named by a File rule goes in even when an Exclude rule matches it or no such file
        // exists.
        found.insert(path);
        break;
      }
      case TFileSetRule::Kind::Include: {
        std::string pattern = NativePath(r.pattern);
        std::string folder = ExtractFileDir(pattern);
        std::string name = ExtractFileName(pattern);
        if (folder.empty()) folder = base;
        else if (IsRelativePath(folder)) folder = CombinePath(base, folder);
        // A pattern without a file name part stands for every file of its folder.
        const std::string mask = name.empty() ? std::string(1, '*') : name;
        if (r.recurse) {
          WalkTree(folder, [&](const TTreeEntry& e) {
            if (!(e.Attr & faDirectory) && MatchesMask(e.Name, mask) && !IsExcluded(rules_, relative(e.Path)))
              found.insert(e.Path);
            return true;
          });
        } else {
          TSearchRec rec;
          for (int rc = FindFirst(CombinePath(folder, mask), faAnyFile & ~faDirectory, rec); rc == 0;
               rc = FindNext(rec)) {
            std::string path = CombinePath(folder, rec.Name);
            if (!IsExcluded(rules_, relative(path))) found.insert(path);
          }
          FindClose(rec);
        }
        break;
      }
      case TFileSetRule::Kind::Exclude: break;
    }
  }
  return std::vector<std::string>(found.begin(), found.end());
}

uint64_t TProjectFileSet::GetTotalSize() const {
  uint64_t total = 0;
  std::error_code ec;
  for (const auto& f : GetFiles()) {
    auto size = std::filesystem::file_size(f, ec);
    // A file that cannot be measured, such as one deleted since the list was computed, adds
    // nothing to the sum.
    if (!ec) total += size;
  }
  return total;
}

}  // namespace lw
