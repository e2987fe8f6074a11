// Delphi-style file searches: FindFirst, FindNext and FindClose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/FileTimes.h"

namespace lw {

struct TSearchEntry {
  std::string Name;
  int64_t Size = 0;
  uint32_t Attr = 0;
  TFileTime Time;
};

// One search. Name, Size, Attr and Time describe the entry found last.
// The whole listing is read by FindFirst and handed out in name order
// (ignoring letter case), so runs over the same folder are repeatable.
struct TSearchRec {
  std::string Name;
  int64_t Size = 0;
  uint32_t Attr = 0;
  TFileTime Time;  // last write

  // Time as a local TDateTime value.
  double TimeStamp() const;

  // The entries not handed out yet; owned by the search.
  std::shared_ptr<std::vector<TSearchEntry>> Pending;
  size_t Next = 0;
};

// Which entries get the flags stored beside the file (hidden, system,
// archive) read: every entry, or only folders, for callers that tell files
// from folders and never look at a file's stored flags (a listing to copy),
// which saves one system call per file.
enum class TStoredFlags { AllEntries, FoldersOnly };

// Starts a search for pathWithMask ("folder/*.txt", "folder\\name", "C:\\x\\*.*").
// An entry whose attributes include faHidden, faSysFile or faDirectory is
// found only when attrMask has that bit; other entries are always found.
// "." and ".." are found like any other directory whose name matches.
// Returns 0 with the first entry in rec, or the Windows error (also the
// last error): 2 when nothing matches, 3 when the folder does not exist.
// With TStoredFlags::FoldersOnly a file shows faHidden only for a dot name
// and is found whatever its stored flags say.
int FindFirst(const std::string& pathWithMask, uint32_t attrMask, TSearchRec& rec,
              TStoredFlags storedFlags = TStoredFlags::AllEntries);
// The next entry: 0, or 18 (no more files) at the end.
int FindNext(TSearchRec& rec);
// Releases the listing.
void FindClose(TSearchRec& rec);

}  // namespace lw
