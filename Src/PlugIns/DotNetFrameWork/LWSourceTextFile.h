// A source file as lines that keep their own line ends, read and written
// back in the encoding and with the byte-order mark it had, so a rewrite
// changes only the lines that were edited or added.
#pragma once

#include "Platform/Encoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace lw {

class TSourceTextFile {
 public:
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r", or "" for a last line without one
  };

  // Reads the file: a byte-order mark selects UTF-8 or UTF-16; a file
  // without one is UTF-8 when its bytes are valid UTF-8 and the ANSI page
  // otherwise. Raises EFileError naming the file.
  void LoadFromFile(const std::string& fileName);
  // The same from text already in memory (no byte-order mark, UTF-8).
  void SetText(std::string_view text);
  // Writes the lines back through a temporary file and a rename, so a
  // failure leaves the file as it was. Raises EFileError naming the file.
  void SaveToFile(const std::string& fileName) const;

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Text(int index) const { return lines_.at(static_cast<size_t>(index)).text; }
  void SetLine(int index, std::string_view text) { lines_.at(static_cast<size_t>(index)).text = text; }
  // New lines take the file's own line end (the first one it has; CR LF
  // for a file without any). Appending after a last line that had no line
  // end gives that line one.
  void Insert(int index, std::string_view text);
  void Append(std::string_view text) { Insert(Count(), text); }
  // The whole text as it would be written (UTF-8).
  std::string JoinedText() const;

  const TEncoding& Encoding() const { return encoding_; }
  // Whether the file's encoding holds every character of text, so a line
  // of it is written as it stands and not with "?" in place of some.
  bool CanHold(std::string_view text) const;
  bool HasBOM() const { return hasBOM_; }
  const std::string& LineEnd() const { return lineEnd_; }

 private:
  std::vector<Line> lines_;
  TEncoding encoding_ = TEncoding::UTF8();
  bool hasBOM_ = false;
  std::string lineEnd_ = "\r\n";
};

}  // namespace lw
