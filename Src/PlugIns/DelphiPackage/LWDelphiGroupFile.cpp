#include "PlugIns/DelphiPackage/LWDelphiGroupFile.h"

#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "Platform/TextLines.h"

#include <string_view>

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
  // first rule for a name wins, as a replaced entry is a path.
  for (; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (items.empty()) break;
    const std::string target = Trim(line.substr(0, colon));
    if (SameText(target, "default")) continue;
    for (std::string& item : items) {
      if (SameText(item, target)) {
        item = TPathUtils::ExpandRelativePath(baseFolder, Trim(line.substr(colon + 1)));
        break;
      }
    }
  }
  return items;
}

}  // namespace lw
