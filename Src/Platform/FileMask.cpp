/*
 * Matches names against wildcard masks. Name and mask are case-folded and decoded to code points
 * first, so "?" takes a whole character rather than one byte of it; the plain match is tried
 * before the special endings.
 */
#include "Platform/FileMask.h"

#include <string>

#include "Platform/StrUtils.h"

namespace lw {
namespace {

// Decodes UTF-8 into code points; a malformed byte stands for itself.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte, or a lead byte whose sequence would run past the end, is kept as
    // it is.
    if (len == 0 || i + len > s.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The mask strips the length bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : (c & (0x7F >> len));
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is consumed, so the bytes after it are decoded afresh.
    if (!ok) {
      out.push_back(c);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Plain "*" and "?" matching with backtracking over the last star.
bool Glob(const std::u32string& name, const std::u32string& mask) {
  size_t n = 0, m = 0;
  // On a mismatch the last star takes one more character: for "aab" and "*ab" the first try fails
  // at the second "a", and the retry from there matches.
  size_t star = std::u32string::npos, star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == U'*') {
      star = m++;
      star_n = n;
    } else if (star != std::u32string::npos) {
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == U'*') ++m;
  return m == mask.size();
}

}  // namespace

bool HasWildcards(std::string_view mask) { return mask.find_first_of("*?") != std::string_view::npos; }

bool MatchesMask(std::string_view name, std::string_view mask) {
  std::u32string n = Decode(FoldCase(name));
  std::u32string m = Decode(FoldCase(mask));
  if (Glob(n, m)) return true;
  // "name.*": the extension may be missing altogether.
  if (m.size() >= 2 && m.compare(m.size() - 2, 2, U".*") == 0 && Glob(n, m.substr(0, m.size() - 2))) return true;
  // "name.": only names without an extension.
  if (m.size() >= 2 && m.back() == U'.' && n.find(U'.') == std::u32string::npos) {
    // "*." becomes "*" here, tried only on names without a dot.
    std::u32string stem = m;
    while (!stem.empty() && stem.back() == U'.') stem.pop_back();
    return Glob(n, stem);
  }
  return false;
}

}  // namespace lw
