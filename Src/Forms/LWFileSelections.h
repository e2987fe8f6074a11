// File selections: one file, or one folder with a file pattern, to be
// copied to a folder inside a disc image, and ordered lists of them. A
// selection's one-line text form is a stored format (seven double-quoted
// fields); lists are kept in settings as those lines, or in UTF-16 LE text
// files.
#pragma once

#include "Platform/StringList.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

// A selection line that cannot be read.
class EFileSelectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFileSelection {
 public:
  // The defaults: a file, no path, destination "\".
  TFileSelection() = default;
  // Reads a selection line; an empty line gives the defaults. A line that
  // does not hold seven values raises EFileSelectionError
  // "Invalid data, expecting 7 strings: " and the line in double quotes.
  explicit TFileSelection(const std::string& line);

  const std::string& Path() const { return path_; }
  void SetPath(const std::string& value) { path_ = value; }
  bool IsFolder() const { return is_folder_; }
  void SetIsFolder(bool value) { is_folder_ = value; }
  bool Recurse() const { return recurse_; }
  void SetRecurse(bool value) { recurse_ = value; }
  // A size text for display only; never interpreted.
  const std::string& Size() const { return size_; }
  void SetSize(const std::string& value) { size_ = value; }
  // The pattern: none for a file (reading clears a stored one), "*.*" for
  // a folder without one (which is then stored).
  std::string GetRegExprPattern();
  std::string RegExprPattern() { return GetRegExprPattern(); }
  void SetRegExprPattern(const std::string& value) { pattern_ = value; }
  bool IsRegExpr() const { return is_regexpr_; }
  void SetIsRegExpr(bool value) { is_regexpr_ = value; }
  const std::string& Destination() const { return destination_; }
  void SetDestination(const std::string& value) { destination_ = value; }

  // The display text: the path, and " <pattern>" when there is a pattern.
  std::string GetSelection();
  std::string Selection() { return GetSelection(); }
  // The selection line.
  std::string AsString();

  // Appends the existing files the selection covers (hidden and system
  // files of a folder included).
  void ProcessSelection(TStringList& list);
  // Appends the files of a folder that match the pattern (a wildcard
  // mask of names, or with isRegExpr a regular expression searched in
  // each name without regard to case), in listing order; with recurse
  // then the files of each subfolder, depth first (one walk of the tree,
  // WalkTree). Hidden and system entries only with includeHidden. A
  // folder that cannot be listed adds nothing; links to folders are
  // followed, and a folder reached twice through links is walked once.
  static void ProcessFolder(TStringList& list, const std::string& path, const std::string& pattern, bool recurse,
                            bool isRegExpr, bool includeHidden);

 private:
  std::string path_;
  bool is_folder_ = false;
  bool recurse_ = false;
  std::string size_;
  std::string pattern_;
  bool is_regexpr_ = false;
  std::string destination_ = "\\";
};

// The path alone for an empty pattern, else "path <pattern>".
std::string GenerateSelectionString(const std::string& path, const std::string& pattern);

// Splits a selection line into its values as comma text: a quoted value
// runs to the next lone quote (a doubled quote stands for one), other
// values end at a comma or a blank; blanks and control characters around
// values are skipped.
std::vector<std::string> SplitSelectionLine(const std::string& line);

// An owned, ordered list of selections.
class TFileSelectionList {
 public:
  TFileSelectionList() = default;
  // One selection per line; a malformed line raises its error.
  explicit TFileSelectionList(const TStringList& lines);
  explicit TFileSelectionList(const std::vector<std::string>& lines);
  // Reads a selection list file (decoded by its byte-order mark, else in
  // the ANSI page); EFileError when it cannot be read.
  explicit TFileSelectionList(const std::string& fileName);

  TFileSelection& AddSelection(const std::string& line);
  // Takes a selection made elsewhere.
  TFileSelection& AddSelection(std::unique_ptr<TFileSelection> selection);

  // Replaces the lines with one selection line per selection.
  void SaveSelections(TStringList& lines) const;
  void SaveSelections(std::vector<std::string>& lines) const;
  // UTF-16 LE with a byte-order mark, every line ended by CR LF; the file
  // is replaced through a temporary file.
  void SaveSelectionsToFile(const std::string& fileName) const;

  // A normalised copy: each selection read back from its line.
  std::unique_ptr<TFileSelectionList> Clone() const;

  // Selection text and destination compared exactly; false for an empty path.
  bool DoesSelectionExist(const std::string& fullPath, const std::string& destination) const;
  TFileSelection* FindSelection(const std::string& fullPath, const std::string& destination) const;
  // Removes the first match; nothing happens without one.
  void DeleteSelection(const std::string& fullPath, const std::string& destination);

  // Raises std::out_of_range "Index out of bounds" outside 0..count-1.
  TFileSelection& GetSelectionAtIndex(int index) const;
  TFileSelection& Selection(int index) const { return GetSelectionAtIndex(index); }
  int GetSelectionCount() const { return static_cast<int>(selections_.size()); }
  int SelectionCount() const { return GetSelectionCount(); }

 private:
  std::vector<std::unique_ptr<TFileSelection>> selections_;
};

}  // namespace lw
