/*
 * Splits an acquired file set's CRLF-joined text into separate paths, giving an empty list when
 * there is no set.
 */
#include "PlugIns/FileAndMiscPackage/LWProjectFileSet.h"

#include "Platform/StrUtils.h"

namespace lw {

std::vector<std::string> TAcquiredFileSet::Files() const {
  std::vector<std::string> files;
  ILWFileSet* set = Get();
  if (!set) return files;
  for (const std::string& line : SplitString(set->GetFileListText(2, "\r\n"), "\r\n"))
    if (!line.empty()) files.push_back(line);
  return files;
}

}  // namespace lw
