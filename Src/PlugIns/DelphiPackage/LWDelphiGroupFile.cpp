#include "PlugIns/DelphiPackage/LWDelphiGroupFile.h"

#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "Platform/TextLines.h"

#include <set>
#include <string_view>
#include <unordered_map>

namespace lw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The names of one list line, split at runs of blanks; a lone "\" (the
// mark that the list goes on) ends the line's names.
void AddNames(std::string_view text, std::vector<std::string>& items) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (start == i) break;
    const std::string_view name = text.substr(start, i - start);
    if (name == "\\") break;
    items.emplace_back(name);
  }
}

bool EndsWithBackslash(const std::string& line) { return !line.empty() && line.back() == '\\'; }

}  // namespace

std::vector<std::string> GetGroupItems(const std::string& fileName) {
  std::vector<std::string> items;
  const std::vector<std::string> lines = SplitLines(TFileReader::LoadFromFile(fileName));
  const std::string baseFolder = ExtractFileDir(fileName);

  size_t i = 0;
  // Lines before the project list are ignored.
  for (; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.rfind("PROJECTS", 0) != 0) continue;
    const size_t equals = line.find('=');
    AddNames(equals == std::string::npos ? std::string_view() : std::string_view(line).substr(equals + 1), items);
    bool goesOn = EndsWithBackslash(line);
    ++i;
    while (goesOn && i < lines.size()) {
      const std::string next = Trim(lines[i]);
      AddNames(next, items);
      goesOn = EndsWithBackslash(next);
      ++i;
    }
    break;
  }

  // Rules "target: source" give listed projects their source files; the
  // first rule for a name wins, as a replaced entry is a path. The entries
  // are found by their case-folded text, each name's positions in list
  // order, so a group of thousands of projects is read in one pass.
  std::unordered_map<std::string, std::set<size_t>> positions;
  for (size_t n = 0; n < items.size(); ++n) positions[FoldCase(items[n])].insert(n);
  for (; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (items.empty()) break;
    const std::string target = Trim(line.substr(0, colon));
    if (SameText(target, "default")) continue;
    auto found = positions.find(FoldCase(target));
    if (found == positions.end() || found->second.empty()) continue;
    const size_t n = *found->second.begin();
    found->second.erase(found->second.begin());
    items[n] = TPathUtils::ExpandRelativePath(baseFolder, Trim(line.substr(colon + 1)));
    positions[FoldCase(items[n])].insert(n);
  }
  return items;
}

}  // namespace lw
