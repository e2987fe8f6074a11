/*
 * Keeps an INI file as a plain list of text lines and finds sections and keys by scanning that
 * list on each call, so there is no index that an edit could leave stale. Parse splits the bytes
 * into lines and remembers the encoding, byte-order mark and line break, which Serialize needs to
 * put the text back together. The typed reads and writes wrap their work in a function and hand it
 * to Inspect or Change. TIniFile runs that function on a freshly loaded document, TMemIniFile on
 * the one it holds.
 */
#include "Platform/IniFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "Platform/AtomicFile.h"
#include "Platform/Encoding.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"
#include "Platform/Utf16Text.h"

namespace lw {

namespace {

// The name ends at the first "]" and what follows is ignored; without a "]" the rest of the line
// is the name. "[ Main ] x" and "[Main" both give "Main".
bool ParseSectionLine(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// Splits at the first "=", so "a=b=c" gives key "a" and raw "b=c". Lines that fail here are
// skipped by the lookups and so left alone by Set and DeleteKey. The raw part is untrimmed;
// callers pass it through CleanValue.
bool ParseKeyLine(const std::string& line, std::string& key, std::string& raw) {
  std::string t = TrimLeft(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  if (key.empty()) return false;
  raw = t.substr(eq + 1);
  return true;
}

std::string CleanValue(const std::string& raw) {
  std::string v = Trim(raw);
  // The size test keeps a lone quote, whose front and back are the same character. Trimming came
  // first, so blanks inside the quotes survive.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

// A break inside a name or value would turn one entry into two lines at the next parse.
bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Why a section, key or value cannot be written; empty when it can.
std::string WriteProblem(const std::string& section, const std::string& key, const std::string& value) {
  // The names are tested as given, before Set trims them, so a break at either end is refused too.
  if (HasLineBreak(section) || HasLineBreak(key)) return "the name contains a line break";
  if (HasLineBreak(value)) return "the value contains a line break";
  if (Trim(section).empty()) return "the section name is empty";
  if (section.find(']') != std::string::npos) return "the section name contains \"]\"";
  if (Trim(key).empty()) return "the key name is empty";
  if (key.find('=') != std::string::npos) return "the key name contains \"=\"";
  // The key is known not to be blank by now, so k[0] exists. With either of these first characters
  // ParseKeyLine would not take the written line for a key.
  std::string k = TrimLeft(key);
  if (k[0] == ';' || k[0] == '[') return "the key name starts with \";\" or \"[\"";
  return {};
}

// Tells the first occurrence of a name from later ones that differ only in
// case, in constant time per name, so a list of thousands of sections or
// keys is made in one pass.
class TFirstSpellings {
 public:
  // Lookups compare with SameText, so the folding has to treat the same names as equal.
  bool IsNew(const std::string& name) { return folded_.insert(FoldCase(name)).second; }

 private:
  std::unordered_set<std::string> folded_;
};

}  // namespace

// Tries the read on the value itself: "abc" and an empty value come back unchanged and stay bare,
// while " a" gets quotes. A value already in quotes gets a second pair, of which the read removes
// only the outer one.
std::string ExactIniValue(const std::string& value) { return CleanValue(value) == value ? value : "\"" + value + "\""; }

// ------------------------------------------------------------------ IniDocument

IniDocument IniDocument::Load(const std::string& path) {
  // Only a path that does not exist counts as an empty document. Any other stat failure goes on to
  // the read, which reports the reason; treating it as empty would let a later save replace a file
  // that could not be read.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return IniDocument();
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, &error)) throw EIniFileException("Unable to read " + path + ": " + error);
  return Parse(bytes);
}

IniDocument IniDocument::Parse(const std::string& bytes) {
  IniDocument doc;
  std::string text;
  // The marks are tested before the UTF-8 check because a UTF-8 mark is itself valid UTF-8: left
  // in the text, it would hide a section header on the first line.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    doc.encoding_ = Encoding::Utf16LE;
    doc.bom_ = true;
    text = Utf16BytesToUtf8(std::string_view(bytes).substr(2), false);
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    doc.encoding_ = Encoding::Utf16BE;
    doc.bom_ = true;
    text = Utf16BytesToUtf8(std::string_view(bytes).substr(2), true);
  } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    doc.bom_ = true;
    text = bytes.substr(3);
  } else if (IsValidUtf8(bytes)) {
    text = bytes;
  } else {
    // Written by a program of the ANSI code page: decoded from it, and
    // written back in it.
    doc.encoding_ = Encoding::Ansi;
    text = DecodeText(bytes, TEncoding::Ansi());
  }
  // The first break decides for the whole document, since Serialize joins the lines with this one.
  // Text without a break keeps the default.
  size_t nl = text.find('\n');
  if (nl != std::string::npos) doc.lineBreak_ = (nl > 0 && text[nl - 1] == '\r') ? "\r\n" : "\n";
  // A final break adds no empty line to lines_; this flag alone records it. "a\n" and "a" both
  // give one line and differ only here.
  doc.endsWithBreak_ = text.empty() || text.back() == '\n';
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Every carriage return before the line feed belongs to the break ("\r\r\n"
    // as some editors leave it): one kept in the line would be written back
    // before the break and read as part of it the next time.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    doc.lines_.push_back(std::move(line));
    start = end + 1;
  }
  return doc;
}

