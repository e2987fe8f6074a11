/*
 * Turns a folder into a sorted snapshot and then hands it out entry by entry. FindFirst reads the
 * folder once, drops what the mask or the attributes rule out, sorts the rest and keeps it in the
 * search record; FindNext only steps an index through that list. Changes made to the folder after
 * FindFirst therefore do not show up in a running search.
 */
#include "Platform/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "Platform/AtomicFile.h"
#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileErrors.h"
#include "Platform/FileMask.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {
namespace {

// The bits that hide an entry unless the search asks for them.
constexpr uint32_t kSpecialAttributes = faHidden | faSysFile | faDirectory;

// The second comparison fixes the order of names that differ only in case: "README" and "readme"
// tie in CompareText, and byte order then puts "README" first.
bool NameLess(const TSearchEntry& a, const TSearchEntry& b) {
  int c = CompareText(a.Name, b.Name);
  return c != 0 ? c < 0 : a.Name < b.Name;
}

void Hand(TSearchRec& rec, const TSearchEntry& e) {
  rec.Name = e.Name;
  rec.Size = e.Size;
  rec.Attr = e.Attr;
  rec.Time = e.Time;
}

TFileTime LastWriteOf(const struct stat& st) {
  return TFileTime(std::chrono::duration_cast<TFileTime::duration>(std::chrono::seconds(st.st_mtim.tv_sec) +
                                                                   std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

}  // namespace

double TSearchRec::TimeStamp() const { return FileTimeToDateTime(Time); }

int FindFirst(const std::string& pathWithMask, uint32_t attrMask, TSearchRec& rec, TStoredFlags storedFlags) {
  FindClose(rec);
  std::string native = NativePath(pathWithMask);
  std::string folder = ExtractFilePath(native);
  std::string mask = ExtractFileName(native);
  // Only opendir needs the "."; folder itself stays empty, so folder + name below is still a valid
  // relative path.
  std::string open_folder = folder.empty() ? "." : folder;
  if (mask.empty()) {
    SetLastError(kErrorFileNotFound);
    return kErrorFileNotFound;
  }

  DIR* dir = ::opendir(open_folder.c_str());
  if (!dir) {
    int err = errno;
    uint32_t code = err == ENOENT || err == ENOTDIR ? kErrorPathNotFound : WinErrorFromErrno(err);
    SetLastError(code);
    return static_cast<int>(code);
  }
  // With attrMask = faDirectory this leaves faHidden and faSysFile, so a plain folder is found and
  // a hidden one is skipped.
  uint32_t excluded = ~attrMask & kSpecialAttributes;
  auto entries = std::make_shared<std::vector<TSearchEntry>>();
  const int fd = ::dirfd(dir);
  while (dirent* d = ::readdir(dir)) {
    std::string name = d->d_name;
    if (!MatchesMask(name, mask) || IsPendingFileName(name)) continue;
    // One status of the entry, a second only for a link (which reports
    // what it points at; a dangling one only the link bit).
    struct stat st {};
    if (::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // removed while listing
    uint32_t attrs = 0;
    if (S_ISLNK(st.st_mode)) {
      attrs |= faSymLink;
      struct stat target {};
      if (::fstatat(fd, d->d_name, &target, 0) == 0) st = target;
    } else if (storedFlags == TStoredFlags::AllEntries || S_ISDIR(st.st_mode)) {
      // Links cannot carry user extended attributes on Linux.
      attrs |= ReadStoredDosAttributes(folder + name);
    }
    if (S_ISDIR(st.st_mode)) attrs |= faDirectory;
    // st still describes a link only when its target could not be reached, and a link's own mode
    // bits say nothing about write access.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) attrs |= faReadOnly;
    if (IsDotHiddenName(name)) attrs |= faHidden;
    if (attrs == 0) attrs = faNormal;
    if (attrs & excluded) continue;
    TSearchEntry e;
    e.Name = std::move(name);
    e.Attr = attrs;
    e.Size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
    e.Time = LastWriteOf(st);
    entries->push_back(std::move(e));
  }
  ::closedir(dir);
  // Pending is still null here, so a FindNext after this failure reports no more files.
  if (entries->empty()) {
    SetLastError(kErrorFileNotFound);
    return kErrorFileNotFound;
  }
  std::sort(entries->begin(), entries->end(), NameLess);
  rec.Pending = std::move(entries);
  rec.Next = 1;
  Hand(rec, (*rec.Pending)[0]);
  return 0;
}

int FindNext(TSearchRec& rec) {
  if (!rec.Pending || rec.Next >= rec.Pending->size()) {
    SetLastError(kErrorNoMoreFiles);
    return kErrorNoMoreFiles;
  }
  Hand(rec, (*rec.Pending)[rec.Next++]);
  return 0;
}

// Copies of a record share one listing but keep their own Next, so closing one does not end the
// others.
void FindClose(TSearchRec& rec) {
  rec.Pending.reset();
  rec.Next = 0;
}

}  // namespace lw
