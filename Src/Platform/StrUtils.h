// Text helpers shared by every layer. Strings are UTF-8 std::string; the
// comparisons "without regard to case" fold Unicode case, as Windows does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case-folded form used as a key for case-insensitive maps.
std::string FoldCase(std::string_view s);

bool SameText(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, comparing case-folded text.
int CompareText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view part);
// 0-based byte position of part in s ignoring case, or npos.
size_t PosText(std::string_view part, std::string_view s, size_t from = 0);

// Trim removes blanks and control characters (<= ' ') as Delphi's Trim does.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::vector<std::string> SplitString(std::string_view s, std::string_view delimiter);
std::string JoinStrings(const std::vector<std::string>& parts, std::string_view delimiter);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::string ReplaceAllText(std::string_view s, std::string_view from, std::string_view to);

std::string IntToStr(int64_t v);
// Parses a decimal integer (or "$"/"0x" hexadecimal); false when s is not one.
bool TryStrToInt64(std::string_view s, int64_t& out);
int64_t StrToInt64Def(std::string_view s, int64_t def);
bool TryStrToFloat(std::string_view s, double& out);

// Number of Unicode code points in a UTF-8 string.
size_t Utf8Length(std::string_view s);

// Lower-case case-insensitive comparator for ordered containers.
struct TextLess {
  bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

}  // namespace lw