// The reverse of Parse: breaks go between the lines, and after the last one only if endsWithBreak_
// is set. The UTF-16 cases write a mark unconditionally because Parse chooses them only when it
// saw one.
std::string IniDocument::Serialize() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || endsWithBreak_) text += lineBreak_;
  }
  switch (encoding_) {
    case Encoding::Utf16LE: return std::string("\xFF\xFE") + Utf8ToUtf16Bytes(text, false);
    case Encoding::Utf16BE: return std::string("\xFE\xFF") + Utf8ToUtf16Bytes(text, true);
    case Encoding::Ansi: return EncodeText(text, TEncoding::Ansi());
    case Encoding::Utf8: break;
  }
  return bom_ ? "\xEF\xBB\xBF" + text : text;
}

void IniDocument::Save(const std::string& path) const {
  std::string error;
  if (!ReplaceFileContents(path, Serialize(), &error))
    throw EIniFileException("Unable to write to " + path + ": " + error);
}

// Names are trimmed on every road, as the lines' own names are when they
// are parsed: " Sec " and "Sec" name one section.
std::vector<IniDocument::Range> IniDocument::AllSections(const std::string& section) const {
  // An end of 0 marks a range still open; a real end is at least header + 1. For the lines [A],
  // x=1, [B], y=2, [a] the section "A" gives {0, 2} and {4, 5}.
  std::vector<Range> ranges;
  std::string name;
  const std::string wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!ParseSectionLine(lines_[i], name)) continue;
    // A header of any name closes the open range. This must come before the push below, or a new
    // range would be closed at its own header.
    if (!ranges.empty() && ranges.back().end == 0) ranges.back().end = i;
    if (SameText(name, wanted)) ranges.push_back(Range{i, 0});
  }
  if (!ranges.empty() && ranges.back().end == 0) ranges.back().end = lines_.size();
  return ranges;
}

// Only the first occurrence counts for reads, Set and DeleteKey; EraseSection is the one that goes
// through all of them.
bool IniDocument::FindSection(const std::string& section, Range& range) const {
  std::vector<Range> ranges = AllSections(section);
  if (ranges.empty()) return false;
  range = ranges.front();
  return true;
}

bool IniDocument::HasSection(const std::string& section) const {
  Range r{};
  return FindSection(section, r);
}

// Leaves value untouched when nothing is found, which ReadString relies on for its default. A key
// with nothing after the "=" is found and gives an empty value.
bool IniDocument::FindValue(const std::string& section, const std::string& key, std::string& value) const {
  Range r{};
  if (!FindSection(section, r)) return false;
  std::string k, raw;
  const std::string wanted = Trim(key);
  for (size_t i = r.header + 1; i < r.end; ++i) {
    if (ParseKeyLine(lines_[i], k, raw) && SameText(k, wanted)) {
      value = CleanValue(raw);
      return true;
    }
  }
  return false;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  TFirstSpellings seen;
  std::string name;
  for (const std::string& line : lines_) {
    if (ParseSectionLine(line, name) && seen.IsNew(name)) names.push_back(name);
  }
  return names;
}

