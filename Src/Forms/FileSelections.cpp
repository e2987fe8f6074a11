/*
 * Turns saved text lines into file or folder selections, turns those back into text, and expands
 * them into lists of file names. SplitSelectionLine cuts a line into seven values, the
 * TFileSelection constructor stores them, and AsString writes them in the same order, so the three
 * have to change together. ProcessSelection adds a single file directly or sends a folder through
 * ProcessFolder to the recursive WalkFolder. TFileSelectionList owns its selections and finds them
 * by their display text plus destination.
 */
#include "Forms/FileSelections.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"

#include <filesystem>
#include <set>

namespace lw {

namespace {

constexpr int kFieldCount = 7;

// NUL is left out here although EndsUnquotedValue stops at it. SplitSelectionLine cuts its text at
// the first NUL, as its loop could not get past one.
bool IsSkippable(char c) {
  auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

bool EndsUnquotedValue(char c) { return static_cast<unsigned char>(c) <= 32 || c == ','; }

std::string Quoted(const std::string& value) { return "\"" + ReplaceAll(value, "\"", "\"\"") + "\""; }

std::string YesNo(bool value) { return value ? "YES" : "NO"; }

// The folder with one trailing delimiter, in the style the path uses.
std::string WithTrailingDelimiter(const std::string& path) {
  // An empty path stays empty, so its searches run in the current folder; a delimiter would turn
  // it into the root.
  if (path.empty() || IsPathDelimiter(path.back())) {
    return path;
  }
  // C:\a gets a backslash, while C:/a, and a bare name such as data, get a slash.
  bool windowsStyle = path.find('\\') != std::string::npos && path.find('/') == std::string::npos;
  return path + (windowsStyle ? "\\" : "/");
}

// The names of the entries a search for pattern finds, with their attributes.
std::vector<std::pair<std::string, uint32_t>> Search(const std::string& pattern, uint32_t attrMask) {
  // All entries are gathered before returning, so WalkFolder recurses with no search still open.
  std::vector<std::pair<std::string, uint32_t>> found;
  TSearchRec rec;
  if (FindFirst(pattern, attrMask, rec) == 0) {
    do {
      found.emplace_back(rec.Name, rec.Attr);
    } while (FindNext(rec) == 0);
  }
  FindClose(rec);
  return found;
}

// Adds the files of path, then those of its subfolders, depth first. The set visited is shared by
// the whole recursion and holds resolved folder paths, which ends loops made by links.
void WalkFolder(TStringList& list, const std::string& path, const std::string& pattern, bool recurse,
                const RegularExpression* expression, bool includeHidden, std::set<std::string>& visited) {
  std::string folder = WithTrailingDelimiter(path);
  std::error_code ec;
  std::string real = std::filesystem::weakly_canonical(NativePath(folder), ec).string();
  // A folder that cannot be resolved is still searched, just not remembered.
  if (!ec && !visited.insert(real).second) {
    return;  // reached again through a link
  }
  const uint32_t hiddenBits = includeHidden ? faHidden | faSysFile : 0u;
  // With an expression the search takes every name and IsMatch does the filtering; otherwise the
  // search itself applies the pattern.
  for (const auto& [name, attr] : Search(folder + (expression ? "*.*" : pattern), hiddenBits)) {
    if ((attr & faDirectory) != 0) {
      continue;
    }
    if (expression == nullptr || expression->IsMatch(name)) {
      list.Add(folder + name);
    }
  }
  if (!recurse) {
    return;
  }
  // Subfolders need a search of their own with "*.*", because a pattern such as *.txt would miss
  // folders with other names.
  for (const auto& [name, attr] : Search(folder + "*.*", faDirectory | hiddenBits)) {
    if ((attr & faDirectory) != 0 && name != "." && name != "..") {
      WalkFolder(list, folder + name, pattern, recurse, expression, includeHidden, visited);
    }
  }
}

}  // namespace

std::string GenerateSelectionString(const std::string& path, const std::string& pattern) {
  return pattern.empty() ? path : path + " <" + pattern + ">";
}

// Values are separated by commas or blanks, and a doubled quote inside quotes stands for one. The
// text a,"b ""c""", gives three values: a, then b "c", then an empty one for the comma that ends
// the line. An unclosed quote runs to the end of the line.
std::vector<std::string> SplitSelectionLine(const std::string& text) {
  // Like a C string, the line ends at a NUL character.
  const std::string line = text.substr(0, text.find('\0'));
  std::vector<std::string> values;
  size_t p = 0;
  const size_t n = line.size();
  while (p < n && IsSkippable(line[p])) ++p;
  while (p < n) {
    std::string value;
    if (line[p] == '"') {
      ++p;
      while (p < n) {
        if (line[p] == '"') {
          if (p + 1 < n && line[p + 1] == '"') {
            value += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        value += line[p++];
      }
    } else {
      // For a,,b this scan stops at once on the second comma, which yields the empty middle value.
      size_t start = p;
      while (p < n && !EndsUnquotedValue(line[p])) ++p;
      value = line.substr(start, p - start);
    }
    values.push_back(value);
    while (p < n && IsSkippable(line[p])) ++p;
    if (p < n && line[p] == ',') {
      if (p + 1 == n) {
        values.emplace_back();
      }
      ++p;
      while (p < n && IsSkippable(line[p])) ++p;
    }
  }
  return values;
}

// ---- TFileSelection ----

TFileSelection::TFileSelection(const std::string& line) {
  // An empty line is accepted and leaves the member defaults in place.
  if (line.empty()) {
    return;
  }
  std::vector<std::string> values = SplitSelectionLine(line);
  if (values.size() != kFieldCount) {
    throw EFileSelectionError("Invalid data, expecting 7 strings: \"" + line + "\"");
  }
  // The kind is compared with exact case, and whatever is not FOLDER counts as a file; the YES
  // flags ignore case.
  is_folder_ = values[0] == "FOLDER";
  size_ = values[1];
  path_ = values[2];
  pattern_ = values[3];
  recurse_ = SameText(values[4], "YES");
  destination_ = values[5];
  is_regexpr_ = SameText(values[6], "YES");
}

// Normalizes the stored pattern as well as returning it: a file has none, and a folder without one
// gets "*.*". GetSelection and AsString therefore can change pattern_ too.
std::string TFileSelection::GetRegExprPattern() {
  if (!is_folder_) {
    pattern_.clear();
  } else if (pattern_.empty()) {
    pattern_ = "*.*";
  }
  return pattern_;
}

// A folder C:\src without a pattern reads "C:\src <*.*>"; a file gives its bare path, which
// ProcessSelection relies on for its existence check.
std::string TFileSelection::GetSelection() { return GenerateSelectionString(path_, GetRegExprPattern()); }

std::string TFileSelection::AsString() {
  const std::string values[kFieldCount] = {is_folder_ ? "FOLDER" : "FILE",
                                           size_,
                                           path_,
                                           GetRegExprPattern(),
                                           YesNo(recurse_),
                                           destination_,
                                           YesNo(is_regexpr_)};
  std::string line;
  for (const std::string& value : values) {
    // Quoted returns at least two quote characters, so line is empty only before the first value
    // and no comma is lost.
    line += (line.empty() ? "" : ",") + Quoted(value);
  }
  return line;
}

void TFileSelection::ProcessSelection(TStringList& list) {
  if (is_folder_) {
    ProcessFolder(list, path_, GetRegExprPattern(), recurse_, is_regexpr_, true);
    return;
  }
  std::string file = GetSelection();
  if (FileExists(file)) {
    list.Add(file);
  }
}

void TFileSelection::ProcessFolder(TStringList& list, const std::string& path, const std::string& pattern, bool recurse,
                                   bool isRegExpr, bool includeHidden) {
  RegularExpressionPtr expression;
  if (isRegExpr) {
    // Compiled once for the whole walk. WalkFolder only borrows the pointer, and null tells it to
    // use the pattern as a wildcard.
    expression = RegEx::NewRegularExpression(pattern, roIgnoreCase);
  }
  // The set lives for one call, so two selections covering the same folder each list its files.
  std::set<std::string> visited;
  WalkFolder(list, path, pattern, recurse, expression.get(), includeHidden, visited);
}

// ---- TFileSelectionList ----

TFileSelectionList::TFileSelectionList(const TStringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    AddSelection(lines[i]);
  }
}

TFileSelectionList::TFileSelectionList(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    AddSelection(line);
  }
}

TFileSelectionList::TFileSelectionList(const std::string& fileName) {
  TStringList lines;
  lines.LoadFromFile(fileName);
  for (int i = 0; i < lines.Count(); ++i) {
    AddSelection(lines[i]);
  }
}

TFileSelection& TFileSelectionList::AddSelection(const std::string& line) {
  // The line is parsed before anything is stored, so a malformed one throws and leaves the list as
  // it was.
  return AddSelection(std::make_unique<TFileSelection>(line));
}

TFileSelection& TFileSelectionList::AddSelection(std::unique_ptr<TFileSelection> selection) {
  selections_.push_back(std::move(selection));
  // The selection lives on the heap, so this reference survives growth of the vector and ends when
  // the selection is deleted.
  return *selections_.back();
}

void TFileSelectionList::SaveSelections(TStringList& lines) const {
  lines.Clear();
  for (const auto& selection : selections_) {
    lines.Add(selection->AsString());
  }
}

void TFileSelectionList::SaveSelections(std::vector<std::string>& lines) const {
  lines.clear();
  for (const auto& selection : selections_) {
    lines.push_back(selection->AsString());
  }
}

void TFileSelectionList::SaveSelectionsToFile(const std::string& fileName) const {
  std::string text;
  for (const auto& selection : selections_) {
    text += selection->AsString() + "\r\n";
  }
  TFileWriter::SaveToFile(fileName, text, true, TEncoding::UTF16LE());
}

// Copies each selection through its text form, so the clone shares no objects with this list and
// receives just the seven values AsString writes.
std::unique_ptr<TFileSelectionList> TFileSelectionList::Clone() const {
  auto clone = std::make_unique<TFileSelectionList>();
  for (const auto& selection : selections_) {
    clone->AddSelection(selection->AsString());
  }
  return clone;
}

bool TFileSelectionList::DoesSelectionExist(const std::string& fullPath, const std::string& destination) const {
  return FindSelection(fullPath, destination) != nullptr;
}

// fullPath must have the form GetSelection returns, pattern included for a folder, and both
// comparisons are case-sensitive. The first match wins, and the list keeps ownership of it.
TFileSelection* TFileSelectionList::FindSelection(const std::string& fullPath, const std::string& destination) const {
  if (fullPath.empty()) {
    return nullptr;
  }
  for (const auto& selection : selections_) {
    if (selection->GetSelection() == fullPath && selection->Destination() == destination) {
      return selection.get();
    }
  }
  return nullptr;
}

void TFileSelectionList::DeleteSelection(const std::string& fullPath, const std::string& destination) {
  TFileSelection* found = FindSelection(fullPath, destination);
  for (auto it = selections_.begin(); it != selections_.end(); ++it) {
    // Without a match found is null, which equals no stored selection, so nothing is erased.
    if (it->get() == found) {
      selections_.erase(it);
      return;
    }
  }
}

TFileSelection& TFileSelectionList::GetSelectionAtIndex(int index) const {
  if (index < 0 || index >= GetSelectionCount()) {
    throw std::out_of_range("Index out of bounds");
  }
  return *selections_[index];
}

}  // namespace lw
