/*
 * Turns RTF bytes into paragraphs of formatted runs in one pass, and can flatten or slice the
 * result. The main loop keeps a stack of group states: an opening brace copies the top one, a
 * closing brace drops it, and control words change it. The top state's destination decides whether
 * characters become text, fill the font or colour table, or vanish. Bytes from hex escapes wait in
 * a buffer until the current font's code page decodes them together, so they are flushed before
 * the state changes. Text gathers in a pending paragraph that moves to the document when it ends.
 */
#include "Platform/Pdf/RtfReader.h"

#include "Platform/Encoding.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Utf16Text.h"

#include <cctype>
#include <map>
#include <set>

namespace lw {

namespace {

// The base state counts as well, so 255 groups may be open at once and the 256th raises the error.
constexpr size_t kMaxGroupDepth = 256;

// These defaults are also what \plain restores. Font -1 stands for the document's \deff font, and
// 24 half-points are 12 points.
struct CharacterState {
  int font = -1;
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false;
  int colour = 0;
};

struct GroupState {
  CharacterState chars;
  TRtfAlignment alignment = TRtfAlignment::Left;
  int unicodeSkip = 1;
  enum class Destination { Text, Skip, FontTable, ColourTable } destination = Destination::Text;
};

// A charset without an entry gives 0, on which CodePage falls back to the document's own code
// page. Charset 204, for example, gives 1251.
int CodePageOfCharset(int charset) {
  static const std::map<int, int> pages = {{0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {134, 936},
                                           {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                                           {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
  auto it = pages.find(charset);
  return it == pages.end() ? 0 : it->second;
}

// Keeps a reference to the input, which has to outlive the object, and moves its result out, so
// one object serves one Read.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : in_(bytes) {}

  TRtfDocument Read() {
    size_t start = in_.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || in_.compare(start, 5, "{\\rtf") != 0)
      throw EPdfError("The file is not an RTF document");
    pos_ = start;
    // This base state lies beneath the document's own group, so Top() stays valid after the last
    // closing brace.
    states_.push_back(GroupState());
    while (pos_ < in_.size()) {
      char c = in_[pos_];
      if (c == '{') {
        FlushBytes();
        if (states_.size() >= kMaxGroupDepth) throw EPdfError("The RTF document nests its groups too deep");
        states_.push_back(states_.back());
        ++pos_;
        // Drops characters found between entries, which would otherwise run into the next font's
        // name.
        if (Top().destination == GroupState::Destination::FontTable) fontEntry_.clear();
      } else if (c == '}') {
        // Decodes while the group's font is still on top; after EndGroup the code page could be
        // another one.
        FlushBytes();
        EndGroup();
        ++pos_;
        // Only the base state is left, so the document's group has closed and whatever follows it
        // is ignored.
        if (states_.size() <= 1) break;
      } else if (c == '\\') {
        ControlSymbolOrWord();
      } else if (c == '\r' || c == '\n') {
        // Raw line ends are not text in RTF, and they do not count towards skipChars_.
        ++pos_;
      } else {
        FlushBytes();
        if (skipChars_ > 0) {
          --skipChars_;
        } else {
          PlainChar(c);
        }
        ++pos_;
      }
    }
    FlushBytes();
    EndParagraph(true);
    return std::move(document_);
  }

 private:
  GroupState& Top() { return states_.back(); }

  void EndGroup() {
    // Saves a last font name that has no semicolon after it.
    if (Top().destination == GroupState::Destination::FontTable && !fontEntry_.empty()) FinishFontEntry();
    if (states_.size() > 1) states_.pop_back();
  }

  void PlainChar(char c) {
    switch (Top().destination) {
      case GroupState::Destination::Skip: return;
      case GroupState::Destination::FontTable:
        if (c == ';') FinishFontEntry();
        else fontEntry_ += c;
        return;
      case GroupState::Destination::ColourTable:
        if (c == ';') {
          // An entry's index is its place in the list, and an empty first entry still takes index
          // 0. From ";\red255\green0\blue0;" the list becomes 0, 0xFF0000, so \cf1 is red.
          colours_.push_back(colourEntry_);
          colourEntry_ = 0;
        }
        return;
      case GroupState::Destination::Text: AddText(std::string(1, c));
    }
  }

  void FinishFontEntry() {
    size_t first = fontEntry_.find_first_not_of(' ');
    fonts_[fontIndex_] = first == std::string::npos ? "" : fontEntry_.substr(first);
    fontEntry_.clear();
  }

  // Text in the current character state, appended to the paragraph.
  void AddText(const std::string& utf8) {
    if (Top().destination != GroupState::Destination::Text) return;
    const CharacterState& s = Top().chars;
    TRtfRun run;
    // A font number missing from the table leaves run.font empty, which means the default font.
    auto font = fonts_.find(s.font == -1 ? defaultFont_ : s.font);
    if (font != fonts_.end()) run.font = font->second;
    run.sizePoints = s.halfPoints / 2.0;
    run.bold = s.bold;
    run.italic = s.italic;
    run.underline = s.underline;
    run.colour = s.colour > 0 && s.colour < static_cast<int>(colours_.size()) ? colours_[s.colour] : 0;
    auto& runs = paragraph_.runs;
    // Plain characters arrive one at a time, so text of equal format is joined to the last run;
    // otherwise each letter would become a run of its own.
    if (!runs.empty() && runs.back().font == run.font && runs.back().sizePoints == run.sizePoints &&
        runs.back().bold == run.bold && runs.back().italic == run.italic && runs.back().underline == run.underline &&
        runs.back().colour == run.colour) {
      runs.back().text += utf8;
    } else {
      run.text = utf8;
      runs.push_back(std::move(run));
    }
  }

  // Empty paragraphs within the document are kept as blank lines. At the end of the input an empty
  // one is dropped, unless a page break is waiting on it.
  void EndParagraph(bool atEnd = false) {
    if (atEnd && paragraph_.runs.empty() && !paragraph_.pageBreakBefore) return;
    paragraph_.alignment = Top().alignment;
    document_.paragraphs.push_back(std::move(paragraph_));
    // Starts afresh after the move, which also clears pageBreakBefore for the next paragraph.
    paragraph_ = TRtfParagraph();
  }

  int CodePage() {
    auto it = fontCharsets_.find(Top().chars.font == -1 ? defaultFont_ : Top().chars.font);
    int page = it == fontCharsets_.end() ? 0 : CodePageOfCharset(it->second);
    return page ? page : ansiCodePage_;
  }

  // A double-byte character may span two escapes, so the bytes are decoded as a unit: \'82\'a0 on
  // code page 932 is one character. If decoding with the font's page throws, 1252 is used instead.
  void FlushBytes() {
    if (pendingBytes_.empty()) return;
    std::string text;
    try {
      text = DecodeText(pendingBytes_, TEncoding::FromCodePage(CodePage()));
    } catch (const std::exception&) {
      text = DecodeText(pendingBytes_, TEncoding::FromCodePage(1252));
    }
    pendingBytes_.clear();
    AddText(text);
  }

  void AddCodePoint(uint32_t cp) {
    FlushBytes();
    std::string text;
    // Surrogates and values above U+10FFFF have no valid UTF-8 form, so they become U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    AppendUtf8(text, cp);
    if (Top().destination == GroupState::Destination::Text) AddText(text);
  }

  void ControlSymbolOrWord() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    char c = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    std::string word = in_.substr(start, pos_ - start);
    bool hasParam = false;
    long param = 0;
    if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
      size_t numberStart = pos_;
      if (in_[pos_] == '-') ++pos_;
      // Takes at most ten characters, the minus included. A minus without digits makes stol throw,
      // and the word then counts as having no parameter.
      while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) && pos_ - numberStart < 10)
        ++pos_;
      try {
        param = std::stol(in_.substr(numberStart, pos_ - numberStart));
        hasParam = true;
      } catch (const std::exception&) {
      }
    }
    // One space after a control word belongs to the word; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    if (word != "u") FlushBytes();
    ControlWord(word, hasParam, param);
  }