// Covers the first section of that name only, as FindValue does, so a listed key can also be read.
std::vector<std::string> IniDocument::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  Range r{};
  if (!FindSection(section, r)) return keys;
  TFirstSpellings seen;
  std::string k, raw;
  for (size_t i = r.header + 1; i < r.end; ++i) {
    if (ParseKeyLine(lines_[i], k, raw) && seen.IsNew(k)) keys.push_back(k);
  }
  return keys;
}

std::vector<std::string> IniDocument::KeyValueLines(const std::string& section) const {
  std::vector<std::string> lines;
  Range r{};
  if (!FindSection(section, r)) return lines;
  // The first line of a key is the one FindValue reads.
  TFirstSpellings seen;
  std::string k, raw;
  for (size_t i = r.header + 1; i < r.end; ++i) {
    // The line is rebuilt rather than copied: Name = "x" comes out as Name=x.
    if (ParseKeyLine(lines_[i], k, raw) && seen.IsNew(k)) lines.push_back(k + "=" + CleanValue(raw));
  }
  return lines;
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
  // Checked before lines_ is touched, so a refused write leaves the document as it was.
  if (std::string problem = WriteProblem(section, key, value); !problem.empty()) {
    throw EIniFileException("Cannot write [" + section + "] " + key + ": " + problem);
  }
  const std::string sectionName = Trim(section);
  const std::string keyName = Trim(key);
  Range r{};
  if (!FindSection(sectionName, r)) {
    lines_.push_back("[" + sectionName + "]");
    lines_.push_back(keyName + "=" + value);
    // The document may have ended without a break; the lines added here get one.
    endsWithBreak_ = true;
    return;
  }
  std::string k, raw;
  for (size_t i = r.header + 1; i < r.end; ++i) {
    if (ParseKeyLine(lines_[i], k, raw) && SameText(k, keyName)) {
      // Keeps the file's spelling of the key but not the blanks around "=". Only the first match
      // changes, the one FindValue reads.
      lines_[i] = k + "=" + value;
      return;
    }
  }
  // A new key goes after the section's last line that is neither blank nor
  // a comment: blank lines and the comment heading the next section stay
  // where they were.
  size_t at = r.end;
  // With [A], x=1, a blank line, a comment and [B], at goes from 4 down to 2 and the key lands
  // right below x=1. The bound keeps it below the header when the section holds no keys.
  while (at > r.header + 1) {
    std::string t = Trim(lines_[at - 1]);
    if (!t.empty() && t[0] != ';') break;
    --at;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), keyName + "=" + value);
  if (at == lines_.size() - 1) endsWithBreak_ = true;
}

