/*
 * Converts a small set of HTML into pango markup. Converter scans the input once: tags go through
 * ParseTag to HandleTag, and the text between them is decoded, has its white space collapsed and
 * is escaped again for pango. A stack of open elements keeps the output properly nested even if
 * the HTML is not, and whatever is still open at the end is closed. Two flags, for the start of a
 * line and a preceding space, are shared by the text and break methods, so white space collapses
 * across tags as well. Unknown tags are dropped but their text stays.
 */
#include "Platform/Pdf/PdfHtmlText.h"

#include "Platform/Pdf/MarkupEscape.h"
#include "Platform/Utf16Text.h"

#include <pango/pango.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lw {

namespace {

std::string Lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative values, which bytes beyond
  // ASCII have where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Text as pango markup content or attribute value.
std::string Escape(const std::string& text) { return EscapeMarkup(text, true); }

// Replaces character references; an unknown one stays as it was written.
std::string DecodeEntities(const std::string& text) {
  static const std::map<std::string, uint32_t> named = {
      {"amp", '&'},    {"lt", '<'},       {"gt", '>'},       {"quot", '"'},      {"apos", '\''},
      {"nbsp", 0xA0},  {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122},  {"euro", 0x20AC},
      {"pound", 0xA3}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}, {"deg", 0xB0}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t semi = text.find(';', i);
    // An ampersand with no semicolon close behind it is ordinary text. The limit leaves at most
    // nine characters for the name, which also keeps the numbers parsed below within 32 bits.
    if (semi == std::string::npos || semi - i > 10) {
      out += '&';
      continue;
    }
    std::string name = text.substr(i + 1, semi - i - 1);
    uint32_t cp = 0;
    bool ok = false;
    if (name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      std::string digits = name.substr(hex ? 2 : 1);
      // All digits are checked first because std::stoul would stop quietly at a bad one and read
      // "12a" as 12.
      ok = !digits.empty() &&
           digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string::npos;
      if (ok) cp = static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
    } else if (auto it = named.find(name); it != named.end()) {
      cp = it->second;
      ok = true;
    }
    if (!ok) {
      // Only the ampersand is copied; the loop goes on with the character after it, so the rest of
      // the reference appears as written.
      out += '&';
      continue;
    }
    // A reference to NUL, a surrogate or past U+10FFFF becomes U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    AppendUtf8(out, cp);
    // The loop's own increment then steps over the semicolon.
    i = semi;
  }
  return out;
}

struct Tag {
  std::string name;  // lower case, without "/"
  bool closing = false;
  std::map<std::string, std::string> attributes;  // names lower case
};

// The body is the text between the angle brackets. Anything without a leading letter or digit,
// such as a doctype, gets an empty name, which HandleTag ignores.
Tag ParseTag(const std::string& body) {
  Tag tag;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
  };
  skipBlanks();
  if (i < body.size() && body[i] == '/') {
    tag.closing = true;
    ++i;
  }
  size_t start = i;
  while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])))) ++i;
  tag.name = Lower(body.substr(start, i - start));
  while (i < body.size()) {
    skipBlanks();
    start = i;
    while (i < body.size() && body[i] != '=' && body[i] != '/' && !std::isspace(static_cast<unsigned char>(body[i])))
      ++i;
    std::string name = Lower(body.substr(start, i - start));
    // A slash or a stray equals sign gives an empty name. Stepping over it handles the slash in
    // "br /" and keeps the loop moving.
    if (name.empty()) {
      ++i;
      continue;
    }
    skipBlanks();
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      skipBlanks();
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        char quote = body[i++];
        size_t end = body.find(quote, i);
        // A value with no closing quote takes the rest of the tag.
        if (end == std::string::npos) end = body.size();
        value = body.substr(i, end - i);
        i = end + 1;
      } else {
        start = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        value = body.substr(start, i - start);
      }
    }
    // An attribute without a value is stored as empty, and a repeated one keeps its last value.
    tag.attributes[name] = DecodeEntities(value);
  }
  return tag;
}

// Points of the HTML font sizes 1 to 7.
int FontSizePoints(const std::string& value) {
  static const int sizes[] = {8, 10, 12, 14, 18, 24, 36};
  // Zero tells the caller to set no size; text that is not a number gives the same.
  if (value.empty()) return 0;
  int n;
  try {
    n = std::stoi(value);
  } catch (const std::exception&) {
    return 0;
  }
  // A signed size is relative to the base size 3: "+2" becomes 5, which is 18 points, and "-4"
  // becomes -1, which is raised to 1, or 8 points.
  if (value[0] == '+' || value[0] == '-') n += 3;
  if (n < 1) n = 1;
  if (n > 7) n = 7;
  return sizes[n - 1];
}