  void ControlSymbol(char c) {
    if (c == '\'') {
      if (pos_ + 2 <= in_.size()) {
        // Both characters are consumed even if they are not hex digits, in which case nothing is
        // added. The whole escape counts as one fallback character.
        std::string hex = in_.substr(pos_, 2);
        pos_ += 2;
        if (skipChars_ > 0) {
          --skipChars_;
          return;
        }
        if (std::isxdigit(static_cast<unsigned char>(hex[0])) && std::isxdigit(static_cast<unsigned char>(hex[1])) &&
            Top().destination == GroupState::Destination::Text)
          pendingBytes_ += static_cast<char>(std::stoi(hex, nullptr, 16));
      }
      return;
    }
    FlushBytes();
    switch (c) {
      // Hides the rest of the group, nested groups included, as they copy this destination.
      case '*': Top().destination = GroupState::Destination::Skip; break;
      case '\\':
      case '{':
      case '}': PlainChar(c); break;
      case '~': AddCodePoint(0xA0); break;
      case '_': AddCodePoint(0x2011); break;
      case '\r':
      case '\n': EndParagraph(); break;
      case '\t': AddText("\t"); break;
      default: break;  // \- optional hyphen and unknown symbols
    }
  }

  void ControlWord(const std::string& word, bool hasParam, long param) {
    // clang-format off
    static const std::set<std::string> skipped = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl",
        "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "filetbl",
        "pgdsctbl", "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor", "private", "nonshppict",
        "shppict", "txe", "xe", "tc"};
    // clang-format on
    GroupState& s = Top();
    // A bare word or a nonzero number switches a property on: \b and \b1 set bold, \b0 clears it.
    bool on = !hasParam || param != 0;
    // No word leads out of Skip; the closing brace does, by dropping this state.
    if (s.destination == GroupState::Destination::Skip) return;
    if (skipped.count(word)) {
      s.destination = GroupState::Destination::Skip;
    } else if (word == "fonttbl") {
      s.destination = GroupState::Destination::FontTable;
    } else if (word == "colortbl") {
      s.destination = GroupState::Destination::ColourTable;
      colourEntry_ = 0;
    } else if (s.destination == GroupState::Destination::FontTable) {
      // For "\f1\fcharset204 Arial;" the charset is stored under 1 at once, and the name when the
      // semicolon arrives.
      if (word == "f") fontIndex_ = static_cast<int>(param);
      if (word == "fcharset") fontCharsets_[fontIndex_] = static_cast<int>(param);
    } else if (s.destination == GroupState::Destination::ColourTable) {
      // Clamped to one byte, so that a component cannot spill into its neighbours.
      uint32_t v = static_cast<uint32_t>(std::max(0L, std::min(255L, param)));
      if (word == "red") colourEntry_ = (colourEntry_ & 0x00FFFF) | (v << 16);
      if (word == "green") colourEntry_ = (colourEntry_ & 0xFF00FF) | (v << 8);
      if (word == "blue") colourEntry_ = (colourEntry_ & 0xFFFF00) | v;
    } else if (word == "ansicpg") {
      if (param > 0) ansiCodePage_ = static_cast<int>(param);
    } else if (word == "deff") {
      defaultFont_ = static_cast<int>(param);
    } else if (word == "par" || word == "row" || word == "sect") {
      EndParagraph();
    } else if (word == "pard") {
      s.alignment = TRtfAlignment::Left;
    } else if (word == "plain") {
      s.chars = CharacterState();
    } else if (word == "b") {
      s.chars.bold = on;
    } else if (word == "i") {
      s.chars.italic = on;
    } else if (word == "ulnone") {
      s.chars.underline = false;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth" || word == "uldash") {
      s.chars.underline = on;
    } else if (word == "fs") {
      // Values outside 1 to 3199 half-points leave the size as it was.
      if (hasParam && param > 0 && param < 3200) s.chars.halfPoints = static_cast<int>(param);
    } else if (word == "f") {
      s.chars.font = static_cast<int>(param);
    } else if (word == "cf") {
      s.chars.colour = static_cast<int>(param);
    } else if (word == "ql") {
      s.alignment = TRtfAlignment::Left;
    } else if (word == "qc") {
      s.alignment = TRtfAlignment::Centre;
    } else if (word == "qr") {
      s.alignment = TRtfAlignment::Right;
    } else if (word == "qj") {
      s.alignment = TRtfAlignment::Justify;
    } else if (word == "page") {
      // Ends the paragraph under way first, so the break falls before the text that follows, not
      // before text already read.
      if (!paragraph_.runs.empty()) EndParagraph();
      paragraph_.pageBreakBefore = true;
    } else if (word == "pagebb") {
      paragraph_.pageBreakBefore = true;
    } else if (word == "line") {
      AddText("\n");
    } else if (word == "tab" || word == "cell") {
      AddText("\t");
    } else if (word == "uc") {
      if (param >= 0 && param < 10) s.unicodeSkip = static_cast<int>(param);
    } else if (word == "u") {
      FlushBytes();
      uint32_t unit = static_cast<uint32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
      } else if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_) {
        AddCodePoint(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate_ = 0;
      } else {
        highSurrogate_ = 0;
        AddCodePoint(unit);
      }
      // Sets the number of fallback characters to drop, then returns before the reset at the end
      // would clear it.
      skipChars_ = s.unicodeSkip;
      return;
    } else if (word == "emdash") {
      AddCodePoint(0x2014);
    } else if (word == "endash") {
      AddCodePoint(0x2013);
    } else if (word == "bullet") {
      AddCodePoint(0x2022);
    } else if (word == "lquote") {
      AddCodePoint(0x2018);
    } else if (word == "rquote") {
      AddCodePoint(0x2019);
    } else if (word == "ldblquote") {
      AddCodePoint(0x201C);
    } else if (word == "rdblquote") {
      AddCodePoint(0x201D);
    }
    skipChars_ = 0;
  }

  const std::string& in_;
  size_t pos_ = 0;
  std::vector<GroupState> states_;
  TRtfDocument document_;
  TRtfParagraph paragraph_;
  std::map<int, std::string> fonts_;
  std::map<int, int> fontCharsets_;
  std::vector<uint32_t> colours_;
  uint32_t colourEntry_ = 0;
  std::string fontEntry_;
  int fontIndex_ = 0;
  int defaultFont_ = 0;
  int ansiCodePage_ = 1252;
  std::string pendingBytes_;
  int skipChars_ = 0;
  uint32_t highSurrogate_ = 0;
};

