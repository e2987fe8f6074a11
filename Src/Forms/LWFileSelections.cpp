#include "Forms/LWFileSelections.h"

#include "Platform/AtomicFile.h"
#include "Platform/DirectoryTree.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"

#include <filesystem>
#include <set>

namespace lw {

namespace {

constexpr int kFieldCount = 7;

bool IsSkippable(char c) {
  auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

bool EndsUnquotedValue(char c) { return static_cast<unsigned char>(c) <= 32 || c == ','; }

std::string Quoted(const std::string& value) { return "\"" + ReplaceAll(value, "\"", "\"\"") + "\""; }

std::string YesNo(bool value) { return value ? "YES" : "NO"; }

// The folder with one trailing delimiter, in the style the path uses.
std::string WithTrailingDelimiter(const std::string& path) {
  if (path.empty() || IsPathDelimiter(path.back())) {
    return path;
  }
  bool windowsStyle = path.find('\\') != std::string::npos && path.find('/') == std::string::npos;
  return path + (windowsStyle ? "\\" : "/");
}

// The folder with its links resolved: the key of a folder already walked.
// Empty when it cannot be resolved.
std::string RealFolder(const std::string& folder) {
  std::error_code ec;
  std::string real = std::filesystem::weakly_canonical(NativePath(folder), ec).string();
  return ec ? std::string() : real;
}

// The files of a folder selection, found by one walk of the tree. They are
// listed as a search of each folder would list them: a folder's files in
// name order, then the files of each of its subfolders, depth first. The
// walk visits the folders in that same order, so each folder gets its
// block of files when the walk reaches it and the blocks, joined in that
// order, are the list. Entries are named from the path as given (its
// delimiter style kept), not from the native path the walk reads.
class SelectionWalk {
 public:
  SelectionWalk(const std::string& pattern, bool recurse, const RegularExpression* expression, bool includeHidden)
      : nameMask_(NameMask(pattern, expression)),
        recurse_(recurse),
        expression_(expression),
        includeHidden_(includeHidden) {}

  void Run(TStringList& list, const std::string& path) {
    const std::string root = WithTrailingDelimiter(path);
    MarkVisited(root);
    open_.push_back(NewBlock(root));
    TTreeVisitor visitor;
    visitor.Visit = [this](const TTreeEntry& entry) { return Visit(entry); };
    // An empty path is the current folder, its files named without one.
    WalkTree(root.empty() ? std::string(".") : root, visitor);
    for (const Block& block : blocks_) {
      for (const std::string& file : block.Files) {
        list.Add(file);
      }
    }
  }

 private:
  struct Block {
    std::string Folder;  // with its trailing delimiter
    std::vector<std::string> Files;
  };

  size_t NewBlock(const std::string& folder) {
    blocks_.push_back(Block{folder, {}});
    return blocks_.size() - 1;
  }

  // What the names of a folder's files are matched with; empty (no name
  // matches) for a pattern with a folder in it, which names no file of the
  // folder itself.
  static std::string NameMask(const std::string& pattern, const RegularExpression* expression) {
    if (expression) {
      return "*.*";
    }
    return ExtractFilePath(pattern).empty() ? pattern : std::string();
  }

  // False when the folder was walked already. The walk itself enters no
  // folder on its own path, so loops of links end; this also keeps a
  // folder that a second link reaches from being listed twice.
  bool MarkVisited(const std::string& folder) {
    const std::string real = RealFolder(folder);
    return real.empty() || visited_.insert(real).second;
  }

  TWalkStep Visit(const TTreeEntry& entry) {
    // The blocks of the folders the walk has left are closed.
    open_.resize(static_cast<size_t>(entry.Depth) + 1);
    Block& parent = blocks_[open_.back()];
    const uint32_t hidden = faHidden | faSysFile;
    const bool shown = includeHidden_ || (entry.Attr & hidden) == 0;
    if (!shown || IsPendingFileName(entry.Name)) {
      return TWalkStep::SkipFolder;
    }
    if ((entry.Attr & faDirectory) == 0) {
      if (!nameMask_.empty() && MatchesMask(entry.Name, nameMask_) &&
          (expression_ == nullptr || expression_->IsMatch(entry.Name))) {
        parent.Files.push_back(parent.Folder + entry.Name);
      }
      return TWalkStep::Continue;
    }
    if (!recurse_ || entry.IsLoop) {
      return TWalkStep::SkipFolder;
    }
    const std::string folder = WithTrailingDelimiter(parent.Folder + entry.Name);
    if (!MarkVisited(folder)) {
      return TWalkStep::SkipFolder;  // reached again through a link
    }
    open_.push_back(NewBlock(folder));
    return TWalkStep::Continue;
  }

  const std::string nameMask_;
  const bool recurse_;
  const RegularExpression* expression_;
  const bool includeHidden_;
  std::vector<Block> blocks_;
  std::vector<size_t> open_;  // the blocks of the folders on the walk's path
  std::set<std::string> visited_;
};

}  // namespace

std::string GenerateSelectionString(const std::string& path, const std::string& pattern) {
  return pattern.empty() ? path : path + " <" + pattern + ">";
}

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
  if (line.empty()) {
    return;
  }
  std::vector<std::string> values = SplitSelectionLine(line);
  if (values.size() != kFieldCount) {
    throw EFileSelectionError("Invalid data, expecting 7 strings: \"" + line + "\"");
  }
  is_folder_ = values[0] == "FOLDER";
  size_ = values[1];
  path_ = values[2];
  pattern_ = values[3];
  recurse_ = SameText(values[4], "YES");
  destination_ = values[5];
  is_regexpr_ = SameText(values[6], "YES");
}

std::string TFileSelection::GetRegExprPattern() {
  if (!is_folder_) {
    pattern_.clear();
  } else if (pattern_.empty()) {
    pattern_ = "*.*";
  }
  return pattern_;
}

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
    expression = RegEx::NewRegularExpression(pattern, roIgnoreCase);
  }
  SelectionWalk(pattern, recurse, expression.get(), includeHidden).Run(list, path);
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
  return AddSelection(std::make_unique<TFileSelection>(line));
}

TFileSelection& TFileSelectionList::AddSelection(std::unique_ptr<TFileSelection> selection) {
  selections_.push_back(std::move(selection));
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
