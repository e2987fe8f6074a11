/*
 * Compiles patterns with PCRE2 and runs matches, replacements and splits with them. A
 * RegularExpression compiles once and shares the result with its matches, so a match can outlive
 * the object that made it. Matching happens in RegExMatch::Find, for the first match and, through
 * NextMatch, for later ones; it works in a scratch block owned by the thread and copies the
 * offsets out. Replace and Split walk the NextMatch chain, and AppendReplacement expands the
 * templates. The static RegEx functions that take a pattern compile it anew on each call.
 */
#include "Platform/RegEx.h"

// Must come before pcre2.h: it maps the unsuffixed pcre2_ names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <new>

namespace lw {

namespace {

// A runaway backtracking pattern stops with an error after this many steps.
constexpr uint32_t kMatchLimit = 10'000'000;
// Bounds how deep the interpreter nests its backtracking, and so its memory; JIT code ignores this
// limit.
constexpr uint32_t kDepthLimit = 1'000'000;

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  // A negative result means the library has no text for the code or the buffer is too small, so
  // the bare number is reported.
  if (n < 0) return "regular expression error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

// Length of the character at offset: one code point, or CR LF as one.
size_t CharLength(std::string_view s, size_t offset) {
  // At the end of the text the answer is still 1, which carries NextMatch past the end, where Find
  // gives up and the chain of matches stops.
  if (offset >= s.size()) return 1;
  if (s[offset] == '\r' && offset + 1 < s.size() && s[offset + 1] == '\n') return 2;
  // UTF-8 continuation bytes have the form 10xxxxxx, so C3 A9 counts as one character of 2 bytes.
  size_t n = 1;
  while (offset + n < s.size() && (static_cast<unsigned char>(s[offset + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

// Owns the PCRE2 objects through a shared_ptr held by the RegularExpression and by its matches;
// the last holder frees them.
struct RegExCode {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;  // the limits; only read while matching, so shared
  uint32_t captureCount = 0;
  std::string pattern;
  ~RegExCode() {
    if (context) pcre2_match_context_free(context);
    if (code) pcre2_code_free(code);
  }
};

namespace {

// One match-data block per thread, grown to the largest pattern seen, so
// matching allocates nothing; the offsets are copied out after each match.
pcre2_match_data* ThreadMatchData(uint32_t pairs) {
  struct Block {
    pcre2_match_data* data = nullptr;
    uint32_t pairs = 0;
    ~Block() {
      if (data) pcre2_match_data_free(data);
    }
  };
  thread_local Block block;
  // The block only grows. Its contents last until the next match on the same thread, so a caller
  // must copy what it needs before matching again.
  if (block.pairs < pairs) {
    if (block.data) pcre2_match_data_free(block.data);
    block.data = pcre2_match_data_create(pairs, nullptr);
    if (!block.data) throw std::bad_alloc();
    block.pairs = pairs;
  }
  return block.data;
}

}  // namespace

// ------------------------------------------------------------------ RegularExpression

RegularExpression::RegularExpression(const std::string& pattern, RegExOptions options) : pattern_(pattern) {
  // With PCRE2_MATCH_INVALID_UTF, malformed UTF-8 in a subject does not raise an error; the bad
  // bytes simply match nothing.
  uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (options.Has(roIgnoreCase)) flags |= PCRE2_CASELESS;
  if (options.Has(roMultiLine)) flags |= PCRE2_MULTILINE;
  pcre2_compile_context* cctx = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(cctx, PCRE2_NEWLINE_ANYCRLF);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error, &errorOffset, cctx);
  pcre2_compile_context_free(cctx);
  if (!code) {
    throw RegExError(ErrorText(error) + " at offset " + std::to_string(errorOffset) + " of pattern \"" + pattern +
                     "\"");
  }
  auto compiled = std::make_shared<RegExCode>();
  // From here on the RegExCode frees the code, also when a later step throws.
  compiled->code = code;
  // JIT is an optimisation only: where it is unavailable the interpreter runs.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  compiled->context = pcre2_match_context_create(nullptr);
  if (!compiled->context) throw std::bad_alloc();
  pcre2_set_match_limit(compiled->context, kMatchLimit);
  pcre2_set_depth_limit(compiled->context, kDepthLimit);
  compiled->pattern = pattern;
  // Find sizes its offset table from this count, so it must be set before the first match.
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &compiled->captureCount);
  code_ = std::move(compiled);
}

RegularExpression::~RegularExpression() = default;

RegExMatch RegExMatch::Find(const std::shared_ptr<const RegExCode>& compiled,
                            const std::shared_ptr<const std::string>& owner, std::string_view text, size_t offset,
                            bool notEmptyAtStart) {
  RegExMatch match;
  // Set before the search, so that even an unsuccessful match can look up group numbers by name.
  match.code_ = compiled;
  match.owner_ = owner;
  match.text_ = text;
  // An offset equal to the size is let through, because an empty match can still stand at the end
  // of the text.
  if (offset > text.size()) return match;

  const uint32_t pairs = compiled->captureCount + 1;
  pcre2_match_data* md = ThreadMatchData(pairs);
  // The two flags go together: anchoring keeps the search at this offset, and the other refuses
  // the empty match already reported there.
  uint32_t flags = notEmptyAtStart ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
  auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  int rc = pcre2_match(compiled->code, subject, text.size(), offset, flags, md, compiled->context);
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
    // The JIT's small stack ran out on a long subject; the interpreter has
    // its own heap-based limits.
    rc = pcre2_match(compiled->code, subject, text.size(), offset, flags | PCRE2_NO_JIT, md, compiled->context);
  }
  if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) {
    throw RegExError("matching \"" + compiled->pattern + "\" failed: " + ErrorText(rc));
  }
  if (rc >= 0) {
    match.success_ = true;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    size_t* offsets = match.inline_.data();
    // kInlineGroups counts the whole match as a group, so patterns with up to nine capturing
    // groups stay in the inline array.
    if (pairs > kInlineGroups) {
      match.spill_.resize(2 * pairs);
      offsets = match.spill_.data();
    }
    // Groups after the last one that took part are unset, whatever the
    // block holds from earlier matches.
    const size_t set = rc == 0 ? pairs : std::min<size_t>(pairs, static_cast<size_t>(rc));
    for (size_t i = 0; i < 2 * pairs; ++i) offsets[i] = i < 2 * set ? ov[i] : PCRE2_UNSET;
  }
  return match;
}

RegExMatch RegularExpression::Match(const std::string& text) const {
  // The view in the match points into this heap copy, which stays where it is when the match is
  // copied or returned.
  auto owner = std::make_shared<const std::string>(text);
  return RegExMatch::Find(code_, owner, *owner, 0, false);
}

RegExMatch RegularExpression::MatchInPlace(std::string_view text) const {
  return RegExMatch::Find(code_, nullptr, text, 0, false);
}

std::string RegularExpression::Replace(const std::string& text, const std::string& replacement) const {
  std::string result;
  size_t copied = 0;  // 0-based byte offset up to which text is in result
  for (RegExMatch m = MatchInPlace(text); m.Success(); m = m.NextMatch()) {
    size_t start = m.Index() - 1;
    // Adds the untouched text since the previous match: "a1b2" with \d replaced by # grows as a,
    // a#, a#b, a#b#.
    result.append(text, copied, start - copied);
    AppendReplacement(m, replacement, result);
    copied = start + m.Length();
  }
  result.append(text, copied, std::string::npos);
  return result;
}

std::vector<std::string> RegularExpression::Split(const std::string& text) const {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t from = 0;
  for (RegExMatch m = MatchInPlace(text); m.Success(); m = m.NextMatch()) {
    size_t start = m.Index() - 1;
    // An empty match at the very start would give a useless empty piece.
    if (m.Length() == 0 && start == 0) continue;
    pieces.push_back(text.substr(from, start - from));
    from = start + m.Length();
  }
  // The last piece is added even when empty: "a,b," split at "," ends with from at 4 and gives
  // "a", "b" and "".
  pieces.push_back(text.substr(from));
  return pieces;
}

// ------------------------------------------------------------------ RegExMatch

size_t RegExMatch::Index() const { return success_ ? Start(0) + 1 : 0; }
size_t RegExMatch::Length() const { return success_ ? End(0) - Start(0) : 0; }
std::string RegExMatch::Value() const { return std::string(GroupText(0)); }

size_t RegExMatch::GroupCount() const { return success_ ? code_->captureCount + 1 : 0; }

void RegExMatch::CheckGroup(size_t index) const {
  if (!success_) {
    // Group 0 of a failed match is allowed, so Value() can be called without testing Success()
    // first; it gives an empty text.
    if (index == 0) return;
    throw RegExError("group " + std::to_string(index) + " of an unsuccessful match");
  }
  if (index >= GroupCount()) {
    throw RegExError("group " + std::to_string(index) + " does not exist in \"" + code_->pattern + "\"");
  }
}

std::string_view RegExMatch::GroupText(size_t index) const {
  CheckGroup(index);
  if (!success_) return {};
  const size_t start = Start(index), end = End(index);
  // An end before its start is treated as no text; otherwise the unsigned length would wrap round.
  if (start == PCRE2_UNSET || end < start) return {};
  return text_.substr(start, end - start);
}

RegExGroup RegExMatch::Group(size_t index) const {
  CheckGroup(index);
  RegExGroup group;
  if (!success_) return group;
  const size_t start = Start(index), end = End(index);
  if (start == PCRE2_UNSET || end < start) return group;
  group.Success = true;
  group.Index = start + 1;
  group.Length = end - start;
  group.Value = std::string(text_.substr(start, end - start));
  return group;
}

int RegExMatch::GroupNumber(const std::string& name) const {
  // A default-constructed match has no pattern to ask.
  if (!code_) return -1;
  int n = pcre2_substring_number_from_name(code_->code, reinterpret_cast<PCRE2_SPTR>(name.c_str()));
  return n < 0 ? -1 : n;
}

RegExGroup RegExMatch::Group(const std::string& name) const {
  int n = GroupNumber(name);
  if (n < 0) throw RegExError("group \"" + name + "\" does not exist");
  return Group(static_cast<size_t>(n));
}

RegExMatch RegExMatch::NextMatch() const {
  if (!success_) return *this;
  size_t start = Start(0);
  size_t end = End(0);
  if (end > start) return Find(code_, owner_, text_, end, false);
  // After an empty match: a non-empty match at the same place, else the
  // search goes on one character further.
  RegExMatch here = Find(code_, owner_, text_, end, true);
  if (here.Success()) return here;
  // For x* on "ab" this gives empty matches at offsets 0, 1 and 2; the next offset, 3, lies past
  // the end and the chain stops.
  return Find(code_, owner_, text_, end + CharLength(text_, end), false);
}

// ------------------------------------------------------------------ RegEx

std::string RegEx::Escape(const std::string& text, bool wildcards) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    // Wildcards are tested before the switch, which would escape them: a*.txt becomes a(.*)\.txt,
    // or a\*\.txt without wildcards.
    if (wildcards && c == '*') {
      out += "(.*)";
    } else if (wildcards && c == '?') {
      out += "(.)";
    } else {
      switch (c) {
        case '\\':
        case '^':
        case '$':
        case '.':
        case '|':
        case '?':
        case '*':
        case '+':
        case '(':
        case ')':
        case '[':
        case ']':
        case '{':
        case '}':
        case '#': out += '\\'; break;
        default: break;
      }
      out += c;
    }
  }
  return out;
}

RegularExpressionPtr RegEx::NewRegularExpression(const std::string& pattern, RegExOptions options) {
  // Hold on to this object when a pattern is used repeatedly; the other functions here pay for
  // compiling on each call.
  return std::make_shared<const RegularExpression>(pattern, options);
}

RegExMatch RegEx::Match(const std::string& text, const std::string& pattern, RegExOptions options) {
  // The temporary expression dies here, but the match keeps the compiled code and its own copy of
  // the text.
  return RegularExpression(pattern, options).Match(text);
}

bool RegEx::IsMatch(const std::string& text, const std::string& pattern, RegExOptions options) {
  return RegularExpression(pattern, options).IsMatch(text);
}

std::vector<std::string> RegEx::Split(const std::string& text, const std::string& pattern, RegExOptions options) {
  return RegularExpression(pattern, options).Split(text);
}

std::string RegEx::Replace(const std::string& text, const std::string& pattern, const std::string& replacement,
                           RegExOptions options) {
  return RegularExpression(pattern, options).Replace(text, replacement);
}

// ------------------------------------------------------------------ expansion

std::string ExpandReplacement(const RegExMatch& match, const std::string& replacement) {
  std::string out;
  AppendReplacement(match, replacement, out);
  return out;
}

void AppendReplacement(const RegExMatch& match, std::string_view replacement, std::string& out) {
  // Zero for a failed match, so $1 then stays as written, while $& still expands to nothing.
  const size_t groups = match.GroupCount();
  auto valueOf = [&](size_t n) { return match.GroupText(n); };
  size_t i = 0;
  const size_t n = replacement.size();
  while (i < n) {
    char c = replacement[i];
    if (c == '\\' && i + 1 < n && replacement[i + 1] == '$') {
      out += '$';
      i += 2;
      continue;
    }
    // A dollar at the very end has nothing to refer to and is copied as text.
    if (c != '$' || i + 1 >= n) {
      out += c;
      ++i;
      continue;
    }
    char next = replacement[i + 1];
    if (next == '&') {
      out += valueOf(0);
      i += 2;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(next))) {
      size_t one = static_cast<size_t>(next - '0');
      if (i + 2 < n && std::isdigit(static_cast<unsigned char>(replacement[i + 2]))) {
        size_t two = one * 10 + static_cast<size_t>(replacement[i + 2] - '0');
        // With five capturing groups groups is 6, so $12 fails this test and becomes group 1
        // followed by a literal 2.
        if (two < groups) {
          out += valueOf(two);
          i += 3;
          continue;
        }
      }
      if (one < groups) {
        out += valueOf(one);
        i += 2;
        continue;
      }
      out += c;  // no such group: the text stays as written
      ++i;
      continue;
    }
    if (next == '{') {
      size_t close = replacement.find('}', i + 2);
      if (close != std::string_view::npos) {
        const std::string_view name = replacement.substr(i + 2, close - i - 2);
        long number = -1;
        if (name == "&") {
          number = 0;
        } else if (!name.empty() && name.size() <= 9 &&
                   name.find_first_not_of("0123456789") == std::string_view::npos) {
          // At most nine digits get here, so the number fits a long; a longer run of digits is
          // looked up as a name instead.
          number = std::stol(std::string(name));
        } else if (!name.empty()) {
          number = match.GroupNumber(std::string(name));
        }
        if (number >= 0 && static_cast<size_t>(number) < groups) {
          out += valueOf(static_cast<size_t>(number));
          i = close + 1;
          continue;
        }
      }
    }
    // An unresolved reference gives up just its dollar here; the rest is then scanned as plain
    // text, so ${x} comes out unchanged.
    out += c;
    ++i;
  }
}

}  // namespace lw
