/*
 * Loads source text, splits it into lines that remember their own ends, and joins them again for
 * saving. Loading decodes the bytes to UTF-8 and hands them to SetText, so text in memory is UTF-8
 * whatever the file uses. The encoding and mark found at loading decide how SaveToFile encodes the
 * result.
 */
#include "PlugIns/DotNetFrameWork/LWSourceTextFile.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"
#include "Platform/TextFile.h"
#include "Platform/Utf16Text.h"

namespace lw {

void TSourceTextFile::LoadFromFile(const std::string& fileName) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(fileName), bytes, &error)) throw EFileError("Cannot read " + fileName + ": " + error);
  TEncoding encoding = TEncoding::UTF8();
  size_t bomLength = 0;
  bool hasBOM = DetectBOM(bytes, encoding, bomLength);
  if (!hasBOM && !IsValidUtf8(bytes)) encoding = TEncoding::Ansi();
  std::string text = DecodeText(std::string_view(bytes).substr(bomLength), encoding);
  SetText(text);
  // Set after SetText, which resets both to UTF-8 without a mark.
  encoding_ = encoding;
  hasBOM_ = hasBOM;
}

void TSourceTextFile::SetText(std::string_view text) {
  lines_.clear();
  encoding_ = TEncoding::UTF8();
  hasBOM_ = false;
  lineEnd_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(start)), ""});
      break;
    }
    // CR LF counts as one end of two characters. For example, "a\r\nb\rc" gives a with CR LF, b
    // with CR and c with no end.
    size_t endLength = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
    Line line{std::string(text.substr(start, stop - start)), std::string(text.substr(stop, endLength))};
    if (lineEnd_.empty()) lineEnd_ = line.end;
    lines_.push_back(std::move(line));
    start = stop + endLength;
  }
  if (lineEnd_.empty()) lineEnd_ = "\r\n";
}

void TSourceTextFile::Insert(int index, std::string_view text) {
  if (index < 0 || index > Count()) index = Count();
  // Done before the insertion, since otherwise the old last line and the new one would be joined
  // in the saved text.
  if (index == Count() && !lines_.empty() && lines_.back().end.empty()) lines_.back().end = lineEnd_;
  lines_.insert(lines_.begin() + index, Line{std::string(text), lineEnd_});
}

bool TSourceTextFile::CanHold(std::string_view text) const {
  const int codePage = encoding_.CodePage();
  // UTF-8 and the two UTF-16 byte orders hold every character, so only other code pages need the
  // round trip.
  if (codePage == 65001 || codePage == 1200 || codePage == 1201) return true;
  // A character the page lacks comes back as "?".
  return DecodeText(EncodeText(text, encoding_), encoding_) == text;
}

std::string TSourceTextFile::JoinedText() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += line.end;
  }
  return text;
}

void TSourceTextFile::SaveToFile(const std::string& fileName) const {
  std::string bytes = hasBOM_ ? encoding_.Preamble() : std::string();
  bytes += EncodeText(JoinedText(), encoding_);
  std::string error;
  if (!ReplaceFileContents(NativePath(fileName), bytes, &error))
    throw EFileError("Cannot write " + fileName + ": " + error);
}

}  // namespace lw
