/*
 * Orders two names by walking both at once, taking a digit run from each where both have a digit
 * and one character from each otherwise. The first difference decides; if one name ends first it
 * is the smaller, and a plain byte comparison settles names that tie.
 */
#include "Platform/NaturalCompare.h"

#include "Platform/StrUtils.h"

#include <cctype>
#include <string>

namespace lw {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One run of digits without its leading zeros.
std::string_view DigitRun(std::string_view s, size_t& pos) {
  size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  std::string_view run = s.substr(start, pos - start);
  // Keeps the last digit, so "000" becomes "0" and not an empty run.
  size_t zeros = 0;
  while (zeros + 1 < run.size() && run[zeros] == '0') ++zeros;
  return run.substr(zeros);
}

// The UTF-8 character at pos (the bytes of one code point).
std::string_view CharAt(std::string_view s, size_t pos) {
  size_t len = 1;
  unsigned char c = static_cast<unsigned char>(s[pos]);
  if (c >= 0xF0) len = 4;
  else if (c >= 0xE0) len = 3;
  else if (c >= 0xC0) len = 2;
  return s.substr(pos, std::min(len, s.size() - pos));
}

}  // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      std::string_view x = DigitRun(a, i);
      std::string_view y = DigitRun(b, j);
      // Without leading zeros the longer run is the larger number, so no conversion is needed and
      // long runs cannot overflow.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (int c = x.compare(y)) return c < 0 ? -1 : 1;
      continue;
    }
    std::string_view x = CharAt(a, i);
    std::string_view y = CharAt(b, j);
    if (int c = CompareText(x, y)) return c < 0 ? -1 : 1;
    i += x.size();
    j += y.size();
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace lw
