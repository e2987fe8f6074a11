#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"

#include "PlugIns/DotNetFrameWork/LWSourceTextFile.h"
#include "Platform/AtomicFile.h"
#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"

#include <algorithm>

namespace lw {

namespace {

using Lang = TCorvaneAssemblyInfoLanguage;

// What a language writes around a new attribute and around the block of
// added attributes.
struct TLanguageRow {
  std::vector<std::string> extensions;
  Lang language;
  char quote;
  const char* first;
  const char* last;
  const char* target;
  const char* openComment;
  const char* closeComment;
};

const std::vector<TLanguageRow>& LanguageRows() {
  static const std::vector<TLanguageRow> rows = {
      {{".pas", ".dpr", ".dpk"},
       Lang::alPascal,
       '\'',
       "[",
       "]",
       "assembly: ",
       "{$REGION 'Program/Assembly Information Added By Loomwright'}",
       "{$ENDREGION}"},
      {{".cs"},
       Lang::alCSharp,
       '"',
       "[",
       "]",
       "assembly: ",
       "#region Assembly Information Added By Loomwright",
       "#endregion"},
      {{".vb"},
       Lang::alVB,
       '"',
       "<",
       ">",
       "assembly: ",
       "#region \"Assembly Information Added By Loomwright\"",
       "#end region"},
      {{".cpp"},
       Lang::alCPP,
       '"',
       "[",
       "];",
       "assembly:",
       "// Assembly Information Added By Loomwright",
       "// End Assembly Information Added By Loomwright"},
      {{".jsl", ".java"},
       Lang::alJSharp,
       '"',
       "/** ",
       " */",
       "@assembly ",
       "// Assembly Information Added By Loomwright",
       "// End Assembly Information Added By Loomwright"},
      {{".fs"},
       Lang::alFSharp,
       '"',
       "[<",
       ">]",
       "assembly: ",
       "// Assembly Information Added By Loomwright",
       "// End Assembly Information Added By Loomwright"},
  };
  return rows;
}

const RegularExpressionPtr& AttributePattern(bool jSharp) {
  static const RegularExpressionPtr standard = RegEx::NewRegularExpression(
      R"re((?<begin>[\[|\<]*\s*[a|A]ssembly\s*\:\s*)(?<attr>[\w|\.]+)\s*\(\s*(?<val>.*)\s*\)(?<end>\s*[\]|\>|]*;?))re",
      roIgnoreCase);
  static const RegularExpressionPtr javaDoc = RegEx::NewRegularExpression(
      R"re((?<begin>/\*\*\s*@assembly\s*)(?<attr>[\w|\.]+)\s*\(\s*(?<val>.*)\s*\)(?<end>\s*\*/))re", roIgnoreCase);
  return jSharp ? javaDoc : standard;
}

// Where a string or character literal, or a block comment, that opens at
// line[at] ends (one past its close, or the line's length when it stays
// open), by the rules of the language; at itself when none opens there.
size_t SpanEnd(const std::string& line, size_t at, Lang language) {
  const size_t n = line.size();
  const char c = line[at];
  // One past the first close at or after from; the line's length without one.
  auto through = [&](const char* close, size_t from) {
    const size_t end = line.find(close, from);
    return end == std::string::npos ? n : end + std::char_traits<char>::length(close);
  };
  // Text quoted by quote, with the quote doubled inside for one.
  auto doubledQuotes = [&](char quote, size_t from) {
    for (size_t i = from; i < n; ++i) {
      if (line[i] != quote) continue;
      if (i + 1 < n && line[i + 1] == quote) {
        ++i;
        continue;
      }
      return i + 1;
    }
    return n;
  };
  // Text quoted by quote, with a backslash escaping the next character.
  auto escapedQuotes = [&](char quote, size_t from) {
    for (size_t i = from; i < n; ++i) {
      if (line[i] == '\\') ++i;
      else if (line[i] == quote) return i + 1;
    }
    return n;
  };
  // 'a' or '\n' is a character; an apostrophe elsewhere (in F# a type
  // parameter or a name such as x') opens nothing.
  auto character = [&] {
    if (at + 1 < n && line[at + 1] == '\\') return escapedQuotes('\'', at + 1);
    size_t next = at + 1;
    if (next < n) ++next;
    while (next < n && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
    return next < n && line[next] == '\'' ? next + 1 : at;
  };
  switch (language) {
    case Lang::alPascal:
      if (c == '\'') return doubledQuotes('\'', at + 1);
      if (c == '{') return through("}", at + 1);
      if (line.compare(at, 2, "(*") == 0) return through("*)", at + 2);
      return at;
    case Lang::alVB: return c == '"' ? doubledQuotes('"', at + 1) : at;
    case Lang::alFSharp:
      if (line.compare(at, 3, "\"\"\"") == 0) return through("\"\"\"", at + 3);
      if (c == '"') return at > 0 && line[at - 1] == '@' ? doubledQuotes('"', at + 1) : escapedQuotes('"', at + 1);
      return c == '\'' ? character() : at;
    case Lang::alCPP:
      if (c == '"' && at > 0 && line[at - 1] == 'R') {
        // A raw string: R"delimiter( ... )delimiter".
        const size_t open = line.find('(', at + 1);
        if (open == std::string::npos) return n;
        return through((")" + line.substr(at + 1, open - at - 1) + "\"").c_str(), open + 1);
      }
      if (c == '"') return escapedQuotes('"', at + 1);
      if (line.compare(at, 2, "/*") == 0) return through("*/", at + 2);
      return c == '\'' ? character() : at;
    default:
      // C#, J# and the others: "..." with escapes, @"..." (also $@"..."
      // and @$"...") verbatim with doubled quotes, '...' characters and
      // /* ... */ comments.
      if (c == '"') {
        const bool verbatim = (at > 0 && line[at - 1] == '@') || (at > 1 && line[at - 1] == '$' && line[at - 2] == '@');
        return verbatim ? doubledQuotes('"', at + 1) : escapedQuotes('"', at + 1);
      }
      if (line.compare(at, 2, "/*") == 0) return through("*/", at + 2);
      return c == '\'' ? character() : at;
  }
}

// The block comment that opens at line[at], by the rules of the language:
// the length of its opening mark and its closing mark; none (an empty close)
// when no block comment opens there. J# attributes live in "/** ... */"
// comments, so J# has none here; VB has none at all.
struct TBlockComment {
  size_t openLength = 0;
  std::string close;
};

TBlockComment BlockCommentAt(const std::string& line, size_t at, Lang language) {
  switch (language) {
    case Lang::alPascal:
      if (line[at] == '{') return {1, "}"};
      if (line.compare(at, 2, "(*") == 0) return {2, "*)"};
      return {};
    case Lang::alFSharp:
      // "(*)" is the multiplication operator in parentheses, no comment.
      if (line.compare(at, 2, "(*") == 0 && line.compare(at, 3, "(*)") != 0) return {2, "*)"};
      return {};
    case Lang::alVB:
    case Lang::alJSharp: return {};
    default: return line.compare(at, 2, "/*") == 0 ? TBlockComment{2, "*/"} : TBlockComment{};
  }
}

// The code of a line: the part before its line comment, with its block
// comments blanked out. The language's comment markers ("'" in VB, "//"
// in the others; its block comments) count only outside the language's
// string and character literals, so "Loom // Weaving" or "O'Brien" in a
// value is part of the value. openClose carries the closing mark of a block
// comment still open at the end of the line on to the next line. The line's
// comment spans that reach past it are told in kept: the end of the comment
// the line starts in (0 when none), and the start of the one still open at
// its end (npos when none), so a rewritten line can keep them.
struct TOpenCommentEnds {
  size_t closedAt = 0;
  size_t openedAt = std::string::npos;
};

std::string CodeOutsideComments(const std::string& line, Lang language, std::string& openClose,
                                TOpenCommentEnds& kept) {
  std::string code;
  size_t i = 0;
  kept = {};
  if (!openClose.empty()) {
    const size_t close = line.find(openClose);
    if (close == std::string::npos) return code;
    i = close + openClose.size();
    kept.closedAt = i;
    openClose.clear();
    code += ' ';
  }
  const std::string marker = language == Lang::alVB ? "'" : "//";
  while (i < line.size()) {
    if (line.compare(i, marker.size(), marker) == 0) break;
    const TBlockComment comment = BlockCommentAt(line, i, language);
    if (!comment.close.empty()) {
      const size_t close = line.find(comment.close, i + comment.openLength);
      if (close == std::string::npos) {
        openClose = comment.close;
        kept.openedAt = i;
        break;
      }
      i = close + comment.close.size();
      code += ' ';
      continue;
    }
    const size_t end = std::max(SpanEnd(line, i, language), i + 1);
    code.append(line, i, end - i);
    i = end;
  }
  return code;
}

// The byte offset of the last occurrence of part in s, ignoring case.
size_t LastPosText(const std::string& part, const std::string& s) {
  size_t found = std::string::npos;
  size_t from = 0;
  while (true) {
    size_t at = PosText(part, s, from);
    if (at == std::string::npos) break;
    found = at;
    from = at + 1;
  }
  return found;
}

// The backup of a file about to be processed: the file's bytes go into a
// pending file beside the backup before anything else runs (so a file that
// cannot be backed up is refused first), and the copy takes the backup's
// name only once the new lines are known to be writable. A run that fails
// in between leaves the old backup, if any, as it was.
class TPendingBackup {
 public:
  void Prepare(const std::string& fileName, const std::string& backup) {
    if (DirectoryExists(backup))
      throw EFileError("Cannot back up " + fileName + " to " + backup + ": a folder of that name is in the way");
    if (FileExists(backup) && (GetFileAttributes(backup) & faReadOnly) != 0)
      throw EFileError("Cannot delete the old backup " + backup + ": it is read-only");
    std::string bytes, error;
    if (!ReadFileBytes(NativePath(fileName), bytes, &error) || !replacement_.Open(NativePath(backup), &error) ||
        !replacement_.Write(bytes, &error))
      throw EFileError("Cannot back up " + fileName + " to " + backup + ": " + error);
    fileName_ = fileName;
    backup_ = backup;
  }
  void Commit() {
    if (!replacement_.IsOpen()) return;
    std::string error;
    if (!replacement_.Commit(&error)) throw EFileError("Cannot back up " + fileName_ + " to " + backup_ + ": " + error);
  }

 private:
  TFileReplacement replacement_;
  std::string fileName_, backup_;
};

}  // namespace

TCorvaneAssemblyInfo::TCorvaneAssemblyInfo() = default;
TCorvaneAssemblyInfo::~TCorvaneAssemblyInfo() = default;

const TClassInfo& TCorvaneAssemblyInfo::ClassInfo() {
  static const TClassInfo info = DefineClass<TCorvaneAssemblyInfo>("TCorvaneAssemblyInfo", "", nullptr,
                                                                   [](TClassBuilder<TCorvaneAssemblyInfo>&) {});
  return info;
}

std::shared_ptr<ICorvaneAssemblyInfoUpdater> NewAssemblyInfoUpdater() {
  return std::make_shared<TCorvaneAssemblyInfo>();
}

int TCorvaneAssemblyInfo::FindEntry(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (SameText(entries_[i].name, name)) return static_cast<int>(i);
  return -1;
}

void TCorvaneAssemblyInfo::AddEntry(const std::string& name, const std::string& value, bool isQuoted) {
  if (!value.empty()) {
    int i = FindEntry(name);
    if (i >= 0) {
      entries_[static_cast<size_t>(i)].value = value;
      entries_[static_cast<size_t>(i)].quoted = isQuoted;
      return;
    }
  }
  entries_.push_back({name, value, isQuoted});
}

void TCorvaneAssemblyInfo::RemoveEntry(const std::string& name) {
  int i = FindEntry(name);
  if (i >= 0) entries_.erase(entries_.begin() + i);
}

void TCorvaneAssemblyInfo::Message(const std::string& text) {
  if (callBack_) callBack_->AssemblyInfoProcessMessage(text);
}

void TCorvaneAssemblyInfo::SetLanguage(const std::string& fileName) {
  fileExt_ = LowerCase(ExtractFileExt(fileName));
  language_ = Lang::alOther;
  quoteChar_ = '"';
  firstChar_ = "[";
  lastChar_ = "]";
  assembly_ = "assembly: ";
  for (const TLanguageRow& row : LanguageRows()) {
    bool listed = false;
    for (const std::string& ext : row.extensions) listed = listed || ext == fileExt_;
    if (!listed) continue;
    language_ = row.language;
    quoteChar_ = row.quote;
    firstChar_ = row.first;
    lastChar_ = row.last;
    assembly_ = row.target;
    openComment_ = row.openComment;
    closeComment_ = row.closeComment;
    closeCommentBreak_ = true;
    break;
  }
  // A language without marker lines keeps those of the file processed
  // before (none for a new reader).
  isCurrentLineQuoted_ = true;
  isCurrentLineVerbatim_ = false;
  insertLine_ = -1;
  regEx_ = AttributePattern(language_ == Lang::alJSharp);
}

bool TCorvaneAssemblyInfo::IsQuotedValue(const std::string& value) const {
  if (value.empty()) return false;
  if (value[0] == quoteChar_) return true;
  return language_ == Lang::alCSharp && value.size() > 1 && value[0] == '@' && value[1] == quoteChar_;
}

std::string TCorvaneAssemblyInfo::WrittenValue(const std::string& value) const {
  if (!isCurrentLineQuoted_) return value;
  std::string written = value;
  // A verbatim value handed back with its own "@" gets only one.
  if (isCurrentLineVerbatim_ && written.size() > 1 && written[0] == '@' && written[1] == quoteChar_)
    written.erase(0, 1);
  if (written.empty() || written.front() != quoteChar_) written.insert(written.begin(), quoteChar_);
  if (written.size() < 2 || written.back() != quoteChar_) written.push_back(quoteChar_);
  if (isCurrentLineVerbatim_) written.insert(written.begin(), '@');
  return written;
}

void TCorvaneAssemblyInfo::LookForInsertLine(const std::string& line, int index, bool isAttributeLine) {
  if (language_ != Lang::alPascal || insertLine_ >= 0) return;
  bool programOrPackage = fileExt_ == ".dpr" || fileExt_ == ".dpk";
  if (isAttributeLine && !programOrPackage) return;
  if (line.empty() || line[0] == '{') return;
  bool qualifies = false;
  if (programOrPackage) {
    qualifies = Trim(line).starts_with("[") || (fileExt_ == ".dpk" && LowerCase(line) == "end.");
  } else if (fileExt_ == ".pas") {
    qualifies = LowerCase(line).find("implementation") != std::string::npos;
  }
  if (!qualifies) return;
  insertLine_ = index;
  insertLineComment_ = lineStartComment_;
}

bool TCorvaneAssemblyInfo::ProcessLine(TSourceTextFile& file, int index) {
  const std::string line = file.Text(index);
  lineStartComment_ = openBlockCommentClose_;
  TOpenCommentEnds comments;
  const std::string code = CodeOutsideComments(line, language_, openBlockCommentClose_, comments);
  RegExMatch match = regEx_->Match(code);
  if (!match.Success()) {
    LookForInsertLine(line, index, false);
    return false;
  }
  const std::string attribute = match.Group("attr").Value;
  std::string name = Trim(attribute);
  const std::string oldValue = Trim(match.Group("val").Value);
  const std::string begin = match.Group("begin").Value;
  const std::string end = match.Group("end").Value;

  int entry = FindEntry(name);
  if (entry < 0 && ContainsText(name, "attribute")) {
    name = name.substr(0, LastPosText("attribute", name));
    entry = FindEntry(name);
  }
  // The marks describe the line being rewritten: a value written with
  // quotes (in C# also "@" and the quote, a verbatim string) is written
  // back the same way.
  const bool oldQuoted = IsQuotedValue(oldValue);
  isCurrentLineVerbatim_ = language_ == Lang::alCSharp && oldQuoted && oldValue[0] == '@';
  std::string value = oldValue;
  if (entry >= 0) {
    const Entry& queued = entries_[static_cast<size_t>(entry)];
    value = queued.value;
    isCurrentLineQuoted_ = queued.quoted || oldQuoted;
    entries_.erase(entries_.begin() + entry);
  } else {
    isCurrentLineQuoted_ = oldQuoted;
  }

  if (callBack_) callBack_->AssemblyInfoProcessEntry(fileName_, name, value);
  bool changed = false;
  if (value != oldValue) {
    // The line's own comment is dropped, but not the end of a comment that
    // began on an earlier line nor the start of one that goes on to the
    // next: without them the lines around would change between code and
    // comment.
    std::string newLine = begin + attribute + "(" + WrittenValue(value) + ")" + end;
    if (comments.closedAt > 0) newLine = line.substr(0, comments.closedAt) + newLine;
    if (comments.openedAt != std::string::npos) newLine += line.substr(comments.openedAt);
    CheckWritable(file, name, value);
    CheckReadsBack(newLine, index, name, WrittenValue(value));
    Message("Setting Attribute : " + newLine);
    changed = newLine != line;
    file.SetLine(index, newLine);
  }
  LookForInsertLine(file.Text(index), index, true);
  return changed;
}

bool TCorvaneAssemblyInfo::ProcessLines(TSourceTextFile& file) {
  bool changed = false;
  openBlockCommentClose_.clear();
  insertLineComment_.clear();
  for (int i = 0; i < file.Count(); ++i) changed = ProcessLine(file, i) || changed;
  return changed;
}

bool TCorvaneAssemblyInfo::AddRemainingEntries(TSourceTextFile& file) {
  if (entries_.empty()) return false;
  Message("Processing new Attributes...");
  const bool atInsertLine = language_ == Lang::alPascal && insertLine_ >= 0;
  // New attributes go before the insert line or at the end of the file;
  // inside a block comment (one never closed, at the end) the compiler would
  // never see them, while the update reported them added.
  const std::string& comment = atInsertLine ? insertLineComment_ : openBlockCommentClose_;
  if (!comment.empty())
    throw EFileError(fileName_ + ": new attributes would go inside a block comment (up to \"" + comment +
                     "\"), where the compiler never sees them");
  auto put = [&](const std::string& text) {
    if (atInsertLine) {
      file.Insert(insertLine_, text);
      ++insertLine_;
    } else {
      file.Append(text);
    }
  };
  put(openComment_);
  isCurrentLineVerbatim_ = false;
  for (const Entry& entry : entries_) {
    isCurrentLineQuoted_ = entry.quoted;
    std::string line = firstChar_ + assembly_ + entry.name + "(" + WrittenValue(entry.value) + ")" + lastChar_;
    CheckWritable(file, entry.name, entry.value);
    CheckAddedReadsBack(line, entry.name, WrittenValue(entry.value));
    Message("Adding Entry : " + line);
    put(line);
  }
  entries_.clear();
  put(closeComment_);
  if (closeCommentBreak_) put("");
  return true;
}

bool TCorvaneAssemblyInfo::ProcessFile(const std::string& fileName, bool backupFile, bool readOnly, bool updateOnly) {
  fileName_ = fileName;
  Message("Processing AssemblyInfo File : " + fileName);
  if (!FileExists(fileName)) {
    Message("File : " + fileName + "- does not exist!");
    return false;
  }
  if (!readOnly) {
    uint32_t attributes = GetFileAttributes(fileName);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & faReadOnly) != 0) {
      Message("File : " + fileName + "- is read only!");
      return false;
    }
  }
  TPendingBackup backup;
  if (backupFile && !readOnly) {
    const std::string backupName = fileName + ".bak";
    Message("Backing up AssemblyInfo File : " + fileName + " to :" + backupName);
    backup.Prepare(fileName, backupName);
  }
  if (callBack_) callBack_->OnProcessFile(fileName, *this);

