#include "Platform/NearestNames.h"

#include "Platform/StrUtils.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace lw {

namespace {

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerOrDigit(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The text as compared: case folded, without blanks and punctuation (bytes
// outside ASCII are kept, so names in other scripts still compare).
std::string Compact(const std::string& text) {
  std::string kept;
  for (unsigned char c : text)
    if (c >= 0x80 || IsAsciiAlnum(c)) kept += static_cast<char>(c);
  return FoldCase(kept);
}

// The words of a name: parts between blanks and punctuation, and camel-case
// parts ("FileOrDirectory" is file, or, directory; "MSBuild" is ms, build).
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  auto end = [&] {
    if (!word.empty()) words.push_back(FoldCase(word));
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 && !IsAsciiAlnum(c)) {
      end();
      continue;
    }
    if (IsUpper(c) && !word.empty()) {
      const unsigned char before = static_cast<unsigned char>(word.back());
      const bool nextLower = i + 1 < text.size() && IsLowerOrDigit(static_cast<unsigned char>(text[i + 1]));
      if (IsLowerOrDigit(before) || (IsUpper(before) && nextLower)) end();
    }
    word += static_cast<char>(c);
  }
  end();
  return words;
}

// A plural "s" does not make a word another one.
std::string WordStem(const std::string& word) {
  return word.size() > 3 && word.back() == 's' ? word.substr(0, word.size() - 1) : word;
}

// Edits (insert, delete, replace, swap of neighbours) that make a into b.
size_t TypingDistance(const std::string& a, const std::string& b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

constexpr double kFar = std::numeric_limits<double>::infinity();
// Distances below kHolds are typing slips, from kHolds one text holds the
// other, from kSharesWords they share words.
constexpr double kHolds = 10;
constexpr double kSharesWords = 20;

int Kind(double distance) { return distance < kHolds ? 0 : distance < kSharesWords ? 1 : 2; }

// Whether a name at distance is worth a mention beside the nearest: slips
// of one letter more than the nearest's and texts that hold the other
// beside a slip (a short name is a slip away from many), and shared words
// only when nothing is nearer.
bool AsNear(double distance, double nearest) {
  if (Kind(nearest) == 2) return Kind(distance) == 2;
  if (Kind(distance) == 0) return distance <= nearest + 1;
  return Kind(distance) == 1;
}

class TNearness {
 public:
  TNearness(const std::string& typed, const std::vector<TNameCandidate>& candidates)
      : typed_(Compact(typed)), typedWords_(DistinctWords(typed)) {
    // A word most candidates share tells none of them apart.
    std::map<std::string, size_t> holders;
    for (const auto& c : candidates) {
      std::set<std::string> words;
      for (const auto& s : c.spellings)
        for (const auto& w : DistinctWords(s)) words.insert(w);
      for (const auto& w : words) ++holders[w];
    }
    if (candidates.size() >= 4)
      for (const auto& [word, count] : holders)
        if (count * 2 > candidates.size()) common_.insert(word);
  }

  // Lower is nearer; kFar when the spelling is not near at all.
  double Of(const std::string& spelling) const {
    const std::string text = Compact(spelling);
    if (text.empty() || typed_.empty()) return kFar;
    if (text == typed_) return 0;
    const size_t shorter = std::min(text.size(), typed_.size());
    const size_t longer = std::max(text.size(), typed_.size());
    const size_t slips = TypingDistance(typed_, text);
    if (slips <= std::max<size_t>(1, shorter / 3)) return static_cast<double>(slips);
    if (shorter >= 3 && (text.find(typed_) != std::string::npos || typed_.find(text) != std::string::npos))
      return kHolds + static_cast<double>(longer - shorter) / static_cast<double>(longer);
    const std::vector<std::string> words = DistinctWords(spelling);
    size_t shared = 0;
    for (const auto& w : typedWords_)
      if (w.size() >= 3 && !common_.count(w) && std::find(words.begin(), words.end(), w) != words.end()) ++shared;
    if (shared == 0) return kFar;
    return kSharesWords + static_cast<double>(typedWords_.size() - shared) +
           0.1 * static_cast<double>(words.size() - shared);
  }

 private:
  static std::vector<std::string> DistinctWords(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& w : Words(text)) {
      const std::string stem = WordStem(w);
      if (std::find(out.begin(), out.end(), stem) == out.end()) out.push_back(stem);
    }
    return out;
  }

  std::string typed_;
  std::vector<std::string> typedWords_;
  std::set<std::string> common_;
};

}  // namespace

std::vector<std::string> NearestNames(const std::string& typed, const std::vector<TNameCandidate>& candidates,
                                      size_t most) {
  const TNearness nearness(typed, candidates);
  struct TScored {
    double distance;
    size_t order;
    const std::string* name;
  };
  std::vector<TScored> near;
  for (size_t i = 0; i < candidates.size(); ++i) {
    double best = kFar;
    for (const auto& s : candidates[i].spellings) best = std::min(best, nearness.Of(s));
    if (best != kFar) near.push_back({best, i, &candidates[i].name});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const TScored& a, const TScored& b) { return a.distance < b.distance; });
  std::vector<std::string> names;
  for (const auto& s : near) {
    if (names.size() >= most || !AsNear(s.distance, near.front().distance)) break;
    if (std::find(names.begin(), names.end(), *s.name) == names.end()) names.push_back(*s.name);
  }
  return names;
}

}  // namespace lw
