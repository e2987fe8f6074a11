/*
 * Compares, searches, splits, replaces and parses UTF-8 text, with a bytewise path for pure ASCII
 * and ICU's UTF-16 strings for the rest. The searches that ignore case rest on SameText and
 * FoldCase, so they share one idea of equal text. Folding can change a text's byte length ("ß"
 * becomes "ss"), so a match outside ASCII need not be as long as the text sought. Positions are
 * byte offsets, and nothing is kept between calls.
 */
#include "Platform/StrUtils.h"

#include <unicode/unistr.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace lw {
namespace {

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

icu::UnicodeString ToUnicode(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
// blanks and be cut from the ends of words.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string UpperCase(std::string_view s) {
  if (IsAscii(s)) {
    std::string r(s);
    for (auto& c : r) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return r;
  }
  // ICU's mapping follows the default locale and can lengthen the text: "ß" gives "SS".
  return ToUtf8(ToUnicode(s).toUpper());
}

std::string LowerCase(std::string_view s) {
  if (IsAscii(s)) {
    std::string r(s);
    for (auto& c : r) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return r;
  }
  return ToUtf8(ToUnicode(s).toLower());
}

std::string FoldCase(std::string_view s) {
  // For ASCII, folding and lower-casing give the same result, so keys from both branches can be
  // compared with each other.
  if (IsAscii(s)) return LowerCase(s);
  return ToUtf8(ToUnicode(s).foldCase());
}

// Settled in place while both texts run in ASCII: two ASCII characters that
// differ after case make the texts differ whatever follows, so only a text
// with a character outside ASCII at the point reached, or texts of unequal
// length, go on to the full comparison. Names are compared this way at
// every look-up of an action, class or option.
bool SameText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char ca = a[i], cb = b[i];
    // The full comparison starts over with both texts whole: "ß" against "SS" leaves the loop at
    // the first byte and still comes out equal.
    if (static_cast<unsigned char>(ca) >= 0x80 || static_cast<unsigned char>(cb) >= 0x80) return CompareText(a, b) == 0;
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb + 32);
    if (ca != cb) return false;
  }
  return a.size() == b.size() || CompareText(a, b) == 0;
}

// Letters are lowered before they are ordered, so "_" (95) comes before "A" (taken as 97), and a
// text that begins another comes before it. The ICU branch also orders by folded value, which
// keeps the two consistent within one sorted container.
int CompareText(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      char ca = a[i], cb = b[i];
      if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca + 32);
      if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb + 32);
      if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }
  int r = ToUnicode(a).caseCompare(ToUnicode(b), U_FOLD_CASE_DEFAULT);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool StartsText(std::string_view prefix, std::string_view s) {
  if (IsAscii(prefix) && IsAscii(s)) return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
  std::string fp = FoldCase(prefix), fs = FoldCase(s);
  // compare stops at the end of fs, so a text shorter than the prefix just differs. "straße" folds
  // to "strasse" and therefore starts with "STRASS".
  return fs.compare(0, fp.size(), fp) == 0;
}

bool EndsText(std::string_view suffix, std::string_view s) {
  if (IsAscii(suffix) && IsAscii(s))
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
  std::string fx = FoldCase(suffix), fs = FoldCase(s);
  // The size test has to come first, because the unsigned subtraction would wrap for a suffix
  // longer than the text.
  return fs.size() >= fx.size() && fs.compare(fs.size() - fx.size(), fx.size(), fx) == 0;
}

size_t PosText(std::string_view part, std::string_view s, size_t from) {
  if (IsAscii(part) && IsAscii(s)) {
    std::string ls = LowerCase(s), lp = LowerCase(part);
    // Lower-casing ASCII moves no byte, so an offset in the copy is also the offset in s.
    return ls.find(lp, from);
  }
  // Folding can change byte lengths; search code point by code point.
  for (size_t i = from; i <= s.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character, and a match must not begin inside one.
    if (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    // Tries ever longer stretches from i, since the match may differ in length from part. For "k"
    // the limit is 1 * 3 + 4 = 7 bytes, enough for the three-byte Kelvin sign, which folds to "k".
    for (size_t len = 0; i + len <= s.size() && len <= part.size() * 3 + 4; ++len) {
      if (i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80) continue;
      if (SameText(s.substr(i, len), part)) return i;
    }
  }
  return std::string_view::npos;
}

bool ContainsText(std::string_view s, std::string_view part) { return PosText(part, s) != std::string_view::npos; }

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsTrimmed(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsTrimmed(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

// Empty parts are kept, so n delimiters give n + 1 parts: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty part.
std::vector<std::string> SplitString(std::string_view s, std::string_view delimiter) {
  std::vector<std::string> parts;
  if (delimiter.empty()) {
    parts.emplace_back(s);
    return parts;
  }
  size_t start = 0;
  while (true) {
    size_t p = s.find(delimiter, start);
    if (p == std::string_view::npos) {
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, p - start));
    start = p + delimiter.size();
  }
}

std::string JoinStrings(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string r;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) r += delimiter;
    r += parts[i];
  }
  return r;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty text would be found at start again and again without moving it, and the loop would
  // not end.
  if (from.empty()) return std::string(s);
  std::string r;
  size_t start = 0;
  while (true) {
    size_t p = s.find(from, start);
    if (p == std::string_view::npos) break;
    r.append(s.substr(start, p - start));
    r.append(to);
    // The search goes on in s behind the match, so inserted text is not replaced again: "aaa" with
    // "aa" turned into "a" gives "aa".
    start = p + from.size();
  }
  r.append(s.substr(start));
  return r;
}

std::string ReplaceAllText(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string r;
  size_t start = 0;
  while (true) {
    // PosText tells where a match begins but not how long it is, so the end is worked out
    // separately below.
    size_t p = PosText(from, s, start);
    if (p == std::string_view::npos) break;
    r.append(s.substr(start, p - start));
    r.append(to);
    // The matched text may differ in byte length from `from` after folding;
    // find its end by growing until it matches.
    size_t len = from.size();
    while (p + len <= s.size() && !SameText(s.substr(p, len), from)) ++len;
    start = p + len;
  }
  r.append(s.substr(start));
  return r;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

// The sign comes before the base prefix, so "-$10" gives -16. out is written only on success.
bool TryStrToInt64(std::string_view s, int64_t& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  bool neg = false;
  size_t i = 0;
  if (t[0] == '-' || t[0] == '+') {
    neg = t[0] == '-';
    i = 1;
  }
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size()) return false;
  uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v, base);
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  // Decimal numbers must fit the signed range, whose negative side reaches one further.
  // Hexadecimal is taken as a 64-bit pattern, so "$FFFFFFFFFFFFFFFF" gives -1.
  if (base == 10) {
    if (!neg && v > static_cast<uint64_t>(INT64_MAX)) return false;
    if (neg && v > static_cast<uint64_t>(INT64_MAX) + 1) return false;
  }
  // Negating while still unsigned lets -9223372036854775808 through without signed overflow.
  out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
  int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  // The number must use up the whole trimmed text: "1.5x" is refused, though out then holds 1.5.
  return end == t.c_str() + t.size();
}

// Counts the bytes that begin a character: "é" is C3 A9, and only C3 counts.
size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace lw