  TSourceTextFile file;
  file.LoadFromFile(fileName);
  SetLanguage(fileName);
  checkWritable_ = !readOnly;
  struct TCheckEnd {
    bool& check;
    ~TCheckEnd() { check = false; }
  } checkEnd{checkWritable_};
  bool changed = ProcessLines(file);
  if (readOnly) return true;
  bool added = !updateOnly && AddRemainingEntries(file);
  backup.Commit();
  if (changed || added) file.SaveToFile(fileName);
  return true;
}

void TCorvaneAssemblyInfo::CheckWritable(const TSourceTextFile& file, const std::string& name,
                                         const std::string& value) const {
  // The rest of a line is the file's own text or the language's.
  if (!checkWritable_ || file.CanHold(name + value)) return;
  throw EFileError(name + " cannot be set in " + fileName_ + ": code page " +
                   std::to_string(file.Encoding().CodePage()) + " cannot hold its value \"" + value + "\"");
}

bool TCorvaneAssemblyInfo::ReadsBack(const std::string& newLine, const std::string& written,
                                     const std::string& startClose, const std::string& endClose) const {
  std::string openClose = startClose;
  TOpenCommentEnds comments;
  const std::string code = CodeOutsideComments(newLine, language_, openClose, comments);
  if (openClose != endClose) return false;
  RegExMatch match = regEx_->Match(code);
  if (!match.Success() || Trim(match.Group("val").Value) != Trim(written)) return false;
  std::string again =
      match.Group("begin").Value + match.Group("attr").Value + "(" + written + ")" + match.Group("end").Value;
  if (comments.closedAt > 0) again = newLine.substr(0, comments.closedAt) + again;
  if (comments.openedAt != std::string::npos) again += newLine.substr(comments.openedAt);
  return again == newLine;
}