// Removes each duplicate of the key in the section; a remaining one would become the value that
// reads find.
void IniDocument::DeleteKey(const std::string& section, const std::string& key) {
  Range r{};
  if (!FindSection(section, r)) return;
  std::string k, raw;
  const std::string wanted = Trim(key);
  // Runs backwards because an erase shifts only the lines behind it. The test comes before the
  // decrement, so i goes from end - 1 to header + 1 and the header stays.
  for (size_t i = r.end; i-- > r.header + 1;) {
    if (ParseKeyLine(lines_[i], k, raw) && SameText(k, wanted))
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Takes out all sections of the name, since a later one would otherwise become the first. Going
// from last to first keeps the earlier ranges valid. Comments and blank lines up to the next
// header go as well.
void IniDocument::EraseSection(const std::string& section) {
  std::vector<Range> ranges = AllSections(section);
  for (size_t n = ranges.size(); n-- > 0;) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(ranges[n].header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(ranges[n].end));
  }
}

// ------------------------------------------------------------------ TCustomIniFile

std::string TCustomIniFile::ReadString(const std::string& section, const std::string& key,
                                       const std::string& def) const {
  std::string value = def;
  Inspect([&](const IniDocument& doc) { doc.FindValue(section, key, value); });
  return value;
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  // A missing key and an empty value both arrive as empty text and are treated alike.
  std::string text = ReadString(section, key, "");
  int64_t v = 0;
  if (!TryStrToInt64(text, v)) return def;
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) return static_cast<int>(v);
  // Beyond the int range only hexadecimal is accepted: 0xFFFFFFFF gives -1, while 4294967295 in
  // decimal gives the default.
  bool hex = StartsText("0x", text) || StartsText("$", text);
  if (hex && v > 0 && v <= static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v)));
  }
  return def;
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  std::string text = ReadString(section, key, "");
  if (SameText(text, "true")) return true;
  if (SameText(text, "false")) return false;
  int64_t v = 0;
  // Any non-zero number is true, so "2" is; a word such as "yes" gives the default.
  return TryStrToInt64(text, v) ? v != 0 : def;
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  double v = 0;
  return TryStrToFloat(ReadString(section, key, ""), v) ? v : def;
}

void TCustomIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // Set makes the same check, but here the message can name the file, and TIniFile has not loaded
  // anything yet.
  if (std::string problem = WriteProblem(section, key, value); !problem.empty()) {
    throw EIniFileException("Cannot write [" + section + "] " + key + " to " + fileName_ + ": " + problem);
  }
  Change([&](IniDocument& doc) { doc.Set(section, key, value); });
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> TCustomIniFile::ReadSections() const {
  std::vector<std::string> names;
  // The result is copied out inside the call, because the document may be gone once Inspect
  // returns.
  Inspect([&](const IniDocument& doc) { names = doc.Sections(); });
  return names;
}

std::vector<std::string> TCustomIniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  Inspect([&](const IniDocument& doc) { keys = doc.Keys(section); });
  return keys;
}

std::vector<std::string> TCustomIniFile::ReadSectionValues(const std::string& section) const {
  std::vector<std::string> lines;
  Inspect([&](const IniDocument& doc) { lines = doc.KeyValueLines(section); });
  return lines;
}

void TCustomIniFile::DeleteKey(const std::string& section, const std::string& key) {
  // An absent key is no error; TIniFile saves the document in either case.
  Change([&](IniDocument& doc) { doc.DeleteKey(section, key); });
}

void TCustomIniFile::EraseSection(const std::string& section) {
  Change([&](IniDocument& doc) { doc.EraseSection(section); });
}

bool TCustomIniFile::SectionExists(const std::string& section) const {
  bool found = false;
  Inspect([&](const IniDocument& doc) { found = doc.HasSection(section); });
  return found;
}

// Tells an empty value from a missing key, which ReadString with an empty default cannot.
bool TCustomIniFile::ValueExists(const std::string& section, const std::string& key) const {
  bool found = false;
  Inspect([&](const IniDocument& doc) {
    std::string value;
    found = doc.FindValue(section, key, value);
  });
  return found;
}

// ------------------------------------------------------------------ TIniFile, TMemIniFile

void TIniFile::Inspect(const std::function<void(const IniDocument&)>& read) const {
  // The document is a temporary that ends with this statement, so read must not keep a reference
  // to it.
  read(IniDocument::Load(NativePath(FileName())));
}

void TIniFile::Change(const std::function<void(IniDocument&)>& edit) {
  const std::string path = NativePath(FileName());
  IniDocument doc = IniDocument::Load(path);
  // If the edit throws, the save is not reached and the file stays as it was.
  edit(doc);
  doc.Save(path);
}

// The base class is built first and has taken over the name, so the load must ask FileName(); the
// parameter has been moved from.
TMemIniFile::TMemIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), doc_(IniDocument::Load(NativePath(FileName()))) {}

// Writes the whole document as held in memory, replacing what others stored since it was loaded.
// The destructor does not do this, so changes are lost without this call.
void TMemIniFile::UpdateFile() const { doc_.Save(NativePath(FileName())); }

}  // namespace lw