// Holds the state of one conversion, which Convert does not reset, so each conversion needs a new
// object.
class Converter {
 public:
  std::string Convert(const std::string& html) {
    size_t i = 0;
    while (i < html.size()) {
      if (html[i] == '<') {
        if (html.compare(i, 4, "<!--") == 0) {
          size_t end = html.find("-->", i + 4);
          // A comment that is never closed swallows the rest of the input.
          i = end == std::string::npos ? html.size() : end + 3;
          continue;
        }
        size_t end = html.find('>', i);
        if (end != std::string::npos) {
          HandleTag(ParseTag(html.substr(i + 1, end - i - 1)));
          i = end + 1;
          continue;
        }
      }
      // Reached for plain text and for a "<" with no ">" after it, which is then kept as text.
      // Searching from i + 1 passes over that "<", so the loop always advances.
      size_t next = html.find('<', i + 1);
      if (next == std::string::npos) next = html.size();
      // Decoding comes before white space is collapsed: a decoded &nbsp; is not one of the
      // characters collapsed and survives, while &#10; counts as an ordinary space.
      AddText(DecodeEntities(html.substr(i, next - i)));
      i = next;
    }
    while (!open_.empty()) Close(open_.size() - 1);
    // Trailing breaks would only add empty lines.
    while (!out_.empty() && out_.back() == '\n') out_.pop_back();
    return out_;
  }

 private:
  struct Open {
    std::string html;   // the HTML element
    std::string pango;  // the pango element it opened, or ""
  };

  void AddText(const std::string& text) {
    for (char c : text) {
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        // Blanks at the start of a line vanish and a run of them gives one space, even when a tag
        // splits the run.
        if (!lineStart_ && !lastSpace_) {
          out_ += ' ';
          lastSpace_ = true;
        }
        continue;
      }
      out_ += Escape(std::string(1, c));
      lineStart_ = lastSpace_ = false;
    }
  }
  void Break() {
    // Drops the collapsed space that would otherwise end the line.
    if (!out_.empty() && out_.back() == ' ') out_.pop_back();
    out_ += '\n';
    lineStart_ = true;
    lastSpace_ = false;
  }
  void BlockBreak() {
    // Does nothing at the start of a line, so "</p><p>" gives one line break and not two.
    if (!lineStart_ && !out_.empty()) Break();
  }
  void Push(const std::string& html, const std::string& pangoTag, const std::string& attributes = "") {
    if (!pangoTag.empty()) out_ += "<" + pangoTag + attributes + ">";
    // Elements with no pango counterpart are recorded too, so that their closing tags find a
    // match.
    open_.push_back({html, pangoTag});
  }
  void Close(size_t index) {
    // Closes from the innermost element down to index itself. For "<b><i>x</b>" the closing tag
    // writes both "</i>" and "</b>", which keeps the markup nested.
    while (open_.size() > index) {
      if (!open_.back().pango.empty()) out_ += "</" + open_.back().pango + ">";
      open_.pop_back();
    }
  }
  void HandleTag(const Tag& tag) {
    static const std::map<std::string, std::string> simple = {
        {"b", "b"},      {"strong", "b"}, {"i", "i"},     {"em", "i"},    {"u", "u"},   {"s", "s"},
        {"strike", "s"}, {"del", "s"},    {"sub", "sub"}, {"sup", "sup"}, {"tt", "tt"}, {"code", "tt"}};
    static const std::map<std::string, int> headings = {{"h1", 24}, {"h2", 18}, {"h3", 14},
                                                        {"h4", 12}, {"h5", 10}, {"h6", 8}};
    const std::string& name = tag.name;
    bool block = name == "p" || name == "div" || headings.count(name) || name == "li";
    if (tag.closing) {
      // Looks for the innermost match; a closing tag that matches nothing closes nothing.
      for (size_t i = open_.size(); i-- > 0;)
        if (open_[i].html == name) {
          Close(i);
          break;
        }
      // Comes after the element is closed, so the line break falls outside it.
      if (block) BlockBreak();
      return;
    }
    if (name == "br") {
      Break();
      return;
    }
    // Breaks before the element is opened, for the same reason.
    if (block) BlockBreak();
    if (auto it = simple.find(name); it != simple.end()) {
      Push(name, it->second);
    } else if (auto h = headings.find(name); h != headings.end()) {
      // Pango sizes are in 1024ths of a point, so h1 is written as 24576.
      Push(name, "span", " weight=\"bold\" size=\"" + std::to_string(h->second * 1024) + "\"");
    } else if (name == "font") {
      std::string attributes;
      auto color = tag.attributes.find("color");
      PangoColor parsed;
      // The colour is tested first because pango rejects the whole markup if one attribute value
      // is invalid.
      if (color != tag.attributes.end() && pango_color_parse(&parsed, color->second.c_str()))
        attributes += " foreground=\"" + Escape(color->second) + "\"";
      if (auto size = tag.attributes.find("size"); size != tag.attributes.end())
        if (int points = FontSizePoints(size->second)) attributes += " size=\"" + std::to_string(points * 1024) + "\"";
      if (auto face = tag.attributes.find("face"); face != tag.attributes.end() && !face->second.empty())
        attributes += " font_family=\"" + Escape(face->second) + "\"";
      // With no usable attribute no span is written, yet the element is still recorded for its
      // closing tag.
      Push(name, attributes.empty() ? "" : "span", attributes);
    } else if (block) {
      Push(name, "");
    }
  }

  std::string out_;
  std::vector<Open> open_;
  // True at the beginning, so that leading blanks are dropped and a first block adds no empty
  // line.
  bool lineStart_ = true;
  bool lastSpace_ = false;
};

}  // namespace

std::string HtmlToPangoMarkup(const std::string& html) { return Converter().Convert(html); }

}  // namespace lw