void TCorvaneAssemblyInfo::CheckReadsBack(const std::string& newLine, int index, const std::string& name,
                                          const std::string& written) const {
  if (!checkWritable_ || ReadsBack(newLine, written, lineStartComment_, openBlockCommentClose_)) return;
  throw EFileError(fileName_ + ": " + name + " cannot be set to " + written + " on line " + std::to_string(index + 1) +
                   ": a quote or comment mark in the value would run into the code or comments around it, "
                   "so the line would no longer read as that attribute with that value");
}

void TCorvaneAssemblyInfo::CheckAddedReadsBack(const std::string& line, const std::string& name,
                                               const std::string& written) const {
  if (!checkWritable_ || ReadsBack(line, written, "", "")) return;
  throw EFileError(fileName_ + ": " + name + " cannot be added as " + line +
                   ": the line would not read as that attribute with that value (a quote or comment mark in the "
                   "value, or a name that is no attribute name)");
}

bool TCorvaneAssemblyInfo::TestFile(std::vector<std::string>& lines, const std::string& fileName, bool noAdd) {
  fileName_ = fileName;
  SetLanguage(fileName);
  TSourceTextFile file;
  for (const std::string& line : lines) file.Append(line);
  bool changed = ProcessLines(file);
  if (!noAdd && !changed) changed = AddRemainingEntries(file);
  lines.clear();
  for (int i = 0; i < file.Count(); ++i) lines.push_back(file.Text(i));
  return changed;
}

bool TCorvaneAssemblyInfo::TestLine(std::string& text, const std::string& fileName, bool noAdd) {
  fileName_ = fileName;
  SetLanguage(fileName);
  TSourceTextFile file;
  file.SetText(text);
  bool changed = ProcessLines(file);
  if (!noAdd && !changed) changed = AddRemainingEntries(file);
  text = file.JoinedText();
  return changed;
}

}  // namespace lw