// Code points of a UTF-8 text (bytes that start no character are skipped).
size_t CountCodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The code points from..to (exclusive) of text.
std::string SliceUtf8(const std::string& text, size_t from, size_t to) {
  std::string out;
  size_t index = 0;
  for (size_t i = 0; i < text.size();) {
    // Takes a lead byte with its continuation bytes, so a character is never split: code points 1
    // to 2 of "aéb" give "é".
    size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    if (index >= from && index < to) out.append(text, i, length);
    ++index;
    i += length;
  }
  return out;
}

}  // namespace

TRtfDocument ReadRtf(const std::string& bytes) { return Reader(bytes).Read(); }

// Adds one character for each paragraph end, the same count that SliceRtf uses, so offsets into
// this text fit its arguments.
std::string RtfPlainText(const TRtfDocument& document) {
  std::string text;
  for (const auto& paragraph : document.paragraphs) {
    for (const auto& run : paragraph.runs) text += run.text;
    text += '\n';
  }
  return text;
}

// For paragraphs "ab" and "cd" the positions are a 0, b 1, end 2, c 3, d 4, end 5. With first 1
// and last 3 the range is 1 to 4 exclusive, which leaves "b" and "c" in two paragraphs.
TRtfDocument SliceRtf(const TRtfDocument& document, int first, int last) {
  if (first <= 0 && last < 0) return document;
  const size_t from = first < 0 ? 0 : static_cast<size_t>(first);
  // Converted before adding 1, so the largest int does not overflow.
  const size_t to = last < 0 ? SIZE_MAX : static_cast<size_t>(last) + 1;
  TRtfDocument out;
  size_t position = 0;
  for (const auto& paragraph : document.paragraphs) {
    TRtfParagraph kept = paragraph;
    kept.runs.clear();
    size_t start = position;
    for (const auto& run : paragraph.runs) {
      size_t length = CountCodePoints(run.text);
      size_t a = std::max(from, position), b = std::min(to, position + length);
      if (a < b) {
        TRtfRun part = run;
        part.text = SliceUtf8(run.text, a - position, b - position);
        kept.runs.push_back(std::move(part));
      }
      position += length;
    }
    // The paragraph's end is its last character.
    bool endKept = position >= from && position < to;
    ++position;
    // An empty paragraph is kept when its end lies in the range. One with text is dropped if only
    // its end does, as it started before the range.
    if (!kept.runs.empty() || (endKept && start >= from)) out.paragraphs.push_back(std::move(kept));
  }
  return out;
}

}  // namespace lw
