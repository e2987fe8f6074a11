// Regular expressions on PCRE2: UTF-8 patterns and subjects, newline any of
// CR, LF or CRLF, Unicode character classes, JIT compiled when the machine
// allows, and a match limit so that a runaway pattern fails instead of
// hanging the build.
//
// Positions (Index) are 1-based byte offsets into the UTF-8 subject and
// lengths are byte counts, so that they index the std::string directly.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The options the callers pass; the second member is ignore-case.
enum RegExOption { roNone, roIgnoreCase, roMultiLine };

class RegExOptions {
 public:
  RegExOptions() = default;
  RegExOptions(RegExOption option) { Add(option); }  // one option converts to a set
  RegExOptions(std::initializer_list<RegExOption> options) {
    for (RegExOption o : options) Add(o);
  }
  bool Has(RegExOption option) const { return option != roNone && (bits_ & (1u << option)) != 0; }
  RegExOptions& Add(RegExOption option) {
    if (option != roNone) bits_ |= 1u << option;
    return *this;
  }

 private:
  unsigned bits_ = 0;
};

// A pattern that does not compile (with the engine's message and the
// offset), or a match that exceeded the match limit.
class RegExError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RegExGroup {
  bool Success = false;
  size_t Index = 0;  // 1-based byte offset; 0 when the group did not take part
  size_t Length = 0;
  std::string Value;
};

class RegularExpression;
struct RegExCode;

// One match of a pattern in a subject. An unsuccessful match has Success
// false, Index 0 and an empty value; NextMatch of it is unsuccessful too.
// A match holds its group offsets itself: making one, copying it and
// asking for groups allocate nothing for patterns of up to
// kInlineGroups groups.
class RegExMatch {
 public:
  RegExMatch() = default;

  bool Success() const { return success_; }
  size_t Index() const;
  size_t Length() const;
  std::string Value() const;

  // Group 0 is the whole match; GroupCount() is the number of capturing
  // groups of the pattern plus one. Indexes out of range raise RegExError.
  size_t GroupCount() const;
  RegExGroup Group(size_t index) const;
  // The text of a group, not copied (valid while the subject is); empty
  // when the group did not take part.
  std::string_view GroupText(size_t index) const;
  // A named group; raises RegExError when the pattern has no such name.
  RegExGroup Group(const std::string& name) const;
  // The number of a named group, or -1.
  int GroupNumber(const std::string& name) const;

  // The next match after this one. After an empty match the search first
  // tries a non-empty match at the same place, then moves on one character,
  // so a loop over NextMatch always ends.
  RegExMatch NextMatch() const;

  static constexpr size_t kInlineGroups = 10;

 private:
  friend class RegularExpression;
  static RegExMatch Find(const std::shared_ptr<const RegExCode>& code, const std::shared_ptr<const std::string>& owner,
                         std::string_view text, size_t offset, bool notEmptyAtStart);
  // 0-based start and end of a group; kUnset when it did not take part.
  size_t Start(size_t group) const { return Offsets()[2 * group]; }
  size_t End(size_t group) const { return Offsets()[2 * group + 1]; }
  const size_t* Offsets() const { return spill_.empty() ? inline_.data() : spill_.data(); }
  void CheckGroup(size_t index) const;

  std::shared_ptr<const RegExCode> code_;
  std::shared_ptr<const std::string> owner_;  // the subject's copy; empty when the caller keeps the subject
  std::string_view text_;
  bool success_ = false;
  std::array<size_t, 2 * kInlineGroups> inline_{};
  std::vector<size_t> spill_;  // patterns with more groups
};

// A compiled pattern; immutable and shareable between threads.
class RegularExpression {
 public:
  // Raises RegExError "<engine message> at offset <n> of pattern \"...\"".
  RegularExpression(const std::string& pattern, RegExOptions options);
  ~RegularExpression();

  const std::string& Pattern() const { return pattern_; }
  // The first match; the match keeps a copy of the text.
  RegExMatch Match(const std::string& text) const;
  // The first match in text, which is not copied: the caller keeps it
  // alive as long as this match and those that follow from it are used.
  RegExMatch MatchInPlace(std::string_view text) const;
  bool IsMatch(const std::string& text) const { return Match(text).Success(); }
  // Every match replaced by the expansion of the template (ExpandReplacement).
  std::string Replace(const std::string& text, const std::string& replacement) const;
  // The pieces between the matches; an empty text gives no pieces.
  std::vector<std::string> Split(const std::string& text) const;

 private:
  std::string pattern_;
  std::shared_ptr<const RegExCode> code_;
};

using RegularExpressionPtr = std::shared_ptr<const RegularExpression>;

// The entry points the actions use.
class RegEx {
 public:
  // A pattern matching text literally. With wildcards, "*" becomes "(.*)"
  // and "?" becomes "(.)", each a numbered group.
  static std::string Escape(const std::string& text, bool wildcards = false);
  static RegularExpressionPtr NewRegularExpression(const std::string& pattern, RegExOptions options = {});
  // The first match of pattern in text.
  static RegExMatch Match(const std::string& text, const std::string& pattern, RegExOptions options = {});
  static bool IsMatch(const std::string& text, const std::string& pattern, RegExOptions options = {});
  static std::vector<std::string> Split(const std::string& text, const std::string& pattern, RegExOptions options = {});
  static std::string Replace(const std::string& text, const std::string& pattern, const std::string& replacement,
                             RegExOptions options = {});
};

// Expands a replacement template with the groups of a match:
// "$0", "$&", "${0}", "${&}" the whole match; "$1".."$99" and "${n}" a
// numbered group (two digits when that group exists, else one); "${name}"
// a named group; "\$" a literal dollar. A reference to a group the pattern
// does not have stays as written; a group that did not take part gives "".
std::string ExpandReplacement(const RegExMatch& match, const std::string& replacement);
// The same expansion appended to out.
void AppendReplacement(const RegExMatch& match, std::string_view replacement, std::string& out);

}  // namespace lw
